// OLE frames: the classes, the item block (head, corners, sizes, the model
// flag of the owner, the item's bytes), its DWG record by version with the
// block bounded by the record, its DXF groups in 32-byte chunks read back
// until a group that is no chunk, the XML dump, no drawing; and the old
// frame's record kept whole.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbFrame.h>
#include <QV/Db/DbOle2Frame.h>
#include <QV/Db/DbOleFrame.h>
#include <QV/Db/RWBinaryRamBuf.h>

#include "Entities/DbOle2FrameImpl.h"
#include "Entities/DbOleFrameImpl.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Bytes = std::vector<unsigned char>;

// Gives the item block as saved, without a DWG record or DXF groups around it, so that two frames
// can be compared byte by byte.
Bytes blockOf(const QVDbOle2FrameImpl& frame) {
  QVDbRWBinaryRamBuf buffer;
  frame.save(buffer);
  return Bytes(buffer.getBuffer().begin(), buffer.getBuffer().end());
}

// The sizes of the 310 groups in the order written, which shows where the block was cut and how
// long the rest is.
std::vector<unsigned> chunkSizes(const RecordingDxfFiler& filer) {
  std::vector<unsigned> sizes;
  for (const DxfItem& item : filer.items())
    if (item.code == 310)
      sizes.push_back(item.bytes.size());
  return sizes;
}

class OleFrame : public ::testing::Test {
 protected:
  // A null owner stands for model space. The owner matters beyond placement, since the model flag
  // in the item block is derived from it. The database holds the frame afterwards, so the returned
  // pointer is not to be deleted.
  QVDbOle2Frame* add(QVDbObjectId owner = QVDbObjectId()) {
    auto* frame = new QVDbOle2Frame;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, frame, owner.isNull() ? drawing.modelSpace : owner), QVDB::eOk);
    return frame;
  }
  QVDbOle2FrameImpl* impl(QVDbOle2Frame* frame) { return QVDbOle2FrameImpl::getImpl(frame); }
  // A frame with `itemSize` bytes of item data counting up from 1.
  QVDbOle2Frame* filled(unsigned itemSize, QVDbObjectId owner = QVDbObjectId()) {
    QVDbOle2Frame* frame = add(owner);
    QVDbOle2FrameImpl* data = impl(frame);
    // A rectangle 10 wide and 5 high with its lower left corner at the origin. No two corners are
    // alike, so a swap between them would be seen.
    data->m_upLeft = QVGePoint3d(0, 5, 0);
    data->m_upRight = QVGePoint3d(10, 5, 0);
    data->m_lowRight = QVGePoint3d(10, 0, 0);
    data->m_lowLeft = QVGePoint3d(0, 0, 0);
    // HIMETRIC units are hundredths of a millimetre: 2540 is 25.4 mm and 1270 is 12.7 mm, the same
    // 2 to 1 ratio as the corners.
    data->m_himetricWidth = 2540;
    data->m_himetricHeight = 1270;
    data->m_item.clear();
    // The values wrap after 255. With 300 bytes the data runs from 1 to 255, then 0, then 1 to 44,
    // so longer items also contain a zero byte in the middle.
    for (unsigned i = 0; i < itemSize; ++i)
      data->m_item.push_back(static_cast<char>(i + 1));
    return frame;
  }

  qvtest::EntityDrawing drawing;
};

