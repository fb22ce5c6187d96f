// Spline fitting of 3D polylines: the samples made and where they go, the
// checks made before anything changes, the database's defaults, the
// conversions between the kinds, and insertion of vertices after others.
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/DbObjectIterator.h>

#include "Curves/Db3dPolylineImpl.h"
#include "Curves/Db3dPolylineVertexImpl.h"
#include "Database/DatabaseImpl.h"
#include "support/EntityDrawing.h"
#include "support/RecordingDraw.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Points = std::vector<QVGePoint3d>;

// The tests go through the implementation object to read polyFlags and fitType.
QVDb3dPolylineImpl* implOf(QVDb3dPolyline* polyline) { return QVDb3dPolylineImpl::getImpl(polyline); }

// Values copied out of a vertex, so a list taken before a second fit can still be compared after
// the samples have been replaced.
struct Seen {
  QVGePoint3d position;
  QVDB::Vertex3dType kind;
};

int countOf(const std::vector<Seen>& seen, QVDB::Vertex3dType kind) {
  int count = 0;
  for (const Seen& s : seen)
    count += s.kind == kind;
  return count;
}

const Points kArch = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 1), QVGePoint3d(3, 2, 2), QVGePoint3d(4, 0, 3)};

class Polyline3dFittingTest : public ::testing::Test {
 protected:
  // The polyline joins the database before its vertices are appended, so the appends act on a
  // polyline that already has a database. The checks here are EXPECT because ASSERT cannot be used
  // in a function that returns a value; a failed append is reported and building goes on.
  QVDb3dPolyline* add(const Points& points, bool closed = false) {
    auto* polyline = new QVDb3dPolyline;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, polyline, drawing.modelSpace), QVDB::eOk);
    for (const QVGePoint3d& p : points) {
      auto* vertex = new QVDb3dPolylineVertex;
      vertex->setPosition(p);
      EXPECT_EQ(polyline->appendVertex(vertex), QVDB::eOk);
    }
    if (closed)
      polyline->makeClosed();
    return polyline;
  }
  // Lists the vertices in iteration order whatever their kind, so control and fit vertices both
  // count towards the size. The iterator is handed over to the caller, hence the unique_ptr.
  static std::vector<Seen> seen(const QVDb3dPolyline* polyline) {
    std::vector<Seen> result;
    std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
    for (; !it->done(); it->step()) {
      auto* vertex = dynamic_cast<QVDb3dPolylineVertex*>(it->entity());
      result.push_back({vertex->position(), vertex->vertexType()});
    }
    return result;
  }
  // Writes the header fields directly, with no status to check, so a test can store values that a
  // fit then refuses, such as type 7 or 0 segments. Call it before the fit that is to read them.
  void setHeader(short splineType, short segments) {
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SPLINETYPE = splineType;
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SPLINESEGS = segments;
  }
  // GoogleTest builds a new fixture for each test, so a test starts with its own drawing.
  qvtest::EntityDrawing drawing;
};

