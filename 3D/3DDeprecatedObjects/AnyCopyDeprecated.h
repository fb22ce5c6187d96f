// Copy objects of the legacy curves: a complete legacy object joined to the
// core's object copy, whose source is the object it was copied from.
#pragma once

#include "CurveCrossingDeprecated.h"
#include "LegacyExport.h"
#include "OffsetCurve3DDeprecated.h"
#include "OutLineCurveDeprecated.h"
#include "ProjectionCurveDeprecated.h"

#include <tarven3d/core/ObjectCopy.h>

namespace legacy {

// Copies before this application version cannot be stored.
constexpr uint32_t kCopyFirstStoredVersion = 0x0E001009;

// CreateAnyCopy of a legacy class: a new copy of `source` for `component`.
template <class Copy, class L>
CountedPtr<IfPartObjectCopy> CreateLegacyCopy(const L& source, IfComponent& component) {
  CountedPtr<Copy> copy(new Copy(source));
  copy->FlushPermanentDimensions();
  copy->ForgetVariables();
  ChooseIndex3D index{0};
  if (copy->IsChoosen(index, nullptr))
    copy->Choose(component, index, false);
  auto* identity = static_cast<IfSomething*>(source.QueryInterfaceCast(0));
  copy->SetObjectCopySource(CompTrObject<IfSomething>(identity, &component));
  return CountedPtr<IfPartObjectCopy>(static_cast<IfPartObjectCopy*>(copy.get()));
}

// The copy record: the legacy object's record, then the object copy's.
template <class Copy, class L>
void ReadLegacyCopy(reader& in, Copy* object) {
  L::Read(in, object);
  object->ReadObjectCopy(in);
}

template <class Copy, class L>
void WriteLegacyCopy(writer& out, const Copy* object) {
  if (out.AppVersion() <= kCopyFirstStoredVersion) {
    out.setState(io::versionbit);
    return;
  }
  L::Write(out, object);
  object->WriteObjectCopy(out);
}

}  // namespace legacy

class LEGACY3D_API AnyCopyBase_ProjectionCurveDeprecated : public AnyCopyBase<ProjectionCurveDeprecated> {
 public:
  AnyCopyBase_ProjectionCurveDeprecated();
  explicit AnyCopyBase_ProjectionCurveDeprecated(const ProjectionCurveDeprecated& source);
  AnyCopyBase_ProjectionCurveDeprecated(const AnyCopyBase_ProjectionCurveDeprecated& other);
  ~AnyCopyBase_ProjectionCurveDeprecated() override;

  PrObject* Duplicate() const override;
  ClassDescriptor GetClassDescriptor(const VersionContainer& versions) const override;
  bool IsDeprecatedObjectCopy() const override { return true; }

  static void Read(reader& in, AnyCopyBase_ProjectionCurveDeprecated* object);
  static void Write(writer& out, const AnyCopyBase_ProjectionCurveDeprecated* object);
};

class LEGACY3D_API AnyCopyBase_OutLineCurveDeprecated : public AnyCopyBase<OutLineCurveDeprecated> {
 public:
  AnyCopyBase_OutLineCurveDeprecated();
  explicit AnyCopyBase_OutLineCurveDeprecated(const OutLineCurveDeprecated& source);
  AnyCopyBase_OutLineCurveDeprecated(const AnyCopyBase_OutLineCurveDeprecated& other);
  ~AnyCopyBase_OutLineCurveDeprecated() override;

  PrObject* Duplicate() const override;
  ClassDescriptor GetClassDescriptor(const VersionContainer& versions) const override;
  bool IsDeprecatedObjectCopy() const override { return true; }

  static void Read(reader& in, AnyCopyBase_OutLineCurveDeprecated* object);
  static void Write(writer& out, const AnyCopyBase_OutLineCurveDeprecated* object);
};

class LEGACY3D_API AnyCopyBase_CurveCrossingDeprecated : public AnyCopyBase<CurveCrossingDeprecated> {
 public:
  AnyCopyBase_CurveCrossingDeprecated();
  explicit AnyCopyBase_CurveCrossingDeprecated(const CurveCrossingDeprecated& source);
  AnyCopyBase_CurveCrossingDeprecated(const AnyCopyBase_CurveCrossingDeprecated& other);
  ~AnyCopyBase_CurveCrossingDeprecated() override;

  PrObject* Duplicate() const override;
  ClassDescriptor GetClassDescriptor(const VersionContainer& versions) const override;
  bool IsDeprecatedObjectCopy() const override { return true; }

  static void Read(reader& in, AnyCopyBase_CurveCrossingDeprecated* object);
  static void Write(writer& out, const AnyCopyBase_CurveCrossingDeprecated* object);
};

class LEGACY3D_API AnyCopyBase_OffsetCurve3DDeprecated : public AnyCopyBase<OffsetCurve3DDeprecated> {
 public:
  AnyCopyBase_OffsetCurve3DDeprecated();
  explicit AnyCopyBase_OffsetCurve3DDeprecated(const OffsetCurve3DDeprecated& source);
  AnyCopyBase_OffsetCurve3DDeprecated(const AnyCopyBase_OffsetCurve3DDeprecated& other);
  ~AnyCopyBase_OffsetCurve3DDeprecated() override;

  PrObject* Duplicate() const override;
  ClassDescriptor GetClassDescriptor(const VersionContainer& versions) const override;
  bool IsDeprecatedObjectCopy() const override { return true; }

  static void Read(reader& in, AnyCopyBase_OffsetCurve3DDeprecated* object);
  static void Write(writer& out, const AnyCopyBase_OffsetCurve3DDeprecated* object);
};
