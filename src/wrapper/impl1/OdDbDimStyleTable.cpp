#include <QV/Wrapper/OdDbDimStyleTable.h>

#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>

#include "SymbolTableAccess.h"
#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbDimStyleTable, QVDbDimStyleTable)

OdDbDimStyleTableRecord* OdDbDimStyleTable::getAt(const OdString& name, OdDb::OpenMode mode, bool getErased) const {
  return facade::recordAt<OdDbDimStyleTableRecord, QVDbDimStyleTableRecord>(this, name, mode, getErased);
}

OdDbObjectId OdDbDimStyleTable::add(OdDbSymbolTableRecord* record) {
  return facade::addRecord<QVDbDimStyleTable, QVDbDimStyleTableRecord>(this, record);
}
