// QVDbSolidImpl: a 2D solid is a trace under another class: the same
// corners, filing, XML form and drawing. Every world draw draws its face,
// as a trace's does: what captures world draws alone (a 3D import, say)
// would otherwise get nothing of it.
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
