// OdDbTextStyleTableRecord: the facade's wrapper of the engine's QVDbTextStyleTableRecord.
#pragma once

#include <QV/Wrapper/OdDbSymbolTableRecord.h>

class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord)
};

using OdDbTextStyleTableRecordPtr = OdSmartPtr<OdDbTextStyleTableRecord>;
