// ACIS bodies through the kernel: read from SAT text and SAB data into
// solids with their faces, edges and vertices, written back in either form
// with every record, measured, moved and turned (the written body is the
// moved one), stepped into polygons and isolines, outlined and projected;
// damaged data is refused, never read past its end.
#include <gmk/GkColor.h>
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

#include <QvCommaLocale.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using gmktest::bufferOf;
using gmktest::meshOf;
using gmktest::onlySolid;

constexpr double kPi = 3.14159265358979323846;

// A cylinder of radius 2 from z = 0 to z = 3 about the z axis: a side face
// on a cone surface bounded by two full circles, a bottom and a top plane.
const char* const kCylinder = gmk::testing::CylinderSat();

// A unit square region in the plane z = 0 in the layout of version 21500,
// with a record the kernel does not know and a placement that moves it.
const std::string kSquareText = gmk::testing::PlacedSquareSat(
    "no_rotate no_reflect no_shear", "wibble-thing $-1 -1 12 3.5 maybe @3 a b $4 { 7 } #\n");
const char* const kSquare = kSquareText.c_str();

// The model's data written in `form`, empty when it cannot be.
std::string exported(GkModel& model, GkeAcisForm form) { return gmk::testing::ExportedAcis(model, form); }

std::string converted(const std::string& bytes, GkeAcisForm form) { return gmk::testing::ConvertedAcis(bytes, form); }

GkCube boxOf(const std::string& bytes) {
  GkModel model(0);
  EXPECT_EQ(gmk::ImportFromBuffer(model, bufferOf(bytes), gkmefACIS, nullptr, nullptr), 0);
  GkCube box;
  model.CalculateGabarit(box);
  return box;
}

class Acis : public ::testing::Test {
 protected:
  void SetUp() override { m_live = GkRefItem::LiveCount(); }
  void TearDown() override { EXPECT_EQ(GkRefItem::LiveCount(), m_live); }

 private:
  long m_live = 0;
};

TEST_F(Acis, BodiesReadIntoSolidsWithTheirTopology) {
  const struct {
    const char* what;
    std::string bytes;
    int faces, edges, vertices;
  } cases[] = {
      {"cylinder as text", kCylinder, 3, 2, 2},
      {"cylinder as binary data", converted(kCylinder, acisBinary), 3, 2, 2},
      {"square as text", kSquare, 1, 4, 4},
      {"square as binary data", converted(kSquare, acisBinary), 1, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<gmk::AcisBodyCounts> bodies;
    std::string error;
    ASSERT_TRUE(gmk::DescribeAcis(c.bytes.data(), c.bytes.size(), bodies, &error)) << error;
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].faces, c.faces);
    EXPECT_EQ(bodies[0].edges, c.edges);
    EXPECT_EQ(bodies[0].vertices, c.vertices);
    GkModel model(0);
    ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(c.bytes), gkmefACIS, nullptr, nullptr), 0);
    const GkSolid* solid = onlySolid(model);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->Type(), GkItem::kSolid);
    RPArray<GkFace> faces;
    solid->GetFaces(faces);
    EXPECT_EQ(int(faces.Count()), c.faces);
  }
}

// SAT text writes its numbers with a point: under a decimal comma they read
// the same.
TEST_F(Acis, TextReadsTheSameUnderADecimalComma) {
  std::string moved = kSquare;
  const std::string move = "1 10 20 30 1 no_rotate";
  ASSERT_NE(moved.find(move), std::string::npos);
  moved.replace(moved.find(move), move.size(), "1 10.5 20.25 30.125 1 no_rotate");
  const GkCube inC = boxOf(moved);
  EXPECT_NEAR(inC.min.x, 10.5, 1e-9);
  const qvtest::CommaLocale comma;
  if (!comma.taken())
    GTEST_SKIP() << qvtest::CommaLocale::missing();
  const GkCube inComma = boxOf(moved);
  EXPECT_NEAR(inComma.min.x, 10.5, 1e-9);
  EXPECT_NEAR(inComma.min.y, 20.25, 1e-9);
  EXPECT_NEAR(inComma.min.z, 30.125, 1e-9);
  EXPECT_NEAR(inComma.max.x, inC.max.x, 1e-9);
}

