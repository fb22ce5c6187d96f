#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeEllipArc3d.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>

#include "GeCircArc2dImpl.h"
#include "GeCircArc3dImpl.h"
#include "GeEllipArc2dImpl.h"
#include "GeEllipArc3dImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using getest::failsNotImplemented;
using getest::near2;
using getest::near3;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

QVGeEllipArc2dImpl ellipse(double a, double b, double start, double end, bool keepSigns = false) {
  QVGeEllipArc2dImpl arc;
  arc.QVGeEllipArc2dEllipImpl::set(QVGePoint2d(0, 0), QVGeVector2d(1, 0), QVGeVector2d(0, 1), a, b, start, end,
                                   keepSigns);
  return arc;
}

TEST(EllipseTemplate, RangeRuleRaisesTheEndByWholeTurns) {
  struct Case {
    double start, end;
    double storedEnd;
  };
  const Case cases[] = {
      {3.0, 1.0, 1.0 + kTwoPi},
      {kTwoPi, 0.0, kTwoPi},
      {0.0, kTwoPi, kTwoPi},
      {1.0, 2.0, 2.0},
      {20.0, 1.0, 1.0 + 4.0 * kTwoPi},
      {-1.0, -1.0 - 2.0 * kTwoPi, -1.0},
  };
  for (const Case& c : cases) {
    const QVGeEllipArc2dImpl arc = ellipse(2, 1, c.start, c.end);
    EXPECT_DOUBLE_EQ(arc.startParam(), c.start) << c.start << " " << c.end;
    EXPECT_NEAR(arc.endParam(), c.storedEnd, 1e-12) << c.start << " " << c.end;
    EXPECT_GE(arc.endParam(), arc.startParam());
  }
  // Huge angles from drawing data end without stepping.
  const QVGeEllipArc2dImpl far = ellipse(2, 1, 1e300, 0.0);
  EXPECT_GE(far.endParam(), 0.0);
  const QVGeEllipArc2dImpl nan = ellipse(2, 1, std::numeric_limits<double>::quiet_NaN(), 0.0);
  EXPECT_EQ(nan.endParam(), 0.0);
}

TEST(EllipseTemplate, NegativeRadiiTurnTheirAxisOrStay) {
  const QVGeEllipArc2dImpl flipped = ellipse(2, -1, 0, kTwoPi);
  EXPECT_TRUE(near2(flipped.minorAxis(), QVGeVector2d(0, -1)));
  EXPECT_DOUBLE_EQ(flipped.minorRadius(), 1.0);
  EXPECT_TRUE(flipped.isClockWise());
  const QVGeEllipArc2dImpl kept = ellipse(-2, -1, 0, kTwoPi, true);
  EXPECT_DOUBLE_EQ(kept.getMjrRadius(), -2.0);
  EXPECT_DOUBLE_EQ(kept.minorRadius(), -1.0);
  EXPECT_FALSE(kept.isClockWise());
  // A negative radius mirrors the curve through the centre.
  EXPECT_TRUE(near2(kept.evalPoint(0.0), QVGePoint2d(-2, 0)));
}

TEST(EllipseTemplate, EvaluationRepeatsEveryFourDerivatives) {
  QVGeCircArc2dImpl circle(QVGePoint2d(3, 4), 1.0);
  QVGeVector2d out[6];
  const double t = 0.7;
  circle.evaluate(t, 5, out);
  EXPECT_TRUE(near2(out[0], QVGeVector2d(3 + std::cos(t), 4 + std::sin(t))));
  EXPECT_TRUE(near2(out[1], QVGeVector2d(-std::sin(t), std::cos(t))));
  EXPECT_TRUE(near2(out[2], QVGeVector2d(-std::cos(t), -std::sin(t))));
  EXPECT_TRUE(near2(out[3], QVGeVector2d(std::sin(t), -std::cos(t))));
  EXPECT_TRUE(near2(out[4], QVGeVector2d(std::cos(t), std::sin(t))));
  EXPECT_TRUE(near2(out[5], out[1]));
  circle.evaluate(t, 2, nullptr);
}

