/*
 * Supplies the default behaviour of space curves, so that a concrete curve gets end points,
 * closure, sampling and length from its getInterval and evaluate. evalPoint wraps evaluate, the
 * end point tests combine it with getInterval, and length adds up the chords of a sampling.
 * Sampling works either by count, evenly spaced in parameter, or by tolerance, through the
 * recursion of tesselateCurve3d. Defaults that have nothing to build on fail when called, and so
 * does every default that reaches them. The class holds no fields of its own, and the steps are
 * virtual calls, so an override also changes the defaults built on it.
 */
#include "GeCurve3dImpl.h"

#include "GeErrors.h"
#include "GePolyline3dImpl.h"

#include <QV/Ge/GeCurve3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePolyline3d.h>

namespace {

// Depths 0 to 20 refine: at most 2^21 - 1 points from one call.
constexpr int kMaxTessellationDepth = 20;
// Probe points of the flatness test, deliberately not at thirds.
constexpr double kProbeA = 0.3102637;
// The two weights add up to 1, so each probe lies inside the span. For a span from 0 to 1 the
// probes sit at 0.6897363 and 0.3102637, mirrored about the middle.
constexpr double kProbeB = 1.0 - kProbeA;

// Appends only the inner points of a span, never its ends, which the caller has to add. That keeps
// the point shared by two neighbouring halves from appearing twice. The recursion runs first half,
// midpoint, second half, so points and params come out in order from t0 to t1, also when t0 is the
// larger one.
void tesselateSpan3d(const QVGeCurve3dImpl* curve, double t0, double t1, int depth, const QVGeTol& tol,
                     QVGePoint3dArray& points, QVGeDoubleArray* params) {
  // Depth 21 returns before the curve is evaluated, so a span at depth 20 can still add its
  // midpoint but is not divided further.
  if (depth > kMaxTessellationDepth)
    return;
  const QVGePoint3d p0 = curve->evalPoint(t0);
  const QVGePoint3d p1 = curve->evalPoint(t1);
  const double tm = (t0 + t1) * 0.5;
  const QVGePoint3d pm = curve->evalPoint(tm);
  // The curve is compared with the chord at the same parameters, at the middle and at both probes.
  // The middle alone would not do: an S-shaped span can cross its chord there and still bulge on
  // both sides. It also means that a straight span with uneven speed is divided. The probes are
  // evaluated only once the middle has passed.
  const bool flat = pm.isEqualTo(QVGePoint3d((p0.x + p1.x) * 0.5, (p0.y + p1.y) * 0.5, (p0.z + p1.z) * 0.5), tol) &&
                    curve->evalPoint(kProbeA * t0 + kProbeB * t1)
                        .isEqualTo(QVGePoint3d(kProbeA * p0.x + kProbeB * p1.x, kProbeA * p0.y + kProbeB * p1.y,
                                               kProbeA * p0.z + kProbeB * p1.z),
                                   tol) &&
                    curve->evalPoint(kProbeB * t0 + kProbeA * t1)
                        .isEqualTo(QVGePoint3d(kProbeB * p0.x + kProbeA * p1.x, kProbeB * p0.y + kProbeA * p1.y,
                                               kProbeB * p0.z + kProbeA * p1.z),
                                   tol);
  if (flat)
    return;
  tesselateSpan3d(curve, t0, tm, depth + 1, tol, points, params);
  points.push_back(pm);
  if (params)
    params->push_back(tm);
  tesselateSpan3d(curve, tm, t1, depth + 1, tol, points, params);
}

}  // namespace

void tesselateCurve3d(const QVGeCurve3dImpl* curve, double from, double to, double approxEps,
                      QVGePoint3dArray& points, QVGeDoubleArray* params) {
  // A tolerance of exactly zero is replaced, so callers such as length can pass 0.0 to ask for the
  // finest sampling. Other values are used as given.
  const double eps = approxEps == 0.0 ? 1e-15 : approxEps;
  const QVGeTol tol(eps);
  // The ends are added here around the recursion, so the result holds at least two points, even
  // when from equals to.
  points.push_back(curve->evalPoint(from));
  if (params)
    params->push_back(from);
  tesselateSpan3d(curve, from, to, 0, tol, points, params);
  points.push_back(curve->evalPoint(to));
  if (params)
    params->push_back(to);
}

