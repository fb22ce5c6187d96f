// OdDbTextStyleTable: the facade's wrapper of the engine's QVDbTextStyleTable.
#pragma once

#include <QV/Wrapper/OdDbSymbolTable.h>

class OdDbTextStyleTable : public OdDbSymbolTable {
  OD_WRAPPER_CLASS(OdDbTextStyleTable, OdDbSymbolTable)
};

using OdDbTextStyleTablePtr = OdSmartPtr<OdDbTextStyleTable>;
