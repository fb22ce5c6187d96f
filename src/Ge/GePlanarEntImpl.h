// QVGePlanarEntImpl: the data and behaviour of planar entities: an origin, two
// in-plane axes as last set (not necessarily unit or perpendicular), a unit
// normal (zero for a degenerate definition) and an unbounded parameter envelope.
#pragma once

#include "GeSurfaceImpl.h"

#include <QV/Ge/GeInterval.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVGeLinearEnt3d;
class QVGePlanarEnt;

class QVGePlanarEntImpl : public QVGeSurfaceImpl {
 public:
  // Origin and vectors zero.
  QVGePlanarEntImpl() = default;
  QVGePlanarEntImpl(const QVGePlanarEntImpl&) = default;
  QVGePlanarEntImpl& operator=(const QVGePlanarEntImpl&) = default;

  QVGe::EntityId type() const override;
  using QVGeSurfaceImpl::getEnvelope;
  void getEnvelope(QVGeInterval& u, QVGeInterval& v) const override;
  using QVGeSurfaceImpl::project;
  // The foot of the perpendicular; always true.
  bool project(const QVGeSurface& surface, const QVGePoint3d& point, QVGePoint3d& projected,
               const QVGeTol& tol) const override;

  using QVGeSurfaceImpl::isOn;
  // `known` tells that the point is already known to lie in the plane.
  virtual bool isOn(const QVGePoint3d& point, const QVGeTol& tol, bool known) const;
  // Positive on the side the normal points to.
  virtual double signedDistanceTo(const QVGePoint3d& point) const;
  virtual void get(QVGePoint3d& origin, QVGeVector3d& uAxis, QVGeVector3d& vAxis) const;
  virtual void getCoefficients(double& a, double& b, double& c, double& d) const;
  virtual QVGePoint3d pointOnPlane() const;
  virtual bool isCoplanarTo(const QVGePlanarEnt& other, const QVGeTol& tol) const;
  virtual void getCoordSystem(QVGePoint3d& origin, QVGeVector3d& xAxis, QVGeVector3d& yAxis) const;

  QVGePlanarEntImpl& set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3);
  QVGePlanarEntImpl& set(const QVGePoint3d& origin, const QVGeVector3d& uAxis, const QVGeVector3d& vAxis);
  QVGePlanarEntImpl& set(const QVGePoint3d& origin, const QVGeVector3d& normal);

  bool isOnPlane(const QVGePoint3d& point, const QVGeTol& tol) const;
  // The point's coordinates in the frame of the stored axes.
  QVGePoint2d paramOf(const QVGePoint3d& point, const QVGeTol& tol) const;
  QVGeVector3d normal() const { return m_normal; }
  bool project(const QVGePoint3d& point, QVGePoint3d& projected, const QVGeTol& tol) const;

  // The single point where the line meets the planar entity; false for a
  // line parallel to it or lying in it, and for a bounded line that misses it.
  static bool intersectWith(const QVGePlanarEnt& planar, const QVGeLinearEnt3d& line, QVGePoint3d& point,
                            const QVGeTol& tol);

 protected:
  QVGePoint3d m_origin;
  QVGeVector3d m_uAxis;
  QVGeVector3d m_vAxis;
  QVGeVector3d m_normal;
  QVGeInterval m_uInterval;
  QVGeInterval m_vInterval;
};
