// The constructions the legacy curves ask of the kernel, computed without a
// script: projections of curves onto faces, intersections of faces and
// surfaces, curves by two projections and offsets of wire frames, each
// checked against answers known by hand.
#include <gmk/GkArc.h>
#include <gmk/GkCurveByTwoProjections.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkIntersect.h>
#include <gmk/GkIntersectionCurve.h>
#include <gmk/GkLine.h>
#include <gmk/GkOffsetWireFrameParams.h>
#include <gmk/GkProjection.h>
#include <gmk/GkSolid.h>
#include <gmk/Math.h>
#include <gmk/testing/AcisSamples.h>
#include <gmk/testing/OffsetCheck.h>
#include <gmk/testing/PlanarPaths.h>

#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <cstddef>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <numeric>
#include <optional>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef QV_ADDRESS_SANITIZER
// The sanitizer's own count of the bytes it has handed out (not every
// compiler ships its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr double kPi = 3.14159265358979323846;

// The bytes of heap the process holds in use, as its allocator counts them.
long long heapInUse() {
#ifdef QV_ADDRESS_SANITIZER
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}
const double kCos30 = std::cos(kPi / 6);

// Items counted by the test: released at its end.
class Held {
 public:
  ~Held() {
    for (GkRefItem* item : m_items)
      item->Release();
  }
  template <class T>
  T* keep(T* item) {
    item->AddRef();
    m_items.push_back(item);
    return item;
  }
  // A face on the plane through `origin` with that normal, bounded to the
  // box of the two corners when they differ.
  GkFace* plane(const GkCartPoint3D& origin, const GkVector3D& normal, const GkCartPoint3D& lo = {},
                const GkCartPoint3D& hi = {}) {
    auto* surface = new GkPlane(GkPlacement3D(origin, normal));
    if (lo.DistanceTo(hi) > 0) {
      GkCube box;
      box.Include(lo);
      box.Include(hi);
      surface->IncludeCube(box);
    }
    return keep(new GkFace(surface, true));
  }
  std::vector<GkFace*> faces(const std::string& sat) {
    std::vector<GkFace*> out = gmk::testing::FacesOf(sat);
    for (GkFace* face : out)
      m_items.push_back(face);
    return out;
  }

 private:
  std::vector<GkRefItem*> m_items;
};

// The cylinder of radius 2 about the z axis from z = 0 to 3: its side face
// (the one on a cone surface).
GkFace* cylinderSide(Held& held) {
  for (GkFace* face : held.faces(gmk::testing::CylinderSat())) {
    GkCube box;
    face->GetGabarit(box);
    if (box.max.z - box.min.z > 1)
      return face;
  }
  return nullptr;
}

GkFace* cylinderTop(Held& held) {
  for (GkFace* face : held.faces(gmk::testing::CylinderSat())) {
    GkCube box;
    face->GetGabarit(box);
    if (box.min.z > 2.9)
      return face;
  }
  return nullptr;
}

bool near(const GkCartPoint3D& a, const GkCartPoint3D& b, double eps = 1e-9) { return a.DistanceTo(b) <= eps; }

// Every point of the curve at 33 steps passes the test.
void everyPoint(const GkCurve3D& curve, const std::function<void(const GkCartPoint3D&)>& check) {
  for (int i = 0; i <= 32; ++i)
    check(curve.PointOn(curve.GetTMin() + (curve.GetTMax() - curve.GetTMin()) * i / 32));
}

// How far the point is from the curve seen from above (along z).
double flatDistance(const GkCurve3D& curve, const GkCartPoint3D& p) {
  const auto d = [&](double t) {
    const GkCartPoint3D q = curve.PointOn(t);
    return std::hypot(q.x - p.x, q.y - p.y);
  };
  constexpr int kSamples = 400;
  const double t0 = curve.GetTMin(), t1 = curve.GetTMax(), step = (t1 - t0) / kSamples;
  int best = 0;
  for (int i = 1; i <= kSamples; ++i)
    if (d(t0 + step * i) < d(t0 + step * best))
      best = i;
  double a = std::max(t0, t0 + step * (best - 1)), b = std::min(t1, t0 + step * (best + 1));
  for (int k = 0; k < 100; ++k) {
    const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
    (d(m1) < d(m2) ? b : a) = d(m1) < d(m2) ? m2 : m1;
  }
  return d((a + b) / 2);
}

int project(const GkCurve3D& curve, std::vector<GkFace*> faces, const GkVector3D* direction, bool truncate,
            IFC_Array<GkCurve3D>& pieces) {
  RPArray<GkFace> list;
  for (GkFace* face : faces)
    list.Add(face);
  return ProjectionCurve(curve, list, direction, true, truncate, GkSNameMaker(1), pieces, nullptr);
}

class Constructions : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectionDouble::Reset();
    IntersectionCurveDouble::Reset();
    CurveByTwoProjectionsDouble::Reset();
    OffsetWireFrameDouble::Reset();
    SilhouetteDouble::Reset();
  }
  void TearDown() override { SetUp(); }
};

// ------------------------------------------------------------ projections

struct SegmentCase {
  const char* name;
  GkCartPoint3D from, to;
  std::optional<GkVector3D> direction;
  GkCartPoint3D expectedFrom, expectedTo;
};

TEST_F(Constructions, SegmentsProjectOntoAPlaneAsSegments) {
  const SegmentCase cases[] = {
      {"straight down", {0, 0, 5}, {10, 4, 8}, GkVector3D(0, 0, -1), {0, 0, 0}, {10, 4, 0}},
      {"slanting", {0, 0, 5}, {10, 4, 8}, GkVector3D(1, 0, -1), {5, 0, 0}, {18, 4, 0}},
      {"to the nearest points", {0, 0, 5}, {10, 4, 8}, std::nullopt, {0, 0, 0}, {10, 4, 0}},
      {"from below, along the direction's line", {1, 1, -2}, {3, 1, -2}, GkVector3D(0, 0, -1), {1, 1, 0}, {3, 1, 0}},
  };
  for (const SegmentCase& c : cases) {
    Held held;
    GkFace* ground = held.plane({0, 0, 0}, {0, 0, 1});
    IFC_Array<GkCurve3D> pieces;
    const GkVector3D* direction = c.direction ? &*c.direction : nullptr;
    ASSERT_EQ(project(GkLineSegment3D(c.from, c.to), {ground}, direction, true, pieces), 0) << c.name;
    ASSERT_EQ(pieces.Count(), 1u) << c.name;
    const auto* segment = dynamic_cast<const GkLineSegment3D*>(pieces[0]);
    ASSERT_NE(segment, nullptr) << c.name << ": a segment stays a segment";
    EXPECT_TRUE(near(segment->GetP1(), c.expectedFrom)) << c.name;
    EXPECT_TRUE(near(segment->GetP2(), c.expectedTo)) << c.name;
  }
}

TEST_F(Constructions, EveryCurveKindProjectsOntoAPlaneAsItsOwnKind) {
  struct Case {
    const char* name;
    std::function<GkCurve3D*()> curve;
    std::function<bool(const GkCurve3D&)> kind;
    std::size_t pieces;
  };
  const auto flat = [](const GkCartPoint3D& p) { return GkCartPoint3D(p.x, p.y, 0); };
  SArray<GkCartPoint3D> corners;
  corners.Add({1, 1, 3});
  corners.Add({4, 1, 5});
  corners.Add({4, 6, 2});
  const Case cases[] = {
      {"a polyline", [&] { return new GkPolyline3D(corners); },
       [](const GkCurve3D& c) { return dynamic_cast<const GkPolyline3D*>(&c) != nullptr; }, 1},
      {"a NURBS", [&] { return GkNurbs3D::Create(3, corners, false); },
       [](const GkCurve3D& c) { return dynamic_cast<const GkNurbs3D*>(&c) != nullptr; }, 1},
      {"an ellipse arc",
       [] { return new GkArc3D(GkArc3D(GkPlacement3D({5, 5, 4}, {0, 1, 1}), 3, 1, 2 * kPi), 0.5, 2.5, 1, GkDimAccuracy::threeDimAcc); },
       [](const GkCurve3D& c) { return dynamic_cast<const GkArc3D*>(&c) != nullptr; }, 1},
      {"a plane curve", [] { return new GkPlaneCurve(GkPlacement3D({2, 2, 7}, {1, 0, 1}), GkLineSegment({0, 0}, {3, 4}), true); },
       [](const GkCurve3D& c) { return dynamic_cast<const GkLineSegment3D*>(&c) != nullptr; }, 1},
      {"a contour",
       [] {
         auto* contour = new GkContour3D;
         contour->AddSegment(new GkLineSegment3D({1, 1, 1}, {3, 1, 2}));
         contour->AddSegment(new GkArc3D(GkPlacement3D({3, 3, 2}, {0, 0, 1}, {0, -1, 0}, false), 2, 2, kPi / 2));
         return contour;
       },
       [](const GkCurve3D& c) { return dynamic_cast<const GkContour3D*>(&c) == nullptr; }, 2},
  };
  for (const Case& c : cases) {
    Held held;
    GkFace* ground = held.plane({0, 0, 0}, {0, 0, 1}, {-20, -20, 0}, {20, 20, 0});
    std::unique_ptr<GkCurve3D> curve(c.curve());
    ASSERT_NE(curve, nullptr) << c.name;
    const GkVector3D down(0, 0, -1);
    IFC_Array<GkCurve3D> pieces;
    ASSERT_EQ(project(*curve, {ground}, &down, true, pieces), 0) << c.name;
    ASSERT_EQ(pieces.Count(), c.pieces) << c.name;
    EXPECT_TRUE(c.kind(*pieces[0])) << c.name;
    EXPECT_TRUE(near(pieces[0]->StartPoint(), flat(curve->StartPoint()), 1e-9)) << c.name;
    EXPECT_TRUE(near(pieces[c.pieces - 1]->EndPoint(), flat(curve->EndPoint()), 1e-9)) << c.name;
    for (GkCurve3D* piece : pieces)
      everyPoint(*piece, [&](const GkCartPoint3D& p) {
        EXPECT_NEAR(p.z, 0, 1e-12) << c.name;
        EXPECT_LT(flatDistance(*curve, p), 1e-7) << c.name << ": straight above it lies the curve";
      });
  }
  // An unbounded line is cut to the bounded plane.
  Held held;
  GkFace* square = held.plane({0, 0, 0}, {0, 0, 1}, {-5, -5, 0}, {5, 5, 0});
  const GkVector3D down(0, 0, -1);
  IFC_Array<GkCurve3D> pieces;
  ASSERT_EQ(project(GkLine3D(GkCartPoint3D(0, 1, 3), GkVector3D(1, 0, 0)), {square}, &down, true, pieces), 0);
  ASSERT_EQ(pieces.Count(), 1u);
  GkCube box;
  pieces[0]->GetGabarit(box);
  EXPECT_NEAR(box.min.x, -5, 1e-7);
  EXPECT_NEAR(box.max.x, 5, 1e-7);
  EXPECT_NEAR(box.max.y, 1, 1e-12);
}

TEST_F(Constructions, ATiltedCircleProjectsAsAnEllipse) {
  Held held;
  GkFace* ground = held.plane({0, 0, 0}, {0, 0, 1});
  // Radius 2 in the plane turned 60 degrees about the x axis, 5 above the ground.
  const GkVector3D normal(0, -std::sin(kPi / 3), std::cos(kPi / 3));
  const GkArc3D circle(GkPlacement3D(GkCartPoint3D(1, 2, 5), normal), 2, 2, 2 * kPi);
  const GkVector3D down(0, 0, -1);
  IFC_Array<GkCurve3D> pieces;
  ASSERT_EQ(project(circle, {ground}, &down, true, pieces), 0);
  ASSERT_EQ(pieces.Count(), 1u);
  const auto* ellipse = dynamic_cast<const GkArc3D*>(pieces[0]);
  ASSERT_NE(ellipse, nullptr);
  EXPECT_NEAR(std::max(ellipse->GetRadius1(), ellipse->GetRadius2()), 2, 1e-9);
  EXPECT_NEAR(std::min(ellipse->GetRadius1(), ellipse->GetRadius2()), 1, 1e-9);
  EXPECT_TRUE(near(ellipse->GetCenter(), GkCartPoint3D(1, 2, 0)));
  EXPECT_TRUE(ellipse->IsFull());
}

