// The explode helper: shell faces become 2D solids with the traits of the
// draw context, point chains a line or a 2D polyline in the points' plane,
// NURBS curves splines of their fit data; damaged face lists end the walk.
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbBaseVectorizer.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbSpline.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityContainer.h"
#include "Entity/ExplodeHelper.h"
#include "QvLogCapture.h"
#include "support/EntityDrawing.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Points = std::vector<QVGePoint3d>;

class ExplodeHelperTest : public ::testing::Test {
 protected:
  // Runs before each test, since the log capture is shared and the damaged list test counts its
  // lines exactly.
  void SetUp() override {
    qvtest::clearLoggedLines();
    // The tests keep the vectorizer as a member because they set traits on it after this call, and
    // the helper picks those up when it makes a solid.
    helper.setContext(static_cast<QVGiWorldDraw*>(&vectorizer));
  }
  QVDbDatabaseImpl* db() { return QVDbDatabaseImpl::getImpl(&drawing.db); }

  // Members are destroyed in reverse order: the helper goes before the vectorizer whose address it
  // was given, and the drawing's database goes last.
  qvtest::EntityDrawing drawing;
  QVDbBaseVectorizerForExplode vectorizer;
  ExplodeHepler helper{};
};

// Gives the corners in the order the solid stores them, which for four corners is not the order
// around the outline.
Points cornersOf(const QVDbSolid* solid) {
  Points corners(4);
  for (unsigned i = 0; i < 4; ++i)
    solid->getPointAt(i, corners[i]);
  return corners;
}

// A 2D polyline's vertices as they are kept (plane coordinates).
Points verticesOf(QVDb2dPolyline* polyline) {
  Points points;
  // The iterator belongs to the caller, so the unique_ptr deletes it.
  std::unique_ptr<QVDbObjectIterator> it(QVDbObjectImpl::getImpl(polyline)->entityContainer()->newIterator());
  for (; !it->done(); it->step())
    points.push_back(dynamic_cast<QVDb2dVertex*>(it->entity())->position());
  return points;
}

// A size mismatch leaves only this function, not the calling test. The check has to come first
// because the loop indexes both lists by the size of one.
void expectPoints(const Points& got, const Points& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (unsigned i = 0; i < got.size(); ++i)
    EXPECT_TRUE(got[i].isEqualTo(expected[i], QVGeTol(1e-9)))
        << i << ": " << got[i].x << " " << got[i].y << " " << got[i].z;
}

TEST_F(ExplodeHelperTest, PolygonsCrossTheirLastTwoCorners) {
  const Points quad = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // Points given around the outline 0, 1, 2, 3 are stored as 0, 1, 3, 2, and a triangle fills the
  // fourth corner by repeating its third point.
  QVDbSolid* four = helper.makePolygon(4, quad.data(), db());
  expectPoints(cornersOf(four), {quad[0], quad[1], quad[3], quad[2]});
  QVDbSolid* three = helper.makePolygon(3, quad.data(), db());
  expectPoints(cornersOf(three), {quad[0], quad[1], quad[2], quad[2]});
  for (QVDbSolid* solid : {four, three})
    EXPECT_TRUE(db()->ownsObject(solid));
  // Another count sets corner 2 alone; none sets nothing.
  QVDbSolid* five = helper.makePolygon(1, quad.data() + 2, db());
  // The pointer starts at quad[2], so the first point passed, (1, 1, 0), lands in corner 2 while
  // the other three stay at the origin.
  expectPoints(cornersOf(five), {{0, 0, 0}, {0, 0, 0}, quad[2], {0, 0, 0}});
  // With a count of 0 the point array may be null, so it must not be read.
  expectPoints(cornersOf(helper.makePolygon(0, nullptr, db())), Points(4));
}

