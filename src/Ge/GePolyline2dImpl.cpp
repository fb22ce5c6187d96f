#include "GePolyline2dImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeMessages.h>

#include <stdexcept>

QVGePolyline2dImpl::QVGePolyline2dImpl(const QVGeKnotVector& knots, const QVGePoint2dArray& points)
    : m_vertices(points) {
  m_knots = knots;
  m_interval.set(0.0, 0.0);
  m_interval.setBoundedAbove(false).setBoundedBelow(false);
}

QVGePolyline2dImpl::QVGePolyline2dImpl(const QVGePoint2dArray&) { QV_NOT_IMPLEMENTED("QVGePolyline2dImpl"); }

QVGePolyline2dImpl::QVGePolyline2dImpl(const QVGeCurve2dImpl&, double) { QV_NOT_IMPLEMENTED("QVGePolyline2dImpl"); }

QVGe::EntityId QVGePolyline2dImpl::type() const { return QVGe::kPolyline2d; }

QVGeEntity2dImpl* QVGePolyline2dImpl::copy() const { return new QVGePolyline2dImpl(*this); }

bool QVGePolyline2dImpl::isClosed(const QVGeTol& tol) const {
  if (m_vertices.isEmpty())
    return true;
  return m_vertices.first().isEqualTo(m_vertices.last(), tol);
}

int QVGePolyline2dImpl::numControlPoints() const { return static_cast<int>(m_vertices.size()); }

QVGePoint2d QVGePolyline2dImpl::controlPointAt(int index) const {
  if (index < 0 || index >= numControlPoints())
    throw std::runtime_error(QVGeMessages::kInvalidIndex);
  return m_vertices[static_cast<unsigned>(index)];
}

QVGeSplineEnt2dImpl& QVGePolyline2dImpl::setControlPointAt(int index, const QVGePoint2d& point) {
  if (index < 0 || index >= numControlPoints())
    throw std::runtime_error(QVGeMessages::kInvalidIndex);
  m_vertices[static_cast<unsigned>(index)] = point;
  return *this;
}

double QVGePolyline2dImpl::startParam() const {
  if (m_vertices.isEmpty())
    return 0.0;
  QVGeInterval range;
  getInterval(range);
  return range.lowerBound();
}

double QVGePolyline2dImpl::endParam() const {
  if (m_vertices.isEmpty())
    return 0.0;
  QVGeInterval range;
  getInterval(range);
  return range.upperBound();
}

QVGePoint2d QVGePolyline2dImpl::startPoint() const {
  if (m_vertices.isEmpty())
    throw std::runtime_error(QVGeMessages::kInvalidIndex);
  return m_vertices.first();
}

QVGePoint2d QVGePolyline2dImpl::endPoint() const {
  if (m_vertices.isEmpty())
    throw std::runtime_error(QVGeMessages::kInvalidIndex);
  return m_vertices.last();
}
