// OdDbBlockTable: the facade's wrapper of the engine's QVDbBlockTable.
#pragma once

#include <QV/Wrapper/OdDbSymbolTable.h>

class OdDbBlockTable : public OdDbSymbolTable {
  OD_WRAPPER_CLASS(OdDbBlockTable, OdDbSymbolTable)
};

using OdDbBlockTablePtr = OdSmartPtr<OdDbBlockTable>;