TEST_F(ExplodeHelperTest, PointChainsBecomeALineOrAPolylineInTheirPlane) {
  // Makes (r, r, 0) a unit vector, the normal of the plane x + y = 2 in the last row.
  const double r = 1.0 / std::sqrt(2.0);
  // Rows that expect a line leave normal, elevation and closed as fillers. A polyline row with no
  // expected points is checked by mapping its vertices back into space, and its elevation is not
  // compared.
  const struct {
    const char* name;
    Points points;
    bool line;
    // The line's ends, or the polyline's plane and its vertices there.
    Points expected;
    QVGeVector3d normal;
    double elevation;
    bool closed;
  } cases[] = {
      {"two points", {{1, 2, 3}, {4, 5, 6}}, true, {{1, 2, 3}, {4, 5, 6}}, {}, 0.0, false},
      {"three on one line: the extremes", {{1, 0, 0}, {3, 0, 0}, {0, 0, 0}}, true, {{3, 0, 0}, {0, 0, 0}}, {}, 0.0,
       false},
      {"all at one point", {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}, true, {{2, 2, 2}, {2, 2, 2}}, {}, 0.0, false},
      {"closing on one line", {{0, 0, 1}, {0, 4, 1}, {0, 0, 1}}, true, {{0, 4, 1}, {0, 0, 1}}, {}, 0.0, false},
      {"a plane at height 5", {{0, 0, 5}, {2, 0, 5}, {2, 3, 5}}, false, {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}},
       QVGeVector3d::kZAxis, 5.0, false},
      {"clockwise: the normal stays up", {{0, 0, 2}, {0, 3, 2}, {2, 3, 2}}, false, {{0, 0, 0}, {0, 3, 0}, {2, 3, 0}},
       QVGeVector3d::kZAxis, 2.0, false},
      {"a closed chain keeps no repeated vertex", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 0, 0}}, false,
       {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, QVGeVector3d::kZAxis, 0.0, true},
      // In the plane x + y = 2: the plane system of its normal.
      {"a tilted plane", {{2, 0, 0}, {0, 2, 0}, {0, 2, 3}}, false, {}, QVGeVector3d(r, r, 0), 0.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbEntity* made = helper.makePolyline(static_cast<int>(c.points.size()), c.points.data(), nullptr, db());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(db()->ownsObject(made));
    if (c.line) {
      auto* line = dynamic_cast<QVDbLine*>(made);
      ASSERT_NE(line, nullptr);
      // The line joins the extremes, not the first and last points: x values 1, 3, 0 give a line
      // from 3 to 0, and the chain that returns to its start still gives one of length 4.
      expectPoints({line->startPoint(), line->endPoint()}, c.expected);
      EXPECT_EQ(line->thickness(), 0.0);
      continue;
    }
    auto* polyline = dynamic_cast<QVDb2dPolyline*>(made);
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->thickness(), 0.0);
    // The closed row passes four points but keeps three vertices: the flag stands for the repeated
    // last point.
    EXPECT_EQ(polyline->isClosed(), c.closed);
    const QVGeVector3d normal = polyline->normal();
    // Either sign passes here, yet the row at height 5 still needs the upward normal, because a
    // downward one would turn its elevation into -5.
    EXPECT_TRUE(normal.isEqualTo(c.normal, QVGeTol(1e-9)) || normal.isEqualTo(-c.normal, QVGeTol(1e-9)));
    const Points vertices = verticesOf(polyline);
    if (!c.expected.empty()) {
      EXPECT_DOUBLE_EQ(polyline->elevation(), c.elevation);
      // The height is kept in the elevation alone: (2, 3, 5) becomes the vertex (2, 3, 0) with
      // elevation 5.
      expectPoints(vertices, c.expected);
      continue;
    }
    // Every vertex at height 0 maps back onto its point.
    ASSERT_EQ(vertices.size(), c.points.size());
    // The plane's axes follow from the normal, whose sign is left open, so the round trip is
    // tested instead of fixed coordinates. For x + y = 2 the elevation is the square root of 2, or
    // its negative if the normal is flipped.
    const QVGeMatrix3d toWorld = QVGeMatrix3d::planeToWorld(normal);
    for (unsigned i = 0; i < vertices.size(); ++i) {
      EXPECT_NEAR(vertices[i].z, 0.0, 1e-9);
      // The vertex has z 0, so the elevation must be put in before the transform or the point
      // would land on the parallel plane through the origin.
      QVGePoint3d back(vertices[i].x, vertices[i].y, polyline->elevation());
      back.transformBy(toWorld);
      EXPECT_TRUE(back.isEqualTo(c.points[i], QVGeTol(1e-9))) << i;
    }
  }
}

