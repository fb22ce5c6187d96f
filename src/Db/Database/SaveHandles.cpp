#include "Database/SaveHandles.h"

#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbIdFiler.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Objects/XDataImpl.h"
#include "SymbolTables/DbSymbolTableImpl.h"

namespace {

// Finds, among the ids an object writes, the largest handle from `first` on
// whose stub is the tree's own. It takes the ids as a file takes them: the
// entity containers give their lists to a file filer only.
class NewestReferenceFiler : public QVDbIdFiler {
 public:
  NewestReferenceFiler(QVDbDatabase* database, const QVHandleTree* tree, std::uint64_t first)
      : m_pDb(database), m_pTree(tree), m_first(first) {}

  QVDB::FilerType filerType() const override { return QVDB::kFileFiler; }

  // The largest handle referred to since the last call, or 0.
  std::uint64_t takeNewest() {
    const std::uint64_t newest = m_newest;
    m_newest = 0;
    return newest;
  }

  void WriteHardOwnershipId(const QVDbObjectId& id) override { note(id); }
  void WriteSoftOwnershipId(const QVDbObjectId& id) override { note(id); }
  void WriteHardPointerId(const QVDbObjectId& id) override { note(id); }
  void WriteSoftPointerId(const QVDbObjectId& id) override { note(id); }
  void addReference(QVDbObjectId id, QVDB::ReferenceType) override { note(id); }
  QVDbDatabase* database() const override { return m_pDb; }

 private:
  void note(const QVDbObjectId& id) {
    if (id.isNull())
      return;
    auto* stub = static_cast<QVDbStub*>(id);
    const std::uint64_t handle = stub->getHandle();
    if (handle >= m_first && handle > m_newest && m_pTree->getObjectId(stub->getHandle()) == stub)
      m_newest = handle;
  }

  QVDbDatabase* m_pDb;
  const QVHandleTree* m_pTree;
  std::uint64_t m_first;
  std::uint64_t m_newest = 0;
};

bool erasedAgain(QVDbStub* stub) {
  if (stub->Flags(QVDbStub::kLeftOnDisk))
    return false;
  if (stub->Flags(QVDbStub::kErased | QVDbStub::kErasedPermanently))
    return true;
  const auto* object = dynamic_cast<QVDbObject*>(stub->getObject());
  return object == nullptr || object->isErased();
}

// The largest handle from `first` on that `stub`'s object refers to, or 0.
std::uint64_t newestReferenceOf(QVDbStub* stub, NewestReferenceFiler& filer) {
  if (stub->Flags(QVDbStub::kLeftOnDisk))
    return 0;
  if (const auto* object = dynamic_cast<QVDbObject*>(stub->getObject()))
    object->dwgOutFields(&filer);
  return filer.takeNewest();
}

std::wstring upper(const QVDB::String& name) {
  std::wstring text(name.c_str());
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towupper(c); });
  return text;
}

QVDbObject* loadedObject(QVDbStub* stub) {
  return stub->Flags(QVDbStub::kLeftOnDisk) ? nullptr : dynamic_cast<QVDbObject*>(stub->getObject());
}

