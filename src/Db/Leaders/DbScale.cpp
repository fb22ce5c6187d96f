/*
 * Implements the annotation scale object of a drawing and fills the run-time scale collections
 * from the drawing's scale list. The values of a scale live in the record of its QVDbScaleImpl,
 * which the accessors read and write. QVDbInitializeRuntimeAnnotationCollection goes through the
 * list dictionary and copies each scale it finds into contexts of two collections, one general and
 * one for views. When the list is empty it calls QVDbInitializeAnnotationScales, which writes
 * default scales to both the dictionary and the collections. Scales are made through the
 * registered class, so rxInit has to run before either function can create one.
 */
#include <QV/Db/DbScale.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbAnnotationScaleImpl.h"
#include "Leaders/ClassQuery.h"
#include "Leaders/DbScaleImpl.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

constexpr wchar_t kClassName[] = L"AcDbScale";
constexpr wchar_t kDxfName[] = L"SCALE";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr wchar_t kScaleListKey[] = L"ACAD_SCALELIST";
constexpr wchar_t kScalesCollection[] = L"ACDB_ANNOTATIONSCALES";
constexpr wchar_t kViewCollection[] = L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION";
// Drawing units of this magnitude or less count as zero in scale(), which then skips the division.
constexpr double kZeroUnits = 1e-10;

// One default scale: its key in the list dictionary, its display name and the two unit values
// whose quotient is the scale factor.
struct DefaultScale {
  const wchar_t* key;
  const wchar_t* name;
  double paperUnits;
  double drawingUnits;
};

// Must have as many rows as kImperialScales, 17 now: the conditional in
// QVDbInitializeAnnotationScales picks one of two arrays, and with unequal lengths they would
// decay to pointers that the range-for cannot walk.
constexpr DefaultScale kMetricScales[] = {
    {L"A0", L"1:1", 1, 1},   {L"A1", L"1:2", 1, 2},   {L"A2", L"1:4", 1, 4},     {L"A3", L"1:5", 1, 5},
    {L"A4", L"1:8", 1, 8},   {L"A5", L"1:10", 1, 10}, {L"A6", L"1:16", 1, 16},   {L"A7", L"1:20", 1, 20},
    {L"A8", L"1:30", 1, 30}, {L"A9", L"1:40", 1, 40}, {L"B0", L"1:50", 1, 50},   {L"B1", L"1:100", 1, 100},
    {L"B2", L"2:1", 2, 1},   {L"B3", L"4:1", 4, 1},   {L"B4", L"8:1", 8, 1},     {L"B5", L"10:1", 10, 1},
    {L"B6", L"100:1", 100, 1},
};

// Paper inches against 12 drawing inches, one foot. The row for 1/8" holds 0.125 and 12, a factor
// of 0.125 / 12, about 0.0104, or 1:96.
constexpr DefaultScale kImperialScales[] = {
    {L"A0", L"1:1", 1, 1},
    {L"A1", L"1/128\" = 1'-0\"", 0.0078125, 12},
    {L"A2", L"1/64\" = 1'-0\"", 0.015625, 12},
    {L"A3", L"1/32\" = 1'-0\"", 0.03125, 12},
    {L"A4", L"1/16\" = 1'-0\"", 0.0625, 12},
    {L"A5", L"3/32\" = 1'-0\"", 0.09375, 12},
    {L"A6", L"1/8\" = 1'-0\"", 0.125, 12},
    {L"A7", L"3/16\" = 1'-0\"", 0.1875, 12},
    {L"A8", L"1/4\" = 1'-0\"", 0.25, 12},
    {L"A9", L"3/8\" = 1'-0\"", 0.375, 12},
    {L"B1", L"1/2\" = 1'-0\"", 0.5, 12},
    {L"B2", L"3/4\" = 1'-0\"", 0.75, 12},
    {L"B3", L"1\" = 1'-0\"", 1, 12},
    {L"B4", L"1-1/2\" = 1'-0\"", 1.5, 12},
    {L"B5", L"3\" = 1'-0\"", 3, 12},
    {L"B6", L"6\" = 1'-0\"", 6, 12},
    {L"B7", L"1'-0\" = 1'-0\"", 12, 12},
};

// Gives a writable record even for a const scale, so getters and setters share it; a getter must
// not change what it receives.
QVDbAnnotationScaleImpl& recordOf(const QVDbScale* scale) { return QVDbScaleImpl::getImpl(scale)->m_record; }

