// Which model objects an offset curve takes as its source, its direction,
// its face and its angle/distance object, and the defaults it is given.
#include "OffsetCurve3DDeprecated.h"
#include "OffsetCurveDirections.h"

#include <tarven3d/core/Sources.h>
#include <tarven3d/core/WireFrame.h>

#include <gmk/Math.h>

#include <memory>

using namespace offsetCurveDeprecated;

namespace {

constexpr double kSameFaceAccuracy = 1e-10;
// The component's standard objects: origin, planes and axes.
constexpr int kStandardObjects = 7;
// A component that yields any other number of axes gets no default direction.
constexpr std::size_t kAxesOfAnOrigin = 3;


bool answers(const IfSomething* object, unsigned int id) { return object && object->QueryInterfaceCast(id); }

// One complete object, whichever of its interfaces is at hand.
bool sameObject(const IfSomething* a, const IfSomething* b) {
  // The interface pointers of one object can differ in address, so both sides are first reduced to
  // the answer for id 0. Two null pointers compare as the same object.
  const void* whole = a ? a->QueryInterfaceCast(0) : nullptr;
  const void* other = b ? b->QueryInterfaceCast(0) : nullptr;
  return whole == other;
}

// A reference that yields no surface answers false.
bool onSurface(const GkCurve3D& curve, const Ref& surfaceRef) {
  const CountedPtr<const GkSurface> surface = Adopt(WrapperUtil::GetTransformMath<const GkSurface>(surfaceRef));
  return surface && IsCurveOnSurface(curve, *surface, true, false, Math::DefaultMathVersion());
}

// Every source is an element owned by the candidate (a sketch).
bool ownsAllSources(const std::vector<Ref>& sources, const IfSomething* candidate) {
  // Without this test the loop would have nothing to refuse, and an empty path would accept any
  // candidate.
  if (sources.empty())
    return false;
  for (const Ref& source : sources) {
    const auto* element = QueryAs<IfSketchElement>(source.object.get(), coreid::SketchElement);
    if (!element || !sameObject(element->GetOwner(0), candidate))
      return false;
  }
  return true;
}

// Every source edge with a topology lies on the face, on one of its sides.
bool bordersAllSources(const std::vector<Ref>& sources, const GkFace& face) {
  if (sources.empty())
    return false;
  for (const Ref& source : sources) {
    const IfSomething* primitive = WrapperUtil::GetPrimWithTopology(source);
    // Sources without a topological primitive are passed over and do not speak against the face; a
    // list holding nothing else is therefore accepted.
    if (!primitive)
      continue;
    const auto* edge = QueryAs<IfPartEdge>(primitive, coreid::PartEdge);
    if (!primitives::IsValid(edge))
      return false;
    const GkFace* plus = primitives::GetFacePlus(edge);
    const GkFace* minus = primitives::GetFaceMinus(edge);
    // Either side may be null, so each is tested before the comparison. One matching side is
    // enough.
    if (!(plus && face.IsSame(*plus, kSameFaceAccuracy)) && !(minus && face.IsSame(*minus, kSameFaceAccuracy)))
      return false;
  }
  return true;
}

}  // namespace

// Goes through BuildPath and so uses the cached wire when there is one. The build code is dropped:
// callers learn only whether there is a contour, and get null when there is no wire.
CountedPtr<GkContour3D> OffsetCurve3DDeprecated::pathContour(const VersionContainer& versions) const {
  t3d::path::BuildPathRes res;
  const CountedPtr<GkWireFrame> wire = BuildPath(GetPathData(false), res);
  return wire ? Adopt(m3dutil::GetContourFromWire(wire.get(), versions)) : CountedPtr<GkContour3D>();
}

// The stricter test applies once the path has a source and the face is complete: a further curve
// must then lie on that face. Until then any finite wire frame or sketch will do.
bool OffsetCurve3DDeprecated::IsSuitableObj(const Ref& candidate) const {
  const Ref face = GetDirObj();
  if (GetPathData(false).Refs().Count() > 0 && IsOnFace() && IsComplete(face)) {
    const CountedPtr<const GkSurface> surface = Adopt(WrapperUtil::GetTransformMath<const GkSurface>(face));
    CountedPtr<GkCurve3D> curve = Adopt(WrapperUtil::GetCurveFromObj(candidate.object.get()));
    if (!surface || !curve)
      return false;
    // When the holding component is not the context itself, the curve has to be moved into place
    // before it is compared with the surface. The move is made on a duplicate, so the curve
    // obtained from the object is left alone.
    if (candidate.holding && candidate.context && candidate.holding != candidate.context) {
      CountedPtr<GkCurve3D> placed(curve->Duplicate());
      placed->Transform(ComponentTransform(candidate));
      curve = placed;
    }
    return IsCurveOnSurface(*curve, *surface, true, false, Math::DefaultMathVersion());
  }
  return WrapperUtil::IsFiniteWireFrame(candidate) || answers(candidate.object.get(), coreid::Sketch);
}

