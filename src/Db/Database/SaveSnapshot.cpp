#include "Database/SaveSnapshot.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"
#include "Dictionaries/DbAnnotationScaleImpl.h"
#include "Dwg/RecordImage.h"
#include "Objects/DbObjectImpl.h"
#include "Objects/XDataImpl.h"

#include <cstdint>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The object a stub holds as its own, loading it when it is left on disk;
// null for a stub without one.
QVDbObject* objectOf(QVDbStub* stub) {
  auto* object = dynamic_cast<QVDbObject*>(stub->getObject());
  return object != nullptr && object->objectId() == QVDbObjectId(stub) ? object : nullptr;
}

std::string classNameOf(const QVDbObject* object) {
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  return cls != nullptr ? Log::wconv(cls->name().c_str()) : std::string("?");
}

unsigned long long handleOf(const QVDbStub* stub) {
  return static_cast<unsigned long long>(static_cast<std::uint64_t>(stub->getHandle()));
}

// One stub and its object as the snapshot holds them. The stub's flags hold
// the erased state; the extended data is kept as the store it shares (a
// change copies it first).
struct ObjectState {
  QVDbStub* stub = nullptr;
  QVDbObject* object = nullptr;
  QVDbStub* owner = nullptr;
  unsigned stubFlags = 0;
  std::uint32_t objectFlags = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  QVSharedPtr<QVXDataImpl> xData;
  // The image's number among the snapshot's, when the object was imaged.
  std::size_t image = 0;
  bool imaged = false;
};

// Every part but the image, which needs the flags of every stub taken
// first: filing an image marks the stubs it refers to.
ObjectState stateOf(QVDbStub* stub, QVDbObject* object) {
  ObjectState state;
  state.stub = stub;
  state.object = object;
  state.owner = stub->Owner();
  state.stubFlags = static_cast<QVDbStubImpl*>(stub)->flags();
  if (const QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object)) {
    state.objectFlags = impl->flags();
    state.offset = impl->fileOffset();
    state.size = impl->objectDataSize();
    state.xData = impl->sharedXData();
  }
  return state;
}

// The objects of `stubs`, loaded before an imager runs: filing an image is
// all that may run while it does.
std::vector<QVDbObject*> objectsOf(const std::vector<QVDbStub*>& stubs) {
  std::vector<QVDbObject*> objects;
  objects.reserve(stubs.size());
  for (QVDbStub* stub : stubs)
    objects.push_back(objectOf(stub));
  return objects;
}

void takeImage(QVDbRecordImager& imager, QVDbRecordImages& images, ObjectState& state) {
  if (state.object == nullptr)
    return;
  state.imaged = imager.write(*state.object);
  if (state.imaged)
    state.image = images.add(imager.image());
  else
    Log::Get("core")->warn(QVDB::DbMessages::kSaveStateNotTakenLog, handleOf(state.stub),
                           classNameOf(state.object).c_str());
}

// The contexts of a runtime collection of annotation scales by name, and
// the current one: a save may fill the scale list, and the collections with
// it.
struct CollectionState {
  std::set<QVDB::String> names;
  QVDB::String current;
  bool held = false;
};

