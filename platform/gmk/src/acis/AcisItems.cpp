/*
 * Wraps the bodies of a shared Model as solids and surfaces of the modelling library, handing
 * transforms, boxes and edge polygons to the model by body index. Meshing lets the base class do
 * its part, then adds the edge polygons and, for faces with wire counts, the isolines to the same
 * mesh. The model is held by shared pointer, so a moved solid is seen by its surfaces too.
 */
#include "acis/AcisItems.h"

#include <gmk/GkColor.h>
#include <gmk/GkMesh.h>
#include <gmk/GkProgress.h>
#include <gmk/Math.h>
#include <gmk/testing/GmkScript.h>

namespace gmk_acis {

namespace {

GkFaceShell* shellOf(const std::shared_ptr<Model>& model, int body) {
  auto* shell = new GkFaceShell;
  const auto& faces = model->bodies()[body].faces;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    // The model says whether a face is reversed against its surface; the face takes the opposite
    // flag, hence the negation.
    shell->AddFace(new GkFace(new AcisSurface(model, body, int(i)), !faces[i].reversed));
  }
  return shell;
}

}  // namespace

void AcisSurface::GetGabarit(GkCube& cube) const {
  for (int index : face().edges) {
    std::vector<GkCartPoint3D> points;
    m_model->edgePolygon(m_body, m_model->bodies()[m_body].edges[index], Math::visualSag, Math::deviateSag, points);
    for (GkCartPoint3D& p : points) {
      // edgePolygon has already applied the body's placement; m_placed is the surface's own move
      // after it.
      p.Transform(m_placed);
      cube.Include(p);
    }
  }
}

// Bases are built before members, so shellOf still reads the model before it is moved into
// m_model.
AcisSolid::AcisSolid(std::shared_ptr<Model> model, int body)
    : GkSolid(shellOf(model, body), nullptr), m_model(std::move(model)), m_body(body) {}

void AcisSolid::Transform(const GkMatrix3D& matrix) { m_model->transformBody(m_body, matrix); }

void AcisSolid::CalculateGabarit(GkCube& cube) const { m_model->includeBody(m_body, cube); }

void AcisSolid::EdgePolygons(double sag, double angle, std::vector<std::vector<GkCartPoint3D>>& out) const {
  for (const Edge& edge : m_model->bodies()[m_body].edges) {
    std::vector<GkCartPoint3D> points;
    m_model->edgePolygon(m_body, edge, sag, angle, points);
    out.push_back(std::move(points));
  }
}

void AcisSolid::CalculateMesh(const GkStepData& step, const GkMeshForm& form, GkMesh& mesh) const {
  GkSolid::CalculateMesh(step, form, mesh);
  if (gmk::testing::Script::Mesh())
    return;
  std::vector<std::vector<GkCartPoint3D>> lines;
  EdgePolygons(step.sag, step.angle, lines);
  RPArray<GkFace> faces;
  GetFaces(faces);
  for (const GkFace* face : faces) {
    const auto* surface = dynamic_cast<const AcisSurface*>(face->GetSurface());
    const auto* counts = dynamic_cast<const GkWireCount*>(face->GetAttributes().SetSimpleAttribute(at_WireCount));
    if (surface == nullptr || counts == nullptr)
      continue;
    m_model->isolines(m_body, surface->face(), counts->GetU(), counts->GetV(), step.sag, step.angle, lines);
  }
  for (const std::vector<GkCartPoint3D>& line : lines) {
    auto* polygon = new GkPolygon3D;
    for (const GkCartPoint3D& p : line)
      polygon->AddPoint(p);
    mesh.AddPolygon(polygon);
  }
}

}  // namespace gmk_acis
