/*
 * Checks fitting a plane, or just a normal, to points and to curves: the returned code, the
 * origin, the sign of the normal and what a failure leaves untouched. The expected planes follow
 * one scheme: the extremes along the widest axis form a chord, its midpoint is the origin, and
 * chord cross direction to the farthest point gives the normal. Line segments enter the fit by
 * their start points, after which the direction of the outline matters. An optional last step
 * tests the input against the fitted plane.
 */
#include <QV/Ge/GeCalculatePlane.h>
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeLineSeg3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePolyline3d.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using getest::failsNotImplemented;
using getest::near3;

QVGePoint3dArray arrayOf(const std::vector<QVGePoint3d>& points) {
  QVGePoint3dArray out;
  for (const auto& p : points)
    out.push_back(p);
  return out;
}

// Compares origin and normal only; the directions of the u and v axes are left open, so a test
// that depends on them must check them itself.
void expectPlane(const QVGePlane& plane, const QVGePoint3d& origin, const QVGeVector3d& normal) {
  QVGePoint3d o;
  QVGeVector3d u, v;
  plane.getCoordSystem(o, u, v);
  EXPECT_TRUE(near3(o, origin));
  EXPECT_TRUE(near3(plane.normal(), normal));
}

TEST(PlaneFit, FailureCodes) {
  struct Case {
    const char* name;
    std::vector<QVGePoint3d> points;
    // Both functions must return this same code. kAllPointsCoincide means the points have no
    // extent; kNoPlaneFound covers empty input and points that have a direction but nothing off
    // the line.
    QVGe::ErrorCondition expected;
  } cases[] = {
      {"no points", {}, QVGe::kNoPlaneFound},
      {"one point", {{1, 2, 3}}, QVGe::kAllPointsCoincide},
      {"equal points", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, QVGe::kAllPointsCoincide},
      {"extremes within 1e-10", {{1, 2, 3}, {1 + 5e-11, 2, 3}, {1, 2 + 2e-11, 3}}, QVGe::kAllPointsCoincide},
      {"two points", {{0, 0, 0}, {1, 2, 3}}, QVGe::kNoPlaneFound},
      {"on one line", {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {-2, -2, -2}}, QVGe::kNoPlaneFound},
      {"within the point tolerance of one line", {{0, 0, 0}, {2, 0, 0}, {1, 5e-11, 0}}, QVGe::kNoPlaneFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVGePlane plane;
    // A plane that none of these points would give, so a write on failure shows up.
    plane.set(QVGePoint3d(7, 7, 7), QVGeVector3d(1, 0, 0));
    const QVGePoint3dArray points = arrayOf(c.points);
    EXPECT_EQ(geCalculatePlane(points, plane, QVGeContext::gTol, true), c.expected);
    // Left as it was.
    expectPlane(plane, QVGePoint3d(7, 7, 7), QVGeVector3d(1, 0, 0));
    QVGeVector3d normal(5, 5, 5);
    EXPECT_EQ(geCalculateNormal(points, &normal), c.expected);
    EXPECT_TRUE(near3(normal, QVGeVector3d(5, 5, 5)));
  }
  QVGePlane plane;
  // The cast picks the point overload, since a bare nullptr would fit the curve overload as well.
  EXPECT_EQ(geCalculatePlane(static_cast<const QVGePoint3d*>(nullptr), 3, plane), QVGe::kNoPlaneFound);
}

TEST(PlaneFit, NormalSignComesFromTheFarthestPoint) {
  QVGePlane plane;
  const std::vector<QVGePoint3d> corner = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  EXPECT_EQ(geCalculatePlane(corner.data(), 3, plane), QVGe::kOk);
  // Y is the sorting axis, so the chord runs from (0,0,0) to (0,1,0) with midpoint (0,0.5,0). The
  // farthest point is (1,0,0), and (0,1,0) x (1,0,0) = (0,0,-1).
  expectPlane(plane, QVGePoint3d(0, 0.5, 0), QVGeVector3d(0, 0, -1));

  // The Y span wins its tie with X; of the farthest points the first one.
  const QVGePoint3dArray square = arrayOf({{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}});
  EXPECT_EQ(geCalculatePlane(square, plane), QVGe::kOk);
  // The chord joins (0,0,5) and (1,1,5). The two other corners are equally far from it; (1,0,5)
  // comes first and turns the normal to -Z, where (0,1,5) would give +Z.
  expectPlane(plane, QVGePoint3d(0.5, 0.5, 5), QVGeVector3d(0, 0, -1));

  // Widest in z: the points are sorted by z.
  const QVGePoint3dArray wall = arrayOf({{0, 0, 0}, {0, 1, 3}, {0, 0, 4}});
  EXPECT_EQ(geCalculatePlane(wall, plane), QVGe::kOk);
  // The chord is (0,0,4) and the farthest point (0,1,3); their cross product (-4,0,0) has the
  // direction -X.
  expectPlane(plane, QVGePoint3d(0, 0, 2), QVGeVector3d(-1, 0, 0));
}

TEST(PlaneFit, CheckOfEveryPoint) {
  const QVGePoint3dArray points = arrayOf({{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}, {0.5, 0.5, 5.001}});
  QVGePlane plane;
  EXPECT_EQ(geCalculatePlane(points, plane, QVGeContext::gTol, true), QVGe::kPointsNotCoplanar);
  // Unlike the other failures, this one leaves the fitted plane in the output: the fit is finished
  // before the point 0.001 above it is found.
  expectPlane(plane, QVGePoint3d(0.5, 0.5, 5), QVGeVector3d(0, 0, -1));
  QVGePlane unchecked;
  EXPECT_EQ(geCalculatePlane(points, unchecked, QVGeContext::gTol, false), QVGe::kOk);
  expectPlane(unchecked, QVGePoint3d(0.5, 0.5, 5), QVGeVector3d(0, 0, -1));
  // A coarser tolerance takes the point in.
  EXPECT_EQ(geCalculatePlane(points, plane, QVGeTol(0.01), true), QVGe::kOk);

  QVGeVector3d normal(5, 5, 5);
  EXPECT_EQ(geCalculateNormal(points, &normal), QVGe::kPointsNotCoplanar);
  // The normal follows the stricter rule and is written on success only.
  EXPECT_TRUE(near3(normal, QVGeVector3d(5, 5, 5)));
}

TEST(PlaneFit, NormalNearTheZAxisIsExactlyTheZAxis) {
  // The farthest point lies left of the chord: the fit gives (0, -1e-12, 1).
  const QVGePoint3dArray up = arrayOf({{0, 0, 0}, {0, 1, 1e-12}, {-1, 0, 0}});
  QVGeVector3d normal;
  EXPECT_EQ(geCalculateNormal(up, &normal), QVGe::kOk);
  // Exact comparison is intended: the tiny y part must be gone, not merely small.
  EXPECT_EQ(normal.x, 0.0);
  EXPECT_EQ(normal.y, 0.0);
  EXPECT_EQ(normal.z, 1.0);
  QVGePlane plane;
  geCalculatePlane(up, plane);
  EXPECT_NE(plane.normal().y, 0.0);  // the plane itself is not snapped

  const QVGePoint3dArray down = arrayOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  EXPECT_EQ(geCalculateNormal(down, &normal), QVGe::kOk);
  EXPECT_TRUE(near3(normal, QVGeVector3d(0, 0, -1)));

  // The output pointer may be null when only the code is wanted.
  EXPECT_EQ(geCalculateNormal(down.data(), down.size(), nullptr), QVGe::kOk);
  const QVGePoint3dArray tilted = arrayOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}});
  EXPECT_EQ(geCalculateNormal(tilted, &normal), QVGe::kOk);
  EXPECT_NEAR(normal.length(), 1.0, 1e-15);
  // The points satisfy y = z, so the normal is (0, 1, -1) / sqrt(2) up to its sign, which fabs
  // leaves open.
  EXPECT_NEAR(std::fabs(normal.y), std::sqrt(0.5), 1e-15);
}

