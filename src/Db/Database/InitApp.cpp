#include <QV/Db/InitApp.h>

#include <QV/Base/GiDrawable.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbAbstractViewTableRecord.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbColor.h>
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
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbFilter.h>
#include <QV/Db/DbEntityHyperlinkPE.h>
#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DbGroup.h>
#include <QV/Db/DbHyperlinkCollection.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbIndex.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbLayerFilter.h>
#include <QV/Db/DbLayerIndex.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbRay.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbSequenceEnd.h>
#include <QV/Db/DbSortentsTable.h>
#include <QV/Db/DbSpatialFilter.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbSurface.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTrace.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbUCSTableRecord.h>
#include <QV/Db/DbVertex.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbVisualStyle.h>
#include <QV/Db/DbWipeoutVariables.h>
#include <QV/Db/DbXline.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DsRecord.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/Value.h>

namespace {

bool g_initialized = false;

}  // namespace

void initApp() {
  if (g_initialized)
    return;
  // Every class after its parent.
  QVGiDrawable::rxInit();
  QVDbObject::rxInit();
  QVDbEntity::rxInit();
  QVDbColor::rxInit();
  QVDbSymbolTable::rxInit();
  QVDbSymbolTableRecord::rxInit();
  QVDbSymbolTableIterator::rxInit();
  QVDbDictionary::rxInit();
  QVDbDictionaryVar::rxInit();
  QVDbDictionaryWithDefault::rxInit();
  QVDbWipeoutVariables::rxInit();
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
  QVDbBlockTable::rxInit();
  QVDbBlockTableRecord::rxInit();
  QVDbBlockBegin::rxInit();
  QVDbBlockEnd::rxInit();
  QVDbAbstractViewTableRecord::rxInit();
  QVDbViewTable::rxInit();
  QVDbViewTableRecord::rxInit();
  QVDbViewportTable::rxInit();
  QVDbViewportTableRecord::rxInit();
  QVDbPlotSettings::rxInit();
  QVDbLayout::rxInit();
  QVDbXrecord::rxInit();
  QVDbGroup::rxInit();
  QVDbVisualStyle::rxInit();
  QVDbSun::rxInit();
  QVDbProxyObject::rxInit();
  QVDbProxyEntity::rxInit();
  QVDbCurve::rxInit();
  QVDbLine::rxInit();
  QVDbCircle::rxInit();
  QVDbArc::rxInit();
  QVDbEllipse::rxInit();
  QVDbMText::rxInit();
  QVDbRay::rxInit();
  QVDbPolyline::rxInit();
  QVDbSequenceEnd::rxInit();
  QVDb3dSolid::rxInit();
  QVDbBody::rxInit();
  QVDbSurface::rxInit();
  QVDbExtrudedSurface::rxInit();
  QVDbXline::rxInit();
  QVDbText::rxInit();
  QVDbTrace::rxInit();
  QVDbVertex::rxInit();
  QVDbScale::rxInit();
  QVDbObjectContextCollection::rxInit();
  QVDbObjectContext::rxInit();
  QVDbAnnotationScale::rxInit();
  QVDbAnnotationScaleView::rxInit();
  QVDbAnnotationScaleCollection::rxInit();
  QVDbAnnotationScaleViewCollection::rxInit();
  QVDbObjectContextManager::rxInit();
  QVDbObjectContextCollectionIterator::rxInit();
  QVDbAnnotationScaleCollectionIterator::rxInit();
  QVDbAnnotationScaleViewCollectionIterator::rxInit();
  QVDbIdBuffer::rxInit();
  QVDbPlaceHolder::rxInit();
  QVDbSortentsTable::rxInit();
  QVDbIndex::rxInit();
  QVDbLayerIndex::rxInit();
  QVDbEntityHyperlinkPE::rxInit();
  QVDbHyperlinkCollection::rxInit();
  QVDbFilter::rxInit();
  QVDbSpatialFilter::rxInit();
  QVDbLayerFilter::rxInit();
  QVDbFieldList::rxInit();
  QVRxDictionary::rxInit();
  QVValue::rxInit();
  QvDsObject::rxInit();
  QvDsSchema::rxInit();
  QvDsRecord::rxInit();
  g_initialized = true;
}
