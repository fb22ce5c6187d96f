// OdDbLinetypeTable: the facade's wrapper of the engine's QVDbLinetypeTable.
#pragma once

#include <QV/Wrapper/OdDbSymbolTable.h>

class OdDbLinetypeTable : public OdDbSymbolTable {
  OD_WRAPPER_CLASS(OdDbLinetypeTable, OdDbSymbolTable)
};

using OdDbLinetypeTablePtr = OdSmartPtr<OdDbLinetypeTable>;
