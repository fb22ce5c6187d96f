/*
 * Computes the silhouettes of the source faces along a view direction, joins them into contours
 * and copies those not excluded into one result curve. The shared state is a list pairing a
 * contour with its excluded flag; BuildContours fills it, and MakeCurve and saving read it. A pair
 * with a null contour is a placeholder that keeps only the flag, so exclusions outlive a load or a
 * rebuild that yields nothing. Read leaves placeholders, and AdditionalReadingEnd or GetContours
 * replaces them once contours can be built. Exclusions are stored by index, so the order of
 * sources and contours matters.
 */
#include "OutLineCurveDeprecated.h"

#include "AnyCopyDeprecated.h"
#include "CurveResultNames.h"
#include "LegacyCurveParts.h"
#include "LegacyRegistration.h"
#include "LegacyStream.h"

#include <tarven3d/core/Sources.h>
#include <tarven3d/core/WireFrame.h>

#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <set>

OutLineCurveDeprecated::OutLineCurveDeprecated(IfUniqueName* name)
    : TapeBase(1), CCurve3D(name), m_direction(new CVector3DParamScreen) {}

// No direction is allocated here, because Read takes it from the stream.
OutLineCurveDeprecated::OutLineCurveDeprecated(TapeInit) : TapeBase(TapeInit{}), CCurve3D(TapeInit{}) {}

// The direction and the contours are duplicated, since each object deletes or releases its own in
// the destructor.
OutLineCurveDeprecated::OutLineCurveDeprecated(const OutLineCurveDeprecated& other)
    : TapeBase(other),
      CCurve3D(other),
      IfOutLineCurveDeprecated(other),
      IfCVector3DOwner(other),
      RefContainersOwner(other),
      IfMultiCurves(other),
      m_sourcesRef(other.m_sourcesRef),
      m_direction(other.m_direction ? other.m_direction->Duplicate() : nullptr) {
  copyContoursFrom(other);
}

OutLineCurveDeprecated::~OutLineCurveDeprecated() {
  delete m_direction;
  releaseContours();
}

// Gives back the list's reference on each contour and empties the list. The flags go with it, so a
// caller that still needs them reads GetExcludedContours first.
void OutLineCurveDeprecated::releaseContours() {
  for (Contour& entry : m_contours)
    legacy::ReleaseItem(entry.first);
  m_contours.clear();
}

// Appends to the list, so an object that already has contours must release them first.
// Placeholders are copied as null with their flag, which keeps the indices and exclusions in step.
void OutLineCurveDeprecated::copyContoursFrom(const OutLineCurveDeprecated& other) {
  for (const Contour& entry : other.m_contours) {
    GkCurve3D* curve = entry.first ? entry.first->Duplicate() : nullptr;
    if (curve)
      curve->AddRef();
    m_contours.emplace_back(curve, entry.second);
  }
}

PrObject* OutLineCurveDeprecated::Duplicate() const { return new OutLineCurveDeprecated(*this); }

bool OutLineCurveDeprecated::Assign(const PrObject& source) {
  const bool done = CCurve3D::Assign(source);
  const auto* other = dynamic_cast<const OutLineCurveDeprecated*>(&source);
  // Without the self test, releaseContours would destroy the very contours about to be copied. A
  // source of another class passes on only what the base class assigns.
  if (other && other != this) {
    m_sourcesRef.Init(other->m_sourcesRef);
    SetVectorParam(other->m_direction, nullptr);
    releaseContours();
    copyContoursFrom(*other);
  }
  return done;
}

void* OutLineCurveDeprecated::QueryInterfaceCast(unsigned int id) const {
  auto* self = const_cast<OutLineCurveDeprecated*>(this);
  switch (id) {
    case IfOutLineCurveDeprecated::kId:
      // Each cast moves the pointer to the right base part before it becomes void*; returning self
      // directly would give the caller a wrong address.
      return static_cast<IfOutLineCurveDeprecated*>(self);
    case IfCVector3DOwner::kId:
      return static_cast<IfCVector3DOwner*>(self);
    case IfMultiCurves::kId:
      return static_cast<IfMultiCurves*>(self);
    default:
      break;
  }
  return legacy::CurvePartsCast(*this, id);
}

