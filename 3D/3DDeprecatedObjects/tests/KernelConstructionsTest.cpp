// Each legacy curve kind rebuilt through the 3D core's stand-in over
// geometry the kernel computes itself: no kernel answer is scripted, and the
// result's geometry is checked against where it must lie.
#include "Curve2ProjectionDeprecated.h"
#include "CurveCrossingDeprecated.h"
#include "LegacyStream.h"
#include "OffsetTestSupport.h"
#include "ProjectionCurveDeprecated.h"

#include <tarven3d/core/Sketch.h>
#include <tarven3d/core/VectorParam.h>
#include <tarven3d/core/WireFrame.h>

#include <gmk/GkCurveByTwoProjections.h>
#include <gmk/GkIntersectionCurve.h>
#include <gmk/GkLine.h>
#include <gmk/GkProjection.h>
#include <gmk/Math.h>
#include <gmk/testing/AcisSamples.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace legacytest;

constexpr double kPi = 3.14159265358979323846;

// Adds to OffsetModel the faces these tests need as model objects, and helpers to check results:
// leaves flattens a contour, everyPoint samples a curve. The three doubles are reset before and
// after each test, so nothing scripted or recorded elsewhere mixes with the kernel's own answers
// here.
class KernelConstructions : public OffsetModel {
 protected:
  void SetUp() override {
    OffsetModel::SetUp();
    ProjectionDouble::Reset();
    IntersectionCurveDouble::Reset();
    CurveByTwoProjectionsDouble::Reset();
  }
  void TearDown() override {
    // What this class holds has to go before the base's TearDown; the sketches would otherwise
    // live until the fixture is destroyed.
    sketches.clear();
    // The calls recorded hold copies of what they were given.
    ProjectionDouble::Reset();
    IntersectionCurveDouble::Reset();
    CurveByTwoProjectionsDouble::Reset();
    OffsetModel::TearDown();
  }

  // A face of the cylinder of radius 2 about the z axis from z = 0 to 3 (its
  // side when `side`, else its top) as a part face answering its surface.
  FakeModelObject* cylinderFace(bool side) {
    FakeModelObject* made = nullptr;
    for (GkFace* face : gmk::testing::FacesOf(gmk::testing::CylinderSat())) {
      GkCube box;
      face->GetGabarit(box);
      // Only the side spans a height, 3 from z = 0 to 3. The end planes are flat, and their lower
      // z tells them apart: 3 for the top, 0 for the bottom.
      const bool isSide = box.max.z - box.min.z > 1;
      // Each face comes with a reference: the first match hands it on to faceObject, and the
      // others are released, those after the match included. With no match the result stays null.
      if (made || isSide != side || (!side && box.min.z < 1))
        face->Release();
      else
        made = faceObject(face);
    }
    return made;
  }
  // A part face on the kernel face (its reference taken over).
  FakeModelObject* faceObject(GkFace* face) {
    FakeModelObject* o = object();
    // No AddRef here: the caller's reference becomes the one held in faces.
    faces.emplace_back(face);
    faceParts.push_back(IfPartFace{face});
    // Answer is given the address of the stored element, so the elements must stay where they are
    // as the list grows.
    o->Answer(coreid::PartFace, &faceParts.back());
    GkSurface* surface = face->GetSurface()->Duplicate();
    // The object answers with a duplicate of the surface; the reference taken here is the one that
    // surfaces holds for it.
    surface->AddRef();
    surfaces.emplace_back(surface);
    surfaceParts.push_back(IfSurfaceFace{surface, face->IsSameSense()});
    o->Answer(coreid::SurfaceFace, &surfaceParts.back());
    return o;
  }
  // A square face of the plane through `origin` with that normal, 20 either side.
  FakeModelObject* square(const GkCartPoint3D& origin, const GkVector3D& normal) {
    auto* plane = new GkPlane(GkPlacement3D(origin, normal));
    GkCube box;
    box.Include(origin - GkVector3D(20, 20, 20));
    box.Include(origin + GkVector3D(20, 20, 20));
    plane->IncludeCube(box);
    auto* face = new GkFace(plane, true);
    // faceObject takes over a reference, so a fresh face needs one first.
    face->AddRef();
    return faceObject(face);
  }
  ReferenceContainer refs(std::initializer_list<FakeModelObject*> list) {
    ReferenceContainer container;
    for (FakeModelObject* o : list)
      container.Add(Ref(o, &own, &own));
    return container;
  }
  // The curves of a result contour, down through contours of contours.
  static void leaves(const GkCurve3D& curve, std::vector<const GkCurve3D*>& out) {
    // A contour may hold contours, so the walk recurses and keeps the segments in order. The
    // pointers collected belong to the curve passed in and are good only until it is released.
    if (const auto* contour = dynamic_cast<const GkContour3D*>(&curve)) {
      for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i)
        leaves(*contour->GetSegment(i), out);
      return;
    }
    out.push_back(&curve);
  }
  static void everyPoint(const GkCurve3D& curve, const std::function<void(const GkCartPoint3D&)>& check) {
    for (int i = 0; i <= 32; ++i)
      check(curve.PointOn(curve.GetTMin() + (curve.GetTMax() - curve.GetTMin()) * i / 32));
  }

  // A deque, because adding a sketch at the end leaves references to earlier ones valid; a test
  // holds one to the first sketch while it adds the second.
  std::deque<SketchModel> sketches;
};

