// Lightweight polylines: the data, insertion with its side arrays, the
// index checks, the operations that are not implemented, the segments in
// the polyline's own and in world coordinates, explode, the conversion of
// a 2D polyline's data, transformation and extents.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeLineSeg3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeScale3d.h>

#include "Curves/DbPolylineImpl.h"
#include "QvLogCapture.h"
#include "support/CurveChecks.h"
#include "support/Polylines.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::expectNear;
using qvtest::PlineVertex;
using qvtest::polylineOf;
using Vertices = std::vector<PlineVertex>;

constexpr double kPi = 3.14159265358979323846;
// NaN compares unequal to everything, itself included, so the tests feed it in where a threshold
// decides between two answers.
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Elevation, thickness, per-vertex widths and identifiers can be set only through the
// implementation object, because the public setters of those names throw. Nothing here deletes the
// returned pointer.
QVDbPolylineImpl* implOf(QVDbPolyline& polyline) { return QVDbPolylineImpl::getImpl(&polyline); }

class PolylineTest : public ::testing::Test {
 protected:
  // Runs before each test. Registration is therefore repeated within one run of the program, and
  // the log is emptied so that a line found by a test was written during that test.
  void SetUp() override {
    qvtest::registerObjectClasses();
    qvtest::clearLoggedLines();
  }
};

// ============================================================ data

