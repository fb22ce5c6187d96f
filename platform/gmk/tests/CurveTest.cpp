// Plane curves: points and derivatives at parameters, lengths, closed and
// degenerate tests, steps by a sag, reversal, trimming and offsets.
#include "support/Near.h"

#include <gmk/GkArc.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/GkTrimmedCurve.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using gmktest::Near;

namespace {

// About 0.7071: the middle weight of a quarter circle written as a rational quadratic, and both
// coordinates of that quarter's middle point.
const double kHalf = std::sqrt(0.5);

// A length of 0 means that none is known for the case and the length check is left out.
struct CurveCase {
  const char* what;
  std::function<GkCurve*()> make;
  double t;
  GkCartPoint point;
  GkVector derivative;
  double length;
  bool closed;
};

// Empty weights make the curve non-rational. Knots must number points plus order, so three points
// at order 3 take six. A failed Init fails the test, yet the curve is still returned, and the
// caller owns it.
GkNurbs* nurbs(int order, SArray<GkCartPoint> points, SArray<double> weights, SArray<double> knots) {
  auto* n = new GkNurbs();
  EXPECT_TRUE(n->Init(order, false, points, weights, knots));
  return n;
}

TEST(GkCurve, PointsDerivativesAndLengthsOfEachKind) {
  // Angles are the parameters of arcs: the clockwise one reaches (0, -1) at π/2, and the ellipse,
  // turned by 90°, starts at (0, 3). Polylines count one unit per edge, so 2.5 on the closed one
  // is the middle of the edge from (3, 4) back to (0, 0), and its length is 3 + 4 + 5 = 12.
  const CurveCase cases[] = {
      {"segment", [] { return new GkLineSegment({1, 1}, {4, 5}); }, 0.5, {2.5, 3}, {3, 4}, 5, false},
      {"circle", [] { return new GkArc({1, 2}, 2); }, Math::PI / 2, {1, 4}, {-2, 0}, 4 * Math::PI, true},
      {"clockwise arc", [] { return new GkArc(GkPlacement({0, 0}, {1, 0}, true), 1, 1, 0, Math::PI / 2); },
       Math::PI / 2, {0, -1}, {-1, 0}, Math::PI / 2, false},
      {"ellipse", [] { return new GkArc(3, 1, GkPlacement({0, 0}, Math::PI / 2)); }, 0, {0, 3}, {-1, 0},
       13.36489322055531, true},
      {"polyline", [] { return new GkPolyline({{0, 0}, {3, 0}, {3, 4}}); }, 1.5, {3, 2}, {0, 4}, 7, false},
      {"closed polyline", [] { return new GkPolyline({{0, 0}, {3, 0}, {3, 4}}, true); }, 2.5, {1.5, 2},
       {-3, -4}, 12, true},
      // (1 − t)²·P0 + 2t(1 − t)·P1 + t²·P2 at t = 1/2.
      {"quadratic NURBS", [] { return nurbs(3, {{0, 0}, {1, 2}, {2, 0}}, {}, {0, 0, 0, 1, 1, 1}); }, 0.5, {1, 1},
       {2, 0}, 2.9578857150891, false},
      // The rational quarter circle: weights 1, √½, 1.
      {"rational NURBS", [] { return nurbs(3, {{1, 0}, {1, 1}, {0, 1}}, {1, kHalf, 1}, {0, 0, 0, 1, 1, 1}); },
       0.5, {kHalf, kHalf}, {-(4 - 2 * std::sqrt(2.0)), 4 - 2 * std::sqrt(2.0)}, Math::PI / 2, false},
      // Uniform cubic B-spline: (P0 + 4·P1 + P2) / 6 at its first knot inside.
      {"cubic B-spline",
       [] {
         // The knots are not repeated at the ends, so with order 4 and five points the curve runs
         // only from knot 3 to knot 5. At 3 it has x = (0 + 4·6 + 6) / 6 = 5, which is not its
         // first control point.
         return nurbs(4, {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {-6, 6}}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8});
       },
       3, {5, 1}, {3, 3}, 0, false},
      {"Bezier", [] { return GkBezier::Create({{0, 0}, {0, 3}, {3, 3}, {3, 0}}); }, 0.5, {1.5, 2.25}, {4.5, 0},
       0, false},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<GkCurve> curve(c.make());
    ASSERT_TRUE(curve);
    EXPECT_TRUE(Near(curve->PointOn(c.t), c.point, 1e-9));
    EXPECT_TRUE(Near(curve->FirstDer(c.t), c.derivative, 1e-9));
    if (c.length > 0) {
      double length = 0;
      ASSERT_TRUE(curve->GetLength(length));
      EXPECT_NEAR(length, c.length, 1e-7);
    }
    EXPECT_EQ(curve->IsClosed(), c.closed);
    EXPECT_FALSE(curve->IsDegenerate(Math::LengthEps));
    // A copy is the same curve.
    std::unique_ptr<GkCurve> copy(curve->Duplicate());
    EXPECT_TRUE(IsSameCurves(*curve, *copy, 1e-9));
  }
}

