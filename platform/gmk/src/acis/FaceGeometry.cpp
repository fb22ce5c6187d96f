#include "acis/FaceGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace gmk_acis {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Normals shorter than this (against the surface's size) are singular.
constexpr double kSingular = 1e-12;
// A normal this close to a right angle with the view counts as on the outline.
constexpr double kOnOutline = 1e-9;
// Halvings that find a point of the outline on a grid edge or a cut line.
constexpr int kBisections = 48;
// How deep a chord of an outline or an isoline is split to meet the sag.
constexpr int kMaxDepth = 10;
// Points of one isoline or outline chain at most.
constexpr std::size_t kMaxPoints = 20000;

// The unit normal's part along the view: 0 where the surface is singular.
double facing(const gmk::geom::Surface& s, const GkVector3D& view, double u, double v) {
  const GkVector3D n = s.Du(u, v).Cross(s.Dv(u, v));
  const double length = n.Length();
  if (!(length > kSingular))
    return 0;
  return n.Dot(view) / length;
}

bool negative(double g) { return g < -kOnOutline; }

// The point between a (outside the outline's negative side or on it) and b
// where the sign of the facing changes.
UV crossing(const gmk::geom::Surface& s, const GkVector3D& view, UV a, UV b) {
  const bool aNegative = negative(facing(s, view, a.u, a.v));
  for (int i = 0; i < kBisections; ++i) {
    const UV m{(a.u + b.u) / 2, (a.v + b.v) / 2};
    if (negative(facing(s, view, m.u, m.v)) == aNegative)
      a = m;
    else
      b = m;
  }
  return {(a.u + b.u) / 2, (a.v + b.v) / 2};
}

GkCartPoint3D middle(const GkCartPoint3D& a, const GkCartPoint3D& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

}  // namespace

// ------------------------------------------------------------ domain

bool FaceDomain::inside(double u, double v) const {
  if (u < range[0] || u > range[1] || v < range[2] || v > range[3])
    return false;
  return !trimmed || gmk::geom::EvenOdd(loops, u, v);
}

// ------------------------------------------------------------ outlines

