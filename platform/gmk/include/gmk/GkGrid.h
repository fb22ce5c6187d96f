// GkGrid: triangles and quadrangles over the points of a polygon, as the
// kernel builds them from polygon contours; counted (GkRefItem), so the
// caller releases it.
#pragma once

#include <gmk/GkColor.h>
#include <gmk/GkItem.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkPoint3D.h>

#include <cstdint>
#include <vector>

class GkGrid : public GkRefItem {
 public:
  size_t GetPointsCount() const { return m_points.size(); }
  const GkCartPoint3D& GetPoint(size_t index) const { return m_points[index]; }
  size_t GetTrianglesCount() const { return m_triangles.size() / 3; }
  // The three point indices of triangle `index`.
  const uint32_t* GetTriangle(size_t index) const { return m_triangles.data() + 3 * index; }
  size_t GetQuadranglesCount() const { return m_quadrangles.size() / 4; }
  const uint32_t* GetQuadrangle(size_t index) const { return m_quadrangles.data() + 4 * index; }

  void AddPoint(const GkCartPoint3D& point) { m_points.push_back(point); }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuadrangle(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

  // Normals at the points of a tessellated face (as many as points, or none).
  size_t GetNormalsCount() const { return m_normals.size(); }
  const GkVector3D& GetNormal(size_t index) const { return m_normals[index]; }
  void AddNormal(const GkVector3D& normal) { m_normals.push_back(normal); }

  // Every point and normal mapped by the transform (normals renormalised).
  void Transform(const GkMatrix3D& matrix);

  // The grid's name: a list of identifiers, the first one naming it.
  const std::vector<int32_t>& GetName() const { return m_name; }
  // Sets the first identifier, adding it to an empty name.
  void SetFirstNameId(int32_t id);

  GkAttributeContainer& Attributes() { return m_attributes; }
  const GkAttributeContainer& Attributes() const { return m_attributes; }

 private:
  std::vector<GkCartPoint3D> m_points;
  std::vector<GkVector3D> m_normals;
  std::vector<int32_t> m_name;
  GkAttributeContainer m_attributes;
  std::vector<uint32_t> m_triangles;
  std::vector<uint32_t> m_quadrangles;
};

// A grid over the polygon given by its contour points, using only those
// points, with one reference held by the caller; null when there is no
// contour of three points or more. The stand-in takes the first contour and
// cuts it into triangles by ear clipping on its best-fit plane; it makes no
// quadrangles.
GkGrid* CreateGridByPolygonPoints(const std::vector<std::vector<GkCartPoint3D>>& contours);
