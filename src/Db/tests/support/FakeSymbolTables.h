// Registered applications and layers for the tests, behind QVSymbolUtilities
// while the library has no symbol tables: a name-to-id lookup that the test
// fills. Each record is an object of its own in the database, so that its
// handle travels through files like a record's. Installed for the object's
// life.
#pragma once

#include <QV/Db/SymbolUtilities.h>

#include <set>
#include <utility>
#include <vector>

namespace qvtest {

class FakeSymbolTables : public QVSymbolUtilities::TableAccess {
 public:
  FakeSymbolTables();
  ~FakeSymbolTables() override;
  FakeSymbolTables(const FakeSymbolTables&) = delete;
  FakeSymbolTables& operator=(const FakeSymbolTables&) = delete;

  // Gives the database the table (empty).
  void addTable(QVDbDatabase& db, QVSymbolUtilities::Table table);
  // A new record object in the database (and the table, when missing).
  QVDbObjectId add(QVDbDatabase& db, QVSymbolUtilities::Table table, const QVDB::String& name);
  QVDbObjectId addRegApp(QVDbDatabase& db, const QVDB::String& name) {
    return add(db, QVSymbolUtilities::kRegAppTable, name);
  }
  QVDbObjectId addLayer(QVDbDatabase& db, const QVDB::String& name) {
    return add(db, QVSymbolUtilities::kLayerTable, name);
  }

  bool hasTable(const QVDbDatabase* db, QVSymbolUtilities::Table table) const override;
  bool getAt(const QVDbDatabase* db, QVSymbolUtilities::Table table, const QVDB::String& name,
             QVDbObjectId& id) const override;
  bool getName(const QVDbObjectId& id, QVDB::String& name) const override;

 private:
  struct Record {
    const QVDbDatabase* db;
    QVSymbolUtilities::Table table;
    QVDB::String name;
    QVDbObjectId id;
  };
  std::vector<Record> m_records;
  std::set<std::pair<const QVDbDatabase*, QVSymbolUtilities::Table>> m_tables;
};

}  // namespace qvtest
