/*
 * Pins how QVGePeriodUtils moves a value by whole periods towards a centre, and which 2d curves it
 * reports as periodic. The reduced value lies in a window one period wide that includes its lower
 * end and excludes its upper one. Periods that cannot be used leave the value as it was, while a
 * value that is not finite gives NaN. The curve query works on implementation objects and writes
 * the period only when it answers true.
 */
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeLine2d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeMessages.h>

#include "GeCurve2dImpl.h"
#include "GePeriodUtils.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

TEST(PeriodUtils, ClosestToPointLandsInTheHalfOpenWindow) {
  EXPECT_DOUBLE_EQ(QVGePeriodUtils::getClosestToPoint(7.0, 0.0, kTwoPi), 7.0 - kTwoPi);
  // The window is [centre - period / 2, centre + period / 2), so pi moves to its lower end and
  // -pi, in the next check, stays there.
  EXPECT_DOUBLE_EQ(QVGePeriodUtils::getClosestToPoint(kPi, 0.0, kTwoPi), -kPi);
  EXPECT_DOUBLE_EQ(QVGePeriodUtils::getClosestToPoint(-kPi, 0.0, kTwoPi), -kPi);
  // The window is [8, 12), and 1 + 2 * 4 = 9.
  EXPECT_DOUBLE_EQ(QVGePeriodUtils::getClosestToPoint(1.0, 10.0, 4.0), 9.0);
  const double far = QVGePeriodUtils::getClosestToPoint(1e6, 0.0, 1.0);
  EXPECT_GE(far, -0.5);
  EXPECT_LT(far, 0.5);
}

// Drawing data can carry periods that no stepping would ever cover; the
// value then comes back unmoved instead of the loop running forever.
TEST(PeriodUtils, ClosestToPointEndsForEveryPeriod) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double value;
    double center;
    double period;
  };
  const Case unmoved[] = {
      {"zero period at the centre", 3.0, 3.0, 0.0},
      {"zero period", 7.0, 0.0, 0.0},
      {"negative period", 7.0, 0.0, -1.0},
      {"NaN period", 7.0, 0.0, nan},
      {"period at the guard", 7.0, 0.0, 1e-50},
  };
  for (const Case& c : unmoved)
    EXPECT_EQ(QVGePeriodUtils::getClosestToPoint(c.value, c.center, c.period), c.value) << c.name;
  // A period below the precision of the value cannot move it, but ends.
  const double coarse = QVGePeriodUtils::getClosestToPoint(1e20, 1e20, 1e-10);
  EXPECT_TRUE(std::isfinite(coarse));
  EXPECT_TRUE(std::isnan(QVGePeriodUtils::getClosestToPoint(nan, 0.0, 1.0)));
  EXPECT_TRUE(std::isnan(QVGePeriodUtils::getClosestToPoint(inf, 0.0, 1.0)));
  // An infinite period gives a window without bounds, so 5 is already inside it.
  EXPECT_EQ(QVGePeriodUtils::getClosestToPoint(5.0, 0.0, inf), 5.0);
}

TEST(PeriodUtils, ArcsArePeriodicStraightCurvesNever) {
  // The arc sweeps only a quarter turn, yet its period is the full turn: the period belongs to the
  // circle, not to the swept range.
  const QVGeCircArc2d quarter(QVGePoint2d(), 1.0, 0.0, kPi / 2.0);
  const QVGeEllipArc2d ellipse;
  const QVGeLine2d line;
  const QVGeLineSeg2d seg;
  // No real period is negative, so -1 shows whether the call wrote its output.
  double period = -1.0;
  EXPECT_TRUE(QVGePeriodUtils::isCurvePeriodic(quarter.GetPImpl(), period));
  EXPECT_DOUBLE_EQ(period, kTwoPi);
  period = -1.0;
  // The qualified name selects the accessor of the base class, whose result the query takes.
  EXPECT_TRUE(QVGePeriodUtils::isCurvePeriodic(ellipse.QVGeCurve2d::GetPImpl(), period));
  EXPECT_DOUBLE_EQ(period, kTwoPi);
  period = -1.0;
  EXPECT_FALSE(QVGePeriodUtils::isCurvePeriodic(line.GetPImpl(), period));
  EXPECT_FALSE(QVGePeriodUtils::isCurvePeriodic(seg.GetPImpl(), period));
  EXPECT_FALSE(QVGePeriodUtils::isCurvePeriodic(nullptr, period));
  EXPECT_EQ(period, -1.0);
  // Any other curve answers itself; the base does not know.
  const QVGeCurve2d other;
  EXPECT_TRUE(getest::failsSilently([&] { QVGePeriodUtils::isCurvePeriodic(other.GetPImpl(), period); }));
}

TEST(PeriodUtils, UnfinishedOperationsNameThemselvesQualified) {
  EXPECT_TRUE(getest::throwsWithText<std::logic_error>(
      [] { QVGePeriodUtils::getCanonical(1.0, 0.0, 1.0); },
      "The method or operation '\"QVGePeriodUtils::getCanonical\"' is not implemented."));
  // Clearing here means the check at the end sees only lines logged by the second call.
  qvtest::clearLoggedLines();
  EXPECT_TRUE(getest::throwsWithText<std::logic_error>(
      [] { QVGePeriodUtils::getClosestToInterval(1.0, 0.0, 1.0, 1.0); },
      "The method or operation '\"QVGePeriodUtils::getClosestToInterval\"' is not implemented."));
  EXPECT_TRUE(qvtest::loggedLines().empty());
}

}  // namespace
