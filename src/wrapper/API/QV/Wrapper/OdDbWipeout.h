// OdDbWipeout: the facade's wrapper of the engine's QVDbWipeout.
#pragma once

#include <QV/Ge/GePoint3dArray.h>
#include <QV/Wrapper/OdDbRasterImage.h>

class OdDbWipeout : public OdDbRasterImage {
  OD_WRAPPER_CLASS(OdDbWipeout, OdDbRasterImage)

 public:
  // The image becomes the square over the points' extents in their plane,
  // its clip boundary the polygon through them. Points without a plane
  // throw and change nothing.
  virtual void setBoundary(const QVGePoint3dArray& points);
};

using OdDbWipeoutPtr = OdSmartPtr<OdDbWipeout>;
