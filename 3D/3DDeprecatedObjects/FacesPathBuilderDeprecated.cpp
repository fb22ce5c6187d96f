/*
 * Crosses each reference of set one with each of set two and chains the resulting curves into
 * contours, while a parallel array names every kept curve by its two references. The add and
 * suitability methods decide what may enter the sets, and Rebuild turns the sets into path and
 * names. The deleted keys are held separately and are read against the path and names of the last
 * Rebuild, so that has to run before they are asked about. Stored models of different versions get
 * different curve orders.
 */
#include "FacesPathBuilderDeprecated.h"

#include "LegacyStream.h"
#include "PathDeletedKeys.h"

#include <tarven3d/core/RefByName.h>

#include <gmk/GkIntersectionCurve.h>
#include <gmk/GkProjection.h>
#include <gmk/Math.h>

namespace {

// What the crossing has always asked of the kernel's intersection.
constexpr double kIntersectAccuracy = 1e-6;
constexpr double kIntersectAngle = 1.2566370614359173e-6;

// All eight corners are transformed because a turn changes which ones are extreme. A unit square
// turned by 45 degrees spans about -0.71 to 0.71 across, yet its min and max corners alone would
// both land on 0.
GkCube carried(const GkSurface& surface, const GkMatrix3D& matrix) {
  GkCube box;
  surface.GetGabarit(box);
  GkCube out;
  // A box with min above max is empty, and the default box is handed back without transforming its
  // corners.
  if (box.min.x > box.max.x)
    return out;
  for (int i = 0; i < 8; ++i) {
    GkCartPoint3D corner = box.GetVertex(i);
    matrix.Transform(corner);
    out.Include(corner);
  }
  return out;
}

// The face of one side: a copy of the part face, or a face on a copy of
// the surface; a plane meeting a curved surface is first extended over the
// other side's box so that the whole crossing is found.
GkFace* sideFace(const CompTrObject<IfSomething>& ref, const GkSurface& raw, const CompTrObject<IfSomething>& other,
                 const GkSurface& otherRaw) {
  const auto* part = QueryAs<IfPartFace>(ref.object.get(), coreid::PartFace);
  if (part && part->GetFace()) {
    if (GkFace* copy = part->GetFace()->Copy()) {
      // The copy is moved only when the face is held by another component than the context;
      // otherwise it already lies in the context's coordinates.
      if (ref.holding != ref.context)
        copy->Transform(ComponentTransform(ref));
      copy->AddRef();
      return copy;
    }
  }
  GkSurface* surface = raw.Duplicate();
  surface->Transform(ComponentTransform(ref));
  // The extension needs both sides in the same coordinates, so the plane is transformed first and
  // the other box is carried over by its own transform. Two planes are left as they are.
  if (auto* plane = dynamic_cast<GkPlane*>(surface); plane && !dynamic_cast<const GkPlane*>(&otherRaw))
    plane->IncludeCube(carried(otherRaw, ComponentTransform(other)));
  auto* face = new GkFace(surface, true);
  face->AddRef();
  return face;
}

void takeCurves(const GkWireFrame& frame, IFC_Array<GkCurve3D>& all, IFC_Array<GkCurve3D>& pair) {
  for (std::size_t i = 0; i < frame.EdgeCount(); ++i) {
    const auto& curve = frame.GetEdge(i).curve;
    if (!curve)
      continue;
    // The same copy goes into both arrays, so Rebuild can find a repeated curve of `pair` again in
    // `all` and remove it there.
    GkCurve3D* copy = curve->Duplicate();
    all.Add(copy);
    pair.Add(copy);
  }
}

}  // namespace

FacesPathBuilderDeprecated::~FacesPathBuilderDeprecated() = default;

// Works as a switch: adding a reference that is already in the set takes it out and returns
// kPresent. Only surface faces are accepted here; a body or an operation may be suitable, but its
// faces have to be added one by one.
int FacesPathBuilderDeprecated::add(ReferenceContainer& set, const Ref& ref, bool forOne) {
  if (!ref.object || !ref.object->QueryInterfaceCast(coreid::SurfaceFace))
    return kUnsuitable;
  const int code = forOne ? SuitableOne(ref) : SuitableTwo(ref);
  if (code == kPresent) {
    const std::ptrdiff_t at = set.FindObject(ref);
    if (at >= 0)
      set.DeleteInd(std::size_t(at));
    return kPresent;
  }
  if (code == kSuitable)
    set.AddObject(ref);
  return code;
}