constexpr const wchar_t* kCollections[] = {L"ACDB_ANNOTATIONSCALES", L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"};
constexpr std::size_t kCollectionCount = sizeof kCollections / sizeof kCollections[0];

QVDbAnnotationScaleCollectionImpl* collectionOf(QVDbDatabase* db, const wchar_t* name) {
  QVDbObjectContextManager* manager = db->objectContextManager();
  QVDbObjectContextCollection* collection = manager != nullptr ? manager->contextCollection(name) : nullptr;
  if (collection == nullptr || !collection->isKindOf(QVDbAnnotationScaleCollection::desc()))
    return nullptr;
  return static_cast<QVDbAnnotationScaleCollection*>(collection)->impl();
}

QVDB::String nameOfContext(const QVDbAnnotationScaleCollectionImpl& collection, const QVDbObjectContext* context) {
  for (const auto& [name, held] : collection.m_contexts)
    if (held == context)
      return name;
  return QVDB::String();
}

void takeCollections(QVDbDatabase* db, CollectionState (&states)[kCollectionCount]) {
  for (std::size_t i = 0; i < kCollectionCount; ++i) {
    CollectionState& state = states[i];
    state = CollectionState();
    const QVDbAnnotationScaleCollectionImpl* collection = collectionOf(db, kCollections[i]);
    if (collection == nullptr)
      continue;
    state.held = true;
    for (const auto& entry : collection->m_contexts)
      state.names.insert(entry.first);
    state.current = nameOfContext(*collection, collection->m_pCurrent);
  }
}

void restoreCollections(QVDbDatabase* db, const CollectionState (&states)[kCollectionCount]) {
  for (std::size_t i = 0; i < kCollectionCount; ++i) {
    const CollectionState& state = states[i];
    QVDbAnnotationScaleCollectionImpl* collection = collectionOf(db, kCollections[i]);
    if (collection == nullptr || !state.held)
      continue;
    // The collection owns its contexts; the scales they stand for are the
    // snapshot's to put back, not the collection's to erase.
    for (auto entry = collection->m_contexts.begin(); entry != collection->m_contexts.end();) {
      if (state.names.count(entry->first) != 0) {
        ++entry;
        continue;
      }
      delete entry->second;
      entry = collection->m_contexts.erase(entry);
    }
    const auto current = collection->m_contexts.find(state.current);
    collection->m_pCurrent = current != collection->m_contexts.end() ? current->second : nullptr;
  }
}

// The data-storage records, member by member: the set itself cannot be
// assigned.
struct DataStorageState {
  std::vector<std::shared_ptr<QvDsSchema>> schemas;
  std::vector<std::shared_ptr<QvDsRecord>> records;
  QVArray<QvDsSchemaAttributeData> attrData;
  QVArray<QvDsSchemaSearchData> searchData;
  std::map<std::uint32_t, std::shared_ptr<QvDsSchema>> schemaMap;
  QVDataStorage::QvDsRecordsSet::RecordMap maps[2];
  std::list<std::shared_ptr<QVDB::BinaryData>> buffers;
  std::list<std::shared_ptr<QVDbMemoryStream>> views;

  void take(const QVDataStorage::QvDsRecordsSet& set) {
    schemas = set.m_schemas;
    records = set.m_records;
    attrData = set.m_attrData;
    searchData = set.m_searchData;
    schemaMap = set.m_schemaMap;
    for (int i = 0; i < 2; ++i)
      maps[i] = set.m_dsRecords[i];
    buffers = set.m_buffers;
    views = set.m_views;
  }
  void giveBack(QVDataStorage::QvDsRecordsSet& set) const {
    set.m_schemas = schemas;
    set.m_records = records;
    set.m_attrData = attrData;
    set.m_searchData = searchData;
    set.m_schemaMap = schemaMap;
    for (int i = 0; i < 2; ++i)
      set.m_dsRecords[i] = maps[i];
    set.m_buffers = buffers;
    set.m_views = views;
  }
};

// The class list: the numbers listed and what each counted.
struct ClassesState {
  std::set<short> numbers;
  std::map<short, unsigned> counts;

  void take(const QVDbDatabaseImpl& db) {
    for (const auto& [number, cls] : db.classes()) {
      numbers.insert(number);
      if (cls != nullptr)
        counts[number] = cls->numObjects();
    }
  }
  void giveBack(QVDbDatabaseImpl& db) const {
    db.dropClassesBut(numbers);
    for (const auto& [number, count] : counts)
      if (QVProxyClass* cls = db.classAt(number))
        cls->setNumObjects(count);
  }
};

// Where the file's sections were: a save that wrote no file leaves them.
struct FilePositions {
  std::uint32_t preview = 0;
  std::uint32_t summaryInfo = 0;
  std::uint32_t vbaProject = 0;
  std::uint32_t appInfo = 0;

  void take(const QVDbDatabaseImpl& db) {
    preview = db.previewOffset();
    summaryInfo = db.summaryInfoAddress();
    vbaProject = db.vbaProjectAddress();
    appInfo = db.appInfoAddress();
  }
  void giveBack(QVDbDatabaseImpl& db) const {
    db.setPreviewOffset(preview);
    db.setSummaryInfoAddress(summaryInfo);
    db.setVbaProjectAddress(vbaProject);
    db.setAppInfoAddress(appInfo);
  }
};

// The objects `which` of `targets` as their images hold them; those that
// cannot take them back go into `notGivenBack`.
void giveImagesBack(QVDbDatabase& database, const QVDbRecordImages& images,
                    const std::vector<const ObjectState*>& targets, const std::vector<std::size_t>& which,
                    std::vector<SaveSnapshot::NotGivenBack>& notGivenBack) {
  QVDbRecordImager imager(database);
  const auto notGiven = [&](const ObjectState& target) {
    Log::Get("core")->error(QVDB::DbMessages::kSaveStateNotGivenBackLog, handleOf(target.stub),
                            classNameOf(target.object).c_str());
    notGivenBack.push_back({handleOf(target.stub), classNameOf(target.object)});
  };
  const auto given = [&](const ObjectState& target) {
    try {
      return imager.write(*target.object) && imager.image() == images.at(target.image);
    } catch (...) {
      return false;
    }
  };
  // An object's record may read another object (a block's begin its
  // block's name), which may come back after it: an object that takes
  // its image back is compared with it once all are back.
  std::vector<const ObjectState*> readBack;
  for (std::size_t i : which) {
    const ObjectState& target = *targets[i];
    if (target.object == nullptr)
      continue;
    // One whose image was not taken stays as the save left it.
    if (!target.imaged) {
      notGivenBack.push_back({handleOf(target.stub), classNameOf(target.object)});
      continue;
    }
    bool read = false;
    try {
      // Its own store of extended data: a change makes a store of its own.
      QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(target.object);
      if (impl->sharedXData().get() != target.xData.get())
        impl->restoreXData(target.xData);
      if (given(target))
        continue;
      read = imager.read(*target.object, images.at(target.image));
    } catch (...) {
      read = false;
    }
    if (read)
      readBack.push_back(&target);
    else
      notGiven(target);
  }
  for (const ObjectState* target : readBack)
    if (!given(*target))
      notGiven(*target);
}

}  // namespace

