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

// The square 0..10 on z = 0, counter-clockwise seen from above, from the origin.
inline Path SquarePath() {
  const GkCartPoint3D c[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  Path path;
  for (int i = 0; i < 4; ++i)
    path.push_back(std::make_shared<GkLineSegment3D>(c[i], c[(i + 1) % 4]));
  return path;
}

// The circle of radius 5 about the origin on z = 0 as two half arcs, from (5, 0, 0).
inline Path HalfArcsPath() {
  const double pi = std::acos(-1.0);
  const GkPlacement3D right(GkCartPoint3D(), GkVector3D(0, 0, 1), GkVector3D(1, 0, 0), false);
  const GkPlacement3D left(GkCartPoint3D(), GkVector3D(0, 0, 1), GkVector3D(-1, 0, 0), false);
  return {std::make_shared<GkArc3D>(right, 5, 5, pi), std::make_shared<GkArc3D>(left, 5, 5, pi)};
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
