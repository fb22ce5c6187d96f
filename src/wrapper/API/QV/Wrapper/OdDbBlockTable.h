// OdDbBlockTable: the facade's wrapper of the engine's QVDbBlockTable.
#pragma once

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbSymbolTable.h>

class OdDbBlockTable : public OdDbSymbolTable {
  OD_WRAPPER_CLASS(OdDbBlockTable, OdDbSymbolTable)

 public:
  using OdDbSymbolTable::getAt;
  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const override;
  OdDbBlockTableRecord* getAt(const OdString& name, OdDb::OpenMode mode, bool getErased = false) const override;
  // The record's own id; null when the engine did not take it.
  OdDbObjectId add(OdDbSymbolTableRecord* record) override;
};

using OdDbBlockTablePtr = OdSmartPtr<OdDbBlockTable>;