struct SaveSnapshot::State {
  std::vector<ObjectState> objects;
  // The images of the objects, and of what the additions changed and made.
  QVDbRecordImages images;
  QVDbDatabaseHeader header;
  // The tree's next handle.
  std::uint64_t next = 0;
  ClassesState classes;
  std::set<QVDbObjectId> recompose;
  DataStorageState dataStorage;
  FilePositions positions;
  // Which program saved the file: a file written tells of it.
  QVDB::AppInfo appInfo;
  QVDbDatabaseSummaryInfoImpl summaryInfo;
  std::uint32_t annotativeObjects = 0;
  CollectionState collections[kCollectionCount];

  // What the additions of a save of the current version changed and made,
  // as they left it.
  std::vector<QVDbStub*> stubsBeforeAdditions;
  std::vector<std::pair<QVDbStub*, QVDbObject*>> watchedBeforeAdditions;
  QVDbRecordImages imagesBeforeAdditions;
  std::unordered_map<const QVDbStub*, ObjectState> additions;
  std::unordered_set<const QVDbStub*> madeByAdditions;
  bool withAdditions = false;
  QVDbDatabaseHeader headerWithAdditions;
  std::uint64_t nextWithAdditions = 0;
  CollectionState collectionsWithAdditions[kCollectionCount];

  bool restored = false;
};

SaveSnapshot::SaveSnapshot(QVDbDatabaseImpl& db) : m_state(std::make_unique<State>()), m_db(db) {
  QVDbDatabase& database = *db.database();
  const std::vector<QVDbStub*> stubs = stubsInHandleOrder(db.handleTree());
  const std::vector<QVDbObject*> objects = objectsOf(stubs);
  State& state = *m_state;
  state.objects.reserve(stubs.size());
  for (std::size_t i = 0; i < stubs.size(); ++i)
    state.objects.push_back(stateOf(stubs[i], objects[i]));
  {
    QVDbRecordImager imager(database);
    state.images.reserve(stubs.size(), 0);
    for (ObjectState& object : state.objects)
      takeImage(imager, state.images, object);
  }
  state.header = db.header();
  state.next = db.handleTree()->nextHandle();
  state.classes.take(db);
  state.recompose = db.recomposeSet();
  state.dataStorage.take(db.dsRecordsSet());
  state.positions.take(db);
  state.appInfo = db.appInfo();
  state.summaryInfo = db.summaryInfo();
  state.annotativeObjects = db.annotativeObjectCount();
  takeCollections(&database, state.collections);
}

SaveSnapshot::~SaveSnapshot() = default;

