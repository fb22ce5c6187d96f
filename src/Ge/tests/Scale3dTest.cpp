/*
 * Checks the scale type, which holds one factor per axis: comparison, products, the matrix made
 * from it, and the way back from a matrix to its factors. The last part matters most, since a
 * mirroring can be kept on its own axis or moved to z, and an axis of length zero must not lead to
 * a division by zero.
 */
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeScale3d.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using getest::near3;

const double kPi = 3.141592653589793;

::testing::AssertionResult isScale(const QVGeScale3d& s, double x, double y, double z, double eps = 1e-12) {
  // Each factor is compared by itself. A NaN fails the comparison, so it ends in the failure
  // message below.
  if (std::fabs(s.sx - x) <= eps && std::fabs(s.sy - y) <= eps && std::fabs(s.sz - z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << s.sx << ", " << s.sy << ", " << s.sz << ")";
}

TEST(Scale3d, IdentityIsTheUnitScale) {
  EXPECT_TRUE(isScale(QVGeScale3d::kIdentity, 1, 1, 1, 0));
  EXPECT_TRUE(isScale(QVGeScale3d(), 1, 1, 1, 0));
}

TEST(Scale3d, ComparisonAndProducts) {
  EXPECT_TRUE(QVGeScale3d(1, 2, 3) == QVGeScale3d(1 + 9e-11, 2, 3 - 9e-11));
  EXPECT_TRUE(QVGeScale3d(1, 2, 3) != QVGeScale3d(1, 2, 3 + 3e-10));
  EXPECT_TRUE(QVGeScale3d(1, 2, 3).isEqualTo(QVGeScale3d(1.1, 2, 3), QVGeTol(0.2)));
  EXPECT_TRUE(isScale(QVGeScale3d(1, 2, 3) * QVGeScale3d(2, 3, 4), 2, 6, 12, 0));
  EXPECT_TRUE(isScale(QVGeScale3d(1, 2, 3) * 2.0, 2, 4, 6, 0));
  QVGeScale3d s(1, 2, 3);
  s *= QVGeScale3d(2, 2, 2);
  s *= 0.5;
  EXPECT_TRUE(isScale(s, 1, 2, 3, 0));
}

TEST(Scale3d, MatrixIsTheScalingAboutTheOrigin) {
  // The scale converts to a matrix implicitly.
  const QVGeMatrix3d m = QVGeScale3d(2, 3, 4);
  EXPECT_TRUE(near3(m * QVGePoint3d(1, 1, 1), {2, 3, 4}, 0));
  // Starting from a translation shows that getMatrix replaces the whole matrix and does not
  // multiply into it.
  QVGeMatrix3d n = QVGeMatrix3d::translation(QVGeVector3d(5, 5, 5));
  QVGeScale3d(2, 3, 4).getMatrix(n);
  EXPECT_TRUE(n.isEqualTo(m, QVGeTol(0.0)));
}

TEST(Scale3d, ExtractScalePutsAMirroringOnZ) {
  QVGeScale3d s;
  EXPECT_TRUE(isScale(s.extractScale(QVGeMatrix3d::scaling(QVGeScale3d(2, 3, 4))), 2, 3, 4));
  // The lengths of the axes carry no sign, so a mirroring shows in the determinant alone. -2 * 3 *
  // 4 and 2 * 3 * -4 are both -24, and the sign goes to z.
  EXPECT_TRUE(isScale(s.extractScale(QVGeMatrix3d::scaling(QVGeScale3d(-2, 3, 4))), 2, 3, -4));
  const QVGeMatrix3d rotated =
      QVGeMatrix3d::rotation(kPi / 6, QVGeVector3d(1, 2, 3)) * QVGeMatrix3d::scaling(QVGeScale3d(2, 3, 4));
  EXPECT_TRUE(isScale(s.extractScale(rotated), 2, 3, 4));
}

TEST(Scale3d, RemoveScaleKeepsOriginAndRotation) {
  QVGeMatrix3d m = QVGeMatrix3d::scaling(QVGeScale3d(-2, 3, 4));
  m.setTranslation(QVGeVector3d(7, 8, 9));
  QVGeScale3d s;
  // With true the minus sign stays on x, and dividing it out leaves the translation alone, without
  // any rotation.
  EXPECT_TRUE(isScale(s.removeScale(m, true), -2, 3, 4));
  EXPECT_TRUE(m.isEqualTo(QVGeMatrix3d::translation(QVGeVector3d(7, 8, 9)), QVGeTol(0.0)));

  QVGeMatrix3d n = QVGeMatrix3d::scaling(QVGeScale3d(-2, 3, 4));
  // With false the factors are 2, 3, -4. The axes become (-2, 0, 0) / 2 = (-1, 0, 0) and (0, 0, 4)
  // / -4 = (0, 0, -1), a half turn about y with determinant +1.
  EXPECT_TRUE(isScale(s.removeScale(n, false), 2, 3, -4));
  EXPECT_TRUE(near3(n.getCsXAxis(), {-1, 0, 0}, 0));
  EXPECT_TRUE(near3(n.getCsZAxis(), {0, 0, -1}, 0));
  EXPECT_GT(n.det(), 0.0);
}

TEST(Scale3d, RemoveScaleLeavesAZeroAxisZero) {
  QVGeMatrix3d m = QVGeMatrix3d::scaling(QVGeScale3d(2, 0, 4));
  QVGeScale3d s;
  s.removeScale(m);
  EXPECT_TRUE(isScale(s, 2, 0, -4));
  // Dividing the y axis by its length of 0 would leave NaN in the matrix.
  for (auto& row : m.entry)
    for (double value : row)
      EXPECT_TRUE(std::isfinite(value));
  EXPECT_TRUE(near3(m.getCsYAxis(), {0, 0, 0}, 0));
}

TEST(Scale3d, Proportional) {
  // Signs are ignored and just the sizes are compared.
  EXPECT_TRUE(QVGeScale3d(2, -2, 2).isProportional());
  EXPECT_FALSE(QVGeScale3d(2, 2, 3).isProportional());
  EXPECT_FALSE(QVGeScale3d(2, 3, 3).isProportional());
}

}  // namespace
