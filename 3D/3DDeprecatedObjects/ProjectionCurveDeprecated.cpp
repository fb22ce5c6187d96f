#include "ProjectionCurveDeprecated.h"

#include "AnyCopyDeprecated.h"
#include "LegacyCurveParts.h"
#include "LegacyRegistration.h"
#include "LegacyStream.h"

#include <gmk/Math.h>

#include <new>

namespace {

// The copy of `source` in `target` with the same growth step; false when the
// storage cannot be obtained (`target` is then empty).
bool copyExcluded(const SArray<unsigned int>& source, SArray<unsigned int>& target) {
  target.Clear();
  if (!target.Reserve(source.Count())) {
    target.Flush();
    return false;
  }
  for (unsigned int value : source)
    target.Add(value);
  return true;
}

}  // namespace

ProjectionCurveDeprecated::ProjectionCurveDeprecated(IfUniqueName* name) : TapeBase(0), CCurve3D(name) {}

ProjectionCurveDeprecated::ProjectionCurveDeprecated(TapeInit) : TapeBase(0), CCurve3D(TapeInit{}) {}

ProjectionCurveDeprecated::ProjectionCurveDeprecated(const ProjectionCurveDeprecated& other)
    : TapeBase(other),
      CCurve3D(other),
      RefContainersOwner(other),
      IfProjectionCurveDeprecated(other),
      IfCVector3DOwner(other),
      IfMultiCurves(other),
      m_sourcesOfFaces(other.m_sourcesOfFaces),
      m_sourcesOfCurves(other.m_sourcesOfCurves),
      m_vectorParam(other.m_vectorParam ? other.m_vectorParam->Duplicate() : nullptr),
      m_projectionType(other.m_projectionType),
      m_truncationByBounds(other.m_truncationByBounds) {
  if (!copyExcluded(other.m_excludedContours, m_excludedContours)) {
    delete m_vectorParam;
    throw std::bad_alloc();
  }
}

ProjectionCurveDeprecated::~ProjectionCurveDeprecated() {
  m_excludedContours.Flush();
  delete m_vectorParam;
}

PrObject* ProjectionCurveDeprecated::Duplicate() const { return new ProjectionCurveDeprecated(*this); }

bool ProjectionCurveDeprecated::Assign(const PrObject& source) {
  const bool done = CCurve3D::Assign(source);
  if (const auto* other = dynamic_cast<const ProjectionCurveDeprecated*>(&source)) {
    m_sourcesOfFaces.Init(other->m_sourcesOfFaces);
    m_sourcesOfCurves.Init(other->m_sourcesOfCurves);
    SetVectorParam(other->m_vectorParam, nullptr);
    m_projectionType = other->m_projectionType;
    m_truncationByBounds = other->m_truncationByBounds;
    if (other != this)
      copyExcluded(other->m_excludedContours, m_excludedContours);
  }
  return done;
}

void* ProjectionCurveDeprecated::QueryInterfaceCast(unsigned int id) const {
  auto* self = const_cast<ProjectionCurveDeprecated*>(this);
  switch (id) {
    case IfProjectionCurveDeprecated::kId:
      return static_cast<IfProjectionCurveDeprecated*>(self);
    case IfCVector3DOwner::kId:
      return static_cast<IfCVector3DOwner*>(self);
    case IfMultiCurves::kId:
      return static_cast<IfMultiCurves*>(self);
    default:
      break;
  }
  return legacy::CurvePartsCast(*this, id);
}

uint32_t ProjectionCurveDeprecated::Release() const { return legacy::ReleaseCounted(this, m_count); }

bool ProjectionCurveDeprecated::IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const {
  if (CCurve3D::IsThisParent(type, ref))
    return true;
  if (m_sourcesOfFaces.IsThisParent(type, ref) || m_sourcesOfCurves.IsThisParent(type, ref))
    return true;
  if (m_projectionType != pct_Nearest && m_vectorParam)
    return m_vectorParam->IsThisParent(type, ref);
  return false;
}

ClassDescriptor ProjectionCurveDeprecated::GetClassDescriptor(const VersionContainer& versions) const {
  return legacy::LegacyClassDescriptor(*this, versions);
}

void ProjectionCurveDeprecated::GetBmpKeys(short& first, short& second) const {
  first = 32538;
  second = 0;
}

void ProjectionCurveDeprecated::WhatsWrong(WarningsArray& warnings) const {
  PartObject::WhatsWrong(warnings);
  if (m_projectionType == pct_ByDirection && m_vectorParam)
    m_vectorParam->WhatsWrong(warnings);
}

void ProjectionCurveDeprecated::ClearReferencedObjects(RefClearType type) {
  CCurve3D::ClearReferencedObjects(type);
  m_sourcesOfFaces.ClearObjects(type);
  m_sourcesOfCurves.ClearObjects(type);
  if (m_projectionType == pct_ByDirection && m_vectorParam)
    m_vectorParam->ClearReferencedObjects(type);
}