uint32_t OutLineCurveDeprecated::Release() const { return legacy::ReleaseCounted(this, m_count); }

// An object read without a vector parameter has no direction: every
// operation that would consult it leaves it out.
bool OutLineCurveDeprecated::IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const {
  if (CCurve3D::IsThisParent(type, ref) || m_sourcesRef.IsThisParent(type, ref))
    return true;
  return m_direction && m_direction->IsThisParent(type, ref);
}

ClassDescriptor OutLineCurveDeprecated::GetClassDescriptor(const VersionContainer& versions) const {
  return legacy::LegacyClassDescriptor(*this, versions);
}

void OutLineCurveDeprecated::GetBmpKeys(short& first, short& second) const {
  first = 824;
  second = 0;
}

void OutLineCurveDeprecated::WhatsWrong(WarningsArray& warnings) const {
  PartObject::WhatsWrong(warnings);
  if (m_direction)
    m_direction->WhatsWrong(warnings);
}

void OutLineCurveDeprecated::ClearReferencedObjects(RefClearType type) {
  CCurve3D::ClearReferencedObjects(type);
  m_sourcesRef.ClearObjects(type);
  if (m_direction)
    m_direction->ClearReferencedObjects(type);
}

void OutLineCurveDeprecated::AdditionalReadingEnd(PartRebuildResult& result) {
  CCurve3D::AdditionalReadingEnd(result);
  // The contours are built after the base class has finished its reading, and the flags left by
  // Read are carried over to them.
  BuildContours();
}

bool OutLineCurveDeprecated::RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) {
  bool all = m_sourcesRef.RestoreReferences(result, search, rst, false);
  // The call stands before "&& all" so that an earlier failure does not skip it: each part gets
  // its chance to restore its references.
  if (m_direction)
    all = m_direction->RestoreReferences(result, search, rst) && all;
  return CCurve3D::RestoreReferences(result, search, rst) && all;
}

bool OutLineCurveDeprecated::ChangeReferences(ChangeReferencesData& data) {
  bool any = CCurve3D::ChangeReferences(data);
  // As in RestoreReferences, the call comes first so that a change already found does not cut it
  // short.
  any = m_sourcesRef.ChangeReferences(data) || any;
  if (m_direction)
    any = m_direction->ChangeReferences(data) || any;
  return any;
}

CountedPtr<IfPartObjectCopy> OutLineCurveDeprecated::CreateAnyCopy(IfComponent& component) const {
  return legacy::CreateLegacyCopy<AnyCopyBase_OutLineCurveDeprecated>(*this, component);
}

unsigned int OutLineCurveDeprecated::GetErrorTextId(unsigned int code) const {
  // Only the missing outline has a text of its own here, borrowed from the projection curve; other
  // codes go to the base class.
  return code == kErrorNoOutline ? ProjectionCurveDeprecated::kErrorBuildText : PartObject::GetErrorTextId(code);
}

void OutLineCurveDeprecated::GetRefContainers(FDPArray<AbsReferenceContainer>& containers) {
  containers.Add(&m_sourcesRef);
  if (m_direction)
    m_direction->GetRefContainers(containers);
}

// A source needs both an object and the component holding it. Objects that answer as a face and
// also as a CPlane are refused.
bool OutLineCurveDeprecated::IsSuitableSource(const Ref& candidate) const {
  if (!candidate.object || !candidate.holding)
    return false;
  return candidate.object->QueryInterfaceCast(coreid::SurfaceFace) &&
         !candidate.object->QueryInterfaceCast(coreid::CPlane);
}

