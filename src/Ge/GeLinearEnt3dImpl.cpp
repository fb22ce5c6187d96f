/*
 * Implements the point-plus-direction form shared by straight space curves: evaluation,
 * projection, intersection and parallelism. Parameters are measured in units of the stored
 * direction, whereas intersections work with the unit vectors of direction(). An intersection
 * first finds where the carriers meet, then turns that point back into a parameter of each bounded
 * entity to check its range.
 */
#include "GeLinearEnt3dImpl.h"

#include "GeErrors.h"
#include "GePlanarEntImpl.h"

#include <QV/Ge/GeIntersectionUtils.h>
#include <QV/Ge/GeLinearEnt3d.h>

#include <cmath>

QVGeLinearEnt3dImpl::QVGeLinearEnt3dImpl(const QVGePoint3d& point, const QVGeVector3d& direction)
    : m_point(point), m_direction(direction) {}

QVGeLinearEnt3dImpl& QVGeLinearEnt3dImpl::operator=(const QVGeLinearEnt3dImpl& other) {
  if (this != &other) {
    QVGeCurve3dImpl::operator=(other);
    m_point = other.m_point;
    m_direction = other.m_direction;
  }
  return *this;
}

QVGe::EntityId QVGeLinearEnt3dImpl::type() const { return QVGe::kLinearEnt3d; }

void QVGeLinearEnt3dImpl::evaluate(double param, int derivCount, QVGeVector3d* out) const {
  // A null out is accepted and nothing is written. Otherwise it needs room for derivCount + 1
  // vectors, as the position always takes slot 0.
  if (!out)
    return;
  out[0] = (m_point + m_direction * param).asVector();
  if (derivCount >= 1)
    out[1] = m_direction;
  // A straight line has a constant first derivative, so the higher ones are zero.
  for (int k = 2; k <= derivCount; ++k)
    out[k] = QVGeVector3d::kIdentity;
}

bool QVGeLinearEnt3dImpl::isOn(double, const QVGeTol&) const { qvGeThisNotImplemented(); }

QVGePoint3d QVGeLinearEnt3dImpl::curveClosestPointTo(const QVGePoint3d& point, double& param,
                                                     const QVGeInterval* range, const QVGeTol& tol) const {
  // The parameter is clamped before evaluation, so beyond a bounded range the result is the nearer
  // end and param agrees with the returned point.
  param = paramOf(point, range, tol);
  return evalPoint(param);
}

double QVGeLinearEnt3dImpl::paramOf(const QVGeCurve3d&, const QVGePoint3d& point, const QVGeTol& tol) const {
  return paramOf(point, tol);
}

double QVGeLinearEnt3dImpl::paramOf(const QVGePoint3d& point, const QVGeTol& tol) const {
  const double dd = m_direction.dotProduct(m_direction);
  const double v = tol.equalVector();
  // dd is a squared length, hence the squared tolerance. A direction no longer than v gives 0,
  // which avoids dividing by almost nothing.
  if (dd >= -v * v && dd <= v * v)
    return 0.0;
  return (point - m_point).dotProduct(m_direction) / dd;
}

double QVGeLinearEnt3dImpl::paramOf(const QVGePoint3d& point, const QVGeInterval* range, const QVGeTol& tol) const {
  // Declared outside the branch because range may point to it until the function returns.
  QVGeInterval own;
  if (!range) {
    getInterval(own);
    range = &own;
  }
  double param = paramOf(point, tol);
  // A projection at 1.7 on the range 0..1 gives 1, and one at -0.3 gives 0. An open side leaves
  // the value alone.
  if (range->isBoundedAbove() && param > range->upperBound())
    param = range->upperBound();
  if (range->isBoundedBelow() && param < range->lowerBound())
    param = range->lowerBound();
  return param;
}

