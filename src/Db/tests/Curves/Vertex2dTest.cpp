// Vertices of 2D polylines: the kind kept in the flags byte, the DWG record
// with its single negative width and the identifier of later versions, the
// DXF groups against the owning polyline's defaults, and the XML dump.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>

#include "Curves/Db2dPolylineImpl.h"
#include "Curves/Db2dVertexImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Reaches the fields the tests set or read directly: m_flags and m_vertexId take values that no
// public setter here gives them, and m_tangent has no working accessor.
QVDb2dVertexImpl* implOf(QVDb2dVertex* vertex) { return QVDb2dVertexImpl::getImpl(vertex); }

// Offers two ways to place a vertex: inside a polyline, from which DXF output and the XML dump
// take the elevation, or in the database with no polyline above it.
class Vertex2dTest : public ::testing::Test {
 protected:
  // A vertex owned by a polyline at elevation 7 with default widths 1 and 2.
  QVDb2dVertex* addOwned(const QVGePoint3d& position) {
    auto* polyline = new QVDb2dPolyline;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, polyline, drawing.modelSpace), QVDB::eOk);
    // The elevation 7 differs from every z the tests pass in, and the default widths differ from
    // each other and from a new vertex's 0, so an output value shows where it came from.
    polyline->setElevation(7.0);
    QVDb2dPolylineImpl::getImpl(polyline)->setDefaultWidths(1.0, 2.0);
    auto* vertex = new QVDb2dVertex;
    vertex->setPosition(position);
    polyline->appendVertex(vertex);
    return vertex;
  }
  // The model space is the owner here, not a polyline. The DWG record and DXF input work on such a
  // vertex, while DXF output returns eNullObjectId and the XML dump leaves out the 2D vertex part.
  QVDb2dVertex* addLoose() {
    auto* vertex = new QVDb2dVertex;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, vertex, drawing.modelSpace), QVDB::eOk);
    return vertex;
  }
  qvtest::EntityDrawing drawing;
};

