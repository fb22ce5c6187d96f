// What the capture makes of elliptical arcs, NURBS curves, construction
// lines and rays, mesh edges and faces, and shells, in 2D and in 3D.
#include "ACADRead/GiWorldDrawDumper.h"
#include "LibFunc/LibCECoreFunc.h"
#include "support/ConverterFixture.h"

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiData.h>

#include <tarven/Core2D.h>
#include <tvapi/IBoundariesObject.h>

#include <gmk/Math.h>

#include <cmath>
#include <memory>

namespace {

// The tests call the geometry object's primitives directly, as an entity drawing itself would. In
// 2D the result is read back from the active view through objects and curves; in 3D it is read
// from the back end's text records through received.
class WorldDrawPrimitives : public imptest::ConverterTest {
 protected:
  void SetUp() override {
    // The capture is built from the base fixture's tuning, reading and reader, so the base goes
    // first here and last in TearDown.
    ConverterTest::SetUp();
    capture_ = std::make_unique<OdGiWorldDrawDumper>(*tuning_, *reading_, *static_cast<ACADIFC_GetData*>(reader_));
  }
  void TearDown() override {
    capture_.reset();
    ConverterTest::TearDown();
  }
  OdGiWorldGeometryDumper& geometry() { return capture_->GetGeometry(); }
  static std::vector<tvapi::IDrawingObjectPtr> objects() { return activeView()->GetObjects({tvapi::tvAllObj}); }
  // The curves of the view's curve objects, in order.
  static std::vector<const GkCurve*> curves() {
    // Objects that yield no curve are skipped, so this list can be shorter than objects(). The
    // pointers belong to the view's objects, and the list is a snapshot to be taken again after
    // each drawing call.
    std::vector<const GkCurve*> found;
    for (const tvapi::IDrawingObjectPtr& object : objects())
      if (const TaCurve* curve = LtDescrUtils::ToCurve(LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(object)), false))
        found.push_back(curve->GetCurve());
    return found;
  }
  // Compares in the plane only, by distance, to within 1e-9.
  static bool near(const GkCartPoint& p, double x, double y) { return std::hypot(p.x - x, p.y - y) < 1e-9; }
  static const std::vector<std::string>& received() { return Get3DConverter()->Records(); }

  std::unique_ptr<OdGiWorldDrawDumper> capture_;
};

TEST_F(WorldDrawPrimitives, EllipticalArcsLieInTheirPlaneTurnedAboutTheirCentre) {
  // Centre (10, 1), half axes 4 and 2, a quarter turn. Untilted it runs from (10+4, 1) to (10,
  // 1+2). Tilted by pi/2 the long axis points up, so it runs from (10, 1+4) to (10-2, 1): the turn
  // is about the ellipse's centre, not about the origin.
  const struct {
    double tilt;
    GkCartPoint start, end;
  } cases[] = {{0, {14, 1}, {10, 3}}, {Math::PI / 2, {10, 5}, {8, 1}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.tilt);
    // The curve of the first case is still in the view in the second, so the count is relative and
    // back() is the new one.
    const std::size_t before = curves().size();
    geometry().ellipticalArc(QVGePoint3d(10, 1, 0), QVGeVector3d(0, 0, 1), 4, 2, 0, Math::PI / 2, k.tilt,
                             kQVGiArcSimple);
    const std::vector<const GkCurve*> made = curves();
    ASSERT_EQ(made.size(), before + 1);
    EXPECT_TRUE(near(made.back()->StartPoint(), k.start.x, k.start.y));
    EXPECT_TRUE(near(made.back()->EndPoint(), k.end.x, k.end.y));
  }
  // Both half axes are zero: no curve is made, and the total stays at the two from the cases
  // above.
  geometry().ellipticalArc(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), 0, 0, 0, 1, 0, kQVGiArcSimple);
  EXPECT_EQ(curves().size(), 2u);
}

TEST_F(WorldDrawPrimitives, ANurbsCurveIsASplineOfItsControlPoints) {
  QVGePoint3dArray points;
  for (const QVGePoint3d& p : {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 3, 0), QVGePoint3d(4, 3, 0), QVGePoint3d(6, 0, 0),
                               QVGePoint3d(8, 1, 0)})
    points.push_back(p);
  QVGeDoubleArray values;
  // Degree 3 with five control points needs 5 + 3 + 1 = 9 knots. The first and last values appear
  // four times each, which makes the curve begin at the first control point and end at the last;
  // the end point checks below rely on that.
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 2.0, 2.0})
    values.push_back(k);
  const QVGeKnotVector knots(values);
  const QVGeNurbCurve3d nurbs(3, knots, points, false);
  geometry().nurbs(nurbs);
  const std::vector<const GkCurve*> made = curves();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Type(), pt_Nurbs);
  EXPECT_TRUE(near(made[0]->StartPoint(), 0, 0));
  EXPECT_TRUE(near(made[0]->EndPoint(), 8, 1));
}

