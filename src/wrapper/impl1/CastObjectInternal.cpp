#include <QV/Wrapper/CastObjectInternal.h>

#include <QV/Db/AECIDbEmbeddedImageData.h>
#include <QV/Db/AECIDbEmbeddedRasterImage.h>
#include <QV/Db/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/DbDiametricDimension.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbGroup.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbMline.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/DbOle2Frame.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbPolyFaceMesh.h>
#include <QV/Db/DbPolygonMesh.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbRadialDimension.h>
#include <QV/Db/DbRasterImage.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbRasterVariables.h>
#include <QV/Db/DbRegion.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbShape.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbSpline.h>
#include <QV/Db/DbSubDMesh.h>
#include <QV/Db/DbSurface.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTrace.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbXline.h>

#include <QV/Wrapper/AECIDbEmbeddedImageData.h>
#include <QV/Wrapper/AECIDbEmbeddedRasterImage.h>
#include <QV/Wrapper/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Wrapper/OdDb2dPolyline.h>
#include <QV/Wrapper/OdDb2dVertex.h>
#include <QV/Wrapper/OdDb3dPolyline.h>
#include <QV/Wrapper/OdDb3dPolylineVertex.h>
#include <QV/Wrapper/OdDb3dSolid.h>
#include <QV/Wrapper/OdDb2LineAngularDimension.h>
#include <QV/Wrapper/OdDb3PointAngularDimension.h>
#include <QV/Wrapper/OdDbAlignedDimension.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbCurve.h>
#include <QV/Wrapper/OdDbDiametricDimension.h>
#include <QV/Wrapper/OdDbDictionary.h>
#include <QV/Wrapper/OdDbDimStyleTable.h>
#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
#include <QV/Wrapper/OdDbDimension.h>
#include <QV/Wrapper/OdDbEllipse.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbFace.h>
#include <QV/Wrapper/OdDbFcf.h>
#include <QV/Wrapper/OdDbGroup.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdDbLayerTable.h>
#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Wrapper/OdDbLayout.h>
#include <QV/Wrapper/OdDbLeader.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbLinetypeTable.h>
#include <QV/Wrapper/OdDbLinetypeTableRecord.h>
#include <QV/Wrapper/OdDbMInsertBlock.h>
#include <QV/Wrapper/OdDbMLeader.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbMline.h>
#include <QV/Wrapper/OdDbMlineStyle.h>
#include <QV/Wrapper/OdDbOle2Frame.h>
#include <QV/Wrapper/OdDbOrdinateDimension.h>
#include <QV/Wrapper/OdDbPoint.h>
#include <QV/Wrapper/OdDbPolyFaceMesh.h>
#include <QV/Wrapper/OdDbPolygonMesh.h>
#include <QV/Wrapper/OdDbPolyline.h>
#include <QV/Wrapper/OdDbProxyEntity.h>
#include <QV/Wrapper/OdDbRadialDimension.h>
#include <QV/Wrapper/OdDbRasterImage.h>
#include <QV/Wrapper/OdDbRasterImageDef.h>
#include <QV/Wrapper/OdDbRasterVariables.h>
#include <QV/Wrapper/OdDbRotatedDimension.h>
#include <QV/Wrapper/OdDbShape.h>
#include <QV/Wrapper/OdDbRegion.h>
#include <QV/Wrapper/OdDbSolid.h>
#include <QV/Wrapper/OdDbSpline.h>
#include <QV/Wrapper/OdDbSubDMesh.h>
#include <QV/Wrapper/OdDbSurface.h>
#include <QV/Wrapper/OdDbTable.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdDbTextStyleTable.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>
#include <QV/Wrapper/OdDbTrace.h>
#include <QV/Wrapper/OdDbViewport.h>
#include <QV/Wrapper/OdDbViewportTable.h>
#include <QV/Wrapper/OdDbViewportTableRecord.h>
#include <QV/Wrapper/OdDbXline.h>
#include <QV/Wrapper/Memory.h>

#include "FacadeBoundary.h"

namespace {

template <class Engine, class Wrapper>
bool wrapAs(QVRxObject* object, OdDbObject*& wrapper) {
  auto* engine = dynamic_cast<Engine*>(object);
  if (engine == nullptr)
    return false;
  wrapper = Memory::alloc<Wrapper>(engine);
  return true;
}

}  // namespace

