/*
 * Checks the circular arc in space: its construction, the points sampled along it, its length, its
 * extents and the arcs laid through points or against curves. Results are compared with
 * hand-worked values, mostly through the public class; sampling goes straight to the
 * implementation and to the free functions that choose the step angle and the segment count. Those
 * three must agree, since a sampled arc has one point more than it has segments. Calls expected to
 * fail are wrapped in helpers that tell a silent failure from one reported as not implemented.
 */
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeEllipArc3d.h>
#include <QV/Ge/GeLine3d.h>
#include <QV/Ge/GeLineSeg3d.h>

#include "GeCircArc3dImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using getest::failsNotImplemented;
using getest::failsSilently;
using getest::near3;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// Each component of a unit vector halfway between two axes.
const double kHalfRoot = std::sqrt(0.5);

TEST(CircArc3d, FromCentreNormalAndRadius) {
  const QVGeCircArc3d arc(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), 2.0);
  EXPECT_EQ(arc.type(), QVGe::kCircArc3d);
  EXPECT_TRUE(near3(arc.refVec(), QVGeVector3d(1, 0, 0)));
  EXPECT_DOUBLE_EQ(arc.radius(), 2.0);
  EXPECT_DOUBLE_EQ(arc.startAng(), 0.0);
  EXPECT_DOUBLE_EQ(arc.endAng(), kTwoPi);
  EXPECT_TRUE(near3(arc.startPoint(), QVGePoint3d(2, 0, 0)));
  const QVGeCircArc3d down(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, -5), 1.0);
  // The reference vector follows from the normal when none is given: X for a normal along +Z, -X
  // for one along -Z. Code that relies on the start point must take this into account.
  EXPECT_TRUE(near3(down.refVec(), QVGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(near3(down.normal(), QVGeVector3d(0, 0, -1)));
  const QVGeCircArc3d negative(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), -2.0);
  EXPECT_DOUBLE_EQ(negative.radius(), 2.0);
  // This constructor drops the sign of the radius and leaves the reference vector, whereas
  // setRadius() with a negative value turns the vector round.
  EXPECT_TRUE(near3(negative.refVec(), QVGeVector3d(1, 0, 0)));
  // The flag makes the implementation's set() keep the radius as given, sign included.
  EXPECT_DOUBLE_EQ(QVGeCircArc3dImpl().set(QVGePoint3d(), QVGeVector3d(0, 0, 1), -2.0, true).radius(), -2.0);
}

TEST(CircArc3d, ZeroNormalCollapsesOntoTheCentre) {
  // Without a normal there are no axes to span a plane. They stay zero, so the radius of 5 is
  // multiplied away and every parameter gives the centre.
  const QVGeCircArc3d arc(QVGePoint3d(1, 2, 3), QVGeVector3d(0, 0, 0), 5.0);
  EXPECT_TRUE(near3(arc.refVec(), QVGeVector3d(0, 0, 0)));
  EXPECT_TRUE(near3(arc.normal(), QVGeVector3d(0, 0, 0)));
  for (double t : {0.0, 1.0, 4.0})
    EXPECT_TRUE(near3(arc.evalPoint(t), QVGePoint3d(1, 2, 3)));
}

TEST(CircArc3d, FromReferenceVectorAndAngles) {
  QVGeCircArc3d arc(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), QVGeVector3d(1, 1, 0), 1.0, 0.0, kPi / 2);
  EXPECT_TRUE(near3(arc.refVec(), QVGeVector3d(kHalfRoot, kHalfRoot, 0)));
  EXPECT_TRUE(near3(arc.endPoint(), QVGePoint3d(-kHalfRoot, kHalfRoot, 0)));
  arc.setRadius(-3.0);
  EXPECT_DOUBLE_EQ(arc.radius(), 3.0);
  // Only the reference vector turns round; the normal stays, so the arc still runs the same way
  // about it.
  EXPECT_TRUE(near3(arc.refVec(), QVGeVector3d(-kHalfRoot, -kHalfRoot, 0)));
  EXPECT_TRUE(near3(arc.normal(), QVGeVector3d(0, 0, 1)));
  arc.setAxes(QVGeVector3d(0, 2, 0), QVGeVector3d(-3, 0, 0)).setCenter(QVGePoint3d(1, 1, 1)).setAngles(1.0, 0.5);
  EXPECT_TRUE(near3(arc.refVec(), QVGeVector3d(0, 1, 0)));
  // The second axis is the direction reached after a quarter turn, here (-1, 0, 0) once brought to
  // length 1. The point at angle 1 is therefore the centre plus 3 * (cos(1) * (0, 1, 0) + sin(1) *
  // (-1, 0, 0)).
  EXPECT_TRUE(near3(arc.startPoint(), QVGePoint3d(1, 1, 1) + QVGeVector3d(-std::sin(1.0), std::cos(1.0), 0) * 3.0));
  EXPECT_DOUBLE_EQ(arc.endAng(), 0.5 + kTwoPi);
  const QVGeCircArc3d copy(arc);
  EXPECT_DOUBLE_EQ(copy.radius(), 3.0);
}

