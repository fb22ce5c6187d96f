// AECIDbEmbeddedImageData: the facade's wrapper of the engine's QVAECIDbEmbeddedImageData.
#pragma once

#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/OdResult.h>

class OdStreamBuf;

class AECIDbEmbeddedImageData : public OdDbObject {
  OD_WRAPPER_CLASS(AECIDbEmbeddedImageData, OdDbObject)

 public:
  // Converted; as AECIDbEmbeddedRasterImageDef::getRasterImage.
  OdResult getRasterImage(OdStreamBuf* stream) const;
};

using AECIDbEmbeddedImageDataPtr = OdSmartPtr<AECIDbEmbeddedImageData>;
