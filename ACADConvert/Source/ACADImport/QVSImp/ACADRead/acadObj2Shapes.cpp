// Shapes: an insertion of the local fragment the reader draws from the SHX
// file of the shape's style.

#include "ACADRead/acadObj2.h"

#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbShape.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>

#include <gmk/Math.h>

// Appends the extension only for a shape file whose fourth character from the end is not a dot:
// "signs" becomes "signs.shx", while "signs.shx" stays as it is. Names under four characters
// always get it, which also keeps the index from running below zero. Without shapeFile the name
// passes through untouched.
std::wstring OdDbShape_Dumper::ShapeFileName(const std::wstring& fileName, bool shapeFile) {
  if (shapeFile && (fileName.size() < 4 || fileName[fileName.size() - 4] != L'.'))
    return fileName + L".shx";
  return fileName;
}

tvapi::IAPIObjectPtr OdDbShape_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  tvapi::IAPIObjectPtr made;
  auto* shape = dynamic_cast<OdDbShape*>(&ent);
  // A failed cast or preparation still goes through EndSetToModel, with a null result, as the
  // normal way out does.
  if (!shape || !PrepareSetToModel(ent, shape->normal())) {
    EndSetToModel(made, ent, true);
    return made;
  }
  record(ent, transform, false);
  OdDbObjectPtr styleObject;
  const OdDbObjectId styleId = shape->styleId();
  if (styleId.isValid())
    styleObject = styleId.openObject(OdDb::kForRead);
  auto* style = dynamic_cast<OdDbTextStyleTableRecord*>(styleObject.get());
  if (style)
    made = InsertShape(std::wstring(style->fileName().c_str()), style->isShapeFile(), shape->shapeNumber(),
                       shape->position(), shape->size(), shape->rotation());
  EndSetToModel(made, ent, true);
  return made;
}

tvapi::IAPIObjectPtr OdDbShape_Dumper::InsertShape(const std::wstring& styleFile, bool shapeFile, int number,
                                                   const QVGePoint3d& position, double size, double rotation) {
  if (!ifcGetData || !libtool)
    return nullptr;
  std::wstring fileName = ShapeFileName(styleFile, shapeFile);
  // The shape lines take the host's system line style 1.
  const tvapi::IInsertionDefinitionPtr definition(
      ifcGetData->GetShapeFragmentByIndex(fileName, WsStyleId(1, WsStyleId::cs_system), number));
  // No fragment for this file and number means no insertion; the null goes back through SetToModel
  // as its result.
  if (!definition)
    return nullptr;
  GkCartPoint3D at = libtool->ConvertPoint3D(position, false);
  libtool->TransformPointWLT(at);
  LibFunc::PlacementProp placement;
  placement.m_xBase = at.x;
  placement.m_yBase = at.y;
  placement.m_scale = size;
  // The drawing holds radians and the placement takes degrees, so a rotation of pi/2 goes in as
  // 90.
  placement.m_ang = rotation * Math::RADDEG;
  return tvapi::IAPIObjectPtr(LibFunc::LocalFragmentInsertion(definition, placement));
}
