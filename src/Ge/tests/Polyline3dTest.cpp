/*
 * Checks the 3D polyline, whose knots are the running lengths between its fit points, so that a
 * parameter is a distance along the curve. Evaluation, sampling, lengths and planarity are tested
 * against that rule, also for curves with no point, a single point or a segment of zero length.
 * Further cases cover the spline base classes, mainly how they check knot indices and report a
 * period, and the point on a curve, which refers to a curve and a parameter. The helper impl
 * reaches calls that are made on the implementation and not on the public polyline.
 */
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeLineSeg3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePointOnCurve3d.h>
#include <QV/Ge/GePolyline3d.h>

#include "GePointOnCurve3dImpl.h"
#include "GePolyline3dImpl.h"
#include "GeSplineEnt2dImpl.h"
#include "GeSplineEnt3dImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

using getest::failsNotImplemented;
using getest::failsSilently;
using getest::near3;
using getest::throwsWithText;

QVGePoint3dArray pointsOf(std::initializer_list<QVGePoint3d> list) {
  QVGePoint3dArray points;
  for (const QVGePoint3d& p : list)
    points.push_back(p);
  return points;
}

// The cast is unchecked and relies on the polyline holding a QVGePolyline3dImpl.
const QVGePolyline3dImpl& impl(const QVGePolyline3d& polyline) {
  return *static_cast<const QVGePolyline3dImpl*>(QVGeCurve3dImpl::getImpl(&polyline));
}

TEST(Polyline3d, ChordLengthKnotsAndEvaluation) {
  const QVGePolyline3d polyline(pointsOf({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}));
  EXPECT_EQ(polyline.type(), QVGe::kPolyline3d);
  // The first segment has length sqrt(9 + 16) = 5 and the second 12, so the knots are 0, 5 and 5 +
  // 12 = 17.
  ASSERT_EQ(polyline.numKnots(), 3);
  EXPECT_EQ(polyline.knotAt(0), 0.0);
  EXPECT_EQ(polyline.knotAt(1), 5.0);
  EXPECT_EQ(polyline.knotAt(2), 17.0);
  EXPECT_EQ(polyline.knots().tolerance(), 1e-9);
  QVGeInterval range;
  polyline.getInterval(range);
  EXPECT_TRUE(range.isBounded());
  EXPECT_EQ(range.upperBound(), 17.0);
  QVGeVector3dArray derivs;
  // Parameter 11 lies 11 - 5 = 6 into the second segment, which runs along z, hence (3, 4, 6). The
  // derivative has unit length because the parameter is a distance.
  EXPECT_TRUE(near3(polyline.evalPoint(11.0, 1, derivs), QVGePoint3d(3, 4, 6)));
  EXPECT_TRUE(near3(derivs[0], QVGeVector3d(0, 0, 1)));
  // Outside the knots the end segments run on as straight lines: -5 goes back along (0.6, 0.8, 0)
  // to (-3, -4, 0), and 20 goes 3 past the end to z = 15.
  EXPECT_TRUE(near3(polyline.evalPoint(-5.0), QVGePoint3d(-3, -4, 0)));
  EXPECT_TRUE(near3(polyline.evalPoint(20.0), QVGePoint3d(3, 4, 15)));
  EXPECT_TRUE(near3(polyline.startPoint(), QVGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near3(polyline.endPoint(), QVGePoint3d(3, 4, 12)));
  int segment = 7;
  QVGeVector3d out[2];
  // A parameter on an inner knot belongs to the segment that starts there, so 5.0 gives segment 1
  // and not 0.
  impl(polyline).evaluateWithNumSeg(5.0, 1, out, segment);
  EXPECT_EQ(segment, 1);
  // The temporary array lives until the end of this statement, so its pointer may be read during
  // the constructor call but not afterwards.
  const QVGePolyline3d fromArray(3, pointsOf({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}).data());
  EXPECT_EQ(fromArray.knotAt(2), 17.0);
}

TEST(Polyline3d, DegenerateFitPoints) {
  const QVGePolyline3d single(pointsOf({{1, 2, 3}}));
  QVGeVector3d out[2] = {{9, 9, 9}, {9, 9, 9}};
  int segment = 5;
  // A single fit point has its knot at 0. There the point itself comes back with a zero
  // derivative, and the segment is -1 because no segment exists.
  impl(single).evaluateWithNumSeg(0.0, 1, out, segment);
  EXPECT_TRUE(near3(out[0], QVGeVector3d(1, 2, 3)));
  EXPECT_TRUE(near3(out[1], QVGeVector3d(0, 0, 0)));
  EXPECT_EQ(segment, -1);
  out[0].set(9, 9, 9);
  // Beyond the single knot a zero vector is written, while before it out is left alone. The 9s put
  // in beforehand tell the two results apart.
  impl(single).evaluateWithNumSeg(1.0, 1, out, segment);
  EXPECT_TRUE(near3(out[0], QVGeVector3d(0, 0, 0)));
  out[0].set(9, 9, 9);
  impl(single).evaluateWithNumSeg(-1.0, 1, out, segment);
  EXPECT_TRUE(near3(out[0], QVGeVector3d(9, 9, 9)));
  // A short last segment: the end stays the last fit point.
  const QVGePolyline3d shortEnd(pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}));
  // The knots are 0, 1, 1, so the last segment has no length to divide by. The result must still
  // be the last fit point, reported in segment 1.
  impl(shortEnd).evaluateWithNumSeg(1.0, 0, out, segment);
  EXPECT_TRUE(near3(out[0], QVGeVector3d(1, 0, 0)));
  EXPECT_EQ(segment, 1);
  const QVGePolyline3d none(QVGePoint3dArray{});
  out[0].set(9, 9, 9);
  impl(none).evaluateWithNumSeg(0.0, 0, out, segment);
  EXPECT_TRUE(near3(out[0], QVGeVector3d(9, 9, 9)));
  // Without fit points nothing is written, so even a null out has to be accepted.
  impl(none).evaluateWithNumSeg(0.0, 0, nullptr, segment);
}

