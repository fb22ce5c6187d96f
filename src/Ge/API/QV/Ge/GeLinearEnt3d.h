// QVGeLinearEnt3d: the public base of straight space curves.
#pragma once

#include <QV/Ge/GeCurve3d.h>
#include <QV/Ge/GeVector3d.h>

class QVGePlanarEnt;

class QVGeLinearEnt3d : public QVGeCurve3d {
 public:
  QVGePoint3d pointOnLine() const;
  // Unit length; a zero-length direction as it is.
  QVGeVector3d direction() const;
  // Segments must contain the crossing; collinear entities meet only where
  // they touch end to end.
  bool intersectWith(const QVGeLinearEnt3d& other, QVGePoint3d& point, const QVGeTol& tol = QVGeContext::gTol) const;
  bool intersectWith(const QVGePlanarEnt& plane, QVGePoint3d& point, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isParallelTo(const QVGeLinearEnt3d& other, const QVGeTol& tol = QVGeContext::gTol) const;
  // The direction is perpendicular to the plane's normal.
  bool isParallelTo(const QVGePlanarEnt& plane, const QVGeTol& tol = QVGeContext::gTol) const;

 protected:
  QVGeLinearEnt3d() = default;
  QVGeLinearEnt3d(const QVGeLinearEnt3d& other) = default;
};
