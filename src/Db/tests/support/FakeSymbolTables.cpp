#include "support/FakeSymbolTables.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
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
  db.registerApp(name.c_str());
  return QVSymbolUtilities::getRegAppId(name, &db);
}

QVDbObjectId FakeSymbolTables::addLayer(QVDbDatabase& db, const QVDB::String& name) {
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&db)->header();
  if (header.m_LayerTableId.isNull()) {
    QVDbObjectId tableId;
    db.addAcDbObject(tableId, new QVDbLayerTable);
    header.m_LayerTableId = tableId;
  }
  return QVSymbolUtilities::layerId(&db, name);
}

}  // namespace qvtest
