// QVSymbolUtilities: static functions on the names of symbol-table records:
// standard names, ids by name and names by id.
//
// The symbol tables themselves are not part of the library yet. Until they
// are, the functions that need a table reach it through a TableAccess that
// the program installs (the tests install one of their own); without one a
// database has no tables.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>

class QVDbDatabase;

class QVSymbolUtilities {
 public:
  enum Table { kRegAppTable, kLayerTable };

  // What the functions below ask of a database's symbol tables.
  class TableAccess {
   public:
    virtual ~TableAccess() = default;
    virtual bool hasTable(const QVDbDatabase* db, Table table) const = 0;
    // The id of the record `name` (names compare without regard to case);
    // false when the table holds none.
    virtual bool getAt(const QVDbDatabase* db, Table table, const QVDB::String& name, QVDbObjectId& id) const = 0;
    // The name of the record `id`; false when the id is no record.
    virtual bool getName(const QVDbObjectId& id, QVDB::String& name) const = 0;
  };
  // Not owned; null removes it.
  static void setTableAccess(const TableAccess* access);
  // Whether the database has the table (never without a database).
  static bool hasTable(const QVDbDatabase* db, Table table);

  static QVDB::String regAppAcadName();
  static QVDB::String MLineStyleStandardName();

  // The null id without a database; otherwise the id of the record `name` of
  // the database's table: "File needs recovery." when the database has no
  // such table, logic_error "Cannot get RecordId" when it holds no such name.
  static QVDbObjectId getRegAppId(const QVDB::String& name, const QVDbDatabase* db);
  static QVDbObjectId getLayerId(const QVDB::String& name, const QVDbDatabase* db);
  // The name of the symbol-table record `id`; empty when it is none.
  static QVDB::String getSymbolName(const QVDbObjectId& id);
};
