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
