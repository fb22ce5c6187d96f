// The legacy projection curve: source curves projected onto source faces,
// to the nearest points or along a vector parameter. Stored under the old
// name "15ProjectionCurve".
#pragma once

#include "LegacyExport.h"

#include <tarven3d/core/ObjectCopy.h>
#include <tarven3d/core/PartObject.h>
#include <tarven3d/core/VectorParam.h>

#include <gmk/GkArrays.h>
#include <gmk/Tape.h>

#include <cstdint>
#include <memory>

class WireFrameWrapper;

enum ProjectionCurveTypeDeprecated : int32_t {
  pct_Nearest = 0,
  pct_ByDirection = 1,
};

// Interface 2250.
class LEGACY3D_API IfProjectionCurveDeprecated : public IfSomething {
 public:
  static constexpr unsigned int kId = 2250;
  virtual void Init(const ReferenceContainer& faces, const ReferenceContainer& curves) = 0;
  virtual const ReferenceContainer& GetSourcesOfFaces() const = 0;
  virtual const ReferenceContainer& GetSourcesOfCurves() const = 0;
  virtual const CVector3DParamBase* GetDirection() = 0;
  virtual void ResetDirection() = 0;
  virtual void ResetAllRefObjects() = 0;
  virtual ProjectionCurveTypeDeprecated GetProjectionType() const = 0;
  virtual void SetProjectionType(ProjectionCurveTypeDeprecated type) = 0;
  virtual bool IsTruncationByBounds() const = 0;
  virtual void SetTruncationByBounds(bool truncate) = 0;
  virtual const SArray<unsigned int>& GetExcludedContours() const = 0;
  virtual void SetExcludedContours(const SArray<unsigned int>& excluded) = 0;
  virtual void ResetExcludedContours() = 0;
};

// Interface 2380: the curve as a wire frame.
class LEGACY3D_API IfMultiCurves : public IfSomething {
 public:
  static constexpr unsigned int kId = 2380;
  virtual WireFrameWrapper* GetWireFrame() const = 0;
};

class LEGACY3D_API ProjectionCurveDeprecated : public CCurve3D,
                                               public RefContainersOwner,
                                               public IfProjectionCurveDeprecated,
                                               public IfCVector3DOwner,
                                               public IfMultiCurves {
 public:
  static constexpr int kObjType = 192;
  static constexpr unsigned int kErrorBuild = 109;
  static constexpr unsigned int kErrorBuildText = 14067;

  explicit ProjectionCurveDeprecated(IfUniqueName* name);
  explicit ProjectionCurveDeprecated(TapeInit);
  ProjectionCurveDeprecated(const ProjectionCurveDeprecated& other);
  ~ProjectionCurveDeprecated() override;

  PrObject* Duplicate() const override;
  bool Assign(const PrObject& source) override;
  void* QueryInterfaceCast(unsigned int id) const override;
  uint32_t AddRef() const override { return m_count.Add(); }
  uint32_t Release() const override;
  bool IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const override;
  int GetObjType() const override { return kObjType; }
  ClassDescriptor GetClassDescriptor(const VersionContainer& versions) const override;
  WeakSomething GetWeak() const override { return m_count.Weak(static_cast<const CCurve3D*>(this)); }
  void GetBmpKeys(short& first, short& second) const override;
  void WhatsWrong(WarningsArray& warnings) const override;
  void ClearReferencedObjects(RefClearType type) override;
  bool RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) override;
  bool ChangeReferences(ChangeReferencesData& data) override;
  CountedPtr<IfPartObjectCopy> CreateAnyCopy(IfComponent& component) const override;
  bool IsSuitableSrc() const override { return true; }
  unsigned int GetErrorTextId(unsigned int code) const override;
  GkCurve3D* MakeCurve(const IfComponent& component) override;
  bool AddCurveResultTo(CurveResult3D& result) const override;
  bool Transform(const GkMatrix3D& matrix) override;
  bool CanChangeFollow() const override { return false; }
  void GetRefContainers(FDPArray<AbsReferenceContainer>& containers) override;

  void Init(const ReferenceContainer& faces, const ReferenceContainer& curves) override;
  const ReferenceContainer& GetSourcesOfFaces() const override { return m_sourcesOfFaces; }
  const ReferenceContainer& GetSourcesOfCurves() const override { return m_sourcesOfCurves; }
  const CVector3DParamBase* GetDirection() override { return m_vectorParam; }
  void ResetDirection() override;
  void ResetAllRefObjects() override;
  ProjectionCurveTypeDeprecated GetProjectionType() const override { return m_projectionType; }
  void SetProjectionType(ProjectionCurveTypeDeprecated type) override { m_projectionType = type; }
  bool IsTruncationByBounds() const override { return m_truncationByBounds; }
  void SetTruncationByBounds(bool truncate) override { m_truncationByBounds = truncate; }
  const SArray<unsigned int>& GetExcludedContours() const override { return m_excludedContours; }
  void SetExcludedContours(const SArray<unsigned int>& excluded) override;
  void ResetExcludedContours() override { m_excludedContours.Clear(); }

  const CVector3DParamBase* GetVectorParam(VectorInd* index) const override;
  void SetVectorParam(const CVector3DParamBase* param, VectorInd* index) override;

  std::string GetPureName(const VersionContainer& versions) const override;
  WireFrameWrapper* GetWireFrame() const override;

  static void Read(reader& in, ProjectionCurveDeprecated* object);
  static void Write(writer& out, const ProjectionCurveDeprecated* object);

 private:
  ReferenceContainer m_sourcesOfFaces;
  ReferenceContainer m_sourcesOfCurves;
  CVector3DParamBase* m_vectorParam = nullptr;
  ProjectionCurveTypeDeprecated m_projectionType = pct_Nearest;
  bool m_truncationByBounds = true;
  SArray<unsigned int> m_excludedContours;
  SomethingCount m_count;
};
