/*
 * Forwards the public plane's operations to the QVGePlaneImpl it is connected to. The constructors
 * create that implementation, and the held helpers fetch it again for each later call, reporting a
 * missing or different one through custom_fatal under the operation's name. Copying a plane copies
 * its implementation, so the two planes can then be changed independently.
 */
#include <QV/Ge/GePlane.h>

#include "GePlaneImpl.h"

#include <QV/Base/Hooks.h>

namespace {

// The dynamic_cast turns an implementation of another kind into null, which callers have to test.
QVGePlaneImpl* planeImpl(QVGeEntity3d* entity) {
  return dynamic_cast<QVGePlaneImpl*>(QVGeEntity3dImpl::getImpl(entity));
}

const QVGePlaneImpl* planeImpl(const QVGeEntity3d* entity) {
  return dynamic_cast<const QVGePlaneImpl*>(QVGeEntity3dImpl::getImpl(entity));
}

QVGePlaneImpl& held(QVGePlane* plane, const char* operation) {
  QVGePlaneImpl* impl = planeImpl(plane);
  if (!impl)
    custom_fatal(__FILE__, __LINE__, operation);
  return *impl;
}

const QVGePlaneImpl& held(const QVGePlane* plane, const char* operation) {
  const QVGePlaneImpl* impl = planeImpl(plane);
  if (!impl)
    custom_fatal(__FILE__, __LINE__, operation);
  return *impl;
}

}  // namespace

QVGePlane::QVGePlane() { connectTo(new QVGePlaneImpl()); }

QVGePlane::QVGePlane(const QVGePlane& other) : QVGePlanarEnt() {
  connectTo(new QVGePlaneImpl(held(&other, "QVGePlane")));
}

QVGePlane::QVGePlane(const QVGePoint3d& origin, const QVGeVector3d& uAxis, const QVGeVector3d& vAxis) {
  connectTo(new QVGePlaneImpl(origin, uAxis, vAxis));
}

QVGePlane::~QVGePlane() = default;

QVGePlane& QVGePlane::operator=(const QVGePlane& other) {
  QVGePlaneImpl* target = planeImpl(this);
  const QVGePlaneImpl* source = planeImpl(&other);
  // Values are copied in place only when both sides report exactly kPlane. A null implementation,
  // or one derived from QVGePlaneImpl that reports another type, goes to the base assignment
  // instead.
  if (target && source && target->type() == QVGe::kPlane && source->type() == QVGe::kPlane) {
    *target = *source;
    return *this;
  }
  QVGeEntity3d::operator=(other);
  return *this;
}

QVGePlane& QVGePlane::set(const QVGePoint3d& origin, const QVGeVector3d& normal) {
  held(this, "set").set(origin, normal);
  return *this;
}

QVGePlane& QVGePlane::set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) {
  held(this, "set").set(p1, p2, p3);
  return *this;
}

QVGePlane& QVGePlane::set(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&) {
  QV_NOT_IMPLEMENTED("set");
}

bool QVGePlane::isOn(const QVGePoint3d& point, const QVGeTol& tol) const {
  // Passing false for known makes the implementation measure the distance.
  return held(this, "isOn").isOn(point, tol, false);
}
