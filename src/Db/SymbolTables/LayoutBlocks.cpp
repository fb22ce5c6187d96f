/*
 * Answers questions about the blocks of layouts through one replaceable object. Callers reach it
 * by current(), which follows g_current; that pointer starts at the built-in object and install()
 * redirects it. The built-in object lists no entities and finds a block's layout by searching the
 * layout dictionary.
 */
#include "SymbolTables/LayoutBlocks.h"

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbLayout.h>

#include <memory>

namespace {

const QVDbLayoutBlocks g_builtIn;
const QVDbLayoutBlocks* g_current = &g_builtIn;

}  // namespace

bool QVDbLayoutBlocks::entityIds(const QVDbObjectId&, QVDbObjectIdArray&) const { return false; }

// Linear search over the layout dictionary: the first layout naming the block wins, and entries
// that do not open as layouts are passed over.
QVDbObjectId QVDbLayoutBlocks::layoutId(const QVDbObjectId& block) const {
  QVDbDatabase* db = block.database();
  if (block.isNull() || db == nullptr || !db->getNamedObjectsDictionaryId().isValid())
    return QVDbObjectId();
  auto* dictionary = dynamic_cast<QVDbDictionary*>(db->getLayoutDictionaryId(false).openObject(QVDB::kForRead));
  if (dictionary == nullptr)
    return QVDbObjectId();
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; it != nullptr && !it->done(); it->next()) {
    auto* layout = dynamic_cast<QVDbLayout*>(it->objectId().openObject(QVDB::kForRead));
    if (layout != nullptr && layout->getBlockTableRecordId() == block)
      return layout->objectId();
  }
  return QVDbObjectId();
}

void QVDbLayoutBlocks::setLayoutId(const QVDbObjectId& block, const QVDbObjectId& layout) const {
  // A block that opens as some other class is left alone without an error.
  if (auto* record = dynamic_cast<QVDbBlockTableRecord*>(block.safeOpenObject(QVDB::kForWrite)))
    record->setLayoutId(layout);
}

const QVDbLayoutBlocks& QVDbLayoutBlocks::current() { return *g_current; }

// Only the pointer is kept, so the installed object must live until another is installed.
void QVDbLayoutBlocks::install(const QVDbLayoutBlocks* blocks) { g_current = blocks != nullptr ? blocks : &g_builtIn; }