TEST_F(KernelConstructions, AProjectionCurveLiesWhereTheCurveFallsOnTheFaces) {
  struct Case {
    const char* name;
    std::function<FakeModelObject*()> face;
    std::function<GkCurve3D*()> source;
    // Empty means that no direction is set and the projection keeps the type it was constructed
    // with, by nearest points in the case below.
    std::optional<GkVector3D> direction;
    std::function<void(const GkCurve3D&)> check;
  };
  const Case cases[] = {
      {"a segment straight down onto a plane", [&] { return square({0, 0, 0}, {0, 0, 1}); },
       [] { return new GkLineSegment3D({0, 0, 5}, {10, 4, 8}); }, GkVector3D(0, 0, -1),
       [](const GkCurve3D& c) {
         ASSERT_NE(dynamic_cast<const GkLineSegment3D*>(&c), nullptr);
         EXPECT_TRUE(c.StartPoint().IsEqual({0, 0, 0}, 1e-9));
         EXPECT_TRUE(c.EndPoint().IsEqual({10, 4, 0}, 1e-9));
       }},
      {"a segment aslant onto a plane", [&] { return square({0, 0, 0}, {0, 0, 1}); },
       [] { return new GkLineSegment3D({0, 0, 5}, {10, 4, 8}); }, GkVector3D(1, 0, -1),
       [](const GkCurve3D& c) {
         // Each point moves along (1, 0, -1) until z is 0, so x grows by the height: (0, 0, 5)
         // lands at x = 5 and (10, 4, 8) at x = 18.
         EXPECT_TRUE(c.StartPoint().IsEqual({5, 0, 0}, 1e-9));
         EXPECT_TRUE(c.EndPoint().IsEqual({18, 4, 0}, 1e-9));
       }},
      {"a circle round the cylinder to its nearest points", [&] { return cylinderFace(true); },
       [] { return new GkArc3D(GkPlacement3D({0, 0, 1.5}, {0, 0, 1}), 5, 5, 2 * kPi); }, std::nullopt,
       [](const GkCurve3D& c) {
         // The nearest point of the cylinder lies towards the axis at the same height, so radius 5
         // shrinks to 2 and z stays 1.5.
         everyPoint(c, [](const GkCartPoint3D& p) {
           EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-5);
           EXPECT_NEAR(p.z, 1.5, 1e-6);
         });
       }},
  };
  for (const Case& c : cases) {
    FakeModelObject* face = c.face();
    ASSERT_NE(face, nullptr) << c.name;
    CountedPtr<ProjectionCurveDeprecated> projection(new ProjectionCurveDeprecated(nullptr));
    projection->Init(refs({face}), refs({curveObject(*std::unique_ptr<GkCurve3D>(c.source()))}));
    CVector3DParamFixed direction(c.direction.value_or(GkVector3D(0, 0, 1)));
    if (c.direction) {
      projection->SetProjectionType(pct_ByDirection);
      projection->SetVectorParam(&direction, nullptr);
    }
    GkCurve3D* made = projection->MakeCurve(own);
    ASSERT_NE(made, nullptr) << c.name;
    EXPECT_TRUE(projection->RecordedErrors().empty()) << c.name;
    std::vector<const GkCurve3D*> pieces;
    leaves(*made, pieces);
    ASSERT_EQ(pieces.size(), 1u) << c.name;
    c.check(*pieces[0]);
    made->Release();
  }
}

