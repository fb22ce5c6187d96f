// Whether anything of a database uses a visual style: the records of its
// view and viewport tables.
#include <QV/Db/DbAbstractViewTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>

#include "Database/DatabaseImpl.h"

#include <memory>

namespace {

bool tableUses(const QVDbObjectId& tableId, const QVDbObjectId& style) {
  auto* table = dynamic_cast<QVDbSymbolTable*>(tableId.openObject());
  if (table == nullptr)
    return false;
  QVDbSymbolTableIterator* raw = nullptr;
  table->newIterator(raw, true, true);
  const std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  for (; it != nullptr && !it->done(); it->step()) {
    QVDbObjectId id;
    if (it->getRecordId(id) != QVDB::eOk)
      continue;
    auto* record = dynamic_cast<QVDbAbstractViewTableRecord*>(id.openObject());
    if (record != nullptr && record->visualStyle() == style)
      return true;
  }
  return false;
}

}  // namespace

bool doesVisualStyleHaveReferences(const QVDbDatabase* database, const QVDbObjectId& style) {
  if (database == nullptr || style.isNull())
    return false;
  const QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(database)->header();
  return tableUses(header.m_ViewTableId, style) || tableUses(header.m_ViewportTableId, style);
}
