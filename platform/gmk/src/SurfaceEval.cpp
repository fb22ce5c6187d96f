/*
 * Evaluates planes, cones, spheres, tori and B-splines over two parameters, projects points back
 * onto them, and decides whether a parameter pair lies within a trimmed face. The concrete
 * constructors fill in the kind, frame, ranges and periodic flags of the base, and the shared code
 * branches on these. Boundary points become parameter loops, which a Region holds together with a
 * ray direction or a reference point inside the face. Region::Inside then checks the box limits,
 * the parity of loop crossings and last the distance to a loop. Loops must be tested against the
 * surface they were made on, because its periods decide how crossings are counted.
 */
#include "SurfaceEval.h"

#include "acis/AcisItems.h"

#include <gmk/GkSurfaces.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace gmk::geom {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// A vector from the centre, without the origin added. With unequal a and b, u is not the polar
// angle: a = 2, b = 1, u = π/4 gives (1.41, 0.71), which lies at about 27 degrees.
GkVector3D ring(const GkPlacement3D& f, double a, double b, double u) {
  return f.GetAxisX() * (a * std::cos(u)) + f.GetAxisY() * (b * std::sin(u));
}

// Gauss-Newton on |S(u, v) - p|² from a first guess.
void refine(const Surface& s, const GkCartPoint3D& p, double& u, double& v) {
  // The result is left in u and v with no word on convergence, so search measures the distance
  // afterwards. At a clamped bound the computed step can stay large, and then only the cap of 30
  // ends the loop.
  for (int i = 0; i < 30; ++i) {
    const GkVector3D r = s.Point(u, v) - p;
    const GkVector3D su = s.Du(u, v), sv = s.Dv(u, v);
    const double a = su.Dot(su), b = su.Dot(sv), c = sv.Dot(sv);
    const double g1 = r.Dot(su), g2 = r.Dot(sv);
    const double det = a * c - b * b;
    double du = 0, dv = 0;
    // When the two derivatives are parallel or one of them vanishes, the 2 by 2 system has no
    // single solution, so the step goes along one parameter alone. If both vanish, the step is
    // zero and the loop ends below.
    if (std::fabs(det) > 1e-300 * (a * c + 1)) {
      du = (c * g1 - b * g2) / det;
      dv = (a * g2 - b * g1) / det;
    } else if (a > 0) {
      du = g1 / a;
    } else if (c > 0) {
      dv = g2 / c;
    }
    u -= du;
    v -= dv;
    // Only parameters that do not repeat are held to their range. A periodic one may run past its
    // end here, which is why the cone calls Wrap after refining.
    if (!s.periodicU)
      u = std::clamp(u, s.u0, s.u1);
    if (!s.periodicV)
      v = std::clamp(v, s.v0, s.v1);
    if (std::fabs(du) + std::fabs(dv) < 1e-14 * (1 + std::fabs(u) + std::fabs(v)))
      break;
  }
}

class PlaneSurface : public Surface {
 public:
  explicit PlaneSurface(const GkPlacement3D& p) {
    kind = Plane;
    frame = p;
  }
  GkCartPoint3D Point(double u, double v) const override { return frame.PointFrom(u, v); }
  GkVector3D Du(double, double) const override { return frame.GetAxisX(); }
  GkVector3D Dv(double, double) const override { return frame.GetAxisY(); }
  // The parameters are the local x and y, so no iteration is needed. The local z is dropped, and
  // Signed supplies the height over the plane.
  bool Foot(const GkCartPoint3D& p, double& u, double& v) const override {
    const GkCartPoint3D local = frame.PointInto(p);
    u = local.x;
    v = local.y;
    return true;
  }
  double Signed(const GkCartPoint3D& p) const override { return frame.GetAxisZ().Dot(p - frame.GetOrigin()); }
};

