// QVGeLineSeg3dImpl: the bounded space segment, parameter 0 at its start and 1
// at its end after construction or set.
#pragma once

#include "GeLinearEnt3dImpl.h"

class QVGeLineSeg3dImpl : public QVGeLinearEnt3dImpl {
 public:
  // From (0, 0, 0) to (1, 0, 0).
  QVGeLineSeg3dImpl() = default;
  QVGeLineSeg3dImpl(const QVGePoint3d& start, const QVGePoint3d& end);
  QVGeLineSeg3dImpl(const QVGeLineSeg3dImpl&) = default;
  QVGeLineSeg3dImpl& operator=(const QVGeLineSeg3dImpl& other);

  QVGe::EntityId type() const override;
  using QVGeLinearEnt3dImpl::getInterval;
  void getInterval(QVGeInterval& range) const override;
  void setInterval() override;
  using QVGeLinearEnt3dImpl::isOn;
  // Within the range widened by the vector tolerance.
  bool isOn(double param, const QVGeTol& tol) const override;
  bool hasStartPoint(QVGePoint3d& point) const override;
  bool hasEndPoint(QVGePoint3d& point) const override;
  // Signed: negative when to < from.
  double length(double from, double to, double tol) const override;
  double length(double tol) const override;

  virtual QVGePoint3d startPoint() const;
  virtual QVGePoint3d endPoint() const;
  virtual QVGeLineSeg3dImpl& set(const QVGePoint3d& start, const QVGePoint3d& end);
  virtual QVGeLineSeg3dImpl& set(const QVGePoint3d& point, const QVGeVector3d& direction);

 private:
  double m_lower = 0.0;
  double m_upper = 1.0;
};