bool ProjectionCurveDeprecated::RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) {
  bool all = CCurve3D::RestoreReferences(result, search, rst);
  all = m_sourcesOfFaces.RestoreReferences(result, search, rst, false) && all;
  all = m_sourcesOfCurves.RestoreReferences(result, search, rst, false) && all;
  if (m_projectionType != pct_Nearest && m_vectorParam)
    all = m_vectorParam->RestoreReferences(result, search, rst) && all;
  return all;
}

bool ProjectionCurveDeprecated::ChangeReferences(ChangeReferencesData& data) {
  bool any = CCurve3D::ChangeReferences(data);
  any = m_sourcesOfFaces.ChangeReferences(data) || any;
  any = m_sourcesOfCurves.ChangeReferences(data) || any;
  if (m_projectionType == pct_ByDirection && m_vectorParam)
    any = m_vectorParam->ChangeReferences(data) || any;
  return any;
}

CountedPtr<IfPartObjectCopy> ProjectionCurveDeprecated::CreateAnyCopy(IfComponent& component) const {
  return legacy::CreateLegacyCopy<AnyCopyBase_ProjectionCurveDeprecated>(*this, component);
}

unsigned int ProjectionCurveDeprecated::GetErrorTextId(unsigned int code) const {
  return code == kErrorBuild ? kErrorBuildText : PartObject::GetErrorTextId(code);
}

bool ProjectionCurveDeprecated::Transform(const GkMatrix3D&) { return false; }

void ProjectionCurveDeprecated::GetRefContainers(FDPArray<AbsReferenceContainer>& containers) {
  containers.Add(&m_sourcesOfFaces);
  containers.Add(&m_sourcesOfCurves);
  if (m_projectionType == pct_ByDirection && m_vectorParam)
    m_vectorParam->GetRefContainers(containers);
}

void ProjectionCurveDeprecated::Init(const ReferenceContainer& faces, const ReferenceContainer& curves) {
  m_sourcesOfFaces.Init(faces);
  m_sourcesOfCurves.Init(curves);
}

void ProjectionCurveDeprecated::ResetDirection() {
  delete m_vectorParam;
  m_vectorParam = nullptr;
}

void ProjectionCurveDeprecated::ResetAllRefObjects() {
  m_sourcesOfFaces.Reset();
  m_sourcesOfCurves.Reset();
  ResetDirection();
}

void ProjectionCurveDeprecated::SetExcludedContours(const SArray<unsigned int>& excluded) {
  if (&excluded != &m_excludedContours)
    copyExcluded(excluded, m_excludedContours);
}

const CVector3DParamBase* ProjectionCurveDeprecated::GetVectorParam(VectorInd*) const { return m_vectorParam; }

void ProjectionCurveDeprecated::SetVectorParam(const CVector3DParamBase* param, VectorInd*) {
  if (param == m_vectorParam)
    return;
  CVector3DParamBase* held = param ? param->Duplicate() : nullptr;
  delete m_vectorParam;
  m_vectorParam = held;
}

std::string ProjectionCurveDeprecated::GetPureName(const VersionContainer& versions) const {
  return legacy::LegacyPureName(*this, typeid(*this), versions);
}

void ProjectionCurveDeprecated::Write(writer& out, const ProjectionCurveDeprecated* object) {
  const uint32_t app = out.AppVersion();
  if (app <= 0x0D00002E) {
    out.setState(io::versionbit);
    return;
  }
  CCurve3D::Write(out, object);
  out << object->m_sourcesOfFaces;
  out << object->m_sourcesOfCurves;
  if (app > 0x19000017 || object->m_vectorParam) {
    out.writeObjectPointer(object->m_vectorParam);
  } else {
    // Older readers expect a parameter in this place. The writer keeps it
    // until it ends, so that no later object at its address is taken for it.
    auto* placeholder = new CVector3DParamEdge;
    out.keepUntilEnd(placeholder);
    out.writeObjectPointer(placeholder);
  }
  if (IsVersion16bit(out.MathVersion()))
    out.setState(io::fieldbit);
  else
    legacy::WriteRaw32(out, uint32_t(object->m_projectionType));
  out.writeBool(object->m_truncationByBounds);
  legacy::WriteUIntArray(out, object->m_excludedContours);
}

void ProjectionCurveDeprecated::Read(reader& in, ProjectionCurveDeprecated* object) {
  CCurve3D::Read(in, object);
  in >> object->m_sourcesOfFaces;
  in >> object->m_sourcesOfCurves;
  TapeBase* read = in.readOwnedObject();
  auto* param = dynamic_cast<CVector3DParamBase*>(read);
  if (read && !param)
    delete read;
  if (param != object->m_vectorParam) {
    delete object->m_vectorParam;
    object->m_vectorParam = param;
  }
  const bool narrow = IsVersion16bit(in.MathVersion());
  if (narrow) {
    // The type cannot be stored here: the one held (the default after the
    // stream constructor) stays.
    in.setState(io::fieldbit);
  } else {
    uint32_t type = 0;
    legacy::ReadRaw32(in, type);
    object->m_projectionType = ProjectionCurveTypeDeprecated(int32_t(type));
  }
  if (narrow)
    object->m_truncationByBounds = in.readUInt16() != 0;
  else
    object->m_truncationByBounds = in.readBool();
  legacy::ReadUIntArray(in, object->m_excludedContours);
}