TEST_F(Vertex2dTest, ANewVertexIsSimpleAndRegisteredAsAVertex) {
  QVDb2dVertex vertex;
  EXPECT_EQ(vertex.vertexType(), QVDB::kVertex2dSimple);
  EXPECT_EQ(vertex.position(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(vertex.startWidth(), 0.0);
  EXPECT_EQ(vertex.endWidth(), 0.0);
  EXPECT_EQ(vertex.bulge(), 0.0);
  EXPECT_EQ(vertex.vertexIdentifier(), 0);
  QVRxClass* cls = QVDb2dVertex::desc();
  // A null class has to end the test here, because the lines below call methods through the
  // pointer.
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 10);
  EXPECT_EQ(cls->name(), L"AcDb2dVertex");
  EXPECT_EQ(cls->dxfName(), L"VERTEX");
  EXPECT_EQ(cls->myParent(), QVDbVertex::desc());
  EXPECT_EQ(vertex.queryX(cls), &vertex);
}

TEST_F(Vertex2dTest, TheFullConstructorKeepsEveryValue) {
  // The arguments all differ, so two swapped parameters would show. Their order is position, start
  // width, end width, bulge, tangent and identifier.
  QVDb2dVertex vertex(QVGePoint3d(1, 2, 3), 0.5, 0.75, -0.25, 1.5, 42);
  EXPECT_EQ(vertex.position(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(vertex.startWidth(), 0.5);
  EXPECT_EQ(vertex.endWidth(), 0.75);
  EXPECT_EQ(vertex.bulge(), -0.25);
  EXPECT_EQ(implOf(&vertex)->m_tangent, 1.5);
  EXPECT_EQ(vertex.vertexIdentifier(), 42);
  EXPECT_EQ(vertex.vertexType(), QVDB::kVertex2dSimple);
  EXPECT_EQ(vertex.isA(), QVDb2dVertex::desc());
}

TEST_F(Vertex2dTest, TheKindComesFromTheFlagsAndReplacesOnlyItsBits) {
  struct Case {
    std::uint8_t before;
    // An int, so that a row can hold -1, 4 or 7, which name no kind; the cast to the enumeration
    // is made at the call.
    int type;
    QVDB::ErrorStatus status;
    std::uint8_t after;
    // What vertexType() reads from the resulting byte. The refused rows also show which bit wins:
    // 24 holds 16 and 8 and reads as spline control, 9 holds 8 and 1 and reads as spline fit.
    QVDB::Vertex2dType kind;
  };
  // The kind uses the bits 1, 8 and 16; the others must survive a change. 0x9A is 0x80 + 16 + 8 +
  // 2, so the simple kind clears 16 and 8 and leaves 0x82. Going from 1 to spline fit clears 1 and
  // sets 8. A refused kind leaves the byte as it was.
  const Case cases[] = {
      {24, -1, QVDB::eInvalidInput, 24, QVDB::kVertex2dSplineControl},
      {9, 4, QVDB::eInvalidInput, 9, QVDB::kVertex2dSplineFit},
      {3, 7, QVDB::eInvalidInput, 3, QVDB::kVertex2dCurveFit},
      {0x9A, QVDB::kVertex2dSimple, QVDB::eOk, 0x82, QVDB::kVertex2dSimple},
      {2, QVDB::kVertex2dCurveFit, QVDB::eOk, 3, QVDB::kVertex2dCurveFit},
      {1, QVDB::kVertex2dSplineFit, QVDB::eOk, 8, QVDB::kVertex2dSplineFit},
      {8, QVDB::kVertex2dSplineControl, QVDB::eOk, 16, QVDB::kVertex2dSplineControl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.type));
    QVDb2dVertex vertex;
    // Written straight into the field, since setVertexType() would not produce a mixed byte such
    // as 24.
    implOf(&vertex)->m_flags = c.before;
    EXPECT_EQ(vertex.setVertexType(static_cast<QVDB::Vertex2dType>(c.type)), c.status);
    EXPECT_EQ(implOf(&vertex)->m_flags, c.after);
    EXPECT_EQ(vertex.vertexType(), c.kind);
  }
}

TEST_F(Vertex2dTest, TheTangentOperationsAreNotImplemented) {
  QVDb2dVertex vertex;
  EXPECT_EQ(qvtest::thrownText([&] { vertex.isTangentUsed(); }), qvtest::notImplementedText("isTangentUsed"));
  EXPECT_EQ(qvtest::thrownText([&] { vertex.useTangent(); }), qvtest::notImplementedText("useTangent"));
  EXPECT_EQ(qvtest::thrownText([&] { vertex.ignoreTangent(); }), qvtest::notImplementedText("ignoreTangent"));
  EXPECT_EQ(qvtest::thrownText([&] { vertex.tangent(); }), qvtest::notImplementedText("tangent"));
  EXPECT_EQ(qvtest::thrownText([&] { vertex.setTangentUsed(true); }), qvtest::notImplementedText("setTangentUsed"));
  EXPECT_EQ(qvtest::thrownText([&] { vertex.setTangent(1.0); }), qvtest::notImplementedText("setTangent"));
  // The setter was called with 1.0 just above, so a 0 here shows that it threw without storing
  // anything.
  EXPECT_EQ(implOf(&vertex)->m_tangent, 0.0);
}

// --- DWG

TEST_F(Vertex2dTest, TheDwgRecordWritesEqualWidthsOnceAndTheIdentifierFromR2010) {
  // The widths are the doubles expected in the record, in order, which may be one or two; start
  // and end are what the vertex holds before writing and must hold again after reading.
  struct Case {
    const char* what;
    double start;
    double end;
    std::vector<double> widths;
  };
  // Equal widths are stored as one negative number: 2.5 and 2.5 become -2.5, while 2.5 and 3.0 are
  // stored as they are. Two zeros are equal as well but are written twice; minus zero compares
  // equal to zero, so a sign could not mark them.
  const Case cases[] = {
      {"equal widths", 2.5, 2.5, {-2.5}},
      {"different widths", 2.5, 3.0, {2.5, 3.0}},
      {"no widths", 0.0, 0.0, {0.0, 0.0}},
  };
  // One third has no exact binary form, so the exact comparisons below would catch digits lost on
  // the way into the record or back.
  const QVGePoint3d position(1.0 / 3.0, -4, 0.5);
  for (const Case& c : cases) {
    // The versions lie on both sides of 28: the identifier is expected at 29 and 33 and absent at
    // 23, 25 and 27.
    for (int version : {23, 25, 27, 29, 33}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(version));
      QVDb2dVertex* vertex = addLoose();
      vertex->setPosition(position);
      vertex->setStartWidth(c.start);
      vertex->setEndWidth(c.end);
      vertex->setBulge(0.125);
      // 0x83 is 0x80 + 2 + 1, so it has bits beside the kind; a record that kept only the kind
      // would fail the check.
      implOf(vertex)->m_flags = 0x83;
      implOf(vertex)->m_tangent = 0.75;
      implOf(vertex)->m_vertexId = -9;
      const qvtest::Record record = qvtest::entityRecord(drawing, *vertex, version);
      // The reads must follow the order of the record: flags, position, widths, bulge, identifier,
      // tangent. One field too many or too few shifts all that come after it.
      auto fields = qvtest::kindFields(drawing, record);
      EXPECT_EQ(fields->ReadUInt8(), 0x83);
      EXPECT_EQ(fields->ReadPoint3d(), position);
      for (double width : c.widths)
        EXPECT_EQ(fields->ReadDouble(), width);
      EXPECT_EQ(fields->ReadDouble(), 0.125);
      const bool identified = version >= 28;
      if (identified) {
        EXPECT_EQ(fields->ReadInt32(), -9);
      }
      EXPECT_EQ(fields->ReadDouble(), 0.75);
      // Finding the sentinel right after the tangent shows that the vertex wrote nothing further.
      EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);

      // A fresh vertex is read into, so the values compared below come from the record and not
      // from the vertex that was written.
      QVDb2dVertex* back = addLoose();
      bool whole = false;
      ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
      EXPECT_EQ(back->position(), position);
      EXPECT_EQ(back->startWidth(), c.start);
      EXPECT_EQ(back->endWidth(), c.end);
      EXPECT_EQ(back->bulge(), 0.125);
      EXPECT_EQ(implOf(back)->m_tangent, 0.75);
      EXPECT_EQ(implOf(back)->m_flags, 0x83);
      // Without an identifier in the record the fresh vertex keeps its initial 0.
      EXPECT_EQ(back->vertexIdentifier(), identified ? -9 : 0);
    }
  }
}

