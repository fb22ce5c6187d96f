// The database's layouts: its layout dictionary, the model and paper space
// blocks, and which layout is current.
#include <QV/Base/Hooks.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbTypedOpen.h>

#include "Database/DatabaseDefaults.h"
#include "Database/DatabaseImpl.h"
#include "SymbolTables/LayoutBlocks.h"
#include "SymbolTables/StandardNames.h"

#include <memory>

namespace {

QVDbDatabaseImpl* implOf(const QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

// Room of the per-thread copy of the active layout's name, its end included.
constexpr unsigned kActiveLayoutRoom = 256;

}  // namespace

QVDbObjectId QVDbDatabase::getModelSpaceId() const {
  // This is a reference into the header, so the assignment below stores the id there and later
  // calls can return it without opening the block table.
  QVDbObjectId& cached = implOf(this)->header().m_ModelSpaceId;
  // The block table is consulted only once the stored id reads as erased. If the table can't be
  // opened or has no model space, the stored id is returned as it stands.
  if (cached.isErased())
    if (auto* table = blockTableId().openObject<QVDbBlockTable>())
      if (!table->getModelSpaceId().isNull())
        cached = table->getModelSpaceId();
  return cached;
}

// Works the other way round from getModelSpaceId: the block table is asked on every call and the
// header's id is only the fallback. Nothing is written back to the header.
QVDbObjectId QVDbDatabase::getPaperSpaceId() const {
  if (auto* table = blockTableId().openObject<QVDbBlockTable>())
    if (!table->getPaperSpaceId().isNull())
      return table->getPaperSpaceId();
  return implOf(this)->header().m_PaperSpaceId;
}

// Looks in the header first, then under the root dictionary, and makes a new dictionary only if
// create is set. Callers must cope with an id that doesn't open, since a root that fails to open
// returns the stored id unchanged.
QVDbObjectId QVDbDatabase::getLayoutDictionaryId(bool create) {
  QVDbObjectId& cached = implOf(this)->header().m_LayoutDictionaryId;
  if (!cached.isErased())
    return cached;
  auto* root = getNamedObjectsDictionaryId().safeOpenObject<QVDbDictionary>(QVDB::kForRead);
  if (root == nullptr)
    return cached;
  // A separate variable keeps a failed lookup from touching the id in the header.
  QVDbObjectId found;
  if (root->getAt(QVDB::StandardNames::kAcadLayout, found) == QVDB::eOk)
    cached = found;
  if (cached.isErased() && create) {
    // The root was opened for read, and adding an entry needs write access, so the upgrade comes
    // before setAt.
    root->upgradeOpen();
    auto dictionary = std::make_unique<QVDbDictionary>();
    cached = handOver(dictionary,
                      [&](QVDbDictionary* raw) { return root->setAt(QVDB::StandardNames::kAcadLayout, raw); });
  }
  return cached;
}

QVDbObjectId QVDbDatabase::findLayoutNamed(const QVDB::String& name) const {
  // Passing true means that even this const lookup can add a layout dictionary to the database,
  // hence the const_cast.
  const QVDbObjectId dictionaryId = const_cast<QVDbDatabase*>(this)->getLayoutDictionaryId(true);
  auto* dictionary = dictionaryId.openObject<QVDbDictionary>(QVDB::kForRead);
  QVDbObjectId id;
  if (dictionary == nullptr || dictionary->getAt(name.c_str(), id) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

QVDbObjectId QVDbDatabase::getActiveLayoutBTRId() const { return tilemode() ? getModelSpaceId() : getPaperSpaceId(); }

// Goes from block to layout id, then searches the dictionary for the name. With allowModel false
// the paper space block is used even while tilemode is on.
QVDB::String QVDbDatabase::findActiveLayout(bool allowModel) const {
  const QVDbObjectId block = allowModel ? getActiveLayoutBTRId() : getPaperSpaceId();
  const QVDbObjectId layout = QVDbLayoutBlocks::current().layoutId(block);
  if (layout.isNull())
    return QVDB::String();
  const QVDbObjectId dictionaryId = const_cast<QVDbDatabase*>(this)->getLayoutDictionaryId(true);
  auto* dictionary = dictionaryId.openObject<QVDbDictionary>(QVDB::kForRead);
  if (dictionary == nullptr)
    return QVDB::String();
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  // The dictionary is keyed by name, so finding a name from an id takes a walk over the entries.
  // One whose object can't be opened is skipped, even if its id matches.
  for (; it != nullptr && !it->done(); it->next()) {
    QVDB::String name;
    if (!it->name(name) || it->objectId().openObject(QVDB::kForRead) == nullptr)
      continue;
    if (it->objectId() == layout)
      return name;
  }
  return QVDB::String();
}

const wchar_t* QVDbDatabase::findActiveLayout(bool allowModel, const QVDbDatabase* db) const {
  // The per-thread buffer callers keep a pointer into until their next call.
  static thread_local wchar_t buffer[kActiveLayoutRoom];
  const QVDB::String name = (db != nullptr ? db : this)->findActiveLayout(allowModel);
  // One place is kept for the terminator: a name of 300 characters is cut to 255, and the zero
  // goes to index 255.
  const unsigned length = name.length() < kActiveLayoutRoom - 1 ? name.length() : kActiveLayoutRoom - 1;
  for (unsigned i = 0; i < length; ++i)
    buffer[i] = name[i];
  buffer[length] = 0;
  return buffer;
}

QVDbObjectId QVDbDatabase::getActiveLayoutBTRId(const QVDbDatabase*) const {
  QV_NOT_IMPLEMENTED("getActiveLayoutBTRId");
}

QVDbObjectId QVDbDatabase::paperSpaceVportId() const { QV_NOT_IMPLEMENTED("paperSpaceVportId"); }

QVDbObjectId QVDbDatabase::currentSpaceId() const { QV_NOT_IMPLEMENTED("currentSpaceId"); }

QVDbObjectId QVDbDatabase::currentLayoutId() const {
  return QVDbLayoutBlocks::current().layoutId(getActiveLayoutBTRId());
}

QVDB::ErrorStatus QVDbDatabase::setCurrentLayout(QVDbObjectId layoutId) {
  // Without a current layout the null id names none either.
  if (layoutId.isNull())
    return QVDB::eSetFailed;
  // Switches nothing: it succeeds only if the given layout is already the current one.
  return layoutId == currentLayoutId() ? QVDB::eOk : QVDB::eSetFailed;
}

QVDB::ErrorStatus QVDbDatabase::createLayout(const wchar_t*, QVDbObjectId&, QVDbObjectId*) {
  QV_NOT_IMPLEMENTED("createLayout");
}
