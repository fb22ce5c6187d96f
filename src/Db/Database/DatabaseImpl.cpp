/*
 * Holds a drawing database together in memory: objects, handles, class records and cached
 * dictionary ids. An object enters through addAcDbObject, which files a stub in the handle tree,
 * adds the object to the list the destructor deletes and lists its class if that is not built in.
 * Lookups of well-known dictionaries start at m_NamedObjectsDictId and keep what they find in
 * members, searching again once a kept id is erased. The current annotation scale lives in the
 * context manager's collection, which is filled from the drawing's scale list on demand. Raw
 * pointers are mostly owned here, so the destructor's order matters.
 */
#include "Database/DatabaseImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/KindCast.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbAuditInfo.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbStubFactory.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DimUtil.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/TextMetrics.h>
#include <QV/Logger/Log.h>

#include "Database/StubEx.h"
#include "Dictionaries/DbAnnotationScaleImpl.h"
#include "Entity/EntityImpl.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr wchar_t kObjectClassName[] = L"AcDbObject";
constexpr wchar_t kEntityClassName[] = L"AcDbEntity";
constexpr short kFirstClassNumber = 500;
constexpr wchar_t kGroupDictionaryKey[] = L"ACAD_GROUP";
constexpr wchar_t kScaleListKey[] = L"ACAD_SCALELIST";
constexpr wchar_t kColorDictionaryKey[] = L"ACAD_COLOR";
constexpr wchar_t kPlotStyleNameDictionaryKey[] = L"ACAD_PLOTSTYLENAME";
constexpr wchar_t kNormalPlotStyle[] = L"Normal";
constexpr wchar_t kRecomposeKey[] = L"ACDB_RECOMPOSE_DATA";
constexpr wchar_t kAnnotationScalesKey[] = L"ACDB_ANNOTATIONSCALES";
constexpr wchar_t kVariableDictionaryKey[] = L"AcDbVariableDictionary";
constexpr wchar_t kCannoscaleVariable[] = L"CANNOSCALE";
constexpr wchar_t kUnitScaleName[] = L"1:1";
// Group codes of the stored recompose set: a version, then one soft pointer
// per id.
constexpr int kRecomposeVersionCode = 90;
constexpr int kRecomposeIdCode = 330;

// 500 for an empty list, else one more than the highest number.
short nextClassNumber(const std::map<short, QVProxyClass*>& classes) {
  // The map is sorted by number, so its last entry holds the highest. With 500 and 503 listed the
  // result is 504; the gap at 501 is not filled.
  return classes.empty() ? kFirstClassNumber : static_cast<short>(classes.rbegin()->first + 1);
}

QVDbDictionary* openDictionary(const QVDbObjectId& id, QVDB::OpenMode mode) {
  // Null both when the id does not open and when it opens as an object of another kind, so callers
  // need a single test.
  return dynamic_cast<QVDbDictionary*>(id.openObject(mode));
}

// The value of a variable of the variable dictionary; empty when there is
// none.
QVDB::String variableValue(const QVDbObjectId& root, const wchar_t* name) {
  QVDbDictionary* dictionary = openDictionary(root, QVDB::kForRead);
  QVDbObjectId id;
  // The same id serves twice: here it receives the variable dictionary, and below the entry of the
  // variable itself.
  if (dictionary == nullptr || dictionary->getAt(kVariableDictionaryKey, id) != QVDB::eOk)
    return QVDB::String();
  QVDbDictionary* variables = openDictionary(id, QVDB::kForRead);
  if (variables == nullptr || variables->getAt(name, id) != QVDB::eOk)
    return QVDB::String();
  auto* variable = dynamic_cast<QVDbDictionaryVar*>(id.openObject());
  return variable != nullptr ? variable->value() : QVDB::String();
}

