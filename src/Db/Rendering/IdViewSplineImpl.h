// QVIdViewSplineImpl: the documentation-view spline: the spline's data with the
// viewport that shows it, drawn there by its viewport drawing.
#pragma once

#include "Curves/DbSplineImpl.h"
#include "Rendering/IdViewImpl.h"

class QVIdViewSplineImpl : public QVIdViewImpl<QVDbSplineImpl> {
 public:
  QVIdViewSplineImpl();
  ~QVIdViewSplineImpl() override;

  // The curve, and its control frame in the continuous linetype while the
  // drawing shows frames (SPLFRAME); nothing without control points.
  void subViewportDraw(QVGiViewportDraw* draw) override;
};