TEST_F(WorldDrawPrimitives, ConstructionLinesAreDrawnRaysAreNot) {
  // The ray is drawn first, into an empty view, so that any object at all would be noticed.
  geometry().ray(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
  EXPECT_TRUE(objects().empty());
  geometry().xline(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0));
  ASSERT_EQ(curves().size(), 1u);
  EXPECT_EQ(curves()[0]->Type(), pt_Line);
}

// A 2 x 3 grid: four row edges, three column edges.
TEST_F(WorldDrawPrimitives, MeshEdgesAreDrawnUnlessHidden) {
  // Points go row by row: (0,0), (10,0), (20,0), then (0,10), (10,10), (20,10).
  std::vector<QVGePoint3d> grid;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      grid.emplace_back(c * 10.0, r * 10.0, 0);
  geometry().mesh(2, 3, grid.data(), nullptr, nullptr, nullptr, false);
  EXPECT_EQ(curves().size(), 7u);
  // The first row edge hidden: the rest of the first row is drawn.
  const unsigned char visibility[] = {0, 1, 1, 1, 1, 1, 1};
  QVGiEdgeData edges;
  edges.setArraysLent(true);
  edges.setVisibility(visibility);
  geometry().mesh(2, 3, grid.data(), &edges, nullptr, nullptr, false);
  const std::vector<const GkCurve*> made = curves();
  // Seven curves from the first mesh plus six from the second.
  ASSERT_EQ(made.size(), 13u);
  bool firstEdge = false, secondEdge = false;
  // Starts behind the first mesh, whose seven curves include the edge that is hidden in the
  // second. The search matches start and end in that order; finding the second edge shows that row
  // edges run this way, so missing the first means it was not drawn.
  for (std::size_t i = 7; i < made.size(); ++i) {
    firstEdge = firstEdge || (near(made[i]->StartPoint(), 0, 0) && near(made[i]->EndPoint(), 10, 0));
    secondEdge = secondEdge || (near(made[i]->StartPoint(), 10, 0) && near(made[i]->EndPoint(), 20, 0));
  }
  EXPECT_FALSE(firstEdge);
  EXPECT_TRUE(secondEdge);
}

TEST_F(WorldDrawPrimitives, ShellFacesBecomeOneColouring) {
  const QVGePoint3d vertices[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {20, 0, 0}};
  // Two faces, then a record naming a vertex that is not there.
  const int faces[] = {3, 0, 1, 2, 3, 1, 4, 2, 3, 0, 2, 9};
  geometry().shell(5, vertices, 12, faces, nullptr, nullptr, nullptr, nullptr, false);
  // The faces of one shell share a single colouring, with one boundary for each face.
  ASSERT_EQ(activeView()->GetColourings()->GetCount(), 1u);
  tvapi::IBoundariesObjectPtr colouring{activeView()->GetColourings()->GetItem(0)};
  ASSERT_TRUE(colouring);
  EXPECT_EQ(colouring->GetBoundaryCount(), 2u);
}

