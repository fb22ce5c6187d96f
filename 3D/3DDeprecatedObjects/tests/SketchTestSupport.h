// Sketches for the tests of the curve by two projections: sketch objects on
// planes, their curves (plane curves answering as sketch curves), and the
// kernel's curves by two projections scripted per pair of curves, each
// curve known by the x of its start in its sketch.
#pragma once

#include "LegacyTestSupport.h"

#include <tarven3d/core/FakeModel.h>
#include <tarven3d/core/Sources.h>

#include <gmk/GkContour.h>
#include <gmk/GkCurveByTwoProjections.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>
#include <gmk/GkProjection.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace legacytest {

struct TwoProjectionsAnswer {
  int code = 0;
  std::vector<std::shared_ptr<const GkCurve3D>> curves;
};

class SketchWorld {
 public:
  struct Sketch {
    FakeModelObject* object = nullptr;
    IfSketch sketch;
    IfSketchContours contours;
    IfSurfaceFace surface;
  };

  SketchWorld() {
    CurveByTwoProjectionsDouble::Reset();
    CurveByTwoProjectionsDouble::SetScript([this](const CurveByTwoProjectionsCall& call, std::vector<GkCurve3D*>& out) {
      const auto at = answers.find({number(*call.curveOne), number(*call.curveTwo)});
      if (at == answers.end())
        return 0;
      for (const auto& curve : at->second.curves)
        out.push_back(curve->Duplicate());
      return at->second.code;
    });
  }
  SketchWorld(const SketchWorld&) = delete;
  SketchWorld& operator=(const SketchWorld&) = delete;
  ~SketchWorld() {
    CurveByTwoProjectionsDouble::Reset();
    objects.clear();
    for (GkRefItem* item : held)
      item->Release();
  }

  static int number(const GkCurve& curve) { return int(std::lround(curve.StartPoint().x)); }

  // A sketch on the plane through `origin` with that normal.
  Sketch& sketch(const GkCartPoint3D& origin, const GkVector3D& normal) {
    sketches.emplace_back();
    Sketch& s = sketches.back();
    auto* plane = new GkPlane(GkPlacement3D(origin, normal));
    plane->AddRef();
    held.push_back(plane);
    s.surface.surface = plane;
    s.contours.placement = plane->GetPlacement();
    s.object = make();
    s.object->Answer(coreid::Sketch, &s.sketch);
    s.object->Answer(coreid::SketchContours, &s.contours);
    s.object->Answer(coreid::SurfaceFace, &s.surface);
    return s;
  }
  // A curve of the sketch: the segment from (n, 0) to (n + 1, 0) of its plane.
  FakeModelObject* curve(Sketch& s, int n) {
    auto* plane = new GkPlaneCurve(s.contours.placement,
                                   GkLineSegment(GkCartPoint(double(n), 0), GkCartPoint(double(n) + 1, 0)), true);
    plane->AddRef();
    held.push_back(plane);
    anyCurves.emplace_back(plane);
    elements.push_back(IfSketchElement{s.object});
    FakeModelObject* object = make();
    object->Answer(coreid::SketchElement, &elements.back());
    object->Answer(coreid::SketchCurve, &mark);
    object->Answer(coreid::AnyCurve, static_cast<IfAnyCurve*>(&anyCurves.back()));
    return object;
  }
  // A contour of the sketch made of new curves numbered from `first`.
  void contour(Sketch& s, int first, int count) {
    auto outer = std::make_shared<GkContour>();
    const std::size_t index = s.contours.contours.Count();
    for (int i = 0; i < count; ++i) {
      outer->AddSegment(new GkLineSegment(GkCartPoint(first + i, 0), GkCartPoint(first + i + 1, 0)));
      s.sketch.segments[{index, std::size_t(i)}] = curve(s, first + i);
    }
    s.contours.contours.Add(std::make_shared<ComparableContour>(outer));
  }
  FakeModelObject* make() {
    objects.push_back(FakeModelObject::Make(nextId++));
    return objects.back().get();
  }

  std::map<std::pair<int, int>, TwoProjectionsAnswer> answers;
  std::deque<Sketch> sketches;
  std::deque<IfSketchElement> elements;
  std::deque<FakeAnyCurve> anyCurves;
  IfSketchCurve mark;
  std::vector<CountedPtr<FakeModelObject>> objects;
  std::vector<GkRefItem*> held;
  uint32_t nextId = 7000;
};

inline std::shared_ptr<const GkCurve3D> space(double x0, double y0, double x1, double y1) {
  return std::make_shared<GkLineSegment3D>(GkCartPoint3D(x0, y0, 0), GkCartPoint3D(x1, y1, 0));
}

}  // namespace legacytest
