/*
 * Keeps a circular arc as the ellipse state it inherits: a centre, two perpendicular unit axes,
 * one radius and a parameter range in radians. The set overloads turn centre and angles, a chord
 * with bulge or height, or three points into that state, and the queries derive their results from
 * it. Direction is not stored as a flag: the minor axis lies a quarter turn counter-clockwise or
 * clockwise from the major axis. Intersections are found on full circles and lines, then filtered
 * to the stretch each entity covers.
 */
#include "GeCircArc2dImpl.h"

#include "GeErrors.h"
#include "GeLine2dImpl.h"

#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeIntersectionUtils.h>
#include <QV/Ge/GeLinearEnt2d.h>

#include <cmath>

namespace {

using QVGeEllipseDetail::kPi;
using QVGeEllipseDetail::kTwoPi;

QVGePoint2d midpoint(const QVGePoint2d& a, const QVGePoint2d& b) {
  return QVGePoint2d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
}

}  // namespace

QVGeCircArc2dImpl::QVGeCircArc2dImpl(const QVGePoint2d& center, double radius) {
  m_center = center;
  m_minorRadius = radius;
}

QVGeCircArc2dImpl::QVGeCircArc2dImpl(const QVGePoint2d& center, double radius, double startAng, double endAng,
                                     const QVGeVector2d& refVec, bool isClockWise) {
  set(center, radius, startAng, endAng, refVec, isClockWise);
}

QVGeCircArc2dImpl::QVGeCircArc2dImpl(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3) {
  set(p1, p2, p3);
}

QVGeCircArc2dImpl::QVGeCircArc2dImpl(const QVGePoint2d& start, const QVGePoint2d& end, double value,
                                     bool valueIsHeight) {
  set(start, end, value, valueIsHeight);
}

QVGe::EntityId QVGeCircArc2dImpl::type() const { return QVGe::kCircArc2d; }

QVGeEntity2dImpl* QVGeCircArc2dImpl::copy() const { return new QVGeCircArc2dImpl(*this); }

// Angle times radius, with a sign: radius 2 from 0 to pi/2 gives pi, and the reversed range gives
// -pi. The form below takes the magnitude.
double QVGeCircArc2dImpl::length(double from, double to, double) const { return (to - from) * m_minorRadius; }

double QVGeCircArc2dImpl::length(double) const { return std::fabs(m_endParam - m_startParam) * m_minorRadius; }

// A circle has one radius, kept in m_minorRadius; reading and writing the major radius through
// that field keeps the two from differing.
double QVGeCircArc2dImpl::getMjrRadius() const { return m_minorRadius; }

void QVGeCircArc2dImpl::setMjrRadius(double radius) { m_minorRadius = radius; }

QVGeCircArc2dImpl& QVGeCircArc2dImpl::set(const QVGePoint2d& center, double radius) {
  m_center = center;
  m_majorAxis.set(1.0, 0.0);
  m_minorAxis.set(0.0, 1.0);
  // A negative radius turns both axes by half a turn, so the sense stays counter-clockwise. With
  // radius -2 the circle starts at centre + (-2, 0) and the stored radius is 2.
  if (radius < 0.0) {
    m_majorAxis = -m_majorAxis;
    m_minorAxis = -m_minorAxis;
  }
  m_majorAxis.normalizeGetLength(1e-12);
  m_minorAxis.normalizeGetLength(1e-12);
  m_minorRadius = std::fabs(radius);
  m_angleOffset = 0.0;
  m_startParam = 0.0;
  m_endParam = kTwoPi;
  return *this;
}

// Bulge is the tangent of a quarter of the swept angle, positive for counter-clockwise. From (0,0)
// to (2,0) with bulge 0.5, h is (-1,0), f is 0.75 and v is (-1,-0.75), which gives centre (1,0.75)
// and radius 1.25. Coinciding ends or a negligible bulge leave the arc as it was.
QVGeCircArc2dImpl& QVGeCircArc2dImpl::set(const QVGePoint2d& start, const QVGePoint2d& end, double value,
                                          bool valueIsHeight) {
  if (start.isEqualTo(end, QVGeContext::gTol))
    return *this;
  const QVGeVector2d h = (start - end) / 2.0;
  // h is half the chord, and the arc's height over half the chord is the bulge. The division is
  // reached only for ends that differ by more than the tolerance.
  const double bulge = valueIsHeight ? value / h.length() : value;
  // No arc replaces a straight segment.
  if (!(std::fabs(bulge) > QVGeContext::gTol.equalVector()))
    return *this;
  const double f = (1.0 / bulge - bulge) / 2.0;
  // From the centre to start.
  const QVGeVector2d v = h + QVGeVector2d(-h.y, h.x) * f;
  m_center = start - v;
  m_majorAxis = v;
  m_majorAxis.normalizeGetLength(1e-300);
  m_minorRadius = v.length();
  if (bulge >= -1e-10)
    m_minorAxis.set(-m_majorAxis.y, m_majorAxis.x);
  else
    m_minorAxis.set(m_majorAxis.y, -m_majorAxis.x);
  m_startParam = 0.0;
  m_angleOffset = 0.0;
  // The sweep is stored as a magnitude because the minor axis already carries the sign; the range
  // therefore runs upwards from 0.
  m_endParam = std::fabs(4.0 * std::atan(bulge));
  return *this;
}