TEST_F(Acis, BodiesGoBackInEitherFormWithEveryRecord) {
  for (const char* sat : {kCylinder, kSquare}) {
    const std::string text = sat;
    // Read and written in the form it came in: the same bytes.
    EXPECT_EQ(converted(text, acisAsRead), text);
    EXPECT_EQ(converted(text, acisText), text);
    const std::string sab = converted(text, acisBinary);
    ASSERT_FALSE(sab.empty());
    EXPECT_EQ(sab.compare(0, 15, "ACIS BinaryFile"), 0);
    EXPECT_EQ(converted(sab, acisAsRead), sab);
    // Binary to text and back gives the binary data again; the text has
    // every record, in the words of its version.
    const std::string back = converted(sab, acisText);
    EXPECT_EQ(converted(back, acisBinary), sab);
    EXPECT_EQ(std::count(back.begin(), back.end(), '#'), std::count(text.begin(), text.end(), '#'));
    EXPECT_EQ(converted(back, acisText), back);
  }
  // The record the kernel does not know survives both ways, word for word.
  const std::string back = converted(converted(kSquare, acisBinary), acisText);
  EXPECT_NE(back.find("wibble-thing $-1 -1 12 3.5 maybe @3 a b $4 { 7 } #"), std::string::npos) << back;
  EXPECT_NE(back.find("face $-1 -1 $-1 $-1 $5 $3 $-1 $6 forward double out #"), std::string::npos);
  EXPECT_NE(back.find("vertex $-1 -1 $-1 $11 0 $19 #"), std::string::npos);
  EXPECT_NE(back.find("End-of-ASM-data"), std::string::npos);
}

TEST_F(Acis, TheBoxHoldsVerticesArcsAndPlacements) {
  // The circles reach x and y = -2 and 2 where no vertex is.
  GkCube box = boxOf(kCylinder);
  EXPECT_TRUE(gmktest::Near(box.min, GkCartPoint3D(-2, -2, 0), 1e-9));
  EXPECT_TRUE(gmktest::Near(box.max, GkCartPoint3D(2, 2, 3), 1e-9));
  // The square's placement moves it by (10, 20, 30).
  box = boxOf(kSquare);
  EXPECT_TRUE(gmktest::Near(box.min, GkCartPoint3D(10, 20, 30), 1e-9));
  EXPECT_TRUE(gmktest::Near(box.max, GkCartPoint3D(11, 21, 30), 1e-9));
  // An empty model adds nothing.
  GkModel empty(0);
  GkCube none;
  empty.CalculateGabarit(none);
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(Acis, MovedAndTurnedBodiesAreWrittenMoved) {
  GkMatrix3D turn;
  turn.Rotate(2, kPi / 2);
  turn.Move(5, 0, 0);
  const struct {
    const char* what;
    std::string bytes;
    GkCartPoint3D min, max;
  } cases[] = {
      // (x, y) turns to (-y, x), then moves by 5 in x.
      {"cylinder as text", kCylinder, {3, -2, 0}, {7, 2, 3}},
      {"cylinder as binary data", converted(kCylinder, acisBinary), {3, -2, 0}, {7, 2, 3}},
      // The placement takes the turn: (10..11, 20..21) turns to (-21..-20, 10..11).
      {"square with its placement", kSquare, {-16, 10, 30}, {-15, 11, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GkModel model(0);
    ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(c.bytes), gkmefACIS, nullptr, nullptr), 0);
    model.Transform(turn, nullptr);
    GkCube box;
    model.CalculateGabarit(box);
    EXPECT_TRUE(gmktest::Near(box.min, c.min, 1e-9));
    EXPECT_TRUE(gmktest::Near(box.max, c.max, 1e-9));
    // Written and read again: the moved body, in the form it came in.
    const std::string written = exported(model, acisAsRead);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written[0] == 'A', c.bytes[0] == 'A');
    box = boxOf(written);
    EXPECT_TRUE(gmktest::Near(box.min, c.min, 1e-9));
    EXPECT_TRUE(gmktest::Near(box.max, c.max, 1e-9));
    // A move after it adds up.
    model.Move(GkVector3D(0, 0, 1), nullptr);
    box = boxOf(exported(model, acisText));
    EXPECT_TRUE(gmktest::Near(box.min, c.min + GkVector3D(0, 0, 1), 1e-9));
  }
  // The square's points stay where they were; its transform carries the move.
  GkModel model(0);
  ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(kSquare), gkmefACIS, nullptr, nullptr), 0);
  model.Move(GkVector3D(1, 2, 3), nullptr);
  const std::string text = exported(model, acisText);
  EXPECT_NE(text.find("point $-1 -1 $-1 1 1 0 #"), std::string::npos);
  EXPECT_NE(text.find("transform $-1 -1 1 0 0 0 1 0 0 0 1 11 22 33 1 no_rotate no_reflect no_shear #"),
            std::string::npos)
      << text;
}

TEST_F(Acis, AScaledBodyKeepsItsCurvesWhole) {
  GkMatrix3D scale;
  scale.Scale(1000);
  GkModel model(0);
  ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(kCylinder), gkmefACIS, nullptr, nullptr), 0);
  model.Transform(scale, nullptr);
  const GkCube box = boxOf(exported(model, acisText));
  EXPECT_TRUE(gmktest::Near(box.min, GkCartPoint3D(-2000, -2000, 0), 1e-6));
  EXPECT_TRUE(gmktest::Near(box.max, GkCartPoint3D(2000, 2000, 3000), 1e-6));
}

