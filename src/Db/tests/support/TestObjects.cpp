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

void registerObjectClasses() {
  static const bool once = [] {
    // The library describes its classes as it is loaded; these are the
    // ones a test needs first when it was loaded without that start-up.
    if (QVDbObject::desc() == nullptr) {
      QVGiDrawable::rxInit();
      QVDbObject::rxInit();
      QVDbDictionary::rxInit();
      QVDbXrecord::rxInit();
      QVDbDictionaryVar::rxInit();
      QVDbDictionaryWithDefault::rxInit();
      QVDbWipeoutVariables::rxInit();
      QVDbGroup::rxInit();
      QVDbSymbolTable::rxInit();
      QVDbSymbolTableRecord::rxInit();
      QVDbRegAppTable::rxInit();
      QVDbRegAppTableRecord::rxInit();
      QVDbLinetypeTable::rxInit();
      QVDbLinetypeTableRecord::rxInit();
      QVDbLayerTable::rxInit();
      QVDbLayerTableRecord::rxInit();
      QVDbTextStyleTable::rxInit();
      QVDbTextStyleTableRecord::rxInit();
      QVDbUCSTable::rxInit();
      QVDbUCSTableRecord::rxInit();
      QVDbSymbolTableIterator::rxInit();
      QVDbIdBuffer::rxInit();
      QVDbEntity::rxInit();
      QVDbColor::rxInit();
      QVDbBlockTable::rxInit();
      QVDbBlockTableRecord::rxInit();
      QVDbBlockBegin::rxInit();
      QVDbBlockEnd::rxInit();
      QVDbObjectIterator::rxInit();
      QVDbPlaceHolder::rxInit();
      QVDbProxyObject::rxInit();
      QVDbProxyEntity::rxInit();
      QVDbDxfBase::rxInit();
      QVDbDxfDimension::rxInit();
      QVDbDxfInsert::rxInit();
      QVDbDxfPolyline::rxInit();
      QVDbDxfVertex::rxInit();
      QVDbCurve::rxInit();
      QVDbLine::rxInit();
      QVDbCircle::rxInit();
      QVDbArc::rxInit();
      QVDbEllipse::rxInit();
      QVDbMText::rxInit();
      QVDbField::rxInit();
      QVDbRay::rxInit();
      QVDbPolyline::rxInit();
      QVDbSequenceEnd::rxInit();
      QVDb3dSolid::rxInit();
      QVDbBody::rxInit();
      QVDbSurface::rxInit();
      QVDbExtrudedSurface::rxInit();
      QVDbXline::rxInit();
      QVDbText::rxInit();
      QVDbAttribute::rxInit();
      QVDbAttributeDefinition::rxInit();
      QVDbArcAlignedText::rxInit();
      QVDbBlockReference::rxInit();
      QVDbTrace::rxInit();
      QVDbFcf::rxInit();
      QVDbVertex::rxInit();
      QVDb2dVertex::rxInit();
      QVDb3dPolylineVertex::rxInit();
      QVDb3dPolyline::rxInit();
      QVDb2dPolyline::rxInit();
      QVDbFace::rxInit();
      QVDbFaceRecord::rxInit();
      QVDbPolygonMeshVertex::rxInit();
      QVDbPolygonMesh::rxInit();
      QVDbCamera::rxInit();
      QVDbAbstractViewTableRecord::rxInit();
      QVDbViewTable::rxInit();
      QVDbViewTableRecord::rxInit();
      QVDbViewportTable::rxInit();
      QVDbViewportTableRecord::rxInit();
      QVDbPlotSettings::rxInit();
      QVDbLayout::rxInit();
      QVDbVisualStyle::rxInit();
      QVDbSun::rxInit();
      QVDbScale::rxInit();
      QVDbObjectContextCollection::rxInit();
      QVDbObjectContext::rxInit();
      QVDbAnnotationScale::rxInit();
      QVDbAnnotationScaleView::rxInit();
      QVDbAnnotationScaleCollection::rxInit();
      QVDbAnnotationScaleViewCollection::rxInit();
      QVDbObjectContextManager::rxInit();
      QVDbSortentsTable::rxInit();
      QVDbIndex::rxInit();
      QVDbLayerIndex::rxInit();
      QVDbFilter::rxInit();
      QVDbSpatialFilter::rxInit();
      QVDbLayerFilter::rxInit();
      QVDbFieldList::rxInit();
      // The data-storage classes of a DXF file's ACDSDATA section, unless a
      // test registered them before.
      if (QvDsObject::desc() == nullptr)
        QvDsObject::rxInit();
      if (QvDsSchema::desc() == nullptr)
        QvDsSchema::rxInit();
      if (QvDsRecord::desc() == nullptr)
        QvDsRecord::rxInit();
    }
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
