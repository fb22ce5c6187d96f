#include <QV/Ge/GeExtents2d.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GePoint3dArray.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

using getest::failsNotImplemented;
using getest::near2;
using getest::near3;

const double kPi = 3.141592653589793;

QVGeExtents3d box(const QVGePoint3d& min, const QVGePoint3d& max) { return QVGeExtents3d(min, max); }

::testing::AssertionResult isBox(const QVGeExtents3d& b, const QVGePoint3d& min, const QVGePoint3d& max,
                                 double eps = 0) {
  auto lo = near3(b.minPoint(), min, eps);
  if (!lo)
    return lo << " (minimum)";
  auto hi = near3(b.maxPoint(), max, eps);
  if (!hi)
    return hi << " (maximum)";
  return ::testing::AssertionSuccess();
}

TEST(Extents2d, InvalidBoxIsEmpty) {
  const QVGeExtents2d e;
  EXPECT_FALSE(e.isValidExtents());
  EXPECT_TRUE(near2(e.minPoint(), {1e20, 1e20}, 0));
  EXPECT_TRUE(near2(e.maxPoint(), {-1e20, -1e20}, 0));
  EXPECT_TRUE(near2(QVGeExtents2d::kInvalid.minPoint(), {1e20, 1e20}, 0));
  QVGeExtents2d one;
  one.addPoint(QVGePoint2d(2, 3));
  EXPECT_TRUE(one.isValidExtents());
  EXPECT_TRUE(near2(one.minPoint(), {2, 3}, 0));
  EXPECT_TRUE(near2(one.maxPoint(), {2, 3}, 0));
}

TEST(Extents2d, CornersAreStoredUnordered) {
  QVGeExtents2d e(QVGePoint2d(1, 1), QVGePoint2d(0, 2));
  EXPECT_FALSE(e.isValidExtents());
  e.set(QVGePoint2d(0, 0), QVGePoint2d(1, 1));
  EXPECT_TRUE(e.isValidExtents());
}

TEST(Extents2d, AddPointsAndBoxes) {
  QVGeExtents2d e;
  e.addPoints(QVGePoint2dArray());
  EXPECT_FALSE(e.isValidExtents());
  QVGePoint2dArray points;
  for (const QVGePoint2d& p : {QVGePoint2d(1, 5), QVGePoint2d(-2, 3), QVGePoint2d(0, 7)})
    points.push_back(p);
  e.addPoints(points);
  EXPECT_TRUE(near2(e.minPoint(), {-2, 3}, 0));
  EXPECT_TRUE(near2(e.maxPoint(), {1, 7}, 0));

  QVGeExtents2d copy;
  copy.addExt(QVGeExtents2d());
  EXPECT_FALSE(copy.isValidExtents());
  copy.addExt(e);
  EXPECT_TRUE(near2(copy.minPoint(), {-2, 3}, 0));
  EXPECT_TRUE(near2(copy.maxPoint(), {1, 7}, 0));
  e.addExt(QVGeExtents2d());
  EXPECT_TRUE(near2(e.maxPoint(), {1, 7}, 0));
  e.addExt(QVGeExtents2d(QVGePoint2d(5, 0), QVGePoint2d(6, 1)));
  EXPECT_TRUE(near2(e.minPoint(), {-2, 0}, 0));
  EXPECT_TRUE(near2(e.maxPoint(), {6, 7}, 0));
}

TEST(Extents3d, InvalidBoxIsEmpty) {
  EXPECT_TRUE(isBox(QVGeExtents3d(), {1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}));
  EXPECT_TRUE(isBox(QVGeExtents3d::kInvalid, {1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}));
  QVGeExtents3d e;
  e.addPoints(QVGePoint3dArray());
  EXPECT_FALSE(e.isValidExtents());
  QVGePoint3dArray points;
  points.push_back(QVGePoint3d(1, 2, 3));
  points.push_back(QVGePoint3d(0, 5, -1));
  e.addPoints(points);
  EXPECT_TRUE(isBox(e, {0, 2, -1}, {1, 5, 3}));
}

TEST(Extents3d, AddExt) {
  QVGeExtents3d e;
  e.addExt(box({0, 0, 0}, {1, 1, 1}));
  EXPECT_TRUE(isBox(e, {0, 0, 0}, {1, 1, 1}));
  e.addExt(box({-1, 0.5, 0.5}, {0.5, 3, 0.5}));
  EXPECT_TRUE(isBox(e, {-1, 0, 0}, {1, 3, 1}));
}

