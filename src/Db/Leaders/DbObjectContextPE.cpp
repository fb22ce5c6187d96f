/*
 * Attaches context records, such as one per annotation scale, to database objects and finds them
 * again through the object's data manager and its sub-manager for the context's collection. The
 * generic addContext drives the work: it finds or makes the sub-manager, then calls the
 * createContextData of the class for multi-line text, hatches or block references, which fills a
 * record and adapts it to the new scale. Block references also pass a new default context on to
 * their attributes and skip composing when they carry decomposition data. The free pieces at the
 * end restore a database's current scale, find decomposition data and fetch the record for the
 * current context.
 */
#include <QV/Db/DbObjectContextPE.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotativeObjectPE.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlkRefObjectContextData.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextData.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/ResBuf.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeScale3d.h>

#include "Entity/EntityImpl.h"
#include "Hatch/DbHatchImpl.h"
#include "Leaders/ClassQuery.h"
#include "Objects/DbObjectImpl.h"

#include <cmath>
#include <memory>

namespace {

constexpr wchar_t kBaseName[] = L"QVDbObjectContextPE";
constexpr wchar_t kMTextName[] = L"QVDbObjectContextMTextPE";
constexpr wchar_t kHatchName[] = L"QVDbObjectContextHatchPE";
constexpr wchar_t kBlkRefName[] = L"QVDbObjectContextBlkRefPE";
constexpr wchar_t kAnnotationScales[] = L"ACDB_ANNOTATIONSCALES";
constexpr wchar_t kViewCollection[] = L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION";
// Serves both as the bound below which a scale counts as zero and as the tolerance for a scale of
// 1.
constexpr double kNoScale = 1e-10;

// The order matters to qvdbGetDecompositionXdata, which returns the data of the first name that
// has some. The block reference's compose keeps its own list with one more name.
constexpr const wchar_t* kDecompositionApps[] = {L"AcadAnnotativeDecomposition", L"AcadAnnotativeMTextDecomposition",
                                                 L"AcadNonAnnoHatchDecomposition"};

// Written as a negated comparison so that NaN also counts as near zero: both comparisons are false
// for it. Callers can then divide by a value that passes the test.
bool nearZero(double value) { return !(value > kNoScale || value < -kNoScale); }

// Null stands for a null object, a missing implementation or a missing manager alike, so callers
// need a single check.
QVDbObjectContextDataManager* managerOf(const QVDbObject* object) {
  QVDbObjectImpl* impl = object != nullptr ? QVDbObjectImpl::getImpl(object) : nullptr;
  return impl != nullptr ? impl->contextDataManager() : nullptr;
}

// Looks up without creating anything; a missing sub-manager is made only in addContext.
QVDbContextDataSubManager* subManagerOf(const QVDbObject* object, const QVDB::String& name) {
  QVDbObjectContextDataManager* manager = managerOf(object);
  return manager != nullptr ? manager->getSubManager(name) : nullptr;
}

// The scale of a context that is an annotation scale; false otherwise.
bool scaleOf(const QVDbObjectContext& context, double& scale) {
  // getScale runs only after the cast succeeds. On a false result the caller must not rely on the
  // scale, which is why callers test this before they calculate.
  const auto* annotation = dynamic_cast<const QVDbAnnotationScale*>(&context);
  return annotation != nullptr && annotation->getScale(scale) == QVDB::eOk;
}

// The three derived classes pass QVDbObjectContextPE::desc() as parent, looked up when their
// rxInit runs, so the base class has to be registered before them.
void registerExtension(const wchar_t* name, QVRxClass* parent, QVPseudoConstructor constructor) {
  newQVRxClass(name, parent, constructor, 0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

// A new record through the class's description (a program may have
// registered its own), else of the class itself.
template <class T>
QVDbObjectContextData* createOrNew() {
  // A description without a constructor cannot create anything, so that case falls back to plain
  // new as well.
  QVRxClass* cls = T::desc();
  std::unique_ptr<QVRxObject> made(cls != nullptr && cls->constructor() != nullptr ? cls->create() : new T);
  auto* data = dynamic_cast<QVDbObjectContextData*>(made.get());
  // Ownership leaves the smart pointer only when the cast succeeded. An object of an unrelated
  // type is destroyed on return and the caller gets null.
  if (data != nullptr)
    made.release();
  return data;
}

// The object part of `object` and the context.
void startRecord(QVDbObjectContextData* data, const QVDbObject* object, const QVDbObjectContext& context) {
  // The context is set after the copy, so the record ends up with the requested one. Callers fill
  // in placement and sizes after this call for the same reason.
  data->copyFrom(object);
  data->setContext(context);
}

}  // namespace

// ============================================================ generic

QVDbObjectContextPE::~QVDbObjectContextPE() = default;

// The template argument names the parent class and matches the parent given at registration; the
// derived classes name QVDbObjectContextPE instead. Keep the two in step.
QVRxObject* QVDbObjectContextPE::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVRxObject>(this, protocol);
}

QVRxClass* QVDbObjectContextPE::isA() const { return desc(); }

bool QVDbObjectContextPE::supportsCollection(const QVDbObject*, const QVDB::String&) const {
  QV_NOT_IMPLEMENTED("supportsCollection");
}

bool QVDbObjectContextPE::hasContext(const QVDbObject* object, const QVDbObjectContext& context) const {
  QVDbContextDataSubManager* sub = subManagerOf(object, context.collectionName());
  return sub != nullptr && sub->hasContext(context);
}

// Adding a context that is already present succeeds and changes nothing. The only failure reported
// here is a missing data manager, and the block reference override relies on that when it maps
// every failure to the same code.
QVDB::ErrorStatus QVDbObjectContextPE::addContext(QVDbObject* object, const QVDbObjectContext& context) const {
  QVDbObjectContextDataManager* manager = managerOf(object);
  if (manager == nullptr)
    return QVDB::eNotImplementedYet;
  const QVDB::String name = context.collectionName();
  QVDbContextDataSubManager* sub = manager->getSubManager(name);
  if (sub == nullptr) {
    auto made = std::make_unique<QVDbContextDataSubManager>(name);
    sub = made.get();
    // Once the manager accepts the sub-manager it owns it, so the smart pointer must let go. If it
    // refuses, the new one is destroyed at the end of this block, and sub has to point to whatever
    // the manager holds instead.
    if (manager->addSubManager(sub) == QVDB::eOk)
      made.release();
    else
      sub = manager->getSubManager(name);
    if (sub == nullptr)
      return QVDB::eOk;
  }
  // Checked before the record is created, because creating one can have side effects: the block
  // reference version may change the reference's own scale factors.
  if (sub->hasContext(context))
    return QVDB::eOk;
  const QVDbObjectContextData* defaultData = sub->getDefaultContextData();
  const QVDbObjectContext* defaultContext = defaultData != nullptr ? defaultData->context() : nullptr;
  // With no default record yet, the new context is passed as its own default. The block reference
  // version recognises the first record by this, comparing the two addresses, so the same object
  // must be passed and not a copy.
  QVDbObjectContextData* data = createContextData(object, context, defaultContext != nullptr ? *defaultContext : context);
  // A collection the kind gives no record for gains nothing.
  if (data == nullptr)
    return QVDB::eOk;
  // The first record of a collection becomes its default. The count has to be read before
  // addContextData, while it is still zero.
  if (sub->getDataCount() == 0)
    data->setIsDefault(true);
  sub->addContextData(data);
  // Only an object that resides in a database has its records written to its extension dictionary
  // at this point; for others they stay in the manager.
  if (object->isDBRO())
    manager->saveToExtensionDictionary(object);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectContextPE::removeContext(QVDbObject*, const QVDbObjectContext&) const {
  QV_NOT_IMPLEMENTED("removeContext");
}

QVDB::ErrorStatus QVDbObjectContextPE::setDefaultContext(QVDbObject* object, const QVDbObjectContext& context) const {
  QVDbObjectContextDataManager* manager = managerOf(object);
  if (manager == nullptr)
    return QVDB::eInvalidInput;
  // A collection without a sub-manager is no error: there is no default to change, and the result
  // is still eOk.
  if (QVDbContextDataSubManager* sub = manager->getSubManager(context.collectionName()))
    sub->setDefaultContext(context);
  return QVDB::eOk;
}

QVDbObjectContextData* QVDbObjectContextPE::getDefaultContextData(const QVDbObject* object,
                                                                  const QVDB::String& collectionName) const {
  QVDbContextDataSubManager* sub = subManagerOf(object, collectionName);
  if (sub == nullptr)
    return nullptr;
  // The record marked as default wins. Without one, the first entry that holds data stands in, so
  // null means that the collection has no usable record.
  if (QVDbObjectContextData* data = sub->getDefaultContextData())
    return data;
  for (const QVDbContextDataSubManager::Entry& entry : sub->entries())
    if (entry.data != nullptr)
      return entry.data;
  return nullptr;
}

QVDbObjectContextData* QVDbObjectContextPE::getContextData(const QVDbObject* object,
                                                           const QVDbObjectContext& context) const {
  QVDbContextDataSubManager* sub = subManagerOf(object, context.collectionName());
  return sub != nullptr ? sub->getContextData(context) : nullptr;
}

// Applies the default annotation scale record to the object. The layer is restored first, ahead of
// the early return, so an entity gets that step even when it has no scale records.
void QVDbObjectContextPE::compose(QVDbObject* object) const {
  if (auto* entity = dynamic_cast<QVDbEntityImpl*>(QVDbObjectImpl::getImpl(object)))
    entity->restoreAnnotativeLayer(object, true);
  QVDbContextDataSubManager* sub = subManagerOf(object, kAnnotationScales);
  if (sub == nullptr || sub->getDataCount() == 0)
    return;
  // The object is marked annotative before the record is applied, and only if it offers the
  // annotative protocol.
  if (QVRxClass* protocol = QVDbAnnotativeObjectPE::desc())
    if (auto* annotative = dynamic_cast<QVDbAnnotativeObjectPE*>(object->queryX(protocol)))
      annotative->setAnnotative(object, true);
  // Without a record marked as default the object keeps its own values; unlike
  // getDefaultContextData, no other entry stands in. The same record is passed for both data
  // arguments.
  if (QVDbObjectContextData* data = sub->getDefaultContextData())
    QVDbObjectImpl::getImpl(object)->copyFromContextData(object, data, data);
}

QVRxClass* QVDbObjectContextPE::desc() { return dwgClassMapDesc(kBaseName); }

QVRxObject* QVDbObjectContextPE::pseudoConstructor() { QVDB::abstractClassCreated("QVDbObjectContextPE"); }

void QVDbObjectContextPE::rxInit() { registerExtension(kBaseName, QVRxObject::desc(), &pseudoConstructor); }

void QVDbObjectContextPE::rxInit(void (*)()) { rxInit(); }

void QVDbObjectContextPE::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ multi-line text

QVDbObjectContextMTextPE::~QVDbObjectContextMTextPE() = default;

QVRxObject* QVDbObjectContextMTextPE::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObjectContextPE>(this, protocol);
}

QVRxClass* QVDbObjectContextMTextPE::isA() const { return desc(); }

// Makes a record from the text's current values, which are taken to belong to the default context,
// and converts the sizes to the new scale. Returns null if no record of the right type could be
// made, which addContext treats as nothing to add.
QVDbObjectContextData* QVDbObjectContextMTextPE::createContextData(const QVDbObject* object,
                                                                   const QVDbObjectContext& context,
                                                                   const QVDbObjectContext& defaultContext) const {
  QVRxClass* cls = QVDbMTextObjectContextData::desc();
  std::unique_ptr<QVRxObject> made(cls != nullptr ? cls->create() : new QVDbMTextObjectContextData);
  auto* data = dynamic_cast<QVDbMTextObjectContextData*>(made.get());
  if (data == nullptr)
    return nullptr;
  // The cast has succeeded, so the raw pointer now carries ownership to the caller. Before this
  // point a failed cast leaves the object to the smart pointer.
  made.release();
  startRecord(data, object, context);
  // The text's own placement and sizes, so that a new scale does not move
  // the text to the origin or make it empty.
  if (const auto* text = dynamic_cast<const QVDbMText*>(object)) {
    data->setLocation(text->location());
    data->setDirection(text->direction());
    data->setAttachment(text->attachment());
    data->setDefinedWidth(text->width());
    data->setDefinedHeight(text->height());
    data->setActualWidth(text->actualWidth());
    data->setActualHeight(text->actualHeight());
  }
  double s = 0.0;
  double d = 0.0;
  // Without two usable scales there is no ratio, so the record is returned with the sizes as
  // copied. This also keeps a zero scale out of the divisions.
  if (!scaleOf(context, s) || !scaleOf(defaultContext, d) || nearZero(s) || nearZero(d))
    return data;
  // Sizes change by the ratio of default to new scale: with d = 1 and s = 0.5, a height of 10
  // becomes 10 * 1 / 0.5 = 20. Equal scales, as for the first record, leave sizes unchanged.
  // Location, direction and attachment are not scaled.
  data->setActualHeight(data->actualHeight() * d / s);
  data->setActualWidth(data->actualWidth() * d / s);
  data->setDefinedHeight(data->definedHeight() * d / s);
  data->setDefinedWidth(data->definedWidth() * d / s);
  return data;
}

QVRxClass* QVDbObjectContextMTextPE::desc() { return dwgClassMapDesc(kMTextName); }

QVRxObject* QVDbObjectContextMTextPE::pseudoConstructor() { return new QVDbObjectContextMTextPE; }

void QVDbObjectContextMTextPE::rxInit() { registerExtension(kMTextName, QVDbObjectContextPE::desc(), &pseudoConstructor); }

void QVDbObjectContextMTextPE::rxInit(void (*)()) { rxInit(); }

void QVDbObjectContextMTextPE::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ hatch

QVDbObjectContextHatchPE::~QVDbObjectContextHatchPE() = default;

QVRxObject* QVDbObjectContextHatchPE::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObjectContextPE>(this, protocol);
}