int FacesPathBuilderDeprecated::AddOne(const Ref& ref) { return add(m_one, ref, true); }

int FacesPathBuilderDeprecated::AddTwo(const Ref& ref) { return add(m_two, ref, false); }

int FacesPathBuilderDeprecated::SuitableOne(const Ref& ref) const { return suitable(ref, true); }

int FacesPathBuilderDeprecated::SuitableTwo(const Ref& ref) const { return suitable(ref, false); }

// A face is judged by the sets directly, a body or an operation by its faces, which come back
// through SuitableOne or SuitableTwo.
int FacesPathBuilderDeprecated::suitable(const Ref& ref, bool forOne) const {
  const IfSomething* object = ref.object.get();
  if (!object)
    return kUnsuitable;
  const ReferenceContainer& own = forOne ? m_one : m_two;
  const ReferenceContainer& other = forOne ? m_two : m_one;
  if (object->QueryInterfaceCast(coreid::SurfaceFace)) {
    // A face in the other set is refused, so no face is crossed with itself.
    if (other.FindObject(ref) != -1)
      return kUnsuitable;
    return own.FindObject(ref) != -1 ? kPresent : kSuitable;
  }
  // One face that can still be added makes the whole suitable. With six faces, five of them
  // present, the answer is kSuitable; with all six present it is kPresent; with none of either
  // kind it is kUnsuitable.
  auto byRule = [](const std::vector<Ref>& suitableFaces, const std::vector<Ref>& presentFaces) {
    if (!suitableFaces.empty())
      return int(kSuitable);
    return presentFaces.empty() ? int(kUnsuitable) : int(kPresent);
  };
  const auto* body = QueryAs<IfBodyIndex>(object, coreid::Body);
  if (!body)
    body = QueryAs<IfBodyIndex>(object, coreid::BodySecond);
  if (body && body->GetBodyIndex() != -1) {
    std::vector<Ref> suitableFaces, presentFaces;
    CheckBody(uint32_t(body->GetBodyIndex()), ref.holding, ref.context, suitableFaces, presentFaces, forOne);
    return byRule(suitableFaces, presentFaces);
  }
  if (object->QueryInterfaceCast(coreid::PartOperation)) {
    std::vector<Ref> suitableFaces, presentFaces;
    CheckOperation(ref, suitableFaces, presentFaces, forOne);
    return byRule(suitableFaces, presentFaces);
  }
  return kUnsuitable;
}

void FacesPathBuilderDeprecated::CheckBody(uint32_t index, const IfComponent* holding, const IfComponent* context,
                                           std::vector<Ref>& suitableFaces, std::vector<Ref>& presentFaces,
                                           bool flag) const {
  if (index == 0xFFFFFFFF || !holding)
    return;
  const PartItem* body = holding->GetBody(int(index), true);
  if (!body)
    return;
  std::vector<IfSomething*> faces;
  PrimIterator walk(body->GetFaces());
  while (walk.More())
    if (IfSomething* primitive = walk.Next(); primitive && primitive->QueryInterfaceCast(coreid::PartFace))
      faces.push_back(primitive);
  for (IfSomething* face : faces) {
    // A face without its kernel face counts neither as suitable nor as present. The cast needs no
    // test because the list above took only part faces.
    if (!QueryAs<IfPartFace>(face, coreid::PartFace)->GetFace())
      continue;
    const Ref ref(face, holding, context);
    const int code = flag ? SuitableOne(ref) : SuitableTwo(ref);
    if (code == kSuitable)
      suitableFaces.push_back(ref);
    else if (code == kPresent)
      presentFaces.push_back(ref);
  }
}

void FacesPathBuilderDeprecated::CheckOperation(const Ref& operation, std::vector<Ref>& suitableFaces,
                                                std::vector<Ref>& presentFaces, bool flag) const {
  if (!operation.object || !operation.holding)
    return;
  // Faces from the wrapper and faces of the owner are put in one list, and both are judged alike.
  // Those that are unsuitable are dropped without notice.
  std::vector<Ref> faces = WrapperUtil::GetFacesFromWrapper(operation, true);
  for (Ref& face : GetOwnerFaces(operation))
    faces.push_back(std::move(face));
  for (const Ref& face : faces) {
    const int code = flag ? SuitableOne(face) : SuitableTwo(face);
    if (code == kSuitable)
      suitableFaces.push_back(face);
    else if (code == kPresent)
      presentFaces.push_back(face);
  }
}

