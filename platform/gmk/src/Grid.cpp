/*
 * Stores a mesh as flat index lists over shared points and builds one from a polygon by cutting
 * off ears. CreateGridByPolygonPoints copies the contour into the grid, flattens it to two
 * dimensions, then works on indices alone. Point order in the grid must therefore match the
 * contour's order.
 */
#include <gmk/GkGrid.h>

#include <cmath>

void GkGrid::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { m_triangles.insert(m_triangles.end(), {a, b, c}); }

void GkGrid::Transform(const GkMatrix3D& matrix) {
  for (GkCartPoint3D& p : m_points)
    matrix.Transform(p);
  for (GkVector3D& n : m_normals) {
    matrix.Transform(n);
    // The matrix may change a normal's length, so it is scaled back to one; a zero normal stays
    // zero rather than being divided by zero.
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0)
      n = GkVector3D(n.x / length, n.y / length, n.z / length);
  }
}

void GkGrid::SetFirstNameId(int32_t id) {
  if (m_name.empty())
    m_name.push_back(id);
  else
    m_name.front() = id;
}

void GkGrid::AddQuadrangle(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m_quadrangles.insert(m_quadrangles.end(), {a, b, c, d});
}

namespace {

struct Flat {
  double u;
  double v;
};

double cross(const Flat& o, const Flat& a, const Flat& b) { return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u); }

// Expects a counter-clockwise triangle; points on its edges or corners count as inside.
bool inside(const Flat& p, const Flat& a, const Flat& b, const Flat& c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// The contour seen along its Newell normal, turned counter-clockwise.
std::vector<Flat> flatten(const std::vector<GkCartPoint3D>& points) {
  double nx = 0, ny = 0, nz = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const GkCartPoint3D& p = points[i];
    const GkCartPoint3D& q = points[(i + 1) % points.size()];
    // Each sum is twice the signed area seen along that axis: the square (0,0), (0,1), (1,1),
    // (1,0) gives nz = -2, so it runs clockwise.
    nx += (p.y - q.y) * (p.z + q.z);
    ny += (p.z - q.z) * (p.x + q.x);
    nz += (p.x - q.x) * (p.y + q.y);
  }
  // Axes of the plane: drop the normal's largest component.
  const double ax = std::fabs(nx), ay = std::fabs(ny), az = std::fabs(nz);
  std::vector<Flat> flat;
  flat.reserve(points.size());
  for (const GkCartPoint3D& p : points) {
    // Swapping the two axes mirrors a clockwise contour into a counter-clockwise one, as the ear
    // test needs.
    if (az >= ax && az >= ay)
      flat.push_back(nz >= 0 ? Flat{p.x, p.y} : Flat{p.y, p.x});
    else if (ax >= ay)
      flat.push_back(nx >= 0 ? Flat{p.y, p.z} : Flat{p.z, p.y});
    else
      flat.push_back(ny >= 0 ? Flat{p.z, p.x} : Flat{p.x, p.z});
  }
  return flat;
}

}  // namespace

GkGrid* CreateGridByPolygonPoints(const std::vector<std::vector<GkCartPoint3D>>& contours) {
  if (contours.empty() || contours.front().size() < 3)
    return nullptr;
  const std::vector<GkCartPoint3D>& points = contours.front();
  auto* grid = new GkGrid;
  // The caller receives this reference and has to release it.
  grid->AddRef();
  for (const GkCartPoint3D& p : points)
    grid->AddPoint(p);
  const std::vector<Flat> flat = flatten(points);
  std::vector<uint32_t> left;
  for (uint32_t i = 0; i < points.size(); ++i)
    left.push_back(i);
  while (left.size() > 3) {
    const size_t n = left.size();
    size_t ear = n;
    for (size_t i = 0; i < n && ear == n; ++i) {
      const Flat& a = flat[left[(i + n - 1) % n]];
      const Flat& b = flat[left[i]];
      const Flat& c = flat[left[(i + 1) % n]];
      // Reflex and straight corners cannot be ears.
      if (cross(a, b, c) <= 0)
        continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n)
          continue;
        empty = !inside(flat[left[j]], a, b, c);
      }
      if (empty)
        ear = i;
    }
    // A degenerate or self-crossing rest has no clean ear: cut a fan from
    // its first corner, which still uses only the polygon's points.
    if (ear == n)
      ear = 1;
    // Each pass drops one corner, so n points end as n - 2 triangles.
    grid->AddTriangle(left[(ear + n - 1) % n], left[ear], left[(ear + 1) % n]);
    left.erase(left.begin() + static_cast<long>(ear));
  }
  grid->AddTriangle(left[0], left[1], left[2]);
  return grid;
}
