/*
 * Checks QVGeInterval, an interval whose ends can each be bounded or open, from construction
 * through set operations to moving a parameter by whole periods. Each end has a flag and a stored
 * value, and the value stays readable while the end is open; many cases exist to show that the
 * flag decides and the stored value does not. Results come back through reference arguments, which
 * the tests fill beforehand to see what a call writes and what it leaves. Most checks compare the
 * text made by shape, while subtraction runs from a table of named cases.
 */
#include <QV/Ge/GeInterval.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

const double kPi = 3.141592653589793;

// Stored values and flags, in a form that failures print.
std::string shape(const QVGeInterval& i) {
  // An open end prints as infinity and hides its stored value, so tests that care about that value
  // read lowerBound or upperBound directly. std::to_string gives six decimals, so a difference of
  // 1e-13 does not show either.
  return (i.isBoundedBelow() ? "[" + std::to_string(i.lowerBound()) : "(-inf") + ", " +
         (i.isBoundedAbove() ? std::to_string(i.upperBound()) + "]" : "+inf)");
}

// The name tells which end is bounded, not where the interval lies: below(3) holds 3 and
// everything over it.
QVGeInterval below(double bound) { return QVGeInterval(true, bound); }   // [bound, +inf)
QVGeInterval above(double bound) { return QVGeInterval(false, bound); }  // (-inf, bound]

TEST(Interval, DefaultAndOneSidedConstruction) {
  const QVGeInterval d;
  EXPECT_EQ(d.tolerance(), 1e-12);
  EXPECT_FALSE(d.isBoundedAbove());
  EXPECT_FALSE(d.isBoundedBelow());
  EXPECT_EQ(d.lowerBound(), 0.0);
  EXPECT_EQ(d.upperBound(), 0.0);
  const QVGeInterval lo(true, 3.0, 1e-6);
  EXPECT_EQ(shape(lo), "[3.000000, +inf)");
  // Giving only a lower bound stores it as the upper value too, whereas giving only an upper bound
  // leaves the lower value at 0.
  EXPECT_EQ(lo.upperBound(), 3.0);
  EXPECT_EQ(lo.tolerance(), 1e-6);
  const QVGeInterval hi(false, 3.0);
  EXPECT_EQ(shape(hi), "(-inf, 3.000000]");
  EXPECT_EQ(hi.lowerBound(), 0.0);
}

TEST(Interval, EqualityUsesAFixedBoundOnStoredValues) {
  EXPECT_TRUE(QVGeInterval() == QVGeInterval());
  // The limit lies between 5e-11 and 2e-10 whatever the intervals' own tolerances are: a tolerance
  // of 0 does not tighten it, and 1 does not loosen it.
  EXPECT_TRUE(QVGeInterval(0.0, 1.0, 1.0) == QVGeInterval(5e-11, 1.0, 0.0));
  EXPECT_TRUE(QVGeInterval(0.0, 1.0, 1.0) != QVGeInterval(2e-10, 1.0, 1.0));
  QVGeInterval i(1.0, 3.0);
  // Opens the lower end but keeps its stored 1. The interval then differs from above(3), which
  // stores 0 there, although both hold the same numbers.
  i.set(false, 3.0);
  EXPECT_EQ(shape(i), "(-inf, 3.000000]");
  EXPECT_EQ(i.lowerBound(), 1.0);
  EXPECT_FALSE(i == above(3.0));
  EXPECT_TRUE(i != above(3.0));
  i.set(true, 2.0);
  EXPECT_EQ(shape(i), "[2.000000, +inf)");
}

TEST(Interval, IntersectWith) {
  // The unusual tolerance shows that the calls write the ends of result but leave its tolerance as
  // it was.
  QVGeInterval result(7.0, 8.0, 1e-3);
  // No common part: returns false, and result keeps its old ends.
  EXPECT_FALSE(QVGeInterval(0.0, 1.0).intersectWith(QVGeInterval(2.0, 3.0), result));
  EXPECT_EQ(shape(result), "[7.000000, 8.000000]");
  EXPECT_TRUE(QVGeInterval(0.0, 5.0).intersectWith(below(3.0), result));
  EXPECT_EQ(shape(result), "[3.000000, 5.000000]");
  EXPECT_EQ(result.tolerance(), 1e-3);
  EXPECT_TRUE(above(1.0).intersectWith(above(4.0), result));
  EXPECT_EQ(shape(result), "(-inf, 1.000000]");
  // The open end's value is written as well: the 3 left by the call before becomes 0.
  EXPECT_EQ(result.lowerBound(), 0.0);
  EXPECT_TRUE(QVGeInterval().intersectWith(QVGeInterval(), result));
  EXPECT_EQ(shape(result), "(-inf, +inf)");
}

