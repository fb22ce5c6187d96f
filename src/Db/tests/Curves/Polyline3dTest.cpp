// 3D polylines: the type kept in the flags and fit type, the DWG record of
// fit type and closed bit, the DXF groups of a POLYLINE record, the XML
// dump, the drawing of the drawn vertices (or the control frame), and the
// plane and points at parameters of the vertex chain.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Ge/GePlane.h>

#include "Curves/Db3dPolylineImpl.h"
#include "Curves/Db3dPolylineVertexImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Points = std::vector<QVGePoint3d>;

// Most cases write the flags and the fit type straight into the implementation, which lets them
// build combinations without going through setPolyType, such as flags 4 with fit type 7.
QVDb3dPolylineImpl* implOf(QVDb3dPolyline* polyline) { return QVDb3dPolylineImpl::getImpl(polyline); }

struct Vertex {
  QVGePoint3d position;
  QVDB::Vertex3dType type;
};

// B to C changes both y and z, so halfway along it is (2, 2, 1) and a mistake in either coordinate
// shows. The closing stretch from C back to A has its middle at (1, 2, 1).
const QVGePoint3d A(0, 0, 0);
const QVGePoint3d B(2, 0, 0);
const QVGePoint3d C(2, 4, 2);

class Polyline3dTest : public ::testing::Test {
 protected:
  // The polyline enters the database before its first vertex, because appendVertex reports
  // eNullObjectId for a polyline without one. The caller gets a plain pointer and must not delete
  // it, as the object has been handed to the drawing.
  QVDb3dPolyline* add(const std::vector<Vertex>& vertices, bool closed = false) {
    auto* polyline = new QVDb3dPolyline;
    QVDbObjectId id;
    // EXPECT is used here and not ASSERT, since a fatal assertion can't stand in a function that
    // returns a value.
    EXPECT_EQ(drawing.db.addAcDbObject(id, polyline, drawing.modelSpace), QVDB::eOk);
    for (const Vertex& v : vertices) {
      auto* vertex = new QVDb3dPolylineVertex;
      vertex->setPosition(v.position);
      vertex->setVertexType(v.type);
      EXPECT_EQ(polyline->appendVertex(vertex), QVDB::eOk);
    }
    // Closing goes through makeClosed because setClosed throws as not implemented.
    if (closed)
      polyline->makeClosed();
    return polyline;
  }
  QVDb3dPolyline* addSimple(const Points& points, bool closed = false) {
    std::vector<Vertex> vertices;
    for (const QVGePoint3d& p : points)
      vertices.push_back({p, QVDB::kVertex3dSimple});
    return add(vertices, closed);
  }
  qvtest::EntityDrawing drawing;
};

// --- data

TEST_F(Polyline3dTest, ANewPolylineIsSimpleOpenAndEmpty) {
  QVDb3dPolyline polyline;
  EXPECT_EQ(polyline.polyType(), QVDB::kPoly3dSimple);
  EXPECT_FALSE(polyline.isClosed());
  EXPECT_FALSE(polyline.isPeriodic());
  // The caller owns the iterator, hence the unique_ptr. An empty list still yields an iterator,
  // one that is done from the start, and not a null pointer.
  std::unique_ptr<QVDbObjectIterator> it(polyline.vertexIterator());
  ASSERT_NE(it, nullptr);
  EXPECT_TRUE(it->done());
  QVRxClass* cls = QVDb3dPolyline::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 16);
  EXPECT_EQ(cls->name(), L"AcDb3dPolyline");
  EXPECT_EQ(cls->dxfName(), L"POLYLINE");
  EXPECT_EQ(polyline.queryX(cls), &polyline);
  // The class check is narrower than "some vertex": the 3D vertex class passes while QVDbVertex
  // itself is refused.
  EXPECT_TRUE(implOf(&polyline)->isValidSubentityClass(QVDb3dPolylineVertex::desc()));
  EXPECT_FALSE(implOf(&polyline)->isValidSubentityClass(QVDbVertex::desc()));
}

