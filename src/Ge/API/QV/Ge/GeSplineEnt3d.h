// QVGeSplineEnt3d: the public base of space curves defined by knots (NURBS
// curves, polylines).
#pragma once

#include <QV/Ge/GeCurve3d.h>

class QVGeKnotVector;

class QVGeSplineEnt3d : public QVGeCurve3d {
 public:
  int numControlPoints() const;
  QVGePoint3d controlPointAt(int index) const;
  const QVGeKnotVector& knots() const;
  // logic_error "Error_InvalidIndex" outside the knots.
  double knotAt(int index) const;
  QVGeSplineEnt3d& setKnotAt(int index, double value);
  bool isRational() const;
  int degree() const;
  int numKnots() const;
  QVGePoint3d startPoint() const;
  QVGePoint3d endPoint() const;

  // Not implemented: logs on channel "dev" and throws.
  QVGeSplineEnt3d& setControlPointAt(int index, const QVGePoint3d& point);

 protected:
  QVGeSplineEnt3d() = default;
  QVGeSplineEnt3d(const QVGeSplineEnt3d& other) = default;
};