// A face record that claims more indices than the list holds ends the walk.
TEST_F(WorldDrawPrimitives, ACutFaceListIsReadNoFurther) {
  const QVGePoint3d vertices[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  // The first record uses four of the six numbers. The next claims 1000 indices with only one
  // number left, so reading on would run past the array.
  const int faces[] = {3, 0, 1, 2, 1000, 0};
  geometry().shell(3, vertices, 6, faces, nullptr, nullptr, nullptr, nullptr, false);
  ASSERT_EQ(activeView()->GetColourings()->GetCount(), 1u);
  EXPECT_EQ(tvapi::IBoundariesObjectPtr(activeView()->GetColourings()->GetItem(0))->GetBoundaryCount(), 1u);
  // A missing face list or a missing vertex array makes nothing, whatever the counts say, and the
  // colouring from before remains the only one.
  geometry().shell(3, vertices, 6, nullptr, nullptr, nullptr, nullptr, nullptr, false);
  geometry().shell(3, nullptr, 6, faces, nullptr, nullptr, nullptr, nullptr, false);
  EXPECT_EQ(activeView()->GetColourings()->GetCount(), 1u);
}

// The same capture with the reader switched to 3D. The capture already exists when the setting
// changes, so the mode has to be seen at drawing time. Resetting the back end makes record numbers
// in the tests start at 0.
class WorldDrawPrimitives3D : public WorldDrawPrimitives {
 protected:
  void SetUp() override {
    WorldDrawPrimitives::SetUp();
    settings_->SetReadingTo3D(true);
    Get3DConverter()->Reset();
  }
};

TEST_F(WorldDrawPrimitives3D, MeshesAreFacesOrGrids) {
  // Mesh points come row by row, which as a boundary would cross itself. For a 2 x 2 mesh the
  // order has to become 0, 1, 3, 2, as the expected record shows.
  const QVGePoint3d square[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  capture_->GetEntityTraits().SetCurrentColor(uint32_t(0xFFFFFFFF));
  geometry().mesh(2, 2, square, nullptr, nullptr, nullptr, false);
  ASSERT_EQ(received().size(), 1u);
  // The quadrilateral's boundary order, in grey for an entity of no colour.
  EXPECT_EQ(received()[0], "face points=4 (0,0,0) (1,0,0) (1,1,0) (0,1,0) holes=0 color=0x00909090");
  // Clears the face so that the grid's record is again number 0.
  Get3DConverter()->Reset();
  std::vector<QVGePoint3d> grid;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      grid.emplace_back(c, r, 0);
  capture_->GetEntityTraits().SetCurrentColor(uint32_t(0x0000FF));
  // Anything larger than one cell goes over as a single mesh record with its 3 x 4 = 12 points,
  // not as separate faces.
  geometry().mesh(3, 4, grid.data(), nullptr, nullptr, nullptr, false);
  ASSERT_EQ(received().size(), 1u);
  // Every grid point, row by row.
  EXPECT_EQ(received()[0], "mesh rows=3 columns=4 closed=0,0 points=12 (0,0,0) (1,0,0) (2,0,0) (3,0,0) (0,1,0) "
                           "(1,1,0) (2,1,0) (3,1,0) (0,2,0) (1,2,0) (2,2,0) (3,2,0) color=0x000000FF");
}

TEST_F(WorldDrawPrimitives3D, ShellsAreAFaceOrAPolyfaceMesh) {
  // Vertices 0 to 3 are a square of side 4; 4 to 6 are a triangle inside it that serves as the
  // hole.
  const QVGePoint3d vertices[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}};
  capture_->GetEntityTraits().SetCurrentColor(uint32_t(0x00FF00));
  // A hole before any face is ignored; the next one belongs to the face.
  const int one[] = {-3, 4, 5, 6, 4, 0, 1, 2, 3, -3, 4, 5, 6};
  geometry().shell(7, vertices, 13, one, nullptr, nullptr, nullptr, nullptr, false);
  // One record for the face and one for its hole. Had the leading hole been taken as well, there
  // would be a third record or a hole count of 2.
  ASSERT_EQ(received().size(), 2u);
  EXPECT_NE(received()[1].find("hole points=3"), std::string::npos) << received()[1];
  EXPECT_EQ(received()[0].rfind("face points=4", 0), 0u) << received()[0];
  EXPECT_NE(received()[0].find("holes=1"), std::string::npos) << received()[0];
  // The face of a shell is recorded without a colour even though one was set, unlike the mesh face
  // and the polyface mesh.
  EXPECT_EQ(received()[0].find("color="), std::string::npos) << received()[0];
  Get3DConverter()->Reset();
  // With two faces the shell is no longer a single face and goes over as one polyface record, this
  // time with its colour. Only the first record is checked; others may follow it.
  const int two[] = {3, 0, 1, 2, 3, 0, 2, 3};
  geometry().shell(7, vertices, 8, two, nullptr, nullptr, nullptr, nullptr, false);
  ASSERT_FALSE(received().empty());
  EXPECT_EQ(received()[0], "polyface faces=2 color=0x0000FF00");
}

// Circles make nothing in 3D; arcs, polylines and polygons make curves and faces.
TEST_F(WorldDrawPrimitives3D, ArcsPolylinesAndPolygonsGoToTheBackEnd) {
  capture_->GetEntityTraits().SetCurrentColor(uint32_t(0x0000FF));
  geometry().circle(QVGePoint3d(0, 0, 0), 2, QVGeVector3d(0, 0, 1));
  EXPECT_TRUE(received().empty());
  // Start direction (1, 0, 0), radius 2. The negative sweep is taken as 2 pi - pi/2 = 3 pi/2, so
  // the length is 2 x 3 pi/2 = 9.42477796.
  geometry().circularArc(QVGePoint3d(0, 0, 0), 2, QVGeVector3d(0, 0, 1), QVGeVector3d(1, 0, 0), -Math::PI / 2,
                         kQVGiArcSimple);
  geometry().circularArc(QVGePoint3d(2, 0, 0), QVGePoint3d(0, 2, 0), QVGePoint3d(-2, 0, 0), kQVGiArcSimple);
  const QVGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}};
  geometry().polyline(3, points, nullptr, 0);
  geometry().polygon(3, points);
  // Two points bound no area, so this call adds nothing. The five calls since the circle leave
  // four records: two arcs, the polyline and the triangle.
  geometry().polygon(2, points);
  ASSERT_EQ(received().size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(received()[i].rfind("curve3d ", 0), 0u) << received()[i];
    EXPECT_NE(received()[i].find("color=0x000000FF"), std::string::npos) << received()[i];
  }
  // A sweep of -pi/2 runs three quarters of the turn.
  EXPECT_NE(received()[0].find("length=9.42477796076"), std::string::npos) << received()[0];
  EXPECT_EQ(received()[3], "face points=3 (0,0,0) (1,0,0) (1,1,1) holes=0 color=0x000000FF");
}

