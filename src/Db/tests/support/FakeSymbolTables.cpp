#include "support/FakeSymbolTables.h"

#include <QV/Db/DbDatabase.h>

#include "support/TestObjects.h"

namespace qvtest {

FakeSymbolTables::FakeSymbolTables() {
  registerObjectClasses();
  QVSymbolUtilities::setTableAccess(this);
}

FakeSymbolTables::~FakeSymbolTables() { QVSymbolUtilities::setTableAccess(nullptr); }

void FakeSymbolTables::addTable(QVDbDatabase& db, QVSymbolUtilities::Table table) { m_tables.insert({&db, table}); }

QVDbObjectId FakeSymbolTables::add(QVDbDatabase& db, QVSymbolUtilities::Table table, const QVDB::String& name) {
  addTable(db, table);
  QVDbObjectId id;
  db.addAcDbObject(id, new TestObject);
  m_records.push_back({&db, table, name, id});
  return id;
}

bool FakeSymbolTables::hasTable(const QVDbDatabase* db, QVSymbolUtilities::Table table) const {
  return m_tables.count({db, table}) != 0;
}

bool FakeSymbolTables::getAt(const QVDbDatabase* db, QVSymbolUtilities::Table table, const QVDB::String& name,
                             QVDbObjectId& id) const {
  for (const Record& r : m_records) {
    if (r.db == db && r.table == table && r.name.compareNoCase(name) == 0) {
      id = r.id;
      return true;
    }
  }
  return false;
}

bool FakeSymbolTables::getName(const QVDbObjectId& id, QVDB::String& name) const {
  for (const Record& r : m_records) {
    if (r.id == id) {
      name = r.name;
      return true;
    }
  }
  return false;
}

}  // namespace qvtest
