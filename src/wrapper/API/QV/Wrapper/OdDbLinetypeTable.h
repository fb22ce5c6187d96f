// OdDbLinetypeTable: the facade's wrapper of the engine's QVDbLinetypeTable.
#pragma once

#include <QV/Wrapper/OdDbLinetypeTableRecord.h>
#include <QV/Wrapper/OdDbSymbolTable.h>

class OdDbLinetypeTable : public OdDbSymbolTable {
  OD_WRAPPER_CLASS(OdDbLinetypeTable, OdDbSymbolTable)

 public:
  using OdDbSymbolTable::getAt;
  OdDbLinetypeTableRecord* getAt(const OdString& name, OdDb::OpenMode mode, bool getErased = false) const override;
  // The record's own id; null when the engine did not take it.
  OdDbObjectId add(OdDbSymbolTableRecord* record) override;
};

using OdDbLinetypeTablePtr = OdSmartPtr<OdDbLinetypeTable>;
