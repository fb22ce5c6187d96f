/*
 * Checks the 4x4 matrix that maps points and vectors of space: rotations, products, coordinate
 * frames, plane frames, projections, inverses, classification and the reduction to a plane's own
 * 2d matrix. The tests build matrices from axis columns through columns and someAffine or from the
 * static factories, then compare mapped points or whole matrices. Failures come in three forms,
 * each tested on its own: a not-implemented failure, a std::runtime_error with an error name as
 * text, and a false return. Several tests also check that a failed call leaves its target as it
 * was.
 */
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

using getest::failsNotImplemented;
using getest::near2;
using getest::near3;
using getest::throwsWithText;

const double kPi = 3.141592653589793;
const QVGeTol kExact(0.0);

// The three vectors fill the columns, not the rows, so a brace list in a test reads as the image
// of one axis. The last row is that of an affine map.
QVGeMatrix3d columns(const QVGeVector3d& x, const QVGeVector3d& y, const QVGeVector3d& z,
                     const QVGePoint3d& origin = QVGePoint3d::kOrigin) {
  QVGeMatrix3d m;
  return m.setCoordSystem(origin, x, y, z);
}

// Determinant 28.5, with x and y not perpendicular (dot product 1), so it can be inverted but is
// no scaled rotation.
QVGeMatrix3d someAffine() { return columns({2, 1, 0}, {-1, 3, 1}, {0.5, 0, 4}, {3, -2, 7}); }

TEST(Matrix3d, DefaultIsTheIdentity) {
  EXPECT_TRUE(QVGeMatrix3d().isEqualTo(QVGeMatrix3d::kIdentity, kExact));
  QVGeMatrix3d m = someAffine();
  EXPECT_TRUE(m.setToIdentity() == QVGeMatrix3d::kIdentity);
  // The call operator gives a writable reference to the same entry that the row index reads back.
  m(1, 3) = 5;
  EXPECT_EQ(m[1][3], 5.0);
}

TEST(Matrix3d, ExtremeRotationAnglesGiveTheIdentity) {
  // Angles that are tiny or huge in either direction give exactly the identity, even with a center
  // away from the origin. 2e10 is not reduced to a part of a full turn.
  for (double angle : {1e-17, -1e-17, 2e10, -2e10})
    EXPECT_TRUE(QVGeMatrix3d::rotation(angle, QVGeVector3d(1, 2, 3), QVGePoint3d(4, 5, 6))
                    .isEqualTo(QVGeMatrix3d::kIdentity, kExact))
        << angle;
}

TEST(Matrix3d, RotationIsRightHandedAboutTheAxisLine) {
  const QVGePoint3d center(1, 0, 0);
  // The offset from the center, (1, 0, 0), turns to (0, 1, 0), and adding the center gives (1, 1,
  // 0). Reversing the axis reverses the turn, hence (1, -1, 0) in the next check.
  EXPECT_TRUE(near3(QVGeMatrix3d::rotation(kPi / 2, QVGeVector3d::kZAxis, center) * QVGePoint3d(2, 0, 0),
                    {1, 1, 0}, 1e-15));
  EXPECT_TRUE(near3(QVGeMatrix3d::rotation(kPi / 2, QVGeVector3d(0, 0, -1), center) * QVGePoint3d(2, 0, 0),
                    {1, -1, 0}, 1e-15));
  EXPECT_TRUE(near3(QVGeMatrix3d::rotation(kPi / 2, QVGeVector3d::kXAxis) * QVGeVector3d::kYAxis,
                    QVGeVector3d::kZAxis, 1e-15));
  EXPECT_TRUE(near3(QVGeMatrix3d::rotation(kPi / 2, QVGeVector3d::kYAxis) * QVGeVector3d::kZAxis,
                    QVGeVector3d::kXAxis, 1e-15));
  // A general axis, made unit first: a third of a turn about (1, 1, 1) cycles the axes.
  const QVGeMatrix3d r = QVGeMatrix3d::rotation(2 * kPi / 3, QVGeVector3d(2, 2, 2), QVGePoint3d(1, 1, 1));
  // The offset (1, 0, 0) from the center becomes (0, 1, 0); a point on the axis line, such as the
  // center itself, stays put.
  EXPECT_TRUE(near3(r * QVGePoint3d(2, 1, 1), {1, 2, 1}, 1e-14));
  EXPECT_TRUE(near3(r * QVGePoint3d(1, 1, 1), {1, 1, 1}, 1e-14));
  QVGeVector3d v(1, -2, 0.5);
  // The vector class's own rotation serves as the reference. It is called on a temporary, so v
  // still holds its start value when the matrix is applied.
  const QVGeVector3d expected = QVGeVector3d(1, -2, 0.5).rotateBy(0.8, QVGeVector3d(3, -1, 2));
  EXPECT_TRUE(near3(QVGeMatrix3d::rotation(0.8, QVGeVector3d(3, -1, 2)) * v, expected, 1e-14));
}

