#include <QV/Db/SymbolUtilities.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>

#include <stdexcept>

namespace {

const QVSymbolUtilities::LayerTableAccess* g_pLayerTableAccess = nullptr;

}  // namespace

void QVSymbolUtilities::setLayerTableAccess(const LayerTableAccess* access) { g_pLayerTableAccess = access; }

QVDB::String QVSymbolUtilities::regAppAcadName() { return QVDB::String(L"ACAD"); }

QVDB::String QVSymbolUtilities::MLineStyleStandardName() { return QVDB::String(L"Standard"); }

QVDbObjectId QVSymbolUtilities::getRegAppId(const QVDB::String& name, const QVDbDatabase* db) {
  if (db == nullptr)
    return QVDbObjectId();
  auto* table = dynamic_cast<QVDbSymbolTable*>(db->regAppTableId().safeOpenObject(QVDB::kForRead));
  if (table == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  QVDbObjectId id;
  if (table->getAt(name.c_str(), id, false) != QVDB::eOk)
    throw std::logic_error(QVDB::DbMessages::kCannotGetRecordId);
  return id;
}

QVDbObjectId QVSymbolUtilities::getLayerId(const QVDB::String& name, const QVDbDatabase* db) {
  if (db == nullptr)
    return QVDbObjectId();
  if (g_pLayerTableAccess == nullptr || !g_pLayerTableAccess->hasLayerTable(db))
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  QVDbObjectId id;
  if (!g_pLayerTableAccess->getAt(db, name, id))
    throw std::logic_error(QVDB::DbMessages::kCannotGetRecordId);
  return id;
}

QVDB::String QVSymbolUtilities::getSymbolName(const QVDbObjectId& id) {
  auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead, true));
  return record ? record->getName() : QVDB::String();
}
