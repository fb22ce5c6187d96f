/*
 * Tests elliptical arcs in 2D and 3D, through the public handles and directly on their
 * implementations. The cases set up an arc from a centre, two axes, two radii and an angle range,
 * then check how axes and radii are normalised, how sampling, tangent search and bounding boxes
 * behave, and how skewed axes are turned back into perpendicular ones. Angles and curve parameters
 * can differ by an offset after that last step, so those tests measure positions from the start
 * parameter. The final test lists the 3D operations that are expected to fail by name.
 */
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeEllipArc3d.h>
#include <QV/Ge/GeLine3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePointOnCurve3d.h>

#include "GeCircArc3dImpl.h"
#include "GeEllipArc2dImpl.h"
#include "GeEllipArc3dImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using getest::failsNotImplemented;
using getest::near2;
using getest::near3;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// Gives access to members the public arc does not offer. Tests keep the reference across calls
// that change the arc, which works only while those calls modify the same implementation object
// and do not replace it.
QVGeEllipArc3dImpl& impl(QVGeEllipArc3d& arc) {
  return *static_cast<QVGeEllipArc3dImpl*>(QVGeCurve3dImpl::getImpl(&arc));
}

TEST(EllipArc2d, DefaultAndSigns) {
  const QVGeEllipArc2d unit;
  EXPECT_EQ(unit.type(), QVGe::kEllipArc2d);
  EXPECT_DOUBLE_EQ(unit.majorRadius(), 1.0);
  EXPECT_DOUBLE_EQ(unit.minorRadius(), 1.0);
  EXPECT_DOUBLE_EQ(unit.startAng(), 0.0);
  EXPECT_DOUBLE_EQ(unit.endAng(), kTwoPi);
  EXPECT_FALSE(unit.isClockWise());
  QVGeEllipArc2d arc;
  // A negative minor radius is stored as a positive one with the axis reversed: -1 along (0, 1)
  // becomes 1 along (0, -1). Reversing one axis also reverses the sense of rotation, so the arc is
  // clockwise.
  arc.set(QVGePoint2d(1, 2), QVGeVector2d(1, 0), QVGeVector2d(0, 1), 2, -1);
  EXPECT_TRUE(near2(arc.minorAxis(), QVGeVector2d(0, -1)));
  EXPECT_DOUBLE_EQ(arc.minorRadius(), 1.0);
  EXPECT_DOUBLE_EQ(arc.endAng(), kTwoPi);
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_TRUE(near2(arc.center(), QVGePoint2d(1, 2)));
  // The axis vectors, of length 2 and 3, only give directions; the radii come from the numbers 4
  // and 1. The end angle 0.5 lies before the start angle 1.0, so a full turn is added and it
  // becomes about 6.783.
  const QVGeEllipArc2d part(QVGePoint2d(), QVGeVector2d(0, 2), QVGeVector2d(-3, 0), 4, 1, 1.0, 0.5);
  EXPECT_TRUE(near2(part.majorAxis(), QVGeVector2d(0, 1)));
  EXPECT_DOUBLE_EQ(part.majorRadius(), 4.0);
  EXPECT_DOUBLE_EQ(part.endAng(), 0.5 + kTwoPi);
  const QVGeEllipArc2d copy(part);
  EXPECT_DOUBLE_EQ(copy.majorRadius(), 4.0);
  // This constructor takes an implementation object directly, and the arc then reports that
  // object's radii.
  const QVGeEllipArc2d adopted(new QVGeEllipArc2dImpl(QVGePoint2d(), QVGeVector2d(1, 0), QVGeVector2d(0, 1), 3, 2));
  EXPECT_DOUBLE_EQ(adopted.majorRadius(), 3.0);
}

TEST(EllipArc2d, FiveArgumentSetNormalisesWithTheVectorTolerance) {
  QVGeEllipArc2dImpl arc;
  // A vector of length 5e-11 is too short for the tolerance of this overload and is stored as it
  // is, while (0, 3) is scaled to unit length. The overload with angles scales even the tiny
  // vector to 1.
  arc.set(QVGePoint2d(), QVGeVector2d(5e-11, 0), QVGeVector2d(0, 3), 2, 1);
  EXPECT_DOUBLE_EQ(arc.majorAxis().x, 5e-11);
  EXPECT_TRUE(near2(arc.minorAxis(), QVGeVector2d(0, 1)));
  arc.set(QVGePoint2d(), QVGeVector2d(5e-11, 0), QVGeVector2d(0, 3), 2, 1, 0, kTwoPi);
  EXPECT_DOUBLE_EQ(arc.majorAxis().x, 1.0);
  // The sign rule holds for the major radius as well: -2 along (1, 0) is kept as 2 along (-1, 0).
  arc.set(QVGePoint2d(), QVGeVector2d(1, 0), QVGeVector2d(0, 1), -2, 1);
  EXPECT_TRUE(near2(arc.majorAxis(), QVGeVector2d(-1, 0)));
  EXPECT_DOUBLE_EQ(arc.getMjrRadius(), 2.0);
}

