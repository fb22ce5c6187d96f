// What the legacy curve crossing computes: its math curve from the faces
// path builder, the names of its edges and vertices, the name pairs tying
// them to another crossing's, and its wire frame.
#include "CurveCrossingDeprecated.h"
#include "FacesPathBuilderDeprecated.h"
#include "LegacyStream.h"

#include <tarven3d/core/RefByName.h>
#include <tarven3d/core/Sources.h>
#include <tarven3d/core/WireFrame.h>

#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include <cmath>
#include <memory>

namespace {

// The kernel's item sameness tolerance, by which the math curve's segments
// are recognised among the named curves.
constexpr double kSameItemEps = 1e-10;

// The first entry within tolerance wins. Entries without a curve are passed over, and null means
// the segment has no name in this array.
const Curve3DNamedDeprecated* sameItem(const CurveArrayDeprecated& names, const GkCurve3D& segment) {
  for (const Curve3DNamedDeprecated* entry : names)
    if (entry && entry->curve && IsSameCurve(*entry->curve, segment, kSameItemEps))
      return entry;
  return nullptr;
}

// The pointer leads into the entry itself, so it is good only as long as that entry lives. Null
// stands for kNone.
const unsigned int* cutIndexOf(const Curve3DNamedDeprecated& entry) {
  return entry.cutIndex == BaseNamedDeprecated::kNone ? nullptr : &entry.cutIndex;
}

// Takes the references of `from` whose object, when it is a part face, has
// its kernel face.
void takeUsable(const ReferenceContainer& from, ReferenceContainer& to) {
  for (std::size_t i = 0; i < from.Count(); ++i) {
    const RefByName ref = from[i];
    const IfSomething* object = ref.GetWrapper().object.get();
    const auto* face = QueryAs<IfPartFace>(object, coreid::PartFace);
    // Only a part face without its kernel face is left out. Objects that are not part faces go
    // through untested, so `to` may end up shorter than `from` but keeps its order.
    if (face && !face->GetFace())
      continue;
    to.Add(ref);
  }
}

// The tolerance is applied per axis, so points that differ by the full tolerance on all three axes
// still count as one.
bool near(const GkCartPoint3D& a, const GkCartPoint3D& b) {
  const double e = Math::region;
  return std::fabs(a.x - b.x) <= e && std::fabs(a.y - b.y) <= e && std::fabs(a.z - b.z) <= e;
}

// The name of the first vertex of the container at the point.
const IfRefObject* vertexAt(const std::vector<IfSomething*>& vertices, const GkCartPoint3D& point) {
  PrimIterator walk(vertices);
  walk.Restart();
  for (; walk.More(); walk.Next()) {
    IfSomething* item = walk.Current();
    const auto* p = QueryAs<IfPointObject>(item, coreid::PointObject);
    // The walk ends at the first point that fits, so one vertex alone decides the result. Null
    // comes back when no vertex fits or the one found has no IfRefObject.
    if (p && near(p->GetPoint(), point))
      return QueryAs<IfRefObject>(item, coreid::RefObject);
  }
  return nullptr;
}

const IfRefObject* edgeOf(const std::vector<IfSomething*>* edges, const GkCurve3D& curve) {
  if (!edges)
    return nullptr;
  PrimIterator walk(*edges);
  IfSomething* primitive = FindPrimitive(walk, curve);
  return QueryAs<IfRefObject>(primitive, coreid::RefObject);
}

void addPair(GkNamePairSet& set, const GkName& first, const GkName& second) {
  // The set is ordered before each insertion because SortedInsert looks for its place in an
  // ordered set.
  set.Order();
  set.SortedInsert(GkNamePair{first, second, -1});
}

}  // namespace

// The code is attached to this object in the component. MakeCurve returns only a pointer, so this
// is how the reason for a null curve gets out.
void CurveCrossingBaseDeprecated::reportError(const IfComponent& component, unsigned int code) {
  ErrorCode error;
  error.code = code;
  error.warningType = 1;
  SetObjectErrorCode(component, 0xFFFFFFFF, error);
}

