// OdGiRasterImage: the facade's wrapper of the engine's QVGiRasterImage.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdGiRasterImage : public OdRxObject {
  OD_WRAPPER_CLASS(OdGiRasterImage, OdRxObject)
};

using OdGiRasterImagePtr = OdSmartPtr<OdGiRasterImage>;
