/*
 * Implements the planar segment as a start point, a direction that spans the whole segment, and a
 * parameter range. Since the direction is not normalised, parameter 0.5 is the middle of a segment
 * from 0 to 1.
 */
#include "GeLineSeg2dImpl.h"

QVGeLineSeg2dImpl::QVGeLineSeg2dImpl(const QVGePoint2d& start, const QVGePoint2d& end)
    : QVGeLinearEnt2dImpl(start, end - start) {}

QVGe::EntityId QVGeLineSeg2dImpl::type() const { return QVGe::kLineSeg2d; }

QVGeEntity2dImpl* QVGeLineSeg2dImpl::copy() const { return new QVGeLineSeg2dImpl(*this); }

void QVGeLineSeg2dImpl::getInterval(QVGeInterval& range) const {
  range.setLower(m_lower);
  range.setUpper(m_upper);
}

// The array out needs derivCount + 1 entries. The parameter is not limited to the range, so values
// beyond it follow the carrier line.
void QVGeLineSeg2dImpl::evaluate(double param, int derivCount, QVGeVector2d* out) const {
  if (!out)
    return;
  out[0] = (m_point + m_direction * param).asVector();
  if (derivCount >= 1)
    out[1] = m_direction;
  for (int k = 2; k <= derivCount; ++k)
    out[k] = QVGeVector2d::kIdentity;
}

// Speed along the segment is constant, so length is proportional to the parameter. From (0, 0) to
// (3, 4), the stretch from 0.25 to 0.75 measures 2.5.
double QVGeLineSeg2dImpl::length(double from, double to, double) const { return m_direction.length() * (to - from); }

double QVGeLineSeg2dImpl::length(double) const { return m_direction.length() * (m_upper - m_lower); }

void QVGeLineSeg2dImpl::setInterval() {
  m_lower = 0.0;
  m_upper = 1.0;
}

bool QVGeLineSeg2dImpl::isOn(const QVGePoint2d& point, const QVGeTol& tol) const {
  // Testing the ends first lets a segment of zero length still accept its own point.
  if (point.isEqualTo(startPoint(), tol) || point.isEqualTo(endPoint(), tol))
    return true;
  if (m_direction.isZeroLength(tol))
    return false;
  const double param = paramOf(point, tol);
  // This slack applies to the parameter, not to a distance: 0.001 on a segment of length 10
  // reaches 0.01 past the end.
  const double v = tol.equalVector();
  return param >= m_lower - v && param <= m_upper + v &&
         point.isEqualTo(m_point + m_direction * param, tol);
}

QVGePoint2d QVGeLineSeg2dImpl::startPoint() const {
  return m_lower == 0.0 ? m_point : evalPoint(m_lower);
}

QVGePoint2d QVGeLineSeg2dImpl::endPoint() const {
  // The end is recomputed from start and direction, so rounding may shift it slightly from the
  // point that was given.
  return m_upper == 1.0 ? m_point + m_direction : evalPoint(m_upper);
}

QVGeLineSeg2dImpl& QVGeLineSeg2dImpl::set(const QVGePoint2d& start, const QVGePoint2d& end) {
  m_point = start;
  m_direction = end - start;
  m_lower = 0.0;
  m_upper = 1.0;
  return *this;
}
