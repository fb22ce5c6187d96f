// Traces: corners kept in world coordinates and filed in the plane system of
// the normal at the first corner's elevation, the DWG record of every
// version, the DXF groups with their defaults left out, the XML dump, and
// the drawing: shells with their markers and edge visibilities for flat and
// thick, convex and self-crossing bands, filled after the drawing's fill
// mode, and the extents pass.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbTrace.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Database/DatabaseImpl.h"
#include "Entities/DbTraceImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::expectNear;
using qvtest::linesFrom;
using qvtest::Primitive;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Corners = std::vector<QVGePoint3d>;

// The tests reach the data through the implementation object because the public accessors for
// thickness, normal and elevation throw as not implemented.
QVDbTraceImpl* implOf(QVDbTrace* trace) { return QVDbTraceImpl::getImpl(trace); }

// Writes through the reference that point(i) hands out. The list is indexed unchecked, so it must
// hold at least four corners.
void setCorners(QVDbTrace& trace, const Corners& corners) {
  for (unsigned short i = 0; i < 4; ++i)
    implOf(&trace)->point(i) = corners[i];
}

// Reads back through the public getPointAt, so results are in world coordinates whatever the
// normal is.
Corners cornersOf(const QVDbTrace& trace) {
  Corners corners(4);
  for (unsigned short i = 0; i < 4; ++i)
    trace.getPointAt(i, corners[i]);
  return corners;
}

// Googletest builds a new fixture for each test, so header flags and added traces do not carry
// over from one test to the next.
class TraceTest : public ::testing::Test {
 protected:
  // Corners are given in world coordinates, and setting the normal after them does not move them.
  // With the normal (0, 0, -1), corner 1 of kSquare still lies at (1, 0, 0) while its filed form
  // reads (-1, 0, 0).
  QVDbTrace* add(const Corners& corners, double thickness = 0.0,
                 const QVGeVector3d& normal = QVGeVector3d(0, 0, 1)) {
    auto* trace = new QVDbTrace;
    QVDbObjectId id;
    // EXPECT rather than ASSERT, because the fatal form returns without a value and so cannot
    // compile in a function that returns a pointer.
    EXPECT_EQ(drawing.db.addAcDbObject(id, trace, drawing.modelSpace), QVDB::eOk);
    setCorners(*trace, corners);
    implOf(trace)->setThickness(thickness);
    implOf(trace)->setNormal(normal);
    return trace;
  }
  // The flag belongs to the drawing, not to a trace, and takes effect at the next draw. It may
  // therefore be set before or after add, as long as it precedes worldDraw.
  void setFillMode(bool on) { QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_FILLMODE = on; }
  qvtest::EntityDrawing drawing;
};

// Corners run in zigzag, not around the shape: the outline 0, 1, 3, 2 visits (0, 0), (1, 0), (1,
// 1), (0, 1), which is convex.
const Corners kSquare = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(0, 1, 0), QVGePoint3d(1, 1, 0)};
// Corner 3 repeats corner 0, which leaves an outline of three distinct points.
const Corners kTriangle = {QVGePoint3d(0, 0, 0), QVGePoint3d(2, 0, 0), QVGePoint3d(0, 2, 0), QVGePoint3d(0, 0, 0)};
// The outline 0, 1, 3, 2 crosses itself on the side from corner 0 to the
// outline's last point, or on its first side.
const Corners kCrossingOnP0P3 = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0),
                                 QVGePoint3d(0, 1, 0)};
// Here the outline is (0, 0), (1, 1), (1, 0), (0, 1): its first side meets the side from corner 3
// to corner 2 at (0.5, 0.5). In the set above, the side from corner 1 to corner 3 meets the
// closing side from corner 2 to corner 0 at the same point.
const Corners kCrossingOnP0P1 = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(0, 1, 0),
                                 QVGePoint3d(1, 0, 0)};

// --- data

