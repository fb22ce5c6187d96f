/*
 * Exercises the default algorithms behind 3D curves and the tessellation function they build on. A
 * configurable implementation supplies range, position, tangent and periodicity, and a thin handle
 * class connects it to the public interface while keeping it reachable for calls and checks. The
 * tessellation tests call the free function directly on that implementation. The curve tests then
 * cover sampling, parameter checks, derivatives, length and closedness, and finish with the
 * operations that are expected to fail.
 */
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeCurve3d.h>
#include <QV/Ge/GeLineSeg3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePointOnCurve3d.h>

#include "GeCurve3dImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using getest::failsNotImplemented;
using getest::failsSilently;
using getest::near3;

constexpr double kPi = 3.141592653589793;

// A curve of the base's defaults: its range, points, first derivatives and
// periodicity are its own.
class Param3dImpl : public QVGeCurve3dImpl {
 public:
  using Fn = std::function<QVGeVector3d(double)>;
  // With no tangent given, m_tangent stays empty and first derivatives are not written. The
  // periodic flag is independent of the points, so the same circle can be presented as periodic or
  // merely closed.
  Param3dImpl(QVGeInterval range, Fn at, Fn tangent = nullptr, bool periodic = false)
      : m_range(range), m_at(std::move(at)), m_tangent(std::move(tangent)), m_periodic(periodic) {}
  void getInterval(QVGeInterval& range) const override {
    // An unbounded side is not written, so the caller's interval should be unbounded to begin
    // with.
    if (m_range.isBoundedBelow())
      range.setLower(m_range.lowerBound());
    if (m_range.isBoundedAbove())
      range.setUpper(m_range.upperBound());
  }
  void evaluate(double param, int derivCount, QVGeVector3d* out) const override {
    ++evaluations;
    lastDerivCount = derivCount;
    out[0] = m_at(param);
    // Without a tangent function this slot keeps the caller's value, so a test that checks first
    // derivatives must supply one.
    if (derivCount >= 1 && m_tangent)
      out[1] = m_tangent(param);
    // Derivatives from the second on are filled with their own order, for example (2, 2, 2) for
    // the second. A test can thus see that each one ends up in the right place.
    for (int k = 2; k <= derivCount; ++k)
      out[k] = QVGeVector3d(k, k, k);
  }
  bool isPeriodic(double& period) const override {
    // The period is set to the length of the range even when the curve is not periodic; only the
    // return value tells whether it applies.
    period = m_range.upperBound() - m_range.lowerBound();
    return m_periodic;
  }
  mutable int evaluations = 0;
  // Holds the count that actually reached evaluate, which may be smaller than the count the caller
  // asked the handle for. It is -1 until the first evaluation.
  mutable int lastDerivCount = -1;

 private:
  QVGeInterval m_range;
  Fn m_at;
  Fn m_tangent;
  bool m_periodic;
};

// A handle for a test implementation.
class Curve3d : public QVGeCurve3d {
 public:
  explicit Curve3d(QVGeCurve3dImpl* impl) { connectTo(impl); }
  // The cast holds only while every Curve3d in these tests is built on a Param3dImpl. The
  // reference is valid as long as the handle.
  Param3dImpl& param() { return *static_cast<Param3dImpl*>(QVGeCurve3dImpl::getImpl(this)); }
};

QVGeVector3d straight(double t) { return QVGeVector3d(t, 0.0, 0.0); }
QVGeVector3d circle(double t) { return QVGeVector3d(std::cos(t), std::sin(t), 0.0); }
// The exact derivative of circle. It is (0, 1, 0) at both 0 and 2 pi, which is what lets the
// closing point count as smooth.
QVGeVector3d circleTangent(double t) { return QVGeVector3d(-std::sin(t), std::cos(t), 0.0); }

TEST(Tessellation, StraightSpanIsFlatAtOnce) {
  const Param3dImpl line(QVGeInterval(0.0, 1.0), straight);
  QVGePoint3dArray points;
  QVGeDoubleArray params;
  tesselateCurve3d(&line, 0.0, 1.0, 1e-6, points, &params);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(near3(points[0], QVGePoint3d(0.0, 0.0, 0.0)));
  EXPECT_TRUE(near3(points[1], QVGePoint3d(1.0, 0.0, 0.0)));
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0], 0.0);
  EXPECT_EQ(params[1], 1.0);
  // Appends: a second call keeps the first.
  tesselateCurve3d(&line, 0.0, 1.0, 0.0, points, nullptr);
  // Two earlier points plus two new ones. Even a zero tolerance adds only the ends, because a
  // straight span has no deviation that would call for a split.
  EXPECT_EQ(points.size(), 4u);
}

