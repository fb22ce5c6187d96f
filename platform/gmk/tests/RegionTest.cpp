// Regions: contours nested by containment, correct orientation, outer
// contours chained from loose curves, triangles that cover the region.
#include "support/Near.h"

#include <gmk/GkArc.h>
#include <gmk/GkIntersect.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/GkRegion.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using gmktest::Near;

namespace {

// Builds contours from segments and arcs, nests them into regions, triangulates these and chains
// loose curves into loops, comparing areas, counts and turning directions with values known from
// the shapes. The square and circle helpers supply closed contours for the region tests, and
// triangleArea sums what triangulation returns. Turning direction runs through it all: SetCorrect
// gives outer contours a positive signed area and holes a negative one. The last test covers the
// intersections of lines, arcs, contours and NURBS curves.
GkContour* square(double x, double y, double size, bool clockwise = false) {
  auto* c = new GkContour();
  // Listed counter-clockwise, so the signed area is positive unless Inverse is asked for.
  const GkCartPoint p[4] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
  for (int i = 0; i < 4; ++i)
    c->AddSegment(new GkLineSegment(p[i], p[(i + 1) % 4]));
  if (clockwise)
    c->Inverse();
  c->CheckClosed(Math::LengthEps);
  return c;
}

GkContour* circle(double x, double y, double r) {
  // A full circle is a single segment that closes on itself.
  auto* c = new GkContour(new GkArc({x, y}, r));
  c->CheckClosed(Math::LengthEps);
  return c;
}

double triangleArea(const GkPlanarGrid& grid) {
  double area = 0;
  for (std::size_t i = 0; i < grid.GetTrianglesCount(); ++i) {
    GkCartPoint a, b, c;
    EXPECT_TRUE(grid.GetTrianglePoints(i, a, b, c));
    const double signedArea = (b - a).Cross(c - a) / 2;
    // Each triangle has to turn counter-clockwise and have some area. Otherwise a reversed one
    // would cancel part of another in the sum and hide an error.
    EXPECT_GT(signedArea, 0);
    area += signedArea;
  }
  return area;
}

TEST(MakeRegions, ContoursNestBecomeOutersHolesAndIslands) {
  PArray<GkContour> contours;
  // The hole is added before the contour around it, so nesting has to come from containment and
  // not from the order given. The big square is at depth 0, this one at depth 1, and the island at
  // depth 2 starts a region again.
  contours.Add(square(2, 2, 6));      // a hole of the big square
  contours.Add(square(0, 0, 10));     // outer
  contours.Add(square(4, 4, 2));      // an island in the hole
  contours.Add(square(20, 0, 5));     // a region of its own
  contours.Add(circle(22.5, 2.5, 1)); // its hole
  auto* open = new GkContour(new GkLineSegment({50, 50}, {60, 60}));
  contours.Add(open);
  PArray<GkRegion> regions;
  ASSERT_TRUE(MakeRegions(contours, false, true, regions));
  ASSERT_EQ(regions.Count(), 3u);
  // Outer contours go first, the region around the hole before the island's.
  EXPECT_EQ(regions[0]->GetHolesCount(), 1u);
  EXPECT_NEAR(regions[0]->Area(), 100 - 36, 1e-9);
  // The circle has radius 1, so the loss described below is about 2/3 * 2 * PI * 1e-5 = 4.2e-5,
  // within the 1e-4 allowed.
  EXPECT_EQ(regions[1]->GetHolesCount(), 1u);
  // Stepped by the sag, a circle loses about two thirds of its length times the sag.
  EXPECT_NEAR(regions[1]->Area(1e-5), 25 - Math::PI, 1e-4);
  EXPECT_EQ(regions[2]->GetHolesCount(), 0u);
  EXPECT_NEAR(regions[2]->Area(), 4, 1e-9);
  // Correct: outer counter-clockwise, holes clockwise.
  for (const GkRegion* r : regions) {
    EXPECT_GT(r->GetOuter()->SignedArea(), 0);
    // Contour 0 is the outer one, so the holes start at 1.
    for (std::size_t h = 1; h < r->GetContoursCount(); ++h)
      EXPECT_LT(r->GetContour(h)->SignedArea(Math::visualSag), 0);
  }
  // What became a region left the array; the open contour stays.
  ASSERT_EQ(contours.Count(), 1u);
  EXPECT_EQ(contours[0], open);
  EXPECT_TRUE(regions[0]->Contains({1, 1}));
  // (3, 3) lies in the hole 2..8 but not in the island 4..6, so it belongs to no part of this
  // region.
  EXPECT_FALSE(regions[0]->Contains({3, 3}));
  EXPECT_TRUE(regions[0]->Contains({2, 3}));  // on the hole's border
}

TEST(GkRegion, SetCorrectRefusesWhatIsNoRegion) {
  // The outer contour starts clockwise and the hole counter-clockwise, so SetCorrect has to turn
  // both round.
  GkRegion good(square(0, 0, 10, true));
  good.AddHole(square(2, 2, 2));
  EXPECT_TRUE(good.SetCorrect());
  EXPECT_GT(good.GetOuter()->SignedArea(), 0);
  EXPECT_LT(good.GetContour(1)->SignedArea(), 0);

  GkRegion outside(square(0, 0, 10));
  outside.AddHole(square(20, 20, 2));
  EXPECT_FALSE(outside.SetCorrect());
  GkRegion crossing(square(0, 0, 10));
  // The hole spans 8..12 and crosses the outer border at 10.
  crossing.AddHole(square(8, 8, 4));
  EXPECT_FALSE(crossing.SetCorrect());
  GkRegion meetingHoles(square(0, 0, 10));
  meetingHoles.AddHole(square(1, 1, 4));
  // Both holes lie inside the outer square, but 1..5 and 3..7 overlap between 3 and 5, and that
  // alone must be refused.
  meetingHoles.AddHole(square(3, 3, 4));
  EXPECT_FALSE(meetingHoles.SetCorrect());
  auto* open = new GkContour(new GkLineSegment({0, 0}, {1, 1}));
  GkRegion notClosed(open);
  EXPECT_FALSE(notClosed.SetCorrect());
}

TEST(TriangulateRegion, TrianglesCoverTheRegionLessItsHoles) {
  const struct {
    const char* what;
    std::function<GkRegion*()> make;
    double area;
    double tolerance;
    // Straight-sided shapes need no sag; only the disc sets one, since its border has to be
    // stepped before it can be cut into triangles.
    double sag = 0;
  } cases[] = {
      {"square", [] { return new GkRegion(square(0, 0, 4)); }, 16, 1e-9},
      {"square with a hole",
       [] {
         auto* r = new GkRegion(square(0, 0, 10));
         r->AddHole(square(3, 3, 4));
         return r;
       },
       84, 1e-9},
      {"two holes",
       [] {
         auto* r = new GkRegion(square(0, 0, 10));
         r->AddHole(square(1, 1, 3));
         r->AddHole(square(6, 5, 2));
         return r;
       },
       100 - 9 - 4, 1e-9},
      {"disc", [] { return new GkRegion(circle(0, 0, 3)); }, Math::PI * 9, 1e-3, 1e-5},
      {"concave L",
       [] {
         auto* c = new GkContour();
         // The area is the 4 by 1 foot plus the 1 by 3 upright, 7 in all.
         const GkCartPoint p[6] = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
         for (int i = 0; i < 6; ++i)
           c->AddSegment(new GkLineSegment(p[i], p[(i + 1) % 6]));
         c->CheckClosed(Math::LengthEps);
         return new GkRegion(c);
       },
       7, 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<GkRegion> region(c.make());
    // The square helper makes the holes counter-clockwise like the outer contour, so the region is
    // put in order before it is triangulated.
    ASSERT_TRUE(region->SetCorrect());
    GkPlanarGrid grid;
    ASSERT_TRUE(TriangulateRegion(*region, grid, c.sag));
    EXPECT_NEAR(triangleArea(grid), c.area, c.tolerance);
    // Every triangle lies in the region.
    for (std::size_t i = 0; i < grid.GetTrianglesCount(); ++i) {
      GkCartPoint a, b, p;
      grid.GetTrianglePoints(i, a, b, p);
      // The total area alone would not show where the triangles lie. In the L, a triangle across
      // the notch from (4, 1) to (1, 4) and (1, 1) has its centre at (2, 2), outside the region.
      const GkCartPoint centre((a.x + b.x + p.x) / 3, (a.y + b.y + p.y) / 3);
      EXPECT_TRUE(region->Contains(centre, 1e-6)) << gmktest::text(centre);
    }
  }
  GkRegion empty;
  GkPlanarGrid grid;
  EXPECT_FALSE(TriangulateRegion(empty, grid, 0));
}

TEST(OuterContoursBuilder, LooseCurvesChainIntoLoops) {
  PArray<GkCurve> curves;
  // A square given in disorder, one side reversed; a circle inside it; a stray segment.
  curves.Add(new GkLineSegment({10, 0}, {10, 10}));
  curves.Add(new GkLineSegment({0, 0}, {10, 0}));
  // Followed round the loop, this side should run from (10, 10) to (0, 10), so the chain has to
  // take it backwards.
  curves.Add(new GkLineSegment({0, 10}, {10, 10}));
  curves.Add(new GkArc({5, 5}, 2));
  curves.Add(new GkLineSegment({0, 10}, {0, 0}));
  curves.Add(new GkLineSegment({30, 30}, {31, 31}));
  PArray<GkContour> outer;
  // With the last argument false only the square comes back: the circle lies inside it and the
  // stray segment closes no loop. With true, further down, the circle is returned as well.
  EXPECT_EQ(OuterContoursBuilder(curves, outer, 1e-5, false), 1);
  ASSERT_EQ(outer.Count(), 1u);
  EXPECT_EQ(outer[0]->GetSegmentsCount(), 4u);
  EXPECT_TRUE(outer[0]->IsClosed());
  EXPECT_TRUE(outer[0]->CheckConnection(1e-5));
  PArray<GkContour> all;
  EXPECT_EQ(OuterContoursBuilder(curves, all, 1e-5, true), 2);
  ASSERT_EQ(all.Count(), 2u);
  EXPECT_EQ(all[1]->GetSegmentsCount(), 1u);
  // The curves stay the caller's.
  EXPECT_EQ(curves.Count(), 6u);
}

TEST(Intersections, LinesCirclesAndCurvesCross) {
  SArray<GkIntersectPoint> points;
  EXPECT_EQ(LineLine(GkLine({0, 0}, GkVector(1, 1)), GkLine({0, 2}, GkVector(1, -1)), points), 1);
  EXPECT_TRUE(Near(points[0].point, {1, 1}, 1e-12));
  EXPECT_EQ(LineLine(GkLine({0, 0}, GkVector(1, 0)), GkLine({0, 1}, GkVector(-1, 0)), points), 0);
  // Lines that coincide give no point, just like parallel ones.
  EXPECT_EQ(LineLine(GkLine({0, 0}, GkVector(1, 0)), GkLine({5, 0}, GkVector(1, 0)), points), 0);

  const GkArc circle({0, 0}, 5);
  // At height 3 a circle of radius 5 is met at x = -4 and 4, listed in the order the line runs.
  EXPECT_EQ(LineCircle(GkLine({-10, 3}, GkVector(1, 0)), circle, points), 2);
  EXPECT_TRUE(Near(points[0].point, {-4, 3}, 1e-12));
  EXPECT_TRUE(Near(points[1].point, {4, 3}, 1e-12));
  EXPECT_EQ(LineCircle(GkLine({-10, 5}, GkVector(1, 0)), circle, points), 1);
  // The same array serves every call and is filled afresh, so index 0 now holds the tangent point
  // and not the earlier crossing.
  EXPECT_EQ(points[0].type, ipt_Tangent);
  EXPECT_EQ(LineCircle(GkLine({-10, 6}, GkVector(1, 0)), circle, points), 0);
  // An arc meets only within its range.
  const GkArc upper(GkPlacement(), 5, 5, 0, Math::PI);
  // The whole circle would be met at (0, -5) as well, but the arc covers only the upper half.
  EXPECT_EQ(LineCircle(GkLine({0, -10}, GkVector(0, 1)), upper, points), 1);
  EXPECT_TRUE(Near(points[0].point, {0, 5}, 1e-12));

  // Segments end; a contour is taken segment by segment.
  EXPECT_EQ(IntersectTwoCurves(GkLineSegment({0, 0}, {1, 1}), GkLineSegment({2, 0}, {3, -1}), points, true,
                               Math::LengthEps, true),
            0);
  // The same pair without the limit of their ends: the carrying lines meet at (1, 1), which lies
  // beyond the second segment.
  EXPECT_EQ(IntersectTwoCurves(GkLineSegment({0, 0}, {1, 1}), GkLineSegment({2, 0}, {3, -1}), points, false,
                               Math::LengthEps, true),
            1);
  std::unique_ptr<GkContour> box(square(0, 0, 4));
  // The segment leaves the box at (4, 2.67) and enters at (0, 1.33). The whole part of t1 is the
  // side's index and the rest the share of that side: the right side runs up, 2.67 / 4, and the
  // left side runs down, (4 - 1.33) / 4. The results follow the contour, so the right side comes
  // first.
  EXPECT_EQ(IntersectTwoCurves(*box, GkLineSegment({-1, 1}, {5, 3}), points, true, Math::LengthEps, true), 2);
  // Through the right side two thirds up, the left side a third up: parameters on the contour.
  EXPECT_NEAR(points[0].t1, 1 + 2.0 / 3, 1e-9);
  EXPECT_NEAR(points[1].t1, 3 + 2.0 / 3, 1e-9);
  // A NURBS curve and a line, found on the steps and refined.
  std::unique_ptr<GkNurbs> parabola(GkNurbs::Create(3, {{0, 0}, {1, 2}, {2, 0}}, false));
  EXPECT_EQ(IntersectTwoCurves(*parabola, GkLine({0, 0.5}, GkVector(1, 0)), points, true, 1e-9, true), 2);
  for (const GkIntersectPoint& p : points) {
    EXPECT_NEAR(p.point.y, 0.5, 1e-9);
    // The parameter has to lead back to the reported point, so both results of the refinement must
    // agree.
    EXPECT_TRUE(Near(parabola->PointOn(p.t1), p.point, 1e-9));
  }
  // The sign tells the side as seen along the line: 1 on the left, -1 on the right, 0 on the line
  // within the tolerance.
  EXPECT_EQ(PointRelative(GkLine({0, 0}, GkVector(1, 0)), {3, 2}, 1e-9), 1);
  EXPECT_EQ(PointRelative(GkLine({0, 0}, GkVector(1, 0)), {3, -2}, 1e-9), -1);
  EXPECT_EQ(PointRelative(GkLine({0, 0}, GkVector(1, 0)), {3, 0}, 1e-9), 0);
}

}  // namespace
