// AECIDbEmbeddedRasterImage: the facade's wrapper of the engine's QVAECIDbEmbeddedRasterImage.
#pragma once

#include <QV/Wrapper/OdDbRasterImage.h>

class AECIDbEmbeddedRasterImage : public OdDbRasterImage {
  OD_WRAPPER_CLASS(AECIDbEmbeddedRasterImage, OdDbRasterImage)
};

using AECIDbEmbeddedRasterImagePtr = OdSmartPtr<AECIDbEmbeddedRasterImage>;