TEST(Extents3d, ExpandByUnitesWithTheMovedBox) {
  QVGeExtents3d e = box({0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(isBox(e.expandBy(QVGeVector3d(1, 0, 0)), {0, 0, 0}, {2, 1, 1}));
  EXPECT_TRUE(isBox(e.expandBy(QVGeVector3d(0, -1, 0)), {0, -1, 0}, {2, 1, 1}));
  // From the invalid box: from max + v to min + v.
  QVGeExtents3d invalid;
  invalid.expandBy(QVGeVector3d(1, 1, 1));
  EXPECT_TRUE(isBox(invalid, {-1e20 + 1, -1e20 + 1, -1e20 + 1}, {1e20 + 1, 1e20 + 1, 1e20 + 1}));
}

TEST(Extents3d, TransformByBoundsTheTransformedBox) {
  QVGeExtents3d e = box({0, 0, 0}, {1, 1, 1});
  e.transformBy(QVGeMatrix3d::rotation(kPi / 4, QVGeVector3d::kZAxis));
  const double h = std::sqrt(0.5);
  EXPECT_TRUE(isBox(e, {-h, 0, 0}, {h, 2 * h, 1}, 1e-15));

  QVGeExtents3d flat = box({0, 0, 0}, {1, 1, 0});
  flat.transformBy(QVGeMatrix3d::rotation(kPi / 2, QVGeVector3d::kXAxis));
  EXPECT_TRUE(isBox(flat, {0, 0, 0}, {1, 0, 1}, 1e-15));
  // A zero span adds nothing, so a matrix that keeps the box flat keeps it exactly flat.
  QVGeExtents3d sheet = box({0, 0, 2}, {1, 1, 2});
  sheet.transformBy(QVGeMatrix3d::scaling(QVGeScale3d(2, 3, 4), QVGePoint3d(0, 0, 1)));
  EXPECT_TRUE(isBox(sheet, {0, 0, 5}, {2, 3, 5}));

  QVGeExtents3d moved = box({1, 1, 1}, {2, 3, 4});
  moved.transformBy(QVGeMatrix3d::translation(QVGeVector3d(10, 0, 0)) * QVGeMatrix3d::scaling(-1));
  EXPECT_TRUE(isBox(moved, {8, -3, -4}, {9, -1, -1}));
}

TEST(Extents3d, ContainsAndDisjointWithinThePointTolerance) {
  const QVGeExtents3d unit = box({0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(unit.contains(box({-1e-10, 0, 0}, {1, 1, 1 + 1e-10})));
  EXPECT_FALSE(unit.contains(box({-2e-10, 0, 0}, {1, 1, 1})));
  EXPECT_TRUE(unit.contains(box({-0.5, 0, 0}, {1, 1, 1}), QVGeTol(0.5)));
  EXPECT_FALSE(unit.isDisjoint(box({1 + 1e-10, 0, 0}, {2, 1, 1})));
  EXPECT_TRUE(unit.isDisjoint(box({1 + 2e-10, 0, 0}, {2, 1, 1})));
  EXPECT_TRUE(unit.isDisjoint(box({0, 0, -3}, {1, 1, -1})));
}

struct RelationCase {
  const char* name;
  QVGeExtents3d a, b;
  int relation;
};

void PrintTo(const RelationCase& c, std::ostream* os) { *os << c.name; }

class Extents3dRelation : public ::testing::TestWithParam<RelationCase> {};

TEST_P(Extents3dRelation, WithoutAResultBox) { EXPECT_EQ(GetParam().a.intersectWith(GetParam().b), GetParam().relation); }

INSTANTIATE_TEST_SUITE_P(
    Extents3d, Extents3dRelation,
    ::testing::Values(RelationCase{"Identical", box({0, 0, 0}, {1, 1, 1}), box({0, 0, 0}, {1, 1, 1}), 2},
                      RelationCase{"Outer", box({0, 0, 0}, {3, 3, 3}), box({1, 1, 1}, {2, 2, 2}), 2},
                      RelationCase{"Inner", box({1, 1, 1}, {2, 2, 2}), box({0, 0, 0}, {3, 3, 3}), 3},
                      RelationCase{"NearlyTouching", box({0, 0, 0}, {1, 1, 1}), box({1 + 1e-11, 0, 0}, {2, 1, 1}), 4},
                      RelationCase{"Overlapping", box({0, 0, 0}, {2, 2, 2}), box({1, 1, 1}, {3, 3, 3}), 4},
                      RelationCase{"Apart", box({0, 0, 0}, {1, 1, 1}), box({2, 0, 0}, {3, 1, 1}), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Extents3d, IntersectWithAResultBox) {
  QVGeExtents3d result;
  EXPECT_EQ(box({0, 0, 0}, {1, 1, 1}).intersectWith(box({1, 0, 0}, {2, 1, 1}), &result), 4);
  EXPECT_TRUE(isBox(result, {1, 0, 0}, {1, 1, 1}));
  EXPECT_EQ(box({0, 0, 0}, {1, 1, 1}).intersectWith(box({2, 0, 0}, {3, 1, 1}), &result), 0);
  EXPECT_TRUE(isBox(result, {2, 0, 0}, {1, 1, 1}));
  EXPECT_EQ(box({0, 0, 0}, {2, 2, 2}).intersectWith(box({1, -1, 1}, {3, 1, 3}), &result), 4);
  EXPECT_TRUE(isBox(result, {1, 0, 1}, {2, 1, 2}));
}

TEST(Extents3d, NotImplementedOperations) {
  QVGeExtents3d a = box({0, 0, 0}, {1, 1, 1});
  QVGeExtents2d flat;
  EXPECT_TRUE(failsNotImplemented([&] { a.isDisjointEuclidean(a); }, "isDisjointEuclidean"));
  EXPECT_TRUE(failsNotImplemented([&] { a.convert2d(flat, QVGeExtents3d::kConvert2dPlaneXY); }, "convert2d"));
  EXPECT_TRUE(failsNotImplemented([&] { a.setFrom2d(flat, QVGeExtents3d::kConvert2dPlaneXY); }, "setFrom2d"));
  EXPECT_TRUE(failsNotImplemented([&] { a.isEqualTo(a); }, "isEqualTo"));
}

}  // namespace
