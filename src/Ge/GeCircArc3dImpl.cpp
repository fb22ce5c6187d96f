/*
 * Builds circular arcs from a centre and normal, from angles or through three points, and
 * measures, samples and bounds them. The state is a centre, two axes, one radius and a parameter
 * range, and a setter that succeeds replaces all of it together. Three-point construction is
 * reduced to the plane: the points are turned into it, QVGeCircArc2dImpl solves the circle, and
 * the result is lifted back. Sampling and getArcSegsCircArc3d share one step rule, and the extents
 * are left to the elliptical arc.
 */
#include "GeCircArc3dImpl.h"

#include "GeCircArc2dImpl.h"
#include "GeEllipArc3dImpl.h"
#include "GeLinearEnt3dImpl.h"

#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeCurve3d.h>
#include <QV/Ge/GePlane.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using QVGeEllipseDetail::kPi;
using QVGeEllipseDetail::kTwoPi;

// Spans of drawing data may be huge or not finite: the step count stays
// within what one sampling may append.
constexpr double kMaxCircleSteps = 2097152.0;  // 2^21

// Rounds up, so that no step exceeds stepAngle unless the cap applies: a sweep of pi with steps of
// pi/4 gives 4, a slightly larger sweep 5. The direction of the sweep does not matter, and a zero
// sweep gives 0. NaN and the cap are dealt with before the cast, because converting NaN or an
// out-of-range double to int is undefined.
int arcStepCount(double sweep, double stepAngle) {
  const double q = std::ceil(std::fabs(sweep) / stepAngle);
  if (std::isnan(q))
    return 0;
  return q > kMaxCircleSteps ? static_cast<int>(kMaxCircleSteps) : static_cast<int>(q);
}

const QVGeCurve3dImpl* curveImpl(const QVGeCurve3d& curve) { return QVGeCurve3dImpl::getImpl(&curve); }

}  // namespace

double maxArcStepAngle(double relativeEps) {
  // This also takes a negative radius with a positive tolerance, since the callers divide by the
  // signed radius. The result is 32 steps for a full turn.
  if (std::isnan(relativeEps) || relativeEps <= 0.0)
    return kPi / 16.0;
  // A floor on the angle keeps tiny tolerances from multiplying the points. The formula gives
  // about 0.00632 at 5e-6, close to the 0.00628 returned here, so the step hardly jumps at the
  // limit.
  if (relativeEps < 5e-6)
    return kTwoPi / 1000.0;
  // From 2 upwards the argument of acos would reach or pass -1, the end of its domain. The answer
  // pi/2 is wider than the pi/4 cap that applies just below this limit.
  if (1.0 - relativeEps <= -1.0)
    return kPi / 2.0;
  // The cap gives a full circle at least 8 steps, however coarse the tolerance.
  return std::min(2.0 * std::acos(1.0 - relativeEps), kPi / 4.0);
}

int getArcSegsCircArc3d(double sweep, double approxEps, double radius) {
  if (radius == 0.0 || std::isnan(radius))
    return 0;
  return arcStepCount(sweep, maxArcStepAngle(approxEps / radius));
}

QVGeCircArc3dImpl::QVGeCircArc3dImpl(const QVGePoint3d& center, const QVGeVector3d& normal, double radius) {
  set(center, normal, radius, false);
}

QVGeCircArc3dImpl::QVGeCircArc3dImpl(const QVGePoint3d& center, const QVGeVector3d& normal,
                                     const QVGeVector3d& refVec, double radius, double startAng, double endAng,
                                     bool keepSigns) {
  set(center, normal, refVec, radius, startAng, endAng, keepSigns);
}

// Tries the exact circle first. A failed set has changed no member, so the fallbacks start from
// the default arc.
QVGeCircArc3dImpl::QVGeCircArc3dImpl(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) {
  QVGe::ErrorCondition condition = QVGe::kOk;
  set(p1, p2, p3, condition);
  if (condition == QVGe::kOk)
    return;
  const QVGeVector3d fromLast = p1 - p3;
  const QVGeVector3d fromMiddle = p1 - p2;
  if (fromLast.isZeroLength(QVGeContext::gTol) && fromMiddle.isZeroLength(QVGeContext::gTol)) {
    *this = QVGeCircArc3dImpl();
    return;
  }
  // The half circle's far end is p3, or p2 when p3 coincides with p1. Angle 0 points from the
  // centre to p1 and pi to the far end: p1 = (2,0,0) and p3 = (0,0,0) give centre (1,0,0) and
  // radius 1.
  const QVGeVector3d half = (fromLast.isZeroLength(QVGeContext::gTol) ? fromMiddle : fromLast) / 2.0;
  set(p1 - half, half.perpVector(), half, half.length(), 0.0, kPi, false);
}

