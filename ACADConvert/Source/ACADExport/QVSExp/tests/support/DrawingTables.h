// A new drawing for a test, and what its layer and line-type tables hold.
#pragma once

#include "ExpApp.h"

#include <QV/Db/CmColor.h>
#include <QV/Wrapper/OdDbLayerTable.h>
#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Wrapper/OdDbLinetypeTable.h>
#include <QV/Wrapper/OdDbLinetypeTableRecord.h>
#include <QV/Wrapper/OdDbSymbolTableIterator.h>

#include <string>
#include <vector>

namespace exportcore {

// Creates a drawing database through services it loads itself, and reads names and records back
// from the layer and line type tables. Tests can pass db on to the export; the lookups read the
// tables at the time of the call, so they show what has been added by then.
class NewDrawing {
 public:
  NewDrawing() {
    // The services create the database, so they are loaded first.
    services_.Load();
    db = services_.CreateDatabase();
  }

  // Table must be the class of the table behind tableId, as the cast result is used without a null
  // check. Names come in the iterator's order and are read through the records' common base class,
  // so one loop serves both tables.
  template <class Table>
  std::vector<std::wstring> names(const OdDbObjectId& tableId) const {
    std::vector<std::wstring> found;
    auto table = Table::cast(tableId.safeOpenObject());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      found.emplace_back(OdDbSymbolTableRecord::cast(it->getRecordId().safeOpenObject())->getName().c_str());
    return found;
  }
  std::vector<std::wstring> layers() const { return names<OdDbLayerTable>(db->getLayerTableId()); }
  std::vector<std::wstring> linetypes() const { return names<OdDbLinetypeTable>(db->getLinetypeTableId()); }
  OdDbLayerTableRecordPtr layer(const OdDbObjectId& id) const {
    return OdDbLayerTableRecord::cast(id.safeOpenObject());
  }
  OdDbObjectId layerId(const std::wstring& name) const {
    return OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject())->getAt(OdString(name.c_str()));
  }
  OdDbLinetypeTableRecordPtr linetype(const OdDbObjectId& id) const {
    return OdDbLinetypeTableRecord::cast(id.safeOpenObject());
  }

  OdDbDatabasePtr db;

 private:
  ExpServiceWraper services_;
};

}  // namespace exportcore
