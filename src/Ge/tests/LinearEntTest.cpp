/*
 * Exercises bounded segments and infinite lines in 2D and 3D: measuring, evaluating, copying,
 * point tests, parallelism and intersection. A segment runs from parameter 0 at its start to 1 at
 * its end, so expected parameters are fractions of its length, while a line has no bounds and
 * refuses questions that need them. Tests mostly go through the public classes; where a tolerance
 * or a range has to be passed, they cast down to the implementation object behind the entity. The
 * 2D and 3D intersections follow different rules, and both are pinned here.
 */
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeLine2d.h>
#include <QV/Ge/GeLine3d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeLineSeg3d.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>

#include "GeLine2dImpl.h"
#include "GeLineSeg2dImpl.h"
#include "GeLineSeg3dImpl.h"
#include "GeLinearEnt3dImpl.h"
#include "GePlaneImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

namespace {

using getest::failsNotImplemented;
using getest::failsSilently;
using getest::near2;
using getest::near3;

// The cast is unchecked, so the argument must hold a segment implementation. The reference points
// into seg and must not outlive it.
const QVGeLineSeg2dImpl& segImpl(const QVGeLineSeg2d& seg) {
  return *static_cast<const QVGeLineSeg2dImpl*>(seg.GetPImpl());
}

TEST(LineSeg2d, MeasuresAndParameters) {
  const QVGeLineSeg2d seg(QVGePoint2d(0, 0), QVGePoint2d(4, 0));
  EXPECT_EQ(seg.type(), QVGe::kLineSeg2d);
  EXPECT_TRUE(near2(seg.startPoint(), QVGePoint2d(0, 0)));
  EXPECT_TRUE(near2(seg.endPoint(), QVGePoint2d(4, 0)));
  EXPECT_DOUBLE_EQ(seg.length(), 4.0);
  // Length between two parameters is signed: (0.75 - 0.25) * 4 = 2, and swapping the parameters
  // gives -2.
  EXPECT_DOUBLE_EQ(seg.length(0.25, 0.75), 2.0);
  EXPECT_DOUBLE_EQ(seg.length(0.75, 0.25), -2.0);
  // The point is projected onto the carrier first: (1, 5) drops to (1, 0), which is 1/4 of the way
  // along.
  EXPECT_DOUBLE_EQ(seg.paramOf(QVGePoint2d(1, 5)), 0.25);
  EXPECT_TRUE(near2(seg.direction(), QVGeVector2d(1, 0)));
  EXPECT_TRUE(near2(seg.pointOnLine(), QVGePoint2d(0, 0)));
  // The range starts with wrong bounds and an unusual tolerance, to show that getInterval replaces
  // the bounds but keeps the caller's tolerance.
  QVGeInterval range(5.0, 6.0, 0.5);
  seg.getInterval(range);
  EXPECT_EQ(range.lowerBound(), 0.0);
  EXPECT_EQ(range.upperBound(), 1.0);
  EXPECT_EQ(range.tolerance(), 0.5);
  QVGePoint2dArray points;
  QVGeDoubleArray params;
  seg.appendSamplePoints(0.25, 0.5, 123.0, points, &params);
  // A straight segment yields just the two ends of the requested range, here x = 1 and x = 2. The
  // size is asserted because the lines below index into the arrays.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(near2(points[1], QVGePoint2d(2, 0)));
  EXPECT_EQ(params[1], 0.5);
}

TEST(LineSeg2d, DefaultCopyMoveAndAssign) {
  const QVGeLineSeg2d unit;
  EXPECT_TRUE(near2(unit.endPoint(), QVGePoint2d(1, 0)));
  QVGeLineSeg2d a(QVGePoint2d(1, 1), QVGePoint2d(2, 3));
  QVGeLineSeg2d copy(a);
  // A copy must own a separate implementation; sharing one would let a change to either object
  // show up in the other.
  EXPECT_NE(copy.GetPImpl(), a.GetPImpl());
  QVGeLineSeg2d moved(std::move(a));
  EXPECT_NE(a.GetPImpl(), nullptr);  // moving copies: the source keeps its data
  EXPECT_TRUE(near2(a.endPoint(), QVGePoint2d(2, 3)));
  EXPECT_TRUE(near2(moved.endPoint(), QVGePoint2d(2, 3)));
  QVGeLineSeg2d target;
  target = copy;
  EXPECT_TRUE(near2(target.startPoint(), QVGePoint2d(1, 1)));
  target = QVGeLineSeg2d(QVGePoint2d(7, 7), QVGePoint2d(8, 8));
  EXPECT_TRUE(near2(target.startPoint(), QVGePoint2d(7, 7)));
  target.set(QVGePoint2d(0, 0), QVGePoint2d(0, 2));
  EXPECT_DOUBLE_EQ(target.length(), 2.0);
  // copy() hands back a new object that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<QVGeEntity2d> entity(target.copy());
  EXPECT_EQ(entity->type(), QVGe::kLineSeg2d);
}

TEST(LineSeg2d, EvaluatesPointDirectionAndZeroDerivatives) {
  const QVGeLineSeg2d seg(QVGePoint2d(1, 1), QVGePoint2d(3, 2));
  // The array is prefilled with 9s so that the zero derivatives prove they were written. Order 3
  // fills four entries: the point first, then derivatives 1 to 3.
  QVGeVector2d out[4] = {{9, 9}, {9, 9}, {9, 9}, {9, 9}};
  seg.GetPImpl()->evaluate(0.5, 3, out);
  EXPECT_TRUE(near2(out[0], QVGeVector2d(2, 1.5)));
  // The first derivative is end minus start, (3 - 1, 2 - 1), and is not normalised.
  EXPECT_TRUE(near2(out[1], QVGeVector2d(2, 1)));
  EXPECT_TRUE(near2(out[2], QVGeVector2d(0, 0)));
  EXPECT_TRUE(near2(out[3], QVGeVector2d(0, 0)));
  // There is nothing to compare here: the check is that order 0 with a null output array returns
  // normally.
  seg.GetPImpl()->evaluate(0.5, 0, nullptr);
}

TEST(LineSeg2d, TransformMovesPointAndDirection) {
  QVGeLineSeg2d seg(QVGePoint2d(1, 0), QVGePoint2d(2, 0));
  // acos(-1) is pi, so this is a quarter turn counterclockwise about the origin: (1, 0) goes to
  // (0, 1) and (2, 0) to (0, 2).
  seg.transformBy(QVGeMatrix2d::rotation(std::acos(-1.0) / 2.0));
  EXPECT_TRUE(near2(seg.startPoint(), QVGePoint2d(0, 1)));
  EXPECT_TRUE(near2(seg.endPoint(), QVGePoint2d(0, 2)));
}

// The segment's point test was a plain false, so no arc ever found its
// crossings with a segment.
TEST(LineSeg2d, PointTestHonoursCarrierRangeAndEnds) {
  const QVGeLineSeg2d seg(QVGePoint2d(0, 0), QVGePoint2d(4, 0));
  const QVGeLineSeg2dImpl& impl = segImpl(seg);
  struct Case {
    QVGePoint2d point;
    bool on;
  };
  // The cases bracket the tolerance from both sides: 5e-11 off the carrier still counts as on it,
  // 1e-9 does not. The same slack applies beyond each end, so 4 + 5e-11 passes and 4.0001 fails.
  const Case cases[] = {
      {{0, 0}, true},    {{4, 0}, true},        {{2, 0}, true},    {{2, 5e-11}, true},   {{2, 1e-9}, false},
      {{-1, 0}, false},  {{4.0001, 0}, false},  {{-5e-11, 0}, true}, {{4 + 5e-11, 0}, true}, {{2, -3}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(impl.isOn(c.point, QVGeContext::gTol), c.on) << c.point.x << ", " << c.point.y;
  // A segment of zero length has no direction to project on, yet it must still contain its own
  // single point and reject others.
  const QVGeLineSeg2d dot(QVGePoint2d(1, 1), QVGePoint2d(1, 1));
  EXPECT_TRUE(segImpl(dot).isOn(QVGePoint2d(1, 1), QVGeContext::gTol));
  EXPECT_FALSE(segImpl(dot).isOn(QVGePoint2d(1, 2), QVGeContext::gTol));
}

TEST(LineSeg2d, CheckIntervalWithoutWidening) {
  const QVGeLineSeg2d seg(QVGePoint2d(0, 0), QVGePoint2d(4, 0));
  // checkInterval looks at the position along the segment and not at the distance from it: (2, 7)
  // projects to parameter 0.5 and passes, while (5, 0) lies on the carrier at 1.25 and fails.
  EXPECT_TRUE(segImpl(seg).checkInterval(QVGePoint2d(2, 7), QVGeContext::gTol));
  EXPECT_FALSE(segImpl(seg).checkInterval(QVGePoint2d(5, 0), QVGeContext::gTol));
  EXPECT_TRUE(segImpl(seg).checkInterval(QVGePoint2d(4 + 5e-11, 0), QVGeContext::gTol));
}

TEST(Line2d, PointTestPerpendicularLineAndMissingRange) {
  const QVGeLine2d line(QVGePoint2d(0, 0), QVGeVector2d(0, 2));
  EXPECT_EQ(line.type(), QVGe::kLine2d);
  const auto& impl = *static_cast<const QVGeLine2dImpl*>(line.GetPImpl());
  EXPECT_TRUE(impl.isOn(QVGePoint2d(0, 100), QVGeContext::gTol));
  EXPECT_TRUE(impl.isOn(QVGePoint2d(5e-11, -3), QVGeContext::gTol));
  EXPECT_FALSE(impl.isOn(QVGePoint2d(1e-9, 0), QVGeContext::gTol));
  // With a zero direction there is no line, so even the base point is refused. A zero-length
  // segment, in contrast, contains its point.
  EXPECT_FALSE(QVGeLine2dImpl(QVGePoint2d(0, 0), QVGeVector2d(0, 0)).isOn(QVGePoint2d(0, 0), QVGeContext::gTol));
  QVGeLine2d perp;
  line.getPerpLine(QVGePoint2d(2, 3), perp);
  EXPECT_TRUE(near2(perp.pointOnLine(), QVGePoint2d(2, 3)));
  // The perpendicular is (0, 2) turned clockwise to (2, 0). The stored vector keeps its length 2;
  // direction() returns the unit vector, as the last check of this test shows.
  EXPECT_TRUE(near2(static_cast<const QVGeLine2dImpl*>(perp.GetPImpl())->storedDirection(), QVGeVector2d(2, 0)));
  QVGePoint2d p;
  // An infinite 2D line fails when asked for a start point, a point at a parameter or a total
  // length. Its 3D counterpart answers false to hasStartPoint instead, so callers can't treat the
  // two alike.
  EXPECT_TRUE(failsSilently([&] { line.hasStartPoint(p); }));
  EXPECT_TRUE(failsSilently([&] { line.evalPoint(0.0); }));
  EXPECT_TRUE(failsSilently([&] { line.length(); }));
  const QVGeLine2d copy(line);
  EXPECT_TRUE(near2(copy.direction(), QVGeVector2d(0, 1)));
}

TEST(Line2d, TakesOnlyALineImplementation) {
  const QVGeLine2d taken(new QVGeLine2dImpl(QVGePoint2d(1, 2), QVGePoint2d(3, 2)));
  EXPECT_TRUE(near2(taken.direction(), QVGeVector2d(1, 0)));
  // An implementation of another kind is not adopted, which leaves the line with a null
  // implementation. That is why nothing else is called on it.
  const QVGeLine2d refused(new QVGeLineSeg2dImpl());
  EXPECT_EQ(refused.GetPImpl(), nullptr);
}

TEST(LinearEnt2d, CarriersDecideTheCrossing) {
  const QVGeLineSeg2d a(QVGePoint2d(0, 0), QVGePoint2d(1, 0));
  const QVGeLineSeg2d b(QVGePoint2d(3, -1), QVGePoint2d(3, 1));
  QVGePoint2d p;
  // The segments themselves do not touch: a ends at x = 1 and b stands at x = 3. In 2D the
  // crossing of the infinite carriers is still reported; the 3D test below expects false for the
  // same shapes.
  EXPECT_TRUE(a.intersectWith(b, p));
  EXPECT_TRUE(near2(p, QVGePoint2d(3, 0)));
  const QVGeLineSeg2d parallel(QVGePoint2d(0, 1), QVGePoint2d(1, 1));
  EXPECT_FALSE(a.intersectWith(parallel, p));
}

TEST(LinearEnt2d, CollinearSegmentsMeetOnlyEndToEnd) {
  struct Case {
    QVGePoint2d s1, e1, s2, e2;
    bool meet;
    QVGePoint2d at;
  };
  // Collinear segments meet when they share one end and extend away from each other, whichever
  // ends those are. An overlap gives no single point, and neither do identical segments, although
  // they share both ends.
  const Case cases[] = {
      {{0, 0}, {1, 0}, {1, 0}, {2, 0}, true, {1, 0}},
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},
      {{0, 0}, {1, 0}, {0, 0}, {-1, 0}, true, {0, 0}},
      {{1, 0}, {2, 0}, {0, 0}, {1, 0}, true, {1, 0}},
      {{0, 0}, {1, 0}, {2, 0}, {1, 0}, true, {1, 0}},
      {{0, 0}, {1, 0}, {0, 0}, {1, 0}, false, {}},
  };
  for (const Case& c : cases) {
    // Starting at (99, 99) keeps a leftover value from passing as a result.
    QVGePoint2d p(99, 99);
    const bool meet = QVGeLineSeg2d(c.s1, c.e1).intersectWith(QVGeLineSeg2d(c.s2, c.e2), p);
    EXPECT_EQ(meet, c.meet) << c.s2.x << " " << c.e2.x;
    if (c.meet) {
      EXPECT_TRUE(near2(p, c.at));
    }
  }
}

// Coincident infinite lines have no end points to touch at; asking them
// failed as an unbounded range instead of answering.
TEST(LinearEnt2d, CoincidentInfiniteLinesShareNoSinglePoint) {
  const QVGeLine2d a(QVGePoint2d(0, 0), QVGeVector2d(1, 0));
  // The same x axis as a, but with another base point, the opposite sense and another length, so
  // coincidence can't be found by comparing stored values.
  const QVGeLine2d b(QVGePoint2d(5, 0), QVGeVector2d(-2, 0));
  const QVGeLineSeg2d seg(QVGePoint2d(1, 0), QVGePoint2d(2, 0));
  QVGePoint2d p(99, 99);
  EXPECT_FALSE(a.intersectWith(b, p));
  EXPECT_FALSE(seg.intersectWith(a, p));
  // A negative answer must leave the caller's point as it was.
  EXPECT_EQ(p.x, 99.0);
}

TEST(LinearEnt2d, CopyingTheBaseIsAnInternalError) {
  const QVGeLineSeg2d seg;
  // Going through a base reference selects the copy constructor of QVGeLinearEnt2d itself, which
  // must throw.
  const QVGeLinearEnt2d& base = seg;
  try {
    QVGeLinearEnt2d copy(base);
    ADD_FAILURE() << "copied";
  } catch (const std::logic_error& e) {
    // rfind with position 0 can match only at the start, so this is a prefix test; whatever
    // follows " at " is left open.
    EXPECT_EQ(std::string(e.what()).rfind("A fatal error occured in QVGeLinearEnt2d() at ", 0), 0u) << e.what();
  }
}

TEST(LineSeg3d, RangeTestsAndMeasures) {
  const QVGeLineSeg3d seg(QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 4));
  EXPECT_EQ(seg.type(), QVGe::kLineSeg3d);
  // This isOn takes a parameter, not a point. Values just outside 0 to 1 are accepted within the
  // tolerance.
  EXPECT_TRUE(seg.isOn(1.0 + 1e-11));
  EXPECT_FALSE(seg.isOn(1.1));
  EXPECT_TRUE(seg.isOn(-1e-11));
  EXPECT_DOUBLE_EQ(seg.length(0.5, 0.25), -1.0);
  EXPECT_DOUBLE_EQ(seg.paramOf(QVGePoint3d(3, 3, 1)), 0.25);
  QVGePoint3d p;
  EXPECT_TRUE(seg.hasStartPoint(p));
  EXPECT_TRUE(near3(p, QVGePoint3d(0, 0, 0)));
  EXPECT_TRUE(seg.hasEndPoint(p));
  EXPECT_TRUE(near3(p, QVGePoint3d(0, 0, 4)));
  // The closest point is clamped to the range.
  EXPECT_TRUE(near3(seg.closestPointTo(QVGePoint3d(1, 0, 9)), QVGePoint3d(0, 0, 4)));
  // Unclamped, z = -9 would be parameter -9/4; it is raised to 0 and gives the start point.
  EXPECT_TRUE(near3(seg.closestPointTo(QVGePoint3d(1, 0, -9)), QVGePoint3d(0, 0, 0)));
  // The foot of the perpendicular is (0, 0, 2), inside the segment, so the distance is that of (3,
  // 4), which is 5.
  EXPECT_DOUBLE_EQ(seg.distanceTo(QVGePoint3d(3, 4, 2)), 5.0);
  QVGeLineSeg3d copy(seg);
  QVGeLineSeg3d moved(std::move(copy));
  EXPECT_TRUE(near3(moved.endPoint(), QVGePoint3d(0, 0, 4)));
  QVGeLineSeg3d assigned;
  assigned = moved;
  EXPECT_TRUE(near3(assigned.endPoint(), QVGePoint3d(0, 0, 4)));
  // set returns the object itself, so calls can be chained.
  EXPECT_TRUE(near3(assigned.set(QVGePoint3d(1, 1, 1), QVGePoint3d(2, 2, 2)).startPoint(), QVGePoint3d(1, 1, 1)));
}

TEST(LineSeg3d, EvaluationDegenerateDirectionAndKinds) {
  const QVGeLineSeg3d seg(QVGePoint3d(1, 2, 3), QVGePoint3d(2, 2, 3));
  QVGeVector3dArray derivs;
  // Evaluation does not clamp: parameter 2 runs on past the end to (1, 2, 3) + 2 * (1, 0, 0). The
  // array receives derivatives alone, so index 0 is the first derivative, unlike the 2D evaluate,
  // where index 0 is the point.
  EXPECT_TRUE(near3(seg.evalPoint(2.0, 3, derivs), QVGePoint3d(3, 2, 3)));
  ASSERT_EQ(derivs.size(), 3u);
  EXPECT_TRUE(near3(derivs[0], QVGeVector3d(1, 0, 0)));
  EXPECT_TRUE(near3(derivs[2], QVGeVector3d(0, 0, 0)));
  // A zero-length segment must not divide by its length: its direction is the zero vector, each
  // point maps to parameter 0, and it is parallel to nothing here.
  const QVGeLineSeg3d dot(QVGePoint3d(1, 1, 1), QVGePoint3d(1, 1, 1));
  EXPECT_TRUE(near3(dot.direction(), QVGeVector3d(0, 0, 0)));
  EXPECT_EQ(dot.paramOf(QVGePoint3d(5, 5, 5)), 0.0);
  EXPECT_FALSE(dot.isParallelTo(seg));
  EXPECT_TRUE(seg.isKindOf(QVGe::kLinearEnt3d));
  EXPECT_FALSE(seg.isKindOf(QVGe::kLine3d));
  EXPECT_TRUE(failsNotImplemented([&] { QVGeLineSeg3d(seg).transformBy(QVGeMatrix3d()); }, "transformBy"));
  EXPECT_TRUE(failsSilently([&] { seg.copy(); }));
}

TEST(Line3d, UnboundedRangeAndParameterTest) {
  QVGeLine3d line(QVGePoint3d(1, 0, 0), QVGeVector3d(0, 3, 0));
  EXPECT_EQ(line.type(), QVGe::kLine3d);
  EXPECT_TRUE(line.isKindOf(QVGe::kLinearEnt3d));
  // Begins bounded at 2 and 5, so the test sees both flags cleared and both bounds reset to 0. A
  // bound of 0 therefore means nothing until isBoundedBelow or isBoundedAbove has been asked.
  QVGeInterval range(2.0, 5.0);
  line.getInterval(range);
  EXPECT_FALSE(range.isBoundedAbove());
  EXPECT_FALSE(range.isBoundedBelow());
  EXPECT_EQ(range.lowerBound(), 0.0);
  EXPECT_EQ(range.upperBound(), 0.0);
  QVGePoint3d p;
  EXPECT_FALSE(line.hasStartPoint(p));
  EXPECT_FALSE(line.hasEndPoint(p));
  EXPECT_TRUE(failsSilently([&] { line.isOn(0.5); }));
  EXPECT_TRUE(near3(line.direction(), QVGeVector3d(0, 1, 0)));
  // Without bounds there is no clamping: the y of the point is kept, and x and z come from the
  // line.
  EXPECT_TRUE(near3(line.closestPointTo(QVGePoint3d(5, 6, 7)), QVGePoint3d(1, 6, 0)));
  line.set(QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 2));
  EXPECT_TRUE(near3(line.direction(), QVGeVector3d(0, 0, 1)));
  // Given a different position and direction, so that the assignment has something visible to
  // replace.
  QVGeLine3d other(QVGePoint3d(9, 9, 9), QVGeVector3d(1, 0, 0));
  other = line;
  EXPECT_TRUE(near3(other.pointOnLine(), QVGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near3(QVGeLine3d(other).direction(), QVGeVector3d(0, 0, 1)));
}

TEST(LinearEnt3d, IntersectionsOfLinesAndSegments) {
  const QVGeLine3d x(QVGePoint3d(0, 0, 0), QVGeVector3d(1, 0, 0));
  const QVGeLine3d y(QVGePoint3d(2, 5, 0), QVGeVector3d(0, -1, 0));
  // Coincides with x in the opposite sense. Coincident lines have no single crossing, so the
  // answer is false and p keeps its 99s.
  const QVGeLine3d sameAsX(QVGePoint3d(7, 0, 0), QVGeVector3d(-3, 0, 0));
  QVGePoint3d p(99, 99, 99);
  EXPECT_TRUE(x.intersectWith(y, p));
  EXPECT_TRUE(near3(p, QVGePoint3d(2, 0, 0)));
  p.set(99, 99, 99);
  EXPECT_FALSE(x.intersectWith(sameAsX, p));
  EXPECT_EQ(p.x, 99.0);
  // Segments must contain the crossing of their carriers.
  const QVGeLineSeg3d a(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
  // The carriers cross at (3, 0, 0), which is parameter 3 on a, so the 3D segments do not meet.
  const QVGeLineSeg3d b(QVGePoint3d(3, -1, 0), QVGePoint3d(3, 1, 0));
  EXPECT_FALSE(a.intersectWith(b, p));
  const QVGeLineSeg3d c(QVGePoint3d(0.5, -1, 0), QVGePoint3d(0.5, 1, 0));
  EXPECT_TRUE(a.intersectWith(c, p));
  EXPECT_TRUE(near3(p, QVGePoint3d(0.5, 0, 0)));
  // The line sets no limit of its own, so only the range of c has to contain the crossing.
  EXPECT_TRUE(x.intersectWith(c, p));
  EXPECT_FALSE(b.intersectWith(a, p));
  // Collinear segments touch end to end.
  const QVGeLineSeg3d next(QVGePoint3d(1, 0, 0), QVGePoint3d(2, 0, 0));
  EXPECT_TRUE(a.intersectWith(next, p));
  EXPECT_TRUE(near3(p, QVGePoint3d(1, 0, 0)));
  // Shares the stretch from 0.5 to 1 with a, so there is no single point to return.
  const QVGeLineSeg3d overlap(QVGePoint3d(0.5, 0, 0), QVGePoint3d(2, 0, 0));
  EXPECT_FALSE(a.intersectWith(overlap, p));
  // The implementation's own form agrees.
  const auto& ai = *static_cast<const QVGeLineSeg3dImpl*>(QVGeCurve3dImpl::getImpl(&a));
  const auto& ci = *static_cast<const QVGeLineSeg3dImpl*>(QVGeCurve3dImpl::getImpl(&c));
  const auto& bi = *static_cast<const QVGeLineSeg3dImpl*>(QVGeCurve3dImpl::getImpl(&b));
  EXPECT_TRUE(ai.intersectWith(ci, p, QVGeContext::gTol));
  EXPECT_FALSE(ai.intersectWith(bi, p, QVGeContext::gTol));
}

TEST(LinearEnt3d, Parallelism) {
  const QVGeLineSeg3d a(QVGePoint3d(0, 0, 0), QVGePoint3d(2, 0, 0));
  // Points along -x: parallelism ignores the sense of the directions.
  const QVGeLineSeg3d back(QVGePoint3d(5, 5, 5), QVGePoint3d(4, 5, 5));
  const QVGeLine3d slanted(QVGePoint3d(0, 0, 0), QVGeVector3d(1, 1e-3, 0));
  EXPECT_TRUE(a.isParallelTo(back));
  EXPECT_FALSE(a.isParallelTo(slanted));
  // A default plane is the xy plane. The segment lies inside it, and that counts as parallel.
  const QVGePlane xy;
  EXPECT_TRUE(a.isParallelTo(xy));
  EXPECT_FALSE(QVGeLine3d(QVGePoint3d(), QVGeVector3d(0, 1, 1)).isParallelTo(xy));
  const auto& ai = *static_cast<const QVGeLinearEnt3dImpl*>(QVGeCurve3dImpl::getImpl(&a));
  EXPECT_TRUE(ai.isParallelTo(QVGePlaneImpl::kXYPlane, QVGeContext::gTol));
  // The segment runs along x, which is the normal of the yz plane.
  EXPECT_FALSE(ai.isParallelTo(QVGePlaneImpl::kYZPlane, QVGeContext::gTol));
}

TEST(LinearEnt3d, ClampedParameterOfAPoint) {
  const QVGeLineSeg3d seg(QVGePoint3d(0, 0, 0), QVGePoint3d(10, 0, 0));
  const auto& impl = *static_cast<const QVGeLinearEnt3dImpl*>(QVGeCurve3dImpl::getImpl(&seg));
  // With a null range the segment's own 0 to 1 applies: x = 15 gives 1.5, cut back to 1.
  EXPECT_DOUBLE_EQ(impl.paramOf(QVGePoint3d(15, 0, 0), nullptr, QVGeContext::gTol), 1.0);
  const QVGeInterval range(0.2, 0.4);
  // x = 1 gives 0.1, which is raised to the lower bound 0.2.
  EXPECT_DOUBLE_EQ(impl.paramOf(QVGePoint3d(1, 3, 0), &range, QVGeContext::gTol), 0.2);
  const QVGeInterval below(true, 0.7);
  // A range passed in replaces the segment's own. This one has a lower bound of 0.7 and no upper
  // one, so 1.5 stays as it is.
  EXPECT_DOUBLE_EQ(impl.paramOf(QVGePoint3d(15, 0, 0), &below, QVGeContext::gTol), 1.5);
  double param = 0.0;
  // Parameter 0.5 is cut to 0.4, and both results must agree on it: the returned point is at x = 4
  // and param is set to 0.4.
  EXPECT_TRUE(near3(impl.curveClosestPointTo(QVGePoint3d(5, 1, 0), param, &range, QVGeContext::gTol),
                    QVGePoint3d(4, 0, 0)));
  EXPECT_DOUBLE_EQ(param, 0.4);
}

}  // namespace
