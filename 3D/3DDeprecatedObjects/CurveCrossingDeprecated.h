// The legacy curve crossing: the intersection curves of two sets of faces,
// without the contours that hold a curve the user removed. Stored under
// the old name "13CurveCrossing".
#pragma once

#include "CurveCrossingBaseDeprecated.h"
#include "LegacyExport.h"

#include <tarven3d/core/ObjectCopy.h>

#include <gmk/GkCurves3D.h>

class LEGACY3D_API CurveCrossingDeprecated : public CurveCrossingBaseDeprecated {
 public:
  // Every contour of the result holds a removed curve.
  static constexpr unsigned int kErrorAllRemoved = 109;
  static constexpr unsigned int kErrorAllRemovedText = 14067;
  // A set yields no usable reference.
  static constexpr unsigned int kErrorNoReferences = 94;
  // The faces do not meet.
  static constexpr unsigned int kErrorNoCrossing = 25;
  // Records older than this cannot be stored.
  static constexpr uint32_t kLastUnstorableVersion = 0x0B000001;
  // Records from this version carry the removed keys.
  static constexpr uint32_t kFirstDeletedVersion = 0x0C000012;
  // Up to this version a record holds one contour of plain curves only.
  static constexpr uint32_t kLastSingleContourVersion = 0x0C000022;

  explicit CurveCrossingDeprecated(IfUniqueName* names);
  explicit CurveCrossingDeprecated(TapeInit);
  CurveCrossingDeprecated(const CurveCrossingDeprecated& other);
  ~CurveCrossingDeprecated() override;

  PrObject* Duplicate() const override;
  int GetObjType() const override { return kObjType; }
  ClassDescriptor GetClassDescriptor(const VersionContainer& versions) const override;
  void GetBmpKeys(short& first, short& second) const override;
  bool IsNeedSaveAsUnhistored(int kind) const override;
  CountedPtr<IfPartObjectCopy> CreateAnyCopy(IfComponent& component) const override;
  bool IsSuitableSrc() const override { return true; }
  unsigned int GetErrorTextId(unsigned int code) const override;
  GkCurve3D* MakeCurve(const IfComponent& component) override;
  bool AddCurveResultTo(CurveResult3D& result) const override;
  // Names a math curve of plain curves, as older models hold it.
  void AddCurveResultToOld(CurveResult3D& result, const GkContour3D& contour) const;
  std::string GetPureName(const VersionContainer& versions) const override;

  static void Read(reader& in, CurveCrossingDeprecated* object);
  static void Write(writer& out, const CurveCrossingDeprecated* object);

};
