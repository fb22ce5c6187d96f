// The cell style map: its registration, its styles through DWG (in order,
// with their identity) and DXF (in the table style's turn), damaged counts
// and blocks without a style, the XML dump; and the cell range.
#include <QV/Base/RxClass.h>
#include <QV/Db/CellRange.h>
#include <QV/Db/DbCellStyleMap.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "TableData/DbCellStyleMapImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableRecords.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Tests plant styles straight into the implementation's array through stylesOf and fill, pass the
// map through a recording filer and compare what comes out. Where a second map reads the recorded
// items, writer and reader are checked against each other without a file.
class CellStyleMap : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }

  // Hands out the live array, not a copy, so pushing to it changes the map under test.
  static QVArray<QVCellStyle>& stylesOf(QVDbCellStyleMap& map) {
    return QVDbCellStyleMapImpl::getImpl(&map)->m_cellStyles;
  }
  // Styles of ids 1 ... count, each with every field set.
  static void fill(QVDbCellStyleMap& map, int count) {
    for (int id = 1; id <= count; ++id) {
      QVCellStyle style = qvtest::sampleCellStyle(id);
      // The id is set here whatever the sample gives, because the DXF test finds a source style at
      // index id - 1. The styles are appended, so filling one map twice would repeat ids.
      style.m_id = id;
      stylesOf(map).push_back(style);
    }
  }
  static std::vector<int> ids(QVDbCellStyleMap& map) {
    std::vector<int> out;
    for (const QVCellStyle& style : stylesOf(map))
      out.push_back(style.m_id);
    return out;
  }
  // The items the map's own part begins with, after the object's part.
  static std::vector<DxfItem> ownDxf(const QVDbCellStyleMap& map) {
    RecordingDxfFiler writer;
    EXPECT_EQ(map.dxfOutFields(&writer), QVDB::eOk);
    // The slice starts with the subclass marker itself, so index 0 is the marker and index 1 the
    // style count. It can be fed back to dxfInFields as it is, without the object's groups.
    return qvtest::itemsFrom(writer, "100 String AcDbCellStyleMap", true);
  }
  static size_t objectPart() {
    QVDbCellStyleMap blank;
    RecordingDwgFiler writer;
    blank.dwgOutFields(&writer);
    // A blank map writes the object's items and then a single count of zero. Leaving out that last
    // item gives the length of the object's part, after which a test can place a count of its own.
    return writer.items().size() - 1;
  }
};

