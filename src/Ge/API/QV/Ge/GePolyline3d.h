// QVGePolyline3d: the space polyline through its fit points, parameterised by
// chord length from the first fit point.
#pragma once

#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeSplineEnt3d.h>

class QVGeKnotVector;

class QVGePolyline3d : public QVGeSplineEnt3d {
 public:
  explicit QVGePolyline3d(const QVGePoint3dArray& points);
  QVGePolyline3d(int count, const QVGePoint3d* points);

  // Not implemented: each logs on channel "dev" and throws.
  QVGePolyline3d(const QVGePolyline3d& other);
  QVGePolyline3d(const QVGeKnotVector& knots, const QVGePoint3dArray& points);
  QVGePolyline3d(const QVGeCurve3d& curve, double approxEps);
  QVGePoint3d fitPointAt(int index) const;
  QVGePolyline3d& operator=(const QVGePolyline3d& other);
};
