// OdDbRasterImage: the facade's wrapper of the engine's QVDbRasterImage.
#pragma once

#include <QV/Wrapper/OdDbEntity.h>

class OdDbRasterImage : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbRasterImage, OdDbEntity)
};

using OdDbRasterImagePtr = OdSmartPtr<OdDbRasterImage>;
