// Sketches for the tests of the curve by two projections: the 3D core's
// sketches on planes with their curves, and the kernel's curves by two
// projections scripted per pair of curves, each curve known by the x of its
// start in its sketch.
#pragma once

#include "LegacyTestSupport.h"

#include <tarven3d/core/FakeModel.h>
#include <tarven3d/core/Sketch.h>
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
  // A sketch of the 3D core's stand-in: its curves answer their plane curve.
  struct Sketch {
    std::unique_ptr<SketchModel> model;
    FakeModelObject* object = nullptr;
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
    sketches.clear();
  }

  static int number(const GkCurve& curve) { return int(std::lround(curve.StartPoint().x)); }

  // A sketch on the plane through `origin` with that normal.
  Sketch& sketch(const GkCartPoint3D& origin, const GkVector3D& normal) {
    sketches.emplace_back();
    Sketch& s = sketches.back();
    s.model = std::make_unique<SketchModel>(nextId, GkPlacement3D(origin, normal));
    nextId += 1000;
    s.object = s.model->Object();
    return s;
  }
  // A curve of the sketch: the segment from (n, 0) to (n + 1, 0) of its plane.
  FakeModelObject* curve(Sketch& s, int n) {
    return s.model->AddCurve(GkLineSegment(GkCartPoint(double(n), 0), GkCartPoint(double(n) + 1, 0)));
  }
  // A contour of the sketch made of new curves numbered from `first`.
  void contour(Sketch& s, int first, int count) {
    GkContour outer;
    for (int i = 0; i < count; ++i)
      outer.AddSegment(new GkLineSegment(GkCartPoint(first + i, 0), GkCartPoint(first + i + 1, 0)));
    s.model->AddContour(outer);
  }
  FakeModelObject* make() {
    objects.push_back(FakeModelObject::Make(nextId++));
    return objects.back().get();
  }

  std::map<std::pair<int, int>, TwoProjectionsAnswer> answers;
  std::deque<Sketch> sketches;
  std::vector<CountedPtr<FakeModelObject>> objects;
  uint32_t nextId = 7000;
};

inline std::shared_ptr<const GkCurve3D> space(double x0, double y0, double x1, double y1) {
  return std::make_shared<GkLineSegment3D>(GkCartPoint3D(x0, y0, 0), GkCartPoint3D(x1, y1, 0));
}

}  // namespace legacytest
