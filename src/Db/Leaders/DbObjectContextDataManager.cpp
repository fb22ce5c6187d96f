/*
 * Keeps an object's context data in memory, grouped by collection name, and brings it in line with
 * a tree of dictionaries under the object's extension dictionary. Loading walks tree, collection
 * and record and fills one sub-manager per collection; saving writes the entries back and removes
 * records that have dropped out. Each entry says whether the sub-manager owns its object or the
 * object belongs elsewhere, and this decides who deletes it. The ids seen at the last load or save
 * are remembered, so that saving can tell its own leftovers from records it never took in. An
 * iterator steps through one sub-manager's entries.
 */
#include <QV/Db/DbObjectContextDataManager.h>

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbObjectContextData.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbScale.h>

#include "Leaders/DbObjectContextDataImpl.h"

#include <memory>
#include <utility>

namespace {

constexpr wchar_t kTreeKey[] = L"AcDbContextDataManager";
constexpr wchar_t kScalesCollection[] = L"ACDB_ANNOTATIONSCALES";
// Records are not looked up by key afterwards: the id that setAt returns is what an entry keeps.
constexpr wchar_t kAnonymousKey[] = L"*";

QVDbObjectContextData* asContextData(QVRxObject* object) { return dynamic_cast<QVDbObjectContextData*>(object); }

QVDbDictionary* openDictionary(const QVDbObjectId& id) {
  // Gives null for a null id and for an object that is not a dictionary, so callers need a single
  // test.
  return id.isNull() ? nullptr : dynamic_cast<QVDbDictionary*>(id.openObject(QVDB::kForWrite));
}

// The object a resident record's id resolves to: the record itself.
QVDbObjectContextData* residentOf(QVDbObjectContextData* data) {
  return asContextData(data->objectId().openObject(QVDB::kForRead));
}

// The scale id a context stands for, as its redirected id.
QVDbObjectId redirectedScaleOf(const QVDbObjectContext& context) {
  QVDbObjectId id = QVDB::idOfContext(context.uniqueIdentifier());
  id.convertToRedirectedId();
  return id;
}

bool matches(QVDbObjectContextData* data, std::int64_t identifier) {
  const QVDbObjectContext* context = data != nullptr ? data->context() : nullptr;
  if (context == nullptr)
    return false;
  QVDbObjectId wanted = QVDB::idOfContext(identifier);
  // Both sides are redirected before the comparison, since an id that has been redirected would
  // not equal its former value. Data without a context matches nothing.
  wanted.convertToRedirectedId();
  return redirectedScaleOf(*context) == wanted;
}

// Whether a stored object of the tree that no entry holds names an erased
// scale (or none): such a record can never be shown again.
bool hasErasedScale(const QVDbObjectId& id) {
  // Data of a kind that has no scale fails the cast and counts as not erased, so saving leaves it
  // in place.
  auto* data = dynamic_cast<QVDbAnnotScaleObjectContextData*>(id.openObject(QVDB::kForRead));
  return data != nullptr && data->scaleId().isErased();
}

// The entries of a dictionary in order, without the slots of removed ones.
template <class Visit>
void forEachEntry(const QVDbDictionary* dictionary, Visit visit) {
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; it != nullptr && !it->done(); it->next())
    if (!it->objectId().isNull())
      visit(*it);
}

}  // namespace

// ============================================================ sub-manager

QVDbContextDataSubManager::QVDbContextDataSubManager(const QVDB::String& collectionName) : m_name(collectionName) {}

QVDbContextDataSubManager::~QVDbContextDataSubManager() { clearEntries(); }

void QVDbContextDataSubManager::clearEntries() {
  // Only owned objects are deleted. The others are database residents or borrowed from a caller,
  // and deleting them here would leave their real owner with a dangling pointer.
  for (Entry& entry : m_entries)
    if (entry.owned)
      delete entry.data;
  m_entries.clear();
}

std::uint32_t QVDbContextDataSubManager::getDataCount() const { return m_entries.size(); }

void QVDbContextDataSubManager::addContextData(QVDbObject* object) {
  QVDbObjectContextData* data = asContextData(object);
  if (data == nullptr)
    return;
  // An object outside the database is taken over: the entry owns it and has no stored id until a
  // save gives it one. The caller must not delete it afterwards.
  if (!data->isDBRO()) {
    m_entries.push_back(Entry{QVDbObjectId(), data, true});
    return;
  }
  QVDbObjectContext* context = data->context();
  QVDbObjectContextData* resident = residentOf(data);
  // A resident record has to have a context by now, or the call ends in QV_FATAL. Loading
  // therefore tests context() before it adds a record.
  if (context == nullptr || resident == nullptr)
    QV_FATAL();
  resident->setContext(*context);
  m_entries.push_back(Entry{data->objectId(), resident, false});
}