QVGe::EntityId QVGeCircArc3dImpl::type() const { return QVGe::kCircArc3d; }

void QVGeCircArc3dImpl::appendSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                                           QVGeDoubleArray* params) const {
  const double radius = m_minorRadius;
  const double span = to - from;
  int n = 0;
  double step = span;
  // The radius is tested before the division. Without it n stays 0 and step stays the whole span.
  if (radius != 0.0 && !std::isnan(radius)) {
    n = arcStepCount(span, maxArcStepAngle(approxEps / radius));
    // Dividing the signed span by the rounded-up count makes the steps equal and lands the last
    // one on `to`. From 0 to pi/2 at a relative tolerance of 0.01 this gives 6 steps of pi/12;
    // when `to` is below `from` the step is negative.
    if (n != 0)
      step = span / n;
  }
  appendArcPoints(from, step, n, points, params);
}

// Never negative, unlike the planar arc's signed length: swapping from and to changes nothing. The
// radius needs fabs too, since keepSign and setMjrRadius can store a negative one. The formula is
// exact, so the tolerance is not used.
double QVGeCircArc3dImpl::length(double from, double to, double) const {
  return std::fabs(to - from) * std::fabs(m_minorRadius);
}

double QVGeCircArc3dImpl::length(double) const {
  return std::fabs(m_endParam - m_startParam) * std::fabs(m_minorRadius);
}

double QVGeCircArc3dImpl::getMjrRadius() const { return m_minorRadius; }

// Stores the value with its sign and leaves the axes alone; setRadius is the one that turns a sign
// into a reversal.
void QVGeCircArc3dImpl::setMjrRadius(double radius) { m_minorRadius = radius; }

QVGeCircArc3dImpl& QVGeCircArc3dImpl::set(const QVGePoint3d& center, const QVGeVector3d& normal, double radius,
                                          bool keepSign) {
  m_center = center;
  QVGeVector3d unitNormal = normal;
  if (unitNormal.normalizeGetLength(1e-12) != 0.0) {
    QVGeContext::gOrthoVector(unitNormal, m_majorAxis);
    // The order of the factors makes major x minor equal the unit normal again, which is what
    // normal() returns. Normal (0,0,1) with major axis (1,0,0) gives minor axis (0,1,0).
    m_minorAxis = unitNormal.crossProduct(m_majorAxis);
  } else {
    m_majorAxis = QVGeVector3d::kIdentity;
    m_minorAxis = QVGeVector3d::kIdentity;
  }
  m_minorRadius = keepSign ? radius : std::fabs(radius);
  m_angleOffset = 0.0;
  m_startParam = 0.0;
  m_endParam = kTwoPi;
  return *this;
}

QVGeCircArc3dImpl& QVGeCircArc3dImpl::set(const QVGePoint3d& center, const QVGeVector3d& normal,
                                          const QVGeVector3d& refVec, double radius, double startAng, double endAng,
                                          bool keepSigns) {
  QVGeCircArc3dEllipImpl::set(center, refVec, normal.crossProduct(refVec), radius, radius, startAng, endAng,
                              keepSigns);
  return *this;
}

QVGeCircArc3dImpl& QVGeCircArc3dImpl::set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) {
  QVGe::ErrorCondition condition = QVGe::kOk;
  return set(p1, p2, p3, condition);
}

