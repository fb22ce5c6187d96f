// The path builder of the legacy curve crossing: the intersection curves of
// every face of set one with every face of set two, named by the two
// references, repeated curves dropped, chained into contours.
#pragma once

#include "CrossPathBuilderDeprecated.h"
#include "LegacyExport.h"

#include <tarven3d/core/Sources.h>

#include <gmk/GkSurfaces.h>

#include <vector>

class LEGACY3D_API FacesPathBuilderDeprecated : public CrossPathBuilderDeprecated {
 public:
  // Curves older models stored unsorted up to this version are sorted.
  static constexpr uint32_t kLastSortedVersion = 0x0E000098;
  // Models before this version chain the curves in reverse order.
  static constexpr uint32_t kFirstInOrderVersion = 0x0C000001;

  FacesPathBuilderDeprecated() = default;
  ~FacesPathBuilderDeprecated() override;

  ReferenceContainer& GetOne() override { return m_one; }
  ReferenceContainer& GetTwo() override { return m_two; }
  int AddOne(const Ref& ref) override;
  int AddTwo(const Ref& ref) override;
  int SuitableOne(const Ref& ref) const override;
  int SuitableTwo(const Ref& ref) const override;
  bool IsReady() const override { return m_one.Count() > 0 && m_two.Count() > 0; }
  const CurveArrayDeprecated& GetNames() const override { return m_names; }
  const IFC_Array<GkContour3D>& GetPath() const override { return m_path; }
  const IFC_Array<GkContour3D>& Rebuild(uint32_t& error, const VersionContainer& versions) override;
  void Clear() override;
  void InitDeleted(const SSArray<BaseNamedDeprecated>& keys) override;
  const SSArray<BaseNamedDeprecated>& GetDeleted() override;
  void SetDeleted(uint64_t index, bool flag) override;
  bool IsDeleted(uint64_t index) const override;

  void CheckBody(uint32_t index, const IfComponent* holding, const IfComponent* context, std::vector<Ref>& suitable,
                 std::vector<Ref>& present, bool flag) const;
  void CheckOperation(const Ref& operation, std::vector<Ref>& suitable, std::vector<Ref>& present, bool flag) const;
  // The geometry of one pair: two faces, or else two surfaces; each given
  // item holds one reference for the caller.
  bool GetSurfaces(const Ref& one, const Ref& two, GkSurface*& surfaceOne, GkSurface*& surfaceTwo, GkFace*& faceOne,
                   GkFace*& faceTwo) const;
  void Intersect(const GkSurface* surfaceOne, const GkSurface* surfaceTwo, GkFace* faceOne, GkFace* faceTwo,
                 IFC_Array<GkCurve3D>& all, IFC_Array<GkCurve3D>& pair, const VersionContainer& versions) const;

 private:
  int suitable(const Ref& ref, bool forOne) const;
  int add(ReferenceContainer& set, const Ref& ref, bool forOne);

  ReferenceContainer m_one;
  ReferenceContainer m_two;
  IFC_Array<GkContour3D> m_path;
  CurveArrayDeprecated m_names;
  SSArray<BaseNamedDeprecated> m_deleted;
};