void QVDbContextDataSubManager::addBorrowedContextData(QVDbObjectContextData* data) {
  // The caller keeps ownership and must keep the object alive while the entry exists. If the
  // object has no id of its own, the next save drops the entry.
  if (data != nullptr)
    m_entries.push_back(Entry{data->objectId(), data, false});
}

QVDbObjectContextData* QVDbContextDataSubManager::getContextData(const QVDbObjectContext& context) const {
  const std::uint32_t index = findContextData(context.uniqueIdentifier());
  return index != kNotFound ? m_entries[index].data : nullptr;
}

std::uint32_t QVDbContextDataSubManager::findContextData(std::int64_t identifier) const {
  // If several entries stand for the same context, the first one added is found.
  for (std::uint32_t i = 0; i < m_entries.size(); ++i)
    if (matches(m_entries[i].data, identifier))
      return i;
  return kNotFound;
}

bool QVDbContextDataSubManager::hasContext(const QVDbObjectContext& context) const {
  return getContextData(context) != nullptr;
}

QVDbObjectContextData* QVDbContextDataSubManager::getDefaultContextData() const {
  for (const Entry& entry : m_entries)
    if (entry.data != nullptr && entry.data->isDefaultContextData())
      return entry.data;
  return nullptr;
}

QVDB::ErrorStatus QVDbContextDataSubManager::setDefaultContext(const QVDbObjectContext& context) {
  // Tested before any flag is changed, so an unknown context leaves the present default in place.
  if (!hasContext(context))
    return QVDB::eKeyNotFound;
  const std::int64_t wanted = context.uniqueIdentifier();
  for (Entry& entry : m_entries) {
    const QVDbObjectContext* own = entry.data->context();
    entry.data->setIsDefault(own != nullptr && own->uniqueIdentifier() == wanted);
  }
  return QVDB::eOk;
}

void QVDbContextDataSubManager::removeAllContextData(bool all) {
  const auto eraseStored = [](const Entry& entry) {
    if (entry.storedId.isNull())
      return;
    if (auto* stored = dynamic_cast<QVDbObject*>(entry.storedId.safeOpenObject(QVDB::kForWrite, true)))
      stored->erase(true);
  };
  // Only the records that are not the default go from the drawing; a
  // default entry that is not kept leaves the sub-manager alone.
  int kept = -1;
  for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
    const Entry& entry = m_entries[i];
    const bool isDefault = entry.data != nullptr && entry.data->isDefaultContextData();
    // If several entries are flagged, the last one wins: with defaults at 1 and 3, kept ends as 3,
    // entry 1 leaves the list but its record is not erased, and the rest are erased. With all set,
    // kept stays -1 and everything goes.
    if (!all && isDefault)
      kept = static_cast<int>(i);
    else
      eraseStored(entry);
  }
  QVArray<Entry> remaining;
  // The list is rebuilt in a second pass because the index to keep is known only after the first.
  // Owned objects that are not kept are deleted here, as no entry will refer to them any more.
  for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
    if (static_cast<int>(i) == kept)
      remaining.push_back(m_entries[i]);
    else if (m_entries[i].owned)
      delete m_entries[i].data;
  }
  m_entries.swap(remaining);
}

// ============================================================ manager

QVDbObjectContextDataManager::QVDbObjectContextDataManager() = default;

QVDbObjectContextDataManager::~QVDbObjectContextDataManager() {
  // Sub-managers belong to the manager once added, so a caller must not delete one that was
  // accepted.
  for (auto& held : m_subManagers)
    delete held.second;
}

QVDbContextDataSubManager* QVDbObjectContextDataManager::getSubManager(const QVDB::String& collectionName) {
  const auto found = m_subManagers.find(collectionName);
  return found != m_subManagers.end() ? found->second : nullptr;
}

QVDB::ErrorStatus QVDbObjectContextDataManager::addSubManager(QVDbContextDataSubManager* subManager) {
  if (subManager == nullptr)
    return QVDB::eNullObjectPointer;
  // An existing sub-manager of the same name is not replaced. On eDuplicateKey, as on any failure,
  // the passed object stays with the caller.
  if (!m_subManagers.emplace(subManager->collectionName(), subManager).second)
    return QVDB::eDuplicateKey;
  return QVDB::eOk;
}

bool QVDbObjectContextDataManager::isEmpty() const { return m_subManagers.empty(); }

QVDbContextDataSubManager* QVDbObjectContextDataManager::subManagerMadeWhenMissing(const QVDB::String& name) {
  if (QVDbContextDataSubManager* held = getSubManager(name))
    return held;
  auto* made = new QVDbContextDataSubManager(name);
  m_subManagers.emplace(name, made);
  return made;
}

