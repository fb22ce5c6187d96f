// OdDbMLeaderStyle: the facade's wrapper of the engine's QVDbMLeaderStyle.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbMLeaderStyle : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbMLeaderStyle, OdDbObject)
};

using OdDbMLeaderStylePtr = OdSmartPtr<OdDbMLeaderStyle>;
