/*
 * Hooks the converters held by a Dumpers object onto the engine's entity classes and takes them
 * off again. initialize registers the converter protocol class, creates the Dumpers and lets addXs
 * walk the table from Bindings; uninitialize undoes this, unbinding first. Both walks use that one
 * table, so a class bound at the start is also released at the end. The engine classes are handed
 * raw pointers to members of the Dumpers, which therefore has to outlive the bindings. Code
 * holding an entity can then query it for an OdDbEntity_Dumper.
 */
#include "ACADRead/ExProtocolExtension.h"

#include <QV/Base/RxClass.h>
#include <QV/Wrapper/OdDb2LineAngularDimension.h>
#include <QV/Wrapper/OdDb2dPolyline.h>
#include <QV/Wrapper/OdDb3PointAngularDimension.h>
#include <QV/Wrapper/OdDb3dPolyline.h>
#include <QV/Wrapper/OdDb3dSolid.h>
#include <QV/Wrapper/OdDbAlignedDimension.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbArcAlignedText.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBody.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbDiametricDimension.h>
#include <QV/Wrapper/OdDbEllipse.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbFace.h>
#include <QV/Wrapper/OdDbFcf.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdDbLeader.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbMInsertBlock.h>
#include <QV/Wrapper/OdDbMLeader.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbMline.h>
#include <QV/Wrapper/OdDbOle2Frame.h>
#include <QV/Wrapper/OdDbOrdinateDimension.h>
#include <QV/Wrapper/OdDbPoint.h>
#include <QV/Wrapper/OdDbPolyFaceMesh.h>
#include <QV/Wrapper/OdDbPolygonMesh.h>
#include <QV/Wrapper/OdDbPolyline.h>
#include <QV/Wrapper/OdDbProxyEntity.h>
#include <QV/Wrapper/OdDbRadialDimension.h>
#include <QV/Wrapper/OdDbRasterImage.h>
#include <QV/Wrapper/OdDbRegion.h>
#include <QV/Wrapper/OdDbRotatedDimension.h>
#include <QV/Wrapper/OdDbShape.h>
#include <QV/Wrapper/OdDbSolid.h>
#include <QV/Wrapper/OdDbSpline.h>
#include <QV/Wrapper/OdDbSubDMesh.h>
#include <QV/Wrapper/OdDbSurface.h>
#include <QV/Wrapper/OdDbTable.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdDbTrace.h>
#include <QV/Wrapper/OdDbViewRepBlockReference.h>
#include <QV/Wrapper/OdDbViewport.h>
#include <QV/Wrapper/OdDbXline.h>
#include <QV/Wrapper/OdIdBlockReference.h>
#include <QV/Wrapper/OdIdComplexEntity.h>
#include <QV/Wrapper/OdIdViewArc.h>
#include <QV/Wrapper/OdIdViewCircle.h>
#include <QV/Wrapper/OdIdViewEllipse.h>
#include <QV/Wrapper/OdIdViewLine.h>
#include <QV/Wrapper/OdIdViewSpline.h>

// Unbinding here keeps the engine classes from holding pointers into a deleted Dumpers when the
// owner has not called uninitialize; after an explicit call it does nothing.
ExProtocolExtension::~ExProtocolExtension() { uninitialize(); }

// A second call returns at once, so the converters are neither created nor bound twice.
void ExProtocolExtension::initialize() {
  if (m_pDumpers)
    return;
  // The protocol class has to be registered first: addXs asks for its descriptor and binds nothing
  // while that is null.
  OdDbEntity_Dumper::rxInit();
  m_pDumpers = new Dumpers;
  m_pDumpers->addXs();
}

void ExProtocolExtension::uninitialize() {
  if (!m_pDumpers)
    return;
  // Order matters: delXs needs the protocol descriptor, so it runs before rxUninit, and the
  // converters may be freed only once no engine class points to them.
  m_pDumpers->delXs();
  OdDbEntity_Dumper::rxUninit();
  delete m_pDumpers;
  // Null marks the object as not initialised, so a later initialize starts afresh and a repeated
  // uninitialize returns early.
  m_pDumpers = nullptr;
}

