// OdDbLayerTable: the facade's wrapper of the engine's QVDbLayerTable.
#pragma once

#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Wrapper/OdDbSymbolTable.h>

class OdDbLayerTable : public OdDbSymbolTable {
  OD_WRAPPER_CLASS(OdDbLayerTable, OdDbSymbolTable)

 public:
  using OdDbSymbolTable::getAt;
  OdDbLayerTableRecord* getAt(const OdString& name, OdDb::OpenMode mode, bool getErased = false) const override;
  // The record's own id; null when the engine did not take it.
  OdDbObjectId add(OdDbSymbolTableRecord* record) override;
};

using OdDbLayerTablePtr = OdSmartPtr<OdDbLayerTable>;
