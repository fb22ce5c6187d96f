// What the kernel finds on the curved faces of ACIS bodies by sampling:
// the outlines of tori and spline faces for a view, the isolines of spline
// surfaces within their faces, and the outlines of every curved face in a
// projection. Each answer is checked against what is known by hand: a
// torus seen along its axis shows circles of radii R + r and R - r, a
// sphere a circle of its radius, a cylinder seen across its axis two lines.
#include <gmk/GkColor.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkMesh.h>
#include <gmk/GkModel.h>
#include <gmk/GkProjection.h>
#include <gmk/GkSolid.h>
#include <gmk/GkVestiges.h>
#include <gmk/GmkExchange.h>
#include <gmk/Math.h>
#include <gmk/testing/AcisSamples.h>

#include "support/AcisModels.h"
#include "support/Near.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using gmktest::bufferOf;
using gmktest::onlySolid;

using Points = std::vector<GkCartPoint3D>;

// The first face of the only solid of the body.
const GkFace* firstFace(const GkModel& model) {
  const GkSolid* solid = onlySolid(model);
  if (solid == nullptr)
    return nullptr;
  RPArray<GkFace> faces;
  solid->GetFaces(faces);
  return faces.Count() > 0 ? faces[0] : nullptr;
}

// The outline curves of the face, each stepped into points.
std::vector<Points> outlineOf(const GkFace& face, const GkVector3D& view) {
  PArray<GkCurve3D> curves;
  EXPECT_EQ(SilhouetteCurve(face, view, false, curves, Math::DefaultMathVersion()), 0);
  std::vector<Points> out;
  for (const GkCurve3D* curve : curves) {
    SArray<GkCartPoint3D> points;
    curve->GetPoints(points, Math::visualSag);
    out.emplace_back(points.begin(), points.end());
  }
  return out;
}

// The torus about the z axis through the origin: the foot of p on the core
// circle, and the unit normal there.
struct Torus {
  double major, minor;
  double distance(const GkCartPoint3D& p) const {
    const double ring = std::hypot(p.x, p.y) - major;
    return std::fabs(std::hypot(ring, p.z) - minor);
  }
  GkVector3D normal(const GkCartPoint3D& p) const {
    const double rho = std::hypot(p.x, p.y);
    GkVector3D n(p.x - major * p.x / rho, p.y - major * p.y / rho, p.z);
    n.Normalize();
    return n;
  }
};

class AcisOutline : public ::testing::Test {
 protected:
  void SetUp() override { m_live = GkRefItem::LiveCount(); }
  void TearDown() override { EXPECT_EQ(GkRefItem::LiveCount(), m_live); }

  // The body read from `bytes` into `model`.
  static void read(GkModel& model, const std::string& bytes) {
    ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(bytes), gkmefACIS, nullptr, nullptr), 0);
  }

 private:
  long m_live = 0;
};

TEST_F(AcisOutline, ATorusSeenAlongItsAxisShowsTwoCircles) {
  const struct {
    double major, minor;
  } cases[] = {{5, 1}, {10, 3}, {2, 1.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.major);
    GkModel model(0);
    read(model, gmk::testing::TorusSat(0, 0, 0, c.major, c.minor));
    const GkFace* face = firstFace(model);
    ASSERT_NE(face, nullptr);
    for (const GkVector3D& view : {GkVector3D(0, 0, 1), GkVector3D(0, 0, -3)}) {
      const std::vector<Points> outline = outlineOf(*face, view);
      ASSERT_EQ(outline.size(), 2u);
      std::vector<double> radii;
      for (const Points& curve : outline) {
        ASSERT_GE(curve.size(), 16u);
        const double r = std::hypot(curve.front().x, curve.front().y);
        for (const GkCartPoint3D& p : curve) {
          EXPECT_NEAR(std::hypot(p.x, p.y), r, 1e-7);
          EXPECT_NEAR(p.z, 0, 1e-7);
        }
        // All round: closed, and through every quarter.
        EXPECT_TRUE(gmktest::Near(curve.front(), curve.back(), 1e-7));
        int quarters[4] = {0, 0, 0, 0};
        for (const GkCartPoint3D& p : curve)
          quarters[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)] = 1;
        EXPECT_EQ(quarters[0] + quarters[1] + quarters[2] + quarters[3], 4);
        radii.push_back(r);
      }
      std::sort(radii.begin(), radii.end());
      EXPECT_NEAR(radii[0], c.major - c.minor, 1e-7);
      EXPECT_NEAR(radii[1], c.major + c.minor, 1e-7);
    }
  }
}

