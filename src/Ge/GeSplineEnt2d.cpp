#include <QV/Ge/GeSplineEnt2d.h>

#include "GeSplineEnt2dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

const QVGeSplineEnt2dImpl& splineImpl(const QVGeSplineEnt2d* spline) {
  const auto* impl = dynamic_cast<const QVGeSplineEnt2dImpl*>(QVGeCurve2dImpl::getImpl(spline));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeSplineEnt2d");
  return *impl;
}

}  // namespace

QVGeSplineEnt2d::QVGeSplineEnt2d() = default;

QVGeSplineEnt2d::QVGeSplineEnt2d(const QVGeSplineEnt2d&) : QVGeCurve2d() {}

int QVGeSplineEnt2d::degree() const { return splineImpl(this).degree(); }

bool QVGeSplineEnt2d::isRational() const { return splineImpl(this).isRational(); }

int QVGeSplineEnt2d::numKnots() const { return splineImpl(this).numKnots(); }

int QVGeSplineEnt2d::numControlPoints() const { return splineImpl(this).numControlPoints(); }

double QVGeSplineEnt2d::knotAt(int index) const { return splineImpl(this).knotAt(index); }

QVGePoint2d QVGeSplineEnt2d::controlPointAt(int index) const { return splineImpl(this).controlPointAt(index); }
