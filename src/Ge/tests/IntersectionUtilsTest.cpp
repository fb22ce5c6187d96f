/*
 * Checks the intersection routines for lines, planes and circles by their return value, their
 * flags and the points they write. Flags and counts mostly start at a value the call must change,
 * and result points start at a marker, so an output that was left alone can be told from one that
 * was written. The cases show that a true return does not by itself promise a point: coincident
 * lines, a line lying in a plane and equal circles return true and give none. The tests are
 * independent of each other and share only the marker points.
 */
#include <QV/Ge/GeIntersectionUtils.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using getest::near2;
using getest::near3;

// Markers far from all the geometry below. A result that still holds 123 after a call was not
// written.
const QVGePoint2d kUnwritten2d(123.0, 456.0);
const QVGePoint3d kUnwritten3d(123.0, 456.0, 789.0);

TEST(IntersectLines2d, CrossingAndParallelLines) {
  // Starts true so that the EXPECT_FALSE below proves the call sets the flag.
  bool coincident = true;
  QVGePoint2d result = kUnwritten2d;
  EXPECT_TRUE(QVGeIntersectionUtils::intersectLines(QVGePoint2d(0, 0), QVGeVector2d(1, 0), QVGePoint2d(2, -1),
                                                    QVGeVector2d(0, 1), coincident, result));
  EXPECT_FALSE(coincident);
  EXPECT_TRUE(near2(result, QVGePoint2d(2, 0)));

  result = kUnwritten2d;
  // The second line runs the other way and lies 1e-12 off the first, yet counts as the same line.
  // There is no single point to give, so result keeps its marker: check coincident before using
  // result.
  EXPECT_TRUE(QVGeIntersectionUtils::intersectLines(QVGePoint2d(0, 0), QVGeVector2d(1, 0), QVGePoint2d(5, 1e-12),
                                                    QVGeVector2d(-1, 0), coincident, result));
  EXPECT_TRUE(coincident);
  EXPECT_EQ(result.x, kUnwritten2d.x);

  EXPECT_FALSE(QVGeIntersectionUtils::intersectLines(QVGePoint2d(0, 0), QVGeVector2d(1, 0), QVGePoint2d(0, 1),
                                                     QVGeVector2d(1, 0), coincident, result));
  EXPECT_FALSE(coincident);
  EXPECT_EQ(result.x, kUnwritten2d.x);
}

TEST(IntersectLines3d, SkewLinesMeetWithinThePointTolerance) {
  bool coincident = true;
  QVGePoint3d result = kUnwritten3d;
  // The lines pass each other at a distance of 1, far beyond the tolerance.
  EXPECT_FALSE(QVGeIntersectionUtils::intersectLines(QVGePoint3d(0, 0, 0), QVGeVector3d(1, 0, 0),
                                                     QVGePoint3d(0, 0, 1), QVGeVector3d(0, 1, 0), coincident,
                                                     result));
  EXPECT_FALSE(coincident);
  EXPECT_TRUE(QVGeIntersectionUtils::intersectLines(QVGePoint3d(0, 0, 0), QVGeVector3d(1, 0, 0),
                                                    QVGePoint3d(3, -2, 1e-11), QVGeVector3d(0, 1, 0), coincident,
                                                    result));
  // The lines come closest at (3, 0, 0) and (3, 0, 1e-11), and the result is the midpoint. The
  // 1e-15 tolerance is needed to tell it from either of those points, which are only 5e-12 away.
  EXPECT_TRUE(near3(result, QVGePoint3d(3, 0, 5e-12), 1e-15));
  result = kUnwritten3d;
  // The same line with its direction reversed: true and coincident, with result left alone as in
  // 2d.
  EXPECT_TRUE(QVGeIntersectionUtils::intersectLines(QVGePoint3d(0, 0, 0), QVGeVector3d(1, 0, 0),
                                                    QVGePoint3d(7, 0, 0), QVGeVector3d(-1, 0, 0), coincident,
                                                    result));
  EXPECT_TRUE(coincident);
  EXPECT_EQ(result.x, kUnwritten3d.x);
  EXPECT_FALSE(QVGeIntersectionUtils::intersectLines(QVGePoint3d(0, 0, 0), QVGeVector3d(1, 0, 0),
                                                     QVGePoint3d(0, 1, 0), QVGeVector3d(1, 0, 0), coincident,
                                                     result));
  EXPECT_FALSE(coincident);
}

