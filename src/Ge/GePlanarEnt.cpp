/*
 * Gives planar entities their public interface and leaves the geometry to the implementation
 * object behind the handle. Queries such as normal go through held, which finds that object by
 * dynamic_cast and ends in custom_fatal, with the operation's name, when it is of another kind.
 * Assignment uses the plain lookup instead, because a mismatch there has a fallback.
 */
#include <QV/Ge/GePlanarEnt.h>

#include "GePlanarEntImpl.h"

#include <QV/Base/Hooks.h>

namespace {

QVGePlanarEntImpl* planarImpl(QVGeEntity3d* entity) {
  return dynamic_cast<QVGePlanarEntImpl*>(QVGeEntity3dImpl::getImpl(entity));
}

const QVGePlanarEntImpl* planarImpl(const QVGeEntity3d* entity) {
  return dynamic_cast<const QVGePlanarEntImpl*>(QVGeEntity3dImpl::getImpl(entity));
}

// A planar handle without a planar implementation is a programming fault.
const QVGePlanarEntImpl& held(const QVGePlanarEnt* entity, const char* operation) {
  const QVGePlanarEntImpl* impl = planarImpl(entity);
  if (!impl)
    custom_fatal(__FILE__, __LINE__, operation);
  // Relies on custom_fatal not returning, since impl would be null here.
  return *impl;
}

}  // namespace

QVGePlanarEnt::QVGePlanarEnt() = default;

QVGePlanarEnt::QVGePlanarEnt(const QVGePlanarEnt&) : QVGeSurface() {}

QVGePlanarEnt& QVGePlanarEnt::operator=(const QVGePlanarEnt& other) {
  // Any planar kind, planes included, carries the planar data.
  QVGePlanarEntImpl* target = planarImpl(this);
  const QVGePlanarEntImpl* source = planarImpl(&other);
  // Only the planar part is assigned, and the target keeps its own concrete type. When either side
  // fails the test, the general entity assignment below decides.
  if (target && source && target->isKindOf(QVGe::kPlanarEnt) && source->isKindOf(QVGe::kPlanarEnt)) {
    *target = *source;
    return *this;
  }
  QVGeEntity3d::operator=(other);
  return *this;
}

void QVGePlanarEnt::getCoordSystem(QVGePoint3d& origin, QVGeVector3d& xAxis, QVGeVector3d& yAxis) const {
  held(this, "getCoordSystem").getCoordSystem(origin, xAxis, yAxis);
}

QVGeVector3d QVGePlanarEnt::normal() const { return held(this, "normal").normal(); }

void QVGePlanarEnt::get(QVGePoint3d& origin, QVGeVector3d& uAxis, QVGeVector3d& vAxis) const {
  held(this, "get").get(origin, uAxis, vAxis);
}

void QVGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const {
  held(this, "getCoefficients").getCoefficients(a, b, c, d);
}

QVGePoint3d QVGePlanarEnt::pointOnPlane() const { return held(this, "pointOnPlane").pointOnPlane(); }

bool QVGePlanarEnt::isCoplanarTo(const QVGePlanarEnt& other, const QVGeTol& tol) const {
  // Only this handle is resolved here; other is passed on as a handle, not as its implementation.
  return held(this, "isCoplanarTo").isCoplanarTo(other, tol);
}

bool QVGePlanarEnt::project(const QVGePoint3d&, const QVGeVector3d&, QVGePoint3d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("project");
}