TEST_F(Constructions, TruncationTakesTheLoopsElseTheSurfacesRange) {
  struct Case {
    const char* name;
    bool truncate;
    double halfWidth;
  };
  // Across the top of the cylinder (a disc of radius 2 at z = 3) at y = 1.5.
  const double chord = std::sqrt(4 - 1.5 * 1.5);
  for (const Case& c : {Case{"the disc's loop", true, chord}, Case{"the disc's rectangle", false, 2}}) {
    Held held;
    GkFace* top = cylinderTop(held);
    ASSERT_NE(top, nullptr);
    const GkVector3D down(0, 0, -1);
    IFC_Array<GkCurve3D> pieces;
    ASSERT_EQ(project(GkLineSegment3D({-5, 1.5, 10}, {5, 1.5, 10}), {top}, &down, c.truncate, pieces), 0) << c.name;
    ASSERT_EQ(pieces.Count(), 1u) << c.name;
    EXPECT_NEAR(pieces[0]->StartPoint().x, -c.halfWidth, 1e-6) << c.name;
    EXPECT_NEAR(pieces[0]->EndPoint().x, c.halfWidth, 1e-6) << c.name;
    EXPECT_NEAR(pieces[0]->EndPoint().z, 3, 1e-9) << c.name;
  }
  // A bounded plane of the kernel: its rectangle either way.
  Held held;
  GkFace* square = held.plane({0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {5, 5, 0});
  const GkVector3D down(0, 0, -1);
  IFC_Array<GkCurve3D> pieces;
  ASSERT_EQ(project(GkLineSegment3D({-5, 1, 3}, {10, 1, 3}), {square}, &down, true, pieces), 0);
  ASSERT_EQ(pieces.Count(), 1u);
  EXPECT_TRUE(near(pieces[0]->StartPoint(), GkCartPoint3D(0, 1, 0), 1e-7));
  EXPECT_TRUE(near(pieces[0]->EndPoint(), GkCartPoint3D(5, 1, 0), 1e-7));
}

TEST_F(Constructions, ProjectionsOntoCurvedFacesAreFittedOnTheSurface) {
  struct Case {
    const char* name;
    std::string sat;
    std::function<GkCurve3D*()> curve;
    std::optional<GkVector3D> direction;
    // How far a point of the result is from the surface.
    std::function<double(const GkCartPoint3D&)> off;
    std::function<bool(const GkCartPoint3D&)> where;
  };
  const auto radial = [](double r) {
    return [r](const GkCartPoint3D& p) { return std::fabs(std::hypot(p.x, p.y) - r); };
  };
  const Case cases[] = {
      {"a segment onto the cylinder's near side", gmk::testing::CylinderSat(),
       [] { return new GkLineSegment3D({-1, 5, 1}, {1, 5, 2}); }, GkVector3D(0, -1, 0), radial(2),
       [](const GkCartPoint3D& p) { return p.y > 0 && std::fabs(p.z - (1.5 + p.x / 2)) < 1e-5; }},
      {"a circle round the cylinder to its nearest points", gmk::testing::CylinderSat(),
       [] { return new GkArc3D(GkPlacement3D({0, 0, 1.5}, {0, 0, 1}), 5, 5, 2 * kPi); }, std::nullopt, radial(2),
       [](const GkCartPoint3D& p) { return std::fabs(p.z - 1.5) < 1e-6; }},
      {"a segment onto a sphere from above", gmk::testing::SphereSat(0, 0, 0, 3),
       [] { return new GkLineSegment3D({-2, 1, 9}, {2, 1, 9}); }, GkVector3D(0, 0, -1),
       [](const GkCartPoint3D& p) { return std::fabs(p.DistanceTo({0, 0, 0}) - 3); },
       [](const GkCartPoint3D& p) { return p.z > 0 && std::fabs(p.y - 1) < 1e-6; }},
      // Up to the rim, where the image turns at right angles to the segment.
      {"a segment across a sphere from above", gmk::testing::SphereSat(0, 0, 0, 3),
       [] { return new GkLineSegment3D({-5, 1, 9}, {5, 1, 9}); }, GkVector3D(0, 0, -1),
       [](const GkCartPoint3D& p) { return std::fabs(p.DistanceTo({0, 0, 0}) - 3); },
       [](const GkCartPoint3D& p) { return p.z > -1e-6 && std::fabs(p.y - 1) < 1e-6; }},
      {"a segment onto a torus from above", gmk::testing::TorusSat(0, 0, 0, 5, 1),
       [] { return new GkLineSegment3D({-5.5, 0.2, 4}, {-4.5, 0.2, 4}); }, GkVector3D(0, 0, -1),
       [](const GkCartPoint3D& p) { return std::fabs(std::hypot(std::hypot(p.x, p.y) - 5, p.z) - 1); },
       [](const GkCartPoint3D& p) { return p.z > 0 && std::fabs(p.y - 0.2) < 1e-6; }},
      {"a segment onto a B-spline patch from above", gmk::testing::TwistedPatchSat(5),
       [] { return new GkLineSegment3D({2, 3, 10}, {8, 3, 10}); }, GkVector3D(0, 0, -1),
       [](const GkCartPoint3D& p) { return std::fabs(p.z - 0.05 * p.x * p.y); },
       [](const GkCartPoint3D& p) { return std::fabs(p.y - 3) < 1e-6 && p.x >= 2 - 1e-6 && p.x <= 8 + 1e-6; }},
      {"a segment onto a cone from the side", gmk::testing::ConeSat(0, 0, 0, 2, 0.6, 0.8),
       [] { return new GkLineSegment3D({6, -1, 1}, {6, 1, 1}); }, GkVector3D(-1, 0, 0),
       [](const GkCartPoint3D& p) { return std::fabs(std::hypot(p.x, p.y) - (2 + p.z * 0.75)); },
       [](const GkCartPoint3D& p) { return p.x > 0 && std::fabs(p.z - 1) < 1e-6; }},
  };
  for (const Case& c : cases) {
    Held held;
    const std::vector<GkFace*> faces = held.faces(c.sat);
    ASSERT_FALSE(faces.empty()) << c.name;
    std::unique_ptr<GkCurve3D> curve(c.curve());
    IFC_Array<GkCurve3D> pieces;
    const GkVector3D* direction = c.direction ? &*c.direction : nullptr;
    ASSERT_EQ(project(*curve, faces, direction, true, pieces), 0) << c.name;
    ASSERT_GE(pieces.Count(), 1u) << c.name;
    for (GkCurve3D* piece : pieces)
      for (int i = 0; i <= 2000; ++i) {
        const GkCartPoint3D p = piece->PointOn(piece->GetTMin() + (piece->GetTMax() - piece->GetTMin()) * i / 2000);
        EXPECT_LE(c.off(p), Math::metricEpsilon) << c.name << " at " << p.x << "," << p.y << "," << p.z;
        EXPECT_TRUE(c.where(p)) << c.name << " at " << p.x << "," << p.y << "," << p.z;
      }
  }
}

// ------------------------------------------------------------ faces end at their loops

// The surfaces of the faces below (the words after their records' headers).
const char* const kCylinderOfTwo = "0 0 0 0 0 1 2 0 0 1 I I 0 1 2 forward I I I I";
const char* const kSphereOfThree = "0 0 0 3 1 0 0 0 0 1 forward_v I I I I";
const char* const kTorusFiveOne = "0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I";

gmk::testing::SatCoedge ring(double z, double radius, double t0, double t1, bool against) {
  return gmk::testing::SatEllipse({0, 0, z}, {0, 0, 1}, {radius, 0, 0}, 1, t0, t1, against);
}

GkCartPoint3D onCylinder(double u, double z) { return {2 * std::cos(u), 2 * std::sin(u), z}; }

// The half of the cylinder of radius 2 on the side y >= 0, from z = 0 to 3,
// with a window from 60 to 120 degrees round and from z = 1 to 2.
std::string windowedHalfCylinder() {
  using gmk::testing::SatLine;
  const std::vector<gmk::testing::SatCoedge> outer = {
      ring(0, 2, 0, kPi, false), SatLine(onCylinder(kPi, 0), onCylinder(kPi, 3)), ring(3, 2, 0, kPi, true),
      SatLine(onCylinder(0, 3), onCylinder(0, 0))};
  // The hole runs the other way round: the face is outside it.
  const double a = kPi / 3, b = 2 * kPi / 3;
  const std::vector<gmk::testing::SatCoedge> hole = {
      SatLine(onCylinder(a, 1), onCylinder(a, 2)), ring(2, 2, a, b, false), SatLine(onCylinder(b, 2), onCylinder(b, 1)),
      ring(1, 2, a, b, true)};
  return gmk::testing::FaceWithLoopsSat("cone-surface", kCylinderOfTwo, false, {outer, hole});
}

// The whole turn of the cylinder of radius 2 from z = 0 up to the plane
// z = 2 - x / 2, which cuts it in an ellipse.
std::string aslantCylinder() {
  const double root5 = std::sqrt(5.0);
  return gmk::testing::FaceWithLoopsSat(
      "cone-surface", kCylinderOfTwo, false,
      {{ring(0, 2, 0, 2 * kPi, false)},
       {gmk::testing::SatEllipse({0, 0, 2}, GkVector3D(1, 0, 2) / root5, {2, 0, -1}, 2 / root5, 0, 2 * kPi, true)}});
}

// The cylinder of radius 2 from z = 0 to 3 open along x by 0.4 radians.
std::string cylinderOpenByAGap() {
  using gmk::testing::SatLine;
  const double a = 0.2, b = 2 * kPi - 0.2;
  return gmk::testing::FaceWithLoopsSat(
      "cone-surface", kCylinderOfTwo, false,
      {{ring(0, 2, a, b, false), SatLine(onCylinder(b, 0), onCylinder(b, 3)), ring(3, 2, a, b, true),
        SatLine(onCylinder(a, 3), onCylinder(a, 0))}});
}

// The sphere of radius 3 about the origin above (the cap) or below its
// circle at z = 1.5, as the circle's sense and the face's say.
std::string sphereBy(bool cap, bool reversed) {
  const double r = 3 * std::cos(kPi / 6);
  return gmk::testing::FaceWithLoopsSat("sphere-surface", kSphereOfThree, reversed,
                                        {{ring(1.5, r, 0, 2 * kPi, cap == reversed)}});
}

// The outer (ρ >= 5) or inner half of the torus about the z axis, of radii
// 5 and 1, between its top and bottom circles.
std::string torusHalf(bool outer) {
  return gmk::testing::FaceWithLoopsSat("torus-surface", kTorusFiveOne, false,
                                        {{ring(-1, 5, 0, 2 * kPi, !outer)}, {ring(1, 5, 0, 2 * kPi, outer)}});
}

// The cone about the z axis from its apex at the origin up to its circle of
// radius 2 at z = 2.
std::string coneToItsApex() {
  const std::string half = gmk::testing::SatNumber(std::sqrt(0.5));
  return gmk::testing::FaceWithLoopsSat("cone-surface", "0 0 2 0 0 1 2 0 0 1 I I " + half + " " + half + " 2 forward I I I I",
                                        false, {{ring(2, 2, 0, 2 * kPi, false)}});
}

TEST_F(Constructions, ProjectionsOntoClosedSurfacesEndAtTheFacesLoops) {
  const double gapY = 2 * std::sin(0.2), gapX = 2 * std::cos(0.2);
  const double root10 = std::sqrt(10.0);
  struct Case {
    const char* name;
    std::string sat;
    GkCartPoint3D from, to;  // the segment projected
    std::optional<GkVector3D> direction;
    std::vector<std::pair<GkCartPoint3D, GkCartPoint3D>> pieces;
    std::function<bool(const GkCartPoint3D&)> on;  // on the face
  };
  const Case cases[] = {
      {"across a half cylinder's window, one piece each side", windowedHalfCylinder(), {-1.8, 5, 1.5}, {1.8, 5, 1.5},
       GkVector3D(0, -1, 0),
       {{{-1.8, std::sqrt(0.76), 1.5}, {-1, std::sqrt(3.0), 1.5}}, {{1, std::sqrt(3.0), 1.5}, {1.8, std::sqrt(0.76), 1.5}}},
       [](const GkCartPoint3D& p) {
         return std::fabs(std::hypot(p.x, p.y) - 2) < 1e-5 && p.y > 0 && std::fabs(p.x) > 1 - 1e-6;
       }},
      {"onto a cylinder cut aslant, below the cut only", aslantCylinder(), {-1.8, 5, 2.5}, {1.8, 5, 2.5},
       GkVector3D(0, -1, 0), {{{-1.8, std::sqrt(0.76), 2.5}, {-1, std::sqrt(3.0), 2.5}}},
       [](const GkCartPoint3D& p) {
         return std::fabs(std::hypot(p.x, p.y) - 2) < 1e-5 && p.z <= 2 - p.x / 2 + 1e-6;
       }},
      {"to a cylinder open by 0.4 radians, either side of the gap", cylinderOpenByAGap(), {5, -2, 1.5}, {5, 2, 1.5},
       std::nullopt,
       {{{10 / std::sqrt(29.0), -4 / std::sqrt(29.0), 1.5}, {gapX, -gapY, 1.5}},
        {{gapX, gapY, 1.5}, {10 / std::sqrt(29.0), 4 / std::sqrt(29.0), 1.5}}},
       [&](const GkCartPoint3D& p) { return std::fabs(std::hypot(p.x, p.y) - 2) < 1e-5 && std::fabs(p.y) >= gapY - 1e-6; }},
      {"to a sphere's cap", sphereBy(true, false), {6, 0, -2}, {6, 0, 8}, std::nullopt,
       {{{3 * std::cos(kPi / 6), 0, 1.5}, {1.8, 0, 2.4}}},
       [](const GkCartPoint3D& p) { return std::fabs(p.DistanceTo({0, 0, 0}) - 3) < 1e-5 && p.z >= 1.5 - 1e-6; }},
      {"to a sphere's cap on a reversed face", sphereBy(true, true), {6, 0, -2}, {6, 0, 8}, std::nullopt,
       {{{3 * std::cos(kPi / 6), 0, 1.5}, {1.8, 0, 2.4}}},
       [](const GkCartPoint3D& p) { return std::fabs(p.DistanceTo({0, 0, 0}) - 3) < 1e-5 && p.z >= 1.5 - 1e-6; }},
      {"to the sphere without its cap", sphereBy(false, false), {6, 0, -2}, {6, 0, 8}, std::nullopt,
       {{{18 / std::sqrt(40.0), 0, -6 / std::sqrt(40.0)}, {3 * std::cos(kPi / 6), 0, 1.5}}},
       [](const GkCartPoint3D& p) { return std::fabs(p.DistanceTo({0, 0, 0}) - 3) < 1e-5 && p.z <= 1.5 + 1e-6; }},
      {"to a torus's outer half", torusHalf(true), {4, 0, 3}, {6, 0, 3}, std::nullopt,
       {{{5, 0, 1}, {5 + 1 / root10, 0, 3 / root10}}},
       [](const GkCartPoint3D& p) { return std::hypot(p.x, p.y) >= 5 - 1e-6 && std::fabs(p.DistanceTo({5, 0, 0}) - 1) < 1e-5; }},
      {"to a torus's inner half", torusHalf(false), {4, 0, 3}, {6, 0, 3}, std::nullopt,
       {{{5 - 1 / root10, 0, 3 / root10}, {5, 0, 1}}},
       [](const GkCartPoint3D& p) { return std::hypot(p.x, p.y) <= 5 + 1e-6 && std::fabs(p.DistanceTo({5, 0, 0}) - 1) < 1e-5; }},
      {"onto a cone up to its apex, not its other nappe", coneToItsApex(), {5, 0, -1}, {5, 0, 3}, GkVector3D(-1, 0, 0),
       {{{0, 0, 0}, {2, 0, 2}}},
       // Within the kernel's 1e-5 of the apex the nappes meet.
       [](const GkCartPoint3D& p) {
         return p.DistanceTo({0, 0, 0}) < 2e-5 || (std::fabs(p.x - p.z) < 1e-5 && p.z >= 0 && p.z <= 2 + 1e-6);
       }},
  };
  for (const Case& c : cases) {
    Held held;
    const std::vector<GkFace*> faces = held.faces(c.sat);
    ASSERT_EQ(faces.size(), 1u) << c.name;
    IFC_Array<GkCurve3D> pieces;
    const GkVector3D* direction = c.direction ? &*c.direction : nullptr;
    EXPECT_EQ(project(GkLineSegment3D(c.from, c.to), faces, direction, true, pieces), 0) << c.name;
    EXPECT_EQ(pieces.Count(), c.pieces.size()) << c.name;
    for (std::size_t i = 0; i < pieces.Count() && i < c.pieces.size(); ++i) {
      const GkCartPoint3D a = pieces[i]->StartPoint(), b = pieces[i]->EndPoint();
      EXPECT_TRUE(near(a, c.pieces[i].first, 2e-5)) << c.name << " piece " << i << " starts at " << a.x << "," << a.y << "," << a.z;
      EXPECT_TRUE(near(b, c.pieces[i].second, 2e-5)) << c.name << " piece " << i << " ends at " << b.x << "," << b.y << "," << b.z;
      everyPoint(*pieces[i], [&](const GkCartPoint3D& p) {
        EXPECT_TRUE(c.on(p)) << c.name << " at " << p.x << "," << p.y << "," << p.z;
      });
    }
  }
}

// Through a window of a whole cylinder the line from a point meets the far
// side first: the image jumps there, and the projection is cut where it
// does, not only where a face takes or leaves the points.
TEST_F(Constructions, AProjectionIsCutWhereItsPointsJumpThroughAHole) {
  Held held;
  const std::vector<GkFace*> faces =
      held.faces(gmk::testing::WindowedCylinderSat(3, 6, kPi / 3, 2 * kPi / 3, 2, 4));
  ASSERT_EQ(faces.size(), 1u);
  const GkVector3D along(0, -1, 0);
  IFC_Array<GkCurve3D> pieces;
  ASSERT_EQ(project(GkLineSegment3D({-2.8, 6, 3}, {2.8, 6, 3}), faces, &along, true, pieces), 0);
  const double nearY = std::sqrt(9 - 2.8 * 2.8), edgeY = 1.5 * std::sqrt(3.0);
  const std::pair<GkCartPoint3D, GkCartPoint3D> expected[] = {
      {{-2.8, nearY, 3}, {-1.5, edgeY, 3}}, {{-1.5, -edgeY, 3}, {1.5, -edgeY, 3}}, {{1.5, edgeY, 3}, {2.8, nearY, 3}}};
  ASSERT_EQ(pieces.Count(), 3u) << "the near side, the far side through the window, the near side";
  for (std::size_t i = 0; i < 3; ++i) {
    const GkCurve3D& piece = *pieces[i];
    EXPECT_TRUE(near(piece.StartPoint(), expected[i].first, 1e-6)) << "piece " << i;
    EXPECT_TRUE(near(piece.EndPoint(), expected[i].second, 1e-6)) << "piece " << i;
    constexpr int kSamples = 2000;
    double worst = 0;
    for (int k = 0; k <= kSamples; ++k) {
      const GkCartPoint3D p = piece.PointOn(piece.GetTMin() + (piece.GetTMax() - piece.GetTMin()) * k / kSamples);
      worst = std::max(worst, std::fabs(std::hypot(p.x, p.y) - 3));
      EXPECT_NEAR(p.z, 3, 1e-9);
    }
    EXPECT_LE(worst, Math::metricEpsilon) << "piece " << i << " leaves the cylinder";
  }
}

// A mirror turns the runs of the coedges about the surface's normal: the
// cap mirrored below the equator is still the cap.
TEST_F(Constructions, AMirroredFaceKeepsItsSideOfItsLoops) {
  Held held;
  const std::vector<GkFace*> faces = held.faces(sphereBy(true, false));
  ASSERT_EQ(faces.size(), 1u);
  GkMatrix3D mirror;
  mirror.ScaleZ(-1);
  faces[0]->Transform(mirror);
  IFC_Array<GkCurve3D> pieces;
  ASSERT_EQ(project(GkLineSegment3D({6, 0, 2}, {6, 0, -8}), faces, nullptr, true, pieces), 0);
  ASSERT_EQ(pieces.Count(), 1u);
  EXPECT_TRUE(near(pieces[0]->StartPoint(), {3 * std::cos(kPi / 6), 0, -1.5}, 2e-5));
  EXPECT_TRUE(near(pieces[0]->EndPoint(), {1.8, 0, -2.4}, 2e-5));
}

TEST_F(Constructions, ADirectionAlongEveryPlanarFaceFailsWithCode3) {
  Held held;
  GkFace* ground = held.plane({0, 0, 0}, {0, 0, 1});
  const GkVector3D along(1, 0, 0);
  IFC_Array<GkCurve3D> pieces;
  EXPECT_EQ(project(GkLineSegment3D({0, 0, 5}, {1, 4, 5}), {ground}, &along, true, pieces), 3);
  EXPECT_TRUE(pieces.IsEmpty());
  // A face outside the curve's reach gives nothing: code 1.
  GkFace* away = held.plane({0, 0, 0}, {0, 0, 1}, {100, 100, 0}, {110, 110, 0});
  const GkVector3D down(0, 0, -1);
  EXPECT_EQ(project(GkLineSegment3D({0, 0, 5}, {1, 4, 5}), {away}, &down, true, pieces), 1);
}

TEST_F(Constructions, APlanarContourHoldingTheDirectionGivesTheSectionWithinItsSweep) {
  Held held;
  GkFace* ground = held.plane({0, 0, 0}, {0, 0, 1}, {-10, -10, 0}, {10, 10, 0});
  // A square in the plane y = 2 from x = 1 to 3, z = 1 to 2.
  GkContour3D square;
  square.AddSegment(new GkLineSegment3D({1, 2, 1}, {3, 2, 1}));
  square.AddSegment(new GkLineSegment3D({3, 2, 1}, {3, 2, 2}));
  square.AddSegment(new GkLineSegment3D({3, 2, 2}, {1, 2, 2}));
  square.AddSegment(new GkLineSegment3D({1, 2, 2}, {1, 2, 1}));
  square.CheckClosed(1e-9);
  const GkVector3D down(0, 0, -1);
  IFC_Array<GkCurve3D> pieces;
  ASSERT_EQ(project(square, {ground}, &down, true, pieces), 0);
  ASSERT_EQ(pieces.Count(), 1u);
  GkCube box;
  pieces[0]->GetGabarit(box);
  EXPECT_NEAR(box.min.x, 1, 1e-7);
  EXPECT_NEAR(box.max.x, 3, 1e-7);
  EXPECT_NEAR(box.min.y, 2, 1e-9);
  EXPECT_NEAR(box.max.y, 2, 1e-9);
  EXPECT_NEAR(box.max.z, 0, 1e-9);
}

TEST_F(Constructions, OverlappingPiecesAreRemoved) {
  ProjectionDouble::RecordCalls();
  IFC_Array<GkCurve3D> pieces;
  pieces.Add(new GkLineSegment3D({0, 0, 0}, {10, 0, 0}));
  pieces.Add(new GkLineSegment3D({5, 0, 0}, {2, 0, 0}));             // wholly on the first
  pieces.Add(new GkLineSegment3D({8, 0, 0}, {12, 0, 0}));            // runs on beyond it
  pieces.Add(new GkLineSegment3D({0, 1, 0}, {10, 1, 0}));            // apart
  pieces.Add(new GkLineSegment3D({0, 0, 0}, {10, 0, 1e-9}));          // the first again, within the tolerance
  EliminateProjectionCurveOverlay(pieces, nullptr);
  ASSERT_EQ(pieces.Count(), 3u);
  EXPECT_TRUE(near(pieces[0]->EndPoint(), GkCartPoint3D(10, 0, 0)));
  EXPECT_TRUE(near(pieces[1]->StartPoint(), GkCartPoint3D(10, 0, 0), 1e-6));
  EXPECT_TRUE(near(pieces[1]->EndPoint(), GkCartPoint3D(12, 0, 0)));
  EXPECT_NEAR(pieces[2]->StartPoint().y, 1, 1e-12);
  EXPECT_EQ(ProjectionDouble::OverlayCalls(), std::vector<std::size_t>{5});
}

TEST_F(Constructions, AScriptStillAnswersForTheTestsThatSetOne) {
  Held held;
  GkFace* ground = held.plane({0, 0, 0}, {0, 0, 1});
  ProjectionDouble::SetScript([](const ProjectionCurveCall&, IFC_Array<GkCurve3D>&) { return 7; });
  IFC_Array<GkCurve3D> pieces;
  EXPECT_EQ(project(GkLineSegment3D({0, 0, 5}, {1, 4, 5}), {ground}, nullptr, true, pieces), 7);
  ASSERT_EQ(ProjectionDouble::Calls().size(), 1u);
}

// ------------------------------------------------------------ intersections

GkIntCurveParams intParams() {
  GkIntCurveParams p;
  p.accuracy = 1e-6;
  p.angle = 1.2566370614359173e-6;
  p.flagOne = true;
  return p;
}

TEST_F(Constructions, PlanesCrossInALine) {
  Held held;
  GkFace* ground = held.plane({0, 0, 0}, {0, 0, 1});
  GkFace* wall = held.plane({3, 0, 0}, {1, 0, 0});
  GkWireFrame frame;
  ASSERT_EQ(IntersectionCurve(*ground, *wall, intParams(), frame), 0);
  ASSERT_EQ(frame.EdgeCount(), 1u);
  const auto* line = dynamic_cast<const GkLine3D*>(frame.GetEdge(0).curve.get());
  ASSERT_NE(line, nullptr) << "unbounded planes cross in a whole line";
  EXPECT_NEAR(line->GetOrigin().x, 3, 1e-12);
  EXPECT_NEAR(line->GetOrigin().z, 0, 1e-12);
  EXPECT_NEAR(std::fabs(line->GetDirection().Vector().y), 1, 1e-12);
  // Bounded by the boxes they were widened over: the segment within both.
  GkPlane floor(GkPlacement3D({0, 0, 0}, {0, 0, 1})), side(GkPlacement3D({3, 0, 0}, {1, 0, 0}));
  GkCube a, b;
  a.Include({0, 0, 0});
  a.Include({10, 10, 0});
  b.Include({3, 2, -5});
  b.Include({3, 20, 5});
  floor.IncludeCube(a);
  side.IncludeCube(b);
  GkIntersectionResults results;
  ASSERT_EQ(IntersectionCurve(floor, side, intParams(), results), 0);
  ASSERT_EQ(results.wireFrame.EdgeCount(), 1u);
  GkCube box;
  results.wireFrame.GetEdge(0).curve->GetGabarit(box);
  EXPECT_NEAR(box.min.y, 2, 1e-6);
  EXPECT_NEAR(box.max.y, 10, 1e-6);
  EXPECT_NEAR(box.min.x, 3, 1e-9);
}

struct SectionCase {
  const char* name;
  GkVector3D normal;
  double semiMajor, semiMinor;
};

TEST_F(Constructions, ACylinderCutByAPlaneGivesACircleOrAnEllipse) {
  const SectionCase cases[] = {
      {"normal to the axis", {0, 0, 1}, 2, 2},
      {"at 30 degrees to the axis", {std::sin(kPi / 6), 0, std::cos(kPi / 6)}, 2 / kCos30, 2},
  };
  for (const SectionCase& c : cases) {
    for (bool faces : {true, false}) {
      Held held;
      GkFace* side = cylinderSide(held);
      ASSERT_NE(side, nullptr);
      GkFace* cut = held.plane({0, 0, 1.5}, c.normal);
      std::vector<std::unique_ptr<GkCurve3D>> curves;
      if (faces) {
        GkWireFrame frame;
        ASSERT_EQ(IntersectionCurve(*side, *cut, intParams(), frame), 0) << c.name;
        for (std::size_t i = 0; i < frame.EdgeCount(); ++i)
          curves.emplace_back(frame.GetEdge(i).curve->Duplicate());
      } else {
        GkIntersectionResults results;
        ASSERT_EQ(IntersectionCurve(*cut->GetSurface(), *side->GetSurface(), intParams(), results), 0) << c.name;
        for (std::size_t i = 0; i < results.wireFrame.EdgeCount(); ++i)
          curves.emplace_back(results.wireFrame.GetEdge(i).curve->Duplicate());
      }
      ASSERT_EQ(curves.size(), 1u) << c.name;
      const auto* arc = dynamic_cast<const GkArc3D*>(curves[0].get());
      ASSERT_NE(arc, nullptr) << c.name;
      EXPECT_TRUE(arc->IsFull()) << c.name;
      EXPECT_NEAR(std::max(arc->GetRadius1(), arc->GetRadius2()), c.semiMajor, 1e-9) << c.name;
      EXPECT_NEAR(std::min(arc->GetRadius1(), arc->GetRadius2()), c.semiMinor, 1e-9) << c.name;
      EXPECT_TRUE(near(arc->GetCenter(), GkCartPoint3D(0, 0, 1.5))) << c.name;
    }
  }
}

TEST_F(Constructions, APlaneAlongTheAxisCutsTheCylindersSideInLinesWithinItsHeight) {
  Held held;
  GkFace* side = cylinderSide(held);
  GkFace* cut = held.plane({1, 0, 0}, {1, 0, 0});
  GkWireFrame frame;
  ASSERT_EQ(IntersectionCurve(*side, *cut, intParams(), frame), 0);
  ASSERT_EQ(frame.EdgeCount(), 2u);
  const double y = std::sqrt(3.0);
  for (std::size_t i = 0; i < frame.EdgeCount(); ++i) {
    GkCube box;
    frame.GetEdge(i).curve->GetGabarit(box);
    EXPECT_NEAR(box.min.x, 1, 1e-9);
    EXPECT_NEAR(std::fabs(box.min.y), y, 1e-9);
    EXPECT_NEAR(box.min.z, 0, 1e-6);
    EXPECT_NEAR(box.max.z, 3, 1e-6);
  }
}

TEST_F(Constructions, PlanesCutSpheresConesAndToriWhereBothSurfacesHold) {
  struct Case {
    const char* name;
    std::string sat;
    GkCartPoint3D origin;
    GkVector3D normal;
    std::size_t curves;
    bool exact;  // an arc (circle or ellipse)
    std::function<double(const GkCartPoint3D&)> off;
  };
  const auto onPlane = [](const GkCartPoint3D& o, GkVector3D n) {
    n.Normalize();
    return [o, n](const GkCartPoint3D& p) { return std::fabs(n.Dot(p - o)); };
  };
  const Case cases[] = {
      {"a sphere", gmk::testing::SphereSat(0, 0, 1, 3), {0, 0, 0}, {0, 0, 1}, 1, true,
       [](const GkCartPoint3D& p) { return std::fabs(p.DistanceTo({0, 0, 1}) - 3); }},
      {"a cone across its axis", gmk::testing::ConeSat(0, 0, 0, 2, 0.6, 0.8), {0, 0, 2}, {0, 0, 1}, 1, true,
       [](const GkCartPoint3D& p) { return std::fabs(std::hypot(p.x, p.y) - (2 + p.z * 0.75)); }},
      {"a cone aslant", gmk::testing::ConeSat(0, 0, 0, 2, 0.6, 0.8), {0, 0, 2}, {0.3, 0, 1}, 1, true,
       [](const GkCartPoint3D& p) { return std::fabs(std::hypot(p.x, p.y) - (2 + p.z * 0.75)); }},
      {"a torus across its axis", gmk::testing::TorusSat(0, 0, 0, 5, 1), {0, 0, 0.5}, {0, 0, 1}, 2, false,
       [](const GkCartPoint3D& p) { return std::fabs(std::hypot(std::hypot(p.x, p.y) - 5, p.z) - 1); }},
      {"a torus through its axis", gmk::testing::TorusSat(0, 0, 0, 5, 1), {0, 0, 0}, {1, 0, 0}, 2, false,
       [](const GkCartPoint3D& p) { return std::fabs(std::hypot(std::hypot(p.x, p.y) - 5, p.z) - 1); }},
      {"a B-spline patch", gmk::testing::TwistedPatchSat(5), {0, 3, 0}, {0, 1, 0}, 1, false,
       [](const GkCartPoint3D& p) { return std::fabs(p.z - 0.05 * p.x * p.y); }},
  };
  for (const Case& c : cases) {
    Held held;
    const std::vector<GkFace*> faces = held.faces(c.sat);
    ASSERT_EQ(faces.size(), 1u) << c.name;
    GkFace* cut = held.plane(c.origin, c.normal);
    GkWireFrame frame;
    ASSERT_EQ(IntersectionCurve(*faces[0], *cut, intParams(), frame), 0) << c.name;
    ASSERT_EQ(frame.EdgeCount(), c.curves) << c.name;
    for (std::size_t i = 0; i < frame.EdgeCount(); ++i) {
      const GkCurve3D& curve = *frame.GetEdge(i).curve;
      EXPECT_EQ(dynamic_cast<const GkArc3D*>(&curve) != nullptr, c.exact) << c.name;
      EXPECT_EQ(curve.IsClosed(), c.sat.find("spline") == std::string::npos) << c.name;
      everyPoint(curve, [&](const GkCartPoint3D& p) {
        EXPECT_LT(c.off(p), 1e-5) << c.name;
        EXPECT_LT(onPlane(c.origin, c.normal)(p), 1e-5) << c.name;
      });
    }
  }
}

TEST_F(Constructions, TwoCylindersMeetByMarching) {
  Held held;
  GkFace* upright = cylinderSide(held);
  // A cylinder of radius 1 about the x axis at z = 1.5, long enough to pass through.
  std::string lying = gmk::testing::CylinderSatAt(0, 0, 1, 10);
  std::vector<GkFace*> faces = held.faces(lying);
  GkFace* across = nullptr;
  for (GkFace* face : faces) {
    GkCube box;
    face->GetGabarit(box);
    if (box.max.z - box.min.z > 1)
      across = face;
  }
  ASSERT_NE(across, nullptr);
  GkMatrix3D turn;
  turn.Rotate(1, kPi / 2);
  turn.Move(-5, 0, 1.5);
  across->Transform(turn);
  GkWireFrame frame;
  ASSERT_EQ(IntersectionCurve(*upright, *across, intParams(), frame), 0);
  ASSERT_EQ(frame.EdgeCount(), 2u) << "where it goes in and where it comes out";
  for (std::size_t i = 0; i < frame.EdgeCount(); ++i)
    everyPoint(*frame.GetEdge(i).curve, [](const GkCartPoint3D& p) {
      EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-5);
      EXPECT_NEAR(std::hypot(p.y, p.z - 1.5), 1, 1e-5);
    });
}

