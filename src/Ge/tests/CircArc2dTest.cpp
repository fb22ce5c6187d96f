/*
 * Checks how a planar circular arc is built, changed, measured and intersected, against values
 * that can be worked out by hand. The arcs are made through the public class, and the tests go
 * down to the implementation object where a check needs it. Each test makes its own arcs, so their
 * order does not matter. Where a call should leave its target alone, the arc or output argument
 * first gets a recognisable value such as a centre of (7, 7) or a point of (99, 99).
 */
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeLine2d.h>
#include <QV/Ge/GeLineSeg2d.h>

#include "GeCircArc2dImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using getest::failsSilently;
using getest::near2;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// The cast is unchecked and the reference points into the arc, so the arc must outlive its use.
const QVGeCircArc2dImpl& impl(const QVGeCircArc2d& arc) {
  return *static_cast<const QVGeCircArc2dImpl*>(arc.GetPImpl());
}

TEST(CircArc2d, DefaultAndCentreRadius) {
  const QVGeCircArc2d unit;
  EXPECT_EQ(unit.type(), QVGe::kCircArc2d);
  EXPECT_DOUBLE_EQ(unit.radius(), 1.0);
  EXPECT_DOUBLE_EQ(unit.endAng(), kTwoPi);
  EXPECT_FALSE(unit.isClockWise());
  // The public form makes the radius positive by turning the axes round.
  const QVGeCircArc2d negative(QVGePoint2d(1, 1), -2.0);
  EXPECT_DOUBLE_EQ(negative.radius(), 2.0);
  // Turning the reference vector keeps the geometry: (1, 1) + 2 * (-1, 0) is the same start point
  // as (1, 1) - 2 * (1, 0).
  EXPECT_TRUE(near2(negative.refVec(), QVGeVector2d(-1, 0)));
  EXPECT_TRUE(near2(negative.startPoint(), QVGePoint2d(-1, 1)));
  // The implementation's constructor keeps it.
  EXPECT_DOUBLE_EQ(QVGeCircArc2dImpl(QVGePoint2d(), -2.0).radius(), -2.0);
}

TEST(CircArc2d, FromTwoPointsAndABulge) {
  // The bulge is the tangent of a quarter of the sweep, so 1 gives 4 * atan(1) = pi, a half
  // circle. Its sign chooses the sense, positive being counter-clockwise.
  QVGeCircArc2d ccw(QVGePoint2d(1, 0), QVGePoint2d(-1, 0), 1.0, false);
  EXPECT_TRUE(near2(ccw.center(), QVGePoint2d(0, 0)));
  EXPECT_DOUBLE_EQ(ccw.radius(), 1.0);
  EXPECT_TRUE(near2(ccw.refVec(), QVGeVector2d(1, 0)));
  EXPECT_FALSE(ccw.isClockWise());
  EXPECT_DOUBLE_EQ(ccw.startAng(), 0.0);
  EXPECT_DOUBLE_EQ(ccw.endAng(), kPi);
  EXPECT_TRUE(near2(ccw.evalPoint(kPi / 2), QVGePoint2d(0, 1)));

  const QVGeCircArc2d cw(QVGePoint2d(1, 0), QVGePoint2d(-1, 0), -1.0, false);
  EXPECT_TRUE(cw.isClockWise());
  // Parameters grow from the start point on a clockwise arc too; a quarter turn from (1, 0) just
  // leads down instead of up.
  EXPECT_TRUE(near2(cw.evalPoint(kPi / 2), QVGePoint2d(0, -1)));
  EXPECT_TRUE(near2(cw.endPoint(), QVGePoint2d(-1, 0)));

  // With true as the last argument the number is the arc's height over its chord, with false it is
  // the bulge. A bulge is height over half the chord, and half the chord is 1 here, so 0.5 means
  // the same arc both ways. The radius is (1 + 0.25) / (2 * 0.5) = 1.25, which puts the centre at
  // 0.5 - 1.25 = -0.75.
  const QVGeCircArc2d byHeight(QVGePoint2d(1, 0), QVGePoint2d(-1, 0), 0.5, true);
  const QVGeCircArc2d byBulge(QVGePoint2d(1, 0), QVGePoint2d(-1, 0), 0.5, false);
  for (const QVGeCircArc2d* arc : {&byHeight, &byBulge}) {
    EXPECT_TRUE(near2(arc->center(), QVGePoint2d(0, -0.75)));
    EXPECT_DOUBLE_EQ(arc->radius(), 1.25);
    EXPECT_DOUBLE_EQ(arc->endAng(), 4.0 * std::atan(0.5));
    EXPECT_TRUE(near2(arc->startPoint(), QVGePoint2d(1, 0)));
    EXPECT_TRUE(near2(arc->endPoint(), QVGePoint2d(-1, 0)));
  }
}

