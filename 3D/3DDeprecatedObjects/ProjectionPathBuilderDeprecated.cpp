#include "ProjectionPathBuilderDeprecated.h"

#include "PathDeletedKeys.h"
#include "ProjectionCurveBuilderDeprecated.h"

#include <tarven3d/core/RefByName.h>
#include <tarven3d/core/Sources.h>

#include <gmk/GkCurveByTwoProjections.h>
#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include <memory>

namespace {

using Ref = CompTrObject<IfSomething>;

// The kernel's failures of a curve by two projections.
constexpr int kKernelFailed124 = 124;
constexpr int kKernelFailed125 = 125;

bool answers(const IfSomething* object, unsigned int id) { return object && object->QueryInterfaceCast(id); }

// The owner (index 0) of an element of a sketch, or null.
IfSomething* elementOwner(const IfSomething* object) {
  const auto* element = QueryAs<IfSketchElement>(object, coreid::SketchElement);
  return element ? element->GetOwner(0) : nullptr;
}

// The owner of a reference: the sketch of a sketch curve.
IfSomething* ownerOf(const Ref& ref) {
  const IfSomething* object = ref.object.get();
  return answers(object, coreid::SketchCurve) ? elementOwner(object) : nullptr;
}

// Two objects are the same when they are one complete object; two missing ones are.
bool sameObject(const IfSomething* a, const IfSomething* b) {
  const void* ia = a ? a->QueryInterfaceCast(0) : nullptr;
  const void* ib = b ? b->QueryInterfaceCast(0) : nullptr;
  return ia == ib;
}

bool placementOf(const IfSomething* object, GkPlacement3D& placement) {
  const auto* surface = QueryAs<IfSurfaceFace>(object, coreid::SurfaceFace);
  return surface && surface->GetPlacement(placement);
}

// The plane curve of a sketch curve's kernel curve.
std::unique_ptr<GkCurve> planeCurveOf(const IfSomething* object) {
  const auto* any = QueryAs<IfAnyCurve>(object, coreid::AnyCurve);
  const GkCurve3D* curve = any ? any->GetCurve() : nullptr;
  std::unique_ptr<GkCurve> flat;
  std::unique_ptr<GkSurface> surface;
  if (!curve || !curve->GetSurfaceCurve(flat, surface, Math::DefaultMathVersion()))
    return nullptr;
  return flat;
}

// Whole sketches replaced by one reference per curve of their contours.
void expand(const ReferenceContainer& set, ReferenceContainer& out) {
  for (std::size_t i = 0; i < set.Count(); ++i) {
    const Ref& ref = set.GetObjectTrans(i);
    const IfSomething* object = ref.object.get();
    if (!answers(object, coreid::Sketch)) {
      out.Add(set[i]);
      continue;
    }
    const auto* sketch = QueryAs<IfSketch>(object, coreid::Sketch);
    const auto* contours = QueryAs<IfSketchContours>(object, coreid::SketchContours);
    if (!sketch || !contours)
      continue;
    for (std::size_t c = 0; c < contours->contours.Count(); ++c) {
      const std::shared_ptr<ComparableContour> contour = contours->contours[c];
      if (!contour)
        continue;
      const std::size_t segments = contour->GetOutContour().GetSegmentsCount();
      for (std::size_t s = 0; s < segments; ++s)
        out.Add(Ref(sketch->GetSegmentObject(c, s), ref.holding, ref.context));
    }
  }
}

}  // namespace

ProjectionPathBuilderDeprecated::~ProjectionPathBuilderDeprecated() = default;

bool ProjectionPathBuilderDeprecated::IsSketchCurve(const Ref& ref) const {
  const IfSomething* object = ref.object.get();
  if (!answers(object, coreid::SketchElement))
    return false;
  return answers(elementOwner(object), coreid::Sketch) && answers(object, coreid::SketchCurve);
}

bool ProjectionPathBuilderDeprecated::IsSketchCurveOrSketch(const Ref& ref) const {
  return IsSketchCurve(ref) || answers(ref.object.get(), coreid::Sketch);
}

IfSomething* ProjectionPathBuilderDeprecated::GetContainerSketch(const ReferenceContainer& container) const {
  if (container.Count() == 0)
    return nullptr;
  IfSomething* object = container.GetObjectTrans(0).object.get();
  if (answers(object, coreid::SketchCurve))
    return elementOwner(object);
  return answers(object, coreid::Sketch) ? object : nullptr;
}

bool ProjectionPathBuilderDeprecated::IsSketchInContainer(const ReferenceContainer& container) const {
  return container.Count() > 0 && answers(container.GetObjectTrans(0).object.get(), coreid::Sketch);
}