TEST_F(Constructions, APlaneMeetsAFaceCutAslantWithinTheCut) {
  Held held;
  const std::vector<GkFace*> faces = held.faces(aslantCylinder());
  ASSERT_EQ(faces.size(), 1u);
  // z = 2.5 lies below the cut where x <= -1: the arc from 120 to 240 degrees round.
  GkFace* level = held.plane({0, 0, 2.5}, {0, 0, 1});
  GkWireFrame frame;
  ASSERT_EQ(IntersectionCurve(*faces[0], *level, intParams(), frame), 0);
  ASSERT_EQ(frame.EdgeCount(), 1u);
  const GkCurve3D& arc = *frame.GetEdge(0).curve;
  const GkCartPoint3D ends[] = {arc.StartPoint(), arc.EndPoint()};
  EXPECT_NEAR(std::min(ends[0].y, ends[1].y), -std::sqrt(3.0), 1e-6);
  EXPECT_NEAR(std::max(ends[0].y, ends[1].y), std::sqrt(3.0), 1e-6);
  everyPoint(arc, [](const GkCartPoint3D& p) {
    EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-6);
    EXPECT_NEAR(p.z, 2.5, 1e-9);
    EXPECT_LE(p.x, -1 + 1e-6);
  });
}

// ------------------------------------------------------------ curves by two projections