QVRxClass* QVDbObjectContextHatchPE::isA() const { return desc(); }

// The collection name decides the record type. Any other collection yields null, and addContext
// then reports success without adding a record. The default context is not needed, since the
// pattern lines are placed from the hatch itself.
QVDbObjectContextData* QVDbObjectContextHatchPE::createContextData(const QVDbObject* object,
                                                                   const QVDbObjectContext& context,
                                                                   const QVDbObjectContext&) const {
  const QVDB::String collection = context.collectionName();
  QVDbObjectContextData* data = nullptr;
  if (collection == kAnnotationScales)
    data = createOrNew<QVDbHatchScaleContextData>();
  else if (collection == kViewCollection)
    data = createOrNew<QVDbHatchViewContextData>();
  if (data == nullptr)
    return nullptr;
  startRecord(data, object, context);
  // The hatch's lines at the new scale, so that the scale does not draw
  // an empty pattern until the lines are evaluated again.
  const auto* hatch = dynamic_cast<const QVDbHatch*>(object);
  // Decided by the record's actual type and not by the collection name, so a class registered by a
  // program is handled by what it derives from.
  auto* scaleData = dynamic_cast<QVDbHatchScaleContextData*>(data);
  if (hatch != nullptr && scaleData != nullptr)
    if (const QVDbHatchImpl* impl = QVDbHatchImpl::getImpl(hatch))
      impl->placeContextPattern(scaleData);
  return data;
}

