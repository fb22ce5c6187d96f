// A model for the offset curve's tests: path sources, points, curves, faces
// and surfaces as fake model objects with the parts they answer, kept alive
// by the fixture; the kernel and core doubles are reset around each test.
#pragma once

#include "LegacyTestSupport.h"
#include "OffsetCurve3DDeprecated.h"

#include <tarven3d/core/BaseContour3D.h>
#include <tarven3d/core/FakeModel.h>
#include <tarven3d/core/Sources.h>
#include <tarven3d/core/WireFrame.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkOffsetWireFrameParams.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace legacytest {

class OffsetModel : public ::testing::Test {
 protected:
  using Ref = CompTrObject<IfSomething>;
  using Offset = OffsetCurve3DDeprecated;

  void SetUp() override { resetDoubles(); }
  void TearDown() override {
    curve.reset();
    objects.clear();
    resetDoubles();
    anyCurves.clear();
    kernelCurves.clear();
    faceParts.clear();
    faces.clear();
    surfaceParts.clear();
    surfaces.clear();
    live.ExpectBack();
  }
  static void resetDoubles() {
    OffsetWireFrameDouble::Reset();
    t3d::path::SetBuildCode(0);
    t3d::path::BuildLog().clear();
    m3dutil::ClearSelfIntersectionCode();
  }

  // A model object stored by its IfRefObject part.
  FakeModelObject* object() {
    objects.push_back(FakeModelObject::Make(700 + uint32_t(objects.size())));
    refs.emplace_back();
    objects.back()->Answer(coreid::RefObject, &refs.back());
    return objects.back().get();
  }
  FakeModelObject* point(const GkCartPoint3D& at) {
    FakeModelObject* o = object();
    points.push_back(IfPointObject{at});
    o->Answer(coreid::PointObject, &points.back());
    return o;
  }
  FakeModelObject* curveObject(const GkCurve3D& kernelCurve) {
    FakeModelObject* o = object();
    kernelCurves.emplace_back(kernelCurve.Duplicate());
    anyCurves.emplace_back(kernelCurves.back().get());
    o->Answer(coreid::AnyCurve, static_cast<IfAnyCurve*>(&anyCurves.back()));
    return o;
  }
  // A plane answering 2015, and 2017 with a face on it when `withFace`.
  FakeModelObject* plane(const GkPlacement3D& placement, bool withFace, bool sameSense = true) {
    FakeModelObject* o = object();
    auto* surface = new GkPlane(placement);
    surface->AddRef();
    surfaces.emplace_back(surface);
    surfaceParts.push_back(IfSurfaceFace{surface, sameSense});
    o->Answer(coreid::SurfaceFace, &surfaceParts.back());
    if (withFace) {
      auto* face = new GkFace(surface->Duplicate(), sameSense);
      face->AddRef();
      faces.emplace_back(face);
      faceParts.push_back(IfPartFace{face});
      o->Answer(coreid::PartFace, &faceParts.back());
    }
    return o;
  }
  // Appends a path source along the curve.
  FakeModelObject* source(const GkCurve3D& piece) {
    FakeModelObject* o = curveObject(piece);
    curve->GetPathData(false).Refs().Add(Ref(o, &own));
    return o;
  }
  FakeModelObject* source(const GkCartPoint3D& from, const GkCartPoint3D& to) {
    return source(GkLineSegment3D(from, to));
  }
  // The edges of the result, as the object shows them.
  const GkWireFrame* shown() const {
    return curve->GetResult() && !curve->GetResult()->Empty() ? &curve->GetResult()->GetWireFrame() : nullptr;
  }
  std::vector<unsigned int> errors() const {
    std::vector<unsigned int> codes;
    for (const auto& e : curve->RecordedErrors())
      codes.push_back(e.error.code);
    return codes;
  }

  struct ReleaseItem {
    void operator()(GkRefItem* item) const { item->Release(); }
  };

  LiveCounts live;
  IfComponent own{1};
  IfUniqueName names{20};
  std::deque<IfRefObject> refs;
  std::deque<IfPointObject> points;
  std::deque<std::unique_ptr<GkCurve3D>> kernelCurves;
  std::deque<FakeAnyCurve> anyCurves;
  std::deque<std::unique_ptr<GkRefItem, ReleaseItem>> surfaces;
  std::deque<IfSurfaceFace> surfaceParts;
  std::deque<std::unique_ptr<GkRefItem, ReleaseItem>> faces;
  std::deque<IfPartFace> faceParts;
  std::vector<CountedPtr<FakeModelObject>> objects;
  CountedPtr<Offset> curve{new Offset(&names)};
};

}  // namespace legacytest
