// QVGePointOnCurve3d: a point on a space curve, given by its parameter.
#pragma once

#include <QV/Ge/GePointEnt3d.h>

class QVGeCurve3d;

class QVGePointOnCurve3d : public QVGePointEnt3d {
 public:
  // Parameter 0, no curve.
  QVGePointOnCurve3d();
  // The curve is referred to, not copied: it must outlive the point.
  explicit QVGePointOnCurve3d(const QVGeCurve3d& curve, double param = 0.0);
  QVGePointOnCurve3d(const QVGePointOnCurve3d& other);

  QVGePointOnCurve3d& operator=(const QVGePointOnCurve3d& other);

  double parameter() const;
};
