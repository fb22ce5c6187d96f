// The surfaces of faces read from ACIS data as the constructions evaluate
// them: their analytic form carried into model coordinates, B-spline
// surfaces from their control net, and the region each face's edges bound.
#include "acis/AcisItems.h"

#include "SurfaceEval.h"

#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gmk_acis {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// A gap in the angles a face's boundary takes wider than this leaves the
// face short of the whole turn.
constexpr double kOpenGap = 0.5;

GkVector3D mapVector(const GkMatrix3D& m, GkVector3D v) {
  v.Transform(m);
  return v;
}

GkCartPoint3D mapPoint(const GkMatrix3D& m, GkCartPoint3D p) {
  p.Transform(m);
  return p;
}

// An orthonormal frame on the mapped axis and reference direction.
GkPlacement3D frameOf(const GkCartPoint3D& origin, GkVector3D z, GkVector3D x) {
  if (!z.Normalize())
    z = GkVector3D(0, 0, 1);
  x = x - z * x.Dot(z);
  if (!x.Normalize()) {
    x = std::fabs(z.x) < 0.9 ? GkVector3D(1, 0, 0) : GkVector3D(0, 1, 0);
    x = x - z * x.Dot(z);
    x.Normalize();
  }
  return GkPlacement3D(origin, x, z.Cross(x));
}

// The span a set of angles covers: false when they go all round.
bool angleSpan(std::vector<double> angles, double& a, double& b) {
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

// The B-spline net of a spline surface record: the first degree pair with
// its knots and control points.
std::unique_ptr<gmk::geom::Surface> splineOf(const Record& r, const GkMatrix3D& place) {
  const auto role = [&](std::size_t i, const char* name) {
    return i < r.fields.size() && r.fields[i].role != nullptr && std::strcmp(r.fields[i].role, name) == 0;
  };
  std::size_t i = 0;
  while (i < r.fields.size() && !role(i, "degree"))
    ++i;
  if (i + 1 >= r.fields.size() || !role(i + 1, "degree-v"))
    return nullptr;
  const int du = int(Document::integer(r, r.fields[i])), dv = int(Document::integer(r, r.fields[i + 1]));
  while (i < r.fields.size() && !role(i, "knots"))
    ++i;
  if (i + 1 >= r.fields.size() || !role(i + 1, "knots-v"))
    return nullptr;
  const int64_t nu = Document::integer(r, r.fields[i]), nv = Document::integer(r, r.fields[i + 1]);
  i += 2;
  std::vector<double> knots[2];
  for (int side = 0; side < 2; ++side)
    for (int64_t k = 0; k < (side == 0 ? nu : nv); ++k) {
      if (!role(i, "knot") || !role(i + 1, "mult"))
        return nullptr;
      const double value = Document::real(r, r.fields[i]);
      const int64_t mult = Document::integer(r, r.fields[i + 1]);
      for (int64_t m = 0; m < mult; ++m)
        knots[side].push_back(value);
      i += 2;
    }
  // The end knots count the degree: one more at each end makes the whole vector.
  for (int side = 0; side < 2; ++side) {
    if (knots[side].empty())
      return nullptr;
    knots[side].insert(knots[side].begin(), knots[side].front());
    knots[side].push_back(knots[side].back());
  }
  std::vector<GkCartPoint3D> points;
  std::vector<double> weights;
  for (; i + 2 < r.fields.size() && role(i, "cp"); i += 3) {
    points.push_back(mapPoint(place, GkCartPoint3D(Document::real(r, r.fields[i]), Document::real(r, r.fields[i + 1]),
                                                   Document::real(r, r.fields[i + 2]))));
    if (role(i + 3, "w")) {
      weights.push_back(Document::real(r, r.fields[i + 3]));
      ++i;
    }
  }
  if (!weights.empty() && weights.size() != points.size())
    return nullptr;
  return gmk::geom::MakeSpline(du, dv, std::move(knots[0]), std::move(knots[1]), std::move(points),
                               std::move(weights));
}

}  // namespace

std::unique_ptr<gmk::geom::Surface> AcisSurface::evaluate() const {
  const Surface s = m_model->surface(face().surface);
  const GkMatrix3D place = m_model->placement(m_body) * m_placed;
  const double scale = mapVector(place, GkVector3D(1, 0, 0)).Length();
  const GkCartPoint3D origin = mapPoint(place, s.root);
  switch (s.kind) {
    case Surface::Plane: return gmk::geom::MakePlane(frameOf(origin, mapVector(place, s.normal), mapVector(place, s.major)));
    case Surface::Cone: {
      const double a = s.major.Length();
      if (!(a > 0))
        return nullptr;
      const GkPlacement3D frame = frameOf(origin, mapVector(place, s.normal), mapVector(place, s.major));
      const double slope = s.cosine != 0 ? s.sine / s.cosine : 0;
      return gmk::geom::MakeCone(frame, a * scale, a * std::fabs(s.ratio) * scale, slope);
    }
    case Surface::Sphere:
      if (!(s.radius > 0))
        return nullptr;
      return gmk::geom::MakeSphere(frameOf(origin, mapVector(place, s.normal), mapVector(place, s.major)),
                                   s.radius * scale);
    case Surface::Torus:
      return gmk::geom::MakeTorus(frameOf(origin, mapVector(place, s.normal), mapVector(place, s.major)),
                                  s.radius * scale, s.minor * scale);
    case Surface::Spline: {
      const auto& records = m_model->document().records();
      const int record = face().surface;
      if (record < 0 || record >= int(records.size()))
        return nullptr;
      return splineOf(records[std::size_t(record)], place);
    }
    default: return nullptr;
  }
}