// Cylinders (slope 0) and cones: o + z·v + (x·a·cos u + y·b·sin u)·(1 + v·slope / a).
class ConeSurface : public Surface {
 public:
  ConeSurface(const GkPlacement3D& f, double a, double b, double k) {
    kind = k == 0 ? Cylinder : Cone;
    frame = f;
    radius = a;
    second = b;
    slope = k;
    periodicU = true;
    u0 = 0;
    u1 = kTwoPi;
  }
  // Scales the ring at height v. With radius 2 and slope 0.5, v = 4 gives 2, a ring of radius 4,
  // and v = -4 gives 0, the apex. A zero radius yields 1 to avoid the division.
  double Factor(double v) const { return radius != 0 ? 1 + v * slope / radius : 1; }
  GkCartPoint3D Point(double u, double v) const override {
    return frame.GetOrigin() + frame.GetAxisZ() * v + ring(frame, radius, second, u) * Factor(v);
  }
  GkVector3D Du(double u, double v) const override {
    return (frame.GetAxisX() * (-radius * std::sin(u)) + frame.GetAxisY() * (second * std::cos(u))) * Factor(v);
  }
  GkVector3D Dv(double u, double) const override {
    return frame.GetAxisZ() + ring(frame, radius, second, u) * (radius != 0 ? slope / radius : 0);
  }
  bool Foot(const GkCartPoint3D& p, double& u, double& v) const override {
    const GkVector3D d = p - frame.GetOrigin();
    // Cross-multiplying by the other axis's radius undoes the ellipse without dividing: for a = 2,
    // b = 1 the point (1.41, 0.71) gives two equal arguments and so u = π/4. This is exact for
    // points on the surface and a first guess elsewhere.
    u = std::atan2(d.Dot(frame.GetAxisY()) * (radius != 0 ? radius : 1),
                   d.Dot(frame.GetAxisX()) * (second != 0 ? second : 1));
    v = d.Dot(frame.GetAxisZ());
    if (slope != 0) {
      const GkVector3D e = ring(frame, radius, second, u);
      // At a fixed u the surface is the straight line e + v·D, so v comes from projecting onto it
      // and not from the height. With radius and slope 1, the point (3, 0, 0) has e = (1, 0, 0)
      // and D = (1, 0, 1), giving v = 1 although its height is 0.
      const GkVector3D D = Dv(u, 0);
      v = (d - e).Dot(D) / D.Dot(D);
    }
    // A circular cylinder already has its exact foot from the angle and the height, so it skips
    // the iteration.
    if (!Circular() || slope != 0)
      refine(*this, p, u, v);
    Wrap(u, v);
    return true;
  }
  // Dividing by the radii makes the tolerance relative to the size of the section. The negated
  // comparison also counts a NaN as on the axis.
  bool OnAxis(const GkCartPoint3D& p) const override {
    const GkVector3D d = p - frame.GetOrigin();
    const double x = radius != 0 ? d.Dot(frame.GetAxisX()) / radius : 0;
    const double y = second != 0 ? d.Dot(frame.GetAxisY()) / second : 0;
    return !(std::hypot(x, y) > 1e-9);
  }
};

class SphereSurface : public Surface {
 public:
  SphereSurface(const GkPlacement3D& f, double r) {
    kind = Sphere;
    frame = f;
    radius = second = r;
    periodicU = true;
    u0 = 0;
    u1 = kTwoPi;
    v0 = -kPi / 2;
    v1 = kPi / 2;
  }
  GkCartPoint3D Point(double u, double v) const override {
    return frame.GetOrigin() + (ring(frame, 1, 1, u) * std::cos(v) + frame.GetAxisZ() * std::sin(v)) * radius;
  }
  GkVector3D Du(double u, double v) const override {
    return (frame.GetAxisX() * -std::sin(u) + frame.GetAxisY() * std::cos(u)) * (radius * std::cos(v));
  }
  GkVector3D Dv(double u, double v) const override {
    return (ring(frame, 1, 1, u) * -std::sin(v) + frame.GetAxisZ() * std::cos(v)) * radius;
  }
  bool Foot(const GkCartPoint3D& p, double& u, double& v) const override {
    const GkVector3D d = p - frame.GetOrigin();
    const double len = d.Length();
    u = std::atan2(d.Dot(frame.GetAxisY()), d.Dot(frame.GetAxisX()));
    // Rounding can push the ratio slightly beyond 1, where asin gives NaN, hence the clamp. The
    // centre has no direction and gets v = 0.
    v = len > 0 ? std::asin(std::clamp(d.Dot(frame.GetAxisZ()) / len, -1.0, 1.0)) : 0;
    Wrap(u, v);
    return true;
  }
  double Signed(const GkCartPoint3D& p) const override { return p.DistanceTo(frame.GetOrigin()) - radius; }
  // The tolerance grows with the distance from the centre, and the centre itself counts as on the
  // axis. At such points u is arbitrary, so the loop code must not use the u that Foot returns.
  bool OnAxis(const GkCartPoint3D& p) const override {
    const GkVector3D d = p - frame.GetOrigin();
    return !(std::hypot(d.Dot(frame.GetAxisX()), d.Dot(frame.GetAxisY())) > 1e-9 * (d.Length() + 1));
  }
};

