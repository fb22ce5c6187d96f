// Face records of polyface meshes: the four signed vertex numbers, the DWG
// record of every version, the DXF groups of each version and of bag
// filers, the XML dump, and the load of a record with extended data and a
// named colour.
#include <QV/Db/CmColor.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbFaceRecord.h>

#include "Curves/DbFaceRecordImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Indexes = std::vector<short>;

QVDbFaceRecordImpl* implOf(QVDbFaceRecord* record) { return QVDbFaceRecordImpl::getImpl(record); }

// Both reads go through the public getVertexAt, the one corner accessor that works on a record;
// the public setters throw. The vector starts at zero, so a refused read shows as a failed
// expectation and leaves 0 in its slot.
Indexes indexesOf(const QVDbFaceRecord& record) {
  Indexes indexes(4);
  for (unsigned short i = 0; i < 4; ++i)
    EXPECT_EQ(record.getVertexAt(i, indexes[i]), QVDB::eOk);
  return indexes;
}

class FaceRecordTest : public ::testing::Test {
 protected:
  // The record joins model space first and gets its numbers afterwards through the implementation
  // object, because the public setVertexAt throws "not implemented". The caller must pass four
  // numbers, since the loop reads indexes[0] to indexes[3]. The pointer belongs to the drawing
  // from then on, so tests must not delete it.
  QVDbFaceRecord* add(const Indexes& indexes) {
    auto* record = new QVDbFaceRecord;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, record, drawing.modelSpace), QVDB::eOk);
    for (unsigned short i = 0; i < 4; ++i)
      EXPECT_EQ(implOf(record)->setVertexAt(i, indexes[i]), QVDB::eOk);
    return record;
  }
  qvtest::EntityDrawing drawing;
};

TEST_F(FaceRecordTest, ANewRecordHasNoCornersAndRefusesIndexesAboveThree) {
  QVDbFaceRecord record;
  EXPECT_EQ(indexesOf(record), Indexes(4, 0));
  // The outputs start at 42 and true, so that a refused call that still wrote to them would show
  // in the checks below. A record reports a bad index by status, where a 3D face throws.
  short vertex = 42;
  bool visible = true;
  EXPECT_EQ(record.getVertexAt(4, vertex), QVDB::eInvalidFaceVertexIndex);
  EXPECT_EQ(implOf(&record)->isEdgeVisibleAt(4, visible), QVDB::eInvalidFaceVertexIndex);
  EXPECT_EQ(implOf(&record)->setVertexAt(4, 1), QVDB::eInvalidFaceVertexIndex);
  EXPECT_EQ(vertex, 42);
  EXPECT_TRUE(visible);
  QVRxClass* cls = QVDbFaceRecord::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 14);
  EXPECT_EQ(cls->name(), L"AcDbFaceRecord");
  EXPECT_EQ(cls->dxfName(), L"VERTEX");
  EXPECT_EQ(record.queryX(cls), &record);
}

TEST_F(FaceRecordTest, AnEdgeIsVisibleWhenItsNumberIsPositive) {
  QVDbFaceRecord* record = add({1, -2, 0, 4});
  // The sign carries the visibility: 1 and 4 are shown and -2 is hidden. 0, which stands for no
  // corner, also counts as not visible.
  const bool expected[] = {true, false, false, true};
  for (unsigned short i = 0; i < 4; ++i) {
    // Starting from the opposite of the expected answer makes a call that returns eOk without
    // writing its output fail.
    bool visible = !expected[i];
    EXPECT_EQ(implOf(record)->isEdgeVisibleAt(i, visible), QVDB::eOk);
    EXPECT_EQ(visible, expected[i]) << i;
  }
}

TEST_F(FaceRecordTest, ThePublicEditingOperationsAreNotImplemented) {
  QVDbFaceRecord* record = add({1, 2, 3, 0});
  bool visible = false;
  EXPECT_EQ(qvtest::thrownText([&] { record->setVertexAt(0, 5); }), qvtest::notImplementedText("setVertexAt"));
  EXPECT_EQ(qvtest::thrownText([&] { record->isEdgeVisibleAt(0, visible); }),
            qvtest::notImplementedText("isEdgeVisibleAt"));
  EXPECT_EQ(qvtest::thrownText([&] { record->makeEdgeVisibleAt(0); }),
            qvtest::notImplementedText("makeEdgeVisibleAt"));
  EXPECT_EQ(qvtest::thrownText([&] { record->makeEdgeInvisibleAt(0); }),
            qvtest::notImplementedText("makeEdgeInvisibleAt"));
  // The refused calls must leave the record as it was, so the 5 offered for corner 0 may not
  // appear here.
  EXPECT_EQ(indexesOf(*record), (Indexes{1, 2, 3, 0}));
}

TEST_F(FaceRecordTest, EveryVersionFilesTheFourNumbersWithTheirSigns) {
  // The outer two values are the ends of the signed 16-bit range, so a lost sign or a detour
  // through a narrower type would change them.
  const Indexes indexes = {-1, 2, -32768, 32767};
  QVDbFaceRecord* record = add(indexes);
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record written = qvtest::entityRecord(drawing, *record, version);
    // The fields are read by hand in file order before the library reads them back. A change made
    // alike to writer and reader would pass the round trip but fail here.
    auto fields = qvtest::kindFields(drawing, written);
    for (short index : indexes)
      EXPECT_EQ(fields->ReadInt16(), index);
    // The sentinel must follow the fourth number at once; an additional or missing field would
    // shift the stream and spoil this value.
    EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);
    // All four numbers start at 0 and none of the written ones is 0, so each expected value can
    // only come from the record.
    QVDbFaceRecord* back = add({0, 0, 0, 0});
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, written, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(indexesOf(*back), indexes);
  }
}

