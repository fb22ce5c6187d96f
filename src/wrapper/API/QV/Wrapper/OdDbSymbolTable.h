// OdDbSymbolTable: the facade's wrapper of the engine's QVDbSymbolTable.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbSymbolTable : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbSymbolTable, OdDbObject)
};

using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;
