// OdDbLayerTableRecord: the facade's wrapper of the engine's QVDbLayerTableRecord.
#pragma once

#include <QV/Wrapper/OdDbSymbolTableRecord.h>

class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbLayerTableRecord, OdDbSymbolTableRecord)
};

using OdDbLayerTableRecordPtr = OdSmartPtr<OdDbLayerTableRecord>;