TEST_F(OleFrame, TheClasses) {
  const struct {
    QVRxClass* cls;
    unsigned short type;
    const wchar_t* name;
    const wchar_t* dxf;
    QVRxClass* parent;
    int version;
    unsigned proxyFlags;
  } classes[] = {
      {QVDbOle2Frame::desc(), 74, L"AcDbOle2Frame", L"OLE2FRAME", QVDbOleFrame::desc(), 21, 0x8000},
      {QVDbOleFrame::desc(), 43, L"AcDbOleFrame", L"OLEFRAME", QVDbFrame::desc(), 19, 0},
  };
  for (const auto& c : classes) {
    ASSERT_NE(c.cls, nullptr);
    EXPECT_EQ(getDwgType(c.cls), c.type);
    EXPECT_EQ(c.cls->name(), c.name);
    EXPECT_EQ(c.cls->dxfName(), c.dxf);
    EXPECT_EQ(c.cls->myParent(), c.parent);
    EXPECT_EQ(c.cls->getClassVersion(nullptr), c.version);
    EXPECT_EQ(c.cls->proxyFlags(), c.proxyFlags);
  }
  ASSERT_NE(QVDbFrame::desc(), nullptr);
  EXPECT_EQ(QVDbFrame::desc()->name(), L"AcDbFrame");
  EXPECT_EQ(QVDbFrame::desc()->myParent(), QVDbEntity::desc());
  // The common base is registered for the class tree, but no object can be made from it.
  EXPECT_EQ(qvtest::thrownText([] { QVDbFrame::desc()->create(); }),
            "QVDbFrame::pseudoConstructor should be never called!");
  QVDbOle2Frame frame;
  // The query climbs through the parents: a frame of the newer class also answers for QVDbOleFrame
  // and for QVDbFrame above that.
  EXPECT_EQ(frame.queryX(QVDbFrame::desc()), &frame);
  EXPECT_EQ(frame.queryX(QVDbOleFrame::desc()), &frame);
}

TEST_F(OleFrame, ANewFramesItemBlock) {
  QVDbOle2Frame* frame = add();
  QVDbOle2FrameImpl* data = impl(frame);
  EXPECT_EQ(data->m_version, 2);
  EXPECT_EQ(data->m_type, 0);
  EXPECT_EQ(data->m_outputQuality, 1);
  EXPECT_TRUE(frame->itemHandler()->empty());
  EXPECT_EQ(data->flags() & 0x8, 0u);
  // A block without item bytes is 106 long: 2 leading bytes, four corners of 24, two sizes of 2
  // and a flag of 4 add up to 2 + 96 + 4 + 4. The corners and sizes of a new frame are zero, so
  // just three bytes differ from 0.
  Bytes expected(106, 0);
  expected[0] = 0x80;
  expected[1] = 0x55;
  // The low byte of the model flag, which takes the last four bytes of the head. It is 1 because
  // the frame's owner is model space.
  expected[102] = 1;
  EXPECT_EQ(blockOf(*data), expected);
  // One in paper space writes the flag 0.
  QVDbOle2Frame* paper = add(drawing.paperSpace);
  expected[102] = 0;
  EXPECT_EQ(blockOf(*impl(paper)), expected);
  EXPECT_EQ(impl(paper)->modelFlag(), 0u);
}

TEST_F(OleFrame, PlacementFromTheCorners) {
  QVDbOle2Frame* frame = filled(0);
  // Three corners move and the upper right one stays at (10, 5, 0), so the four no longer form a
  // rectangle. Width is 11 - 1 = 10 and height is 7 - 2 = 5, from the moved corners. The position
  // below returns the upper right corner as stored, not (11, 7, 0) worked out from the others.
  impl(frame)->m_lowLeft = QVGePoint3d(1, 2, 0);
  impl(frame)->m_lowRight = QVGePoint3d(11, 2, 0);
  impl(frame)->m_upLeft = QVGePoint3d(1, 7, 0);
  EXPECT_EQ(frame->wcsWidth(), 10.0);
  EXPECT_EQ(frame->wcsHeight(), 5.0);
  QVGePoint3d location;
  frame->getLocation(location);
  EXPECT_EQ(location, QVGePoint3d(1, 2, 0));
  QVRectangle3d corners;
  impl(frame)->position(corners);
  EXPECT_EQ(corners.upRight, QVGePoint3d(10, 5, 0));
}