TEST(CircArc3d, SamplingRuleOfTheCircle) {
  struct Case {
    const char* name;
    double radius;
    double from, to;
    double approxEps;
    unsigned points;
  };
  // The count is the span divided by the step angle, rounded up, plus one for the closing point.
  // With no tolerance the step is pi / 16, so a full circle has 32 segments and 33 points. A
  // tolerance of 0.01 gives a step of 2 * acos(0.99), about 0.283, and 22.2 segments become 23, so
  // 24 points.
  const Case cases[] = {
      {"full circle, no tolerance", 1.0, 0.0, kTwoPi, 0.0, 33},
      {"full circle, 0.01", 1.0, 0.0, kTwoPi, 0.01, 24},
      {"point circle", 0.0, 0.0, kTwoPi, 0.01, 1},
      {"quarter, no tolerance", 1.0, 0.0, kPi / 2, 0.0, 9},
      {"negative tolerance", 1.0, 0.0, kTwoPi, -1.0, 33},
      {"tolerance beyond the diameter", 1.0, 0.0, kTwoPi, 3.0, 5},
      {"fine tolerance", 1.0, 0.0, kTwoPi, 1e-9, 1001},
      {"reversed span", 1.0, kPi, 0.0, 0.0, 17},
  };
  for (const Case& c : cases) {
    const QVGeCircArc3dImpl arc(QVGePoint3d(1, 1, 1), QVGeVector3d(0, 0, 1), c.radius);
    QVGePoint3dArray points;
    QVGeDoubleArray params;
    // One parameter is added for each point, so the two arrays stay parallel.
    arc.appendSamplePoints(c.from, c.to, c.approxEps, points, &params);
    EXPECT_EQ(points.size(), c.points) << c.name;
    EXPECT_EQ(params.size(), c.points) << c.name;
    // The last point must land on the end of the span itself and not on a multiple of the step.
    // For the reversed span that is the point at 0.
    const QVGePoint3d last = c.radius == 0.0 ? QVGePoint3d(1, 1, 1) : arc.evalPoint(c.to);
    EXPECT_TRUE(near3(points[points.size() - 1], last, 1e-9)) << c.name;
  }
}

// Drawing data can hand in spans no caller means; the count stays bounded.
TEST(CircArc3d, SamplingEndsForEverySpan) {
  const QVGeCircArc3dImpl arc(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), 1.0);
  QVGePoint3dArray points;
  arc.appendSamplePoints(0.0, std::numeric_limits<double>::quiet_NaN(), 0.0, points, nullptr);
  // A span that is not a number has no segments, which leaves the single closing point.
  EXPECT_EQ(points.size(), 1u);
  // Sampling appends, so without this the next count would include the earlier point.
  points.clear();
  arc.appendSamplePoints(0.0, std::numeric_limits<double>::infinity(), 0.0, points, nullptr);
  // The number of segments is capped at 2^21, however long the span is.
  EXPECT_EQ(points.size(), (1u << 21) + 1u);
  EXPECT_EQ(getArcSegsCircArc3d(1e300, 0.0, 1.0), 1 << 21);
  EXPECT_EQ(getArcSegsCircArc3d(std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0), 0);
}

