// What lightweight polylines draw: a line or arc per segment without width,
// the outline of wide segments with mitred joints between lines and joints
// onto arcs, the reductions and warnings of degenerate segments, and the
// database's vectorizer and extents calculator that take the pieces.
#include <QV/Db/DbArc.h>
#include <QV/Db/DbBaseVectorizer.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbTempExtCalc.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Curves/DbPolylineImpl.h"
#include "QvLogCapture.h"
#include "support/CurveChecks.h"
#include "support/DrawnShapes.h"
#include "support/Polylines.h"
#include "support/TableDrawing.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::PlineVertex;
using qvtest::polylineOf;
using Lines = std::vector<std::string>;
using Vertices = std::vector<PlineVertex>;

constexpr double kPi = 3.14159265358979323846;

QVDbPolylineImpl* implOf(QVDbPolyline& polyline) { return QVDbPolylineImpl::getImpl(&polyline); }

// The pieces the polyline draws, described; `built` receives the answer.
Lines piecesOf(QVDbPolyline& polyline, bool* built = nullptr) {
  QVArray<QVRxObject*> pieces;
  const bool answer = implOf(polyline)->constructPlineGeometry(pieces);
  if (built != nullptr)
    *built = answer;
  Lines described;
  // The pieces are heap objects that the caller owns once the array is filled, so each is
  // described first and then deleted; the strings outlive them.
  for (QVRxObject* piece : pieces) {
    described.push_back(qvtest::describePiece(piece));
    delete piece;
  }
  return described;
}

class PolylineDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    qvtest::clearLoggedLines();
  }
};

TEST_F(PolylineDrawingTest, NothingIsBuiltWithoutVerticesOrWithoutAPublicPolyline) {
  QVDbPolyline empty;
  bool built = true;
  EXPECT_TRUE(piecesOf(empty, &built).empty());
  EXPECT_FALSE(built);
  // An implementation object made on its own, with no QVDbPolyline around it: it answers false and
  // leaves the array empty, as a polyline without vertices does.
  QVDbPolylineImpl loose(2);
  QVArray<QVRxObject*> pieces;
  EXPECT_FALSE(loose.constructPlineGeometry(pieces));
  EXPECT_TRUE(pieces.empty());
}

// A polyline and the pieces it must draw. Whole lists are compared, so the order of the pieces
// counts too. A vertex reads x, y, bulge, start width, end width, identifier, and trailing values
// may be left out.
struct OutlineCase {
  const char* what;
  Vertices vertices;
  bool closed;
  double constantWidth;
  Lines pieces;
};

// A bulge of 1 makes a half circle: from 2,0 to 4,0 it has its centre at 3,0 and radius 1. Arcs
// run counterclockwise from start to end angle, so a negative bulge swaps the ends: the closing
// segment goes from 2,2 to 0,0 with bulge -1 and is drawn from 3.92699 (at 0,0) to 0.785398 (at
// 2,2).
TEST_F(PolylineDrawingTest, SegmentsWithoutWidthDrawALineOrAnArcEach) {
  const OutlineCase cases[] = {
      {"a line and an arc", {{0, 0}, {2, 0, 1}, {4, 0}}, false, 0.0,
       {"line 0,0,0 2,0,0", "arc 3,0,0 r1 3.14159..0"}},
      {"the closing segment", {{0, 0}, {2, 0}, {2, 2, -1}}, true, 0.0,
       {"line 0,0,0 2,0,0", "line 2,0,0 2,2,0", "arc 1,1,0 r1.41421 3.92699..0.785398"}},
      {"one vertex, open, draws nothing", {{1, 1}}, false, 0.0, {}},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto polyline = polylineOf(c.vertices, c.closed);
    polyline->setConstantWidth(c.constantWidth);
    bool built = false;
    EXPECT_EQ(piecesOf(*polyline, &built), c.pieces);
    // A single open vertex draws nothing yet still answers true; false is the answer for a
    // polyline with no vertex.
    EXPECT_TRUE(built);
  }
}

