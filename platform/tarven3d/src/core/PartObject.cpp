/*
 * Provides the base behaviour of part objects, the curve object built on it, and the source
 * reference of object copies. Many operations leave a trace in the core call log or in the rebuild
 * result's call list, so the order of calls can be read back. A curve object holds one counted
 * reference to its curve, and changes to which curve it holds after construction go through
 * SetMathCurve. Rebuild runs its three stages in a fixed order, and the middle one replaces the
 * curve with what MakeCurve returns.
 */
#include <tarven3d/core/ObjectCopy.h>
#include <tarven3d/core/PartObject.h>
#include <tarven3d/core/Registrar.h>

#include <cstdio>

std::vector<std::string>& CoreCallLog() {
  // Never destroyed, so destructors that log can still run during program exit.
  static auto* log = new std::vector<std::string>;
  return *log;
}

// Turns the address into text. The same live object gets the same tag each time, which lets log
// entries about it be matched; the exact form depends on the platform.
std::string CoreObjectTag(const void* object) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", object);
  return text;
}

namespace {

void logCall(const char* call, const void* object) { CoreCallLog().push_back(std::string(call) + " " + CoreObjectTag(object)); }

}  // namespace

bool PrObject::Assign(const PrObject&) { return true; }

PartObject::PartObject(const std::vector<uint32_t>& nameIds) : m_nameIds(nameIds) {}

// Takes over versions and name ids only; recorded errors and the chosen set stay those of this
// object.
bool PartObject::Assign(const PrObject& source) {
  if (const auto* other = dynamic_cast<const PartObject*>(&source); other && other != this) {
    m_versions = other->m_versions;
    m_nameIds = other->m_nameIds;
  }
  return true;
}

void PartObject::GetBmpKeys(short& first, short& second) const {
  first = 0;
  second = 0;
}

// Appends to what the caller already has in the array, and passes on only the error, not its
// component or index.
void PartObject::WhatsWrong(WarningsArray& warnings) const {
  for (const auto& recorded : m_errors)
    warnings.push_back(recorded.error);
}

void PartObject::ClearReferencedObjects(RefClearType) { logCall("PartObject::ClearReferencedObjects", this); }

bool PartObject::RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) {
  result.calls.push_back("restore base " + std::to_string(int(search)) + " " + std::to_string(int(rst)));
  return true;
}

bool PartObject::ChangeReferences(ChangeReferencesData&) { return false; }

bool PartObject::IsThisParent(ERelationType, const CompTrObject<IfSomething>&) const {
  logCall("PartObject::IsThisParent", this);
  return false;
}

CountedPtr<IfPartObjectCopy> PartObject::CreateAnyCopy(IfComponent&) const { return {}; }

void PartObject::SetObjectErrorCode(const IfComponent& component, uint32_t index, const ErrorCode& error) {
  m_errors.push_back({&component, index, error});
}

void PartObject::ClearObjectError() {
  m_errors.clear();
  logCall("ClearObjectError", this);
}

void PartObject::ForgetVariables() { logCall("ForgetVariables", this); }

void PartObject::GetVariableParameters(VarParArray&, IfVariableParametersOwner::ParCollType) {
  logCall("GetVariableParameters", this);
}

double PartObject::GetGeneralTolerance(const VarParameter&, GeneralToleranceType, ItToleranceReader& reader) const {
  return reader.tolerance;
}

// A null component asks whether the object is chosen in any component at all.
bool PartObject::IsChoosen(ChooseIndex3D&, const IfComponent* component) const {
  logCall("IsChoosen", this);
  return component ? m_chosen.count(component) != 0 : !m_chosen.empty();
}

// Choices are kept per component and do not add up: choosing twice is undone by a single call with
// false.
void PartObject::Choose(IfComponent& component, ChooseIndex3D, bool chosen) {
  logCall(chosen ? "Choose 1" : "Choose 0", this);
  if (chosen)
    m_chosen.insert(&component);
  else
    m_chosen.erase(&component);
}