TEST(CircArc3d, StepAngleAndSegmentCount) {
  EXPECT_EQ(getArcSegsCircArc3d(kTwoPi, 0.01, 1.0), 23);
  // A point circle needs no segments. A radius that is not a number is treated the same way below.
  EXPECT_EQ(getArcSegsCircArc3d(kTwoPi, 0.01, 0.0), 0);
  EXPECT_EQ(getArcSegsCircArc3d(kTwoPi, 0.0, 1.0), 32);
  // The direction of the span does not matter for the count.
  EXPECT_EQ(getArcSegsCircArc3d(-kTwoPi, 0.0, 1.0), 32);
  EXPECT_EQ(getArcSegsCircArc3d(kTwoPi, 0.01, std::nan("")), 0);
  // The argument is the tolerance relative to the radius. Zero and negative values mean no
  // tolerance and give the fixed step of pi / 16.
  EXPECT_DOUBLE_EQ(maxArcStepAngle(0.0), kPi / 16);
  EXPECT_DOUBLE_EQ(maxArcStepAngle(-1.0), kPi / 16);
  // The formula would give 2 * acos(1 - 1e-6), about 0.0028. The step does not go below a
  // thousandth of a turn, about 0.0063, which is where the 1001 points of the fine tolerance come
  // from.
  EXPECT_DOUBLE_EQ(maxArcStepAngle(1e-6), kTwoPi / 1000);
  // From the diameter upwards a quarter turn is the step, so a full circle still has four
  // segments.
  EXPECT_DOUBLE_EQ(maxArcStepAngle(3.0), kPi / 2);
  EXPECT_DOUBLE_EQ(maxArcStepAngle(2.0), kPi / 2);
  EXPECT_DOUBLE_EQ(maxArcStepAngle(0.01), 2.0 * std::acos(0.99));
  // Not a value of the acos formula, which would give 2 * pi / 3 here; coarse tolerances get a
  // smaller step than that.
  EXPECT_DOUBLE_EQ(maxArcStepAngle(0.5), kPi / 4);
}

// The length was the 32-chord polygon's, about 6.2731 for the unit circle.
TEST(CircArc3d, LengthIsRadiusTimesSweep) {
  const QVGeCircArc3d circle(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), 1.0);
  EXPECT_DOUBLE_EQ(circle.length(0.0, kTwoPi), kTwoPi);
  const QVGeCircArc3d arc(QVGePoint3d(5, 0, 0), QVGeVector3d(1, 1, 1), QVGeVector3d(1, -1, 0), 2.0, 0.5, 2.0);
  EXPECT_DOUBLE_EQ(arc.length(0.5, 2.0), 3.0);
  // Unlike the planar arc's length, this one has no sign: swapping the bounds gives 3 again.
  EXPECT_DOUBLE_EQ(arc.length(2.0, 0.5), 3.0);
  const auto& impl = *static_cast<const QVGeCircArc3dImpl*>(QVGeCurve3dImpl::getImpl(&arc));
  // This form takes no bounds and uses the arc's own angles, 0.5 to 2.0.
  EXPECT_DOUBLE_EQ(impl.length(1e-10), 3.0);
}

TEST(CircArc3d, ThreeCollinearPoints) {
  QVGeCircArc3d arc(QVGePoint3d(9, 9, 9), QVGeVector3d(0, 0, 1), 2.0);
  QVGe::ErrorCondition condition = QVGe::kOk;
  arc.set(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 1), QVGePoint3d(3, 3, 3), condition);
  EXPECT_EQ(condition, QVGe::kCollinearPoints);
  EXPECT_TRUE(near3(arc.center(), QVGePoint3d(9, 9, 9)));
  // The form without a condition keeps the old arc too. Only the constructor falls back to the
  // half circle over p1 and p3, here from 0 to 4 with centre (2, 0, 0).
  arc.set(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 1), QVGePoint3d(3, 3, 3));
  EXPECT_TRUE(near3(arc.center(), QVGePoint3d(9, 9, 9)));
  const QVGeCircArc3d line(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(4, 0, 0));
  EXPECT_TRUE(near3(line.center(), QVGePoint3d(2, 0, 0)));
  EXPECT_DOUBLE_EQ(line.radius(), 2.0);
  EXPECT_TRUE(near3(line.startPoint(), QVGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near3(line.endPoint(), QVGePoint3d(4, 0, 0)));
  const QVGeCircArc3d same(QVGePoint3d(2, 2, 2), QVGePoint3d(2, 2, 2), QVGePoint3d(2, 2, 2));
  EXPECT_TRUE(near3(same.center(), QVGePoint3d(0, 0, 0)));
  EXPECT_DOUBLE_EQ(same.radius(), 1.0);
}