class TorusSurface : public Surface {
 public:
  TorusSurface(const GkPlacement3D& f, double major, double minor) {
    kind = Torus;
    frame = f;
    radius = major;
    second = minor;
    periodicU = periodicV = true;
    u0 = v0 = 0;
    u1 = v1 = kTwoPi;
  }
  GkCartPoint3D Point(double u, double v) const override {
    return frame.GetOrigin() + ring(frame, 1, 1, u) * (radius + second * std::cos(v)) +
           frame.GetAxisZ() * (second * std::sin(v));
  }
  GkVector3D Du(double u, double v) const override {
    return (frame.GetAxisX() * -std::sin(u) + frame.GetAxisY() * std::cos(u)) * (radius + second * std::cos(v));
  }
  GkVector3D Dv(double u, double v) const override {
    return ring(frame, 1, 1, u) * (-second * std::sin(v)) + frame.GetAxisZ() * (second * std::cos(v));
  }
  bool Foot(const GkCartPoint3D& p, double& u, double& v) const override {
    const GkVector3D d = p - frame.GetOrigin();
    u = std::atan2(d.Dot(frame.GetAxisY()), d.Dot(frame.GetAxisX()));
    // The distance outwards from the tube's centre circle, negative towards the axis. With major
    // radius 5, a point 6 from the axis at height 1 has r = 1, so v = π/4.
    const double r = std::hypot(d.Dot(frame.GetAxisX()), d.Dot(frame.GetAxisY())) - radius;
    v = std::atan2(d.Dot(frame.GetAxisZ()), r);
    Wrap(u, v);
    return true;
  }
};

// The highest degree of the B-spline surfaces evaluated.
constexpr int kMaxDegree = 64;

// The span of a knot vector that holds t, for degree p and n control points.
int spanOf(const std::vector<double>& U, int p, int n, double t) {
  // A value at or past the last knot of the range belongs to the last span, so the far edge can be
  // evaluated. Between the ends the search keeps U[lo] <= t < U[hi]: with knots 0 0 0 1 2 2 2, p =
  // 2 and n = 4, t = 1 gives span 3. It needs knots that never decrease.
  if (t >= U[std::size_t(n)])
    return n - 1;
  if (t <= U[std::size_t(p)])
    return p;
  int lo = p, hi = n;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (t < U[std::size_t(mid)])
      hi = mid;
    else
      lo = mid;
  }
  return lo;
}

