/*
 * Keeps the parameters, references and tape record that a legacy offset curve adds to
 * BaseContour3D. The direction comes from an object in m_dirObjRef or from m_vectorParam, which
 * this object owns; setting one through its setter clears the other. Calls about references go to
 * the base, the two containers and the vector in turn, so a new reference member has to join each
 * of these methods. Write and Read walk the same fields in the same order, with the application
 * and math versions deciding which are present. The last function registers the creator with the
 * model builder.
 */
#include "OffsetCurve3DDeprecated.h"

#include "AnyCopyDeprecated.h"
#include "LegacyCurveParts.h"
#include "LegacyRegistration.h"
#include "LegacyStream.h"

#include <tarven3d/core/Registrar.h>
#include <tarven3d/core/Sources.h>

#include <gmk/Math.h>

#include <functional>

namespace {

// The on-face flag's look in the host's parameter list.
constexpr int kOnFaceLook = 2;
// Versions of the boolean parameter record.
constexpr uint32_t kLastNullVariableVersion = 0x0600001E;
constexpr uint32_t kFirstInformationVersion = 0x06000048;
constexpr uint32_t kLastResetInformationVersion = 0x06000003;
// Both ends belong to the window: a record of version 0x0C000044 has the extra boolean, one of
// 0x0C000045 has not.
constexpr uint32_t kFirstExtraFlagVersion = 0x0C00003E;
constexpr uint32_t kLastExtraFlagVersion = 0x0C000044;
constexpr unsigned int kIfMultiCurves = 2380;

}  // namespace

// The distance starts at 5 and the angle at 0, both limited to plus or minus Math::maxLength. The
// parameters are built first and then get their unique names from the source passed in.
OffsetCurve3DDeprecated::OffsetCurve3DDeprecated(IfUniqueName* names)
    : TapeBase(1),
      BaseContour3D(names),
      m_offsetDist(kCaptionDist, 5.0, -double(Math::maxLength), double(Math::maxLength)),
      m_onFace(kCaptionOnFace, false),
      m_offsetAngle(kCaptionAngle, 0.0, -double(Math::maxLength), double(Math::maxLength)) {
  m_onFace.SetLook(kOnFaceLook);
  m_offsetDist.UpdateUniqueName(names);
  m_onFace.UpdateUniqueName(names);
  m_offsetAngle.UpdateUniqueName(names);
}

// Serves objects that a tape will fill. The parameters get the same defaults and limits, but no
// unique names, as there is no name source here.
OffsetCurve3DDeprecated::OffsetCurve3DDeprecated(TapeInit)
    : TapeBase(TapeInit{}),
      BaseContour3D(TapeInit{}),
      m_offsetDist(kCaptionDist, 5.0, -double(Math::maxLength), double(Math::maxLength)),
      m_onFace(kCaptionOnFace, false),
      m_offsetAngle(kCaptionAngle, 0.0, -double(Math::maxLength), double(Math::maxLength)) {
  m_onFace.SetLook(kOnFaceLook);
}

// The vector is duplicated and not shared, because each object deletes its own in the destructor.
OffsetCurve3DDeprecated::OffsetCurve3DDeprecated(const OffsetCurve3DDeprecated& other)
    : TapeBase(other),
      BaseContour3D(other),
      IfOffsetCurve3DDeprecated(other),
      IfHotPoints(other),
      IfCVector3DOwner(other),
      m_dirObjRef(other.m_dirObjRef),
      m_angleDistObjRef(other.m_angleDistObjRef),
      m_offsetDist(other.m_offsetDist),
      m_onFace(other.m_onFace),
      m_offsetAngle(other.m_offsetAngle),
      m_cutMode(other.m_cutMode),
      m_keepRadius(other.m_keepRadius),
      m_dirFromBegin(other.m_dirFromBegin),
      m_vectorParam(other.m_vectorParam ? other.m_vectorParam->Duplicate() : nullptr) {
  m_onFace.SetLook(kOnFaceLook);
}