void QVDbObjectContextDataManager::updateFromExtensionDictionary(QVDbObject* owner, bool skipRuntimeCollections) {
  const QVDbDictionary* extension = owner != nullptr ? openDictionary(owner->extensionDictionary()) : nullptr;
  if (extension == nullptr)
    return;
  QVDbObjectId treeId;
  if (extension->getAt(kTreeKey, treeId) != QVDB::eOk)
    return;
  // Stored before the tree is opened, so the id is known even when it does not open as a
  // dictionary.
  m_dictionaryId = treeId;
  const QVDbDictionary* tree = openDictionary(treeId);
  if (tree == nullptr)
    return;
  // Comes before the records are read because their context() may look in the scale collection,
  // and a record whose context is null is left out below.
  if (!skipRuntimeCollections)
    if (QVDbDatabase* db = owner->database())
      QVDbInitializeRuntimeAnnotationCollection(db->getScaleListDictionaryId(true));
  forEachEntry(tree, [&](QVDbDictionaryIterator& collectionEntry) {
    QVDbContextDataSubManager* sub = subManagerMadeWhenMissing(collectionEntry.name());
    // The sub-manager may be left from an earlier load, so it is emptied first; otherwise a second
    // load would double its entries. Sub-managers whose names are not in the tree keep theirs.
    sub->clearEntries();
    sub->knownIds().clear();
    sub->setDictionaryId(collectionEntry.objectId());
    QVDbObject* opened = nullptr;
    collectionEntry.getObject(opened, QVDB::kForRead);
    auto* collection = dynamic_cast<QVDbDictionary*>(opened);
    if (collection == nullptr)
      return;
    forEachEntry(collection, [&](QVDbDictionaryIterator& recordEntry) {
      QVDbObject* record = nullptr;
      recordEntry.getObject(record, QVDB::kForRead);
      QVDbObjectContextData* data = asContextData(record);
      // A record skipped here does not enter knownIds either. A later save thus leaves it in the
      // drawing, unless its scale is erased.
      if (data == nullptr || data->isErased() || data->context() == nullptr)
        return;
      sub->addContextData(data);
      sub->knownIds().insert(recordEntry.objectId());
    });
  });
}

void QVDbObjectContextDataManager::validateCachedPointers(QVDbObject* owner) {
  // Unlike loading, this creates whatever is missing: the extension dictionary, the tree and one
  // dictionary per sub-manager.
  owner->createExtensionDictionary();
  QVDbDictionary* extension = openDictionary(owner->extensionDictionary());
  if (extension == nullptr)
    return;
  const auto dictionaryUnder = [](QVDbDictionary* parent, const wchar_t* key) {
    QVDbObjectId id;
    parent->getAt(key, id);
    // Covers both an absent key and one that holds something other than a dictionary; in either
    // case a new dictionary is put under the key.
    if (openDictionary(id) == nullptr)
      id = parent->setAt(key, new QVDbDictionary);
    return id;
  };
  m_dictionaryId = dictionaryUnder(extension, kTreeKey);
  QVDbDictionary* tree = openDictionary(m_dictionaryId);
  if (tree == nullptr)
    return;
  for (auto& held : m_subManagers) {
    QVDbContextDataSubManager* sub = held.second;
    sub->setDictionaryId(dictionaryUnder(tree, sub->collectionName().c_str()));
    for (QVDbContextDataSubManager::Entry& entry : sub->entries()) {
      auto* stored = dynamic_cast<QVDbObject*>(entry.storedId.openObject(QVDB::kForWrite, true));
      // A stored id counts only while it leads to a live record in this very dictionary. If it
      // leads to a record under another object's dictionary, it is cleared, so the save adds a new
      // record here instead of overwriting that one.
      if (stored == nullptr || stored->isErased() || stored->ownerId() != sub->dictionaryId())
        entry.storedId = QVDbObjectId();
    }
  }
}