TEST_F(ExplodeHelperTest, ShortAndSpaceChainsAreRefused) {
  const Points one = {{1, 1, 1}};
  EXPECT_EQ(helper.makePolyline(1, one.data(), nullptr, db()), nullptr);
  // The first three points span the plane z = 0 and the fourth lies above it, so no single plane
  // holds the chain. This throws, whereas a chain that is too short just returns null.
  const Points space = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
  EXPECT_EQ(qvtest::thrownText([&] { helper.makePolyline(4, space.data(), nullptr, db()); }),
            qvtest::notImplementedText("makePolyline"));
}

class ShellFaces : public ExplodeHelperTest {
 protected:
  // A square of four vertices and a fifth off its corner.
  const Points vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 2, 0}};
  // A face list is a run of faces, each a corner count followed by that many vertex indexes. The
  // length handed to makeShell is the number of integers, not of faces.
  std::vector<QVDbSolid*> shell(const std::vector<int>& faces, const QVGiFaceData* data = nullptr) {
    QVArray<QVRxObject*> out;
    helper.makeShell(static_cast<int>(vertices.size()), vertices.data(), static_cast<int>(faces.size()), faces.data(),
                     data, nullptr, db(), out);
    std::vector<QVDbSolid*> solids;
    for (QVRxObject* object : out)
      solids.push_back(dynamic_cast<QVDbSolid*>(object));
    return solids;
  }
};

TEST_F(ShellFaces, EachFaceIsASolidWithTheContextsTraits) {
  const QVDbObjectId layer = drawing.addLayer(L"FACES");
  vectorizer.setLayer(layer);
  vectorizer.setColor(4);
  vectorizer.setLineWeight(QVDB::kLnWt030);
  // Reads as a quad 0, 1, 2, 3 and a triangle 1, 4, 2: nine integers, two faces.
  const std::vector<QVDbSolid*> solids = shell({4, 0, 1, 2, 3, 3, 1, 4, 2});
  ASSERT_EQ(solids.size(), 2u);
  expectPoints(cornersOf(solids[0]), {vertices[0], vertices[1], vertices[3], vertices[2]});
  expectPoints(cornersOf(solids[1]), {vertices[1], vertices[4], vertices[2], vertices[2]});
  for (QVDbSolid* solid : solids) {
    EXPECT_EQ(solid->layerId(), layer);
    EXPECT_EQ(solid->colorIndex(), 4);
    EXPECT_EQ(solid->lineWeight(), QVDB::kLnWt030);
    EXPECT_TRUE(db()->ownsObject(solid));
  }
}

TEST_F(ShellFaces, FaceDataSetsTheTraitsOfEachFace) {
  const unsigned short colors[] = {3, 5};
  const unsigned char visibility[] = {1, 0};
  QVGiFaceData data;
  // Both arrays are locals of this test, hence lent. They hold one entry per face and are declared
  // before data, so they outlive it.
  data.setArraysLent(true);
  data.setColors(colors);
  data.setVisibility(visibility);
  const std::vector<QVDbSolid*> solids = shell({3, 0, 1, 2, 3, 0, 2, 3}, &data);
  // The invisible second face still yields a solid.
  ASSERT_EQ(solids.size(), 2u);
  EXPECT_EQ(solids[0]->colorIndex(), 3);
  EXPECT_EQ(solids[1]->colorIndex(), 5);
  // The last face was invisible: it left the fill off.
  EXPECT_EQ(vectorizer.fillType(), kQVGiFillNever);
}

TEST_F(ShellFaces, SelectionGeometryMakesNoSolidsToKeep) {
  vectorizer.setSelectionGeom(true);
  QVArray<QVRxObject*> out;
  const std::vector<int> faces = {3, 0, 1, 2};
  // The list length is one count plus three indexes, and 5 is the number of vertices.
  helper.makeShell(5, vertices.data(), 3 + 1, faces.data(), nullptr, nullptr, db(), out);
  EXPECT_TRUE(out.empty());
  QVDbLine line;
  helper.addEntity(&line, out, false);
  EXPECT_TRUE(out.empty());
}