TEST_F(Constructions, TwoViewsOfASegmentMakeTheSpaceSegment) {
  const GkPlacement3D top;                                                    // the xy plane
  const GkPlacement3D front(GkCartPoint3D(), GkVector3D(1, 0, 0), GkVector3D(0, 0, 1));  // the xz plane
  struct Case {
    const char* name;
    GkLineSegment a, b;
    int code;
    GkCartPoint3D from, to;
  };
  const Case cases[] = {
      {"top and front", GkLineSegment({0, 0}, {10, 5}), GkLineSegment({0, 0}, {10, 3}), 0, {0, 0, 0}, {10, 5, 3}},
      {"the common span only", GkLineSegment({0, 0}, {10, 5}), GkLineSegment({4, 0}, {20, 8}), 0, {4, 2, 0}, {10, 5, 3}},
      {"against the axis", GkLineSegment({10, 5}, {0, 0}), GkLineSegment({0, 0}, {10, 3}), 0, {10, 5, 3}, {0, 0, 0}},
      {"no common span", GkLineSegment({0, 0}, {10, 5}), GkLineSegment({11, 0}, {20, 3}), 124, {}, {}},
      {"across the axis", GkLineSegment({3, 0}, {3, 5}), GkLineSegment({0, 0}, {10, 3}), 125, {}, {}},
  };
  for (const Case& c : cases) {
    RPArray<GkCurve3D> results;
    EXPECT_EQ(CurveByTwoProjections(top, c.a, front, c.b, results, Math::DefaultMathVersion()), c.code) << c.name;
    if (c.code != 0) {
      EXPECT_TRUE(results.IsEmpty()) << c.name;
      continue;
    }
    ASSERT_EQ(results.Count(), 1u) << c.name;
    std::unique_ptr<GkCurve3D> curve(results[0]);
    ASSERT_NE(dynamic_cast<const GkLineSegment3D*>(curve.get()), nullptr) << c.name;
    EXPECT_TRUE(near(curve->StartPoint(), c.from)) << c.name;
    EXPECT_TRUE(near(curve->EndPoint(), c.to)) << c.name;
  }
  RPArray<GkCurve3D> results;
  EXPECT_EQ(CurveByTwoProjections(top, GkLineSegment({0, 0}, {1, 1}), GkPlacement3D(GkCartPoint3D(0, 0, 5), GkVector3D(0, 0, 1)),
                                  GkLineSegment({0, 0}, {1, 1}), results, 0),
            125)
      << "parallel planes share no axis";
}

TEST_F(Constructions, AnArcSeenFromAboveAndASlopeFromTheFrontMakeAFittedCurve) {
  const GkPlacement3D top;
  const GkPlacement3D front(GkCartPoint3D(), GkVector3D(1, 0, 0), GkVector3D(0, 0, 1));
  // The upper half of the circle of radius 4 about (5, 0), from x = 9 to 1.
  const GkArc half(GkPlacement(GkCartPoint(5, 0), GkVector(1, 0)), 4, 4, 0, kPi);
  const GkLineSegment slope({1, 0}, {9, 8});
  RPArray<GkCurve3D> results;
  ASSERT_EQ(CurveByTwoProjections(top, half, front, slope, results, 0), 0);
  ASSERT_EQ(results.Count(), 1u);
  std::unique_ptr<GkCurve3D> curve(results[0]);
  everyPoint(*curve, [](const GkCartPoint3D& p) {
    EXPECT_NEAR(std::hypot(p.x - 5, p.y), 4, 1e-5);
    EXPECT_NEAR(p.z, p.x - 1, 1e-5);
    EXPECT_GE(p.y, -1e-9);
  });
  // It runs as the first view does.
  EXPECT_TRUE(near(curve->StartPoint(), GkCartPoint3D(9, 0, 8), 1e-6));
  EXPECT_TRUE(near(curve->EndPoint(), GkCartPoint3D(1, 0, 0), 1e-6));
}