TEST(GkCurve, ReversalRunsTheSamePointsTheOtherWay) {
  const std::function<GkCurve*()> makers[] = {
      [] { return new GkLineSegment({0, 0}, {2, 1}); },
      [] { return new GkArc(GkPlacement({1, 1}, 0.3), 2, 1, 0.2, 2.5); },
      [] { return new GkPolyline({{0, 0}, {1, 0}, {1, 1}, {3, 2}}); },
      [] { return nurbs(3, {{0, 0}, {1, 2}, {3, 1}, {4, 4}}, {1, 2, 1, 1}, {0, 0, 0, 0.5, 1, 1, 1}); },
      [] { return GkBezier::Create({{0, 0}, {0, 3}, {3, 3}}); },
  };
  for (const auto& make : makers) {
    // Two equal curves from one maker, because Inverse changes its curve in place.
    std::unique_ptr<GkCurve> curve(make()), reversed(make());
    reversed->Inverse();
    SCOPED_TRACE(curve->Type());
    for (double f : {0.0, 0.3, 1.0}) {
      const double t = curve->GetTMin() + f * (curve->GetTMax() - curve->GetTMin());
      // Measured back from the end of the reversed curve's own range, since the two ranges need
      // not match. On a range of 0..1, f = 0.3 compares 0.3 with 0.7.
      const double r = reversed->GetTMax() - f * (reversed->GetTMax() - reversed->GetTMin());
      EXPECT_TRUE(Near(reversed->PointOn(r), curve->PointOn(t), 1e-9));
    }
    // IsSameCurves heeds direction: the same points run the other way are not the same curve.
    EXPECT_FALSE(IsSameCurves(*curve, *reversed, 1e-9));
  }
}

// Walks each curve from Step to Step. On the circle of radius 10, a sag of 0.01 allows 2·acos(1 -
// 0.001), about 0.089 radians, so a full turn takes about 70 steps.
TEST(GkCurve, StepsKeepEveryChordWithinTheSag) {
  const double sag = 0.01;
  const std::function<GkCurve*()> makers[] = {
      [] { return new GkArc({0, 0}, 10); },
      [] { return new GkArc(5, 1, GkPlacement({0, 0}, 0.0)); },
      [] { return nurbs(4, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {}, {0, 0, 0, 0, 1, 1, 1, 1}); },
  };
  for (const auto& make : makers) {
    std::unique_ptr<GkCurve> curve(make());
    SCOPED_TRACE(curve->Type());
    int steps = 0;
    for (double t = curve->GetTMin(); t < curve->GetTMax(); ++steps) {
      const double next = curve->Step(t, sag);
      // Also guards the loop: a step that did not advance would keep it running for ever.
      ASSERT_GT(next, t);
      // The curve's middle between the two points stays near the chord.
      const GkCartPoint a = curve->PointOn(t), b = curve->PointOn(next);
      const GkCartPoint mid = curve->PointOn((t + next) / 2);
      const GkVector chord = b - a;
      // The cross product over the chord's length is the distance of the middle point from the
      // chord's line. The tiny lower bound avoids dividing by zero when both points coincide.
      const double off = std::fabs(chord.Cross(mid - a)) / std::max(chord.Length(), 1e-300);
      // Five per cent of leeway, so Step may estimate the sag and need not solve for it exactly.
      EXPECT_LE(off, sag * 1.05);
      t = next;
    }
    EXPECT_GT(steps, 8);
  }
  // A polyline steps from vertex to vertex.
  const GkPolyline polyline({{0, 0}, {5, 0}, {5, 5}});
  EXPECT_EQ(polyline.Step(0.2, sag), 1.0);
}

