#include "acis/FaceGeometry.h"

#include <algorithm>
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

GkVector3D unit(GkVector3D v) {
  v.Normalize();
  return v;
}

// The span of a knot vector that holds t, for degree p and n control points.
int spanOf(const std::vector<double>& U, int p, int n, double t) {
  if (t >= U[n])
    return n - 1;
  if (t <= U[p])
    return p;
  int lo = p, hi = n;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (t < U[mid])
      hi = mid;
    else
      lo = mid;
  }
  return lo;
}

// The p + 1 basis functions that are not zero in the span.
void basis(const std::vector<double>& U, int p, int span, double t, double* N) {
  double left[65], right[65];
  N[0] = 1;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - U[span + 1 - j];
    right[j] = U[span + j] - t;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      const double d = right[r + 1] + left[j - r];
      const double tmp = d != 0 ? N[r] / d : 0;
      N[r] = saved + right[r + 1] * tmp;
      saved = left[j - r] * tmp;
    }
    N[j] = saved;
  }
}

bool splineValid(const Surface& s) {
  for (int k = 0; k < 2; ++k)
    if (s.degree[k] < 1 || s.degree[k] > 64 || s.count[k] < 1 ||
        int(s.knots[k].size()) != s.count[k] + s.degree[k] + 1)
      return false;
  const std::size_t total = std::size_t(s.count[0]) * std::size_t(s.count[1]);
  return s.points.size() == total && (s.weights.empty() || s.weights.size() == total);
}

GkCartPoint3D splineAt(const Surface& s, double u, double v) {
  const int p = s.degree[0], q = s.degree[1];
  const int nu = s.count[0], nv = s.count[1];
  const auto& U = s.knots[0];
  const auto& V = s.knots[1];
  u = std::clamp(u, U[p], U[nu]);
  v = std::clamp(v, V[q], V[nv]);
  const int su = spanOf(U, p, nu, u), sv = spanOf(V, q, nv, v);
  double Nu[65], Nv[65];
  basis(U, p, su, u, Nu);
  basis(V, q, sv, v, Nv);
  double x = 0, y = 0, z = 0, w = 0;
  for (int a = 0; a <= p; ++a)
    for (int b = 0; b <= q; ++b) {
      const std::size_t index = std::size_t(su - p + a) * std::size_t(nv) + std::size_t(sv - q + b);
      const double f = Nu[a] * Nv[b] * (s.weights.empty() ? 1.0 : s.weights[index]);
      const GkCartPoint3D& c = s.points[index];
      x += f * c.x;
      y += f * c.y;
      z += f * c.z;
      w += f;
    }
  if (w == 0)
    return s.points.front();
  return {x / w, y / w, z / w};
}

// The size of the surface, for tolerances.
double sizeOf(const Surface& s) {
  switch (s.kind) {
    case Surface::Cone: return s.major.Length() + 1e-300;
    case Surface::Sphere: return s.radius + 1e-300;
    case Surface::Torus: return std::fabs(s.radius) + s.minor + 1e-300;
    case Surface::Spline: {
      GkCube box;
      for (const GkCartPoint3D& p : s.points)
        box.Include(p);
      return box.IsEmpty() ? 1 : (box.max - box.min).Length() + 1e-300;
    }
    default: return 1;
  }
}

// The steps of the parameters for derivatives by differences.
double stepOf(const Surface& s, int k) {
  if (s.kind != Surface::Spline) {
    if (s.kind == Surface::Cone && k == 1)
      return 1e-6 * sizeOf(s);
    return 1e-6;
  }
  return 1e-6 * std::max(1e-300, s.knots[k][std::size_t(s.count[k])] - s.knots[k][std::size_t(s.degree[k])]);
}

// The unit normal's part along the view: 0 where the surface is singular.
double facing(const Surface& s, const GkVector3D& view, double u, double v) {
  const GkVector3D n = surfaceNormal(s, u, v);
  const double length = n.Length();
  if (!(length > kSingular))
    return 0;
  return n.Dot(view) / length;
}

bool negative(double g) { return g < -kOnOutline; }