TEST(EllipArc2d, SamplingFillsTheCallersParameters) {
  const QVGeEllipArc2d arc(QVGePoint2d(), QVGeVector2d(1, 0), QVGeVector2d(0, 1), 3, 1, 0.0, kPi);
  QVGePoint2dArray points;
  QVGeDoubleArray params;
  arc.appendSamplePoints(0.0, kPi, 0.01, points, &params);
  ASSERT_EQ(points.size(), params.size());
  ASSERT_GT(points.size(), 2u);
  // Each stored parameter must lead back to its own point, so the two arrays have to stay in step
  // entry by entry and the parameters must be those of the arc.
  for (unsigned i = 0; i < points.size(); ++i)
    EXPECT_TRUE(near2(points[i], arc.evalPoint(params[i]), 1e-9));
  EXPECT_NE(arc.GetPImpl(), nullptr);
}

TEST(EllipArc3d, OrthogonalisingSkewedAxesKeepsTheCurve) {
  QVGeEllipArc3d arc;
  arc.set(QVGePoint3d(1, 2, 3), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 1, 1, 0.3, 2.0);
  QVGeMatrix3d skew;
  // The skew adds y to x, turning the axes (1, 0, 0) and (0, 1, 0) into (1, 0, 0) and (1, 1, 0),
  // the second of length sqrt(2). The centre has y = 2, which the shift of -2 cancels.
  skew(0, 1) = 1.0;
  skew(0, 3) = -2.0;  // keeps the centre
  arc.transformBy(skew);
  EXPECT_NEAR(arc.minorRadius(), std::sqrt(2.0), 1e-12);
  QVGeEllipArc3dImpl& data = impl(arc);
  std::vector<QVGePoint3d> before;
  // Thirteen points half a unit apart cover 6.0 from the start, nearly a full turn, although the
  // arc itself sweeps only 1.7. The comparison therefore covers the ellipse well beyond the arc's
  // end.
  for (int i = 0; i <= 12; ++i)
    before.push_back(data.evalPoint(data.startParam() + i * 0.5));
  const QVGePoint3d start = arc.startPoint();
  const double sweep = data.endParam() - data.startParam();
  QVGe::ErrorCondition condition = QVGe::kNoPlaneFound;
  arc.orthogonalizeAxes(QVGeContext::gTol, condition);
  EXPECT_EQ(condition, QVGe::kOk);
  // The half-lengths of the skewed circle are the singular values of the matrix with rows (1, 1)
  // and (0, 1): about 1.618 and 0.618. Their product is 1, since this skew keeps areas.
  const double golden = (1.0 + std::sqrt(5.0)) / 2.0;
  EXPECT_NEAR(arc.majorRadius(), golden, 1e-12);
  EXPECT_NEAR(arc.minorRadius(), golden - 1.0, 1e-12);
  EXPECT_NEAR(arc.majorAxis().dotProduct(arc.minorAxis()), 0.0, 1e-12);
  EXPECT_TRUE(near3(arc.normal(), QVGeVector3d(0, 0, 1), 1e-12));
  EXPECT_TRUE(near3(arc.startPoint(), start, 1e-12));
  EXPECT_NEAR(data.endParam() - data.startParam(), sweep, 1e-15);
  // The new axes point elsewhere, so the angle of the start point changes. The offset absorbs that
  // change, and the points at equal distances from the start parameter stay where they were.
  EXPECT_NE(data.angleOffset(), 0.0);
  EXPECT_GE(arc.startAng(), 0.0);
  EXPECT_LT(arc.startAng(), kTwoPi);
  for (int i = 0; i <= 12; ++i)
    EXPECT_TRUE(near3(data.evalPoint(data.startParam() + i * 0.5), before[static_cast<unsigned>(i)], 1e-12)) << i;
}

