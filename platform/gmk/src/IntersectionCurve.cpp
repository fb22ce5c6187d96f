/*
 * Finds the curves where two surfaces meet and adds them as edges to a wire frame. The public
 * IntersectionCurve overloads go through answer, which calls compute directly or, while calls are
 * recorded, logs the call first and may take the curves from a script instead. compute evaluates
 * both surfaces, has Meet find the curves and trims them to the two regions. Meet uses closed
 * forms for some pairs with a plane; for the rest it grids one surface and follows the sign
 * changes of its distance to the other. Script and call record are one shared state.
 */
#include <gmk/GkIntersectionCurve.h>

#include "CallRecord.h"
#include "Construct.h"

#include <gmk/GkCurves3D.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace gmk::build {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

using geom::Region;
using geom::Surface;

// The result of Normalize is ignored, so v must have a length; callers rule out parallel vectors
// before passing a cross product.
GkVector3D unit(GkVector3D v) {
  v.Normalize();
  return v;
}

// Parallel planes, coincident ones included, add nothing: l2 is the squared sine of the angle
// between the unit normals and is then about zero.
void planePlane(const Surface& a, const Surface& b, std::vector<CurvePtr>& out) {
  const GkVector3D n1 = a.frame.GetAxisZ(), n2 = b.frame.GetAxisZ();
  const GkVector3D line = n1.Cross(n2);
  const double l2 = line.LengthSquared();
  if (l2 < 1e-20)
    return;
  const GkVector3D o1(a.frame.GetOrigin().x, a.frame.GetOrigin().y, a.frame.GetOrigin().z);
  const GkVector3D o2(b.frame.GetOrigin().x, b.frame.GetOrigin().y, b.frame.GetOrigin().z);
  const double d1 = n1.Dot(o1), d2 = n2.Dot(o2), c = n1.Dot(n2);
  // p mixes the two normals so that n1·p = d1 and n2·p = d2. With n1 = (0,0,1), d1 = 2, n2 =
  // (1,0,0) and d2 = 3, c is 0, l2 is 1 and p is (3,0,2).
  const GkVector3D p = (n1 * (d1 * n2.Dot(n2) - d2 * c) + n2 * (d2 * n1.Dot(n1) - d1 * c)) / l2;
  out.push_back(std::make_unique<GkLine3D>(GkCartPoint3D(p.x, p.y, p.z), unit(line)));
}

// The frame of a plane with its x axis along `x` (projected into it).
GkPlacement3D inPlane(const GkCartPoint3D& centre, const GkVector3D& normal, const GkVector3D& x) {
  // The normal must have unit length, or part of it stays in u. If x is parallel to it nothing is
  // left, and the placement is built from the normal alone.
  GkVector3D u = x - normal * x.Dot(normal);
  if (!u.Normalize())
    return GkPlacement3D(centre, normal);
  return GkPlacement3D(centre, u, normal.Cross(u));
}

// True means the case is settled, even with no curve added; false sends the pair on to marching.
// c, the cosine between normal and axis, picks the shape: near 0 rulings, near ±1 a circle,
// otherwise an ellipse.
bool planeCylinder(const Surface& plane, const Surface& cyl, std::vector<CurvePtr>& out) {
  if (!cyl.Circular())
    return false;
  const GkVector3D n = plane.frame.GetAxisZ(), z = cyl.frame.GetAxisZ();
  const GkCartPoint3D o = cyl.frame.GetOrigin();
  const double r = std::fabs(cyl.radius);
  const double c = n.Dot(z);
  const double dist = n.Dot(o - plane.frame.GetOrigin());
  const double eps = 1e-9 * (r + 1);
  if (std::fabs(c) < 1e-12) {
    if (std::fabs(dist) > r + eps)
      return true;
    // q is the axis origin dropped onto the plane, and the rulings lie h to either side: r = 5 and
    // dist = 3 give h = 4. The max keeps the root real when dist passes r by less than eps; a
    // tangent plane gives one line.
    const GkCartPoint3D q = o - n * dist;
    const GkVector3D w = unit(z.Cross(n));
    const double h = std::sqrt(std::max(0.0, r * r - dist * dist));
    out.push_back(std::make_unique<GkLine3D>(q + w * h, z));
    if (h > eps)
      out.push_back(std::make_unique<GkLine3D>(q - w * h, z));
    return true;
  }
  const double t = -dist / c;
  const GkCartPoint3D centre = o + z * t;
  if (std::fabs(std::fabs(c) - 1) < 1e-12) {
    out.push_back(std::make_unique<GkArc3D>(inPlane(centre, n, cyl.frame.GetAxisX()), r, r, kTwoPi));
    return true;
  }
  // Across the tilt the section keeps the cylinder's radius, along it the radius grows by 1 / |c|:
  // r = 2 and c = 0.5 give semi-axes 4 and 2.
  const GkVector3D minor = unit(z.Cross(n));
  const GkVector3D major = n.Cross(minor);
  out.push_back(std::make_unique<GkArc3D>(GkPlacement3D(centre, major, minor), r / std::fabs(c), r, kTwoPi));
  return true;
}

