// QVIdViewEllipseImpl: the documentation-view ellipse: the ellipse's data with the
// viewport that shows it, drawn there by its viewport drawing.
#pragma once

#include "Curves/DbEllipseImpl.h"
#include "Rendering/IdViewImpl.h"

class QVIdViewEllipseImpl : public QVIdViewImpl<QVDbEllipseImpl> {
 public:
  QVIdViewEllipseImpl();
  ~QVIdViewEllipseImpl() override;

  // One polyline of sample points in the ellipse's own coordinate system.
  void subViewportDraw(QVGiViewportDraw* draw) override;
};
