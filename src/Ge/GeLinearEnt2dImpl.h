// QVGeLinearEnt2dImpl: the data of straight planar curves: a point and an
// unnormalised direction, the line being point + t * direction.
#pragma once

#include "GeCurve2dImpl.h"

class QVGeLinearEnt2dImpl : public QVGeCurve2dImpl {
 public:
  QVGeLinearEnt2dImpl() = default;
  QVGeLinearEnt2dImpl(const QVGePoint2d& point, const QVGeVector2d& direction);
  QVGeLinearEnt2dImpl(const QVGeLinearEnt2dImpl&) = default;
  QVGeLinearEnt2dImpl& operator=(const QVGeLinearEnt2dImpl& other);

  QVGe::EntityId type() const override;
  void transformBy(const QVGeMatrix2d& m) override;
  // The points at from and to; approxEps takes no part.
  void appendSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                          QVGeDoubleArray* params) const override;
  double paramOf(const QVGeCurve2d& curve, const QVGePoint2d& point, const QVGeTol& tol) const override;

  // The carriers decide: the crossing may lie outside a segment's range.
  // Collinear entities meet only where they touch end to end.
  virtual bool intersectWith(const QVGeLinearEnt2dImpl& other, QVGePoint2d& point, const QVGeTol& tol) const;
  // The parameter of the orthogonal projection; not finite for a zero direction.
  virtual double paramOf(const QVGePoint2d& point, const QVGeTol& tol) const;
  // False: the concrete kinds answer.
  virtual bool isOn(const QVGePoint2d& point, const QVGeTol& tol) const;
  // The projection's parameter lies in the range, or the point is an end point.
  virtual bool checkInterval(const QVGePoint2d& point, const QVGeTol& tol) const;

  const QVGePoint2d& pointOnLine() const { return m_point; }
  // The stored direction made unit.
  QVGeVector2d direction() const;
  const QVGeVector2d& storedDirection() const { return m_direction; }

 protected:
  QVGePoint2d m_point = QVGePoint2d::kOrigin;
  QVGeVector2d m_direction = QVGeVector2d::kXAxis;
};