QVGe::EntityId QVGeCurve3dImpl::type() const { return QVGe::kCurve3d; }

QVGePoint3d QVGeCurve3dImpl::evalPoint(double param) const {
  // The buffer has room for the point alone. An evaluate override must not write past out[0] when
  // derivCount is 0.
  QVGeVector3d out[1];
  evaluate(param, 0, out);
  return out[0].asPoint();
}

QVGePoint3d QVGeCurve3dImpl::evalPoint(double param, int derivCount, QVGeVector3dArray& derivs) const {
  derivs.clear();
  // The buffer holds the point and three derivatives: more are not asked of
  // the curve, fewer than none mean none.
  const int n = derivCount < 0 ? 0 : (derivCount > 3 ? 3 : derivCount);
  // One slot for the point and three for derivatives. A derivCount of 5 becomes 3 and fills out[0]
  // to out[3], while -1 becomes 0 and leaves derivs empty.
  QVGeVector3d out[4];
  evaluate(param, n, out);
  for (int k = 1; k <= n; ++k)
    derivs.push_back(out[k]);
  return out[0].asPoint();
}

void QVGeCurve3dImpl::evaluate(double, int, QVGeVector3d*) const { qvGeThisNotImplemented(); }

bool QVGeCurve3dImpl::area(const QVGeCurve3d& curve, double from, double to, double& value,
                           const QVGeTol& tol) const {
  // The polyline built from a curve is unfinished, so this fails in its
  // constructor for every curve without an area of its own.
  QVGePolyline3d polyline(curve, tol.equalPoint());
  if (from == to)
    return polyline.area(from, to, value, tol);
  const double start = polyline.paramOf(evalPoint(from), tol);
  const double end = polyline.paramOf(evalPoint(to), tol);
  return polyline.area(start, end, value, tol);
}

void QVGeCurve3dImpl::getInterval(QVGeInterval&) const { qvGeThisNotImplemented(); }

void QVGeCurve3dImpl::getInterval(QVGeInterval&, QVGePoint3d&, QVGePoint3d&) const { qvGeThisNotImplemented(); }

void QVGeCurve3dImpl::setInterval() { QV_NOT_IMPLEMENTED("setInterval"); }

void QVGeCurve3dImpl::getSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                                      QVGeDoubleArray* params) const {
  // Both arrays are emptied first because appendSamplePoints only adds to them. This is the sole
  // difference between the get and append forms.
  points.clear();
  if (params)
    params->clear();
  appendSamplePoints(from, to, approxEps, points, params);
}

void QVGeCurve3dImpl::getSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                                      QVGeDoubleArray& params, bool) const {
  getSamplePoints(from, to, approxEps, points, &params);
}

void QVGeCurve3dImpl::getSamplePoints(int count, QVGePoint3dArray& points) const {
  points.clear();
  appendSamplePoints(count, points, nullptr);
}

void QVGeCurve3dImpl::getSamplePoints(const QVGeInterval* range, double approxEps, QVGePoint3dArray& points,
                                      QVGeDoubleArray* params) const {
  // Declared outside the if because range may point to it until the end of the method.
  QVGeInterval own;
  if (!range) {
    getInterval(own);
    range = &own;
  }
  points.clear();
  if (params)
    params->clear();
  // Without two finite ends there is nothing to tessellate, so the caller gets empty arrays and no
  // failure.
  if (range->isBounded())
    appendSamplePoints(range->lowerBound(), range->upperBound(), approxEps, points, params);
}

bool QVGeCurve3dImpl::isPeriodic(double&) const { qvGeThisNotImplemented(); }

