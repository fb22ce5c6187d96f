#include "Curve2ProjectionDeprecated.h"

#include "LegacyRegistration.h"
#include "LegacyStream.h"
#include "ProjectionPathBuilderDeprecated.h"

#include <tarven3d/core/WireFrame.h>

namespace {

// The object's errors for the builder's codes 1 to 5.
constexpr unsigned int kErrorForBuilderCode[] = {0, 125, 124, 25, 109, 94};
constexpr unsigned int kErrorNoReferences = 94;
constexpr unsigned int kErrorAllRemoved = 109;

}  // namespace

Curve2ProjectionDeprecated::Curve2ProjectionDeprecated(IfUniqueName* names)
    : TapeBase(1), CurveCrossingBaseDeprecated(names) {}

Curve2ProjectionDeprecated::Curve2ProjectionDeprecated(TapeInit)
    : TapeBase(TapeInit{}), CurveCrossingBaseDeprecated(TapeInit{}) {}

Curve2ProjectionDeprecated::Curve2ProjectionDeprecated(const Curve2ProjectionDeprecated& other)
    : TapeBase(other), CurveCrossingBaseDeprecated(other) {}

Curve2ProjectionDeprecated::~Curve2ProjectionDeprecated() = default;

PrObject* Curve2ProjectionDeprecated::Duplicate() const { return new Curve2ProjectionDeprecated(*this); }

ClassDescriptor Curve2ProjectionDeprecated::GetClassDescriptor(const VersionContainer& versions) const {
  return legacy::LegacyClassDescriptor(*this, versions);
}

void Curve2ProjectionDeprecated::GetBmpKeys(short& first, short& second) const {
  first = 19717;
  second = 0;
}

bool Curve2ProjectionDeprecated::IsNeedSaveAsUnhistored(int) const { return false; }

unsigned int Curve2ProjectionDeprecated::GetErrorTextId(unsigned int code) const {
  switch (code) {
    case 25:
      return 14088;
    case 109:
      return 14067;
    case 124:
      return 14087;
    case 125:
      return 14086;
    default:
      return PartObject::GetErrorTextId(code);
  }
}

std::string Curve2ProjectionDeprecated::GetPureName(const VersionContainer& versions) const {
  return legacy::LegacyPureName(*this, typeid(*this), versions);
}

GkCurve3D* Curve2ProjectionDeprecated::MakeCurve(const IfComponent& component) {
  ProjectionPathBuilderDeprecated builder;
  builder.GetTwo().Init(m_two);
  builder.GetOne().Init(m_one);
  if (builder.GetOne().Count() == 0 || builder.GetTwo().Count() == 0) {
    reportError(component, kErrorNoReferences);
    return nullptr;
  }
  uint32_t code = 0;
  const IFC_Array<GkContour3D>& path = builder.Rebuild(code, GetVersionContainer());
  GkContour3D* result = joinKeptContours(path, builder.GetNames());
  copyNamesFrom(builder.GetNames());
  if ((!result || result->GetSegmentsCount() == 0) && path.Count() > 0)
    reportError(component, kErrorAllRemoved);
  else if (code != 0 && code < std::size(kErrorForBuilderCode))
    reportError(component, kErrorForBuilderCode[code]);
  return result;
}

bool Curve2ProjectionDeprecated::AddCurveResultTo(CurveResult3D& result) const {
  const GkContour3D* outer = m3dutil::GetContour(GetMathCurve());
  if (!outer)
    return false;
  for (std::size_t i = 0; i < outer->GetSegmentsCount(); ++i)
    if (const GkContour3D* inner = m3dutil::GetContour(outer->GetSegment(i)))
      nameContour(*inner, result, false);
  return true;
}

void Curve2ProjectionDeprecated::Write(writer& out, const Curve2ProjectionDeprecated* object) {
  if (out.AppVersion() <= kLastUnstorableVersion) {
    out.setState(io::versionbit);
    return;
  }
  CCurve3D::Write(out, object);
  out << object->m_one;
  out << object->m_two;
  object->m_curveArrayNames.Write(out);
  legacy::WriteTapeCount(out, object->m_deleted.Count());
  for (const BaseNamedDeprecated& key : object->m_deleted) {
    if (legacy::TapeFailed(out))
      break;
    key.Write(out);
  }
}

void Curve2ProjectionDeprecated::Read(reader& in, Curve2ProjectionDeprecated* object) {
  CCurve3D::Read(in, object);
  in >> object->m_one;
  in >> object->m_two;
  object->m_curveArrayNames.Read(in);
  legacy::ReadNameKeySet(in, object->m_deleted);
}