// On a unit circle a span of angle h strays from its chord by 1 - cos(h/2). The whole quarter is
// off by 0.293, so it must be split; a quarter of it is still off by 0.0192, and an eighth by
// 0.0048, which is within 0.01.
TEST(Tessellation, QuarterCircleKeepsEveryChordWithinTheTolerance) {
  const Param3dImpl arc(QVGeInterval(0.0, kPi / 2.0), circle);
  QVGePoint3dArray points;
  QVGeDoubleArray params;
  const double eps = 0.01;
  tesselateCurve3d(&arc, 0.0, kPi / 2.0, eps, points, &params);
  ASSERT_GT(points.size(), 2u);
  ASSERT_EQ(points.size(), params.size());
  for (unsigned i = 1; i < params.size(); ++i) {
    ASSERT_LT(params[i - 1], params[i]);
    const double t0 = params[i - 1], t1 = params[i];
    const QVGePoint3d p0 = points[i - 1], p1 = points[i];
    // Each span is checked at its middle and at two uneven places, one on either side. The arc
    // point and the chord point use the same fraction: weight a belongs to the start, so the chord
    // is followed for 1 - a of its length.
    for (double a : {0.5, 0.3102637, 1.0 - 0.3102637}) {
      const QVGePoint3d onArc = circle(a * t0 + (1.0 - a) * t1).asPoint();
      const QVGePoint3d onChord = p0 + (p1 - p0) * (1.0 - a);
      EXPECT_LE(onArc.distanceTo(onChord), eps) << i;
    }
  }
}

TEST(Tessellation, ZeroToleranceRefinesToTheDepthLimit) {
  // A circle never meets its chord to 1e-15: every span goes 21 levels deep.
  const Param3dImpl arc(QVGeInterval(0.0, 1.0), circle);
  QVGePoint3dArray points;
  tesselateCurve3d(&arc, 0.0, 1.0, 0.0, points, nullptr);
  // Halving 21 times makes 2,097,152 spans, and there is one more point than spans. Raising the
  // depth limit by one would double both the time and the memory of this test.
  EXPECT_EQ(points.size(), (1u << 21) + 1u);
  QVGePoint3dArray fine;
  tesselateCurve3d(&arc, 0.0, 1.0, 1e-15, fine, nullptr);
  EXPECT_EQ(fine.size(), points.size());
}

TEST(CurveBase3d, SamplingByCountWithOneAndNoPoints) {
  Curve3d curve(new Param3dImpl(QVGeInterval(0.0, 2.0), straight));
  QVGePoint3dArray points;
  QVGeDoubleArray params;
  // One point means the start of the range, unlike the 2D base, which appends nothing for a count
  // of 1. Zero and negative counts add nothing and leave earlier entries alone.
  curve.param().appendSamplePoints(1, points, &params);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(near3(points[0], QVGePoint3d(0.0, 0.0, 0.0)));
  EXPECT_EQ(params.size(), 1u);
  curve.param().appendSamplePoints(0, points, &params);
  curve.param().appendSamplePoints(-2, points, &params);
  EXPECT_EQ(points.size(), 1u);
  // Replaces the single point. Five points over 0 to 2 are 0.5 apart, so the third lies at x = 1
  // and the last at x = 2.
  curve.getSamplePoints(5, points);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_DOUBLE_EQ(points[2].x, 1.0);
  EXPECT_DOUBLE_EQ(points[4].x, 2.0);
}

TEST(CurveBase3d, SamplingByCountOfClosedCurves) {
  // Periodic: the end repeats the start.
  Curve3d periodic(new Param3dImpl(QVGeInterval(0.0, 2.0 * kPi), circle, circleTangent, true));
  QVGePoint3dArray points;
  periodic.getSamplePoints(8, points);
  EXPECT_EQ(points.size(), 7u);
  // Closed, not periodic, smooth where it closes: no end either.
  Curve3d smooth(new Param3dImpl(QVGeInterval(0.0, 2.0 * kPi), circle, circleTangent, false));
  smooth.getSamplePoints(8, points);
  EXPECT_EQ(points.size(), 7u);
  // Closed with a corner: the end stays.
  const auto corner = [](double t) { return QVGeVector3d(t < 0.5 ? 1.0 : -1.0, 0.0, 0.0); };
  Curve3d cornered(new Param3dImpl(QVGeInterval(0.0, 2.0 * kPi), circle, corner, false));
  cornered.getSamplePoints(8, points);
  EXPECT_EQ(points.size(), 8u);
}