OffsetCurve3DDeprecated::~OffsetCurve3DDeprecated() { delete m_vectorParam; }

PrObject* OffsetCurve3DDeprecated::Duplicate() const { return new OffsetCurve3DDeprecated(*this); }

// The base part is assigned first, and its result is returned even if the source is of another
// class; the fields below then stay as they are. Assigning an object to itself stops at the same
// test.
bool OffsetCurve3DDeprecated::Assign(const PrObject& source) {
  const bool done = BaseContour3D::Assign(source);
  const auto* other = dynamic_cast<const OffsetCurve3DDeprecated*>(&source);
  if (!other || other == this)
    return done;
  m_offsetDist = other->m_offsetDist;
  m_offsetAngle = other->m_offsetAngle;
  m_onFace = other->m_onFace;
  m_cutMode = other->m_cutMode;
  m_keepRadius = other->m_keepRadius;
  m_dirFromBegin = other->m_dirFromBegin;
  m_dirObjRef.Init(other->m_dirObjRef);
  m_angleDistObjRef.Init(other->m_angleDistObjRef);
  // Has to come after m_dirObjRef was copied: a vector empties that container again, while a null
  // one leaves the copied direction object in place.
  SetVectorParam(other->m_vectorParam, nullptr);
  return done;
}

// The result is an untyped pointer, and with several bases each interface may lie at its own
// address. Every branch therefore casts to the exact interface first, and the caller may cast back
// only to the one it asked for.
void* OffsetCurve3DDeprecated::QueryInterfaceCast(unsigned int id) const {
  auto* self = const_cast<OffsetCurve3DDeprecated*>(this);
  if (id == IfOffsetCurve3DDeprecated::kId)
    return static_cast<IfOffsetCurve3DDeprecated*>(self);
  if (id == IfHotPoints::kId)
    return static_cast<IfHotPoints*>(self);
  if (id == IfCVector3DOwner::kId)
    return static_cast<IfCVector3DOwner*>(self);
  return BaseContour3D::QueryInterfaceCast(id);
}

uint32_t OffsetCurve3DDeprecated::Release() const { return legacy::ReleaseCounted(this, m_count); }

ClassDescriptor OffsetCurve3DDeprecated::GetClassDescriptor(const VersionContainer& versions) const {
  return legacy::LegacyClassDescriptor(*this, versions);
}

// typeid of the dereferenced object gives its run-time class, so a class derived from this one is
// looked up as itself.
std::string OffsetCurve3DDeprecated::GetPureName(const VersionContainer& versions) const {
  return legacy::LegacyPureName(*this, typeid(*this), versions);
}

void OffsetCurve3DDeprecated::GetBmpKeys(short& first, short& second) const {
  first = 20817;
  second = 0;
}

unsigned int OffsetCurve3DDeprecated::GetErrorTextId(unsigned int code) const {
  if (code == 25 || code == 26)
    return 14076;
  if (code == 80)
    return 14064;
  return BaseContour3D::GetErrorTextId(code);
}

CountedPtr<IfPartObjectCopy> OffsetCurve3DDeprecated::CreateAnyCopy(IfComponent& component) const {
  return legacy::CreateLegacyCopy<AnyCopyBase_OffsetCurve3DDeprecated>(*this, component);
}

// ------------------------------------------------------------ parameters

const CVector3DParamBase* OffsetCurve3DDeprecated::GetVectorParam(VectorInd*) const { return m_vectorParam; }

// The caller keeps its argument, since only a duplicate is stored. A null argument removes the
// vector and leaves the direction object alone.
void OffsetCurve3DDeprecated::SetVectorParam(const CVector3DParamBase* vector, VectorInd*) {
  // The clone is made before the old one goes: the argument may be our own.
  CVector3DParamBase* previous = m_vectorParam;
  m_vectorParam = vector ? vector->Duplicate() : nullptr;
  if (vector)
    m_dirObjRef.SetRObject(0, Ref());
  delete previous;
}

