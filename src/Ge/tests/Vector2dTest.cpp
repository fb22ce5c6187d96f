/*
 * Exercises the 2D vector: lengths, tolerant comparison, normalising, angles, mirroring, direction
 * tests and matrix products. Much of it contrasts two overload styles: without an error condition,
 * normalising a too short vector throws a logged not-implemented error, while with one the call
 * reports which operand was zero and returns. Expected failures go through failsNotImplemented,
 * which checks both the exception text and the single log line.
 */
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeVector2d.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using getest::failsNotImplemented;
using getest::near2;

const double kPi = 3.141592653589793;
const QVGeTol& gTol = QVGeContext::gTol;

TEST(Vector2d, ConstantsAndLength) {
  EXPECT_TRUE(near2(QVGeVector2d::kXAxis, {1, 0}, 0));
  EXPECT_TRUE(near2(QVGeVector2d::kYAxis, {0, 1}, 0));
  EXPECT_TRUE(near2(QVGeVector2d::kIdentity, {0, 0}, 0));
  EXPECT_EQ(QVGeVector2d(3, 4).length(), 5.0);
  EXPECT_DOUBLE_EQ(QVGeVector2d(3e200, 4e200).length(), 5e200);
}

TEST(Vector2d, EqualityIsEuclidean) {
  // The offset is 9e-11 on both axes, so its length is about 1.27e-10 and exceeds 1e-10 although
  // each component is within it. With 6e-11 the length is about 8.5e-11 and passes.
  EXPECT_FALSE(QVGeVector2d(1, 0).isEqualTo(QVGeVector2d(1 + 9e-11, 9e-11), gTol));
  EXPECT_TRUE(QVGeVector2d(1, 0) != QVGeVector2d(1 + 9e-11, 9e-11));
  EXPECT_TRUE(QVGeVector2d(1, 0) == QVGeVector2d(1 + 6e-11, 6e-11));
}

TEST(Vector2d, ZeroAndUnitLength) {
  // The limit is inclusive: a length equal to the tolerance still counts as zero.
  EXPECT_TRUE(QVGeVector2d(1e-10, 0).isZeroLength(gTol));
  EXPECT_FALSE(QVGeVector2d(2e-10, 0).isZeroLength(gTol));
  EXPECT_TRUE(QVGeVector2d(0, 1 + 5e-11).isUnitLength(gTol));
  EXPECT_FALSE(QVGeVector2d(0, 1 + 3e-10).isUnitLength(gTol));
}

TEST(Vector2d, NormalizingAShortVectorFailsUnlessAConditionIsAsked) {
  EXPECT_TRUE(failsNotImplemented([] { QVGeVector2d().normalize(gTol); }, "normalize"));
  // normal() fails under the name "normalize", so the expected text must use that name.
  EXPECT_TRUE(failsNotImplemented([] { QVGeVector2d(1e-10, 0).normal(gTol); }, "normalize"));
  QVGe::ErrorCondition condition = QVGe::kOk;
  QVGeVector2d zero;
  zero.normalize(gTol, condition);
  EXPECT_EQ(condition, QVGe::k0This);
  // The failed call leaves the vector as it was.
  EXPECT_TRUE(near2(zero, {0, 0}, 0));
  QVGeVector2d v(0, -4);
  v.normalize(gTol, condition);
  EXPECT_EQ(condition, QVGe::kOk);
  EXPECT_TRUE(near2(v, {0, -1}, 0));
  EXPECT_TRUE(near2(QVGeVector2d(3, 4).normal(), {0.6, 0.8}));
}

TEST(Vector2d, NormalizeGetLength) {
  QVGeVector2d v(0, 5);
  EXPECT_EQ(v.normalizeGetLength(1e-300), 5.0);
  EXPECT_TRUE(near2(v, {0, 1}, 0));
  QVGeVector2d w(0, 0);
  EXPECT_EQ(w.normalizeGetLength(1e-300), 0.0);
}

TEST(Vector2d, AnglesInTheirRanges) {
  // angle() runs counter-clockwise from the X axis without going negative, so straight down is 3
  // pi / 2 and not -pi / 2.
  EXPECT_DOUBLE_EQ(QVGeVector2d(0, -1).angle(), 3 * kPi / 2);
  EXPECT_EQ(QVGeVector2d(0, 0).angle(), 0.0);
  EXPECT_DOUBLE_EQ(QVGeVector2d(-1, 0).angle(), kPi);
  // angleTo is unsigned: the clockwise quarter turn gives pi / 2. The argument's length of 3 has
  // no effect.
  EXPECT_DOUBLE_EQ(QVGeVector2d(1, 0).angleTo(QVGeVector2d(0, -3)), kPi / 2);
  EXPECT_DOUBLE_EQ(QVGeVector2d(1, 0).angleTo(QVGeVector2d(-2, 0)), kPi);
  // A vector shorter than the tolerance has no direction, and the angle is reported as 0 instead
  // of failing.
  EXPECT_EQ(QVGeVector2d(1, 0).angleTo(QVGeVector2d(1e-11, 0)), 0.0);
  EXPECT_TRUE(failsNotImplemented([] { QVGeVector2d(1, 0).angleToCCW(QVGeVector2d(0, 1)); }, "angleToCCW"));
}

