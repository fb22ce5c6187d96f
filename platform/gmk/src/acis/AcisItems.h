// The items a model read from ACIS data holds: one solid per body, its faces
// on surfaces that stand for the body's faces. They share the model, so a
// move of a solid changes the records that are written again.
#pragma once

#include "acis/AcisModel.h"

#include <gmk/GkSolid.h>
#include <gmk/GkSurfaces.h>

#include <memory>

namespace gmk_acis {

class AcisSurface : public GkSurface {
 public:
  AcisSurface(std::shared_ptr<Model> model, int body, int face) : m_model(std::move(model)), m_body(body), m_face(face) {}
  GkSurface* Duplicate() const override { return new AcisSurface(m_model, m_body, m_face); }
  // The solid moves the records of its body, its faces with them.
  void Transform(const GkMatrix3D&) override {}
  // The box of the face's edges.
  void GetGabarit(GkCube& cube) const override;

  const Model& model() const { return *m_model; }
  int body() const { return m_body; }
  const gmk_acis::Face& face() const { return m_model->bodies()[m_body].faces[m_face]; }

 private:
  std::shared_ptr<Model> m_model;
  int m_body;
  int m_face;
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
