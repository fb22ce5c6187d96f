/*
 * Bounded planes, faces that share surfaces, and shells of such faces. Surfaces and faces are
 * counted by reference: a face holds one reference to its surface, and a shell holds one to each
 * face it took in. A plane keeps a placement and a rectangle in that placement's u and v, which
 * counts only once m_bounded is set. Boxes tie the levels together: a shell gathers those of its
 * faces, and DetachShells splits a shell by which face boxes touch.
 */
#include <gmk/GkSurfaces.h>
#include <gmk/Math.h>

#include "SurfaceEval.h"

#include <cmath>
#include <numeric>
#include <vector>

// Corners 0 to 3 run round the bottom and 4 to 7 repeat that run on top. For i = 6, i % 4 is 2, so
// right, back and up all hold and the result is the max corner.
GkCartPoint3D GkCube::GetVertex(int i) const {
  const bool right = i % 4 == 1 || i % 4 == 2;
  const bool back = i % 4 >= 2;
  const bool up = i >= 4;
  return GkCartPoint3D(right ? max.x : min.x, back ? max.y : min.y, up ? max.z : min.z);
}

void GkCube::Enlarge(double d) {
  if (IsEmpty())
    return;
  min = GkCartPoint3D(min.x - d, min.y - d, min.z - d);
  max = GkCartPoint3D(max.x + d, max.y + d, max.z + d);
}

bool GkPlane::Init(const GkCartPoint3D& p1, const GkCartPoint3D& p2, const GkCartPoint3D& p3) {
  const GkVector3D x = p2 - p1;
  // The cross product's length is twice the triangle's area, so points on one line fail the test
  // below and the plane stays as it was. For (0,0,0), (2,0,0), (1,3,0) the normal is (0,0,6) and
  // the y direction (0,12,0).
  const GkVector3D normal = x.Cross(p3 - p1);
  if (normal.Length() < Math::lengthEpsilon || x.Length() < Math::lengthEpsilon)
    return false;
  m_placement = GkPlacement3D(p1, x, normal.Cross(x));
  m_bounded = false;
  return true;
}

void GkPlane::Transform(const GkMatrix3D& matrix) {
  GkCartPoint3D origin = m_placement.GetOrigin();
  GkCartPoint3D ux = origin + m_placement.GetAxisX();
  GkCartPoint3D uy = origin + m_placement.GetAxisY();
  // The corners go to model space while the old placement still stands, since u and v mean nothing
  // outside it.
  const GkCartPoint3D c0 = m_placement.PointFrom(m_u0, m_v0);
  const GkCartPoint3D c1 = m_placement.PointFrom(m_u1, m_v1);
  origin.Transform(matrix);
  ux.Transform(matrix);
  uy.Transform(matrix);
  m_placement = GkPlacement3D(origin, ux - origin, uy - origin);
  if (m_bounded) {
    GkCartPoint3D a = c0, b = c1;
    a.Transform(matrix);
    b.Transform(matrix);
    const GkCartPoint3D la = m_placement.PointInto(a), lb = m_placement.PointInto(b);
    // A matrix may swap which corner has the smaller coordinate, so the order is made anew.
    m_u0 = std::min(la.x, lb.x);
    m_u1 = std::max(la.x, lb.x);
    m_v0 = std::min(la.y, lb.y);
    m_v1 = std::max(la.y, lb.y);
  }
}

// An unbounded plane adds nothing to the box. All four corners count, because two opposite ones do
// not span the box of a rectangle turned in its plane.
void GkPlane::GetGabarit(GkCube& cube) const {
  if (!m_bounded)
    return;
  cube.Include(m_placement.PointFrom(m_u0, m_v0));
  cube.Include(m_placement.PointFrom(m_u1, m_v0));
  cube.Include(m_placement.PointFrom(m_u1, m_v1));
  cube.Include(m_placement.PointFrom(m_u0, m_v1));
}