// --- DXF

TEST_F(Vertex2dTest, DxfInputLeavesMissingWidthsForTheDefaults) {
  // The widths are the groups 40 and 41 put into the input; start and end are what the vertex must
  // hold afterwards.
  struct Case {
    const char* what;
    std::vector<DxfItem> widths;
    QVDB::FilerType filerType;
    double start;
    double end;
  };
  // A file filer turns a missing width into -1, which stays distinct from a given 0, as the second
  // row shows: 40 is read as 0 while the absent 41 becomes -1. A bag filer leaves a missing width
  // at the value the vertex already had, here 3 and 4.
  const Case cases[] = {
      {"none given", {}, QVDB::kFileFiler, -1.0, -1.0},
      {"start given", {DxfItem::ofDouble(40, 0.0)}, QVDB::kFileFiler, 0.0, -1.0},
      {"both given", {DxfItem::ofDouble(40, 0.5), DxfItem::ofDouble(41, 1.5)}, QVDB::kFileFiler, 0.5, 1.5},
      {"a bag keeps them", {}, QVDB::kBagFiler, 3.0, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DxfItem> items = {DxfItem::ofText(100, QVDB::String(L"AcDbVertex")),
                                  DxfItem::ofText(100, QVDB::String(L"AcDb2dVertex")),
                                  dxfTriple(10, "Point3d", 1, 2, 3)};
    items.insert(items.end(), c.widths.begin(), c.widths.end());
    items.push_back(DxfItem::ofDouble(42, -0.5));
    // The value is wider than the flags byte, which keeps the low eight bits: 0x1A3 becomes 0xA3.
    items.push_back(DxfItem::ofInt(70, 0x1A3, "Int16"));
    items.push_back(DxfItem::ofDouble(50, 0.25));
    items.push_back(DxfItem::ofInt(91, 17, "Int32"));
    // This group changes none of the values checked below, yet it must be consumed, since nothing
    // may remain in the filer.
    items.push_back(DxfItem::ofInt(71, 5, "Int16"));
    RecordingDxfFiler filer(items, c.filerType);
    filer.setController(&drawing.controller(33));
    QVDb2dVertex* vertex = addLoose();
    // Values other than 0 and -1 tell a width that was reset from one that was left alone.
    vertex->setStartWidth(3.0);
    vertex->setEndWidth(4.0);
    ASSERT_EQ(implOf(vertex)->dxfInFields(&filer), QVDB::eOk);
    EXPECT_EQ(filer.remaining(), 0u);
    EXPECT_EQ(vertex->position(), QVGePoint3d(1, 2, 3));
    EXPECT_EQ(vertex->startWidth(), c.start);
    EXPECT_EQ(vertex->endWidth(), c.end);
    EXPECT_EQ(vertex->bulge(), -0.5);
    EXPECT_EQ(implOf(vertex)->m_flags, 0xA3);
    EXPECT_EQ(implOf(vertex)->m_tangent, 0.25);
    EXPECT_EQ(vertex->vertexIdentifier(), 17);
  }
}

TEST_F(Vertex2dTest, DxfOutputOmitsTheOwnersDefaultsAndPlacesThePointAtItsElevation) {
  struct Case {
    const char* what;
    int version;
    double start;
    double end;
    int id;
    Lines tail;
  };
  // A width is written only where it differs from the polyline's 1 and 2. In the second row 0 is
  // written because it differs from 1, so zero does not count as absent. The identifier 5 appears
  // at version 33 but not at 27, and an identifier of 0 is left out even at 33.
  const Case cases[] = {
      {"defaults", 33, 1.0, 2.0, 0, {}},
      {"own widths and an identifier", 33, 0.0, 3.0, 5,
       {"40 Double 0", "41 Double 3", "91 Int32 5"}},
      {"no identifier before R2010", 27, 1.0, 2.0, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The z of 99 must not reach the output: the point is expected as 4,5,7, with the polyline's
    // elevation in its place.
    QVDb2dVertex* vertex = addOwned(QVGePoint3d(4, 5, 99));
    vertex->setStartWidth(c.start);
    vertex->setEndWidth(c.end);
    implOf(vertex)->m_vertexId = c.id;
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(c.version));
    ASSERT_EQ(implOf(vertex)->dxfOutFields(&filer), QVDB::eOk);
    // Bulge, flags and tangent are all 0 in these cases and add no line of their own.
    Lines expected = {"100 String AcDbVertex", "100 String AcDb2dVertex", "10 Point3d 4,5,7"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbVertex"), expected);
  }
  // Now the three values are not zero and must be written. The widths are not set here, so only
  // the last three lines are compared.
  QVDb2dVertex* bulged = addOwned(QVGePoint3d(0, 0, 0));
  bulged->setBulge(0.5);
  implOf(bulged)->m_flags = 3;
  implOf(bulged)->m_tangent = 0.5;
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(bulged)->dxfOutFields(&filer), QVDB::eOk);
  const Lines lines = filer.lines();
  // Stepping back three from the end is undefined for a shorter list, so the size is settled
  // first.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"42 Double 0.5", "70 Int16 3", "50 Angle 0.5"}));
}

TEST_F(Vertex2dTest, DxfOutputNeedsTheOwningPolyline) {
  // The point needs the polyline's elevation, so the failure has to come before group 10 is
  // written.
  QVDb2dVertex* vertex = addLoose();
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  EXPECT_EQ(implOf(vertex)->dxfOutFields(&filer), QVDB::eNullObjectId);
  // With a start position of 0, rfind matches only at the beginning of the line. The space after
  // 10 keeps the 100 markers from matching.
  for (const std::string& line : filer.lines())
    EXPECT_EQ(line.rfind("10 ", 0), std::string::npos) << line;

  QVDb2dVertex* owned = addOwned(QVGePoint3d(4, 5, 6));
  RecordingDxfFiler bag(QVDB::kBagFiler);
  bag.setController(&drawing.controller(33));
  // With a bag filer the call throws after the point is written, so the filer is left holding a
  // partial record that ends with the point.
  EXPECT_EQ(qvtest::thrownText([&] { implOf(owned)->dxfOutFields(&bag); }),
            qvtest::notImplementedText("dxfOutFields"));
  EXPECT_EQ(bag.lines().back(), "10 Point3d 4,5,7");
}

TEST_F(Vertex2dTest, XmlDumpNamesEveryFieldAndLeavesOutAZeroIdentifier) {
  // Both runs use the same values except the identifier, so the VertexId line is the one
  // difference expected.
  for (int id : {0, 8}) {
    SCOPED_TRACE(id);
    QVDb2dVertex* vertex = addOwned(QVGePoint3d(1, 2, 3));
    vertex->setStartWidth(0.5);
    vertex->setEndWidth(0.25);
    vertex->setBulge(1);
    implOf(vertex)->m_vertexId = id;
    implOf(vertex)->m_flags = 16;
    implOf(vertex)->m_tangent = 2;
    qvtest::RecordingXmlFiler filer;
    vertex->WriteXmlDump(filer);
    // The point takes x and y from the vertex and the 7 from the polyline; the vertex's own z of 3
    // does not appear.
    Lines expected = {"WriteSubclassMarker SubclassMarker=QvDb2dVertex code=100",
                      "WritePoint3d Elevation=1,2,7 code=10",
                      "WriteDouble StartWidth=0.5 code=-1",
                      "WriteDouble EndWidth=0.25 code=-1",
                      "WriteDouble Bulge=1 code=-1"};
    if (id != 0)
      expected.push_back("WriteInt32 VertexId=8 code=-1");
    expected.push_back("WriteUInt8 VertexFlags=16 code=-1");
    expected.push_back("WriteDouble TangentDir=2 code=-1");
    EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDb2dVertex code=100"), expected);
  }
  // Without its polyline only the vertex base is dumped.
  QVDb2dVertex* loose = addLoose();
  qvtest::RecordingXmlFiler filer;
  loose->WriteXmlDump(filer);
  EXPECT_TRUE(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDb2dVertex code=100").empty());
}

}  // namespace
