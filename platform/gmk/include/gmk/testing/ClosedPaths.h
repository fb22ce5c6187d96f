// Closed planar paths whose offsets are known by hand, for the tests of the
// kernel's wire-frame offset and of its users: the paths, the edges their
// offsets come out as, and a comparison of a wire frame with those edges.
#pragma once

#include <gmk/GkCurves3D.h>
#include <gmk/GkWireFrame.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace gmk {
namespace testing {

// A segment (radius 0) or an arc of the radius about the centre.
struct ExpectedEdge {
  GkCartPoint3D from, to;
  double radius;
  GkCartPoint3D centre;
};

inline ExpectedEdge Segment(const GkCartPoint3D& from, const GkCartPoint3D& to) { return {from, to, 0, {}}; }

inline ExpectedEdge Arc(const GkCartPoint3D& from, const GkCartPoint3D& to, double radius,
                        const GkCartPoint3D& centre) {
  return {from, to, radius, centre};
}

using Path = std::vector<std::shared_ptr<const GkCurve3D>>;

// The closed polygon through the corners, from the first.
inline Path PolygonPath(const std::vector<GkCartPoint3D>& corners) {
  Path path;
  for (std::size_t i = 0; i < corners.size(); ++i)
    path.push_back(std::make_shared<GkLineSegment3D>(corners[i], corners[(i + 1) % corners.size()]));
  return path;
}

// The square 0..10 on z = 0, counter-clockwise seen from above, from the origin.
inline Path SquarePath() { return PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}); }

// The arc of `radius` about the centre, counter-clockwise about z from the
// direction `from` through the angle.
inline std::shared_ptr<GkArc3D> ArcAbout(const GkCartPoint3D& centre, double radius, const GkVector3D& from,
                                         double angle) {
  return std::make_shared<GkArc3D>(GkPlacement3D(centre, GkVector3D(0, 0, 1), from, false), radius, radius, angle);
}

// The circle of radius 5 about the origin on z = 0 as two half arcs, from (5, 0, 0).
inline Path HalfArcsPath() {
  const double pi = std::acos(-1.0);
  return {ArcAbout({0, 0, 0}, 5, {1, 0, 0}, pi), ArcAbout({0, 0, 0}, 5, {-1, 0, 0}, pi)};
}

// The L of two arms 4 wide, counter-clockwise from the origin: (0, 0)
// (10, 0) (10, 4) (4, 4) (4, 10) (0, 10).
inline Path LPath() { return PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {4, 4, 0}, {4, 10, 0}, {0, 10, 0}}); }

// A path that crosses itself at (5, 5): (0, 0) (10, 10) (10, 0) (0, 10).
inline Path BowTiePath() { return PolygonPath({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}); }

// The half disc over (0, 0)-(10, 0): that segment and the arc of radius 5
// about (5, 0) back over (5, 5), counter-clockwise; from the arc's start
// (10, 0) with `arcFirst`.
inline Path HalfDiscPath(bool arcFirst) {
  const double pi = std::acos(-1.0);
  Path path{std::make_shared<GkLineSegment3D>(GkCartPoint3D(0, 0, 0), GkCartPoint3D(10, 0, 0)),
            ArcAbout({5, 0, 0}, 5, {1, 0, 0}, pi)};
  if (arcFirst)
    std::swap(path[0], path[1]);
  return path;
}

// The lens where the discs of radius 5 about (-3, 0) and (3, 0) overlap:
// the arc about (-3, 0) from (0, -4) to (0, 4), the arc about (3, 0) back.
inline Path LensPath() {
  const double sweep = 2 * std::atan2(0.8, 0.6);
  return {ArcAbout({-3, 0, 0}, 5, {0.6, -0.8, 0}, sweep), ArcAbout({3, 0, 0}, 5, {-0.6, 0.8, 0}, sweep)};
}

inline GkWireFrame WireOf(const Path& path) {
  GkWireFrame wire;
  for (const auto& piece : path)
    wire.AddEdge(*piece, true, nullptr);
  return wire;
}

// The closed polygon through the corners.
inline std::vector<ExpectedEdge> Polygon(const std::vector<GkCartPoint3D>& corners) {
  std::vector<ExpectedEdge> edges;
  for (std::size_t i = 0; i < corners.size(); ++i)
    edges.push_back(Segment(corners[i], corners[(i + 1) % corners.size()]));
  return edges;
}

// The square moved out by 1 with sharp corners: the square -1..11.
inline std::vector<ExpectedEdge> SquareGrownSharp() { return Polygon({{-1, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}}); }

