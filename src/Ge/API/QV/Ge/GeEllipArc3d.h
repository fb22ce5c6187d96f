// QVGeEllipArc3d: the elliptical arc or full ellipse in space.
#pragma once

#include <QV/Ge/GeCurve3d.h>
#include <QV/Ge/GeVector3d.h>

class QVGeLinearEnt3d;
class QVGePlanarEnt;

class QVGeEllipArc3d : public QVGeCurve3d {
 public:
  // The unit circle in the XY plane.
  QVGeEllipArc3d();
  QVGeEllipArc3d(const QVGeEllipArc3d& other);

  QVGeEllipArc3d& set(const QVGePoint3d& center, const QVGeVector3d& majorAxis, const QVGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startAng, double endAng);

  QVGePoint3d center() const;
  // Major axis x minor axis.
  QVGeVector3d normal() const;
  QVGeVector3d majorAxis() const;
  QVGeVector3d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  double startAng() const;
  double endAng() const;
  QVGePoint3d startPoint() const;
  QVGePoint3d endPoint() const;
  QVGeEllipArc3d& setAngles(double startAng, double endAng);

  // Replaces skewed axes by the principal ones without moving the curve;
  // kNoPlaneFound, with nothing changed, when the axes span no plane.
  QVGeEllipArc3d& orthogonalizeAxes(const QVGeTol& tol, QVGe::ErrorCondition& condition);

  // Not implemented: each logs on channel "dev" and throws.
  bool intersectWith(const QVGeLinearEnt3d& line, int& count, QVGePoint3d& p1, QVGePoint3d& p2,
                     const QVGeTol& tol = QVGeContext::gTol) const;
  bool intersectWith(const QVGePlanarEnt& plane, int& count, QVGePoint3d& p1, QVGePoint3d& p2,
                     const QVGeTol& tol = QVGeContext::gTol) const;
};