TEST(Vector2d, RotateAndMirror) {
  QVGeVector2d v(1, 0);
  // The cosine of the rounded pi / 2 is about 6e-17 and not 0, hence the small allowance.
  EXPECT_TRUE(near2(v.rotateBy(kPi / 2), {0, 1}, 1e-15));
  QVGeVector2d m(1, 2);
  // The argument is the direction of the mirror line, not its normal: x along the line is kept and
  // y changes sign.
  EXPECT_TRUE(near2(m.mirror(QVGeVector2d(3, 0)), {1, -2}));
  QVGeVector2d d(1, 0);
  EXPECT_TRUE(near2(d.mirror(QVGeVector2d(1, 1)), {0, 1}, 1e-15));
  // Normalised with the zero tolerance: a tiny direction still mirrors.
  QVGeVector2d t(1, 2);
  EXPECT_TRUE(near2(t.mirror(QVGeVector2d(1e-12, 0)), {1, -2}));
  EXPECT_TRUE(failsNotImplemented([] { QVGeVector2d(1, 2).mirror(QVGeVector2d()); }, "normalize"));
}

// The 2D tests differ from the 3D ones around zero vectors.
TEST(Vector2d, ZeroVectorsInTheDirectionTests) {
  const QVGeVector2d zero, x(1, 0);
  QVGe::ErrorCondition condition = QVGe::kOk;
  // The same pair gets opposite answers from the two overloads: parallel without a condition, not
  // parallel with one. Callers cannot swap one for the other when zero vectors may occur.
  EXPECT_TRUE(zero.isParallelTo(zero, gTol));
  EXPECT_FALSE(zero.isParallelTo(zero, gTol, condition));
  EXPECT_EQ(condition, QVGe::k0This);
  EXPECT_FALSE(x.isParallelTo(zero, gTol, condition));
  EXPECT_EQ(condition, QVGe::k0Arg1);
  // With just one zero operand the plain overload goes on to normalise and throws, unlike the zero
  // pair above.
  EXPECT_TRUE(failsNotImplemented([&] { x.isParallelTo(zero, gTol); }, "normalize"));
  EXPECT_TRUE(failsNotImplemented([&] { zero.isCodirectionalTo(zero, gTol); }, "normalize"));
  EXPECT_FALSE(zero.isCodirectionalTo(x, gTol, condition));
  EXPECT_EQ(condition, QVGe::k0This);

  // No normalising takes place here, so a zero vector gives a dot product of 0 and passes instead
  // of throwing.
  EXPECT_TRUE(zero.isPerpendicularTo(x, gTol));
  EXPECT_FALSE(zero.isPerpendicularTo(x, gTol, condition));
  EXPECT_EQ(condition, QVGe::k0This);
  EXPECT_FALSE(x.isPerpendicularTo(zero, gTol, condition));
  EXPECT_EQ(condition, QVGe::k0Arg1);
}

TEST(Vector2d, DirectionsOfRegularVectors) {
  // Starts as an error so that the kOk expected below has to be written by the call.
  QVGe::ErrorCondition condition = QVGe::k0This;
  EXPECT_TRUE(QVGeVector2d(2, 2).isParallelTo(QVGeVector2d(-1, -1), gTol));
  EXPECT_TRUE(QVGeVector2d(2, 2).isParallelTo(QVGeVector2d(-1, -1), gTol, condition));
  EXPECT_EQ(condition, QVGe::kOk);
  EXPECT_FALSE(QVGeVector2d(2, 2).isCodirectionalTo(QVGeVector2d(-1, -1), gTol));
  EXPECT_TRUE(QVGeVector2d(2, 2).isCodirectionalTo(QVGeVector2d(1, 1), gTol, condition));
  EXPECT_FALSE(QVGeVector2d(1, 0).isParallelTo(QVGeVector2d(1, 1e-9), gTol));
  // Perpendicularity takes the raw dot product: long vectors need a smaller angle.
  EXPECT_TRUE(QVGeVector2d(1, 0).isPerpendicularTo(QVGeVector2d(5e-11, 1), gTol));
  // The dot product is 100 * 5e-11 = 5e-9, above 1e-10; with the unit vector it was 5e-11.
  EXPECT_FALSE(QVGeVector2d(100, 0).isPerpendicularTo(QVGeVector2d(5e-11, 1), gTol));
  EXPECT_TRUE(QVGeVector2d(1, 0).isPerpendicularTo(QVGeVector2d(5e-11, 1), gTol, condition));
  EXPECT_EQ(condition, QVGe::kOk);
}

TEST(Vector2d, MatrixProductsAndConversion) {
  // The translation is there to be ignored. Were it applied, (1, 0) would move to (8, 7) and then
  // turn to (-7, 8) instead of (0, 1).
  const QVGeMatrix2d m = QVGeMatrix2d::rotation(kPi / 2) * QVGeMatrix2d::translation(QVGeVector2d(7, 7));
  QVGeVector2d v(1, 0);
  EXPECT_TRUE(near2(v.transformBy(m), {0, 1}, 1e-15));
  EXPECT_TRUE(near2(m * QVGeVector2d(0, 2), {-2, 0}, 1e-15));
  // A vector converts implicitly to the matrix that translates by it; the zero tolerance below
  // demands an exact match.
  const QVGeMatrix2d t = QVGeVector2d(3, -4);
  EXPECT_TRUE(t.isEqualTo(QVGeMatrix2d::translation(QVGeVector2d(3, -4)), QVGeTol(0.0)));
}

}  // namespace