TEST(EllipArc3d, OrthogonalAxesSwapOrStay) {
  // The axes are already perpendicular but the longer radius is on the second one. They trade
  // places, and to keep the normal at +z the new minor axis has to point along -x.
  QVGeEllipArc3d tall;
  tall.set(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 1, 2, 0, kPi);
  const QVGePoint3d start = tall.startPoint();
  const QVGePoint3d middle = tall.evalPoint(kPi / 2);
  QVGe::ErrorCondition condition = QVGe::kNoPlaneFound;
  tall.orthogonalizeAxes(QVGeContext::gTol, condition);
  EXPECT_EQ(condition, QVGe::kOk);
  EXPECT_DOUBLE_EQ(tall.majorRadius(), 2.0);
  EXPECT_DOUBLE_EQ(tall.minorRadius(), 1.0);
  EXPECT_TRUE(near3(tall.majorAxis(), QVGeVector3d(0, 1, 0)));
  EXPECT_TRUE(near3(tall.normal(), QVGeVector3d(0, 0, 1)));
  EXPECT_TRUE(near3(tall.startPoint(), start, 1e-12));
  // The top of the ellipse is still a quarter turn after the start, but it has to be counted from
  // startParam, since the start parameter itself need not be 0 any more.
  EXPECT_TRUE(near3(tall.evalPoint(impl(tall).startParam() + kPi / 2), middle, 1e-12));

  QVGeEllipArc3d wide;
  wide.set(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 2, 1, 0, kPi);
  wide.orthogonalizeAxes(QVGeContext::gTol, condition);
  EXPECT_EQ(condition, QVGe::kOk);
  EXPECT_DOUBLE_EQ(wide.majorRadius(), 2.0);
  // The major radius is already the longer one, so nothing is turned and the offset remains
  // exactly zero.
  EXPECT_EQ(impl(wide).angleOffset(), 0.0);

  QVGeEllipArc3d flat;
  flat.set(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(1, 0, 0), 2, 1, 0, kPi);
  // Set to the opposite of the expected outcome, as the earlier cases do with kNoPlaneFound, so
  // that the check proves the call wrote it. Parallel axes span no plane, and the arc must come
  // out unchanged.
  condition = QVGe::kOk;
  flat.orthogonalizeAxes(QVGeContext::gTol, condition);
  EXPECT_EQ(condition, QVGe::kNoPlaneFound);
  EXPECT_DOUBLE_EQ(flat.majorRadius(), 2.0);
  EXPECT_TRUE(near3(flat.minorAxis(), QVGeVector3d(1, 0, 0)));
}

TEST(EllipArc3d, OrthogonalisingFarStartAnglesEnds) {
  QVGeEllipArc3d arc;
  // Bringing such an angle into the first turn by subtracting 2 pi at a time would take about
  // 1.6e11 steps. The test completes only if the reduction is done directly.
  arc.set(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 1, 2, 1e12, 1e12 + 1.0);
  QVGe::ErrorCondition condition = QVGe::kNoPlaneFound;
  arc.orthogonalizeAxes(QVGeContext::gTol, condition);
  EXPECT_EQ(condition, QVGe::kOk);
  EXPECT_DOUBLE_EQ(arc.majorRadius(), 2.0);
}

TEST(EllipArc3d, TangentParameters) {
  const QVGeEllipArc3dImpl circle;
  QVGeDoubleArray params;
  EXPECT_EQ(circle.inverseTangent(QVGeVector3d(1, 0, 0), params), 0);
  ASSERT_EQ(params.size(), 2u);
  // The unit circle runs parallel to x at its bottom and top. The bottom one, 3 pi / 2, comes
  // first, so callers must not expect sorted parameters.
  EXPECT_NEAR(params[0], 1.5 * kPi, 1e-12);
  EXPECT_NEAR(params[1], kPi / 2, 1e-12);
  // No point of the circle has a tangent along its normal. The call reports this with a nonzero
  // result and leaves the earlier parameters in place.
  EXPECT_EQ(circle.inverseTangent(QVGeVector3d(0, 0, 1), params), 153);
  EXPECT_EQ(params.size(), 2u);
  // Only parameters within the range come back.
  QVGeEllipArc3dImpl upper;
  upper.set(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 1, 1, 0, kPi);
  params.clear();
  upper.inverseTangent(QVGeVector3d(1, 0, 0), params);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_NEAR(params[0], kPi / 2, 1e-12);
  // Start angles far from the first turn end too.
  QVGeEllipArc3dImpl far;
  // Near 1e15 neighbouring doubles are 0.125 apart, too coarse for a useful angle. Only the upper
  // limit on the number of results is checked, along with the fact that the call returns.
  far.set(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 1, 1, 1e15, 1e15 + kTwoPi);
  params.clear();
  far.inverseTangent(QVGeVector3d(0, 1, 0), params);
  EXPECT_LE(params.size(), 2u);
}

