/*
 * Looks up and adds text style records by handing the work to the shared recordAt and addRecord
 * templates, which are told here which wrapper and engine types to use.
 */
#include <QV/Wrapper/OdDbTextStyleTable.h>

#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>

#include "SymbolTableAccess.h"
#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbTextStyleTable, QVDbTextStyleTable)

OdDbTextStyleTableRecord* OdDbTextStyleTable::getAt(const OdString& name, OdDb::OpenMode mode, bool getErased) const {
  return facade::recordAt<OdDbTextStyleTableRecord, QVDbTextStyleTableRecord>(this, name, mode, getErased);
}

OdDbObjectId OdDbTextStyleTable::add(OdDbSymbolTableRecord* record) {
  return facade::addRecord<QVDbTextStyleTable, QVDbTextStyleTableRecord>(this, record);
}