TEST_F(TraceTest, CornersAreReadByIndexAndTheRestIsNotImplemented) {
  QVDbTrace* trace = add(kSquare);
  EXPECT_EQ(cornersOf(*trace), kSquare);
  QVGePoint3d point;
  // Index 4 is the first one past the end. The public class and the implementation refuse it with
  // different texts, so both are pinned.
  EXPECT_EQ(qvtest::thrownText([&] { trace->getPointAt(4, point); }), "InvalidIndex");
  EXPECT_EQ(qvtest::thrownText([&] { implOf(trace)->ocsPoint(4); }), "Invalid index. Must be between 0 and 3.");
  // The index is a valid one, so the exception comes from the setter being absent and not from the
  // index check.
  EXPECT_EQ(qvtest::thrownText([&] { trace->setPointAt(0, point); }), qvtest::notImplementedText("setPointAt"));
  EXPECT_EQ(qvtest::thrownText([&] { trace->thickness(); }), qvtest::notImplementedText("thickness"));
  EXPECT_EQ(qvtest::thrownText([&] { trace->setThickness(1); }), qvtest::notImplementedText("setThickness"));
  EXPECT_EQ(qvtest::thrownText([&] { trace->normal(); }), qvtest::notImplementedText("normal"));
  EXPECT_EQ(qvtest::thrownText([&] { trace->setNormal(QVGeVector3d()); }), qvtest::notImplementedText("setNormal"));
  EXPECT_EQ(qvtest::thrownText([&] { trace->elevation(); }), qvtest::notImplementedText("elevation"));
  EXPECT_EQ(qvtest::thrownText([&] { trace->setElevation(1); }), qvtest::notImplementedText("setElevation"));
  EXPECT_EQ(qvtest::thrownText([&] { trace->isPlanar(); }), qvtest::notImplementedText("isPlanar"));
  QVRxClass* cls = QVDbTrace::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 32);
  EXPECT_EQ(cls->dxfName(), L"TRACE");
  EXPECT_EQ(cls->xmlName(), L"QvDbTrace");
  EXPECT_EQ(trace->queryX(cls), trace);
}

TEST_F(TraceTest, ATraceHasNoTransformationOfItsOwn) {
  QVDbTrace* trace = add(kSquare);
  // The corners are compared as well as the status, since a status alone would not reveal a trace
  // that was moved and then reported as not applicable.
  EXPECT_EQ(trace->transformBy(QVGeMatrix3d::translation(QVGeVector3d(1, 0, 0))), QVDB::eNotApplicable);
  EXPECT_EQ(cornersOf(*trace), kSquare);
}

// --- DWG

TEST_F(TraceTest, EveryVersionFilesTheCornersAtTheFirstCornersElevation) {
  // Four different elevations, 5 to 8, make it visible which corner's z is filed. The nonzero
  // thickness is likewise told apart from a default.
  const Corners stepped = {QVGePoint3d(1, 2, 5), QVGePoint3d(3, 4, 6), QVGePoint3d(5, 6, 7), QVGePoint3d(7, 8, 8)};
  QVDbTrace* trace = add(stepped, -2.5);
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::entityRecord(drawing, *trace, version);
    auto fields = qvtest::kindFields(drawing, record);
    // These reads must keep the order of the record: thickness, one elevation, four 2D corners,
    // extrusion. The sentinel read afterwards proves that nothing is left between the last field
    // and the end.
    EXPECT_EQ(fields->ReadThickness(), -2.5);
    EXPECT_EQ(fields->ReadDouble(), 5.0);
    for (const QVGePoint3d& corner : stepped)
      EXPECT_EQ(fields->ReadPoint2d(), QVGePoint2d(corner.x, corner.y));
    EXPECT_EQ(fields->ReadExtrusion(), QVGeVector3d(0, 0, 1));
    EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);
    // The target starts as the flat unit square without thickness, so a field that was not read
    // would show up as a leftover.
    QVDbTrace* back = add(kSquare);
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    const Corners read = cornersOf(*back);
    // Corners 1 to 3 lose their own z: (7, 8, 8) comes back as (7, 8, 5).
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(read[i], QVGePoint3d(stepped[i].x, stepped[i].y, 5.0));
    EXPECT_EQ(implOf(back)->thickness(), -2.5);
  }
}