TEST(EllipseTemplate, ParameterOfAPointNextToTheRange) {
  const QVGeEllipArc2dImpl quarter = ellipse(1, 1, 0, kPi / 2);
  const QVGeTol& tol = QVGeContext::gTol;
  EXPECT_NEAR(quarter.paramOf(QVGePoint2d(0, -1), tol), -kPi / 2, 1e-12);
  EXPECT_NEAR(quarter.paramOf(QVGePoint2d(-1, 0), tol), kPi, 1e-12);
  EXPECT_EQ(quarter.paramOf(QVGePoint2d(0, 0), tol), 0.0);
  EXPECT_NEAR(quarter.paramOf(QVGePoint2d(std::sqrt(0.5), std::sqrt(0.5)), tol), kPi / 4, 1e-12);
  // The ellipse's angle parameter, not the polar angle.
  const QVGeEllipArc2dImpl wide = ellipse(2, 1, 0, kTwoPi);
  EXPECT_NEAR(wide.paramOf(wide.evalPoint(1.0), tol), 1.0, 1e-12);
  // A 3D arc ignores the offset along its normal and answers 0 on its axis.
  const QVGeCircArc3dImpl arc3d(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), 1.0);
  EXPECT_NEAR(arc3d.paramOf(QVGePoint3d(0, 2, 5), tol), kPi / 2, 1e-12);
  EXPECT_EQ(arc3d.paramOf(QVGePoint3d(0, 0, 5), tol), 0.0);
}

TEST(EllipseTemplate, PointTestWithinTheRangeAndAtItsEnds) {
  const QVGeEllipArc2dImpl quarter = ellipse(1, 1, 0, kPi / 2);
  const QVGeTol& tol = QVGeContext::gTol;
  double param = -1.0;
  EXPECT_TRUE(quarter.isOn(QVGePoint2d(std::sqrt(0.5) + 1e-11, std::sqrt(0.5)), param, tol));
  EXPECT_NEAR(param, kPi / 4, 1e-9);
  EXPECT_FALSE(quarter.isOn(QVGePoint2d(std::sqrt(0.5) + 1e-8, std::sqrt(0.5)), tol));
  EXPECT_FALSE(quarter.isOn(QVGePoint2d(-1, 0), param, tol));
  EXPECT_NEAR(param, kPi, 1e-12);
  // Past the end, within the point tolerance of the end point.
  EXPECT_TRUE(quarter.isOn(QVGePoint2d(-5e-11, 1), tol));
  EXPECT_FALSE(quarter.isOn(QVGePoint2d(-5e-9, 1), tol));
  // A large radius is tested no finer than it can resolve.
  const QVGeEllipArc2dImpl huge = ellipse(1e12, 1e12, 0, kTwoPi);
  EXPECT_TRUE(huge.isOn(huge.evalPoint(1.234), tol));
}

TEST(EllipseTemplate, SamplingCountsByTolerance) {
  struct Case {
    const char* name;
    double radius;
    double from, to;
    double approxEps;
    unsigned points;
  };
  const Case cases[] = {
      {"full circle, no tolerance", 1.0, 0.0, kTwoPi, 0.0, 34},
      {"full circle, 0.01", 1.0, 0.0, kTwoPi, 0.01, 24},
      {"tiny radius", 1e-11, 0.0, kTwoPi, 0.01, 33},
      {"tiny radius, no tolerance", 1e-11, 0.0, 1.0, 0.0, 33},
      {"huge radius, fine tolerance", 1e6, 0.0, kTwoPi, 1e-6, 1001},
      {"negative tolerance takes half the radius", 1.0, 0.0, kTwoPi, -1.0, 10},
      {"tolerance beyond the diameter", 1.0, 0.0, kTwoPi, 3.0, 10},
      {"many turns stop at 1500 steps", 1.0, 0.0, 1e9, 0.0, 1501},
      {"reversed span", 1.0, kPi, 0.0, 0.0, 18},
      {"empty span", 1.0, 1.0, 1.0, 0.0, 2},
  };
  for (const Case& c : cases) {
    const QVGeCircArc2dImpl circle(QVGePoint2d(0, 0), c.radius);
    QVGePoint2dArray points;
    QVGeDoubleArray params;
    points.push_back(QVGePoint2d(9, 9));
    circle.appendSamplePoints(c.from, c.to, c.approxEps, points, &params);
    EXPECT_EQ(points.size(), c.points + 1) << c.name;
    EXPECT_EQ(params.size(), c.points) << c.name;
    EXPECT_TRUE(near2(points[0], QVGePoint2d(9, 9))) << c.name;
    if (points.size() > 1) {
      EXPECT_TRUE(near2(points[1], circle.evalPoint(c.from), 1e-9)) << c.name;
      EXPECT_NEAR(params[params.size() - 1], c.to, 1e-6 * (1.0 + std::fabs(c.to))) << c.name;
    }
  }
}

