/*
 * Checks 2D and 3D points: comparison within a tolerance, distances, transforms by matrices,
 * rotation and scaling about a centre, and projection onto a plane. The array cases at the end
 * cover assign, both for the ranges it copies and for those it refuses. Calls such as transformBy
 * and rotateBy return the changed point, so their results are compared directly.
 */
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GePoint3dArray.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

namespace {

using getest::failsNotImplemented;
using getest::near2;
using getest::near3;
using getest::throwsWithText;

const double kPi = 3.141592653589793;
const QVGeTol& gTol = QVGeContext::gTol;

TEST(Point3d, EqualityComparesTheSquaredDistance) {
  // Euclidean: each coordinate within the tolerance is not enough.
  const QVGePoint3d p(0, 0, 0);
  // The squared distance is 3 * (5.5e-11)^2 = 9.1e-21, below the squared tolerance of 1e-20. With
  // 6e-11 it is 1.08e-20 and the points differ, though each coordinate alone is still within
  // 1e-10.
  EXPECT_TRUE(p.isEqualTo(QVGePoint3d(5.5e-11, 5.5e-11, 5.5e-11), gTol));
  EXPECT_FALSE(p.isEqualTo(QVGePoint3d(6e-11, 6e-11, 6e-11), gTol));
  // A distance equal to the tolerance still counts as equal.
  EXPECT_TRUE(p == QVGePoint3d(0, 0, 1e-10));
  EXPECT_TRUE(p != QVGePoint3d(0, 0, 1.01e-10));
  EXPECT_EQ(QVGePoint3d(1, 2, 3).distanceTo(QVGePoint3d(3, 5, 9)), 7.0);
  EXPECT_TRUE(near3(QVGePoint3d::kOrigin, {0, 0, 0}, 0));
}

TEST(Point3d, TransformDividesByTheHomogeneousComponent) {
  QVGeMatrix3d m;
  m.entry[3][2] = 1.0;  // last row (0, 0, 1, 1)
  QVGePoint3d p(2, 4, 1);
  // The last row gives w = 1 * z + 1 = 2 for this point, and (2, 4, 1) / 2 = (1, 2, 0.5).
  EXPECT_TRUE(near3(p.transformBy(m), {1, 2, 0.5}, 0));
  const QVGeMatrix3d t = QVGeMatrix3d::translation(QVGeVector3d(1, 1, 1));
  EXPECT_TRUE(near3(t * QVGePoint3d(1, 2, 3), {2, 3, 4}, 0));
  QVGePoint3d q;
  EXPECT_TRUE(near3(q.setToProduct(t, QVGePoint3d::kOrigin), {1, 1, 1}, 0));
}

TEST(Point3d, RotateAboutAnAxisThroughACenter) {
  QVGePoint3d p(2, 0, 0);
  // Relative to the centre the point is (1, 0, 0). A quarter turn makes that (0, 1, 0), and adding
  // the centre back gives (1, 1, 0).
  EXPECT_TRUE(near3(p.rotateBy(kPi / 2, QVGeVector3d::kZAxis, QVGePoint3d(1, 0, 0)), {1, 1, 0}, 1e-15));
}

TEST(Point3d, OrthoProjectIsTheFootOnThePlane) {
  QVGePlane plane;
  // The normal points down and is not of unit length when passed in; neither may change the foot.
  plane.set(QVGePoint3d(0, 0, 5), QVGeVector3d(0, 0, -2));
  EXPECT_TRUE(near3(QVGePoint3d(1, 2, 3).orthoProject(plane), {1, 2, 5}));
}

TEST(Point3d, Conversions) {
  QVGePoint3d p;
  p.set(QVGePoint2d(1, 2), 3);
  EXPECT_TRUE(near3(p, {1, 2, 3}, 0));
  EXPECT_TRUE(near2(p.convert2d(), {1, 2}, 0));
  EXPECT_TRUE(near3(QVGePoint3d(1, 1, 1) - QVGePoint3d(0, 1, 2), QVGeVector3d(1, 0, -1), 0));
}

TEST(Point2d, EqualityAndDistance) {
  // The distance is sqrt(6^2 + 8^2) = 10 in units of 1e-11, right at the tolerance. With 9 in
  // place of 8 it is about 10.8 and too far.
  EXPECT_TRUE(QVGePoint2d(0, 0).isEqualTo(QVGePoint2d(6e-11, 8e-11), gTol));
  EXPECT_FALSE(QVGePoint2d(0, 0).isEqualTo(QVGePoint2d(6e-11, 9e-11), gTol));
  EXPECT_EQ(QVGePoint2d(1, 1).distanceTo(QVGePoint2d(4, 5)), 5.0);
}

TEST(Point2d, AffineOperations) {
  QVGeMatrix2d m = QVGeMatrix2d::translation(QVGeVector2d(1, 2));
  m.entry[2][0] = 5;  // the last row is not used
  QVGePoint2d p(1, 1);
  EXPECT_TRUE(near2(p.transformBy(m), {2, 3}, 0));
  QVGePoint2d q;
  EXPECT_TRUE(near2(q.setToProduct(m, QVGePoint2d(0, 0)), {1, 2}, 0));
  QVGePoint2d r(2, 0);
  EXPECT_TRUE(near2(r.rotateBy(kPi / 2, QVGePoint2d(1, 0)), {1, 1}, 1e-15));
  QVGePoint2d s(3, 3);
  // The offset from the centre is doubled, 1 + 2 * (3 - 1) = 5, and not the point itself.
  EXPECT_TRUE(near2(s.scaleBy(2, QVGePoint2d(1, 1)), {5, 5}, 0));
  QVGePoint2d t;
  EXPECT_TRUE(near2(t.setToSum(QVGePoint2d(1, 2), QVGeVector2d(3, 4)), {4, 6}, 0));
  EXPECT_TRUE(failsNotImplemented(
      [] {
        QVGePoint2d u;
        u.mirror(getest::unreadArgument<QVGeLine2d>());
      },
      "mirror"));
}

TEST(Point3dArray, AssignCopiesAForeignRange) {
  const QVGePoint3d source[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  QVGePoint3dArray a;
  a.push_back(QVGePoint3d(9, 9, 9));
  a.assign(source, source + 3);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[2].x, 3.0);
  // An empty range is valid and empties the array.
  a.assign(source + 1, source + 1);
  EXPECT_TRUE(a.empty());
}

TEST(Point3dArray, AssignRejectsItsOwnElementsAndAReversedRange) {
  QVGePoint3dArray a;
  a.push_back(QVGePoint3d(1, 0, 0));
  a.push_back(QVGePoint3d(2, 0, 0));
  // A range inside the array itself is refused, since filling the array would overwrite the
  // elements being read.
  EXPECT_TRUE(throwsWithText<std::logic_error>([&] { a.assign(a.data() + 1, a.data() + 2); },
                                               "Assignment of a subrange from self is not allowed."));
  const QVGePoint3d source[] = {{5, 0, 0}, {6, 0, 0}};
  EXPECT_TRUE(throwsWithText<std::logic_error>([&] { a.assign(source + 2, source); }, "eInvalidInput"));
  // Both refusals must leave the array as it was, with its size and its elements.
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[1].x, 2.0);
}

}  // namespace