// Gathers the surviving contours as segments of one outer contour: of three contours with the
// second deleted, the result holds two segments, each itself a contour. The contours are
// duplicated because `path` still belongs to the builder. The result carries one reference, which
// passes to the caller.
GkContour3D* CurveCrossingBaseDeprecated::joinKeptContours(const IFC_Array<GkContour3D>& path,
                                                           const CurveArrayDeprecated& names) const {
  const uint32_t math = GetVersionContainer().MathVersion();
  GkContour3D* result = nullptr;
  for (GkContour3D* contour : path) {
    if (!contour)
      continue;
    bool removed = false;
    // One deleted segment is enough to drop its whole contour, so the scan stops at the first hit.
    // A segment without a name cannot mark its contour as removed.
    if (!m_deleted.IsEmpty())
      for (std::size_t s = 0; s < contour->GetSegmentsCount() && !removed; ++s)
        if (const GkCurve3D* segment = contour->GetSegment(s))
          if (const Curve3DNamedDeprecated* named = names.Find(*segment))
            removed = legacy::FindIndex(m_deleted, *named) != -1;
    if (removed)
      continue;
    // The outer contour is made only for the first kept one, so a null result tells MakeCurve that
    // nothing survived.
    if (!result) {
      result = new GkContour3D;
      result->AddRef();
    }
    result->AddSegment(contour->Duplicate(), true, math);
  }
  return result;
}

// Names each segment found in m_curveArrayNames together with its start point. The end of a
// segment is the start of the next, so only an open contour needs one more point, the end of its
// last segment. Segments without an entry add nothing.
void CurveCrossingBaseDeprecated::nameContour(const GkContour3D& contour, CurveResult3D& result,
                                              bool olderForm) const {
  for (std::size_t s = 0; s < contour.GetSegmentsCount(); ++s) {
    const GkCurve3D* segment = contour.GetSegment(s);
    if (!segment)
      continue;
    if (const Curve3DNamedDeprecated* entry = sameItem(m_curveArrayNames, *segment)) {
      result.AddIdCurve(*segment, entry->key, cutIndexOf(*entry));
      result.AddIdPoint(segment->PointOn(segment->GetTMin()), legacy::NamePair(entry->key, 1), false,
                        cutIndexOf(*entry));
    }
  }
  const std::size_t count = contour.GetSegmentsCount();
  if (count == 0 || contour.IsClosed())
    return;
  const GkCurve3D* last = contour.GetSegment(count - 1);
  if (!last)
    return;
  if (const Curve3DNamedDeprecated* entry = sameItem(m_curveArrayNames, *last)) {
    // For cutIndex 3 the end number is 5, or 2 in the older form. An entry with kNone gets 2 in
    // both forms.
    const uint32_t end =
        olderForm || entry->cutIndex == BaseNamedDeprecated::kNone ? 2 : entry->cutIndex + 2;
    result.AddIdPoint(last->PointOn(last->GetTMax()), legacy::NamePair(entry->key, end), false, nullptr);
  }
}

// Works on a builder of its own, filled with the usable references only, so a lost face is skipped
// and the rest still cross. An error is reported when either side is left empty.
GkCurve3D* CurveCrossingDeprecated::MakeCurve(const IfComponent& component) {
  FacesPathBuilderDeprecated builder;
  takeUsable(m_two, builder.GetTwo());
  takeUsable(m_one, builder.GetOne());
  if (builder.GetOne().Count() == 0 || builder.GetTwo().Count() == 0) {
    reportError(component, kErrorNoReferences);
    return nullptr;
  }
  uint32_t code = 0;
  const IFC_Array<GkContour3D>& path = builder.Rebuild(code, GetVersionContainer());
  // `path` refers into the local builder, so the contours are duplicated and the names taken over
  // before the builder goes out of scope at the return.
  GkContour3D* result = joinKeptContours(path, builder.GetNames());
  copyNamesFrom(builder.GetNames());
  // Code 1 means that no pair gave a curve. A path with contours but no result means that deleted
  // keys removed them all, which is reported differently.
  if (code == 1)
    reportError(component, kErrorNoCrossing);
  else if (path.Count() > 0 && !result)
    reportError(component, kErrorAllRemoved);
  return result;
}

// MakeCurve nests contours inside an outer one, so each inner contour is named by itself and, if
// open, gets its own end point. The return value says only that the math curve is a contour, not
// that a name was found.
bool CurveCrossingDeprecated::AddCurveResultTo(CurveResult3D& result) const {
  const GkContour3D* outer = m3dutil::GetContour(GetMathCurve());
  if (!outer)
    return false;
  bool anyInner = false;
  for (std::size_t i = 0; i < outer->GetSegmentsCount(); ++i)
    if (const GkContour3D* inner = m3dutil::GetContour(outer->GetSegment(i))) {
      anyInner = true;
      nameContour(*inner, result, false);
    }
  // Without inner contours the segments lie directly in the outer one, which is then named as a
  // single chain with the older end numbers.
  if (!anyInner)
    AddCurveResultToOld(result, *outer);
  return true;
}

void CurveCrossingDeprecated::AddCurveResultToOld(CurveResult3D& result, const GkContour3D& contour) const {
  nameContour(contour, result, true);
}