bool QVGeCurve3dImpl::isPlanar(QVGePlane& plane, const QVGeTol& tol) const {
  // The polyline built from a curve is unfinished: this fails here for every
  // curve without a plane test of its own.
  QVGePolyline3dImpl polyline(*this, tol.equalPoint());
  if (polyline.numFitPoints() == 2) {
    QVGePoint3dArray points;
    appendSamplePoints(3, points, nullptr);
    if (points.size() >= 3) {
      const QVGeVector3d s1 = points[1] - points[0];
      const QVGeVector3d s2 = points[2] - points[1];
      if (s1.isCodirectionalTo(s2, QVGeContext::gTol)) {
        plane.set(points[0], QVGeVector3d::kZAxis);
        return true;
      }
      polyline = QVGePolyline3dImpl(points);
    }
  }
  return polyline.isPlanar(plane, tol);
}

bool QVGeCurve3dImpl::isOn(double param, const QVGeTol& tol) const {
  QVGeInterval range;
  getInterval(range);
  const double t = range.tolerance();
  // A side without a bound accepts every param on that side. With a range from 0 upwards and no
  // upper bound, 50 passes at once, while -3 goes on to the comparison with the end points.
  if ((!range.isBoundedBelow() || param >= range.lowerBound() - t) &&
      (!range.isBoundedAbove() || param <= range.upperBound() + t))
    return true;
  // Past its range a closed or periodic curve may still land on an end.
  const QVGePoint3d point = evalPoint(param);
  // Used for both ends in turn. hasEndPoint returns false when there is no upper bound, so the
  // start point left in it is not compared a second time.
  QVGePoint3d end;
  if (hasStartPoint(end) && end.isEqualTo(point, tol))
    return true;
  return hasEndPoint(end) && end.isEqualTo(point, tol);
}

// Both curves must be planar and their planes coplanar within tol. plane is written only on
// success, and then it is the plane of this curve, not that of the other.
bool QVGeCurve3dImpl::isCoplanarWith(const QVGeCurve3d& other, QVGePlane& plane, const QVGeTol& tol) const {
  QVGePlane own, others;
  if (isPlanar(own, tol) && other.isPlanar(others, tol) && own.isCoplanarTo(others, tol)) {
    plane = own;
    return true;
  }
  return false;
}

// Calls the longer overload with no range and drops the parameter it finds. A curve that overrides
// the longer one gets this form and distanceTo along with it.
QVGePoint3d QVGeCurve3dImpl::curveClosestPointTo(const QVGePoint3d& point, const QVGeTol& tol) const {
  double param = 0.0;
  return curveClosestPointTo(point, param, nullptr, tol);
}

QVGePoint3d QVGeCurve3dImpl::curveClosestPointTo(const QVGePoint3d&, double&, const QVGeInterval*,
                                                 const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("curveClosestPointTo");
}

double QVGeCurve3dImpl::distanceTo(const QVGePoint3d& point, const QVGeTol& tol) const {
  return point.distanceTo(curveClosestPointTo(point, tol));
}

// point is left untouched when the range has no lower bound, so it may be read only after a true
// result. hasEndPoint follows the same rule for the upper bound.
bool QVGeCurve3dImpl::hasStartPoint(QVGePoint3d& point) const {
  QVGeInterval range;
  getInterval(range);
  if (range.isBoundedBelow())
    point = evalPoint(range.lowerBound());
  return range.isBoundedBelow();
}

bool QVGeCurve3dImpl::hasEndPoint(QVGePoint3d& point) const {
  QVGeInterval range;
  getInterval(range);
  if (range.isBoundedAbove())
    point = evalPoint(range.upperBound());
  return range.isBoundedAbove();
}

double QVGeCurve3dImpl::paramAtLength(double, double, bool, double) const { qvGeThisNotImplemented(); }

// A curve that is unbounded on either side is not closed, and its missing end is not compared.
bool QVGeCurve3dImpl::isClosed(const QVGeTol& tol) const {
  QVGePoint3d start, end;
  return hasStartPoint(start) && hasEndPoint(end) && start.isEqualTo(end, tol);
}

