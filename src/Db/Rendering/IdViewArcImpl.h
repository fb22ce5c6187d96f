// QVIdViewArcImpl: the documentation-view arc: the arc's data with the
// viewport that shows it, drawn there by its viewport drawing.
#pragma once

#include "Curves/DbArcImpl.h"
#include "Rendering/IdViewImpl.h"

class QVIdViewArcImpl : public QVIdViewImpl<QVDbArcImpl> {
 public:
  QVIdViewArcImpl();
  ~QVIdViewArcImpl() override;

  // The arc, from its start point, with a sweep brought into one turn.
  void subViewportDraw(QVGiViewportDraw* draw) override;
};
