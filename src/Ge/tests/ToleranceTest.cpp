/*
 * Pins the library's shared tolerances and the default rule for picking an axis perpendicular to a
 * vector. The parameterised cases call the rule directly, while a later test swaps it through the
 * global function pointer and sees the change in perpVector. The last test feeds the slow length
 * functions values whose squares overflow.
 */
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using getest::near3;

TEST(Tolerance, GlobalsHoldTheirValues) {
  EXPECT_EQ(QVGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(QVGeContext::gTol.equalVector(), 1e-10);
  EXPECT_EQ(QVGeContext::gZeroTol.equalPoint(), 0.0);
  EXPECT_EQ(QVGeContext::gZeroTol.equalVector(), 0.0);
  EXPECT_EQ(QVGeContext::gOrthoVector, &defaultOrthoVector);
}

TEST(Tolerance, OneValueSetsBothAndTwoValuesArePointThenVector) {
  const QVGeTol one(1e-3);
  EXPECT_EQ(one.equalPoint(), 1e-3);
  EXPECT_EQ(one.equalVector(), 1e-3);
  QVGeTol two(1e-4, 1e-6);
  EXPECT_EQ(two.equalPoint(), 1e-4);
  EXPECT_EQ(two.equalVector(), 1e-6);
  two.setEqualPoint(2.0);
  two.setEqualVector(3.0);
  EXPECT_EQ(two.equalPoint(), 2.0);
  EXPECT_EQ(two.equalVector(), 3.0);
}

struct OrthoCase {
  QVGeVector3d normal;
  QVGeVector3d axis;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// OrthoCase.
void PrintTo(const OrthoCase& c, std::ostream* os) {
  *os << "(" << c.normal.x << ", " << c.normal.y << ", " << c.normal.z << ")";
}

class OrthoVectorRule : public ::testing::TestWithParam<OrthoCase> {};

TEST_P(OrthoVectorRule, PicksTheAxisOfTheNormalisedVector) {
  // No case expects (7, 7, 7), so a rule that leaves its output unwritten fails, even for the zero
  // vector.
  QVGeVector3d axis(7, 7, 7);
  defaultOrthoVector(GetParam().normal, axis);
  EXPECT_TRUE(near3(axis, GetParam().axis, 1e-12));
}

// (1/64, 0, 1) is tested after normalising, where x falls below 1/64.
const double kJustBelow = (1.0 / 64) / std::sqrt(1.0 + 1.0 / 4096);
// Below 1/64 in x and y the axis is Y cross normal, otherwise Z cross normal: 0.02 normalises to
// about 0.019996, above 0.015625, which gives (0, 1, 0).
INSTANTIATE_TEST_SUITE_P(
    Tolerance, OrthoVectorRule,
    ::testing::Values(OrthoCase{{0, 0, 1}, {1, 0, 0}}, OrthoCase{{0, 0, -5}, {-1, 0, 0}},
                      OrthoCase{{1.0 / 64, 0, 1}, QVGeVector3d(std::sqrt(1 - kJustBelow * kJustBelow), 0, -kJustBelow)},
                      OrthoCase{{0.02, 0, 1}, {0, 1, 0}}, OrthoCase{{1, 0, 0}, {0, 1, 0}},
                      OrthoCase{{0, 0, 0}, {0, 0, 0}}, OrthoCase{{0, 3, 4}, {-1, 0, 0}}));

TEST(Tolerance, AnInstalledRuleIsWhatPerpVectorUses) {
  auto* saved = QVGeContext::gOrthoVector;
  // Length 9 shows that perpVector returns the rule's axis without normalising it.
  QVGeContext::gOrthoVector = [](const QVGeVector3d&, QVGeVector3d& axis) { axis.set(0, 0, 9); };
  const QVGeVector3d got = QVGeVector3d(0, 0, 1).perpVector();
  // The pointer is global, so later tests in this process depend on it being put back.
  QVGeContext::gOrthoVector = saved;
  EXPECT_TRUE(near3(got, {0, 0, 9}));
}

TEST(Tolerance, SlowLengthsDoNotOverflow) {
  EXPECT_DOUBLE_EQ(QVGeSlowVector3Length(QVGeVector3d(3e200, 4e200, 0)), 5e200);
  EXPECT_EQ(QVGeSlowVector3Length(QVGeVector3d(0, 0, 0)), 0.0);
  EXPECT_EQ(QVGeSlowVector3Length(QVGeVector3d(0, -2, 0)), 2.0);
  EXPECT_DOUBLE_EQ(QVGeSlowVector2Length(QVGeVector2d(3e200, -4e200)), 5e200);
  EXPECT_EQ(QVGeSlowVector2Length(QVGeVector2d(0, 0)), 0.0);
}

}  // namespace
