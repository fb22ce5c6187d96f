// AECIDbEmbeddedImageData: the facade's wrapper of the engine's QVAECIDbEmbeddedImageData.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class AECIDbEmbeddedImageData : public OdDbObject {
  OD_WRAPPER_CLASS(AECIDbEmbeddedImageData, OdDbObject)
};

using AECIDbEmbeddedImageDataPtr = OdSmartPtr<AECIDbEmbeddedImageData>;