void SaveSnapshot::additionsStart() {
  State& state = *m_state;
  state.stubsBeforeAdditions = stubsInHandleOrder(m_db.handleTree());
  // The additions file what they make in dictionaries and set dictionary
  // variables: those, and what they make, are all they change.
  state.watchedBeforeAdditions.clear();
  for (QVDbStub* stub : state.stubsBeforeAdditions) {
    QVDbObject* object = objectOf(stub);
    if (object != nullptr &&
        (object->isKindOf(QVDbDictionary::desc()) || object->isKindOf(QVDbDictionaryVar::desc())))
      state.watchedBeforeAdditions.push_back({stub, object});
  }
  state.imagesBeforeAdditions = QVDbRecordImages();
  QVDbRecordImager imager(*m_db.database());
  for (const auto& [stub, object] : state.watchedBeforeAdditions)
    state.imagesBeforeAdditions.add(imager.write(*object) ? imager.image() : QVDbRecordImageView());
}

void SaveSnapshot::additionsEnd() {
  State& state = *m_state;
  QVDbDatabase& database = *m_db.database();
  // The objects the additions changed, or that took another in their stub.
  std::vector<ObjectState> taken;
  {
    QVDbRecordImager imager(database);
    for (std::size_t i = 0; i < state.watchedBeforeAdditions.size(); ++i) {
      const auto& [stub, was] = state.watchedBeforeAdditions[i];
      QVDbObject* object = objectOf(stub);
      if (object == nullptr)
        continue;
      if (object == was && imager.write(*object) && imager.image() == state.imagesBeforeAdditions.at(i))
        continue;
      taken.push_back(stateOf(stub, object));
    }
  }
  const std::unordered_set<const QVDbStub*> before(state.stubsBeforeAdditions.begin(),
                                                   state.stubsBeforeAdditions.end());
  for (QVDbStub* stub : stubsInHandleOrder(m_db.handleTree()))
    if (before.count(stub) == 0) {
      taken.push_back(stateOf(stub, objectOf(stub)));
      state.madeByAdditions.insert(stub);
    }
  {
    QVDbRecordImager imager(database);
    for (ObjectState& object : taken) {
      takeImage(imager, state.images, object);
      state.additions[object.stub] = std::move(object);
    }
  }
  state.stubsBeforeAdditions.clear();
  state.watchedBeforeAdditions.clear();
  state.imagesBeforeAdditions = QVDbRecordImages();
  state.headerWithAdditions = m_db.header();
  state.nextWithAdditions = m_db.handleTree()->nextHandle();
  takeCollections(&database, state.collectionsWithAdditions);
  state.withAdditions = true;
}

