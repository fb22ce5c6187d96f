#include "CurveCrossingDeprecated.h"

#include "AnyCopyDeprecated.h"
#include "LegacyRegistration.h"
#include "LegacyStream.h"

#include <tarven3d/core/WireFrame.h>

CurveCrossingDeprecated::CurveCrossingDeprecated(IfUniqueName* names)
    : TapeBase(1), CurveCrossingBaseDeprecated(names) {}

CurveCrossingDeprecated::CurveCrossingDeprecated(TapeInit)
    : TapeBase(TapeInit{}), CurveCrossingBaseDeprecated(TapeInit{}) {}

CurveCrossingDeprecated::CurveCrossingDeprecated(const CurveCrossingDeprecated& other)
    : TapeBase(other), CurveCrossingBaseDeprecated(other) {}

CurveCrossingDeprecated::~CurveCrossingDeprecated() = default;

PrObject* CurveCrossingDeprecated::Duplicate() const { return new CurveCrossingDeprecated(*this); }

ClassDescriptor CurveCrossingDeprecated::GetClassDescriptor(const VersionContainer& versions) const {
  return legacy::LegacyClassDescriptor(*this, versions);
}

void CurveCrossingDeprecated::GetBmpKeys(short& first, short& second) const {
  first = 12886;
  second = 0;
}

bool CurveCrossingDeprecated::IsNeedSaveAsUnhistored(int) const { return false; }

CountedPtr<IfPartObjectCopy> CurveCrossingDeprecated::CreateAnyCopy(IfComponent& component) const {
  return legacy::CreateLegacyCopy<AnyCopyBase_CurveCrossingDeprecated>(*this, component);
}

unsigned int CurveCrossingDeprecated::GetErrorTextId(unsigned int code) const {
  return code == kErrorAllRemoved ? kErrorAllRemovedText : PartObject::GetErrorTextId(code);
}

std::string CurveCrossingDeprecated::GetPureName(const VersionContainer& versions) const {
  return legacy::LegacyPureName(*this, typeid(*this), versions);
}

void CurveCrossingDeprecated::Write(writer& out, const CurveCrossingDeprecated* object) {
  const uint32_t app = out.AppVersion();
  if (app <= kLastUnstorableVersion) {
    out.setState(io::versionbit);
    return;
  }
  if (app <= kLastSingleContourVersion) {
    // Such a model holds one contour of plain curves: a result of several
    // contours, or one with removed curves, does not survive the save.
    if (const GkContour3D* outer = m3dutil::GetContour(object->GetMathCurve())) {
      int inner = 0;
      for (std::size_t i = 0; i < outer->GetSegmentsCount() && inner < 2; ++i)
        if (m3dutil::GetContour(outer->GetSegment(i)))
          ++inner;
      if (inner + (object->m_deleted.IsEmpty() ? 0 : 1) > 1)
        out.setState(io::versionbit);
    }
  }
  CCurve3D::Write(out, object);
  out << object->m_one;
  out << object->m_two;
  object->m_curveArrayNames.Write(out);
  if (app >= kFirstDeletedVersion) {
    legacy::WriteTapeCount(out, object->m_deleted.Count());
    // A version warning (set above, or by an earlier object of the stream)
    // does not stop the keys: the count is already written.
    for (const BaseNamedDeprecated& key : object->m_deleted) {
      if (legacy::TapeFailed(out))
        break;
      key.Write(out);
    }
  }
}

void CurveCrossingDeprecated::Read(reader& in, CurveCrossingDeprecated* object) {
  CCurve3D::Read(in, object);
  in >> object->m_one;
  in >> object->m_two;
  object->m_curveArrayNames.Read(in);
  if (in.AppVersion() >= kFirstDeletedVersion)
    legacy::ReadNameKeySet(in, object->m_deleted);
}