// A segment projected along -y onto a whole cylinder of radius 3 with a
// window from 60 to 120 degrees round: the near side, the far side seen
// through the window, the near side again, each on the cylinder.
TEST_F(KernelConstructions, AProjectionCurveThroughAWindowIsCutWhereItJumps) {
  const std::vector<GkFace*> found = gmk::testing::FacesOf(gmk::testing::WindowedCylinderSat(3, 6, kPi / 3, 2 * kPi / 3, 2, 4));
  ASSERT_EQ(found.size(), 1u);
  FakeModelObject* face = faceObject(found[0]);
  CountedPtr<ProjectionCurveDeprecated> projection(new ProjectionCurveDeprecated(nullptr));
  projection->Init(refs({face}), refs({curveObject(GkLineSegment3D({-2.8, 6, 3}, {2.8, 6, 3}))}));
  CVector3DParamFixed direction(GkVector3D(0, -1, 0));
  projection->SetProjectionType(pct_ByDirection);
  projection->SetVectorParam(&direction, nullptr);
  GkCurve3D* made = projection->MakeCurve(own);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(projection->RecordedErrors().empty());
  std::vector<const GkCurve3D*> pieces;
  leaves(*made, pieces);
  // On the circle of radius 3, x = ±2.8 gives y ≈ 1.077, and the window's edges at 60 and 120
  // degrees give x = ±1.5, y ≈ 2.598. Between those edges the line passes through the window and
  // lands on the far side, at negative y, hence three pieces with a jump at each edge.
  const double nearY = std::sqrt(9 - 2.8 * 2.8), edgeY = 1.5 * std::sqrt(3.0);
  const std::pair<GkCartPoint3D, GkCartPoint3D> expected[] = {
      {{-2.8, nearY, 3}, {-1.5, edgeY, 3}}, {{-1.5, -edgeY, 3}, {1.5, -edgeY, 3}}, {{1.5, edgeY, 3}, {2.8, nearY, 3}}};
  ASSERT_EQ(pieces.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(pieces[i]->StartPoint().IsEqual(expected[i].first, 1e-6)) << "piece " << i;
    EXPECT_TRUE(pieces[i]->EndPoint().IsEqual(expected[i].second, 1e-6)) << "piece " << i;
    double worst = 0;
    // The ends alone would miss a piece that strays between them, so 2001 points are measured and
    // the largest distance from the cylinder is kept.
    for (int k = 0; k <= 2000; ++k) {
      const double t = pieces[i]->GetTMin() + (pieces[i]->GetTMax() - pieces[i]->GetTMin()) * k / 2000;
      const GkCartPoint3D p = pieces[i]->PointOn(t);
      worst = std::max(worst, std::fabs(std::hypot(p.x, p.y) - 3));
    }
    EXPECT_LE(worst, Math::metricEpsilon) << "piece " << i << " leaves the cylinder";
  }
  made->Release();
}

