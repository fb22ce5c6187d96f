// OdDb3dPolyline: the facade's wrapper of the engine's QVDb3dPolyline.
#pragma once

#include <QV/Wrapper/OdDbCurve.h>

class OdDb3dPolyline : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDb3dPolyline, OdDbCurve)
};

using OdDb3dPolylinePtr = OdSmartPtr<OdDb3dPolyline>;