// The square moved in by 1, its sides cut where they cross: the square 1..9.
inline std::vector<ExpectedEdge> SquareShrunk() { return Polygon({{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}); }

// The square moved out by 1 with round corners: its sides, and quarter arcs
// of radius 1 about its corners between them.
inline std::vector<ExpectedEdge> SquareGrownRound() {
  return {Segment({0, -1, 0}, {10, -1, 0}), Arc({10, -1, 0}, {11, 0, 0}, 1, {10, 0, 0}),
          Segment({11, 0, 0}, {11, 10, 0}), Arc({11, 10, 0}, {10, 11, 0}, 1, {10, 10, 0}),
          Segment({10, 11, 0}, {0, 11, 0}), Arc({0, 11, 0}, {-1, 10, 0}, 1, {0, 10, 0}),
          Segment({-1, 10, 0}, {-1, 0, 0}), Arc({-1, 0, 0}, {0, -1, 0}, 1, {0, 0, 0})};
}

// The two half arcs moved out by 2: the circle of radius 7 in two halves.
inline std::vector<ExpectedEdge> CircleOfSeven() {
  return {Arc({7, 0, 0}, {-7, 0, 0}, 7, {0, 0, 0}), Arc({-7, 0, 0}, {7, 0, 0}, 7, {0, 0, 0})};
}

// The L moved in by 1.9 with sharp corners: its arms 0.2 wide.
inline std::vector<ExpectedEdge> LShrunkSharp() {
  return Polygon({{1.9, 1.9, 0}, {8.1, 1.9, 0}, {8.1, 2.1, 0}, {2.1, 2.1, 0}, {2.1, 8.1, 0}, {1.9, 8.1, 0}});
}

// The L moved in by 2.2 with round corners: its arms are gone, and what is
// left in its corner is the segment y = 2.2, the arc of radius 2.2 about
// its inner corner (4, 4) and the segment x = 2.2.
inline std::vector<ExpectedEdge> LCornerLeft() {
  const double end = 4 - std::sqrt(2.2 * 2.2 - 1.8 * 1.8);
  return {Segment({2.2, 2.2, 0}, {end, 2.2, 0}), Arc({end, 2.2, 0}, {2.2, end, 0}, 2.2, {4, 4, 0}),
          Segment({2.2, end, 0}, {2.2, 2.2, 0})};
}

// The half disc moved in by 1: the segment y = 1 and the arc of radius 4
// about (5, 0) between their crossings at x = 5 ∓ √15, from the arc with
// `arcFirst`.
inline std::vector<ExpectedEdge> HalfDiscShrunk(bool arcFirst) {
  const double r = std::sqrt(15.0);
  const ExpectedEdge chord = Segment({5 - r, 1, 0}, {5 + r, 1, 0});
  const ExpectedEdge arc = Arc({5 + r, 1, 0}, {5 - r, 1, 0}, 4, {5, 0, 0});
  return arcFirst ? std::vector<ExpectedEdge>{arc, chord} : std::vector<ExpectedEdge>{chord, arc};
}

// The lens moved in by 0.6: the arcs of radius 4.4 between (0, ∓√10.36).
inline std::vector<ExpectedEdge> LensShrunk() {
  const double y = std::sqrt(4.4 * 4.4 - 9);
  return {Arc({0, -y, 0}, {0, y, 0}, 4.4, {-3, 0, 0}), Arc({0, y, 0}, {0, -y, 0}, 4.4, {3, 0, 0})};
}

// Empty when the wire frame has the edges expected in their order (the
// kinds, their ends, every point of an arc at its radius) and closes;
// otherwise what differs.
inline std::string EdgesDiffer(const GkWireFrame& wire, const std::vector<ExpectedEdge>& expected,
                               double eps = 1e-7) {
  std::ostringstream out;
  const auto at = [](const GkCartPoint3D& p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return s.str();
  };
  if (wire.EdgeCount() != expected.size()) {
    out << wire.EdgeCount() << " edges, not " << expected.size();
    return out.str();
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const GkCurve3D& curve = *wire.GetEdge(i).curve;
    const ExpectedEdge& e = expected[i];
    if (!curve.StartPoint().IsEqual(e.from, eps) || !curve.EndPoint().IsEqual(e.to, eps))
      out << "edge " << i << " runs from " << at(curve.StartPoint()) << " to " << at(curve.EndPoint()) << "; ";
    if (e.radius == 0) {
      if (dynamic_cast<const GkLineSegment3D*>(&curve) == nullptr)
        out << "edge " << i << " is no segment; ";
      continue;
    }
    const auto* arc = dynamic_cast<const GkArc3D*>(&curve);
    if (arc == nullptr || !arc->GetCenter().IsEqual(e.centre, eps) || std::fabs(arc->GetRadius1() - e.radius) > eps) {
      out << "edge " << i << " is no arc of radius " << e.radius << " about " << at(e.centre) << "; ";
      continue;
    }
    for (int k = 0; k <= 16; ++k) {
      const GkCartPoint3D p = curve.PointOn(curve.GetTMin() + (curve.GetTMax() - curve.GetTMin()) * k / 16);
      if (std::fabs(p.DistanceTo(e.centre) - e.radius) > eps) {
        out << "edge " << i << " leaves its circle at " << at(p) << "; ";
        break;
      }
    }
  }
  if (!expected.empty() && !wire.GetEdge(wire.EdgeCount() - 1).curve->EndPoint().IsEqual(wire.GetEdge(0).curve->StartPoint(), eps))
    out << "it does not close; ";
  if (wire.GetPartsCount() != 1)
    out << wire.GetPartsCount() << " parts; ";
  return out.str();
}

}  // namespace testing
}  // namespace gmk
