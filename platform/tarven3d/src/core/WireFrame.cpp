/*
 * Holds counted wire frames, copies kernel geometry out of model objects and finds where a wire
 * crosses itself. The functions that copy a surface, face, curve or contour return a new object
 * with one reference added, which the caller must release, or null when there is nothing to copy.
 * The finite marks, neighbours, topology names and scripted intersection code live in process-wide
 * stores filled by the setters here. The first three are keyed by object address, so an entry
 * stays until its setter erases it.
 */
#include <tarven3d/core/Sources.h>
#include <tarven3d/core/WireFrame.h>

#include <gmk/GkIntersect.h>
#include <gmk/Math.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>

WireFrameWrapper::WireFrameWrapper() : WireFrameWrapper(new GkWireFrame) {}

// Adds a reference of its own, so the caller keeps whatever it held. A null frame is accepted, and
// the destructor then has nothing to release.
WireFrameWrapper::WireFrameWrapper(GkWireFrame* frame) : m_frame(frame) {
  if (m_frame)
    m_frame->AddRef();
}

WireFrameWrapper::~WireFrameWrapper() {
  if (m_frame)
    m_frame->Release();
}

namespace {

std::map<const IfSomething*, std::vector<GkName>>& topologyNames() {
  // Never deleted, so the table can still be used while other static objects are being destroyed
  // at exit.
  static auto* names = new std::map<const IfSomething*, std::vector<GkName>>;
  return *names;
}

std::mutex& scriptMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

std::set<const IfSomething*>& finiteWireFrames() {
  static auto* objects = new std::set<const IfSomething*>;
  return *objects;
}

std::map<const IfSomething*, std::vector<CompTrObject<IfSomething>>>& neighbours() {
  static auto* lists = new std::map<const IfSomething*, std::vector<CompTrObject<IfSomething>>>;
  return *lists;
}

struct SelfIntersectionScript {
  std::atomic<bool> scripted{false};
  std::atomic<int> code{0};
  std::atomic<long> calls{0};
};

SelfIntersectionScript& selfIntersection() {
  static auto* script = new SelfIntersectionScript;
  return *script;
}

// A piece of a wire frame in the wire's run: an edge's curve, or one
// segment of an edge's contour, and whether the wire runs against it.
struct Run {
  // Not owned: it points at a curve of the wire or at a segment in `made`, and both must outlive
  // the run.
  const GkCurve3D* curve;
  bool against;
  GkCartPoint3D Start() const { return against ? curve->EndPoint() : curve->StartPoint(); }
  GkCartPoint3D End() const { return against ? curve->StartPoint() : curve->EndPoint(); }
};

// The runs of a curve: a contour's segments and a polyline's sides each
// one (the sides made into segments kept in `made`). A piece of no length
// within `eps` (a point given twice) is none: the wire runs on through it.
void runsOf(const GkCurve3D& curve, bool against, double eps, std::vector<Run>& out,
            std::vector<std::unique_ptr<GkCurve3D>>& made) {
  // Pieces of a compound curve are collected apart from `out`, so that the reversal below turns
  // these alone and not the runs of earlier edges.
  std::vector<Run> inner;
  if (const auto* contour = dynamic_cast<const GkContour3D*>(&curve)) {
    for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i)
      if (const GkCurve3D* segment = contour->GetSegment(i))
        runsOf(*segment, false, eps, inner, made);
  } else if (const auto* polyline = dynamic_cast<const GkPolyline3D*>(&curve)) {
    for (std::size_t i = 0; i < polyline->SegmentsCount(); ++i) {
      // Whole parameters are the vertices: side i goes from PointOn(i) to PointOn(i + 1).
      const GkCartPoint3D from = polyline->PointOn(double(i)), to = polyline->PointOn(double(i + 1));
      if (from.IsEqual(to, eps))
        continue;
      made.push_back(std::make_unique<GkLineSegment3D>(from, to));
      inner.push_back({made.back().get(), false});
    }
  } else {
    if (!curve.IsDegenerate(eps))
      out.push_back({&curve, against});
    return;
  }
  // Running against a compound curve means its pieces come last to first and each one is turned.
  // Pieces A, B, C become C, B, A, every one with `against` flipped. Nested contours are gathered
  // forwards, as the recursion passes false, so they are turned once, here.
  if (against) {
    std::reverse(inner.begin(), inner.end());
    for (Run& run : inner)
      run.against = !run.against;
  }
  out.insert(out.end(), inner.begin(), inner.end());
}

}  // namespace