TEST(Polyline3d, SamplingFitPointsAndEnds) {
  const QVGePolyline3d polyline(pointsOf({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}));
  QVGePoint3dArray points;
  QVGeDoubleArray params;
  // A null range stands for the whole curve. The fit points are returned with their knots as
  // parameters, and nothing is added between them, since the segments are straight.
  polyline.getSamplePoints(nullptr, 0.5, points, &params);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_TRUE(near3(points[1], QVGePoint3d(3, 4, 0)));
  EXPECT_EQ(params[2], 17.0);
  // The arrays still hold three entries from the call before; getSamplePoints replaces them. The
  // result is the start at 2.5, which is halfway to (3, 4, 0), the fit point at 5 that lies inside
  // the range, and the end at 11.
  polyline.getSamplePoints(2.5, 11.0, 0.0, points, params);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_TRUE(near3(points[0], QVGePoint3d(1.5, 2, 0)));
  EXPECT_TRUE(near3(points[1], QVGePoint3d(3, 4, 0)));
  EXPECT_TRUE(near3(points[2], QVGePoint3d(3, 4, 6)));
  EXPECT_EQ(params[1], 5.0);
  const QVGePolyline3d single(pointsOf({{1, 2, 3}}));
  points.clear();
  // The range reaches the single knot at 0, so the point is added. The next range ends at -1 and
  // misses it, and the count stays at 1 because appendSamplePoints does not clear the array.
  impl(single).appendSamplePoints(-1.0, 0.0, 0.0, points, nullptr);
  EXPECT_EQ(points.size(), 1u);
  impl(single).appendSamplePoints(-2.0, -1.0, 0.0, points, nullptr);
  EXPECT_EQ(points.size(), 1u);
}

TEST(Polyline3d, LengthsAndParameters) {
  const QVGePolyline3d polyline(pointsOf({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}));
  EXPECT_DOUBLE_EQ(polyline.length(4.0, 10.0), 6.0);
  // An end that lies before the start by no more than the tolerance is accepted, and the small
  // negative difference is returned as it is. Going back by 6 is refused.
  EXPECT_NEAR(polyline.length(10.0, 10.0 - 1e-11, 1e-10), -1e-11, 1e-14);
  EXPECT_TRUE(throwsWithText<std::logic_error>([&] { polyline.length(10.0, 4.0, 1e-10); }, "eInvalidInput"));
  // As parameters are distances, the result is 2 + 3 = 5 forward and 2 - 3 = -1 backward. The
  // second lies before the start of the curve and is not clamped to 0.
  EXPECT_DOUBLE_EQ(polyline.paramAtLength(2.0, 3.0, true), 5.0);
  EXPECT_DOUBLE_EQ(polyline.paramAtLength(2.0, 3.0, false), -1.0);
  double period = 0.0;
  EXPECT_FALSE(impl(polyline).isPeriodic(period));
}

