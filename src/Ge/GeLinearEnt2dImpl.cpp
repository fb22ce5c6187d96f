/*
 * Implements the point-plus-direction form shared by straight planar curves. The stored direction
 * keeps its length because that length sets the parameter scale; code that needs a unit vector
 * normalises a copy. Range and end points come from virtual queries, so the same intersection and
 * interval tests serve bounded and unbounded kinds.
 */
#include "GeLinearEnt2dImpl.h"

#include <QV/Ge/GeIntersectionUtils.h>
#include <QV/Ge/GeMatrix2d.h>

QVGeLinearEnt2dImpl::QVGeLinearEnt2dImpl(const QVGePoint2d& point, const QVGeVector2d& direction)
    : m_point(point), m_direction(direction) {}

QVGeLinearEnt2dImpl& QVGeLinearEnt2dImpl::operator=(const QVGeLinearEnt2dImpl& other) {
  if (this != &other) {
    QVGeCurve2dImpl::operator=(other);
    m_point = other.m_point;
    m_direction = other.m_direction;
  }
  return *this;
}

QVGe::EntityId QVGeLinearEnt2dImpl::type() const { return QVGe::kLinearEnt2d; }

void QVGeLinearEnt2dImpl::transformBy(const QVGeMatrix2d& m) {
  m_point.transformBy(m);
  // The mapped direction is not made unit again, so any scale in the matrix stays in its length.
  m_direction = m * m_direction;
}

void QVGeLinearEnt2dImpl::appendSamplePoints(double from, double to, double, QVGePoint2dArray& points,
                                             QVGeDoubleArray* params) const {
  points.push_back(m_point + m_direction * from);
  points.push_back(m_point + m_direction * to);
  if (params) {
    params->push_back(from);
    params->push_back(to);
  }
}

double QVGeLinearEnt2dImpl::paramOf(const QVGeCurve2d&, const QVGePoint2d& point, const QVGeTol& tol) const {
  return paramOf(point, tol);
}

bool QVGeLinearEnt2dImpl::intersectWith(const QVGeLinearEnt2dImpl& other, QVGePoint2d& point,
                                        const QVGeTol& tol) const {
  // Copies are normalised, since changing m_direction would shift every parameter. The tiny
  // threshold lets very short directions be normalised too.
  QVGeVector2d d1 = m_direction;
  d1.normalizeGetLength(1e-300);
  QVGeVector2d d2 = other.m_direction;
  d2.normalizeGetLength(1e-300);
  bool coincident = false;
  const bool found =
      QVGeIntersectionUtils::intersectLines(m_point, d1, other.m_point, d2, coincident, point, tol);
  if (!coincident)
    return found;
  // An infinite line has no end points: two coincident carriers then share
  // no single point. Its end-point queries would fail as unbounded.
  if (type() == QVGe::kLine2d || other.type() == QVGe::kLine2d)
    return false;
  QVGePoint2d s1, e1, s2, e2;
  if (!hasStartPoint(s1) || !hasEndPoint(e1) || !other.hasStartPoint(s2) || !other.hasEndPoint(e2))
    return false;
  // The sign of c tells which ends may touch without overlap. For (0,0)-(1,0) and (1,0)-(2,0), c
  // is 1 and the end of the first meets the start of the second. Two equal starts with c = 1 mean
  // overlap, so that pair counts only when c is negative.
  const double c = d1.dotProduct(d2);
  const double v = tol.equalVector();
  if (s1.isEqualTo(s2, tol) && c < -v) {
    point = s1;
    return true;
  }
  if (s1.isEqualTo(e2, tol) && c > v) {
    point = s1;
    return true;
  }
  if (e1.isEqualTo(e2, tol) && c < -v) {
    point = e1;
    return true;
  }
  if (e1.isEqualTo(s2, tol) && c > v) {
    point = e1;
    return true;
  }
  return false;
}

double QVGeLinearEnt2dImpl::paramOf(const QVGePoint2d& point, const QVGeTol&) const {
  // With point (1, 0) and direction (2, 0), the point (4, 5) gives 6 / 4 = 1.5.
  return (point - m_point).dotProduct(m_direction) / m_direction.dotProduct(m_direction);
}

bool QVGeLinearEnt2dImpl::isOn(const QVGePoint2d&, const QVGeTol&) const { return false; }

bool QVGeLinearEnt2dImpl::checkInterval(const QVGePoint2d& point, const QVGeTol& tol) const {
  // Starts open on both sides, so a bound restricts the parameter only if getInterval sets it.
  QVGeInterval range(0.0, 0.0, 0.0);
  range.setBoundedAbove(false).setBoundedBelow(false);
  getInterval(range);
  // Only the projection is tested here, so the distance of the point from the line plays no part.
  // The bounds are compared exactly; the tolerance enters through the end-point checks below.
  const double param = paramOf(point, tol);
  if ((!range.isBoundedBelow() || param >= range.lowerBound()) &&
      (!range.isBoundedAbove() || param <= range.upperBound()))
    return true;
  QVGePoint2d end;
  if (hasStartPoint(end) && end.isEqualTo(point, tol))
    return true;
  return hasEndPoint(end) && end.isEqualTo(point, tol);
}

QVGeVector2d QVGeLinearEnt2dImpl::direction() const {
  QVGeVector2d d = m_direction;
  d.normalizeGetLength(1e-300);
  return d;
}
