#include "support/TestObjects.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/GiDrawable.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbAbstractViewTableRecord.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfBase.h>
#include <QV/Db/DsRecord.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DbFilter.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbGroup.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbIndex.h>
#include <QV/Db/DbLayerFilter.h>
#include <QV/Db/DbLayerIndex.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/DbColor.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Db/DbPolygonMesh.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbRay.h>
#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTrace.h>
#include <QV/Db/DbVertex.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbFaceRecord.h>
#include <QV/Db/DbCamera.h>
#include <QV/Db/DbXline.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbSequenceEnd.h>
#include <QV/Db/DbSortentsTable.h>
#include <QV/Db/DbSpatialFilter.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbSurface.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbUCSTableRecord.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbVisualStyle.h>
#include <QV/Db/DbWipeoutVariables.h>
#include <QV/Db/DbXrecord.h>

namespace qvtest {

namespace {

// A class a test program registers itself unless the library has.
template <class T>
void registerOnce() {
  if (T::desc() == nullptr)
    T::rxInit();
}

}  // namespace

void registerObjectClasses() {
  static const bool once = [] {
    // The library describes its classes as it is loaded; the rest of these
    // are the ones a test needs that its start-up leaves to a program.
    registerOnce<QVGiDrawable>();
    registerOnce<QVDbObject>();
    registerOnce<QVDbDictionary>();
    registerOnce<QVDbXrecord>();
    registerOnce<QVDbDictionaryVar>();
    registerOnce<QVDbDictionaryWithDefault>();
    registerOnce<QVDbWipeoutVariables>();
    registerOnce<QVDbGroup>();
    registerOnce<QVDbSymbolTable>();
    registerOnce<QVDbSymbolTableRecord>();
    registerOnce<QVDbRegAppTable>();
    registerOnce<QVDbRegAppTableRecord>();
    registerOnce<QVDbLinetypeTable>();
    registerOnce<QVDbLinetypeTableRecord>();
    registerOnce<QVDbLayerTable>();
    registerOnce<QVDbLayerTableRecord>();
    registerOnce<QVDbTextStyleTable>();
    registerOnce<QVDbTextStyleTableRecord>();
    registerOnce<QVDbUCSTable>();
    registerOnce<QVDbUCSTableRecord>();
    registerOnce<QVDbSymbolTableIterator>();
    registerOnce<QVDbIdBuffer>();
    registerOnce<QVDbEntity>();
    registerOnce<QVDbColor>();
    registerOnce<QVDbBlockTable>();
    registerOnce<QVDbBlockTableRecord>();
    registerOnce<QVDbBlockBegin>();
    registerOnce<QVDbBlockEnd>();
    registerOnce<QVDbObjectIterator>();
    registerOnce<QVDbPlaceHolder>();
    registerOnce<QVDbProxyObject>();
    registerOnce<QVDbProxyEntity>();
    registerOnce<QVDbDxfBase>();
    registerOnce<QVDbDxfDimension>();
    registerOnce<QVDbDxfInsert>();
    registerOnce<QVDbDxfPolyline>();
    registerOnce<QVDbDxfVertex>();
    registerOnce<QVDbCurve>();
    registerOnce<QVDbLine>();
    registerOnce<QVDbCircle>();
    registerOnce<QVDbArc>();
    registerOnce<QVDbEllipse>();
    registerOnce<QVDbMText>();
    registerOnce<QVDbField>();
    registerOnce<QVDbRay>();
    registerOnce<QVDbPolyline>();
    registerOnce<QVDbSequenceEnd>();
    registerOnce<QVDb3dSolid>();
    registerOnce<QVDbBody>();
    registerOnce<QVDbSurface>();
    registerOnce<QVDbExtrudedSurface>();
    registerOnce<QVDbXline>();
    registerOnce<QVDbText>();
    registerOnce<QVDbAttribute>();
    registerOnce<QVDbAttributeDefinition>();
    registerOnce<QVDbArcAlignedText>();
    registerOnce<QVDbBlockReference>();
    registerOnce<QVDbTrace>();
    registerOnce<QVDbFcf>();
    registerOnce<QVDbVertex>();
    registerOnce<QVDb2dVertex>();
    registerOnce<QVDb3dPolylineVertex>();
    registerOnce<QVDb3dPolyline>();
    registerOnce<QVDb2dPolyline>();
    registerOnce<QVDbFace>();
    registerOnce<QVDbFaceRecord>();
    registerOnce<QVDbPolygonMeshVertex>();
    registerOnce<QVDbPolygonMesh>();
    registerOnce<QVDbCamera>();
    registerOnce<QVDbAbstractViewTableRecord>();
    registerOnce<QVDbViewTable>();
    registerOnce<QVDbViewTableRecord>();
    registerOnce<QVDbViewportTable>();
    registerOnce<QVDbViewportTableRecord>();
    registerOnce<QVDbPlotSettings>();
    registerOnce<QVDbLayout>();
    registerOnce<QVDbVisualStyle>();
    registerOnce<QVDbSun>();
    registerOnce<QVDbScale>();
    registerOnce<QVDbObjectContextCollection>();
    registerOnce<QVDbObjectContext>();
    registerOnce<QVDbAnnotationScale>();
    registerOnce<QVDbAnnotationScaleView>();
    registerOnce<QVDbAnnotationScaleCollection>();
    registerOnce<QVDbAnnotationScaleViewCollection>();
    registerOnce<QVDbObjectContextManager>();
    registerOnce<QVDbSortentsTable>();
    registerOnce<QVDbIndex>();
    registerOnce<QVDbLayerIndex>();
    registerOnce<QVDbFilter>();
    registerOnce<QVDbSpatialFilter>();
    registerOnce<QVDbLayerFilter>();
    registerOnce<QVDbFieldList>();
    // The data-storage classes of a DXF file's ACDSDATA section.
    registerOnce<QvDsObject>();
    registerOnce<QvDsSchema>();
    registerOnce<QvDsRecord>();
    newQVRxClass(L"QvTestObject", QVDbObject::desc(), nullptr, 27, 0, 0, L"QVTESTOBJECT", L"QvTests", 0);
    newQVRxClass(L"QvTestEntity", QVDbEntity::desc(), nullptr, 27, 0, 0, L"QVTESTENTITY", L"QvTests", 0);
    // The rest of the engine's classes, the placeholders and the system
    // variables, as a program has them.
    initApp();
    return true;
  }();
  (void)once;
}

QVRxClass* TestObject::desc() { return dwgClassMapDesc(L"QvTestObject"); }

QVRxClass* TestEntity::desc() { return dwgClassMapDesc(L"QvTestEntity"); }

QVDB::ErrorStatus TestObject::subErase(bool) {
  ++m_subEraseCalls;
  return m_subEraseStatus;
}

}  // namespace qvtest
