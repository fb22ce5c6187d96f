#include <QV/Wrapper/OdDbLinetypeTable.h>

#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>

#include "SymbolTableAccess.h"
#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLinetypeTable, QVDbLinetypeTable)

OdDbLinetypeTableRecord* OdDbLinetypeTable::getAt(const OdString& name, OdDb::OpenMode mode, bool getErased) const {
  return facade::recordAt<OdDbLinetypeTableRecord, QVDbLinetypeTableRecord>(this, name, mode, getErased);
}

OdDbObjectId OdDbLinetypeTable::add(OdDbSymbolTableRecord* record) {
  return facade::addRecord<QVDbLinetypeTable, QVDbLinetypeTableRecord>(this, record);
}
