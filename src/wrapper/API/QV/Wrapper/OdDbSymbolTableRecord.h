// OdDbSymbolTableRecord: the facade's wrapper of the engine's QVDbSymbolTableRecord.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbSymbolTableRecord : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbSymbolTableRecord, OdDbObject)
};

using OdDbSymbolTableRecordPtr = OdSmartPtr<OdDbSymbolTableRecord>;