TEST_F(TraceTest, ATiltedTraceIsFiledInItsPlaneAndReadBackInTheWorld) {
  const QVGeVector3d normal = QVGeVector3d(1, 1, 1).normal();
  Corners world(4);
  // The plane coordinates are chosen first, a square of side 3 at elevation 2, and then turned
  // into the world. ocsPoint must undo that turn, which gives the check below known values.
  for (int i = 0; i < 4; ++i)
    world[i] = QVDb2dEntityImpl::planeToWorld(normal, QVGePoint3d(kSquare[i].x * 3, kSquare[i].y * 3, 2.0));
  QVDbTrace* trace = add(world, 1.0, normal);
  for (unsigned short i = 0; i < 4; ++i)
    expectNear(implOf(trace)->ocsPoint(i), QVGePoint3d(kSquare[i].x * 3, kSquare[i].y * 3, 2.0), 1e-12);
  QVDbTrace* back = add(kSquare);
  ASSERT_EQ(qvtest::copyThroughRecord(drawing, *trace, *back, 33), QVDB::eOk);
  for (int i = 0; i < 4; ++i)
    expectNear(cornersOf(*back)[i], world[i], 1e-12);
  expectNear(implOf(back)->normal(), normal, 1e-15);
  // Once read, every further save repeats the file's own values.
  QVDbTrace* again = add(kSquare);
  // The second trip uses a different version, 25 instead of 33, and is compared without the
  // tolerance that the first trip needs.
  ASSERT_EQ(qvtest::copyThroughRecord(drawing, *back, *again, 25), QVDB::eOk);
  EXPECT_EQ(cornersOf(*again), cornersOf(*back));
}

// --- DXF

TEST_F(TraceTest, DxfGroupsLeaveThicknessAndTheWorldNormalOut) {
  struct Case {
    const char* what;
    double thickness;
    QVGeVector3d normal;
    Lines tail;
  };
  const Case cases[] = {
      {"defaults", 0.0, QVGeVector3d(0, 0, 1), {}},
      {"thick and reversed", 1.5, QVGeVector3d(0, 0, -1), {"39 Double 1.5", "210 Vector3d 0,0,-1 p16"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbTrace* trace = add(kSquare, c.thickness, c.normal);
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(trace)->dxfOutFields(&filer), QVDB::eOk);
    // The plane system of the reversed normal mirrors x, so the world corner (1, 0, 0) is written
    // as (-1, 0, 0). The corners with x = 0 stay as they are.
    const double x = c.normal.z < 0 ? -1.0 : 1.0;
    Lines expected = {"100 String AcDbTrace", "10 Point3d 0,0,0", "11 Point3d " + std::to_string(static_cast<int>(x)) + ",0,0",
                      "12 Point3d 0,1,0", "13 Point3d " + std::to_string(static_cast<int>(x)) + ",1,0"};
    // The list is compared whole, so a group 39 or 210 written for the default values would fail
    // the first case as an extra line.
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbTrace"), expected);
  }
}

TEST_F(TraceTest, ABagFilerIsNotServedBeyondTheCorners) {
  QVDbTrace* trace = add(kSquare);
  RecordingDxfFiler filer(QVDB::kBagFiler);
  filer.setController(&drawing.controller(33));
  // The exception comes only after output has begun: the four items counted below are already in
  // the filer when it is thrown.
  EXPECT_EQ(qvtest::thrownText([&] { implOf(trace)->dxfOutFieldsRoot(&filer); }),
            qvtest::notImplementedText("dxfOutFieldsRoot"));
  EXPECT_EQ(filer.items().size(), 4u);
}

TEST_F(TraceTest, LaterCornersTakeTheFirstCornersElevationAsItStandsThen) {
  // Group 11 deliberately comes before group 10. The z of 9 in the later corners must appear
  // nowhere in the result.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbTrace")), dxfTriple(11, "Point3d", 1, 0, 9),
                           dxfTriple(10, "Point3d", 0, 0, 4), dxfTriple(12, "Point3d", 0, 1, 9),
                           dxfTriple(13, "Point3d", 1, 1, 9), DxfItem::ofDouble(39, 0.5),
                           DxfItem::ofInt(62, 6, "Int16")});
  filer.setController(&drawing.controller(33));
  QVDbTrace* trace = add(kSquare);
  ASSERT_EQ(implOf(trace)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(filer.remaining(), 0u);
  // Corner 1 is read while corner 0 is still that of kSquare, so it takes z = 0. Corners 2 and 3
  // follow group 10 and take its 4.
  EXPECT_EQ(cornersOf(*trace), (Corners{QVGePoint3d(0, 0, 4), QVGePoint3d(1, 0, 0), QVGePoint3d(0, 1, 4),
                                        QVGePoint3d(1, 1, 4)}));
  EXPECT_EQ(implOf(trace)->thickness(), 0.5);
  EXPECT_EQ(trace->colorIndex(), 6);
}