TEST_F(PolylineTest, ANewPolylineHoldsNoVerticesAndEveryDefault) {
  QVDbPolyline polyline;
  EXPECT_EQ(polyline.numVerts(), 0u);
  EXPECT_EQ(polyline.elevation(), 0.0);
  EXPECT_EQ(polyline.getConstantWidth(), 0.0);
  EXPECT_EQ(polyline.normal(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(polyline.thickness(), 0.0);
  EXPECT_FALSE(polyline.isClosed());
  // Asked of the implementation, since the public hasPlinegen() throws.
  EXPECT_FALSE(implOf(polyline)->hasPlinegen());
  EXPECT_TRUE(polyline.isOnlyLines());
  EXPECT_FALSE(polyline.hasWidth());
  // storedAll() prints the arrays themselves. A name with nothing after it shows that no value is
  // stored, which the getters cannot show because they answer 0 either way.
  EXPECT_EQ(qvtest::storedAll(polyline),
            "points | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open");

  // The count constructor makes that many vertices at the origin and leaves the side arrays empty.
  QVDbPolyline counted(3u);
  EXPECT_EQ(qvtest::storedAll(counted),
            "points 0,0 0,0 0,0 | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open");
}

// A side array stays empty until a vertex brings a value that differs from the default. It is then
// filled with defaults up to that vertex, and from there on an insertion also inserts into it,
// even a plain one, so that later values stay with their vertices.
TEST_F(PolylineTest, InsertionStoresSideValuesOnlyWhereTheyAreNeeded) {
  struct Insert {
    // The index is meant for the polyline as it stands after the earlier inserts. Three inserts at
    // 0 of x = 1, 2 and 3 thus end up as 3, 2, 1.
    unsigned at;
    PlineVertex vertex;
  };
  struct Case {
    const char* what;
    double constantWidth;
    std::vector<Insert> inserts;
    std::string points;
    std::string bulges;
    std::string ids;
    std::string widths;
  };
  // In the constant width case the vertex (5,5) goes in at index 1 with widths -2 and 3. Index 0
  // is filled with the constant width as 1,1 and the new pair is stored as 0,3, the negative start
  // having become 0. The vertex moved to index 2 gets no entry, so three points go with two width
  // pairs.
  const Case cases[] = {
      {"three plain vertices at the front", 0.0,
       {{0, {1, 0}}, {0, {2, 0}}, {0, {3, 0}}},
       "points 3,0 2,0 1,0", "bulges", "ids", "widths"},
      {"a bulge appended after plain vertices", 0.0,
       {{0, {0, 0}}, {1, {1, 0}}, {2, {2, 0}}, {3, {3, 0, 0.5}}},
       "points 0,0 1,0 2,0 3,0", "bulges 0 0 0 0.5", "ids", "widths"},
      {"a bulge within the tolerance of 0 stores nothing", 0.0,
       {{0, {0, 0}}, {1, {1, 0}}, {2, {2, 0}}, {3, {3, 0, 1e-11}}},
       "points 0,0 1,0 2,0 3,0", "bulges", "ids", "widths"},
      {"widths inserted among vertices of the constant width", 1.0,
       {{0, {0, 0}}, {1, {1, 0}}, {1, {5, 5, 0, -2, 3}}},
       "points 0,0 5,5 1,0", "bulges", "ids", "widths 1,1 0,3"},
      {"an identifier after plain vertices", 0.0,
       {{0, {0, 0}}, {1, {1, 0}}, {2, {2, 0, 0, 0, 0, 7}}},
       "points 0,0 1,0 2,0", "bulges", "ids 0 0 7", "widths"},
      {"a zero bulge inside the stored bulges", 0.0,
       {{0, {0, 0, 0.5}}, {1, {1, 0, 0.25}}, {1, {9, 9}}},
       "points 0,0 9,9 1,0", "bulges 0.5 0 0.25", "ids", "widths"},
      {"no widths inside the stored widths", 0.0,
       {{0, {0, 0, 0, 1, 2}}, {1, {1, 0, 0, 3, 4}}, {0, {9, 9}}},
       "points 9,9 0,0 1,0", "bulges", "ids", "widths 0,0 1,2 3,4"},
      {"an identifier inserted before stored identifiers", 0.0,
       {{0, {0, 0, 0, 0, 0, 5}}, {0, {9, 9}}},
       "points 9,9 0,0", "bulges", "ids 0 5", "widths"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPolyline polyline;
    // This has to come before the inserts: setting a constant width empties the per-vertex widths,
    // and the fill values are taken from it.
    ASSERT_EQ(polyline.setConstantWidth(c.constantWidth), QVDB::eOk);
    for (const Insert& insert : c.inserts) {
      const PlineVertex& v = insert.vertex;
      // The identifier is the last argument, after both widths, in the same order as the fields of
      // the brace lists above.
      ASSERT_EQ(polyline.addVertexAt(insert.at, QVGePoint2d(v.x, v.y), v.bulge, v.startWidth, v.endWidth, v.id),
                QVDB::eOk);
    }
    // Each array is compared on its own, so a failure names the one that went out of step.
    EXPECT_EQ(qvtest::storedPoints(polyline), c.points);
    EXPECT_EQ(qvtest::storedBulges(polyline), c.bulges);
    EXPECT_EQ(qvtest::storedIds(polyline), c.ids);
    EXPECT_EQ(qvtest::storedWidths(polyline), c.widths);
  }
}

// The widths array may be shorter than the point array. An index that is a valid vertex but lies
// past the stored pairs must read the constant width and not fail.
TEST_F(PolylineTest, VerticesBeyondTheStoredWidthsReadTheConstantWidth) {
  QVDbPolyline polyline;
  polyline.setConstantWidth(1.0);
  qvtest::appendVertices(polyline, {{0, 0}, {1, 0}});
  // Index 1 moves the old second vertex to index 2. Only indexes 0 and 1 then have stored pairs,
  // and index 2 is the one read through the fallback.
  polyline.addVertexAt(1, QVGePoint2d(5, 5), 0.0, -2.0, 3.0);
  double start = 0.0;
  double end = 0.0;
  // Index 0 reads the filled pair 1,1, index 1 the inserted pair with its negative start as 0, and
  // index 2 the constant width 1.
  const double expected[3][2] = {{1, 1}, {0, 3}, {1, 1}};
  for (unsigned i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(polyline.getWidthsAt(i, start, end), QVDB::eOk);
    EXPECT_EQ(start, expected[i][0]);
    EXPECT_EQ(end, expected[i][1]);
  }
}

// A file gives a vertex's bulge and widths after its point, one vertex at a
// time: a long polyline must read in time linear in its vertices (it was
// quadratic: each value made the arrays anew).
TEST_F(PolylineTest, ValuesSetVertexByVertexKeepALongPolylineLinear) {
  // Copying an array at each step would move about n * n / 2 elements, here 2 * 10^10 for each
  // array, which the time limit below cannot miss.
  constexpr unsigned kVertices = 200000;
  QVDbPolyline polyline;
  QVDbPolylineImpl* impl = implOf(polyline);
  // The steady clock never runs backwards, so a change of the system time cannot spoil the
  // measurement.
  const auto started = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < kVertices; ++i) {
    // The values of a vertex are set directly after its point, so each array grows by one element
    // per round. Adding all points first would not exercise that growth.
    ASSERT_EQ(polyline.addVertexAt(i, QVGePoint2d(i, 0.0)), QVDB::eOk);
    ASSERT_EQ(impl->setBulgeAt(i, 0.25), QVDB::eOk);
    impl->setWidthsAt(i, 1.0, 2.0);
    ASSERT_EQ(impl->setVertexIdentifierAt(i, static_cast<int>(i)), QVDB::eOk);
  }
  // Taken before the checks below, so that they do not count towards the time.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The quadratic form took tens of seconds here; the linear one well under a tenth.
  EXPECT_LT(seconds, 5.0);
  ASSERT_EQ(polyline.numVerts(), kVertices);
  double start = 0.0;
  double end = 0.0;
  // The first, middle and last vertices, 0, 100000 and 199999, show that the values were really
  // stored and not merely skipped quickly.
  for (unsigned i : {0u, kVertices / 2, kVertices - 1}) {
    EXPECT_EQ(polyline.getBulgeAt(i), 0.25);
    ASSERT_EQ(polyline.getWidthsAt(i, start, end), QVDB::eOk);
    EXPECT_EQ(start, 1.0);
    EXPECT_EQ(end, 2.0);
  }
}

// The constant width and the per-vertex widths exclude each other: setting the constant one
// empties the array, and each vertex then reads it for both its start and its end.
TEST_F(PolylineTest, AConstantWidthReplacesEveryPerVertexWidth) {
  auto polyline = polylineOf({{0, 0, 0, 1, 2}, {1, 0, 0, 3, 4}, {2, 0}});
  ASSERT_TRUE(polyline->hasWidth());
  ASSERT_EQ(polyline->setConstantWidth(2.0), QVDB::eOk);
  EXPECT_EQ(qvtest::storedWidths(*polyline), "widths");
  // hasWidth() reports per-vertex widths only, so it turns false here although the polyline is now
  // 2 wide everywhere.
  EXPECT_FALSE(polyline->hasWidth());
  for (unsigned i = 0; i < 3; ++i) {
    double start = 0.0;
    double end = 0.0;
    polyline->getWidthsAt(i, start, end);
    EXPECT_EQ(start, 2.0);
    EXPECT_EQ(end, 2.0);
  }
  // A negative width changes nothing.
  EXPECT_EQ(polyline->setConstantWidth(-1.0), QVDB::eInvalidIndex);
  // The refused call must leave the earlier value standing, not reset it to 0.
  EXPECT_EQ(polyline->getConstantWidth(), 2.0);
  double width = 0.0;
  EXPECT_EQ(polyline->getConstantWidth(width), QVDB::eOk);
  EXPECT_EQ(width, 2.0);
}

// There are two ways of refusing an index. Reading a bulge or widths, inserting, and the
// implementation's setWidthsAt() throw, while setBulgeAt(), setPointAt() and getPointAt() return
// eInvalidIndex. Callers have to be ready for the one that applies.
TEST_F(PolylineTest, IndexesBeyondTheVerticesAreRefusedAndChangeNothing) {
  auto polyline = polylineOf({{0, 0}, {1, 0}, {2, 0}});
  QVDbPolyline empty;
  const std::string before = qvtest::storedAll(*polyline);
  // A value no vertex has, so that a write to the output by a refused call would be noticed.
  QVGePoint2d point(7, 7);
  struct Case {
    const char* what;
    std::function<void()> run;
    std::string thrown;
  };
  // With three vertices, 3 is the first bad index for reading but still a good one for insertion,
  // where it means appending. Insertion is therefore tried at 4. The texts are compared exactly,
  // down to the capital in the implementation's "Invalid Index".
  const Case cases[] = {
      {"bulge at the vertex count", [&] { polyline->getBulgeAt(3); }, "Invalid index"},
      {"bulge through a reference", [&] {
         double bulge = 0.0;
         polyline->getBulgeAt(3, bulge);
       },
       "Invalid index"},
      {"widths at the vertex count", [&] {
         double s = 0.0;
         double e = 0.0;
         polyline->getWidthsAt(3, s, e);
       },
       "Invalid index"},
      {"insertion beyond the end", [&] { polyline->addVertexAt(4, QVGePoint2d(9, 9)); },
       "Index more then points count"},
      {"widths of the implementation", [&] { implOf(*polyline)->setWidthsAt(3, 1.0, 1.0); }, "Invalid Index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(qvtest::thrownText(c.run), c.thrown);
  }
  // The texts do not show the exception's type, on which a caller's catch clause depends.
  // std::out_of_range derives from std::logic_error, so a handler for the latter catches both.
  EXPECT_THROW(polyline->getBulgeAt(3), std::out_of_range);
  EXPECT_THROW(polyline->addVertexAt(4, QVGePoint2d(9, 9)), std::logic_error);
  EXPECT_EQ(polyline->setBulgeAt(5, 0.5), QVDB::eInvalidIndex);
  EXPECT_EQ(polyline->setPointAt(3, QVGePoint2d(1, 1)), QVDB::eInvalidIndex);
  EXPECT_EQ(polyline->getPointAt(3, point), QVDB::eInvalidIndex);
  // In an empty polyline even index 0 equals the vertex count and is refused.
  EXPECT_EQ(empty.getPointAt(0, point), QVDB::eInvalidIndex);
  EXPECT_EQ(point, QVGePoint2d(7, 7));
  EXPECT_EQ(qvtest::storedAll(*polyline), before);
  // The last vertex reads its default bulge.
  EXPECT_EQ(polyline->getBulgeAt(2), 0.0);
}

// What counts is the values and not whether an array exists: stored zeros leave the polyline made
// of lines only. A width other than 0 at either end of a vertex is enough to change that, and so
// is NaN. The constant width affects neither answer.
TEST_F(PolylineTest, WidthsAndBulgesDecideWhetherThePolylineIsOnlyLines) {
  struct Case {
    const char* what;
    // The setter gets the implementation because the public setWidthsAt() throws.
    std::function<void(QVDbPolylineImpl&)> set;
    bool hasWidth;
    bool onlyLines;
  };
  const Case cases[] = {
      {"nothing stored", [](QVDbPolylineImpl&) {}, false, true},
      {"a bulge", [](QVDbPolylineImpl& p) { p.setBulgeAt(1, 0.5); }, false, false},
      {"a stored bulge of 0", [](QVDbPolylineImpl& p) { p.setBulgeAt(1, 0.0); }, false, true},
      {"a stored pair of zeros", [](QVDbPolylineImpl& p) { p.setWidthsAt(1, 0.0, 0.0); }, false, true},
      {"an end width", [](QVDbPolylineImpl& p) { p.setWidthsAt(1, 0.0, 0.5); }, true, false},
      {"a width that is not a number", [](QVDbPolylineImpl& p) { p.setWidthsAt(0, kNan, 0.0); }, true, false},
      {"only the constant width", [](QVDbPolylineImpl& p) { p.setConstantWidth(3.0); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new polyline for each case, since values stored by one case would decide the next.
    auto polyline = polylineOf({{0, 0}, {1, 0}});
    c.set(*implOf(*polyline));
    EXPECT_EQ(polyline->hasWidth(), c.hasWidth);
    EXPECT_EQ(polyline->isOnlyLines(), c.onlyLines);
  }
}

TEST_F(PolylineTest, TheSettersOnlyFileReadersNeedAreNotImplemented) {
  auto polyline = polylineOf({{0, 0}, {1, 0}});
  // These only supply arguments of the right types. The calls throw, so the null pointers and the
  // parameter never receive a result.
  QVDbEntity* entity = nullptr;
  QVDb2dPolyline* target = nullptr;
  double param = 0.0;
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"setElevation", [&] { polyline->setElevation(1.0); }},
      {"setThickness", [&] { polyline->setThickness(1.0); }},
      {"setVertexIdentifierAt", [&] { polyline->setVertexIdentifierAt(0, 1); }},
      {"setWidthsAt", [&] { polyline->setWidthsAt(0, 1.0, 1.0); }},
      {"onSegAt", [&] { polyline->onSegAt(0, QVGePoint2d(), param); }},
      {"reset", [&] { polyline->reset(true, 2); }},
      {"convertFrom", [&] { polyline->convertFrom(entity); }},
      {"removeVertexAt", [&] { polyline->removeVertexAt(0); }},
      {"hasPlinegen", [&] { polyline->hasPlinegen(); }},
      {"setPlinegen", [&] { polyline->setPlinegen(true); }},
      {"hasBulges", [&] { polyline->hasBulges(); }},
      {"hasVertexIdentifiers", [&] { polyline->hasVertexIdentifiers(); }},
      {"getVertexIdentifierAt", [&] { polyline->getVertexIdentifierAt(0); }},
      {"makeClosedIfStartAndEndVertexCoincide", [&] { polyline->makeClosedIfStartAndEndVertexCoincide(0.1); }},
      {"convertTo", [&] { polyline->convertTo(target); }},
      {"minimizeMemory", [&] { polyline->minimizeMemory(); }},
      {"maximizeMemory", [&] { polyline->maximizeMemory(); }},
  };
  // Taken before the calls, so the comparison after the loop proves that none of them changed any
  // data before throwing.
  const std::string before = qvtest::storedAll(*polyline);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each call must do both: throw the text carrying its own name and leave a line with that name
    // in the "dev" log.
    EXPECT_EQ(qvtest::thrownText(c.run), qvtest::notImplementedText(c.name));
    EXPECT_TRUE(qvtest::logged("dev", c.name));
  }
  EXPECT_EQ(qvtest::storedAll(*polyline), before);
}

TEST_F(PolylineTest, TheClassIsRegisteredUnderType77AsAPlanarCurve) {
  QVRxClass* cls = QVDbPolyline::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), QVDB::String(L"AcDbPolyline"));
  EXPECT_EQ(cls->dxfName(), QVDB::String(L"LWPOLYLINE"));
  EXPECT_EQ(cls->xmlName(), QVDB::String(L"QvDbPolyline"));
  EXPECT_EQ(cls->getClassVersion(nullptr), 20);
  EXPECT_EQ(cls->proxyFlags(), 0x8000u);
  EXPECT_TRUE(cls->isDerivedFrom(QVDbCurve::desc()));
  // create() hands over a new object, which the unique_ptr deletes even when an assertion ends the
  // test early.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* polyline = dynamic_cast<QVDbPolyline*>(made.get());
  ASSERT_NE(polyline, nullptr);
  EXPECT_EQ(polyline->isA(), cls);
  // Asking for its own class must give back the same object, not a copy or a wrapper.
  EXPECT_EQ(polyline->queryX(cls), polyline);
  EXPECT_TRUE(polyline->isPlanar());
  // The normal is kept as given.
  EXPECT_EQ(polyline->setNormal(QVGeVector3d(0, 0, 2)), QVDB::eOk);
  EXPECT_EQ(polyline->normal().z, 2.0);
}

