/*
 * Checks a 2D segment type with a stored slope, and two classes that give the positions of hatch
 * strokes. The segment cases cover end order, clamped ordinates, crossings and collinearity, with
 * some inputs just inside and just outside the tolerance. The equal step strokes compute a
 * position from an origin and a step, while the non-equal ones walk a list with a cursor, so there
 * the order of the calls decides the results.
 */
#include <QV/Ge/GeEqualStepHatchStrokes.h>
#include <QV/Ge/GeNonEqualStepHatchStrokes.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GeSimpleSegment.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Inputs of 5e-11 and 2e-10 below fall on either side of this tolerance.
const QVGeTol kTol(1e-10);

TEST(SimpleSegment, ConstructionAndSlope) {
  const QVGeSimpleSegment zero;
  EXPECT_EQ(zero.x1, 0.0);
  EXPECT_EQ(zero.y2, 0.0);
  EXPECT_EQ(zero.slope, 0.0);  // not infinite, although x1 == x2

  QVGeSimpleSegment s;
  // setCorrect swaps the ends so that x1 <= x2: (0, 1) comes first and the slope is (5 - 1) / (2 -
  // 0) = 2.
  s.setCorrect(2, 5, 0, 1);
  EXPECT_EQ(s.x1, 0.0);
  EXPECT_EQ(s.y1, 1.0);
  EXPECT_EQ(s.x2, 2.0);
  EXPECT_EQ(s.y2, 5.0);
  EXPECT_EQ(s.slope, 2.0);

  s.set(1, 0, 1, 3);
  EXPECT_EQ(s.slope, kInf);

  // set keeps the order it is given.
  s.set(2, 5, 0, 1);
  EXPECT_EQ(s.x1, 2.0);
  EXPECT_EQ(s.slope, 2.0);
  EXPECT_EQ(QVGeSimpleSegment(0, 0, 4, 2).slope, 0.5);
}

TEST(SimpleSegment, OrdinateIsClampedToTheEnds) {
  const QVGeSimpleSegment s(0, 0, 2, 2);
  EXPECT_EQ(s.getOrdinate(-1), 0.0);
  EXPECT_EQ(s.getOrdinate(1), 1.0);
  EXPECT_EQ(s.getOrdinate(5), 2.0);
  // Slope -2 from (1, 3): 3 - 2 * 1.5 = 0.
  EXPECT_EQ(QVGeSimpleSegment(1, 3, 3, -1).getOrdinate(2.5), 0.0);
}

// b has to lie strictly inside a and c, in either direction, by more than the tolerance; if a and
// c coincide within it, b must coincide with them.
TEST(SimpleSegment, Between) {
  const QVGeSimpleSegment s;
  struct Case {
    double a, b, c;
    bool expected;
  } cases[] = {
      {0, 1, 2, true},           {2, 1, 0, true},      {0, 0, 2, false},    {0, 2, 2, false},
      {1, 1, 1, true},           {1, 1 + 5e-11, 1, true}, {1, 1 + 2e-10, 1, false},
      {0, 5e-11, 2, false},      {0, 2e-10, 2, true},  {0, 3, 2, false},    {1, 1, 1 + 5e-11, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(s.between(c.a, c.b, c.c, kTol), c.expected) << c.a << " " << c.b << " " << c.c;
}

TEST(SimpleSegment, Intersects) {
  QVGePoint2d p(7, 7);
  EXPECT_TRUE(QVGeSimpleSegment(0, 0, 2, 2).intersects(QVGeSimpleSegment(0, 2, 2, 0), p, kTol));
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.y, 1.0);

  // A shared end does not count, but the point is written.
  p.set(7, 7);
  EXPECT_FALSE(QVGeSimpleSegment(0, 0, 1, 1).intersects(QVGeSimpleSegment(1, 1, 2, 0), p, kTol));
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.y, 1.0);

  // Parallel and nearly parallel segments leave the point untouched.
  p.set(7, 7);
  EXPECT_FALSE(QVGeSimpleSegment(0, 0, 2, 2).intersects(QVGeSimpleSegment(0, 1, 2, 3), p, kTol));
  EXPECT_FALSE(QVGeSimpleSegment(0, 0, 2, 0).intersects(QVGeSimpleSegment(0, 1, 2, 1 - 1e-11), p, kTol));
  EXPECT_EQ(p.x, 7.0);
  EXPECT_EQ(p.y, 7.0);

  // Crossing outside one of the segments.
  EXPECT_FALSE(QVGeSimpleSegment(0, 0, 1, 1).intersects(QVGeSimpleSegment(2, 0, 3, -1), p, kTol));
  // The lines y = x and y = 2 - x meet at (1, 1), left of the second segment, and the point is
  // written despite the false result.
  EXPECT_EQ(p.x, 1.0);

  // A horizontal segment is flat in y: a crossing inside it counts there.
  EXPECT_TRUE(QVGeSimpleSegment(0, 1, 4, 1).intersects(QVGeSimpleSegment(1, 0, 3, 2), p, kTol));
  EXPECT_EQ(p.x, 2.0);
  EXPECT_EQ(p.y, 1.0);
}