// The graphics interface draws arcs through three points; the lift from the
// plane of the points to space was missing and every such arc failed.
TEST(CircArc3d, ThroughThreePointsInAnyPlane) {
  struct Case {
    const char* name;
    QVGePoint3d p1, p2, p3;
  };
  // The planes differ in height, tilt and direction, so an arc computed in plane coordinates and
  // not brought back properly fails in at least one case. The tilted one has its centre at (1, 1,
  // 1) and radius sqrt(6); the vertical one has its centre at (0, 6, 1) and radius 1.
  const Case cases[] = {
      {"XY plane", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
      {"raised XY plane, clockwise", {1, 0, 4}, {0, -1, 4}, {-1, 0, 4}},
      {"tilted", {3, 0, 0}, {0, 3, 0}, {0, 0, 3}},
      {"beyond a half turn", {1, 0, 0}, {0, 1, 0}, {0, -1, 0}},
      {"vertical plane", {0, 5, 1}, {0, 6, 2}, {0, 7, 1}},
  };
  for (const Case& c : cases) {
    QVGeCircArc3d arc;
    QVGe::ErrorCondition condition = QVGe::kCollinearPoints;
    arc.set(c.p1, c.p2, c.p3, condition);
    ASSERT_EQ(condition, QVGe::kOk) << c.name;
    EXPECT_TRUE(near3(arc.startPoint(), c.p1, 1e-12)) << c.name;
    EXPECT_TRUE(near3(arc.endPoint(), c.p3, 1e-12)) << c.name;
    EXPECT_NEAR(arc.center().distanceTo(c.p2), arc.radius(), 1e-12) << c.name;
    const auto& impl = *static_cast<const QVGeCircArc3dImpl*>(QVGeCurve3dImpl::getImpl(&arc));
    double param = 0.0;
    EXPECT_TRUE(impl.isOn(c.p2, param, QVGeContext::gTol)) << c.name;
    // Strictly between the ends: the arc must pass over p2 and not take the other way round the
    // circle.
    EXPECT_GT(param, 0.0) << c.name;
    EXPECT_LT(param, arc.endAng()) << c.name;
    // The normal turns from p1 through p2 to p3.
    const QVGeVector3d turn = (c.p2 - c.p1).crossProduct(c.p3 - c.p2);
    // The cross product of the two chords points along the axis about which they turn. For the
    // clockwise case it is (0, 0, -2), so the normal points down and the angles still grow from p1
    // to p3.
    EXPECT_GT(arc.normal().dotProduct(turn), 0.0) << c.name;
    EXPECT_NEAR(arc.normal().length(), 1.0, 1e-12) << c.name;
    const QVGeCircArc3d constructed(c.p1, c.p2, c.p3);
    EXPECT_TRUE(near3(constructed.center(), arc.center(), 1e-12)) << c.name;
  }
  const QVGeCircArc3d threeQuarters(QVGePoint3d(1, 0, 0), QVGePoint3d(0, 1, 0), QVGePoint3d(0, -1, 0));
  EXPECT_NEAR(threeQuarters.endAng() - threeQuarters.startAng(), 1.5 * kPi, 1e-12);
}

TEST(CircArc3d, ExtentsGrowTheBox) {
  const QVGeCircArc3d circle(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), 1.0);
  QVGeExtents3d box;
  circle.getGeomExtents(box);
  EXPECT_TRUE(near3(box.minPoint(), QVGePoint3d(-1, -1, 0)));
  EXPECT_TRUE(near3(box.maxPoint(), QVGePoint3d(1, 1, 0)));
  const QVGeCircArc3d tilted(QVGePoint3d(0, 0, 0), QVGeVector3d(1, 0, 1), 2.0);
  QVGeExtents3d tiltedBox;
  tilted.getGeomExtents(tiltedBox);
  // Along each axis a circle reaches radius * sqrt(1 - n * n), n being the unit normal's component
  // there. For the normal (1, 0, 1) that is 2 * sqrt(0.5) in X and Z, and the full 2 in Y.
  EXPECT_NEAR(tiltedBox.maxPoint().x, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(tiltedBox.maxPoint().y, 2.0, 1e-12);
  EXPECT_NEAR(tiltedBox.maxPoint().z, std::sqrt(2.0), 1e-12);
}

// A point circle replaced whatever the box held instead of adding its centre.
TEST(CircArc3d, PointCircleAddsItsCentre) {
  const QVGeCircArc3d dot(QVGePoint3d(1, 2, 3), QVGeVector3d(0, 0, 1), 0.0);
  QVGeExtents3d box;
  dot.getGeomExtents(box);
  EXPECT_TRUE(near3(box.minPoint(), QVGePoint3d(1, 2, 3)));
  EXPECT_TRUE(near3(box.maxPoint(), QVGePoint3d(1, 2, 3)));
  // The centre lies beyond this box on its upper side only, so the lower corner must stay at (-5,
  // 0, 0).
  QVGeExtents3d held(QVGePoint3d(-5, 0, 0), QVGePoint3d(0, 0, 0));
  dot.getGeomExtents(held);
  EXPECT_TRUE(near3(held.minPoint(), QVGePoint3d(-5, 0, 0)));
  EXPECT_TRUE(near3(held.maxPoint(), QVGePoint3d(1, 2, 3)));
}

TEST(CircArc3d, ArcTangentToTwoCurves) {
  QVGeCircArc3d arc(QVGePoint3d(9, 9, 9), QVGeVector3d(0, 0, 1), 2.0);
  double t1 = 0.25, t2 = 0.75;
  bool ok = true;
  const QVGeLine3d a(QVGePoint3d(0, 0, 0), QVGeVector3d(1, 0, 0));
  const QVGeLine3d parallel(QVGePoint3d(0, 1, 0), QVGeVector3d(-1, 0, 0));
  // Lines running in opposite directions give no arc. That is told through ok, and the arc and the
  // parameter keep their values.
  arc.set(a, parallel, 1.0, t1, t2, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(near3(arc.center(), QVGePoint3d(9, 9, 9)));
  EXPECT_EQ(t1, 0.25);
  const QVGeLineSeg3d crossing(QVGePoint3d(0, 0, 0), QVGePoint3d(0, 5, 0));
  EXPECT_TRUE(failsSilently([&] { arc.set(a, crossing, 1.0, t1, t2, ok); }));
  const QVGeEllipArc3d e1, e2;
  // Set back to true before each call that should clear it, or the false left by an earlier call
  // would pass the check.
  ok = true;
  arc.set(e1, e2, 1.0, t1, t2, ok);
  EXPECT_FALSE(ok);
  // A line in the arc's plane needs a copy of the line.
  const QVGeCircArc3d other(QVGePoint3d(5, 0, 0), QVGeVector3d(0, 0, 1), 1.0);
  EXPECT_TRUE(failsSilently([&] { arc.set(a, other, 1.0, t1, t2, ok); }));
  // This line stands upright on the arc's plane, and the answer comes through ok instead of a
  // failure.
  const QVGeLine3d across(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1));
  ok = true;
  arc.set(other, across, 1.0, t1, t2, ok);
  EXPECT_FALSE(ok);
  // Two arcs ask for their planes, which is unfinished.
  EXPECT_TRUE(failsNotImplemented([&] { arc.set(other, other, 1.0, t1, t2, ok); }, "set"));
  ok = true;
  double t3 = 0.5;
  arc.set(a, a, a, t1, t2, t3, ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(near3(arc.center(), QVGePoint3d(9, 9, 9)));
}

TEST(CircArc3d, UnfinishedIntersectionsAndCopies) {
  const QVGeCircArc3d arc;
  const QVGeLine3d line(QVGePoint3d(), QVGeVector3d(1, 0, 0));
  int count = 0;
  QVGePoint3d p1, p2;
  EXPECT_TRUE(failsNotImplemented([&] { arc.intersectWith(line, count, p1, p2); }, "intersectWith"));
  EXPECT_TRUE(failsNotImplemented([&] { arc.intersectWith(arc, count, p1, p2); }, "intersectWith"));
  EXPECT_TRUE(failsSilently([&] { arc.copy(); }));
  // An arc counts as its own kind only, not as an elliptical arc, although a circle is a special
  // ellipse.
  EXPECT_TRUE(arc.isKindOf(QVGe::kCircArc3d));
  EXPECT_FALSE(arc.isKindOf(QVGe::kEllipArc3d));
  EXPECT_FALSE(arc.isKindOf(QVGe::kLinearEnt3d));
}

}  // namespace