// Works as a switch: picking a face once adds it (true, added true), and picking it again removes
// it (true, added false). False means that the list is unchanged.
bool OutLineCurveDeprecated::AddOrDeleteSource(const Ref& candidate, bool& added) {
  added = false;
  const std::ptrdiff_t at = m_sourcesRef.FindObject(candidate);
  // The search comes before the suitability test, so a source that is no longer suitable can still
  // be removed.
  if (at >= 0) {
    m_sourcesRef.DeleteInd(std::size_t(at));
    return true;
  }
  if (!IsSuitableSource(candidate))
    return false;
  m_sourcesRef.AddObject(candidate);
  added = true;
  return true;
}

void OutLineCurveDeprecated::DeleteLostSources() {
  // Going from the back keeps the indices still to be visited valid after a deletion; the index is
  // signed so that the loop can end below zero.
  for (std::ptrdiff_t i = m_sourcesRef.MaxIndex(); i >= 0; --i) {
    const Ref& ref = m_sourcesRef.GetObjectTrans(std::size_t(i));
    if (!ref.object || !ref.holding)
      m_sourcesRef.DeleteInd(std::size_t(i));
  }
}

OutLineCurveDeprecated::Ref OutLineCurveDeprecated::GetSource(std::size_t index) const {
  // An index past the end gives an empty reference, not an error.
  return index < m_sourcesRef.Count() ? m_sourcesRef.GetObjectTrans(index) : Ref();
}

// The answer holds positions in the contour list, placeholders included: the flags false, true,
// true give 1 and 2.
SArray<unsigned int> OutLineCurveDeprecated::GetExcludedContours() const {
  SArray<unsigned int> excluded(0, 1);
  for (std::size_t i = 0; i < m_contours.size(); ++i)
    if (m_contours[i].second)
      excluded.Add(unsigned(i));
  return excluded;
}

// Sets each flag anew, so contours not named become included again. Indices past the end have no
// effect: 1 and 5 applied to three contours exclude only the second, and the 5 is forgotten.
void OutLineCurveDeprecated::SetExcludedContours(const SArray<unsigned int>& excluded) {
  for (std::size_t i = 0; i < m_contours.size(); ++i)
    m_contours[i].second = std::find(excluded.begin(), excluded.end(), unsigned(i)) != excluded.end();
}

// Keeps a duplicate, so the caller retains its own parameter. Null is ignored, which means that a
// held direction can be replaced here but not removed.
void OutLineCurveDeprecated::SetVectorParam(const CVector3DParamBase* param, VectorInd*) {
  if (!param || param == m_direction)
    return;
  // Duplicating before the delete keeps the source intact even if it depends on the parameter
  // being replaced.
  CVector3DParamBase* held = param->Duplicate();
  delete m_direction;
  m_direction = held;
}

std::string OutLineCurveDeprecated::GetPureName(const VersionContainer& versions) const {
  return legacy::LegacyPureName(*this, typeid(*this), versions);
}

// Makes a list just long enough for the largest index: 4 and 1 give five null entries, with the
// flags set at 1 and 4. With no exclusions the list is left empty.
void OutLineCurveDeprecated::makePlaceholders(const SArray<unsigned int>& excluded) {
  releaseContours();
  if (excluded.IsEmpty())
    return;
  const unsigned int largest = *std::max_element(excluded.begin(), excluded.end());
  m_contours.assign(std::size_t(largest) + 1, Contour(nullptr, false));
  SetExcludedContours(excluded);
}

void OutLineCurveDeprecated::Write(writer& out, const OutLineCurveDeprecated* object) {
  // Formats up to this version cannot hold the object: the stream is marked with versionbit and
  // nothing is written, not even the base part.
  if (out.AppVersion() <= 0x0D000029) {
    out.setState(io::versionbit);
    return;
  }
  // The order of base, sources, direction and excluded indices is the stored format, and Read has
  // to follow it exactly.
  CCurve3D::Write(out, object);
  out << object->m_sourcesRef;
  out.writeObjectPointer(object->m_direction);
  legacy::WriteUIntArray(out, object->GetExcludedContours());
}