// Giving the object that is already held clears the container; giving another replaces it. An
// empty reference ends up clearing it too.
void OffsetCurve3DDeprecated::toggle(ReferenceContainerFix& container, const Ref& object) {
  if (container.FindObject(object) != -1) {
    container.SetRObject(0, Ref());
    return;
  }
  // The containers keep objects by their IfRefObject part; one without it stores nothing.
  const bool stored = object.object && object.object->QueryInterfaceCast(coreid::RefObject);
  container.SetRObject(0, stored ? object : Ref());
}

// The held object given again is only removed, and the vector stays. This is tested ahead of
// toggle because afterwards the two cases could not be told apart. In any other case the vector is
// deleted, even if toggle found nothing it could store.
void OffsetCurve3DDeprecated::SetDirObj(const Ref& object) {
  if (m_dirObjRef.FindObject(object) != -1) {
    m_dirObjRef.SetRObject(0, Ref());
    return;
  }
  toggle(m_dirObjRef, object);
  delete m_vectorParam;
  m_vectorParam = nullptr;
}

// The flag is written only if the container has a slot, so the caller should set it beforehand.
OffsetCurve3DDeprecated::Ref OffsetCurve3DDeprecated::GetAngleDistObj(bool* flag) const {
  if (flag && m_angleDistObjRef.Count() > 0)
    *flag = m_angleDistObjRef.Marker(0) != 0;
  return m_angleDistObjRef.Slot(0);
}

void OffsetCurve3DDeprecated::SetAngleDistObj(const Ref& object) { toggle(m_angleDistObjRef, object); }

// An empty reference passes as suitable; any other must answer to the point interface.
bool OffsetCurve3DDeprecated::IsSuitableAngleDistObj(const Ref& candidate) const {
  return !candidate.object || candidate.object->QueryInterfaceCast(coreid::PointObject);
}

// ------------------------------------------------------------ references

bool OffsetCurve3DDeprecated::IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const {
  if (BaseContour3D::IsThisParent(type, ref) || m_dirObjRef.IsThisParent(type, ref) ||
      m_angleDistObjRef.IsThisParent(type, ref))
    return true;
  return m_vectorParam && m_vectorParam->IsThisParent(type, ref);
}

void OffsetCurve3DDeprecated::ClearReferencedObjects(RefClearType type) {
  BaseContour3D::ClearReferencedObjects(type);
  m_dirObjRef.ClearObjects(type);
  m_angleDistObjRef.ClearObjects(type);
  if (m_vectorParam)
    m_vectorParam->ClearReferencedObjects(type);
}

// Each part is restored before the results are combined. Chaining the calls with && would skip the
// parts after the first failure and leave their references unrestored. A missing vector counts as
// success.
bool OffsetCurve3DDeprecated::RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) {
  const bool base = BaseContour3D::RestoreReferences(result, search, rst);
  const bool dir = m_dirObjRef.RestoreReferences(result, search, rst, false);
  const bool angleDist = m_angleDistObjRef.RestoreReferences(result, search, rst, false);
  const bool vector = !m_vectorParam || m_vectorParam->RestoreReferences(result, search, rst);
  return base && dir && angleDist && vector;
}

// The calls are kept apart for the same reason: || would stop at the first part that changed. Here
// a missing vector counts as no change.
bool OffsetCurve3DDeprecated::ChangeReferences(ChangeReferencesData& data) {
  const bool base = BaseContour3D::ChangeReferences(data);
  const bool dir = m_dirObjRef.ChangeReferences(data);
  const bool angleDist = m_angleDistObjRef.ChangeReferences(data);
  const bool vector = m_vectorParam && m_vectorParam->ChangeReferences(data);
  return base || dir || angleDist || vector;
}