TEST_F(AcisOutline, TorusOutlinesLieWhereTheNormalIsAcrossTheView) {
  const Torus torus{5, 1};
  GkModel model(0);
  read(model, gmk::testing::TorusSat(0, 0, 0, torus.major, torus.minor));
  const GkFace* face = firstFace(model);
  ASSERT_NE(face, nullptr);
  const struct {
    const char* name;
    GkVector3D view;
    // Points the outline must pass near.
    Points through;
  } cases[] = {
      // From the side: the circles on top and below, and the two small
      // circles across the view.
      {"across the axis",
       {1, 0, 0},
       {{5, 0, 1}, {-5, 0, -1}, {0, 6, 0}, {0, -4, 0}, {0, 5 + std::cos(0.8), std::sin(0.8)}}},
      {"tilted", {1, 0, 1}, {}},
      {"steep", {0.2, -0.3, 1}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GkVector3D d = c.view;
    d.Normalize();
    const std::vector<Points> outline = outlineOf(*face, c.view);
    ASSERT_FALSE(outline.empty());
    std::size_t count = 0;
    for (const Points& curve : outline)
      for (const GkCartPoint3D& p : curve) {
        ++count;
        EXPECT_LT(torus.distance(p), 1e-7);
        EXPECT_LT(std::fabs(torus.normal(p).Dot(d)), 1e-6);
      }
    EXPECT_GT(count, 100u);
    for (const GkCartPoint3D& q : c.through) {
      double nearest = 1e300;
      for (const Points& curve : outline)
        for (const GkCartPoint3D& p : curve)
          nearest = std::min(nearest, p.DistanceTo(q));
      EXPECT_LT(nearest, 0.02) << gmktest::text(q);
    }
  }
}

TEST_F(AcisOutline, ASphereShowsACircleOfItsRadius) {
  GkModel model(0);
  read(model, gmk::testing::SphereSat(1, 2, 3, 4));
  const GkFace* face = firstFace(model);
  ASSERT_NE(face, nullptr);
  for (const GkVector3D& view : {GkVector3D(0, 0, 1), GkVector3D(1, 1, 0), GkVector3D(-2, 1, 5)}) {
    GkVector3D d = view;
    d.Normalize();
    const std::vector<Points> outline = outlineOf(*face, view);
    ASSERT_EQ(outline.size(), 1u);
    for (const GkCartPoint3D& p : outline[0]) {
      const GkVector3D r = p - GkCartPoint3D(1, 2, 3);
      EXPECT_NEAR(r.Length(), 4, 1e-9);
      EXPECT_NEAR(r.Dot(d), 0, 1e-9);
    }
  }
}

TEST_F(AcisOutline, SplineFacesShowTheirOutlineWithinTheFace) {
  const struct {
    const char* name;
    std::string body;
    GkVector3D view;
    // The outline's line along z: its x, y and z range; no outline when the
    // range is empty.
    double x, y, z0, z1;
  } cases[] = {
      {"the whole sheet seen along x", gmk::testing::HalfCylinderSheetSat(), {1, 0, 0}, 0, 2, 0, 4},
      {"the bounded face seen along x", gmk::testing::HalfCylinderFaceSat(), {-1, 0, 0}, 0, 2, 1, 3},
      {"seen aslant", gmk::testing::HalfCylinderFaceSat(), {1, 1, 0}, -std::sqrt(2.0), std::sqrt(2.0), 1, 3},
      // The normal keeps to one side of the view, or runs across it everywhere.
      {"seen along y", gmk::testing::HalfCylinderFaceSat(), {0, 1, 0}, 0, 0, 0, 0},
      {"seen along the axis", gmk::testing::HalfCylinderFaceSat(), {0, 0, 1}, 0, 0, 0, 0},
      {"a flat face", gmk::testing::DiscOnSplineSat(), {1, 0.5, 0.2}, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GkModel model(0);
    read(model, c.body);
    const GkFace* face = firstFace(model);
    ASSERT_NE(face, nullptr);
    const std::vector<Points> outline = outlineOf(*face, c.view);
    if (c.z1 <= c.z0) {
      EXPECT_TRUE(outline.empty());
      continue;
    }
    ASSERT_EQ(outline.size(), 1u);
    double lo = 1e300, hi = -1e300;
    for (const GkCartPoint3D& p : outline[0]) {
      EXPECT_NEAR(p.x, c.x, 1e-6);
      EXPECT_NEAR(p.y, c.y, 1e-6);
      lo = std::min(lo, p.z);
      hi = std::max(hi, p.z);
    }
    EXPECT_NEAR(lo, c.z0, 1e-9);
    EXPECT_NEAR(hi, c.z1, 1e-9);
  }
}

// The mesh of a solid whose faces carry the wire counts u and v.
std::vector<Points> meshOf(const GkModel& model, unsigned long u, unsigned long v, double sag) {
  std::vector<Points> out;
  for (const SArray<GkCartPoint3D>& points : gmktest::meshOf(model, u, v, sag))
    out.emplace_back(points.begin(), points.end());
  return out;
}

TEST_F(AcisOutline, SplineSurfacesHaveIsolinesWithinTheirFaces) {
  const double sag = 0.01;
  {
    SCOPED_TRACE("the half cylinder from z = 1 to z = 3");
    GkModel model(0);
    read(model, gmk::testing::HalfCylinderFaceSat());
    // Four edges, then two lines along the axis and three half circles.
    const std::vector<Points> polygons = meshOf(model, 2, 3, sag);
    ASSERT_EQ(polygons.size(), 4u + 2u + 3u);
    std::vector<double> heights;
    int lines = 0;
    for (std::size_t k = 4; k < polygons.size(); ++k) {
      const Points& line = polygons[k];
      ASSERT_GE(line.size(), 2u);
      for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_NEAR(std::hypot(line[i].x, line[i].y), 2, 1e-9);
        EXPECT_GE(line[i].y, -1e-9);
        EXPECT_GE(line[i].z, 1 - 1e-9);
        EXPECT_LE(line[i].z, 3 + 1e-9);
        if (i > 0 && line[i].z == line[i - 1].z) {
          const double mx = (line[i].x + line[i - 1].x) / 2, my = (line[i].y + line[i - 1].y) / 2;
          EXPECT_LE(2 - std::hypot(mx, my), sag + 1e-12);
        }
      }
      if (std::fabs(line.front().z - line.back().z) > 1) {
        // Along the axis, from one end of the face to the other.
        ++lines;
        EXPECT_NEAR(std::min(line.front().z, line.back().z), 1, 1e-9);
        EXPECT_NEAR(std::max(line.front().z, line.back().z), 3, 1e-9);
      } else {
        // Across it, from x = 2 to x = -2.
        EXPECT_NEAR(std::fabs(line.front().x - line.back().x), 4, 1e-9);
        heights.push_back(line.front().z);
      }
    }
    EXPECT_EQ(lines, 2);
    std::sort(heights.begin(), heights.end());
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_NEAR(heights[0], 1.5, 1e-9);
    EXPECT_NEAR(heights[1], 2, 1e-9);
    EXPECT_NEAR(heights[2], 2.5, 1e-9);
  }
  {
    SCOPED_TRACE("a disc cut from a flat patch");
    GkModel model(0);
    read(model, gmk::testing::DiscOnSplineSat());
    // The circle, then one line of each parameter through the middle,
    // each a diameter of the disc.
    const std::vector<Points> polygons = meshOf(model, 1, 1, sag);
    ASSERT_EQ(polygons.size(), 3u);
    for (std::size_t k = 1; k < polygons.size(); ++k) {
      const Points& line = polygons[k];
      for (const GkCartPoint3D& p : line) {
        EXPECT_LE(std::hypot(p.x - 2, p.y - 2), 1 + 1e-9);
        EXPECT_NEAR(p.z, 0, 1e-12);
      }
      // The boundary is found on the circle stepped under a hundred-thousandth of the patch.
      EXPECT_NEAR(line.front().DistanceTo(line.back()), 2, 1e-4);
      EXPECT_NEAR(std::hypot(line.front().x - 2, line.front().y - 2), 1, 1e-4);
    }
  }
}

// The projection's face vestiges (their visible curves, as points) and the
// number of edge vestiges.
std::vector<std::vector<GkCartPoint>> faceVestigesOf(const GkModel& model, const GkPlacement3D& view,
                                                     std::size_t* edges = nullptr) {
  GkLump lump(*onlySolid(model), GkMatrix3D(), 0, 0, true);
  RPArray<GkLump> lumps;
  lumps.Add(&lump);
  GkVEFVestiges result;
  GetVestiges(view, 0, lumps, GkProjectionsObjects(), result, GkMapVisibilityMode(), 0, true);
  std::vector<std::vector<GkCartPoint>> out;
  RPArray<GkFaceVestige> faces;
  result.GetFaceVestiges(faces);
  for (const GkFaceVestige* face : faces) {
    RPArray<GkCurveVestige> vestiges;
    face->GetCurveVestiges(vestiges);
    for (const GkCurveVestige* vestige : vestiges) {
      RPArray<GkCurve> visible, hidden;
      vestige->GetVisibleCurves(visible);
      vestige->GetHiddenCurves(hidden);
      EXPECT_EQ(hidden.Count(), 0u);
      for (const GkCurve* curve : visible) {
        SArray<GkCartPoint> points;
        curve->GetPoints(points, Math::visualSag);
        out.emplace_back(points.begin(), points.end());
      }
    }
  }
  if (edges != nullptr) {
    RPArray<GkCurveVestige> edgeVestiges;
    result.GetEdgeVestiges(edgeVestiges);
    *edges = edgeVestiges.Count();
  }
  return out;
}

TEST_F(AcisOutline, ProjectionsShowTheOutlinesOfCurvedFaces) {
  // Seen along z, the view plane's coordinates are x and y.
  const GkPlacement3D top(GkCartPoint3D(0, 0, 0), GkVector3D(1, 0, 0), GkVector3D(0, 1, 0));
  // Seen along x: the plane's x is world y, its y world z.
  const GkPlacement3D side(GkCartPoint3D(0, 0, 0), GkVector3D(0, 1, 0), GkVector3D(0, 0, 1));
  {
    SCOPED_TRACE("a sphere: a circle of its radius about its centre");
    GkModel model(0);
    read(model, gmk::testing::SphereSat(1, 2, 3, 4));
    const auto curves = faceVestigesOf(model, top);
    ASSERT_EQ(curves.size(), 1u);
    for (const GkCartPoint& p : curves[0])
      EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2), 4, 1e-6);
  }
  {
    SCOPED_TRACE("a torus along its axis: circles of radii R - r and R + r");
    GkModel model(0);
    read(model, gmk::testing::TorusSat(0, 0, 0, 5, 1));
    const auto curves = faceVestigesOf(model, top);
    ASSERT_EQ(curves.size(), 2u);
    std::vector<double> radii;
    for (const auto& curve : curves) {
      for (const GkCartPoint& p : curve)
        EXPECT_NEAR(std::hypot(p.x, p.y), std::hypot(curve[0].x, curve[0].y), 1e-6);
      radii.push_back(std::hypot(curve[0].x, curve[0].y));
    }
    std::sort(radii.begin(), radii.end());
    EXPECT_NEAR(radii[0], 4, 1e-6);
    EXPECT_NEAR(radii[1], 6, 1e-6);
  }
  {
    SCOPED_TRACE("a cylinder across its axis: two lines 2r apart, as long as it");
    GkModel model(0);
    read(model, gmk::testing::CylinderSat());
    std::size_t edges = 0;
    const auto curves = faceVestigesOf(model, side, &edges);
    ASSERT_EQ(curves.size(), 2u);
    std::vector<double> xs;
    for (const auto& curve : curves) {
      ASSERT_EQ(curve.size(), 2u);
      EXPECT_NEAR(curve[0].x, curve[1].x, 1e-9);
      EXPECT_NEAR(std::fabs(curve[0].y - curve[1].y), 3, 1e-9);
      xs.push_back(curve[0].x);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], -2, 1e-9);
    EXPECT_NEAR(xs[1], 2, 1e-9);
    // The two circles are there as edges.
    EXPECT_EQ(edges, 2u);
    // Along its axis the side face has no outline: the circles show it.
    EXPECT_TRUE(faceVestigesOf(model, top).empty());
  }
  {
    SCOPED_TRACE("a spline face: its outline line");
    GkModel model(0);
    read(model, gmk::testing::HalfCylinderFaceSat());
    // Seen along x from the side of y: the line at world y = 2 from z = 1 to 3.
    const GkPlacement3D along(GkCartPoint3D(0, 0, 0), GkVector3D(0, 1, 0), GkVector3D(0, 0, 1));
    const auto curves = faceVestigesOf(model, along);
    ASSERT_EQ(curves.size(), 1u);
    for (const GkCartPoint& p : curves[0])
      EXPECT_NEAR(p.x, 2, 1e-6);
  }
  {
    SCOPED_TRACE("a flat face: no face vestiges");
    GkModel model(0);
    read(model, gmk::testing::DiscOnSplineSat());
    EXPECT_TRUE(faceVestigesOf(model, side).empty());
  }
}

