// The items a model read from ACIS data holds: one solid per body, its faces
// on surfaces that stand for the body's faces. They share the model, so a
// move of a solid changes the records that are written again.
#pragma once

#include "acis/AcisModel.h"

#include <gmk/GkSolid.h>
#include <gmk/GkSurfaces.h>

#include <memory>

namespace gmk::geom {
class Surface;
class Region;
}  // namespace gmk::geom

namespace gmk_acis {

class AcisSurface : public GkSurface {
 public:
  AcisSurface(std::shared_ptr<Model> model, int body, int face) : m_model(std::move(model)), m_body(body), m_face(face) {}
  GkSurface* Duplicate() const override { return new AcisSurface(*this); }
  // The solid moves the records of its body, its own faces with them; a
  // surface on its own (a copy placed elsewhere) keeps its move apart, as
  // the records are shared.
  void Transform(const GkMatrix3D& matrix) override { m_placed = m_placed * matrix; }
  // The box of the face's edges.
  void GetGabarit(GkCube& cube) const override;

  const Model& model() const { return *m_model; }
  int body() const { return m_body; }
  const gmk_acis::Face& face() const { return m_model->bodies()[m_body].faces[m_face]; }
  // What the surface was moved by after its body's placement.
  const GkMatrix3D& placed() const { return m_placed; }
  // Its silhouette curves seen along `view` (see Model::silhouette).
  bool silhouette(const GkVector3D& view, RPArray<GkCurve3D>& curves) const {
    return m_model->silhouette(m_body, face(), view, curves, m_placed);
  }

  // The surface as the constructions evaluate it, in model coordinates, and
  // the region of its face (by its loops) or of the surface (its range).
  std::unique_ptr<gmk::geom::Surface> evaluate() const;
  gmk::geom::Region region(const gmk::geom::Surface& eval, bool loops) const;
  bool PointProjection(const GkCartPoint3D& point, double& u, double& v, bool extended) const override;
  GkVector3D Normal(double u, double v) const override;
  void SetLimits(double u0, double u1, double v0, double v1) override;

 private:
  std::shared_ptr<Model> m_model;
  int m_body;
  int m_face;
  GkMatrix3D m_placed;
  bool m_limited = false;
  double m_limits[4] = {0, 0, 0, 0};
};

class AcisSolid : public GkSolid {
 public:
  AcisSolid(std::shared_ptr<Model> model, int body);
  void Transform(const GkMatrix3D& matrix) override;
  void CalculateGabarit(GkCube& cube) const override;
  // Every edge as a polygon under the sag, then the isolines of each face
  // by the wire counts it carries.
  void CalculateMesh(const GkStepData& step, const GkMeshForm& form, GkMesh& mesh) const override;
  // Each edge under the sag, in model coordinates.
  void EdgePolygons(double sag, double angle, std::vector<std::vector<GkCartPoint3D>>& out) const;

  const Model& model() const { return *m_model; }
  int body() const { return m_body; }

 private:
  std::shared_ptr<Model> m_model;
  int m_body;
};

}  // namespace gmk_acis
