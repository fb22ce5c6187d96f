// The abstract path builder of the legacy crossing curves: two sets of
// references in, named curves and their contours (the path) out, and the
// keys of the curves the user removed.
#pragma once

#include "LegacyExport.h"
#include "NamedCurves.h"

#include <tarven3d/core/References.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkRefArrays.h>

#include <cstdint>

class LEGACY3D_API CrossPathBuilderDeprecated {
 public:
  using Ref = CompTrObject<IfSomething>;
  // Suitability of an object for a set; for AddOne and AddTwo also what was done.
  enum Suitability : int { kSuitable = 0, kPresent = 1, kUnsuitable = 2 };

  CrossPathBuilderDeprecated() = default;
  CrossPathBuilderDeprecated(const CrossPathBuilderDeprecated&) = delete;
  CrossPathBuilderDeprecated& operator=(const CrossPathBuilderDeprecated&) = delete;
  virtual ~CrossPathBuilderDeprecated() = default;

  virtual ReferenceContainer& GetOne() = 0;
  virtual ReferenceContainer& GetTwo() = 0;
  virtual int AddOne(const Ref& ref) = 0;
  virtual int AddTwo(const Ref& ref) = 0;
  virtual int SuitableOne(const Ref& ref) const = 0;
  virtual int SuitableTwo(const Ref& ref) const = 0;
  virtual bool IsReady() const = 0;
  virtual const CurveArrayDeprecated& GetNames() const = 0;
  virtual const IFC_Array<GkContour3D>& GetPath() const = 0;
  // error: 0, or 1 when no curve came out of a non-empty set two.
  virtual const IFC_Array<GkContour3D>& Rebuild(uint32_t& error, const VersionContainer& versions) = 0;
  virtual void Clear() = 0;
  virtual void InitDeleted(const SSArray<BaseNamedDeprecated>& keys) = 0;
  virtual const SSArray<BaseNamedDeprecated>& GetDeleted() = 0;
  virtual void SetDeleted(uint64_t index, bool flag) = 0;
  virtual bool IsDeleted(uint64_t index) const = 0;
};
