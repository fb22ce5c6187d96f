#include "GeSplineEnt3dImpl.h"

#include "GeErrors.h"

#include <stdexcept>

QVGe::EntityId QVGeSplineEnt3dImpl::type() const { return QVGe::kSplineEnt3d; }

bool QVGeSplineEnt3dImpl::isPeriodic(double& period) const {
  if (!m_periodic)
    return false;
  period = endParam() - startParam();
  return true;
}

double QVGeSplineEnt3dImpl::length(double from, double to, double tol) const {
  return QVGeCurve3dImpl::length(from, to, tol);
}

int QVGeSplineEnt3dImpl::numControlPoints() const { qvGeThisNotImplemented(); }

int QVGeSplineEnt3dImpl::numKnots() const { return m_knots.length(); }

const QVGeKnotVector& QVGeSplineEnt3dImpl::knots() const { return m_knots; }

int QVGeSplineEnt3dImpl::degree() const { qvGeThisNotImplemented(); }

bool QVGeSplineEnt3dImpl::isRational() const { qvGeThisNotImplemented(); }

double QVGeSplineEnt3dImpl::startParam() const { return m_interval.lowerBound(); }

double QVGeSplineEnt3dImpl::endParam() const { return m_interval.upperBound(); }

bool QVGeSplineEnt3dImpl::hasFitData() const { qvGeThisNotImplemented(); }

QVGePoint3d QVGeSplineEnt3dImpl::controlPointAt(int) const { qvGeThisNotImplemented(); }

double QVGeSplineEnt3dImpl::knotAt(int index) const {
  if (index < 0 || index >= numKnots())
    throw std::logic_error(QVGeMessages::kInvalidIndex);
  // A derived count may exceed the stored knots.
  if (index >= m_knots.length())
    throw std::out_of_range(QVGeMessages::kOutOfRange);
  return m_knots[index];
}

QVGeSplineEnt3dImpl& QVGeSplineEnt3dImpl::setKnotAt(int index, double value) {
  if (index < 0 || index >= numKnots())
    throw std::logic_error(QVGeMessages::kInvalidIndex);
  if (index >= m_knots.length())
    throw std::out_of_range(QVGeMessages::kOutOfRange);
  m_knots[index] = value;
  return *this;
}

QVGePoint3d QVGeSplineEnt3dImpl::startPoint() const { return evalPoint(startParam()); }

QVGePoint3d QVGeSplineEnt3dImpl::endPoint() const { return evalPoint(endParam()); }

int QVGeSplineEnt3dImpl::order() const { return degree() + 1; }

int QVGeSplineEnt3dImpl::continuityAtKnot(int, const QVGeTol&) const { qvGeThisNotImplemented(); }

QVGeSplineEnt3dImpl& QVGeSplineEnt3dImpl::setControlPointAt(int, const QVGePoint3d&) { qvGeThisNotImplemented(); }