TEST(Matrix3d, ScalingMirroringTranslation) {
  EXPECT_TRUE(near3(QVGeMatrix3d::scaling(2, QVGePoint3d(1, 1, 1)) * QVGePoint3d(2, 1, 0), {3, 1, -1}, 0));
  // Each axis is scaled by its own factor about the center: the offset (1, 1, 1) becomes (2, 3,
  // 4), and adding the center gives (3, 4, 5).
  EXPECT_TRUE(near3(QVGeMatrix3d::scaling(QVGeScale3d(2, 3, 4), QVGePoint3d(1, 1, 1)) * QVGePoint3d(2, 2, 2),
                    {3, 4, 5}, 0));
  EXPECT_TRUE(near3(QVGeMatrix3d::mirroring(QVGePoint3d(1, 2, 3)) * QVGePoint3d(0, 0, 1), {2, 4, 5}, 0));
  QVGeMatrix3d m = QVGeMatrix3d::scaling(2);
  // Only the translation is replaced; the factor 2 on the diagonal has to survive.
  m.setTranslation(QVGeVector3d(1, 2, 3));
  EXPECT_EQ(m(0, 0), 2.0);
  EXPECT_TRUE(near3(m.getTranslation(), {1, 2, 3}, 0));
  EXPECT_TRUE(near3(QVGeMatrix3d::translation(QVGeVector3d(1, 2, 3)) * QVGePoint3d(1, 1, 1), {2, 3, 4}, 0));
  EXPECT_TRUE(failsNotImplemented([] { QVGeMatrix3d::mirroring(QVGePlane()); }, "mirroring"));
  EXPECT_TRUE(failsNotImplemented([] { QVGeMatrix3d().setToMirroring(QVGePlane()); }, "mirroring"));
}

TEST(Matrix3d, ProductMayReadFromItsTarget) {
  const QVGeMatrix3d a = someAffine(), b = QVGeMatrix3d::rotation(0.7, QVGeVector3d(1, 2, 3), QVGePoint3d(1, 0, 2));
  QVGeMatrix3d expected;
  expected.setToProduct(a, b);
  // As target and operand at once, intoA and intoB would spoil the result if entries were written
  // before all the sums that need them were formed.
  QVGeMatrix3d intoA = a, intoB = b;
  EXPECT_TRUE(intoA.setToProduct(intoA, b).isEqualTo(expected, kExact));
  EXPECT_TRUE(intoB.setToProduct(a, intoB).isEqualTo(expected, kExact));
  QVGeMatrix3d pre = b, times = a;
  EXPECT_TRUE(pre.preMultBy(a).isEqualTo(expected, kExact));
  EXPECT_TRUE((times *= b).isEqualTo(a * b, kExact));
  EXPECT_TRUE(near3(expected * QVGePoint3d(1, 1, 1), a * (b * QVGePoint3d(1, 1, 1)), 1e-13));
}