TEST(EllipArc3d, ExtentsGrowTheBox) {
  struct Case {
    const char* name;
    double start, end;
    QVGePoint3d min, max;
  };
  // End points alone do not give the box. In the last case both ends have x = 0.707, but angle 0
  // lies between them and pushes the maximum to 1.
  const Case cases[] = {
      {"full circle", 0.0, kTwoPi, {-1, -1, 0}, {1, 1, 0}},
      {"first quarter", 0.0, kPi / 2, {0, 0, 0}, {1, 1, 0}},
      {"across the start", -kPi / 4, kPi / 4, {std::sqrt(0.5), -std::sqrt(0.5), 0}, {1, std::sqrt(0.5), 0}},
  };
  for (const Case& c : cases) {
    QVGeEllipArc3dImpl arc;
    arc.set(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 1, 1, c.start, c.end);
    QVGeExtents3d box;
    arc.getGeomExtents(box);
    EXPECT_TRUE(near3(box.minPoint(), c.min)) << c.name;
    EXPECT_TRUE(near3(box.maxPoint(), c.max)) << c.name;
  }
  QVGeEllipArc3dImpl tilted;
  // The major axis (1, 0, 1) is scaled to unit length, so the radius 2 contributes 2 / sqrt(2),
  // about 1.414, to both x and z.
  tilted.set(QVGePoint3d(0, 0, 0), QVGeVector3d(1, 0, 1), QVGeVector3d(0, 1, 0), 2, 1, 0, kTwoPi);
  // The box starts out holding the point (5, 5, 5), which must survive as the maximum: the arc's
  // extents are added to the box and do not replace it.
  QVGeExtents3d box(QVGePoint3d(5, 5, 5), QVGePoint3d(5, 5, 5));
  tilted.getGeomExtents(box);
  EXPECT_TRUE(near3(box.minPoint(), QVGePoint3d(-std::sqrt(2.0), -1, -std::sqrt(2.0))));
  EXPECT_TRUE(near3(box.maxPoint(), QVGePoint3d(5, 5, 5)));
}

TEST(EllipArc3d, ExtentsOfDegenerateArcs) {
  QVGeEllipArc3dImpl noMajor;
  // With one radius zero, the box covers the full segment along the other axis and ignores the
  // short sweep of 0.1: from centre y = 1 with radius 2 it runs from -1 to 3. A zero minor radius
  // is treated alike, and two zero radii leave only the centre.
  noMajor.set(QVGePoint3d(1, 1, 1), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 0, 2, 0, 0.1);
  QVGeExtents3d box;
  noMajor.getGeomExtents(box);
  EXPECT_TRUE(near3(box.minPoint(), QVGePoint3d(1, -1, 1)));
  EXPECT_TRUE(near3(box.maxPoint(), QVGePoint3d(1, 3, 1)));
  QVGeEllipArc3dImpl noMinor;
  noMinor.set(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 3, 0, 0, 0.1);
  QVGeExtents3d line;
  noMinor.getGeomExtents(line);
  EXPECT_TRUE(near3(line.minPoint(), QVGePoint3d(-3, 0, 0)));
  EXPECT_TRUE(near3(line.maxPoint(), QVGePoint3d(3, 0, 0)));
  QVGeEllipArc3dImpl dot;
  dot.set(QVGePoint3d(4, 5, 6), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 0, 0, 0, 1);
  QVGeExtents3d point;
  dot.getGeomExtents(point);
  EXPECT_TRUE(near3(point.minPoint(), QVGePoint3d(4, 5, 6)));
  EXPECT_TRUE(near3(point.maxPoint(), QVGePoint3d(4, 5, 6)));
  // Parallel axes flatten the ellipse onto a segment.
  QVGeEllipArc3dImpl flat;
  // Both axes lie along x, so the position is 3 cos t + 4 sin t, whose largest value is sqrt(9 +
  // 16) = 5. Taking either radius alone would make the box too small.
  flat.set(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(1, 0, 0), 3, 4, 0, kTwoPi);
  QVGeExtents3d segment;
  flat.getGeomExtents(segment);
  EXPECT_TRUE(near3(segment.minPoint(), QVGePoint3d(-5, 0, 0)));
  EXPECT_TRUE(near3(segment.maxPoint(), QVGePoint3d(5, 0, 0)));
}