// ------------------------------------------------------------ offsets

GkWireFrame* offset(const GkWireFrame& wire, const GkOffsetWireFrameParams& params, int& code) {
  GkWireFrame* result = nullptr;
  code = CreateOffsetWireFrame(wire, 3, params, result);
  return result;
}

TEST_F(Constructions, APlanarPathOffsetsInItsPlaneWithTheJoinsAsked) {
  GkWireFrame ell;
  ell.AddEdge(GkLineSegment3D({0, 0, 0}, {10, 0, 0}), true, nullptr);
  ell.AddEdge(GkLineSegment3D({10, 10, 0}, {10, 0, 0}), false, nullptr);
  struct Case {
    const char* name;
    GkVector3D vector;
    bool keepRadius;
    std::size_t edges;
    GkCartPoint3D corner;  // where the offset turns (or the arc's middle)
    double z;
  };
  const Case cases[] = {
      {"outside, sharp", {0, -2, 0}, false, 2, {12, -2, 0}, 0},
      {"outside, round", {0, -2, 0}, true, 3, {10 + 2 / std::sqrt(2.0), -2 / std::sqrt(2.0), 0}, 0},
      {"inside, cut", {0, 2, 0}, false, 2, {8, 2, 0}, 0},
      {"inside and lifted", {0, 2, 3}, false, 2, {8, 2, 3}, 3},
  };
  for (const Case& c : cases) {
    const GkOffsetWireFrameParams params(c.vector, true, c.keepRadius, true, true, nullptr, false, nullptr);
    int code = -1;
    GkWireFrame* result = offset(ell, params, code);
    ASSERT_EQ(code, 0) << c.name;
    ASSERT_NE(result, nullptr) << c.name;
    EXPECT_EQ(result->EdgeCount(), c.edges) << c.name;
    EXPECT_EQ(result->GetPartsCount(), 1u) << c.name;
    const GkCurve3D& first = *result->GetEdge(0).curve;
    const GkCurve3D& last = *result->GetEdge(result->EdgeCount() - 1).curve;
    EXPECT_TRUE(dynamic_cast<const GkLineSegment3D*>(&first)) << c.name << ": lines stay parallel segments";
    EXPECT_NEAR(first.StartPoint().y, c.vector.y, 1e-9) << c.name;
    EXPECT_NEAR(first.StartPoint().x, 0, 1e-9) << c.name;
    EXPECT_NEAR(last.EndPoint().y, 10, 1e-9) << c.name;
    EXPECT_NEAR(last.EndPoint().z, c.z, 1e-9) << c.name;
    const GkCurve3D& middle = *result->GetEdge(c.edges == 3 ? 1 : 0).curve;
    const GkCartPoint3D turn = c.edges == 3 ? middle.PointOn((middle.GetTMin() + middle.GetTMax()) / 2) : middle.EndPoint();
    EXPECT_TRUE(near(turn, c.corner, 1e-7)) << c.name << " turns at " << turn.x << "," << turn.y;
    result->Release();
  }
}

TEST_F(Constructions, AnArcOffsetsByItsRadius) {
  GkWireFrame quarter;
  quarter.AddEdge(GkArc3D(GkPlacement3D(GkCartPoint3D(), GkVector3D(0, 0, 1)), 5, 5, kPi / 2), true, nullptr);
  struct Case {
    GkVector3D vector;  // at the start (5, 0, 0), the tangent along y
    double radius, z;
  };
  for (const Case& c : {Case{{2, 0, 0}, 7, 0}, Case{{-2, 0, 0}, 3, 0}, Case{{2, 0, 1}, 7, 1}}) {
    const GkOffsetWireFrameParams params(c.vector, true, false, true, true, nullptr, false, nullptr);
    int code = -1;
    GkWireFrame* result = offset(quarter, params, code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(result->EdgeCount(), 1u);
    const auto* arc = dynamic_cast<const GkArc3D*>(result->GetEdge(0).curve.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetRadius1(), c.radius, 1e-12);
    EXPECT_NEAR(arc->GetCenter().z, c.z, 1e-12);
    EXPECT_TRUE(near(arc->EndPoint(), GkCartPoint3D(0, c.radius, c.z)));
    result->Release();
  }
}

TEST_F(Constructions, ASpacePathCarriesTheVectorAlong) {
  // A helix-like path: the vector along the binormal-free frame keeps its
  // length and stays across the run.
  GkWireFrame path;
  path.AddEdge(GkLineSegment3D({0, 0, 0}, {10, 0, 0}), true, nullptr);
  path.AddEdge(GkLineSegment3D({10, 0, 0}, {10, 10, 5}), true, nullptr);
  path.AddEdge(GkLineSegment3D({10, 10, 5}, {0, 10, 10}), true, nullptr);
  const GkOffsetWireFrameParams params(GkVector3D(0, 0, 1), true, false, true, true, nullptr, false, nullptr);
  int code = -1;
  GkWireFrame* result = offset(path, params, code);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(result->EdgeCount(), 3u);
  EXPECT_TRUE(near(result->GetEdge(0).curve->StartPoint(), GkCartPoint3D(0, 0, 1), 1e-9));
  for (std::size_t i = 0; i < 3; ++i) {
    const GkCurve3D& source = *path.GetEdge(i).curve;
    const GkCurve3D& moved = *result->GetEdge(i).curve;
    for (double f : {0.0, 0.5, 1.0}) {
      const GkVector3D v = moved.PointOn(moved.GetTMin() + (moved.GetTMax() - moved.GetTMin()) * f) -
                           source.PointOn(source.GetTMin() + (source.GetTMax() - source.GetTMin()) * f);
      EXPECT_NEAR(v.Length(), 1, 1e-6);
      EXPECT_NEAR(v.Dot(source.FirstDer(0)) / source.FirstDer(0).Length(), 0, 1e-6);
    }
  }
  result->Release();
}

TEST_F(Constructions, AnOffsetAcrossACylinderFaceStaysOnTheCylinder) {
  Held held;
  GkFace* side = cylinderSide(held);
  ASSERT_NE(side, nullptr);
  auto* shell = new GkFaceShell;
  shell->AddFace(side->Copy());
  auto* solid = held.keep(new GkSolid(shell, nullptr));
  struct Case {
    const char* name;
    std::function<GkCurve3D*()> path;
    GkAxis3D axis;
    double distance;
    std::function<void(const GkCartPoint3D&)> check;
  };
  const Case cases[] = {
      {"a circle moves along the axis", [] { return new GkArc3D(GkPlacement3D({0, 0, 1}, {0, 0, 1}), 2, 2, 2 * kPi); },
       GkAxis3D(GkCartPoint3D(2, 0, 1), GkVector3D(0, 0, 1)), 1,
       [](const GkCartPoint3D& p) {
         EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-5);
         EXPECT_NEAR(p.z, 2, 1e-5);
       }},
      {"a line along the axis turns round it", [] { return new GkLineSegment3D({2, 0, 0.5}, {2, 0, 2.5}); },
       GkAxis3D(GkCartPoint3D(2, 0, 0.5), GkVector3D(0, 1, 0)), kPi,
       [](const GkCartPoint3D& p) {
         EXPECT_NEAR(p.x, 0, 1e-5);
         EXPECT_NEAR(p.y, 2, 1e-5);
       }},
  };
  for (const Case& c : cases) {
    GkWireFrame wire;
    std::unique_ptr<GkCurve3D> path(c.path());
    wire.AddEdge(*path, true, nullptr);
    const GkOffsetWireFrameParams params(solid, {0}, c.axis, c.distance, 1, false, true, nullptr);
    int code = -1;
    GkWireFrame* result = offset(wire, params, code);
    ASSERT_EQ(code, 0) << c.name;
    ASSERT_EQ(result->EdgeCount(), 1u) << c.name;
    everyPoint(*result->GetEdge(0).curve, c.check);
    result->Release();
  }
}

// A solid of one face, the plane z = 0.
GkSolid* groundSolid(Held& held) {
  auto* shell = new GkFaceShell;
  shell->AddFace(held.plane({0, 0, 0}, {0, 0, 1})->Copy());
  return held.keep(new GkSolid(shell, nullptr));
}

// The space form from the path's start, cutting at concave corners.
GkOffsetWireFrameParams space(const GkVector3D& vector, bool keepRadius) {
  return GkOffsetWireFrameParams(vector, true, keepRadius, true, true, nullptr, false, nullptr);
}

// How an offset is asked: in space by a vector in the plane (cut, with
// sharp or round joins) or across the plane face z = 0 (sharp, cut).
enum class Form { Sharp, Round, Face };

// The offset of the path by `delta` to the left of its start (a negative
// delta to the right), as the form asks; the code, and the result or null.
GkWireFrame* offsetBy(const gmk::testing::Path& path, double delta, Form form, GkSolid* ground, int& code) {
  const GkVector3D left = gmk::testing::LeftOfStart(path);
  if (form == Form::Face)
    return offset(gmk::testing::WireOf(path),
                  GkOffsetWireFrameParams(ground, {0}, GkAxis3D(path.front()->StartPoint(), left * (delta > 0 ? 1 : -1)),
                                          std::fabs(delta), 1, false, true, nullptr),
                  code);
  return offset(gmk::testing::WireOf(path), space(left * delta, form == Form::Round), code);
}

// Parts of an offset that falls into loops as the path asks, each closed.
constexpr std::size_t kSomeParts = std::size_t(-1);

// How far apart the check samples what should lie on the offset.
constexpr double kSpacing = 0.02;

struct OffsetCase {
  std::string name;
  gmk::testing::Path path;
  double delta;  // to the left of the path's start
  Form form;
  int code;
  std::size_t parts;      // for code 0 (kSomeParts: one or more)
  std::size_t edges = 0;  // when it matters
  double area = 0;        // that its loops bound, added up, when it matters
};

// Regular polygons of corners on the circle of radius 10 at distances from
// a ten-thousandth of their size to past where they vanish, both ways.
void addRegularPolygons(std::vector<OffsetCase>& cases) {
  for (int sides : {3, 4, 5, 7, 12, 72, 180, 360, 720, 4096}) {
    const double apothem = 10 * std::cos(kPi / sides);
    // Near where it vanishes every piece is about as near as the next: the
    // samples of the many-sided ones would take long to measure there.
    std::vector<std::pair<double, int>> inwards = {{0.002, 0}, {0.01, 0}, {0.1, 0}, {1, 0}, {0.5 * apothem, 0},
                                                   {apothem, 1}, {1.5 * apothem, 1}, {3 * apothem, 1}};
    if (sides <= 360)
      inwards.emplace_back(apothem - 0.01, 0);
    if (sides == 4096)
      inwards = {{0.002, 0}, {1, 0}, {apothem, 1}, {1.5 * apothem, 1}};
    for (const auto& [d, code] : inwards)
      for (Form form : {Form::Sharp, Form::Round}) {
        if (sides == 4096 && form == Form::Round && d > 1)
          continue;
        // Inwards a polygon of as many sides, apothem less the distance.
        cases.push_back({std::to_string(sides) + "-gon in by " + std::to_string(d) +
                             (form == Form::Round ? ", round" : ", sharp"),
                         gmk::testing::RegularPath(sides, 10), d, form, code, 1, std::size_t(sides)});
      }
    for (double d : {0.002, 1.0, 10.0})
      for (Form form : {Form::Sharp, Form::Round})
        if (sides <= 720 || d == 1.0)
          cases.push_back({std::to_string(sides) + "-gon out by " + std::to_string(d) +
                               (form == Form::Round ? ", round" : ", sharp"),
                           gmk::testing::RegularPath(sides, 10), -d, form, 0, 1});
  }
  cases.push_back({"360-gon in by 0.01 across a face", gmk::testing::RegularPath(360, 10), 0.01, Form::Face, 0, 1});
}

// A quadratic NURBS over [0, 2] along +x that bends left by `degrees` (by
// default a little more than a right angle) and then runs straight on,
// closed by a segment unless asked open: its offset is cut where the bend
// has turned by a right angle, when it turns by more just where the
// straight run starts.
gmk::testing::Path BendThenStraightPath(double degrees = 90.5, bool closed = true) {
  const GkVector3D on(std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180), 0);
  const GkCartPoint3D start(-10, 0, 0), end = GkCartPoint3D() + on * 20;
  SArray<GkCartPoint3D> points;
  for (const GkCartPoint3D& p : {start, GkCartPoint3D(), GkCartPoint3D() + on * 10, end})
    points.Add(p);
  SArray<double> knots;
  for (double k : {0, 0, 0, 1, 2, 2, 2})
    knots.Add(k);
  gmk::testing::Path path{std::shared_ptr<GkCurve3D>(GkNurbs3D::Create(3, points, false, nullptr, &knots))};
  if (closed)
    path.push_back(std::make_shared<GkLineSegment3D>(end, start));
  return path;
}

