// QVIdViewCircleImpl: the documentation-view circle: the circle's data with the
// viewport that shows it, drawn there by its viewport drawing.
#pragma once

#include "Curves/DbCircleImpl.h"
#include "Rendering/IdViewImpl.h"

class QVIdViewCircleImpl : public QVIdViewImpl<QVDbCircleImpl> {
 public:
  QVIdViewCircleImpl();
  ~QVIdViewCircleImpl() override;

  // The circle.
  void subViewportDraw(QVGiViewportDraw* draw) override;
};