TEST(GkCurve, DegenerateCurvesAreTold) {
  EXPECT_TRUE(GkLineSegment({1, 1}, {1, 1 + 1e-9}).IsDegenerate(Math::LengthEps));
  EXPECT_TRUE(GkArc({0, 0}, 1e-9).IsDegenerate(Math::LengthEps));
  // The radius is a healthy 5 but the sweep is only 1e-9, so the arc is 5e-9 long: extent counts,
  // not radius.
  EXPECT_TRUE(GkArc(GkPlacement(), 5, 5, 0, 1e-9).IsDegenerate(1e-6));
  EXPECT_TRUE(GkPolyline({{2, 2}, {2, 2}, {2, 2}}).IsDegenerate(Math::LengthEps));
  EXPECT_TRUE(GkPointCurve({1, 2}).IsDegenerate(Math::LengthEps));
  EXPECT_FALSE(GkLineSegment({0, 0}, {1e-3, 0}).IsDegenerate(Math::LengthEps));
}

TEST(GkCurve, TrimmedPartsKeepTheirPoints) {
  const GkArc circle({0, 0}, 1);
  std::unique_ptr<GkCurve> quarter(circle.Trimmed(0, Math::PI / 2));
  ASSERT_TRUE(quarter);
  EXPECT_TRUE(Near(quarter->EndPoint(), {0, 1}, 1e-12));
  // Across the seam of a closed basis, and the other way round.
  const GkTrimmedCurve seam(circle, 3 * Math::PI / 2, Math::PI / 2, 1);
  // The trimmed curve has its own parameter from 0. From 3π/2 forward over the seam to π/2 is a
  // span of π, and π/2 along it is angle 0 of the circle.
  EXPECT_NEAR(seam.GetTMax(), Math::PI, 1e-12);
  EXPECT_TRUE(Near(seam.PointOn(Math::PI / 2), {1, 0}, 1e-12));
  const GkTrimmedCurve back(circle, Math::PI / 2, 0, -1);
  EXPECT_TRUE(Near(back.PointOn(0), {0, 1}, 1e-12));
  EXPECT_TRUE(Near(back.EndPoint(), {1, 0}, 1e-12));
  // The sense of -1 turns the derivative too: the circle itself has (-1, 0) at π/2.
  EXPECT_NEAR(back.FirstDer(0).x, 1, 1e-12);
  // A NURBS part is its own NURBS curve with the same points.
  std::unique_ptr<GkCurve> spline(nurbs(4, {{0, 0}, {1, 3}, {4, 3}, {5, 0}, {6, 2}}, {}, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
  std::unique_ptr<GkCurve> part(spline->Trimmed(0.2, 0.7));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->Type(), pt_Nurbs);
  EXPECT_TRUE(Near(part->StartPoint(), spline->PointOn(0.2), 1e-12));
  // The part keeps the parameters of its basis, so 0.45 names the same point on both.
  EXPECT_TRUE(Near(part->PointOn(0.45), spline->PointOn(0.45), 1e-12));
  EXPECT_TRUE(Near(part->EndPoint(), spline->PointOn(0.7), 1e-12));
  // The points of a polyline between two parameters.
  const GkPolyline polyline({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  SArray<GkCartPoint> points;
  polyline.Trimm(points, 0.5, 2.25, Math::LengthEps);
  // The part starts at 0.5, halfway along the first edge, and ends a quarter of the way along the
  // third: the two cut points plus the vertices (2, 0) and (2, 2).
  ASSERT_EQ(points.Count(), 4u);
  EXPECT_TRUE(Near(points[0], {1, 0}, 0));
  EXPECT_TRUE(Near(points[3], {1.5, 2}, 0));
}

TEST(GkCurve, OffsetsOfLinesAndCirclesOnly) {
  // A positive distance goes to the left of the direction of travel, so a segment along x moves
  // up.
  std::unique_ptr<GkCurve> left(GkLineSegment({0, 0}, {4, 0}).Offset(1));
  ASSERT_TRUE(left);
  EXPECT_TRUE(Near(left->StartPoint(), {0, 1}, 1e-12));
  // Left of a counter-clockwise circle is inside; of a clockwise one outside.
  std::unique_ptr<GkCurve> inner(GkArc({0, 0}, 3).Offset(1));
  ASSERT_TRUE(inner);
  EXPECT_NEAR(static_cast<GkArc&>(*inner).GetRadius(), 2, 1e-12);
  std::unique_ptr<GkCurve> outer(GkArc(GkPlacement({0, 0}, {1, 0}, true), 3, 3, 0, 1).Offset(1));
  ASSERT_TRUE(outer);
  EXPECT_NEAR(static_cast<GkArc&>(*outer).GetRadius(), 4, 1e-12);
  // Swallowed, and kinds without an exact offset.
  EXPECT_EQ(GkArc({0, 0}, 1).Offset(1), nullptr);
  EXPECT_EQ(GkArc(3, 1, GkPlacement()).Offset(0.1), nullptr);
  std::unique_ptr<GkCurve> spline(nurbs(3, {{0, 0}, {1, 2}, {2, 0}}, {}, {0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(spline->Offset(0.1), nullptr);
}

TEST(GkCurve, ProjectionFindsTheNearestPoint) {
  // Returns a parameter, not a distance: 3 of 10 units along is 0.3. For the circle it is the
  // angle towards the point, here 3π/2.
  EXPECT_NEAR(GkLineSegment({0, 0}, {10, 0}).PointProjection({3, 5}), 0.3, 1e-12);
  EXPECT_NEAR(GkArc({0, 0}, 2).PointProjection({0, -5}), 3 * Math::PI / 2, 1e-12);
  EXPECT_NEAR(GkPolyline({{0, 0}, {1, 0}, {1, 1}}).DistanceToPoint({2, 0.5}), 1, 1e-12);
  std::unique_ptr<GkCurve> spline(nurbs(3, {{0, 0}, {1, 2}, {2, 0}}, {}, {0, 0, 0, 1, 1, 1}));
  // The parabola is symmetric about x = 1 and peaks at (1, 1), so the point straight above it
  // projects to the middle parameter.
  EXPECT_NEAR(spline->PointProjection({1, 3}), 0.5, 1e-9);
}

TEST(GkCurve, GabaritsHoldTheCurve) {
  GkRect box;
  // Both ends of the upper half circle lie at y = 0, so the top of 1 has to come from the inside
  // of the arc. The bottom stays 0, not -1, as the box fits the swept part and not the whole
  // circle.
  GkArc(GkPlacement({0, 0}, 0.0), 1, 1, 0, Math::PI).GetGabarit(box);
  EXPECT_NEAR(box.left, -1, 1e-12);
  EXPECT_NEAR(box.right, 1, 1e-12);
  EXPECT_NEAR(box.bottom, 0, 1e-12);
  EXPECT_NEAR(box.top, 1, 1e-12);
}

}  // namespace
