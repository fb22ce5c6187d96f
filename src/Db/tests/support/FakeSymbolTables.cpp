/*
 * Puts named records into the symbol tables of a database that may start without them. Each add
 * method first makes sure that its table exists and is known to the database, then returns the id
 * for the name. The class holds no state of its own, so one instance can serve several databases.
 */
#include "support/FakeSymbolTables.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/SymbolUtilities.h>

#include "Database/DatabaseImpl.h"
#include "support/TestObjects.h"

namespace qvtest {

FakeSymbolTables::FakeSymbolTables() { registerObjectClasses(); }

QVDbObjectId FakeSymbolTables::addRegApp(QVDbDatabase& db, const QVDB::String& name) {
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  if (db.regAppTableId().isNull()) {
    QVDbObjectId tableId;
    db.addAcDbObject(tableId, new QVDbRegAppTable);
    impl->setRegAppTableId(tableId);
  }
  // The result is not looked at; the id comes from the lookup by name that follows.
  db.registerApp(name.c_str());
  return QVSymbolUtilities::getRegAppId(name, &db);
}

QVDbObjectId FakeSymbolTables::addLayer(QVDbDatabase& db, const QVDB::String& name) {
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&db)->header();
  // The header id tells whether the table exists, so it must be stored at once or the next call
  // would add a second table.
  if (header.m_LayerTableId.isNull()) {
    QVDbObjectId tableId;
    db.addAcDbObject(tableId, new QVDbLayerTable);
    header.m_LayerTableId = tableId;
  }
  return QVSymbolUtilities::layerId(&db, name);
}

QVDbObjectId FakeSymbolTables::addLinetype(QVDbDatabase& db, const QVDB::String& name) {
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  QVDbDatabaseHeader& header = impl->header();
  const auto add = [&](QVDbLinetypeTable* table, const QVDB::String& recordName) {
    auto* record = new QVDbLinetypeTableRecord;
    record->setName(recordName);
    QVDbObjectId id;
    table->add(id, record);
    return id;
  };
  // A database without the table gives a null pointer here, which leads to the creation below.
  auto* table = dynamic_cast<QVDbLinetypeTable*>(header.m_LinetypeTableId.openObject(QVDB::kForWrite));
  if (table == nullptr) {
    table = new QVDbLinetypeTable;
    QVDbObjectId tableId;
    db.addAcDbObject(tableId, table);
    header.m_LinetypeTableId = tableId;
    // The two built-in records go in and their ids reach the header before the refresh, so that it
    // finds them in place.
    header.m_LinetypeByBlockId = add(table, QVSymbolUtilities::linetypeByBlockName());
    header.m_LinetypeByLayerId = add(table, QVSymbolUtilities::linetypeByLayerName());
    impl->refreshLinetypes(true);
  }
  QVDbObjectId id;
  // Adding a name twice gives the id of the first record, not a duplicate.
  if (table->getAt(name.c_str(), id) != QVDB::eOk)
    id = add(table, name);
  return id;
}

}  // namespace qvtest