TEST_F(TraceTest, ADxfNormalIsCheckedAndTheCornersTurnedIntoTheWorld) {
  // The normal arrives after all the corners, so they can be turned into the world only once the
  // groups have been read. Its length of 3 must be reduced to 1.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbTrace")), dxfTriple(10, "Point3d", 2, 0, 0),
                           dxfTriple(11, "Point3d", 3, 0, 0), dxfTriple(12, "Point3d", 2, 1, 0),
                           dxfTriple(13, "Point3d", 3, 1, 0), dxfTriple(210, "Vector3d", 0, 0, -3)});
  filer.setController(&drawing.controller(33));
  QVDbTrace* trace = add(kSquare);
  ASSERT_EQ(implOf(trace)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(implOf(trace)->normal(), QVGeVector3d(0, 0, -1));
  // The plane system of the reversed normal mirrors x.
  EXPECT_EQ(cornersOf(*trace)[0], QVGePoint3d(-2, 0, 0));
  EXPECT_EQ(implOf(trace)->ocsPoint(0), QVGePoint3d(2, 0, 0));
}

TEST_F(TraceTest, XmlDumpWritesTheCornersInThePlaneSystem) {
  // Thickness and normal both differ from their defaults here. The mirrored x shows in corners 1
  // and 3, written with -1.
  QVDbTrace* trace = add(kSquare, 2.0, QVGeVector3d(0, 0, -1));
  qvtest::RecordingXmlFiler filer;
  trace->WriteXmlDump(filer);
  EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbTrace code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbTrace code=100", "WritePoint3d Point=0,0,0 code=10",
                   "WritePoint3d Point=-1,0,0 code=11", "WritePoint3d Point=0,1,0 code=12",
                   "WritePoint3d Point=-1,1,0 code=13", "WriteThickness Thickness=2 code=39",
                   "WriteVector3d Normal=0,0,-1 code=210"}));
}

// --- drawing

struct BandCase {
  const char* what;
  Corners corners;
  // Each face is its vertex count followed by that many vertex indices; {3, 1, 0, 2} is one
  // triangle with the edges 1-0, 0-2 and 2-1.
  std::vector<int> faces;
  // One marker per edge, in the order of the face list. Both halves of a side cut by the crossing
  // carry the same marker.
  std::vector<long> markers;
  // One flag per edge in the same order, or empty where the shell is given no visibilities.
  std::vector<int> visibility;
  // The fifth vertex, where the outline crosses itself.
  bool crossing;
  // Read only when crossing is true, so the other cases leave it at its default.
  QVGePoint3d crossingPoint;
};

// The triangle hides its edge 2-1, the last of its three flags. Coinciding corners 2 and 3 do not
// reduce a band to a triangle: that case keeps four vertices, while corner 3 on corner 0 leaves
// three. In the crossing on P0P3, side 1-2 is split at vertex 4 into the edges 1-4 and 4-2, both
// with marker 2, and side 3-0 into 3-4 and 4-0, both with marker 3.
const BandCase kFlatBands[] = {
    {"triangle", kTriangle, {3, 1, 0, 2}, {1, 2, 3}, {1, 1, 0}, false, {}},
    {"convex quadrilateral", kSquare, {4, 0, 1, 2, 3}, {1, 2, 3, 4}, {}, false, {}},
    {"quadrilateral with its far corners in one place",
     {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(1, 1, 0)},
     {4, 0, 1, 2, 3},
     {1, 2, 3, 4},
     {},
     false,
     {}},
    {"crossing on P0P3", kCrossingOnP0P3, {3, 0, 1, 4, 3, 4, 2, 3}, {1, 2, 3, 2, 4, 3}, {}, true,
     QVGePoint3d(0.5, 0.5, 0)},
    {"crossing on P0P1", kCrossingOnP0P1, {3, 0, 4, 3, 3, 4, 1, 2}, {1, 2, 3, 1, 4, 2}, {}, true,
     QVGePoint3d(0.5, 0.5, 0)},
};

