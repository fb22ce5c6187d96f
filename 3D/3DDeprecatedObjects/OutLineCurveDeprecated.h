// The legacy outline curve: the silhouettes of source surfaces seen along a
// view direction, chained into contours of which some may be left out.
// Stored under the old name "12OutLineCurve".
#pragma once

#include "LegacyExport.h"
#include "ProjectionCurveDeprecated.h"

#include <tarven3d/core/PartObject.h>
#include <tarven3d/core/VectorParam.h>

#include <gmk/GkArrays.h>
#include <gmk/GkCurve3D.h>

#include <utility>
#include <vector>

// Interface 2240.
class LEGACY3D_API IfOutLineCurveDeprecated : public IfSomething {
 public:
  // Passed as the id in interface queries, so it has to stay unique among the interface numbers
  // and unchanged for callers that ask by number.
  static constexpr unsigned int kId = 2240;
  using Ref = CompTrObject<IfSomething>;
  virtual bool Remake(const IfComponent& component, bool force) = 0;
  virtual bool IsSuitableSource(const Ref& candidate) const = 0;
  // Gives back two separate answers, the return value and the flag written to added, so a caller
  // has to read both.
  virtual bool AddOrDeleteSource(const Ref& candidate, bool& added) = 0;
  virtual void ResetSources() = 0;
  virtual void DeleteLostSources() = 0;
  virtual std::size_t GetSourcesCount() const = 0;
  virtual Ref GetSource(std::size_t index) const = 0;
  virtual std::vector<Ref> GetSources() const = 0;
  virtual const CVector3DParamBase* GetViewDirection() const = 0;
  // Contours are named by position, not by identity, so a stored set of indices keeps its meaning
  // only while the contours come out in the same order.
  virtual SArray<unsigned int> GetExcludedContours() const = 0;
  virtual void SetExcludedContours(const SArray<unsigned int>& excluded) = 0;
  virtual void BuildContours() = 0;
  // The reference is not const, so a caller can change the flags and curve pointers of the list it
  // gets without going through a setter.
  virtual std::vector<std::pair<GkCurve3D*, bool>>& GetContours() = 0;
  virtual bool IsReadyForCreate() const = 0;
};

// Joins the sources, the view direction and the finished contours in one object that is reached
// through several interfaces. Some virtuals, such as Remake, come from more than one base, and a
// single override here answers for all of them.
class LEGACY3D_API OutLineCurveDeprecated : public CCurve3D,
                                            public IfOutLineCurveDeprecated,
                                            public IfCVector3DOwner,
                                            public RefContainersOwner,
                                            public IfMultiCurves {
 public:
  static constexpr int kObjType = 188;
  static constexpr unsigned int kErrorNoOutline = 109;
  // Stored excluded indices above this are refused: a damaged index must not
  // make billions of placeholders.
  static constexpr uint32_t kMaxStoredContourIndex = 65535;
  using Contour = std::pair<GkCurve3D*, bool>;

  explicit OutLineCurveDeprecated(IfUniqueName* name);
  explicit OutLineCurveDeprecated(TapeInit);
  OutLineCurveDeprecated(const OutLineCurveDeprecated& other);
  ~OutLineCurveDeprecated() override;

  PrObject* Duplicate() const override;
  bool Assign(const PrObject& source) override;
  // Counts entries, not curves: a list made only of placeholders without a curve is already enough
  // for true.
  bool IsReadyForCreate() const override { return !m_contours.empty(); }
  void* QueryInterfaceCast(unsigned int id) const override;
  uint32_t AddRef() const override { return m_count.Add(); }
  uint32_t Release() const override;
  bool IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const override;
  int GetObjType() const override { return kObjType; }
  ClassDescriptor GetClassDescriptor(const VersionContainer& versions) const override;
  // The cast fixes which base address goes into the weak handle; with several polymorphic bases,
  // the address of another one would differ.
  WeakSomething GetWeak() const override { return m_count.Weak(static_cast<const CCurve3D*>(this)); }
  void GetBmpKeys(short& first, short& second) const override;
  void WhatsWrong(WarningsArray& warnings) const override;
  // The qualified name switches off virtual dispatch. An unqualified call would come straight back
  // to this override and recurse without end.
  bool Remake(const IfComponent& component, bool force) override { return CCurve3D::Remake(component, force); }
  void ClearReferencedObjects(RefClearType type) override;
  void AdditionalReadingEnd(PartRebuildResult& result) override;
  bool RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) override;
  bool ChangeReferences(ChangeReferencesData& data) override;
  CountedPtr<IfPartObjectCopy> CreateAnyCopy(IfComponent& component) const override;
  bool IsSuitableSrc() const override { return true; }
  unsigned int GetErrorTextId(unsigned int code) const override;
  GkCurve3D* MakeCurve(const IfComponent& component) override;
  bool AddCurveResultTo(CurveResult3D& result) const override;
  void GetRefContainers(FDPArray<AbsReferenceContainer>& containers) override;

  bool IsSuitableSource(const Ref& candidate) const override;
  bool AddOrDeleteSource(const Ref& candidate, bool& added) override;
  // Empties the references only. The direction and the contours built from the former sources stay
  // as they are.
  void ResetSources() override { m_sourcesRef.Reset(); }
  void DeleteLostSources() override;
  std::size_t GetSourcesCount() const override { return m_sourcesRef.Count(); }
  Ref GetSource(std::size_t index) const override;
  std::vector<Ref> GetSources() const override { return m_sourcesRef.GetObjects(); }
  const CVector3DParamBase* GetViewDirection() const override { return m_direction; }
  SArray<unsigned int> GetExcludedContours() const override;
  void SetExcludedContours(const SArray<unsigned int>& excluded) override;
  void BuildContours() override;
  std::vector<Contour>& GetContours() override;

  // There is a single vector, so the index is ignored and the answer is the same pointer that
  // GetViewDirection returns, null included.
  const CVector3DParamBase* GetVectorParam(VectorInd*) const override { return m_direction; }
  void SetVectorParam(const CVector3DParamBase* param, VectorInd* index) override;

  std::string GetPureName(const VersionContainer& versions) const override;
  WireFrameWrapper* GetWireFrame() const override;

  static void Read(reader& in, OutLineCurveDeprecated* object);
  static void Write(writer& out, const OutLineCurveDeprecated* object);

 private:
  void releaseContours();
  void copyContoursFrom(const OutLineCurveDeprecated& other);
  // Placeholders for the excluded indices: largest + 1 entries without a curve.
  void makePlaceholders(const SArray<unsigned int>& excluded);

  ReferenceContainer m_sourcesRef;
  // Null until a direction is set, so users of either getter must test it.
  CVector3DParamBase* m_direction = nullptr;
  // The position in this list is the contour index used for exclusion: excluded indices 1 and 4
  // need five placeholder entries, 0 to 4. The curve pointers are raw and may be null; copying the
  // vector alone would leave two objects pointing at the same curves, hence the separate copy and
  // release helpers.
  std::vector<Contour> m_contours;
  SomethingCount m_count;
};