void OutLineCurveDeprecated::Read(reader& in, OutLineCurveDeprecated* object) {
  CCurve3D::Read(in, object);
  in >> object->m_sourcesRef;
  // The object read is owned from here on. One that is not a vector parameter is deleted, and the
  // direction then becomes null.
  TapeBase* read = in.readOwnedObject();
  auto* direction = dynamic_cast<CVector3DParamBase*>(read);
  if (read && !direction)
    delete read;
  if (direction != object->m_direction) {
    delete object->m_direction;
    object->m_direction = direction;
  }
  SArray<unsigned int> excluded;
  legacy::ReadUIntArray(in, excluded);
  if (excluded.IsEmpty())
    return;
  // The largest index decides the placeholders, whatever the stored order;
  // indices beyond the cap are damage and are refused.
  SArray<unsigned int> kept;
  for (unsigned int index : excluded) {
    // makePlaceholders allocates up to the largest index, so without the cap a single bad value
    // would decide the size of the list. Reading goes on with the remaining indices, though the
    // stream is marked.
    if (index > kMaxStoredContourIndex)
      in.setState(io::fieldbit);
    else
      kept.Add(index);
  }
  object->makePlaceholders(kept);
}

// ---------------------------------------------------------------- computation

namespace {

// The silhouettes of every source, in source order; one parallel loop over
// the sources when the kernel may use several threads.
RPArray<GkCurve3D> GetSilhouetteLineCurves(const std::vector<CompTrObject<IfSomething>>& sources,
                                           const GkVector3D& view, uint32_t mathVersion) {
  const long n = long(sources.size());
  // Each pass writes only to its own slot, so the threads need no lock and the merged order does
  // not depend on which one finishes first.
  std::vector<RPArray<GkCurve3D>> perSource(sources.size());
  // An exception may not leave the parallel region: each source keeps its
  // own, and the first in source order reaches the caller as in a serial run.
  std::vector<std::exception_ptr> failures(sources.size());
  const bool parallel = n >= 2 && Math::Multithreaded();
#pragma omp parallel for schedule(static) if (parallel)
  for (long i = 0; i < n; ++i) {
    try {
      const CompTrObject<IfSomething> source = sources[std::size_t(i)];
      const GkSurface* surface = WrapperUtil::GetTransformMath<const GkSurface>(source);
      // A source without a surface leaves its slot empty. The holder gives the surface back even
      // if SilhouetteCurve throws.
      if (surface) {
        const std::unique_ptr<const GkSurface, void (*)(const GkSurface*)> held(
            surface, [](const GkSurface* s) { s->Release(); });
        SilhouetteCurve(*surface, view, false, true, perSource[std::size_t(i)], mathVersion);
      }
    } catch (...) {
      failures[std::size_t(i)] = std::current_exception();
    }
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) {
      // The arrays hold plain pointers that would never reach the caller, so the curves of all
      // sources are deleted before the exception goes on.
      for (const RPArray<GkCurve3D>& curves : perSource)
        for (GkCurve3D* curve : curves)
          delete curve;
      std::rethrow_exception(failure);
    }
  RPArray<GkCurve3D> merged;
  for (const RPArray<GkCurve3D>& curves : perSource)
    for (GkCurve3D* curve : curves)
      merged.Add(curve);
  // The curves now belong to the caller, which has to delete them.
  return merged;
}

}  // namespace

