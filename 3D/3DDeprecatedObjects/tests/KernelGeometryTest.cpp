// The legacy curves over geometry the kernel computes itself: a cylinder read
// from ACIS text, outlined as a view sees it, and a line of that outline
// offset. No kernel or core answer is scripted here; the results are checked
// against where the cylinder is.
#include "OffsetTestSupport.h"
#include "OutLineCurveDeprecated.h"

#include <gmk/GkModel.h>
#include <gmk/GkSolid.h>
#include <gmk/GmkExchange.h>
#include <gmk/Math.h>
#include <gmk/testing/AcisSamples.h>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace legacytest;

constexpr double kPi = 3.14159265358979323846;

// A cylinder of radius 1.5 about the line x = 4, y = 1, from z = 0 to z = 5:
// a side face on a cone surface bounded by two circles, a top and a bottom
// plane.
const std::string kCylinder = gmk::testing::CylinderSatAt(4, 1, 1.5, 5);

struct Line {
  GkCartPoint3D from, to;
};

class KernelGeometry : public OffsetModel {
 protected:
  void TearDown() override {
    Math::SetMultithreaded(false);
    OffsetModel::TearDown();
  }

  // The cylinder's faces as model objects of the component `part`, each
  // answering its surface as the 3D core answers for a face of a body.
  std::vector<FakeModelObject*> cylinderFaces() {
    std::vector<FakeModelObject*> made;
    GkModel model(0);
    const std::string sat = kCylinder;
    gmk::GMKExchangeBuffer buffer;
    buffer.data = const_cast<char*>(sat.data());
    buffer.size = sat.size();
    EXPECT_EQ(gmk::ImportFromBuffer(model, buffer, gkmefACIS, nullptr, nullptr), 0);
    std::vector<const GkItem*> items;
    model.GetItems(items);
    const auto* solid = items.size() == 1 ? dynamic_cast<const GkSolid*>(items[0]) : nullptr;
    EXPECT_NE(solid, nullptr);
    if (!solid)
      return made;
    RPArray<GkFace> bodyFaces;
    solid->GetFaces(bodyFaces);
    for (const GkFace* face : bodyFaces) {
      GkSurface* surface = face->GetSurface()->Duplicate();
      surface->AddRef();
      surfaces.emplace_back(surface);
      surfaceParts.push_back(IfSurfaceFace{surface, face->IsSameSense()});
      FakeModelObject* o = object();
      o->Answer(coreid::SurfaceFace, &surfaceParts.back());
      made.push_back(o);
    }
    return made;
  }

  // An outline of every face of the cylinder, seen along x.
  CountedPtr<OutLineCurveDeprecated> outlineOfTheCylinder() {
    CountedPtr<OutLineCurveDeprecated> outline(new OutLineCurveDeprecated(nullptr));
    CVector3DParamFixed alongX(GkVector3D(1, 0, 0));
    outline->SetVectorParam(&alongX, nullptr);
    for (FakeModelObject* face : cylinderFaces()) {
      bool added = false;
      EXPECT_TRUE(outline->AddOrDeleteSource(Ref(face, &part, &assembly), added));
      EXPECT_TRUE(added);
    }
    return outline;
  }

  // The segments of a curve, from its contour or as it is.
  static std::vector<Line> linesOf(const GkCurve3D& curve) {
    std::vector<Line> lines;
    if (const auto* contour = dynamic_cast<const GkContour3D*>(&curve)) {
      for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i)
        lines.push_back({contour->GetSegment(i)->StartPoint(), contour->GetSegment(i)->EndPoint()});
    } else {
      lines.push_back({curve.StartPoint(), curve.EndPoint()});
    }
    return lines;
  }

  IfComponent part{2};
  IfComponent assembly{3};
};

struct OutlineCase {
  const char* name;
  bool placed;   // the cylinder's component turned a quarter about z and lifted by 7
  bool threads;  // the kernel may use several threads
  double x;      // where both outline lines run
  double y[2];   // the lines' sides, the smaller first
  double z[2];   // their ends
};

void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

class KernelOutline : public KernelGeometry, public ::testing::WithParamInterface<OutlineCase> {};