TEST(CircArc2d, DegenerateBulgesLeaveTheArc) {
  QVGeCircArc2d arc(QVGePoint2d(5, 5), 3.0);
  // Equal end points, a bulge too close to zero and a bulge that is not a number define no arc.
  // The three calls follow each other without a reset, so one check at the end covers them
  // together.
  arc.set(QVGePoint2d(1, 1), QVGePoint2d(1, 1), 1.0, false);
  arc.set(QVGePoint2d(1, 1), QVGePoint2d(2, 2), 1e-11, false);
  arc.set(QVGePoint2d(1, 1), QVGePoint2d(2, 2), std::nan(""), false);
  EXPECT_TRUE(near2(arc.center(), QVGePoint2d(5, 5)));
  EXPECT_DOUBLE_EQ(arc.radius(), 3.0);
}

TEST(CircArc2d, ThroughThreePoints) {
  // The expected start angle is missing here because it is 0 in every case: the reference vector
  // points at p1.
  struct Case {
    const char* name;
    QVGePoint2d p1, p2, p3;
    QVGePoint2d center;
    double radius;
    double end;
    bool clockwise;
  };
  const Case cases[] = {
      {"half, counter-clockwise", {1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1.0, kPi, false},
      {"three quarters", {1, 0}, {0, 1}, {0, -1}, {0, 0}, 1.0, 1.5 * kPi, false},
      {"half, clockwise", {1, 0}, {0, -1}, {-1, 0}, {0, 0}, 1.0, kPi, true},
      {"shifted", {3, 2}, {2, 3}, {1, 2}, {2, 2}, 1.0, kPi, false},
  };
  for (const Case& c : cases) {
    QVGeCircArc2d arc;
    // Starts as an error, so that a set() which forgets to report success is noticed.
    QVGe::ErrorCondition condition = QVGe::kCollinearPoints;
    arc.set(c.p1, c.p2, c.p3, condition);
    EXPECT_EQ(condition, QVGe::kOk) << c.name;
    EXPECT_TRUE(near2(arc.center(), c.center)) << c.name;
    EXPECT_DOUBLE_EQ(arc.radius(), c.radius) << c.name;
    EXPECT_DOUBLE_EQ(arc.startAng(), 0.0) << c.name;
    EXPECT_NEAR(arc.endAng(), c.end, 1e-12) << c.name;
    EXPECT_EQ(arc.isClockWise(), c.clockwise) << c.name;
    EXPECT_TRUE(near2(arc.startPoint(), c.p1)) << c.name;
    EXPECT_TRUE(near2(arc.endPoint(), c.p3)) << c.name;
    double param = 0.0;
    // Centre, radius and end points also fit the rest of the circle. Only p2 lying within the
    // sweep shows that the right one of the two arcs was taken.
    EXPECT_TRUE(impl(arc).isOn(c.p2, param, QVGeContext::gTol)) << c.name;
    const QVGeCircArc2d constructed(c.p1, c.p2, c.p3);
    EXPECT_TRUE(near2(constructed.center(), c.center)) << c.name;
  }
}

TEST(CircArc2d, ThreePointsWithoutACircle) {
  QVGeCircArc2d arc(QVGePoint2d(7, 7), 2.0);
  QVGe::ErrorCondition condition = QVGe::kOk;
  arc.set(QVGePoint2d(0, 0), QVGePoint2d(1, 0), QVGePoint2d(2, 0), condition);
  EXPECT_EQ(condition, QVGe::kCollinearPoints);
  // With a condition to report through, set() leaves the previous arc as it was.
  EXPECT_TRUE(near2(arc.center(), QVGePoint2d(7, 7)));

  // A constructor has no previous arc to keep, so it falls back to the counter-clockwise half
  // circle with p1 and p3 as diameter: from 0 to 2 on the X axis, centre (1, 0) and radius 1.
  const QVGeCircArc2d half(QVGePoint2d(0, 0), QVGePoint2d(1, 0), QVGePoint2d(2, 0));
  EXPECT_TRUE(near2(half.center(), QVGePoint2d(1, 0)));
  EXPECT_DOUBLE_EQ(half.radius(), 1.0);
  EXPECT_TRUE(near2(half.startPoint(), QVGePoint2d(0, 0)));
  EXPECT_TRUE(near2(half.endPoint(), QVGePoint2d(2, 0)));
  EXPECT_FALSE(half.isClockWise());

  condition = QVGe::kOk;
  arc.set(QVGePoint2d(0, 0), QVGePoint2d(0, 0), QVGePoint2d(2, 0), condition);
  EXPECT_EQ(condition, QVGe::kCollinearPoints);
  const QVGeCircArc2d firstTwoEqual(QVGePoint2d(0, 0), QVGePoint2d(0, 0), QVGePoint2d(2, 0));
  EXPECT_TRUE(near2(firstTwoEqual.center(), QVGePoint2d(1, 0)));
  EXPECT_TRUE(near2(firstTwoEqual.startPoint(), QVGePoint2d(0, 0)));

  // With all points equal there is no diameter either, and the default unit circle at the origin
  // remains.
  const QVGeCircArc2d allEqual(QVGePoint2d(3, 3), QVGePoint2d(3, 3), QVGePoint2d(3, 3));
  EXPECT_TRUE(near2(allEqual.center(), QVGePoint2d(0, 0)));
  EXPECT_DOUBLE_EQ(allEqual.radius(), 1.0);
}

// The first and last points being equal made the two bisectors one line,
// and the three-point forms failed as not implemented instead of reporting
// that the points give no circle.
TEST(CircArc2d, FirstAndLastPointEqualGiveNoCircle) {
  QVGeCircArc2d arc(QVGePoint2d(7, 7), 2.0);
  QVGe::ErrorCondition condition = QVGe::kOk;
  arc.set(QVGePoint2d(1, 0), QVGePoint2d(0, 1), QVGePoint2d(1, 0), condition);
  EXPECT_EQ(condition, QVGe::kCollinearPoints);
  EXPECT_TRUE(near2(arc.center(), QVGePoint2d(7, 7)));
  // Without a condition: the half circle from p1 over p2.
  const QVGeCircArc2d fallback(QVGePoint2d(1, 0), QVGePoint2d(0, 1), QVGePoint2d(1, 0));
  // With p1 equal to p3 the diameter runs to p2 instead, so the centre is midway between (1, 0)
  // and (0, 1).
  EXPECT_TRUE(near2(fallback.center(), QVGePoint2d(0.5, 0.5)));
  EXPECT_TRUE(near2(fallback.startPoint(), QVGePoint2d(1, 0)));
  EXPECT_TRUE(near2(fallback.endPoint(), QVGePoint2d(0, 1)));
}

TEST(CircArc2d, FromCentreAnglesAndReferenceVector) {
  // The reference vector (0, 3) is brought to length 1 and only gives a direction. The start is 2
  // above the centre, at (1, 3), and a clockwise quarter turn from there ends at its right, at (3,
  // 1).
  const QVGeCircArc2d cw(QVGePoint2d(1, 1), 2.0, 0.0, kPi / 2, QVGeVector2d(0, 3), true);
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_TRUE(near2(cw.refVec(), QVGeVector2d(0, 1)));
  EXPECT_TRUE(near2(cw.startPoint(), QVGePoint2d(1, 3)));
  EXPECT_TRUE(near2(cw.endPoint(), QVGePoint2d(3, 1)));
  const QVGeCircArc2d negative(QVGePoint2d(0, 0), -1.0, 0.0, kPi / 2);
  EXPECT_DOUBLE_EQ(negative.radius(), 1.0);
  EXPECT_TRUE(near2(negative.startPoint(), QVGePoint2d(-1, 0)));
  // Both axes turn round together, which is a half turn and no mirroring, so the sense survives a
  // negative radius.
  EXPECT_FALSE(negative.isClockWise());
  QVGeCircArc2d arc;
  double a = 0, b = 0, c = 0;
  bool ok = true;
  EXPECT_TRUE(failsSilently([&] { arc.set(arc, arc, arc, a, b, c, ok); }));
}

TEST(CircArc2d, SettersKeepOrChangeTheSense) {
  QVGeCircArc2d arc(QVGePoint2d(0, 0), 1.0, 0.0, kPi / 2, QVGeVector2d(1, 0), true);
  // Setting the reference vector makes a clockwise arc counter-clockwise; a caller who wants to
  // keep the sense has to set it again.
  arc.setRefVec(QVGeVector2d(0, 2));
  EXPECT_FALSE(arc.isClockWise());
  EXPECT_TRUE(near2(arc.refVec(), QVGeVector2d(0, 1)));
  arc.setRadius(-3.0);
  EXPECT_DOUBLE_EQ(arc.radius(), 3.0);
  EXPECT_TRUE(near2(arc.refVec(), QVGeVector2d(0, -1)));
  EXPECT_FALSE(arc.isClockWise());
  arc.setCenter(QVGePoint2d(1, 1)).setAngles(1.0, 0.5);
  EXPECT_TRUE(near2(arc.center(), QVGePoint2d(1, 1)));
  // An end angle below the start is lifted by a full turn, so the sweep is not negative: 1.0 to
  // 0.5 becomes 1.0 to about 6.783.
  EXPECT_DOUBLE_EQ(arc.endAng(), 0.5 + kTwoPi);
}

TEST(CircArc2d, AnglesFromTheXAxis) {
  QVGeCircArc2d arc(QVGePoint2d(0, 0), 1.0, 1.5 * kPi, kTwoPi, QVGeVector2d(0, 1), false);
  // The reference vector stands at pi / 2, so the start is 1.5 * pi + pi / 2, a full turn, which
  // is reduced to 0. The end moves by the same amount.
  EXPECT_NEAR(arc.startAngFromXAxis(), 0.0, 1e-12);
  EXPECT_NEAR(arc.endAngFromXAxis(), kPi / 2, 1e-12);
  const QVGeCircArc2d onX(QVGePoint2d(0, 0), 1.0, 7.0, 8.0);
  EXPECT_NEAR(onX.startAngFromXAxis(), 7.0 - kTwoPi, 1e-12);
  EXPECT_NEAR(onX.endAngFromXAxis(), 8.0 - kTwoPi, 1e-12);
}

// A clockwise arc's angles run clockwise: its reference vector's angle from
// the X axis must be measured that way too, or the angles point elsewhere.
TEST(CircArc2d, AnglesFromTheXAxisFollowAClockwiseSense) {
  struct Case {
    QVGeVector2d ref;
    double start, end;
  };
  // For the first case, (0, 1) lies 1.5 * pi from the X axis when measured clockwise, so the arc
  // runs from 1.5 * pi to 2 * pi. Measured the other way it would start at pi / 2, which clockwise
  // is the point below the centre.
  const Case cases[] = {
      {{0, 1}, 0.0, kPi / 2}, {{1, 0}, 0.5, 2.0}, {{-1, -1}, 1.0, 4.0}, {{0.6, -0.8}, 5.0, 6.0},
  };
  for (const Case& c : cases) {
    const QVGeCircArc2d arc(QVGePoint2d(2, 3), 1.5, c.start, c.end, c.ref, true);
    const double start = arc.startAngFromXAxis();
    EXPECT_GE(start, 0.0);
    EXPECT_LT(start, kTwoPi);
    // Only the start is brought into the first turn. The end follows by the sweep and may pass a
    // full turn, as it does for the last case: about 5.927 to 6.927.
    EXPECT_NEAR(arc.endAngFromXAxis() - start, c.end - c.start, 1e-12);
    // Rebuilt on the X axis with the same sense, the arc is the same.
    const QVGeCircArc2d rebuilt(QVGePoint2d(2, 3), 1.5, start, arc.endAngFromXAxis(), QVGeVector2d::kXAxis, true);
    EXPECT_TRUE(near2(rebuilt.startPoint(), arc.startPoint())) << c.ref.x << ", " << c.ref.y;
    EXPECT_TRUE(near2(rebuilt.endPoint(), arc.endPoint())) << c.ref.x << ", " << c.ref.y;
  }
  // The counter-clockwise counterpart; the rebuilt arc can leave out the reference vector and
  // sense because the defaults are the X axis and counter-clockwise.
  const QVGeCircArc2d ccw(QVGePoint2d(2, 3), 1.5, 1.0, 4.0, QVGeVector2d(-1, -1), false);
  const QVGeCircArc2d ccwRebuilt(QVGePoint2d(2, 3), 1.5, ccw.startAngFromXAxis(), ccw.endAngFromXAxis());
  EXPECT_TRUE(near2(ccwRebuilt.startPoint(), ccw.startPoint()));
  EXPECT_TRUE(near2(ccwRebuilt.endPoint(), ccw.endPoint()));
}

TEST(CircArc2d, ExactLength) {
  const QVGeCircArc2d arc(QVGePoint2d(0, 0), 2.0, 0.0, kPi / 2);
  EXPECT_DOUBLE_EQ(arc.length(), kPi);
  // The length between two parameters carries a sign: 2 * (0 - pi / 2) = -pi.
  EXPECT_DOUBLE_EQ(arc.length(kPi / 2, 0.0), -kPi);
  const QVGeCircArc2d circle(QVGePoint2d(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(circle.length(), kTwoPi);
  // The caller owns the copy. It must have an implementation object of its own, or deleting one
  // arc would pull it from under the other.
  std::unique_ptr<QVGeEntity2d> copy(arc.copy());
  EXPECT_EQ(copy->type(), QVGe::kCircArc2d);
  EXPECT_NE(QVGeEntity2dImpl::getImpl(copy.get()), arc.GetPImpl());
}

TEST(CircArc2d, IntersectionWithLines) {
  const QVGeCircArc2d upper(QVGePoint2d(0, 0), 1.0, 0.0, kPi);
  const QVGeLine2d xAxis(QVGePoint2d(-5, 0), QVGeVector2d(1, 0));
  int count = -1;
  QVGePoint2d p1(99, 99), p2(99, 99);
  // Both crossings are end points of the half circle, so the ends belong to the arc. They come in
  // the order in which the line meets them.
  EXPECT_TRUE(upper.intersectWith(xAxis, count, p1, p2));
  ASSERT_EQ(count, 2);
  EXPECT_TRUE(near2(p1, QVGePoint2d(-1, 0)));
  EXPECT_TRUE(near2(p2, QVGePoint2d(1, 0)));
  // Only the crossing on the arc counts.
  const QVGeLine2d vertical(QVGePoint2d(0.5, -5), QVGeVector2d(0, 1));
  // Set again because the call above wrote p2; with a single crossing it has to stay untouched.
  p2.set(99, 99);
  EXPECT_TRUE(upper.intersectWith(vertical, count, p1, p2));
  ASSERT_EQ(count, 1);
  EXPECT_TRUE(near2(p1, QVGePoint2d(0.5, std::sqrt(0.75))));
  EXPECT_EQ(p2.x, 99.0);
  // A touching line gives its touching point once.
  const QVGeLine2d tangent(QVGePoint2d(-3, 1), QVGeVector2d(1, 0));
  EXPECT_TRUE(upper.intersectWith(tangent, count, p1, p2));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(near2(p1, QVGePoint2d(0, 1)));
  const QVGeLine2d missing(QVGePoint2d(-3, 2), QVGeVector2d(1, 0));
  EXPECT_FALSE(upper.intersectWith(missing, count, p1, p2));
  EXPECT_EQ(count, 0);
}

// The segment's point test refused every point, so a crossing segment never
// met an arc.
TEST(CircArc2d, IntersectionWithSegmentsKeepsTheirRange) {
  const QVGeCircArc2d circle(QVGePoint2d(0, 0), 1.0);
  int count = -1;
  QVGePoint2d p1, p2;
  const QVGeLineSeg2d through(QVGePoint2d(-2, 0), QVGePoint2d(2, 0));
  EXPECT_TRUE(circle.intersectWith(through, count, p1, p2));
  ASSERT_EQ(count, 2);
  EXPECT_TRUE(near2(p1, QVGePoint2d(-1, 0)));
  EXPECT_TRUE(near2(p2, QVGePoint2d(1, 0)));
  // The segment starts at the centre, so of the two crossings of its line only (0, -1) lies on it.
  const QVGeLineSeg2d halfway(QVGePoint2d(0, 0), QVGePoint2d(0, -3));
  EXPECT_TRUE(circle.intersectWith(halfway, count, p1, p2));
  ASSERT_EQ(count, 1);
  EXPECT_TRUE(near2(p1, QVGePoint2d(0, -1)));
  // Its line would cross at -1 and 1, both outside the segment's -0.5 to 0.5.
  const QVGeLineSeg2d inside(QVGePoint2d(-0.5, 0), QVGePoint2d(0.5, 0));
  EXPECT_FALSE(circle.intersectWith(inside, count, p1, p2));
  EXPECT_EQ(count, 0);
  // Ending exactly on the circle.
  const QVGeLineSeg2d touching(QVGePoint2d(3, 0), QVGePoint2d(1, 0));
  EXPECT_TRUE(circle.intersectWith(touching, count, p1, p2));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(near2(p1, QVGePoint2d(1, 0)));
}

TEST(CircArc2d, IntersectionWithArcs) {
  const double h = std::sqrt(0.75);
  const QVGeCircArc2d a(QVGePoint2d(0, 0), 1.0);
  const QVGeCircArc2d b(QVGePoint2d(1, 0), 1.0);
  int count = -1;
  QVGePoint2d p1, p2;
  EXPECT_TRUE(a.intersectWith(b, count, p1, p2));
  ASSERT_EQ(count, 2);
  // Two unit circles one apart meet above and below the middle, at x = 0.5 and a height of sqrt(1
  // - 0.25).
  EXPECT_TRUE(near2(p1, QVGePoint2d(0.5, -h)));
  EXPECT_TRUE(near2(p2, QVGePoint2d(0.5, h)));
  const QVGeCircArc2d upperA(QVGePoint2d(0, 0), 1.0, 0.0, kPi);
  const QVGeCircArc2d upperB(QVGePoint2d(1, 0), 1.0, 0.0, kPi);
  EXPECT_TRUE(upperA.intersectWith(upperB, count, p1, p2));
  ASSERT_EQ(count, 1);
  EXPECT_TRUE(near2(p1, QVGePoint2d(0.5, h)));
  // A circle shares all its points with itself, which is reported as no intersection and not as
  // two chosen points.
  EXPECT_FALSE(a.intersectWith(a, count, p1, p2));
  EXPECT_EQ(count, 0);
  const QVGeCircArc2d far(QVGePoint2d(5, 0), 1.0);
  EXPECT_FALSE(a.intersectWith(far, count, p1, p2));
}

}  // namespace