namespace WrapperUtil {

template <>
const GkSurface* GetTransformMath<const GkSurface>(const CompTrObject<IfSomething>& source) {
  const auto* face = QueryAs<IfSurfaceFace>(source.object.get(), coreid::SurfaceFace);
  if (!face || !face->surface || !face->placeable)
    return nullptr;
  // The copy is what gets transformed; the model's own surface stays where it is.
  GkSurface* placed = face->surface->Duplicate();
  placed->Transform(ComponentTransform(source));
  placed->AddRef();
  return placed;
}

template <>
const GkFace* GetTransformMath<const GkFace>(const CompTrObject<IfSomething>& source) {
  const auto* face = QueryAs<IfPartFace>(source.object.get(), coreid::PartFace);
  if (!face || !face->face)
    return nullptr;
  GkFace* placed = face->face->Copy();
  placed->Transform(ComponentTransform(source));
  placed->AddRef();
  return placed;
}

template <>
GkSurface* GetTransformMath<GkSurface>(const CompTrObject<IfSomething>& source) {
  // Casting const away is sound here, because the result is a fresh copy and not the model's
  // surface.
  return const_cast<GkSurface*>(GetTransformMath<const GkSurface>(source));
}

// The surface in its own coordinates: no component transform is applied, and `placeable` is not
// asked for.
template <>
GkSurface* GetOrigMath<GkSurface>(const CompTrObject<IfSomething>& source) {
  const auto* face = QueryAs<IfSurfaceFace>(source.object.get(), coreid::SurfaceFace);
  if (!face || !face->surface)
    return nullptr;
  GkSurface* copy = face->surface->Duplicate();
  copy->AddRef();
  return copy;
}

GkFace* SurfaceToFace(GkSurface* surface) {
  if (!surface)
    return nullptr;
  auto* face = new GkFace(surface, true);
  face->AddRef();
  return face;
}

GkCurve3D* CopyMathCurve(const IfAnyCurve* curve) {
  if (!curve || !curve->GetCurve())
    return nullptr;
  GkCurve3D* copy = curve->GetCurve()->Duplicate();
  copy->AddRef();
  return copy;
}

GkCurve3D* GetCurveFromObj(const IfSomething* object) {
  return CopyMathCurve(QueryAs<IfAnyCurve>(object, coreid::AnyCurve));
}

bool IsFiniteWireFrame(const CompTrObject<IfSomething>& source) {
  const std::lock_guard<std::mutex> lock(scriptMutex());
  return finiteWireFrames().count(source.object.get()) != 0;
}

void SetFiniteWireFrame(const IfSomething* object, bool finite) {
  const std::lock_guard<std::mutex> lock(scriptMutex());
  if (finite)
    finiteWireFrames().insert(object);
  else
    finiteWireFrames().erase(object);
}

std::vector<CompTrObject<IfSomething>> GetRefFaceOrPlaneFromWrapper(const CompTrObject<IfSomething>& source) {
  const std::lock_guard<std::mutex> lock(scriptMutex());
  const auto at = neighbours().find(source.object.get());
  // The list is copied while the lock is held, so a later SetRefFaceOrPlane cannot change it under
  // the caller.
  return at == neighbours().end() ? std::vector<CompTrObject<IfSomething>>() : at->second;
}

void SetRefFaceOrPlane(const IfSomething* object, const std::vector<CompTrObject<IfSomething>>& list) {
  const std::lock_guard<std::mutex> lock(scriptMutex());
  if (list.empty())
    neighbours().erase(object);
  else
    neighbours()[object] = list;
}

// Answers for edges only and gives back the source's own pointer with no reference added.
IfSomething* GetPrimWithTopology(const CompTrObject<IfSomething>& source) {
  IfSomething* object = source.object.get();
  return object && object->QueryInterfaceCast(coreid::PartEdge) ? object : nullptr;
}

WireFrameWrapper* WireFrameFromVEF(const IfSomething* object, bool) {
  auto* wrapper = new WireFrameWrapper;
  // The edges are default segments; what the wrapper carries is the names, in their stored order.
  // An object without names gives a wrapper to which no edge was added.
  const auto at = topologyNames().find(object);
  if (at != topologyNames().end())
    for (const GkName& name : at->second)
      wrapper->AddEdge(GkLineSegment3D(), true, &name);
  return wrapper;
}

void SetTopologyNames(const IfSomething* object, const std::vector<GkName>& names) {
  if (names.empty())
    topologyNames().erase(object);
  else
    topologyNames()[object] = names;
}

}  // namespace WrapperUtil