// Erases the registered applications the save added, from the last one
// back, while the extended data left in the drawing names none of them: the
// save registered them for data that putting the drawing back took out.
// Each leaves the end of the table, where it was added.
void eraseUnnamedApps(QVDbDatabaseImpl& db, const std::vector<QVDbStub*>& all, std::uint64_t first) {
  std::vector<QVDbObject*> apps;
  for (auto stub = all.rbegin(); stub != all.rend() && (*stub)->getHandle() >= first; ++stub) {
    QVDbObject* object = loadedObject(*stub);
    if (dynamic_cast<QVDbRegAppTableRecord*>(object) != nullptr && !object->isErased())
      apps.push_back(object);
  }
  if (apps.empty())
    return;
  std::set<std::wstring> names;
  std::set<QVDbStub*> ids;
  for (QVDbStub* stub : all) {
    const QVDbObject* object = loadedObject(stub);
    const QVXDataImpl* store = object != nullptr ? QVDbObjectImpl::getImpl(object)->xDataStore() : nullptr;
    if (store == nullptr)
      continue;
    unsigned pos = 0;
    QVXDataImpl::Item item;
    while (store->nextItem(pos, item)) {
      if (!item.m_appId.isNull())
        ids.insert(static_cast<QVDbStub*>(item.m_appId));
      if (!item.m_appName.isEmpty())
        names.insert(upper(item.m_appName));
    }
  }
  auto* table = dynamic_cast<QVDbSymbolTable*>(db.database()->regAppTableId().openObject(QVDB::kForWrite));
  QVDbSymbolTableImpl* tableImpl = table != nullptr ? QVDbSymbolTableImpl::getImpl(table) : nullptr;
  if (tableImpl == nullptr)
    return;
  for (QVDbObject* app : apps) {
    auto* record = static_cast<QVDbRegAppTableRecord*>(app);
    QVSymbolTableItems& items = tableImpl->items();
    QVDbObjectIdArray& slots = items.slots();
    const bool named =
        ids.count(static_cast<QVDbStub*>(app->objectId())) != 0 || names.count(upper(record->getName())) != 0;
    if (named || slots.length() == 0 || slots.last() != app->objectId())
      return;
    const unsigned slot = slots.length() - 1;
    std::vector<unsigned>& index = items.index();
    index.erase(std::remove(index.begin(), index.end(), slot), index.end());
    slots.pop_back();
    app->objectId().openObject(QVDB::kForWrite);
    app->erase(true);
  }
}

}  // namespace

void giveBackSaveHandles(QVDbDatabaseImpl& db, const QVDbHandle& firstOfSave, const QVDbHandle& seed) {
  QVHandleTree* tree = db.handleTree();
  const std::uint64_t first = firstOfSave;
  // Taken before any object runs: the tree's iterator does not survive new
  // stubs.
  std::vector<QVDbStub*> all;
  all.reserve(static_cast<std::size_t>(tree->count()));
  for (QVHandleTreeIterator it(tree); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      all.push_back(stub);
  // The stubs to give back, in ascending order: those above the largest that
  // stays.
  try {
    eraseUnnamedApps(db, all, first);
  } catch (...) {
    // Applications that cannot be told unused stay registered.
  }
  std::size_t kept = all.size();
  while (kept > 0 && all[kept - 1]->getHandle() >= first && erasedAgain(all[kept - 1]))
    --kept;
  if (kept == all.size())
    return;
  std::vector<QVDbStub*> given(all.begin() + static_cast<std::ptrdiff_t>(kept), all.end());
  // The walk asks every object what it refers to: a default an object
  // would make on that question (a layer's material) is none it refers to,
  // and would take a handle the walk is to give back.
  struct DefaultsHeldBack {
    QVDbDatabaseImpl& db;
    bool was;
    ~DefaultsHeldBack() { db.setHoldsBackDefaults(was); }
  } heldBack{db, db.holdsBackDefaults()};
  db.setHoldsBackDefaults(true);
  try {
    NewestReferenceFiler filer(db.database(), tree, first);
    db.dwgOutFields(&filer);
    std::uint64_t newest = filer.takeNewest();
    for (std::size_t i = 0; i < kept; ++i) {
      const std::uint64_t found = newestReferenceOf(all[i], filer);
      newest = found > newest ? found : newest;
    }
    // A stub referred to stays, and with it every one below: the handles
    // given back are always the largest. What stays then refers in turn.
    std::size_t staying = 0;
    std::size_t scanned = 0;
    for (;;) {
      while (staying < given.size() && given[staying]->getHandle() <= newest)
        ++staying;
      if (scanned == staying)
        break;
      for (; scanned < staying; ++scanned) {
        const std::uint64_t found = newestReferenceOf(given[scanned], filer);
        newest = found > newest ? found : newest;
      }
    }
    given.erase(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(staying));
  } catch (...) {
    // An object that cannot tell what it refers to keeps every handle.
    return;
  }
  for (auto stub = given.rbegin(); stub != given.rend(); ++stub)
    if (!tree->retireLast((*stub)->getHandle()))
      return;
  const QVDbHandle& next = tree->nextHandle();
  const QVDbHandle fallBack = static_cast<std::uint64_t>(seed) > static_cast<std::uint64_t>(next) ? seed : next;
  if (static_cast<std::uint64_t>(fallBack) < static_cast<std::uint64_t>(db.handseed()))
    db.setHANDSEED(fallBack);
}
