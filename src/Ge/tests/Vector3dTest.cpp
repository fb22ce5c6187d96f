/*
 * Exercises the 3D vector, from lengths and products to rotation, projection and matrix
 * transforms. Its tolerance rules differ from the 2D ones: equality goes component by component,
 * and normalising a short vector leaves it unchanged without throwing. A table of vector pairs
 * drives the three direction tests through both overloads, with and without an error condition.
 * Calls such as normalize, rotateBy and transformBy change the vector in place and also return it,
 * so the tests check either.
 */
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeVector3d.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

using getest::near3;

const double kPi = 3.141592653589793;
const QVGeTol& gTol = QVGeContext::gTol;

TEST(Vector3d, ConstantsAndDefault) {
  EXPECT_TRUE(near3(QVGeVector3d(), {0, 0, 0}, 0));
  EXPECT_TRUE(near3(QVGeVector3d::kIdentity, {0, 0, 0}, 0));
  EXPECT_TRUE(near3(QVGeVector3d::kXAxis, {1, 0, 0}, 0));
  EXPECT_TRUE(near3(QVGeVector3d::kYAxis, {0, 1, 0}, 0));
  EXPECT_TRUE(near3(QVGeVector3d::kZAxis, {0, 0, 1}, 0));
}

TEST(Vector3d, LengthSwitchesToTheSafeFormAboveTheLimit) {
  EXPECT_EQ(QVGeVector3d(1e200, 0, 0).length(), 1e200);
  // Squaring 3e200 would exceed the range of a double, so the plain sum of squares cannot give
  // this result.
  EXPECT_DOUBLE_EQ(QVGeVector3d(3e200, 4e200, 0).length(), 5e200);
  EXPECT_EQ(QVGeVector3d(2, 3, 6).length(), 7.0);
  EXPECT_EQ(QVGeVector3d(2, 3, 6).lengthSqrd(), 49.0);
}

TEST(Vector3d, ProductsAreRightHanded) {
  EXPECT_TRUE(near3(QVGeVector3d::kXAxis.crossProduct(QVGeVector3d::kYAxis), QVGeVector3d::kZAxis, 0));
  // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
  EXPECT_TRUE(near3(QVGeVector3d(1, 2, 3).crossProduct(QVGeVector3d(4, 5, 6)), {-3, 6, -3}, 0));
  EXPECT_EQ(QVGeVector3d(1, 2, 3).dotProduct(QVGeVector3d(4, 5, 6)), 32.0);
}

TEST(Vector3d, ZeroLengthComparesTheSquaredLength) {
  EXPECT_TRUE(QVGeVector3d(1e-11, 0, 0).isZeroLength(gTol));
  EXPECT_TRUE(QVGeVector3d(1e-10, 0, 0).isZeroLength(gTol));
  EXPECT_FALSE(QVGeVector3d(2e-10, 0, 0).isZeroLength(gTol));
  // Each component alone would pass, but the squared length is 2e-20 against a squared tolerance
  // of 1e-20.
  EXPECT_FALSE(QVGeVector3d(1e-10, 1e-10, 0).isZeroLength(gTol));
}

TEST(Vector3d, EqualityIsComponentWise) {
  const QVGeVector3d a(1, 0, 0);
  // The distance is about 1.56e-10, beyond the tolerance, yet each component differs by less than
  // 1e-10. The 2D vector rejects such an offset.
  EXPECT_TRUE(a.isEqualTo(QVGeVector3d(1 + 9e-11, 9e-11, 9e-11), gTol));
  EXPECT_TRUE(a == QVGeVector3d(1 + 9e-11, 9e-11, 9e-11));
  EXPECT_FALSE(a.isEqualTo(QVGeVector3d(1, 0, 2e-10), gTol));
  EXPECT_TRUE(a != QVGeVector3d(1, 0, 2e-10));
  // The difference of exactly 0.5 in x shows that the limit is inclusive.
  EXPECT_TRUE(a.isEqualTo(QVGeVector3d(1.5, 0.4, 0), QVGeTol(0.5)));
}

TEST(Vector3d, NormalizeLeavesShortVectorsAndReportsThem) {
  QVGe::ErrorCondition condition = QVGe::kOk;
  QVGeVector3d zero;
  // The overload without a condition is silent here, so a caller that must know whether the result
  // has unit length needs the other one.
  EXPECT_TRUE(near3(zero.normalize(gTol), {0, 0, 0}, 0));
  EXPECT_TRUE(near3(zero.normalize(gTol, condition), {0, 0, 0}, 0));
  EXPECT_EQ(condition, QVGe::k0This);

  // A length equal to the tolerance still counts as too short.
  QVGeVector3d shortOne(1e-10, 0, 0);
  shortOne.normalize(gTol, condition);
  EXPECT_EQ(condition, QVGe::k0This);
  EXPECT_EQ(shortOne.x, 1e-10);

  QVGeVector3d v(0, 3, 4);
  v.normalize(gTol, condition);
  EXPECT_EQ(condition, QVGe::kOk);
  EXPECT_TRUE(near3(v, {0, 0.6, 0.8}));
  EXPECT_TRUE(near3(QVGeVector3d(0, 0, -7).normal(), {0, 0, -1}));
  // The copy returned by normal() can therefore be shorter than unit length.
  EXPECT_TRUE(near3(QVGeVector3d(0, 0, 5e-11).normal(), {0, 0, 5e-11}, 0));
}