TEST_F(OleFrame, TheDwgRecordByVersion) {
  // 21 and 22 lie on either side of a change in the record: from 22 on it also holds m_unknown0
  // and the output quality.
  for (int version : {21, 22, 27, 33}) {
    SCOPED_TRACE(version);
    QVDbOle2Frame* frame = filled(300);
    impl(frame)->m_version = 3;
    impl(frame)->m_unknown0 = 7;
    impl(frame)->m_outputQuality = 4;
    // A new frame, so a field the record does not carry keeps its initial value. At version 21
    // this gives 0 and 1 instead of the 7 and 4 that were set.
    QVDbOle2Frame* back = add();
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *frame, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    QVDbOle2FrameImpl* read = impl(back);
    EXPECT_EQ(read->m_version, 3);
    EXPECT_EQ(read->m_unknown0, version >= 22 ? 7 : 0);
    EXPECT_EQ(read->m_outputQuality, version >= 22 ? 4 : 1);
    EXPECT_EQ(read->m_upRight, QVGePoint3d(10, 5, 0));
    EXPECT_EQ(read->m_lowRight, QVGePoint3d(10, 0, 0));
    EXPECT_EQ(read->m_himetricWidth, 2540);
    EXPECT_EQ(read->m_himetricHeight, 1270);
    EXPECT_EQ(std::vector<char>(read->m_item.begin(), read->m_item.end()),
              std::vector<char>(impl(frame)->m_item.begin(), impl(frame)->m_item.end()));
  }
}

TEST_F(OleFrame, ADwgBlockOutsideTheRecordOrShorterThanItsHeadIsRefused) {
  qvtest::TestEntity* common = drawing.addEntity();
  // Two ways to be wrong. 20 is below the 106 bytes of the head although the record has 40 bytes
  // to offer; 4000000000 goes far beyond the record and, read as a signed number, is negative.
  for (unsigned size : {20u, 4000000000u}) {
    SCOPED_TRACE(size);
    const qvtest::Record record = qvtest::writeRecord(drawing.db, 33, [&](QVDwgFileSplitStream& s) {
      // The fields common to all entities are borrowed from another entity, so that the reader
      // gets past them and reaches the size written by hand below.
      QVDbEntityImpl::getImpl(common)->dwgOutFields(&s);
      s.WriteInt32(2);
      s.WriteInt32(0);
      s.WriteInt32(static_cast<int>(size));
      const Bytes some(40, 0xAB);
      s.WriteBytes(some.data(), some.size());
      s.WriteUInt8(1);
    });
    QVDbOle2Frame* frame = add();
    qvtest::clearLoggedLines();
    // The error comes back as a status and a log line; no exception leaves the read.
    EXPECT_EQ(qvtest::readEntityRecord(drawing, record, *frame), QVDB::eExtendedError);
    EXPECT_TRUE(qvtest::logged("core", "Error thrown in QVDbOle2FrameImpl::dwgInFields"));
  }
}