// Settles every plane and sphere pair. A plane that only touches the sphere adds nothing, since
// the circle would be a point; R = 5 and dist = 3 give radius 4.
bool planeSphere(const Surface& plane, const Surface& sphere, std::vector<CurvePtr>& out) {
  const GkVector3D n = plane.frame.GetAxisZ();
  const GkCartPoint3D o = sphere.frame.GetOrigin();
  const double R = std::fabs(sphere.radius);
  const double dist = n.Dot(o - plane.frame.GetOrigin());
  if (std::fabs(dist) >= R)
    return true;
  const double rho = std::sqrt(R * R - dist * dist);
  if (rho <= 1e-9 * (R + 1))
    return true;
  out.push_back(std::make_unique<GkArc3D>(inPlane(o - n * dist, n, plane.frame.GetAxisX()), rho, rho, kTwoPi));
  return true;
}

// The ellipse through the points of a closed conic of the plane (they lie
// on it), or null when they make no ellipse.
CurvePtr ellipseThrough(const GkPlacement3D& plane, const std::vector<GkCartPoint3D>& points, double tolerance) {
  if (points.size() < 5)
    return nullptr;
  // A x² + B xy + C y² + D x + E y = 1 through five spread points, the
  // origin (inside the conic) off it.
  double m[5][6];
  // Spreads the picks over the whole list, as neighbours would make the system nearly singular: 64
  // points give indices 0, 12, 25, 38 and 51.
  for (int k = 0; k < 5; ++k) {
    const GkCartPoint3D q = plane.PointInto(points[points.size() * std::size_t(k) / 5]);
    const double row[6] = {q.x * q.x, q.x * q.y, q.y * q.y, q.x, q.y, 1};
    std::copy(row, row + 6, m[k]);
  }
  for (int c = 0; c < 5; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 5; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c]))
        pivot = r;
    if (std::fabs(m[pivot][c]) < 1e-300)
      return nullptr;
    std::swap(m[c], m[pivot]);
    for (int r = 0; r < 5; ++r)
      if (r != c) {
        const double f = m[r][c] / m[c][c];
        for (int k = c; k < 6; ++k)
          m[r][k] -= f * m[c][k];
      }
  }
  const double A = m[0][5] / m[0][0], B = m[1][5] / m[1][1], C = m[2][5] / m[2][2], D = m[3][5] / m[3][3],
               E = m[4][5] / m[4][4];
  const double det = 4 * A * C - B * B;
  if (!(det > 0))
    return nullptr;
  // The centre is where both partial derivatives of the conic vanish, and F is its value there. In
  // axes turned by theta the xy term drops out, leaving l1 X² + l2 Y² = -F.
  const double x0 = (B * E - 2 * C * D) / det, y0 = (B * D - 2 * A * E) / det;
  const double F = A * x0 * x0 + B * x0 * y0 + C * y0 * y0 + D * x0 + E * y0 - 1;
  const double theta = 0.5 * std::atan2(B, A - C);
  const double cs = std::cos(theta), sn = std::sin(theta);
  // For x²/4 + y² = 1, theta is a quarter turn, l1 is 1, l2 is 0.25 and F is -1, so the radii are
  // 1 along y and 2 along x. l1 is the larger value, so the first radius is never the longer one.
  const double l1 = A * cs * cs + B * cs * sn + C * sn * sn, l2 = A * sn * sn - B * cs * sn + C * cs * cs;
  if (!(l1 > 0 && l2 > 0) || !(F < 0))
    return nullptr;
  const GkVector3D ax = plane.GetAxisX() * cs + plane.GetAxisY() * sn;
  const GkVector3D ay = plane.GetAxisY() * cs - plane.GetAxisX() * sn;
  auto ellipse = std::make_unique<GkArc3D>(GkPlacement3D(plane.PointFrom(x0, y0), ax, ay), std::sqrt(-F / l1),
                                           std::sqrt(-F / l2), kTwoPi);
  // Five points fix a conic by themselves, so only this check over all of them shows that the
  // others follow it too.
  for (const GkCartPoint3D& p : points)
    if (ellipse->DistanceToPoint(p) > tolerance)
      return nullptr;
  return ellipse;
}