class FlatBands : public TraceTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(FlatBands, AFlatBandIsOneShellFilledAfterTheFillMode) {
  const BandCase& c = GetParam();
  for (bool fill : {true, false}) {
    SCOPED_TRACE(fill);
    setFillMode(fill);
    QVDbTrace* trace = add(c.corners);
    qvtest::Recorder recorder(&drawing.db);
    // A bit set beforehand shows that drawing adds to the flags and does not replace them: 0x1
    // becomes 0x100011 when filled and stays 0x1 when not.
    recorder.traits().m_drawFlags = 0x1;
    EXPECT_TRUE(trace->worldDraw(&recorder.world()));
    ASSERT_EQ(recorder.primitives().size(), 1u);
    const Primitive& shell = recorder.primitives()[0];
    EXPECT_EQ(shell.kind, "shell");
    EXPECT_EQ(shell.faces, c.faces);
    EXPECT_EQ(shell.markers, c.markers);
    EXPECT_EQ(shell.visibility, c.visibility);
    EXPECT_EQ(shell.fillType, fill ? kQVGiFillAlways : kQVGiFillNever);
    EXPECT_EQ(shell.drawFlags, fill ? 0x100011u : 0x1u);
    EXPECT_EQ(recorder.traits().m_lineType, drawing.continuous);
    if (c.crossing) {
      // Fatal, because vertex 4 is indexed on the next line.
      ASSERT_EQ(shell.points.size(), 5u);
      expectNear(shell.points[4], c.crossingPoint);
    }
    const Corners& p = c.corners;
    // The outline runs through the corners 0, 1, 3, 2.
    EXPECT_EQ(shell.points[0], p[0]);
    EXPECT_EQ(shell.points[1], p[1]);
    // With three vertices corner 3 has dropped out, so corner 2 is the third. Otherwise corner 3
    // follows corner 1.
    EXPECT_EQ(shell.points[2], shell.points.size() == 3 ? p[2] : p[3]);
  }
}

INSTANTIATE_TEST_SUITE_P(Outlines, FlatBands, ::testing::ValuesIn(kFlatBands),
                         [](const ::testing::TestParamInfo<BandCase>& info) {
                           std::string name = info.param.what;
                           // Googletest accepts only letters, digits and underscores in these
                           // names; "crossing on P0P3" becomes "crossing_on_P0P3". The
                           // descriptions must also stay distinct after this replacement.
                           std::replace_if(name.begin(), name.end(), [](char ch) { return !isalnum(ch); }, '_');
                           return name;
                         });

// The edges a shell shows, each as a pair of vertex indices.
std::multiset<std::pair<int, int>> shownEdges(const Primitive& shell) {
  // A multiset, so that an edge shown by two neighbouring faces counts twice and fails the
  // comparison.
  std::multiset<std::pair<int, int>> edges;
  // Counts edges across all faces and is not reset per face, since the visibilities form one flat
  // list.
  size_t edge = 0;
  // Steps over a count and its indices: in {3, 0, 1, 4, 3, 4, 2, 3} the faces start at 0 and 4.
  for (size_t at = 0; at < shell.faces.size(); at += 1 + static_cast<size_t>(shell.faces[at])) {
    const int count = shell.faces[at];
    for (int k = 0; k < count; ++k, ++edge) {
      const int a = shell.faces[at + 1 + static_cast<size_t>(k)];
      // The modulo closes the face by joining its last vertex to its first.
      const int b = shell.faces[at + 1 + static_cast<size_t>((k + 1) % count)];
      // Edges without a flag count as not shown. The smaller index goes first, so the direction in
      // which a face runs does not matter.
      if (edge < shell.visibility.size() && shell.visibility[edge] != 0)
        edges.insert(std::minmax(a, b));
    }
  }
  return edges;
}