std::vector<OffsetCase> offsetCases() {
  using namespace gmk::testing;
  const double pi = kPi;
  std::vector<OffsetCase> cases = {
      {"square out by 1, sharp", SquarePath(), -1, Form::Sharp, 0, 1},
      {"square out by 1, round", SquarePath(), -1, Form::Round, 0, 1},
      {"square out by 1 across a face", SquarePath(), -1, Form::Face, 0, 1},
      {"square in by 1", SquarePath(), 1, Form::Sharp, 0, 1},
      {"square in by 4.9", SquarePath(), 4.9, Form::Sharp, 0, 1},
      {"square in by 4.9, round", SquarePath(), 4.9, Form::Round, 0, 1},
      {"square in by 4.9 across a face", SquarePath(), 4.9, Form::Face, 0, 1},
      {"square in by 5, to a point", SquarePath(), 5, Form::Sharp, 1, 0},
      {"square in by 5 across a face", SquarePath(), 5, Form::Face, 1, 0},
      {"square in by 6", SquarePath(), 6, Form::Round, 1, 0},
      {"L in by 1", LPath(), 1, Form::Sharp, 0, 1},
      {"L out by 1", LPath(), -1, Form::Sharp, 0, 1},
      {"L out by 1, round", LPath(), -1, Form::Round, 0, 1},
      {"L in by 1.9", LPath(), 1.9, Form::Sharp, 0, 1},
      {"L in by 1.9 across a face", LPath(), 1.9, Form::Face, 0, 1},
      // Its arms fold to their middle lines and the mitre at their corner
      // with them: nothing encloses anything.
      {"L in by 2, sharp", LPath(), 2, Form::Sharp, 1, 0},
      {"L in by 2, round", LPath(), 2, Form::Round, 0, 1},
      // Its corner is left with round joins: the segments y = 2.2 and
      // x = 2.2 and the arc about (4, 4). With sharp ones the quadrilateral
      // of the concave corner, [1.8, 4] square, takes it: nothing is left.
      {"L in by 2.2, round", LPath(), 2.2, Form::Round, 0, 1},
      {"L in by 2.2, sharp", LPath(), 2.2, Form::Sharp, 1, 0},
      {"L in by 2.2 across a face", LPath(), 2.2, Form::Face, 1, 0},
      {"L in by 3", LPath(), 3, Form::Round, 1, 0},
      // Two squares joined by a corridor 2 wide: in by 2 they fall apart.
      {"dumbbell in by 2",
       PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {14, 4, 0}, {14, 0, 0}, {24, 0, 0}, {24, 10, 0}, {14, 10, 0},
                    {14, 6, 0}, {10, 6, 0}, {10, 10, 0}, {0, 10, 0}}),
       2, Form::Sharp, 0, 2},
      {"dumbbell in by 0.5, round",
       PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {14, 4, 0}, {14, 0, 0}, {24, 0, 0}, {24, 10, 0}, {14, 10, 0},
                    {14, 6, 0}, {10, 6, 0}, {10, 10, 0}, {0, 10, 0}}),
       0.5, Form::Round, 0, 1},
      {"two half arcs out by 2", HalfArcsPath(), -2, Form::Sharp, 0, 1},
      {"two half arcs in by 4", HalfArcsPath(), 4, Form::Sharp, 0, 1},
      {"two half arcs in by 6", HalfArcsPath(), 6, Form::Sharp, 1, 0},
      {"half disc in by 1", HalfDiscPath(false), 1, Form::Sharp, 0, 1},
      {"half disc in by 1, round", HalfDiscPath(false), 1, Form::Round, 0, 1},
      {"half disc in by 1 across a face", HalfDiscPath(false), 1, Form::Face, 0, 1},
      {"half disc from its arc in by 1", HalfDiscPath(true), 1, Form::Sharp, 0, 1},
      {"half disc out by 1, sharp", HalfDiscPath(false), -1, Form::Sharp, 0, 1},
      {"half disc out by 1, round", HalfDiscPath(false), -1, Form::Round, 0, 1},
      {"lens in by 0.6", LensPath(), 0.6, Form::Sharp, 0, 1},
      {"lens out by 1, sharp", LensPath(), -1, Form::Sharp, 0, 1},
      {"lens in by 3", LensPath(), 3, Form::Sharp, 1, 0},
      // Collapsing to a segment at the distance encloses nothing.
      {"rectangle 10 by 6 in by 3", RoundedRectanglePath(10, 6, 0), 3, Form::Sharp, 1, 0},
      {"rectangle 10 by 6 in by 3 across a face", RoundedRectanglePath(10, 6, 0), 3, Form::Face, 1, 0},
      {"rectangle 10 by 6 in by 2.9", RoundedRectanglePath(10, 6, 0), 2.9, Form::Sharp, 0, 1},
      {"rounded rectangle in by 3", RoundedRectanglePath(10, 6, 2), 3, Form::Sharp, 1, 0},
      {"rounded rectangle in by 2.5", RoundedRectanglePath(10, 6, 2), 2.5, Form::Sharp, 0, 1},
      {"rounded rectangle out by 1", RoundedRectanglePath(10, 6, 2), -1, Form::Sharp, 0, 1},
      {"stadium in by 1", RoundedRectanglePath(6, 2, 1), 1, Form::Sharp, 1, 0},
      {"stadium in by 0.5", RoundedRectanglePath(6, 2, 1), 0.5, Form::Round, 0, 1},
      // Slight turns: the bottom side kinked down at its middle.
      {"square kinked by 0.02 in by 0.1", PolygonPath({{0, 0, 0}, {5, -0.02, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), 0.1,
       Form::Sharp, 0, 1, 5},
      {"square kinked by 0.02 in by 0.1 across a face",
       PolygonPath({{0, 0, 0}, {5, -0.02, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), 0.1, Form::Face, 0, 1, 5},
      {"square kinked by 0.0025 in by 0.01", PolygonPath({{0, 0, 0}, {5, -0.0025, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
       0.01, Form::Sharp, 0, 1, 5},
      {"square kinked by 0.0025 out by 0.01, round",
       PolygonPath({{0, 0, 0}, {5, -0.0025, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), -0.01, Form::Round, 0, 1},
      {"square kinked up by 0.0025 in by 0.01", PolygonPath({{0, 0, 0}, {5, 0.0025, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
       0.01, Form::Sharp, 0, 1},
      // Collinear corners and nearly collinear ones, both ways of turning.
      {"square with its sides' middles in by 1",
       PolygonPath({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 10, 0}, {5, 10, 0}, {0, 10, 0}, {0, 5, 0}}), 1,
       Form::Sharp, 0, 1, 4},
      {"square with its sides' middles out by 1, round",
       PolygonPath({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 10, 0}, {5, 10, 0}, {0, 10, 0}, {0, 5, 0}}), -1,
       Form::Round, 0, 1},
      {"square with its sides' middles a billionth off in by 1",
       PolygonPath({{0, 0, 0}, {5, -1e-9, 0}, {10, 0, 0}, {10, 5, 1e-9}, {10, 10, 0}, {5, 10 - 1e-9, 0}, {0, 10, 0},
                    {0, 5, 0}}),
       1, Form::Sharp, 0, 1},
      {"square with its sides' middles a millionth off out by 1",
       PolygonPath({{0, 0, 0}, {5, 1e-6, 0}, {10, 0, 0}, {10 - 1e-6, 5, 0}, {10, 10, 0}, {5, 10 + 1e-6, 0}, {0, 10, 0},
                    {0, 5, 0}}),
       -1, Form::Sharp, 0, 1},
      {"square with its sides' middles a millionth off in by 0.0001",
       PolygonPath({{0, 0, 0}, {5, 1e-6, 0}, {10, 0, 0}, {10 - 1e-6, 5, 0}, {10, 10, 0}, {5, 10 + 1e-6, 0}, {0, 10, 0},
                    {0, 5, 0}}),
       1e-4, Form::Round, 0, 1},
      // One fitted piece or several: the same offset, cut where it turns
      // back past the least radius of curvature (1.8).
      {"open U in by 0.5", UTurnPath(), 0.5, Form::Round, 0, 1},
      // Nothing lies 1.5 inside a U 2 wide.
      {"open U in by 1.5", UTurnPath(), 1.5, Form::Round, 1, 0},
      {"open U in by 1.5, sharp", UTurnPath(), 1.5, Form::Sharp, 1, 0},
      {"open U out by 1", UTurnPath(), -1, Form::Round, 0, 1},
      // The bend's offset and the straight run's follow the piece each over its own span.
      {"bend then straight out by 1", BendThenStraightPath(), -1, Form::Sharp, 0, 1},
      {"bend then straight in by 1", BendThenStraightPath(), 1, Form::Sharp, 0, 1},
      // With round joins what is left is the arc of radius 3 about (4, 0);
      // sharp, the legs of the mitre below (4, 0) where they lie 3 or
      // farther from the path's ends.
      {"zigzag by 3 to its right, round", ZigzagPath(), -3, Form::Round, 0, 1},
      {"zigzag by 3 to its right, sharp", ZigzagPath(), -3, Form::Sharp, 0, 1, 2},
      // To its left the outline of an M: its end pieces, the mitres over
      // (2, 4) and (6, 4), their legs crossing at (4, 6.708) over the middle.
      {"zigzag by 3 to its left, sharp", ZigzagPath(), 3, Form::Sharp, 0, 1, 4},
      {"zigzag by 3 to its left across a face", ZigzagPath(), 3, Form::Face, 0, 1, 4},
      {"zigzag by 0.5 to its right, sharp", ZigzagPath(), -0.5, Form::Sharp, 0, 1},
      {"zigzag by 1 to its left, round", ZigzagPath(), 1, Form::Round, 0, 1},
      {"chord and most of its arc in by 1",
       Path{std::make_shared<GkLineSegment3D>(GkCartPoint3D(0, 0, 0), GkCartPoint3D(10, 0, 0)),
            ArcAbout({5, 0, 0}, 5, {1, 0, 0}, 170 * pi / 180)},
       1, Form::Sharp, 0, 1},
  };
  const auto joins = [](Form form) {
    return std::string(form == Form::Face ? " across a face" : form == Form::Round ? ", round" : ", sharp");
  };
  // A region that shrinks to a line exactly at the distance, after the
  // inner bands and the quadrilaterals of the concave corners are taken:
  // nothing is left, the line given as nothing (code 1), with sharp joins.
  // Under the tooth the quadrilaterals [5, 6] x [1, 2] take what is left;
  // round joins leave the loop between the discs about the tooth's feet.
  for (Form form : {Form::Sharp, Form::Face})
    cases.push_back({"rectangle with a tooth in by 1" + joins(form), ToothedRectanglePath(), 1, form, 1, 0});
  cases.push_back({"rectangle with a tooth in by 1, round", ToothedRectanglePath(), 1, Form::Round, 0, 1, 3, 0.0434});
  // The same under each tooth of a comb whose base runs on past its outer
  // teeth, moved in by half its base's height, or within a tolerance of it.
  for (const auto& [d, by] : std::vector<std::pair<double, std::string>>{{1, "1"}, {1 - 1e-7, "1 - 1e-7"}, {1 + 1e-7, "1 + 1e-7"}})
    for (Form form : {Form::Sharp, Form::Face})
      cases.push_back({"comb running on in by " + by + joins(form), CombPath(2), d, form, 1, 0});
  cases.push_back({"comb running on in by 1, round", CombPath(2), 1, Form::Round, 0, 10});
  // At half the width of every other shape of the table.
  for (Form form : {Form::Sharp, Form::Face, Form::Round}) {
    const std::size_t edges = form == Form::Round ? 0 : 4;
    cases.push_back({"comb in by half its teeth" + joins(form), CombPath(), 0.5, form, 0, 1, edges});
    cases.push_back({"comb running on in by half its teeth" + joins(form), CombPath(2), 0.5, form, 0, 1, edges});
  }
  cases.push_back({"L in by 2 across a face", LPath(), 2, Form::Face, 1, 0});
  cases.push_back({"rectangle 10 by 6 in by 3, round", RoundedRectanglePath(10, 6, 0), 3, Form::Round, 1, 0});
  // Each side of the result is one edge, whatever legs and bands ended on
  // it: twelve unit squares, whose inner sides two pieces of the path
  // give; the notch filled; the spike gone.
  for (Form form : {Form::Sharp, Form::Face}) {
    cases.push_back({"squares on a spine in by 0.5" + joins(form), SquaresOnASpinePath(12), 0.5, form, 0, 12, 48, 12});
    cases.push_back({"notched rectangle out by 3" + joins(form), NotchedRectanglePath(), -3, form, 0, 1, 4, 192});
    cases.push_back({"square with a spike in by 1" + joins(form), SpikedSquarePath(), 1, form, 0, 1, 4, 64});
  }
  cases.push_back({"squares on a spine in by 0.5, round", SquaresOnASpinePath(12), 0.5, Form::Round, 0, 12});
  cases.push_back({"notched rectangle out by 3, round", NotchedRectanglePath(), -3, Form::Round, 0, 1});
  // A run of many short sides bending gently keeps its bend: the pieces
  // joined into one side lie on it, every corner of the run too, not only
  // the last one taken in.
  std::vector<GkCartPoint3D> bend;
  for (int k = 0; k <= 4000; ++k)
    bend.emplace_back(1e4 * std::sin(k * 1e-7), 1e4 * (1 - std::cos(k * 1e-7)), 0);
  bend.insert(bend.end(), {{bend.back().x, -5, 0}, {0, -5, 0}});
  for (Form form : {Form::Sharp, Form::Face, Form::Round})
    for (double d : {1.0, -1.0})
      cases.push_back({std::string("gentle bend of 4000 sides ") + (d > 0 ? "out" : "in") + " by 1" + joins(form),
                       PolygonPath(bend), d, form, 0, 1});
  // A circle in three arcs whose placements are left-handed: each runs
  // clockwise about its z axis, and moves as the way it runs says.
  gmk::testing::Path leftHanded;
  for (int k = 0; k < 3; ++k)
    leftHanded.push_back(std::make_shared<GkArc3D>(
        GkPlacement3D({0, 0, 0}, {0, 0, 1}, {std::cos(-2 * kPi * k / 3), std::sin(-2 * kPi * k / 3), 0}, true), 5, 5,
        2 * kPi / 3));
  for (Form form : {Form::Sharp, Form::Face, Form::Round})
    for (double d : {1.0, -1.0})
      cases.push_back({std::string("clockwise circle of left-handed arcs ") + (d > 0 ? "out" : "in") + " by 1" +
                           joins(form),
                       leftHanded, d, form, 0, 1, 1, kPi * (5 + d) * (5 + d)});
  // Where mitres meet the sharp offset is cut there: the quadrilateral
  // left inside this hexagon, ten teeth of a comb gone and its base left.
  for (Form form : {Form::Sharp, Form::Face})
    cases.push_back({"hexagon in by 4.47611" + joins(form), HexagonPath(), 4.47611, form, 0, 1, 4, 1.3004});
  for (Form form : {Form::Sharp, Form::Face, Form::Round})
    cases.push_back({"comb in by 0.6" + joins(form), CombPath(), 0.6, form, 0, 1});
  // Loops that the check's grids see otherwise than the offset gives them:
  // joined by a neck thinner than the cells (0.004 wide), and touching.
  for (const auto& [seed, d, form] : std::vector<std::tuple<unsigned, double, Form>>{
           {28, 1, Form::Round}, {20, 1, Form::Round}, {34, 0.3, Form::Sharp}, {32, 0.3, Form::Sharp}})
    cases.push_back({"60-star of seed " + std::to_string(seed) + " in by " + std::to_string(d) + joins(form),
                     StarPath(60, seed, true, 1, 10, false), d, form, 0, kSomeParts});
  // Outwards a closed path's offset always is: stars of random radii.
  for (int corners : {5, 40, 200})
    for (double d : {2.0, 10.0})
      for (Form form : {Form::Sharp, Form::Face, Form::Round})
        cases.push_back({std::to_string(corners) + "-star out by " + std::to_string(int(d)) + joins(form),
                         StarPath(corners, 3, true, 1, 10, false), -d, form, 0, kSomeParts});
  for (int pieces : {1, 2, 4})
    for (const auto& [d, code] :
         std::vector<std::pair<double, int>>{{-1, 0}, {1, 0}, {1.75, 0}, {1.9, 0}, {2, 0}, {2.9, 0}, {3, 1}}) {
      cases.push_back({"ellipse in " + std::to_string(pieces) + " by " + std::to_string(d), EllipsePath(pieces), d,
                       Form::Sharp, code, 1});
      if (d == 2)
        cases.push_back({"ellipse in " + std::to_string(pieces) + " by 2 across a face", EllipsePath(pieces), d, Form::Face,
                         code, 1});
    }
  // One open fitted piece bending by less or more than a right angle, then
  // straight: to either side, nearer than its arms are long, the offset is
  // one curve, whatever the joins.
  for (double degrees : {30.0, 89.5, 90.5, 135.0, 170.0})
    for (double d : {1.0, -1.0, 3.0, -3.0})
      for (Form form : {Form::Sharp, Form::Round})
        cases.push_back({"open bend by " + std::to_string(degrees) + " then straight by " + std::to_string(d) +
                             joins(form),
                         BendThenStraightPath(degrees, false), d, form, 0, 1});
  addRegularPolygons(cases);
  return cases;
}

// An offset is the boundary of what lies beyond the distance from the path
// on the side asked (with sharp joins, outside the quadrilaterals of the
// corners that turn away from it): every sample of it lies there, and
// every point of the moved pieces there lies on it, however the path turns,
// however small the distance, whatever its pieces; nothing where nothing
// does (code 1).
class PlanarOffsets : public Constructions, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(PlanarOffsets, AreWhatLiesAtTheDistance) {
  const OffsetCase& c = GetParam();
  Held held;
  int code = -1;
  GkWireFrame* result = offsetBy(c.path, c.delta, c.form, groundSolid(held), code);
  EXPECT_EQ(code, c.code) << c.name;
  if (code != 0) {
    EXPECT_EQ(result, nullptr) << c.name;
    if (result)
      result->Release();
    // Nothing bounds anything at the distance.
    EXPECT_EQ(gmk::testing::OffsetFaults(gmk::testing::CurvesOf(c.path), GkVector3D(0, 0, 1), c.delta,
                                         c.form != Form::Round, GkWireFrame(), kSpacing),
              "")
        << c.name;
    return;
  }
  ASSERT_NE(result, nullptr) << c.name;
  if (c.parts == kSomeParts)
    EXPECT_GE(result->GetPartsCount(), 1u) << c.name;
  else
    EXPECT_EQ(result->GetPartsCount(), c.parts) << c.name;
  if (c.edges) {
    EXPECT_EQ(result->EdgeCount(), c.edges) << c.name;
  }
  if (c.area != 0) {
    const std::vector<double> areas = gmk::testing::LoopAreas(*result, GkVector3D(0, 0, 1));
    EXPECT_NEAR(std::accumulate(areas.begin(), areas.end(), 0.0), c.area, 1e-4) << c.name;
  }
  EXPECT_EQ(gmk::testing::OffsetFaults(gmk::testing::CurvesOf(c.path), GkVector3D(0, 0, 1), c.delta,
                                       c.form != Form::Round, *result, kSpacing),
            "")
      << c.name;
  result->Release();
}

// The case's name as a test's: letters and digits, signs spelt out (a
// hyphen in a word is none), the rest one underscore.
std::string testName(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char ch = name[i];
    const bool inWord = i > 0 && std::isalnum(static_cast<unsigned char>(name[i - 1]));
    if (std::isalnum(static_cast<unsigned char>(ch)))
      out += ch;
    else if (ch == '+' || (ch == '-' && !inWord))
      out += ch == '-' ? "minus" : "plus";
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Table, PlanarOffsets, ::testing::ValuesIn(offsetCases()),
                         [](const auto& info) { return testName(info.param.name); });

// A polyline arc of many short sides moved in, where each of its corners
// turns away from the side moved to (a needle of a quadrilateral with
// sharp joins, a tiny arc with round ones), takes about as long as moved
// out, where they overlap: it took a hundred times as long, its pieces and
// quadrilaterals cut into hundreds of boxes each.
TEST_F(Constructions, AGentleBendMovesInAboutAsFastAsOut) {
  const gmk::testing::Path path = gmk::testing::GentleBendPath(8000);
  for (Form form : {Form::Sharp, Form::Round}) {
    SCOPED_TRACE(form == Form::Sharp ? "sharp" : "round");
    // The fastest of a few runs, for a machine busy with other work.
    const auto seconds = [&](double delta) {
      double best = 1e300;
      for (int run = 0; run < 3; ++run) {
        int code = -1;
        const auto started = std::chrono::steady_clock::now();
        GkWireFrame* result = offsetBy(path, delta, form, nullptr, code);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        EXPECT_EQ(code, 0);
        if (result)
          result->Release();
      }
      return best;
    };
    const double in = seconds(1), out = seconds(-1);
    EXPECT_LT(in, 10 * out) << "in " << in << " s, out " << out << " s";
  }
}

// A point given twice is no side, on a corner as along one: the path moves
// as without it, either way, in either form.
TEST_F(Constructions, APointGivenTwiceMovesAsWithoutIt) {
  using gmk::testing::PolygonPath;
  const std::vector<std::pair<gmk::testing::Path, gmk::testing::Path>> paths{
      {PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 10, 0}}),
       gmk::testing::SquarePath()},
      {PolygonPath({{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), gmk::testing::SquarePath()},
      {PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {4, 4, 0}, {4, 4, 0}, {4, 10, 0}, {0, 10, 0}}),
       gmk::testing::LPath()}};
  for (std::size_t k = 0; k < paths.size(); ++k)
    for (double d : {1.0, -1.0})
      for (Form form : {Form::Sharp, Form::Round, Form::Face}) {
        SCOPED_TRACE(::testing::Message() << "path " << k << " by " << d << " form " << int(form));
        Held held;
        int code = -1, plainCode = -1;
        GkWireFrame* result = offsetBy(paths[k].first, d, form, groundSolid(held), code);
        GkWireFrame* plain = offsetBy(paths[k].second, d, form, groundSolid(held), plainCode);
        ASSERT_EQ(plainCode, 0);
        ASSERT_EQ(code, 0);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->EdgeCount(), plain->EdgeCount());
        const std::vector<double> areas = gmk::testing::LoopAreas(*result, GkVector3D(0, 0, 1)),
                                  plainAreas = gmk::testing::LoopAreas(*plain, GkVector3D(0, 0, 1));
        ASSERT_EQ(areas.size(), 1u);
        ASSERT_EQ(plainAreas.size(), 1u);
        EXPECT_NEAR(areas[0], plainAreas[0], 1e-9);
        EXPECT_EQ(gmk::testing::OffsetFaults(gmk::testing::CurvesOf(paths[k].second), GkVector3D(0, 0, 1), d,
                                             form != Form::Round, *result, kSpacing),
                  "");
        result->Release();
        plain->Release();
      }
}

// Paths of segments and arcs about a centre, closed and open, every corner
// on a circle of a radius from 1 to 10 (those that cross themselves left
// out): the offset, or nothing, is that boundary, either way, with either
// joins.
TEST_F(Constructions, PathsOfSegmentsAndArcsOffsetToWhatLiesAtTheDistance) {
  std::size_t checked = 0;
  for (int corners : {5, 9, 16, 40})
    for (unsigned seed = 1; seed <= 8; ++seed)
      for (const bool closed : {true, false}) {
        const gmk::testing::Path path = gmk::testing::StarPath(corners, seed, closed);
        std::vector<GkCurveListMeeting> met;
        IntersectCurveList3D(gmk::testing::CurvesOf(path), Math::LengthEps, met);
        const bool crosses = std::any_of(met.begin(), met.end(), [&](const GkCurveListMeeting& m) {
          const bool joint =
              (m.second == m.first + 1 && m.at.point.IsEqual(path[m.first]->EndPoint(), 1e-7)) ||
              (closed && m.first == 0 && m.second + 1 == path.size() && m.at.point.IsEqual(path[0]->StartPoint(), 1e-7));
          return !joint || m.at.type == ipt_Overlap;
        });
        if (crosses)
          continue;
        for (double d : {0.05, 0.5, 2.0, 4.0, -0.5, -3.0})
          for (const bool round : {false, true}) {
            int code = -1;
            GkWireFrame* result = offsetBy(path, d, round ? Form::Round : Form::Sharp, nullptr, code);
            EXPECT_EQ(code == 0, result != nullptr);
            const GkWireFrame none;
            EXPECT_EQ(gmk::testing::OffsetFaults(gmk::testing::CurvesOf(path), GkVector3D(0, 0, 1), d, !round,
                                                 result ? *result : none, kSpacing),
                      "")
                << corners << " corners, seed " << seed << (closed ? ", closed" : ", open") << ", by " << d
                << (round ? ", round" : ", sharp");
            ++checked;
            if (result)
              result->Release();
          }
      }
  EXPECT_GT(checked, 300u) << "most of the paths do not cross themselves";
}

// Jagged outlines: stars of many corners at random radii from 3 to 10,
// their spikes thinner than the distance and the mitres of their corners
// reaching across them, closed and open. Their offsets, or nothing, are
// that boundary too, either way, with either joins.
TEST_F(Constructions, JaggedStarsOffsetToTheBoundaryOfWhatTheyBound) {
  for (const auto& [corners, closed] : std::vector<std::pair<int, bool>>{{256, true}, {1024, true}, {256, false}})
    for (double d : {0.01, 0.1, 0.9, -2.0})
      for (const bool round : {false, true}) {
        const gmk::testing::Path path = gmk::testing::StarPath(corners, 2, closed, 3, 10, false);
        int code = -1;
        GkWireFrame* result = offsetBy(path, d, round ? Form::Round : Form::Sharp, nullptr, code);
        EXPECT_TRUE(code == 0 ? result != nullptr : code == 1 && !result);
        const GkWireFrame none;
        EXPECT_EQ(gmk::testing::OffsetFaults(gmk::testing::CurvesOf(path), GkVector3D(0, 0, 1), d, !round,
                                             result ? *result : none, 2.5 * kSpacing),
                  "")
            << corners << " corners" << (closed ? ", closed" : ", open") << ", by " << d
            << (round ? ", round" : ", sharp");
        if (result)
          result->Release();
      }
}

// Without cuts a closed path's pieces are moved whole and joined corner by
// corner, a segment across each concave one, when anything lies at the
// distance.
TEST_F(Constructions, WithoutCutsTheMovedPiecesStayWhole) {
  const auto uncut = [](const GkVector3D& vector) {
    return GkOffsetWireFrameParams(vector, false, false, true, true, nullptr, false, nullptr);
  };
  const gmk::testing::Path square = gmk::testing::SquarePath();
  int code = -1;
  GkWireFrame* result = offset(gmk::testing::WireOf(square), uncut({0, 1, 0}), code);
  ASSERT_EQ(code, 0);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->EdgeCount(), 8u);
  EXPECT_EQ(result->GetPartsCount(), 1u);
  for (std::size_t i = 0; i < 4; ++i) {
    const GkCurve3D& side = *result->GetEdge(2 * i).curve;
    const GkCurve3D& across = *result->GetEdge(2 * i + 1).curve;
    const GkCurve3D& path = *square[i];
    // The side moved in by 1, whole, then a segment to the next side's start.
    GkVector3D in = path.EndPoint() - path.StartPoint();
    in = GkVector3D(-in.y, in.x, 0) / 10;
    EXPECT_TRUE(near(side.StartPoint(), path.StartPoint() + in)) << i;
    EXPECT_TRUE(near(side.EndPoint(), path.EndPoint() + in)) << i;
    EXPECT_TRUE(near(across.StartPoint(), side.EndPoint())) << i;
    EXPECT_TRUE(near(across.EndPoint(), result->GetEdge((2 * i + 2) % 8).curve->StartPoint())) << i;
  }
  result->Release();
  result = offset(gmk::testing::WireOf(square), uncut({0, 6, 0}), code);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(result, nullptr);
}

// ------------------------------------------------------------ the doubles

// Products call the constructions without a script: a call keeps nothing
// once it returns, however often it is made.
TEST_F(Constructions, UnscriptedConstructionsLeaveNoHeapBehind) {
  Held held;
  GkFace* ground = held.plane({0, 0, 0}, {0, 0, 1});
  GkFace* wall = held.plane({3, 0, 0}, {1, 0, 0});
  GkFace* side = cylinderSide(held);
  ASSERT_NE(side, nullptr);
  auto* shell = new GkFaceShell;
  shell->AddFace(ground->Copy());
  auto* solid = held.keep(new GkSolid(shell, nullptr));
  GkWireFrame path;
  path.AddEdge(GkLineSegment3D({0, 0, 0}, {10, 0, 0}), true, nullptr);
  const GkLineSegment3D segment({0, 0, 5}, {10, 4, 8});
  const GkVector3D down(0, 0, -1);
  const GkPlacement3D front(GkCartPoint3D(), GkVector3D(1, 0, 0), GkVector3D(0, 0, 1));
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"face-form offsets",
       [&] {
         const GkOffsetWireFrameParams params(solid, {0}, GkAxis3D(GkCartPoint3D(), GkVector3D(0, 1, 0)), 1, 1, false,
                                              true, nullptr);
         int code = -1;
         if (GkWireFrame* result = offset(path, params, code))
           result->Release();
       }},
      {"space-form offsets",
       [&] {
         const GkOffsetWireFrameParams params(GkVector3D(0, 1, 0), true, false, true, true, nullptr, false, nullptr);
         int code = -1;
         if (GkWireFrame* result = offset(path, params, code))
           result->Release();
       }},
      {"projections of a segment onto a plane",
       [&] {
         IFC_Array<GkCurve3D> pieces;
         project(segment, {ground}, &down, true, pieces);
       }},
      {"intersections of two planes",
       [&] {
         GkWireFrame frame;
         IntersectionCurve(*ground, *wall, intParams(), frame);
       }},
      {"curves by two projections",
       [&] {
         RPArray<GkCurve3D> results;
         CurveByTwoProjections(GkPlacement3D(), GkLineSegment({0, 0}, {10, 5}), front, GkLineSegment({0, 0}, {10, 3}),
                               results, 0);
         for (GkCurve3D* curve : results)
           delete curve;
       }},
      {"silhouettes of a cylinder's surface",
       [&] {
         RPArray<GkCurve3D> curves;
         SilhouetteCurve(*side->GetSurface(), GkVector3D(1, 0, 0), false, false, curves, 0);
         for (GkCurve3D* curve : curves)
           delete curve;
       }},
  };
  constexpr int kCalls = 2000;
  for (const Case& c : cases) {
    c.call();  // what the first call sets up for good
    malloc_trim(0);
    const long long before = heapInUse();
    for (int i = 0; i < kCalls; ++i)
      c.call();
    malloc_trim(0);
    // A record of each call would be some 90 bytes and more a call.
    EXPECT_LT(heapInUse() - before, 4096) << c.name << ": " << kCalls << " calls keep " << heapInUse() - before
                                          << " bytes";
  }
  EXPECT_TRUE(OffsetWireFrameDouble::Calls().empty());
  EXPECT_TRUE(ProjectionDouble::Calls().empty());
  EXPECT_TRUE(ProjectionDouble::OverlayCalls().empty());
  EXPECT_TRUE(IntersectionCurveDouble::Calls().empty());
  EXPECT_TRUE(CurveByTwoProjectionsDouble::Calls().empty());
  EXPECT_TRUE(SilhouetteDouble::Calls().empty());
  EXPECT_EQ(SilhouetteDouble::CallCount(), kCalls + 1) << "the count goes on without a record";
}

// A test that turns recording on gets every call from then on, until Reset.
TEST_F(Constructions, CallsAreRecordedOnceATestAsksForThem) {
  Held held;
  GkFace* ground = held.plane({0, 0, 0}, {0, 0, 1});
  GkFace* wall = held.plane({3, 0, 0}, {1, 0, 0});
  GkFace* side = cylinderSide(held);
  ASSERT_NE(side, nullptr);
  GkWireFrame path;
  path.AddEdge(GkLineSegment3D({0, 0, 0}, {10, 0, 0}), true, nullptr);
  const GkVector3D down(0, 0, -1);
  const auto callEach = [&] {
    int code = -1;
    if (GkWireFrame* result = offset(path, GkOffsetWireFrameParams(GkVector3D(0, 1, 0), true, false, true, true,
                                                                   nullptr, false, nullptr),
                                     code))
      result->Release();
    IFC_Array<GkCurve3D> pieces;
    project(GkLineSegment3D({0, 0, 5}, {1, 4, 5}), {ground}, &down, true, pieces);
    EliminateProjectionCurveOverlay(pieces, nullptr);
    GkWireFrame frame;
    IntersectionCurve(*ground, *wall, intParams(), frame);
    RPArray<GkCurve3D> results;
    CurveByTwoProjections(GkPlacement3D(), GkLineSegment({0, 0}, {10, 5}),
                          GkPlacement3D(GkCartPoint3D(), GkVector3D(1, 0, 0), GkVector3D(0, 0, 1)),
                          GkLineSegment({0, 0}, {10, 3}), results, 0);
    for (GkCurve3D* curve : results)
      delete curve;
    RPArray<GkCurve3D> curves;
    SilhouetteCurve(*side->GetSurface(), GkVector3D(0, 1, 0), false, false, curves, 0);
    for (GkCurve3D* curve : curves)
      delete curve;
  };
  const auto counts = [] {
    return std::vector<std::size_t>{OffsetWireFrameDouble::Calls().size(),  ProjectionDouble::Calls().size(),
                                    ProjectionDouble::OverlayCalls().size(), IntersectionCurveDouble::Calls().size(),
                                    CurveByTwoProjectionsDouble::Calls().size(), SilhouetteDouble::Calls().size()};
  };
  const std::vector<std::size_t> none(6, 0), one(6, 1);
  callEach();
  EXPECT_EQ(counts(), none);
  OffsetWireFrameDouble::RecordCalls();
  ProjectionDouble::RecordCalls();
  IntersectionCurveDouble::RecordCalls();
  CurveByTwoProjectionsDouble::RecordCalls();
  SilhouetteDouble::RecordCalls();
  callEach();
  EXPECT_EQ(counts(), one);
  EXPECT_EQ(OffsetWireFrameDouble::Calls()[0].edges, 1u);
  EXPECT_NEAR(ProjectionDouble::Calls()[0].curve->EndPoint().y, 4, 1e-12) << "a copy of the curve";
  EXPECT_EQ(ProjectionDouble::OverlayCalls()[0], 1u);
  EXPECT_TRUE(IntersectionCurveDouble::Calls()[0].faces);
  EXPECT_NEAR(CurveByTwoProjectionsDouble::Calls()[0].curveTwo->EndPoint().y, 3, 1e-12);
  EXPECT_NEAR(SilhouetteDouble::Calls()[0].view.y, 1, 1e-12);
  SetUp();
  callEach();
  EXPECT_EQ(counts(), none) << "Reset stops recording";
}

// ------------------------------------------------------------ suitability

TEST_F(Constructions, CurvesOnEverySurfaceKindAreOnIt) {
  Held held;
  GkFace* side = cylinderSide(held);
  const std::vector<GkFace*> sphere = held.faces(gmk::testing::SphereSat(0, 0, 0, 3));
  const std::vector<GkFace*> torus = held.faces(gmk::testing::TorusSat(0, 0, 0, 5, 1));
  const std::vector<GkFace*> patch = held.faces(gmk::testing::TwistedPatchSat(5));
  ASSERT_EQ(patch.size(), 1u);
  struct Case {
    const char* name;
    const GkSurface* surface;
    std::function<GkCurve3D*()> curve;
    bool on;
  };
  const Case cases[] = {
      {"a circle round the cylinder", side->GetSurface(),
       [] { return new GkArc3D(GkPlacement3D({0, 0, 1}, {0, 0, 1}), 2, 2, 2 * kPi); }, true},
      {"a line along the cylinder", side->GetSurface(), [] { return new GkLineSegment3D({0, 2, 0}, {0, 2, 3}); }, true},
      {"a line beside the cylinder", side->GetSurface(), [] { return new GkLineSegment3D({0, 2.1, 0}, {0, 2.1, 3}); },
       false},
      {"a great circle of the sphere", sphere[0]->GetSurface(),
       [] { return new GkArc3D(GkPlacement3D({0, 0, 0}, {1, 1, 0}), 3, 3, 2 * kPi); }, true},
      {"a ring of the torus", torus[0]->GetSurface(),
       [] { return new GkArc3D(GkPlacement3D({0, 0, 1}, {0, 0, 1}), 5, 5, 2 * kPi); }, true},
      {"a line of the B-spline patch", patch[0]->GetSurface(), [] { return new GkLineSegment3D({0, 4, 0}, {10, 4, 2}); },
       true},
      {"a line over the B-spline patch", patch[0]->GetSurface(), [] { return new GkLineSegment3D({0, 4, 0.1}, {10, 4, 2.1}); },
       false},
      {"a ring above the torus", torus[0]->GetSurface(),
       [] { return new GkArc3D(GkPlacement3D({0, 0, 1.1}, {0, 0, 1}), 5, 5, 2 * kPi); }, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<GkCurve3D> curve(c.curve());
    EXPECT_EQ(IsCurveOnSurface(*curve, *c.surface, true, false, 0), c.on) << c.name;
  }
  // Feet, normals and limits of the cylinder.
  double u = 0, v = 0;
  ASSERT_TRUE(side->GetSurface()->PointProjection({0, 5, 1}, u, v, false));
  const GkVector3D n = side->GetSurface()->Normal(u, v);
  EXPECT_NEAR(std::fabs(n.y), 1, 1e-9);
  EXPECT_NEAR(n.z, 0, 1e-9);
  GkSurface* limited = held.keep(side->GetSurface()->Duplicate());
  limited->SetLimits(0, kPi / 4, 0, 1);
  EXPECT_TRUE(limited->PointProjection({2, 0.1, 0.5}, u, v, false));
  EXPECT_FALSE(limited->PointProjection({-2, 0, 0.5}, u, v, false)) << "outside the limits";
  EXPECT_TRUE(limited->PointProjection({-2, 0, 0.5}, u, v, true));
}

}  // namespace