// Grows the rectangle to cover the cube's projection on the plane. An unbounded plane starts from
// the first corner alone, as a rectangle of no size.
void GkPlane::IncludeCube(const GkCube& cube) {
  if (cube.IsEmpty())
    return;
  for (int i = 0; i < 8; ++i) {
    const GkCartPoint3D local = m_placement.PointInto(cube.GetVertex(i));
    if (!m_bounded) {
      m_u0 = m_u1 = local.x;
      m_v0 = m_v1 = local.y;
      m_bounded = true;
      continue;
    }
    m_u0 = std::min(m_u0, local.x);
    m_u1 = std::max(m_u1, local.x);
    m_v0 = std::min(m_v0, local.y);
    m_v1 = std::max(m_v1, local.y);
  }
}

// Newton steps on the signed distance from the plane. At height 5 - 2t from t = 0, f is 5 and d is
// -2, so t becomes 2.5 and the second pass accepts it: even a straight line needs two passes
// unless it starts on the plane. u and v are set on success only, while t may have moved on
// failure too.
bool GkPlane::IntersectCurveNewton(const GkCurve3D& curve, double& t, double& u, double& v, int iterations, double eps,
                                   bool, bool) const {
  const GkVector3D& normal = m_placement.GetAxisZ();
  for (int i = 0; i < iterations; ++i) {
    const double f = normal.Dot(curve.PointOn(t) - m_placement.GetOrigin());
    if (std::fabs(f) <= eps) {
      const GkCartPoint3D local = m_placement.PointInto(curve.PointOn(t));
      u = local.x;
      v = local.y;
      return true;
    }
    const double d = normal.Dot(curve.FirstDer(t));
    if (std::fabs(d) < 1e-300)
      return false;
    t -= f / d;
    if (!std::isfinite(t))
      return false;
  }
  return false;
}

// The surface must not be null; the reference taken here is given back by the destructor.
GkFace::GkFace(GkSurface* surface, bool sameSense) : m_surface(surface), m_sense(sameSense) { m_surface->AddRef(); }

GkFace::~GkFace() { m_surface->Release(); }

GkFace* GkFace::Copy() const { return new GkFace(m_surface->Duplicate(), m_sense); }

void GkFaceShell::AddFace(GkFace* face) {
  if (face && m_faces.Add(face))
    face->AddRef();
}

// Lends the pointers without adding references, so a caller that keeps a face past the shell must
// add its own.
void GkFaceShell::GetFaces(RPArray<GkFace>& faces) const {
  for (GkFace* face : m_faces)
    faces.Add(face);
}

GkFaceShell* GkFaceShell::Copy(int, void*, void*) const {
  if (m_faces.IsEmpty())
    return nullptr;
  auto* copy = new GkFaceShell;
  for (GkFace* face : m_faces)
    copy->AddFace(face->Copy());
  return copy;
}

void GkFaceShell::DetachFaces() {
  // The list is emptied before the first Release, so the shell no longer lists a face that its
  // release may destroy.
  RPArray<GkFace> faces = m_faces;
  m_faces.DetachAll();
  for (GkFace* face : faces)
    face->Release();
}

void GkFaceShell::Transform(const GkMatrix3D& matrix) {
  for (GkFace* face : m_faces)
    face->Transform(matrix);
}

void GkFaceShell::CalculateGabarit(GkCube& cube) const {
  for (GkFace* face : m_faces)
    face->GetGabarit(cube);
}

namespace {

bool touch(const GkCube& a, const GkCube& b) {
  const double e = Math::metricEpsilon;
  if (a.IsEmpty() || b.IsEmpty())
    return false;
  return a.min.x <= b.max.x + e && b.min.x <= a.max.x + e && a.min.y <= b.max.y + e && b.min.y <= a.max.y + e &&
         a.min.z <= b.max.z + e && b.min.z <= a.max.z + e;
}

}  // namespace

