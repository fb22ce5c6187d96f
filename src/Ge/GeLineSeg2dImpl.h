// QVGeLineSeg2dImpl: the bounded planar segment, parameter 0 at its start and
// 1 at its end after construction or set.
#pragma once

#include "GeLinearEnt2dImpl.h"

class QVGeLineSeg2dImpl : public QVGeLinearEnt2dImpl {
 public:
  // From (0, 0) to (1, 0).
  QVGeLineSeg2dImpl() = default;
  QVGeLineSeg2dImpl(const QVGePoint2d& start, const QVGePoint2d& end);
  QVGeLineSeg2dImpl(const QVGeLineSeg2dImpl&) = default;
  QVGeLineSeg2dImpl& operator=(const QVGeLineSeg2dImpl&) = default;

  QVGe::EntityId type() const override;
  QVGeEntity2dImpl* copy() const override;
  void getInterval(QVGeInterval& range) const override;
  void evaluate(double param, int derivCount, QVGeVector2d* out) const override;
  // Signed: negative when to < from.
  double length(double from, double to, double tol) const override;
  double length(double tol) const override;
  void setInterval() override;
  using QVGeLinearEnt2dImpl::isOn;
  // On the carrier within the point tolerance and within the range, or on
  // an end point.
  bool isOn(const QVGePoint2d& point, const QVGeTol& tol) const override;

  virtual QVGePoint2d startPoint() const;
  virtual QVGePoint2d endPoint() const;
  virtual QVGeLineSeg2dImpl& set(const QVGePoint2d& start, const QVGePoint2d& end);

 private:
  double m_lower = 0.0;
  double m_upper = 1.0;
};
