// OdDbPolyline: the facade's wrapper of the engine's QVDbPolyline.
#pragma once

#include <QV/Wrapper/OdDbCurve.h>

class OdDbPolyline : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbPolyline, OdDbCurve)
};

using OdDbPolylinePtr = OdSmartPtr<OdDbPolyline>;