TEST_F(Acis, TheMeshHasEveryEdgeAndTheIsolinesOfItsCounts) {
  GkModel model(0);
  ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(kCylinder), gkmefACIS, nullptr, nullptr), 0);
  const double sag = 0.01;
  // Two circles, then on the side face two lines along the axis (u) and
  // three circles across it (v); the planes have no isolines.
  const std::vector<SArray<GkCartPoint3D>> polygons = meshOf(model, 2, 3, sag);
  ASSERT_EQ(polygons.size(), 2u + 2u + 3u);
  int lines = 0;
  for (const SArray<GkCartPoint3D>& points : polygons) {
    ASSERT_GE(points.Count(), 2u);
    for (std::size_t i = 0; i < points.Count(); ++i) {
      // On the cylinder, between its ends.
      EXPECT_NEAR(std::hypot(points[i].x, points[i].y), 2, 1e-9);
      EXPECT_GE(points[i].z, -1e-9);
      EXPECT_LE(points[i].z, 3 + 1e-9);
      // The chord's middle stays within the sag of the circle.
      if (i > 0 && points[i].z == points[i - 1].z) {
        const double mx = (points[i].x + points[i - 1].x) / 2, my = (points[i].y + points[i - 1].y) / 2;
        EXPECT_LE(2 - std::hypot(mx, my), sag + 1e-12);
      }
    }
    if (points.Count() == 2)
      ++lines;
    else
      EXPECT_TRUE(gmktest::Near(points[0], points[points.Count() - 1], 1e-9));
  }
  EXPECT_EQ(lines, 2);
  // The circle across the middle of the three lies at z = 1.5 / 2 steps.
  EXPECT_NEAR(polygons[5][0].z, 1.5, 1e-9);
  // Wire counts of 1 and 1, as solids are drawn: one line and one circle.
  EXPECT_EQ(meshOf(model, 1, 1, sag).size(), 4u);
}

TEST_F(Acis, CylindersConesAndSpheresHaveOutlines) {
  GkModel model(0);
  ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(kCylinder), gkmefACIS, nullptr, nullptr), 0);
  RPArray<GkFace> faces;
  onlySolid(model)->GetFaces(faces);
  ASSERT_EQ(faces.Count(), 3u);
  // Seen along x, the side face's outline runs along y = -2 and y = 2.
  PArray<GkCurve3D> outline;
  EXPECT_EQ(SilhouetteCurve(*faces[0], GkVector3D(1, 0, 0), false, outline, Math::DefaultMathVersion()), 0);
  ASSERT_EQ(outline.Count(), 2u);
  std::vector<double> ys;
  for (const GkCurve3D* curve : outline) {
    const GkCartPoint3D a = curve->StartPoint(), b = curve->EndPoint();
    EXPECT_NEAR(a.x, 0, 1e-9);
    EXPECT_NEAR(b.x, 0, 1e-9);
    EXPECT_NEAR(std::fabs(a.z - b.z), 3, 1e-9);
    ys.push_back(a.y);
  }
  std::sort(ys.begin(), ys.end());
  EXPECT_NEAR(ys[0], -2, 1e-9);
  EXPECT_NEAR(ys[1], 2, 1e-9);
  // A plane has none.
  PArray<GkCurve3D> none;
  EXPECT_EQ(SilhouetteCurve(*faces[1], GkVector3D(1, 0, 0), false, none, Math::DefaultMathVersion()), 0);
  EXPECT_EQ(none.Count(), 0u);
}

