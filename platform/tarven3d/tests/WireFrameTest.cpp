// The 3D core's self-intersection test of a path's wire frame, computed:
// pieces that cross or touch anywhere but where one runs into the next.
#include <tarven3d/core/WireFrame.h>

#include <gmk/GkCurves3D.h>
#include <gmk/Math.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Builds wires from segments, arcs, polylines and contours and checks what
// m3dutil::WireFrameSelfIntersection answers for them. A table pairs each wire with the points
// where it should meet itself, and one loop runs them all, comparing both the returned code and
// the reported points. A second test covers the code that can be set to answer in place of the
// computed one. That setting outlives a single call, so the fixture clears it around each test.
constexpr double kPi = 3.14159265358979323846;

using Pieces = std::vector<std::shared_ptr<const GkCurve3D>>;

// Equal ends are allowed and give a segment of no length, which the cases with a corner given
// twice depend on.
std::shared_ptr<const GkCurve3D> segment(const GkCartPoint3D& a, const GkCartPoint3D& b) {
  return std::make_shared<GkLineSegment3D>(a, b);
}

// The arc of `radius` about the centre, counter-clockwise about z from the
// direction `from` through the angle.
std::shared_ptr<const GkCurve3D> arc(const GkCartPoint3D& centre, double radius, const GkVector3D& from, double angle,
                                     const GkVector3D& normal = {0, 0, 1}) {
  // The same radius is passed for both axes, which makes the arc circular; `from` is the
  // placement's x direction, where the angle starts.
  return std::make_shared<GkArc3D>(GkPlacement3D(centre, normal, from, false), radius, radius, angle);
}

// An open path of n corners gives n - 1 pieces; a closed one adds the piece from the last corner
// back to the first, which the modulo picks. Two corners closed therefore give two pieces over the
// same stretch, there and back. No corners give no pieces.
Pieces polygon(const std::vector<GkCartPoint3D>& corners, bool closed = true) {
  Pieces pieces;
  for (std::size_t i = 0; i + 1 < corners.size() || (closed && i < corners.size()); ++i)
    pieces.push_back(segment(corners[i], corners[(i + 1) % corners.size()]));
  return pieces;
}

// The corners are listed without repeating the first at the end; the polyline itself is created
// closed.
GkPolyline3D polyline(const std::vector<GkCartPoint3D>& corners) {
  SArray<GkCartPoint3D> points;
  for (const GkCartPoint3D& p : corners)
    points.Add(p);
  return GkPolyline3D(points, true);
}

class SelfIntersection : public ::testing::Test {
 protected:
  // Cleared before as well as after, so a code left set by a test outside this fixture cannot
  // answer for the computation here.
  void SetUp() override { m3dutil::ClearSelfIntersectionCode(); }
  void TearDown() override { m3dutil::ClearSelfIntersectionCode(); }
};

