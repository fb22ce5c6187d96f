// OdDbArc: the facade's wrapper of the engine's QVDbArc.
#pragma once

#include <QV/Wrapper/OdDbCurve.h>

class OdDbArc : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbArc, OdDbCurve)
};

using OdDbArcPtr = OdSmartPtr<OdDbArc>;
