// The records of one cell: round trips of a cell with every field set, the
// linked flag (3 as 1 in DXF), contents without a format, attribute values,
// the table cell and its geometry items, counts that damaged data gives
// (DWG and DXF), and the XML forms.
#include <QV/Db/CellData.h>
#include <QV/Db/TableCell.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableRecords.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

using qvtest::contains;

// Searching backwards from position 0 can succeed only at the start of the line, so this is a test
// for a prefix and does not scan the whole line.
bool anyStartsWith(const Lines& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

Lines dxfLines(const QVCellData& cell) {
  RecordingDxfFiler writer;
  EXPECT_EQ(cell.dxfOutFields(&writer), QVDB::eOk);
  return writer.lines();
}

// The groups a cell writes after its 300 "CELL", for its reader.
std::vector<DxfItem> cellDxf(const QVCellData& cell) {
  RecordingDxfFiler writer;
  cell.dxfOutFields(&writer);
  // Skipping the first item relies on the writer having produced at least one group. The readers
  // under test start behind the opening group, which their caller has already consumed.
  return std::vector<DxfItem>(writer.items().begin() + 1, writer.items().end());
}

// The cell is taken by value, so the dump works on a copy and cannot change the caller's cell.
Lines xmlLines(QVCellData cell) {
  qvtest::RecordingXmlFiler filer;
  cell.WriteXmlDump(filer);
  return filer.lines();
}

class CellData : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, the parameterised ones included, so the registration has
  // to bear being repeated.
  void SetUp() override { qvtest::registerObjectClasses(); }
};

class CellDataVersions : public CellData, public ::testing::WithParamInterface<int> {};

TEST_P(CellDataVersions, EveryFieldComesBackThroughDwg) {
  const QVCellData cell = qvtest::sampleCell(2);
  RecordingDwgFiler writer;
  writer.setVersion(GetParam());
  ASSERT_EQ(cell.dwgOutFields(&writer), QVDB::eOk);
  // The reader is fed exactly the values that were written and gets the same version, because
  // writer and reader choose their layout by it. Nothing may remain at the end: a leftover value
  // means that one side files something the other does not know.
  RecordingDwgFiler reader(writer.items());
  reader.setVersion(GetParam());
  QVCellData read;
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  // differences returns an empty text when the two descriptions agree, so a failure prints what
  // differs.
  EXPECT_EQ(qvtest::differences(qvtest::describe(read), qvtest::describe(cell)), "");
}

INSTANTIATE_TEST_SUITE_P(Versions, CellDataVersions, ::testing::Values(25, 27, 29, 33));