// Without a database there is no id to give, so appendVertex answers eNullObjectId. That status
// does not mean the vertex was turned away: it is in the list and can be evaluated.
TEST_F(Polyline3dTest, AVertexOutsideADatabaseIsTakenWithoutAnId) {
  QVDb3dPolyline polyline;
  auto* vertex = new QVDb3dPolylineVertex;
  vertex->setPosition(B);
  QVDbObjectId id;
  EXPECT_EQ(polyline.appendVertex(id, vertex), QVDB::eNullObjectId);
  EXPECT_TRUE(id.isNull());
  QVGePoint3d point;
  // A single vertex is enough for parameter 0, and getting B back shows that the append took
  // effect in spite of its status.
  EXPECT_EQ(polyline.getPointAtParam(0.0, point), QVDB::eOk);
  EXPECT_EQ(point, B);
  // The list of a polyline outside a database does not free its vertices.
  delete vertex;
  // The same overload on a polyline in the drawing succeeds and fills in the id.
  QVDb3dPolyline* resident = addSimple({});
  EXPECT_EQ(resident->appendVertex(id, new QVDb3dPolylineVertex), QVDB::eOk);
  EXPECT_FALSE(id.isNull());
}

// A spline type sets flag 4 and stores 6 for cubic or 5 for quadratic; simple clears both. The
// closed bit 1 is carried over: flags 1 made cubic become 5, and flags 5 made simple become 1. A
// refused value leaves flags and fit type as they were.
TEST_F(Polyline3dTest, TheTypeIsSetThroughFlagsAndFitTypeOnly) {
  struct Case {
    short flagsBefore;
    // Kept as an int so that the table can hold 3 and -1, values that must be refused; the cast
    // happens at the call.
    int type;
    QVDB::ErrorStatus status;
    short flags;
    short fitType;
  };
  const Case cases[] = {
      {1, QVDB::kPoly3dCubicSpline, QVDB::eOk, 5, 6},
      {0, QVDB::kPoly3dQuadSpline, QVDB::eOk, 4, 5},
      {5, QVDB::kPoly3dSimple, QVDB::eOk, 1, 0},
      {1, 3, QVDB::eInvalidInput, 1, 0},
      {4, -1, QVDB::eInvalidInput, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Three vertices go in so that the count further down can prove that changing the type neither
    // adds nor removes any.
    QVDb3dPolyline* polyline = addSimple({A, B, C});
    implOf(polyline)->setPolyFlags(c.flagsBefore);
    EXPECT_EQ(polyline->setPolyType(static_cast<QVDB::Poly3dType>(c.type)), c.status);
    EXPECT_EQ(implOf(polyline)->polyFlags(), c.flags);
    EXPECT_EQ(implOf(polyline)->fitType(), c.fitType);
    std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
    int count = 0;
    for (; !it->done(); it->step())
      ++count;
    EXPECT_EQ(count, 3);
  }
  // Flag 4 alone does not make a spline. The type also depends on the fit type, and 7 is neither 5
  // nor 6, so the polyline reads as simple.
  QVDb3dPolyline* polyline = addSimple({});
  implOf(polyline)->setPolyFlags(4);
  implOf(polyline)->setFitType(7);
  EXPECT_EQ(polyline->polyType(), QVDB::kPoly3dSimple);
}

// Each of these calls must throw with the text for its own method name and not return a status.
// The arguments are there to satisfy the signatures, which is why a null id will do for
// openVertex.
TEST_F(Polyline3dTest, TheRestIsNotImplemented) {
  QVDb3dPolyline* polyline = addSimple({A, B});
  double value = 0;
  QVGePoint3d point;
  QVDbObject* seqEnd = nullptr;
  QVDb3dPolylineVertex* vertex = nullptr;
  EXPECT_EQ(qvtest::thrownText([&] { polyline->length(value); }), qvtest::notImplementedText("length"));
  EXPECT_EQ(qvtest::thrownText([&] { polyline->makeOpen(); }), qvtest::notImplementedText("makeOpen"));
  EXPECT_EQ(qvtest::thrownText([&] { polyline->openSequenceEnd(seqEnd, QVDB::kForRead); }),
            qvtest::notImplementedText("openSequenceEnd"));
  EXPECT_EQ(qvtest::thrownText([&] { polyline->openVertex(vertex, QVDbObjectId(), QVDB::kForRead); }),
            qvtest::notImplementedText("openVertex"));
  EXPECT_EQ(qvtest::thrownText([&] { polyline->setClosed(true); }), qvtest::notImplementedText("setClosed"));
  EXPECT_EQ(qvtest::thrownText([&] { polyline->straighten(); }), qvtest::notImplementedText("straighten"));
  EXPECT_EQ(qvtest::thrownText([&] { polyline->getParamAtPoint(point, value); }),
            qvtest::notImplementedText("getParamAtPoint"));
  EXPECT_EQ(qvtest::thrownText([&] { polyline->getStartPoint(point); }), qvtest::notImplementedText("getStartPoint"));
  EXPECT_EQ(qvtest::thrownText([&] { polyline->getEndPoint(point); }), qvtest::notImplementedText("getEndPoint"));
}

// --- DWG

TEST_F(Polyline3dTest, TheDwgRecordHoldsTheFitTypeAndTheClosedBitOnly) {
  // The record has one byte for the fit type (6 becomes 2, 5 becomes 1, 0 stays 0) and one for the
  // closed bit. Flags are rebuilt from these two on reading: 5 | 2 is 7 on the way out and comes
  // back as 5, with 4 following from the spline byte and 1 from the closed byte. Bits 2 and 0x80
  // have no place in the record and are lost.
  struct Case {
    const char* what;
    short flags;
    short fitType;
    unsigned char splineByte;
    unsigned char closedByte;
    short flagsBack;
  };
  const Case cases[] = {
      {"cubic closed", 5 | 2, 6, 2, 1, 5},
      {"quadratic open", 4, 5, 1, 0, 4},
      {"simple closed", 1 | 0x80, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    // The two bytes are the same in all three versions.
    for (int version : {24, 27, 33}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(version));
      QVDb3dPolyline* polyline = addSimple({});
      implOf(polyline)->setPolyFlags(c.flags);
      implOf(polyline)->setFitType(c.fitType);
      const qvtest::Record record = qvtest::entityRecord(drawing, *polyline, version);
      // Reading starts at the data of the polyline's own kind, so the first two bytes are the
      // spline byte and the closed byte, in that order.
      auto fields = qvtest::kindFields(drawing, record);
      EXPECT_EQ(fields->ReadUInt8(), c.splineByte);
      EXPECT_EQ(fields->ReadUInt8(), c.closedByte);
      // The target starts as an open, simple polyline, so a flag or fit type found in it
      // afterwards can only come from the record.
      QVDb3dPolyline* back = addSimple({});
      ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back), QVDB::eOk);
      EXPECT_EQ(implOf(back)->fitType(), c.fitType);
      EXPECT_EQ(implOf(back)->polyFlags(), c.flagsBack);
    }
  }
}

