// The legacy 3D offset curve: a path laid at a distance, and optionally at
// an angle, from its source curves, along a direction object, a vector
// parameter or across a face. Stored under the old name "13OffsetCurve3D".
#pragma once

#include "LegacyExport.h"

#include <tarven3d/core/BaseContour3D.h>
#include <tarven3d/core/IfHotPoints.h>
#include <tarven3d/core/ObjectCopy.h>
#include <tarven3d/core/VarParameter.h>
#include <tarven3d/core/VectorParam.h>

#include <cstdint>
#include <memory>

// Interface 2205.
class LEGACY3D_API IfOffsetCurve3DDeprecated : public IfSomething {
 public:
  static constexpr unsigned int kId = 2205;
  enum OffsetCurveCutMode : int32_t { ocm_NoCut = 0, ocm_Cut = 1 };
  using Ref = CompTrObject<IfSomething>;

  // The factory's caller owns the object through this interface.
  ~IfOffsetCurve3DDeprecated() override = default;
  virtual bool IsSuitableObj(const Ref& candidate) const = 0;
  virtual Ref GetDirObj() const = 0;
  virtual void SetDirObj(const Ref& object) = 0;
  virtual bool IsSuitableDirObj(const Ref& candidate, bool full) const = 0;
  virtual bool IsSuitableFaceObj(const Ref& candidate) const = 0;
  virtual Ref GetAngleDistObj(bool* flag) const = 0;
  virtual void SetAngleDistObj(const Ref& object) = 0;
  virtual bool IsSuitableAngleDistObj(const Ref& candidate) const = 0;
  virtual bool IsOnFace() const = 0;
  virtual void SetOnFace(bool onFace) = 0;
  virtual double GetOffsetAngle() const = 0;
  virtual void SetOffsetAngle(double angle) = 0;
  virtual double GetOffsetDist() const = 0;
  virtual void SetOffsetDist(double distance) = 0;
  virtual OffsetCurveCutMode GetOffsetCutMode() const = 0;
  virtual void SetOffsetCutMode(OffsetCurveCutMode mode) = 0;
  virtual void ToggleOffsetCutMode() = 0;
  virtual bool GetKeepRadius() const = 0;
  virtual void SetKeepRadius(bool keep) = 0;
  virtual bool GetDirFromBegin() const = 0;
  virtual void SetDirFromBegin(bool fromBegin) = 0;
};

class HotPointOffsetCurveAngleParam;

