// Planar paths on z = 0 for the tests of the kernel's wire-frame offset and
// of its users: closed ones (polygons, arcs and their mixtures) and open
// ones, each a list of pieces in their run.
#pragma once

#include <gmk/GkCurves3D.h>
#include <gmk/GkWireFrame.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace gmk {
namespace testing {

using Path = std::vector<std::shared_ptr<const GkCurve3D>>;

// The polygon through the corners, from the first; closed unless asked.
inline Path PolygonPath(const std::vector<GkCartPoint3D>& corners, bool closed = true) {
  Path path;
  for (std::size_t i = 0; i + 1 < corners.size() || (closed && i < corners.size()); ++i)
    path.push_back(std::make_shared<GkLineSegment3D>(corners[i], corners[(i + 1) % corners.size()]));
  return path;
}

// The square 0..10, counter-clockwise seen from above, from the origin.
inline Path SquarePath() { return PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}); }

// The regular polygon of `sides` about the origin with its corners on the
// circle of `radius`, counter-clockwise from (radius, 0).
inline Path RegularPath(int sides, double radius) {
  const double pi = std::acos(-1.0);
  std::vector<GkCartPoint3D> corners;
  for (int i = 0; i < sides; ++i)
    corners.emplace_back(radius * std::cos(2 * pi * i / sides), radius * std::sin(2 * pi * i / sides), 0);
  return PolygonPath(corners);
}

// A star of random radii: `corners` corners at even angles about the origin,
// counter-clockwise from the x axis, each at a radius drawn from
// [rMin, rMax]; closed, or open from the first corner to the last. With
// `arcs` about half of the sides, drawn by the seed, are arcs bulging by a
// random angle (`GkArc3D::Init`) instead of segments.
inline Path StarPath(int corners, unsigned seed, bool closed = true, double rMin = 1, double rMax = 10,
                     bool arcs = true) {
  const double pi = std::acos(-1.0);
  std::mt19937 random(seed * 7919 + unsigned(corners));
  std::uniform_real_distribution<double> radius(rMin, rMax), bend(-0.9, 0.9), toss(0, 1);
  std::vector<GkCartPoint3D> at;
  for (int i = 0; i < corners; ++i) {
    const double a = 2 * pi * i / corners, r = radius(random);
    at.emplace_back(r * std::cos(a), r * std::sin(a), 0);
  }
  if (!arcs)
    return PolygonPath(at, closed);
  Path path;
  for (int i = 0; i < corners - (closed ? 0 : 1); ++i) {
    const GkCartPoint3D& from = at[std::size_t(i)];
    const GkCartPoint3D& to = at[std::size_t(i + 1) % at.size()];
    auto arc = std::make_shared<GkArc3D>();
    if (toss(random) < 0.5 && arc->Init(bend(random), from, to, GkVector3D(0, 0, 1)))
      path.push_back(arc);
    else
      path.push_back(std::make_shared<GkLineSegment3D>(from, to));
  }
  return path;
}

