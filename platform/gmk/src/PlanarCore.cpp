/*
 * Measures and splits plane polygons given as rows of points, resting mostly on the sign of one
 * cross product. The predicates read their input and share no state; the self-crossing test sweeps
 * edges by x and hands pairs that are not neighbours to the segment test. Triangulation runs in a
 * fixed order: rows are cleaned and oriented, holes are joined into the outer ring by bridges, and
 * ears are cut from the single ring left. From the bridging on, rings hold indices into one point
 * array, so a point can occur twice in a ring without being copied.
 */
#include "PlanarCore.h"

#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace gmk::detail {
namespace {

// Twice the signed area of the triangle o, a, b: positive when the way turns left at a, zero when
// the three are collinear. (0,0), (1,0), (0,1) gives 1.
double cross(const GkCartPoint& o, const GkCartPoint& a, const GkCartPoint& b) { return (a - o).Cross(b - o); }

// The row without repeated neighbours and without a last point repeating
// the first, points within `eps` being the same.
Polygon cleaned(const Polygon& polygon, double eps = 1e-12) {
  Polygon out;
  // Each point is compared with the last one kept, not with its neighbour in the input, so a run
  // of tiny steps shrinks until one lies beyond `eps` of the kept point.
  for (const GkCartPoint& p : polygon)
    if (out.empty() || !out.back().IsEqual(p, eps))
      out.push_back(p);
  while (out.size() > 1 && out.back().IsEqual(out.front(), eps))
    out.pop_back();
  return out;
}

// Needs a, b, c counter-clockwise; a clockwise triangle would reject its own interior. Points on
// the border count as inside.
bool insideTriangle(const GkCartPoint& a, const GkCartPoint& b, const GkCartPoint& c, const GkCartPoint& p) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Joins a hole into the polygon (indices into `points`) by a bridge from the
// hole's rightmost point to a point of the polygon it can see.
void bridgeHole(std::vector<std::size_t>& polygon, const std::vector<std::size_t>& hole,
                const std::vector<GkCartPoint>& points) {
  std::size_t m = 0;
  for (std::size_t i = 1; i < hole.size(); ++i)
    if (points[hole[i]].x > points[hole[m]].x)
      m = i;
  const GkCartPoint mp = points[hole[m]];
  // The nearest edge the ray from mp to +x meets.
  double bestX = 1e300;
  std::size_t edge = polygon.size();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const GkCartPoint& a = points[polygon[i]];
    const GkCartPoint& b = points[polygon[(i + 1) % polygon.size()]];
    // An edge with an end exactly at mp's height is not skipped, so a ray passing through a vertex
    // still finds an edge.
    if ((a.y > mp.y) == (b.y > mp.y) && a.y != mp.y && b.y != mp.y)
      continue;
    if (a.y == b.y) {
      if (a.y == mp.y && std::max(a.x, b.x) >= mp.x && std::min(a.x, b.x) - mp.x < bestX) {
        bestX = std::max(mp.x, std::min(a.x, b.x)) - mp.x;
        edge = i;
      }
      continue;
    }
    // Level edges were dealt with above, so the division is never by zero. From (4,0) to (6,4) at
    // height 1 this gives 4 + 1·2/4 = 4.5.
    const double x = a.x + (mp.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x >= mp.x && x - mp.x < bestX) {
      bestX = x - mp.x;
      edge = i;
    }
  }
  // With no edge to the right the polygon stays as it was and the hole is not joined.
  if (edge == polygon.size())
    return;
  const GkCartPoint hit(mp.x + bestX, mp.y);
  const std::size_t ea = edge, eb = (edge + 1) % polygon.size();
  std::size_t chosen = points[polygon[ea]].x >= points[polygon[eb]].x ? ea : eb;
  // A reflex point inside the triangle of the bridge would be crossed: take
  // the one of them nearest in angle to the ray instead.
  const GkCartPoint cp = points[polygon[chosen]];
  double bestAngle = 1e300;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const GkCartPoint& p = points[polygon[i]];
    const GkCartPoint& prev = points[polygon[(i + polygon.size() - 1) % polygon.size()]];
    const GkCartPoint& next = points[polygon[(i + 1) % polygon.size()]];
    if (i == chosen || cross(prev, p, next) > 0)
      continue;
    // The corners are passed in whichever order is counter-clockwise, as insideTriangle requires.
    const bool inside = cross(mp, hit, cp) >= 0 ? insideTriangle(mp, hit, cp, p) : insideTriangle(mp, cp, hit, p);
    if (!inside || p.IsEqual(mp, 0))
      continue;
    const double angle = std::fabs(std::atan2(p.y - mp.y, p.x - mp.x));
    if (angle < bestAngle) {
      bestAngle = angle;
      chosen = i;
    }
  }
  // The ring runs to the chosen point, once round the hole from m back to m, and on from the
  // chosen point again. Polygon 0 1 2 3 with hole 4 5 6, m = 0 and chosen = 1 becomes 0 1 4 5 6 4
  // 1 2 3: both bridge ends appear twice.
  std::vector<std::size_t> merged(polygon.begin(), polygon.begin() + std::ptrdiff_t(chosen + 1));
  for (std::size_t k = 0; k <= hole.size(); ++k)
    merged.push_back(hole[(m + k) % hole.size()]);
  merged.push_back(polygon[chosen]);
  merged.insert(merged.end(), polygon.begin() + std::ptrdiff_t(chosen + 1), polygon.end());
  polygon = std::move(merged);
}

}  // namespace

