// OdGiRasterImageParam: the facade's wrapper of the engine's raster image descriptions.
#pragma once

#include <QV/Wrapper/OdGiRasterImage.h>

class OdGiRasterImageParam : public OdGiRasterImage {
  OD_WRAPPER_CONSTRUCTOR(OdGiRasterImageParam, OdGiRasterImage)

 public:
  OdGiRasterImageParam() = default;
};

using OdGiRasterImageParamPtr = OdSmartPtr<OdGiRasterImageParam>;
