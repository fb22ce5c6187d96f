/*
 * Forwards the public arc's calls to an implementation object that each constructor allocates and
 * attaches with connectTo. Most members reach that object through arcImpl, which checks its
 * dynamic type before use. The geometry is held in the implementation, so nothing here has to be
 * kept in step with it, and the setters return *this for chaining. The intersections take another
 * path: static functions of the template that receive the public objects themselves.
 */
#include <QV/Ge/GeCircArc3d.h>

#include "GeCircArc3dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

// The lookup yields the base class, so the cast proves that the attached object really is a
// circular arc. A null pointer or another kind of curve gives null here and goes to custom_fatal
// before the reference is formed.
QVGeCircArc3dImpl& arcImpl(QVGeCircArc3d* arc) {
  auto* impl = dynamic_cast<QVGeCircArc3dImpl*>(QVGeCurve3dImpl::getImpl(arc));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeCircArc3d");
  return *impl;
}

// The const_cast lets one lookup serve both cases; the result is const again, so const members
// cannot alter the arc through it.
const QVGeCircArc3dImpl& arcImpl(const QVGeCircArc3d* arc) { return arcImpl(const_cast<QVGeCircArc3d*>(arc)); }

}  // namespace

QVGeCircArc3d::QVGeCircArc3d() { connectTo(new QVGeCircArc3dImpl()); }

// The base is default-constructed and only the implementation is copied. Each arc thus has its own
// object, and a later setter on one does not reach the other.
QVGeCircArc3d::QVGeCircArc3d(const QVGeCircArc3d& other) : QVGeCurve3d() {
  connectTo(new QVGeCircArc3dImpl(arcImpl(&other)));
}

QVGeCircArc3d::QVGeCircArc3d(const QVGePoint3d& center, const QVGeVector3d& normal, double radius) {
  connectTo(new QVGeCircArc3dImpl(center, normal, radius));
}

QVGeCircArc3d::QVGeCircArc3d(const QVGePoint3d& center, const QVGeVector3d& normal, const QVGeVector3d& refVec,
                             double radius, double startAng, double endAng) {
  connectTo(new QVGeCircArc3dImpl(center, normal, refVec, radius, startAng, endAng, false));
}

// Points that give no circle still produce an arc here, by the fallback in the implementation's
// constructor. The set overloads for three points keep the old arc instead.
QVGeCircArc3d::QVGeCircArc3d(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) {
  connectTo(new QVGeCircArc3dImpl(p1, p2, p3));
}

QVGeCircArc3d& QVGeCircArc3d::set(const QVGePoint3d& center, const QVGeVector3d& normal, double radius) {
  arcImpl(this).set(center, normal, radius, false);
  return *this;
}

QVGeCircArc3d& QVGeCircArc3d::set(const QVGePoint3d& center, const QVGeVector3d& normal, const QVGeVector3d& refVec,
                                  double radius, double startAng, double endAng) {
  arcImpl(this).set(center, normal, refVec, radius, startAng, endAng, false);
  return *this;
}

// The error condition is dropped on this path, so a caller cannot tell that collinear points left
// the arc as it was.
QVGeCircArc3d& QVGeCircArc3d::set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) {
  arcImpl(this).set(p1, p2, p3);
  return *this;
}

QVGeCircArc3d& QVGeCircArc3d::set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3,
                                  QVGe::ErrorCondition& condition) {
  arcImpl(this).set(p1, p2, p3, condition);
  return *this;
}

QVGeCircArc3d& QVGeCircArc3d::set(const QVGeCurve3d& curve1, const QVGeCurve3d& curve2, double radius,
                                  double& param1, double& param2, bool& success) {
  arcImpl(this).set(curve1, curve2, radius, param1, param2, success);
  return *this;
}

QVGeCircArc3d& QVGeCircArc3d::set(const QVGeCurve3d& curve1, const QVGeCurve3d& curve2, const QVGeCurve3d& curve3,
                                  double& param1, double& param2, double& param3, bool& success) {
  arcImpl(this).set(curve1, curve2, curve3, param1, param2, param3, success);
  return *this;
}

QVGePoint3d QVGeCircArc3d::center() const { return arcImpl(this).center(); }

// Computed from the two axes at each call, not stored, so it follows whatever last changed them.
QVGeVector3d QVGeCircArc3d::normal() const { return arcImpl(this).normal(); }

QVGeVector3d QVGeCircArc3d::refVec() const { return arcImpl(this).majorAxis(); }

double QVGeCircArc3d::radius() const { return arcImpl(this).radius(); }

double QVGeCircArc3d::startAng() const { return arcImpl(this).startAng(); }

double QVGeCircArc3d::endAng() const { return arcImpl(this).endAng(); }

QVGePoint3d QVGeCircArc3d::startPoint() const {
  const QVGeCircArc3dImpl& impl = arcImpl(this);
  return impl.evalPoint(impl.startParam());
}

QVGePoint3d QVGeCircArc3d::endPoint() const {
  const QVGeCircArc3dImpl& impl = arcImpl(this);
  return impl.evalPoint(impl.endParam());
}

void QVGeCircArc3d::getGeomExtents(QVGeExtents3d& box) const { arcImpl(this).getGeomExtents(box); }

QVGeCircArc3d& QVGeCircArc3d::setCenter(const QVGePoint3d& center) {
  arcImpl(this).setCenter(center);
  return *this;
}

QVGeCircArc3d& QVGeCircArc3d::setAxes(const QVGeVector3d& refVec, const QVGeVector3d& minorAxis) {
  arcImpl(this).setAxes(refVec, minorAxis);
  return *this;
}

QVGeCircArc3d& QVGeCircArc3d::setAngles(double startAng, double endAng) {
  arcImpl(this).setAngles(startAng, endAng);
  return *this;
}

// The sign has an effect: -2 stores radius 2 and reverses both axes. Passing -2 to set with a
// centre and normal also stores 2 but does not reverse the axes.
QVGeCircArc3d& QVGeCircArc3d::setRadius(double radius) {
  arcImpl(this).setRadius(radius);
  return *this;
}

bool QVGeCircArc3d::intersectWith(const QVGeLinearEnt3d& line, int& count, QVGePoint3d& p1, QVGePoint3d& p2,
                                  const QVGeTol& tol) const {
  return QVGeCircArc3dEllipImpl::intersectWith(*this, line, count, p1, p2, tol);
}

bool QVGeCircArc3d::intersectWith(const QVGeCircArc3d& other, int& count, QVGePoint3d& p1, QVGePoint3d& p2,
                                  const QVGeTol& tol) const {
  return QVGeCircArc3dEllipImpl::intersectWith(*this, other, count, p1, p2, tol);
}
