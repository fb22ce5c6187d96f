/*
 * Checks the 2D chain of straight and arc segments, given by vertices, one bulge per segment and a
 * closed flag. The parameter along a chain is the arc length from its first vertex, so the cases
 * compare intervals and sample points with lengths worked out by hand. They go through open,
 * closed, partial, empty and refused ranges and the access to vertices by index. The last cases
 * cover the plain polyline, which takes its knots from the caller, and the drawer, which finds the
 * segment for a parameter and converts to the segment's own parameter.
 */
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GePolyline2d.h>
#include <QV/Ge/GeSegmentChain2d.h>

#include "GePolyline2dDrawer.h"
#include "GePolyline2dImpl.h"
#include "GeSegmentChain2dImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>

namespace {

using getest::failsNotImplemented;
using getest::failsSilently;
using getest::near2;
using getest::throwsWithText;

constexpr double kPi = 3.141592653589793;

// The bulge at index i belongs to the segment that starts at vertex i. The list may be shorter
// than the vertices, and segments without an entry are straight.
QVGeSegmentChain2d chain(std::initializer_list<QVGePoint2d> vertices, std::initializer_list<double> bulges = {},
                         bool closed = false) {
  QVGeSegmentChain2d c;
  for (const QVGePoint2d& v : vertices)
    c.vertices().push_back(v);
  for (double b : bulges)
    c.bulges().push_back(b);
  c.setClosed(closed);
  return c;
}

QVGeInterval intervalOf(const QVGeSegmentChain2d& c) {
  QVGeInterval range;
  c.getInterval(range);
  return range;
}

TEST(SegmentChain2d, IntervalIsTheArcLength) {
  struct Case {
    const char* name;
    QVGeSegmentChain2d chain;
    double length;
  };
  // A bulge is the tangent of a quarter of the arc's angle: 1 gives 4 * atan(1) = pi, a half
  // circle of radius 5 over the chord of 10, so its length is 5 pi. The closed triangle adds the
  // way back from (10, 10), sqrt(200). If the last vertex repeats the first, that closing way has
  // length 0 and the sum is the same. For the closing bulge, index 1 belongs to the segment from
  // (10, 0) back to (0, 0).
  const Case cases[] = {
      {"open line", chain({{0, 0}, {10, 0}}), 10.0},
      {"half circle", chain({{0, 0}, {10, 0}}, {1.0}), 5.0 * kPi},
      {"closed triangle", chain({{0, 0}, {10, 0}, {10, 10}}, {}, true), 20.0 + std::sqrt(200.0)},
      {"closed, last repeats first", chain({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, {}, true), 20.0 + std::sqrt(200.0)},
      {"repeated vertex", chain({{0, 0}, {5, 0}, {5, 0}, {10, 0}}), 10.0},
      {"bulge on the closing segment", chain({{0, 0}, {10, 0}}, {0.0, 1.0}, true), 10.0 + 5.0 * kPi},
      {"tiny bulge is straight", chain({{0, 0}, {10, 0}}, {1e-11}), 10.0},
      {"single vertex", chain({{3, 3}}), 0.0},
      {"empty", chain({}), 0.0},
  };
  for (const Case& c : cases) {
    const QVGeInterval range = intervalOf(c.chain);
    EXPECT_TRUE(range.isBounded()) << c.name;
    EXPECT_EQ(range.lowerBound(), 0.0) << c.name;
    EXPECT_NEAR(range.upperBound(), c.length, 1e-12) << c.name;
  }
}

TEST(SegmentChain2d, WholeOpenChainWithParameters) {
  const QVGeSegmentChain2d line = chain({{0, 0}, {10, 0}});
  QVGePoint2dArray points;
  QVGeDoubleArray params;
  line.appendSamplePoints(0.0, 10.0, 0.1, points, &params);
  // The tolerance of 0.1 adds no points on a straight segment: its two ends describe it exactly.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(near2(points[0], QVGePoint2d(0, 0)));
  EXPECT_TRUE(near2(points[1], QVGePoint2d(10, 0)));
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0], 0.0);
  EXPECT_EQ(params[1], 10.0);
}

