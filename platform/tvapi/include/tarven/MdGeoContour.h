// A drawing contour: a curve of the core whose kernel curve is a contour.
#pragma once

#include <gmk/GkContour.h>
#include <tarven/Core2D.h>

class MdGeoContour : public TaCurve {
 public:
  // Takes over the contour.
  MdGeoContour(GkContour* contour, WsStyleId style) : TaCurve(contour, style, ot_curve) {}
  GkContour* GetContour() { return static_cast<GkContour*>(GetCurve()); }
  const GkContour* GetContour() const { return static_cast<const GkContour*>(GetCurve()); }
};
