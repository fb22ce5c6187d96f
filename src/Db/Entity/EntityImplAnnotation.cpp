// The annotation scales of entities: which of an annotative entity's
// context data is current and which is the default, and how a loaded
// entity comes into line with its default data.
#include "Entity/EntityImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextData.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbAnnotativeObjectPE.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbObjectContextPE.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/ResBuf.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockReferenceImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbAnnotationScaleImpl.h"

#include <memory>
#include <stdexcept>

namespace {

constexpr wchar_t kScalesCollection[] = L"ACDB_ANNOTATIONSCALES";
// From this version a multi-line text keeps its own data for the current
// scale.
constexpr int kFirstOwnScaleDataVersion = 32;

// Two nulls match, so records without a context count as one scale; a null never matches a real
// context.
bool sameContext(const QVDbObjectContext* a, const QVDbObjectContext* b) {
  if (a == nullptr || b == nullptr)
    return a == b;
  return a == b || a->uniqueIdentifier() == b->uniqueIdentifier();
}

bool isMText(const QVDbObject* object) {
  QVRxClass* cls = QVDbMText::desc();
  return object != nullptr && cls != nullptr && object->isKindOf(cls);
}

// The scales' context data of an entity's store, null without either.
QVDbContextDataSubManager* scalesOf(QVDbObjectContextDataManager* contextData) {
  return contextData != nullptr ? contextData->getSubManager(kScalesCollection) : nullptr;
}

}  // namespace

void QVDbEntityImpl::createContextDataManager() {
  entityExtras().contextData = std::make_unique<QVDbObjectContextDataManager>();
}

QVDbObjectContextDataManager* QVDbEntityImpl::contextDataManager() { return storedContextData(); }

// Reads records only into a store that exists already; without one nothing is read or counted. A
// failure while reading is logged and goes no further, so the entity still loads.
void QVDbEntityImpl::loadContextData(QVDbObject* object) {
  QVDbObjectContextDataManager* contextData = storedContextData();
  if (contextData == nullptr)
    return;
  try {
    contextData->updateFromExtensionDictionary(object, false);
  } catch (const std::exception& e) {
    // A tree with a record that does not open keeps what was read before it.
    Log::Get("core")->warn(QVDB::DbMessages::kConvertOnLoadErrorLog, e.what());
  }
  // Asked after the reading, because isAnnotative() is false for an empty store. A second call for
  // the same entity would count it twice.
  if (isAnnotative())
    if (QVDbDatabase* db = database())
      QVDbDatabaseImpl::getImpl(db)->increaseAnnotativeObjectCount();
}

// Needs both halves: a store that is not empty and the annotative mark in the XData.
bool QVDbEntityImpl::isAnnotative() const {
  const QVDbObjectContextDataManager* contextData = storedContextData();
  if (contextData == nullptr || contextData->isEmpty())
    return false;
  return isAnnotativeByXData();
}

// Picks the record in steps: with TILEMODE on, that of the collection's current scale; failing
// that, the default; failing that, the first, which then becomes the default. With records for 1:1
// (default) and 1:50, a current scale of 1:50 gives the 1:50 record and a current 1:100 gives 1:1;
// TILEMODE off gives 1:1 in both cases. Although const, it may thus change the store. Null means
// no database or no scale records.
QVDbObjectContextData* QVDbEntityImpl::getCurrentContextDataImpl(const QVDbObject* object) const {
  QVDbDatabase* db = database();
  QVDbContextDataSubManager* scales = scalesOf(storedContextData());
  if (db == nullptr || scales == nullptr || scales->getDataCount() == 0)
    return nullptr;
  if (db->getTILEMODE()) {
    QVDbObjectContextManager* contexts = db->objectContextManager();
    QVDbObjectContextCollection* collection =
        contexts != nullptr ? contexts->contextCollection(kScalesCollection) : nullptr;
    const QVDbObjectContext* current = collection != nullptr ? collection->currentContext(object) : nullptr;
    if (dynamic_cast<const QVDbAnnotationScale*>(current) != nullptr)
      if (QVDbObjectContextData* data = scales->getContextData(*current))
        return data;
  }
  if (QVDbObjectContextData* byDefault = scales->getDefaultContextData())
    return byDefault;
  QVDbObjectContextDataIterator first(scales);
  QVDbObjectContextData* data = first.contextData();
  if (const QVDbObjectContext* context = data->context())
    scales->setDefaultContext(*context);
  else
    data->setIsDefault(true);
  return data;
}