std::vector<std::vector<UV>> outlineOnGrid(const gmk::geom::Surface& s, const FaceDomain& domain,
                                           const GkVector3D& view, double sag) {
  std::vector<std::vector<UV>> chains;
  const double u0 = domain.range[0], u1 = domain.range[1], v0 = domain.range[2], v1 = domain.range[3];
  if (!(u1 > u0) || !(v1 > v0))
    return chains;
  // Cells: a whole turn in 96, a spline knot span in 8.
  auto cells = [&](int k, double from, double to) {
    if (s.kind == gmk::geom::Surface::Spline)
      return std::clamp(8 * (s.spans[k] + 1), 24, 160);
    return std::clamp(int(std::ceil(96 * (to - from) / (2 * kPi))), 16, 192);
  };
  const int nu = cells(0, u0, u1);
  const bool cone = s.kind == gmk::geom::Surface::Cone || s.kind == gmk::geom::Surface::Cylinder;
  const int nv = cone ? 8 : cells(1, v0, v1);
  const double hu = (u1 - u0) / nu, hv = (v1 - v0) / nv;
  auto at = [&](int i, int j) { return UV{u0 + hu * i, v0 + hv * j}; };
  std::vector<char> sign(std::size_t(nu + 1) * std::size_t(nv + 1));
  for (int i = 0; i <= nu; ++i)
    for (int j = 0; j <= nv; ++j) {
      const UV x = at(i, j);
      sign[std::size_t(i) * std::size_t(nv + 1) + std::size_t(j)] = negative(facing(s, view, x.u, x.v)) ? 1 : 0;
    }
  auto neg = [&](int i, int j) { return sign[std::size_t(i) * std::size_t(nv + 1) + std::size_t(j)] != 0; };
  // Grid edges: along u at row j (i < nu), then along v at column i (j < nv).
  const std::size_t across = std::size_t(nv + 1) * std::size_t(nu);
  auto rowEdge = [&](int i, int j) { return std::size_t(j) * std::size_t(nu) + std::size_t(i); };
  auto columnEdge = [&](int i, int j) { return across + std::size_t(i) * std::size_t(nv) + std::size_t(j); };
  std::vector<UV> points(across + std::size_t(nu + 1) * std::size_t(nv));
  std::vector<char> found(points.size(), 0);
  auto pointOn = [&](std::size_t edge) {
    if (!found[edge]) {
      UV a, b;
      if (edge < across) {
        const int j = int(edge / std::size_t(nu)), i = int(edge % std::size_t(nu));
        a = at(i, j);
        b = at(i + 1, j);
      } else {
        const std::size_t e = edge - across;
        const int i = int(e / std::size_t(nv)), j = int(e % std::size_t(nv));
        a = at(i, j);
        b = at(i, j + 1);
      }
      points[edge] = crossing(s, view, a, b);
      found[edge] = 1;
    }
    return points[edge];
  };
  // Segments of the outline in each cell, between the crossings of its edges.
  std::vector<std::array<std::size_t, 2>> segments;
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      const bool a = neg(i, j), b = neg(i + 1, j), c = neg(i + 1, j + 1), d = neg(i, j + 1);
      std::size_t edges[4];
      int count = 0;
      if (a != b)
        edges[count++] = rowEdge(i, j);
      if (b != c)
        edges[count++] = columnEdge(i + 1, j);
      if (d != c)
        edges[count++] = rowEdge(i, j + 1);
      if (a != d)
        edges[count++] = columnEdge(i, j);
      std::vector<std::array<std::size_t, 2>> here;
      if (count == 2) {
        here.push_back({edges[0], edges[1]});
      } else if (count == 4) {
        // A saddle: the middle of the cell decides which corners join.
        const UV m = at(i, j);
        const bool centre = negative(facing(s, view, m.u + hu / 2, m.v + hv / 2));
        if (centre == a) {
          here.push_back({edges[0], edges[1]});
          here.push_back({edges[2], edges[3]});
        } else {
          here.push_back({edges[0], edges[3]});
          here.push_back({edges[1], edges[2]});
        }
      }
      for (const auto& segment : here) {
        const UV p = pointOn(segment[0]), q = pointOn(segment[1]);
        if (domain.inside((p.u + q.u) / 2, (p.v + q.v) / 2))
          segments.push_back(segment);
      }
    }
  if (segments.empty())
    return chains;
  // Chains of segments through shared crossings: open chains first.
  std::vector<std::vector<std::size_t>> byEdge(points.size());
  for (std::size_t k = 0; k < segments.size(); ++k)
    for (std::size_t e : segments[k])
      byEdge[e].push_back(k);
  std::vector<char> used(segments.size(), 0);
  std::vector<std::vector<std::size_t>> edgeChains;
  auto walk = [&](std::size_t first, std::size_t fromEdge) {
    std::vector<std::size_t> chain{fromEdge};
    std::size_t segment = first, edge = fromEdge;
    while (!used[segment]) {
      used[segment] = 1;
      edge = segments[segment][0] == edge ? segments[segment][1] : segments[segment][0];
      chain.push_back(edge);
      std::size_t next = segment;
      for (std::size_t k : byEdge[edge])
        if (!used[k])
          next = k;
      segment = next;
    }
    edgeChains.push_back(std::move(chain));
  };
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t k = 0; k < segments.size(); ++k) {
      if (used[k])
        continue;
      for (std::size_t e : segments[k])
        if (!used[k] && (pass == 1 || byEdge[e].size() == 1))
          walk(k, e);
    }
  // Each chord refined until the outline between its ends is within the sag.
  std::function<void(const UV&, const UV&, int, std::vector<UV>&)> refine = [&](const UV& a, const UV& b, int depth,
                                                                              std::vector<UV>& out) {
    if (depth < kMaxDepth && out.size() < kMaxPoints) {
      const UV m{(a.u + b.u) / 2, (a.v + b.v) / 2};
      // Across the chord, within half a cell, where the facing changes sign.
      double du = -(b.v - a.v) / hv, dv = (b.u - a.u) / hu;
      const double length = std::hypot(du, dv);
      if (length > 0) {
        du = du / length * hu / 2;
        dv = dv / length * hv / 2;
        const UV lo{std::clamp(m.u - du, u0, u1), std::clamp(m.v - dv, v0, v1)};
        const UV hi{std::clamp(m.u + du, u0, u1), std::clamp(m.v + dv, v0, v1)};
        const bool nm = negative(facing(s, view, m.u, m.v));
        UV onOutline = m;
        bool bracketed = true;
        if (nm != negative(facing(s, view, lo.u, lo.v)))
          onOutline = crossing(s, view, m, lo);
        else if (nm != negative(facing(s, view, hi.u, hi.v)))
          onOutline = crossing(s, view, m, hi);
        else
          bracketed = std::fabs(facing(s, view, m.u, m.v)) <= kOnOutline;
        if (bracketed) {
          const GkCartPoint3D pa = s.Point(a.u, a.v), pb = s.Point(b.u, b.v);
          const GkCartPoint3D pm = s.Point(onOutline.u, onOutline.v);
          // Chords across more than a few cells join pieces, not neighbours.
          if (pm.DistanceTo(middle(pa, pb)) > sag && std::hypot((b.u - a.u) / hu, (b.v - a.v) / hv) < 4) {
            refine(a, onOutline, depth + 1, out);
            refine(onOutline, b, depth + 1, out);
            return;
          }
        }
      }
    }
    out.push_back(b);
  };
  for (const std::vector<std::size_t>& edgesOfChain : edgeChains) {
    std::vector<UV> chain{points[edgesOfChain.front()]};
    for (std::size_t k = 1; k < edgesOfChain.size(); ++k)
      refine(points[edgesOfChain[k - 1]], points[edgesOfChain[k]], 0, chain);
    if (chain.size() >= 2)
      chains.push_back(std::move(chain));
  }
  return chains;
}