TEST(Matrix3d, CoordSystemColumns) {
  QVGeMatrix3d m = someAffine();
  // A leftover in the last row, which setCoordSystem has to clear as it writes the four columns.
  m.entry[3][0] = 4;
  m.setCoordSystem(QVGePoint3d(3, -2, 7), QVGeVector3d(2, 1, 0), QVGeVector3d(-1, 3, 1), QVGeVector3d(0.5, 0, 4));
  EXPECT_EQ(m(3, 0), 0.0);
  QVGePoint3d origin;
  QVGeVector3d x, y, z;
  m.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(near3(origin, {3, -2, 7}, 0));
  EXPECT_TRUE(near3(x, {2, 1, 0}, 0));
  EXPECT_TRUE(near3(y, {-1, 3, 1}, 0));
  EXPECT_TRUE(near3(z, {0.5, 0, 4}, 0));
  EXPECT_TRUE(near3(m.getCsOrigin(), origin, 0));
  EXPECT_TRUE(near3(m.getCsXAxis(), x, 0));
  EXPECT_TRUE(near3(m.getCsYAxis(), y, 0));
  EXPECT_TRUE(near3(m.getCsZAxis(), z, 0));
}

TEST(Matrix3d, PlaneToWorldFollowsTheArbitraryAxisRule) {
  EXPECT_TRUE(QVGeMatrix3d::planeToWorld(QVGeVector3d(0, 0, 1)).isEqualTo(QVGeMatrix3d::kIdentity, kExact));
  // For a normal along the world Z axis, x is Y cross n = (0, 1, 0) x (0, 0, -1) = (-1, 0, 0), and
  // y is n cross x = (0, 1, 0).
  const QVGeMatrix3d down = QVGeMatrix3d::planeToWorld(QVGeVector3d(0, 0, -1));
  EXPECT_TRUE(near3(down.getCsXAxis(), {-1, 0, 0}, 0));
  EXPECT_TRUE(near3(down.getCsYAxis(), {0, 1, 0}, 0));
  EXPECT_TRUE(near3(down.getCsZAxis(), {0, 0, -1}, 0));

  // This normal is far enough from the Z axis for x to come from Z cross n = (-2, 1, 0), made unit
  // length. The normal has length 3, hence n / 3 as the z column.
  const QVGeVector3d n(1, 2, 2);
  const QVGeMatrix3d p = QVGeMatrix3d::planeToWorld(n);
  EXPECT_TRUE(near3(p.getCsZAxis(), n / 3.0, 1e-15));
  EXPECT_TRUE(near3(p.getCsXAxis(), QVGeVector3d(-2, 1, 0).normal(), 1e-15));
  EXPECT_TRUE(p.isUniScaledOrtho());
  EXPECT_NEAR(p.det(), 1.0, 1e-15);
  // The frame is orthonormal, so its transpose is also its inverse; worldToPlane has to match the
  // transpose without any difference.
  EXPECT_TRUE(QVGeMatrix3d::worldToPlane(n).isEqualTo(p.transpose(), kExact));
  EXPECT_TRUE((QVGeMatrix3d::worldToPlane(n) * p).isEqualTo(QVGeMatrix3d::kIdentity, QVGeTol(1e-15)));
  // A normal too short to normalise stays as it is.
  EXPECT_TRUE(near3(QVGeMatrix3d::planeToWorld(QVGeVector3d(0, 0, 1e-11)).getCsZAxis(), {0, 0, 1e-11}, 0));
}

TEST(Matrix3d, PlaneFormsOfPlaneToWorldAreNotImplemented) {
  const QVGePlane plane;
  // All four plane forms, those of worldToPlane included, report setToPlaneToWorld as the name
  // that failed.
  EXPECT_TRUE(failsNotImplemented([&] { QVGeMatrix3d::planeToWorld(plane); }, "setToPlaneToWorld"));
  ASSERT_EQ(qvtest::loggedLines("dev").size(), 1u);
  EXPECT_NE(qvtest::loggedLines("dev")[0].find("src/Ge/GeMatrix3d.cpp:"), std::string::npos);
  EXPECT_TRUE(failsNotImplemented([&] { QVGeMatrix3d().setToPlaneToWorld(plane); }, "setToPlaneToWorld"));
  EXPECT_TRUE(failsNotImplemented([&] { QVGeMatrix3d::worldToPlane(plane); }, "setToPlaneToWorld"));
  EXPECT_TRUE(failsNotImplemented([&] { QVGeMatrix3d().setToWorldToPlane(plane); }, "setToPlaneToWorld"));
}