TEST_F(CellStyleMap, TheClassIsRegisteredByName) {
  QVRxClass* cls = QVDbCellStyleMap::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbCellStyleMap");
  EXPECT_EQ(cls->dxfName(), L"CELLSTYLEMAP");
  EXPECT_EQ(cls->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(cls->proxyFlags(), 1152);
  // Starts from a value other than the expected 1, so the check after the call shows that
  // getClassVersion wrote through the pointer.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  EXPECT_EQ(cls->getClassVersion(&maintenance), 27);
  EXPECT_EQ(maintenance, 1);
  EXPECT_EQ(cls->myParent(), QVDbObject::desc());
  QVDbCellStyleMap map;
  EXPECT_EQ(map.isA(), cls);
  EXPECT_EQ(map.queryX(cls), &map);
  // The caller owns what create() returns. It comes as a base pointer, so the cast is needed to
  // see which class was really made.
  std::unique_ptr<QVRxObject> made(cls->create());
  EXPECT_NE(dynamic_cast<QVDbCellStyleMap*>(made.get()), nullptr);
}

class CellStyleMapVersions : public CellStyleMap, public ::testing::WithParamInterface<int> {};

TEST_P(CellStyleMapVersions, DwgKeepsTheStylesInOrderWithTheirIdentity) {
  QVDbCellStyleMap map;
  fill(map, 4);
  RecordingDwgFiler writer;
  writer.setVersion(GetParam());
  ASSERT_EQ(map.dwgOutFields(&writer), QVDB::eOk);
  QVDbCellStyleMap read;
  // The target starts with a style of its own. Four styles after the read, not five, show that
  // reading replaces the list instead of adding to it.
  stylesOf(read).push_back(QVCellStyle());
  RecordingDwgFiler reader(writer.items());
  reader.setVersion(GetParam());
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  // A leftover item would mean that writer and reader disagree about the fields, even if the
  // styles compared equal.
  EXPECT_EQ(reader.remaining(), 0u);
  ASSERT_EQ(stylesOf(read).size(), 4u);
  for (unsigned i = 0; i < 4; ++i)
    EXPECT_EQ(qvtest::differences(qvtest::describe(stylesOf(read)[i]), qvtest::describe(stylesOf(map)[i])), "")
        << i;
}

INSTANTIATE_TEST_SUITE_P(Versions, CellStyleMapVersions, ::testing::Values(25, 27, 29, 33));

// Through a controller of version 25 instead of a version of the filer's
// own: the map asks the controller nothing but the version.
TEST_F(CellStyleMap, AControllersVersionServesAsWell) {
  QVDbCellStyleMap map;
  fill(map, 2);
  qvtest::ControllerSpy spy;
  spy.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(25));
  RecordingDwgFiler writer;
  writer.setController(&spy);
  ASSERT_EQ(map.dwgOutFields(&writer), QVDB::eOk);
  RecordingDwgFiler reader(writer.items());
  // The reader gets the same spy, as neither filer has a version set on it. The spy's records
  // therefore cover both the write and the read.
  reader.setController(&spy);
  QVDbCellStyleMap read;
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(ids(read), (std::vector<int>{1, 2}));
  EXPECT_GT(spy.versionQuestions, 0);
  EXPECT_TRUE(spy.loads.empty());
  EXPECT_TRUE(spy.classNumbers.empty());
}

TEST_F(CellStyleMap, ADwgCountOfNothingOrThatTheDataCannotHoldLeavesNoStyle) {
  // The same two items follow each count: 0 must succeed without a style, -1 is refused as
  // negative, and 5000 is far more than two items could fill.
  const struct {
    int count;
    QVDB::ErrorStatus status;
  } cases[] = {{0, QVDB::eOk}, {-1, QVDB::eDwgObjectImproperlyRead}, {5000, QVDB::eDwgObjectImproperlyRead}};
  QVDbCellStyleMap blank;
  RecordingDwgFiler base;
  blank.dwgOutFields(&base);
  for (const auto& c : cases) {
    // Keeps the object's items of a blank map and puts the count under test where its zero count
    // stood, so the damage begins exactly at the count.
    std::vector<DwgItem> items(base.items().begin(), base.items().begin() + static_cast<long>(objectPart()));
    items.push_back(DwgItem::ofInt(DwgItem::Int32, c.count));
    items.push_back(DwgItem::ofInt(DwgItem::Int32, 1));
    items.push_back(DwgItem::ofInt(DwgItem::Int16, 0));
    QVDbCellStyleMap read;
    // Two styles are there beforehand. The list must be empty afterwards in all three cases, the
    // failed reads included, so no old style outlives a bad count.
    fill(read, 2);
    RecordingDwgFiler reader(items);
    EXPECT_EQ(read.dwgInFields(&reader), c.status) << c.count;
    EXPECT_TRUE(stylesOf(read).empty()) << c.count;
  }
}