// Lists the class of an object that is not built in, so that the files
// written from the database name it.
void trackClass(QVDbDatabaseImpl* database, QVDbObject* object) {
  QVRxClass* cls = object->isA();
  // An object must answer with a class of its own. The two base names say nothing about what it
  // is, so a file could not name it.
  if (cls == nullptr || cls->name() == kObjectClassName || cls->name() == kEntityClassName)
    throw std::logic_error(QVDB::DbMessages::kNoClassId);
  // Objects of a class not filed yet are not written either.
  if (isPlaceholderClass(cls))
    return;
  // A registered class with a non-zero DWG type is identified by that number and needs no entry in
  // the class list.
  if (QVRxClass* registered = dwgClassMapDesc(cls->name()); registered != nullptr && getDwgType(registered) != 0)
    return;
  if (database->hasClass(cls->name()))
    return;
  std::unique_ptr<QVProxyClass> copy;
  // A class that is itself a QVProxyClass is listed as it stands. Another kind of class is first
  // copied into a new record, which `copy` owns until the list takes it.
  auto* record = dynamic_cast<QVProxyClass*>(cls);
  if (record == nullptr) {
    copy = std::make_unique<QVProxyClass>();
    if (copy->copyFrom(cls) != QVDB::eOk)
      return;
    record = copy.get();
  }
  // Null from addClass means the record was stored and now belongs to the class list, so `copy`
  // must let go of it. Any other result leaves the copy to be freed here.
  if (database->addClass(record, nextClassNumber(database->classes())) == nullptr)
    copy.release();
}

}  // namespace

QVDbDatabaseImpl::QVDbDatabaseImpl() : m_pHandleTree(new QVHandleTree) {}

void* QVDbDatabaseImpl::textMetricsEngine() const {
  // Runs in a const method, which is why m_pTextMetrics is mutable. Later calls get the same
  // engine, and the destructor frees it.
  if (m_pTextMetrics == nullptr)
    m_pTextMetrics = tu_engine_create();
  return m_pTextMetrics;
}

QVDbDatabaseImpl::~QVDbDatabaseImpl() {
  // The objects go first, while the handle tree, the class list and the stub factory still exist,
  // so that a destructor run here can still reach them. Keep this loop ahead of the other
  // deletions.
  for (QVDbObject* object : m_ownedObjects)
    delete object;
  m_ownedObjects.clear();
  delete m_pFileManager;
  m_pFileManager = nullptr;
  delete m_pHandleTree;
  for (auto& entry : m_classes)
    delete entry.second;
  m_classes.clear();
  tu_engine_free(m_pTextMetrics);
  m_pTextMetrics = nullptr;
  delete m_pStubFactory;
  // The services keep a set of the databases that cache them, filled by appServices. Leaving it
  // here keeps them from holding a pointer to a database that is gone.
  if (m_pAppServices != nullptr)
    m_pAppServices->m_cachingDatabases.erase(this);
}

QvDbTraceStorage& QVDbDatabaseImpl::createTraceStorage() {
  // Storage that is already there is returned unchanged, so a repeated call loses no trace data.
  if (!m_pTraceStorage)
    m_pTraceStorage = std::make_unique<QvDbTraceStorage>();
  return *m_pTraceStorage;
}