// Settles sections square to the axis and full ellipses; for the others false leads to marching.
// The cone's radius at height v is a + k * v. The ellipse test compares |c| with the sine of the
// half angle: k = 1 gives about 0.7071, so c = 0.8 passes and c = 0.6 does not.
bool planeCone(const Surface& plane, const Surface& cone, double accuracy, std::vector<CurvePtr>& out) {
  if (!cone.Circular())
    return false;
  const GkVector3D n = plane.frame.GetAxisZ(), z = cone.frame.GetAxisZ();
  const GkCartPoint3D o = cone.frame.GetOrigin();
  const double a = cone.radius, k = cone.slope;
  const double c = n.Dot(z), dist = n.Dot(o - plane.frame.GetOrigin());
  if (std::fabs(std::fabs(c) - 1) < 1e-12) {
    const double t = -dist / c;
    const double r = std::fabs(a + k * t);
    if (r > 1e-9 * (std::fabs(a) + 1))
      out.push_back(std::make_unique<GkArc3D>(inPlane(o + z * t, n, cone.frame.GetAxisX()), r, r, kTwoPi));
    return true;
  }
  // An ellipse when the plane meets every ruling of one nappe.
  if (!(std::fabs(c) > std::fabs(k) / std::sqrt(1 + k * k) + 1e-9))
    return false;
  std::vector<GkCartPoint3D> points;
  for (int i = 0; i < 64; ++i) {
    const double u = kTwoPi * i / 64;
    const GkVector3D e = cone.frame.GetAxisX() * std::cos(u) + cone.frame.GetAxisY() * std::sin(u);
    const double w = n.Dot(e);
    const double den = c + (a != 0 ? k * w : 0);
    if (std::fabs(den) < 1e-300)
      return false;
    const double v = -(dist + a * w) / den;
    points.push_back(o + z * v + e * (a + k * v));
  }
  // The plane's own origin can lie anywhere, but ellipseThrough needs one inside the conic, so it
  // moves to where the cone's axis pierces the plane.
  GkPlacement3D frame = inPlane(plane.frame.GetOrigin(), n, plane.frame.GetAxisX());
  double t = -dist / c;
  frame.SetOrigin(o + z * t);
  CurvePtr ellipse = ellipseThrough(frame, points, std::max(accuracy, 1e-9) * 10);
  if (!ellipse)
    return false;
  out.push_back(std::move(ellipse));
  return true;
}

