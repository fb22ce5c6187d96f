// OdDbBlockTableRecord: the facade's wrapper of the engine's QVDbBlockTableRecord.
#pragma once

#include <QV/Wrapper/OdDbSymbolTableRecord.h>

class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbBlockTableRecord, OdDbSymbolTableRecord)
};

using OdDbBlockTableRecordPtr = OdSmartPtr<OdDbBlockTableRecord>;