// Containers are handed out by address, so the list must not be used after this object is gone.
void OffsetCurve3DDeprecated::GetRefContainers(FDPArray<AbsReferenceContainer>& containers) {
  BaseContour3D::GetRefContainers(containers);
  containers.Add(&m_dirObjRef);
  containers.Add(&m_angleDistObjRef);
  if (m_vectorParam)
    m_vectorParam->GetRefContainers(containers);
}

void OffsetCurve3DDeprecated::RenameUnique(IfUniqueName* names) {
  BaseContour3D::RenameUnique(names);
  m_offsetDist.UpdateUniqueName(names);
  m_onFace.UpdateUniqueName(names);
  m_offsetAngle.UpdateUniqueName(names);
}

void OffsetCurve3DDeprecated::WhatsWrong(WarningsArray& warnings) const {
  PartObject::WhatsWrong(warnings);
  if (m_vectorParam)
    m_vectorParam->WhatsWrong(warnings);
}

// One source is enough, provided it is still held and answers to kIfMultiCurves but not to
// AnyCurve. A source answering to both does not count.
bool OffsetCurve3DDeprecated::IsRefMultiCurve() const {
  for (const Ref& source : GetPathData(false).GetRefObjs())
    if (source.object && source.holding && source.object->QueryInterfaceCast(kIfMultiCurves) &&
        !source.object->QueryInterfaceCast(coreid::AnyCurve))
      return true;
  return false;
}

// Up to kLastHistoryVersion a multi-curve source is reason enough by itself; for later versions
// the base alone decides. The unsigned comparison puts a negative version among the later ones.
bool OffsetCurve3DDeprecated::IsNeedSaveAsUnhistored(int version) const {
  if (uint32_t(version) > kLastHistoryVersion)
    return BaseContour3D::IsNeedSaveAsUnhistored(version);
  return IsRefMultiCurve() || BaseContour3D::IsNeedSaveAsUnhistored(version);
}

// ------------------------------------------------------------ record

void OffsetCurve3DDeprecated::writeOnFace(writer& out, const VarBool& parameter) {
  const uint32_t v = out.AppVersion();
  out.writeBool(parameter.GetValue());
  const CountedPtr<IfParVariable>& linked = parameter.GetParVariable();
  // Up to version 0x0600001E an external variable is replaced by an empty one. Its place is still
  // written, so the fields behind it stay where readOnFace expects them.
  WriteParVariable(out, v <= kLastNullVariableVersion && linked && linked->IsExternal() ? CountedPtr<IfParVariable>()
                                                                                         : linked);
  if (v >= kFirstInformationVersion)
    out.writeBool(parameter.IsInformation());
  // The release of this window reads one more boolean: without it the
  // record would not read back.
  if (v >= kFirstExtraFlagVersion && v <= kLastExtraFlagVersion)
    out.writeBool(false);
  parameter.WriteVarPar(out);
}

// Has to mirror writeOnFace field by field. Below the limit the value is all that is read: the
// variable link is dropped, and the information flag stays as it was.
void OffsetCurve3DDeprecated::readOnFace(reader& in, VarBool& parameter, uint32_t limit) {
  const uint32_t v = in.AppVersion();
  parameter.SetStoredValue(in.readBool());
  if (int32_t(v) < int32_t(limit)) {
    parameter.SetParVariable(nullptr);
    return;
  }
  CountedPtr<IfParVariable> linked;
  ReadParVariable(in, linked);
  parameter.SetParVariable(linked.get());
  // Version 0x06000050 reads the flag, 0x06000002 resets it, and 0x06000020 does neither, leaving
  // the parameter's present flag.
  if (v >= kFirstInformationVersion)
    parameter.SetAsInformation(in.readBool());
  else if (int32_t(v) <= int32_t(kLastResetInformationVersion))
    parameter.ResetInformation();
  if (v >= kFirstExtraFlagVersion && v <= kLastExtraFlagVersion)
    in.readBool();
  parameter.ReadVarPar(in);
}

