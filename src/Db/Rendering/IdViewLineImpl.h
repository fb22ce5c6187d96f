// QVIdViewLineImpl: the documentation-view line: the line's data with the
// viewport that shows it, drawn there by its viewport drawing.
#pragma once

#include "Curves/DbLineImpl.h"
#include "Rendering/IdViewImpl.h"

class QVIdViewLineImpl : public QVIdViewImpl<QVDbLineImpl> {
 public:
  QVIdViewLineImpl();
  ~QVIdViewLineImpl() override;

  // The line as its own drawing gives it.
  void subViewportDraw(QVGiViewportDraw* draw) override;
};
