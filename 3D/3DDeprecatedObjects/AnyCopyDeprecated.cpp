#include "AnyCopyDeprecated.h"

#include "LegacyRegistration.h"

AnyCopyBase_ProjectionCurveDeprecated::AnyCopyBase_ProjectionCurveDeprecated()
    : TapeBase(0), AnyCopyBase(TapeInit{}) {}

AnyCopyBase_ProjectionCurveDeprecated::AnyCopyBase_ProjectionCurveDeprecated(const ProjectionCurveDeprecated& source)
    : TapeBase(source), AnyCopyBase(source) {
  PartObject::ClearObjectError();
}

AnyCopyBase_ProjectionCurveDeprecated::AnyCopyBase_ProjectionCurveDeprecated(
    const AnyCopyBase_ProjectionCurveDeprecated& other)
    : TapeBase(other), AnyCopyBase(other) {}

AnyCopyBase_ProjectionCurveDeprecated::~AnyCopyBase_ProjectionCurveDeprecated() = default;

PrObject* AnyCopyBase_ProjectionCurveDeprecated::Duplicate() const {
  return new AnyCopyBase_ProjectionCurveDeprecated(*this);
}

ClassDescriptor AnyCopyBase_ProjectionCurveDeprecated::GetClassDescriptor(const VersionContainer& versions) const {
  return legacy::LegacyClassDescriptor(*this, versions);
}

void AnyCopyBase_ProjectionCurveDeprecated::Read(reader& in, AnyCopyBase_ProjectionCurveDeprecated* object) {
  legacy::ReadLegacyCopy<AnyCopyBase_ProjectionCurveDeprecated, ProjectionCurveDeprecated>(in, object);
}

void AnyCopyBase_ProjectionCurveDeprecated::Write(writer& out, const AnyCopyBase_ProjectionCurveDeprecated* object) {
  legacy::WriteLegacyCopy<AnyCopyBase_ProjectionCurveDeprecated, ProjectionCurveDeprecated>(out, object);
}

AnyCopyBase_OutLineCurveDeprecated::AnyCopyBase_OutLineCurveDeprecated() : TapeBase(TapeInit{}), AnyCopyBase(TapeInit{}) {}

AnyCopyBase_OutLineCurveDeprecated::AnyCopyBase_OutLineCurveDeprecated(const OutLineCurveDeprecated& source)
    : TapeBase(source), AnyCopyBase(source) {
  PartObject::ClearObjectError();
}

AnyCopyBase_OutLineCurveDeprecated::AnyCopyBase_OutLineCurveDeprecated(
    const AnyCopyBase_OutLineCurveDeprecated& other)
    : TapeBase(other), AnyCopyBase(other) {}

AnyCopyBase_OutLineCurveDeprecated::~AnyCopyBase_OutLineCurveDeprecated() = default;

PrObject* AnyCopyBase_OutLineCurveDeprecated::Duplicate() const { return new AnyCopyBase_OutLineCurveDeprecated(*this); }

ClassDescriptor AnyCopyBase_OutLineCurveDeprecated::GetClassDescriptor(const VersionContainer& versions) const {
  return legacy::LegacyClassDescriptor(*this, versions);
}

void AnyCopyBase_OutLineCurveDeprecated::Read(reader& in, AnyCopyBase_OutLineCurveDeprecated* object) {
  legacy::ReadLegacyCopy<AnyCopyBase_OutLineCurveDeprecated, OutLineCurveDeprecated>(in, object);
}

void AnyCopyBase_OutLineCurveDeprecated::Write(writer& out, const AnyCopyBase_OutLineCurveDeprecated* object) {
  legacy::WriteLegacyCopy<AnyCopyBase_OutLineCurveDeprecated, OutLineCurveDeprecated>(out, object);
}

AnyCopyBase_CurveCrossingDeprecated::AnyCopyBase_CurveCrossingDeprecated()
    : TapeBase(TapeInit{}), AnyCopyBase(TapeInit{}) {}

AnyCopyBase_CurveCrossingDeprecated::AnyCopyBase_CurveCrossingDeprecated(const CurveCrossingDeprecated& source)
    : TapeBase(source), AnyCopyBase(source) {
  PartObject::ClearObjectError();
}

AnyCopyBase_CurveCrossingDeprecated::AnyCopyBase_CurveCrossingDeprecated(
    const AnyCopyBase_CurveCrossingDeprecated& other)
    : TapeBase(other), AnyCopyBase(other) {}

AnyCopyBase_CurveCrossingDeprecated::~AnyCopyBase_CurveCrossingDeprecated() = default;

PrObject* AnyCopyBase_CurveCrossingDeprecated::Duplicate() const {
  return new AnyCopyBase_CurveCrossingDeprecated(*this);
}

ClassDescriptor AnyCopyBase_CurveCrossingDeprecated::GetClassDescriptor(const VersionContainer& versions) const {
  return legacy::LegacyClassDescriptor(*this, versions);
}

void AnyCopyBase_CurveCrossingDeprecated::Read(reader& in, AnyCopyBase_CurveCrossingDeprecated* object) {
  legacy::ReadLegacyCopy<AnyCopyBase_CurveCrossingDeprecated, CurveCrossingDeprecated>(in, object);
}

void AnyCopyBase_CurveCrossingDeprecated::Write(writer& out, const AnyCopyBase_CurveCrossingDeprecated* object) {
  legacy::WriteLegacyCopy<AnyCopyBase_CurveCrossingDeprecated, CurveCrossingDeprecated>(out, object);
}

AnyCopyBase_OffsetCurve3DDeprecated::AnyCopyBase_OffsetCurve3DDeprecated()
    : TapeBase(TapeInit{}), AnyCopyBase(TapeInit{}) {}

AnyCopyBase_OffsetCurve3DDeprecated::AnyCopyBase_OffsetCurve3DDeprecated(const OffsetCurve3DDeprecated& source)
    : TapeBase(source), AnyCopyBase(source) {
  PartObject::ClearObjectError();
}

AnyCopyBase_OffsetCurve3DDeprecated::AnyCopyBase_OffsetCurve3DDeprecated(
    const AnyCopyBase_OffsetCurve3DDeprecated& other)
    : TapeBase(other), AnyCopyBase(other) {}

AnyCopyBase_OffsetCurve3DDeprecated::~AnyCopyBase_OffsetCurve3DDeprecated() = default;

PrObject* AnyCopyBase_OffsetCurve3DDeprecated::Duplicate() const {
  return new AnyCopyBase_OffsetCurve3DDeprecated(*this);
}

ClassDescriptor AnyCopyBase_OffsetCurve3DDeprecated::GetClassDescriptor(const VersionContainer& versions) const {
  return legacy::LegacyClassDescriptor(*this, versions);
}

void AnyCopyBase_OffsetCurve3DDeprecated::Read(reader& in, AnyCopyBase_OffsetCurve3DDeprecated* object) {
  legacy::ReadLegacyCopy<AnyCopyBase_OffsetCurve3DDeprecated, OffsetCurve3DDeprecated>(in, object);
}

void AnyCopyBase_OffsetCurve3DDeprecated::Write(writer& out, const AnyCopyBase_OffsetCurve3DDeprecated* object) {
  legacy::WriteLegacyCopy<AnyCopyBase_OffsetCurve3DDeprecated, OffsetCurve3DDeprecated>(out, object);
}