TEST(Polyline3d, Planarity) {
  QVGePlane plane;
  struct Case {
    const char* name;
    QVGePoint3dArray points;
    bool planar;
    QVGeVector3d normal;
  };
  // The turns of the staircase are (1, 0, 0) x (0, 1, 0) = (0, 0, 1) and (0, 1, 0) x (0, 0, 5) =
  // (5, 0, 0). They add up to (5, 0, 1), whose length is sqrt(26). Without a turn, as in the
  // straight and repeated cases, the plane gets a normal perpendicular to the line, and a single
  // point gets the z axis.
  const Case cases[] = {
      // The running sum of the turns with the largest length gives the normal.
      {"staircase", pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 5}}), false,
       QVGeVector3d(5, 0, 1) / std::sqrt(26.0)},
      {"straight", pointsOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), true, {0, 1, 0}},
      {"single point", pointsOf({{4, 4, 4}}), true, {0, 0, 1}},
      {"square in a tilted plane", pointsOf({{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}}), true,
       {-std::sqrt(0.5), 0, std::sqrt(0.5)}},
      {"repeated start", pointsOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 3}}), true, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    const QVGePolyline3dImpl polyline(c.points);
    EXPECT_EQ(polyline.isPlanar(plane, QVGeContext::gTol), c.planar) << c.name;
    // The plane is checked for the staircase too: isPlanar sets it even when it returns false, so
    // the result alone decides whether the plane holds all points.
    EXPECT_TRUE(near3(plane.normal(), c.normal, 1e-12)) << c.name;
    EXPECT_TRUE(plane.isOn(c.points[0])) << c.name;
  }
  QVGePlane untouched;
  untouched.set(QVGePoint3d(7, 7, 7), QVGeVector3d(1, 0, 0));
  // With no points there is nothing to place a plane on: the answer is false and the caller's
  // plane stays as it was.
  EXPECT_FALSE(QVGePolyline3dImpl(QVGePoint3dArray{}).isPlanar(untouched, QVGeContext::gTol));
  EXPECT_TRUE(near3(untouched.pointOnPlane(), QVGePoint3d(7, 7, 7)));
}

