/*
 * Passes a solid's face, transform and extent requests on to a shared, reference-counted shell.
 * The shell may be null, and those requests then do nothing. Meshing computes nothing here: it
 * records the request, then lets a script, if one is set, fill the mesh.
 */
#include <gmk/GkSolid.h>

#include <gmk/GkMesh.h>
#include <gmk/GkProgress.h>
#include <gmk/testing/GmkScript.h>

GkSolid::GkSolid(GkFaceShell* shell, void*) : m_shell(shell) {
  if (m_shell)
    m_shell->AddRef();
}

GkSolid::~GkSolid() {
  if (m_shell)
    m_shell->Release();
}

void GkSolid::GetFaces(RPArray<GkFace>& faces) const {
  if (m_shell)
    m_shell->GetFaces(faces);
}

void GkSolid::Transform(const GkMatrix3D& matrix) {
  if (m_shell)
    m_shell->Transform(matrix);
}

void GkSolid::CalculateGabarit(GkCube& cube) const {
  if (m_shell)
    m_shell->CalculateGabarit(cube);
}

void GkSolid::CalculateMesh(const GkStepData& step, const GkMeshForm& form, GkMesh& mesh) const {
  // The record's order is fixed: five step values, one per form flag, then a U and V pair per
  // face, with -1 for a face without counts.
  std::vector<double> values = {double(step.stepType), step.sag, step.angle, step.length, double(step.maxCount)};
  for (bool flag : form.flags)
    values.push_back(flag ? 1 : 0);
  // The wire counts the faces carry when the mesh is asked for.
  RPArray<GkFace> faces;
  GetFaces(faces);
  for (const GkFace* face : faces) {
    const auto* counts = dynamic_cast<const GkWireCount*>(face->GetAttributes().SetSimpleAttribute(at_WireCount));
    values.push_back(counts ? double(counts->GetU()) : -1);
    values.push_back(counts ? double(counts->GetV()) : -1);
  }
  gmk::testing::Script::Record("CalculateMesh", this, std::move(values));
  if (const auto& script = gmk::testing::Script::Mesh())
    script(*this, mesh);
}
