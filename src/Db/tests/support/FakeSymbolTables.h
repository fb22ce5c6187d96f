// Registered applications, layers and linetypes for the tests, put into the real
// registered-application, layer and linetype tables of the database (each table made
// when the database has none yet).
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>

class QVDbDatabase;

namespace qvtest {

class FakeSymbolTables {
 public:
  FakeSymbolTables();
  FakeSymbolTables(const FakeSymbolTables&) = delete;
  FakeSymbolTables& operator=(const FakeSymbolTables&) = delete;

  // A record of the registered-application table (made when missing).
  QVDbObjectId addRegApp(QVDbDatabase& db, const QVDB::String& name);
  // A record of the layer table (made when missing).
  QVDbObjectId addLayer(QVDbDatabase& db, const QVDB::String& name);
  // A record of the linetype table (made when missing, with its ByBlock and
  // ByLayer records).
  QVDbObjectId addLinetype(QVDbDatabase& db, const QVDB::String& name);
};

}  // namespace qvtest