TEST_F(FaceRecordTest, DxfInputTakesTheNumbersAndDropsTheDummies) {
  // Groups 10, 40, 70 and 50 are the dummies: they are read and thrown away. Groups 71 to 73 give
  // the first three numbers with their signs. Group 62 is the common colour group and comes last,
  // so it also proves that reading goes on past the face numbers.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbFaceRecord")),
                           qvtest::dxfTriple(10, "Point3d", 0, 0, 0), DxfItem::ofDouble(40, 0.0),
                           DxfItem::ofInt(70, 128, "Int16"), DxfItem::ofDouble(50, 0.0),
                           DxfItem::ofInt(71, 1, "Int16"), DxfItem::ofInt(72, -2, "Int16"),
                           DxfItem::ofInt(73, 3, "Int16"), DxfItem::ofInt(62, 4, "Int16")});
  filer.setController(&drawing.controller(33));
  // The nines would show through if one of the groups 71 to 73 were skipped.
  QVDbFaceRecord* record = add({9, 9, 9, 0});
  ASSERT_EQ(implOf(record)->dxfInFields(&filer), QVDB::eOk);
  // Nothing may be left in the filer: a dummy that stopped the loop would leave the later groups
  // unread.
  EXPECT_EQ(filer.remaining(), 0u);
  EXPECT_EQ(indexesOf(*record), (Indexes{1, -2, 3, 0}));
  EXPECT_EQ(record->colorIndex(), 4);
}

TEST_F(FaceRecordTest, DxfOutputFollowsTheVersionAndTheFiler) {
  struct Case {
    const char* what;
    int version;
    QVDB::FilerType type;
    Indexes indexes;
    Lines expected;
  };
  // Group 74 is written only when the fourth number is not 0, which is how a triangle differs from
  // a quadrilateral: {1, 2, 3, -4} ends with "74 Int16 -4", {1, -2, 3, 0} ends at 73. Version 11
  // gets a 2D dummy point. A bag filer also gets the zero doubles 40, 41, 42 and 50, with 50
  // placed after 70, so the order matters too.
  const Case cases[] = {
      {"triangle",
       33,
       QVDB::kFileFiler,
       {1, -2, 3, 0},
       {"10 Point3d 0,0,0", "70 Int16 128", "71 Int16 1", "72 Int16 -2", "73 Int16 3"}},
      {"quadrilateral", 33, QVDB::kFileFiler, {1, 2, 3, -4},
       {"10 Point3d 0,0,0", "70 Int16 128", "71 Int16 1", "72 Int16 2", "73 Int16 3", "74 Int16 -4"}},
      {"before R12", 11, QVDB::kFileFiler, {1, 2, 3, 0},
       {"10 Point2d 0,0", "70 Int16 128", "71 Int16 1", "72 Int16 2", "73 Int16 3"}},
      {"bag filer",
       33,
       QVDB::kBagFiler,
       {1, 2, 3, 0},
       {"10 Point3d 0,0,0", "40 Double 0", "41 Double 0", "42 Double 0", "70 Int16 128", "50 Double 0",
        "71 Int16 1", "72 Int16 2", "73 Int16 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbFaceRecord* record = add(c.indexes);
    qvtest::expectSubclassGroups(*implOf(record), drawing.controller(c.version), "AcDbFaceRecord", c.expected, c.type);
  }
}

TEST_F(FaceRecordTest, XmlDumpWritesFourVerticesInOrder) {
  // The fourth number is 0 and is still expected in the dump, unlike in DXF, where a zero fourth
  // number is left out.
  QVDbFaceRecord* record = add({3, -1, 2, 0});
  qvtest::RecordingXmlFiler filer;
  record->WriteXmlDump(filer);
  EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbFaceRecord code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbFaceRecord code=100", "WriteInt16 Vertex=3 code=-1",
                   "WriteInt16 Vertex=-1 code=-1", "WriteInt16 Vertex=2 code=-1", "WriteInt16 Vertex=0 code=-1"}));
}

TEST_F(FaceRecordTest, ALoadWithExtendedDataKeepsANamedColourWithItsColourObject) {
  QVDbFaceRecord* record = add({1, 2, 3, 0});
  QVCmColor fire;
  fire.setRGB(0xFF, 0x40, 0x00);
  fire.setNames(L"FIRE", L"BOOK");
  ASSERT_EQ(implOf(record)->setColor(fire, false), QVDB::eOk);
  // This is a precondition of the test: without a colour object before the load, the check after
  // it would prove nothing.
  ASSERT_FALSE(implOf(record)->colorBookId().isNull());
  qvtest::ChainBuilder builder;
  builder.app(L"ACAD").text(1000, L"KEPT");
  record->setXData(builder.chain());
  // The load step is called directly, with no file behind it. It runs on a record that has both
  // extended data and a named colour, and neither may make it throw or drop the link to the colour
  // object.
  ASSERT_NO_THROW(implOf(record)->convertOnLoad(record, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33)));
  EXPECT_FALSE(implOf(record)->colorBookId().isNull());
  EXPECT_EQ(implOf(record)->color(), fire);
  EXPECT_EQ(indexesOf(*record), (Indexes{1, 2, 3, 0}));
}

}  // namespace