TEST_F(SelfIntersection, PiecesThatCrossOrTouchAwayFromTheirJointsAreFound) {
  struct Case {
    const char* name;
    // Fills an empty wire when the case is run, so a case can add loose pieces, a polyline or a
    // whole contour as it needs.
    std::function<void(GkWireFrame&)> wire;
    std::vector<GkCartPoint3D> where;  // none: the wire does not cross itself
  };
  const auto edges = [](const Pieces& pieces) {
    // The pieces are captured by value because the vector passed in is usually a temporary, gone
    // long before the case runs.
    return [pieces](GkWireFrame& wire) {
      for (const auto& piece : pieces)
        wire.AddEdge(*piece, true, nullptr);
    };
  };
  // The tolerance the touching cases straddle: an end 0.5 eps from the start piece must be found,
  // one 2 eps away must not. It also bounds how far a reported point may lie from the expected
  // one.
  const double eps = Math::LengthEps;
  // A circle of 2,048 sides, and the same with two corners in turn taken
  // the other way round: the sides before and after them then cross on
  // the line halfway between the two, as far from the centre as they lie
  // divided by the cosine of half a step.
  std::vector<GkCartPoint3D> circle;
  const double step = 2 * kPi / 2048;
  for (int i = 0; i < 2048; ++i)
    circle.emplace_back(10 * std::cos(step * i), 10 * std::sin(step * i), 0);
  std::vector<GkCartPoint3D> swapped = circle;
  std::swap(swapped[1024], swapped[1025]);
  // The side before the swap now spans two steps, so its middle lies 10 * cos(step) from the
  // centre. The crossing is half a step round from that middle, hence the division; the result is
  // about 9.99996, just inside the circle.
  const double out = 10 * std::cos(step) / std::cos(step / 2);
  const GkCartPoint3D crossing(out * std::cos(kPi + step / 2), out * std::sin(kPi + step / 2), 0);
  // Pieces that follow each other may share their joint, and in a closed wire so may the last and
  // the first. Any other contact counts, even at a corner: the two loops meet at (5, 5, 0), where
  // pieces that are not neighbours touch. For the standing arc, a turn of a from +y about x
  // reaches (2, cos a, 1 + sin a), so 1.5 pi gives (2, 0, 0), and the extra 0.5 carries it past
  // the segment instead of ending on it.
  const Case cases[] = {
      {"a bow tie", edges(polygon({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}})), {{5, 5, 0}}},
      {"a square", edges(polygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}})), {}},
      {"an L", edges(polygon({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {4, 4, 0}, {4, 10, 0}, {0, 10, 0}})), {}},
      {"a circle of two half arcs", edges({arc({0, 0, 0}, 5, {1, 0, 0}, kPi), arc({0, 0, 0}, 5, {-1, 0, 0}, kPi)}), {}},
      {"a half disc, its arc and chord meeting at both ends",
       edges({segment({0, 0, 0}, {10, 0, 0}), arc({5, 0, 0}, 5, {1, 0, 0}, kPi)}), {}},
      {"two loops through one corner", edges(polygon({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}, {10, 10, 0}, {5, 5, 0}, {0, 10, 0}})),
       {{5, 5, 0}}},
      // A stretch two pieces share, from its ends.
      {"a path folding back on itself", edges(polygon({{0, 0, 0}, {10, 0, 0}, {6, 0, 0}}, false)), {{6, 0, 0}, {10, 0, 0}}},
      {"a closed path there and back", edges(polygon({{0, 0, 0}, {10, 0, 0}})), {{0, 0, 0}, {10, 0, 0}}},
      // Two whole circles, each from the point they touch at.
      {"a figure eight", edges({arc({-5, 0, 0}, 5, {1, 0, 0}, 2 * kPi), arc({5, 0, 0}, 5, {-1, 0, 0}, 2 * kPi)}),
       {{0, 0, 0}}},
      {"an open path whose end touches its start piece", edges(polygon({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {5, 0.5 * eps, 0}}, false)),
       {{5, 0, 0}}},
      {"an open path whose end stops short of its start piece",
       edges(polygon({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {5, 2 * eps, 0}}, false)), {}},
      // The arc about (2, 0, 1) in the plane x = 2 comes down through (2, 0, 0).
      {"a segment through an arc standing across it",
       edges({segment({-5, 0, 0}, {5, 0, 0}), segment({5, 0, 0}, {2, 1, 1}),
              arc({2, 0, 1}, 1, {0, 1, 0}, 1.5 * kPi + 0.5, {1, 0, 0})}),
       {{2, 0, 0}}},
      {"skew segments passing each other", edges({segment({0, 0, 0}, {10, 0, 0}), segment({10, 0, 0}, {10, 5, 1e-3}),
                                                  segment({10, 5, 1e-3}, {5, -5, 1e-3})}),
       {}},
      {"a contour edge run backwards that crosses itself",
       [](GkWireFrame& wire) {
         // The whole bow tie goes in as one edge, so the crossing lies between segments within an
         // edge. The pieces are shared and const, so the contour is given duplicates.
         GkContour3D bowTie;
         for (const auto& piece : polygon({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}))
           bowTie.AddSegment(piece->Duplicate());
         wire.AddEdge(bowTie, false, nullptr);
       },
       {{5, 5, 0}}},
      {"a whole circle", edges({arc({0, 0, 0}, 5, {1, 0, 0}, 2 * kPi)}), {}},
      {"a circle of many sides", edges(polygon(circle)), {}},
      // A polyline edge is its sides.
      {"a closed polyline of many sides", [&](GkWireFrame& wire) { wire.AddEdge(polyline(circle), true, nullptr); }, {}},
      {"a closed polyline that crosses itself",
       [&](GkWireFrame& wire) { wire.AddEdge(polyline({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}), true, nullptr); },
       {{5, 5, 0}}},
      {"a circle of many sides with two corners in turn swapped", edges(polygon(swapped)), {crossing}},
      // A point given twice is no piece: the wire runs on through it.
      {"a square with a corner given twice",
       edges(polygon({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}})), {}},
      {"a square with a point along a side given twice",
       edges(polygon({{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}})), {}},
      {"a square whose first corner is given again at its end",
       edges(polygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}})), {}},
      {"a closed polyline with a corner given twice",
       [](GkWireFrame& wire) {
         wire.AddEdge(polyline({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), true, nullptr);
       },
       {}},
      {"a contour with a corner given twice, run backwards",
       [](GkWireFrame& wire) {
         GkContour3D square;
         for (const auto& piece : polygon({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}))
           square.AddSegment(piece->Duplicate());
         wire.AddEdge(square, false, nullptr);
       },
       {}},
      {"a bow tie with a corner given twice", edges(polygon({{0, 0, 0}, {10, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}})),
       {{5, 5, 0}}},
  };
  for (const Case& c : cases) {
    // A fresh wire for each case, so no edges carry over from the one before.
    GkWireFrame wire;
    c.wire(wire);
    SArray<GkCartPoint3D> points;
    const int code = m3dutil::WireFrameSelfIntersection(&wire, &points, VersionContainer(), false);
    // The code depends only on whether the wire meets itself: 71 if it does anywhere, 0 if not.
    EXPECT_EQ(code, c.where.empty() ? 0 : 71) << c.name;
    // Where pieces meet is reported, each point by the pieces meeting there.
    const auto near = [&](const GkCartPoint3D& p, const GkCartPoint3D& q) { return p.IsEqual(q, eps); };
    // No point may be reported that was not expected. With an empty `where` nothing can match, so
    // a clean wire must report no points at all.
    for (const GkCartPoint3D& p : points)
      EXPECT_TRUE(std::any_of(c.where.begin(), c.where.end(), [&](const GkCartPoint3D& w) { return near(p, w); }))
          << c.name << " at " << p.x << "," << p.y << "," << p.z;
    // The other direction: no expected point may be missing. The counts are not compared, so a
    // point reported more than once passes.
    for (const GkCartPoint3D& w : c.where)
      EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const GkCartPoint3D& p) { return near(p, w); }))
          << c.name << " misses " << w.x << "," << w.y << "," << w.z;
  }
  // No wire at all counts as one without crossings, and the points may be left out.
  EXPECT_EQ(m3dutil::WireFrameSelfIntersection(nullptr, nullptr, VersionContainer(), false), 0);
}

