/*
 * Public face of the straight space curves. Point, direction and line-to-line parallelism go
 * through linearImpl to the implementation object, while the intersections hand the public objects
 * themselves to static functions of QVGeLinearEnt3dImpl.
 */
#include <QV/Ge/GeLinearEnt3d.h>

#include "GeLinearEnt3dImpl.h"
#include "GePlanarEntImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Ge/GePlanarEnt.h>

namespace {

// Gives a reference, so a failed cast has to stop in custom_fatal first.
const QVGeLinearEnt3dImpl& linearImpl(const QVGeLinearEnt3d* entity) {
  const auto* impl = dynamic_cast<const QVGeLinearEnt3dImpl*>(QVGeCurve3dImpl::getImpl(entity));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeLinearEnt3d");
  return *impl;
}

}  // namespace

QVGePoint3d QVGeLinearEnt3d::pointOnLine() const { return linearImpl(this).pointOnLine(); }

QVGeVector3d QVGeLinearEnt3d::direction() const { return linearImpl(this).direction(); }

bool QVGeLinearEnt3d::intersectWith(const QVGeLinearEnt3d& other, QVGePoint3d& point, const QVGeTol& tol) const {
  return QVGeLinearEnt3dImpl::intersectWith(*this, other, point, tol);
}

bool QVGeLinearEnt3d::intersectWith(const QVGePlanarEnt& plane, QVGePoint3d& point, const QVGeTol& tol) const {
  return QVGeLinearEnt3dImpl::intersectWith(*this, plane, point, tol);
}

bool QVGeLinearEnt3d::isParallelTo(const QVGeLinearEnt3d& other, const QVGeTol& tol) const {
  return linearImpl(this).isParallelTo(linearImpl(&other), tol);
}

bool QVGeLinearEnt3d::isParallelTo(const QVGePlanarEnt& plane, const QVGeTol& tol) const {
  // A line is parallel to a plane when it runs at right angles to the normal; one lying in the
  // plane counts too.
  return direction().isPerpendicularTo(plane.normal(), tol);
}