bool FacesPathBuilderDeprecated::GetSurfaces(const Ref& one, const Ref& two, GkSurface*& surfaceOne,
                                             GkSurface*& surfaceTwo, GkFace*& faceOne, GkFace*& faceTwo) const {
  // The outputs are cleared first, so they are null on every false return and the caller has
  // nothing to release.
  surfaceOne = surfaceTwo = nullptr;
  faceOne = faceTwo = nullptr;
  if (!one.object || !two.object)
    return false;
  // Two objects that are both CPlane are not crossed; the pair is passed over without an error.
  if (one.object->QueryInterfaceCast(coreid::CPlane) && two.object->QueryInterfaceCast(coreid::CPlane))
    return false;
  const auto* sideTwo = QueryAs<IfSurfaceFace>(two.object.get(), coreid::SurfaceFace);
  const auto* sideOne = QueryAs<IfSurfaceFace>(one.object.get(), coreid::SurfaceFace);
  if (!sideOne || !sideTwo || !sideOne->surface || !sideTwo->surface)
    return false;
  const GkSurface& rawOne = *sideOne->surface;
  const GkSurface& rawTwo = *sideTwo->surface;
  faceOne = sideFace(one, rawOne, two, rawTwo);
  faceTwo = sideFace(two, rawTwo, one, rawOne);
  if (faceOne && faceTwo)
    return true;
  legacy::ReleaseItem(faceOne);
  legacy::ReleaseItem(faceTwo);
  surfaceTwo = rawTwo.Duplicate();
  surfaceTwo->Transform(ComponentTransform(two));
  surfaceTwo->AddRef();
  surfaceOne = rawOne.Duplicate();
  surfaceOne->Transform(ComponentTransform(one));
  surfaceOne->AddRef();
  if (auto* plane = dynamic_cast<GkPlane*>(surfaceTwo)) {
    GkCube box;
    surfaceOne->GetGabarit(box);
    plane->IncludeCube(box);
  }
  return true;
}

// Appends to both arrays and never clears them: `all` grows over all pairs, `pair` holds the
// curves of this call. A nonzero code from the kernel adds nothing, so a failed pair looks like
// one that does not meet.
void FacesPathBuilderDeprecated::Intersect(const GkSurface* surfaceOne, const GkSurface* surfaceTwo, GkFace* faceOne,
                                           GkFace* faceTwo, IFC_Array<GkCurve3D>& all, IFC_Array<GkCurve3D>& pair,
                                           const VersionContainer& versions) const {
  GkSNameMaker names(0xFFFFFFFF);
  names.SetVersionContainer(versions);
  GkIntCurveParams params;
  params.accuracy = kIntersectAccuracy;
  params.angle = kIntersectAngle;
  params.flagOne = true;
  params.flagTwo = false;
  params.nameMaker = names;
  if (faceOne && faceTwo) {
    GkWireFrame frame;
    if (IntersectionCurve(*faceOne, *faceTwo, params, frame) == 0)
      takeCurves(frame, all, pair);
  } else if (surfaceOne && surfaceTwo) {
    GkIntersectionResults results;
    if (IntersectionCurve(*surfaceOne, *surfaceTwo, params, results) == 0)
      takeCurves(results.wireFrame, all, pair);
  }
}

