// Vertices of 3D polylines: the kind kept in the flags byte, the DWG record
// of every version, the DXF groups with their markers, and the XML dump.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db3dPolylineVertex.h>

#include "Curves/Db3dPolylineVertexImpl.h"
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

// The raw flags byte and the DXF field methods are reached through the implementation object,
// while position and kind go through the public vertex. That lets a test put in bits that
// setVertexType alone would not produce, such as 0xA5.
QVDb3dPolylineVertexImpl* implOf(QVDb3dPolylineVertex* vertex) { return QVDb3dPolylineVertexImpl::getImpl(vertex); }

class PolylineVertex3dTest : public ::testing::Test {
 protected:
  // The vertex is appended to model space of the fixture's drawing and stays with that database,
  // so callers use the returned pointer and do not delete it. The flags are written raw over the
  // constructor's 32, so a caller can also ask for a byte without that bit, such as 0. A failed
  // append is reported, but the vertex is still filled and returned.
  QVDb3dPolylineVertex* add(const QVGePoint3d& position, std::uint8_t flags) {
    auto* vertex = new QVDb3dPolylineVertex;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, vertex, drawing.modelSpace), QVDB::eOk);
    vertex->setPosition(position);
    implOf(vertex)->setVertexFlags(flags);
    return vertex;
  }
  // gtest builds a new fixture for each test, so vertices added by one test are not in the drawing
  // of another.
  qvtest::EntityDrawing drawing;
};

TEST_F(PolylineVertex3dTest, ANewVertexIsASimpleOneOfA3dPolyline) {
  QVDb3dPolylineVertex vertex;
  // Only bit 32 is set. With neither 8 (fit) nor 16 (control) present, the kind reads as simple.
  EXPECT_EQ(implOf(&vertex)->getVertexFlags(), 32);
  EXPECT_EQ(vertex.vertexType(), QVDB::kVertex3dSimple);
  EXPECT_EQ(vertex.position(), QVGePoint3d(0, 0, 0));
  QVRxClass* cls = QVDb3dPolylineVertex::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 11);
  EXPECT_EQ(cls->name(), L"AcDb3dPolylineVertex");
  EXPECT_EQ(cls->dxfName(), L"VERTEX");
  EXPECT_EQ(cls->myParent(), QVDbVertex::desc());
  EXPECT_EQ(vertex.queryX(cls), &vertex);
  EXPECT_EQ(vertex.queryX(QVDbVertex::desc()), &vertex);
}

// The kind lives in bits 8 and 16. A change clears both and then sets the one wanted, so 48 (32 +
// 16) becomes 40 (32 + 8) for a fit vertex, and 0xFF becomes 0xE7 for a simple one. A rejected
// value leaves the byte untouched.
TEST_F(PolylineVertex3dTest, TheKindReplacesOnlyItsOwnBits) {
  struct Case {
    std::uint8_t before;
    // Held as int so that the table can carry 3 and -1, which name no kind; the cast to the enum
    // happens at the call.
    int type;
    QVDB::ErrorStatus status;
    std::uint8_t after;
    // The kind read back from the byte after the call. In the rejected case with 24 it is still
    // control, because bit 16 decides even when bit 8 is set too.
    QVDB::Vertex3dType kind;
  };
  const Case cases[] = {
      {32, QVDB::kVertex3dControl, QVDB::eOk, 48, QVDB::kVertex3dControl},
      {48, QVDB::kVertex3dFit, QVDB::eOk, 40, QVDB::kVertex3dFit},
      {40, QVDB::kVertex3dSimple, QVDB::eOk, 32, QVDB::kVertex3dSimple},
      {0xFF, QVDB::kVertex3dSimple, QVDB::eOk, 0xE7, QVDB::kVertex3dSimple},
      // Bits 8 and 16 together make a control vertex.
      {24, QVDB::kVertex3dFit, QVDB::eOk, 8, QVDB::kVertex3dFit},
      {24, 3, QVDB::eInvalidInput, 24, QVDB::kVertex3dControl},
      {33, -1, QVDB::eInvalidInput, 33, QVDB::kVertex3dSimple},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.type));
    QVDb3dPolylineVertex vertex;
    implOf(&vertex)->setVertexFlags(c.before);
    EXPECT_EQ(vertex.setVertexType(static_cast<QVDB::Vertex3dType>(c.type)), c.status);
    EXPECT_EQ(implOf(&vertex)->getVertexFlags(), c.after);
    EXPECT_EQ(vertex.vertexType(), c.kind);
  }
}

