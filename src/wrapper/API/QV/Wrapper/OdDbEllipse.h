// OdDbEllipse: the facade's wrapper of the engine's QVDbEllipse.
#pragma once

#include <QV/Wrapper/OdDbCurve.h>

class OdDbEllipse : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbEllipse, OdDbCurve)
};

using OdDbEllipsePtr = OdSmartPtr<OdDbEllipse>;
