// A solid of one face shell (held by one reference).
#pragma once

#include <gmk/GkSurfaces.h>

class GkMesh;
struct GkMeshForm;
struct GkStepData;

class GkSolid : public GkItem {
 public:
  // Takes one reference of the shell; the creator is the kernel's history, not kept.
  GkSolid(GkFaceShell* shell, void* creator);
  GkSolid(const GkSolid&) = delete;
  GkSolid& operator=(const GkSolid&) = delete;
  ~GkSolid() override;
  const GkFaceShell* GetShell() const { return m_shell; }

  int Type() const override { return it_Solid; }
  // The faces of the shell, none without one.
  void GetFaces(RPArray<GkFace>& faces) const;
  virtual void Transform(const GkMatrix3D& matrix);
  virtual void CalculateGabarit(GkCube& cube) const;
  // The wire frame of the solid as polygons appended to `mesh`: what the
  // test seam scripts (gmk/testing/GmkScript.h); none without a script.
  virtual void CalculateMesh(const GkStepData& step, const GkMeshForm& form, GkMesh& mesh) const;

 private:
  GkFaceShell* m_shell;
};