// The parameter box to march over: periodic sides whole, others by the
// region, the surface or the feet of the boxes' corners.
bool marchBox(const Surface& s, const Region& r, const GkCube& box, double range[4]) {
  range[0] = s.u0;
  range[1] = s.u1;
  range[2] = s.v0;
  range[3] = s.v1;
  // Periodic sides are not cut to the region because march joins their last grid line to the
  // first, which holds only for a full period.
  if (!s.periodicU && r.boxU) {
    range[0] = std::max(range[0], r.u0);
    range[1] = std::min(range[1], r.u1);
  }
  if (!s.periodicV && r.boxV) {
    range[2] = std::max(range[2], r.v0);
    range[3] = std::min(range[3], r.v1);
  }
  // A width above 1e200 counts as unbounded. The padding of 1% plus 1e-6 gives even a flat box
  // some width: feet from 0 to 10 give about -0.1 to 10.1.
  const bool needU = range[1] - range[0] > 1e200, needV = range[3] - range[2] > 1e200;
  if ((needU || needV) && !box.IsEmpty()) {
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int i = 0; i < 8; ++i) {
      double u = 0, v = 0;
      s.Foot(box.GetVertex(i), u, v);
      lo[0] = std::min(lo[0], u);
      hi[0] = std::max(hi[0], u);
      lo[1] = std::min(lo[1], v);
      hi[1] = std::max(hi[1], v);
    }
    const double pad[2] = {(hi[0] - lo[0]) * 0.01 + 1e-6, (hi[1] - lo[1]) * 0.01 + 1e-6};
    if (needU) {
      range[0] = lo[0] - pad[0];
      range[1] = hi[0] + pad[0];
    }
    if (needV) {
      range[2] = lo[1] - pad[1];
      range[3] = hi[1] + pad[1];
    }
  }
  return range[1] - range[0] < 1e200 && range[3] - range[2] < 1e200 && range[1] > range[0] && range[3] > range[2];
}

// Brings a point onto both surfaces: alternately along b's normal onto b and
// back onto a.
GkCartPoint3D onBoth(const Surface& a, const Surface& b, GkCartPoint3D x, double accuracy) {
  for (int k = 0; k < 40; ++k) {
    double u = 0, v = 0;
    b.Foot(x, u, v);
    const GkCartPoint3D onB = b.Point(u, v);
    a.Foot(onB, u, v);
    const GkCartPoint3D onA = a.Point(u, v);
    // The step that keeps on a towards b: along a's tangent plane.
    const GkVector3D na = a.Normal(u, v);
    double ub = 0, vb = 0;
    b.Foot(onA, ub, vb);
    const GkVector3D nb = b.Normal(ub, vb);
    const double g = (onA - b.Point(ub, vb)).Dot(nb);
    // t is the part of b's normal within a's tangent plane. For unit normals t·nb equals tt, so
    // the step cancels g to first order: normals 60° apart give tt = 0.75, and g = 0.3 then moves
    // x by -0.4 * t. Nearly parallel surfaces give no usable direction.
    GkVector3D t = nb - na * nb.Dot(na);
    const double tt = t.LengthSquared();
    if (tt > 1e-24)
      x = onA - t * (g / tt);
    else
      x = onA;
    // onA is returned rather than x because it is a foot on a, while x has already left along the
    // tangent plane.
    if (std::fabs(g) < accuracy * 1e-2)
      return onA;
  }
  return x;
}