QVGeCircArc2dImpl& QVGeCircArc2dImpl::set(const QVGePoint2d& center, double radius, double startAng, double endAng,
                                          const QVGeVector2d& refVec, bool isClockWise) {
  QVGeVector2d ref = refVec;
  QVGe::ErrorCondition ignored = QVGe::kOk;
  // The form with a condition is used because it does not throw; a reference vector too short to
  // normalise is used as it is.
  ref.normalize(QVGeContext::gTol, ignored);
  // The angles are passed on unchanged and the minor axis gives them their sense: for refVec (1,0)
  // and a clockwise arc it is (0,-1), so angle pi/2 lies below the centre.
  const QVGeVector2d minor = isClockWise ? QVGeVector2d(ref.y, -ref.x) : QVGeVector2d(-ref.y, ref.x);
  QVGeCircArc2dEllipImpl::set(center, ref, minor, radius, radius, startAng, endAng, false);
  return *this;
}

QVGeCircArc2dImpl& QVGeCircArc2dImpl::set(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3) {
  QVGe::ErrorCondition condition = QVGe::kOk;
  set(p1, p2, p3, condition);
  if (condition == QVGe::kOk)
    return *this;
  const QVGeVector2d fromLast = p1 - p3;
  const QVGeVector2d fromMiddle = p1 - p2;
  if (fromLast.isZeroLength(QVGeContext::gTol) && fromMiddle.isZeroLength(QVGeContext::gTol)) {
    *this = QVGeCircArc2dImpl();
    return *this;
  }
  // Collinear points get a counter-clockwise half circle from p1 to p3, or to p2 when p3 coincides
  // with p1. For (0,0), (1,0), (4,0), half is (-2,0), so the centre is (2,0), the radius 2, and
  // the arc passes (2,-2), not the middle point.
  const QVGeVector2d half = (fromLast.isZeroLength(QVGeContext::gTol) ? fromMiddle : fromLast) / 2.0;
  return set(p1 - half, half.length(), 0.0, kPi, half, false);
}

QVGeCircArc2dImpl& QVGeCircArc2dImpl::set(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3,
                                          QVGe::ErrorCondition& condition) {
  const QVGeVector2d d1 = p2 - p1;
  const QVGeVector2d d2 = p3 - p2;
  // The centre is where the perpendicular bisectors of p1p2 and p2p3 meet. If they do not meet,
  // the function returns before any member is written.
  const QVGeLine2dImpl bisector1(midpoint(p1, p2), QVGeVector2d(-d1.y, d1.x));
  const QVGeLine2dImpl bisector2(midpoint(p2, p3), QVGeVector2d(-d2.y, d2.x));
  QVGePoint2d center;
  if (!bisector1.intersectWith(bisector2, center, QVGeContext::gTol)) {
    condition = QVGe::kCollinearPoints;
    return *this;
  }
  m_center = center;
  m_startParam = 0.0;
  const QVGeVector2d u = p1 - m_center;
  m_minorRadius = u.length();
  m_majorAxis = u;
  m_majorAxis.normalizeGetLength(1e-300);
  // The sense: +1 when the points run counter-clockwise.
  const double turn = (p1 - p3).crossProduct(p2 - p1);
  const double sense = turn > 0.0 ? 1.0 : (turn < 0.0 ? -1.0 : 0.0);
  // Turning the minor axis with the sense makes parameters grow from p1 through p2 towards p3.
  m_minorAxis.set(-sense * m_majorAxis.y, sense * m_majorAxis.x);
  const QVGeVector2d w = p3 - m_center;
  const double across = std::fabs(w.crossProduct(m_majorAxis));
  const double along = w.dotProduct(m_majorAxis);
  const double alpha = (across == 0.0 && along == 0.0) ? 0.0 : std::atan2(across, along);
  // alpha is the unsigned angle from p1 to p3, at most pi, so a sweep past half a turn needs its
  // complement. For (1,0), (0,1), (0,-1) about the origin, alpha is pi/2 but p3 lies on the
  // negative side, giving 3pi/2.
  m_endParam = sense * m_majorAxis.crossProduct(w) < 0.0 ? kTwoPi - alpha : alpha;
  m_angleOffset = 0.0;
  condition = QVGe::kOk;
  return *this;
}

QVGeCircArc2dImpl& QVGeCircArc2dImpl::set(const QVGeCurve2d&, const QVGeCurve2d&, const QVGeCurve2d&, double&,
                                          double&, double&, bool&) {
  qvGeThisNotImplemented();
}

