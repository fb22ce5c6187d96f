// AECIDbEmbeddedRasterImageDef: the facade's wrapper of the engine's QVAECIDbEmbeddedRasterImageDef.
#pragma once

#include <QV/Wrapper/OdDbRasterImageDef.h>
#include <QV/Wrapper/OdResult.h>

#include <cstdint>

class OdStreamBuf;

class AECIDbEmbeddedRasterImageDef : public OdDbRasterImageDef {
  OD_WRAPPER_CLASS(AECIDbEmbeddedRasterImageDef, OdDbRasterImageDef)

 public:
  // Converted.
  int load(bool modified = true) override;
  virtual bool isLoaded() const;

  // Converted. The embedded image as an image file into the stream, which
  // is rewound; without image data the engine's status is outside the table.
  OdResult getRasterImage(OdStreamBuf* stream) const;
  // The size of the file getRasterImage writes.
  std::uint32_t getBufferSize() const;
};

using AECIDbEmbeddedRasterImageDefPtr = OdSmartPtr<AECIDbEmbeddedRasterImageDef>;
