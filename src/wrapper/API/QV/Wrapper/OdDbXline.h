// OdDbXline: the facade's wrapper of the engine's QVDbXline.
#pragma once

#include <QV/Wrapper/OdDbCurve.h>

class OdDbXline : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbXline, OdDbCurve)
};

using OdDbXlinePtr = OdSmartPtr<OdDbXline>;
