// OdDbCurve: the facade's wrapper of the engine's QVDbCurve.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbCurve : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbCurve, OdDbEntity)
};

using OdDbCurvePtr = OdSmartPtr<OdDbCurve>;
