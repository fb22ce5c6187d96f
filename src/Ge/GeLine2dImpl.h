// QVGeLine2dImpl: the infinite planar line. It has no parameter range: the
// queries that need one fail as the curve base's.
#pragma once

#include "GeLinearEnt2dImpl.h"

class QVGeLine2dImpl : public QVGeLinearEnt2dImpl {
 public:
  // The x axis.
  QVGeLine2dImpl() = default;
  // Through p1 towards p2.
  QVGeLine2dImpl(const QVGePoint2d& p1, const QVGePoint2d& p2);
  QVGeLine2dImpl(const QVGePoint2d& point, const QVGeVector2d& direction);
  QVGeLine2dImpl(const QVGeLine2dImpl&) = default;
  QVGeLine2dImpl& operator=(const QVGeLine2dImpl&) = default;

  QVGe::EntityId type() const override;
  QVGeEntity2dImpl* copy() const override;
  using QVGeLinearEnt2dImpl::isOn;
  // False for a zero direction; otherwise the point against its projection.
  bool isOn(const QVGePoint2d& point, const QVGeTol& tol) const override;

  QVGeLine2dImpl& set(const QVGePoint2d& point, const QVGeVector2d& direction);
};
