// Faces for the crossing tests: model objects on planes (face i spans
// x from 100 i to 100 i + 10 at z = 0) whose intersections a test scripts
// per pair of face numbers.
#pragma once

#include "LegacyTestSupport.h"

#include <tarven3d/core/FakeModel.h>
#include <tarven3d/core/Sources.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkIntersectionCurve.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace legacytest {

using Curves = std::vector<std::shared_ptr<const GkCurve3D>>;

inline std::shared_ptr<const GkCurve3D> seg(double x0, double y0, double x1, double y1) {
  return std::make_shared<GkLineSegment3D>(GkCartPoint3D(x0, y0, 0), GkCartPoint3D(x1, y1, 0));
}

// A curved surface: only its box.
class BoxSurface : public GkSurface {
 public:
  explicit BoxSurface(const GkCube& box) : m_box(box) {}
  GkSurface* Duplicate() const override { return new BoxSurface(m_box); }
  void Transform(const GkMatrix3D& matrix) override {
    GkCube moved;
    for (int i = 0; i < 8; ++i) {
      GkCartPoint3D p = m_box.GetVertex(i);
      matrix.Transform(p);
      moved.Include(p);
    }
    m_box = moved;
  }
  void GetGabarit(GkCube& cube) const override { cube.Include(m_box); }

 private:
  GkCube m_box;
};

// The number of the face whose box that is.
inline int FaceNumber(const GkCube& box) { return int(std::lround(box.min.x / 100.0)); }

class FaceWorld {
 public:
  FaceWorld() {
    IntersectionCurveDouble::Reset();
    IntersectionCurveDouble::SetScript([this](const IntersectionCall& call) {
      const auto at = crossings.find({FaceNumber(call.boxOne), FaceNumber(call.boxTwo)});
      return at == crossings.end() ? Curves() : at->second;
    });
  }
  FaceWorld(const FaceWorld&) = delete;
  FaceWorld& operator=(const FaceWorld&) = delete;
  ~FaceWorld() {
    IntersectionCurveDouble::Reset();
    objects.clear();
    for (GkRefItem* item : held)
      item->Release();
  }

  static GkPlane* square(int number) {
    auto* plane = new GkPlane(GkPlacement3D(GkCartPoint3D(100.0 * number, 0, 0), GkVector3D(0, 0, 1)));
    GkCube box;
    box.Include(GkCartPoint3D(100.0 * number, 0, 0));
    box.Include(GkCartPoint3D(100.0 * number + 10, 10, 0));
    plane->IncludeCube(box);
    return plane;
  }

  // A part face (2015 and 2017) on face number's plane; without a kernel
  // face when `kernelFace` is false.
  FakeModelObject* face(int number, bool kernelFace = true) {
    FakeModelObject* object = surfaceObject(square(number));
    GkFace* kernel = nullptr;
    if (kernelFace) {
      kernel = new GkFace(surfaces.back().surface->Duplicate(), true);
      kernel->AddRef();
      held.push_back(kernel);
    }
    parts.push_back(IfPartFace{kernel});
    object->Answer(coreid::PartFace, &parts.back());
    return object;
  }
  // An object answering only 2015 with the surface.
  FakeModelObject* surfaceObject(GkSurface* surface) {
    surface->AddRef();
    held.push_back(surface);
    surfaces.push_back(IfSurfaceFace{surface});
    FakeModelObject* object = make();
    object->Answer(coreid::SurfaceFace, &surfaces.back());
    return object;
  }
  // A construction plane: an unbounded plane through face number's corner.
  FakeModelObject* cplane(int number) {
    auto* plane = new GkPlane(GkPlacement3D(GkCartPoint3D(100.0 * number, 0, 0), GkVector3D(0, 1, 0)));
    FakeModelObject* object = surfaceObject(plane);
    cplanes.push_back(IfCPlane{});
    object->Answer(coreid::CPlane, &cplanes.back());
    return object;
  }
  FakeModelObject* make() {
    objects.push_back(FakeModelObject::Make(nextId++));
    return objects.back().get();
  }

  std::map<std::pair<int, int>, Curves> crossings;
  std::vector<CountedPtr<FakeModelObject>> objects;
  std::vector<GkRefItem*> held;
  std::deque<IfSurfaceFace> surfaces;
  std::deque<IfPartFace> parts;
  std::deque<IfCPlane> cplanes;
  uint32_t nextId = 5000;
};

}  // namespace legacytest