// The collection's implementation when the manager holds a collection of
// that class under the name.
QVDbAnnotationScaleCollectionImpl* collectionImpl(QVDbDatabase* database, const wchar_t* name, QVRxClass* cls) {
  if (database == nullptr)
    return nullptr;
  QVDbObjectContextManager* manager = database->objectContextManager();
  QVDbObjectContextCollection* collection = manager != nullptr ? manager->contextCollection(name) : nullptr;
  // The class test is what makes the static_cast below valid. An unregistered class, a null cls,
  // gives null like a missing collection.
  if (collection == nullptr || cls == nullptr || !collection->isKindOf(cls))
    return nullptr;
  return static_cast<QVDbAnnotationScaleCollection*>(collection)->impl();
}

// A context of class T made through its registered class.
template <class T>
T* newContext() {
  QVRxClass* cls = T::desc();
  QVRxObject* made = cls != nullptr ? cls->create() : nullptr;
  // The cast gives null both when nothing was made and when the registry made an object of another
  // class; the latter is deleted here. The caller owns the context that is returned.
  T* context = dynamic_cast<T*>(made);
  if (context == nullptr)
    delete made;
  return context;
}

}  // namespace

QVDbScale::QVDbScale() : QVDbObject(new QVDbScaleImpl) {}

QVDbScale::QVDbScale(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbScale::~QVDbScale() = default;

QVRxObject* QVDbScale::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObject>(this, protocol);
}

QVRxClass* QVDbScale::isA() const { return desc(); }

// Paper units per drawing unit: 1:50 gives 1 / 50 = 0.02 and 2:1 gives 2. Zero drawing units give
// 0.0, so a caller that divides by the result has to test it first.
double QVDbScale::scale() const {
  const QVDbAnnotationScaleImpl& record = recordOf(this);
  if (std::fabs(record.m_drawingUnits) <= kZeroUnits)
    return 0.0;
  return record.m_paperUnits / record.m_drawingUnits;
}

QVDB::String QVDbScale::scaleName() const { return recordOf(this).m_name; }

// Takes effect only while the scale belongs to no database; later calls leave the name as it is
// without a report. The run-time contexts are filed by this name, so a rename in the database
// would part the scale from them.
void QVDbScale::setScaleName(const QVDB::String& name) {
  QVDbAnnotationScaleImpl& record = recordOf(this);
  if (name != record.m_name && database() == nullptr)
    record.m_name = name;
}

double QVDbScale::paperUnits() const { return recordOf(this).m_paperUnits; }

// Stored as given, without a range test.
void QVDbScale::setPaperUnits(double units) { recordOf(this).m_paperUnits = units; }

double QVDbScale::drawingUnits() const { return recordOf(this).m_drawingUnits; }

// A zero is accepted here and makes scale() return 0.0.
void QVDbScale::setDrawingUnits(double units) { recordOf(this).m_drawingUnits = units; }

bool QVDbScale::isUnitScale() const { return recordOf(this).m_isUnitScale; }

void QVDbScale::setIsUnitScale(bool on) { recordOf(this).m_isUnitScale = on; }

bool QVDbScale::isTemporaryScale() const { return recordOf(this).m_isTemporary; }

// The mark does not survive a save, because the flag word written by QVDbScaleImpl is 0.
void QVDbScale::setIsTemporaryScale(bool on) { recordOf(this).m_isTemporary = on; }

// Returns null when the class is not registered or makes something other than a scale. The caller
// owns the result until it hands it to a dictionary.
QVDbScale* QVDbScale::createObject() {
  QVRxClass* cls = desc();
  QVRxObject* made = cls != nullptr ? cls->create() : nullptr;
  auto* scale = dynamic_cast<QVDbScale*>(made);
  if (scale == nullptr)
    delete made;
  return scale;
}

// Looks the class up by name at every call instead of keeping a pointer, so the result follows
// rxInit and rxUninit.
QVRxClass* QVDbScale::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbScale::pseudoConstructor() { return new QVDbScale; }

// The parent class is passed as an object, so QVDbObject has to be registered before this runs.
void QVDbScale::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbScale::pseudoConstructor, QVDB::kDHL_1021, 1, 0x481, kDxfName,
               kAppName, 0);
}