// The p + 1 basis functions that are not zero in the span.
void basis(const std::vector<double>& U, int p, int span, double t, double* N) {
  // These arrays have room for kMaxDegree only. MakeSpline refuses higher degrees, and raising p
  // without that check would write past their ends.
  double left[kMaxDegree + 1], right[kMaxDegree + 1];
  N[0] = 1;
  // Each pass raises the degree by one in place, and saved carries the part owed to the next
  // function. With knots 0 0 1 1, p = 1, span 1 and t = 0.25, the result is 0.75 and 0.25.
  // Repeated knots can make d zero, and such a term counts as zero.
  for (int j = 1; j <= p; ++j) {
    left[j] = t - U[std::size_t(span + 1 - j)];
    right[j] = U[std::size_t(span + j)] - t;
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

class SplineSurface : public Surface {
 public:
  SplineSurface(int du, int dv, std::vector<double> ku, std::vector<double> kv, std::vector<GkCartPoint3D> pts,
                std::vector<double> w)
      : m_du(du), m_dv(dv), m_ku(std::move(ku)), m_kv(std::move(kv)), m_points(std::move(pts)), m_w(std::move(w)) {
    kind = Spline;
    // The number of control points follows from the knots: 7 knots at degree 2 make 4 points. The
    // usable range then runs from knot 2 to knot 4, which is two spans.
    m_nu = int(m_ku.size()) - du - 1;
    m_nv = int(m_kv.size()) - dv - 1;
    u0 = m_ku[std::size_t(du)];
    u1 = m_ku[std::size_t(m_nu)];
    v0 = m_kv[std::size_t(dv)];
    v1 = m_kv[std::size_t(m_nv)];
    spans[0] = m_nu - du;
    spans[1] = m_nv - dv;
    GkCube box;
    for (const GkCartPoint3D& p : m_points)
      box.Include(p);
    m_size = (box.max - box.min).Length() + 1e-300;
  }
  GkCartPoint3D Point(double u, double v) const override {
    // Parameters outside the range give the point on the nearest edge, so basis never sees a value
    // beyond the end knots.
    u = std::clamp(u, u0, u1);
    v = std::clamp(v, v0, v1);
    const int ku = spanOf(m_ku, m_du, m_nu, u), kv = spanOf(m_kv, m_dv, m_nv, v);
    double Nu[kMaxDegree + 1], Nv[kMaxDegree + 1];
    basis(m_ku, m_du, ku, u, Nu);
    basis(m_kv, m_dv, kv, v, Nv);
    double x = 0, y = 0, z = 0, wsum = 0;
    for (int j = 0; j <= m_dv; ++j)
      for (int i = 0; i <= m_du; ++i) {
        // u runs fastest: a row of the net is one v.
        const std::size_t index = std::size_t(kv - m_dv + j) * std::size_t(m_nu) + std::size_t(ku - m_du + i);
        const double w = (m_w.empty() ? 1.0 : m_w[index]) * Nu[i] * Nv[j];
        x += m_points[index].x * w;
        y += m_points[index].y * w;
        z += m_points[index].z * w;
        wsum += w;
      }
    // Weights can cancel out, and the division below would then fail, so the first control point
    // stands in.
    if (wsum == 0)
      return m_points.front();
    return {x / wsum, y / wsum, z / wsum};
  }
  // By differences over a millionth of the knot range, one-sided at its ends.
  GkVector3D Du(double u, double v) const override {
    const double h = 1e-6 * std::max(1e-300, u1 - u0);
    const double a = std::max(u - h, u0), b = std::min(u + h, u1);
    // Divides by the width actually spanned, which is half as large at an end: over a range of 0
    // to 2, u = 0 uses 0 to 2e-6 and the middle uses 4e-6.
    return (Point(b, v) - Point(a, v)) * (1 / (b - a));
  }
  GkVector3D Dv(double u, double v) const override {
    const double h = 1e-6 * std::max(1e-300, v1 - v0);
    const double a = std::max(v - h, v0), b = std::min(v + h, v1);
    return (Point(u, b) - Point(u, a)) * (1 / (b - a));
  }
  bool Foot(const GkCartPoint3D& p, double& u, double& v) const override { return search(p, u, v, false); }
  bool FootNear(const GkCartPoint3D& p, double& u, double& v) const override { return search(p, u, v, true); }

 private:
  // Newton from the start given when it lands on the point; else from the
  // nearest point of a grid over the knot spans, whichever comes nearer.
  bool search(const GkCartPoint3D& p, double& u, double& v, bool fromStart) const {
    const double tolerance = 1e-9 * m_size;
    double bestU = u0, bestV = v0, best = std::numeric_limits<double>::infinity();
    if (fromStart) {
      bestU = std::clamp(u, u0, u1);
      bestV = std::clamp(v, v0, v1);
      refine(*this, p, bestU, bestV);
      best = Point(bestU, bestV).DistanceTo(p);
      // Stopping here keeps the foot next to the caller's start. The grid could pick another
      // parameter pair for the same place, such as the far side of a seam, and LoopParameters
      // would then jump.
      if (best <= tolerance) {
        u = bestU;
        v = bestV;
        return true;
      }
    }
    // Bounds the cost of the grid: 4 points at degree 2 ask for 12 steps and get 16, and the most
    // is 48, or 49 by 49 evaluations.
    const int nu = std::clamp(4 * (m_nu - m_du + 1), 16, 48), nv = std::clamp(4 * (m_nv - m_dv + 1), 16, 48);
    double seedU = u0, seedV = v0, seed = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= nu; ++i)
      for (int j = 0; j <= nv; ++j) {
        const double uu = u0 + (u1 - u0) * i / nu, vv = v0 + (v1 - v0) * j / nv;
        const double d = Point(uu, vv).DistanceTo(p);
        if (d < seed) {
          seed = d;
          seedU = uu;
          seedV = vv;
        }
      }
    refine(*this, p, seedU, seedV);
    // Without a start, best is still infinite and the grid's result wins. With one, it must be
    // strictly nearer, so a tie keeps the foot reached from the start.
    if (Point(seedU, seedV).DistanceTo(p) < best) {
      bestU = seedU;
      bestV = seedV;
    }
    u = bestU;
    v = bestV;
    return true;
  }

  int m_du, m_dv, m_nu = 0, m_nv = 0;
  std::vector<double> m_ku, m_kv;
  std::vector<GkCartPoint3D> m_points;
  std::vector<double> m_w;
  double m_size = 1;  // the control net's diagonal, for tolerances
};

}  // namespace

