#include <QV/Wrapper/OdDbLayerTable.h>

#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>

#include "SymbolTableAccess.h"
#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLayerTable, QVDbLayerTable)

OdDbLayerTableRecord* OdDbLayerTable::getAt(const OdString& name, OdDb::OpenMode mode, bool getErased) const {
  return facade::recordAt<OdDbLayerTableRecord, QVDbLayerTableRecord>(this, name, mode, getErased);
}

OdDbObjectId OdDbLayerTable::add(OdDbSymbolTableRecord* record) {
  return facade::addRecord<QVDbLayerTable, QVDbLayerTableRecord>(this, record);
}
