/*
 * Checks the 3x3 matrix that maps points and vectors of the plane: building, multiplying,
 * inverting, transposing and classifying it. The tests take a matrix from a factory, diag or
 * someAffine, then apply it to a point or compare it with a second matrix, with kExact where no
 * difference is allowed and a small tolerance where rounding enters. Operations that end in a
 * not-implemented failure run through failsNotImplemented, together with the name expected in that
 * failure.
 */
#include <QV/Ge/GeMatrix2d.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

namespace {

using getest::failsNotImplemented;
using getest::near2;

const double kPi = 3.141592653589793;
const QVGeTol kExact(0.0);

// Starts from the default identity, so entry[2][2] stays 1 and the translation stays zero; the
// determinant is a * b.
QVGeMatrix2d diag(double a, double b) {
  QVGeMatrix2d m;
  m.entry[0][0] = a;
  m.entry[1][1] = b;
  return m;
}

// The axes become columns, so the upper rows are (2, -1, 3) and (1, 3, -2). The determinant is 2 *
// 3 - (-1) * 1 = 7, and the axes are neither perpendicular nor equally long.
QVGeMatrix2d someAffine() {
  QVGeMatrix2d m;
  m.setCoordSystem(QVGePoint2d(3, -2), QVGeVector2d(2, 1), QVGeVector2d(-1, 3));
  return m;
}

TEST(Matrix2d, DefaultIsTheIdentity) {
  EXPECT_TRUE(QVGeMatrix2d().isEqualTo(QVGeMatrix2d::kIdentity, kExact));
  QVGeMatrix2d m = someAffine();
  EXPECT_TRUE(m.setToIdentity() == QVGeMatrix2d::kIdentity);
  EXPECT_EQ(QVGeMatrix2d::kIdentity(2, 2), 1.0);
}

TEST(Matrix2d, RotationIsCounterClockwiseAboutTheCenter) {
  EXPECT_TRUE(near2(QVGeMatrix2d::rotation(kPi / 2, QVGePoint2d(1, 0)) * QVGePoint2d(2, 0), {1, 1}, 1e-15));
  const QVGeMatrix2d r = QVGeMatrix2d::rotation(kPi / 3, QVGePoint2d(4, 5));
  EXPECT_TRUE(near2(r * QVGePoint2d(4, 5), {4, 5}, 1e-14));
  // Rotating about c maps p to R(p - c) + c, so the translation part has to be c - Rc. Multiplying
  // a vector applies R alone, without the translation.
  EXPECT_TRUE(near2(r.translation(), QVGePoint2d(4, 5).asVector() - r * QVGeVector2d(4, 5), 1e-14));
}

TEST(Matrix2d, ScalingMirroringTranslation) {
  EXPECT_TRUE(near2(QVGeMatrix2d::scaling(3, QVGePoint2d(1, 1)) * QVGePoint2d(2, 1), {4, 1}, 0));
  // Mirroring in a point c maps p to 2c - p, here (2, 4) - (0, 0).
  EXPECT_TRUE(near2(QVGeMatrix2d::mirroring(QVGePoint2d(1, 2)) * QVGePoint2d(0, 0), {2, 4}, 0));
  EXPECT_TRUE(near2(QVGeMatrix2d::translation(QVGeVector2d(1, 2)) * QVGePoint2d(1, 1), {2, 3}, 0));
  QVGeMatrix2d m = diag(2, 3);
  m.setTranslation(QVGeVector2d(5, 6));
  EXPECT_EQ(m(0, 0), 2.0);
  EXPECT_TRUE(near2(m.translation(), {5, 6}, 0));
  EXPECT_TRUE(failsNotImplemented([] { QVGeMatrix2d::mirroring(getest::unreadArgument<QVGeLine2d>()); },
                                  "mirroring"));
  EXPECT_TRUE(failsNotImplemented(
      [] { QVGeMatrix2d().setToMirroring(getest::unreadArgument<QVGeLine2d>()); }, "mirroring"));
}

TEST(Matrix2d, ProductMayReadFromItsTarget) {
  const QVGeMatrix2d a = someAffine(), b = QVGeMatrix2d::rotation(0.7, QVGePoint2d(1, 2));
  QVGeMatrix2d expected;
  expected.setToProduct(a, b);
  // The target is also the left operand in one call and the right operand in the other. A product
  // that wrote entries while still reading them would mix old and new values and miss the exact
  // comparison.
  QVGeMatrix2d intoA = a, intoB = b;
  intoA.setToProduct(intoA, b);
  intoB.setToProduct(a, intoB);
  EXPECT_TRUE(intoA.isEqualTo(expected, kExact));
  EXPECT_TRUE(intoB.isEqualTo(expected, kExact));
  // preMultBy puts its argument on the left and postMultBy on the right, so b.preMultBy(a) and
  // a.postMultBy(b) both have to give a * b.
  QVGeMatrix2d pre = b, post = a;
  EXPECT_TRUE(pre.preMultBy(a).isEqualTo(expected, kExact));
  EXPECT_TRUE(post.postMultBy(b).isEqualTo(expected, kExact));
  QVGeMatrix2d times = a;
  EXPECT_TRUE((times *= b).isEqualTo(a * b, kExact));
  // a * b applies b first.
  EXPECT_TRUE(near2(expected * QVGePoint2d(1, 1), a * (b * QVGePoint2d(1, 1)), 1e-14));
}

TEST(Matrix2d, CoordSystemRoundTrip) {
  QVGePoint2d origin;
  QVGeVector2d e0, e1;
  someAffine().getCoordSystem(origin, e0, e1);
  EXPECT_TRUE(near2(origin, {3, -2}, 0));
  EXPECT_TRUE(near2(e0, {2, 1}, 0));
  EXPECT_TRUE(near2(e1, {-1, 3}, 0));
}

TEST(Matrix2d, InverseOfAnAffineMap) {
  EXPECT_TRUE(diag(2, 2).inverse().isEqualTo(diag(0.5, 0.5), kExact));
  const QVGeMatrix2d m = someAffine();
  EXPECT_TRUE((m * m.inverse()).isEqualTo(QVGeMatrix2d::kIdentity, QVGeTol(1e-14)));
  QVGeMatrix2d n = m;
  EXPECT_TRUE(n.invert().isEqualTo(m.inverse(), kExact));
  // Row 2 is not read.
  QVGeMatrix2d odd = diag(2, 2);
  odd.entry[2][0] = 9;
  EXPECT_TRUE(odd.inverse().isEqualTo(diag(0.5, 0.5), kExact));
}

TEST(Matrix2d, NoInverseAtTheDeterminantBound) {
  EXPECT_TRUE(failsNotImplemented([] { diag(1e-60, 1e-60).inverse(); }, "inverse"));
  // Counted straight after the first failure, before the failing calls below can add to the log.
  ASSERT_EQ(qvtest::loggedLines("dev").size(), 1u);
  EXPECT_NE(qvtest::loggedLines("dev")[0].find("src/Ge/GeMatrix2d.cpp:"), std::string::npos);
  // The determinants tried are about 1e-120, 1e-100 and 2e-100. The first two are refused and the
  // third is inverted, so a determinant of 1e-100 still counts as no inverse.
  EXPECT_TRUE(failsNotImplemented([] { diag(1e-50, 1e-50).inverse(); }, "inverse"));
  EXPECT_NO_THROW(diag(1e-50, 2e-50).inverse());
  // The nonzero translation makes this differ from a plain diagonal, so a failed invert that had
  // already overwritten part of the matrix would show in the comparison with before.
  QVGeMatrix2d singular = diag(1, 0);
  singular.setTranslation(QVGeVector2d(4, 4));
  const QVGeMatrix2d before = singular;
  EXPECT_TRUE(failsNotImplemented([&] { singular.invert(); }, "inverse"));
  EXPECT_TRUE(singular.isEqualTo(before, kExact));
}

TEST(Matrix2d, AlignCoordSys) {
  const QVGeMatrix2d m = QVGeMatrix2d::alignCoordSys(QVGePoint2d(0, 0), QVGeVector2d(1, 0), QVGeVector2d(0, 1),
                                                     QVGePoint2d(5, 5), QVGeVector2d(0, 1), QVGeVector2d(-1, 0));
  EXPECT_TRUE(near2(m * QVGePoint2d(1, 0), {5, 6}, 1e-15));
  // From one frame to another: u, v coordinates are kept.
  const QVGePoint2d fromO(1, 1), toO(-2, 3);
  // With u = 0.5 and v = 2 the source point is (1, 1) + (1, 0) + (2, 2) = (4, 3), and its image is
  // (-2, 3) + (0, 1.5) + (-2, 0) = (-4, 4.5).
  const QVGeVector2d f0(2, 0), f1(1, 1), t0(0, 3), t1(-1, 0);
  const QVGeMatrix2d a = QVGeMatrix2d::alignCoordSys(fromO, f0, f1, toO, t0, t1);
  EXPECT_TRUE(near2(a * (fromO + f0 * 0.5 + f1 * 2), toO + t0 * 0.5 + t1 * 2, 1e-14));
  EXPECT_TRUE(failsNotImplemented(
      [] {
        // The source axes (1, 0) and (2, 0) are parallel, so the source frame has no inverse and
        // the failure carries the name inverse.
        QVGeMatrix2d().setToAlignCoordSys(QVGePoint2d(), QVGeVector2d(1, 0), QVGeVector2d(2, 0), QVGePoint2d(),
                                          QVGeVector2d(1, 0), QVGeVector2d(0, 1));
      },
      "inverse"));
}

TEST(Matrix2d, TransposeAndScale) {
  QVGeMatrix2d m = someAffine();
  const QVGeMatrix2d t = m.transpose();
  // The whole 3x3 array is transposed, so the translation 3 moves from column 2 into row 2.
  EXPECT_EQ(t(2, 0), m(0, 2));
  EXPECT_EQ(t(0, 1), m(1, 0));
  EXPECT_TRUE(t.transpose().isEqualTo(m, kExact));
  EXPECT_TRUE(failsNotImplemented([&] { m.transposeIt(); }, "transposeIt"));
  // The scale is the length of the longer axis: (2, 1) gives sqrt(5) and (-1, 3) gives sqrt(10).
  EXPECT_DOUBLE_EQ(m.scale(), std::sqrt(10.0));
  EXPECT_EQ(m.det(), 7.0);
}

TEST(Matrix2d, Tests) {
  // The default tolerance is inclusive: an axis of length 1e-10 is still singular, one of 2e-10 no
  // longer is.
  EXPECT_TRUE(diag(1, 1e-10).isSingular());
  EXPECT_FALSE(diag(1, 2e-10).isSingular());
  EXPECT_TRUE(diag(2, 3).isScaledOrtho());
  EXPECT_FALSE(someAffine().isScaledOrtho());
  EXPECT_FALSE(diag(2, 3).isUniScaledOrtho());
  EXPECT_TRUE(QVGeMatrix2d::rotation(1.0).isUniScaledOrtho());
  // Two zero axes are equally long and have a zero dot product, yet must not pass as a uniform
  // scale.
  EXPECT_FALSE(diag(0, 0).isUniScaledOrtho());
  QVGeMatrix2d near = diag(2, 2);
  near.entry[0][1] = 1e-10;
  EXPECT_TRUE(near == diag(2, 2));
  near.entry[0][1] = 2e-10;
  EXPECT_TRUE(near != diag(2, 2));
}

TEST(Matrix2d, IsConformalFillsOnlyTheScale) {
  // Start values that no call below would produce, so an output that was left alone can be told
  // from one that was written.
  double scale = -1, angle = 42;
  bool mirror = true;
  QVGeVector2d reflex(7, 7);
  EXPECT_TRUE(diag(2, 2).isConformal(scale, angle, mirror, reflex));
  EXPECT_EQ(scale, 2.0);
  // The scale is written although the answer is false: 3 is the longer axis of diag(2, 3). A
  // caller has to look at the return value before using it.
  EXPECT_FALSE(diag(2, 3).isConformal(scale, angle, mirror, reflex));
  EXPECT_EQ(scale, 3.0);
  EXPECT_EQ(angle, 42.0);
  EXPECT_TRUE(mirror);
  EXPECT_TRUE(near2(reflex, {7, 7}, 0));
  scale = -1;
  EXPECT_FALSE(someAffine().isConformal(scale, angle, mirror, reflex));
  // With skewed axes or a zero axis the scale is not written either, so it keeps the -1 set above.
  EXPECT_FALSE(diag(0, 1).isConformal(scale, angle, mirror, reflex));
  EXPECT_EQ(scale, -1.0);
}

}  // namespace