// Marching squares over a's parameters, looking for the zero set of b's signed distance. A curve
// that slips between nodes without changing a sign is not found.
void march(const Surface& a, const Region& ra, const Surface& b, const Region& rb, double accuracy,
           std::vector<CurvePtr>& out) {
  GkCube box = ra.box;
  if (!rb.box.IsEmpty()) {
    box.Include(rb.box.min);
    box.Include(rb.box.max);
  }
  double range[4];
  if (!marchBox(a, ra, box, range))
    return;
  constexpr int N = 64;
  double g[N + 1][N + 1];
  const auto uAt = [&](int i) { return range[0] + (range[1] - range[0]) * i / N; };
  const auto vAt = [&](int j) { return range[2] + (range[3] - range[2]) * j / N; };
  for (int i = 0; i <= N; ++i)
    for (int j = 0; j <= N; ++j)
      g[i][j] = b.Signed(a.Point(uAt(i), vAt(j)));
  // Edge ids: horizontal edges (i, j)-(i+1, j) and vertical ones (i, j)-(i, j+1).
  const auto wrapI = [&](int i) { return a.periodicU && i == N ? 0 : i; };
  const auto wrapJ = [&](int j) { return a.periodicV && j == N ? 0 : j; };
  // Horizontal ids are even and vertical ones odd: (1, 2) gives 134 and 135. Wrapping lets chains
  // cross the seam: with u periodic, the vertical edge at (64, 2) gets id 5, the same as at (0,
  // 2).
  const auto hEdge = [&](int i, int j) { return 2 * (wrapI(i) * (N + 1) + wrapJ(j)); };
  const auto vEdge = [&](int i, int j) { return 2 * (wrapI(i) * (N + 1) + wrapJ(j)) + 1; };
  std::map<int, GkCartPoint3D> crossing;
  // Each crossing is refined once and kept by edge id, so neighbouring cells share the same point.
  // The first guess is linear: ga = -1 and gb = 3 give t = 0.25. The signs must differ, or ga - gb
  // could be zero.
  const auto cross = [&](int id, double ua, double va, double ga, double ub, double vb, double gb) {
    if (!crossing.count(id)) {
      const double t = ga / (ga - gb);
      crossing[id] = onBoth(a, b, a.Point(ua + (ub - ua) * t, va + (vb - va) * t), accuracy);
    }
  };
  std::vector<std::pair<int, int>> segments;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      // Corners run round the cell and edge e joins corner e to the next one; ids, cu and cv must
      // keep this order.
      const double c[4] = {g[i][j], g[i + 1][j], g[i + 1][j + 1], g[i][j + 1]};
      const int ids[4] = {hEdge(i, j), vEdge(i + 1, j), hEdge(i, j + 1), vEdge(i, j)};
      const double cu[4] = {uAt(i), uAt(i + 1), uAt(i + 1), uAt(i)};
      const double cv[4] = {vAt(j), vAt(j), vAt(j + 1), vAt(j + 1)};
      std::vector<int> hit;
      for (int e = 0; e < 4; ++e) {
        const int f = (e + 1) % 4;
        // Zero counts as positive, so every corner has a side and a cell has 0, 2 or 4 crossings.
        if ((c[e] < 0) != (c[f] < 0)) {
          cross(ids[e], cu[e], cv[e], c[e], cu[f], cv[f], c[f]);
          hit.push_back(ids[e]);
        }
      }
      if (hit.size() == 2) {
        segments.emplace_back(hit[0], hit[1]);
      } else if (hit.size() == 4) {
        // With four crossings the corner signs alternate and the mean decides which corners
        // connect. Corners 3, -1, 3, -1 have mean 1, so corners 0 and 2 join and the segments cut
        // off corners 1 and 3.
        const double centre = (c[0] + c[1] + c[2] + c[3]) / 4;
        if ((centre < 0) == (c[0] < 0)) {
          segments.emplace_back(hit[0], hit[1]);
          segments.emplace_back(hit[2], hit[3]);
        } else {
          segments.emplace_back(hit[0], hit[3]);
          segments.emplace_back(hit[1], hit[2]);
        }
      }
    }
  // Chains of segments by their shared edges.
  std::multimap<int, std::size_t> byEdge;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    byEdge.emplace(segments[k].first, k);
    byEdge.emplace(segments[k].second, k);
  }
  std::vector<bool> used(segments.size(), false);
  // Gives an unused segment touching the edge, or -1 at a chain's end. The walk below passes a
  // from that matches no segment, so the used flags alone stop it turning back.
  const auto nextOf = [&](int edge, std::size_t from) -> std::ptrdiff_t {
    const auto [lo, hi] = byEdge.equal_range(edge);
    for (auto it = lo; it != hi; ++it)
      if (it->second != from && !used[it->second])
        return std::ptrdiff_t(it->second);
    return -1;
  };
  for (std::size_t k = 0; k < segments.size(); ++k) {
    if (used[k])
      continue;
    used[k] = true;
    std::vector<int> chain{segments[k].first, segments[k].second};
    // Forward from the second end, then backward from the first.
    for (int side = 0; side < 2; ++side) {
      for (;;) {
        const int end = chain.back();
        const std::ptrdiff_t n = nextOf(end, std::size_t(-1));
        if (n < 0)
          break;
        used[std::size_t(n)] = true;
        const auto& s = segments[std::size_t(n)];
        chain.push_back(s.first == end ? s.second : s.first);
      }
      // The first reversal brings the other end to the back for the second round; the second
      // restores the direction.
      std::reverse(chain.begin(), chain.end());
    }
    // A loop returns to its starting edge, so the first id, and with it the first point, is
    // repeated at the end.
    const bool closed = chain.size() > 3 && chain.front() == chain.back();
    std::vector<GkCartPoint3D> points;
    for (int id : chain)
      points.push_back(crossing[id]);
    // Points between where the chord leaves the curve.
    for (int pass = 0; pass < 3; ++pass) {
      std::vector<GkCartPoint3D> denser{points.front()};
      for (std::size_t i = 1; i < points.size(); ++i) {
        const GkCartPoint3D m((points[i - 1].x + points[i].x) / 2, (points[i - 1].y + points[i].y) / 2,
                              (points[i - 1].z + points[i].z) / 2);
        // The midpoint is kept only if onBoth shifts it by more than ten accuracies or a
        // thousandth of the chord, whichever is larger: a chord of 2 at accuracy 1e-4 needs over
        // 0.002.
        const GkCartPoint3D on = onBoth(a, b, m, accuracy);
        if (on.DistanceTo(m) > std::max(accuracy * 10, points[i - 1].DistanceTo(points[i]) * 1e-3))
          denser.push_back(on);
        denser.push_back(points[i]);
      }
      // Ends when no chord needed a point. A pass that grows beyond 4096 points is dropped, and
      // the points before it are fitted.
      if (denser.size() == points.size() || denser.size() > 4096)
        break;
      points.swap(denser);
    }
    if (CurvePtr curve = FitPoints(points, closed))
      out.push_back(std::move(curve));
  }
}

}  // namespace