TEST(Vector3d, NormalizeGetLengthUsesAPlainLimit) {
  QVGeVector3d v(0, 0, 2);
  EXPECT_EQ(v.normalizeGetLength(1.0), 2.0);
  EXPECT_TRUE(near3(v, {0, 0, 1}, 0));
  QVGeVector3d w(0, 0, 2);
  // The length must exceed the limit: 2 against 2 is refused. The returned 0 then means "not
  // normalised" and is not the vector's length, which is still 2.
  EXPECT_EQ(w.normalizeGetLength(2.0), 0.0);
  EXPECT_TRUE(near3(w, {0, 0, 2}, 0));
}

TEST(Vector3d, AngleToIsUnsignedOrAboutAReference) {
  EXPECT_DOUBLE_EQ(QVGeVector3d(1, 0, 0).angleTo(QVGeVector3d(-1, 0, 0)), kPi);
  EXPECT_DOUBLE_EQ(QVGeVector3d(1, 0, 0).angleTo(QVGeVector3d(0, -1, 0)), kPi / 2);
  // The cross product of the two vectors points along -Z, against the reference, so the angle
  // becomes 2 pi - pi / 2. With the reference reversed in the next check it stays pi / 2.
  EXPECT_DOUBLE_EQ(QVGeVector3d(1, 0, 0).angleTo(QVGeVector3d(0, -1, 0), QVGeVector3d(0, 0, 1)), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(QVGeVector3d(1, 0, 0).angleTo(QVGeVector3d(0, -1, 0), QVGeVector3d(0, 0, -1)), kPi / 2);
  EXPECT_EQ(QVGeVector3d(1, 0, 0).angleTo(QVGeVector3d(1e-11, 0, 0)), 0.0);
  EXPECT_EQ(QVGeVector3d().angleTo(QVGeVector3d(1, 0, 0)), 0.0);
  // The squared length of the first vector overflows a double, yet the angle must still come out
  // right.
  EXPECT_DOUBLE_EQ(QVGeVector3d(1e300, 1e300, 0).angleTo(QVGeVector3d(1, 0, 0)), kPi / 4);
}

// The direction tests over the three zero cases and a regular pair.
struct DirectionCase {
  // Becomes part of the generated test name, so it must be unique and alphanumeric.
  const char* name;
  QVGeVector3d a, b;
  // One expected value serves all three direction tests, which report zero operands alike.
  QVGe::ErrorCondition condition;
  bool parallel, codirectional, perpendicular;
};

void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

class Vector3dDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(Vector3dDirection, AnswersAndConditions) {
  const DirectionCase& c = GetParam();
  // No case expects this value, so a call that fails to set the condition is caught, even where
  // kOk is due. It is set again before each of the other two tests.
  QVGe::ErrorCondition condition = QVGe::kAllPointsCoincide;
  EXPECT_EQ(c.a.isParallelTo(c.b, gTol, condition), c.parallel);
  EXPECT_EQ(condition, c.condition);
  // In 3D both overloads agree, also for zero vectors, where the 2D ones part ways.
  EXPECT_EQ(c.a.isParallelTo(c.b, gTol), c.parallel);
  condition = QVGe::kAllPointsCoincide;
  EXPECT_EQ(c.a.isCodirectionalTo(c.b, gTol, condition), c.codirectional);
  EXPECT_EQ(condition, c.condition);
  EXPECT_EQ(c.a.isCodirectionalTo(c.b, gTol), c.codirectional);
  condition = QVGe::kAllPointsCoincide;
  EXPECT_EQ(c.a.isPerpendicularTo(c.b, gTol, condition), c.perpendicular);
  EXPECT_EQ(condition, c.condition);
  EXPECT_EQ(c.a.isPerpendicularTo(c.b, gTol), c.perpendicular);
}

// The 1e-11 vector in BothZero is within the tolerance and counts as zero; with both operands
// zero, k0This wins over k0Arg1. A zero vector is perpendicular to everything here, but parallel
// or codirectional just to another zero vector. The last two cases straddle the limit of 1e-10
// with y offsets of 5e-11 and 2e-10.
INSTANTIATE_TEST_SUITE_P(
    Vector3d, Vector3dDirection,
    ::testing::Values(
        DirectionCase{"BothZero", {0, 0, 0}, {1e-11, 0, 0}, QVGe::k0This, true, true, true},
        DirectionCase{"ThisZero", {0, 0, 0}, {1, 0, 0}, QVGe::k0This, false, false, true},
        DirectionCase{"ArgumentZero", {1, 0, 0}, {0, 0, 0}, QVGe::k0Arg1, false, false, true},
        DirectionCase{"Same", {2, 0, 0}, {5, 0, 0}, QVGe::kOk, true, true, false},
        DirectionCase{"Opposite", {2, 2, 0}, {-1, -1, 0}, QVGe::kOk, true, false, false},
        DirectionCase{"Perpendicular", {1, 1, 0}, {-3, 3, 7}, QVGe::kOk, false, false, true},
        DirectionCase{"UnitWithinTolerance", {1, 5e-11, 0}, {1, 0, 0}, QVGe::kOk, true, true, false},
        DirectionCase{"UnitOutsideTolerance", {1, 2e-10, 0}, {1, 0, 0}, QVGe::kOk, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Vector3d, PerpVectorFollowsTheArbitraryAxisRule) {
  EXPECT_TRUE(near3(QVGeVector3d(0, 0, 5).perpVector(), {1, 0, 0}));
  EXPECT_TRUE(near3(QVGeVector3d(1, 0, 0).perpVector(), {0, 1, 0}));
  // Normalised x is about 0.01, below 1/64, so the axis is Y cross the vector, which is (1, 0,
  // -0.01) before normalising.
  EXPECT_TRUE(near3(QVGeVector3d(0.01, 0, 1).perpVector(), QVGeVector3d(1, 0, -0.01).normal(), 1e-15));
}

TEST(Vector3d, OrthoProjectDropsTheNormalPart) {
  // The normal's length of 10 must not count: used unnormalised, z would become 3 - 10 * 30 =
  // -297.
  EXPECT_TRUE(near3(QVGeVector3d(1, 2, 3).orthoProject(QVGeVector3d(0, 0, 10)), {1, 2, 0}));
  // A normal too short to normalise is used as it is.
  EXPECT_TRUE(near3(QVGeVector3d(1, 2, 3).orthoProject(QVGeVector3d(0, 0, 1e-11)), {1, 2, 3}, 1e-20));
}

TEST(Vector3d, RotateByIsRightHandedAndIgnoresExtremeAngles) {
  QVGeVector3d v = QVGeVector3d::kXAxis;
  EXPECT_TRUE(near3(v.rotateBy(kPi / 2, QVGeVector3d::kZAxis), QVGeVector3d::kYAxis, 1e-15));
  QVGeVector3d w(1, 0, 0);
  // Turning about -Z reverses the sense, so X goes to -Y, and the axis length of 3 does not scale
  // the result.
  EXPECT_TRUE(near3(w.rotateBy(kPi / 2, QVGeVector3d(0, 0, -3)), {0, -1, 0}, 1e-15));
  // For these angles the vector must come back bit for bit, as the allowance of 0 demands; 2e10 is
  // not reduced to an equivalent turn.
  for (double angle : {1e-17, -1e-17, 2e10, -2e10}) {
    QVGeVector3d u(1, 2, 3);
    EXPECT_TRUE(near3(u.rotateBy(angle, QVGeVector3d(1, 1, 0)), {1, 2, 3}, 0)) << angle;
  }
}

TEST(Vector3d, TransformUsesTheLinearPartOnly) {
  QVGeMatrix3d m = QVGeMatrix3d::translation(QVGeVector3d(5, 6, 7));
  // Neither this entry nor the offset (5, 6, 7) may reach the vector, which has to come back
  // exactly.
  m.entry[3][2] = 1.0;
  QVGeVector3d v(1, 2, 3);
  EXPECT_TRUE(near3(v.transformBy(m), {1, 2, 3}, 0));
  QVGeMatrix3d s = QVGeMatrix3d::scaling(QVGeScale3d(2, 3, 4));
  EXPECT_TRUE(near3(s * QVGeVector3d(1, 1, 1), {2, 3, 4}, 0));
  QVGeVector3d r;
  // The previous value of r plays no part: the product overwrites it and is also returned.
  EXPECT_TRUE(near3(r.setToProduct(s, QVGeVector3d(1, 0, 1)), {2, 0, 4}, 0));
}

TEST(Vector3d, AsPointSharesTheStorage) {
  QVGeVector3d v(1, 2, 3);
  // asPoint() gives a reference to the same memory, so a write through the point shows up in the
  // vector, and the reference is valid just as long as the vector is.
  v.asPoint().z = 9;
  EXPECT_EQ(v.z, 9.0);
  EXPECT_EQ(static_cast<const void*>(&v.asPoint()), static_cast<const void*>(&v));
  EXPECT_EQ(v.convert2d().y, 2.0);
}

}  // namespace