bool ProjectionPathBuilderDeprecated::IsObjectInContainer(const ReferenceContainer& container, const Ref& ref) const {
  return container.FindObject(ref) != -1;
}

bool ProjectionPathBuilderDeprecated::IsOwnerSameForEdge(const ReferenceContainer& container, const Ref& ref) const {
  return sameObject(GetContainerSketch(container), ownerOf(ref));
}

bool ProjectionPathBuilderDeprecated::IsOwnerSameForSketch(const ReferenceContainer& container,
                                                           const Ref& ref) const {
  return sameObject(GetContainerSketch(container), ref.object.get());
}

bool ProjectionPathBuilderDeprecated::IsOwnersParallels(const ReferenceContainer& container, const Ref& ref) const {
  const IfSomething* sketch = GetContainerSketch(container);
  const IfSomething* object = ref.object.get();
  const IfSomething* other = nullptr;
  if (answers(object, coreid::SketchCurve)) {
    if (!answers(object, coreid::SketchElement))
      return false;
    other = elementOwner(object);
  } else if (answers(object, coreid::Sketch)) {
    other = object;
  }
  if (!sketch || !other)
    return false;
  GkPlacement3D first, second;
  if (!placementOf(sketch, first) || !placementOf(other, second))
    return false;
  return first.Colinear(second, Math::angleRegion);
}

int ProjectionPathBuilderDeprecated::SuitableOne(const Ref& ref) const { return suitable(ref, true); }

int ProjectionPathBuilderDeprecated::SuitableTwo(const Ref& ref) const { return suitable(ref, false); }

int ProjectionPathBuilderDeprecated::suitable(const Ref& ref, bool forOne) const {
  const ReferenceContainer& own = forOne ? m_one : m_two;
  const ReferenceContainer& other = forOne ? m_two : m_one;
  if (!ref.holding || !ProjectionCurveSourceObjectsFilterDeprecated::IsOwnComponent(ref))
    return kUnsuitable;
  bool same = false;
  if (IsSketchCurve(ref)) {
    if (IsOwnerSameForEdge(other, ref) || IsOwnersParallels(other, ref) || IsSketchInContainer(own))
      return kUnsuitable;
    same = IsOwnerSameForEdge(own, ref);
  } else if (!answers(ref.object.get(), coreid::Sketch)) {
    return kUnsuitable;
  } else {
    if (sameObject(GetContainerSketch(other), ref.object.get()) || IsOwnersParallels(other, ref) ||
        (IsSketchInContainer(own) && !IsOwnerSameForSketch(own, ref)))
      return kUnsuitable;
    same = IsOwnerSameForSketch(own, ref);
  }
  if (same || own.Count() == 0)
    return IsObjectInContainer(own, ref) ? kPresent : kSuitable;
  return kUnsuitable;
}

int ProjectionPathBuilderDeprecated::add(ReferenceContainer& set, const Ref& ref, bool forOne) {
  const bool sketch = answers(ref.object.get(), coreid::Sketch);
  if (!IsSketchCurve(ref) && !sketch)
    return kUnsuitable;
  const int code = forOne ? SuitableOne(ref) : SuitableTwo(ref);
  if (code == kPresent) {
    const std::ptrdiff_t at = set.FindObject(ref);
    if (at >= 0)
      set.DeleteInd(std::size_t(at));
    return kPresent;
  }
  if (code != kSuitable)
    return code;
  // A whole sketch stands for all its curves: those chosen before go.
  if (sketch)
    set.Reset();
  set.AddObject(ref);
  return kSuitable;
}

int ProjectionPathBuilderDeprecated::AddOne(const Ref& ref) { return add(m_one, ref, true); }

int ProjectionPathBuilderDeprecated::AddTwo(const Ref& ref) { return add(m_two, ref, false); }

int ProjectionPathBuilderDeprecated::Intersect(const GkPlacement3D& placementOne, const GkCurve& curveOne,
                                               const GkPlacement3D& placementTwo, const GkCurve& curveTwo,
                                               IFC_Array<GkCurve3D>& out) const {
  RPArray<GkCurve3D> results;
  const int code =
      CurveByTwoProjections(placementOne, curveOne, placementTwo, curveTwo, results, Math::DefaultMathVersion());
  for (GkCurve3D* curve : results)
    out.Add(curve);
  if (code == kKernelFailed125)
    return kIntersectFailed125;
  return code == kKernelFailed124 ? kIntersectFailed124 : 0;
}

