/*
 * Keeps a segment as the inherited point and unnormalised direction plus a parameter range. The
 * direction spans the whole segment, so parameter t lies at that fraction of the way; lengths, end
 * points and range tests are derived from these four values. Both set forms end in the one that
 * also resets the range to 0..1.
 */
#include "GeLineSeg3dImpl.h"

QVGeLineSeg3dImpl::QVGeLineSeg3dImpl(const QVGePoint3d& start, const QVGePoint3d& end)
    : QVGeLinearEnt3dImpl(start, end - start) {}

QVGeLineSeg3dImpl& QVGeLineSeg3dImpl::operator=(const QVGeLineSeg3dImpl& other) {
  if (this != &other) {
    QVGeLinearEnt3dImpl::operator=(other);
    m_lower = other.m_lower;
    m_upper = other.m_upper;
  }
  return *this;
}

QVGe::EntityId QVGeLineSeg3dImpl::type() const { return QVGe::kLineSeg3d; }

void QVGeLineSeg3dImpl::getInterval(QVGeInterval& range) const {
  range.setLower(m_lower);
  range.setUpper(m_upper);
}

void QVGeLineSeg3dImpl::setInterval() {
  m_lower = 0.0;
  m_upper = 1.0;
}

bool QVGeLineSeg3dImpl::isOn(double param, const QVGeTol& tol) const {
  // The tolerance widens the parameter range, not a distance: with v = 0.001 and a direction of
  // length 100, parameter 1.0005 passes although it lies 0.05 past the end.
  const double v = tol.equalVector();
  return m_lower - v <= param && param <= m_upper + v;
}

bool QVGeLineSeg3dImpl::hasStartPoint(QVGePoint3d& point) const {
  point = startPoint();
  return true;
}

bool QVGeLineSeg3dImpl::hasEndPoint(QVGePoint3d& point) const {
  point = endPoint();
  return true;
}

double QVGeLineSeg3dImpl::length(double from, double to, double) const { return m_direction.length() * (to - from); }

double QVGeLineSeg3dImpl::length(double) const { return m_direction.length() * (m_upper - m_lower); }

// At parameter 0 the stored point is returned as it is, with no evaluation.
QVGePoint3d QVGeLineSeg3dImpl::startPoint() const { return m_lower == 0.0 ? m_point : evalPoint(m_lower); }

QVGePoint3d QVGeLineSeg3dImpl::endPoint() const {
  return m_upper == 1.0 ? m_point + m_direction : evalPoint(m_upper);
}

QVGeLineSeg3dImpl& QVGeLineSeg3dImpl::set(const QVGePoint3d& start, const QVGePoint3d& end) {
  return set(start, end - start);
}

QVGeLineSeg3dImpl& QVGeLineSeg3dImpl::set(const QVGePoint3d& point, const QVGeVector3d& direction) {
  m_point = point;
  m_direction = direction;
  m_lower = 0.0;
  m_upper = 1.0;
  return *this;
}