void QVDbScale::rxInit(void (*)()) { rxInit(); }

void QVDbScale::rxUninit() { deleteQVRxClass(desc()); }

// --- the scale list and the run-time collections

template <class T>
void QVDbAddRuntimeScaleInternal(QVDbScale* scale, QVDbAnnotationScaleCollectionImpl* collection) {
  if (scale == nullptr || collection == nullptr)
    return;
  const QVDbAnnotationScaleImpl& source = recordOf(scale);
  // The name is the key, and the first scale of a name wins: of two scales called 1:2, the second
  // adds no context.
  if (collection->hasContext(source.m_name))
    return;
  T* context = newContext<T>();
  if (context == nullptr)
    return;
  // The fields are copied one by one because the scale id differs: a scale leaves its own unused,
  // while the context needs the id of the scale it stands for.
  QVDbAnnotationScaleImpl& record = *context->impl();
  record.m_name = source.m_name;
  record.m_paperUnits = source.m_paperUnits;
  record.m_drawingUnits = source.m_drawingUnits;
  record.m_isUnitScale = source.m_isUnitScale;
  record.m_isTemporary = source.m_isTemporary;
  record.m_scaleId = scale->objectId();
  // Inserted last, when the record is complete. The collection holds the pointer from here on.
  collection->insert(source.m_name, context);
}

// The template body is visible in this source alone, so other sources can link against just these
// two instantiations.
template void QVDbAddRuntimeScaleInternal<QVDbAnnotationScale>(QVDbScale*, QVDbAnnotationScaleCollectionImpl*);
template void QVDbAddRuntimeScaleInternal<QVDbAnnotationScaleView>(QVDbScale*, QVDbAnnotationScaleCollectionImpl*);

namespace {

// Stops at the first scale. Entries that open to nothing or to another class do not count.
bool holdsScale(const QVDbDictionary& list) {
  const std::unique_ptr<QVDbDictionaryIterator> it(list.newIterator());
  for (; it != nullptr && !it->done(); it->next())
    if (auto* object = it->objectId().openObject<QVDbObject>(); object != nullptr && object->queryX(QVDbScale::desc()))
      return true;
  return false;
}

}  // namespace

// Does nothing when the list already holds a scale, so a repeated call adds no second set.
void QVDbInitializeAnnotationScales(QVDbDatabase* database) {
  QVDbDictionary* root = nullptr;
  if (database == nullptr || database->getNamedObjectsDictionary(root, QVDB::kForWrite) != QVDB::eOk ||
      root == nullptr)
    return;
  QVDbDictionary* list = nullptr;
  QVDbObjectId listId;
  if (root->getAt(kScaleListKey, listId) == QVDB::eOk)
    list = listId.openObject<QVDbDictionary>(QVDB::kForWrite);
  if (list == nullptr) {
    // A new list, also in place of an entry that is no dictionary.
    auto* made = new QVDbDictionary;
    // The list goes into the root first, so that the scales set into it below receive object ids,
    // which the contexts store.
    root->setAt(kScaleListKey, made);
    list = made;
  }
  // A list that holds entries but no scale (a damaged file's) gets the
  // defaults too, under the keys that are free or name nothing.
  if (holdsScale(*list))
    return;
  // Either collection may be null; the dictionary is filled all the same.
  QVDbAnnotationScaleCollectionImpl* scales =
      collectionImpl(database, kScalesCollection, QVDbAnnotationScaleCollection::desc());
  QVDbAnnotationScaleCollectionImpl* views =
      collectionImpl(database, kViewCollection, QVDbAnnotationScaleViewCollection::desc());
  const bool imperial = database->getMEASUREMENT() == QVDB::kEnglish;
  // Stays true until a row is filled or found occupied. Normally row A0, 1:1, becomes the unit
  // scale and the current context; if a live object already holds A0, no default gets either role.
  bool first = true;
  for (const DefaultScale& row : imperial ? kImperialScales : kMetricScales) {
    QVDbObjectId held;
    if (list->getAt(row.key, held) == QVDB::eOk) {
      if (held.openObject() != nullptr) {
        first = false;
        continue;
      }
      // An entry that names no object (its record is not in the file)
      // counts for nothing: the default takes its key.
      list->remove(row.key);
    }
    QVDbScale* scale = QVDbScale::createObject();
    if (scale == nullptr)
      return;
    // The name has to be set before setAt, since setScaleName ignores a scale that is in a
    // database.
    scale->setScaleName(row.name);
    scale->setPaperUnits(row.paperUnits);
    scale->setDrawingUnits(row.drawingUnits);
    scale->setIsUnitScale(first);
    list->setAt(row.key, scale);
    // Runs after setAt, when the scale has the object id that is stored here.
    const auto fill = [&](QVDbAnnotationScale* context) {
      QVDbAnnotationScaleImpl& record = *context->impl();
      record.m_name = row.name;
      record.m_paperUnits = row.paperUnits;
      record.m_drawingUnits = row.drawingUnits;
      record.m_isUnitScale = first;
      record.m_isTemporary = false;
      record.m_scaleId = scale->objectId();
    };
    if (scales != nullptr) {
      // Each collection gets a context object of its own, because the two hold different classes.
      if (auto* context = newContext<QVDbAnnotationScale>()) {
        fill(context);
        scales->insert(row.name, context);
        if (first)
          scales->m_pCurrent = context;
      }
    }
    if (views != nullptr) {
      if (auto* context = newContext<QVDbAnnotationScaleView>()) {
        fill(context);
        views->insert(row.name, context);
      }
    }
    first = false;
  }
}