// Outlines are asked for on several threads at once (the legacy outline's
// parallel loop): each answer is the one a single thread gets.
TEST_F(AcisOutline, OutlinesOnManyThreadsAreThoseOfOne) {
  GkModel torus(0), sheet(0), sphere(0);
  read(torus, gmk::testing::TorusSat(0, 0, 0, 5, 1));
  read(sheet, gmk::testing::HalfCylinderFaceSat());
  read(sphere, gmk::testing::SphereSat(0, 0, 0, 2));
  const GkFace* faces[] = {firstFace(torus), firstFace(sheet), firstFace(sphere)};
  const GkVector3D views[] = {{1, 0, 0}, {1, 1, 0}, {0.3, -0.2, 1}};
  std::vector<std::vector<Points>> expected;
  for (const GkFace* face : faces)
    for (const GkVector3D& view : views)
      expected.push_back(outlineOf(*face, view));
  const int threads = 8, rounds = 2;
  std::vector<int> wrong(threads, 0);
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([&, t] {
      for (int round = 0; round < rounds; ++round)
        for (std::size_t k = 0; k < expected.size(); ++k) {
          const std::size_t f = (k + std::size_t(t)) % expected.size();
          const GkFace* face = faces[f / 3];
          // Both ways of asking: by face and by the face's surface.
          PArray<GkCurve3D> curves;
          if (round % 2 == 0)
            SilhouetteCurve(*face, views[f % 3], false, curves, Math::DefaultMathVersion());
          else
            SilhouetteCurve(*face->GetSurface(), views[f % 3], false, true, curves, Math::DefaultMathVersion());
          bool same = curves.Count() == expected[f].size();
          for (std::size_t c = 0; same && c < curves.Count(); ++c) {
            SArray<GkCartPoint3D> points;
            curves[c]->GetPoints(points, Math::visualSag);
            same = points.Count() == expected[f][c].size();
            for (std::size_t i = 0; same && i < points.Count(); ++i)
              same = points[i].DistanceTo(expected[f][c][i]) == 0;
          }
          wrong[std::size_t(t)] += same ? 0 : 1;
        }
    });
  for (std::thread& t : running)
    t.join();
  for (int t = 0; t < threads; ++t)
    EXPECT_EQ(wrong[std::size_t(t)], 0) << "thread " << t;
}

}  // namespace
