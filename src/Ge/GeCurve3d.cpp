/*
 * Forwards the calls on a space curve to the implementation object connected to it, so results and
 * failures come from the class of that object. The exceptions are getClosestPointTo and the
 * sampling by count that appends, which report that they are not implemented. Each forwarded call
 * first goes through impl(), which looks the object up again and checks that it is a curve. A
 * derived class therefore has to connect its implementation before it uses these calls.
 */
#include <QV/Ge/GeCurve3d.h>

#include "GeCurve3dImpl.h"

#include <QV/Base/Hooks.h>

QVGeCurve3d::QVGeCurve3d() = default;

// Takes nothing over from the source curve. A derived class has to connect a copy of the
// implementation itself, as the copy constructor of QVGeEllipArc3d does.
QVGeCurve3d::QVGeCurve3d(const QVGeCurve3d&) : QVGeEntity3d() {}

QVGeCurve3dImpl& QVGeCurve3d::impl() {
  QVGeCurve3dImpl* held = QVGeCurve3dImpl::getImpl(this);
  // held is null when no implementation is connected or when it is not a curve. The dereference
  // below relies on custom_fatal not returning.
  if (!held)
    custom_fatal(__FILE__, __LINE__, "QVGeCurve3d");
  return *held;
}

const QVGeCurve3dImpl& QVGeCurve3d::impl() const {
  const QVGeCurve3dImpl* held = QVGeCurve3dImpl::getImpl(this);
  if (!held)
    custom_fatal(__FILE__, __LINE__, "QVGeCurve3d");
  return *held;
}

bool QVGeCurve3d::isClosed(const QVGeTol& tol) const { return impl().isClosed(tol); }

// The curve passes itself along because the implementation's paramOf takes the outer curve as an
// argument, not only the point. area does the same.
double QVGeCurve3d::paramOf(const QVGePoint3d& point, const QVGeTol& tol) const {
  return impl().paramOf(*this, point, tol);
}

bool QVGeCurve3d::hasStartPoint(QVGePoint3d& point) const { return impl().hasStartPoint(point); }

bool QVGeCurve3d::hasEndPoint(QVGePoint3d& point) const { return impl().hasEndPoint(point); }

void QVGeCurve3d::getSamplePoints(int count, QVGePoint3dArray& points) const {
  impl().getSamplePoints(count, points);
}

void QVGeCurve3d::appendSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                                     QVGeDoubleArray* params) const {
  impl().appendSamplePoints(from, to, approxEps, points, params);
}

void QVGeCurve3d::getSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                                  QVGeDoubleArray& params, bool resample) const {
  impl().getSamplePoints(from, to, approxEps, points, params, resample);
}

// A null range stands for the curve's own interval. If the interval used is not bounded, the
// default implementation leaves the arrays empty.
void QVGeCurve3d::getSamplePoints(const QVGeInterval* range, double approxEps, QVGePoint3dArray& points,
                                  QVGeDoubleArray* params) const {
  impl().getSamplePoints(range, approxEps, points, params);
}

bool QVGeCurve3d::area(double from, double to, double& value, const QVGeTol& tol) const {
  return impl().area(*this, from, to, value, tol);
}

bool QVGeCurve3d::isCoplanarWith(const QVGeCurve3d& other, QVGePlane& plane, const QVGeTol& tol) const {
  return impl().isCoplanarWith(other, plane, tol);
}

bool QVGeCurve3d::isPlanar(QVGePlane& plane, const QVGeTol& tol) const { return impl().isPlanar(plane, tol); }

bool QVGeCurve3d::isOn(double param, const QVGeTol& tol) const { return impl().isOn(param, tol); }

QVGePoint3d QVGeCurve3d::evalPoint(double param) const { return impl().evalPoint(param); }

QVGePoint3d QVGeCurve3d::evalPoint(double param, int derivCount, QVGeVector3dArray& derivs) const {
  return impl().evalPoint(param, derivCount, derivs);
}

QVGePoint3d QVGeCurve3d::closestPointTo(const QVGePoint3d& point, const QVGeTol& tol) const {
  return impl().curveClosestPointTo(point, tol);
}

void QVGeCurve3d::getInterval(QVGeInterval& range) const { impl().getInterval(range); }

double QVGeCurve3d::distanceTo(const QVGePoint3d& point, const QVGeTol& tol) const {
  return impl().distanceTo(point, tol);
}

double QVGeCurve3d::paramAtLength(double from, double length, bool forward, double tol) const {
  return impl().paramAtLength(from, length, forward, tol);
}

double QVGeCurve3d::length(double from, double to, double tol) const { return impl().length(from, to, tol); }

void QVGeCurve3d::getClosestPointTo(const QVGeCurve3d&, QVGePointOnCurve3d&, QVGePointOnCurve3d&,
                                    const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("getClosestPointTo");
}

void QVGeCurve3d::appendSamplePoints(int, QVGePoint3dArray&, QVGeDoubleArray*) const {
  QV_NOT_IMPLEMENTED("appendSamplePoints");
}
