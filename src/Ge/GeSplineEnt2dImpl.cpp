#include "GeSplineEnt2dImpl.h"

#include "GeErrors.h"

#include <stdexcept>

QVGe::EntityId QVGeSplineEnt2dImpl::type() const { return QVGe::kSplineEnt2d; }

int QVGeSplineEnt2dImpl::degree() const { qvGeThisNotImplemented(); }

bool QVGeSplineEnt2dImpl::isRational() const { qvGeThisNotImplemented(); }

int QVGeSplineEnt2dImpl::numKnots() const { return m_knots.length(); }

int QVGeSplineEnt2dImpl::numControlPoints() const { qvGeThisNotImplemented(); }

double QVGeSplineEnt2dImpl::knotAt(int index) const {
  if (index < 0 || index >= numKnots())
    throw std::runtime_error(QVGeMessages::kInvalidIndex);
  // A derived count may exceed the stored knots.
  if (index >= m_knots.length())
    throw std::out_of_range(QVGeMessages::kOutOfRange);
  return m_knots[index];
}

QVGePoint2d QVGeSplineEnt2dImpl::controlPointAt(int) const { qvGeThisNotImplemented(); }

int QVGeSplineEnt2dImpl::order() const { return degree() + 1; }

const QVGeKnotVector& QVGeSplineEnt2dImpl::knots() const { return m_knots; }

int QVGeSplineEnt2dImpl::continuityAtKnot(int, const QVGeTol&) const { qvGeThisNotImplemented(); }

double QVGeSplineEnt2dImpl::startParam() const { return m_interval.lowerBound(); }

double QVGeSplineEnt2dImpl::endParam() const { return m_interval.upperBound(); }

QVGePoint2d QVGeSplineEnt2dImpl::startPoint() const { return evalPoint(startParam()); }

QVGePoint2d QVGeSplineEnt2dImpl::endPoint() const { return evalPoint(endParam()); }

bool QVGeSplineEnt2dImpl::hasFitData() const { qvGeThisNotImplemented(); }

QVGeSplineEnt2dImpl& QVGeSplineEnt2dImpl::setKnotAt(int index, double value) {
  if (index < 0 || index >= numKnots())
    throw std::runtime_error(QVGeMessages::kInvalidIndex);
  if (index >= m_knots.length())
    throw std::out_of_range(QVGeMessages::kOutOfRange);
  m_knots[index] = value;
  return *this;
}

QVGeSplineEnt2dImpl& QVGeSplineEnt2dImpl::setControlPointAt(int, const QVGePoint2d&) { qvGeThisNotImplemented(); }