// The point between a (outside the outline's negative side or on it) and b
// where the sign of the facing changes.
UV crossing(const Surface& s, const GkVector3D& view, UV a, UV b) {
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

// ------------------------------------------------------------ evaluation

bool hasParameters(const Surface& s) {
  switch (s.kind) {
    case Surface::Cone:
    case Surface::Sphere:
    case Surface::Torus: return true;
    case Surface::Spline: return splineValid(s);
    default: return false;
  }
}

GkCartPoint3D surfaceAt(const Surface& s, double u, double v) {
  switch (s.kind) {
    case Surface::Cone: {
      const double a = s.major.Length();
      const GkVector3D minor = s.normal.Cross(s.major) * s.ratio;
      const double slope = s.cosine != 0 ? s.sine / s.cosine : 0;
      const double f = a > 0 ? 1 + v * slope / a : 1;
      return s.root + s.normal * v + (s.major * std::cos(u) + minor * std::sin(u)) * f;
    }
    case Surface::Sphere: {
      const GkVector3D pole = unit(s.normal);
      const GkVector3D x = unit(s.major);
      const GkVector3D y = pole.Cross(x);
      return s.root + (x * std::cos(u) * std::cos(v) + y * std::sin(u) * std::cos(v) + pole * std::sin(v)) * s.radius;
    }
    case Surface::Torus: {
      const GkVector3D n = unit(s.normal);
      const GkVector3D x = unit(s.major);
      const GkVector3D y = n.Cross(x);
      const double ring = s.radius + s.minor * std::cos(v);
      return s.root + (x * std::cos(u) + y * std::sin(u)) * ring + n * (s.minor * std::sin(v));
    }
    case Surface::Spline:
      if (splineValid(s))
        return splineAt(s, u, v);
      return s.root;
    default: return s.root;
  }
}

GkVector3D surfaceNormal(const Surface& s, double u, double v) {
  if (!hasParameters(s))
    return {};
  double hu = stepOf(s, 0), hv = stepOf(s, 1);
  double u0 = u - hu, u1 = u + hu, v0 = v - hv, v1 = v + hv;
  if (s.kind == Surface::Spline) {
    // One-sided at the ends of the knot ranges.
    double range[4];
    splineRange(s, range);
    u0 = std::max(u0, range[0]);
    u1 = std::min(u1, range[1]);
    v0 = std::max(v0, range[2]);
    v1 = std::min(v1, range[3]);
  }
  const GkVector3D tu = (surfaceAt(s, u1, v) - surfaceAt(s, u0, v)) * (1 / (u1 - u0));
  const GkVector3D tv = (surfaceAt(s, u, v1) - surfaceAt(s, u, v0)) * (1 / (v1 - v0));
  return tu.Cross(tv);
}

void analyticParameters(const Surface& s, const GkCartPoint3D& p, double& u, double& v, bool& uKnown) {
  uKnown = true;
  const GkVector3D d = p - s.root;
  switch (s.kind) {
    case Surface::Cone: {
      const double a = s.major.Length();
      const GkVector3D minor = s.normal.Cross(s.major) * s.ratio;
      const double b = minor.Length();
      v = d.Dot(s.normal);
      const GkVector3D radial = d - s.normal * v;
      const double x = a > 0 ? radial.Dot(s.major) / (a * a) : 0;
      const double y = b > 0 ? radial.Dot(minor) / (b * b) : 0;
      uKnown = std::hypot(x, y) > 1e-9;
      u = std::atan2(y, x);
      return;
    }
    case Surface::Sphere: {
      const GkVector3D pole = unit(s.normal);
      const GkVector3D x = unit(s.major);
      const GkVector3D y = pole.Cross(x);
      const double len = d.Length();
      v = len > 0 ? std::asin(std::clamp(d.Dot(pole) / len, -1.0, 1.0)) : 0;
      uKnown = std::hypot(d.Dot(x), d.Dot(y)) > 1e-9 * (len + 1);
      u = std::atan2(d.Dot(y), d.Dot(x));
      return;
    }
    case Surface::Torus: {
      const GkVector3D n = unit(s.normal);
      const GkVector3D x = unit(s.major);
      const GkVector3D y = n.Cross(x);
      u = std::atan2(d.Dot(y), d.Dot(x));
      const double ring = std::hypot(d.Dot(x), d.Dot(y)) - s.radius;
      v = std::atan2(d.Dot(n), ring);
      return;
    }
    default: u = v = 0;
  }
}

void splineRange(const Surface& s, double range[4]) {
  for (int k = 0; k < 2; ++k) {
    range[2 * k] = s.knots[k][std::size_t(s.degree[k])];
    range[2 * k + 1] = s.knots[k][std::size_t(s.count[k])];
  }
}

UV splineParameters(const Surface& s, const GkCartPoint3D& p, const UV* start) {
  double range[4];
  splineRange(s, range);
  auto newton = [&](UV x) {
    for (int iteration = 0; iteration < 30; ++iteration) {
      const double hu = stepOf(s, 0), hv = stepOf(s, 1);
      const GkCartPoint3D at = surfaceAt(s, x.u, x.v);
      const GkVector3D su = (surfaceAt(s, x.u + hu, x.v) - surfaceAt(s, x.u - hu, x.v)) * (1 / (2 * hu));
      const GkVector3D sv = (surfaceAt(s, x.u, x.v + hv) - surfaceAt(s, x.u, x.v - hv)) * (1 / (2 * hv));
      const GkVector3D f = at - p;
      const double a = su.Dot(su), b = su.Dot(sv), c = sv.Dot(sv);
      const double det = a * c - b * b;
      if (!(std::fabs(det) > 0))
        break;
      const double ru = -su.Dot(f), rv = -sv.Dot(f);
      const double du = (ru * c - rv * b) / det, dv = (rv * a - ru * b) / det;
      const UV next{std::clamp(x.u + du, range[0], range[1]), std::clamp(x.v + dv, range[2], range[3])};
      const bool settled = std::fabs(next.u - x.u) <= 1e-14 * (range[1] - range[0] + 1) &&
                           std::fabs(next.v - x.v) <= 1e-14 * (range[3] - range[2] + 1);
      x = next;
      if (settled)
        break;
    }
    return x;
  };
  const double tolerance = 1e-9 * sizeOf(s);
  UV best{range[0], range[2]};
  double bestDistance = std::numeric_limits<double>::infinity();
  if (start != nullptr) {
    best = newton(*start);
    bestDistance = surfaceAt(s, best.u, best.v).DistanceTo(p);
    if (bestDistance <= tolerance)
      return best;
  }
  // The nearest point of a grid over the knot spans, then Newton from it.
  const int nu = std::clamp(4 * (s.count[0] - s.degree[0] + 1), 8, 48);
  const int nv = std::clamp(4 * (s.count[1] - s.degree[1] + 1), 8, 48);
  UV seed{range[0], range[2]};
  double seedDistance = std::numeric_limits<double>::infinity();
  for (int i = 0; i <= nu; ++i)
    for (int j = 0; j <= nv; ++j) {
      const UV x{range[0] + (range[1] - range[0]) * i / nu, range[2] + (range[3] - range[2]) * j / nv};
      const double distance = surfaceAt(s, x.u, x.v).DistanceTo(p);
      if (distance < seedDistance) {
        seedDistance = distance;
        seed = x;
      }
    }
  const UV found = newton(seed);
  if (surfaceAt(s, found.u, found.v).DistanceTo(p) < bestDistance)
    best = found;
  return best;
}

// ------------------------------------------------------------ domain

bool FaceDomain::inside(double u, double v) const {
  if (u < range[0] || u > range[1] || v < range[2] || v > range[3])
    return false;
  if (!trimmed)
    return true;
  bool in = false;
  for (const std::array<double, 4>& b : boundary) {
    const double u0 = b[0], v0 = b[1], u1 = b[2], v1 = b[3];
    if ((v0 > v) != (v1 > v)) {
      const double at = u0 + (v - v0) * (u1 - u0) / (v1 - v0);
      if (at > u)
        in = !in;
    }
  }
  return in;
}

// ------------------------------------------------------------ outlines

std::vector<std::vector<UV>> outlineOnGrid(const Surface& s, const FaceDomain& domain, const GkVector3D& view,
                                           double sag) {
  std::vector<std::vector<UV>> chains;
  if (!hasParameters(s))
    return chains;
  const double u0 = domain.range[0], u1 = domain.range[1], v0 = domain.range[2], v1 = domain.range[3];
  if (!(u1 > u0) || !(v1 > v0))
    return chains;
  // Cells: a whole turn in 96, a spline knot span in 8.
  auto cells = [&](int k, double from, double to) {
    if (s.kind == Surface::Spline)
      return std::clamp(8 * (s.count[k] - s.degree[k] + 1), 24, 160);
    return std::clamp(int(std::ceil(96 * (to - from) / (2 * kPi))), 16, 192);
  };
  const int nu = cells(0, u0, u1);
  const int nv = s.kind == Surface::Cone ? 8 : cells(1, v0, v1);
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
          const GkCartPoint3D pa = surfaceAt(s, a.u, a.v), pb = surfaceAt(s, b.u, b.v);
          const GkCartPoint3D pm = surfaceAt(s, onOutline.u, onOutline.v);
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

std::vector<std::vector<GkCartPoint3D>> isolineRuns(const Surface& s, const FaceDomain& domain, bool firstFixed,
                                                    double value, double sag) {
  std::vector<std::vector<GkCartPoint3D>> runs;
  if (!hasParameters(s))
    return runs;
  const int k = firstFixed ? 1 : 0;
  const double t0 = domain.range[2 * k], t1 = domain.range[2 * k + 1];
  if (!(t1 > t0))
    return runs;
  auto param = [&](double t) { return firstFixed ? UV{value, t} : UV{t, value}; };
  auto point = [&](double t) {
    const UV x = param(t);
    return surfaceAt(s, x.u, x.v);
  };
  auto in = [&](double t) {
    const UV x = param(t);
    return domain.inside(x.u, x.v);
  };
  const int start =
      s.kind == Surface::Spline ? std::clamp(4 * (s.count[k] - s.degree[k] + 1), 16, 256) : 16;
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