// Each forced code differs from what its wire computes, 0 for the crossing bow tie and 33 for the
// plain square, so an answer that was really computed would show.
TEST_F(SelfIntersection, ACodeATestSetsAnswersUntilItIsCleared) {
  GkWireFrame bowTie, square;
  for (const auto& piece : polygon({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}))
    bowTie.AddEdge(*piece, true, nullptr);
  for (const auto& piece : polygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}))
    square.AddEdge(*piece, true, nullptr);
  // The counter runs on across tests, so only the difference from here is checked.
  const long calls = m3dutil::SelfIntersectionCalls();
  // Zero is a code like any other here: setting it does not mean that none is set.
  m3dutil::SetSelfIntersectionCode(0);
  EXPECT_EQ(m3dutil::WireFrameSelfIntersection(&bowTie, nullptr, VersionContainer(), false), 0);
  m3dutil::SetSelfIntersectionCode(33);
  EXPECT_EQ(m3dutil::WireFrameSelfIntersection(&square, nullptr, VersionContainer(), false), 33);
  m3dutil::ClearSelfIntersectionCode();
  EXPECT_EQ(m3dutil::WireFrameSelfIntersection(&bowTie, nullptr, VersionContainer(), false), 71);
  EXPECT_EQ(m3dutil::WireFrameSelfIntersection(&square, nullptr, VersionContainer(), false), 0);
  // Forced and computed answers both count as calls, two of each.
  EXPECT_EQ(m3dutil::SelfIntersectionCalls(), calls + 4);
}

}  // namespace