// Starts afresh from the two sets on each call but leaves the deleted keys alone. The returned
// reference is to m_path, so it changes with the next call. An empty set two returns at once with
// code 0, while an empty set one runs through and gives code 1.
const IFC_Array<GkContour3D>& FacesPathBuilderDeprecated::Rebuild(uint32_t& error, const VersionContainer& versions) {
  error = 0;
  m_names.Clear();
  m_path.Clear();
  if (m_two.Count() == 0)
    return m_path;
  IFC_Array<GkCurve3D> all;
  for (std::size_t i = 0; i < m_one.Count(); ++i) {
    for (std::size_t j = 0; j < m_two.Count(); ++j) {
      const Ref refOne = m_one.GetObjectTrans(i);
      const Ref refTwo = m_two.GetObjectTrans(j);
      const RefByName namedOne = m_one[i];
      const RefByName namedTwo = m_two[j];
      GkSurface* surfaceOne = nullptr;
      GkSurface* surfaceTwo = nullptr;
      GkFace* faceOne = nullptr;
      GkFace* faceTwo = nullptr;
      if (!GetSurfaces(refOne, refTwo, surfaceOne, surfaceTwo, faceOne, faceTwo))
        continue;
      IFC_Array<GkCurve3D> pair;
      Intersect(surfaceOne, surfaceTwo, faceOne, faceTwo, all, pair, versions);
      for (GkCurve3D* curve : pair) {
        if (!curve)
          continue;
        // The first pair to yield a curve keeps its name. A later repeat is taken out of `all`, so
        // curves and names stay one to one.
        if (m_names.Find(*curve)) {
          all.RemoveAt(std::size_t(all.IndexOf(curve)));
          continue;
        }
        // The reference from set two comes first in the name, the one from set one second.
        m_names.Add(new Curve3DNamedDeprecated(*curve, namedTwo, namedOne));
      }
      legacy::ReleaseItem(surfaceOne);
      legacy::ReleaseItem(surfaceTwo);
      legacy::ReleaseItem(faceOne);
      legacy::ReleaseItem(faceTwo);
    }
  }
  const uint32_t app = versions.GetAppVersion();
  // Two version limits give three cases: before 0x0C000001 the curves are sorted and then
  // reversed, from there up to 0x0E000098 they are only sorted, and later they keep the order of
  // the pairs. Changing either step changes the contours built for stored models.
  if (app <= kLastSortedVersion) {
    RPArray<GkCurve3D> order;
    for (GkCurve3D* curve : all)
      order.Add(curve);
    legacy::SortLegacyCurves(order);
    IFC_Array<GkCurve3D> sorted;
    for (GkCurve3D* curve : order)
      sorted.Add(curve);
    all = sorted;
    // The names were added in the order of the pairs, so they have to follow the curves into the
    // sorted order.
    m_names.Synhronize(all);
  }
  if (all.IsEmpty()) {
    error = 1;
  } else {
    IFC_Array<GkCurve3D> list;
    for (GkCurve3D* curve : all)
      list.Add(curve);
    if (app < kFirstInOrderVersion) {
      IFC_Array<GkCurve3D> reversed;
      for (std::size_t k = list.Count(); k > 0; --k)
        reversed.Add(list[k - 1]);
      // Only the list for chaining is reversed; `all` and the names keep their order.
      list = reversed;
    }
    IFC_Array<GkContour3D> contours;
    CreateContours(list, Math::metricPrecision, contours, false, versions.MathVersion());
    for (GkContour3D* contour : contours)
      m_path.Add(contour);
  }
  // Runs after the order of the names is settled.
  m_names.CutNames();
  return m_path;
}

void FacesPathBuilderDeprecated::Clear() {
  m_one.Reset();
  m_two.Reset();
  VersionContainer versions;
  versions.SetAppVersion(kFirstInOrderVersion, 0);
  versions.SetAppVersion(kFirstInOrderVersion, 1);
  uint32_t error = 0;
  // With set two empty, Rebuild stops right after clearing names and path, which is all that is
  // wanted here. The deleted keys are kept.
  Rebuild(error, versions);
}

void FacesPathBuilderDeprecated::InitDeleted(const SSArray<BaseNamedDeprecated>& keys) {
  legacy::InitDeletedKeys(m_deleted, keys);
}

void FacesPathBuilderDeprecated::SetDeleted(uint64_t index, bool flag) {
  legacy::SetDeletedKeys(m_path, m_names, m_deleted, index, flag);
}

bool FacesPathBuilderDeprecated::IsDeleted(uint64_t index) const {
  return legacy::IsDeletedKeys(m_path, m_names, m_deleted, index);
}

const SSArray<BaseNamedDeprecated>& FacesPathBuilderDeprecated::GetDeleted() {
  // The keys are normalised against the current path and names first, so the array returned may
  // differ from what InitDeleted was given.
  legacy::NormaliseDeletedKeys(m_path, m_names, m_deleted);
  return m_deleted;
}