QVDB::ErrorStatus QVDbObjectContextDataManager::saveToExtensionDictionary(QVDbObject* owner) {
  if (owner == nullptr || owner->database() == nullptr)
    return QVDB::eNotInDatabase;
  // With nothing to store, the tree is taken out of the extension dictionary, and no extension
  // dictionary is created if there was none.
  if (m_subManagers.empty()) {
    if (QVDbDictionary* extension = openDictionary(owner->extensionDictionary()))
      extension->remove(kTreeKey);
    m_dictionaryId = QVDbObjectId();
    return QVDB::eOk;
  }
  // Must run before the loop, which relies on the dictionaries existing and on stale stored ids
  // having been cleared.
  validateCachedPointers(owner);
  for (auto& held : m_subManagers) {
    QVDbContextDataSubManager* sub = held.second;
    QVDbDictionary* collection = openDictionary(sub->dictionaryId());
    if (collection == nullptr)
      continue;
    std::set<QVDbObjectId> unmatched;
    // Starts with every record in the dictionary; ids are struck off as entries claim them.
    // Collecting them first also means that the removal below does not change a dictionary while
    // it is being walked.
    forEachEntry(collection, [&](QVDbDictionaryIterator& entry) { unmatched.insert(entry.objectId()); });
    QVArray<QVDbContextDataSubManager::Entry> kept;
    for (QVDbContextDataSubManager::Entry& entry : sub->entries()) {
      // A record erased since it was stored has left the database: it is
      // not put back.
      if (!entry.owned && entry.data->objectId().isNull())
        continue;
      auto* stored = dynamic_cast<QVDbObject*>(entry.storedId.openObject(QVDB::kForWrite));
      // A record of the same class is updated in place and keeps its id. If the class differs, a
      // new record is stored and the old id stays in unmatched, to be removed below if it is
      // known. An entry that is itself the stored record needs no copy.
      if (stored != nullptr && stored->isA() == entry.data->isA()) {
        if (stored != entry.data)
          stored->copyFrom(entry.data);
        unmatched.erase(entry.storedId);
      } else {
        entry.storedId = collection->setAt(kAnonymousKey, entry.data);
        // Once stored, the object belongs to the database, so the entry gives up ownership or it
        // would be deleted twice. If setAt gives a null id, the entry remains the owner.
        if (!entry.storedId.isNull())
          entry.owned = false;
      }
      kept.push_back(entry);
    }
    sub->entries().swap(kept);
    for (const QVDbObjectId& id : unmatched) {
      // Suppose the dictionary holds A, B and C and the entries claim A and B. C is removed if it
      // was known from the last load or save, since its entry has gone since then. If it was not
      // known, it stays, unless its scale is erased.
      if (sub->knownIds().count(id) == 0 && !hasErasedScale(id))
        continue;
      collection->remove(id);
      if (auto* stored = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite)))
        stored->erase(true);
    }
    // Rebuilt from what is stored now, so that the next save can recognise records whose entries
    // are dropped after this one.
    sub->knownIds().clear();
    for (const QVDbContextDataSubManager::Entry& entry : sub->entries())
      if (!entry.storedId.isNull())
        sub->knownIds().insert(entry.storedId);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectContextDataManager::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteHardPointerId(m_dictionaryId);
  filer->WriteInt32(static_cast<int>(m_subManagers.size()));
  QVDbDatabase* db = filer->database();
  QVDbObjectContextManager* contexts = db != nullptr ? db->objectContextManager() : nullptr;
  for (const auto& held : m_subManagers) {
    const QVDbContextDataSubManager* sub = held.second;
    // The number of sub-managers is already written, so one whose collection the database lacks
    // still needs its block. It gets the scale collection's name, a null id and a count of 0.
    // Without a database this test is skipped and the real content is written.
    if (db != nullptr && (contexts == nullptr || contexts->contextCollection(sub->collectionName()) == nullptr)) {
      filer->WriteString(QVDB::String(kScalesCollection));
      filer->WriteHardPointerId(QVDbObjectId());
      filer->WriteInt32(0);
      continue;
    }
    filer->WriteString(sub->collectionName());
    filer->WriteHardPointerId(sub->dictionaryId());
    filer->WriteInt32(static_cast<int>(sub->getDataCount()));
    for (const QVDbContextDataSubManager::Entry& entry : sub->entries()) {
      filer->WriteHardPointerId(entry.storedId);
      QVRxClass* cls = entry.data->isA();
      // The class name goes before the fields, whose layout depends on the kind of record.
      filer->WriteString(cls != nullptr ? cls->name() : QVDB::String());
      entry.data->dwgOutFields(filer);
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectContextDataManager::dwgInFields(QVDbObject*, QVDbDwgFiler*) {
  QV_NOT_IMPLEMENTED("dwgInFields");
}

// ============================================================ iterator

QVDbObjectContextDataIterator::QVDbObjectContextDataIterator(QVDbContextDataSubManager* subManager)
    : m_pSubManager(subManager) {}

bool QVDbObjectContextDataIterator::done() const {
  // The count is asked for anew each time, so entries removed during a walk cannot leave the index
  // pointing past the end.
  return m_pSubManager == nullptr || m_index >= m_pSubManager->getDataCount();
}

bool QVDbObjectContextDataIterator::next() {
  if (done())
    return false;
  ++m_index;
  // Tells whether there is an entry after the step. With two entries the first call gives true,
  // the second moves to index 2 and gives false, and later calls leave the index there.
  return !done();
}

QVDbObjectContextData* QVDbObjectContextDataIterator::contextData() const {
  return done() ? nullptr : m_pSubManager->entries()[m_index].data;
}
