// QVSymbolUtilities: static functions on the names of symbol-table records:
// standard names, ids by name and names by id.
//
// The layer table is not part of the library yet. Until it is, the lookups
// in it go through a LayerTableAccess that the program installs (the tests
// install one of their own); without one a database has no layer table.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>

class QVDbDatabase;

class QVSymbolUtilities {
 public:
  class LayerTableAccess {
   public:
    virtual ~LayerTableAccess() = default;
    virtual bool hasLayerTable(const QVDbDatabase* db) const = 0;
    // The id of the layer `name` (names compare without regard to case);
    // false when the table holds none.
    virtual bool getAt(const QVDbDatabase* db, const QVDB::String& name, QVDbObjectId& id) const = 0;
  };
  // Not owned; null removes it.
  static void setLayerTableAccess(const LayerTableAccess* access);

  static QVDB::String regAppAcadName();
  static QVDB::String MLineStyleStandardName();

  // The null id without a database; otherwise the id of the record `name`
  // of the database's table: "File needs recovery." when the table does not
  // open, logic_error "Cannot get RecordId" when it holds no such name.
  static QVDbObjectId getRegAppId(const QVDB::String& name, const QVDbDatabase* db);
  static QVDbObjectId getLayerId(const QVDB::String& name, const QVDbDatabase* db);
  // The name of the symbol-table record `id`, erased records included; empty
  // when the id opens no record.
  static QVDB::String getSymbolName(const QVDbObjectId& id);
};