TEST_F(KernelConstructions, ACurveCrossingOfACylinderAndAPlaneIsTheirCircle) {
  struct Case {
    const char* name;
    GkVector3D normal;
    double semiMajor;
  };
  // A plane tilted by 30 degrees cuts a cylinder of radius 2 in an ellipse with half axes 2 and 2
  // / cos 30° ≈ 2.309. It rises and falls by 2 · tan 30° ≈ 1.155 about z = 1.5, so it stays within
  // the side from 0 to 3 and comes out as one closed piece.
  for (const Case& c : {Case{"across the axis", {0, 0, 1}, 2},
                        Case{"at 30 degrees", {std::sin(kPi / 6), 0, std::cos(kPi / 6)}, 2 / std::cos(kPi / 6)}}) {
    CountedPtr<CurveCrossingDeprecated> crossing(new CurveCrossingDeprecated(nullptr));
    crossing->GetOne().Add(Ref(cylinderFace(true), &own));
    crossing->GetTwo().Add(Ref(square({0, 0, 1.5}, c.normal), &own));
    GkCurve3D* made = crossing->MakeCurve(own);
    ASSERT_NE(made, nullptr) << c.name;
    EXPECT_TRUE(crossing->RecordedErrors().empty()) << c.name;
    std::vector<const GkCurve3D*> pieces;
    leaves(*made, pieces);
    ASSERT_EQ(pieces.size(), 1u) << c.name;
    const auto* arc = dynamic_cast<const GkArc3D*>(pieces[0]);
    ASSERT_NE(arc, nullptr) << c.name;
    EXPECT_NEAR(std::max(arc->GetRadius1(), arc->GetRadius2()), c.semiMajor, 1e-9) << c.name;
    everyPoint(*arc, [&](const GkCartPoint3D& p) {
      EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-9) << c.name;
      // The normal has length 1, so the dot product is the distance from the plane.
      EXPECT_NEAR(c.normal.Dot(p - GkCartPoint3D(0, 0, 1.5)), 0, 1e-9) << c.name;
    });
    EXPECT_EQ(crossing->GetCurveArrayNames().Count(), 1u) << c.name;
    made->Release();
  }
}

TEST_F(KernelConstructions, ACurveByTwoProjectionsIsTheSpaceCurveOfBothViews) {
  sketches.emplace_back(9000, GkPlacement3D());
  SketchModel& top = sketches.back();
  // This sketch is spanned by x and z: its point (10, 3) means x = 10, z = 3. Together with (10,
  // 5) of the sketch in the xy plane that gives the end (10, 5, 3).
  sketches.emplace_back(9100, GkPlacement3D(GkCartPoint3D(), GkVector3D(1, 0, 0), GkVector3D(0, 0, 1)));
  SketchModel& front = sketches.back();
  CountedPtr<Curve2ProjectionDeprecated> curve2(new Curve2ProjectionDeprecated(nullptr));
  curve2->GetOne().Add(Ref(top.AddCurve(GkLineSegment({0, 0}, {10, 5})), &own));
  curve2->GetTwo().Add(Ref(front.AddCurve(GkLineSegment({0, 0}, {10, 3})), &own));
  GkCurve3D* made = curve2->MakeCurve(own);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(curve2->RecordedErrors().empty());
  std::vector<const GkCurve3D*> pieces;
  leaves(*made, pieces);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NE(dynamic_cast<const GkLineSegment3D*>(pieces[0]), nullptr);
  EXPECT_TRUE(pieces[0]->StartPoint().IsEqual({0, 0, 0}, 1e-9));
  EXPECT_TRUE(pieces[0]->EndPoint().IsEqual({10, 5, 3}, 1e-9));
  made->Release();
  // Views that share no span along the common axis: the kernel's 124.
  CountedPtr<Curve2ProjectionDeprecated> apart(new Curve2ProjectionDeprecated(nullptr));
  apart->GetOne().Add(Ref(top.AddCurve(GkLineSegment({0, 0}, {10, 5})), &own));
  // Along x one view covers 0 to 10 and the other 20 to 30, so no curve can match both.
  apart->GetTwo().Add(Ref(front.AddCurve(GkLineSegment({20, 0}, {30, 3})), &own));
  EXPECT_EQ(apart->MakeCurve(own), nullptr);
  ASSERT_EQ(apart->RecordedErrors().size(), 1u);
  EXPECT_EQ(apart->RecordedErrors()[0].error.code, 124u);
}