// The arc of `radius` about the centre, counter-clockwise about z from the
// direction `from` through the angle (clockwise for a negative angle).
inline std::shared_ptr<GkArc3D> ArcAbout(const GkCartPoint3D& centre, double radius, const GkVector3D& from,
                                         double angle) {
  GkVector3D normal(0, 0, angle < 0 ? -1 : 1);
  return std::make_shared<GkArc3D>(GkPlacement3D(centre, normal, from, false), radius, radius, std::fabs(angle));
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

// The rectangle 0..width by 0..height with its corners rounded by arcs of
// `radius` (none for 0), counter-clockwise from (radius, 0).
inline Path RoundedRectanglePath(double width, double height, double radius) {
  if (radius <= 0)
    return PolygonPath({{0, 0, 0}, {width, 0, 0}, {width, height, 0}, {0, height, 0}});
  const double pi = std::acos(-1.0), r = radius;
  const auto side = [](const GkCartPoint3D& a, const GkCartPoint3D& b) -> std::shared_ptr<const GkCurve3D> {
    return std::make_shared<GkLineSegment3D>(a, b);
  };
  Path path;
  if (width > 2 * r)
    path.push_back(side({r, 0, 0}, {width - r, 0, 0}));
  path.push_back(ArcAbout({width - r, r, 0}, r, {0, -1, 0}, pi / 2));
  if (height > 2 * r)
    path.push_back(side({width, r, 0}, {width, height - r, 0}));
  path.push_back(ArcAbout({width - r, height - r, 0}, r, {1, 0, 0}, pi / 2));
  if (width > 2 * r)
    path.push_back(side({width - r, height, 0}, {r, height, 0}));
  path.push_back(ArcAbout({r, height - r, 0}, r, {0, 1, 0}, pi / 2));
  if (height > 2 * r)
    path.push_back(side({0, height - r, 0}, {0, r, 0}));
  path.push_back(ArcAbout({r, r, 0}, r, {-1, 0, 0}, pi / 2));
  return path;
}

// The ellipse of half axes 5 along x and 3 along y about the origin,
// counter-clockwise from (5, 0), cut into `pieces` equal spans of its
// parameter.
inline Path EllipsePath(int pieces) {
  const double pi = std::acos(-1.0);
  const GkArc3D whole(GkPlacement3D(GkCartPoint3D(0, 0, 0), GkVector3D(0, 0, 1), GkVector3D(1, 0, 0), false), 5, 3,
                      2 * pi);
  if (pieces <= 1)
    return {std::make_shared<GkArc3D>(whole)};
  Path path;
  for (int k = 0; k < pieces; ++k)
    path.emplace_back(whole.Trimmed(2 * pi * k / pieces, 2 * pi * (k + 1) / pieces));
  return path;
}

// The open zigzag (0, 0) (2, 4) (4, 0) (6, 4) (8, 0).
inline Path ZigzagPath() { return PolygonPath({{0, 0, 0}, {2, 4, 0}, {4, 0, 0}, {6, 4, 0}, {8, 0, 0}}, false); }

// A hexagon of uneven sides, counter-clockwise from (8.795138, 0): moved in
// by 4.47611 the sharp offset is the quadrilateral its mitres leave.
inline Path HexagonPath() {
  return PolygonPath({{8.795138, 0, 0}, {3.461002, 5.994632, 0}, {-4.857344, 8.413167, 0}, {-4.747907, 0, 0},
                      {-3.726604, -6.454667, 0}, {1.727908, -2.992824, 0}});
}

// A comb, counter-clockwise from the origin: a base 2 high and ten teeth 1
// wide and 6 high on it, 2 apart, the base running `beyond` past the outer
// teeth (0..28 by 0..2 when it runs no farther).
inline Path CombPath(double beyond = 0) {
  const double length = 28 + 2 * beyond;
  std::vector<GkCartPoint3D> corners{{0, 0, 0}, {length, 0, 0}};
  if (beyond > 0)
    corners.emplace_back(length, 2, 0);
  for (int tooth = 9; tooth >= 0; --tooth) {
    const double x = beyond + 3 * tooth;
    if (tooth != 9 || beyond > 0)
      corners.emplace_back(x + 1, 2, 0);
    corners.emplace_back(x + 1, 8, 0);
    corners.emplace_back(x, 8, 0);
    if (tooth != 0 || beyond > 0)
      corners.emplace_back(x, 2, 0);
  }
  if (beyond > 0)
    corners.emplace_back(0, 2, 0);
  return PolygonPath(corners);
}

// The rectangle 0..10 by 0..2 with one tooth 1 wide and 6 high on it over
// 5..6, counter-clockwise from the origin.
inline Path ToothedRectanglePath() {
  return PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {6, 2, 0}, {6, 8, 0}, {5, 8, 0}, {5, 2, 0}, {0, 2, 0}});
}