TEST(SegmentChain2d, BulgeMakesAHalfCircle) {
  const QVGeSegmentChain2d half = chain({{0, 0}, {10, 0}}, {1.0});
  QVGePoint2dArray points;
  QVGeDoubleArray params;
  half.appendSamplePoints(0.0, 5.0 * kPi, 0.0, points, &params);
  ASSERT_EQ(points.size(), params.size());
  // Half a turn in steps of pi/16, and one more.
  EXPECT_EQ(points.size(), 18u);
  EXPECT_TRUE(near2(points[0], QVGePoint2d(0, 0), 1e-12));
  EXPECT_TRUE(near2(points[points.size() - 1], QVGePoint2d(10, 0), 1e-12));
  for (unsigned i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].distanceTo(QVGePoint2d(5, 0)), 5.0, 1e-12) << i;
    EXPECT_LE(points[i].y, 1e-12) << i;  // counter-clockwise from (0, 0) runs below the chord
    // The chain parameter is the arc length from the start.
    const double angle = std::atan2(points[i].y, points[i].x - 5.0);
    // The start (0, 0) is at angle -pi as seen from the centre and the end at 0, so pi + angle is
    // the angle covered; the lowest point gives 5 * pi / 2. Rounding can lift y just above 0 at
    // either end, where atan2 jumps to about +pi or stays just above 0. The second branch together
    // with fabs then still gives about 0 and 5 pi.
    const double along = 5.0 * (angle <= 0.0 ? kPi + angle : angle - kPi);
    EXPECT_NEAR(params[i], std::fabs(along), 1e-9) << i;
  }
  points.clear();
  // Half the length of the arc is a quarter circle, which ends at its lowest point.
  half.appendSamplePoints(0.0, 2.5 * kPi, 0.0, points, nullptr);
  EXPECT_TRUE(near2(points[points.size() - 1], QVGePoint2d(5, -5), 1e-12));
}