// The outline through the corners, as segments.
std::vector<std::unique_ptr<QVGeCurve3d>> outline(const std::vector<QVGePoint3d>& corners) {
  std::vector<std::unique_ptr<QVGeCurve3d>> curves;
  // The modulo closes the outline: the last segment runs back to the first corner.
  for (size_t i = 0; i < corners.size(); ++i)
    curves.push_back(std::make_unique<QVGeLineSeg3d>(corners[i], corners[(i + 1) % corners.size()]));
  return curves;
}

// The result only borrows the curves, so the vector that owns them must outlive it.
std::vector<const QVGeCurve3d*> pointers(const std::vector<std::unique_ptr<QVGeCurve3d>>& curves) {
  std::vector<const QVGeCurve3d*> out;
  for (const auto& c : curves)
    out.push_back(c.get());
  return out;
}

TEST(PlaneFitOfCurves, ClockwiseOutlineKeepsThePlane) {
  const auto square = outline({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  const auto list = pointers(square);
  QVGePlane plane;
  // Seen from +Z these corners run clockwise, which agrees with the fitted normal -Z, so the plane
  // stays as the points gave it.
  EXPECT_EQ(geCalculatePlane(list.data(), 4, plane, QVGeContext::gTol, false), QVGe::kOk);
  expectPlane(plane, QVGePoint3d(0, 0.5, 0), QVGeVector3d(0, 0, -1));
  QVGePoint3d origin;
  QVGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  // v follows the chord from (0,0,0) to (0,1,0), and u x v = (-1,0,0) x (0,1,0) = (0,0,-1) matches
  // the normal.
  EXPECT_TRUE(near3(u, QVGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(near3(v, QVGeVector3d(0, 1, 0)));
}

TEST(PlaneFitOfCurves, UnfinishedSteps) {
  QVGePlane plane;
  // The test of the curves against the plane: by the first curve's kind.
  const auto square = outline({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  const auto list = pointers(square);
  EXPECT_TRUE(getest::throwsWithText<std::logic_error>(
      [&] { geCalculatePlane(list.data(), 4, plane, QVGeContext::gTol, true); },
      "The method or operation '\"areCurvesOnPlane in case QVGe::kLineSeg3d\"' is not implemented."));
  QVGePoint3dArray points;
  points.push_back(QVGePoint3d(0, 0, 0));
  points.push_back(QVGePoint3d(0, 1, 0));
  const QVGePolyline3d polyline(points);
  std::vector<const QVGeCurve3d*> mixed = list;
  // The polyline has to come first, because the first curve's kind decides which branch is taken.
  mixed.insert(mixed.begin(), &polyline);
  try {
    geCalculatePlane(mixed.data(), 5, plane, QVGeContext::gTol, true);
    ADD_FAILURE() << "did not throw";
  } catch (const std::logic_error& e) {
    // Searching backwards from position 0 can match only at the start, so this compares the prefix
    // and leaves the text after "at" open.
    EXPECT_EQ(std::string(e.what()).rfind("A fatal error occured in areCurvesOnPlane() at ", 0), 0u) << e.what();
  }

  // Counter-clockwise: the plane would be set again from three vectors.
  const auto ccw = outline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  const auto ccwList = pointers(ccw);
  EXPECT_TRUE(failsNotImplemented([&] { geCalculatePlane(ccwList.data(), 4, plane); }, "set"));

  // Arcs are sampled by count.
  const QVGeCircArc3d arc(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), 2.0);
  std::vector<const QVGeCurve3d*> withArc = list;
  withArc.push_back(&arc);
  EXPECT_TRUE(failsNotImplemented([&] { geCalculatePlane(withArc.data(), 5, plane); }, "appendSamplePoints"));
}

TEST(PlaneFitOfCurves, NoCurves) {
  QVGePlane plane;
  EXPECT_EQ(geCalculatePlane(static_cast<const QVGeCurve3d* const*>(nullptr), 2, plane), QVGe::kNoPlaneFound);
  const QVGeCurve3d* none[1] = {nullptr};
  EXPECT_EQ(geCalculatePlane(none, 0, plane, QVGeContext::gTol, true), QVGe::kNoPlaneFound);
  // Start points on one line.
  const auto line = outline({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
  const auto list = pointers(line);
  // The start points (0,0,0), (1,1,1) and (2,2,2) give no plane. The check is requested, but the
  // call has to return before it, since testing segments against a plane throws.
  EXPECT_EQ(geCalculatePlane(list.data(), 3, plane, QVGeContext::gTol, true), QVGe::kNoPlaneFound);
}

}  // namespace