// `squares` squares of side 2 on 0..2 in y, 1 apart, joined by a spine 0.6
// high through their middles, counter-clockwise from the origin: each
// square's sides but the outer ones are cut where the spine meets them.
inline Path SquaresOnASpinePath(int squares) {
  std::vector<GkCartPoint3D> corners{{0, 0, 0}};
  for (int k = 0; k < squares; ++k) {
    const double x = 3 * k;
    if (k > 0)
      corners.emplace_back(x, 0, 0);
    corners.emplace_back(x + 2, 0, 0);
    if (k + 1 < squares)
      corners.insert(corners.end(), {{x + 2, 0.7, 0}, {x + 3, 0.7, 0}});
  }
  for (int k = squares - 1; k >= 0; --k) {
    const double x = 3 * k;
    corners.insert(corners.end(), {{x + 2, 2, 0}, {x, 2, 0}});
    if (k > 0)
      corners.insert(corners.end(), {{x, 1.3, 0}, {x - 1, 1.3, 0}});
  }
  return PolygonPath(corners);
}

// The rectangle 0..10 by 0..6 with the notch 4..6 by 0..1 in its bottom
// side, counter-clockwise from the origin.
inline Path NotchedRectanglePath() {
  return PolygonPath({{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {6, 1, 0}, {6, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}});
}

// The square 0..10 with a spike of no width from (10, 5) out to (15, 5)
// and back, counter-clockwise from the origin.
inline Path SpikedSquarePath() {
  return PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {15, 5, 0}, {10, 5, 0}, {10, 10, 0}, {0, 10, 0}});
}

// The open U: (0, 0) to (10, 0), the half circle of radius 1 about
// (10, 1) up to (10, 2), then back to (0, 2).
inline Path UTurnPath() {
  const double pi = std::acos(-1.0);
  return {std::make_shared<GkLineSegment3D>(GkCartPoint3D(0, 0, 0), GkCartPoint3D(10, 0, 0)),
          ArcAbout({10, 1, 0}, 1, {0, -1, 0}, pi),
          std::make_shared<GkLineSegment3D>(GkCartPoint3D(10, 2, 0), GkCartPoint3D(0, 2, 0))};
}

// A polyline arc of `sides` sides of a thousandth on the circle of radius
// 1,000 about the origin, closed round the band 4 wide outside it:
// counter-clockwise from (1000, 0) out to (1004, 0), the chord at radius
// 1,004 to the band's far end, in to the circle and back along it, where
// each short side turns clockwise by a millionth. Moved in (to the left)
// every corner of the arc turns away from the side moved to.
inline Path GentleBendPath(int sides) {
  constexpr double kRadius = 1000, kSide = 1e-3, kWidth = 4;
  const double step = 2 * std::asin(kSide / (2 * kRadius)), end = step * sides;
  std::vector<GkCartPoint3D> corners{{kRadius, 0, 0},
                                     {kRadius + kWidth, 0, 0},
                                     {(kRadius + kWidth) * std::cos(end), (kRadius + kWidth) * std::sin(end), 0}};
  for (int i = sides; i > 0; --i)
    corners.emplace_back(kRadius * std::cos(step * i), kRadius * std::sin(step * i), 0);
  return PolygonPath(corners);
}

inline GkWireFrame WireOf(const Path& path) {
  GkWireFrame wire;
  for (const auto& piece : path)
    wire.AddEdge(*piece, true, nullptr);
  return wire;
}

inline std::vector<const GkCurve3D*> CurvesOf(const Path& path) {
  std::vector<const GkCurve3D*> curves;
  for (const auto& piece : path)
    curves.push_back(piece.get());
  return curves;
}

// The unit vector to the left of the path's start (about +z).
inline GkVector3D LeftOfStart(const Path& path) {
  GkVector3D t = path.front()->FirstDer(path.front()->GetTMin());
  t.Normalize();
  return GkVector3D(-t.y, t.x, 0);
}

}  // namespace testing
}  // namespace gmk