TEST(Interval, FiniteIntersectWith) {
  QVGeInterval result;
  // The common part (-inf, 3] exists but has an open end, so the finite version refuses it.
  EXPECT_FALSE(above(3.0).finiteIntersectWith(above(5.0), result));
  EXPECT_TRUE(QVGeInterval(0.0, 5.0).finiteIntersectWith(below(3.0), result));
  EXPECT_EQ(shape(result), "[3.000000, 5.000000]");
  // Neither interval is finite, but each supplies the end the other lacks, which gives [1, 4].
  EXPECT_TRUE(above(4.0).finiteIntersectWith(below(1.0), result));
  EXPECT_EQ(shape(result), "[1.000000, 4.000000]");
  EXPECT_FALSE(QVGeInterval(0.0, 1.0).finiteIntersectWith(QVGeInterval(2.0, 3.0), result));
}

TEST(Interval, GetMergeKeepsOpenEndsOpen) {
  QVGeInterval result(9.0, 9.0, 1e-3);
  // The merge spans both intervals and takes in the gap from 1 to 2 that belongs to neither.
  QVGeInterval(0.0, 1.0).getMerge(QVGeInterval(2.0, 3.0), result);
  EXPECT_EQ(shape(result), "[0.000000, 3.000000]");
  EXPECT_EQ(result.tolerance(), 1e-3);
  QVGeInterval(0.0, 1.0).getMerge(below(2.0), result);
  EXPECT_EQ(shape(result), "[0.000000, +inf)");
  EXPECT_EQ(result.upperBound(), 0.0);
}

TEST(Interval, ElementAndSingleton) {
  // A bounded interval gives its upper end, one bounded only below gives that bound, and an
  // unbounded one gives 0.
  EXPECT_EQ(QVGeInterval(2.0, 7.0).element(), 7.0);
  EXPECT_EQ(below(2.0).element(), 2.0);
  EXPECT_EQ(QVGeInterval().element(), 0.0);
  EXPECT_TRUE(QVGeInterval(1.0, 1.0 + 1e-13).isSingleton());
  EXPECT_FALSE(QVGeInterval(1.0, 1.0 + 1e-11).isSingleton());
  // Both stored values are 1 here, so only the open flag keeps this from being a single point.
  EXPECT_FALSE(below(1.0).isSingleton());
}

TEST(Interval, Contains) {
  // An overshoot of 1e-13 is within the default tolerance of 1e-12, while 2e-12 in the next case
  // is not.
  EXPECT_TRUE(QVGeInterval(0.0, 1.0).contains(QVGeInterval(0.0, 1.0 + 1e-13)));
  EXPECT_FALSE(QVGeInterval(0.0, 1.0).contains(QVGeInterval(0.0, 1.0 + 2e-12)));
  EXPECT_FALSE(QVGeInterval(0.0, 1.0).contains(below(0.5)));
  // Strict for a half-bounded interval: only the tolerance lets an equal end in.
  EXPECT_TRUE(below(0.0).contains(QVGeInterval(0.0, 5.0)));
  EXPECT_FALSE(QVGeInterval(true, 0.0, 0.0).contains(QVGeInterval(0.0, 5.0, 0.0)));
  // Only the argument's tolerance differs from the case above, so the tolerance of either interval
  // can let an equal end in.
  EXPECT_TRUE(QVGeInterval(true, 0.0, 0.0).contains(QVGeInterval(0.0, 5.0, 1e-12)));
  EXPECT_FALSE(below(0.0).contains(above(5.0)));
  EXPECT_TRUE(above(3.0).contains(above(2.0)));
  EXPECT_FALSE(above(3.0).contains(QVGeInterval(1.0, 4.0)));
  EXPECT_TRUE(QVGeInterval().contains(QVGeInterval(1.0, 4.0)));
}