TEST(Matrix3d, ProjectionAlongADirection) {
  QVGePlane xy;
  EXPECT_TRUE(near3(QVGeMatrix3d::projection(xy, QVGeVector3d(0, 0, 1)) * QVGePoint3d(1, 2, 3), {1, 2, 0}, 0));
  // The point slides along the direction until it meets the plane: (0, 0, 1) - 1 * (1, 0, 1) =
  // (-1, 0, 0).
  EXPECT_TRUE(near3(QVGeMatrix3d::projection(xy, QVGeVector3d(1, 0, 1)) * QVGePoint3d(0, 0, 1), {-1, 0, 0}, 0));
  QVGePlane high;
  high.set(QVGePoint3d(0, 0, 5), QVGeVector3d(0, 0, 1));
  QVGeMatrix3d m;
  // Garbage in the last row, to show that setToProjection writes the whole matrix and not just the
  // upper part.
  m.entry[3][1] = 2;
  // Neither the length nor the sign of the direction matters: (0, 0, -2) still carries z = 3 to
  // the plane at z = 5.
  m.setToProjection(high, QVGeVector3d(0, 0, -2));
  EXPECT_EQ(m(3, 1), 0.0);
  EXPECT_EQ(m(3, 3), 1.0);
  EXPECT_TRUE(near3(m * QVGePoint3d(1, 2, 3), {1, 2, 5}, 1e-15));
}

TEST(Matrix3d, ProjectionAlongThePlaneIsRejected) {
  // The direction (1, 1, 0) lies in the default plane, so no line along it meets the plane in one
  // point. The check has to come before the first write, or m would differ from before.
  QVGeMatrix3d m = someAffine();
  const QVGeMatrix3d before = m;
  EXPECT_TRUE(throwsWithText<std::runtime_error>([&] { m.setToProjection(QVGePlane(), QVGeVector3d(1, 1, 0)); },
                                                 "eInvalidInput"));
  EXPECT_TRUE(m.isEqualTo(before, kExact));
}

TEST(Matrix3d, InverseOfAnAffineMap) {
  const QVGeMatrix3d m = someAffine();
  EXPECT_TRUE((m * m.inverse()).isEqualTo(QVGeMatrix3d::kIdentity, QVGeTol(1e-14)));
  EXPECT_TRUE((m.inverse(QVGeContext::gTol) * m).isEqualTo(QVGeMatrix3d::kIdentity, QVGeTol(1e-14)));
  QVGeMatrix3d n = m;
  EXPECT_TRUE(n.invert().isEqualTo(m.inverse(), kExact));
  // The perspective row is neither read nor written.
  QVGeMatrix3d perspective = m;
  perspective.entry[3][0] = 0.5;
  QVGeMatrix3d result;
  // The 7 marks an entry that the inverse must not touch. A caller passing a used matrix therefore
  // keeps its old last row.
  result.entry[3][2] = 7;
  ASSERT_TRUE(perspective.inverse(result, 1e-10));
  EXPECT_EQ(result(3, 2), 7.0);
  EXPECT_EQ(result(3, 0), 0.0);
  // With the mark removed, the result has to equal the inverse of m, although perspective had 0.5
  // in its last row.
  result.entry[3][2] = 0;
  EXPECT_TRUE(result.isEqualTo(m.inverse(), kExact));
}