TEST_F(CellStyleMap, DxfWritesTheStylesInTheTableStylesTurnAndItsReadPutsThemBack) {
  // Ids 2 and 3 go first, then 1, then the rest, so four styles are written as 2, 3, 1, 4. With
  // two styles there is no 3, which leaves 2, 1.
  const struct {
    int count;
    std::vector<int> order;
  } cases[] = {{4, {2, 3, 1, 4}}, {3, {2, 3, 1}}, {2, {2, 1}}, {1, {1}}, {0, {}}};
  for (const auto& c : cases) {
    QVDbCellStyleMap map;
    fill(map, c.count);
    std::vector<DxfItem> items = ownDxf(map);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(qvtest::describe(items[1]), "90 UInt32 " + std::to_string(c.count));
    // The ids as the CELLSTYLE blocks give them.
    std::vector<int> written;
    // Stops one short of the end because the id is taken from the item after CELLSTYLE_BEGIN.
    for (size_t i = 0; i + 1 < items.size(); ++i)
      if (items[i].code == 1 && items[i].text == QVDB::String(L"CELLSTYLE_BEGIN"))
        written.push_back(static_cast<int>(items[i + 1].integer));
    EXPECT_EQ(written, c.order) << c.count;
    // Read back each in its place of the list again.
    QVDbCellStyleMap read;
    RecordingDxfFiler reader(items);
    ASSERT_EQ(read.dxfInFields(&reader), QVDB::eOk);
    // Four styles written as 2, 3, 1, 4 must come back as 1, 2, 3, 4, the order of the array
    // before the write.
    EXPECT_EQ(ids(read), ids(map)) << c.count;
    for (const QVCellStyle& style : stylesOf(read)) {
      // fill numbers the styles from 1 upward, so id 3 is found at index 2.
      const QVCellStyle& source = stylesOf(map)[static_cast<unsigned>(style.m_id - 1)];
      EXPECT_EQ(qvtest::differences(qvtest::describe(style), qvtest::describe(source)), "") << style.m_id;
    }
  }
}

TEST_F(CellStyleMap, DxfMarkersWithoutBlocksGiveDefaultStyles) {
  // The three CELLSTYLE markers agree with the announced count. The OTHER marker and the
  // OTHER_BEGIN text between them must neither add a style nor change one.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbCellStyleMap"), DxfItem::ofInt(90, 3, "UInt32"),
                            DxfItem::ofText(300, L"CELLSTYLE"), DxfItem::ofText(300, L"OTHER"),
                            DxfItem::ofText(300, L"CELLSTYLE"), DxfItem::ofText(1, L"OTHER_BEGIN"),
                            DxfItem::ofText(300, L"CELLSTYLE")});
  QVDbCellStyleMap map;
  ASSERT_EQ(map.dxfInFields(&reader), QVDB::eOk);
  ASSERT_EQ(stylesOf(map).size(), 3u);
  for (const QVCellStyle& style : stylesOf(map))
    EXPECT_EQ(qvtest::differences(qvtest::describe(style), qvtest::describe(QVCellStyle())), "");
}

TEST_F(CellStyleMap, DxfBlocksBeforeTheFirstStyleArePassedOverWithAWarning) {
  // The 300 inside the early CELLSTYLE block is that block's name, "Lost", and must not be taken
  // for a style marker. The first real marker is the later 300 whose text is CELLSTYLE, so ids 5
  // and 9 reach no style.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbCellStyleMap"), DxfItem::ofInt(90, 1, "UInt32"),
                            DxfItem::ofText(1, L"TABLEFORMAT_BEGIN"), DxfItem::ofInt(90, 5),
                            DxfItem::ofInt(170, 0, "Int16"), DxfItem::ofText(309, L"TABLEFORMAT_END"),
                            DxfItem::ofText(1, L"CELLSTYLE_BEGIN"), DxfItem::ofInt(90, 9),
                            DxfItem::ofText(300, L"Lost"), DxfItem::ofText(309, L"CELLSTYLE_END"),
                            DxfItem::ofText(300, L"CELLSTYLE"), DxfItem::ofText(1, L"CELLSTYLE_BEGIN"),
                            DxfItem::ofInt(90, 3), DxfItem::ofText(300, L"_DATA"),
                            DxfItem::ofText(309, L"CELLSTYLE_END")});
  QVDbCellStyleMap map;
  // Emptied first so that the two warnings looked for below can only come from this read.
  qvtest::clearLoggedLines();
  ASSERT_EQ(map.dxfInFields(&reader), QVDB::eOk);
  ASSERT_EQ(stylesOf(map).size(), 1u);
  const QVCellStyle& style = stylesOf(map)[0];
  EXPECT_EQ(style.m_id, 3);
  EXPECT_EQ(style.m_name, QVDB::String(L"_DATA"));
  EXPECT_EQ(style.m_typeStyle, 1) << "the early block is not the style's";
  EXPECT_TRUE(qvtest::logged("core", "a TABLEFORMAT block before the first cell style"));
  EXPECT_TRUE(qvtest::logged("core", "a CELLSTYLE block before the first cell style"));
}

