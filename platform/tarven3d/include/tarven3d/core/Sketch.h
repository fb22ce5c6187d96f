// A sketch as the 3D core hands it to the legacy curves: a model object on a
// plane (2027 with its segment objects, 2386 with its placement and
// contours, 2015 with its plane), whose curves are model objects that answer
// as sketch curves (2010 owned by the sketch, 2137) with the kernel curve of
// the 2D curve on the sketch's plane (2013, a plane curve, which answers its
// curve on a surface).
#pragma once

#include <tarven3d/core/FakeModel.h>
#include <tarven3d/core/Sources.h>

#include <gmk/GkContour.h>
#include <gmk/GkProjection.h>

#include <deque>
#include <memory>
#include <vector>

// 2013 of a sketch curve: the 2D curve placed on the sketch's plane.
class SketchCurve : public IfAnyCurve {
 public:
  SketchCurve(const GkPlacement3D& placement, const GkCurve& curve);
  SketchCurve(const SketchCurve&) = delete;
  SketchCurve& operator=(const SketchCurve&) = delete;
  ~SketchCurve() override;
  const GkCurve3D* GetCurve() const override { return m_curve; }

 private:
  GkPlaneCurve* m_curve;
};

class SketchModel {
 public:
  // The sketch object gets the id; its curves the ids after it.
  SketchModel(uint32_t id, const GkPlacement3D& placement);
  SketchModel(const SketchModel&) = delete;
  SketchModel& operator=(const SketchModel&) = delete;
  ~SketchModel();

  FakeModelObject* Object() const { return m_object.get(); }
  const GkPlacement3D& Placement() const { return m_contours.placement; }
  // A contour of the sketch: each segment becomes a sketch curve, in order.
  std::vector<FakeModelObject*> AddContour(const GkContour& outer);
  // A curve of the sketch outside its contours.
  FakeModelObject* AddCurve(const GkCurve& curve);

 private:
  FakeModelObject* element(const GkCurve& curve);

  uint32_t m_nextId;
  GkPlane* m_plane;
  IfSketch m_sketch;
  IfSketchContours m_contours;
  IfSurfaceFace m_surface;
  IfSketchCurve m_mark;
  std::deque<IfSketchElement> m_elements;
  std::deque<SketchCurve> m_curves;
  std::vector<CountedPtr<FakeModelObject>> m_objects;
  CountedPtr<FakeModelObject> m_object;
};
