// OdDbAbstractViewTable: the facade's wrapper of the engine's QVDbAbstractViewTable.
#pragma once

#include <QV/Wrapper/OdDbSymbolTable.h>

class OdDbAbstractViewTable : public OdDbSymbolTable {
  OD_WRAPPER_CONSTRUCTOR(OdDbAbstractViewTable, OdDbSymbolTable)
};

using OdDbAbstractViewTablePtr = OdSmartPtr<OdDbAbstractViewTable>;
