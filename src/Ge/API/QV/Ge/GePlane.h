// QVGePlane: the unbounded plane.
#pragma once

#include <QV/Ge/GePlanarEnt.h>

class QVGePlane : public QVGePlanarEnt {
 public:
  // The XY plane.
  QVGePlane();
  QVGePlane(const QVGePlane& other);
  QVGePlane(const QVGePoint3d& origin, const QVGeVector3d& uAxis, const QVGeVector3d& vAxis);
  ~QVGePlane() override;

  // Copies origin, axes and normal when both sides are planes.
  QVGePlane& operator=(const QVGePlane& other);

  // The normal made unit, the axes by the arbitrary-axis rule.
  QVGePlane& set(const QVGePoint3d& origin, const QVGeVector3d& normal);
  // Through three points, the origin at the middle one.
  QVGePlane& set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3);
  QVGePlane& set(const QVGePoint3d& origin, const QVGeVector3d& uAxis, const QVGeVector3d& vAxis);

  // The distance from the plane at most the point tolerance.
  bool isOn(const QVGePoint3d& point, const QVGeTol& tol = QVGeContext::gTol) const;
};