// The default for surfaces without a derivative of their own. The step grows with u so that it is
// not lost in rounding, and Point must accept values slightly beyond the range.
GkVector3D Surface::Du(double u, double v) const {
  const double h = 1e-6 * (1 + std::fabs(u));
  return (Point(u + h, v) - Point(u - h, v)) / (2 * h);
}

GkVector3D Surface::Dv(double u, double v) const {
  const double h = 1e-6 * (1 + std::fabs(v));
  return (Point(u, v + h) - Point(u, v - h)) / (2 * h);
}

GkVector3D Surface::Normal(double u, double v) const {
  if (kind == Plane)
    return frame.GetAxisZ();
  GkVector3D n = Du(u, v).Cross(Dv(u, v));
  if (!n.Normalize()) {
    // A pole: the normal of a point beside it.
    const double h = 1e-5;
    // The step goes towards the middle of the v range: from a sphere's pole at π/2 it goes down to
    // π/2 - 1e-5, where Du no longer vanishes.
    n = Du(u, v + (v > (v0 + v1) / 2 ? -h : h)).Cross(Dv(u, v + (v > (v0 + v1) / 2 ? -h : h)));
    if (!n.Normalize())
      return {};
  }
  return n;
}

// The distance is positive on the side Normal points to. If no foot is found, the huge result
// reads as far away on that side.
double Surface::Signed(const GkCartPoint3D& p) const {
  double u = 0, v = 0;
  if (!Foot(p, u, v))
    return 1e300;
  return (p - Point(u, v)).Dot(Normal(u, v));
}

// fmod keeps the sign of its argument, so a negative remainder needs one more turn: with u0 = 0,
// -π/2 becomes 3π/2.
void Surface::Wrap(double& u, double& v) const {
  if (periodicU) {
    u = std::fmod(u - u0, kTwoPi);
    if (u < 0)
      u += kTwoPi;
    u += u0;
  }
  if (periodicV) {
    v = std::fmod(v - v0, kTwoPi);
    if (v < 0)
      v += kTwoPi;
    v += v0;
  }
}

// Counts crossings towards larger u. Comparing both ends with the same strict test counts a shared
// corner once and skips segments of constant v, which would divide by zero. Only consecutive
// points are joined, so a loop must repeat its first point at the end.
bool EvenOdd(const ParameterLoops& loops, double u, double v) {
  bool inside = false;
  for (const auto& loop : loops)
    for (std::size_t i = 0; i + 1 < loop.size(); ++i) {
      const auto& [xa, ya] = loop[i];
      const auto& [xb, yb] = loop[i + 1];
      if ((ya > v) != (yb > v)) {
        const double x = xa + (v - ya) * (xb - xa) / (yb - ya);
        if (x > u)
          inside = !inside;
      }
    }
  return inside;
}