QVDB::ErrorStatus QVDbInitializeRuntimeAnnotationCollection(QVDbObjectId scaleListId) {
  if (!scaleListId.isValid())
    return QVDB::eOk;
  QVDbDatabase* database = scaleListId.database();
  QVDbAnnotationScaleCollectionImpl* scales =
      collectionImpl(database, kScalesCollection, QVDbAnnotationScaleCollection::desc());
  if (scales == nullptr)
    return QVDB::eInvalidContext;
  // Contexts already present mean the work was done before, so a repeated call changes nothing.
  if (!scales->m_contexts.empty())
    return QVDB::eOk;
  QVDbAnnotationScaleCollectionImpl* views =
      collectionImpl(database, kViewCollection, QVDbAnnotationScaleViewCollection::desc());
  if (views == nullptr)
    return QVDB::eInvalidContext;
  auto* list = scaleListId.openObject<QVDbDictionary>();
  if (list == nullptr)
    return QVDB::eOk;
  // The cast is unchecked: both calls below come after queryX has confirmed a scale.
  const auto add = [&](QVDbObject* object) {
    auto* scale = static_cast<QVDbScale*>(object);
    QVDbAddRuntimeScaleInternal<QVDbAnnotationScale>(scale, scales);
    QVDbAddRuntimeScaleInternal<QVDbAnnotationScaleView>(scale, views);
  };
  const std::unique_ptr<QVDbDictionaryIterator> it(list->newIterator());
  for (; it != nullptr && !it->done(); it->next()) {
    // A scale whose record the read skipped is passed over, as the read did.
    const QVDbObjectId id = it->objectId();
    if (!id.isNull() && id.openObject(QVDB::kForRead) == nullptr) {
      Log::Get("core")->warn(QVDB::DbMessages::kUnreadScaleLog,
                                static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
      continue;
    }
    QVDbObject* object = nullptr;
    if (it->getObject(object, QVDB::kForRead) != QVDB::eOk || object == nullptr)
      continue;
    if (object->queryX(QVDbScale::desc()) != nullptr) {
      add(object);
      continue;
    }
    // An object of another class is passed over; a proxy may still turn into a scale.
    if (!object->isAProxy())
      continue;
    const QVDbDatabaseImpl* data = QVDbDatabaseImpl::getImpl(database);
    object->convertOnLoad(data->sourceFileType() == 1 ? QVDB::kDxf : QVDB::kDwg, data->fileVersion());
    // Conversion may put another object in place of the proxy, so the old pointer is dropped and
    // the entry fetched again.
    object = nullptr;
    it->getObject(object, QVDB::kForRead);
    if (object == nullptr)
      continue;
    // A proxy that does not become a scale ends the whole fill with an error. Contexts added for
    // earlier entries stay.
    if (object->queryX(QVDbScale::desc()) == nullptr)
      return QVDB::eDwgNeedsRecovery;
    add(object);
  }
  // Counts entries of every kind: a list with one entry that is not a scale gets no defaults here.
  if (list->numEntries() == 0)
    QVDbInitializeAnnotationScales(database);
  return QVDB::eOk;
}
