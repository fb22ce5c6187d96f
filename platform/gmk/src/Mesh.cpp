/*
 * Keeps polygons whose ownership passes in with AddPolygon, which deletes one that the array
 * refuses, and appends points and polygon pointers to the callers' arrays.
 */
#include <gmk/GkMesh.h>

void GkPolygon3D::GetPoints(SArray<GkCartPoint3D>& points) const {
  for (std::size_t i = 0; i < m_points.Count(); ++i)
    points.Add(m_points[i]);
}

GkMesh::GkMesh(bool, void*) {}

GkMesh::~GkMesh() = default;

void GkMesh::AddPolygon(GkPolygon3D* polygon) {
  if (polygon != nullptr && !m_polygons.Add(polygon))
    delete polygon;
}

void GkMesh::GetPolygons(RPArray<GkPolygon3D>& polygons) const {
  for (GkPolygon3D* polygon : m_polygons)
    polygons.Add(polygon);
}
