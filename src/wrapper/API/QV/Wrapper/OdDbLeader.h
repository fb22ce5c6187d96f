// OdDbLeader: the facade's wrapper of the engine's QVDbLeader.
#pragma once

#include <QV/Wrapper/OdDbCurve.h>

class OdDbLeader : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbLeader, OdDbCurve)
};

using OdDbLeaderPtr = OdSmartPtr<OdDbLeader>;