namespace {

// The angle brought into [0, 2π).
double turnOf(double t) {
  const double d = std::fmod(t, kTwoPi);
  return d < 0 ? d + kTwoPi : d;
}

using UV = std::pair<double, double>;

// Where the segment from a to b crosses the line on which the first
// parameter (`firstFixed`) or the second is `value` (by whole turns where
// that parameter is periodic): the other parameter there. The segment
// holds its start and not its end, so a line through a point of a loop
// crosses one of its two segments.
bool crossing(const UV& a, const UV& b, bool firstFixed, double value, bool periodic, double& other) {
  const double a0 = firstFixed ? a.first : a.second, b0 = firstFixed ? b.first : b.second;
  const double a1 = firstFixed ? a.second : a.first, b1 = firstFixed ? b.second : b.first;
  const double lo = std::min(a0, b0), hi = std::max(a0, b0);
  if (!(hi > lo))
    return false;
  // Brings the value to the first whole turn at or above the lower end. For a segment from 6.0 to
  // 6.5 and the value 0.1, this gives 6.38, which is a crossing. The lower end counts and the
  // upper does not, whichever way the segment runs.
  const double at = periodic ? lo + turnOf(value - lo) : value;
  if (at < lo || at >= hi)
    return false;
  other = a1 + (at - a0) / (b0 - a0) * (b1 - a1);
  return true;
}

template <class Visit>
void eachSegment(const ParameterLoops& loops, Visit&& visit) {
  for (const auto& loop : loops)
    for (std::size_t i = 0; i + 1 < loop.size(); ++i)
      visit(loop[i], loop[i + 1]);
}

// Whether (u, v) is inside, by how often the loops cross the way to it: from
// the far end of the ray that leaves the face (inside: an odd count), or
// from the reference point, which is inside (an even count).
bool insideClosed(const Surface& s, const Region& r, double u, double v) {
  int count = 0;
  if (r.escape != 0) {
    // The ray runs along v at a fixed u. On a cylinder banded by full turns at v = 0 and v = 10
    // with escape 1, v = 5 meets one loop and is inside, v = 12 meets none and v = -1 meets two.
    eachSegment(r.loops, [&](const UV& a, const UV& b) {
      double at = 0;
      if (crossing(a, b, true, u, s.periodicU, at) && (at - v) * r.escape > 0)
        ++count;
    });
    return count % 2 == 1;
  }
  // Along v from the reference to v, then along u to u.
  const double runV = turnOf(v - r.refV), runU = turnOf(u - r.refU);
  const double lowV = std::min(v, r.refV), highV = std::max(v, r.refV);
  eachSegment(r.loops, [&](const UV& a, const UV& b) {
    double at = 0;
    if (crossing(a, b, true, r.refU, s.periodicU, at) &&
        (s.periodicV ? turnOf(at - r.refV) < runV : at >= lowV && at < highV))
      ++count;
    if (crossing(a, b, false, v, s.periodicV, at) && turnOf(at - r.refU) < runU)
      ++count;
  });
  return count % 2 == 0;
}

}  // namespace

bool Region::Inside(const Surface& s, double u, double v, double eps) const {
  if (whole)
    return true;
  // For a periodic parameter the distance is measured forwards from a, so a range may pass the
  // seam: for 6 to 7, t = 0.5 lies 0.78 past a and is within. The last test admits values just
  // before a, which come out as almost a whole turn.
  const auto within = [&](double t, double a, double b, bool periodic) {
    if (!periodic)
      return t >= a - eps && t <= b + eps;
    double d = std::fmod(t - a, kTwoPi);
    if (d < 0)
      d += kTwoPi;
    return d <= b - a + eps || d >= kTwoPi - eps;
  };
  if (boxU && !within(u, u0, u1, s.periodicU))
    return false;
  if (boxV && !within(v, v0, v1, s.periodicV))
    return false;
  if (loops.empty())
    return true;
  // A cone's face lies on one nappe: the apex is where the ray starts.
  if (escape != 0 && s.kind == Surface::Cone && s.slope != 0 && (v + s.radius / s.slope) * escape < -eps)
    return false;
  // A loop once round the axis runs from u to u + 2π and does not close in the parameter plane, so
  // EvenOdd serves only regions with neither a ray nor a reference.
  const bool closed = escape != 0 || referenced;
  if (closed ? insideClosed(s, *this, u, v) : EvenOdd(loops, u, v))
    return true;
  // On a loop within eps counts as inside.
  bool near = false;
  eachSegment(loops, [&](const UV& a, const UV& b) {
    const auto& [xa, ya] = a;
    const auto& [xb, yb] = b;
    // Periodic parameters by whole turns next to the segment.
    const double pu = s.periodicU && closed ? u + kTwoPi * std::round(((xa + xb) / 2 - u) / kTwoPi) : u;
    const double pv = s.periodicV && closed ? v + kTwoPi * std::round(((ya + yb) / 2 - v) / kTwoPi) : v;
    const double dx = xb - xa, dy = yb - ya, l2 = dx * dx + dy * dy;
    // The nearest place on the segment, held to its two ends. A segment of no length is measured
    // from its start. The distance is in parameter units, so eps can compare angles and lengths
    // alike.
    const double t = l2 > 0 ? std::clamp(((pu - xa) * dx + (pv - ya) * dy) / l2, 0.0, 1.0) : 0;
    near = near || std::hypot(pu - xa - t * dx, pv - ya - t * dy) <= eps;
  });
  return near;
}