bool OffsetCurve3DDeprecated::IsSuitableDirObj(const Ref& candidate, bool full) const {
  return IsOnFace() ? IsSuitableFaceObj(candidate) : IsSuitDirObj(candidate, full);
}

// With full false only the kind of object is checked, which needs no path. With full true the
// candidate must also give a usable direction on the present path.
bool OffsetCurve3DDeprecated::IsSuitDirObj(const Ref& candidate, bool full) const {
  const IfSomething* object = candidate.object.get();
  if (!object)
    return false;
  const auto* curve = QueryAs<IfAnyCurve>(object, coreid::AnyCurve);
  const auto* face = QueryAs<IfSurfaceFace>(object, coreid::SurfaceFace);
  const bool byKind =
      answers(object, coreid::PointObject) || (curve && curve->IsValid()) || (face && face->IsValid());
  if (!byKind || !full)
    return byKind;
  // The direction it would give must not vanish on the path as it is.
  const CountedPtr<GkContour3D> path = pathContour();
  // With no path to try the direction on, the kind alone decides.
  if (!path)
    return true;
  const uint32_t v = GetVersionContainer().GetAppVersion();
  const GkVector3D base =
      ComputeBaseDirection(*path, m_dirFromBegin, candidate, m_vectorParam, v > kLastOldPlacementVersion, v);
  // This repeats the calculation of offsetInSpace, so what is refused here would end there as
  // kNoDirection. The two have to be changed together, and the answer depends on the current
  // angle.
  return !IsNullVector(RotateAboutTangent(*path, m_dirFromBegin, base, m_offsetAngle.GetValue()));
}

// The tests by ownership and topology come first and avoid building the path. A sketch or face
// that fails them is not refused yet: it still gets the geometric test of the whole path against
// its surface.
bool OffsetCurve3DDeprecated::IsSuitableFaceObj(const Ref& candidate) const {
  const IfSomething* object = candidate.object.get();
  const std::vector<Ref> sources = GetPathData(false).GetRefObjs();
  if (answers(object, coreid::Sketch)) {
    if (ownsAllSources(sources, object))
      return true;
  } else if (const auto* face = QueryAs<IfPartFace>(object, coreid::PartFace)) {
    if (face->GetFace() && bordersAllSources(sources, *face->GetFace()))
      return true;
  }
  if (!IsComplete(candidate))
    return false;
  const CountedPtr<GkContour3D> path = pathContour();
  return path && onSurface(*path, candidate);
}

namespace offsetCurveDeprecated {

// Gives the curve the first of two axes that suits it. On false the curve's direction object has
// not been touched.
bool SetSuitableDirObjOffsetCurve(IfOffsetCurve3DDeprecated& curve, IfComponent& component) {
  IfSomething* origin = component.GetOriginObject();
  if (!origin)
    return false;
  std::vector<IfSomething*> axes;
  if (answers(origin, coreid::Origin)) {
    std::vector<IfSomething*> listed;
    const auto* lister = QueryAs<IfObjectLister>(origin, coreid::ObjectLister);
    if (lister && lister->List(component, listed))
      for (IfSomething* object : listed)
        if (answers(object, coreid::AnyCurve))
          axes.push_back(object);
    // The standard objects are consulted only if the lister is absent, fails or names no curve.
    if (axes.empty())
      for (int i = 0; i < kStandardObjects; ++i)
        if (IfSomething* object = component.GetStandardObject(i); answers(object, coreid::AnyCurve))
          axes.push_back(object);
  }
  if (axes.size() != kAxesOfAnOrigin)
    return false;
  // The third axis is never tried.
  for (std::size_t i = 0; i < 2; ++i) {
    const Ref axis(axes[i], &component);
    // The full test measures the axis against the current path, so the path should be set before
    // this call. If the first axis would give a vanishing direction, the second gets its turn.
    if (curve.IsSuitableDirObj(axis, true)) {
      curve.SetDirObj(axis);
      return true;
    }
  }
  return false;
}

// Walks the sources in path order and answers the first neighbouring face or plane that the curve
// accepts. The curve is not changed; an empty object means that none was found.
CompTrObject<IfSomething> GetSuitableFaceObjOffsetCurve(IfOffsetCurve3DDeprecated& curve) {
  const auto* path = QueryAs<IfContourPath>(&curve, coreid::ContourPath);
  if (!path)
    return {};
  for (const Ref& source : path->GetPathData(false).GetRefObjs())
    for (const Ref& neighbour : WrapperUtil::GetRefFaceOrPlaneFromWrapper(source))
      if ((answers(neighbour.object.get(), coreid::PartFace) || answers(neighbour.object.get(), coreid::CPlane)) &&
          curve.IsSuitableFaceObj(neighbour))
        return neighbour;
  return {};
}

}  // namespace offsetCurveDeprecated
