// OdDbSpline: the facade's wrapper of the engine's QVDbSpline.
#pragma once

#include <QV/Wrapper/OdDbCurve.h>

class OdDbSpline : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbSpline, OdDbCurve)
};

using OdDbSplinePtr = OdSmartPtr<OdDbSpline>;