// Half the sum of the cross products of successive points; fewer than three points give 0.
double signedArea(const Polygon& polygon) {
  double sum = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const GkCartPoint& a = polygon[i];
    const GkCartPoint& b = polygon[(i + 1) % polygon.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2;
}

double distanceToSegment(const GkCartPoint& p, const GkCartPoint& a, const GkCartPoint& b) {
  const GkVector d = b - a;
  const double l = d.LengthSquared();
  // The clamp keeps the nearest point on the segment: for p (7,4) and the segment (0,0)–(4,0),
  // 28/16 becomes 1 and the distance is 5. A segment of no length is measured as the point a.
  const double t = l > 0 ? std::clamp((p - a).Dot(d) / l, 0.0, 1.0) : 0;
  return p.DistanceTo(a + d * t);
}

bool pointInPolygon(const Polygon& polygon, const GkCartPoint& p, double eps) {
  bool inside = false;
  // For an empty polygon j wraps round, but the loop body does not run and the result is false.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const GkCartPoint& a = polygon[i];
    const GkCartPoint& b = polygon[j];
    if (distanceToSegment(p, a, b) <= eps)
      return true;
    // Comparing with > on both ends counts a vertex at p's height for only one of two edges
    // passing through it, and rules out level edges before the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

bool segmentsMeet(const GkCartPoint& a, const GkCartPoint& b, const GkCartPoint& c, const GkCartPoint& d, double eps) {
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  // Only strict crossings are caught here. Collinear overlaps and touching ends give zero products
  // and are left to the distances below.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  return distanceToSegment(a, c, d) <= eps || distanceToSegment(b, c, d) <= eps || distanceToSegment(c, a, b) <= eps ||
         distanceToSegment(d, a, b) <= eps;
}

bool polylineCrossesItself(const Polygon& raw, bool closed, double eps) {
  Polygon points = raw;
  points.erase(std::unique(points.begin(), points.end(),
                           [eps](const GkCartPoint& p, const GkCartPoint& q) { return p.IsEqual(q, eps); }),
               points.end());
  // A loop whose end misses its start by less than the kernel's length
  // tolerance is closed there: the gap is no edge that could fold back.
  if (closed)
    points = cleaned(points, std::max(eps, Math::LengthEps.Get()));
  const std::size_t n = points.size();
  // An empty open row must not reach n - 1, which would wrap round.
  const std::size_t edges = closed ? n : (n ? n - 1 : 0);
  if (edges < 2)
    return false;
  // An edge's x range, widened by eps at both ends so that edges touching within eps still
  // overlap, and the index of its first point.
  struct Edge {
    double lo, hi;
    std::size_t i;
  };
  std::vector<Edge> sorted;
  for (std::size_t i = 0; i < edges; ++i) {
    const GkCartPoint& a = points[i];
    const GkCartPoint& b = points[(i + 1) % n];
    sorted.push_back({std::min(a.x, b.x) - eps, std::max(a.x, b.x) + eps, i});
  }
  std::sort(sorted.begin(), sorted.end(), [](const Edge& p, const Edge& q) { return p.lo < q.lo; });
  // Sorted by `lo`, the first edge starting beyond `hi` ends the inner loop, as all later ones
  // start no further left.
  for (std::size_t s = 0; s < sorted.size(); ++s)
    for (std::size_t r = s + 1; r < sorted.size() && sorted[r].lo <= sorted[s].hi; ++r) {
      std::size_t i = sorted[s].i, j = sorted[r].i;
      // The neighbour tests below rely on i < j.
      if (i > j)
        std::swap(i, j);
      const GkCartPoint& a = points[i];
      const GkCartPoint& b = points[(i + 1) % n];
      const GkCartPoint& c = points[j];
      const GkCartPoint& d = points[(j + 1) % n];
      const bool follows = j == i + 1;
      const bool wraps = closed && i == 0 && j == edges - 1;
      if (follows) {
        // Neighbours share b = c: they fold back when either far end lies on the other.
        if (distanceToSegment(d, a, b) <= eps || distanceToSegment(a, c, d) <= eps)
          return true;
      } else if (wraps) {
        // The closing edge ends where edge 0 starts, so here d = a and the far ends are c and b.
        if (distanceToSegment(c, a, b) <= eps || distanceToSegment(b, c, d) <= eps)
          return true;
      } else if (segmentsMeet(a, b, c, d, eps)) {
        return true;
      }
    }
  return false;
}

bool triangulate(const Polygon& outerIn, const std::vector<Polygon>& holesIn, std::vector<GkCartPoint>& points,
                 std::vector<std::array<std::size_t, 3>>& triangles) {
  points.clear();
  triangles.clear();
  Polygon outer = cleaned(outerIn);
  if (outer.size() < 3)
    return false;
  if (signedArea(outer) < 0)
    std::reverse(outer.begin(), outer.end());
  // Indices in the triangles refer to this cleaned, perhaps reversed row, not to the caller's. An
  // outer row of 4 points puts the first hole kept at index 4.
  points = outer;
  std::vector<std::size_t> polygon(outer.size());
  std::iota(polygon.begin(), polygon.end(), 0);
  std::vector<std::vector<std::size_t>> holes;
  for (const Polygon& raw : holesIn) {
    Polygon hole = cleaned(raw);
    if (hole.size() < 3)
      continue;
    // Holes run clockwise against the counter-clockwise outer row, so the region stays on the left
    // all along the bridged ring.
    if (signedArea(hole) > 0)
      std::reverse(hole.begin(), hole.end());
    std::vector<std::size_t> indices;
    for (const GkCartPoint& p : hole) {
      indices.push_back(points.size());
      points.push_back(p);
    }
    holes.push_back(std::move(indices));
  }
  // Holes whose rightmost points lie furthest right go first, so later
  // bridges never cross earlier ones.
  const auto rightmost = [&points](const std::vector<std::size_t>& h) {
    double x = -1e300;
    for (std::size_t i : h)
      x = std::max(x, points[i].x);
    return x;
  };
  std::sort(holes.begin(), holes.end(),
            [&](const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) { return rightmost(a) > rightmost(b); });
  for (const auto& hole : holes)
    bridgeHole(polygon, hole, points);

  // Ear clipping; a polygon that offers no clean ear loses its most convex
  // corner, so the loop always ends.
  std::vector<std::size_t> ring = polygon;
  // Each pass removes one corner, so a ring of 9 yields at most 7 triangles.
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    std::size_t ear = n;
    double bestTurn = -1e300;
    std::size_t best = 0;
    for (std::size_t i = 0; i < n && ear == n; ++i) {
      const GkCartPoint& a = points[ring[(i + n - 1) % n]];
      const GkCartPoint& b = points[ring[i]];
      const GkCartPoint& c = points[ring[(i + 1) % n]];
      const double turn = cross(a, b, c);
      if (turn > bestTurn) {
        bestTurn = turn;
        best = i;
      }
      if (turn <= 0)
        continue;
      bool empty = true;
      for (std::size_t k = 0; k < n && empty; ++k) {
        const GkCartPoint& p = points[ring[k]];
        // Compared by position rather than index: the second copy of a bridge end lies on the
        // triangle's corner and would otherwise block the ear.
        if (p.IsEqual(a, 0) || p.IsEqual(b, 0) || p.IsEqual(c, 0))
          continue;
        empty = !insideTriangle(a, b, c, p);
      }
      if (empty)
        ear = i;
    }
    if (ear == n)
      ear = best;
    const std::size_t prev = ring[(ear + n - 1) % n], next = ring[(ear + 1) % n];
    // A fallback corner that is flat or reflex is dropped without a triangle, so every triangle
    // given out is counter-clockwise.
    if (cross(points[prev], points[ring[ear]], points[next]) > 0)
      triangles.push_back({prev, ring[ear], next});
    ring.erase(ring.begin() + std::ptrdiff_t(ear));
  }
  if (ring.size() == 3 && cross(points[ring[0]], points[ring[1]], points[ring[2]]) > 0)
    triangles.push_back({ring[0], ring[1], ring[2]});
  // When this is false `points` is still filled, unlike after the early return for a degenerate
  // outer row.
  return !triangles.empty();
}

}  // namespace gmk::detail