QVRxClass* QVDbObjectContextHatchPE::desc() { return dwgClassMapDesc(kHatchName); }

QVRxObject* QVDbObjectContextHatchPE::pseudoConstructor() { return new QVDbObjectContextHatchPE; }

void QVDbObjectContextHatchPE::rxInit() { registerExtension(kHatchName, QVDbObjectContextPE::desc(), &pseudoConstructor); }

void QVDbObjectContextHatchPE::rxInit(void (*)()) { rxInit(); }

void QVDbObjectContextHatchPE::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ block reference

QVDbObjectContextBlkRefPE::~QVDbObjectContextBlkRefPE() = default;

QVRxObject* QVDbObjectContextBlkRefPE::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObjectContextPE>(this, protocol);
}

QVRxClass* QVDbObjectContextBlkRefPE::isA() const { return desc(); }

// Adds the record through the generic method, then makes the new scale current in the reference's
// database while the attributes are visited. The current scale is put back on return.
QVDB::ErrorStatus QVDbObjectContextBlkRefPE::addContext(QVDbObject* object, const QVDbObjectContext& context) const {
  if (QVDbObjectContextPE::addContext(object, context) != QVDB::eOk)
    return QVDB::eNotImplementedYet;
  auto* reference = dynamic_cast<QVDbBlockReference*>(object);
  if (reference == nullptr)
    return QVDB::eInvalidInput;
  // The record has already been added here, so a block definition that cannot be opened only skips
  // the visit to the attributes and is not a failure.
  if (reference->blockTableRecord().openObject<QVDbBlockTableRecord>(QVDB::kForRead) == nullptr)
    return QVDB::eOk;
  QVDbDatabase* db = reference->database();
  auto* scale = dynamic_cast<QVDbAnnotationScale*>(const_cast<QVDbObjectContext*>(&context));
  if (db == nullptr || scale == nullptr)
    return QVDB::eOk;
  // Must be constructed before setCannoscale, because it saves the scale that is current at this
  // moment. Its destructor restores that scale on every way out of the function.
  AnnotationScaleReset reset(db);
  db->setCannoscale(scale);
  // The attributes are visited under the new scale; none carries the
  // context interface, so none gains a record of its own.
  std::unique_ptr<QVDbObjectIterator> it(reference->attributeIterator());
  for (; it != nullptr && !it->done(); it->step()) {
    QVDbEntity* attribute = it->entity(QVDB::kForWrite);
    if (attribute == nullptr)
      continue;
    const auto* layer = attribute->layerId().openObject<QVDbLayerTableRecord>(QVDB::kForRead);
    if (layer != nullptr && layer->isLocked())
      continue;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectContextBlkRefPE::removeContext(QVDbObject*, const QVDbObjectContext&) const {
  QV_NOT_IMPLEMENTED("removeContext");
}

// Sets the default on the reference and then on each attribute, so that they switch together. A
// reference without a data manager stops before any attribute is touched, but one that merely
// lacks this collection still goes on to them.
QVDB::ErrorStatus QVDbObjectContextBlkRefPE::setDefaultContext(QVDbObject* object,
                                                               const QVDbObjectContext& context) const {
  QVDbObjectContextDataManager* manager = managerOf(object);
  if (manager == nullptr)
    return QVDB::eInvalidInput;
  const QVDB::String name = context.collectionName();
  if (QVDbContextDataSubManager* sub = manager->getSubManager(name))
    sub->setDefaultContext(context);
  auto* reference = dynamic_cast<QVDbBlockReference*>(object);
  if (reference == nullptr)
    return QVDB::eOk;
  std::unique_ptr<QVDbObjectIterator> it(reference->attributeIterator());
  for (; it != nullptr && !it->done(); it->step()) {
    auto* attribute = dynamic_cast<QVDbAttribute*>(it->entity(QVDB::kForWrite));
    if (attribute == nullptr)
      continue;
    // An attribute with no records for this collection is passed over and keeps its state.
    if (QVDbContextDataSubManager* sub = subManagerOf(attribute, name))
      sub->setDefaultContext(context);
  }
  return QVDB::eOk;
}

// Works in two ways. If a default context exists, only the record is scaled, by the ratio of the
// two scales. For the first record, the factors of the record and of the reference itself are both
// divided by the new scale.
QVDbObjectContextData* QVDbObjectContextBlkRefPE::createContextData(const QVDbObject* object,
                                                                    const QVDbObjectContext& context,
                                                                    const QVDbObjectContext& defaultContext) const {
  QVRxClass* cls = QVDbBlkRefObjectContextData::desc();
  std::unique_ptr<QVRxObject> made(cls != nullptr ? cls->create() : new QVDbBlkRefObjectContextData);
  auto* data = dynamic_cast<QVDbBlkRefObjectContextData*>(made.get());
  if (data == nullptr)
    return nullptr;
  made.release();
  startRecord(data, object, context);
  auto* reference = dynamic_cast<QVDbBlockReference*>(const_cast<QVDbObject*>(object));
  // The reference's own placement, so that a new scale does not move it to
  // the origin.
  if (reference != nullptr) {
    QVGePoint3d inPlane = reference->position();
    // The record stores the position in the reference's own plane, while the reference gives it in
    // world coordinates. For a normal of (0, 0, 1) the coordinates stay the same; for a tilted one
    // they differ.
    inPlane.transformBy(QVGeMatrix3d::worldToPlane(reference->normal()));
    data->setPositionInEcs(inPlane);
    data->setRotation(reference->rotation());
  }
  double s = 0.0;
  // Placement is already filled in, so a context without a usable scale still yields a record,
  // just with unscaled factors. The negated form also catches NaN.
  if (!scaleOf(context, s) || !(std::fabs(s) > kNoScale))
    return data;
  const auto scaled = [](const QVGeScale3d& factors, double f) {
    return QVGeScale3d(factors.sx * f, factors.sy * f, factors.sz * f);
  };
  // Compares addresses, not values: addContext passes the same object twice when there is no
  // default. An equal context at another address would take the ratio branch.
  if (&defaultContext != &context) {
    double d = 0.0;
    if (!scaleOf(defaultContext, d) || nearZero(d))
      return data;
    // With a default scale of 1 and a new scale of 0.5 the ratio is 2, so a factor of 3 becomes 6.
    data->setScaleFactors(scaled(data->scaleFactors(), d / s));
    return data;
  }
  // At a scale of 1 the factor 1 / s changes nothing, so neither the record nor the reference is
  // written.
  if (!(std::fabs(s - 1.0) > kNoScale))
    return data;
  // For s = 0.5 the factor is 2. The reference is changed too, even though it arrived as const, so
  // creating the first record is not a read-only step.
  data->setScaleFactors(scaled(data->scaleFactors(), 1.0 / s));
  if (reference != nullptr)
    reference->setScaleFactors(scaled(reference->scaleFactors(), 1.0 / s));
  return data;
}

void QVDbObjectContextBlkRefPE::compose(QVDbObject* object) const {
  static constexpr const wchar_t* kApps[] = {L"AcadAnnotativeDecomposition", L"AcadAnnotativeMTextDecomposition",
                                             L"AcadNonAnnoHatchDecomposition",
                                             L"AcadAnnotativeAttributeDecomposition"};
  for (const wchar_t* app : kApps) {
    // Data under any one of the names ends the call before the generic compose, so neither the
    // layer, the annotative state nor the scale record is applied.
    if (ResBufChain(object->xData(app)))
      return;
  }
  QVDbObjectContextPE::compose(object);
}

QVRxClass* QVDbObjectContextBlkRefPE::desc() { return dwgClassMapDesc(kBlkRefName); }

QVRxObject* QVDbObjectContextBlkRefPE::pseudoConstructor() { return new QVDbObjectContextBlkRefPE; }

void QVDbObjectContextBlkRefPE::rxInit() {
  registerExtension(kBlkRefName, QVDbObjectContextPE::desc(), &pseudoConstructor);
}

void QVDbObjectContextBlkRefPE::rxInit(void (*)()) { rxInit(); }

void QVDbObjectContextBlkRefPE::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ free pieces

AnnotationScaleReset::AnnotationScaleReset(QVDbDatabase* database)
    : m_saved(database != nullptr ? database->getCANNOSCALE() : nullptr), m_database(database) {}

// Restores only if a database was given and a current scale was found at construction, so a null
// database makes the whole object do nothing.
AnnotationScaleReset::~AnnotationScaleReset() {
  if (m_database != nullptr && m_saved != nullptr)
    m_database->setCannoscale(m_saved);
}

// Returns the first chain found in list order, or null if there is none. The chain is not released
// here; it is passed on to the caller.
resbuf* qvdbGetDecompositionXdata(QVDbObjectImpl* object) {
  if (object == nullptr)
    return nullptr;
  for (const wchar_t* app : kDecompositionApps)
    if (resbuf* data = object->xData(app))
      return data;
  return nullptr;
}

bool qvdbGetContextDataAndScale(QVGiCommonDraw* draw, const QVDbObject* object, QVDbAnnotScaleObjectContextData*& data,
                                double*, bool) {
  QVRxClass* protocol = QVDbObjectContextInterface::desc();
  if (object == nullptr || protocol == nullptr)
    return true;
  // The object is asked for the interface class, but getContextData is called through
  // QVDbObjectContextPE, so the answer has to be of that type as well.
  auto* extension = dynamic_cast<QVDbObjectContextPE*>(object->queryX(protocol));
  if (extension == nullptr)
    return true;
  QVDbObjectContext* current = qvdbGetCurrentContext(draw, object);
  if (current == nullptr)
    return true;
  // Only this line writes data; the earlier returns leave the caller's pointer as it was. A
  // missing record or one of another type sets it to null.
  data = dynamic_cast<QVDbAnnotScaleObjectContextData*>(extension->getContextData(object, *current));
  return true;
}