// --- DXF

TEST_F(Polyline3dTest, DxfGroupsOfOpenAndFittedPolylines) {
  // Group 70 holds the stored flags with bit 8 added: 0 is written as 8 and 5 as 13. Group 75
  // appears for the fitted polyline but not for the one with fit type 0. At version 11 both group
  // 10 and group 75 are left out, even though the fit type is 6.
  struct Case {
    const char* what;
    int version;
    short flags;
    short fitType;
    Lines expected;
  };
  const Case cases[] = {
      {"open", 33, 0, 0, {"66 Int16 1", "10 Point3d 0,0,0", "70 Int16 8"}},
      {"cubic closed", 33, 5, 6, {"66 Int16 1", "10 Point3d 0,0,0", "70 Int16 13", "75 Int16 6"}},
      {"before R12", 11, 5, 6, {"66 Int16 1", "70 Int16 13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb3dPolyline* polyline = addSimple({});
    implOf(polyline)->setPolyFlags(c.flags);
    implOf(polyline)->setFitType(c.fitType);
    qvtest::expectSubclassGroups(*implOf(polyline), drawing.controller(c.version), "AcDb3dPolyline", c.expected);
  }
}

// The refusal comes late: the groups up to 70 are already in the filer when dxfOutFields throws,
// so a caller that catches the exception holds a partial record.
TEST_F(Polyline3dTest, ABagFilerIsNotServedBeyondTheFlags) {
  QVDb3dPolyline* polyline = addSimple({});
  RecordingDxfFiler filer(QVDB::kBagFiler);
  filer.setController(&drawing.controller(33));
  EXPECT_EQ(qvtest::thrownText([&] { implOf(polyline)->dxfOutFields(&filer); }),
            qvtest::notImplementedText("dxfOutFields"));
  EXPECT_EQ(filer.lines().back(), "70 Int16 8");
}

// The stream mixes groups that are kept (70, 75 and the colour 62) with groups that are read past,
// such as 71 and 210. The colour stands after the polyline's own groups and must still reach the
// entity.
TEST_F(Polyline3dTest, DxfInputTakesFlagsAndFitTypeAndDropsTheRest) {
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDb3dPolyline")), DxfItem::ofInt(66, 1, "Int16"),
                           qvtest::dxfTriple(10, "Point3d", 0, 0, 0), DxfItem::ofInt(70, 13, "Int16"),
                           DxfItem::ofInt(71, 3, "Int16"), DxfItem::ofInt(75, 6, "Int16"),
                           qvtest::dxfTriple(210, "Vector3d", 0, 0, 1), DxfItem::ofInt(62, 2, "Int16")});
  filer.setController(&drawing.controller(33));
  QVDb3dPolyline* polyline = addSimple({});
  ASSERT_EQ(implOf(polyline)->dxfInFields(&filer), QVDB::eOk);
  // Nothing may be left over: a group the reader has no use for is still consumed.
  EXPECT_EQ(filer.remaining(), 0u);
  // The value is stored whole, 8 + 4 + 1, so bit 8 stays in the flags after a read, while a
  // polyline made in memory does not have it. The type is still cubic, as bit 8 plays no part in
  // it.
  EXPECT_EQ(implOf(polyline)->polyFlags(), 13);
  EXPECT_EQ(implOf(polyline)->fitType(), 6);
  EXPECT_EQ(polyline->polyType(), QVDB::kPoly3dCubicSpline);
  EXPECT_EQ(polyline->colorIndex(), 2);

  // Under another subclass marker the read still succeeds, but group 70 is not taken as this
  // polyline's flags, which stay 0.
  RecordingDxfFiler unmarked({DxfItem::ofText(100, QVDB::String(L"AcDb2dPolyline")), DxfItem::ofInt(70, 1, "Int16")});
  unmarked.setController(&drawing.controller(33));
  QVDb3dPolyline* other = addSimple({});
  ASSERT_EQ(implOf(other)->dxfInFields(&unmarked), QVDB::eOk);
  EXPECT_EQ(implOf(other)->polyFlags(), 0);
}

