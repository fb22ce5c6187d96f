/*
 * Connects the public point-on-curve entity to an implementation holding a curve pointer and a
 * parameter. Copies get their own implementation but refer to the same curve.
 */
#include <QV/Ge/GePointOnCurve3d.h>

#include "GePointOnCurve3dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

QVGePointOnCurve3dImpl& pointImpl(QVGePointOnCurve3d* point) {
  auto* impl = dynamic_cast<QVGePointOnCurve3dImpl*>(QVGeEntity3dImpl::getImpl(point));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGePointOnCurve3d");
  return *impl;
}

const QVGePointOnCurve3dImpl& pointImpl(const QVGePointOnCurve3d* point) {
  // Dropping const only reuses the lookup above; the result is handed out as const again.
  return pointImpl(const_cast<QVGePointOnCurve3d*>(point));
}

}  // namespace

QVGePointOnCurve3d::QVGePointOnCurve3d() { connectTo(new QVGePointOnCurve3dImpl()); }

QVGePointOnCurve3d::QVGePointOnCurve3d(const QVGeCurve3d& curve, double param) {
  // The curve's address is kept, not a copy, so the curve must outlive the point's use of it.
  connectTo(new QVGePointOnCurve3dImpl(&curve, param));
}

QVGePointOnCurve3d::QVGePointOnCurve3d(const QVGePointOnCurve3d& other) : QVGePointEnt3d() {
  connectTo(new QVGePointOnCurve3dImpl(pointImpl(&other)));
}

QVGePointOnCurve3d& QVGePointOnCurve3d::operator=(const QVGePointOnCurve3d& other) {
  if (this != &other)
    pointImpl(this) = pointImpl(&other);
  return *this;
}

double QVGePointOnCurve3d::parameter() const { return pointImpl(this).parameter(); }