struct PrismCase {
  const char* what;
  Corners corners;
  // Four bottom vertices and four top ones, where v + 4 lies above v. A crossing adds vertex 8 in
  // the bottom and 9 in the top.
  size_t vertices;
  // Number of leading entries of the face list that describe the bottom, counts included: 4 for
  // one triangle, 5 for one quadrilateral, 8 for two triangles.
  size_t filled;
  // The outline's edges (vertex pairs of the bottom); the top's and the
  // lateral ones follow from them.
  std::vector<std::pair<int, int>> outline;
  // One per edge of the face list; -1 for none.
  std::vector<long> markers;
};

// Builds a list with one run of -1 between head and tail; markers({1, 2, 3, 4}, 10) has 14
// entries.
std::vector<long> markers(std::initializer_list<long> head, size_t unmarked, std::initializer_list<long> tail = {}) {
  std::vector<long> all(head);
  all.insert(all.end(), unmarked, -1L);
  all.insert(all.end(), tail);
  return all;
}

const PrismCase kPrisms[] = {
    // The edge between corners 1 and 2 is not drawn at all.
    {"triangle", kTriangle, 8, 4, {{0, 1}, {0, 2}}, markers({1, 2, 3, 4}, 10)},
    {"quadrilateral", kSquare, 8, 5, {{0, 1}, {1, 2}, {2, 3}, {0, 3}}, markers({1, 2, 3, 4}, 20)},
    {"crossing on P0P3",
     kCrossingOnP0P3,
     10,
     8,
     {{0, 1}, {1, 8}, {2, 8}, {2, 3}, {3, 8}, {0, 8}},
     [] {
       // One call cannot express a second filler run after the tail, hence the extra insert. The
       // total is 3 + 15 + 9 + 9 = 36, the same as 6 + 20 + 10 in the other crossing case.
       std::vector<long> all = markers({1, 2, 3}, 15, {2, -1, -1, -1, 4, -1, -1, -1, 3});
       all.insert(all.end(), 9, -1L);
       return all;
     }()},
    {"crossing on P0P1", kCrossingOnP0P1, 10, 8, {{0, 8}, {1, 8}, {1, 2}, {2, 8}, {3, 8}, {0, 3}},
     markers({2, 3, 1, 2, 4, 3}, 20, {3, -1, -1, -1, -1, -1, -1, -1, -1, -1})},
};

class Prisms : public TraceTest, public ::testing::WithParamInterface<PrismCase> {};

TEST_P(Prisms, EveryEdgeOfAThickTraceIsShownOnce) {
  const PrismCase& c = GetParam();
  QVDbTrace* trace = add(c.corners, 2.0);
  // Without fill mode the prism is a single shell, so its visibilities alone must account for the
  // edges.
  setFillMode(false);
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_TRUE(trace->worldDraw(&recorder.world()));
  ASSERT_EQ(recorder.primitives().size(), 1u);
  const Primitive& shell = recorder.primitives()[0];
  EXPECT_EQ(shell.fillType, kQVGiFillNever);
  ASSERT_EQ(shell.points.size(), c.vertices);
  std::multiset<std::pair<int, int>> expected;
  std::set<int> corners;
  for (const auto& edge : c.outline) {
    // Inserted as written, so the pairs in kPrisms must have the smaller index first to match
    // those from shownEdges.
    expected.insert(edge);
    // The top edge follows from the bottom one: {1, 8} gives {5, 9}. std::minmax returns
    // references to its temporary arguments here, so the result has to be used within this
    // expression and not kept in an auto variable.
    expected.insert(std::minmax(edge.first == 8 ? 9 : edge.first + 4, edge.second == 8 ? 9 : edge.second + 4));
    // A set, since each corner ends two or more outline edges but has one lateral edge. Vertex 8
    // is left out: no edge from 8 to 9 is shown.
    for (int v : {edge.first, edge.second})
      if (v != 8)
        corners.insert(v);
  }
  for (int v : corners)
    expected.insert({v, v + 4});
  // For the quadrilateral this means 4 bottom, 4 top and 4 lateral edges; for the triangle 2, 2
  // and 3.
  EXPECT_EQ(shownEdges(shell), expected);
  // The lifted vertices stand above their corners.
  for (int v : corners)
    EXPECT_EQ(shell.points[static_cast<size_t>(v + 4)], shell.points[static_cast<size_t>(v)] + QVGeVector3d(0, 0, 2));
}