// A copy of a face or of its surface placed elsewhere (as a component of an
// assembly places it) is outlined and measured where it was placed; the
// body it came from stays where it is.
TEST_F(Acis, APlacedCopyIsOutlinedWhereItWasPlaced) {
  GkModel model(0);
  ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(kCylinder), gkmefACIS, nullptr, nullptr), 0);
  RPArray<GkFace> faces;
  onlySolid(model)->GetFaces(faces);
  ASSERT_EQ(faces.Count(), 3u);
  GkMatrix3D place;
  place.Rotate(2, kPi / 2);
  place.Move(10, 0, 5);
  // The side face turned a quarter about z and moved: seen along x, its
  // outline runs at x = 10 along y = -2 and y = 2, from z = 5 to z = 8.
  auto expectPlaced = [](const PArray<GkCurve3D>& outline, double x) {
    ASSERT_EQ(outline.Count(), 2u);
    std::vector<double> ys;
    for (const GkCurve3D* curve : outline) {
      const GkCartPoint3D a = curve->StartPoint(), b = curve->EndPoint();
      EXPECT_NEAR(a.x, x, 1e-9);
      EXPECT_NEAR(b.x, x, 1e-9);
      EXPECT_NEAR(std::min(a.z, b.z), 5, 1e-9);
      EXPECT_NEAR(std::max(a.z, b.z), 8, 1e-9);
      ys.push_back(a.y);
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[0], -2, 1e-9);
    EXPECT_NEAR(ys[1], 2, 1e-9);
  };
  GkSurface* surface = faces[0]->GetSurface()->Duplicate();
  surface->AddRef();
  surface->Transform(place);
  PArray<GkCurve3D> bySurface;
  SilhouetteCurve(*surface, GkVector3D(1, 0, 0), false, true, bySurface, Math::DefaultMathVersion());
  expectPlaced(bySurface, 10);
  GkCube box;
  surface->GetGabarit(box);
  // The box of the stepped edges: within the sag of the circles.
  EXPECT_TRUE(gmktest::Near(box.min, GkCartPoint3D(8, -2, 5), Math::visualSag));
  EXPECT_TRUE(gmktest::Near(box.max, GkCartPoint3D(12, 2, 8), Math::visualSag));
  surface->Release();

  GkFace* face = faces[0]->Copy();
  face->AddRef();
  face->Transform(place);
  PArray<GkCurve3D> byFace;
  EXPECT_EQ(SilhouetteCurve(*face, GkVector3D(1, 0, 0), false, byFace, Math::DefaultMathVersion()), 0);
  expectPlaced(byFace, 10);
  face->Release();

  // The body's own face has not moved.
  PArray<GkCurve3D> original;
  SilhouetteCurve(*faces[0]->GetSurface(), GkVector3D(0, 1, 0), false, true, original, Math::DefaultMathVersion());
  ASSERT_EQ(original.Count(), 2u);
  for (const GkCurve3D* curve : original)
    EXPECT_NEAR(std::fabs(curve->StartPoint().x), 2, 1e-9);
}

TEST_F(Acis, ProjectionsShowEveryEdge) {
  GkModel model(0);
  ASSERT_EQ(gmk::ImportFromBuffer(model, bufferOf(kSquare), gkmefACIS, nullptr, nullptr), 0);
  GkLump lump(*onlySolid(model), GkMatrix3D(), 0, 0, true);
  RPArray<GkLump> lumps;
  lumps.Add(&lump);
  GkVEFVestiges result;
  GetVestiges(GkPlacement3D(), 0, lumps, GkProjectionsObjects(), result, GkMapVisibilityMode(), 0, true);
  RPArray<GkCurveVestige> edges;
  result.GetEdgeVestiges(edges);
  ASSERT_EQ(edges.Count(), 4u);
  GkRect seen;
  for (const GkCurveVestige* vestige : edges) {
    RPArray<GkCurve> visible, hidden;
    vestige->GetVisibleCurves(visible);
    vestige->GetHiddenCurves(hidden);
    ASSERT_EQ(visible.Count(), 1u);
    EXPECT_EQ(hidden.Count(), 0u);
    seen.Include(visible[0]->StartPoint());
    seen.Include(visible[0]->EndPoint());
  }
  EXPECT_NEAR(seen.left, 10, 1e-9);
  EXPECT_NEAR(seen.right, 11, 1e-9);
  EXPECT_NEAR(seen.bottom, 20, 1e-9);
  EXPECT_NEAR(seen.top, 21, 1e-9);
}

TEST_F(Acis, DamagedDataIsRefusedWithAMessage) {
  const std::string sab = converted(kCylinder, acisBinary);
  ASSERT_GT(sab.size(), 100u);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"text without a version", "body $-1 #\n"},
      {"a record without its end", std::string(kCylinder).substr(0, 400)},
      {"a pointer past the records", "700 0 1 0 \n@1 a @1 b @1 c \n1 1e-06 1e-10 \nbody $-1 -1 $-1 $99 $-1 $-1 #\n"},
      {"binary data cut in a value", sab.substr(0, 120)},
      {"an unknown binary tag", sab.substr(0, 60) + std::string("\x7f\x01\x02", 3) + sab.substr(60)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GkModel model(0);
    ConvConvertorProperty3D properties;
    EXPECT_NE(gmk::ImportFromBuffer(model, bufferOf(c.bytes), gkmefACIS, &properties, nullptr), 0);
    EXPECT_FALSE(properties.Messages().empty());
    gmk::GMKExchangeBuffer out;
    EXPECT_NE(gmk::ExportIntoBuffer(model, gkmefACIS, out, nullptr, nullptr), 0);
  }
  // Every cut of the binary data is read or refused, never read past.
  for (std::size_t n = 1; n < sab.size(); ++n) {
    GkModel model(0);
    gmk::ImportFromBuffer(model, bufferOf(sab.substr(0, n)), gkmefACIS, nullptr, nullptr);
    GkCube box;
    model.CalculateGabarit(box);
  }
}

}  // namespace
