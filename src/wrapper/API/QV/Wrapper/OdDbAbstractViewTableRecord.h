// OdDbAbstractViewTableRecord: the facade's wrapper of the engine's QVDbAbstractViewTableRecord.
#pragma once

#include <QV/Wrapper/OdDbSymbolTableRecord.h>

class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord)
};

using OdDbAbstractViewTableRecordPtr = OdSmartPtr<OdDbAbstractViewTableRecord>;