// Builds the table anew on each call from the addresses of this object's members, so the rows are
// valid only as long as this Dumpers lives. The first column holds the desc functions themselves,
// not their results; a class is looked up when addXs or delXs calls the function. A new entity
// kind needs a row here as well as a member in the class.
std::vector<Dumpers::Binding> Dumpers::Bindings() {
  return {
      {&OdDbEntity::desc, &m_entityDumper},
      {&OdDbRegion::desc, &m_regionDumper},
      {&OdDbPolyline::desc, &m_polylineDumper},
      {&OdDb2dPolyline::desc, &m_2dPolylineDumper},
      {&OdDb3dPolyline::desc, &m_3dPolylineDumper},
      {&OdDbPolyFaceMesh::desc, &m_polyFaceMeshDumper},
      {&OdDbPolygonMesh::desc, &m_polygonMesh},
      {&OdDbSubDMesh::desc, &m_SubDmesh},
      {&OdDbBlockReference::desc, &m_blockReference},
      {&OdDbMInsertBlock::desc, &m_mInsertBlock},
      {&OdDbSpline::desc, &m_splineDumper},
      {&OdDbEllipse::desc, &m_ellipseDumper},
      {&OdDbSolid::desc, &m_solidDumper},
      {&OdDbTrace::desc, &m_traceDumper},
      {&OdDb3dSolid::desc, &m_3DSolidDumper},
      {&OdDbSurface::desc, &m_SurfaceDumper},
      {&OdDbProxyEntity::desc, &m_proxyEntityDumper},
      {&OdDbHatch::desc, &m_hatchDumper},
      {&OdDbCircle::desc, &m_circleDumper},
      {&OdDbMText::desc, &m_mTextDumper},
      {&OdDbText::desc, &m_textDumper},
      {&OdDbMline::desc, &m_mlineDumper},
      {&OdDbRasterImage::desc, &m_imageDumper},
      {&OdDbArcAlignedText::desc, &m_arcAlignedTextDumper},
      {&OdDbPoint::desc, &m_PointDumper},
      {&OdDbLine::desc, &m_LineSegDumper},
      {&OdDbArc::desc, &m_ArcDumper},
      {&OdDbViewport::desc, &m_ViewPortDumper},
      {&OdDbAlignedDimension::desc, &m_AlignedDim_Dumper},
      {&OdDbRotatedDimension::desc, &m_RotatedDim_Dumper},
      {&OdDb3PointAngularDimension::desc, &m_3PointAngularDim_Dumper},
      {&OdDb2LineAngularDimension::desc, &m_2LineAngularDim_Dumper},
      {&OdDbDiametricDimension::desc, &m_DiametricDim_Dumper},
      {&OdDbOrdinateDimension::desc, &m_OrdinateDim_Dumper},
      {&OdDbRadialDimension::desc, &m_RadialDim_Dumper},
      {&OdDbLeader::desc, &m_Leader_Dumper},
      {&OdDbAttribute::desc, &m_Attr_Dumper},
      {&OdDbAttributeDefinition::desc, &m_AttrDef_Dumper},
      {&OdDbShape::desc, &m_Shape_Dumper},
      {&OdDbFcf::desc, &m_Fcf_Dumper},
      {&OdDbOle2Frame::desc, &m_Ole2Frame_Dumper},
      {&OdDbFace::desc, &m_3DFace_Dumper},
      {&OdDbBody::desc, &m_Body_Dumper},
      {&OdDbMLeader::desc, &m_MLeader_Dumper},
      {&OdDbTable::desc, &m_Table_Dumper},
      {&OdDbXline::desc, &m_XLine_Dumper},
      {&OdDbViewRepBlockReference::desc, &m_ViewRepBlockRef},
      {&OdIdBlockReference::desc, &m_IdBlockRef},
      {&OdIdComplexEntity::desc, &m_IdComplEnt},
      {&OdIdViewArc::desc, &m_IdViewArc},
      {&OdIdViewCircle::desc, &m_IdViewCircle},
      {&OdIdViewEllipse::desc, &m_IdViewEllipse},
      {&OdIdViewLine::desc, &m_IdViewLine},
      {&OdIdViewSpline::desc, &m_IdViewSpline},
  };
}

// A class the engine does not know (the view-representation block reference
// in some builds) is left out.
void Dumpers::addXs() {
  // Null while the protocol class is not registered; then there is no key to bind under.
  QVRxClass* protocol = OdDbEntity_Dumper::desc();
  if (!protocol)
    return;
  for (const Binding& binding : Bindings())
    if (QVRxClass* cls = binding.engineClass())
      cls->addX(protocol, binding.converter);
}

// Mirrors addXs row by row and skips null classes in the same way. delX gets the protocol but not
// the converter, so two Dumpers bound to the same classes could not be told apart here.
void Dumpers::delXs() {
  QVRxClass* protocol = OdDbEntity_Dumper::desc();
  if (!protocol)
    return;
  for (const Binding& binding : Bindings())
    if (QVRxClass* cls = binding.engineClass())
      cls->delX(protocol);
}