// Pairs the names of matching edges and vertices, the other crossing's name first and this one's
// second. The other crossing is found in the rebuild result by main name, its curves are matched
// through FindPair, and each curve is then looked up among its owner's edges. A missing piece
// skips that curve or ends the method without an error.
void CurveCrossingBaseDeprecated::MakePairs(PartRebuildResult& rebuild) {
  const std::unique_ptr<GkSNameMaker> maker(PrepareNameMaker(0));
  if (!maker || !maker->GetNamePairs())
    return;
  GkNamePairSet& pairs = *maker->GetNamePairs();
  const PartRebuildResult::Entry* match = nullptr;
  for (const PartRebuildResult::Entry& entry : rebuild.entries) {
    // An entry with an empty path stands for main name 0. The first entry that fits is taken, even
    // if it later proves to be no crossing.
    const bool matches = entry.path.empty() ? maker->MainName() == 0 : entry.path.front() == maker->MainName();
    if (matches) {
      match = &entry;
      break;
    }
  }
  if (!match || !match->object)
    return;
  auto* sourcePart = QueryAs<IfCurveCrossingBaseDeprecated>(match->object.get(), IfCurveCrossingBaseDeprecated::kId);
  if (!sourcePart)
    return;
  auto* sourceOwner = QueryAs<IfCurveResultOwner>(match->object.get(), IfCurveResultOwner::kId);
  if (!sourceOwner)
    return;
  // Holds a reference to the other crossing while its names are walked below.
  const CountedPtr<IfCurveCrossingBaseDeprecated> source(sourcePart);
  const auto* ownOwner = static_cast<const IfCurveResultOwner*>(QueryInterfaceCast(IfCurveResultOwner::kId));
  const CurveArrayDeprecated& sourceNames = source->GetCurveArrayNames();
  for (const Curve3DNamedDeprecated* h : m_curveArrayNames) {
    if (!h)
      continue;
    const Curve3DNamedDeprecated* o = sourceNames.FindPair(*h);
    if (!o || !o->curve || !h->curve)
      continue;
    const IfRefObject* sourceEdge = edgeOf(sourceOwner->GetEdges(), *o->curve);
    const IfRefObject* ownEdge = ownOwner ? edgeOf(ownOwner->GetEdges(), *h->curve) : nullptr;
    if (!sourceEdge || !ownEdge)
      continue;
    addPair(pairs, sourceEdge->GetName(), ownEdge->GetName());
    const std::vector<IfSomething*>* sourceVertices = sourceOwner->GetVertexes();
    const std::vector<IfSomething*>* ownVertices = ownOwner->GetVertexes();
    if (!sourceVertices || !ownVertices)
      continue;
    // Ends are paired by parameter, TMin with TMin and TMax with TMax, so the pairing relies on
    // both curves running the same way.
    const std::pair<GkCartPoint3D, GkCartPoint3D> ends[] = {
        {o->curve->PointOn(o->curve->GetTMin()), h->curve->PointOn(h->curve->GetTMin())},
        {o->curve->PointOn(o->curve->GetTMax()), h->curve->PointOn(h->curve->GetTMax())},
    };
    for (const auto& [sourcePoint, ownPoint] : ends) {
      const IfRefObject* a = vertexAt(*sourceVertices, sourcePoint);
      const IfRefObject* b = vertexAt(*ownVertices, ownPoint);
      // A vertex missing at one end loses only that pair; the other end and the edge pair stand.
      if (a && b)
        addPair(pairs, a->GetName(), b->GetName());
    }
  }
}

// Builds the frame from the named curves rather than from the math curve, leaving out those whose
// key is deleted. The edges are added without names, which are then set from the frame built of
// the object's own edges and vertices. The caller takes over the new wrapper.
WireFrameWrapper* CurveCrossingBaseDeprecated::GetWireFrame() const {
  auto* result = new WireFrameWrapper;
  const bool sense = IsSameSense();
  const std::unique_ptr<WireFrameWrapper> vef(
      WrapperUtil::WireFrameFromVEF(static_cast<const IfSomething*>(QueryInterfaceCast(0)), false));
  for (const Curve3DNamedDeprecated* entry : m_curveArrayNames)
    if (entry && entry->curve && legacy::FindIndex(m_deleted, *entry) == -1)
      result->AddEdge(*entry->curve, sense, nullptr);
  // Names can be passed on only after the edges are in `result`. With no source frame the edges
  // stay unnamed.
  if (vef)
    m3dutil::SetWireEdgesNames(vef->GetWireFrame(), result->GetWireFrame());
  return result;
}
