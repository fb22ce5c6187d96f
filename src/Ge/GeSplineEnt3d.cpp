#include <QV/Ge/GeSplineEnt3d.h>

#include "GeSplineEnt3dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

QVGeSplineEnt3dImpl& splineImpl(QVGeSplineEnt3d* spline) {
  auto* impl = dynamic_cast<QVGeSplineEnt3dImpl*>(QVGeCurve3dImpl::getImpl(spline));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeSplineEnt3d");
  return *impl;
}

const QVGeSplineEnt3dImpl& splineImpl(const QVGeSplineEnt3d* spline) {
  return splineImpl(const_cast<QVGeSplineEnt3d*>(spline));
}

}  // namespace

int QVGeSplineEnt3d::numControlPoints() const { return splineImpl(this).numControlPoints(); }

QVGePoint3d QVGeSplineEnt3d::controlPointAt(int index) const { return splineImpl(this).controlPointAt(index); }

const QVGeKnotVector& QVGeSplineEnt3d::knots() const { return splineImpl(this).knots(); }

double QVGeSplineEnt3d::knotAt(int index) const { return splineImpl(this).knotAt(index); }

QVGeSplineEnt3d& QVGeSplineEnt3d::setKnotAt(int index, double value) {
  splineImpl(this).setKnotAt(index, value);
  return *this;
}

bool QVGeSplineEnt3d::isRational() const { return splineImpl(this).isRational(); }

int QVGeSplineEnt3d::degree() const { return splineImpl(this).degree(); }

int QVGeSplineEnt3d::numKnots() const { return splineImpl(this).numKnots(); }

QVGePoint3d QVGeSplineEnt3d::startPoint() const { return splineImpl(this).startPoint(); }

QVGePoint3d QVGeSplineEnt3d::endPoint() const { return splineImpl(this).endPoint(); }

QVGeSplineEnt3d& QVGeSplineEnt3d::setControlPointAt(int, const QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("setControlPointAt");
}