TEST_P(Prisms, WithFillModeTheBottomIsFilledFirst) {
  const PrismCase& c = GetParam();
  QVDbTrace* trace = add(c.corners, 2.0);
  setFillMode(true);
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_TRUE(trace->worldDraw(&recorder.world()));
  // The filled bottom must come first and the unfilled prism second; the checks below rely on
  // these positions.
  ASSERT_EQ(recorder.primitives().size(), 2u);
  const Primitive& bottom = recorder.primitives()[0];
  const Primitive& whole = recorder.primitives()[1];
  EXPECT_EQ(bottom.fillType, kQVGiFillAlways);
  EXPECT_EQ(whole.fillType, kQVGiFillNever);
  // The bottom reuses the start of the prism's face list, so the prism must list its bottom faces
  // first. It also carries the full vertex list, top vertices included.
  EXPECT_EQ(bottom.faces, std::vector<int>(whole.faces.begin(), whole.faces.begin() + static_cast<long>(c.filled)));
  EXPECT_EQ(bottom.points, whole.points);
  EXPECT_EQ(whole.markers, c.markers);
}

INSTANTIATE_TEST_SUITE_P(Outlines, Prisms, ::testing::ValuesIn(kPrisms),
                         [](const ::testing::TestParamInfo<PrismCase>& info) {
                           std::string name = info.param.what;
                           std::replace_if(name.begin(), name.end(), [](char ch) { return !isalnum(ch); }, '_');
                           return name;
                         });

TEST_F(TraceTest, TheExtentsPassGetsTheBoxOfTheCornersAndTheirLiftedTwins) {
  // The negative thickness puts the lifted corners below the others, so the box runs from z = -3
  // to 0. A box of the corners alone would be flat.
  QVDbTrace* trace = add(kSquare, -3.0);
  qvtest::Recorder recorder(&drawing.db, static_cast<QVGiRegenType>(7));
  EXPECT_TRUE(trace->worldDraw(&recorder.world()));
  ASSERT_FALSE(recorder.primitives().empty());
  // The band is recorded in this pass as well, so the extents are looked for at the end.
  const Primitive& extents = recorder.primitives().back();
  EXPECT_EQ(extents.kind, "extents");
  EXPECT_EQ(extents.points, (Corners{QVGePoint3d(0, 0, -3), QVGePoint3d(1, 1, 0)}));
  // Outside the extents pass nothing but the band.
  qvtest::Recorder display(&drawing.db);
  EXPECT_TRUE(trace->worldDraw(&display.world()));
  for (const Primitive& primitive : display.primitives())
    EXPECT_NE(primitive.kind, "extents");
  // Called directly, draw returns false, whereas worldDraw returns true for the same trace.
  EXPECT_FALSE(implOf(trace)->draw(implOf(trace), &display.world()));
}

TEST_F(TraceTest, TheViewportFormDrawsTheBandAlone) {
  QVDbTrace* trace = add(kSquare);
  // The same regeneration type as in the extents test, yet no extents may follow the shell on the
  // viewport path.
  qvtest::Recorder recorder(&drawing.db, static_cast<QVGiRegenType>(7));
  trace->viewportDraw(&recorder.viewport());
  ASSERT_EQ(recorder.primitives().size(), 1u);
  EXPECT_EQ(recorder.primitives()[0].kind, "shell");
}

TEST_F(TraceTest, WithoutAnyDatabaseDrawingIsAnInternalFault) {
  // Built on the stack and not through add, which would place it in the drawing's database.
  QVDbTrace trace;
  setCorners(trace, kSquare);
  qvtest::Recorder recorder(nullptr);
  const std::string thrown = qvtest::thrownText([&] { trace.worldDraw(&recorder.world()); });
  // Only part of the message is searched for, so text around it may change. The empty recorder
  // below shows that the fault precedes any output.
  EXPECT_NE(thrown.find("A fatal error occured in subWorldDraw()"), std::string::npos) << thrown;
  EXPECT_TRUE(recorder.primitives().empty());
  // The context's database serves a trace outside one.
  qvtest::Recorder withDatabase(&drawing.db);
  // The same trace is drawn again, so the earlier exception must not have left it unusable.
  EXPECT_TRUE(trace.worldDraw(&withDatabase.world()));
  EXPECT_EQ(withDatabase.primitives().size(), 1u);
}

}  // namespace
