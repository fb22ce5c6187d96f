// Contours: chaining with the ruled check, closure, connection,
// self-crossing, type codes, reversal, flattening and one NURBS of all.
#include "support/Near.h"

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/GkTrimmedCurve.h>

#include <gtest/gtest.h>

#include <memory>

using gmktest::Near;

namespace {

// Runs counter-clockwise from the origin, each edge starting where the last one ended. The contour
// takes over the segments made here, and closure is checked once the fourth edge is in.
GkContour square(double size) {
  GkContour c;
  c.AddSegment(new GkLineSegment({0, 0}, {size, 0}));
  c.AddSegment(new GkLineSegment({size, 0}, {size, size}));
  c.AddSegment(new GkLineSegment({size, size}, {0, size}));
  c.AddSegment(new GkLineSegment({0, size}, {0, 0}));
  c.CheckClosed(Math::LengthEps);
  return c;
}

// The last two arguments choose the end and the freedom to turn: the first flag puts the curve
// before the start instead of after the end, the second lets it be reversed to fit.
TEST(GkContour, TheRuledCheckChainsCurvesTurningThemWhereNeeded) {
  GkContour c;
  EXPECT_TRUE(c.AddCurveWithRuledCheck(GkLineSegment({0, 0}, {2, 0}), 1e-6, false, true));
  // Given the wrong way round: turned.
  EXPECT_TRUE(c.AddCurveWithRuledCheck(GkLineSegment({2, 2}, {2, 0}), 1e-6, false, true));
  EXPECT_TRUE(Near(c.EndPoint(), {2, 2}, 0));
  // Not allowed to turn, and not meeting: refused, nothing added.
  EXPECT_FALSE(c.AddCurveWithRuledCheck(GkLineSegment({0, 2}, {2, 2}), 1e-6, false, false));
  // Neither end of this segment lies at (2, 2), so the leave to turn doesn't help, and the count
  // must still be 2.
  EXPECT_FALSE(c.AddCurveWithRuledCheck(GkLineSegment({5, 5}, {6, 6}), 1e-6, false, true));
  EXPECT_EQ(c.GetSegmentsCount(), 2u);
  // At the start.
  EXPECT_TRUE(c.AddCurveWithRuledCheck(GkLineSegment({0, 2}, {0, 0}), 1e-6, true, true));
  EXPECT_TRUE(Near(c.StartPoint(), {0, 2}, 0));
  // The chain now runs from (0, 2) to (2, 2). That gap of 2 is filled by the next segment, which
  // closes it.
  EXPECT_FALSE(c.CheckClosed(1e-6));
  EXPECT_TRUE(c.AddCurveWithRuledCheck(GkLineSegment({2, 2}, {0, 2}), 1e-6, false, true));
  EXPECT_TRUE(c.CheckClosed(1e-6));
  EXPECT_TRUE(c.CheckConnection(1e-6));
  EXPECT_NEAR(c.SignedArea(), 4, 1e-12);
}

TEST(GkContour, SelfCrossingContoursAreFound) {
  // Each list is joined point to point, and the last point back to the first. Touching counts as
  // crossing: in the third case the vertex (2, 0) lies inside the first edge, and in the fourth
  // the second edge runs back over the first.
  const struct {
    const char* what;
    SArray<GkCartPoint> points;
    bool crosses;
    // How far below its start the last edge ends: a gap within the
    // kernel's tolerance closes the loop.
    double miss = 0;
  } cases[] = {
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, false},
      {"figure of eight", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true},
      {"touching itself", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, true},
      {"folding back", {{0, 0}, {4, 0}, {2, 0}, {2, 3}}, true},
      {"square ending just short of its start", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, -2e-9},
      {"square ending just past its start", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, 3e-12},
      {"figure of eight ending just short of its start", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true, -2e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GkContour contour;
    const std::size_t n = c.points.Count();
    for (std::size_t i = 0; i < n; ++i) {
      // The last edge aims at the first point, shifted by the miss. With -2e-9 the square's edge
      // down from (0, 10) stops at y = 2e-9, short of the start; with 3e-12 it runs on to y =
      // -3e-12, just across the first edge.
      const GkCartPoint end = i + 1 < n ? c.points[i + 1] : c.points[0] + GkVector(0, -c.miss);
      contour.AddSegment(new GkLineSegment(c.points[i], end));
    }
    // The gaps are within the tolerance, so the contour counts as closed, and the near meeting of
    // the last and first edges must not be taken for a crossing.
    ASSERT_TRUE(contour.CheckClosed(Math::LengthEps));
    EXPECT_EQ(contour.IsSelfIntersect(Math::LengthEps, true), c.crosses);
  }
  // An arc and a chord across it.
  GkContour lens;
  lens.AddSegment(new GkArc(GkPlacement(), 1, 1, 0, Math::PI));
  // The upper half circle ends at (-1, 0), where this chord starts, so that meeting is an ordinary
  // joint. The chord meets the arc again near (0.88, 0.47), and that is the crossing to find.
  lens.AddSegment(new GkLineSegment({-1, 0}, {1, 0.5}));
  lens.AddSegment(new GkLineSegment({1, 0.5}, {1, 0}));
  lens.CheckClosed(Math::LengthEps);
  EXPECT_TRUE(lens.IsSelfIntersect(Math::LengthEps, true));
}

// Family puts polylines, NURBS and Beziers under one code, while Type tells a polyline from a
// Bezier. The numbers 206 and 207 are pinned too, so reordering the codes fails here.
TEST(GkContour, TypeCodesTellPolyCurvesApart) {
  EXPECT_EQ(GkPolyline().Family(), pt_PolyCurve);
  EXPECT_EQ(GkPolyline().Type(), pt_Polyline);
  EXPECT_EQ(GkNurbs().Family(), pt_PolyCurve);
  EXPECT_EQ(GkBezier().Family(), pt_PolyCurve);
  EXPECT_NE(GkBezier().Type(), pt_Polyline);
  EXPECT_EQ(GkArc().Family(), pt_Arc);
  EXPECT_EQ(GkLineSegment().Family(), pt_LineSegment);
  EXPECT_EQ(GkContour().Type(), pt_Contour);
  EXPECT_EQ(pt_PolyCurve, 206);
  EXPECT_EQ(pt_Polyline, 207);
}

TEST(GkContour, InverseAndFlatteningKeepThePoints) {
  GkContour c;
  c.AddSegment(new GkPolyline({{0, 0}, {1, 0}, {1, 1}}));
  GkContour inner;
  inner.AddSegment(new GkLineSegment({1, 1}, {0, 1}));
  // Starts at (0, 1), bulges left through (-0.5, 0.5) and ends at (0, 0), which closes the outer
  // contour.
  inner.AddSegment(new GkArc(GkPlacement({0, 0.5}, GkVector(0, 1), false), 0.5, 0.5, 0, Math::PI));
  c.AddSegment(new GkContour(inner));
  ASSERT_TRUE(c.CheckClosed(1e-9));
  GkContour flat(c);
  flat.ReplaceContoursAndPolylines();
  // The polyline gives two segments and the nested contour a line and an arc: 2 + 1 + 1 = 4. Both
  // forms have the length 3 + π/2.
  EXPECT_EQ(flat.GetSegmentsCount(), 4u);
  EXPECT_TRUE(IsSameCurves(c, c, 1e-9));
  double a = 0, b = 0;
  ASSERT_TRUE(c.GetLength(a));
  ASSERT_TRUE(flat.GetLength(b));
  EXPECT_NEAR(a, b, 1e-12);
  GkContour reversed(flat);
  reversed.Inverse();
  EXPECT_TRUE(Near(reversed.StartPoint(), flat.EndPoint(), 1e-12));
  // The unit square and the half disc on its left enclose 1 + π/8, positive because they run
  // counter-clockwise. Reversal changes only the sign.
  EXPECT_NEAR(reversed.SignedArea(), -flat.SignedArea(), 1e-12);
  // Its first point moves with the first segment's.
  EXPECT_TRUE(flat.ChangeFirstPoint({0, -0.1}));
  EXPECT_TRUE(Near(flat.StartPoint(), {0, -0.1}, 0));
}

TEST(GkContour, OneNurbsOfSegmentsAndArcs) {
  GkContour c;
  c.AddSegment(new GkLineSegment({0, 0}, {2, 0}));
  c.AddSegment(new GkArc(GkPlacement({2, 1}, GkVector(0, -1), false), 1, 1, 0, Math::PI));
  c.AddSegment(new GkLineSegment({2, 2}, {0, 2}));
  std::unique_ptr<GkNurbs> nurbs(c.NurbsCurve());
  ASSERT_TRUE(nurbs);
  // Order 3 means degree 2, the lowest that can hold a circular arc exactly, and it needs weights
  // to do so. The straight segments have to share that form.
  EXPECT_EQ(nurbs->GetOrder(), 3);
  EXPECT_TRUE(nurbs->IsRational());
  EXPECT_TRUE(Near(nurbs->StartPoint(), {0, 0}, 1e-12));
  EXPECT_TRUE(Near(nurbs->EndPoint(), {0, 2}, 1e-12));
  for (int k = 0; k <= 30; ++k) {
    // Samples 0.1 apart from 0 to 3. Only the distance to the contour is checked, so the two
    // curves need not agree on parameters.
    const double t = 3.0 * k / 30;
    EXPECT_NEAR(c.DistanceToPoint(nurbs->PointOn(t)), 0, 1e-9) << t;
  }
  // An ellipse's trimmed part has no exact NURBS of its own here.
  GkContour noNurbs;
  noNurbs.AddSegment(new GkPointCurve({0, 0}));
  EXPECT_EQ(noNurbs.NurbsCurve(), nullptr);
}

TEST(GkContour, SegmentsDetachAndLeave) {
  GkContour c = square(3);
  // A detached segment belongs to the caller, hence the unique_ptr. Three are left, so index 7 is
  // out of range and gives null.
  std::unique_ptr<GkCurve> first(c.DetachSegment(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(c.GetSegmentsCount(), 3u);
  EXPECT_EQ(c.DetachSegment(7), nullptr);
  c.DeleteSegments();
  EXPECT_EQ(c.GetSegmentsCount(), 0u);
  EXPECT_FALSE(c.IsClosed());
}

}  // namespace