QVDB::ErrorStatus QVDbDatabaseImpl::audit(QVDbAuditInfo* info) {
  if (info == nullptr)
    return QVDB::eNullPtr;
  // Audits may add objects, which reshapes the tree under an iterator: the
  // walk goes over the stubs as they were when it began. Stubs stay where
  // they are until the database goes.
  std::vector<QVDbStub*> stubs;
  stubs.reserve(static_cast<size_t>(m_pHandleTree->count()));
  for (QVHandleTreeIterator it(m_pHandleTree); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      stubs.push_back(stub);
  // Stubs without an object are skipped. Objects that an audit adds during this loop are not in
  // the copied list and are not audited in this pass. The result of a single audit does not stop
  // the loop or change the returned status.
  for (QVDbStub* stub : stubs)
    if (auto* object = QVDB::kindCast<QVDbObject>(stub->getObject()))
      object->audit(info);
  return QVDB::eOk;
}

void QVDbDatabaseImpl::setFileManager(FileRWManager* manager) {
  // Setting the manager already held must do nothing; otherwise the delete below would destroy the
  // very object being kept.
  if (manager == m_pFileManager)
    return;
  delete m_pFileManager;
  m_pFileManager = manager;
}

QVDbDatabaseImpl* QVDbDatabaseImpl::getImpl(const QVDbDatabase* database) {
  // The cast is unchecked: it relies on the implementation object of a QVDbDatabase being a
  // QVDbDatabaseImpl.
  return static_cast<QVDbDatabaseImpl*>(QVDbObjectImpl::getImpl(database));
}

QVDB::ErrorStatus QVDbDatabaseImpl::addAcDbObject(QVDbObjectId& id, QVDbObject* object, QVDbObjectId owner,
                                                  QVDbHandle handle, QVDbDatabase* database) {
  if (object == nullptr)
    return QVDB::eAmbiguousInput;
  QVDbDatabase* current = object->database();
  // The test for a foreign database comes before the test for residency, so an object resident
  // elsewhere gives eInvalidInput, and one resident here gives eAmbiguousInput.
  if (current != nullptr && getImpl(current) != this)
    return QVDB::eInvalidInput;
  // A database pointer alone does not refuse the object: one that names this database but is not
  // yet resident goes on and gets its stub.
  if (object->isDBRO() && current != nullptr)
    return QVDB::eAmbiguousInput;
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  impl->setDatabase(database);
  // A null handle asks for a new one. A given handle is used as it is, which is how an object can
  // be filed under a number chosen by the caller.
  if (handle.isNull())
    handle = getNextAvailableHandle();
  QVDbStub* stub = m_pHandleTree->addObject(database, handle);
  // Stub and object are linked in both directions: the stub gets the object here, and the object's
  // implementation gets the stub as its id below. A lookup by handle and a question for the
  // object's id then lead to the same place.
  stub->setObject(object);
  takeOwnership(object);
  *impl->objectIdPtr() = stub;
  impl->setOwnerId(owner);
  object->setOwnerId(owner);
  id = stub;
  // Comes last, when the object is linked and owned, because it adds to the class list and not to
  // the object.
  trackClass(this, object);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseImpl::getAcDbObjectId(QVDbDatabase* database, QVDbObjectId& id, bool create,
                                                    const QVDbHandle& handle, unsigned) {
  // Without `create` a null handle is no error, but `id` is left as the caller passed it.
  if (handle.isNull())
    return create ? QVDB::eInvalidInput : QVDB::eOk;
  QVDbStub* stub = m_pHandleTree->getObjectId(handle);
  if (stub == nullptr && create)
    stub = m_pHandleTree->addObject(database, handle);
  // Without `create` a missing handle still returns eOk and sets `id` to null, so callers must
  // look at the id and not just at the status. With `create` the new stub has no object yet; a
  // later setObject can fill it, and references to the handle can be resolved before that.
  id = stub;
  return QVDB::eOk;
}

QVDbHandle QVDbDatabaseImpl::getNextAvailableHandle() const {
  const QVDbHandle& next = m_pHandleTree->nextHandle();
  // Compared as unsigned 64-bit numbers. With HANDSEED 0x100 and a tree at 0x80 the result is
  // 0x100; once the tree has reached 0x100 or more, its own next handle wins. The call reserves
  // nothing: asked twice with no object added between, it gives the same handle.
  return static_cast<std::uint64_t>(m_HANDSEED) > static_cast<std::uint64_t>(next) ? m_HANDSEED : next;
}

void QVDbDatabaseImpl::clearOwnershipCheckFlags() {
  for (QVHandleTreeIterator it(m_pHandleTree); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      stub->SetFlags(0, QVDbStubImpl::kVisited | QVDbStubImpl::kHardPointerMark);
}

void QVDbDatabaseImpl::takeOwnership(QVDbObject* object) {
  // The object returned by publicObject() must stay out of the list, since the destructor deletes
  // what the list holds.
  if (object == nullptr || object == publicObject())
    return;
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  // The owner mark on the object stands in for a search of the list. It keeps a repeated call from
  // adding the object twice, which would delete it twice.
  if (impl->m_pOwningDatabase == this)
    return;
  impl->m_pOwningDatabase = this;
  m_ownedObjects.push_back(object);
}

bool QVDbDatabaseImpl::ownsObject(const QVDbObject* object) const {
  // Answers from the mark that takeOwnership sets, so the cost does not grow with the number of
  // objects.
  return object != nullptr && object != publicObject() && QVDbObjectImpl::getImpl(object)->m_pOwningDatabase == this;
}

QVProxyClass* QVDbDatabaseImpl::addClass(QVProxyClass* cls, int number) {
  // With -1 the key is the present size of the list: three records give key 3. Other numbers are
  // narrowed to 16 bits, so 40000 is filed under 40000 - 65536 = -25536.
  const short key = static_cast<short>(number == -1 ? static_cast<int>(m_classes.size()) : number);
  auto found = m_classes.find(key);
  // A number in use keeps its record, which is returned, and `cls` is not stored, so the caller
  // still owns it. Null means `cls` was stored and will be deleted by dropClassesBut or the
  // destructor.
  if (found != m_classes.end())
    return found->second;
  m_classes.emplace(key, cls);
  return nullptr;
}

void QVDbDatabaseImpl::dropClassesBut(const std::set<short>& kept) {
  for (auto entry = m_classes.begin(); entry != m_classes.end();) {
    if (kept.count(entry->first) != 0) {
      ++entry;
      continue;
    }
    delete entry->second;
    // erase returns the following entry, so the loop must not advance again here. The record is
    // deleted beforehand, while the entry still gives access to it.
    entry = m_classes.erase(entry);
  }
}

QVProxyClass* QVDbDatabaseImpl::classAt(int number) const {
  // Narrowed in the same way as in addClass, so that 40000 finds the record kept under -25536.
  auto found = m_classes.find(static_cast<short>(number));
  return found == m_classes.end() ? nullptr : found->second;
}

QVProxyClass* QVDbDatabaseImpl::classAt(const QVDB::String& name) const { return classAt(classId(name)); }

unsigned short QVDbDatabaseImpl::classId(const QVDB::String& name) const {
  for (const auto& entry : m_classes)
    if (entry.second != nullptr && entry.second->name() == name)
      return static_cast<unsigned short>(entry.first);
  return 0;
}

bool QVDbDatabaseImpl::hasClass(const QVDB::String& name) const {
  // Searches by itself instead of testing classId against 0, because a record may be filed under
  // number 0 and classId also gives 0 for a name not found.
  for (const auto& entry : m_classes)
    if (entry.second != nullptr && entry.second->name() == name)
      return true;
  return false;
}

void QVDbDatabaseImpl::qvDbAppendClass(QVDbDatabase*, QVRxClass* cls, bool evenIfListed) {
  if (cls == nullptr)
    return;
  const QVRxClass* source = cls;
  // By name only: a record filed under 0 must not answer for other names.
  for (const auto& entry : m_classes) {
    if (entry.second == nullptr || !(entry.second->name() == cls->name()))
      continue;
    if (!evenIfListed)
      return;
    // The listed record becomes the source in place of `cls`, so the new entry repeats what the
    // database already holds for the name. Only the first match in number order is used.
    source = entry.second;
    break;
  }
  // The list receives a copy of its own, since it deletes its records, while `cls` stays with
  // whoever owns it.
  auto record = std::make_unique<QVProxyClass>();
  if (record->copyFrom(source) != QVDB::eOk)
    return;
  if (addClass(record.get(), nextClassNumber(m_classes)) == nullptr)
    record.release();
}

void QVDbDatabaseImpl::saveRecomposeSet() {
  auto* dictionary = dynamic_cast<QVDbDictionary*>(m_NamedObjectsDictId.safeOpenObject(QVDB::kForWrite));
  if (dictionary == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  QVDbObjectId entry;
  QVDbXrecord* xrecord = nullptr;
  if (dictionary->getAt(kRecomposeKey, entry) == QVDB::eOk)
    xrecord = dynamic_cast<QVDbXrecord*>(entry.openObject(QVDB::kForRead));
  // Covers both no entry and an entry that is not an xrecord. In the second case setAt files a new
  // xrecord under the same key.
  if (xrecord == nullptr) {
    // With nothing stored and nothing to store, the dictionary stays untouched.
    if (m_RecomposeSet.empty())
      return;
    auto made = std::make_unique<QVDbXrecord>();
    // A null id means the dictionary did not take the xrecord, so the smart pointer frees it.
    // After success the database has it and release() gives up the claim.
    if (dictionary->setAt(kRecomposeKey, made.get()).isNull())
      return;
    xrecord = made.release();
  } else if (m_RecomposeSet.empty()) {
    // Taking the entry out of the dictionary does not erase the xrecord, so both steps are done.
    dictionary->remove(kRecomposeKey);
    xrecord->erase(true);
    return;
  }
  // The chain starts with the version, and the ids follow in the order of the set. For two ids
  // with handles 2A and 2B it reads 90 = 1, 330 = 2A, 330 = 2B.
  ResBufChain chain(newRb(kRecomposeVersionCode));
  ResBufHelper::setInt32(chain.get(), 1);
  resbuf* last = chain.get();
  for (const QVDbObjectId& id : m_RecomposeSet) {
    last->next = newRb(kRecomposeIdCode);
    last = last->next;
    ResBufHelper::setHandle(last, id.handle());
  }
  xrecord->setFromRbChain(*chain);
  dictionary->downgradeOpen();
}

void QVDbDatabaseImpl::setLinksOfRecord(const QVDbObjectId& id, const QVDbHandle& previous, const QVDbHandle& next) {
  // A second call for the same id replaces the links given before.
  m_recordLinks[id] = {previous, next};
}

bool QVDbDatabaseImpl::linksOfRecord(const QVDbObjectId& id, QVDbEntityStub& links) const {
  const auto found = m_recordLinks.find(id);
  if (found == m_recordLinks.end())
    return false;
  // Looking up without making a stub keeps a handle that names nothing in the drawing from leaving
  // an empty stub in the tree. Such a handle, like a null one, gives a null id.
  const auto lookUp = [this](const QVDbHandle& handle) {
    QVDbStub* stub = handle.isNull() ? nullptr : m_pHandleTree->getObjectId(handle);
    return stub != nullptr ? QVDbObjectId(stub) : QVDbObjectId();
  };
  links.previous = lookUp(found->second.first);
  links.next = lookUp(found->second.second);
  // True means that links were recorded for the id; either of the two may still be null.
  return true;
}

void QVDbDatabaseImpl::loadRecomposeSet() {
  // Opened for write from the start because the entry is removed at the end.
  QVDbDictionary* dictionary = openDictionary(m_NamedObjectsDictId, QVDB::kForWrite);
  if (dictionary == nullptr) {
    Log::Get("core")->error("%s", QVDB::DbMessages::kNoNamedObjectsDictionaryLog);
    return;
  }
  QVDbObjectId entry;
  if (dictionary->getAt(kRecomposeKey, entry) != QVDB::eOk)
    return;
  auto* xrecord = dynamic_cast<QVDbXrecord*>(entry.openObject(QVDB::kForRead));
  if (xrecord == nullptr)
    return;
  resbuf* items = nullptr;
  xrecord->rbChain(&items);
  ResBufChain chain(items);
  for (const resbuf* rb = items; rb != nullptr; rb = rb->next) {
    // Skips the version item and whatever else is not an id, so the version number is not checked.
    if (rb->restype != kRecomposeIdCode)
      continue;
    const QVDbHandle handle = ResBufHelper::getHandle(rb);
    if (handle.isNull())
      continue;
    // Handles that no longer name a stub are dropped. Ids are added to those already in the set,
    // which is not cleared first.
    if (QVDbStub* stub = m_pHandleTree->getObjectId(handle))
      m_RecomposeSet.insert(QVDbObjectId(stub));
  }
  // Once read, the set lives in m_RecomposeSet alone; saveRecomposeSet writes the entry anew when
  // it is needed. The early returns above leave the dictionary as it was.
  dictionary->remove(kRecomposeKey);
  xrecord->erase(true);
}

QVDbObjectId QVDbDatabaseImpl::getGroupDictionaryId() {
  // isErased() holds for a null id as well, so this one test covers both an id not looked up yet
  // and a dictionary erased since.
  if (!m_GroupDictionaryId.isErased())
    return m_GroupDictionaryId;
  QVDbDictionary* dictionary = openDictionary(m_NamedObjectsDictId, QVDB::kForRead);
  if (dictionary == nullptr)
    return m_GroupDictionaryId;
  QVDbObjectId found;
  if (dictionary->getAt(kGroupDictionaryKey, found) != QVDB::eOk)
    Log::Get("core")->error("%s", QVDB::DbMessages::kNoGroupDictionaryLog);
  else
    m_GroupDictionaryId = found;
  return m_GroupDictionaryId;
}

QVDbObjectId QVDbDatabaseImpl::getScaleListDictionaryId() {
  if (!m_scaleListDictionaryId.isErased())
    return m_scaleListDictionaryId;
  QVDbDictionary* dictionary = openDictionary(m_NamedObjectsDictId, QVDB::kForRead);
  QVDbObjectId found;
  // A missing scale list is not logged, unlike a missing group dictionary, and the id kept so far
  // is returned, which may be null or erased.
  if (dictionary != nullptr && dictionary->getAt(kScaleListKey, found) == QVDB::eOk)
    m_scaleListDictionaryId = found;
  return m_scaleListDictionaryId;
}

QVDbObjectId QVDbDatabaseImpl::colorDictionaryId(bool create) {
  // A reference into the header record: assigning to it changes the header value itself, not a
  // local copy.
  QVDbObjectId& cached = header().m_ColorDictionaryId;
  if (!cached.isErased())
    return cached;
  auto* root = m_NamedObjectsDictId.safeOpenObject<QVDbDictionary>(QVDB::kForRead);
  // A named-objects id of an object of another kind is a damaged drawing.
  if (root == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  QVDbObjectId found;
  root->getAt(kColorDictionaryKey, found);
  // The status of getAt is not looked at. What the lookup left in `found` replaces the old id, and
  // the test below decides whether a dictionary must be made.
  cached = found;
  if (create && cached.isErased()) {
    // The root was opened for reading, which is enough for the usual case; write access is asked
    // for once an entry has to be added.
    root->upgradeOpen();
    auto dictionary = std::make_unique<QVDbDictionary>();
    const QVDbObjectId added = root->setAt(kColorDictionaryKey, dictionary.get());
    // A null id means the dictionary was not added and the smart pointer deletes it. Otherwise it
    // belongs to the database and must not be deleted here.
    if (!added.isNull())
      dictionary.release();
    cached = added;
  }
  return cached;
}

QVDbObjectId QVDbDatabaseImpl::plotStyleNameDictionaryId(bool create) {
  QVDbObjectId& cached = header().m_PlotStyleNameDictionaryId;
  if (!cached.isErased())
    return cached;
  QVDbDictionary* root = openDictionary(m_NamedObjectsDictId, QVDB::kForRead);
  // Here a root that does not open gives a null id, where colorDictionaryId throws.
  if (root == nullptr)
    return QVDbObjectId();
  QVDbObjectId found;
  root->getAt(kPlotStyleNameDictionaryKey, found);
  cached = found;
  if (create && cached.isErased()) {
    root->upgradeOpen();
    auto dictionary = std::make_unique<QVDbDictionaryWithDefault>();
    const QVDbObjectId added = root->setAt(kPlotStyleNameDictionaryKey, dictionary.get());
    if (added.isNull())
      return cached;
    // The new dictionary is resident from here on, so that it can take "Normal" as an entry of its
    // own. Filling it before it joined the root would mean adding an object to a dictionary
    // outside the database.
    QVDbDictionaryWithDefault* names = dictionary.release();
    auto normal = std::make_unique<QVDbPlaceHolder>();
    const QVDbObjectId normalId = names->setAt(kNormalPlotStyle, normal.get());
    if (!normalId.isNull())
      normal.release();
    // Set from the id that setAt returned. If "Normal" could not be added, the default id is null
    // and the dictionary is kept all the same.
    names->setDefaultId(normalId);
    cached = added;
  }
  return cached;
}

void QVDbDatabaseImpl::setContextManager(std::unique_ptr<QVDbObjectContextManager> manager) {
  m_pContextManager = std::move(manager);
}

QVDbAnnotationScale* QVDbDatabaseImpl::cannoscale(QVDbDatabase* database) {
  QVDbObjectContextCollection* found =
      m_pContextManager != nullptr ? m_pContextManager->contextCollection(kAnnotationScalesKey) : nullptr;
  // The class check must precede the static_cast below, which does no check of its own.
  if (found == nullptr || !found->isKindOf(QVDbAnnotationScaleCollection::desc()))
    return nullptr;
  QVDbAnnotationScaleCollectionImpl* scales = static_cast<QVDbAnnotationScaleCollection*>(found)->impl();
  // The collection's current context is the database's current scale.
  if (scales->m_pCurrent != nullptr)
    return dynamic_cast<QVDbAnnotationScale*>(scales->m_pCurrent);
  // A database without a drawing has no scale list to fill them from.
  if (!m_NamedObjectsDictId.isValid())
    return nullptr;
  // Loads the collection from the drawing's scale list, creating that list if it is missing. Must
  // run before the lookups by name, which search only the collection.
  QVDbInitializeRuntimeAnnotationCollection(database->getScaleListDictionaryId(true));
  // A collection that is still empty here is fatal. A caller that may meet a scale list without
  // scales runs fillScaleListIfWithoutScale first.
  if (scales->m_contexts.empty())
    QV_FATAL();
  QVDbObjectContext* context = nullptr;
  const QVDB::String name = variableValue(m_NamedObjectsDictId, kCannoscaleVariable);
  if (!name.isEmpty())
    context = scales->getContext(name);
  // The fallback serves both an unset variable and one naming a scale the collection lacks. With
  // CANNOSCALE "1:50" and no such scale held, "1:1" becomes current.
  if (context == nullptr)
    context = scales->getContext(kUnitScaleName);
  // Later calls return this scale without reading the variable again. If "1:1" is missing too,
  // null is stored and the next call searches anew.
  scales->m_pCurrent = context;
  return dynamic_cast<QVDbAnnotationScale*>(context);
}

void QVDbDatabaseImpl::fillScaleListIfWithoutScale(QVDbDatabase* database) {
  if (!m_NamedObjectsDictId.isValid())
    return;
  // The list's own scales are loaded before the test for emptiness; otherwise a collection merely
  // not filled yet would be taken for one without scales, and the defaults would be added to a
  // good list.
  QVDbInitializeRuntimeAnnotationCollection(database->getScaleListDictionaryId(true));
  QVDbObjectContextCollection* found =
      m_pContextManager != nullptr ? m_pContextManager->contextCollection(kAnnotationScalesKey) : nullptr;
  if (found == nullptr || !found->isKindOf(QVDbAnnotationScaleCollection::desc()) ||
      !static_cast<QVDbAnnotationScaleCollection*>(found)->impl()->m_contexts.empty())
    return;
  QVDbInitializeAnnotationScales(database);
}

QVDB::ErrorStatus QVDbDatabaseImpl::setCannoscale(QVDbDatabase* database, QVDbAnnotationScale* scale) {
  // Filling comes first so that the lookup by name below sees the drawing's scales. It happens
  // even when `scale` turns out to be null.
  if (m_NamedObjectsDictId.isValid())
    QVDbInitializeRuntimeAnnotationCollection(database->getScaleListDictionaryId(true));
  if (scale == nullptr)
    return QVDB::eNullObjectPointer;
  QVDbObjectContextCollection* found =
      m_pContextManager != nullptr ? m_pContextManager->contextCollection(kAnnotationScalesKey) : nullptr;
  if (found == nullptr || !found->isKindOf(QVDbAnnotationScaleCollection::desc()))
    return QVDB::eKeyNotFound;
  QVDB::String name;
  if (scale->getName(name) != QVDB::eOk)
    return QVDB::eNotApplicable;
  // The collection's own scale of the name becomes current: the collection
  // keeps what it holds, never a scale a caller may free.
  QVDbAnnotationScaleCollectionImpl* scales = static_cast<QVDbAnnotationScaleCollection*>(found)->impl();
  // `scale` serves just to give the name. A name the collection does not hold is refused, and the
  // current scale stays as it was.
  auto* held = dynamic_cast<QVDbAnnotationScale*>(scales->getContext(name));
  if (held == nullptr)
    return QVDB::eKeyNotFound;
  scales->m_pCurrent = held;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseImpl::getRegAppTable(QVDbRegAppTable*& table, QVDB::OpenMode mode) const {
  if (!m_RegAppTableId.isValid())
    return QVDB::eNotInitializedYet;
  table = dynamic_cast<QVDbRegAppTable*>(m_RegAppTableId.openObject(mode));
  return table != nullptr ? QVDB::eOk : QVDB::eNotInitializedYet;
}

QVDB::ErrorStatus QVDbDatabaseImpl::registerApp(const wchar_t* name) {
  if (name == nullptr)
    return QVDB::eNullExtents;
  QVDbRegAppTable* table = nullptr;
  const QVDB::ErrorStatus opened = getRegAppTable(table, QVDB::kForWrite);
  if (opened != QVDB::eOk)
    return opened;
  // Tested before a record is made, so registering the same application again is harmless and
  // returns eOk.
  if (table->has(name))
    return QVDB::eOk;
  std::unique_ptr<QVDbRegAppTableRecord> record(new QVDbRegAppTableRecord);
  record->setName(name);
  const QVDB::ErrorStatus status = table->add(record.get());
  // Residency, not the status, decides who owns the record: once it is in the database, deleting
  // it here would leave the database with a dangling pointer. A record that was not taken is freed
  // on return.
  if (record->isDBRO())
    record.release();
  return status;
}

QVDB::AcDbDwgVersion QVDbDatabaseImpl::originalFileSavedByVersion() const {
  QV_NOT_IMPLEMENTED("originalFileSavedByVersion");
}

QVDB::MaintenanceReleaseVersion QVDbDatabaseImpl::originalFileSavedByMaintenanceVersion() const {
  QV_NOT_IMPLEMENTED("originalFileSavedByMaintenanceVersion");
}

QVDB::ErrorStatus QVDbDatabaseImpl::setThumbnailImage(const QVDB::QVThumbnailImage& image) {
  m_thumbnail = image;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseImpl::setThumbnailImage(QVDB::QVThumbnailImage&& image) {
  m_thumbnail.header().swap(image.header());
  m_thumbnail.bmp().swap(image.bmp());
  m_thumbnail.wmf().swap(image.wmf());
  m_thumbnail.png().swap(image.png());
  return QVDB::eOk;
}

QVDbHostApplicationServices* QVDbDatabaseImpl::appServices(QVDbDatabase* database) {
  // The services are obtained once and then kept, so a later change of the global services does
  // not reach this database until appServicesGone clears the pointer.
  if (m_pAppServices != nullptr)
    return m_pAppServices;
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  if (services == nullptr) {
    qvdbInitializeDefaultHostAppServices();
    services = qvdbHostApplicationServices();
    // The working database is set just when the default services were made by this call. Services
    // the program installed itself keep the working database they have.
    if (services != nullptr)
      services->setWorkingDatabase(database);
  }
  m_pAppServices = services;
  // Registering lets the services tell this database when they go; the destructor undoes it. With
  // null services nothing is registered, and the next call tries again.
  if (services != nullptr)
    services->m_cachingDatabases.insert(this);
  return services;
}

void QVDbDatabaseImpl::appServicesGone(const QVDbHostApplicationServices* services) {
  // Compares first, so that the end of other services does not clear the pointer to the ones in
  // use.
  if (m_pAppServices == services)
    m_pAppServices = nullptr;
}

void QVDbDatabaseImpl::setDimfit(int dimfit) {
  // One old DIMFIT value sets two variables, so both are assigned together; setting one alone
  // would leave a mix of the old and new settings.
  m_DIMTMOVE = static_cast<short>(QVDimUtil::dimtmove(dimfit));
  m_DIMATFIT = static_cast<short>(QVDimUtil::dimatfit(dimfit));
}

void QVDbDatabaseImpl::setDimunit(int dimunit) {
  m_DIMFRAC = static_cast<short>(QVDimUtil::dimfrac(dimunit));
  m_DIMLUNIT = static_cast<short>(QVDimUtil::dimlunit(dimunit));
}

void QVDbDatabaseImpl::setDIMBLK(const QVDbObjectId& id) {
  m_DIMBLK = id;
  m_DIMBLKName = QVDB::String();
}

void QVDbDatabaseImpl::setDIMBLK1(const QVDbObjectId& id) {
  m_DIMBLK1 = id;
  m_DIMBLK1Name = QVDB::String();
}

void QVDbDatabaseImpl::setDIMBLK2(const QVDbObjectId& id) {
  m_DIMBLK2 = id;
  m_DIMBLK2Name = QVDB::String();
}