// The closed forms ignore the regions and return curves of the whole surfaces, which compute trims
// afterwards; only march uses the regions, to bound its grid.
void Meet(const Surface& a, const Region& ra, const Surface& b, const Region& rb, double accuracy,
          std::vector<CurvePtr>& out) {
  // With an accuracy of zero onBoth could never meet its limit and would run all its rounds.
  accuracy = std::max(accuracy, 1e-9);
  if (a.kind == Surface::Plane && b.kind == Surface::Plane) {
    planePlane(a, b, out);
    return;
  }
  // If neither surface is a plane, plane refers to b and the test of its kind skips the closed
  // forms.
  const bool planeFirst = a.kind == Surface::Plane;
  const Surface& plane = planeFirst ? a : b;
  const Surface& other = planeFirst ? b : a;
  if (plane.kind == Surface::Plane) {
    bool done = false;
    if (other.kind == Surface::Cylinder)
      done = planeCylinder(plane, other, out);
    else if (other.kind == Surface::Cone)
      done = planeCone(plane, other, accuracy, out);
    else if (other.kind == Surface::Sphere)
      done = planeSphere(plane, other, out);
    if (done)
      return;
  }
  // March over the surface of the two whose parameters are bounded best,
  // the other one measured by its signed distance.
  const auto rank = [](const Surface& s) {
    switch (s.kind) {
      case Surface::Spline: return 0;
      case Surface::Torus: return 1;
      case Surface::Sphere: return 2;
      case Surface::Cone:
      case Surface::Cylinder: return 3;
      default: return 4;
    }
  };
  // Each region must change places along with its surface. On a tie, such as two cylinders, a is
  // the one gridded.
  if (rank(b) < rank(a))
    march(b, rb, a, ra, accuracy, out);
  else
    march(a, ra, b, rb, accuracy, out);
}

}  // namespace gmk::build