// Finds the widest gap between neighbouring angles round the circle and returns the rest as the
// range. Angles 0.2, 0.5 and 6.0 have their widest gap from 0.5 to 6.0, giving a = 6.0 and b =
// 6.78. On false, a and b are left as they were.
bool AngleSpan(std::vector<double> angles, double& a, double& b) {
  // A gap in the angles a face's boundary takes wider than this leaves the
  // face short of the whole turn.
  constexpr double kOpenGap = 0.5;
  if (angles.size() < 2)
    return false;
  for (double& t : angles)
    t = std::fmod(std::fmod(t, kTwoPi) + kTwoPi, kTwoPi);
  std::sort(angles.begin(), angles.end());
  double gap = angles.front() + kTwoPi - angles.back();
  std::size_t after = 0;
  for (std::size_t i = 1; i < angles.size(); ++i)
    if (angles[i] - angles[i - 1] > gap) {
      gap = angles[i] - angles[i - 1];
      after = i;
    }
  if (gap < kOpenGap)
    return false;
  a = angles[after];
  b = after == 0 ? angles.back() : angles[after - 1] + kTwoPi;
  return true;
}

// Points on the axis add a v but no u, since their u means nothing and would distort the range.
// The two lists can therefore differ in length and must not be paired by index.
void ParametersOf(const Surface& s, const std::vector<GkCartPoint3D>& points, std::vector<double>& us,
                  std::vector<double>& vs) {
  for (const GkCartPoint3D& p : points) {
    double u = 0, v = 0;
    s.Foot(p, u, v);
    if (!s.OnAxis(p))
      us.push_back(u);
    vs.push_back(v);
  }
}

std::vector<std::pair<double, double>> LoopParameters(const Surface& s, const std::vector<GkCartPoint3D>& points) {
  std::vector<std::pair<double, double>> out;
  for (const GkCartPoint3D& p : points) {
    double u = 0, v = 0;
    if (out.empty()) {
      s.Foot(p, u, v);
    } else {
      // Starting from the previous foot lets a spline's search follow the boundary. The turns
      // added below then keep u continuous: after 6.2, a foot at 0.1 becomes 6.38, so values may
      // leave the surface's own range.
      std::tie(u, v) = out.back();
      s.FootNear(p, u, v);
    }
    if (!out.empty() && s.periodicU) {
      const double previous = out.back().first;
      while (u - previous > kPi)
        u -= kTwoPi;
      while (previous - u > kPi)
        u += kTwoPi;
    }
    out.emplace_back(u, v);
  }
  return out;
}

namespace {

// A loop's parameters on a closed surface: both periodic parameters kept
// continuous; a point on the axis (a pole, an apex), where every u is the
// same point, takes the u of the points beside it.
std::vector<UV> closedLoop(const Surface& s, const std::vector<GkCartPoint3D>& points) {
  std::vector<UV> out;
  std::vector<bool> onAxis;
  bool haveU = false;
  double lastU = 0;  // of the last point off the axis
  for (const GkCartPoint3D& p : points) {
    double u = 0, v = 0;
    s.Foot(p, u, v);
    const bool axis = s.OnAxis(p);
    if (!out.empty() && s.periodicV) {
      const double previous = out.back().second;
      // remainder gives the nearest equivalent step, at most half a turn either way: after 0.1, a
      // v of 6.2 becomes -0.08. Neighbouring points must therefore lie less than half a turn
      // apart.
      v = previous + std::remainder(v - previous, kTwoPi);
    }
    if (!axis) {
      if (haveU && s.periodicU)
        u = lastU + std::remainder(u - lastU, kTwoPi);
      lastU = u;
      haveU = true;
    }
    out.emplace_back(axis ? lastU : u, v);
    onAxis.push_back(axis);
  }
  // Points on the axis before the first off it take that one's u.
  const std::size_t first = std::size_t(std::find(onAxis.begin(), onAxis.end(), false) - onAxis.begin());
  // If no point is off the axis, first equals the size and nothing is changed.
  for (std::size_t i = 0; i < first && first < out.size(); ++i)
    out[i].first = out[first].first;
  return out;
}

}  // namespace