TEST(CurveBase3d, SamplingByRange) {
  Curve3d bounded(new Param3dImpl(QVGeInterval(0.0, 1.0), straight));
  QVGePoint3dArray points;
  QVGeDoubleArray params;
  points.push_back(QVGePoint3d(5.0, 5.0, 5.0));
  // A null range means the whole curve. The point put in above is gone afterwards, leaving just
  // the two ends of the straight line.
  bounded.getSamplePoints(nullptr, 0.1, points, &params);
  EXPECT_EQ(points.size(), 2u);
  EXPECT_EQ(params.size(), 2u);
  const QVGeInterval part(0.25, 0.5);
  bounded.getSamplePoints(&part, 0.1, points, &params);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points[0].x, 0.25);
  Curve3d unbounded(new Param3dImpl(QVGeInterval(true, 0.0), straight));
  // With no upper end there is nothing to sample, yet both arrays are still emptied, so results of
  // the previous call cannot be mistaken for new ones.
  unbounded.getSamplePoints(nullptr, 0.1, points, &params);
  EXPECT_TRUE(points.isEmpty());
  EXPECT_TRUE(params.isEmpty());
  bounded.getSamplePoints(0.0, 1.0, 0.1, points, params, true);
  EXPECT_EQ(params.size(), 2u);
}

// Parameters just outside either end count within the tolerance, and so does an end repeated a
// whole period later, such as 4 pi. Interior parameters are not folded back: 3 pi is one turn
// after pi and still does not count. On an open side there is no limit, so 1e9 is on the curve.
TEST(CurveBase3d, ParameterTestCountsTheEndsPastTheRange) {
  Curve3d periodic(new Param3dImpl(QVGeInterval(0.0, 2.0 * kPi), circle, circleTangent, true));
  EXPECT_TRUE(periodic.isOn(2.0 * kPi + 1e-13));
  EXPECT_TRUE(periodic.isOn(-1e-13));
  EXPECT_TRUE(periodic.isOn(4.0 * kPi));
  EXPECT_FALSE(periodic.isOn(3.0 * kPi));
  Curve3d line(new Param3dImpl(QVGeInterval(0.0, 1.0), straight));
  EXPECT_FALSE(line.isOn(1.5));
  EXPECT_TRUE(line.isOn(1.0 + 1e-13));
  Curve3d halfOpen(new Param3dImpl(QVGeInterval(true, 0.0), straight));
  EXPECT_TRUE(halfOpen.isOn(1e9));
}

TEST(CurveBase3d, EvalPointReturnsAtMostThreeDerivatives) {
  Curve3d curve(new Param3dImpl(QVGeInterval(0.0, 1.0), straight, [](double) { return QVGeVector3d(1, 0, 0); }));
  QVGeVector3dArray derivs;
  derivs.push_back(QVGeVector3d(9, 9, 9));
  // The position is returned and left out of the array, so derivs[0] is the first derivative. The
  // old (9, 9, 9) must be gone for the size to be 2.
  const QVGePoint3d p = curve.evalPoint(0.5, 2, derivs);
  EXPECT_TRUE(near3(p, QVGePoint3d(0.5, 0.0, 0.0)));
  ASSERT_EQ(derivs.size(), 2u);
  EXPECT_TRUE(near3(derivs[0], QVGeVector3d(1, 0, 0)));
  EXPECT_TRUE(near3(derivs[1], QVGeVector3d(2, 2, 2)));
  // A request for 7 is cut to 3 before the curve is evaluated, as lastDerivCount shows. A negative
  // count simply leaves the array empty.
  curve.evalPoint(0.5, 7, derivs);
  EXPECT_EQ(derivs.size(), 3u);
  EXPECT_EQ(curve.param().lastDerivCount, 3);
  curve.evalPoint(0.5, -1, derivs);
  EXPECT_TRUE(derivs.isEmpty());
}