class LEGACY3D_API OffsetCurve3DDeprecated : public BaseContour3D,
                                             public IfOffsetCurve3DDeprecated,
                                             public IfHotPoints,
                                             public IfCVector3DOwner {
 public:
  static constexpr int kObjType = 148;
  static constexpr unsigned int kCaptionDist = 42007;
  static constexpr unsigned int kCaptionOnFace = 42338;
  static constexpr unsigned int kCaptionAngle = 42339;
  // The record's fields and the versions that carry them.
  static constexpr uint32_t kFirstFieldsVersion = 0x0C000003;
  static constexpr uint32_t kParameterLimit = 0x0C000002;
  static constexpr uint32_t kFirstVectorVersion = 0x0C000036;
  static constexpr uint32_t kFirstAngleDistVersion = 0x0E00002E;
  // Models of an object up to kLastUnmarkedObject read by releases in this
  // window get the extra-build mark of their path.
  static constexpr uint32_t kLastUnmarkedObject = 0x18000014;
  static constexpr uint32_t kFirstMarkingStream = 0x18000015;
  static constexpr uint32_t kLastMarkingStream = 0x1900004B;
  // Saving without a multi-curve source is possible up to this version only.
  static constexpr uint32_t kLastHistoryVersion = 0x17000011;

  explicit OffsetCurve3DDeprecated(IfUniqueName* names);
  explicit OffsetCurve3DDeprecated(TapeInit);
  OffsetCurve3DDeprecated(const OffsetCurve3DDeprecated& other);
  ~OffsetCurve3DDeprecated() override;

  PrObject* Duplicate() const override;
  bool Assign(const PrObject& source) override;
  void* QueryInterfaceCast(unsigned int id) const override;
  uint32_t AddRef() const override { return m_count.Add(); }
  uint32_t Release() const override;
  bool IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const override;
  int GetObjType() const override { return kObjType; }
  ClassDescriptor GetClassDescriptor(const VersionContainer& versions) const override;
  WeakSomething GetWeak() const override { return m_count.Weak(static_cast<const BaseContour3D*>(this)); }
  void GetBmpKeys(short& first, short& second) const override;
  void WhatsWrong(WarningsArray& warnings) const override;
  void ClearReferencedObjects(RefClearType type) override;
  void RenameUnique(IfUniqueName* names) override;
  bool RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) override;
  bool ChangeReferences(ChangeReferencesData& data) override;
  bool IsNeedSaveAsUnhistored(int version) const override;
  CountedPtr<IfPartObjectCopy> CreateAnyCopy(IfComponent& component) const override;
  bool IsSuitableSrc() const override { return true; }
  unsigned int GetErrorTextId(unsigned int code) const override;
  bool CanChangeFollow() const override { return false; }
  void GetRefContainers(FDPArray<AbsReferenceContainer>& containers) override;
  void GetVariableParameters(VarParArray& list, IfVariableParametersOwner::ParCollType kind) override;
  void ForgetVariables() override;
  double GetGeneralTolerance(const VarParameter& parameter, GeneralToleranceType type,
                             ItToleranceReader& reader) const override;
  virtual bool AddCurveResultTo(CurveResult3D& result) const;
  // Rebuilds the result; true when it is not empty.
  virtual bool RebuildObject(const IfComponent& component);
  CountedPtr<const GkCurve3D> GetMathCurve() const override;

  bool GetDirFromBegin() const override { return m_dirFromBegin; }
  void SetDirFromBegin(bool fromBegin) override { m_dirFromBegin = fromBegin; }
  bool IsSuitableObj(const Ref& candidate) const override;
  Ref GetDirObj() const override { return m_dirObjRef.Slot(0); }
  void SetDirObj(const Ref& object) override;
  bool IsSuitableDirObj(const Ref& candidate, bool full) const override;
  bool IsSuitableFaceObj(const Ref& candidate) const override;
  // The direction object's own rules, whatever the on-face flag says.
  bool IsSuitDirObj(const Ref& candidate, bool full) const;
  Ref GetAngleDistObj(bool* flag) const override;
  void SetAngleDistObj(const Ref& object) override;
  bool IsSuitableAngleDistObj(const Ref& candidate) const override;
  bool IsOnFace() const override { return m_onFace.GetValue(); }
  void SetOnFace(bool onFace) override { m_onFace.SetValue(onFace); }
  double GetOffsetAngle() const override { return m_offsetAngle.GetValue(); }
  void SetOffsetAngle(double angle) override { m_offsetAngle.SetValue(angle); }
  double GetOffsetDist() const override { return m_offsetDist.GetValue(); }
  void SetOffsetDist(double distance) override { m_offsetDist.SetValue(distance); }
  OffsetCurveCutMode GetOffsetCutMode() const override { return m_cutMode; }
  void SetOffsetCutMode(OffsetCurveCutMode mode) override { m_cutMode = mode; }
  void ToggleOffsetCutMode() override { m_cutMode = m_cutMode == ocm_Cut ? ocm_NoCut : ocm_Cut; }
  bool GetKeepRadius() const override { return m_keepRadius; }
  void SetKeepRadius(bool keep) override { m_keepRadius = keep; }
  // Hot point 1 drags the distance, hot point 2 the angle; dimensions 1 and 2 show them.
  void GetHotPoints(RPArray<HotPointParam>& list, IfComponent& first, IfComponent& second,
                    ActiveHotPoints active) override;
  void UpdateHotPoints(RPArray<HotPointParam>& list, ActiveHotPoints active, D3Draw& draw) override;
  bool BeginDragHotPoint(HotPointParam&) override { return false; }
  bool ChangeHotPoint(HotPointParam& hotPoint, const GkVector3D& drag, double step, D3Draw& draw) override;
  bool EndDragHotPoint(HotPointParam&, D3Draw&) override { return false; }
  bool IsDimensionsAllowed() const override { return true; }
  void CreateDimensionsByHotPoints(IfUniqueName* names, SFDPArray<GenerativeDimensionDescriptor>& descriptors,
                                   const RPArray<HotPointParam>& list) override;
  void UpdateDimensionsByHotPoints(const SFDPArray<GenerativeDimensionDescriptor>& descriptors,
                                   const RPArray<HotPointParam>& list,
                                   const PArray<OperationSpecificDispositionVariant>* variants) override;
  void AssignDimensionsVariables(const SFDPArray<PartObject>& objects) override;
  void UpdateDistanceDim(IfOperationCircularDimension& dimension, const HotPointPlacementParam& hotPoint);
  void UpdateAngularDim(IfOperationAngularDimension& dimension);

  const CVector3DParamBase* GetVectorParam(VectorInd* index) const override;
  void SetVectorParam(const CVector3DParamBase* vector, VectorInd* index) override;
  std::string GetPureName(const VersionContainer& versions) const override;

  // The path wire frame of the path data, built once and cached.
  virtual CountedPtr<GkWireFrame> BuildPath(const t3d::path::PathData& data, t3d::path::BuildPathRes& res) const;
  virtual bool ParameterIsAngular(const VarParameter& parameter) const;
  // Angle and distance from the point the reference stands for.
  void SetAngleDistByObj(const GkCurve3D& path, bool dirFromBegin, const GkVector3D& dir, const Ref& pointRef);

  // Some source reference stands for several curves.
  bool IsRefMultiCurve() const;
  const VarDouble& OffsetDistParameter() const { return m_offsetDist; }
  const VarBool& OnFaceParameter() const { return m_onFace; }
  const VarDouble& OffsetAngleParameter() const { return m_offsetAngle; }

  static void Read(reader& in, OffsetCurve3DDeprecated* object);
  static void Write(writer& out, const OffsetCurve3DDeprecated* object);

 private:
  static void writeOnFace(writer& out, const VarBool& parameter);
  static void readOnFace(reader& in, VarBool& parameter, uint32_t limit);
  static void toggle(ReferenceContainerFix& container, const Ref& object);
  // The two ways of the rebuild: each gives a result wire frame (one
  // reference, or null) and a code.
  int offsetInSpace(const GkCurve3D& path, const GkWireFrame& copy, const Ref& dirRef, GkSNameMaker* names,
                    GkWireFrame*& result);
  // The source path as one contour (null when it cannot be built).
  CountedPtr<GkContour3D> pathContour() const { return pathContour(GetVersionContainer()); }
  CountedPtr<GkContour3D> pathContour(const VersionContainer& versions) const;
  void updateAngleHandle(HotPointOffsetCurveAngleParam& hotPoint, const GkCurve3D& path) const;
  int offsetOnFace(const GkCurve3D& path, const GkWireFrame& copy, const Ref& dirRef, GkSNameMaker* names,
                   GkWireFrame*& result);

  ReferenceContainerFix m_dirObjRef;
  ReferenceContainerFix m_angleDistObjRef;
  VarDouble m_offsetDist;
  VarBool m_onFace;
  VarDouble m_offsetAngle;
  OffsetCurveCutMode m_cutMode = ocm_Cut;
  bool m_keepRadius = false;
  bool m_dirFromBegin = true;
  CVector3DParamBase* m_vectorParam = nullptr;
  SomethingCount m_count;
};

// Registers the offset curve's factory with the model builder under 2205.
void RegisterOffsetCurveFactory();

namespace offsetCurveDeprecated {

// Gives a new offset curve the first of the component's three coordinate
// axes that suits it as direction (the third is never tried).
LEGACY3D_API bool SetSuitableDirObjOffsetCurve(IfOffsetCurve3DDeprecated& curve, IfComponent& component);
// The first face or plane next to the curve's sources that suits it, or an empty reference.
LEGACY3D_API CompTrObject<IfSomething> GetSuitableFaceObjOffsetCurve(IfOffsetCurve3DDeprecated& curve);

}  // namespace offsetCurveDeprecated
