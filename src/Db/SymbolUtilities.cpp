/*
 * Looks up ids and names of symbol-table records through an access object installed with
 * setTableAccess. While none is installed, hasTable is false, getSymbolName gives an empty string
 * and a lookup by name in a non-null database throws.
 */
#include <QV/Db/SymbolUtilities.h>

#include <QV/Db/DbMessages.h>

#include <stdexcept>

namespace {

// Shared by the functions below and not owned here, so the installed object has to outlive its
// use.
const QVSymbolUtilities::TableAccess* g_pTableAccess = nullptr;

QVDbObjectId idByName(const QVDB::String& name, const QVDbDatabase* db, QVSymbolUtilities::Table table) {
  if (db == nullptr)
    return QVDbObjectId();
  // hasTable is also false without an access object, so the pointer can be used below without
  // another test.
  if (!QVSymbolUtilities::hasTable(db, table))
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  QVDbObjectId id;
  if (!g_pTableAccess->getAt(db, table, name, id))
    throw std::logic_error(QVDB::DbMessages::kCannotGetRecordId);
  return id;
}

}  // namespace

void QVSymbolUtilities::setTableAccess(const TableAccess* access) { g_pTableAccess = access; }

bool QVSymbolUtilities::hasTable(const QVDbDatabase* db, Table table) {
  return db != nullptr && g_pTableAccess != nullptr && g_pTableAccess->hasTable(db, table);
}

QVDB::String QVSymbolUtilities::regAppAcadName() { return QVDB::String(L"ACAD"); }

QVDB::String QVSymbolUtilities::MLineStyleStandardName() { return QVDB::String(L"Standard"); }

QVDbObjectId QVSymbolUtilities::getRegAppId(const QVDB::String& name, const QVDbDatabase* db) {
  return idByName(name, db, kRegAppTable);
}

QVDbObjectId QVSymbolUtilities::getLayerId(const QVDB::String& name, const QVDbDatabase* db) {
  return idByName(name, db, kLayerTable);
}

QVDB::String QVSymbolUtilities::getSymbolName(const QVDbObjectId& id) {
  QVDB::String name;
  if (id.isNull() || g_pTableAccess == nullptr || !g_pTableAccess->getName(id, name))
    return QVDB::String();
  return name;
}
