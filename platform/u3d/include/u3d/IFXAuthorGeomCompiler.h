// The author geometry compiler: turns an author mesh into a generator
// resource of the scene (a compiled mesh), under the parameters given.
#pragma once

#include <u3d/IFXAuthorCLODMesh.h>

struct IFXAuthorGeomCompilerParams {
  BOOL bScrub = 0;
  struct {
    BOOL bOperatateInPlace = 0;
    BOOL bInvalidIndices = 1;
    BOOL bZeroAreaFaces = 1;
    F32 ZeroAreaFaceTolerance = 1.1920929e-5f;
    BOOL bNormalizeNormals = 0;
    BOOL bUnusedAttributes = 1;
    BOOL RemoveUnusedMaterials = 1;
    BOOL RemoveUnusedPositions = 0;
    BOOL RemoveUnusedNormals = 0;
    BOOL RemoveUnusedDiffuseColors = 0;
    BOOL RemoveUnusedSpecularColors = 0;
    BOOL RemoveUnusedTextureCoordinates = 0;
  } ScrubParams;
  BOOL bCLOD = 0;
  struct {
    BOOL MergeWithin = 0;
    F32 MergeThresh = -1.0f;
    enum ENormalsMode { TrackSurfaceChanges = 0, AutoNormals = 1 } NormalsMode = TrackSurfaceChanges;
    F32 NormalsCreaseAngle = 75.0f;
  } CLODParams;
  BOOL bCompressSettings = 0;
  struct {
    U32 uPositionQuality = 1000, uTexCoordQuality = 1000, uNormalQuality = 1000, uDiffuseQuality = 1000,
        uSpecularQuality = 1000;
    BOOL bSetPositionQuality = 0, bSetTexCoordQuality = 0, bSetNormalQuality = 0, bSetDiffuseQuality = 0,
         bSetSpecularQuality = 0;
    U32 uMinimumResolution = 0;
    BOOL bSetMinimumResolution = 0;
    F32 fNormalCreaseParameter = 0.9f, fNormalUpdateParameter = 0.5f, fNormalTolerance = 0.985f;
    BOOL bSetNormalCreaseParameter = 0, bSetNormalUpdateParameter = 0, bSetNormalTolerance = 0;
    U32 uStreamingPriority = 256;
    BOOL bSetStreamingPriority = 0;
    BOOL bExcludeNormals = 0;
    BOOL bSetExcludeNormals = 0;
  } CompressParams;
  void* pProgressCallback = nullptr;
};

// The compiled mesh: a copy of the author mesh's data as a generator.
class IFXAuthorCLODResource : public IFXSceneObject {
 public:
  ~IFXAuthorCLODResource() override;
  const IFXAuthorCLODMesh& Mesh() const { return *m_mesh; }
  const IFXAuthorGeomCompilerParams& Params() const { return m_params; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXAuthorCLODResource || iid == IID_IFXUnknown; }

 private:
  friend class IFXAuthorGeomCompiler;
  IFXAuthorCLODMesh* m_mesh = nullptr;
  IFXAuthorGeomCompilerParams m_params;
};

class IFXAuthorGeomCompiler : public IFXSceneObject {
 public:
  // A generator resource named `name` from the mesh; null mesh, a compiler
  // without scene graph or a mesh with faces out of range fail.
  IFXRESULT Compile(const IFXString& name, IFXAuthorCLODMesh* mesh, IFXAuthorCLODResource** out,
                    BOOL forceCompress, const IFXAuthorGeomCompilerParams* params);

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXAuthorGeomCompiler || iid == IID_IFXUnknown; }
};
