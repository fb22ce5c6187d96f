/*
 * Presents an elliptical arc in space to callers and leaves the geometry to the connected
 * implementation. The constructors connect that object, and every later call reaches it through
 * arcImpl, which checks its class first. Methods that change the arc work on it in place and
 * return the arc itself, so calls can be chained.
 */
#include <QV/Ge/GeEllipArc3d.h>

#include "GeEllipArc3dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

// The cast gives null for a missing implementation or one of another class. As the reference is
// formed right after the check, custom_fatal must not return.
QVGeEllipArc3dImpl& arcImpl(QVGeEllipArc3d* arc) {
  auto* impl = dynamic_cast<QVGeEllipArc3dImpl*>(QVGeCurve3dImpl::getImpl(arc));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeEllipArc3d");
  return *impl;
}

// Casts const away only to share the check above. The result is const again, so callers cannot
// change the arc through it.
const QVGeEllipArc3dImpl& arcImpl(const QVGeEllipArc3d* arc) { return arcImpl(const_cast<QVGeEllipArc3d*>(arc)); }

}  // namespace

QVGeEllipArc3d::QVGeEllipArc3d() { connectTo(new QVGeEllipArc3dImpl()); }

QVGeEllipArc3d::QVGeEllipArc3d(const QVGeEllipArc3d& other) : QVGeCurve3d() {
  // Gives the new arc its own copy of the implementation, since the base class copies nothing from
  // other.
  connectTo(new QVGeEllipArc3dImpl(arcImpl(&other)));
}

QVGeEllipArc3d& QVGeEllipArc3d::set(const QVGePoint3d& center, const QVGeVector3d& majorAxis,
                                    const QVGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAng, double endAng) {
  arcImpl(this).set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
  return *this;
}

QVGePoint3d QVGeEllipArc3d::center() const { return arcImpl(this).center(); }

QVGeVector3d QVGeEllipArc3d::normal() const { return arcImpl(this).normal(); }

QVGeVector3d QVGeEllipArc3d::majorAxis() const { return arcImpl(this).majorAxis(); }

QVGeVector3d QVGeEllipArc3d::minorAxis() const { return arcImpl(this).minorAxis(); }

double QVGeEllipArc3d::majorRadius() const { return arcImpl(this).getMjrRadius(); }

double QVGeEllipArc3d::minorRadius() const { return arcImpl(this).minorRadius(); }

double QVGeEllipArc3d::startAng() const { return arcImpl(this).startAng(); }

double QVGeEllipArc3d::endAng() const { return arcImpl(this).endAng(); }

QVGePoint3d QVGeEllipArc3d::startPoint() const {
  const QVGeEllipArc3dImpl& impl = arcImpl(this);
  // evalPoint takes a curve parameter, hence startParam and not the angle from startAng. endPoint
  // does the same with endParam.
  return impl.evalPoint(impl.startParam());
}

QVGePoint3d QVGeEllipArc3d::endPoint() const {
  const QVGeEllipArc3dImpl& impl = arcImpl(this);
  return impl.evalPoint(impl.endParam());
}

QVGeEllipArc3d& QVGeEllipArc3d::setAngles(double startAng, double endAng) {
  arcImpl(this).setAngles(startAng, endAng);
  return *this;
}

QVGeEllipArc3d& QVGeEllipArc3d::orthogonalizeAxes(const QVGeTol& tol, QVGe::ErrorCondition& condition) {
  // Changes this arc itself. The outcome is handed back through condition, so callers should look
  // at it before they rely on the axes.
  arcImpl(this).orthogonalizeAxes(tol, condition);
  return *this;
}

bool QVGeEllipArc3d::intersectWith(const QVGeLinearEnt3d& line, int& count, QVGePoint3d& p1, QVGePoint3d& p2,
                                   const QVGeTol& tol) const {
  // count, p1 and p2 are passed on by reference and given no values here, so what they hold
  // afterwards depends on the implementation alone.
  return arcImpl(this).intersectWith(line, count, p1, p2, tol);
}

bool QVGeEllipArc3d::intersectWith(const QVGePlanarEnt& plane, int& count, QVGePoint3d& p1, QVGePoint3d& p2,
                                   const QVGeTol& tol) const {
  return arcImpl(this).intersectWith(plane, count, p1, p2, tol);
}