// The maker starts from the first name id, or from 0 when there is none, and then gets this
// object's versions and name pairs. It is newly allocated on each call and not kept here.
GkSNameMaker* PartObject::PrepareNameMaker(int) const {
  auto* maker = new GkSNameMaker(m_nameIds.empty() ? 0 : m_nameIds.front());
  maker->SetVersionContainer(m_versions);
  maker->SetNamePairs(m_pairs);
  return maker;
}

// Logs the start of a recalculation scope; the destructor logs its end with the same owner tag, so
// the two entries bracket whatever runs between them.
UtilVarParameterRecalcMethod::UtilVarParameterRecalcMethod(const void* owner, bool generalTolerance, int method,
                                                           bool flag)
    : m_owner(owner) {
  CoreCallLog().push_back("recalc on " + CoreObjectTag(owner) + " " + std::to_string(int(generalTolerance)) + " " +
                          std::to_string(method) + " " + std::to_string(int(flag)));
}

UtilVarParameterRecalcMethod::~UtilVarParameterRecalcMethod() { logCall("recalc off", m_owner); }

void* GetD3DrawTool() { return nullptr; }

void PartObject::FlushPermanentDimensions() { logCall("FlushPermanentDimensions", this); }

// Records the curve's start point, not the curve itself. The sub-id is copied out of the pointer
// at once; null leaves it unset.
void CurveResult3D::AddIdCurve(const GkCurve3D& curve, unsigned int key, const unsigned int* subId) {
  Entry entry{true, key, {}, curve.StartPoint(), false};
  if (subId)
    entry.subId = *subId;
  m_entries.push_back(entry);
}

void CurveResult3D::AddIdPoint(const GkCartPoint3D& point, unsigned int key, bool flag, const unsigned int* subId) {
  Entry entry{false, key, {}, point, flag};
  if (subId)
    entry.subId = *subId;
  m_entries.push_back(entry);
}

CCurve3D::CCurve3D(IfUniqueName* name) : PartObject(name ? std::vector<uint32_t>{name->MakeUniqueId()} : std::vector<uint32_t>{}) {}

CCurve3D::CCurve3D(const CCurve3D& other)
    : TapeBase(other), PartObject(other), m_curve(other.m_curve ? other.m_curve->Duplicate() : nullptr),
      m_sameSense(other.m_sameSense) {
  if (m_curve)
    m_curve->AddRef();
}

// Setting null gives up the one reference this object holds.
CCurve3D::~CCurve3D() { SetMathCurve(nullptr); }

void CCurve3D::SetMathCurve(GkCurve3D* curve) {
  // Setting the curve already held must leave its count unchanged.
  if (curve == m_curve)
    return;
  // The new curve is referenced before the old one is released, in case the old one is all that
  // keeps it alive.
  if (curve)
    curve->AddRef();
  if (m_curve)
    m_curve->Release();
  m_curve = curve;
}

bool CCurve3D::Assign(const PrObject& source) {
  PartObject::Assign(source);
  if (const auto* other = dynamic_cast<const CCurve3D*>(&source); other && other != this) {
    SetMathCurve(other->m_curve ? other->m_curve->Duplicate() : nullptr);
    m_sameSense = other->m_sameSense;
  }
  return true;
}

// Each case casts to the interface named by the id before the pointer becomes void*, because the
// base subobjects may lie at different addresses.
void* CCurve3D::QueryInterfaceCast(unsigned int id) const {
  auto* self = const_cast<CCurve3D*>(this);
  switch (id) {
    case 0:
    case kIfFollowCurve:
      return static_cast<IfSomething*>(self);
    case kIfAnyCurve:
      return static_cast<IfAnyCurve*>(self);
    case IfCurveResultOwner::kId:
      return &self->m_topology;
    default:
      return nullptr;
  }
}

// The default makes no curve, so a rebuild with a component clears the current one unless a
// derived class overrides this.
GkCurve3D* CCurve3D::MakeCurve(const IfComponent&) { return nullptr; }

bool CCurve3D::AddCurveResultTo(CurveResult3D& result) const {
  if (m_curve)
    result.AddIdCurve(*m_curve, 0, nullptr);
  return true;
}

// Moves the held curve in place, so anyone else holding the same curve sees the change. Without a
// curve it still reports success.
bool CCurve3D::Transform(const GkMatrix3D& matrix) {
  if (m_curve)
    m_curve->Transform(matrix);
  return true;
}