// Inside a block the back end takes what is drawn where the block puts it,
// as it takes polygons: an arc a block stretches is the arc of an ellipse;
// a polyline's normal does not move its points, which are world points.
TEST_F(WorldDrawPrimitives3D, WhatIsDrawnInsideABlockIsWhereTheBlockPutsIt) {
  SLWrapperLT& wrapper = *reader_->GetLibtool();
  // Stands in for a block insertion: x is doubled and then everything moves by (10, 20), so (x, y,
  // z) goes to (10 + 2x, 20 + y, z).
  wrapper.AddMtrWLT(10, 20, 0, 0, 2, 1, 1);
  geometry().circularArc(QVGePoint3d(1, 0, 0), 2, QVGeVector3d(0, 0, 1), QVGeVector3d(1, 0, 0), Math::PI / 2,
                         kQVGiArcSimple);
  // The upper half of the same circle, given by three points. Its ends (3, 0) and (-1, 0) go to
  // (16, 20) and (8, 20), and the half axes must again come out as 4 and 2.
  geometry().circularArc(QVGePoint3d(3, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(-1, 0, 0), kQVGiArcSimple);
  const QVGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}};
  // Deliberately not the normal of the points' plane. If it were used to place them, (1, 1, 1)
  // would not arrive at (12, 21, 1).
  const QVGeVector3d tilted(0, 1, 1);
  geometry().polyline(3, points, &tilted, 0);
  geometry().polygon(3, points);
  // The matrix is popped before the first ASSERT, which could leave the test and keep it on the
  // stack.
  wrapper.DelMtrWLT();
  ASSERT_EQ(received().size(), 4u);
  // The quarter of the circle of radius 2 about (1, 0): of the ellipse of
  // half axes 4 and 2 about (12, 20), from (16, 20) to (12, 22).
  EXPECT_NE(received()[0].find("from=(16,20,0) to=(12,22,0)"), std::string::npos) << received()[0];
  EXPECT_NE(received()[0].find(" centre=(12,20,0) "), std::string::npos) << received()[0];
  EXPECT_NE(received()[0].find(" radii=4,2 "), std::string::npos) << received()[0];
  EXPECT_NE(received()[1].find("from=(16,20,0) to=(8,20,0)"), std::string::npos) << received()[1];
  EXPECT_NE(received()[1].find(" radii=4,2 "), std::string::npos) << received()[1];
  EXPECT_NE(received()[2].find(" points=3 (10,20,0) (12,20,0) (12,21,1)"), std::string::npos) << received()[2];
  EXPECT_EQ(received()[3].rfind("face points=3 (10,20,0) (12,20,0) (12,21,1) ", 0), 0u) << received()[3];
}

TEST_F(WorldDrawPrimitives3D, PlaneCurvesMakeNothingInThreeD) {
  geometry().ellipticalArc(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), 4, 2, 0, 1, 0, kQVGiArcSimple);
  geometry().xline(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0));
  // Both outlets are checked: in 3D mode these curves must neither reach the back end nor slip
  // into the 2D view.
  EXPECT_TRUE(received().empty());
  EXPECT_TRUE(objects().empty());
}

}  // namespace