TEST_F(OleFrame, DxfGroupsInChunksOf32Bytes) {
  // The block is the 106 bytes of the head plus the item. With 22 bytes it is 128, exactly four
  // chunks, and no empty fifth one may follow. With none it is 106, three full chunks and one of
  // 10.
  const struct {
    unsigned item;
    long blockSize;
    std::vector<unsigned> chunks;
  } cases[] = {{22, 128, {32, 32, 32, 32}}, {0, 106, {32, 32, 32, 10}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    QVDbOle2Frame* frame = filled(c.item);
    RecordingDxfFiler dxf;
    dxf.setController(&drawing.controller(33));
    ASSERT_EQ(impl(frame)->dxfOutFields(&dxf), QVDB::eOk);
    const Lines lines = dxf.lines();
    // The entity's own groups come first, so the comparison starts at the marker of this class.
    const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbOle2Frame");
    ASSERT_NE(marker, lines.end());
    // Group 72 runs opposite to the flag inside the block: a frame in model space has 0 here and 1
    // in the block, one in paper space has 1 here and 0 there. Neither a user type nor a type is
    // set, so groups 3 and 71 are absent.
    EXPECT_EQ(Lines(marker + 1, marker + 7),
              (Lines{"70 Int16 2", "10 Point3d 0,5,0", "11 Point3d 10,0,0", "72 Int16 0", "73 Int16 1",
                     "90 Int32 " + std::to_string(c.blockSize)}));
    EXPECT_EQ(chunkSizes(dxf), c.chunks);
    EXPECT_EQ(lines.back(), "1 String OLE");

    // Read back: the corners come from the block.
    std::vector<DxfItem> groups = qvtest::itemsFrom(dxf, "100 String AcDbOle2Frame", true);
    QVDbOle2Frame* back = add();
    RecordingDxfFiler reader(groups);
    ASSERT_EQ(impl(back)->dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u);
    // Groups 10 and 11 give two corners only. Equal blocks show that all four corners, the sizes
    // and the item bytes were restored.
    EXPECT_EQ(blockOf(*impl(back)), blockOf(*impl(frame)));
  }
  // A frame in paper space, with a user type and a type.
  QVDbOle2Frame* paper = filled(1, drawing.paperSpace);
  // With a user type and a type other than 0 the groups 3 and 71 appear. At version 21 group 73
  // for the output quality is missing, just as that version's DWG record lacks the value. One item
  // byte makes the block 107 long.
  impl(paper)->m_userType = QVDB::String(L"Paintbrush Picture");
  impl(paper)->m_type = 2;
  RecordingDxfFiler dxf;
  dxf.setController(&drawing.controller(21));
  ASSERT_EQ(impl(paper)->dxfOutFields(&dxf), QVDB::eOk);
  const Lines lines = dxf.lines();
  const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbOle2Frame");
  ASSERT_NE(marker, lines.end());
  EXPECT_EQ(Lines(marker + 1, marker + 8),
            (Lines{"70 Int16 2", "3 String Paintbrush Picture", "10 Point3d 0,5,0", "11 Point3d 10,0,0",
                   "71 Int16 2", "72 Int16 1", "90 Int32 107"}));
  QVDbOle2Frame* back = add();
  RecordingDxfFiler reader(qvtest::itemsFrom(dxf, "100 String AcDbOle2Frame", true));
  ASSERT_EQ(impl(back)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(impl(back)->GetUserType(), L"Paintbrush Picture");
  EXPECT_EQ(impl(back)->GetType(), 2);
}

TEST_F(OleFrame, DamagedDxfBlocks) {
  QVDbOle2Frame* frame = filled(40);
  RecordingDxfFiler dxf;
  dxf.setController(&drawing.controller(33));
  ASSERT_EQ(impl(frame)->dxfOutFields(&dxf), QVDB::eOk);
  std::vector<DxfItem> groups = qvtest::itemsFrom(dxf, "100 String AcDbOle2Frame", true);
  // Finds the group that gives the block size. The iterator points into groups, so the copies
  // below are changed through its index.
  auto size = std::find_if(groups.begin(), groups.end(), [](const DxfItem& item) { return item.code == 90; });
  ASSERT_NE(size, groups.end());

  // A block that claims more than its chunks hold stops at the next group.
  std::vector<DxfItem> longer = groups;
  // The real block has 106 + 40 = 146 bytes in five chunks. With 500 claimed, the reader goes on
  // past the fifth and meets group 1. It puts that group back, which is why one group remains.
  longer[size - groups.begin()].integer = 500;
  QVDbOle2Frame* stopped = add();
  RecordingDxfFiler reader(longer);
  qvtest::clearLoggedLines();
  EXPECT_EQ(impl(stopped)->dxfInFields(&reader), QVDB::eBadDxfSequence);
  EXPECT_TRUE(qvtest::logged("core", "Error thrown in QVDbOle2FrameImpl::dxfInFields"));
  EXPECT_EQ(reader.remaining(), 1u);

  // One shorter than the head throws on.
  std::vector<DxfItem> shorter = groups;
  shorter[size - groups.begin()].integer = 20;
  QVDbOle2Frame* thrown = add();
  RecordingDxfFiler shortReader(shorter);
  // Unlike the size that is too large, this one is not turned into a status: the exception leaves
  // dxfInFields. The DWG reader answers the same size of 20 with eExtendedError.
  EXPECT_EQ(qvtest::thrownText([&] { impl(thrown)->dxfInFields(&shortReader); }), "eEndOfFile");

  // Without the marker nothing is read.
  QVDbOle2Frame* untouched = add();
  // The 70 would set the version to 9 if it were read. After a foreign marker the call still
  // returns eOk, and the frame keeps its initial 2.
  RecordingDxfFiler other({DxfItem::ofText(100, L"Other"), DxfItem::ofInt(70, 9, "Int16")});
  ASSERT_EQ(impl(untouched)->dxfInFields(&other), QVDB::eOk);
  EXPECT_EQ(impl(untouched)->m_version, 2);
}

TEST_F(OleFrame, TheXmlDump) {
  QVDbOle2Frame* frame = filled(3);
  qvtest::RecordingXmlFiler xml;
  frame->WriteXmlDump(xml);
  const Lines lines = xml.lines();
  const auto marker =
      std::find(lines.begin(), lines.end(), "WriteSubclassMarker SubclassMarker=QvDbOle2Frame code=100");
  ASSERT_NE(marker, lines.end());
  // Compares up to the end of the dump, so a further value after the item bytes would fail. 128
  // and 85 are the two leading bytes 0x80 and 0x55 of the block. ModelFlag is the value in the
  // block, 1 for model space, even though it is labelled with code 72, whose DXF group would hold
  // 0.
  EXPECT_EQ(Lines(marker + 1, lines.end()),
            (Lines{"WriteInt16 Version=2 code=-1", "WritePoint3d UpLeft=0,5,0 code=10",
                   "WritePoint3d LowLeft=0,0,0 code=11", "WritePoint3d UpRight=10,5,0 code=10",
                   "WritePoint3d LowRight=10,0,0 code=11", "WriteInt32 Unknown0=0 code=-1",
                   "WriteUInt8 Unknown1=128 code=-1", "WriteUInt8 Unknown2=85 code=-1",
                   "WriteUInt16 HimetricWidth=2540 code=-1", "WriteUInt16 HimetricHeight=1270 code=-1",
                   "WriteUInt32 ModelFlag=1 code=72", "WriteUInt8 OutputQuality=1 code=73",
                   "WriteUInt32 OleItemSize=3 code=-1", "WriteBytes OleItem=010203 code=-1"}));
}

TEST_F(OleFrame, ItDrawsNothing) {
  QVDbOle2Frame* frame = filled(3);
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_FALSE(impl(frame)->subWorldDraw(&recorder.world()));
  EXPECT_TRUE(recorder.primitives().empty());
  // The return value depends on the kind of regeneration: false with the recorder's default above,
  // true with the value 7 here.
  qvtest::Recorder extents(&drawing.db, static_cast<QVGiRegenType>(7));
  EXPECT_TRUE(impl(frame)->subWorldDraw(&extents.world()));
}

TEST_F(OleFrame, AnOldFrameKeepsTheRestOfItsRecord) {
  // Supplies the common entity fields at the start of the record. What follows them is what the
  // old frame has to keep without interpreting it.
  qvtest::TestEntity* common = drawing.addEntity();
  const Bytes oleData = {0x02, 0x00, 0x05, 0x00, 0x00, 0x00, 'O', 'L', 'E', '!', 0x7F};
  for (int version : {23, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
      QVDbEntityImpl::getImpl(common)->dwgOutFields(&s);
      s.WriteBytes(oleData.data(), oleData.size());
    });
    auto* frame = new QVDbOleFrame;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *frame), QVDB::eOk);
    const QVDB::BitBinaryData& kept = QVDbOleFrameImpl::getImpl(frame)->m_keptData;
    // Not an exact size: the frame keeps everything up to the end of the record, and that may be
    // more than the bytes written here. The content is therefore compared over the length of
    // oleData.
    ASSERT_GE(kept.size(), oleData.size());
    EXPECT_EQ(Bytes(kept.begin(), kept.begin() + oleData.size()), oleData);
    // Written back and read again, the same bits.
    auto* again = new QVDbOleFrame;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *frame, *again, version), QVDB::eOk);
    const QVDB::BitBinaryData& second = QVDbOleFrameImpl::getImpl(again)->m_keptData;
    // Measured in bits, because the kept rest need not end on a byte boundary. A second pass
    // through a record must not lose any of them.
    ASSERT_GE(second.getBitSize(), kept.getBitSize());
    EXPECT_EQ(Bytes(second.begin(), second.begin() + oleData.size()), oleData);
  }
}

}  // namespace