// A wide segment gives four lines: start cap, right side, left side, end cap, as seen along the
// segment. In the right angle the right sides y = -0.5 and x = 10.5 cross at 10.5,-0.5 and the
// left sides at 9.5,0.5; both segments have a cap on that joint, so it is drawn twice. Where the
// path turns back, the sides are parallel and have no crossing, so the caps stay square.
TEST_F(PolylineDrawingTest, WideLinesDrawTheirBandWithMitresAtTurnsOfMoreThan29Degrees) {
  const double c20 = 10 + 10 * std::cos(20 * kPi / 180);
  const double s20 = 10 * std::sin(20 * kPi / 180);
  const OutlineCase cases[] = {
      {"one segment", {{0, 0}, {10, 0}}, false, 1.0,
       {"line 0,-0.5,0 0,0.5,0", "line 0,-0.5,0 10,-0.5,0", "line 0,0.5,0 10,0.5,0", "line 10,-0.5,0 10,0.5,0"}},
      {"a right angle", {{0, 0}, {10, 0}, {10, 10}}, false, 1.0,
       {"line 0,-0.5,0 0,0.5,0", "line 0,-0.5,0 10.5,-0.5,0", "line 0,0.5,0 9.5,0.5,0", "line 10.5,-0.5,0 9.5,0.5,0",
        "line 10.5,-0.5,0 9.5,0.5,0", "line 10.5,-0.5,0 10.5,10,0", "line 9.5,0.5,0 9.5,10,0",
        "line 10.5,10,0 9.5,10,0"}},
      {"a turn of 20 degrees keeps square ends", {{0, 0}, {10, 0}, {c20, s20}}, false, 1.0,
       {"line 0,-0.5,0 0,0.5,0", "line 0,-0.5,0 10,-0.5,0", "line 0,0.5,0 10,0.5,0", "line 10,-0.5,0 10,0.5,0",
        "line 10.171,-0.469846,0 9.82899,0.469846,0", "line 10.171,-0.469846,0 19.5679,2.95036,0",
        "line 9.82899,0.469846,0 19.2259,3.89005,0", "line 19.5679,2.95036,0 19.2259,3.89005,0"}},
      {"a turn back onto the segment gets no joint", {{0, 0}, {10, 0}, {5, 0}}, false, 1.0,
       {"line 0,-0.5,0 0,0.5,0", "line 0,-0.5,0 10,-0.5,0", "line 0,0.5,0 10,0.5,0", "line 10,-0.5,0 10,0.5,0",
        "line 10,0.5,0 10,-0.5,0", "line 10,0.5,0 5,0.5,0", "line 10,-0.5,0 5,-0.5,0", "line 5,0.5,0 5,-0.5,0"}},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto polyline = polylineOf(c.vertices, c.closed);
    polyline->setConstantWidth(c.constantWidth);
    EXPECT_EQ(piecesOf(*polyline), c.pieces);
  }
}

TEST_F(PolylineDrawingTest, AClosedSquareIsMitredAtEveryCornerTheFirstIncluded) {
  auto polyline = polylineOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  polyline->setConstantWidth(1.0);
  const Lines pieces = piecesOf(*polyline);
  // Four sides of four lines, the closing side included. A wrong count has to stop the test,
  // because the loop below indexes up to piece 15.
  ASSERT_EQ(pieces.size(), 16u);
  // Each side's end cap is the mitre, and the next side starts on it.
  const Lines mitres = {"line -0.5,-0.5,0 0.5,0.5,0", "line 10.5,-0.5,0 9.5,0.5,0", "line 10.5,10.5,0 9.5,9.5,0",
                        "line -0.5,10.5,0 0.5,9.5,0"};
  // The modulo brings the end of the last side back to the first corner: side 3 ends on mitres[0],
  // the line that side 0 starts on.
  for (unsigned side = 0; side < 4; ++side) {
    SCOPED_TRACE(side);
    EXPECT_EQ(pieces[4 * side], mitres[side]);
    EXPECT_EQ(pieces[4 * side + 3], mitres[(side + 1) % 4]);
  }
}

// The half widths are 1 and 0.5. The right side of the first band, y = -1, meets that of the
// second, x = 10.5, at 10.5,-1; the left sides meet at 9.5,1. With unequal widths the joint of a
// right angle no longer lies at 45 degrees.
TEST_F(PolylineDrawingTest, PerVertexWidthsMeetWhereTheSidesOfTheBandsCross) {
  auto polyline = polylineOf({{0, 0, 0, 2, 2}, {10, 0, 0, 1, 1}, {10, 10}});
  const Lines pieces = piecesOf(*polyline);
  ASSERT_EQ(pieces.size(), 8u);
  EXPECT_EQ(pieces[1], "line 0,-1,0 10.5,-1,0");
  EXPECT_EQ(pieces[2], "line 0,1,0 9.5,1,0");
  EXPECT_EQ(pieces[4], "line 10.5,-1,0 9.5,1,0");
  EXPECT_EQ(pieces[5], "line 10.5,-1,0 10.5,10,0");
}