// The fit points' own accessor read past the array for a bad index.
TEST(Polyline3d, FitPointIndexFailsCleanly) {
  QVGePolyline3dImpl polyline(pointsOf({{0, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(polyline.numFitPoints(), 2);
  EXPECT_TRUE(near3(polyline.fitPointAt(1), QVGePoint3d(1, 0, 0)));
  // One index below the range, the first one past the end, and one far beyond it.
  for (int index : {-1, 2, 1 << 30}) {
    EXPECT_TRUE(throwsWithText<std::logic_error>([&] { polyline.fitPointAt(index); }, "eInvalidInput"));
    EXPECT_TRUE(throwsWithText<std::logic_error>([&] { polyline.setFitPointAt(index, QVGePoint3d()); },
                                                 "eInvalidInput"));
  }
  polyline.setFitPointAt(1, QVGePoint3d(0, 2, 0));
  EXPECT_EQ(polyline.knotAt(1), 1.0);  // until the lengths are updated
  // This call has to follow a change of the fit points. The points are 2 apart by now, yet the
  // knots still describe the old length of 1, and the knots are what gives the parameter its
  // meaning.
  polyline.updateLengths();
  EXPECT_EQ(polyline.knotAt(1), 2.0);
}

TEST(Polyline3d, UnfinishedOperations) {
  const QVGePolyline3d polyline(pointsOf({{0, 0, 0}, {1, 0, 0}}));
  const QVGePoint3dArray points = pointsOf({{0, 0, 0}});
  const QVGeKnotVector knots;
  const QVGeLineSeg3d seg;
  EXPECT_TRUE(failsNotImplemented([&] { QVGePolyline3d copy(polyline); }, "QVGePolyline3d"));
  EXPECT_TRUE(failsNotImplemented([&] { QVGePolyline3d p(knots, points); }, "QVGePolyline3d"));
  EXPECT_TRUE(failsNotImplemented([&] { QVGePolyline3d p(seg, 0.1); }, "QVGePolyline3d"));
  EXPECT_TRUE(failsNotImplemented([&] { polyline.fitPointAt(0); }, "fitPointAt"));
  EXPECT_TRUE(failsNotImplemented(
      [&] {
        QVGePolyline3d other(points);
        other = polyline;
      },
      "operator="));
  EXPECT_TRUE(failsNotImplemented([&] { QVGePolyline3dImpl p; }, "QVGePolyline3dImpl"));
  EXPECT_TRUE(failsNotImplemented([&] { QVGePolyline3dImpl p(knots, points); }, "QVGePolyline3dImpl"));
  EXPECT_TRUE(failsNotImplemented([&] { impl(polyline).getGeomExtentsImpl(QVGeInterval(), nullptr, false); },
                                  "getGeomExtentsImpl"));
  EXPECT_TRUE(failsNotImplemented([&] { const_cast<QVGePolyline3d&>(polyline).setControlPointAt(0, QVGePoint3d()); },
                                  "setControlPointAt"));
  EXPECT_TRUE(failsSilently([&] { polyline.numControlPoints(); }));
  EXPECT_TRUE(failsSilently([&] { polyline.degree(); }));
  EXPECT_TRUE(polyline.isKindOf(QVGe::kSplineEnt3d));
  EXPECT_FALSE(polyline.isKindOf(QVGe::kNurbCurve3d));
}

TEST(SplineEnt, DefaultsAndKnotIndices) {
  const QVGeSplineEnt3dImpl spline;
  EXPECT_EQ(spline.type(), QVGe::kSplineEnt3d);
  EXPECT_EQ(spline.numKnots(), 0);
  EXPECT_EQ(spline.startParam(), 0.0);
  EXPECT_EQ(spline.endParam(), 0.0);
  double period = 5.0;
  EXPECT_FALSE(spline.isPeriodic(period));
  // When the answer is false the period is not written, so callers have to check the result before
  // using the value.
  EXPECT_EQ(period, 5.0);
  EXPECT_TRUE(throwsWithText<std::logic_error>([&] { spline.knotAt(-1); }, "Error_InvalidIndex"));
  // With no knots held even index 0 is out of range.
  EXPECT_TRUE(throwsWithText<std::logic_error>([&] { spline.knotAt(0); }, "Error_InvalidIndex"));
  EXPECT_TRUE(failsSilently([&] { spline.order(); }));
  EXPECT_TRUE(failsSilently([&] { spline.continuityAtKnot(0, QVGeContext::gTol); }));
  EXPECT_TRUE(failsSilently([&] { spline.hasFitData(); }));
  EXPECT_TRUE(failsSilently([&] { spline.controlPointAt(0); }));
  const QVGeSplineEnt2dImpl flat;
  EXPECT_EQ(flat.type(), QVGe::kSplineEnt2d);
  // The 2D class throws std::runtime_error where the 3D class throws std::logic_error with the
  // same text. Neither type derives from the other, so a handler for one does not catch the other.
  EXPECT_TRUE(throwsWithText<std::runtime_error>([&] { flat.knotAt(-1); }, "Error_InvalidIndex"));
  EXPECT_TRUE(throwsWithText<std::runtime_error>([&] { const_cast<QVGeSplineEnt2dImpl&>(flat).setKnotAt(0, 1.0); },
                                                 "Error_InvalidIndex"));
  EXPECT_TRUE(failsSilently([&] { flat.isRational(); }));
  EXPECT_TRUE(failsSilently([&] { flat.order(); }));
}

// A count of knots larger than the knots held must not read past them.
TEST(SplineEnt, DerivedCountBeyondTheStoredKnots) {
  class Wider : public QVGeSplineEnt3dImpl {
   public:
    // The index check goes by this virtual count and not by the number of knots stored, which is
    // what lets the two drift apart here.
    int numKnots() const override { return 4; }
  };
  Wider spline;
  // Index 2 passes the check against the count of 4 and is stopped by a second check on the stored
  // knots. Index 4 already fails the first one. std::out_of_range is itself a std::logic_error, so
  // the text is what tells the two apart.
  EXPECT_TRUE(throwsWithText<std::out_of_range>([&] { spline.knotAt(2); }, "Out of range"));
  EXPECT_TRUE(throwsWithText<std::out_of_range>([&] { spline.setKnotAt(2, 1.0); }, "Out of range"));
  EXPECT_TRUE(throwsWithText<std::logic_error>([&] { spline.knotAt(4); }, "Error_InvalidIndex"));
}

TEST(SplineEnt, PeriodicFlagGivesTheSpan) {
  class Periodic : public QVGeSplineEnt3dImpl {
   public:
    Periodic() {
      m_periodic = true;
      m_interval.set(1.0, 4.5);
    }
  };
  const Periodic spline;
  double period = 0.0;
  EXPECT_TRUE(spline.isPeriodic(period));
  // The period is the length of the interval, 4.5 - 1.0 = 3.5.
  EXPECT_DOUBLE_EQ(period, 3.5);
  Periodic copy;
  // Assignment has to carry the periodic flag along with the interval.
  copy = spline;
  EXPECT_TRUE(copy.isPeriodic(period));
}

TEST(PointOnCurve3d, ParameterAndCurve) {
  const QVGePointOnCurve3d origin;
  EXPECT_EQ(origin.parameter(), 0.0);
  EXPECT_EQ(origin.type(), QVGe::kPointOnCurve3d);
  EXPECT_TRUE(origin.isKindOf(QVGe::kEntity3d));
  const QVGeLineSeg3d seg;
  const QVGePointOnCurve3d onSeg(seg, 0.75);
  EXPECT_EQ(onSeg.parameter(), 0.75);
  const auto* data = static_cast<const QVGePointOnCurve3dImpl*>(QVGeEntity3dImpl::getImpl(&onSeg));
  // The point keeps the address of the curve and makes no copy, so the curve must outlive it.
  EXPECT_EQ(data->curve(), &seg);
  QVGePointOnCurve3d copy(onSeg);
  EXPECT_EQ(copy.parameter(), 0.75);
  copy = origin;
  EXPECT_EQ(copy.parameter(), 0.0);
}

}  // namespace