QVGeCircArc3dImpl& QVGeCircArc3dImpl::set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3,
                                          QVGe::ErrorCondition& condition) {
  // The length of this product is twice the triangle's area, so it vanishes for collinear or
  // repeated points. Its direction makes p1, p2, p3 run counter-clockwise about it. The negated
  // comparison below also rejects NaN.
  QVGeVector3d n = (p2 - p1).crossProduct(p3 - p2);
  if (!(n.length() > QVGeContext::gTol.equalVector())) {
    condition = QVGe::kCollinearPoints;
    return *this;
  }
  n.normalizeGetLength(0.0);
  // Build the circle in the plane of the points, then lift it back.
  const QVGeMatrix3d toWorld = QVGeMatrix3d::planeToWorld(n);
  const QVGeMatrix3d toPlane = toWorld.inverse();
  const QVGePoint3d q1 = toPlane * p1;
  const QVGePoint3d q2 = toPlane * p2;
  const QVGePoint3d q3 = toPlane * p3;
  // Solving into a local arc keeps this one untouched if the planar construction fails; members
  // are written only after the check.
  QVGeCircArc2dImpl flat;
  flat.set(q1.convert2d(), q2.convert2d(), q3.convert2d(), condition);
  if (condition != QVGe::kOk)
    return *this;
  // The points share one height over the plane through the origin, apart from rounding, and the
  // mean spreads that error. The centre needs this height to return to the right plane, while the
  // axes are directions and take 0.
  const double elevation = (q1.z + q2.z + q3.z) / 3.0;
  const QVGeVector2d& major = flat.majorAxis();
  const QVGeVector2d& minor = flat.minorAxis();
  m_center = toWorld * QVGePoint3d(flat.center().x, flat.center().y, elevation);
  m_majorAxis = toWorld * QVGeVector3d(major.x, major.y, 0.0);
  m_minorAxis = toWorld * QVGeVector3d(minor.x, minor.y, 0.0);
  m_minorRadius = flat.radius();
  m_startParam = flat.startParam();
  m_endParam = flat.endParam();
  m_angleOffset = 0.0;
  return *this;
}

QVGeCircArc3dImpl& QVGeCircArc3dImpl::set(const QVGeCurve3d& curve1, const QVGeCurve3d& curve2, double,
                                          double& param1, double& param2, bool& success) {
  success = false;
  const bool arc1 = curve1.isKindOf(QVGe::kCircArc3d);
  const bool arc2 = curve2.isKindOf(QVGe::kCircArc3d);
  const bool line1 = curve1.isKindOf(QVGe::kLinearEnt3d);
  const bool line2 = curve2.isKindOf(QVGe::kLinearEnt3d);
  if (arc1 && arc2) {
    // The arcs' plane query is unfinished, so this fails for every pair.
    QVGePlane plane;
    curve1.isCoplanarWith(curve2, plane, QVGeContext::gTol);
    return *this;
  }
  if ((arc1 && line2) || (line1 && arc2)) {
    const QVGeCurve3d& lineCurve = line1 ? curve1 : curve2;
    const QVGeCurve3d& arcCurve = line1 ? curve2 : curve1;
    const auto* line = dynamic_cast<const QVGeLinearEnt3dImpl*>(curveImpl(lineCurve));
    const auto* arc = dynamic_cast<const QVGeCircArc3dImpl*>(curveImpl(arcCurve));
    if (!line || !arc || std::fabs(line->direction().dotProduct(arc->normal())) > 1e-10)
      return *this;
    // The offset line is made from a copy of the line, which fails for
    // every 3D entity.
    std::unique_ptr<QVGeEntity3d> offsetLine(lineCurve.copy());
    return *this;
  }
  if (line1 && line2) {
    const auto* first = dynamic_cast<const QVGeLinearEnt3dImpl*>(curveImpl(curve1));
    const auto* second = dynamic_cast<const QVGeLinearEnt3dImpl*>(curveImpl(curve2));
    if (!first || !second || first->isParallelTo(*second, QVGeContext::gTol))
      return *this;
    curve1.evalPoint(param1);
    curve2.evalPoint(param2);
    // The fillet trims copies of the lines, which fail for every 3D entity.
    std::unique_ptr<QVGeEntity3d> firstCopy(curve1.copy());
    std::unique_ptr<QVGeEntity3d> secondCopy(curve2.copy());
    return *this;
  }
  return *this;
}

QVGeCircArc3dImpl& QVGeCircArc3dImpl::set(const QVGeCurve3d&, const QVGeCurve3d&, const QVGeCurve3d&, double&,
                                          double&, double&, bool&) {
  return *this;
}

// Extends the box without resetting it. A radius of at most 1e-10 in size counts as a point and
// skips the elliptical arc.
void QVGeCircArc3dImpl::getGeomExtents(QVGeExtents3d& box) const {
  if (std::fabs(m_minorRadius) > 1e-10) {
    QVGeEllipArc3dImpl(*this).getGeomExtents(box);
    return;
  }
  box.addPoint(m_center);
}

// Negating both axes keeps the points where the negative radius would put them: with -2, angle 0
// lies at centre - 2 * major either way. The normal is unchanged, because the two signs cancel in
// the cross product.
void QVGeCircArc3dImpl::setRadius(double radius) {
  setMjrRadius(std::fabs(radius));
  if (radius < 0.0) {
    m_majorAxis = -m_majorAxis;
    m_minorAxis = -m_minorAxis;
  }
}