void QVDbEntityImpl::syncDefaultAnnotationContextData(QVDbObject* object, QVDB::SaveFileType type,
                                                      QVDB::AcDbDwgVersion version) {
  syncDefaultContextData(object, type, version, true);
}

void QVDbEntityImpl::syncDefaultAnnotationContextData(QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  syncDefaultContextData(publicObject(), type, version, false);
}

// Settles which record is the default, then decides whether the entity's own fields are
// overwritten from it. Apart from the own-scale case of multi-line text, DXF always copies; other
// types copy only when the default was in doubt, and then only for multi-line text or an entity
// without the annotative mark.
void QVDbEntityImpl::syncDefaultContextData(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version,
                                            bool withOwnScaleData) {
  QVDbContextDataSubManager* scales = scalesOf(storedContextData());
  if (scales == nullptr || scales->getDataCount() == 0)
    return;
  QVDbObjectContextData* byDefault = scales->getDefaultContextData();
  bool inDoubt = true;
  if (byDefault != nullptr) {
    // The first record of the default's scale is the default; a second one
    // of that scale leaves it in doubt.
    const QVDbObjectContext* defaultContext = byDefault->context();
    int ofThatScale = 0;
    // byDefault may move to an earlier record here. With records 1:1, 1:50, 1:50 and the third as
    // default, the second gets the flag, the third loses it, byDefault points to the second, and
    // the count of 2 leaves the default in doubt.
    for (QVDbObjectContextDataIterator it(scales); !it.done(); it.next()) {
      QVDbObjectContextData* data = it.contextData();
      if (!sameContext(data->context(), defaultContext))
        continue;
      data->setIsDefault(ofThatScale == 0);
      if (ofThatScale++ == 0)
        byDefault = data;
    }
    inDoubt = ofThatScale != 1;
  } else {
    // Without a default the first record takes the role; inDoubt stays true, as nothing tells
    // whether the entity's fields agree with that record.
    byDefault = QVDbObjectContextDataIterator(scales).contextData();
    byDefault->setIsDefault(true);
  }
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  QVDbDatabase* db = database();
  QVDbAnnotationScale* current = db != nullptr ? db->cannoscale() : nullptr;
  const bool dataForCurrent = current != nullptr && scales->hasContext(*current);
  // Tested before file type and doubt, so it applies to DXF and to a settled default as well. The
  // copy gets null as its second argument, where the one at the end names the default twice.
  if (!dataForCurrent && version >= kFirstOwnScaleDataVersion && isMText(object) && !isAnnotative()) {
    if (!withOwnScaleData)
      QV_NOT_IMPLEMENTED("syncDefaultAnnotationContextData");
    impl->copyFromContextData(object, nullptr, byDefault);
    return;
  }
  if (type != QVDB::kDxf && !inDoubt)
    return;
  // An annotative entity in doubt keeps its fields in every type but DXF; multi-line text goes on
  // to the copy.
  if (type != QVDB::kDxf && isAnnotativeByXData() && !isMText(object))
    return;
  impl->copyFromContextData(object, byDefault, byDefault);
}

// Copies with no test of file type, version or doubt, and changes no default flags; without a
// default record it does nothing.
void QVDbEntityImpl::copyDefaultContext(QVDbObject* object) {
  QVDbContextDataSubManager* scales = scalesOf(storedContextData());
  QVDbObjectContextData* byDefault = scales != nullptr ? scales->getDefaultContextData() : nullptr;
  if (byDefault != nullptr && object != nullptr)
    QVDbObjectImpl::getImpl(object)->copyFromContextData(object, byDefault, byDefault);
}

// ============================================================ decomposition layers