// ============================================================ segments

TEST_F(PolylineTest, EachSegmentHasItsType) {
  struct Case {
    const char* what;
    Vertices vertices;
    bool closed;
    unsigned index;
    QVDbPolyline::SegType type;
  };
  // Equal end points are decided before the bulge, so a bulge of 0.5 between them still gives
  // kCoincident. Otherwise 1e-10 separates the types: 1e-8 is an arc and -1e-11 a line.
  const Case cases[] = {
      {"one vertex, open", {{1, 1}}, false, 0, QVDbPolyline::kPoint},
      {"one vertex, closed", {{1, 1}}, true, 0, QVDbPolyline::kPoint},
      {"the last vertex of an open polyline", {{0, 0}, {1, 0}, {1, 1}}, false, 2, QVDbPolyline::kPoint},
      {"beyond the vertices", {{0, 0}, {1, 0}, {1, 1}}, false, 3, QVDbPolyline::kEmpty},
      {"the closing line", {{0, 0}, {1, 0}, {1, 1}}, true, 2, QVDbPolyline::kLine},
      {"the closing arc", {{0, 0}, {1, 0}, {1, 1, 0.3}}, true, 2, QVDbPolyline::kArc},
      {"equal vertices with a bulge", {{0, 0, 0.5}, {0, 0}}, false, 0, QVDbPolyline::kCoincident},
      {"a tiny bulge is an arc", {{0, 0, 1e-8}, {1, 0}}, false, 0, QVDbPolyline::kArc},
      {"a bulge within 1e-10 is a line", {{0, 0, -1e-11}, {1, 0}}, false, 0, QVDbPolyline::kLine},
      {"nothing at all", {}, false, 0, QVDbPolyline::kEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto polyline = polylineOf(c.vertices, c.closed);
    EXPECT_EQ(polyline->segType(c.index), c.type);
  }
  // A bulge that is not a number is no arc.
  auto polyline = polylineOf({{0, 0}, {1, 0}});
  // This differs from the widths, where NaN counts as a width.
  implOf(*polyline)->setBulgeAt(0, kNan);
  EXPECT_EQ(polyline->segType(0), QVDbPolyline::kLine);
}

// The last vertex has a bulge of 0.5 on purpose: without a next vertex it still makes no arc while
// the polyline is open.
TEST_F(PolylineTest, MissingSegmentsAreRefusedAndLeaveTheOutputAlone) {
  auto polyline = polylineOf({{0, 0}, {1, 0}, {1, 1, 0.5}});
  struct Case {
    const char* what;
    unsigned index;
  };
  const Case cases[] = {{"the last vertex of an open polyline", 2}, {"beyond the vertices", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The four outputs start with values that do not occur in the polyline, so any write by a
    // refused query shows in the checks below.
    QVGeLineSeg2d flatLine(QVGePoint2d(5, 5), QVGePoint2d(6, 6));
    QVGeLineSeg3d line(QVGePoint3d(5, 5, 5), QVGePoint3d(6, 6, 6));
    QVGeCircArc2d flatArc(QVGePoint2d(5, 5), 2.0);
    QVGeCircArc3d arc(QVGePoint3d(5, 5, 5), QVGeVector3d(0, 0, 1), 2.0);
    EXPECT_EQ(polyline->getLineSegAt(c.index, flatLine), QVDB::eInvalidIndex);
    EXPECT_EQ(polyline->getLineSegAt(c.index, line), QVDB::eInvalidIndex);
    EXPECT_EQ(polyline->getArcSegAt(c.index, flatArc), QVDB::eInvalidIndex);
    EXPECT_EQ(polyline->getArcSegAt(c.index, arc), QVDB::eInvalidIndex);
    EXPECT_EQ(flatLine.startPoint(), QVGePoint2d(5, 5));
    EXPECT_EQ(line.startPoint(), QVGePoint3d(5, 5, 5));
    EXPECT_EQ(flatArc.radius(), 2.0);
    EXPECT_EQ(arc.radius(), 2.0);
  }
  // The closing segment exists once the polyline is closed.
  polyline->setClosed(true);
  QVGeLineSeg2d closing;
  // Index 2 was refused above and now runs from the last vertex back to the first. The vertex
  // keeps its bulge of 0.5, yet the line query succeeds and gives the chord.
  ASSERT_EQ(polyline->getLineSegAt(2, closing), QVDB::eOk);
  EXPECT_EQ(closing.startPoint(), QVGePoint2d(1, 1));
  EXPECT_EQ(closing.endPoint(), QVGePoint2d(0, 0));
}

// The line queries ignore the bulge: vertex 0 has 0.5, and both forms still answer with the
// straight line to the next vertex. Callers who care have to ask segType() first.
TEST_F(PolylineTest, LineSegmentsAreChordsInBothCoordinateSystems) {
  auto polyline = polylineOf({{1, 2, 0.5}, {3, 4}});
  implOf(*polyline)->setElevation(2.0);
  polyline->setNormal(QVGeVector3d(0, 1, 0));
  const QVGeMatrix3d toWorld = QVGeMatrix3d::planeToWorld(QVGeVector3d(0, 1, 0));
  QVGeLineSeg2d flat;
  ASSERT_EQ(polyline->getLineSegAt(0, flat), QVDB::eOk);
  // The 2D form stays in the polyline's own plane, so neither the elevation nor the normal shows
  // in it.
  EXPECT_EQ(flat.startPoint(), QVGePoint2d(1, 2));
  EXPECT_EQ(flat.endPoint(), QVGePoint2d(3, 4));
  QVGeLineSeg3d line;
  ASSERT_EQ(polyline->getLineSegAt(0, line), QVDB::eOk);
  // The elevation is the z coordinate in the plane's system and has to be added before the
  // mapping: (1,2) at elevation 2 becomes (1,2,2) and only then goes through the matrix.
  expectNear(line.startPoint(), toWorld * QVGePoint3d(1, 2, 2));
  expectNear(line.endPoint(), toWorld * QVGePoint3d(3, 4, 2));
}

TEST_F(PolylineTest, ABulgeOfOneIsAHalfCircleOnEitherSide) {
  struct Case {
    double bulge;
    bool clockwise;
    QVGePoint2d through;
  };
  // A bulge is the tangent of a quarter of the arc's angle, so 1 gives 4 * atan(1), a half turn.
  // Positive runs counter-clockwise: from (0,0) to (2,0) about (1,0) that passes below the chord
  // through (1,-1), and the negative one passes above it through (1,1).
  const Case cases[] = {{1.0, false, QVGePoint2d(1, -1)}, {-1.0, true, QVGePoint2d(1, 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulge);
    auto polyline = polylineOf({{0, 0, c.bulge}, {2, 0}});
    QVGeCircArc2d flat;
    ASSERT_EQ(polyline->getArcSegAt(0, flat), QVDB::eOk);
    EXPECT_EQ(flat.center(), QVGePoint2d(1, 0));
    EXPECT_NEAR(flat.radius(), 1.0, 1e-12);
    EXPECT_EQ(flat.isClockWise(), c.clockwise);
    EXPECT_TRUE(flat.startPoint().isEqualTo(QVGePoint2d(0, 0)));
    EXPECT_TRUE(flat.endPoint().isEqualTo(QVGePoint2d(2, 0)));
    // The centre, radius and end points are the same for both signs. Only the point at the middle
    // angle shows on which side the arc lies.
    EXPECT_TRUE(flat.evalPoint((flat.startAng() + flat.endAng()) / 2.0).isEqualTo(c.through));

    implOf(*polyline)->setElevation(3.0);
    QVGeCircArc3d arc;
    ASSERT_EQ(polyline->getArcSegAt(0, arc), QVDB::eOk);
    expectNear(arc.startPoint(), QVGePoint3d(0, 0, 3));
    expectNear(arc.endPoint(), QVGePoint3d(2, 0, 3));
    expectNear(arc.center(), QVGePoint3d(1, 0, 3));
  }
}

TEST_F(PolylineTest, ArcsInWorldCoordinatesRunFromTheirVertexToTheNext) {
  // The vector (1,2,3) is not of unit length, which is why each normal is normalized before it is
  // set.
  for (const QVGeVector3d& normal : {QVGeVector3d(0, 0, -1), QVGeVector3d(0.6, 0, 0.8), QVGeVector3d(1, 2, 3)}) {
    // The angle is 4 * atan(bulge): about 67 degrees for 0.3 and about 254 for 2. This covers arcs
    // below and above a half turn, each in both directions.
    for (double bulge : {0.3, -0.3, 2.0, -2.0}) {
      SCOPED_TRACE(std::to_string(normal.x) + " " + std::to_string(bulge));
      auto polyline = polylineOf({{1, 1, bulge}, {4, 2}});
      implOf(*polyline)->setElevation(-1.5);
      polyline->setNormal(normal.normal());
      QVGeCircArc3d arc;
      ASSERT_EQ(polyline->getArcSegAt(0, arc), QVDB::eOk);
      QVGePoint3d start;
      QVGePoint3d end;
      // The expected ends come from the polyline's own vertex query, so the two ways into the
      // world have to agree. A clockwise arc must also start at its own vertex and not at the next
      // one.
      polyline->getPointAt(0, start);
      polyline->getPointAt(1, end);
      expectNear(arc.startPoint(), start, 1e-12);
      expectNear(arc.endPoint(), end, 1e-12);
    }
  }
}

TEST_F(PolylineTest, StraightSegmentsAreRefusedAsArcsInTheirOwnCoordinatesOnly) {
  auto polyline = polylineOf({{1, 1}, {4, 2}});
  implOf(*polyline)->setElevation(2.0);
  // The radius of 2 shows afterwards whether the refused query wrote to the arc.
  QVGeCircArc2d flat(QVGePoint2d(5, 5), 2.0);
  EXPECT_EQ(polyline->getArcSegAt(0, flat), QVDB::eInvalidInput);
  EXPECT_EQ(flat.radius(), 2.0);
  // Callers test the type first: the world query gives the unit circle.
  QVGeCircArc3d arc;
  ASSERT_EQ(polyline->getArcSegAt(0, arc), QVDB::eOk);
  // The circle has nothing to do with the vertices (1,1) and (4,2). It lies about the origin of
  // the polyline's plane, and only the elevation of 2 is taken over.
  expectNear(arc.center(), QVGePoint3d(0, 0, 2));
  EXPECT_EQ(arc.radius(), 1.0);
  EXPECT_NEAR(arc.endAng() - arc.startAng(), 2 * kPi, 1e-12);
}

TEST_F(PolylineTest, VertexAndEndPointsAreMappedToTheWorld) {
  struct Case {
    const char* what;
    QVGeVector3d normal;
    bool closed;
  };
  const Case cases[] = {
      {"the world normal", QVGeVector3d(0, 0, 1), false},
      {"a reversed normal", QVGeVector3d(0, 0, -1), false},
      {"a tilted normal, closed", QVGeVector3d(0, 0.6, 0.8), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto polyline = polylineOf({{1, 2}, {3, 4}, {5, 6}}, c.closed);
    implOf(*polyline)->setElevation(5.0);
    polyline->setNormal(c.normal);
    const QVGeMatrix3d toWorld = QVGeMatrix3d::planeToWorld(c.normal);
    QVGePoint3d start;
    QVGePoint3d end;
    QVGePoint3d middle;
    ASSERT_EQ(polyline->getStartPoint(start), QVDB::eOk);
    ASSERT_EQ(polyline->getEndPoint(end), QVDB::eOk);
    ASSERT_EQ(polyline->getPointAt(1, middle), QVDB::eOk);
    expectNear(start, toWorld * QVGePoint3d(1, 2, 5));
    expectNear(middle, toWorld * QVGePoint3d(3, 4, 5));
    // A closed polyline ends where it starts, at vertex 0, and not at its last vertex (5,6).
    expectNear(end, c.closed ? start : toWorld * QVGePoint3d(5, 6, 5));
    EXPECT_EQ(polyline->isClosed(), c.closed);
  }
  QVDbPolyline empty;
  QVGePoint3d point(7, 7, 7);
  // An empty polyline has two different answers: the end point queries call it degenerate, while
  // getPointAt() calls the index invalid. Both leave the output as it was.
  EXPECT_EQ(empty.getStartPoint(point), QVDB::eDegenerateGeometry);
  EXPECT_EQ(empty.getEndPoint(point), QVDB::eDegenerateGeometry);
  EXPECT_EQ(empty.getPointAt(0, point), QVDB::eInvalidIndex);
  EXPECT_EQ(point, QVGePoint3d(7, 7, 7));
}

// ============================================================ explode

TEST_F(PolylineTest, ExplodeGivesALineOrArcPerSegment) {
  struct Case {
    const char* what;
    Vertices vertices;
    bool closed;
    std::vector<std::string> pieces;
  };
  // The half circles show how the direction is handled. Seen from the centre (1,0), the vertex
  // (0,0) lies at angle pi and (2,0) at 0. The counter-clockwise arc runs from pi to 2 pi. The
  // clockwise one is stored as 0 to pi, so its start is the segment's second vertex. Single or
  // equal vertices give a line of no length instead of nothing.
  const Case cases[] = {
      {"one vertex", {{1, 2}}, false, {"line 1,2,0 1,2,0"}},
      {"open", {{0, 0}, {2, 0}, {2, 2}}, false, {"line 0,0,0 2,0,0", "line 2,0,0 2,2,0"}},
      {"closed", {{0, 0}, {2, 0}, {2, 2}}, true, {"line 0,0,0 2,0,0", "line 2,0,0 2,2,0", "line 2,2,0 0,0,0"}},
      {"a bulge of 1e-8 is a line here", {{0, 0, 1e-8}, {2, 0}}, false, {"line 0,0,0 2,0,0"}},
      // The arc keeps 2 pi as 0.
      {"counter-clockwise half circle", {{0, 0, 1}, {2, 0}}, false, {"arc 1,0,0 r1 3.14159..0"}},
      {"clockwise half circle", {{0, 0, -1}, {2, 0}}, false, {"arc 1,0,0 r1 0..3.14159"}},
      {"equal vertices with a bulge", {{1, 1, 0.5}, {1, 1}}, false, {"line 1,1,0 1,1,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto polyline = polylineOf(c.vertices, c.closed);
    // The array holds plain pointers and the caller owns the pieces, so each one is deleted after
    // it has been described.
    QVArray<QVRxObject*> pieces;
    ASSERT_EQ(polyline->explode(pieces), QVDB::eOk);
    std::vector<std::string> described;
    for (QVRxObject* piece : pieces) {
      described.push_back(qvtest::describePiece(piece));
      delete piece;
    }
    EXPECT_EQ(described, c.pieces);
  }
  QVDbPolyline empty;
  QVArray<QVRxObject*> pieces;
  // No vertices is an error and adds no pieces, unlike a single vertex, which explodes into one
  // line.
  EXPECT_EQ(empty.explode(pieces), QVDB::eDegenerateGeometry);
  EXPECT_TRUE(pieces.empty());
}

TEST_F(PolylineTest, ExplodedPiecesLieInThePolylinesPlaneWithItsProperties) {
  auto polyline = polylineOf({{0, 0}, {2, 0, 0.5}, {2, 2}});
  polyline->setColorIndex(3);
  const QVGeVector3d normal(0, 0.6, 0.8);
  polyline->setNormal(normal);
  implOf(*polyline)->setElevation(4.0);
  implOf(*polyline)->setThickness(1.5);
  const QVGeMatrix3d toWorld = QVGeMatrix3d::planeToWorld(normal);
  QVArray<QVRxObject*> pieces;
  ASSERT_EQ(polyline->explode(pieces), QVDB::eOk);
  // Has to be an ASSERT: the two elements are read next, and with fewer pieces that would go past
  // the end.
  ASSERT_EQ(pieces.size(), 2u);
  // Owned from here on, so the casts and assertions that follow cannot leak the pieces.
  std::unique_ptr<QVRxObject> first(pieces[0]);
  std::unique_ptr<QVRxObject> second(pieces[1]);
  auto* line = dynamic_cast<QVDbLine*>(first.get());
  auto* arc = dynamic_cast<QVDbArc*>(second.get());
  ASSERT_NE(line, nullptr);
  ASSERT_NE(arc, nullptr);
  expectNear(line->startPoint(), toWorld * QVGePoint3d(0, 0, 4));
  expectNear(line->endPoint(), toWorld * QVGePoint3d(2, 0, 4));
  for (QVDbEntity* piece : {static_cast<QVDbEntity*>(line), static_cast<QVDbEntity*>(arc)}) {
    EXPECT_EQ(piece->colorIndex(), 3);
    EXPECT_EQ(QVDbEntityImpl::getImpl(piece)->thickness(), 1.5);
  }
  EXPECT_EQ(line->normal(), normal);
  EXPECT_EQ(arc->normal(), normal);
  // The arc's ends are the segment's vertices in the world.
  QVGePoint3d start;
  QVGePoint3d end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  // The bulge of 0.5 is positive, so the arc keeps the segment's direction and its start is vertex
  // 1, at (2,0). A negative bulge would exchange the two ends.
  expectNear(start, toWorld * QVGePoint3d(2, 0, 4), 1e-12);
  expectNear(end, toWorld * QVGePoint3d(2, 2, 4), 1e-12);
}

// ============================================================ conversion

TEST_F(PolylineTest, A2dPolylinesDataBecomesTheLightweightPolylines) {
  using Vertex = QVDbPolylineSource::Vertex;
  // The vertex lists give, in order, the type, the position, the bulge, the start and end widths
  // and the identifier. Vertices of type 1 are dropped together with their bulge and identifier,
  // while 0, 2 and 3 are kept.
  struct Case {
    const char* what;
    std::vector<Vertex> vertices;
    // When false, a result with fewer than two vertices is filled up to two: (3,4) is repeated,
    // and an empty source gives the origin twice. When true, the count stays as it is.
    bool keepCount;
    std::string stored;
  };
  // Widths are merged only if the start and end of all vertices are one value. Two pairs of 2,2
  // become the constant width 2 and an empty array, but two pairs of 0.5,0.25 stay per vertex
  // because start and end differ. The z of 9 in the first case is dropped, as the elevation comes
  // from the source.
  const Case cases[] = {
      {"equal widths become the constant width",
       {{0, QVGePoint3d(0, 0, 9), 0, 2, 2, 0}, {0, QVGePoint3d(1, 0, 9), 0, 2, 2, 0}},
       true,
       "points 0,0 1,0 | bulges | ids | widths | const 2"},
      {"differing widths stay per vertex",
       {{0, QVGePoint3d(0, 0, 0), 0, 2, 2, 0}, {0, QVGePoint3d(1, 0, 0), 0, 2, 3, 0}},
       true,
       "points 0,0 1,0 | bulges | ids | widths 2,2 2,3 | const 0"},
      {"spline frame control points are left out",
       {{2, QVGePoint3d(0, 0, 0), 0.5, 0, 0, 4}, {1, QVGePoint3d(5, 5, 0), 0.7, 0, 0, 8},
        {3, QVGePoint3d(1, 0, 0), 0, 0, 0, 0}},
       true,
       "points 0,0 1,0 | bulges 0.5 0 | ids 4 0 | widths | const 0"},
      {"negative widths take the defaults",
       {{0, QVGePoint3d(0, 0, 0), 0, -1, -1, 0}, {0, QVGePoint3d(1, 0, 0), 0, -1, -1, 0}},
       true,
       "points 0,0 1,0 | bulges | ids | widths 0.5,0.25 0.5,0.25 | const 0"},
      {"one vertex is made two", {{0, QVGePoint3d(3, 4, 0), 0, 0, 0, 0}}, false,
       "points 3,4 3,4 | bulges | ids | widths | const 0"},
      {"no vertex is made two at the origin", {}, false, "points 0,0 0,0 | bulges | ids | widths | const 0"},
      {"one vertex kept as it is", {{0, QVGePoint3d(3, 4, 0), 0, 0, 0, 0}}, true,
       "points 3,4 | bulges | ids | widths | const 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every property set here differs from that of a new polyline, so one that is not carried over
    // shows in the text compared below.
    QVDbPolylineSource source;
    source.closed = true;
    source.plinegen = true;
    source.elevation = 1.25;
    source.thickness = -2.0;
    source.normal = QVGeVector3d(0, 0, -1);
    source.defaultStartWidth = 0.5;
    source.defaultEndWidth = 0.25;
    source.vertices = c.vertices;
    QVDbPolyline polyline;
    ASSERT_EQ(implOf(polyline)->setFrom(source, c.keepCount), QVDB::eOk);
    EXPECT_EQ(qvtest::storedAll(polyline),
              c.stored + " elevation 1.25 thickness -2 normal 0,0,-1 closed plinegen");
  }

  // The common properties come from the 2D polyline when it is given.
  QVDbLine owner;
  owner.setColorIndex(3);
  QVDbPolylineSource source;
  source.entity = QVDbEntityImpl::getImpl(&owner);
  QVDbPolyline polyline;
  // A colour set beforehand proves that setFrom() replaces it and does not just fill in a missing
  // one.
  polyline.setColorIndex(7);
  ASSERT_EQ(implOf(polyline)->setFrom(source, true), QVDB::eOk);
  EXPECT_EQ(polyline.colorIndex(), 3);
}

// ============================================================ transformation and extents

TEST_F(PolylineTest, APolylineIsNotTransformed) {
  struct Case {
    const char* what;
    QVGeMatrix3d transform;
    QVDB::ErrorStatus status;
  };
  const Case cases[] = {
      {"translation", QVGeMatrix3d::translation(QVGeVector3d(1, 2, 3)), QVDB::eNotApplicable},
      {"uniform scale", QVGeMatrix3d::scaling(2.0), QVDB::eNotApplicable},
      {"non-uniform scale", QVGeMatrix3d::scaling(QVGeScale3d(2, 1, 1)), QVDB::eCannotScaleNonUniformly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for each case, or the line logged by the first would satisfy the check for the
    // others.
    qvtest::clearLoggedLines();
    auto polyline = polylineOf({{1, 2}, {3, 4}});
    const std::string before = qvtest::storedAll(*polyline);
    EXPECT_EQ(polyline->transformBy(c.transform), c.status);
    EXPECT_EQ(qvtest::storedAll(*polyline), before);
    EXPECT_TRUE(qvtest::logged("core", "transformBy() is not implemented in AcDbPolyline"));
  }
}

TEST_F(PolylineTest, ExtentsAreThoseOfTheOutlineDrawn) {
  struct Case {
    const char* what;
    Vertices vertices;
    double constantWidth;
    double elevation;
    QVGePoint3d min;
    QVGePoint3d max;
  };
  // The line of width 1 reaches 0.5 to either side but not beyond its ends, so x stays within 0
  // and 10. The arc of bulge 1 has its centre at (1,0) and radius 1, so its lowest point is y =
  // -1, which the vertices alone would miss. Its elevation of 2 is the z of both corners.
  const Case cases[] = {
      {"a wide line", {{0, 0}, {10, 0}}, 1.0, 0.0, QVGePoint3d(0, -0.5, 0), QVGePoint3d(10, 0.5, 0)},
      {"a half circle below its chord", {{0, 0, 1}, {2, 0}}, 0.0, 2.0, QVGePoint3d(0, -1, 2), QVGePoint3d(2, 0, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto polyline = polylineOf(c.vertices);
    polyline->setConstantWidth(c.constantWidth);
    implOf(*polyline)->setElevation(c.elevation);
    QVGeExtents3d extents;
    ASSERT_EQ(polyline->getGeomExtents(extents), QVDB::eOk);
    expectNear(extents.minPoint(), c.min, 1e-9);
    expectNear(extents.maxPoint(), c.max, 1e-9);
  }
  QVDbPolyline empty;
  QVGeExtents3d extents;
  // Without vertices there is no box to give, and the status says so instead of reporting one at
  // the origin.
  EXPECT_EQ(empty.getGeomExtents(extents), QVDB::eNullExtents);
}

}  // namespace
