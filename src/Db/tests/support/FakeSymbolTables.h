// Registered applications and layers for the tests. Applications go into a
// real registered-application table of the database; layers, whose table the
// library does not have yet, are named records in the database found through
// a name-to-id lookup that the test fills, installed behind
// QVSymbolUtilities for the object's life.
#pragma once

#include <QV/Db/SymbolUtilities.h>

#include <set>
#include <vector>

namespace qvtest {

class FakeSymbolTables : public QVSymbolUtilities::LayerTableAccess {
 public:
  FakeSymbolTables();
  ~FakeSymbolTables() override;
  FakeSymbolTables(const FakeSymbolTables&) = delete;
  FakeSymbolTables& operator=(const FakeSymbolTables&) = delete;

  // A record of the registered-application table (made when missing).
  QVDbObjectId addRegApp(QVDbDatabase& db, const QVDB::String& name);
  // A named record in the database, found as a layer.
  QVDbObjectId addLayer(QVDbDatabase& db, const QVDB::String& name);

  bool hasLayerTable(const QVDbDatabase* db) const override;
  bool getAt(const QVDbDatabase* db, const QVDB::String& name, QVDbObjectId& id) const override;

 private:
  struct Layer {
    const QVDbDatabase* db;
    QVDB::String name;
    QVDbObjectId id;
  };
  std::vector<Layer> m_layers;
  std::set<const QVDbDatabase*> m_withLayers;
};

}  // namespace qvtest
