// OdDbLinetypeTableRecord: the facade's wrapper of the engine's QVDbLinetypeTableRecord.
#pragma once

#include <QV/Wrapper/OdDbSymbolTableRecord.h>

class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord)
};

using OdDbLinetypeTableRecordPtr = OdSmartPtr<OdDbLinetypeTableRecord>;