bool QVGeCircArc2dImpl::intersectWith(const QVGeLinearEnt2d& line, int& count, QVGePoint2d& p1, QVGePoint2d& p2,
                                      const QVGeTol& tol) const {
  const auto* lineImpl = dynamic_cast<const QVGeLinearEnt2dImpl*>(QVGeCurve2dImpl::getImpl(&line));
  QVGePoint2d points[2];
  QVGePoint2d tangentPoint;
  bool tangent = false;
  int found = 0;
  QVGeIntersectionUtils::intersectLineCircle2d(line.pointOnLine(), line.direction(), m_center, m_minorRadius,
                                               &tangentPoint, tangent, points, found, tol);
  // A tangent line yields one point, which replaces whatever the candidate array holds.
  if (tangent) {
    points[0] = tangentPoint;
    found = 1;
  }
  count = 0;
  if (found < 1)
    return false;
  const bool infinite = line.type() == QVGe::kLine2d;
  QVGePoint2d kept[2];
  for (int i = 0; i < found && i < 2; ++i) {
    // Candidates come from the unbounded line and the full circle, so each must also lie on this
    // arc and, unless the entity is an infinite line, on the entity itself.
    if ((infinite || (lineImpl && lineImpl->isOn(points[i], tol))) && isOn(points[i], tol))
      kept[count++] = points[i];
  }
  // Survivors are packed from the front: if just the second candidate passes, it is returned in
  // p1. Outputs beyond count are not written.
  if (count >= 1)
    p1 = kept[0];
  if (count == 2)
    p2 = kept[1];
  return count > 0;
}

bool QVGeCircArc2dImpl::intersectWith(const QVGeCircArc2d& other, int& count, QVGePoint2d& p1, QVGePoint2d& p2,
                                      const QVGeTol& tol) const {
  const auto* otherImpl = dynamic_cast<const QVGeCircArc2dImpl*>(QVGeCurve2dImpl::getImpl(&other));
  QVGePoint2d points[2];
  int found = 0;
  bool coincident = false;
  const QVGeVector2d otherRef = other.refVec();
  QVGeIntersectionUtils::intersectCircles(m_center, m_majorAxis, m_minorAxis, m_minorRadius, other.center(),
                                          otherRef, QVGeVector2d(-otherRef.y, otherRef.x), other.radius(), points,
                                          found, coincident, tol);
  count = 0;
  if (found < 1)
    return false;
  QVGePoint2d kept[2];
  for (int i = 0; i < found && i < 2; ++i) {
    // The points belong to the full circles, so one is kept only if both arcs contain it within
    // tol.
    if (otherImpl && otherImpl->isOn(points[i], tol) && isOn(points[i], tol))
      kept[count++] = points[i];
  }
  if (count >= 1)
    p1 = kept[0];
  if (count == 2)
    p2 = kept[1];
  return count > 0;
}

// Derived from the axes, so any code that writes just one axis can change the answer; negating
// both, as setRadius does, cannot.
bool QVGeCircArc2dImpl::isClockWise() const { return m_majorAxis.crossProduct(m_minorAxis) < 0.0; }

double QVGeCircArc2dImpl::startAngFromXAxis() const {
  // The reference vector's angle in the arc's own sense: a clockwise arc
  // measures clockwise from the X axis, as its angles run.
  double reference = m_majorAxis.angle();
  // For a clockwise arc with major axis (0,1), pi/2 becomes 3pi/2. Zero is skipped because it
  // would turn into a full turn.
  if (isClockWise() && reference != 0.0)
    reference = kTwoPi - reference;
  double t = reference + m_angleOffset + m_startParam;
  // Wraps into one turn, negative values included: -pi/2 has floor -1, so a turn is added and
  // 3pi/2 results.
  t -= std::floor(t / kTwoPi) * kTwoPi;
  return t;
}

// Not wrapped, so that end minus start stays the sweep: a start of 3pi/2 and a sweep of pi give
// 5pi/2.
double QVGeCircArc2dImpl::endAngFromXAxis() const { return startAngFromXAxis() + (m_endParam - m_startParam); }

void QVGeCircArc2dImpl::setRadius(double radius) {
  setMjrRadius(std::fabs(radius));
  // Reversing both axes moves the arc to the opposite side of the centre while its sense and
  // parameter range stay the same.
  if (radius < 0.0) {
    m_majorAxis = -m_majorAxis;
    m_minorAxis = -m_minorAxis;
  }
}

void QVGeCircArc2dImpl::setRefVec(const QVGeVector2d& refVec) {
  m_majorAxis = refVec;
  m_majorAxis.normalizeGetLength(QVGeContext::gTol.equalVector());
  // The minor axis is rebuilt a quarter turn counter-clockwise from the new major axis, so
  // isClockWise() is false afterwards.
  m_minorAxis.set(-m_majorAxis.y, m_majorAxis.x);
}
