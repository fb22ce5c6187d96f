// OdDbWipeout: the facade's wrapper of the engine's QVDbWipeout.
#pragma once

#include <QV/Wrapper/OdDbRasterImage.h>

class OdDbWipeout : public OdDbRasterImage {
  OD_WRAPPER_CLASS(OdDbWipeout, OdDbRasterImage)
};

using OdDbWipeoutPtr = OdSmartPtr<OdDbWipeout>;
