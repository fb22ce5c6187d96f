// AECIDbEmbeddedRasterImageDef: the facade's wrapper of the engine's QVAECIDbEmbeddedRasterImageDef.
#pragma once

#include <QV/Wrapper/OdDbRasterImageDef.h>

class AECIDbEmbeddedRasterImageDef : public OdDbRasterImageDef {
  OD_WRAPPER_CLASS(AECIDbEmbeddedRasterImageDef, OdDbRasterImageDef)
};

using AECIDbEmbeddedRasterImageDefPtr = OdSmartPtr<AECIDbEmbeddedRasterImageDef>;