std::vector<SaveSnapshot::NotGivenBack> SaveSnapshot::restore(Outcome outcome) {
  State& state = *m_state;
  std::vector<NotGivenBack> notGivenBack;
  if (state.restored)
    return notGivenBack;
  state.restored = true;
  QVDbDatabase& database = *m_db.database();
  QVHandleTree* tree = m_db.handleTree();
  const bool additions = outcome == Outcome::kWrittenCurrent && state.withAdditions;

  // The state each object goes back to: the additions' where they changed
  // it, and the objects they made. Which image each takes is told by
  // number: those the snapshot took at the start, then the additions'.
  std::vector<const ObjectState*> targets;
  targets.reserve(state.objects.size() + (additions ? state.madeByAdditions.size() : 0));
  std::vector<std::size_t> takenAtStart;
  std::vector<std::size_t> takenWithAdditions;
  std::unordered_set<const QVDbStub*> held;
  held.reserve(targets.capacity());
  const auto target = [&](const ObjectState* object, bool ofAdditions) {
    (ofAdditions ? takenWithAdditions : takenAtStart).push_back(targets.size());
    targets.push_back(object);
    held.insert(object->stub);
  };
  for (const ObjectState& object : state.objects) {
    const auto changed = additions ? state.additions.find(object.stub) : state.additions.end();
    if (changed != state.additions.end())
      target(&changed->second, true);
    else
      target(&object, false);
  }
  if (additions)
    for (const auto& [stub, object] : state.additions)
      if (state.madeByAdditions.count(stub) != 0)
        target(&object, true);

  // What the save made leaves the drawing; the handles from the last one
  // down are given back, those below one that stays remain taken.
  const std::vector<QVDbStub*> now = stubsInHandleOrder(tree);
  for (QVDbStub* stub : now) {
    if (held.count(stub) != 0)
      continue;
    if (objectOf(stub) != nullptr)
      static_cast<QVDbStubImpl*>(stub)->detachObject();
    stub->SetFlags(QVDbStub::kErased, QVDbStub::kErased);
  }
  for (auto stub = now.rbegin(); stub != now.rend() && held.count(*stub) == 0; ++stub)
    if (!tree->retireLast((*stub)->getHandle()))
      break;

  // Each object back in its stub (a conversion may have handed its id to a
  // replacement, or erased it for good, which takes the id from it), with
  // its owner and erased state.
  for (const ObjectState* target : targets) {
    QVDbStub* stub = target->stub;
    if (target->object == nullptr && objectOf(stub) != nullptr)
      static_cast<QVDbStubImpl*>(stub)->detachObject();
    QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(target->object);
    if (impl != nullptr && (stub->getObject() != target->object || impl->objectId() != QVDbObjectId(stub))) {
      if (stub->getObject() != target->object && objectOf(stub) != nullptr)
        static_cast<QVDbStubImpl*>(stub)->detachObject();
      stub->setObject(target->object);
      *impl->objectIdPtr() = QVDbObjectId(stub);
      impl->setDatabase(&database);
    }
    stub->SetOwner(target->owner);
    stub->SetFlags(target->stubFlags, ~0u);
  }

  // The graphics-modified marks as the save left them, before any image
  // is read back.
  const bool written = outcome != Outcome::kNotWritten;
  std::vector<bool> graphicsModified(targets.size(), false);
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (const QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(targets[i]->object))
      graphicsModified[i] = impl->flag(QVDbObjectImpl::kGraphicsModified);

  // Each image is compared under the database's state it was taken under:
  // an object's record reads what the database holds besides, such as the
  // standard materials' ids it caches, which the save's additions set.
  state.dataStorage.giveBack(m_db.dsRecordsSet());
  m_db.header() = state.header;
  giveImagesBack(database, state.images, targets, takenAtStart, notGivenBack);
  if (!takenWithAdditions.empty()) {
    m_db.header() = state.headerWithAdditions;
    giveImagesBack(database, state.images, targets, takenWithAdditions, notGivenBack);
  }

  // A file written keeps telling where each object went in it, and the
  // graphics-modified marks its conversion cleared; the other marks are
  // the snapshot's.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const ObjectState* target = targets[i];
    QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(target->object);
    if (impl == nullptr)
      continue;
    impl->setFlags(target->objectFlags);
    if (written)
      impl->setFlag(QVDbObjectImpl::kGraphicsModified,
                    graphicsModified[i] && (target->objectFlags & QVDbObjectImpl::kGraphicsModified) != 0);
    if (!written) {
      impl->setFileOffset(target->offset);
      impl->setObjectDataSize(target->size);
    }
  }

  // The database's own state; what the save added for good stays with a
  // save of the current version, and the class list it wrote.
  // The handle seed as it was, unless handles the save gave out stay taken;
  // a file written holds a seed above every handle in use, and so does the
  // drawing then.
  m_db.header() = additions ? state.headerWithAdditions : state.header;
  const std::uint64_t next = tree->nextHandle();
  const std::uint64_t wasNext = additions ? state.nextWithAdditions : state.next;
  if ((written || next > wasNext) && static_cast<std::uint64_t>(m_db.handseed()) < next)
    m_db.setHANDSEED(QVDbHandle(next));
  if (outcome != Outcome::kWrittenCurrent)
    state.classes.giveBack(m_db);
  m_db.clearRecomposeSet();
  for (const QVDbObjectId& id : state.recompose)
    m_db.addToRecompose(id);
  if (!written) {
    state.positions.giveBack(m_db);
    m_db.appInfo() = state.appInfo;
  }
  m_db.summaryInfo() = state.summaryInfo;
  m_db.setAnnotativeObjectCount(state.annotativeObjects);
  restoreCollections(&database, additions ? state.collectionsWithAdditions : state.collections);

  // Reading marked the stubs the images refer to: each stub's flags once more.
  for (const ObjectState* target : targets)
    target->stub->SetFlags(target->stubFlags, ~0u);
  m_db.clearOwnershipCheckFlags();
  return notGivenBack;
}
