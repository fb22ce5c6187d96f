#include "support/FakeSymbolTables.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbSymbolTableRecord.h>

#include "Database/DatabaseImpl.h"
#include "support/TestObjects.h"

namespace qvtest {

FakeSymbolTables::FakeSymbolTables() {
  registerObjectClasses();
  QVSymbolUtilities::setLayerTableAccess(this);
}

FakeSymbolTables::~FakeSymbolTables() { QVSymbolUtilities::setLayerTableAccess(nullptr); }

QVDbObjectId FakeSymbolTables::addRegApp(QVDbDatabase& db, const QVDB::String& name) {
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  if (db.regAppTableId().isNull()) {
    QVDbObjectId tableId;
    db.addAcDbObject(tableId, new QVDbRegAppTable);
    impl->setRegAppTableId(tableId);
  }
  db.registerApp(name.c_str());
  return QVSymbolUtilities::getRegAppId(name, &db);
}

QVDbObjectId FakeSymbolTables::addLayer(QVDbDatabase& db, const QVDB::String& name) {
  auto* record = new QVDbSymbolTableRecord;
  record->setName(name);
  QVDbObjectId id;
  db.addAcDbObject(id, record);
  m_layers.push_back({&db, name, id});
  m_withLayers.insert(&db);
  return id;
}

bool FakeSymbolTables::hasLayerTable(const QVDbDatabase* db) const { return m_withLayers.count(db) != 0; }

bool FakeSymbolTables::getAt(const QVDbDatabase* db, const QVDB::String& name, QVDbObjectId& id) const {
  for (const Layer& layer : m_layers) {
    if (layer.db == db && layer.name.compareNoCase(name) == 0) {
      id = layer.id;
      return true;
    }
  }
  return false;
}

}  // namespace qvtest