TEST(Interval, IsDisjoint) {
  EXPECT_TRUE(QVGeInterval(0.0, 1.0).isDisjoint(QVGeInterval(2.0, 3.0)));
  // A gap of 1e-13 is below the tolerance and counts as touching.
  EXPECT_FALSE(QVGeInterval(0.0, 1.0).isDisjoint(QVGeInterval(1.0 + 1e-13, 3.0)));
  EXPECT_FALSE(QVGeInterval(0.0, 5.0).isDisjoint(QVGeInterval(1.0, 2.0)));
  EXPECT_TRUE(QVGeInterval(0.0, 1.0).isDisjoint(above(-1.0)));
  EXPECT_FALSE(QVGeInterval(0.0, 1.0).isDisjoint(QVGeInterval()));
}

TEST(Interval, UpperEndRelations) {
  EXPECT_TRUE(QVGeInterval(0.0, 1.0).isContinuousAtUpper(QVGeInterval(1.0, 2.0)));
  EXPECT_FALSE(QVGeInterval(0.0, 1.0).isContinuousAtUpper(QVGeInterval(1.1, 2.0)));
  // The first interval stores 0 as its upper value, equal to the other's lower end, but that end
  // is open, so nothing joins there.
  EXPECT_FALSE(below(0.0).isContinuousAtUpper(QVGeInterval(0.0, 2.0)));

  QVGeInterval overlap(9.0, 9.0);
  // The other interval has to start inside this one and end beyond it. The overlap then runs from
  // the other's lower end to this one's upper end, [1, 2].
  EXPECT_TRUE(QVGeInterval(0.0, 2.0).isOverlapAtUpper(QVGeInterval(1.0, 3.0), overlap));
  EXPECT_EQ(shape(overlap), "[1.000000, 2.000000]");
  overlap.set(9.0, 9.0);
  EXPECT_FALSE(QVGeInterval(0.0, 2.0).isOverlapAtUpper(QVGeInterval(3.0, 4.0), overlap));
  // The other interval starts before this one, so the overlap is not at the upper end alone. The
  // next two cases fail because one of the intervals is a single point.
  EXPECT_FALSE(QVGeInterval(1.0, 2.0).isOverlapAtUpper(QVGeInterval(0.0, 3.0), overlap));
  EXPECT_FALSE(QVGeInterval(1.0, 1.0).isOverlapAtUpper(QVGeInterval(0.5, 3.0), overlap));
  EXPECT_FALSE(QVGeInterval(0.0, 2.0).isOverlapAtUpper(QVGeInterval(1.0, 1.0), overlap));
  // None of the refused calls touched overlap.
  EXPECT_EQ(shape(overlap), "[9.000000, 9.000000]");
  EXPECT_TRUE(above(2.0).isOverlapAtUpper(below(1.0), overlap));
  EXPECT_EQ(shape(overlap), "[1.000000, 2.000000]");

  // Only the upper ends are compared; the other's lower end of 5 plays no part. The ends differ by
  // 0.0005, which this tolerance of 1e-3 accepts and the default does not.
  EXPECT_TRUE(QVGeInterval(0.0, 1.0, 1e-3).isEqualAtUpper(QVGeInterval(5.0, 1.0005)));
  EXPECT_FALSE(QVGeInterval(0.0, 1.0).isEqualAtUpper(QVGeInterval(5.0, 1.0005)));
  // Two open ends are equal whatever is stored behind them, here 0 and 3.
  EXPECT_TRUE(below(0.0).isEqualAtUpper(below(3.0)));
  EXPECT_FALSE(below(0.0).isEqualAtUpper(QVGeInterval(0.0, 1.0)));
  EXPECT_TRUE(QVGeInterval(0.0, 1.0).isEqualAtUpper(1.0 + 1e-13));
  // The stored upper value is 1, but an open end equals no number.
  EXPECT_FALSE(below(1.0).isEqualAtUpper(1.0));
  EXPECT_TRUE(QVGeInterval(0.0, 1.0).isEqualAtLower(QVGeInterval(1e-13, 2.0)));
  EXPECT_TRUE(above(0.0).isEqualAtLower(above(3.0)));
  EXPECT_FALSE(above(0.0).isEqualAtLower(below(3.0)));
  EXPECT_TRUE(below(2.0).isEqualAtLower(2.0));
  EXPECT_FALSE(above(2.0).isEqualAtLower(0.0));
}