// Adds up to count points evenly spaced in parameter, not in length. For a range from 0 to 10 and
// a count of 5 the step is 2.5, which gives 0, 2.5, 5 and 7.5 and then 10 if the end is kept. A
// count of zero or less or an unbounded range adds nothing.
void QVGeCurve3dImpl::appendSamplePoints(int count, QVGePoint3dArray& points, QVGeDoubleArray* params) const {
  QVGeInterval range;
  getInterval(range);
  if (count <= 0 || !range.isBounded())
    return;
  const unsigned wanted = static_cast<unsigned>(count);
  if (points.capacity() < wanted)
    points.reserve(wanted);
  if (params && params->capacity() < wanted)
    params->reserve(wanted);
  const double lower = range.lowerBound();
  const double upper = range.upperBound();
  points.push_back(evalPoint(lower));
  if (params)
    params->push_back(lower);
  // Returns before the step is computed, which would divide by zero for a count of 1.
  if (count == 1)
    return;
  const double step = (upper - lower) / (count - 1);
  double param = lower;
  // Covers the inner points only, so a count of 2 skips the loop. The last point is evaluated at
  // upper itself and does not carry the rounding of the repeated additions.
  for (int k = 1; k <= count - 2; ++k) {
    param += step;
    points.push_back(evalPoint(param));
    if (params)
      params->push_back(param);
  }
  bool withEnd = true;
  if (isClosed(QVGeContext::gTol)) {
    double period = 0.0;
    // The default isPeriodic fails, so a curve class that can be closed has to override it for
    // this sampling to work.
    if (isPeriodic(period)) {
      withEnd = false;
    } else {
      // A closed curve keeps its end only where it closes in a corner.
      QVGeVector3dArray atStart, atEnd;
      // Exactly one derivative is requested from each end, so index 0 exists in both arrays. The
      // derivatives are compared as whole vectors, so a difference in size keeps the end just as a
      // difference in direction does.
      evalPoint(lower, 1, atStart);
      evalPoint(upper, 1, atEnd);
      withEnd = !atStart[0].isEqualTo(atEnd[0], QVGeContext::gTol);
    }
  }
  if (withEnd) {
    points.push_back(evalPoint(upper));
    if (params)
      params->push_back(upper);
  }
}

void QVGeCurve3dImpl::appendSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                                         QVGeDoubleArray* params) const {
  tesselateCurve3d(this, from, to, approxEps, points, params);
}

// Approximates the length by the sum of the chords of a sampling at the finest tolerance. A curved
// stretch may be divided down to the depth limit, which makes this costly in time and memory. The
// chords are added without sign, so swapping from and to does not make the result negative.
double QVGeCurve3dImpl::length(double from, double to, double) const {
  QVGePoint3dArray points;
  getSamplePoints(from, to, 0.0, points, nullptr);
  double sum = 0.0;
  for (unsigned i = 1; i < points.size(); ++i)
    sum += points[i - 1].distanceTo(points[i]);
  return sum;
}

double QVGeCurve3dImpl::length(double tol) const {
  QVGeInterval range;
  getInterval(range);
  // The sampling needs two finite parameters, so an unbounded curve fails here.
  if (!range.isBounded())
    qvGeThisNotImplemented();
  return length(range.lowerBound(), range.upperBound(), tol);
}

double QVGeCurve3dImpl::paramOf(const QVGeCurve3d&, const QVGePoint3d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("paramOf");
}

QVGeCurve3dImpl* QVGeCurve3dImpl::getImpl(QVGeCurve3d* curve) {
  // The cast gives null when the entity's implementation is not a curve, so callers have to check
  // the result, as QVGeCurve3d::impl does.
  return dynamic_cast<QVGeCurve3dImpl*>(QVGeEntity3dImpl::getImpl(curve));
}

const QVGeCurve3dImpl* QVGeCurve3dImpl::getImpl(const QVGeCurve3d* curve) {
  return dynamic_cast<const QVGeCurve3dImpl*>(QVGeEntity3dImpl::getImpl(curve));
}