TEST(Matrix3d, InverseErrors) {
  // A zero axis is reported as eDegenerateGeometry, while a determinant too small for the given
  // tolerance is eInvalidInput.
  const QVGeMatrix3d zeroColumn = columns({1, 0, 0}, {0, 0, 0}, {0, 0, 1});
  EXPECT_TRUE(throwsWithText<std::runtime_error>([&] { zeroColumn.inverse(); }, "eDegenerateGeometry"));
  QVGeMatrix3d changed = zeroColumn;
  EXPECT_TRUE(throwsWithText<std::runtime_error>([&] { changed.invert(); }, "eDegenerateGeometry"));
  EXPECT_TRUE(changed.isEqualTo(zeroColumn, kExact));

  const QVGeMatrix3d tiny = columns({1e-4, 0, 0}, {0, 1e-4, 0}, {0, 0, 1e-4});  // det 1e-12
  EXPECT_TRUE(throwsWithText<std::runtime_error>([&] { tiny.inverse(QVGeTol(1e-10)); }, "eInvalidInput"));
  // Without an argument the same matrix is accepted, so the outcome for small but regular matrices
  // depends on which overload is called.
  EXPECT_NO_THROW(tiny.inverse());
  QVGeMatrix3d untouched = someAffine();
  // The form with a result argument reports failure by returning false instead of throwing, and
  // leaves the result alone.
  EXPECT_FALSE(tiny.inverse(untouched, 1e-10));
  EXPECT_TRUE(untouched.isEqualTo(someAffine(), kExact));
}

TEST(Matrix3d, TransposeDetScale) {
  QVGeMatrix3d m = someAffine();
  const QVGeMatrix3d t = m.transpose();
  // All sixteen entries take part, so the translation ends up in the last row.
  EXPECT_EQ(t(3, 0), m(0, 3));
  EXPECT_EQ(t(1, 2), m(2, 1));
  EXPECT_TRUE(m.transposeIt().isEqualTo(t, kExact));
  EXPECT_DOUBLE_EQ(columns({1, 2, 3}, {4, 5, 6}, {7, 8, 10}).det(), -3.0);
  // The scale is the length of the longest column: (0, 3, 4) gives 5, against 1 and 2 for the
  // others.
  EXPECT_DOUBLE_EQ(columns({1, 0, 0}, {0, 3, 4}, {0, 0, 2}).scale(), 5.0);
}

TEST(Matrix3d, ValidateZeroUsesThePointTolerance) {
  QVGeMatrix3d m;
  // One entry inside the tolerance, one outside and one exactly on it. The entry on the bound is
  // cleared too, and being on the diagonal does not protect it.
  m.entry[0][1] = -1e-11;
  m.entry[0][2] = 2e-10;
  m.entry[3][3] = 1e-10;
  m.validateZero(QVGeTol(1e-10));
  EXPECT_EQ(m(0, 1), 0.0);
  // A cleared negative entry has to become plain zero, not negative zero, which would still pass
  // the equality check above.
  EXPECT_FALSE(std::signbit(m(0, 1)));
  EXPECT_EQ(m(0, 2), 2e-10);
  EXPECT_EQ(m(3, 3), 0.0);
  EXPECT_EQ(m(0, 0), 1.0);
}

// isSingular and inverse(tol) agree: three coplanar axes are singular even
// when no two of them are parallel.
struct SingularCase {
  const char* name;
  QVGeVector3d x, y, z;
  // The expected answer of isSingular; inverse has to succeed exactly when this is false.
  bool singular;
};

// GoogleTest finds this overload through the namespace of SingularCase and then prints the case
// name in its messages, so it has to stay in the same namespace.
void PrintTo(const SingularCase& c, std::ostream* os) { *os << c.name; }

class Matrix3dSingular : public ::testing::TestWithParam<SingularCase> {};

TEST_P(Matrix3dSingular, AgreesWithInverse) {
  const SingularCase& c = GetParam();
  const QVGeMatrix3d m = columns(c.x, c.y, c.z, QVGePoint3d(1, 2, 3));
  // Both calls take their bound from gTol. With different tolerances the two answers could part
  // for nearly flat axes, such as the last case with determinant 1e-11.
  EXPECT_EQ(m.isSingular(QVGeContext::gTol), c.singular);
  QVGeMatrix3d result;
  EXPECT_EQ(m.inverse(result, QVGeContext::gTol.equalPoint()), !c.singular);
}

