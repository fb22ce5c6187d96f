// Meshes as the kernel calculates them for solids: polygons of points.
#pragma once

#include <gmk/GkArrays.h>
#include <gmk/GkItem.h>
#include <gmk/GkPoint3D.h>

class GkMatrix3D;

// The form of a calculated mesh, seven switches in the kernel's order.
struct GkMeshForm {
  bool flags[7] = {};
};

class GkPolygon3D {
 public:
  GkPolygon3D() = default;
  explicit GkPolygon3D(const SArray<GkCartPoint3D>& points) : m_points(points) {}
  void AddPoint(const GkCartPoint3D& p) { m_points.Add(p); }
  std::size_t Count() const { return m_points.Count(); }
  void GetPoints(SArray<GkCartPoint3D>& points) const;

 private:
  SArray<GkCartPoint3D> m_points;
};

class GkMesh : public GkRefItem {
 public:
  // The flag and the creator are the kernel's; the stand-in keeps neither.
  GkMesh(bool flag, void* creator);
  GkMesh(const GkMesh&) = delete;
  GkMesh& operator=(const GkMesh&) = delete;
  ~GkMesh() override;
  // Owns the polygon.
  void AddPolygon(GkPolygon3D* polygon);
  // The polygons in order; they stay the mesh's.
  void GetPolygons(RPArray<GkPolygon3D>& polygons) const;

 private:
  PArray<GkPolygon3D> m_polygons;
};