namespace {

// The end-to-end test of two collinear entities, which meet in one point only
// where they touch without overlapping.
template <class Entity>
bool touchEndToEnd(const Entity& a, const Entity& b, const QVGeVector3d& d1, const QVGeVector3d& d2,
                   QVGePoint3d& point, const QVGeTol& tol) {
  // A template, because it is called with implementation objects and with public entities alike.
  // An entity lacking either end point has no end to touch, so the answer is false.
  QVGePoint3d s1, e1, s2, e2;
  if (!a.hasStartPoint(s1) || !a.hasEndPoint(e1) || !b.hasStartPoint(s2) || !b.hasEndPoint(e2))
    return false;
  // Equal starts or equal ends count only for opposed directions, and an end against a start only
  // for like ones; the other pairings would overlap along a stretch. Segments running 0 to 1 and 2
  // to 1 on one axis have c = -1 and meet at their common end, 1.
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

}  // namespace

bool QVGeLinearEnt3dImpl::intersectWith(const QVGeLinearEnt3dImpl& other, QVGePoint3d& point,
                                        const QVGeTol& tol) const {
  const QVGeVector3d d1 = direction();
  const QVGeVector3d d2 = other.direction();
  bool coincident = false;
  // Kept local so that point stays unchanged unless the result is true.
  QVGePoint3d found;
  if (QVGeIntersectionUtils::intersectLines(pointOnLine(), d1, other.pointOnLine(), d2, coincident, found, tol)) {
    if (coincident)
      return touchEndToEnd(*this, other, d1, d2, point, tol);
    // An infinite line has no range to check. For the rest, paramOf uses the stored direction, so
    // its result is on the same scale as the limits in isOn.
    if (type() != QVGe::kLine3d && !isOn(paramOf(found, tol), tol))
      return false;
    if (other.type() != QVGe::kLine3d && !other.isOn(other.paramOf(found, tol), tol))
      return false;
    point = found;
    return true;
  }
  return false;
}

bool QVGeLinearEnt3dImpl::intersectWith(const QVGeLinearEnt3d& a, const QVGeLinearEnt3d& b, QVGePoint3d& point,
                                        const QVGeTol& tol) {
  // Follows the same steps as the member form above, but through the public interface of both
  // entities. A change to one form usually belongs in the other too.
  const QVGeVector3d d1 = a.direction();
  const QVGeVector3d d2 = b.direction();
  bool coincident = false;
  QVGePoint3d found;
  if (QVGeIntersectionUtils::intersectLines(a.pointOnLine(), d1, b.pointOnLine(), d2, coincident, found, tol)) {
    if (coincident)
      return touchEndToEnd(a, b, d1, d2, point, tol);
    if (a.type() != QVGe::kLine3d && !a.isOn(a.paramOf(found, tol), tol))
      return false;
    if (b.type() != QVGe::kLine3d && !b.isOn(b.paramOf(found, tol), tol))
      return false;
    point = found;
    return true;
  }
  return false;
}

bool QVGeLinearEnt3dImpl::intersectWith(const QVGeLinearEnt3d& line, const QVGePlanarEnt& plane, QVGePoint3d& point,
                                        const QVGeTol& tol) {
  // The plane's implementation does the work and takes the plane as its first argument.
  return QVGePlanarEntImpl::intersectWith(plane, line, point, tol);
}

bool QVGeLinearEnt3dImpl::isParallelTo(const QVGeLinearEnt3dImpl& other, const QVGeTol& tol) const {
  QVGeVector3d u1 = m_direction;
  QVGeVector3d u2 = other.m_direction;
  QVGe::ErrorCondition c1 = QVGe::kOk, c2 = QVGe::kOk;
  u1.normalize(tol, c1);
  u2.normalize(tol, c2);
  // A direction that cannot be normalised within tol is parallel to nothing.
  if (c1 != QVGe::kOk || c2 != QVGe::kOk)
    return false;
  const double v = tol.equalVector();
  // Either sense counts: (2, 0, 0) and (-5, 0, 0) become opposite unit vectors whose sum is zero.
  return (u1 - u2).length() <= v || (u1 + u2).length() <= v;
}

bool QVGeLinearEnt3dImpl::isParallelTo(const QVGePlanarEntImpl& plane, const QVGeTol& tol) const {
  return direction().isPerpendicularTo(plane.normal(), tol);
}

QVGePoint3d QVGeLinearEnt3dImpl::pointOnLine() const { return m_point; }

QVGeVector3d QVGeLinearEnt3dImpl::direction() const {
  // Uses the global tolerance, as the call has none of its own. Callers must expect a vector that
  // is not unit when the stored one is this short.
  if (m_direction.isZeroLength(QVGeContext::gTol))
    return m_direction;
  return m_direction.normal(QVGeContext::gTol);
}