// The arc from 10,0 to 11,1 is a half circle around 10.5,0.5, so the radius at the joint runs at
// 45 degrees. The line's sides y = -0.5 and y = 0.5 end where they cross it, at x = 9.5 and x =
// 10.5. The arc's own cap lies on the same radius but is shorter, half a width either way.
TEST_F(PolylineDrawingTest, AWideLineEndsOnTheRadiusWhereAnArcFollows) {
  auto polyline = polylineOf({{0, 0}, {10, 0, 1}, {11, 1}});
  polyline->setConstantWidth(1.0);
  const Lines pieces = piecesOf(*polyline);
  ASSERT_EQ(pieces.size(), 8u);
  EXPECT_EQ(Lines(pieces.begin(), pieces.begin() + 4),
            (Lines{"line 0,-0.5,0 0,0.5,0", "line 0,-0.5,0 9.5,-0.5,0", "line 0,0.5,0 10.5,0.5,0",
                   "line 9.5,-0.5,0 10.5,0.5,0"}));
  // The arc's band: its two caps on the radii, then its outer and inner
  // sides with the segment's bulge.
  EXPECT_EQ(pieces[4], "line 10.3536,0.353553,0 9.64645,-0.353553,0");
  EXPECT_EQ(pieces[6], "arc 10.5,0.5,0 r1.20711 3.92699..0.785398");
  EXPECT_EQ(pieces[7], "arc 10.5,0.5,0 r0.207107 3.92699..0.785398");
}

// The arc has radius 1, so the width of 5 is cut to 2. Half of that on each side gives an outer
// radius of 2 and an inner radius of 0, and the caps reach from the centre 1,0 to -1,0 and 3,0.
TEST_F(PolylineDrawingTest, AnArcWiderThanItsDiameterIsDrawnAsWideAsItsDiameter) {
  auto polyline = polylineOf({{0, 0, 1}, {2, 0}});
  polyline->setConstantWidth(5.0);
  // The inner side shrinks to the centre: a point there, not a circle
  // anywhere else.
  EXPECT_EQ(piecesOf(*polyline), (Lines{"line 1,0,0 -1,0,0", "line 1,0,0 3,0,0", "arc 1,0,0 r2 3.14159..0",
                                        "arc 1,0,0 r0 0..0"}));
}

TEST_F(PolylineDrawingTest, DegenerateSegmentsAreWarnedOfAndLeftOut) {
  struct Case {
    const char* what;
    Vertices vertices;
    bool closed;
    std::string warning;
    Lines pieces;
  };
  const Case cases[] = {
      {"equal vertices", {{0, 0}, {0, 0}, {1, 0}}, false, "This is a zero-length segment.", {"line 0,0,0 1,0,0"}},
      {"one vertex, closed", {{3, 3}}, true, "This is a single vertex polyline.", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::clearLoggedLines();
    auto polyline = polylineOf(c.vertices, c.closed);
    EXPECT_EQ(piecesOf(*polyline), c.pieces);
    const auto lines = qvtest::loggedLines("core");
    // The warning is looked for as a part of a logged line and must come once: a second report of
    // the same segment fails the test.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(c.warning) != std::string::npos; }),
              1);
  }
}

