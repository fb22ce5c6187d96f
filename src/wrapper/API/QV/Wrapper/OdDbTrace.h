// OdDbTrace: the facade's wrapper of the engine's QVDbTrace.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbTrace : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbTrace, OdDbEntity)
};

using OdDbTracePtr = OdSmartPtr<OdDbTrace>;
