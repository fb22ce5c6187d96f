// OdDbDimStyleTable: the facade's wrapper of the engine's QVDbDimStyleTable.
#pragma once

#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
#include <QV/Wrapper/OdDbSymbolTable.h>

class OdDbDimStyleTable : public OdDbSymbolTable {
  OD_WRAPPER_CLASS(OdDbDimStyleTable, OdDbSymbolTable)

 public:
  using OdDbSymbolTable::getAt;
  OdDbDimStyleTableRecord* getAt(const OdString& name, OdDb::OpenMode mode, bool getErased = false) const override;
  // The record's own id; null when the engine did not take it.
  OdDbObjectId add(OdDbSymbolTableRecord* record) override;
};

using OdDbDimStyleTablePtr = OdSmartPtr<OdDbDimStyleTable>;