TEST_F(ShellFaces, LargeFacesAndHolesAreNotImplemented) {
  // Five corners are more than a solid can hold. In the second list the -3 after a complete quad
  // opens a hole with the corners 0, 1, 4; a negative count at the very start is treated as damage
  // instead, as the next test shows.
  for (const std::vector<int>& faces : {std::vector<int>{5, 0, 1, 2, 3, 4}, std::vector<int>{4, 0, 1, 2, 3, -3, 0, 1, 4}})
    EXPECT_EQ(qvtest::thrownText([&] { shell(faces); }), qvtest::notImplementedText("generateShellFacets"));
}

TEST_F(ShellFaces, ADamagedFaceListEndsTheSolids) {
  // Faces before the damage are kept. With five vertices the valid indexes are 0 to 4, so 9 ends
  // the first row after one solid; in the third row a count of 4 has only two indexes left.
  const struct {
    const char* name;
    std::vector<int> faces;
    unsigned solids;
  } cases[] = {
      {"an index past the vertices", {3, 0, 1, 2, 3, 0, 1, 9}, 1},
      {"a negative index", {3, 0, -1, 2}, 0},
      {"a count past the list", {3, 0, 1, 2, 4, 0, 1}, 1},
      {"a negative count first", {-3, 0, 1, 2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once per test, not per row, so each row has to clear the log itself.
    qvtest::clearLoggedLines();
    EXPECT_EQ(shell(c.faces).size(), c.solids);
    // One line per list, because the walk stops at the first damage.
    EXPECT_EQ(qvtest::loggedLines("core").size(), 1u);
  }
}

TEST_F(ExplodeHelperTest, ACurveBecomesASplineOfItsFitData) {
  QVGePoint3dArray fit;
  fit.push_back(QVGePoint3d(0, 0, 0));
  fit.push_back(QVGePoint3d(1, 2, 0));
  fit.push_back(QVGePoint3d(3, 1, 0));
  // The tangents have lengths 2 and 3 on purpose: the spline must give them back as unit vectors.
  const QVGeNurbCurve3d curve(fit, QVGeVector3d(2, 0, 0), QVGeVector3d(0, 0, 3), true, true);
  std::unique_ptr<QVDbSpline> spline(helper.makeNurb(curve));
  QVGePoint3dArray points;
  int degree = 0;
  double tolerance = 1.0;
  bool tangents = false;
  QVGeVector3d start;
  QVGeVector3d end;
  ASSERT_EQ(spline->getFitData(points, degree, tolerance, tangents, start, end), QVDB::eOk);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_TRUE(points[1].isEqualTo(fit[1]));
  EXPECT_EQ(degree, curve.degree());
  EXPECT_TRUE(start.isEqualTo(QVGeVector3d(1, 0, 0)));
  EXPECT_TRUE(end.isEqualTo(QVGeVector3d(0, 0, 1)));
  // The spline is the caller's, not the database's.
  EXPECT_FALSE(db()->ownsObject(spline.get()));

  // A curve without fit data still gives a spline, only one that has no fit data to report.
  std::unique_ptr<QVDbSpline> bare(helper.makeNurb(QVGeNurbCurve3d()));
  EXPECT_EQ(bare->getFitData(points, degree, tolerance, tangents, start, end), QVDB::eNotApplicable);
}

TEST(FaceNormal, TheCornersCrossProductsGiveTheNormal) {
  const QVGePoint3d corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // Holds the indexes alone, without the leading count of a shell's face list; the count is passed
  // separately.
  const std::int32_t order[] = {0, 1, 2, 3};
  QVGiShellFaceIterator face(corners, order);
  // These corners run counter-clockwise seen from +Z and give -Z, the opposite of the right-hand
  // rule. Callers depend on this sign.
  EXPECT_TRUE(giFaceNormal(4, face).isEqualTo(QVGeVector3d(0, 0, -1)));
  // Starts from nonzero values so that the zero results prove the call wrote them. Two corners
  // enclose no area, so neither sum gets a contribution.
  QVGeVector3d positive(9, 9, 9);
  QVGeVector3d negative(9, 9, 9);
  giSquareValues(2, face, positive, negative);
  EXPECT_TRUE(positive.isZeroLength());
  EXPECT_TRUE(negative.isZeroLength());
}

}  // namespace