bool CCurve3D::Remake(const IfComponent&, bool) {
  logCall("Remake", this);
  return true;
}

void CCurve3D::AdditionalReadingEnd(PartRebuildResult& result) { result.calls.push_back("reading end"); }

void CCurve3D::PreRebuild(PartRebuildResult& result) { result.calls.push_back("pre rebuild"); }

void CCurve3D::InternalRebuildObject(PartRebuildResult& result, void*) {
  result.calls.push_back("internal rebuild");
  // Without a component there is nothing to build in, and the existing curve is kept.
  if (!result.component)
    return;
  GkCurve3D* curve = MakeCurve(*result.component);
  SetMathCurve(curve);
  // MakeCurve hands over a reference and SetMathCurve has added its own, so the first is dropped
  // here; keeping it would leak the curve.
  if (curve)
    curve->Release();
}

void CCurve3D::PostRebuild(PartRebuildResult& result) { result.calls.push_back("post rebuild"); }

void CCurve3D::Rebuild(PartRebuildResult& result) {
  PreRebuild(result);
  InternalRebuildObject(result, GetD3DrawTool());
  PostRebuild(result);
}

// Restores ids and sense but not the curve, which the stream does not contain; a rebuild has to
// supply it. The order must match Write.
void CCurve3D::Read(reader& in, CCurve3D* object) {
  std::vector<uint32_t> ids;
  const uint64_t count = in.readCount(4);
  for (uint64_t i = 0; i < count && in.good(); ++i)
    ids.push_back(in.readUInt32());
  object->SetNameIds(ids);
  object->m_sameSense = in.readBool();
}

void CCurve3D::Write(writer& out, const CCurve3D* object) {
  out.writeCount(object->GetNameIds().size());
  for (uint32_t id : object->GetNameIds())
    out.writeUInt32(id);
  out.writeBool(object->m_sameSense);
}

void* RefContainersOwner::QueryInterfaceCast(unsigned int id) const {
  return id == kIfRefContainersOwner ? const_cast<RefContainersOwner*>(this) : nullptr;
}

void ObjectCopy::SetObjectCopySource(const CompTrObject<IfSomething>& source) {
  logCall("SetObjectCopySource", this);
  m_source = source;
  // The key only stands in for a source that has not been resolved, so a source set directly makes
  // it obsolete.
  m_sourceKey = 0;
}

bool ObjectCopy::RestoreObjectCopyReferences(PartRebuildResult& result) {
  result.calls.push_back("restore copy source");
  // Succeeds if the source is held or if there was none to find, which a key of 0 means. A nonzero
  // key without an object is a failure.
  return m_source.object || m_sourceKey == 0;
}

void ObjectCopy::GetBmpKeys(short& first, short& second) const {
  first = 32410;
  second = 1;
}

void ObjectCopy::ReadObjectCopy(reader& in) {
  // Read only to move past the flag; whether a source is expected follows from the key.
  const bool held = in.readBool();
  m_sourceKey = in.readUInt32();
  m_source = CompTrObject<IfSomething>();
  (void)held;
}

// A held part with name ids is written by its first id. Otherwise the key from the last read is
// written again, so saving an unresolved copy does not lose its source.
void ObjectCopy::WriteObjectCopy(writer& out) const {
  out.writeBool(bool(m_source.object));
  const IfSomething* object = m_source.object.get();
  uint32_t key = m_sourceKey;
  if (object)
    if (const auto* part = dynamic_cast<const PartObject*>(object); part && !part->GetNameIds().empty())
      key = part->GetNameIds().front();
  out.writeUInt32(key);
}

namespace model::builder::impl {

PartObjectRegistrar& PartObjectRegistrar::Get() {
  static auto* registrar = new PartObjectRegistrar;
  return *registrar;
}

// Drops the id from both tables and records the event even if the id was in neither.
void PartObjectRegistrar::Unregister(unsigned int id) {
  m_creators.erase(id);
  m_second.erase(id);
  m_events.push_back("unregister " + std::to_string(id));
}

}  // namespace model::builder::impl