TEST_F(KernelConstructions, AnOffsetCurveAlongAnArcKeepsItsCentre) {
  curve->SetVersionContainer(versions(0x1A000000));
  const GkArc3D quarter(GkPlacement3D(GkCartPoint3D(), GkVector3D(0, 0, 1)), 5, 5, kPi / 2);
  curve->GetPathData(false).Refs().Add(Ref(curveObject(quarter), &own));
  // Outwards from the arc's start (5, 0, 0).
  curve->SetDirObj(Ref(point({9, 0, 0}), &own));
  // Outwards the distance adds to the radius, 5 + 2 = 7, about the same centre; inwards it would
  // come to 3.
  curve->SetOffsetDist(2);
  curve->SetOffsetAngle(0);
  ASSERT_TRUE(curve->RebuildObject(own));
  EXPECT_TRUE(errors().empty());
  ASSERT_NE(shown(), nullptr);
  ASSERT_EQ(shown()->EdgeCount(), 1u);
  const auto* arc = dynamic_cast<const GkArc3D*>(shown()->GetEdge(0).curve.get());
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->GetRadius1(), 7, 1e-12);
  EXPECT_TRUE(arc->GetCenter().IsEqual({0, 0, 0}, 1e-12));
  EXPECT_TRUE(arc->StartPoint().IsEqual({7, 0, 0}, 1e-9));
  EXPECT_TRUE(arc->EndPoint().IsEqual({0, 7, 0}, 1e-9));
}

TEST_F(KernelConstructions, AnOffsetCurveAcrossACylinderFaceStaysOnIt) {
  curve->SetVersionContainer(versions(0x1A000000));
  const GkArc3D ring(GkPlacement3D(GkCartPoint3D(0, 0, 1), GkVector3D(0, 0, 1)), 2, 2, 2 * kPi);
  curve->GetPathData(false).Refs().Add(Ref(curveObject(ring), &own));
  FakeModelObject* side = cylinderFace(true);
  ASSERT_NE(side, nullptr);
  curve->SetOnFace(true);
  // The two checks judge against what is already set: the face against the path added above, then
  // a path against the face set in between. That is why the path goes in first.
  ASSERT_TRUE(curve->IsSuitableDirObj(Ref(side, &own), true)) << "the ring lies on the face";
  curve->SetDirObj(Ref(side, &own));
  ASSERT_TRUE(curve->IsSuitableObj(Ref(curveObject(ring), &own))) << "a curve on the face is a suitable path";
  // A distance of 1 measured up the face takes the ring from z = 1 to z = 2, still below the
  // face's top at 3.
  curve->SetOffsetDist(1);
  ASSERT_TRUE(curve->RebuildObject(own));
  EXPECT_TRUE(errors().empty());
  ASSERT_NE(shown(), nullptr);
  ASSERT_EQ(shown()->EdgeCount(), 1u);
  // Across the face from a ring running counter-clockwise about z: up.
  everyPoint(*shown()->GetEdge(0).curve, [](const GkCartPoint3D& p) {
    EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-5);
    EXPECT_NEAR(p.z, 2, 1e-5);
  });
  // The line runs at 2.5 from the axis, half a unit off the cylinder of radius 2, so it is refused
  // as a path.
  EXPECT_FALSE(curve->IsSuitableObj(Ref(curveObject(GkLineSegment3D({0, 2.5, 0}, {0, 2.5, 3})), &own)))
      << "a line beside the face";
}

}  // namespace
