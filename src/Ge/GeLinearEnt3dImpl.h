// QVGeLinearEnt3dImpl: the data of straight space curves: a point and an
// unnormalised direction, the line being point + t * direction.
#pragma once

#include "GeCurve3dImpl.h"

class QVGeLinearEnt3d;
class QVGePlanarEnt;
class QVGePlanarEntImpl;

class QVGeLinearEnt3dImpl : public QVGeCurve3dImpl {
 public:
  QVGeLinearEnt3dImpl() = default;
  QVGeLinearEnt3dImpl(const QVGePoint3d& point, const QVGeVector3d& direction);
  QVGeLinearEnt3dImpl(const QVGeLinearEnt3dImpl&) = default;
  QVGeLinearEnt3dImpl& operator=(const QVGeLinearEnt3dImpl& other);

  QVGe::EntityId type() const override;
  void evaluate(double param, int derivCount, QVGeVector3d* out) const override;
  using QVGeCurve3dImpl::isOn;
  // Silent 'this' failure: the bounded kinds answer.
  bool isOn(double param, const QVGeTol& tol) const override;
  using QVGeCurve3dImpl::curveClosestPointTo;
  QVGePoint3d curveClosestPointTo(const QVGePoint3d& point, double& param, const QVGeInterval* range,
                                  const QVGeTol& tol) const override;
  using QVGeCurve3dImpl::paramOf;
  double paramOf(const QVGeCurve3d& curve, const QVGePoint3d& point, const QVGeTol& tol) const override;

  // The parameter of the orthogonal projection; 0 for a zero direction.
  virtual double paramOf(const QVGePoint3d& point, const QVGeTol& tol) const;
  virtual bool intersectWith(const QVGeLinearEnt3dImpl& other, QVGePoint3d& point, const QVGeTol& tol) const;
  virtual bool isParallelTo(const QVGeLinearEnt3dImpl& other, const QVGeTol& tol) const;
  // The direction is perpendicular to the plane's normal.
  virtual bool isParallelTo(const QVGePlanarEntImpl& plane, const QVGeTol& tol) const;
  virtual QVGePoint3d pointOnLine() const;
  // The stored direction made unit; a zero-length one as it is.
  virtual QVGeVector3d direction() const;

  // The projection's parameter clamped to range (the own interval when null).
  double paramOf(const QVGePoint3d& point, const QVGeInterval* range, const QVGeTol& tol) const;

  // The public forms.
  static bool intersectWith(const QVGeLinearEnt3d& a, const QVGeLinearEnt3d& b, QVGePoint3d& point,
                            const QVGeTol& tol);
  static bool intersectWith(const QVGeLinearEnt3d& line, const QVGePlanarEnt& plane, QVGePoint3d& point,
                            const QVGeTol& tol);

  const QVGeVector3d& storedDirection() const { return m_direction; }

 protected:
  QVGePoint3d m_point = QVGePoint3d::kOrigin;
  QVGeVector3d m_direction = QVGeVector3d::kXAxis;
};