// 0xA5 is 128 + 32 + 4 + 1, so it holds bits that play no part in the kind and must still come
// back. The coordinate 1/3 has no exact binary form, so a position stored in fewer digits would
// show.
TEST_F(PolylineVertex3dTest, EveryVersionFilesAllFlagBitsAndTheFullPosition) {
  const QVGePoint3d position(1.0 / 3.0, -2e10, 7.25);
  QVDb3dPolylineVertex* vertex = add(position, 0xA5);
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::entityRecord(drawing, *vertex, version);
    auto fields = qvtest::kindFields(drawing, record);
    EXPECT_EQ(fields->ReadUInt8(), 0xA5);
    EXPECT_EQ(fields->ReadPoint3d(), position);
    // The sentinel has to follow the point directly: a field too many or too few in the record
    // would shift this read.
    EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);
    // The target starts with another position and other flags, so a reader that changed nothing
    // would fail the checks below.
    QVDb3dPolylineVertex* back = add(QVGePoint3d(9, 9, 9), 32);
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(back->position(), position);
    EXPECT_EQ(implOf(back)->getVertexFlags(), 0xA5);
  }
}

// Group 70 is wider than the stored byte: 304 is 256 + 48, the 256 is dropped, and 48 (32 + 16)
// reads as a control vertex.
TEST_F(PolylineVertex3dTest, DxfInputKeepsTheLowByteOfTheFlags) {
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbVertex")),
                           DxfItem::ofText(100, QVDB::String(L"AcDb3dPolylineVertex")),
                           dxfTriple(10, "Point3d", 1, 2, 3), DxfItem::ofInt(70, 304, "Int16"),
                           DxfItem::ofInt(71, 5, "Int16")});
  filer.setController(&drawing.controller(33));
  QVDb3dPolylineVertex* vertex = add(QVGePoint3d(), 32);
  ASSERT_EQ(implOf(vertex)->dxfInFields(&filer), QVDB::eOk);
  // Group 71 is consumed as well, though it changes neither the position nor the flags checked
  // below.
  EXPECT_EQ(filer.remaining(), 0u);
  EXPECT_EQ(vertex->position(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(implOf(vertex)->getVertexFlags(), 48);
  EXPECT_EQ(vertex->vertexType(), QVDB::kVertex3dControl);
}

TEST_F(PolylineVertex3dTest, DxfOutputCarriesBothMarkersThePointAndTheFlags) {
  struct Case {
    const char* what;
    std::uint8_t flags;
    // The lines expected after the point. An empty list means group 70 must be absent when the
    // flags are 0, not written with the value 0.
    Lines tail;
  };
  const Case cases[] = {
      {"simple", 32, {"70 Int16 32"}},
      {"no flags", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb3dPolylineVertex* vertex = add(QVGePoint3d(4, 5, 6), c.flags);
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(vertex)->dxfOutFields(&filer), QVDB::eOk);
    Lines expected = {"100 String AcDbVertex", "100 String AcDb3dPolylineVertex", "10 Point3d 4,5,6"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    // Comparing from the vertex marker on leaves out whatever the entity writes before it.
    EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbVertex"), expected);
  }
}

// The refusal comes midway: the point has already been written when dxfOutFields throws, so the
// filer keeps those lines and group 70 is never reached.
TEST_F(PolylineVertex3dTest, ABagFilerIsNotServedBeyondThePoint) {
  QVDb3dPolylineVertex* vertex = add(QVGePoint3d(4, 5, 6), 32);
  RecordingDxfFiler filer(QVDB::kBagFiler);
  filer.setController(&drawing.controller(33));
  EXPECT_EQ(qvtest::thrownText([&] { implOf(vertex)->dxfOutFields(&filer); }),
            qvtest::notImplementedText("dxfOutFields"));
  EXPECT_EQ(filer.lines().back(), "10 Point3d 4,5,6");
}

// The flags are dumped as the raw byte, 40 being 32 + 8, and not as a kind. The markers here begin
// with QvDb, where the DXF output has AcDb.
TEST_F(PolylineVertex3dTest, XmlDumpAddsTheFlagsAfterThePoint) {
  QVDb3dPolylineVertex* vertex = add(QVGePoint3d(1, 2, 3), 40);
  qvtest::RecordingXmlFiler filer;
  vertex->WriteXmlDump(filer);
  EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbVertex code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbVertex code=100", "WritePoint3d Point=1,2,3 code=-1",
                   "WriteSubclassMarker SubclassMarker=QvDb3dPolylineVertex code=100",
                   "WriteUInt8 VertexFlags=40 code=-1"}));
}

}  // namespace
