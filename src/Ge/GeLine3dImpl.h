// QVGeLine3dImpl: the infinite space line, unbounded at both ends.
#pragma once

#include "GeLinearEnt3dImpl.h"

class QVGeLine3dImpl : public QVGeLinearEnt3dImpl {
 public:
  // The x axis.
  QVGeLine3dImpl() = default;
  QVGeLine3dImpl(const QVGePoint3d& point, const QVGeVector3d& direction);
  QVGeLine3dImpl(const QVGeLine3dImpl&) = default;
  QVGeLine3dImpl& operator=(const QVGeLine3dImpl&) = default;

  QVGe::EntityId type() const override;
  using QVGeLinearEnt3dImpl::getInterval;
  void getInterval(QVGeInterval& range) const override;

  virtual QVGeLine3dImpl& set(const QVGePoint3d& point, const QVGeVector3d& direction);
  // Through p1 towards p2.
  virtual QVGeLine3dImpl& set(const QVGePoint3d& p1, const QVGePoint3d& p2);
};