TEST(IntersectLinePlane, ParallelLyingAndCrossingLines) {
  bool inPlane = true;
  QVGePoint3d result = kUnwritten3d;
  const QVGePoint3d origin(0, 0, 0);
  const QVGeVector3d z(0, 0, 1);
  // The line runs parallel to the plane at height 5, so there is neither a point nor containment.
  EXPECT_FALSE(QVGeIntersectionUtils::intersectLinePlane(origin, z, QVGePoint3d(0, 0, 5), QVGeVector3d(1, 0, 0),
                                                         inPlane, result));
  EXPECT_FALSE(inPlane);
  // A line inside the plane returns true without writing result, so inPlane has to be read first.
  EXPECT_TRUE(QVGeIntersectionUtils::intersectLinePlane(origin, z, QVGePoint3d(0, 0, 0), QVGeVector3d(1, 0, 0),
                                                        inPlane, result));
  EXPECT_TRUE(inPlane);
  EXPECT_EQ(result.x, kUnwritten3d.x);
  // The line's base point lies on the plane but its direction leaves it. One shared point is an
  // ordinary crossing, and inPlane goes back to false.
  EXPECT_TRUE(QVGeIntersectionUtils::intersectLinePlane(origin, z, QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1),
                                                        inPlane, result));
  EXPECT_FALSE(inPlane);
  EXPECT_TRUE(near3(result, origin));
  // The direction need not have unit length: from z = 5 the plane is reached at 2.5 times (0, 0,
  // -2), which gives (1, 2, 0).
  EXPECT_TRUE(QVGeIntersectionUtils::intersectLinePlane(origin, z, QVGePoint3d(1, 2, 5), QVGeVector3d(0, 0, -2),
                                                        inPlane, result));
  EXPECT_TRUE(near3(result, QVGePoint3d(1, 2, 0)));
}

TEST(IntersectLineCircle2d, SecantTangentAndMissingLines) {
  QVGePoint2d points[2];
  QVGePoint2d tangentPoint = kUnwritten2d;
  bool tangent = true;
  int count = -1;
  const QVGePoint2d c(0, 0);
  EXPECT_TRUE(QVGeIntersectionUtils::intersectLineCircle2d(QVGePoint2d(-5, 0), QVGeVector2d(1, 0), c, 1.0,
                                                           &tangentPoint, tangent, points, count));
  EXPECT_FALSE(tangent);
  ASSERT_EQ(count, 2);
  // The crossings come in the order the line meets them, x = -1 before x = 1.
  EXPECT_TRUE(near2(points[0], QVGePoint2d(-1, 0)));
  EXPECT_TRUE(near2(points[1], QVGePoint2d(1, 0)));

  EXPECT_TRUE(QVGeIntersectionUtils::intersectLineCircle2d(QVGePoint2d(-5, 1), QVGeVector2d(1, 0), c, 1.0,
                                                           &tangentPoint, tangent, points, count));
  EXPECT_TRUE(tangent);
  EXPECT_TRUE(near2(tangentPoint, QVGePoint2d(0, 1)));
  // A touching line still counts two points, both the same. The tangent flag, not the count, tells
  // a touch from a secant.
  ASSERT_EQ(count, 2);
  EXPECT_TRUE(near2(points[0], QVGePoint2d(0, 1)));
  EXPECT_TRUE(near2(points[1], QVGePoint2d(0, 1)));
  // Without room for the touching point the line still reports it twice.
  EXPECT_TRUE(QVGeIntersectionUtils::intersectLineCircle2d(QVGePoint2d(-5, 1), QVGeVector2d(1, 0), c, 1.0, nullptr,
                                                           tangent, points, count));
  // The same touching line as before, but with a null tangentPoint the flag is false. It can only
  // be relied on when the pointer is given.
  EXPECT_FALSE(tangent);
  EXPECT_EQ(count, 2);

  // The line passes at distance 2 from a circle of radius 1, and count drops from the previous 2
  // to 0.
  EXPECT_FALSE(QVGeIntersectionUtils::intersectLineCircle2d(QVGePoint2d(-5, 2), QVGeVector2d(1, 0), c, 1.0,
                                                            &tangentPoint, tangent, points, count));
  EXPECT_EQ(count, 0);
}