TEST_F(CellStyleMap, DxfWithoutTheSubclassDataReadsNothing) {
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofText(300, L"CELLSTYLE")});
  QVDbCellStyleMap map;
  // A DXF read that does not meet its own marker reports success and leaves these two styles
  // alone, unlike the DWG read, which empties the list even for a count of zero.
  fill(map, 2);
  ASSERT_EQ(map.dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(ids(map), (std::vector<int>{1, 2}));
}

TEST_F(CellStyleMap, TheXmlDumpGivesTheCountThenEachStyleWithItsIdentity) {
  QVDbCellStyleMap map;
  qvtest::RecordingXmlFiler empty;
  QVDbCellStyleMapImpl::getImpl(&map)->WriteXmlDump(empty);
  Lines lines = empty.lines();
  ASSERT_GE(lines.size(), 2u);
  // Just the tail is compared, as the object's own lines come before it. The size check above
  // keeps the iterator arithmetic in range.
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbCellStyleMap code=100",
                   "WriteUInt32 CellStylesSize=0 code=-1"}));

  QVCellStyle style;
  style.m_id = 4;
  style.m_class = 2;
  style.m_name = QVDB::String(L"Table");
  stylesOf(map).push_back(style);
  qvtest::RecordingXmlFiler one;
  QVDbCellStyleMapImpl::getImpl(&map)->WriteXmlDump(one);
  lines = one.lines();
  ASSERT_GE(lines.size(), 8u);
  // The style's format fields go into a child element, CellStyle, while Id, Class and Name follow
  // on the map's own element, which is why those three lines carry no prefix.
  EXPECT_EQ(Lines(lines.end() - 8, lines.end()),
            (Lines{"WriteUInt32 CellStylesSize=1 code=-1", "child CellStyle", "CellStyle WriteComment QvCellStyle",
                   "CellStyle WriteUInt32 TypeStyle=1 code=-1", "CellStyle WriteUInt32 FlagData=0 code=-1",
                   "WriteInt32 Id=4 code=-1", "WriteUInt32 Class=2 code=-1", "WriteString Name=Table code=-1"}));
}

TEST(CellRange, TheEmptyRangeIsAllMinusOne) {
  const QVCellRange empty;
  EXPECT_TRUE(empty == QVCellRange());
  EXPECT_FALSE(empty != QVCellRange());
  // Each round sets one field to 0 and leaves the other three at -1, so a comparison that ignored
  // a field would fail in that field's round.
  for (int field = 0; field < 4; ++field) {
    QVCellRange other;
    int* fields[] = {&other.m_topRow, &other.m_leftColumn, &other.m_bottomRow, &other.m_rightColumn};
    *fields[field] = 0;
    EXPECT_TRUE(empty != other) << field;
    EXPECT_FALSE(empty == other) << field;
  }
}

// The loader reads all 32 bits back, so the dump writes them all.
TEST(CellRange, TheXmlDumpWritesTheWholeNumbers) {
  QVCellRange range;
  // 70000 does not fit in 16 bits: cut down, it would show as 4464, and -70000 as -4464. The right
  // column is left alone to show its default of -1 written with the sign.
  range.m_topRow = 70000;
  range.m_leftColumn = 2;
  range.m_bottomRow = -70000;
  qvtest::RecordingXmlFiler filer;
  range.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{"WriteComment QvCellRange", "WriteInt32 TopRow=70000 code=-1",
                                  "WriteInt32 LeftColumn=2 code=-1", "WriteInt32 BottomRow=-70000 code=-1",
                                  "WriteInt32 RightColumn=-1 code=-1"}));
}

}  // namespace
