/*
 * Builds a sketch model whose plane, contours and curves are exposed as objects with ids. The
 * sketch itself takes the given id and its elements take the following ones, in the order they are
 * added.
 */
#include <tarven3d/core/Sketch.h>

SketchCurve::SketchCurve(const GkPlacement3D& placement, const GkCurve& curve)
    : m_curve(new GkPlaneCurve(placement, curve, true)) {
  m_curve->AddRef();
}

SketchCurve::~SketchCurve() { m_curve->Release(); }

SketchModel::SketchModel(uint32_t id, const GkPlacement3D& placement)
    : m_nextId(id + 1), m_plane(new GkPlane(placement)), m_object(FakeModelObject::Make(id)) {
  m_plane->AddRef();
  m_surface.surface = m_plane;
  m_contours.placement = placement;
  m_object->Answer(coreid::Sketch, &m_sketch);
  m_object->Answer(coreid::SketchContours, &m_contours);
  m_object->Answer(coreid::SurfaceFace, &m_surface);
}

SketchModel::~SketchModel() {
  // The objects hold plain pointers to members of this model, so they are let go before the plane.
  m_objects.clear();
  m_object.reset();
  m_plane->Release();
}

FakeModelObject* SketchModel::element(const GkCurve& curve) {
  m_curves.emplace_back(m_contours.placement, curve);
  m_elements.push_back(IfSketchElement{m_object.get()});
  m_objects.push_back(FakeModelObject::Make(m_nextId++));
  FakeModelObject* object = m_objects.back().get();
  // The object keeps these addresses, so the element and curve stores must not move their entries
  // as they grow.
  object->Answer(coreid::SketchElement, &m_elements.back());
  object->Answer(coreid::SketchCurve, &m_mark);
  object->Answer(coreid::AnyCurve, static_cast<IfAnyCurve*>(&m_curves.back()));
  return object;
}

std::vector<FakeModelObject*> SketchModel::AddContour(const GkContour& outer) {
  std::vector<FakeModelObject*> made;
  const std::size_t index = m_contours.contours.Count();
  auto copy = std::make_shared<GkContour>();
  for (std::size_t i = 0; i < outer.GetSegmentsCount(); ++i) {
    const GkCurve* segment = outer.GetSegment(i);
    if (!segment)
      continue;
    copy->AddSegment(segment->Duplicate());
    FakeModelObject* object = element(*segment);
    // Keyed by position in the copy, where null segments are left out: curve, null, curve gives
    // segments 0 and 1.
    m_sketch.segments[{index, copy->GetSegmentsCount() - 1}] = object;
    made.push_back(object);
  }
  m_contours.contours.Add(std::make_shared<ComparableContour>(copy));
  return made;
}

FakeModelObject* SketchModel::AddCurve(const GkCurve& curve) { return element(curve); }