TEST(CurveBase3d, LengthOfTheTessellation) {
  Curve3d line(new Param3dImpl(QVGeInterval(0.0, 2.0), [](double t) { return QVGeVector3d(t, t, 0.0); }));
  // The curve moves by 1 in both x and y, so its length is 2 times the square root of 2, about
  // 2.828. A straight span tessellates into a single chord, and a loose tolerance such as 1e-3
  // therefore costs no accuracy.
  EXPECT_NEAR(line.length(0.0, 2.0), 2.0 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(line.param().length(1e-3), 2.0 * std::sqrt(2.0), 1e-12);
  Curve3d unbounded(new Param3dImpl(QVGeInterval(true, 0.0), straight));
  EXPECT_TRUE(failsSilently([&] { unbounded.param().length(1e-10); }));
}

TEST(CurveBase3d, StartEndAndClosedness) {
  Curve3d periodic(new Param3dImpl(QVGeInterval(0.0, 2.0 * kPi), circle, circleTangent, true));
  QVGePoint3d start, end;
  EXPECT_TRUE(periodic.hasStartPoint(start));
  EXPECT_TRUE(periodic.hasEndPoint(end));
  EXPECT_TRUE(periodic.isClosed());
  Curve3d unbounded(new Param3dImpl(QVGeInterval(), straight));
  EXPECT_FALSE(unbounded.hasStartPoint(start));
  EXPECT_FALSE(unbounded.isClosed());
}

TEST(CurveBase3d, DefaultsFailAsUnfinished) {
  Curve3d curve(new Param3dImpl(QVGeInterval(0.0, 1.0), straight));
  const QVGePoint3d p(1.0, 2.0, 3.0);
  QVGePlane plane;
  double value = 0.0;
  EXPECT_TRUE(failsNotImplemented([&] { curve.closestPointTo(p); }, "curveClosestPointTo"));
  // Distance is worked out from the closest point, so the name logged is that of the closest-point
  // step and not of distanceTo.
  EXPECT_TRUE(failsNotImplemented([&] { curve.distanceTo(p); }, "curveClosestPointTo"));
  EXPECT_TRUE(failsNotImplemented([&] { curve.paramOf(p); }, "paramOf"));
  EXPECT_TRUE(failsNotImplemented([&] { curve.param().setInterval(); }, "setInterval"));
  EXPECT_TRUE(failsSilently([&] { curve.paramAtLength(0.0, 1.0); }));
  EXPECT_TRUE(failsSilently([&] { curve.isOn(p); }));
  EXPECT_TRUE(failsSilently([&] { curve.copy(); }));
  QVGeInterval range;
  QVGePoint3d a, b;
  // The qualified name is needed twice over: the one-argument getInterval of Param3dImpl hides the
  // base overloads, and qualification also calls the base version directly.
  EXPECT_TRUE(failsSilently([&] { curve.param().QVGeCurve3dImpl::getInterval(range, a, b); }));
  // Area and planarity go through the polyline made from the curve, which
  // is unfinished.
  EXPECT_TRUE(failsNotImplemented([&] { curve.area(0.0, 1.0, value); }, "QVGePolyline3d"));
  EXPECT_TRUE(failsNotImplemented([&] { curve.isPlanar(plane); }, "QVGePolyline3dImpl"));
  EXPECT_TRUE(failsNotImplemented([&] { curve.isCoplanarWith(curve, plane); }, "QVGePolyline3dImpl"));
  const QVGeCurve3d base;
  // Unlike the 2D handle, a default-constructed 3D curve has no implementation at all, so getImpl
  // returns null here.
  EXPECT_EQ(QVGeCurve3dImpl::getImpl(&base), nullptr);
}

// Counted appending works on the implementation, as the sampling test shows; it is the handle's
// version that fails here, under its own name.
TEST(CurveBase3d, UnfinishedPublicOperationsLogTheirNames) {
  Curve3d curve(new Param3dImpl(QVGeInterval(0.0, 1.0), straight));
  QVGePointOnCurve3d a, b;
  QVGePoint3dArray points;
  EXPECT_TRUE(failsNotImplemented([&] { curve.getClosestPointTo(curve, a, b); }, "getClosestPointTo"));
  EXPECT_TRUE(failsNotImplemented([&] { curve.appendSamplePoints(3, points); }, "appendSamplePoints"));
}

TEST(CurveBase3d, CurveKindsCountAsCurves) {
  const QVGeCircArc3d arc;
  const QVGeLineSeg3d seg;
  EXPECT_TRUE(arc.isKindOf(QVGe::kCurve3d));
  EXPECT_TRUE(seg.isKindOf(QVGe::kCurve3d));
  // The implementation base can be created on its own, which means it has no pure virtual
  // functions, and it reports the general curve kind.
  EXPECT_EQ(QVGeCurve3dImpl().type(), QVGe::kCurve3d);
}

}  // namespace