TEST(SimpleSegment, IsColinear) {
  const QVGeSimpleSegment s(0, 0, 2, 2);
  EXPECT_TRUE(s.isColinear(QVGeSimpleSegment(3, 3, 5, 5), kTol));
  EXPECT_TRUE(s.isColinear(QVGeSimpleSegment(3, 3 + 5e-11, 5, 5 + 5e-11), kTol));
  EXPECT_FALSE(s.isColinear(QVGeSimpleSegment(3, 3.5, 5, 5.5), kTol));
  // The slopes 1.05 and 1 differ, so a shared start is not enough.
  EXPECT_FALSE(s.isColinear(QVGeSimpleSegment(0, 0, 2, 2.1), kTol));
}

TEST(HatchStrokes, EqualStep) {
  const QVGeEqualStepHatchStrokes strokes(0, 0.25);
  EXPECT_EQ(strokes.getNearestStroke(0), 0.0);
  // The result is the first stroke at or above the value: 0.1 goes up to 0.25, and -0.3 to -0.25.
  EXPECT_EQ(strokes.getNearestStroke(0.1), 0.25);
  EXPECT_EQ(strokes.getNearestStroke(-0.3), -0.25);
  EXPECT_EQ(strokes.getNextStroke(0.5), 0.75);

  const QVGeEqualStepHatchStrokes shifted(0.1, 0.25);
  EXPECT_DOUBLE_EQ(shifted.getNearestStroke(0), 0.1);
  EXPECT_DOUBLE_EQ(shifted.getNearestStroke(0.2), 0.35);

  // A zero step names no position at all.
  EXPECT_TRUE(std::isnan(QVGeEqualStepHatchStrokes(0, 0).getNearestStroke(0.5)));
}

TEST(HatchStrokes, NonEqualStepMovesItsCursor) {
  QVGeDoubleArray positions;
  positions.push_back(1);
  positions.push_back(2);
  positions.push_back(4);
  const QVGeNonEqualStepHatchStrokes strokes(100, positions);
  EXPECT_EQ(strokes.getNearestStroke(1.5), 2.0);
  // The cursor stands on 2 after the call above, so the next position is 4; the argument 0 plays
  // no part.
  EXPECT_EQ(strokes.getNextStroke(0), 4.0);
  EXPECT_EQ(strokes.getNextStroke(0), kInf);
  EXPECT_EQ(strokes.getNextStroke(0), kInf);
  EXPECT_EQ(strokes.getNearestStroke(5), kInf);
  // The cursor was cleared: the next position is the first one.
  EXPECT_EQ(strokes.getNextStroke(0), 1.0);
  EXPECT_EQ(strokes.getNearestStroke(1), 1.0);

  // Its own copy of the positions.
  positions[0] = 50;
  EXPECT_EQ(strokes.getNearestStroke(0), 1.0);

  const QVGeNonEqualStepHatchStrokes none(0, QVGeDoubleArray());
  EXPECT_EQ(none.getNearestStroke(0), kInf);
  EXPECT_EQ(none.getNextStroke(0), kInf);
}

}  // namespace
