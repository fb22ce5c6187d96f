// The surfaces of faces read from ACIS data as the constructions evaluate
// them, in model coordinates, and the region each face's edges bound.
#include "acis/AcisItems.h"

#include "SurfaceEval.h"

#include <gmk/Math.h>

#include <algorithm>
#include <cmath>

namespace gmk_acis {

namespace {

// The sign of the determinant of the matrix's turn (its first three rows).
double handedness(const GkMatrix3D& m) {
  const GkVector3D x(m.Get(0, 0), m.Get(0, 1), m.Get(0, 2)), y(m.Get(1, 0), m.Get(1, 1), m.Get(1, 2)),
      z(m.Get(2, 0), m.Get(2, 1), m.Get(2, 2));
  return x.Cross(y).Dot(z);
}

}  // namespace

std::unique_ptr<gmk::geom::Surface> AcisSurface::evaluate() const {
  return evaluatorOf(m_model->surface(face().surface), m_model->placement(m_body) * m_placed);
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
  // Each coedge in its run, fine enough for the cuts at the face's edges to lie on them.
  std::vector<std::vector<GkCartPoint3D>> edges;
  const gmk_acis::Face& f = face();
  for (std::size_t i = 0; i < f.edges.size(); ++i) {
    std::vector<GkCartPoint3D> points;
    m_model->edgePolygonAlong(m_body, m_model->bodies()[m_body].edges[f.edges[i]], i < f.against.size() && f.against[i],
                              1e-7 * (1 + region.box.min.DistanceTo(region.box.max)), 0.002, points);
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
  if (loops) {
    // A mirror turns the coedges' runs about the normal.
    const bool mirrored = handedness(m_model->placement(m_body) * m_placed) < 0;
    if (!gmk::geom::ClosedSurfaceLoops(eval, edges, f.reversed != mirrored, region))
      region.whole = true;
    return region;
  }
  std::vector<double> us, vs;
  for (const auto& edge : edges)
    gmk::geom::ParametersOf(eval, edge, us, vs);
  if (eval.kind == Kind::Plane) {
    region.u0 = *std::min_element(us.begin(), us.end());
    region.u1 = *std::max_element(us.begin(), us.end());
    region.v0 = *std::min_element(vs.begin(), vs.end());
    region.v1 = *std::max_element(vs.begin(), vs.end());
    region.boxU = region.boxV = true;
    return region;
  }
  // A cylinder's or cone's whole turn over the run of its face; a sphere,
  // torus or spline surface whole.
  if (eval.kind != Kind::Cylinder && eval.kind != Kind::Cone) {
    region.whole = true;
    return region;
  }
  region.v0 = *std::min_element(vs.begin(), vs.end());
  region.v1 = *std::max_element(vs.begin(), vs.end());
  region.boxV = true;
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