TEST(SegmentChain2d, ClosedChainEndsOnItsFirstPoint) {
  const QVGeSegmentChain2d triangle = chain({{0, 0}, {10, 0}, {10, 10}}, {}, true);
  QVGePoint2dArray points;
  // On a closed chain an equal start and end yields the whole loop: the three vertices and then
  // the first one again.
  triangle.appendSamplePoints(1.0, 1.0, 0.0, points, nullptr);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_TRUE(near2(points[1], QVGePoint2d(10, 0)));
  EXPECT_TRUE(near2(points[2], QVGePoint2d(10, 10)));
  EXPECT_TRUE(near2(points[3], QVGePoint2d(0, 0)));
  const QVGeSegmentChain2d repeated = chain({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, {}, true);
  points.clear();
  // The four vertices already end on the first point, so no closing point is added.
  repeated.appendSamplePoints(4.0, 4.0, 0.0, points, nullptr);
  EXPECT_EQ(points.size(), 4u);
  // More bulges than vertices: the closing vertex is repeated anyway.
  const QVGeSegmentChain2d extra = chain({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, {0, 0, 0, 0, 0}, true);
  points.clear();
  extra.appendSamplePoints(4.0, 4.0, 0.0, points, nullptr);
  EXPECT_EQ(points.size(), 5u);
}

// The closing point copied the caller's first point, which belongs to
// whatever the array held before this chain.
TEST(SegmentChain2d, ClosedChainAppendedAfterOtherPoints) {
  const QVGeSegmentChain2d triangle = chain({{0, 0}, {10, 0}, {10, 10}}, {}, true);
  QVGePoint2dArray points;
  points.push_back(QVGePoint2d(-7, -7));
  triangle.appendSamplePoints(0.0, 0.0, 0.0, points, nullptr);
  // One earlier point, three vertices and the closing point. The last must equal points[1], where
  // this chain starts, and not points[0].
  ASSERT_EQ(points.size(), 5u);
  EXPECT_TRUE(near2(points[0], QVGePoint2d(-7, -7)));
  EXPECT_TRUE(near2(points[4], QVGePoint2d(0, 0)));
}

TEST(SegmentChain2d, RepeatedVertexIsListedTwice) {
  const QVGeSegmentChain2d c = chain({{0, 0}, {5, 0}, {5, 0}, {10, 0}});
  QVGePoint2dArray points;
  QVGeDoubleArray params;
  c.appendSamplePoints(0.0, 10.0, 0.0, points, &params);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_TRUE(near2(points[1], QVGePoint2d(5, 0)));
  EXPECT_TRUE(near2(points[2], QVGePoint2d(5, 0)));
  // The segment between the equal vertices has no length, so both carry the parameter 5. Code that
  // reads the parameters can count on them not falling, but not on them rising at each step.
  EXPECT_EQ(params[1], 5.0);
  EXPECT_EQ(params[2], 5.0);
  EXPECT_EQ(params[3], 10.0);
}

TEST(SegmentChain2d, PartialRanges) {
  const QVGeSegmentChain2d c = chain({{0, 0}, {10, 0}, {20, 0}});
  struct Case {
    double from, to;
    std::initializer_list<double> xs;
  };
  // The chain runs along x from 0, so a parameter and its x are the same number. The inner vertex
  // at 10 is listed when the range passes it, and just once when the range ends on it, as in {5,
  // 10}.
  const Case cases[] = {
      {5, 15, {5, 10, 15}},
      {5, 10, {5, 10}},
      {2, 4, {2, 4}},
      {0, 15, {0, 10, 15}},
      {12, 20, {12, 20}},
  };
  for (const Case& k : cases) {
    QVGePoint2dArray points;
    QVGeDoubleArray params;
    c.appendSamplePoints(k.from, k.to, 0.0, points, &params);
    ASSERT_EQ(points.size(), k.xs.size()) << k.from << " " << k.to;
    ASSERT_EQ(params.size(), k.xs.size());
    unsigned i = 0;
    for (double x : k.xs) {
      EXPECT_TRUE(near2(points[i], QVGePoint2d(x, 0))) << k.from << " " << k.to << " " << i;
      EXPECT_NEAR(params[i], x, 1e-12);
      ++i;
    }
  }
}

TEST(SegmentChain2d, PartialRangeOverArcs) {
  const QVGeSegmentChain2d c = chain({{0, 0}, {10, 0}, {10, 10}}, {0.0, -1.0});
  const double total = 10.0 + 5.0 * kPi;
  EXPECT_NEAR(intervalOf(c).upperBound(), total, 1e-12);
  QVGePoint2dArray points;
  QVGeDoubleArray params;
  // The range starts in the middle of the straight segment and ends halfway along the arc, since
  // 2.5 pi is half of its length of 5 pi.
  c.appendSamplePoints(5.0, 10.0 + 2.5 * kPi, 0.01, points, &params);
  ASSERT_EQ(points.size(), params.size());
  EXPECT_TRUE(near2(points[0], QVGePoint2d(5, 0)));
  EXPECT_TRUE(near2(points[1], QVGePoint2d(10, 0), 1e-12));
  // A clockwise half circle from (10, 0) to (10, 10) about (10, 5).
  EXPECT_TRUE(near2(points[points.size() - 1], QVGePoint2d(5, 5), 1e-9));
  // The vertex shared by the line and the arc is listed once; a second entry would repeat its
  // parameter and fail here.
  for (unsigned i = 1; i < params.size(); ++i)
    EXPECT_LT(params[i - 1], params[i]);
  EXPECT_NEAR(params[params.size() - 1], 10.0 + 2.5 * kPi, 1e-9);
}

TEST(SegmentChain2d, RangesThatCannotBeServedAppendNothing) {
  const QVGeSegmentChain2d c = chain({{0, 0}, {10, 0}});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A reversed range, one that starts before 0, one that ends past the length of 10, and NaN at
  // either end. Each comparison with NaN is false, so a check that just looks for from > to would
  // let it through.
  const double ranges[][2] = {{6, 4}, {-1, 5}, {5, 11}, {nan, 5}, {0, nan}};
  for (const auto& r : ranges) {
    QVGePoint2dArray points;
    QVGeDoubleArray params;
    c.appendSamplePoints(r[0], r[1], 0.0, points, &params);
    EXPECT_TRUE(points.isEmpty()) << r[0] << " " << r[1];
    EXPECT_TRUE(params.isEmpty());
  }
  QVGePoint2dArray points;
  chain({}).appendSamplePoints(0.0, 0.0, 0.0, points, nullptr);
  chain({{1, 1}}).appendSamplePoints(0.0, 0.0, 0.0, points, nullptr);
  QVGeDoubleArray params;
  // Two equal vertices form a chain of length 0, which is treated like the empty and the
  // single-vertex chain.
  chain({{1, 1}, {1, 1}}).appendSamplePoints(0.0, 0.0, 0.0, points, &params);
  EXPECT_TRUE(points.isEmpty());
}

TEST(SegmentChain2d, BulgesFlagCopyAndKind) {
  EXPECT_FALSE(chain({{0, 0}, {1, 0}}).hasBulges());
  // A list of zeros does not count as having bulges; at least one entry has to bend its segment.
  EXPECT_FALSE(chain({{0, 0}, {1, 0}, {2, 0}}, {0, 0, 0}).hasBulges());
  EXPECT_TRUE(chain({{0, 0}, {1, 0}, {2, 0}}, {0, 0.5}).hasBulges());
  const QVGeSegmentChain2d original = chain({{0, 0}, {1, 0}}, {0.5}, true);
  const QVGeSegmentChain2d copy(original);
  EXPECT_EQ(copy.type(), QVGe::kSegmentChain2d);
  EXPECT_EQ(copy.getVertices().size(), 2u);
  EXPECT_EQ(copy.getBulges()[0], 0.5);
  EXPECT_TRUE(copy.isClosed());
  // The copy has an implementation of its own, so changing one chain does not reach the other.
  EXPECT_NE(copy.GetPImpl(), original.GetPImpl());
  // copy returns a new object that the caller has to delete, which the unique_ptr takes care of.
  std::unique_ptr<QVGeEntity2d> entity(original.copy());
  EXPECT_EQ(entity->type(), QVGe::kSegmentChain2d);
  // Closed is what the flag says. A last vertex on the first point does not close the chain.
  EXPECT_FALSE(chain({{0, 0}, {1, 0}, {0, 0}}).isClosed());
}

TEST(SegmentChain2d, VertexAccessFailsCleanlyOutsideTheList) {
  QVGeSegmentChain2d c = chain({{0, 0}, {1, 0}});
  auto& impl = *static_cast<QVGeSegmentChain2dImpl*>(c.GetPImpl());
  EXPECT_EQ(c.numControlPoints(), 2);
  EXPECT_TRUE(near2(c.controlPointAt(1), QVGePoint2d(1, 0)));
  for (int index : {-1, 2, 1000}) {
    EXPECT_TRUE(throwsWithText<std::runtime_error>([&] { c.controlPointAt(index); }, "Error_InvalidIndex"));
    EXPECT_TRUE(throwsWithText<std::runtime_error>([&] { impl.setControlPointAt(index, QVGePoint2d()); },
                                                   "Error_InvalidIndex"));
  }
  impl.setControlPointAt(0, QVGePoint2d(5, 5));
  EXPECT_TRUE(near2(impl.startPoint(), QVGePoint2d(5, 5)));
  EXPECT_TRUE(near2(impl.endPoint(), QVGePoint2d(1, 0)));
  // The length follows the moved vertex at once: from (5, 5) to (1, 0) it is sqrt(16 + 25) =
  // sqrt(41). QVGePolyline3dImpl, by contrast, needs a call of updateLengths.
  EXPECT_DOUBLE_EQ(impl.endParam(), std::sqrt(41.0));
  QVGeSegmentChain2d empty;
  auto& emptyImpl = *static_cast<QVGeSegmentChain2dImpl*>(empty.GetPImpl());
  EXPECT_TRUE(throwsWithText<std::runtime_error>([&] { emptyImpl.startPoint(); }, "Error_InvalidIndex"));
  EXPECT_TRUE(throwsWithText<std::runtime_error>([&] { emptyImpl.endPoint(); }, "Error_InvalidIndex"));
  // An empty chain has no start point to return, but its parameter range still starts at 0.
  EXPECT_EQ(emptyImpl.startParam(), 0.0);
  EXPECT_TRUE(throwsWithText<std::runtime_error>([&] { c.knotAt(0); }, "Error_InvalidIndex"));
  EXPECT_TRUE(failsSilently([&] { c.degree(); }));
  EXPECT_TRUE(failsSilently([&] { impl.order(); }));
}

TEST(SegmentChain2d, UnfinishedConstructorsFree) {
  QVGePoint2dArray points;
  points.push_back(QVGePoint2d(0, 0));
  const QVGeLineSeg2d seg;
  EXPECT_TRUE(failsNotImplemented([&] { QVGeSegmentChain2d c(points); }, "QVGePolyline2dImpl"));
  EXPECT_TRUE(failsNotImplemented([&] { QVGeSegmentChain2d c(seg, 0.1); }, "QVGePolyline2dImpl"));
  const QVGeKnotVector knots(1e-9);
  EXPECT_TRUE(failsSilently([&] { QVGeSegmentChain2d c(knots, points); }));
}

TEST(Polyline2d, VertexListCurve) {
  QVGePoint2dArray points;
  points.push_back(QVGePoint2d(0, 0));
  points.push_back(QVGePoint2d(3, 4));
  QVGeDoubleArray values;
  values.push_back(0.0);
  values.push_back(5.0);
  // The knots come from the caller here. 5 happens to be the distance between (0, 0) and (3, 4).
  const QVGePolyline2d polyline(QVGeKnotVector(values, 1e-9), points);
  EXPECT_EQ(polyline.type(), QVGe::kPolyline2d);
  EXPECT_EQ(polyline.getVertices().size(), 2u);
  EXPECT_EQ(polyline.numKnots(), 2);
  EXPECT_EQ(polyline.knotAt(1), 5.0);
  EXPECT_EQ(polyline.numControlPoints(), 2);
  EXPECT_FALSE(polyline.isClosed());
  EXPECT_TRUE(QVGePolyline2d().isClosed());
  const auto& impl = *polyline.GetPImpl();
  EXPECT_TRUE(near2(impl.startPoint(), QVGePoint2d(0, 0)));
  // A bare polyline has no interval of its own.
  EXPECT_TRUE(failsSilently([&] { impl.startParam(); }));
  const QVGePolyline2d copy(polyline);
  EXPECT_EQ(copy.getVertices().size(), 2u);
  std::unique_ptr<QVGeEntity2d> entity(polyline.copy());
  EXPECT_EQ(entity->type(), QVGe::kPolyline2d);
  EXPECT_TRUE(failsNotImplemented([&] { QVGePolyline2dImpl bad(points); }, "QVGePolyline2dImpl"));
}

TEST(Polyline2dDrawer, SegmentStartsAndLocalParameters) {
  // The segments start at the parameters 0, 10 and 20. The last one is a half circle over a chord
  // of 10, so the chain ends at 20 + 5 pi, about 35.7.
  const QVGeSegmentChain2d c = chain({{0, 0}, {10, 0}, {20, 0}, {20, 10}}, {0.0, 0.0, 1.0});
  QVGePolyline2dDrawer drawer(*static_cast<const QVGeSegmentChain2dImpl*>(c.GetPImpl()), true);
  int first = 0, last = 0;
  EXPECT_TRUE(drawer.getEndSegmentsIndexes(5.0, 15.0, first, last));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
  // On a line the local parameter is the fraction of its length, (15 - 10) / 10 = 0.5.
  EXPECT_DOUBLE_EQ(drawer.global2Local(15.0, 1), 0.5);
  // The end of this range lies 1 past the end of the chain and is still given to the last segment.
  // A start past the end, as in the last call of this test, makes the search fail with first set
  // to -1.
  EXPECT_TRUE(drawer.getEndSegmentsIndexes(25.0, 21.0 + 5.0 * kPi, first, last));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 2);
  // On an arc the local parameter is the angle from its start: the length 5 pi divided by the
  // radius 5 is pi.
  EXPECT_DOUBLE_EQ(drawer.global2Local(20.0 + 5.0 * kPi, 2), kPi);
  EXPECT_EQ(drawer.getCurveAt(2).type(), QVGe::kCircArc2d);
  EXPECT_EQ(drawer.getCurveAt(0).type(), QVGe::kLineSeg2d);
  EXPECT_FALSE(drawer.getEndSegmentsIndexes(1e9, 1e9 + 1.0, first, last));
  EXPECT_EQ(first, -1);
}

}  // namespace
