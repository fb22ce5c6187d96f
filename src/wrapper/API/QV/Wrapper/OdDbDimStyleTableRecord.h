// OdDbDimStyleTableRecord: the facade's wrapper of the engine's QVDbDimStyleTableRecord.
#pragma once

#include <QV/Wrapper/OdDbSymbolTableRecord.h>

class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord)
};

using OdDbDimStyleTableRecordPtr = OdSmartPtr<OdDbDimStyleTableRecord>;