gmk::geom::Region AcisSurface::region(const gmk::geom::Surface& eval, bool loops) const {
  gmk::geom::Region region;
  GetGabarit(region.box);
  if (face().edges.empty()) {
    // A closed face (a whole sphere or torus) by its body's box.
    GkCube body;
    m_model->includeBody(m_body, body);
    if (!body.IsEmpty())
      for (int i = 0; i < 8; ++i) {
        GkCartPoint3D corner = body.GetVertex(i);
        corner.Transform(m_placed);
        region.box.Include(corner);
      }
  }
  if (m_limited) {
    region.u0 = m_limits[0];
    region.u1 = m_limits[1];
    region.v0 = m_limits[2];
    region.v1 = m_limits[3];
    region.boxU = region.boxV = true;
    return region;
  }
  std::vector<std::vector<GkCartPoint3D>> edges;
  for (int index : face().edges) {
    std::vector<GkCartPoint3D> points;
    // Fine enough for the cuts at the face's edges to lie on them.
    m_model->edgePolygon(m_body, m_model->bodies()[m_body].edges[index], 1e-7 * (1 + region.box.min.DistanceTo(region.box.max)),
                         0.002, points);
    for (GkCartPoint3D& p : points)
      p.Transform(m_placed);
    edges.push_back(std::move(points));
  }
  if (edges.empty()) {
    region.whole = true;
    return region;
  }
  using Kind = gmk::geom::Surface::Kind;
  if (loops && (eval.kind == Kind::Plane || eval.kind == Kind::Spline)) {
    for (const auto& edge : edges)
      region.loops.push_back(gmk::geom::LoopParameters(eval, edge));
    return region;
  }
  std::vector<double> us, vs;
  for (const auto& edge : edges)
    for (const GkCartPoint3D& p : edge) {
      double u = 0, v = 0;
      eval.Foot(p, u, v);
      us.push_back(u);
      vs.push_back(v);
    }
  if (eval.kind == Kind::Plane) {
    region.u0 = *std::min_element(us.begin(), us.end());
    region.u1 = *std::max_element(us.begin(), us.end());
    region.v0 = *std::min_element(vs.begin(), vs.end());
    region.v1 = *std::max_element(vs.begin(), vs.end());
    region.boxU = region.boxV = true;
    return region;
  }
  if (eval.kind == Kind::Spline || (!loops && (eval.kind == Kind::Sphere || eval.kind == Kind::Torus))) {
    region.whole = true;
    return region;
  }
  if (loops)
    region.boxU = angleSpan(us, region.u0, region.u1);
  if (eval.kind == Kind::Torus) {
    region.boxV = angleSpan(vs, region.v0, region.v1);
  } else {
    region.v0 = *std::min_element(vs.begin(), vs.end());
    region.v1 = *std::max_element(vs.begin(), vs.end());
    // A sphere's face that goes round a pole takes the pole's side too,
    // which its boundary does not tell: the rest of the turn is kept.
    region.boxV = eval.kind != Kind::Sphere || region.boxU;
  }
  region.whole = !region.boxU && !region.boxV;
  return region;
}

bool AcisSurface::PointProjection(const GkCartPoint3D& point, double& u, double& v, bool extended) const {
  const auto eval = evaluate();
  if (!eval || !eval->Foot(point, u, v))
    return false;
  if (!extended && m_limited) {
    gmk::geom::Region box;
    box.u0 = m_limits[0];
    box.u1 = m_limits[1];
    box.v0 = m_limits[2];
    box.v1 = m_limits[3];
    box.boxU = box.boxV = true;
    return box.Inside(*eval, u, v, Math::region);
  }
  return true;
}

GkVector3D AcisSurface::Normal(double u, double v) const {
  const auto eval = evaluate();
  return eval ? eval->Normal(u, v) : GkVector3D();
}

void AcisSurface::SetLimits(double u0, double u1, double v0, double v1) {
  m_limits[0] = std::min(u0, u1);
  m_limits[1] = std::max(u0, u1);
  m_limits[2] = std::min(v0, v1);
  m_limits[3] = std::max(v0, v1);
  m_limited = true;
}

}  // namespace gmk_acis
