// QVGeSplineEnt2d: the public base of planar curves defined by knots (NURBS
// curves, segment chains). A usable spline comes from a derived class.
#pragma once

#include <QV/Ge/GeCurve2d.h>

class QVGeSplineEnt2d : public QVGeCurve2d {
 public:
  int degree() const;
  bool isRational() const;
  int numKnots() const;
  int numControlPoints() const;
  // runtime_error "Error_InvalidIndex" outside the knots.
  double knotAt(int index) const;
  // runtime_error "Error_InvalidIndex" outside the control points.
  QVGePoint2d controlPointAt(int index) const;

 protected:
  // The curve base only.
  QVGeSplineEnt2d();
  QVGeSplineEnt2d(const QVGeSplineEnt2d& other);
};