TEST(EllipseTemplate, SamplingEndsForRangesThatAreNotNumbers) {
  const QVGeCircArc2dImpl circle(QVGePoint2d(0, 0), 1.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  QVGePoint2dArray points;
  circle.appendSamplePoints(0.0, nan, 0.0, points, nullptr);
  EXPECT_EQ(points.size(), 2u);
  points.clear();
  circle.appendSamplePoints(0.0, inf, 0.0, points, nullptr);
  EXPECT_EQ(points.size(), 1501u);
  points.clear();
  circle.appendSamplePoints(0.0, kTwoPi, nan, points, nullptr);
  EXPECT_EQ(points.size(), 33u);
}

TEST(EllipseTemplate, SampledPointsLieOnTheEllipse) {
  QVGeEllipArc2dImpl arc(QVGePoint2d(1, 2), QVGeVector2d(0, 1), QVGeVector2d(-1, 0), 3, 1, 0.5, 2.5);
  QVGePoint2dArray points;
  QVGeDoubleArray params;
  arc.appendSamplePoints(0.5, 2.5, 0.001, points, &params);
  ASSERT_EQ(points.size(), params.size());
  for (unsigned i = 0; i < points.size(); ++i)
    EXPECT_TRUE(near2(points[i], arc.evalPoint(params[i]), 1e-9)) << i;
}

TEST(EllipseTemplate, SkewingLeavesConjugateAxes) {
  QVGeEllipArc2dImpl circle = ellipse(1, 1, 0, kTwoPi);
  const QVGePoint2d before = circle.evalPoint(kPi / 4);
  QVGeMatrix2d skew;
  skew(0, 1) = 1.0;
  circle.transformBy(skew);
  EXPECT_TRUE(near2(circle.majorAxis(), QVGeVector2d(1, 0)));
  EXPECT_TRUE(near2(circle.minorAxis(), QVGeVector2d(std::sqrt(0.5), std::sqrt(0.5))));
  EXPECT_DOUBLE_EQ(circle.getMjrRadius(), 1.0);
  EXPECT_NEAR(circle.minorRadius(), std::sqrt(2.0), 1e-15);
  QVGePoint2d image = before;
  image.transformBy(skew);
  EXPECT_TRUE(near2(circle.evalPoint(kPi / 4), image));
}

TEST(EllipseTemplate, MirroringReversesTheSense) {
  QVGeCircArc2d arc(QVGePoint2d(1, 0), 2.0, 0.0, kPi / 2);
  EXPECT_FALSE(arc.isClockWise());
  QVGeMatrix2d mirror;
  mirror(0, 0) = -1.0;
  arc.transformBy(mirror);
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_DOUBLE_EQ(arc.radius(), 2.0);
  EXPECT_TRUE(near2(arc.startPoint(), QVGePoint2d(-3, 0)));
  EXPECT_TRUE(near2(arc.endPoint(), QVGePoint2d(-1, 2)));
  // keepSigns keeps a negative radius negative through the transform.
  QVGeEllipArc2dImpl kept = ellipse(2, -1, 0, kTwoPi, true);
  kept.transformBy(QVGeMatrix2d::scaling(3.0), true);
  EXPECT_DOUBLE_EQ(kept.getMjrRadius(), 6.0);
  EXPECT_DOUBLE_EQ(kept.minorRadius(), -3.0);
}

TEST(EllipseTemplate, TransformIn3d) {
  QVGeCircArc3d arc(QVGePoint3d(1, 0, 0), QVGeVector3d(0, 0, 1), 1.0);
  arc.transformBy(QVGeMatrix3d::rotation(kPi / 2, QVGeVector3d(1, 0, 0)));
  EXPECT_TRUE(near3(arc.center(), QVGePoint3d(1, 0, 0)));
  EXPECT_TRUE(near3(arc.normal(), QVGeVector3d(0, -1, 0)));
  arc.transformBy(QVGeMatrix3d::scaling(2.0));
  EXPECT_DOUBLE_EQ(arc.radius(), 2.0);
  EXPECT_TRUE(near3(arc.center(), QVGePoint3d(2, 0, 0)));
}

TEST(EllipseTemplate, SegmentAreaBetweenArcAndChord) {
  const QVGeCircArc2d circle(QVGePoint2d(0, 0), 1.0);
  double value = -1.0;
  EXPECT_TRUE(circle.area(0.0, kPi, value));
  EXPECT_DOUBLE_EQ(value, kPi / 2);
  value = -1.0;
  EXPECT_FALSE(circle.area(0.0, 7.0, value));
  EXPECT_EQ(value, -1.0);
  const QVGeEllipArc2d wide(QVGePoint2d(), QVGeVector2d(1, 0), QVGeVector2d(0, 1), 2, 1);
  EXPECT_TRUE(wide.area(kTwoPi, 0.0, value));
  EXPECT_NEAR(value, -2.0 * kPi, 1e-12);
}

TEST(EllipseTemplate, IntervalEndsClosednessAndPeriod) {
  const QVGeEllipArc2dImpl arc = ellipse(2, 1, 1.0, 2.0);
  QVGeInterval range(0.0, 0.0, 0.25);
  range.setBoundedAbove(false).setBoundedBelow(false);
  arc.getInterval(range);
  EXPECT_EQ(range.lowerBound(), 1.0);
  EXPECT_EQ(range.upperBound(), 2.0);
  EXPECT_EQ(range.tolerance(), 0.25);
  EXPECT_TRUE(range.isBounded());
  double period = 0.0;
  EXPECT_FALSE(arc.isPeriodic(period));
  EXPECT_DOUBLE_EQ(period, kTwoPi);
  EXPECT_FALSE(arc.isClosed(QVGeContext::gTol));
  const QVGeEllipArc2dImpl almost = ellipse(2, 1, 0.0, kTwoPi - 5e-11);
  EXPECT_TRUE(almost.isClosed(QVGeContext::gTol));
  EXPECT_TRUE(almost.isPeriodic(period));
  QVGePoint3d start, end;
  const QVGeCircArc3dImpl arc3d(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), QVGeVector3d(1, 0, 0), 2.0, 0.0,
                                kPi / 2, false);
  arc3d.getInterval(range, start, end);
  EXPECT_TRUE(near3(start, QVGePoint3d(2, 0, 0)));
  EXPECT_TRUE(near3(end, QVGePoint3d(0, 2, 0)));
}

