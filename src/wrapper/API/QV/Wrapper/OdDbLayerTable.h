// OdDbLayerTable: the facade's wrapper of the engine's QVDbLayerTable.
#pragma once

#include <QV/Wrapper/OdDbSymbolTable.h>

class OdDbLayerTable : public OdDbSymbolTable {
  OD_WRAPPER_CLASS(OdDbLayerTable, OdDbSymbolTable)
};

using OdDbLayerTablePtr = OdSmartPtr<OdDbLayerTable>;