// The case names become part of the test names, so they have to be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Matrix3d, Matrix3dSingular,
    ::testing::Values(SingularCase{"Identity", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, false},
                      SingularCase{"Sheared", {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, false},
                      SingularCase{"ZeroAxis", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, true},
                      SingularCase{"ParallelAxes", {1, 0, 0}, {0, 1, 0}, {0, -2, 0}, true},
                      SingularCase{"CoplanarAxes", {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, true},
                      SingularCase{"NearlyCoplanarAxes", {1, 0, 0}, {0, 1, 0}, {1, 1, 1e-11}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Matrix3d, OrthoAndPerspectiveTests) {
  EXPECT_TRUE(QVGeMatrix3d::scaling(QVGeScale3d(1, 2, 3)).isScaledOrtho());
  EXPECT_FALSE(QVGeMatrix3d::scaling(QVGeScale3d(1, 2, 3)).isUniScaledOrtho());
  // Uniform scaling commutes with rotation and keeps the axes perpendicular and equally long.
  EXPECT_TRUE((QVGeMatrix3d::rotation(0.3, QVGeVector3d(1, 2, 3)) * QVGeMatrix3d::scaling(2)).isUniScaledOrtho());
  EXPECT_FALSE(someAffine().isScaledOrtho());
  QVGeMatrix3d p;
  // The corner entry alone does not make a matrix perspective; the other entries of the last row
  // do, once they exceed the tolerance.
  p.entry[3][3] = 5;
  EXPECT_FALSE(p.isPerspective());
  p.entry[3][1] = 2e-10;
  EXPECT_TRUE(p.isPerspective());
  QVGeMatrix3d q;
  q.entry[2][3] = 1e-10;
  EXPECT_TRUE(q == QVGeMatrix3d::kIdentity);
  q.entry[2][3] = 2e-10;
  EXPECT_TRUE(q != QVGeMatrix3d::kIdentity);
}

TEST(Matrix3d, ConvertToLocalOfTheIdentity) {
  // Normal and elevation are both input and output: they describe the plane before the call and
  // the transformed plane after it.
  QVGeVector3d normal(0, 0, 1);
  double elevation = 3;
  const QVGeMatrix2d local = QVGeMatrix3d::kIdentity.convertToLocal(normal, elevation);
  EXPECT_TRUE(local.isEqualTo(QVGeMatrix2d::kIdentity, kExact));
  EXPECT_TRUE(near3(normal, {0, 0, 1}, 0));
  EXPECT_EQ(elevation, 3.0);
  // A normal of any other length comes back as a unit vector.
  QVGeVector3d twice(0, 0, 2);
  QVGeMatrix3d::kIdentity.convertToLocal(twice, elevation);
  EXPECT_TRUE(near3(twice, {0, 0, 1}, 0));
}

TEST(Matrix3d, ConvertToLocalOfAPlanarTransform) {
  const QVGeMatrix3d m =
      QVGeMatrix3d::translation(QVGeVector3d(1, 2, 3)) * QVGeMatrix3d::rotation(kPi / 2, QVGeVector3d::kZAxis);
  QVGeVector3d normal(0, 0, 1);
  double elevation = 1;
  const QVGeMatrix2d local = m.convertToLocal(normal, elevation);
  // The plane at height 1 is lifted by 3. The point (1, 0) turns to (0, 1) and moves by (1, 2) to
  // (1, 3).
  EXPECT_DOUBLE_EQ(elevation, 4.0);
  EXPECT_TRUE(near2(local * QVGePoint2d(1, 0), {1, 3}, 1e-15));
  // A transform that turns the plane over: the new normal and its own frame.
  QVGeVector3d up(0, 0, 1);
  double height = 2;
  const QVGeMatrix2d flipped = QVGeMatrix3d::rotation(kPi, QVGeVector3d::kXAxis).convertToLocal(up, height);
  EXPECT_TRUE(near3(up, {0, 0, -1}, 1e-15));
  // The elevation is measured along the new normal rather than along world Z, so it stays positive
  // when the plane is turned over.
  EXPECT_NEAR(height, 2.0, 1e-15);
  // The point (1, 1) of the old plane is (1, -1, 2) in the world, (-1, -1) in the plane of (0, 0, -1).
  EXPECT_TRUE(near2(flipped * QVGePoint2d(1, 1), {-1, -1}, 1e-15));
}

}  // namespace
