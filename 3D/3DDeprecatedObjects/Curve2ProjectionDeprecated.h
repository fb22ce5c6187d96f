// The legacy curve by two projections: the space curves whose projections
// onto the planes of two sketches are the chosen sketch curves. Stored
// under the old name "16Curve2Projection".
#pragma once

#include "CurveCrossingBaseDeprecated.h"
#include "LegacyExport.h"

class LEGACY3D_API Curve2ProjectionDeprecated : public CurveCrossingBaseDeprecated {
 public:
  static constexpr int kObjType = 185;
  // Records up to this version cannot be stored.
  static constexpr uint32_t kLastUnstorableVersion = 0x0D00000F;

  explicit Curve2ProjectionDeprecated(IfUniqueName* names);
  explicit Curve2ProjectionDeprecated(TapeInit);
  Curve2ProjectionDeprecated(const Curve2ProjectionDeprecated& other);
  ~Curve2ProjectionDeprecated() override;

  PrObject* Duplicate() const override;
  int GetObjType() const override { return kObjType; }
  ClassDescriptor GetClassDescriptor(const VersionContainer& versions) const override;
  void GetBmpKeys(short& first, short& second) const override;
  bool IsNeedSaveAsUnhistored(int kind) const override;
  unsigned int GetErrorTextId(unsigned int code) const override;
  GkCurve3D* MakeCurve(const IfComponent& component) override;
  bool AddCurveResultTo(CurveResult3D& result) const override;
  std::string GetPureName(const VersionContainer& versions) const override;

  static void Read(reader& in, Curve2ProjectionDeprecated* object);
  static void Write(writer& out, const Curve2ProjectionDeprecated* object);
};
