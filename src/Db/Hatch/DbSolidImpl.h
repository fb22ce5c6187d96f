// QVDbSolidImpl: a 2D solid is a trace under another class: the same
// corners, filing and XML form. Only its drawing differs: the world draw
// answers the extents pass alone and leaves the face to the viewport draw.
#pragma once

#include "Entities/DbTraceImpl.h"

class QVDbSolid;

class QVDbSolidImpl : public QVDbTraceImpl {
 public:
  QVDbSolidImpl();
  ~QVDbSolidImpl() override;

  static QVDbSolidImpl* getImpl(const QVDbSolid* solid);

  // The four corners in corner order.
  const QVGePoint3d* points() const { return &point(0); }

  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;
};