// The base part comes first and is the whole record before kFirstFieldsVersion. The version
// conditions have their twins in Read; changing one side alone would shift everything that follows
// on the tape.
void OffsetCurve3DDeprecated::Write(writer& out, const OffsetCurve3DDeprecated* object) {
  const uint32_t v = out.AppVersion();
  BaseContour3D::Write(out, object);
  if (v < kFirstFieldsVersion)
    return;
  out << object->m_dirObjRef;
  object->m_offsetDist.Write(out);
  writeOnFace(out, object->m_onFace);
  object->m_offsetAngle.Write(out);
  if (IsVersion16bit(out.MathVersion()))
    out.setState(io::fieldbit);
  else
    legacy::WriteRaw32(out, uint32_t(object->m_cutMode));
  out.writeBool(object->m_keepRadius);
  out.writeBool(object->m_dirFromBegin);
  // Earlier versions have no place for the vector. The loss is marked only if there is a vector to
  // lose.
  if (v >= kFirstVectorVersion)
    out.writeObjectPointer(object->m_vectorParam);
  else if (object->m_vectorParam)
    out.setState(io::versionbit);
  if (v >= kFirstAngleDistVersion)
    out << object->m_angleDistObjRef;
}

void OffsetCurve3DDeprecated::Read(reader& in, OffsetCurve3DDeprecated* object) {
  const uint32_t v = in.AppVersion();
  BaseContour3D::Read(in, object);
  // A record of a version before the fields holds the base part alone: what
  // follows belongs to the next object.
  if (v < kFirstFieldsVersion)
    return;
  in >> object->m_dirObjRef;
  object->m_offsetDist.Read(in, kParameterLimit);
  readOnFace(in, object->m_onFace, kParameterLimit);
  object->m_offsetAngle.Read(in, kParameterLimit);
  // A 16-bit stream has no cut mode: the default stays.
  if (IsVersion16bit(in.MathVersion())) {
    in.setState(io::fieldbit);
  } else {
    // The mode goes through a local, so a tape that ends here leaves the object's previous mode
    // untouched.
    uint32_t mode = uint32_t(ocm_Cut);
    if (legacy::ReadRaw32(in, mode))
      object->m_cutMode = OffsetCurveCutMode(int32_t(mode));
  }
  object->m_keepRadius = in.readBool();
  object->m_dirFromBegin = in.readBool();
  if (v >= kFirstVectorVersion) {
    // If the object read is no vector, the cast gives null and the object is deleted, or its
    // pointer would be lost. The vector held before is replaced in any case, even by null.
    TapeBase* read = in.readOwnedObject();
    auto* vector = dynamic_cast<CVector3DParamBase*>(read);
    if (read && !vector)
      delete read;
    delete object->m_vectorParam;
    object->m_vectorParam = vector;
  }
  if (v >= kFirstAngleDistVersion)
    in >> object->m_angleDistObjRef;
  // Two versions meet here: the object's own and that of the tape. An object no later than
  // kLastUnmarkedObject gets the extra-build attribute only when the tape lies in the marking
  // window, both ends included.
  const uint32_t own = object->GetVersionContainer().GetAppVersion();
  if (own <= kLastUnmarkedObject && v >= kFirstMarkingStream && v <= kLastMarkingStream)
    t3d::path::outdated::SetExtraBuild(object->AttributeContainer());
}

// The creator is stored under the interface id, so the builder can make this object without naming
// its class. The registration must therefore run before the first creation by that id. The second
// wrapper of the pair is left without a function.
void RegisterOffsetCurveFactory() {
  using Creator = std::unique_ptr<IfOffsetCurve3DDeprecated>(IfUniqueName*);
  using namespace model::builder::impl;
  std::function<Creator> create = GetFuncCreate<IfOffsetCurve3DDeprecated, OffsetCurve3DDeprecated>();
  PartObjectRegistrar::Get().Add(IfOffsetCurve3DDeprecated::kId,
                                 std::make_pair(wrapper::FuncWrapperImpl<Creator>(create),
                                                wrapper::FuncWrapperImpl<Creator>()));
}
