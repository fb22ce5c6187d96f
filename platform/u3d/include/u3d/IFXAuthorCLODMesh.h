// An author mesh: positions, normals and faces with their corner indexes,
// materials per face. Allocated once for its counts.
#pragma once

#include <u3d/IFXSceneGraph.h>

#include <vector>

// Three corner indexes. They count in the positions or in the normals, depending on which face
// list holds the face.
struct IFXAuthorFace {
  U32 a = 0, b = 0, c = 0;
};

// By default a material expects normals, but no colours and no texture layers.
struct IFXAuthorMaterial {
  U32 m_uNumTextureLayers = 0;
  BOOL m_uDiffuseColors = 0;
  BOOL m_uSpecularColors = 0;
  BOOL m_uNormals = 1;
  U32 m_uOriginalMaterialID = 0;
};

// The counts for Allocate; all start at 0, so a caller fills in just those it needs.
struct IFXAuthorMeshDesc {
  U32 NumFaces = 0;
  U32 NumPositions = 0;
  U32 NumNormals = 0;
  U32 NumDiffuseColors = 0;
  U32 NumSpecularColors = 0;
  U32 NumTexCoords = 0;
  U32 NumMaterials = 0;
};

class IFXAuthorCLODMesh : public IFXUnknown {
 public:
  IFXRESULT Allocate(const IFXAuthorMeshDesc* desc);
  const IFXAuthorMeshDesc& GetMeshDesc() const { return m_desc; }
  IFXRESULT SetPosition(U32 i, const IFXVector3* v);
  IFXRESULT SetNormal(U32 i, const IFXVector3* v);
  IFXRESULT SetPositionFace(U32 i, const IFXAuthorFace* face);
  // Normals have faces of their own, so corners can share a position and still differ in normal: a
  // cube needs 8 positions and 6 normals for its 12 triangles.
  IFXRESULT SetNormalFace(U32 i, const IFXAuthorFace* face);
  IFXRESULT SetMaterial(U32 i, const IFXAuthorMaterial& material);
  // Gives the face an index into the materials, not a copy of one.
  IFXRESULT SetFaceMaterial(U32 face, U32 material);
  // This and the accessors below hand out the mesh's own arrays, so the references last no longer
  // than the mesh.
  const std::vector<IFXVector3>& Positions() const { return m_positions; }
  const std::vector<IFXVector3>& Normals() const { return m_normals; }
  const std::vector<IFXAuthorFace>& PositionFaces() const { return m_positionFaces; }
  const std::vector<IFXAuthorFace>& NormalFaces() const { return m_normalFaces; }
  const std::vector<U32>& FaceMaterials() const { return m_faceMaterials; }
  const std::vector<IFXAuthorMaterial>& Materials() const { return m_materials; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXAuthorCLODMesh || iid == IID_IFXUnknown; }

 private:
  IFXAuthorMeshDesc m_desc;
  std::vector<IFXVector3> m_positions, m_normals;
  std::vector<IFXAuthorFace> m_positionFaces, m_normalFaces;
  std::vector<U32> m_faceMaterials;
  std::vector<IFXAuthorMaterial> m_materials;
};
