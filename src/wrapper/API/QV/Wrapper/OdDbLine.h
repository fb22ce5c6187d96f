// OdDbLine: the facade's wrapper of the engine's QVDbLine.
#pragma once

#include <QV/Wrapper/OdDbCurve.h>

class OdDbLine : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbLine, OdDbCurve)
};

using OdDbLinePtr = OdSmartPtr<OdDbLine>;
