// OdDbDimStyleTable: the facade's wrapper of the engine's QVDbDimStyleTable.
#pragma once

#include <QV/Wrapper/OdDbSymbolTable.h>

class OdDbDimStyleTable : public OdDbSymbolTable {
  OD_WRAPPER_CLASS(OdDbDimStyleTable, OdDbSymbolTable)
};

using OdDbDimStyleTablePtr = OdSmartPtr<OdDbDimStyleTable>;