TEST_F(Polyline3dTest, XmlDumpWritesFitTypeAndFlagsBeforeTheVertices) {
  QVDb3dPolyline* polyline = addSimple({});
  implOf(polyline)->setPolyFlags(5);
  implOf(polyline)->setFitType(6);
  qvtest::RecordingXmlFiler filer;
  polyline->WriteXmlDump(filer);
  // The dump is cut at the polyline's own marker, so the common entity data before it does not
  // matter here.
  const Lines lines = linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDb3dPolyline code=100");
  // Guards the begin() + 3 below, which would run past the end of a shorter list.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDb3dPolyline code=100", "WriteInt16 FitType=6 code=-1",
                   "WriteUInt16 PolyFlags=5 code=-1"}));
}

// --- drawing

TEST_F(Polyline3dTest, TheDrawnVerticesMakeOnePolylineAndTheFrameShowsOnlyAlone) {
  // D is used as a control vertex alone, so it shows up in the expected points just where the
  // frame itself is drawn.
  const QVGePoint3d D(5, 5, 5);
  struct Case {
    const char* what;
    std::vector<Vertex> vertices;
    bool closed;
    // The exact chain of points. A closed polyline repeats its first point at the end, as in A, B,
    // C, A. Control vertices drop out as soon as there are others: A, B, C, D with fit vertices B
    // and C gives B, C.
    Points drawn;
  };
  const Case cases[] = {
      {"closed simple", {{A, QVDB::kVertex3dSimple}, {B, QVDB::kVertex3dSimple}, {C, QVDB::kVertex3dSimple}}, true,
       {A, B, C, A}},
      {"fit vertices hide the frame",
       {{A, QVDB::kVertex3dControl}, {B, QVDB::kVertex3dFit}, {C, QVDB::kVertex3dFit}, {D, QVDB::kVertex3dControl}},
       false,
       {B, C}},
      {"a frame alone", {{A, QVDB::kVertex3dControl}, {D, QVDB::kVertex3dControl}}, true, {A, D, A}},
      {"no vertices", {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb3dPolyline* polyline = add(c.vertices, c.closed);
    qvtest::Recorder recorder(&drawing.db);
    // Drawing reports true for an empty polyline as well, although it then emits no primitive.
    EXPECT_TRUE(polyline->worldDraw(&recorder.world()));
    if (c.drawn.empty()) {
      EXPECT_TRUE(recorder.primitives().empty());
      continue;
    }
    ASSERT_EQ(recorder.primitives().size(), 1u);
    EXPECT_EQ(recorder.primitives()[0].kind, "polyline");
    EXPECT_EQ(recorder.primitives()[0].points, c.drawn);
    // One marker with the value 1 covers the whole polyline; the segments get none of their own.
    EXPECT_EQ(recorder.primitives()[0].markers, (std::vector<long>{1}));
  }
}

// --- geometry

TEST_F(Polyline3dTest, PointsAtParametersWalkTheDrawnVertices) {
  // The whole part of a parameter counts drawn vertices and the fraction runs along the segment
  // after it: 1.5 is halfway from B to C, (2, 2, 1). Three drawn vertices give the range 0 to 2
  // when open. Closing adds the stretch from C to A, so 2.5 becomes (1, 2, 1), 3.0 is A again and
  // 4.0 is still out of range.
  struct Case {
    double param;
    bool closed;
    QVDB::ErrorStatus status;
    QVGePoint3d point;
  };
  const Case cases[] = {
      {0.0, false, QVDB::eOk, A},
      {1.5, false, QVDB::eOk, QVGePoint3d(2, 2, 1)},
      {2.0, false, QVDB::eOk, C},
      {3.0, false, QVDB::eInvalidInput, {}},
      {3.0, true, QVDB::eOk, A},
      {2.5, false, QVDB::eInvalidInput, {}},
      {2.5, true, QVDB::eOk, QVGePoint3d(1, 2, 1)},
      {4.0, true, QVDB::eInvalidInput, {}},
      {-0.5, false, QVDB::eInvalidInput, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.param) + (c.closed ? " closed" : " open"));
    // A control vertex between A and B is passed over.
    QVDb3dPolyline* polyline = add({{QVGePoint3d(9, 9, 9), QVDB::kVertex3dControl},
                                    {A, QVDB::kVertex3dSimple},
                                    {QVGePoint3d(7, 7, 7), QVDB::kVertex3dControl},
                                    {B, QVDB::kVertex3dFit},
                                    {C, QVDB::kVertex3dSimple}},
                                   c.closed);
    // A start value that no row expects, so a call that reports eOk without writing the point
    // fails the comparison.
    QVGePoint3d point(-1, -1, -1);
    EXPECT_EQ(polyline->getPointAtParam(c.param, point), c.status);
    if (c.status == QVDB::eOk)
      qvtest::expectNear(point, c.point);
  }
  // With no drawn vertex there is no valid parameter at all, not even 0.
  QVDb3dPolyline* empty = addSimple({});
  QVGePoint3d point;
  EXPECT_EQ(empty->getPointAtParam(0.0, point), QVDB::eInvalidInput);
}

TEST_F(Polyline3dTest, ThePlaneOfTheVertices) {
  // The status and isPlanar answer different questions. Points on one line lie in many planes, so
  // getPlane can't name one and reports eDegenerateGeometry with kLinear, yet isPlanar is true. In
  // the twisted row the first, second and fourth points fix the plane z = 0 and (1, 1, 1) lies off
  // it.
  struct Case {
    const char* what;
    Points points;
    QVDB::ErrorStatus status;
    QVDB::Planarity planarity;
    bool planar;
  };
  const Case cases[] = {
      {"square", {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(0, 1, 0)}, QVDB::eOk,
       QVDB::kPlanar, true},
      {"line", {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 1), QVGePoint3d(2, 2, 2)}, QVDB::eDegenerateGeometry,
       QVDB::kLinear, true},
      {"twisted", {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 1), QVGePoint3d(0, 1, 0)},
       QVDB::eNonCoplanarGeometry, QVDB::kNonPlanar, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb3dPolyline* polyline = addSimple(c.points);
    QVGePlane plane;
    // Starts as kNonPlanar so that the square and the line pass only if getPlane writes the
    // planarity, which it must do for the line even though it fails.
    QVDB::Planarity planarity = QVDB::kNonPlanar;
    EXPECT_EQ(polyline->getPlane(plane, planarity), c.status);
    EXPECT_EQ(planarity, c.planarity);
    EXPECT_EQ(polyline->isPlanar(), c.planar);
  }
}

}  // namespace