namespace {

struct IntersectionState {
  IntersectionCurveDouble::Script script;
  gmk::build::CallRecord<IntersectionCall> calls;
};

// Created on first use and never deleted, so it still exists while static objects are destroyed at
// exit.
IntersectionState& state() {
  static auto* s = new IntersectionState;
  return *s;
}

bool boundedPlane(const GkSurface& surface) {
  const auto* plane = dynamic_cast<const GkPlane*>(&surface);
  return plane && plane->IsBounded();
}

// The curves where the two surfaces meet within their faces' loops (faces
// given) or their ranges: 0 when there are some, 1 when there are none or a
// surface cannot be evaluated.
int compute(const GkFace* faceOne, const GkFace* faceTwo, const GkSurface& one, const GkSurface& two,
            const GkIntCurveParams& params, GkWireFrame& out) {
  const auto a = gmk::geom::Evaluate(one), b = gmk::geom::Evaluate(two);
  if (!a || !b)
    return 1;
  const gmk::geom::Region ra = faceOne ? gmk::geom::RegionOf(*faceOne, *a) : gmk::geom::RangeOf(one, *a);
  const gmk::geom::Region rb = faceTwo ? gmk::geom::RegionOf(*faceTwo, *b) : gmk::geom::RangeOf(two, *b);
  std::vector<gmk::build::CurvePtr> curves, trimmed;
  gmk::build::Meet(*a, ra, *b, rb, params.accuracy, curves);
  for (const auto& curve : curves)
    gmk::build::TrimTo(*curve, {{a.get(), &ra}, {b.get(), &rb}}, trimmed);
  for (const auto& curve : trimmed)
    out.AddEdge(*curve, true, nullptr);
  return trimmed.empty() ? 1 : 0;
}

// The call is logged before the script runs, so scripted calls are recorded too. A script replaces
// the calculation, and the answer is then 0 even if it gives no curves, unlike compute.
int answer(const GkFace* faceOne, const GkFace* faceTwo, const GkSurface& one, const GkSurface& two,
           const GkIntCurveParams& params, GkWireFrame& out) {
  if (!state().calls.On())
    return compute(faceOne, faceTwo, one, two, params, out);
  IntersectionCall call;
  // Testing one face is enough, as the callers pass both or neither.
  call.faces = faceOne != nullptr;
  one.GetGabarit(call.boxOne);
  two.GetGabarit(call.boxTwo);
  call.boundedOne = boundedPlane(one);
  call.boundedTwo = boundedPlane(two);
  call.accuracy = params.accuracy;
  call.angle = params.angle;
  call.flagOne = params.flagOne;
  call.flagTwo = params.flagTwo;
  call.mainName = params.nameMaker.MainName();
  call.appVersion = params.nameMaker.GetAppVersion();
  state().calls.Add(call);
  if (!state().script)
    return compute(faceOne, faceTwo, one, two, params, out);
  for (const auto& curve : state().script(call))
    if (curve)
      out.AddEdge(*curve, true, nullptr);
  return 0;
}

}  // namespace

// The record is started as well because answer looks at the script only while calls.On() is true.
void IntersectionCurveDouble::SetScript(Script script) {
  state().script = std::move(script);
  state().calls.Start();
}

void IntersectionCurveDouble::RecordCalls() { state().calls.Start(); }

void IntersectionCurveDouble::Reset() {
  state().script = nullptr;
  state().calls.Reset();
}

const std::vector<IntersectionCall>& IntersectionCurveDouble::Calls() { return state().calls.Calls(); }

// Each face must have a surface, since the pointer is dereferenced at once.
int IntersectionCurve(const GkFace& one, const GkFace& two, const GkIntCurveParams& params, GkWireFrame& result) {
  return answer(&one, &two, *one.GetSurface(), *two.GetSurface(), params, result);
}

int IntersectionCurve(const GkSurface& one, const GkSurface& two, const GkIntCurveParams& params,
                      GkIntersectionResults& results) {
  return answer(nullptr, nullptr, one, two, params, results.wireFrame);
}