TEST(EllipArc3d, FromACircleAndAccessors) {
  const QVGeCircArc3dImpl circle(QVGePoint3d(1, 2, 3), QVGeVector3d(0, 0, 1), QVGeVector3d(0, 1, 0), 2.5, 0.5, 1.5,
                                 false);
  const QVGeEllipArc3dImpl arc(circle);
  EXPECT_EQ(arc.type(), QVGe::kEllipArc3d);
  EXPECT_DOUBLE_EQ(arc.getMjrRadius(), 2.5);
  EXPECT_DOUBLE_EQ(arc.minorRadius(), 2.5);
  // The circle's angles carry over unchanged, so the same parameter gives the same point on both
  // curves.
  EXPECT_TRUE(near3(arc.evalPoint(1.0), circle.evalPoint(1.0)));
  EXPECT_DOUBLE_EQ(arc.endParam(), 1.5);
  QVGeEllipArc3d pub;
  // The normal follows from the axis order: y crossed with z is +x. Starting at angle 0, the arc
  // begins at the centre plus 3 along y, and half a turn later it ends at minus 3.
  pub.set(QVGePoint3d(1, 0, 0), QVGeVector3d(0, 2, 0), QVGeVector3d(0, 0, 3), 3, 2, 0, kPi);
  EXPECT_TRUE(near3(pub.center(), QVGePoint3d(1, 0, 0)));
  EXPECT_TRUE(near3(pub.normal(), QVGeVector3d(1, 0, 0)));
  EXPECT_TRUE(near3(pub.majorAxis(), QVGeVector3d(0, 1, 0)));
  EXPECT_TRUE(near3(pub.minorAxis(), QVGeVector3d(0, 0, 1)));
  EXPECT_TRUE(near3(pub.startPoint(), QVGePoint3d(1, 3, 0)));
  EXPECT_TRUE(near3(pub.endPoint(), QVGePoint3d(1, -3, 0)));
  pub.setAngles(1.0, 2.0);
  EXPECT_DOUBLE_EQ(pub.startAng(), 1.0);
  EXPECT_DOUBLE_EQ(pub.endAng(), 2.0);
  EXPECT_TRUE(pub.isKindOf(QVGe::kEllipArc3d));
  EXPECT_FALSE(pub.isKindOf(QVGe::kCircArc3d));
  const QVGeEllipArc3d copy(pub);
  EXPECT_DOUBLE_EQ(copy.majorRadius(), 3.0);
}

TEST(EllipArc3d, UnfinishedOperationsLogTheirNames) {
  QVGeEllipArc3d arc;
  QVGeEllipArc3dImpl& data = impl(arc);
  const QVGeLine3d line(QVGePoint3d(), QVGeVector3d(1, 0, 0));
  const QVGePlane plane;
  const QVGeCircArc3d circle;
  QVGePointOnCurve3d a, b;
  QVGePoint3d p, q, r, s;
  int count = 0;
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  // The constructors and the set without an angle range are among the failing operations, which is
  // why the 3D tests above call set with both angles. The lambdas use the locals by reference and
  // must run within this test.
  const std::vector<Case> cases = {
      {"QVGeEllipArc3dImpl", [&] { QVGeEllipArc3dImpl(p, QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 2, 1); }},
      {"QVGeEllipArc3dImpl",
       [&] { QVGeEllipArc3dImpl(p, QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 2, 1, 0, 1); }},
      {"set", [&] { data.set(p, QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), 2, 1); }},
      {"closestPointToPlane", [&] { data.closestPointToPlane(plane, q, QVGeContext::gTol); }},
      {"getClosestPointToLine", [&] { data.getClosestPointToLine(arc, line, a, b, QVGeContext::gTol); }},
      {"getClosestPointToArc", [&] { data.getClosestPointToArc(arc, arc, a, b, QVGeContext::gTol); }},
      {"getClosestPointToArc", [&] { data.getClosestPointToArc(arc, circle, a, b, QVGeContext::gTol); }},
      {"projIntersectWith",
       [&] { data.projIntersectWith(line, QVGeVector3d(0, 0, 1), count, p, q, r, s, QVGeContext::gTol); }},
      {"joinWith", [&] { data.joinWith(data, QVGeContext::gTol); }},
      {"intersectWith", [&] { arc.intersectWith(line, count, p, q); }},
      {"intersectWith", [&] { arc.intersectWith(plane, count, p, q); }},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(failsNotImplemented(c.call, c.name)) << c.name;
  // Copying through the handle fails without logging a name, so it cannot go into the table, where
  // each entry is checked against one.
  EXPECT_TRUE(getest::failsSilently([&] { arc.copy(); }));
}

}  // namespace