void OutLineCurveDeprecated::BuildContours() {
  // The flags live in the list that the next line empties, so they have to be read out first.
  const SArray<unsigned int> saved = GetExcludedContours();
  releaseContours();
  // A rebuild that yields nothing keeps the exclusions as placeholders, so
  // that the next save still stores them.
  GkCartPoint3D origin(0, 0, 0);
  GkVector3D view(0, 0, 0);
  if (!m_direction || !m_direction->GetAxis(origin, view)) {
    makePlaceholders(saved);
    return;
  }
  const uint32_t math = GetVersionContainer().MathVersion();
  std::vector<Ref> usable;
  // A source counts once per object and holding component: the same face listed twice is used
  // once, but the same face held by two components is used twice.
  std::set<std::pair<const IfSomething*, const IfComponent*>> seen;
  for (std::size_t i = 0; i < GetSourcesCount(); ++i) {
    const Ref source = GetSource(i);
    if (!source.object || !source.holding)
      continue;
    const auto* identity = static_cast<const IfSomething*>(source.object->QueryInterfaceCast(0));
    if (seen.insert({identity, source.holding}).second)
      usable.push_back(source);
  }
  RPArray<GkCurve3D> merged = GetSilhouetteLineCurves(usable, view, math);
  // This also covers the case of no usable source, where the merged array is simply empty.
  if (merged.IsEmpty()) {
    makePlaceholders(saved);
    return;
  }
  RPArray<GkContour3D> contours;
  // The silhouettes are deleted right after this call, so the contours must not go on referring to
  // them.
  CreateContours(merged, Math::metricPrecision, contours, false, math);
  for (GkCurve3D* curve : merged)
    delete curve;
  for (GkContour3D* contour : contours) {
    // This is the reference that releaseContours gives back later.
    contour->AddRef();
    m_contours.emplace_back(contour, false);
  }
  // The saved flags are applied by position, so they meet the same outlines only while the
  // contours come out in the same order. If fewer contours result, the surplus indices are
  // dropped.
  SetExcludedContours(saved);
}

std::vector<OutLineCurveDeprecated::Contour>& OutLineCurveDeprecated::GetContours() {
  // A null first contour marks a list of placeholders or of released contours, and an empty list
  // was never filled or yielded nothing; in these cases the contours are built now.
  if (m_contours.empty() || !m_contours.front().first)
    BuildContours();
  return m_contours;
}

// Builds the result afresh and returns it with one reference for the caller. It is null when there
// are no contours at all; when all of them are excluded an empty contour is returned. Both cases
// also set kErrorNoOutline.
GkCurve3D* OutLineCurveDeprecated::MakeCurve(const IfComponent& component) {
  // The contours are released but the entries stay, so BuildContours can still read the flags from
  // them; clearing the list here would lose the exclusions.
  for (Contour& entry : m_contours)
    legacy::ReleaseItem(entry.first);
  std::vector<Contour>& contours = GetContours();
  const bool any = std::any_of(contours.begin(), contours.end(), [](const Contour& c) { return c.first; });
  GkContour3D* result = nullptr;
  if (any) {
    result = new GkContour3D;
    result->AddRef();
    for (const Contour& entry : contours)
      if (!entry.second && entry.first)
        result->AddSegment(entry.first->Duplicate(), true, GetVersionContainer().MathVersion());
    if (result->GetSegmentsCount() > 0)
      return result;
  }
  ErrorCode error;
  error.code = kErrorNoOutline;
  error.warningType = 1;
  SetObjectErrorCode(component, 0xFFFFFFFF, error);
  return result;
}

bool OutLineCurveDeprecated::AddCurveResultTo(CurveResult3D& result) const {
  // The excluded indices go along with the curve, as the result curve alone does not show which
  // contours were left out.
  legacy::AddCurveResultWithNames(GetMathCurve(), GetVersionContainer().GetAppVersion(), GetExcludedContours(), result,
                                  GkIdArr(), false);
  return true;
}

// Never answers null: without a curve the wrapper is empty. The wrapper is newly allocated on each
// call.
WireFrameWrapper* OutLineCurveDeprecated::GetWireFrame() const {
  auto* wrapper = new WireFrameWrapper;
  const GkCurve3D* curve = GetMathCurve();
  if (!curve)
    return wrapper;
  wrapper->AddEdge(*curve, IsSameSense(), nullptr);
  // A second wire frame is made from the object itself just to copy its edge names to the new
  // wrapper, and is deleted afterwards.
  WireFrameWrapper* own = WrapperUtil::WireFrameFromVEF(static_cast<const IfSomething*>(QueryInterfaceCast(0)), false);
  m3dutil::SetWireEdgesNames(own->GetWireFrame(), wrapper->GetWireFrame());
  delete own;
  return wrapper;
}