namespace {

constexpr wchar_t kDecompositionApp[] = L"AcadAnnotativeDecomposition";

// The collection's own context of the scale object: the records keep the
// context they are given, so a context made for the look-up would dangle.
QVDbObjectContext* collectionContextOf(QVDbDatabase* db, const QVDbObjectId& scaleId) {
  const auto* scale = scaleId.openObject<QVDbScale>(QVDB::kForRead);
  QVDbObjectContextManager* manager = db != nullptr ? db->objectContextManager() : nullptr;
  QVDbObjectContextCollection* scales = manager != nullptr ? manager->contextCollection(kScalesCollection) : nullptr;
  if (scale == nullptr || scales == nullptr)
    return nullptr;
  return scales->getContext(scale->scaleName());
}

// The record of the decomposed scale, made by the kind's extension and put
// into the entity's scales directly (the default when there was none), for
// a caller that does not go through the extension's own adding.
void addScaleRecord(QVDbObject* object, const QVDbObjectContextPE& extension, const QVDbObjectContext& context) {
  auto* entity = dynamic_cast<QVDbEntityImpl*>(QVDbObjectImpl::getImpl(object));
  QVDbObjectContextDataManager* manager = entity != nullptr ? entity->contextDataManager() : nullptr;
  if (manager == nullptr)
    return;
  QVDbContextDataSubManager* scales = scalesOf(manager);
  if (scales == nullptr) {
    auto made = std::make_unique<QVDbContextDataSubManager>(QVDB::String(kScalesCollection));
    // The pointer is released only once the store has taken the sub-manager; otherwise it is
    // deleted at the end of the block and the look-up below finds nothing.
    if (manager->addSubManager(made.get()) == QVDB::eOk)
      made.release();
    scales = scalesOf(manager);
    if (scales == nullptr)
      return;
  }
  // Read before the record is added, as the count is no longer zero after that.
  const bool first = scales->getDataCount() == 0;
  const QVDbObjectContextData* byDefault = scales->getDefaultContextData();
  const QVDbObjectContext* defaultContext = byDefault != nullptr ? byDefault->context() : nullptr;
  QVDbObjectContextData* data =
      extension.createContextData(object, context, defaultContext != nullptr ? *defaultContext : context);
  if (data == nullptr)
    return;
  if (first)
    data->setIsDefault(true);
  // The scales own a record that is not in the database yet.
  scales->addContextData(data);
}

}  // namespace

// Moves the entity from a marked decomposition layer to the layer that the look-up names, and
// records the scale that layer stood for. On an unmarked layer it only repairs the reference: a
// live layer stays, an erased layer record is un-erased, and an id that opens as no layer record
// gives way to layer zero.
void QVDbEntityImpl::restoreAnnotativeLayer(QVDbObject* object, bool addContext) {
  if (m_layerId.isNull())
    return;
  // Erased layers are opened too, since one may still carry the mark or be brought back below.
  auto* layer = dynamic_cast<QVDbObject*>(m_layerId.openObject(QVDB::kForWrite, true));
  const bool marked = layer != nullptr && ResBufChain(layer->xData(kDecompositionApp)) != nullptr;
  if (!marked) {
    if (layer != nullptr && !layer->isErased())
      return;
    if (auto* record = dynamic_cast<QVDbLayerTableRecord*>(layer))
      record->erase(false);
    else if (QVDbDatabase* db = database())
      m_layerId = db->layerZero();
    return;
  }
  QVDbObjectId from;
  std::unique_ptr<QVDbAnnotationScale> scale(qvdbGetAnnotationScaleFromLayer(m_layerId, &from));
  QVDbObjectContext* context = scale != nullptr ? collectionContextOf(database(), scale->impl()->m_scaleId) : nullptr;
  if (context != nullptr && object != nullptr) {
    QVRxClass* protocol = QVDbObjectContextInterface::desc();
    auto* extension = protocol != nullptr ? dynamic_cast<QVDbObjectContextPE*>(object->queryX(protocol)) : nullptr;
    // A scale the entity has already is not added again: a second record of the default's scale
    // would put the default in doubt in syncDefaultContextData.
    if (extension != nullptr && !extension->hasContext(object, *context)) {
      if (addContext)
        extension->addContext(object, *context);
      else
        addScaleRecord(object, *extension, *context);
    }
    if (QVRxClass* annotativeClass = QVDbAnnotativeObjectPE::desc())
      if (auto* annotative = dynamic_cast<QVDbAnnotativeObjectPE*>(object->queryX(annotativeClass)))
        annotative->setAnnotative(object, true);
  }
  m_layerId = from;
}

void QVDbEntityImpl::restoreAnnotativeLayer(bool addContext) { restoreAnnotativeLayer(publicObject(), addContext); }
