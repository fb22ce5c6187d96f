// The database's layouts: its layout dictionary, the model and paper space
// blocks, and which layout is current.
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbTypedOpen.h>

#include "Database/DatabaseImpl.h"
#include "SymbolTables/LayoutBlocks.h"
#include "SymbolTables/StandardNames.h"

#include <memory>

namespace {

QVDbDatabaseImpl* implOf(const QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

}  // namespace

QVDbObjectId QVDbDatabase::getModelSpaceId() const { return implOf(this)->header().m_ModelSpaceId; }

QVDbObjectId QVDbDatabase::getPaperSpaceId() const { return implOf(this)->header().m_PaperSpaceId; }

QVDbObjectId QVDbDatabase::getLayoutDictionaryId(bool create) {
  QVDbObjectId& cached = implOf(this)->header().m_LayoutDictionaryId;
  if (!cached.isErased())
    return cached;
  auto* root = getNamedObjectsDictionaryId().safeOpenObject<QVDbDictionary>(QVDB::kForRead);
  if (root == nullptr)
    return cached;
  QVDbObjectId found;
  if (root->getAt(QVDB::StandardNames::kAcadLayout, found) == QVDB::eOk)
    cached = found;
  if (cached.isErased() && create) {
    root->upgradeOpen();
    auto dictionary = std::make_unique<QVDbDictionary>();
    cached = root->setAt(QVDB::StandardNames::kAcadLayout, dictionary.get());
    dictionary.release();
  }
  return cached;
}

QVDbObjectId QVDbDatabase::findLayoutNamed(const QVDB::String& name) const {
  const QVDbObjectId dictionaryId = const_cast<QVDbDatabase*>(this)->getLayoutDictionaryId(true);
  auto* dictionary = dictionaryId.openObject<QVDbDictionary>(QVDB::kForRead);
  QVDbObjectId id;
  if (dictionary == nullptr || dictionary->getAt(name.c_str(), id) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

QVDbObjectId QVDbDatabase::getActiveLayoutBTRId() const { return tilemode() ? getModelSpaceId() : getPaperSpaceId(); }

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
  for (; it != nullptr && !it->done(); it->next()) {
    QVDB::String name;
    if (!it->name(name) || it->objectId().openObject(QVDB::kForRead) == nullptr)
      continue;
    if (it->objectId() == layout)
      return name;
  }
  return QVDB::String();
}

QVDbObjectId QVDbDatabase::currentLayoutId() const {
  return QVDbLayoutBlocks::current().layoutId(getActiveLayoutBTRId());
}

QVDB::ErrorStatus QVDbDatabase::setCurrentLayout(QVDbObjectId layoutId) {
  // Without a current layout the null id names none either.
  if (layoutId.isNull())
    return QVDB::eSetFailed;
  return layoutId == currentLayoutId() ? QVDB::eOk : QVDB::eSetFailed;
}

QVDB::ErrorStatus QVDbDatabase::createLayout(const wchar_t*, QVDbObjectId&, QVDbObjectId*) {
  QV_NOT_IMPLEMENTED("createLayout");
}
