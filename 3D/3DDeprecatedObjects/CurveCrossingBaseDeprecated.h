// The legacy curve crossing's base: two sets of referenced faces, the named
// curves of the last computation and the keys of the curves the user
// removed. The curve crossing and the curve by two projections derive
// from it.
#pragma once

#include "LegacyExport.h"
#include "NamedCurves.h"
#include "ProjectionCurveDeprecated.h"

#include <tarven3d/core/PartObject.h>
#include <tarven3d/core/References.h>

#include <gmk/GkCurves3D.h>

#include <memory>

// Interface 2195.
class LEGACY3D_API IfCurveCrossingBaseDeprecated : public IfSomething {
 public:
  static constexpr unsigned int kId = 2195;
  // The factory's caller owns the object through this interface.
  ~IfCurveCrossingBaseDeprecated() override = default;
  virtual void Init(const ReferenceContainer& one, const ReferenceContainer& two) = 0;
  virtual ReferenceContainer& GetOne() = 0;
  virtual ReferenceContainer& GetTwo() = 0;
  virtual const SSArray<BaseNamedDeprecated>& GetDeleted() const = 0;
  virtual void InitDeleted(const SSArray<BaseNamedDeprecated>& keys) = 0;
  virtual const CurveArrayDeprecated& GetCurveArrayNames() const = 0;
};

// Interface 2320: ties this object's topology names to another crossing's.
class LEGACY3D_API IfMakePairsDeprecated : public IfSomething {
 public:
  static constexpr unsigned int kId = 2320;
  virtual void MakePairs(PartRebuildResult& result) = 0;
};

class LEGACY3D_API CurveCrossingBaseDeprecated : public CCurve3D,
                                                 public RefContainersOwner,
                                                 public IfCurveCrossingBaseDeprecated,
                                                 public IfMakePairsDeprecated,
                                                 public IfMultiCurves {
 public:
  static constexpr int kObjType = 139;
  // The host's object types the factory makes.
  static constexpr ObjectType kTypeCrossing = 310;
  static constexpr ObjectType kTypeTwoProjections = 311;

  explicit CurveCrossingBaseDeprecated(IfUniqueName* names);
  explicit CurveCrossingBaseDeprecated(TapeInit);
  CurveCrossingBaseDeprecated(const CurveCrossingBaseDeprecated& other);
  ~CurveCrossingBaseDeprecated() override;

  static std::unique_ptr<IfCurveCrossingBaseDeprecated> Create(IfUniqueName* names, ObjectType type);

  PrObject* Duplicate() const override = 0;
  GkCurve3D* MakeCurve(const IfComponent& component) override = 0;

  bool Assign(const PrObject& source) override;
  void* QueryInterfaceCast(unsigned int id) const override;
  uint32_t AddRef() const override { return m_count.Add(); }
  uint32_t Release() const override;
  bool IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const override;
  int GetObjType() const override { return kObjType; }
  WeakSomething GetWeak() const override { return m_count.Weak(static_cast<const CCurve3D*>(this)); }
  void Rebuild(PartRebuildResult& result) override;
  void ClearReferencedObjects(RefClearType type) override;
  bool RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) override;
  bool ChangeReferences(ChangeReferencesData& data) override;
  void Init(const ReferenceContainer& one, const ReferenceContainer& two) override;
  ReferenceContainer& GetOne() override { return m_one; }
  ReferenceContainer& GetTwo() override { return m_two; }
  const SSArray<BaseNamedDeprecated>& GetDeleted() const override { return m_deleted; }
  void InitDeleted(const SSArray<BaseNamedDeprecated>& keys) override;
  void GetRefContainers(FDPArray<AbsReferenceContainer>& containers) override;
  bool Transform(const GkMatrix3D& matrix) override;
  bool CanChangeFollow() const override { return false; }
  void MakePairs(PartRebuildResult& result) override;
  const CurveArrayDeprecated& GetCurveArrayNames() const override { return m_curveArrayNames; }
  WireFrameWrapper* GetWireFrame() const override;
  bool IsSuitableSrc() const override { return false; }

 protected:
  // Puts copies of the entries of `names` in place of the named curves.
  void copyNamesFrom(const CurveArrayDeprecated& names);
  // One contour of the path contours the user did not remove (a removed
  // curve takes its whole contour), each a segment; null when none is left.
  GkContour3D* joinKeptContours(const IFC_Array<GkContour3D>& path, const CurveArrayDeprecated& names) const;
  // The ids of the pieces of one contour of plain curves; the end of an open
  // chain combines the key with the ordinal + 2, or with 2 in the older form.
  void nameContour(const GkContour3D& contour, CurveResult3D& result, bool olderForm) const;
  // A rebuild failure: code, warning type 1, for the whole object.
  void reportError(const IfComponent& component, unsigned int code);

  ReferenceContainer m_one;
  ReferenceContainer m_two;
  CurveArrayDeprecated m_curveArrayNames;
  SSArray<BaseNamedDeprecated> m_deleted{0, 1};

 private:
  SomethingCount m_count;
};

// Registers the crossing factory with the model builder under 2195.
void RegisterCurveCrossingFactory();
