// The path builder of the legacy curve by two projections: for every pair
// of a sketch curve of set one and one of set two, the space curves whose
// projections onto the two sketch planes are the two curves; named by the
// two references, repeats dropped, sorted and chained into contours.
#pragma once

#include "CrossPathBuilderDeprecated.h"
#include "LegacyExport.h"

#include <gmk/GkCurve.h>
#include <gmk/GkPlacement.h>

class LEGACY3D_API ProjectionPathBuilderDeprecated : public CrossPathBuilderDeprecated {
 public:
  // Rebuild's error codes: no curve from any pair, no reference in a set.
  static constexpr uint32_t kErrorNoCurve = 3;
  static constexpr uint32_t kErrorNoReferences = 5;
  // Intersect's answers for the kernel's failures 125 and 124.
  static constexpr int kIntersectFailed125 = 1;
  static constexpr int kIntersectFailed124 = 2;

  ProjectionPathBuilderDeprecated() = default;
  ~ProjectionPathBuilderDeprecated() override;

  ReferenceContainer& GetOne() override { return m_one; }
  ReferenceContainer& GetTwo() override { return m_two; }
  int AddOne(const Ref& ref) override;
  int AddTwo(const Ref& ref) override;
  int SuitableOne(const Ref& ref) const override;
  int SuitableTwo(const Ref& ref) const override;
  bool IsReady() const override { return m_two.Count() > 0 && m_one.Count() > 0 && m_path.Count() > 0; }
  const CurveArrayDeprecated& GetNames() const override { return m_names; }
  const IFC_Array<GkContour3D>& GetPath() const override { return m_path; }
  // error: 0, 3 or 5; or, when no curve came out, the first failure a pair
  // answered (1 or 2).
  const IFC_Array<GkContour3D>& Rebuild(uint32_t& error, const VersionContainer& versions) override;
  void Clear() override;
  void InitDeleted(const SSArray<BaseNamedDeprecated>& keys) override;
  const SSArray<BaseNamedDeprecated>& GetDeleted() override;
  void SetDeleted(uint64_t index, bool flag) override;
  bool IsDeleted(uint64_t index) const override;

  bool IsSketchCurve(const Ref& ref) const;
  bool IsSketchCurveOrSketch(const Ref& ref) const;
  IfSomething* GetContainerSketch(const ReferenceContainer& container) const;
  bool IsSketchInContainer(const ReferenceContainer& container) const;
  bool IsObjectInContainer(const ReferenceContainer& container, const Ref& ref) const;
  bool IsOwnerSameForEdge(const ReferenceContainer& container, const Ref& ref) const;
  bool IsOwnerSameForSketch(const ReferenceContainer& container, const Ref& ref) const;
  bool IsOwnersParallels(const ReferenceContainer& container, const Ref& ref) const;
  // 0, or kIntersectFailed125 / kIntersectFailed124.
  int Intersect(const GkPlacement3D& placementOne, const GkCurve& curveOne, const GkPlacement3D& placementTwo,
                const GkCurve& curveTwo, IFC_Array<GkCurve3D>& out) const;

 private:
  int suitable(const Ref& ref, bool forOne) const;
  int add(ReferenceContainer& set, const Ref& ref, bool forOne);

  ReferenceContainer m_one;
  ReferenceContainer m_two;
  IFC_Array<GkContour3D> m_path;
  CurveArrayDeprecated m_names;
  SSArray<BaseNamedDeprecated> m_deleted;
};