TEST_F(Polyline3dFittingTest, SplineFitsPutTheSamplesAfterTheFirstControlVertex) {
  struct Case {
    const char* what;
    Points points;
    bool closed;
    QVDB::Poly3dType type;
    short segments;
    int fitVertices;
    short fitType;
  };
  // An open fit gives spans * segments + 1 samples, with points - 2 spans for a quadratic and
  // points - 3 for a cubic: four points at 8 segments give 2 * 8 + 1 = 17 and 1 * 8 + 1 = 9. A
  // cubic of three points is accepted and sampled as one span, also 9. A closed quadratic has a
  // span per point and no repeated end sample, so 4 * 8 = 32. With -4 segments the count is 2 * 4
  // + 1 = 9.
  const Case cases[] = {
      {"cubic of three", {kArch[0], kArch[1], kArch[3]}, false, QVDB::kPoly3dCubicSpline, 8, 9, 6},
      {"quadratic of four", kArch, false, QVDB::kPoly3dQuadSpline, 8, 17, 5},
      {"cubic of four", kArch, false, QVDB::kPoly3dCubicSpline, 8, 9, 6},
      {"closed quadratic of four", kArch, true, QVDB::kPoly3dQuadSpline, 8, 32, 5},
      {"negative segments count by magnitude", kArch, false, QVDB::kPoly3dQuadSpline, -4, 9, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb3dPolyline* polyline = add(c.points, c.closed);
    ASSERT_EQ(polyline->splineFit(c.type, c.segments), QVDB::eOk);
    const std::vector<Seen> after = seen(polyline);
    // Has to be an ASSERT, since the loops below index by the expected count. The quadratic of
    // four gives 4 + 17 = 21 vertices: control at 0, fit at 1 to 17, control at 18 to 20.
    ASSERT_EQ(after.size(), c.points.size() + static_cast<std::size_t>(c.fitVertices));
    EXPECT_EQ(after[0].kind, QVDB::kVertex3dControl);
    for (int i = 1; i <= c.fitVertices; ++i)
      EXPECT_EQ(after[static_cast<std::size_t>(i)].kind, QVDB::kVertex3dFit);
    for (std::size_t i = static_cast<std::size_t>(c.fitVertices) + 1; i < after.size(); ++i)
      EXPECT_EQ(after[i].kind, QVDB::kVertex3dControl);
    EXPECT_EQ(polyline->polyType(), c.type);
    EXPECT_EQ(implOf(polyline)->fitType(), c.fitType);
    // The fit sets 4 and leaves the closed bit 1 alone, so a closed polyline reads 5.
    EXPECT_EQ(implOf(polyline)->polyFlags(), c.closed ? 5 : 4);
    // An open curve starts on the first control point and ends on the last. A closed one has no
    // such ends to compare.
    if (!c.closed) {
      EXPECT_NEAR(after[1].position.distanceTo(c.points.front()), 0, 1e-9);
      EXPECT_NEAR(after[static_cast<std::size_t>(c.fitVertices)].position.distanceTo(c.points.back()), 0, 1e-9);
    }
    // Fitting again replaces the samples.
    ASSERT_EQ(polyline->splineFit(c.type, c.segments), QVDB::eOk);
    // If the old samples stayed, the quadratic of four would grow from 21 to 38 vertices.
    EXPECT_EQ(seen(polyline).size(), after.size());
  }
}

TEST_F(Polyline3dFittingTest, TheFitVerticesAreDrawnAndTheFrameHidden) {
  QVDb3dPolyline* polyline = add(kArch);
  ASSERT_EQ(polyline->splineFit(QVDB::kPoly3dCubicSpline, 4), QVDB::eOk);
  std::vector<QVGePoint3d> fit;
  for (const Seen& s : seen(polyline))
    if (s.kind == QVDB::kVertex3dFit)
      fit.push_back(s.position);
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_TRUE(polyline->worldDraw(&recorder.world()));
  // One primitive made of the fit points alone, 1 * 4 + 1 = 5 of them, shows that the control
  // vertices add neither points nor a second line.
  ASSERT_EQ(recorder.primitives().size(), 1u);
  EXPECT_EQ(recorder.primitives()[0].points, fit);
  QVGePoint3d point;
  ASSERT_EQ(polyline->getPointAtParam(0.0, point), QVDB::eOk);
  EXPECT_EQ(point, fit.front());
}

TEST_F(Polyline3dFittingTest, RefusedFitsChangeNothing) {
  struct Case {
    const char* what;
    Points points;
    // An int, so that the table can hold 3, which is no named type; it is cast at the call.
    int type;
    short segments;
    QVDB::ErrorStatus status;
  };
  // The first three rows have enough points, so the refusal comes from the type or the segments.
  // The last has a valid type and segments but too few points.
  const Case cases[] = {
      {"simple type", kArch, QVDB::kPoly3dSimple, 8, QVDB::eInvalidInput},
      {"out of range", kArch, 3, 8, QVDB::eInvalidInput},
      {"no segments", kArch, QVDB::kPoly3dCubicSpline, 0, QVDB::eInvalidInput},
      {"two points", {kArch[0], kArch[1]}, QVDB::kPoly3dQuadSpline, 8, QVDB::eNotApplicable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb3dPolyline* polyline = add(c.points);
    // A vertex of an earlier fit stays too.
    auto* earlier = new QVDb3dPolylineVertex;
    // This also makes the two-point case stricter: the polyline then holds three vertices, yet the
    // fit is still refused because the fit vertex does not count as a control point.
    earlier->setVertexType(QVDB::kVertex3dFit);
    polyline->appendVertex(earlier);
    EXPECT_EQ(polyline->splineFit(static_cast<QVDB::Poly3dType>(c.type), c.segments), c.status);
    const std::vector<Seen> after = seen(polyline);
    ASSERT_EQ(after.size(), c.points.size() + 1);
    // A fit that marked the vertices as control before checking its input would keep the size but
    // fail here.
    EXPECT_EQ(countOf(after, QVDB::kVertex3dSimple), static_cast<int>(c.points.size()));
    EXPECT_EQ(implOf(polyline)->polyFlags(), 0);
    EXPECT_EQ(implOf(polyline)->fitType(), 0);
  }
}

TEST_F(Polyline3dFittingTest, APolylineOutsideADatabaseIsNotFit) {
  QVDb3dPolyline polyline;
  std::vector<std::unique_ptr<QVDb3dPolylineVertex>> vertices;
  for (const QVGePoint3d& p : kArch) {
    // The vertices stay owned by this list; the polyline is given bare pointers.
    vertices.emplace_back(new QVDb3dPolylineVertex);
    vertices.back()->setPosition(p);
    polyline.appendVertex(vertices.back().get());
  }
  // Type, segments and point count would all pass inside a database, so the missing database is
  // the reason for the refusal.
  EXPECT_EQ(polyline.splineFit(QVDB::kPoly3dCubicSpline, 8), QVDB::eNoDatabase);
  EXPECT_EQ(polyline.splineFit(), QVDB::eNoDatabase);
  EXPECT_EQ(polyline.convertToPolyType(QVDB::kPoly3dQuadSpline), QVDB::eNoDatabase);
  EXPECT_EQ(seen(&polyline).size(), kArch.size());
  EXPECT_EQ(countOf(seen(&polyline), QVDB::kVertex3dSimple), 4);
  EXPECT_EQ(polyline.polyType(), QVDB::kPoly3dSimple);
}

TEST_F(Polyline3dFittingTest, TheDatabasesSplineTypeAndSegmentsChooseTheFit) {
  struct Case {
    short splineType;
    short segments;
    QVDB::ErrorStatus status;
    QVDB::Poly3dType type;
    int fitVertices;
  };
  // Type 5 selects the quadratic, 2 * 4 + 1 = 9 samples, and 6 the cubic, 1 * 3 + 1 = 4. The two
  // refused rows each have one bad value, type 7 or 0 segments, and leave the polyline simple.
  const Case cases[] = {
      {5, 4, QVDB::eOk, QVDB::kPoly3dQuadSpline, 9},
      {6, 3, QVDB::eOk, QVDB::kPoly3dCubicSpline, 4},
      {7, 8, QVDB::eInvalidInput, QVDB::kPoly3dSimple, 0},
      {6, 0, QVDB::eInvalidInput, QVDB::kPoly3dSimple, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.splineType) + " " + std::to_string(c.segments));
    setHeader(c.splineType, c.segments);
    QVDb3dPolyline* polyline = add(kArch);
    EXPECT_EQ(polyline->splineFit(), c.status);
    EXPECT_EQ(polyline->polyType(), c.type);
    EXPECT_EQ(countOf(seen(polyline), QVDB::kVertex3dFit), c.fitVertices);
  }
}

TEST_F(Polyline3dFittingTest, ConversionsFitWithTheDatabasesSegments) {
  struct Case {
    int type;
    QVDB::ErrorStatus status;
    QVDB::Poly3dType after;
    int fitVertices;
  };
  const Case cases[] = {
      {QVDB::kPoly3dQuadSpline, QVDB::eOk, QVDB::kPoly3dQuadSpline, 2 * 3 + 1},
      {QVDB::kPoly3dCubicSpline, QVDB::eOk, QVDB::kPoly3dCubicSpline, 1 * 3 + 1},
      {3, QVDB::eInvalidInput, QVDB::kPoly3dSimple, 0},
      {-1, QVDB::eInvalidInput, QVDB::kPoly3dSimple, 0},
  };
  // The header asks for type 6, yet the first case must become quadratic: a conversion takes its
  // type from the argument and just the segments from the header.
  setHeader(6, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    QVDb3dPolyline* polyline = add(kArch);
    EXPECT_EQ(polyline->convertToPolyType(static_cast<QVDB::Poly3dType>(c.type)), c.status);
    EXPECT_EQ(polyline->polyType(), c.after);
    EXPECT_EQ(countOf(seen(polyline), QVDB::kVertex3dFit), c.fitVertices);
  }
  // A fresh polyline that is already simple; asking for the simple type still throws rather than
  // returning a status.
  QVDb3dPolyline* polyline = add(kArch);
  EXPECT_EQ(qvtest::thrownText([&] { polyline->convertToPolyType(QVDB::kPoly3dSimple); }),
            qvtest::notImplementedText("straighten"));
}

TEST_F(Polyline3dFittingTest, VerticesAreInsertedAfterTheGivenOne) {
  QVDb3dPolyline* polyline = add({kArch[0], kArch[1]});
  std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
  auto* first = dynamic_cast<QVDb3dPolylineVertex*>(it->entity());
  // Taken before anything is inserted, while the iterator still stands on the first vertex.
  const QVDbObjectId firstId = it->objectId();

  auto* middle = new QVDb3dPolylineVertex;
  middle->setPosition(QVGePoint3d(7, 7, 7));
  EXPECT_EQ(polyline->insertVertexAt(first, middle), QVDB::eOk);

  auto* byId = new QVDb3dPolylineVertex;
  byId->setPosition(QVGePoint3d(8, 8, 8));
  QVDbObjectId id;
  // This overload hands back the new vertex's id through its first argument and finds the
  // predecessor by id.
  EXPECT_EQ(polyline->insertVertexAt(id, firstId, byId), QVDB::eOk);
  EXPECT_EQ(id, byId->objectId());

  auto* front = new QVDb3dPolylineVertex;
  front->setPosition(QVGePoint3d(9, 9, 9));
  QVDbObjectId frontId;
  // A null id as predecessor puts the vertex at the front.
  EXPECT_EQ(polyline->insertVertexAt(frontId, QVDbObjectId(), front), QVDB::eOk);

  // Both middle insertions name the first vertex, so the later one lands nearer to it: 0 1, then 0
  // 7 1, then 0 8 7 1, and last 9 0 8 7 1.
  const Points expected = {QVGePoint3d(9, 9, 9), kArch[0], QVGePoint3d(8, 8, 8), QVGePoint3d(7, 7, 7), kArch[1]};
  Points order;
  for (const Seen& s : seen(polyline))
    order.push_back(s.position);
  EXPECT_EQ(order, expected);

  // Outside a database the vertex goes in without an id.
  QVDb3dPolyline loose;
  QVDb3dPolylineVertex vertex;
  // The status here does not mean that the insertion failed: the size check below finds the vertex
  // in the list. A null pointer as predecessor is accepted for an empty polyline.
  EXPECT_EQ(loose.insertVertexAt(nullptr, &vertex), QVDB::eNullObjectId);
  EXPECT_EQ(seen(&loose).size(), 1u);
}

}  // namespace