// Every class is tested before its bases, so the first match is the most
// derived wrapped class; classes without a wrapper of their own get their
// nearest tested base's.
OdDbObject* castObjectInternal(QVRxObject* object) {
  if (object == nullptr)
    facade::notImplemented();
  OdDbObject* wrapper = nullptr;
  const bool found =
      wrapAs<QVDbTextStyleTableRecord, OdDbTextStyleTableRecord>(object, wrapper) ||
      wrapAs<QVDbLinetypeTableRecord, OdDbLinetypeTableRecord>(object, wrapper) ||
      wrapAs<QVDbLayerTableRecord, OdDbLayerTableRecord>(object, wrapper) ||
      wrapAs<QVDbDimStyleTableRecord, OdDbDimStyleTableRecord>(object, wrapper) ||
      wrapAs<QVDbBlockTableRecord, OdDbBlockTableRecord>(object, wrapper) ||
      wrapAs<QVDbViewportTableRecord, OdDbViewportTableRecord>(object, wrapper) ||
      wrapAs<QVDbViewportTable, OdDbViewportTable>(object, wrapper) ||
      wrapAs<QVDbTextStyleTable, OdDbTextStyleTable>(object, wrapper) ||
      wrapAs<QVDbLinetypeTable, OdDbLinetypeTable>(object, wrapper) ||
      wrapAs<QVDbLayerTable, OdDbLayerTable>(object, wrapper) ||
      wrapAs<QVDbDimStyleTable, OdDbDimStyleTable>(object, wrapper) ||
      wrapAs<QVDbBlockTable, OdDbBlockTable>(object, wrapper) ||
      wrapAs<QVDbRasterVariables, OdDbRasterVariables>(object, wrapper) ||
      wrapAs<QVAECIDbEmbeddedRasterImageDef, AECIDbEmbeddedRasterImageDef>(object, wrapper) ||
      wrapAs<QVDbRasterImageDef, OdDbRasterImageDef>(object, wrapper) ||
      wrapAs<QVDbLayout, OdDbLayout>(object, wrapper) ||
      wrapAs<QVDbMlineStyle, OdDbMlineStyle>(object, wrapper) ||
      wrapAs<QVDbGroup, OdDbGroup>(object, wrapper) ||
      wrapAs<QVDbViewport, OdDbViewport>(object, wrapper) ||
      wrapAs<QVDb3dPolylineVertex, OdDb3dPolylineVertex>(object, wrapper) ||
      wrapAs<QVDb2dVertex, OdDb2dVertex>(object, wrapper) ||
      wrapAs<QVDbTrace, OdDbTrace>(object, wrapper) ||
      wrapAs<QVDbAttributeDefinition, OdDbAttributeDefinition>(object, wrapper) ||
      wrapAs<QVDbAttribute, OdDbAttribute>(object, wrapper) ||
      wrapAs<QVDbText, OdDbText>(object, wrapper) ||
      wrapAs<QVDbSurface, OdDbSurface>(object, wrapper) ||
      wrapAs<QVDbSubDMesh, OdDbSubDMesh>(object, wrapper) ||
      wrapAs<QVDbSolid, OdDbSolid>(object, wrapper) ||
      wrapAs<QVDbShape, OdDbShape>(object, wrapper) ||
      wrapAs<QVDbRegion, OdDbRegion>(object, wrapper) ||
      wrapAs<QVDbProxyEntity, OdDbProxyEntity>(object, wrapper) ||
      wrapAs<QVDbPolygonMesh, OdDbPolygonMesh>(object, wrapper) ||
      wrapAs<QVDbPolyFaceMesh, OdDbPolyFaceMesh>(object, wrapper) ||
      wrapAs<QVDbPoint, OdDbPoint>(object, wrapper) ||
      wrapAs<QVDbMline, OdDbMline>(object, wrapper) ||
      wrapAs<QVDbMText, OdDbMText>(object, wrapper) ||
      wrapAs<QVDbMLeader, OdDbMLeader>(object, wrapper) ||
      wrapAs<QVAECIDbEmbeddedImageData, AECIDbEmbeddedImageData>(object, wrapper) ||
      wrapAs<QVAECIDbEmbeddedRasterImage, AECIDbEmbeddedRasterImage>(object, wrapper) ||
      wrapAs<QVDbRasterImage, OdDbRasterImage>(object, wrapper) ||
      wrapAs<QVDbHatch, OdDbHatch>(object, wrapper) ||
      wrapAs<QVDbOle2Frame, OdDbOle2Frame>(object, wrapper) ||
      wrapAs<QVDbFcf, OdDbFcf>(object, wrapper) ||
      wrapAs<QVDbFace, OdDbFace>(object, wrapper) ||
      wrapAs<QVDbRotatedDimension, OdDbRotatedDimension>(object, wrapper) ||
      wrapAs<QVDbRadialDimension, OdDbRadialDimension>(object, wrapper) ||
      wrapAs<QVDbOrdinateDimension, OdDbOrdinateDimension>(object, wrapper) ||
      wrapAs<QVDbDiametricDimension, OdDbDiametricDimension>(object, wrapper) ||
      wrapAs<QVDbAlignedDimension, OdDbAlignedDimension>(object, wrapper) ||
      wrapAs<QVDb3PointAngularDimension, OdDb3PointAngularDimension>(object, wrapper) ||
      wrapAs<QVDb2LineAngularDimension, OdDb2LineAngularDimension>(object, wrapper) ||
      wrapAs<QVDbDimension, OdDbDimension>(object, wrapper) ||
      wrapAs<QVDbXline, OdDbXline>(object, wrapper) ||
      wrapAs<QVDbSpline, OdDbSpline>(object, wrapper) ||
      wrapAs<QVDbPolyline, OdDbPolyline>(object, wrapper) ||
      wrapAs<QVDbLine, OdDbLine>(object, wrapper) ||
      wrapAs<QVDbLeader, OdDbLeader>(object, wrapper) ||
      wrapAs<QVDbEllipse, OdDbEllipse>(object, wrapper) ||
      wrapAs<QVDbCircle, OdDbCircle>(object, wrapper) ||
      wrapAs<QVDbArc, OdDbArc>(object, wrapper) ||
      wrapAs<QVDb3dPolyline, OdDb3dPolyline>(object, wrapper) ||
      wrapAs<QVDb2dPolyline, OdDb2dPolyline>(object, wrapper) ||
      wrapAs<QVDbCurve, OdDbCurve>(object, wrapper) ||
      wrapAs<QVDbTable, OdDbTable>(object, wrapper) ||
      wrapAs<QVDbMInsertBlock, OdDbMInsertBlock>(object, wrapper) ||
      wrapAs<QVDbBlockReference, OdDbBlockReference>(object, wrapper) ||
      wrapAs<QVDb3dSolid, OdDb3dSolid>(object, wrapper) ||
      wrapAs<QVDbEntity, OdDbEntity>(object, wrapper) ||
      wrapAs<QVDbDictionary, OdDbDictionary>(object, wrapper) ||
      wrapAs<QVDbObject, OdDbObject>(object, wrapper);
  if (!found)
    facade::notImplemented();
  return wrapper;
}