// Groups faces by union-find over touching boxes, so faces linked through a chain of others stay
// together. The group of face 0 remains in the shell and each other group becomes a new part.
void DetachShells(GkFaceShell& shell, PArray<GkFaceShell>& parts, bool, void*) {
  RPArray<GkFace> faces;
  shell.GetFaces(faces);
  const std::size_t n = faces.Count();
  std::vector<std::size_t> group(n);
  std::iota(group.begin(), group.end(), 0);
  std::vector<GkCube> boxes(n);
  for (std::size_t i = 0; i < n; ++i)
    faces[i]->GetGabarit(boxes[i]);
  const auto root = [&](std::size_t i) {
    while (group[i] != i)
      i = group[i] = group[group[i]];
    return i;
  };
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (touch(boxes[i], boxes[j]))
        group[root(j)] = root(i);
  if (n < 2)
    return;
  std::vector<std::size_t> roots;
  // A temporary reference keeps the faces alive between leaving the shell and joining their
  // target; it is dropped after AddFace.
  for (std::size_t i = 0; i < n; ++i)
    faces[i]->AddRef();
  shell.DetachFaces();
  std::vector<GkFaceShell*> made;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t r = root(i);
    GkFaceShell* target = nullptr;
    // roots[0] belongs to the shell itself, so group k lies in made[k - 1].
    for (std::size_t k = 0; k < roots.size(); ++k)
      if (roots[k] == r)
        target = k == 0 ? &shell : made[k - 1];
    if (!target) {
      roots.push_back(r);
      if (roots.size() == 1) {
        target = &shell;
      } else {
        made.push_back(new GkFaceShell);
        target = made.back();
      }
    }
    target->AddFace(faces[i]);
    faces[i]->Release();
  }
  for (GkFaceShell* part : made)
    parts.Add(part);
}

bool GkSurface::PointProjection(const GkCartPoint3D&, double&, double&, bool) const { return false; }

GkVector3D GkSurface::Normal(double, double) const { return {}; }

void GkSurface::SetLimits(double, double, double, double) {}

// Unless extended, a point may lie up to Math::region outside the rectangle; its u and v are
// returned as found, not clamped.
bool GkPlane::PointProjection(const GkCartPoint3D& point, double& u, double& v, bool extended) const {
  const GkCartPoint3D local = m_placement.PointInto(point);
  if (!extended && m_bounded &&
      (local.x < m_u0 - Math::region || local.x > m_u1 + Math::region || local.y < m_v0 - Math::region ||
       local.y > m_v1 + Math::region))
    return false;
  u = local.x;
  v = local.y;
  return true;
}

void GkPlane::SetLimits(double u0, double u1, double v0, double v1) {
  m_u0 = std::min(u0, u1);
  m_u1 = std::max(u0, u1);
  m_v0 = std::min(v0, v1);
  m_v1 = std::max(v0, v1);
  m_bounded = true;
}

// Tests 33 evenly spaced points by comparing each with the surface point at its foot. The negated
// comparison also turns away a range that is not a number.
bool IsCurveOnSurface(const GkCurve3D& curve, const GkSurface& surface, bool, bool, uint32_t) {
  constexpr int kSteps = 32;
  const double t0 = curve.GetTMin(), t1 = curve.GetTMax();
  if (!(t1 >= t0) || t1 - t0 > Math::maxLength)
    return false;
  const auto eval = gmk::geom::Evaluate(surface);
  if (!eval)
    return false;
  for (int i = 0; i <= kSteps; ++i) {
    const GkCartPoint3D p = curve.PointOn(t0 + (t1 - t0) * i / kSteps);
    double u = 0, v = 0;
    if (!eval->Foot(p, u, v) || p.DistanceTo(eval->Point(u, v)) > Math::metricRegion)
      return false;
  }
  return true;
}

bool GkFace::IsSame(const GkFace& other, double eps) const {
  if (this == &other)
    return true;
  if (m_sense != other.m_sense)
    return false;
  if (m_surface == other.m_surface)
    return true;
  const auto* a = dynamic_cast<const GkPlane*>(m_surface);
  const auto* b = dynamic_cast<const GkPlane*>(other.m_surface);
  if (!a || !b)
    return false;
  const GkVector3D& na = a->GetPlacement().GetAxisZ();
  const GkVector3D& nb = b->GetPlacement().GetAxisZ();
  // Opposite normals have a zero cross product too, hence the test of the dot product's sign.
  return na.Cross(nb).Length() <= eps && na.Dot(nb) > 0 &&
         std::fabs(na.Dot(b->GetPlacement().GetOrigin() - a->GetPlacement().GetOrigin())) <= eps;
}
