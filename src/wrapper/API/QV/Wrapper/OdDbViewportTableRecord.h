// OdDbViewportTableRecord: the facade's wrapper of the engine's QVDbViewportTableRecord.
#pragma once

#include <QV/Wrapper/OdDbAbstractViewTableRecord.h>

class OdDbViewportTableRecord : public OdDbAbstractViewTableRecord {
  OD_WRAPPER_CLASS(OdDbViewportTableRecord, OdDbAbstractViewTableRecord)
};

using OdDbViewportTableRecordPtr = OdSmartPtr<OdDbViewportTableRecord>;