TEST_F(CellData, EveryFieldButTheGeometryComesBackThroughDxf) {
  QVCellData cell = qvtest::sampleCell(3);
  cell.m_tableCell.m_gc92 = 17;
  RecordingDxfFiler reader(cellDxf(cell));
  QVCellData read;
  ASSERT_EQ(read.dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  // Cleared after the writing, not before: the cell that was written did have geometry, and the
  // comparison shows that DXF leaves it out while the rest, m_gc92 included, comes back.
  cell.m_tableCell.m_geometry.clear();
  EXPECT_EQ(qvtest::differences(qvtest::describe(read), qvtest::describe(cell)), "");
}

TEST_F(CellData, TheLinkedFlagOfThreeIsOneInDxf) {
  const struct {
    int flag;
    const char* group;
    // The reader turns a 1 into 3, so 3 survives the trip as 3, 1 comes back as 3, and 2 and 0
    // stay as they are. A flag of 1 is therefore the value that does not come back unchanged.
    int readBack;
  } cases[] = {{3, "92 Int32 1", 3}, {2, "92 Int32 2", 2}, {1, "92 Int32 1", 3}, {0, "92 Int32 0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    QVCellData cell;
    cell.m_linkedFlag = c.flag;
    // A row count other than 0 makes sure that the missing groups of the flag 0 case are due to
    // the flag and not to empty linked data.
    cell.m_linkedData.m_rows = 4;
    const Lines lines = dxfLines(cell);
    EXPECT_TRUE(contains(lines, c.group));
    for (const char* linked : {"340 ", "93 ", "94 ", "96 "})
      EXPECT_EQ(anyStartsWith(lines, linked), c.flag != 0) << linked;
    // The XML dump follows the same condition as DXF: the data link id appears for a flag other
    // than 0.
    EXPECT_EQ(anyStartsWith(xmlLines(cell), "WriteDbHandle DataLinkId="), c.flag != 0);
    RecordingDxfFiler reader(cellDxf(cell));
    QVCellData read;
    ASSERT_EQ(read.dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(read.m_linkedFlag, c.readBack);
  }
}

// The linked values go with a positive flag both ways, so that a negative
// flag read from a file keeps reader and writer in step.
TEST_F(CellData, DwgFilesTheLinkedDataOnlyForAPositiveFlag) {
  for (int flag : {-2, 0, 2}) {
    QVCellData cell;
    cell.m_linkedFlag = flag;
    cell.m_linkedData.m_rows = 4;
    RecordingDwgFiler writer;
    cell.dwgOutFields(&writer);
    const Lines lines = writer.lines();
    // The cell has no contents, so the one null hard pointer that can turn up is the id of the
    // linked data. Counting it tells whether that part was written.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HardPointerId null"), flag > 0 ? 1 : 0) << flag;
    RecordingDwgFiler reader(writer.items());
    QVCellData read;
    ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk) << flag;
    // For -2 the flag itself is filed but no linked values follow. If the reader tested for "not
    // 0" instead of "positive", it would read on into the next part and the counts would no longer
    // agree.
    EXPECT_EQ(reader.remaining(), 0u) << flag;
    EXPECT_EQ(read.m_linkedFlag, flag);
    EXPECT_EQ(read.m_linkedData.m_rows, flag > 0 ? 4 : 0) << flag;
  }
}

TEST_F(CellData, AContentWithoutItsFormatFlagFilesNoFormat) {
  QVCellContent content;
  content.m_formatFlag = 0;
  content.m_format.m_contentFormat.m_textHeight = 9.0;
  RecordingDwgFiler writer;
  content.dwgOutFields(&writer);
  // The format would come behind the flag, so a flag of 0 as the last value proves that nothing of
  // the format, such as the height of 9, was written.
  EXPECT_EQ(writer.lines().back(), "Int16 0");
  RecordingDxfFiler dxf;
  content.dxfOutFields(&dxf);
  EXPECT_FALSE(contains(dxf.lines(), "300 String CONTENTFORMAT"));
  EXPECT_TRUE(contains(dxf.lines(), "170 Int16 0"));
  qvtest::RecordingXmlFiler xml;
  content.WriteXmlDump(xml);
  EXPECT_TRUE(contains(xml.lines(), "WriteInt16 FlagFormat=0 code=-1"));
  EXPECT_FALSE(contains(xml.lines(), "child ContentFormat"));
  // Read into a content with a format of its own, which stays.
  QVCellContent read;
  // The three heights tell the outcomes apart: 9 would mean that the format was filed, a default
  // that the reader reset it, and 3.5 that it was left alone.
  read.m_format.m_contentFormat.m_textHeight = 3.5;
  RecordingDwgFiler reader(writer.items());
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(read.m_formatFlag, 0);
  EXPECT_EQ(read.m_format.m_contentFormat.m_textHeight, 3.5);
}

TEST_F(CellData, AnEmptyCustomDataListIsABlockWithCountZero) {
  RecordingDxfFiler writer;
  // The count is written even for an empty list, so the reader finds a complete block and needs no
  // special case for a missing one.
  ASSERT_EQ(QVCustomData::dxfOutCUSTOMDATA(&writer, QVArray<QVCustomData>()), QVDB::eOk);
  EXPECT_EQ(writer.lines(), (Lines{"1 String DATAMAP_BEGIN", "90 Int32 0", "309 String DATAMAP_END"}));
}

TEST_F(CellData, ABlockContentFilesItsAttributeValuesInTriples) {
  QVCellContent content;
  content.m_type = kCellContentTypeBlock;
  for (int i = 1; i <= 3; ++i) {
    QVAttrContent attribute;
    // Each text and index is different, so values that land in the wrong triple are noticed, and
    // not just a wrong number of them.
    attribute.m_attrValue = QVDB::String((L"v" + std::to_wstring(i)).c_str());
    attribute.m_index = i;
    content.m_attributes.push_back(attribute);
  }
  RecordingDxfFiler writer;
  ASSERT_EQ(content.dxfOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  const auto at = std::find(lines.begin(), lines.end(), "91 Int32 3");
  ASSERT_NE(at, lines.end());
  // The nine lines behind the count are three attributes of three groups each: id, text and index.
  // The index is the last group of a triple.
  EXPECT_EQ(Lines(at + 1, at + 10),
            (Lines{"330 ObjectId null", "301 String v1", "92 Int32 1", "330 ObjectId null", "301 String v2",
                   "92 Int32 2", "330 ObjectId null", "301 String v3", "92 Int32 3"}));
  // The opening group of the content is skipped, as its caller would have read it before handing
  // over.
  RecordingDxfFiler reader(std::vector<DxfItem>(writer.items().begin() + 1, writer.items().end()));
  QVCellContent read;
  ASSERT_EQ(read.dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(qvtest::differences(qvtest::describe(read), qvtest::describe(content)), "");
}

TEST_F(CellData, ATableCellWithoutItsFirstIntegerHoldsNothingElse) {
  QVCellData cell;
  cell.m_cellStyleId = 5;
  // Three fields get values while m_gc91_1 keeps its 0. That first integer decides in DXF, DWG and
  // XML alike whether the others are written, so none of these values may appear below.
  cell.m_tableCell.m_gc91_2 = 8;
  cell.m_tableCell.m_gc40 = 1.5;
  cell.m_tableCell.m_gc92 = 9;
  RecordingDxfFiler writer;
  cell.dxfOutTABLECELL(&writer);
  EXPECT_EQ(writer.lines(),
            (Lines{"1 String TABLECELL_BEGIN", "90 Int32 5", "91 Int32 0", "309 String TABLECELL_END"}));
  RecordingDwgFiler dwg;
  cell.m_tableCell.dwgOutFields(&dwg);
  EXPECT_EQ(dwg.lines(), (Lines{"Int32 0"}));
  qvtest::RecordingXmlFiler xml;
  cell.m_tableCell.WriteXmlDump(xml);
  EXPECT_EQ(xml.lines(), (Lines{"child TableCell", "TableCell WriteComment QvTableCell",
                                "TableCell WriteInt32 Gc91_1=0 code=-1"}));
  // Read into a cell of other values: only the id and the first integer.
  QVCellData read = qvtest::sampleCell(1);
  const QVCellData before = read;
  RecordingDxfFiler reader(std::vector<DxfItem>(writer.items().begin() + 1, writer.items().end()));
  ASSERT_EQ(read.dxfInTABLECELL(&reader), QVDB::eOk);
  // The expected cell is the old one with just the style id and the first integer replaced. The
  // geometry and the other table cell fields of the sample must still be there, as the reader does
  // not clear what the file does not mention.
  QVCellData expected = before;
  expected.m_cellStyleId = 5;
  expected.m_tableCell.m_gc91_1 = 0;
  EXPECT_EQ(qvtest::differences(qvtest::describe(read), qvtest::describe(expected)), "");
}

TEST_F(CellData, ATableCellWithGeometryFilesItInDwg) {
  QVTableCell cell = qvtest::sampleCell(1).m_tableCell;
  RecordingDwgFiler writer;
  cell.dwgOutFields(&writer);
  const Lines lines = writer.lines();
  // Six values come first, the fifth of them being the geometry count of 2, and then seven for
  // each item. The second item thus starts at index 6 + 7 = 13.
  ASSERT_GE(lines.size(), 6u + 2 * 7);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
            (Lines{"Int32 1", "Int32 2", "Double 0.75", "Double 1.25", "Int32 2", "SoftPointerId null"}));
  EXPECT_EQ(lines[6], "Vector3d 1,2,0");
  EXPECT_EQ(lines[13], "Vector3d 2,2,0");
  RecordingDwgFiler reader(writer.items());
  QVTableCell read;
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(qvtest::differences(qvtest::describe(read), qvtest::describe(cell)), "");
}

// Group 95 ends an item whatever its value; its value is kept.
TEST_F(CellData, GeometryItemsReadOneAfterAnotherFromDxf) {
  for (int last : {0, 6}) {
    QVArray<QVCellGeometryData> items;
    QVCellGeometryData first;
    first.m_distToTopLeft = QVGeVector3d(1, 2, 3);
    first.m_distToAttachmentPoint = QVGeVector3d(4, 5, 6);
    first.m_widthContent = 7;
    first.m_heightContent = 8;
    first.m_width = 9;
    first.m_height = 10;
    // The first item ends once with 0 and once with 6. Were the reader to take 0 as an end mark
    // and another value as a sign to go on, one of the two rounds would fail.
    first.m_uknInt32 = last;
    QVCellGeometryData second = first;
    second.m_width = 11;
    second.m_uknInt32 = 0;
    RecordingDxfFiler writer;
    first.dxfOutFields(&writer);
    second.dxfOutFields(&writer);
    const Lines written = writer.lines();
    EXPECT_EQ(Lines(written.begin(), written.begin() + 7),
              (Lines{"10 Vector3d 1,2,3", "11 Vector3d 4,5,6", "43 Double 7", "44 Double 8", "45 Double 9",
                     "46 Double 10", "95 Int32 " + std::to_string(last)}));
    RecordingDxfFiler reader(writer.items());
    QVCellGeometryData a;
    QVCellGeometryData b;
    // Both reads use the same filer. The first has to stop right behind its group 95, otherwise
    // the second item would lose its beginning or start too early.
    ASSERT_EQ(a.dxfInFields(&reader), QVDB::eOk);
    ASSERT_EQ(b.dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u);
    // The items are compared through a table cell that holds them, with the first integer set so
    // that the cell counts as having contents.
    QVTableCell one;
    one.m_gc91_1 = 1;
    one.m_geometry.push_back(a);
    QVTableCell expected = one;
    expected.m_geometry[0] = first;
    EXPECT_EQ(qvtest::differences(qvtest::describe(one), qvtest::describe(expected)), "") << last;
    EXPECT_EQ(b.m_width, 11.0) << last;
  }
}

TEST_F(CellData, ReadingTheLinkedBlockAppendsContents) {
  QVCellData source;
  QVCellContent content;
  content.m_value = QVValue(QVDB::String(L"new"));
  source.m_contents.push_back(content);
  RecordingDxfFiler writer;
  source.dxfOutLINKEDTABLEDATACELL(&writer);
  QVCellData read;
  QVCellContent held;
  held.m_value = QVValue(QVDB::String(L"held"));
  // The target already holds a content. The reader adds to the list and does not clear it, so
  // "held" stays at index 0 and "new" follows at 1; a caller that wants a fresh list has to empty
  // it first.
  read.m_contents.push_back(held);
  RecordingDxfFiler reader(std::vector<DxfItem>(writer.items().begin() + 1, writer.items().end()));
  ASSERT_EQ(read.dxfInLINKEDTABLEDATACELL(&reader), QVDB::eOk);
  ASSERT_EQ(read.m_contents.size(), 2u);
  QVDB::String first;
  QVDB::String second;
  EXPECT_TRUE(read.m_contents[0].m_value.get(first));
  EXPECT_TRUE(read.m_contents[1].m_value.get(second));
  EXPECT_EQ(first, QVDB::String(L"held"));
  EXPECT_EQ(second, QVDB::String(L"new"));
}

TEST_F(CellData, ADwgContentOfAnotherKindCannotBeRead) {
  // The stream has a type of 8, which the reader does not know, and a single 0 behind it. Without
  // a known type it cannot tell what value part follows, so it gives up with a logged message and
  // an exception.
  RecordingDwgFiler reader({DwgItem::ofInt(DwgItem::Int32, 8), DwgItem::ofInt(DwgItem::Int32, 0)});
  QVCellContent content;
  // The log is emptied first, so a line left by an earlier test cannot satisfy the check.
  qvtest::clearLoggedLines();
  EXPECT_ANY_THROW(content.dwgInFields(&reader));
  EXPECT_TRUE(qvtest::logged("base", "A fatal error occured in dwgInFields()"));
  // Written, such a content has no value part.
  content.m_type = static_cast<CellContentType>(8);
  RecordingDwgFiler writer;
  content.dwgOutFields(&writer);
  EXPECT_EQ(writer.lines()[1], "Int32 0") << "the attribute count follows the type";
}

// --- counts of damaged data

struct DwgCountCase {
  const char* what;
  std::vector<DwgItem> head;
  std::function<QVDB::ErrorStatus(RecordingDwgFiler&)> read;
};

std::vector<DwgCountCase> dwgCountCases() {
  const auto i32 = [](int v) { return DwgItem::ofInt(DwgItem::Int32, v); };
  return {
      {"custom data", {},
       [](RecordingDwgFiler& f) {
         QVArray<QVCustomData> list;
         return QVCustomData::dwgInList(&f, list, false);
       }},
      {"attribute values", {i32(kCellContentTypeBlock), DwgItem::ofId(DwgItem::HardPointerId, QVDbObjectId())},
       [](RecordingDwgFiler& f) {
         QVCellContent content;
         return content.dwgInFields(&f);
       }},
      {"geometry", {i32(1), i32(0), DwgItem::ofDoubles(DwgItem::Double, 0), DwgItem::ofDoubles(DwgItem::Double, 0)},
       [](RecordingDwgFiler& f) {
         QVTableCell cell;
         return cell.dwgInFields(&f);
       }},
      {"contents", {i32(0), DwgItem::ofText(QVDB::String()), i32(0), i32(0), i32(0)},
       [](RecordingDwgFiler& f) {
         // The five values in front follow the order of the XML dump: state, tool tip, the custom
         // integer, an empty custom data list and a linked flag of 0. As that flag brings no
         // linked data, the next integer is the number of contents.
         QVCellData cell;
         return cell.dwgInFields(&f);
       }},
  };
}

TEST_F(CellData, DwgCountsTheDataCannotHoldFailTheRead) {
  for (const DwgCountCase& c : dwgCountCases()) {
    // A negative count and one far beyond the ten integers that follow. Both must end in a status
    // and not in an exception or an attempt to make room for 100000 elements before reading them.
    for (int count : {-1, 100000}) {
      std::vector<DwgItem> items = c.head;
      items.push_back(DwgItem::ofInt(DwgItem::Int32, count));
      for (int i = 0; i < 10; ++i)
        items.push_back(DwgItem::ofInt(DwgItem::Int32, 0));
      RecordingDwgFiler reader(items);
      EXPECT_EQ(c.read(reader), QVDB::eDwgObjectImproperlyRead) << c.what << " " << count;
    }
  }
}

// The size is the length of the list after the read, also when the read fails, so the cases show
// how many elements were taken before the error.
struct DxfListCase {
  const char* what;
  std::vector<DxfItem> items;
  QVDB::ErrorStatus status;
  unsigned size;
};

std::vector<DxfItem> dataMap(std::vector<DxfItem> inner) {
  inner.insert(inner.begin(), DxfItem::ofText(1, L"DATAMAP_BEGIN"));
  inner.push_back(DxfItem::ofText(309, L"DATAMAP_END"));
  return inner;
}

// The value of an item contains a group 90 of its own, the same code as the list's count. It
// belongs to the value, which runs up to its 304, and must not be taken for a second count.
std::vector<DxfItem> item(const wchar_t* name) {
  return {DxfItem::ofText(300, name), DxfItem::ofText(301, L"DATAMAP_VALUE"), DxfItem::ofInt(90, 1),
          DxfItem::ofInt(91, 5), DxfItem::ofText(304, L"ACVALUE_END")};
}

std::vector<DxfItem> join(std::initializer_list<std::vector<DxfItem>> parts) {
  std::vector<DxfItem> all;
  for (const auto& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(CellData, DxfCustomDataMustAgreeWithItsCount) {
  const std::vector<DxfItem> two = {DxfItem::ofInt(90, 2)};
  const std::vector<DxfItem> one = {DxfItem::ofInt(90, 1)};
  // The status is bad for each disagreement, but the size tells when it was noticed. An item
  // beyond the count leaves the one that was allowed. With 100000 announced and one present the
  // list holds 1, so it grows with the items and not with the announced number. Without a
  // DATAMAP_BEGIN nothing is read and that is no error.
  const DxfListCase cases[] = {
      {"as counted", dataMap(join({two, item(L"a"), item(L"b")})), QVDB::eOk, 2},
      {"a negative count", dataMap(join({{DxfItem::ofInt(90, -1)}, item(L"a")})), QVDB::eBadDxfSequence, 0},
      {"an item before the count", dataMap(join({item(L"a"), one})), QVDB::eBadDxfSequence, 0},
      {"an item beyond the count", dataMap(join({one, item(L"a"), item(L"b")})), QVDB::eBadDxfSequence, 1},
      {"fewer items than counted", dataMap(join({{DxfItem::ofInt(90, 100000)}, item(L"a")})),
       QVDB::eBadDxfSequence, 1},
      {"no block", {DxfItem::ofInt(90, 2)}, QVDB::eOk, 0},
  };
  for (const DxfListCase& c : cases) {
    QVArray<QVCustomData> list;
    RecordingDxfFiler reader(c.items);
    EXPECT_EQ(QVCustomData::dxfInCUSTOMDATA(&reader, list), c.status) << c.what;
    EXPECT_EQ(list.size(), c.size) << c.what;
  }
  // A longer list is cut to the count; its items are read in place.
  QVArray<QVCustomData> list(3, QVCustomData());
  list[1].m_name = QVDB::String(L"kept");
  RecordingDxfFiler reader(dataMap(join({two, item(L"a")})));
  EXPECT_EQ(QVCustomData::dxfInCUSTOMDATA(&reader, list), QVDB::eOk);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].m_name, QVDB::String(L"a"));
  EXPECT_EQ(list[1].m_name, QVDB::String(L"kept"));
}

TEST_F(CellData, DxfAttributeValuesMustAgreeWithTheirCount) {
  // One attribute in the order the writer uses: id, text and, as its last group, the index.
  const auto triple = [](int index) {
    return std::vector<DxfItem>{DxfItem::ofId(330, QVDbObjectId()), DxfItem::ofText(301, L"v"),
                                DxfItem::ofInt(92, index)};
  };
  // Puts the block type in front, since attribute values belong to a content of that type, and
  // closes the content behind the given groups.
  const auto content = [](std::vector<DxfItem> inner) {
    inner.insert(inner.begin(), DxfItem::ofInt(90, kCellContentTypeBlock));
    inner.push_back(DxfItem::ofText(309, L"CELLCONTENT_END"));
    return inner;
  };
  // The same disagreements as for custom data, with the same outcome. A value that comes before
  // its count is refused and not stored, and the values that fit the count are kept when a later
  // one is refused.
  const DxfListCase cases[] = {
      {"as counted", content(join({{DxfItem::ofInt(91, 2)}, triple(1), triple(2)})), QVDB::eOk, 2},
      {"a negative count", content(join({{DxfItem::ofInt(91, -3)}})), QVDB::eBadDxfSequence, 0},
      {"a value before the count", content(join({triple(1), {DxfItem::ofInt(91, 1)}})), QVDB::eBadDxfSequence, 0},
      {"a value beyond the count", content(join({{DxfItem::ofInt(91, 1)}, triple(1), triple(2)})),
       QVDB::eBadDxfSequence, 1},
      {"fewer values than counted", content(join({{DxfItem::ofInt(91, 70000)}, triple(1)})), QVDB::eBadDxfSequence,
       1},
  };
  for (const DxfListCase& c : cases) {
    QVCellContent read;
    RecordingDxfFiler reader(c.items);
    EXPECT_EQ(read.dxfInCONTENT(&reader), c.status) << c.what;
    EXPECT_EQ(read.m_attributes.size(), c.size) << c.what;
  }
}

TEST_F(CellData, ADamagedListFailsTheCellsRead) {
  QVCellData cell = qvtest::sampleCell(1);
  std::vector<DxfItem> items = cellDxf(cell);
  // Raises the first list count of 2 to 7 without adding values. The loop stops there, so the rest
  // of the cell stays intact and the error can come from that one list alone.
  for (DxfItem& group : items)
    if (group.code == 91 && group.integer == 2 && group.kind == "Int32") {
      group.integer = 7;
      break;
    }
  RecordingDxfFiler reader(items);
  QVCellData read;
  // The status of the inner list has to come up through the content and the cell. Were it dropped
  // on the way, the cell would look read although part of it is missing.
  EXPECT_EQ(read.dxfInFields(&reader), QVDB::eBadDxfSequence);
}

TEST_F(CellData, TheXmlDumpKeepsTheCellsOrder) {
  Lines names;
  // Keeps the lines of the cell itself: children whose path has no slash, and writes that carry no
  // path in front. For "WriteInt16 FlagFormat=0 code=-1" the blank is at 10 and the equals sign at
  // 21, so 21 - 10 - 1 = 10 characters are taken, which is "FlagFormat".
  for (const std::string& line : xmlLines(qvtest::sampleCell(1))) {
    if (line.rfind("child ", 0) == 0 && line.find('/') == std::string::npos)
      names.push_back(line.substr(6));
    else if (line.rfind("Write", 0) == 0 && line.rfind("WriteComment", 0) != 0)
      names.push_back(line.substr(line.find(' ') + 1, line.find('=') - line.find(' ') - 1));
  }
  // Each count stands before its elements, so two CustomData children follow CustomDataSize and
  // three CellContent children follow CellContentSize. The linked fields appear because the
  // sample's linked flag is not 0.
  EXPECT_EQ(names, (Lines{"State", "ToolTip", "IntCustomData", "CustomDataSize", "CustomData", "CustomData",
                          "LinkedFlag", "DataLinkId", "Rows", "Cols", "Gc96", "CellContentSize", "CellContent",
                          "CellContent", "CellContent", "CellStyle", "CellStyleID", "TableCell"}));
  const Lines lines = xmlLines(qvtest::sampleCell(1));
  EXPECT_TRUE(contains(lines, "CellContent WriteInt32 Type=1 code=-1"));
  EXPECT_TRUE(contains(lines, "child CellContent/Value"));
  EXPECT_TRUE(contains(lines, "CellContent WriteDbHandle ValOrId=0x0 code=-1"));
  EXPECT_TRUE(contains(lines, "CellContent WriteUInt32 AttributesSize=2 code=-1"));
  EXPECT_TRUE(contains(lines, "CellContent/Attribute WriteString AttrValue=attribute 2 code=-1"));
  EXPECT_TRUE(contains(lines, "CustomData WriteString Name=weight code=-1"));
  EXPECT_TRUE(contains(lines, "TableCell WriteUInt32 GeometryDataSize=2 code=-1"));
  EXPECT_TRUE(contains(lines, "TableCell/GeometryData WriteInt32 UknInt32=1 code=-1"));
}

TEST_F(CellData, CopiesAreDeepAndMovesEmptyTheSource) {
  QVCellData source = qvtest::sampleCell(4);
  const Lines before = qvtest::describe(source);
  QVCellData copy(source);
  // The change is made two levels down, in an attribute of a content. If the copy shared its lists
  // with the source, the description of the source would change too.
  copy.m_contents[1].m_attributes[0].m_attrValue = QVDB::String(L"changed");
  copy.m_customData.clear();
  copy.m_tableCell.m_geometry.clear();
  EXPECT_EQ(qvtest::describe(source), before);
  QVCellData moved(std::move(source));
  EXPECT_EQ(qvtest::describe(moved), before);
  // The standard leaves a moved-from object in a valid but unspecified state; here the class
  // itself is held to leave its lists empty, so reading them after the move is intended.
  EXPECT_TRUE(source.m_contents.empty());
  EXPECT_TRUE(source.m_customData.empty());
  QVCellData assigned;
  // Move assignment is checked separately from the move constructor, as a class can define the one
  // correctly and forget a member in the other.
  assigned = std::move(moved);
  EXPECT_EQ(qvtest::describe(assigned), before);
  EXPECT_TRUE(moved.m_contents.empty());
}

TEST_F(CellData, TheInlineFormsOwnDxfReadersAreNotImplemented) {
  RecordingDxfFiler filer;
  QVAttrContent attribute;
  QVLinkedData linked;
  QVTableCell cell;
  // Attributes, linked data and the table cell have no block of their own in DXF that these calls
  // could read; their groups are handled by the content or cell that holds them. Calling the
  // readers directly has to fail loudly, so that no caller takes an untouched object for one that
  // was read.
  EXPECT_EQ(qvtest::thrownText([&] { attribute.dxfInFields(&filer); }), qvtest::notImplementedText("dxfInFields"));
  EXPECT_EQ(qvtest::thrownText([&] { attribute.dxfOutFields(&filer); }),
            qvtest::notImplementedText("dxfOutFields"));
  EXPECT_EQ(qvtest::thrownText([&] { linked.dxfInFields(&filer); }), qvtest::notImplementedText("dxfInFields"));
  EXPECT_EQ(qvtest::thrownText([&] { cell.dxfInFields(&filer); }), qvtest::notImplementedText("dxfInFields"));
  // What the linked data writes of itself is what the cell writes inline.
  linked.m_rows = 2;
  RecordingDxfFiler writer;
  linked.dxfOutFields(&writer);
  EXPECT_EQ(writer.lines(), (Lines{"340 ObjectId null", "93 Int32 2", "94 Int32 0", "96 Int32 0"}));
}

}  // namespace