TEST(EllipseTemplate, AxesAnglesAndUnfinishedMembers) {
  QVGeEllipArc2dImpl arc = ellipse(2, 1, 0, 1);
  arc.setAxes(QVGeVector2d(0, 3), QVGeVector2d(-4, 0));
  EXPECT_TRUE(near2(arc.majorAxis(), QVGeVector2d(0, 1)));
  EXPECT_TRUE(near2(arc.minorAxis(), QVGeVector2d(-1, 0)));
  EXPECT_DOUBLE_EQ(arc.getMjrRadius(), 2.0);
  arc.setAngles(2.0, 1.0);
  EXPECT_DOUBLE_EQ(arc.startAng(), 2.0);
  EXPECT_DOUBLE_EQ(arc.endAng(), 1.0 + kTwoPi);
  QVGeEllipArc3dImpl target;
  EXPECT_TRUE(failsNotImplemented([&] { arc.convertTo3d(target); }, "convertTo3d"));
  QVGePlane plane;
  const QVGeCircArc3d arc3d;
  const QVGeEllipArc3d ellipse3d;
  EXPECT_TRUE(failsNotImplemented([&] { arc3d.isPlanar(plane); }, "set"));
  EXPECT_TRUE(failsNotImplemented([&] { ellipse3d.isPlanar(plane); }, "set"));
  EXPECT_TRUE(near3(QVGeCircArc3dEllipImpl::getRotated90Vec(QVGeVector3d(1, 0, 0), QVGeVector3d(0, 0, 1), true),
                    QVGeVector3d(0, 1, 0)));
  EXPECT_TRUE(near3(QVGeCircArc3dEllipImpl::getRotated90Vec(QVGeVector3d(1, 0, 0), QVGeVector3d(0, 0, 1), false),
                    QVGeVector3d(0, -1, 0)));
}

TEST(EllipseTemplate, CopiesCarryEveryField) {
  QVGeEllipArc2dImpl arc = ellipse(3, 2, 0.5, 1.5);
  arc.setCenter(QVGePoint2d(4, 5));
  std::unique_ptr<QVGeEntity2dImpl> copy(arc.copy());
  const auto& c = static_cast<const QVGeEllipArc2dImpl&>(*copy);
  EXPECT_EQ(c.type(), QVGe::kEllipArc2d);
  EXPECT_TRUE(near2(c.center(), QVGePoint2d(4, 5)));
  EXPECT_EQ(c.getMjrRadius(), 3.0);
  EXPECT_EQ(c.minorRadius(), 2.0);
  EXPECT_EQ(c.startParam(), 0.5);
  EXPECT_EQ(c.endParam(), 1.5);
  QVGeEllipArc2dImpl assigned;
  assigned = arc;
  EXPECT_EQ(assigned.getMjrRadius(), 3.0);
}

}  // namespace