const IFC_Array<GkContour3D>& ProjectionPathBuilderDeprecated::Rebuild(uint32_t& error,
                                                                      const VersionContainer& versions) {
  error = 0;
  m_names.Clear();
  m_path.Clear();
  ReferenceContainer a, b;
  expand(m_one, a);
  expand(m_two, b);
  if (a.Count() == 0 || b.Count() == 0) {
    error = kErrorNoReferences;
    return m_path;
  }
  IFC_Array<GkCurve3D> curves;
  int firstFailure = 0;
  for (std::size_t i = 0; i < a.Count(); ++i) {
    for (std::size_t j = 0; j < b.Count(); ++j) {
      const RefByName namedA = a[i];
      const RefByName namedB = b[j];
      const Ref& refA = a.GetObjectTrans(i);
      const Ref& refB = b.GetObjectTrans(j);
      IfSomething* ownerA = elementOwner(refA.object.get());
      IfSomething* ownerB = elementOwner(refB.object.get());
      if (!answers(ownerA, coreid::SurfaceFace) || !answers(ownerB, coreid::SurfaceFace) ||
          !answers(ownerA, coreid::Sketch) || !answers(ownerB, coreid::Sketch) ||
          !answers(refA.object.get(), coreid::AnyCurve) || !answers(refB.object.get(), coreid::AnyCurve))
        continue;
      GkPlacement3D placementA, placementB;
      if (!placementOf(ownerA, placementA) || !placementOf(ownerB, placementB))
        continue;
      const std::unique_ptr<GkCurve> curveA = planeCurveOf(refA.object.get());
      const std::unique_ptr<GkCurve> curveB = planeCurveOf(refB.object.get());
      if (!curveA || !curveB)
        continue;
      placementA.Transform(ComponentTransform(refA));
      placementB.Transform(ComponentTransform(refB));
      IFC_Array<GkCurve3D> results;
      const int answer = Intersect(placementA, *curveA, placementB, *curveB, results);
      if (answer != 0 && firstFailure == 0)
        firstFailure = answer;
      // A contour is taken segment by segment; its segments are copied so
      // that the list does not hold parts of a contour it outlives.
      for (GkCurve3D* result : results) {
        if (!result)
          continue;
        const auto* contour = dynamic_cast<const GkContour3D*>(result);
        if (!contour) {
          curves.Add(result);
          if (m_names.Find(*result))
            curves.RemoveAt(std::size_t(curves.IndexOf(result)));
          else
            m_names.Add(new Curve3DNamedDeprecated(*result, namedB, namedA));
          continue;
        }
        const bool repeated = m_names.Find(*result) != nullptr;
        for (std::size_t s = 0; s < contour->GetSegmentsCount(); ++s) {
          if (!contour->GetSegment(s))
            continue;
          GkCurve3D* segment = contour->GetSegment(s)->Duplicate();
          curves.Add(segment);
          if (repeated)
            curves.RemoveAt(std::size_t(curves.IndexOf(segment)));
          else
            m_names.Add(new Curve3DNamedDeprecated(*segment, namedB, namedA));
        }
      }
    }
  }
  RPArray<GkCurve3D> order;
  for (GkCurve3D* curve : curves)
    order.Add(curve);
  legacy::SortLegacyCurves(order);
  IFC_Array<GkCurve3D> sorted;
  for (GkCurve3D* curve : order)
    sorted.Add(curve);
  curves = sorted;
  m_names.Synhronize(curves);
  if (curves.IsEmpty()) {
    // The kernel's reason, when a pair gave one, tells the user more.
    error = firstFailure != 0 ? uint32_t(firstFailure) : kErrorNoCurve;
  } else {
    IFC_Array<GkContour3D> contours;
    CreateContours(curves, Math::metricPrecision, contours, false, versions.MathVersion());
    for (GkContour3D* contour : contours)
      m_path.Add(contour);
  }
  m_names.CutNames();
  return m_path;
}

void ProjectionPathBuilderDeprecated::Clear() {
  m_one.Reset();
  m_two.Reset();
  VersionContainer versions;
  versions.SetAppVersion(0x0C000001, 0);
  versions.SetAppVersion(0x0C000001, 1);
  uint32_t error = 0;
  Rebuild(error, versions);
}

void ProjectionPathBuilderDeprecated::InitDeleted(const SSArray<BaseNamedDeprecated>& keys) {
  legacy::InitDeletedKeys(m_deleted, keys);
}

void ProjectionPathBuilderDeprecated::SetDeleted(uint64_t index, bool flag) {
  legacy::SetDeletedKeys(m_path, m_names, m_deleted, index, flag);
}

bool ProjectionPathBuilderDeprecated::IsDeleted(uint64_t index) const {
  return legacy::IsDeletedKeys(m_path, m_names, m_deleted, index);
}

const SSArray<BaseNamedDeprecated>& ProjectionPathBuilderDeprecated::GetDeleted() {
  legacy::NormaliseDeletedKeys(m_path, m_names, m_deleted);
  return m_deleted;
}