// Seen along x, the side of a cylinder shows as two lines along its axis, one
// radius either side of it; the planes at its ends show none.
TEST_P(KernelOutline, IsTwoLinesARadiusEitherSideOfTheAxis) {
  const OutlineCase& c = GetParam();
  if (c.placed) {
    GkMatrix3D place;
    place.Rotate(2, kPi / 2);
    place.Move(0, 0, 7);
    assembly.SetMatrix(&part, place);
  }
  CountedPtr<OutLineCurveDeprecated> outline = outlineOfTheCylinder();
  ASSERT_EQ(outline->GetSourcesCount(), 3u);
  const int threads = omp_get_max_threads();
  omp_set_num_threads(4);
  Math::SetMultithreaded(c.threads);
  GkCurve3D* made = outline->MakeCurve(assembly);
  omp_set_num_threads(threads);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(outline->RecordedErrors().empty());
  EXPECT_EQ(outline->GetContours().size(), 2u) << "two lines apart: two contours";
  std::vector<Line> lines = linesOf(*made);
  made->Release();
  ASSERT_EQ(lines.size(), 2u);
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.from.y < b.from.y; });
  for (std::size_t i = 0; i < 2; ++i) {
    const Line& line = lines[i];
    for (const GkCartPoint3D& p : {line.from, line.to}) {
      EXPECT_NEAR(p.x, c.x, 1e-9) << i;
      EXPECT_NEAR(p.y, c.y[i], 1e-9) << i;
    }
    EXPECT_NEAR(std::min(line.from.z, line.to.z), c.z[0], 1e-9) << i;
    EXPECT_NEAR(std::max(line.from.z, line.to.z), c.z[1], 1e-9) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cylinder, KernelOutline,
    ::testing::Values(OutlineCase{"InItsOwnPlace", false, false, 4, {-0.5, 2.5}, {0, 5}},
                      // The axis turned to x = -1, y = 4.
                      OutlineCase{"PlacedInAnAssemblyOnThreads", true, true, -1, {2.5, 5.5}, {7, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

// One line of the outline, the one at y = 2.5, as the path of a space offset:
// shifted by 2 towards a point in x and turned a quarter about the line, it
// runs at y = 4.5 over the line's whole length.
TEST_F(KernelGeometry, AnOutlineLineOffsetLiesAtItsDistanceAndTurn) {
  CountedPtr<OutLineCurveDeprecated> outline = outlineOfTheCylinder();
  outline->BuildContours();
  ASSERT_EQ(outline->GetContours().size(), 2u);
  const GkCurve3D* second = outline->GetContours()[1].first;
  ASSERT_NE(second, nullptr);
  const std::size_t away = second->StartPoint().y < 0 ? 1 : 0;
  outline->SetExcludedContours(SArray<unsigned int>{unsigned(away)});
  PartRebuildResult rebuilt;
  rebuilt.component = &assembly;
  outline->Rebuild(rebuilt);
  ASSERT_NE(outline->GetMathCurve(), nullptr);
  const std::vector<Line> path = linesOf(*outline->GetMathCurve());
  ASSERT_EQ(path.size(), 1u);
  ASSERT_NEAR(path[0].from.y, 2.5, 1e-9);

  curve->SetVersionContainer(versions(0x1A000000));
  auto* outlineObject = static_cast<IfSomething*>(outline->QueryInterfaceCast(0));
  curve->GetPathData(false).Refs().Add(Ref(outlineObject, &assembly));
  // Across the path at its start, towards +x.
  curve->SetDirObj(Ref(point({9, 2.5, path[0].from.z}), &assembly));
  curve->SetOffsetDist(2);
  curve->SetOffsetAngle(90);
  ASSERT_TRUE(curve->RebuildObject(assembly));
  EXPECT_TRUE(errors().empty());
  const CountedPtr<const GkCurve3D> made = curve->GetMathCurve();
  ASSERT_NE(made.get(), nullptr);
  const std::vector<Line> offset = linesOf(*made);
  ASSERT_EQ(offset.size(), 1u);
  // The line runs up the cylinder (z grows), so a quarter turn about it
  // takes +x to +y.
  ASSERT_LT(path[0].from.z, path[0].to.z);
  EXPECT_TRUE(offset[0].from.IsEqual({4, 4.5, 0}, 1e-9))
      << offset[0].from.x << " " << offset[0].from.y << " " << offset[0].from.z;
  EXPECT_TRUE(offset[0].to.IsEqual({4, 4.5, 5}, 1e-9))
      << offset[0].to.x << " " << offset[0].to.y << " " << offset[0].to.z;
}

}  // namespace