// One row for a minus b: the number of pieces and the text of each. Texts beyond count are left
// empty and never compared.
struct SubtractCase {
  const char* name;
  QVGeInterval a, b;
  int count;
  std::string first, second;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const SubtractCase& c, std::ostream* os) { *os << c.name; }

class IntervalSubtract : public ::testing::TestWithParam<SubtractCase> {};

TEST_P(IntervalSubtract, GivesThePiecesOutsideTheOther) {
  const SubtractCase& c = GetParam();
  QVGeInterval first, second;
  EXPECT_EQ(c.a.subtract(c.b, first, second), c.count);
  if (c.count >= 1) {
    EXPECT_EQ(shape(first), c.first);
  }
  if (c.count >= 2) {
    EXPECT_EQ(shape(second), c.second);
  } else {
    // Second starts unbounded and must stay so when fewer than two pieces are counted. Callers may
    // read only as many pieces as the return value says.
    EXPECT_EQ(shape(second), "(-inf, +inf)") << "an uncounted piece was written";
  }
}

// Pieces come lower first and keep the cut points: [0, 10] minus [2, 3] gives [0, 2] and [3, 10].
// When the two do not meet, a comes back whole with a count of 1. An overhang within the tolerance
// leaves no sliver, as the Equal row shows with 1e-13. The names become part of the test names, so
// keep them unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Interval, IntervalSubtract,
    ::testing::Values(
        SubtractCase{"Middle", {0.0, 10.0}, {2.0, 3.0}, 2, "[0.000000, 2.000000]", "[3.000000, 10.000000]"},
        SubtractCase{"UpperPart", {0.0, 10.0}, {5.0, 20.0}, 1, "[0.000000, 5.000000]", ""},
        SubtractCase{"LowerPart", {0.0, 10.0}, {0.0, 4.0}, 1, "[4.000000, 10.000000]", ""},
        SubtractCase{"Covering", {0.0, 10.0}, {-1.0, 11.0}, 0, "", ""},
        SubtractCase{"Equal", {0.0, 10.0}, {1e-13, 10.0}, 0, "", ""},
        SubtractCase{"OverlapsTheLowerEnd", {0.0, 10.0}, {-5.0, 3.0}, 1, "[3.000000, 10.000000]", ""},
        SubtractCase{"WhollyBelow", {0.0, 10.0}, {-5.0, -3.0}, 1, "[0.000000, 10.000000]", ""},
        SubtractCase{"WhollyAbove", {0.0, 10.0}, {20.0, 30.0}, 1, "[0.000000, 10.000000]", ""},
        SubtractCase{"HalfBoundedAbove", {0.0, 10.0}, QVGeInterval(false, 4.0), 1, "[4.000000, 10.000000]", ""},
        SubtractCase{"HalfBoundedBelow", {0.0, 10.0}, QVGeInterval(true, 4.0), 1, "[0.000000, 4.000000]", ""},
        SubtractCase{"FromBelowOpen", QVGeInterval(true, 0.0), {2.0, 3.0}, 2, "[0.000000, 2.000000]",
                     "[3.000000, +inf)"},
        SubtractCase{"FromBelowOpenAcrossItsEnd", QVGeInterval(true, 0.0), {-2.0, 3.0}, 1, "[3.000000, +inf)", ""},
        SubtractCase{"FromBelowOpenUnderIt", QVGeInterval(true, 0.0), {-3.0, -2.0}, 1, "[0.000000, +inf)", ""},
        SubtractCase{"FromBelowOpenAtItsEnd", QVGeInterval(true, 0.0), {0.0, 3.0}, 1, "[3.000000, +inf)", ""},
        SubtractCase{"FromAboveOpen", QVGeInterval(false, 10.0), {2.0, 3.0}, 2, "(-inf, 2.000000]",
                     "[3.000000, 10.000000]"},
        SubtractCase{"FromAboveOpenAcrossItsEnd", QVGeInterval(false, 10.0), {8.0, 12.0}, 1, "(-inf, 8.000000]",
                     ""},
        SubtractCase{"FromAboveOpenOverIt", QVGeInterval(false, 10.0), {12.0, 13.0}, 1, "(-inf, 10.000000]", ""},
        SubtractCase{"FromUnbounded", QVGeInterval(), {2.0, 3.0}, 2, "(-inf, 2.000000]", "[3.000000, +inf)"},
        SubtractCase{"UnboundedFromUnbounded", QVGeInterval(), QVGeInterval(), 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Interval, SplitPiecesAreWrittenSparsely) {
  QVGeInterval first(5.0, 6.0, 1e-3), second;
  // Opens the upper end but leaves the 6 stored, which serves as a marker below.
  first.setBoundedAbove(false);
  ASSERT_EQ(QVGeInterval(true, 0.0).subtract(QVGeInterval(-2.0, 3.0), first, second), 1);
  // The piece left is [3, +inf), and only its lower end is written. The stored 6 and the tolerance
  // of 1e-3 are what first held before.
  EXPECT_EQ(first.lowerBound(), 3.0);
  EXPECT_EQ(first.upperBound(), 6.0);
  EXPECT_EQ(first.tolerance(), 1e-3);
  QVGeInterval whole;
  ASSERT_EQ(boundedSplit(QVGeInterval(0.0, 1.0, 1e-6), QVGeInterval(4.0, 5.0), whole, second, 1e-6), 1);
  // When nothing is cut away the piece takes over the tolerance of 1e-6, in place of the default
  // that whole started with.
  EXPECT_EQ(whole.tolerance(), 1e-6);
  EXPECT_EQ(unBoundedSplit(QVGeInterval(true, 0.0), QVGeInterval(2.0, 3.0), first, second, 1e-12), 2);
}

TEST(Interval, PeriodicallyOnMovesTheParameter) {
  QVGeInterval circle(0.0, 2 * kPi);
  // The parameter is passed by reference and moved by whole periods: -pi plus one period is pi.
  double x = -kPi;
  EXPECT_TRUE(circle.isPeriodicallyOn(2 * kPi, x));
  EXPECT_DOUBLE_EQ(x, kPi);
  x = 3 * kPi;
  EXPECT_TRUE(circle.isPeriodicallyOn(2 * kPi, x));
  EXPECT_DOUBLE_EQ(x, kPi);
  x = -100 * kPi;
  EXPECT_TRUE(circle.isPeriodicallyOn(2 * kPi, x));
  // Fifty periods up from -100 pi is 0, the same place on the circle as 2 pi, and the upper end is
  // the one given. The tolerance leaves room for rounding over so long a move.
  EXPECT_NEAR(x, 2 * kPi, 1e-12);
  x = 1.0;
  EXPECT_TRUE(circle.isPeriodicallyOn(2 * kPi, x));
  EXPECT_EQ(x, 1.0);
  // A quarter circle: the parameter moves into the period's window but misses the arc.
  QVGeInterval quarter(0.0, kPi / 2);
  x = 3 * kPi;
  // The parameter changes even though the answer is false. 3 pi drops by two periods to -pi, since
  // one period less would leave pi, still above the upper end of pi / 2. Keep a copy if the old
  // value is needed.
  EXPECT_FALSE(quarter.isPeriodicallyOn(2 * kPi, x));
  EXPECT_DOUBLE_EQ(x, -kPi);

  QVGeInterval open;
  x = 1e9;
  // An unbounded interval holds every parameter already, so there is nothing to move.
  EXPECT_TRUE(open.isPeriodicallyOn(2 * kPi, x));
  EXPECT_EQ(x, 1e9);
}

TEST(Interval, PeriodicallyOnWithoutAUsablePeriodMovesNothing) {
  QVGeInterval circle(0.0, 2 * kPi);
  // A zero, negative or NaN period cannot move anything, so -1 is judged where it stands and lies
  // outside the circle's range.
  for (double period : {0.0, -2 * kPi, std::numeric_limits<double>::quiet_NaN()}) {
    double x = -1.0;
    EXPECT_FALSE(circle.isPeriodicallyOn(period, x)) << period;
    EXPECT_EQ(x, -1.0) << period;
  }
  double far = -1e300;
  // The number of periods to move, about 1e600, overflows a double. The call gives up and leaves
  // the parameter as it was.
  EXPECT_FALSE(circle.isPeriodicallyOn(1e-300, far));
  EXPECT_EQ(far, -1e300);
}

}  // namespace