namespace m3dutil {

const GkContour3D* GetContour(const GkCurve3D* curve) { return dynamic_cast<const GkContour3D*>(curve); }

GkContour3D* GetContourFromWire(const GkWireFrame* wire, const VersionContainer& version) {
  if (!wire || wire->EdgeCount() == 0)
    return nullptr;
  auto* contour = new GkContour3D;
  for (std::size_t i = 0; i < wire->EdgeCount(); ++i)
    contour->AddSegment(wire->GetEdge(i).curve->Duplicate(), wire->GetEdge(i).sameSense, version.MathVersion());
  // Comes after the loop, since closure depends on the first and the last segment.
  contour->CheckClosed(Math::LengthEps);
  contour->AddRef();
  return contour;
}

int WireFrameSelfIntersection(const GkWireFrame* wire, SArray<GkCartPoint3D>* points, const VersionContainer&, bool) {
  // Counted before anything else, so scripted calls and calls with a null wire count too.
  ++selfIntersection().calls;
  // A scripted code is returned without looking at the wire, and `points` is left untouched.
  if (selfIntersection().scripted)
    return selfIntersection().code;
  if (!wire)
    return 0;
  const double eps = Math::LengthEps;
  std::vector<Run> runs;
  std::vector<std::unique_ptr<GkCurve3D>> made;
  // Each edge is broken into runs in wire order. An edge whose sense differs from its curve's runs
  // against it, hence the negation.
  for (std::size_t i = 0; i < wire->EdgeCount(); ++i)
    runsOf(*wire->GetEdge(i).curve, !wire->GetEdge(i).sameSense, eps, runs, made);
  const std::size_t count = runs.size();
  // A single run that ends where it starts, such as a full circle, also counts as closed.
  const bool closed = count > 0 && runs.front().Start().IsEqual(runs.back().End(), eps);
  bool crossed = false;
  const auto found = [&](const GkCartPoint3D& p) {
    crossed = true;
    if (points)
      points->Add(p);
  };
  std::vector<const GkCurve3D*> curves;
  for (const Run& run : runs)
    curves.push_back(run.curve);
  std::vector<GkCurveListMeeting> met;
  IntersectCurveList3D(curves, eps, met);
  for (const GkCurveListMeeting& m : met) {
    // The joint test expects the lower index in `first`. In a closed square, runs 0 and 1 may meet
    // at the end of 0, and runs 0 and 3 at the start of 0, but 0 and 2 nowhere. A closed wire of
    // two arcs has the pair 0, 1 alone, and its two meeting points each satisfy one of the two
    // clauses.
    const std::size_t i = m.first, j = m.second;
    // Where one piece runs on into the next they meet by right; a stretch
    // they share is a crossing wherever its ends are.
    const bool joint = m.at.type != ipt_Overlap &&
                       ((j == i + 1 && m.at.point.IsEqual(runs[i].End(), eps) && m.at.point.IsEqual(runs[j].Start(), eps)) ||
                        (closed && i == 0 && j == count - 1 && m.at.point.IsEqual(runs[j].End(), eps) &&
                         m.at.point.IsEqual(runs[i].Start(), eps)));
    if (!joint)
      found(m.at.point);
  }
  // The joints themselves: the wire passes each point once (a figure eight
  // of two loops meeting at a point runs through it twice).
  std::vector<GkCartPoint3D> joints;
  for (const Run& run : runs)
    joints.push_back(run.Start());
  // No run starts at the last end of an open wire, so it is added here. For a closed wire it would
  // coincide with the first start and be taken for a crossing.
  if (!closed && count > 0)
    joints.push_back(runs.back().End());
  // A point met in the loop above can be found here again, so `points` may hold it more than once.
  for (const auto& [a, b] : CoincidentPoints(joints, eps))
    found(joints[a]);
  return crossed ? kWireCrossesItself : 0;
}

void SetSelfIntersectionCode(int code) {
  // The code is stored before the flag, so a thread that sees the flag set also sees this code.
  selfIntersection().code = code;
  selfIntersection().scripted = true;
}

// Clears the flag alone; the call count goes on.
void ClearSelfIntersectionCode() { selfIntersection().scripted = false; }

long SelfIntersectionCalls() { return selfIntersection().calls; }

void SetWireEdgesNames(const GkWireFrame& source, GkWireFrame& target) {
  // Edges are paired by index, and the shorter wire sets the end: further target edges keep their
  // names.
  for (std::size_t i = 0; i < source.EdgeCount() && i < target.EdgeCount(); ++i)
    target.SetEdgeName(i, source.GetEdge(i).name);
}

}  // namespace m3dutil