TEST_F(PolylineDrawingTest, PiecesLieInThePolylinesPlane) {
  for (const QVGeVector3d& normal : {QVGeVector3d(0, 0, 1), QVGeVector3d(0, 0, -1), QVGeVector3d(0, 0.6, 0.8)}) {
    for (double width : {0.0, 1.0}) {
      SCOPED_TRACE(std::to_string(normal.z) + " " + std::to_string(width));
      auto polyline = polylineOf({{0, 0}, {4, 0, 0.5}, {4, 4}, {0, 4}});
      polyline->setConstantWidth(width);
      polyline->setNormal(normal);
      implOf(*polyline)->setElevation(3.0);
      // In the plane's own coordinates z is the distance along the normal, so the points must come
      // out at the elevation of 3 whatever the normal is. With normal 0,0,-1 the world z is -3 and
      // maps back to 3.
      const QVGeMatrix3d toPlane = QVGeMatrix3d::worldToPlane(normal);
      QVArray<QVRxObject*> pieces;
      ASSERT_TRUE(implOf(*polyline)->constructPlineGeometry(pieces));
      // The pieces belong to this test, which deletes each after its checks. A piece that is
      // neither line nor arc fails the test instead of being passed over.
      for (QVRxObject* piece : pieces) {
        if (auto* line = dynamic_cast<QVDbLine*>(piece)) {
          EXPECT_NEAR((toPlane * line->startPoint()).z, 3.0, 1e-12);
          EXPECT_NEAR((toPlane * line->endPoint()).z, 3.0, 1e-12);
        } else if (auto* arc = dynamic_cast<QVDbArc*>(piece)) {
          EXPECT_NEAR((toPlane * arc->center()).z, 3.0, 1e-12);
          EXPECT_EQ(arc->normal(), normal);
        } else {
          ADD_FAILURE() << "a piece of another kind";
        }
        delete piece;
      }
    }
  }
}

TEST_F(PolylineDrawingTest, AVectorizerDrawsThePiecesInThePolylinesPlace) {
  auto polyline = polylineOf({{0, 0}, {10, 0, 1}, {12, 0}});
  polyline->setConstantWidth(0.0);
  qvtest::ShapeVectorizer vectorizer;
  EXPECT_TRUE(vectorizer.draw(polyline.get()));
  ASSERT_EQ(vectorizer.shapes().size(), 2u);
  EXPECT_EQ(vectorizer.shapes()[0].kind, qvtest::DrawnShape::Polyline);
  EXPECT_EQ(vectorizer.shapes()[0].points.size(), 2u);
  EXPECT_EQ(vectorizer.shapes()[1].kind, qvtest::DrawnShape::Arc);
  EXPECT_NEAR(vectorizer.shapes()[1].radius, 1.0, 1e-12);

  polyline->setConstantWidth(1.0);
  EXPECT_TRUE(vectorizer.draw(polyline.get()));
  // Two wide segments of four pieces each. The count is 8 and not 10, so shapes() holds the last
  // draw alone; the check after the empty polyline relies on that as well.
  EXPECT_EQ(vectorizer.shapes().size(), 8u);

  QVDbPolyline empty;
  vectorizer.draw(&empty);
  EXPECT_TRUE(vectorizer.shapes().empty());
}

TEST_F(PolylineDrawingTest, OnlyTheDatabasesExtentsCalculatorTakesAPolyline) {
  auto polyline = polylineOf({{0, 0}, {10, 0}, {10, 10}});
  polyline->setConstantWidth(1.0);
  QVDbTempExtCalc calculator;
  EXPECT_TRUE(calculator.pline(*polyline, 0, 0));
  QVGeExtents3d extents;
  calculator.getExtents(extents);
  // The extents are those of the band, not of the vertices: the mitred outer corner brings x to
  // 10.5 and the lower side y to -0.5, while the square end cap keeps y at 10.
  qvtest::expectNear(extents.minPoint(), QVGePoint3d(0, -0.5, 0), 1e-9);
  qvtest::expectNear(extents.maxPoint(), QVGePoint3d(10.5, 10, 0), 1e-9);
  QVDbPolyline empty;
  EXPECT_FALSE(calculator.pline(empty, 0, 0));

  QVGiTempExtCalc plain;
  // The call sits in a lambda so that thrownText can make it and catch what it throws.
  EXPECT_EQ(qvtest::thrownText([&] { plain.pline(*polyline, 0, 0); }), qvtest::notImplementedText("pline"));
}

TEST_F(PolylineDrawingTest, TheDatabasesVectorizerKnowsItsViewport) {
  EXPECT_TRUE(QVDbBaseVectorizer().viewportObjectId().isNull());
  qvtest::TableDrawing drawing;
  const QVDbObjectId viewport = drawing.addObject();
  EXPECT_EQ(QVDbBaseVectorizer(viewport).viewportObjectId(), viewport);
}

}  // namespace
