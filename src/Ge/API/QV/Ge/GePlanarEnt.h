// QVGePlanarEnt: the public planar entity, a plane given by an origin, two
// in-plane axes and a unit normal. Planar objects with an implementation are
// made through QVGePlane.
#pragma once

#include <QV/Ge/GeSurface.h>
#include <QV/Ge/GeVector3d.h>

class QVGePlanarEnt : public QVGeSurface {
 public:
  // Build the entity base only: no implementation is attached.
  QVGePlanarEnt();
  QVGePlanarEnt(const QVGePlanarEnt& other);

  // Copies the planar data when both sides are planar entities of any kind.
  QVGePlanarEnt& operator=(const QVGePlanarEnt& other);

  // The origin and the two axes made unit.
  void getCoordSystem(QVGePoint3d& origin, QVGeVector3d& xAxis, QVGeVector3d& yAxis) const;
  QVGeVector3d normal() const;
  // The origin and the axes as stored.
  void get(QVGePoint3d& origin, QVGeVector3d& uAxis, QVGeVector3d& vAxis) const;
  // a*x + b*y + c*z + d is the signed distance of (x, y, z).
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  QVGePoint3d pointOnPlane() const;
  bool isCoplanarTo(const QVGePlanarEnt& other, const QVGeTol& tol = QVGeContext::gTol) const;

  bool project(const QVGePoint3d& point, const QVGeVector3d& direction, QVGePoint3d& projected,
               const QVGeTol& tol = QVGeContext::gTol) const;
  using QVGeSurface::project;
};