TEST(IntersectLineCircle2d, ZeroDirectionIsAPoint) {
  QVGePoint2d points[2];
  bool tangent = false;
  int count = -1;
  // The return value is false although the point lies on the circle and is reported in points[0].
  // For a zero direction only count tells whether there was a hit.
  EXPECT_FALSE(QVGeIntersectionUtils::intersectLineCircle2d(QVGePoint2d(0, 1), QVGeVector2d(0, 0), QVGePoint2d(0, 0),
                                                            1.0, nullptr, tangent, points, count));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(near2(points[0], QVGePoint2d(0, 1)));
  EXPECT_FALSE(QVGeIntersectionUtils::intersectLineCircle2d(QVGePoint2d(0, 3), QVGeVector2d(0, 0), QVGePoint2d(0, 0),
                                                            1.0, nullptr, tangent, points, count));
  EXPECT_EQ(count, 0);
}

TEST(IntersectCircles, TableOfPositions) {
  // Two unit circles with centres 1 apart cross at x = 0.5, at heights of plus and minus sqrt(1 -
  // 0.25), which is h.
  const double h = std::sqrt(3.0) / 2.0;
  // One row of the table. Leaving both p0 and p1 at zero means that the row gives no coordinates,
  // and only the distances to the two centres are checked.
  struct Case {
    const char* name;
    QVGePoint2d c1;
    double r1;
    QVGePoint2d c2;
    double r2;
    bool result;
    bool coincident;
    int count;
    QVGePoint2d p0;
    QVGePoint2d p1;
  };
  // In the last two rows the chord lies at (0.25 + 9 - 6.76) / (2 * 0.5) = 2.49 from the big
  // centre, beyond the small one at 0.5. Both centres are then on the same side of the chord, and
  // swapping the circles must not change that.
  const Case cases[] = {
      {"two crossings", {0, 0}, 1, {1, 0}, 1, true, false, 2, {0.5, -h}, {0.5, h}},
      {"external touch", {0, 0}, 1, {2, 0}, 1, true, false, 1, {1, 0}, {}},
      {"internal touch, larger first", {0, 0}, 2, {1, 0}, 1, true, false, 1, {2, 0}, {}},
      {"internal touch, smaller first", {1, 0}, 1, {0, 0}, 2, true, false, 1, {2, 0}, {}},
      {"same circle", {0, 0}, 1, {0, 0}, 1, true, true, 0, {}, {}},
      {"apart", {0, 0}, 1, {3, 0}, 1, false, false, 0, {}, {}},
      {"one inside the other", {0, 0}, 5, {1, 0}, 1, false, false, 0, {}, {}},
      // The common chord passes through the smaller circle's centre.
      {"chord through the centre", {0, 0}, std::sqrt(2.0), {1, 0}, 1, true, false, 2, {1, -1}, {1, 1}},
      // Beyond the chord through the smaller centre, each order of the circles.
      {"small circle near the big centre", {0, 0}, 3, {0.5, 0}, 2.6, true, false, 2, {}, {}},
      {"big circle near the small centre", {0.5, 0}, 2.6, {0, 0}, 3, true, false, 2, {}, {}},
  };
  for (const Case& c : cases) {
    QVGePoint2d points[2] = {kUnwritten2d, kUnwritten2d};
    int count = -1;
    // Starts as the opposite of the expected value, so a call that never sets the flag fails the
    // row.
    bool coincident = !c.coincident;
    // Fills all four vector arguments. The expected values follow from the centres and radii
    // alone.
    const QVGeVector2d unused;
    EXPECT_EQ(QVGeIntersectionUtils::intersectCircles(c.c1, unused, unused, c.r1, c.c2, unused, unused, c.r2, points,
                                                      count, coincident),
              c.result)
        << c.name;
    EXPECT_EQ(coincident, c.coincident) << c.name;
    // Has to be an ASSERT: the loop below reads points up to count, and the array holds two. A
    // failure ends the test, so later rows are not run.
    ASSERT_EQ(count, c.count) << c.name;
    for (int i = 0; i < count; ++i) {
      // Every point lies on both circles.
      EXPECT_NEAR(points[i].distanceTo(c.c1), c.r1, 1e-9) << c.name << " " << i;
      EXPECT_NEAR(points[i].distanceTo(c.c2), c.r2, 1e-9) << c.name << " " << i;
    }
    // A row whose only expected point is the origin would be taken for one without coordinates, so
    // place new rows elsewhere.
    const bool pointsGiven = c.count >= 1 && (c.p0.x != 0.0 || c.p0.y != 0.0 || c.p1.x != 0.0 || c.p1.y != 0.0);
    if (pointsGiven) {
      EXPECT_TRUE(near2(points[0], c.p0, 1e-9)) << c.name;
      if (c.count == 2) {
        EXPECT_TRUE(near2(points[1], c.p1, 1e-9)) << c.name;
      }
    }
  }
}

}  // namespace