// Fills the region's loops and picks the way Inside will count crossings. It returns false when
// neither a ray nor a reference could be set: a cone whose boundary never leaves the apex, or
// other surfaces without a usable segment. Runs of fewer than two points are dropped, as they have
// no segment.
bool ClosedSurfaceLoops(const Surface& s, const std::vector<std::vector<GkCartPoint3D>>& coedges, bool reversed,
                        Region& region) {
  region.loops.clear();
  for (const auto& points : coedges)
    if (points.size() > 1)
      region.loops.push_back(closedLoop(s, points));
  if (s.kind == Surface::Cylinder || s.kind == Surface::Cone) {
    region.escape = 1;
    if (s.kind == Surface::Cone && s.slope != 0) {
      // Away from the apex, on the nappe of the boundary's farthest point.
      const double apex = -s.radius / s.slope;
      double far = apex;
      eachSegment(region.loops, [&](const UV& a, const UV&) {
        if (std::fabs(a.second - apex) > std::fabs(far - apex))
          far = a.second;
      });
      region.escape = far > apex ? 1 : -1;
      if (far == apex)
        region.escape = 0;
    }
    return region.escape != 0;
  }
  // Beside the middle of the longest segment away from the poles, on the
  // face's side of it.
  double best = 0;
  eachSegment(region.loops, [&](const UV& a, const UV& b) {
    const double du = b.first - a.first, dv = b.second - a.second, length = std::hypot(du, dv);
    const double middle = (a.second + b.second) / 2;
    if (length <= best || (s.kind == Surface::Sphere && std::fabs(middle) > kPi / 2 - 1e-3))
      return;
    best = length;
    // The offset is a thousandth of the segment's length, to the left of its direction, or to the
    // right if reversed. From (0, 0) to (2, 0) the reference is (1, 0.002), or (1, -0.002)
    // reversed. The loops must run with the face on that side, or inside and outside swap.
    const double side = (reversed ? -1e-3 : 1e-3);
    region.refU = (a.first + b.first) / 2 - dv * side;
    region.refV = middle + du * side;
  });
  region.referenced = best > 0;
  return region.referenced;
}

std::unique_ptr<Surface> MakePlane(const GkPlacement3D& placement) { return std::make_unique<PlaneSurface>(placement); }

std::unique_ptr<Surface> MakeCone(const GkPlacement3D& frame, double a, double b, double slope) {
  return std::make_unique<ConeSurface>(frame, a, b, slope);
}

std::unique_ptr<Surface> MakeSphere(const GkPlacement3D& frame, double radius) {
  return std::make_unique<SphereSurface>(frame, radius);
}

std::unique_ptr<Surface> MakeTorus(const GkPlacement3D& frame, double major, double minor) {
  return std::make_unique<TorusSurface>(frame, major, minor);
}

std::unique_ptr<Surface> MakeSpline(int du, int dv, std::vector<double> knotsU, std::vector<double> knotsV,
                                    std::vector<GkCartPoint3D> points, std::vector<double> weights) {
  // Signed arithmetic lets too few knots come out negative and be refused. The control net must
  // hold exactly nu times nv points, with u running fastest, or Point would index past it.
  const long nu = long(knotsU.size()) - du - 1, nv = long(knotsV.size()) - dv - 1;
  if (du < 1 || dv < 1 || du > kMaxDegree || dv > kMaxDegree || nu < 1 || nv < 1 || long(points.size()) != nu * nv ||
      (!weights.empty() && weights.size() != points.size()))
    return nullptr;
  return std::make_unique<SplineSurface>(du, dv, std::move(knotsU), std::move(knotsV), std::move(points),
                                         std::move(weights));
}

// Returns null for a kind of surface it does not know, so the result must be checked before use.
std::unique_ptr<Surface> Evaluate(const GkSurface& surface) {
  if (const auto* plane = dynamic_cast<const GkPlane*>(&surface))
    return MakePlane(plane->GetPlacement());
  if (const auto* acis = dynamic_cast<const gmk_acis::AcisSurface*>(&surface))
    return acis->evaluate();
  return nullptr;
}

// An unbounded plane or an unknown surface is marked whole, and Inside then accepts every point.
Region RangeOf(const GkSurface& surface, const Surface& eval) {
  Region region;
  if (const auto* plane = dynamic_cast<const GkPlane*>(&surface)) {
    if (!plane->IsBounded()) {
      region.whole = true;
      return region;
    }
    plane->GetLimits(region.u0, region.u1, region.v0, region.v1);
    region.boxU = region.boxV = true;
    plane->GetGabarit(region.box);
    return region;
  }
  if (const auto* acis = dynamic_cast<const gmk_acis::AcisSurface*>(&surface))
    return acis->region(eval, false);
  region.whole = true;
  return region;
}

// The face must have a surface, as the pointer is followed unchecked. A plane takes its limits
// from RangeOf, so the face's own boundary plays no part there.
Region RegionOf(const GkFace& face, const Surface& eval) {
  const GkSurface& surface = *face.GetSurface();
  if (const auto* acis = dynamic_cast<const gmk_acis::AcisSurface*>(&surface))
    return acis->region(eval, true);
  return RangeOf(surface, eval);
}

}  // namespace gmk::geom
