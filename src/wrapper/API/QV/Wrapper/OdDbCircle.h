// OdDbCircle: the facade's wrapper of the engine's QVDbCircle.
#pragma once

#include <QV/Wrapper/OdDbCurve.h>

class OdDbCircle : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbCircle, OdDbCurve)
};

using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;