// ------------------------------------------------------------ isolines

std::vector<std::vector<GkCartPoint3D>> isolineRuns(const gmk::geom::Surface& s, const FaceDomain& domain,
                                                    bool firstFixed, double value, double sag) {
  std::vector<std::vector<GkCartPoint3D>> runs;
  const int k = firstFixed ? 1 : 0;
  const double t0 = domain.range[2 * k], t1 = domain.range[2 * k + 1];
  if (!(t1 > t0))
    return runs;
  auto param = [&](double t) { return firstFixed ? UV{value, t} : UV{t, value}; };
  auto point = [&](double t) {
    const UV x = param(t);
    return s.Point(x.u, x.v);
  };
  auto in = [&](double t) {
    const UV x = param(t);
    return domain.inside(x.u, x.v);
  };
  const int start = s.kind == gmk::geom::Surface::Spline ? std::clamp(4 * (s.spans[k] + 1), 16, 256) : 16;
  // Parameters under the sag: each step halved while its middle leaves the chord.
  std::vector<double> ts{t0};
  std::function<void(double, double, int)> refine = [&](double a, double b, int depth) {
    if (depth < kMaxDepth && ts.size() < kMaxPoints &&
        point((a + b) / 2).DistanceTo(middle(point(a), point(b))) > sag) {
      refine(a, (a + b) / 2, depth + 1);
      refine((a + b) / 2, b, depth + 1);
      return;
    }
    ts.push_back(b);
  };
  for (int i = 1; i <= start; ++i)
    refine(t0 + (t1 - t0) * (i - 1) / start, t0 + (t1 - t0) * i / start, 0);
  // Cut where the line leaves the face and enters it again.
  auto edgeBetween = [&](double inside, double outside) {
    for (int i = 0; i < kBisections; ++i) {
      const double m = (inside + outside) / 2;
      if (in(m))
        inside = m;
      else
        outside = m;
    }
    return inside;
  };
  std::vector<GkCartPoint3D> run;
  bool wasIn = false;
  double previous = t0;
  for (double t : ts) {
    const bool isIn = in(t);
    if (isIn && !wasIn && t != t0)
      run.push_back(point(edgeBetween(t, previous)));
    if (isIn)
      run.push_back(point(t));
    if (!isIn && wasIn) {
      run.push_back(point(edgeBetween(previous, t)));
      runs.push_back(std::move(run));
      run.clear();
    }
    wasIn = isIn;
    previous = t;
  }
  if (run.size() >= 2)
    runs.push_back(std::move(run));
  runs.erase(std::remove_if(runs.begin(), runs.end(), [](const auto& r) { return r.size() < 2; }), runs.end());
  return runs;
}

}  // namespace gmk_acis
