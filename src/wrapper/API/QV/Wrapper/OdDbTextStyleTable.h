// OdDbTextStyleTable: the facade's wrapper of the engine's QVDbTextStyleTable.
#pragma once

#include <QV/Wrapper/OdDbTextStyleTableRecord.h>
#include <QV/Wrapper/OdDbSymbolTable.h>

class OdDbTextStyleTable : public OdDbSymbolTable {
  OD_WRAPPER_CLASS(OdDbTextStyleTable, OdDbSymbolTable)

 public:
  using OdDbSymbolTable::getAt;
  OdDbTextStyleTableRecord* getAt(const OdString& name, OdDb::OpenMode mode, bool getErased = false) const override;
  // The record's own id; null when the engine did not take it.
  OdDbObjectId add(OdDbSymbolTableRecord* record) override;
};

using OdDbTextStyleTablePtr = OdSmartPtr<OdDbTextStyleTable>;
