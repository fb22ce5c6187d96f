// The row and column records: round trips with every field set, the DXF
// forms of empty and default records, a row's cells against their count,
// and the COLUMN and ROW blocks of the tables in the shared drawings read and
// written back group for group.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/RowColumnData.h>

#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableRecords.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::DxfGroup;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

using qvtest::contains;

// What DXF does not carry: the cells' geometry items.
QVRowData withoutGeometry(QVRowData row) {
  // The row arrives by value, so only this copy loses its geometry and the caller's row can still
  // be compared whole.
  for (QVCellData& cell : row.m_cells)
    cell.m_tableCell.m_geometry.clear();
  return row;
}

// SetUp runs before each test, not once per suite, so the class registration is called again and
// again in one process and has to stand that.
class RowColumnData : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

// Adds an integer parameter to the fixture; the tests hand it to setVersion on both filers.
class RowColumnVersions : public RowColumnData, public ::testing::WithParamInterface<int> {};

TEST_P(RowColumnVersions, EveryFieldComesBackThroughDwg) {
  const QVRowData row = qvtest::sampleRow(1, 3);
  const QVColumnData column = qvtest::sampleColumn(2);
  // Row and column go into one filer one after the other. The column's read can then only start in
  // the right place if the row's read took exactly what the row wrote.
  RecordingDwgFiler writer;
  writer.setVersion(GetParam());
  ASSERT_EQ(row.dwgOutFields(&writer), QVDB::eOk);
  ASSERT_EQ(column.dwgOutFields(&writer), QVDB::eOk);
  // The reader replays the recorded items and gets the writer's version, so any branch on the
  // version goes the same way on both sides.
  RecordingDwgFiler reader(writer.items());
  reader.setVersion(GetParam());
  QVRowData readRow;
  QVColumnData readColumn;
  ASSERT_EQ(readRow.dwgInFields(&reader), QVDB::eOk);
  ASSERT_EQ(readColumn.dwgInFields(&reader), QVDB::eOk);
  // Nothing left over means the two reads together took as many items as the two writes made; the
  // comparisons below then cover the values.
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(qvtest::differences(qvtest::describe(readRow), qvtest::describe(row)), "");
  EXPECT_EQ(qvtest::differences(qvtest::describe(readColumn), qvtest::describe(column)), "");
}

// Each number makes its own test instance, so a failure names the version it belongs to.
INSTANTIATE_TEST_SUITE_P(Versions, RowColumnVersions, ::testing::Values(25, 27, 29, 33));

TEST_F(RowColumnData, EveryFieldButTheGeometryComesBackThroughDxf) {
  const QVRowData row = qvtest::sampleRow(3, 2);
  const QVColumnData column = qvtest::sampleColumn(4);
  RecordingDxfFiler writer;
  row.dxfOutFields(&writer);
  // A row writes its own 301 ROW marker, but a column leaves its marker to the owner. The test
  // plays the owner here and puts the marker between the two records.
  writer.WriteString(300, QVDB::String(L"COLUMN"));
  column.dxfOutFields(&writer);
  // Each reader starts after its marker.
  std::vector<DxfItem> items(writer.items().begin() + 1, writer.items().end());
  RecordingDxfFiler reader(items);
  QVRowData readRow;
  ASSERT_EQ(readRow.dxfInFields(&reader), QVDB::eOk);
  // This checks that the row's read stopped right before the COLUMN marker, and it also steps over
  // the marker so that the column's read starts behind it.
  ASSERT_EQ(reader.nextItem(), 300);
  QVColumnData readColumn;
  ASSERT_EQ(readColumn.dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  // Only the row is compared with a stripped copy; the column has to come back complete.
  EXPECT_EQ(qvtest::differences(qvtest::describe(readRow), qvtest::describe(withoutGeometry(row))), "");
  EXPECT_EQ(qvtest::differences(qvtest::describe(readColumn), qvtest::describe(column)), "");
}

TEST_F(RowColumnData, DefaultRecordsWriteTheirSizes) {
  RecordingDxfFiler rowWriter;
  QVRowData().dxfOutFields(&rowWriter);
  const Lines row = rowWriter.lines();
  // The order is marker, begin of the linked part, cell count under 90, custom data integer under
  // 91. With cells present they would stand between the last two.
  EXPECT_EQ(Lines(row.begin(), row.begin() + 4),
            (Lines{"301 String ROW", "1 String LINKEDTABLEDATAROW_BEGIN", "90 Int32 0", "91 Int32 0"}))
      << "no cells: the custom data follow at once";
  // The 40 is the height, which is 0 by default, while a default column below writes a width of 1.
  EXPECT_EQ(Lines(row.end() - 4, row.end()),
            (Lines{"1 String TABLEROW_BEGIN", "90 Int32 0", "40 Double 0", "309 String TABLEROW_END"}));
  RecordingDxfFiler columnWriter;
  QVColumnData().dxfOutFields(&columnWriter);
  const Lines column = columnWriter.lines();
  // The list starts with the begin marker and not with 300 COLUMN, and the empty 300 string is
  // written rather than left out.
  EXPECT_EQ(Lines(column.begin(), column.begin() + 8),
            (Lines{"1 String LINKEDTABLEDATACOLUMN_BEGIN", "300 String ", "91 Int32 0", "301 String CUSTOMDATA",
                   "1 String DATAMAP_BEGIN", "90 Int32 0", "309 String DATAMAP_END",
                   "309 String LINKEDTABLEDATACOLUMN_END"}));
  EXPECT_TRUE(contains(column, "300 String COLUMNTABLEFORMAT"));
  EXPECT_EQ(Lines(column.end() - 4, column.end()),
            (Lines{"1 String TABLECOLUMN_BEGIN", "90 Int32 0", "40 Double 1", "309 String TABLECOLUMN_END"}));
  // Read back, a row without cells keeps none.
  RecordingDxfFiler reader(std::vector<DxfItem>(rowWriter.items().begin() + 1, rowWriter.items().end()));
  QVRowData read;
  ASSERT_EQ(read.dxfInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(read.m_cells.empty());
  EXPECT_EQ(reader.remaining(), 0u);
}

// The end of the row's linked part does not end the row: only its TABLEROW
// block does.
TEST_F(RowColumnData, ARowsReadEndsWithItsTableRowBlock) {
  QVRowData row = qvtest::sampleRow(1, 2);
  RecordingDxfFiler writer;
  row.dxfOutFields(&writer);
  std::vector<DxfItem> items(writer.items().begin() + 1, writer.items().end());
  // One stray group behind the row shows where the read stops. A read that ran on would leave 0
  // items, and one that stopped at the end of the linked part would leave more than 1 and miss the
  // height.
  items.push_back(DxfItem::ofInt(90, 99));
  RecordingDxfFiler reader(items);
  QVRowData read;
  ASSERT_EQ(read.dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 1u);
  ASSERT_EQ(read.m_cells.size(), 2u);
  EXPECT_EQ(read.m_cells[0].m_toolTip, QVDB::String(L"tip 1"));
  EXPECT_EQ(read.m_cells[1].m_toolTip, QVDB::String(L"tip 2"));
  EXPECT_EQ(read.m_height, row.m_height);
}

TEST_F(RowColumnData, ARowsCellsMustAgreeWithTheirCount) {
  QVRowData row = qvtest::sampleRow(1, 2);
  RecordingDxfFiler writer;
  row.dxfOutFields(&writer);
  // With the ROW marker dropped, item 0 is the begin marker and item 1 the cell count, which the
  // cases below rely on.
  const std::vector<DxfItem> items(writer.items().begin() + 1, writer.items().end());
  // The data hold two cells throughout and only the count or its place changes: with 1 the second
  // cell is one too many, with 100000 the cells run out after two.
  const struct {
    const char* what;
    int count;
    bool countFirst;
    QVDB::ErrorStatus status;
  } cases[] = {{"as counted", 2, true, QVDB::eOk},
               {"a negative count", -1, true, QVDB::eBadDxfSequence},
               {"a cell beyond the count", 1, true, QVDB::eBadDxfSequence},
               {"fewer cells than counted", 100000, true, QVDB::eBadDxfSequence},
               {"cells before the count", 2, false, QVDB::eBadDxfSequence}};
  for (const auto& c : cases) {
    // Every case damages a fresh copy, so no change carries over to the next.
    std::vector<DxfItem> damaged = items;
    // The row's count is its first 90, right after the begin marker.
    damaged[1].integer = c.count;
    if (!c.countFirst) {
      // The count is copied before the erase, because the erase moves the following items down and
      // item 1 is then something else.
      const DxfItem count = damaged[1];
      damaged.erase(damaged.begin() + 1);
      // Before the row's own 91, its custom data integer.
      const auto at = std::find_if(damaged.begin(), damaged.end(), [](const DxfItem& i) {
        return i.code == 91 && i.kind == "Int32" && i.integer == 11;
      });
      // The position was searched after the erase, which would have invalidated an earlier
      // iterator. The count now stands behind the cells instead of before them.
      damaged.insert(at, count);
    }
    RecordingDxfFiler reader(damaged);
    QVRowData read;
    EXPECT_EQ(read.dxfInFields(&reader), c.status) << c.what;
    // The limit holds for failed reads too: a count of 100000 must not leave a list of 100000
    // empty cells behind.
    EXPECT_LE(read.m_cells.size(), 2u) << c.what;
  }
}

TEST_F(RowColumnData, ADwgCellCountTheDataCannotHoldFailsTheRead) {
  for (int count : {-1, 1 << 20}) {
    // The first integer is the cell count and the second is all the data that follow, far too
    // little for 1 << 20 = 1048576 cells.
    RecordingDwgFiler reader({qvtest::DwgItem::ofInt(qvtest::DwgItem::Int32, count),
                              qvtest::DwgItem::ofInt(qvtest::DwgItem::Int32, 0)});
    QVRowData read;
    EXPECT_EQ(read.dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << count;
  }
}

TEST_F(RowColumnData, TheXmlNamesDifferBetweenRowsAndColumns) {
  qvtest::RecordingXmlFiler rowFiler;
  QVRowData row = qvtest::sampleRow(1, 1);
  row.WriteXmlDump(rowFiler);
  const Lines rowLines = rowFiler.lines();
  EXPECT_TRUE(contains(rowLines, "WriteUInt32 CellsDataSize=1 code=-1"));
  EXPECT_TRUE(contains(rowLines, "child CellData"));
  EXPECT_TRUE(contains(rowLines, "WriteInt32 intCustomData=11 code=-1"));
  // The type differs as well as the names: a row writes this size as Int32, a column as UInt32.
  // Likewise the row has intCustomData and the column IntCustomData.
  EXPECT_TRUE(contains(rowLines, "WriteInt32 CustomDataSize=1 code=-1"));
  EXPECT_TRUE(contains(rowLines, "WriteInt32 CellStyleId=2 code=-1"));
  // The cell's style is spelled CellStyleID and the row's own CellStyleId; the CellData prefix and
  // the values 3 and 2 keep the two apart.
  EXPECT_TRUE(contains(rowLines, "CellData WriteInt32 CellStyleID=3 code=-1"));
  EXPECT_TRUE(contains(rowLines, "WriteDouble Height=13.5 code=-1"));
  qvtest::RecordingXmlFiler columnFiler;
  QVColumnData column = qvtest::sampleColumn(1);
  column.WriteXmlDump(columnFiler);
  const Lines columnLines = columnFiler.lines();
  // Unlike the row's lines, which may stand anywhere, the column's first four and last two are
  // checked in order.
  EXPECT_EQ(Lines(columnLines.begin(), columnLines.begin() + 4),
            (Lines{"WriteComment QvColumnData", "WriteString Name=Column 1 code=-1",
                   "WriteInt32 IntCustomData=13 code=-1", "WriteUInt32 CustomDataSize=1 code=-1"}));
  EXPECT_EQ(Lines(columnLines.end() - 2, columnLines.end()),
            (Lines{"WriteInt32 CellStyleId=1 code=-1", "WriteDouble Width=45 code=-1"}));
}

TEST_F(RowColumnData, MovesAndSwapsTransferTheLists) {
  QVColumnData a = qvtest::sampleColumn(1);
  QVColumnData b = qvtest::sampleColumn(2);
  // Both descriptions are taken before the swap, since afterwards a and b no longer show their old
  // contents.
  const Lines first = qvtest::describe(a);
  const Lines second = qvtest::describe(b);
  a.swap(b);
  EXPECT_EQ(qvtest::describe(a), second);
  EXPECT_EQ(qvtest::describe(b), first);
  QVRowData row = qvtest::sampleRow(1, 2);
  QVRowData moved;
  moved = std::move(row);
  EXPECT_EQ(moved.m_cells.size(), 2u);
  // A copy would pass the size check too; the emptied source shows that the list was handed over.
  EXPECT_TRUE(row.m_cells.empty());
}

// --- the tables of the shared drawings

// The text value of a cell's first content as the file gives it: the group 1
// after its "300 VALUE".
std::vector<std::string> cellTexts(const std::vector<DxfGroup>& groups, size_t begin, size_t end) {
  // Each CELL marker gives one entry, an empty one if no text is found, so the entries line up by
  // index with the cells of a record.
  std::vector<std::string> texts;
  for (size_t i = begin; i + 1 < end; ++i)
    if (groups[i].code == 300 && groups[i].value == "CELL") {
      std::string text;
      // The scan ends at the first CELLCONTENT_END, so later contents of the same cell are not
      // looked at.
      for (size_t k = i + 1; k + 1 < end && !(groups[k].code == 309 && groups[k].value == "CELLCONTENT_END"); ++k)
        if (groups[k].code == 300 && groups[k].value == "VALUE" && groups[k + 2].code == 90 &&
            groups[k + 3].code == 1) {
          // A text value has its 90 two groups after VALUE and its string three after: with VALUE
          // at 10, group 12 is the 90 and group 13 the text. Other layouts are passed over.
          text = groups[k + 3].value;
          break;
        }
      texts.push_back(text);
    }
  return texts;
}

// The size a TABLEROW or TABLECOLUMN block of the file gives.
double blockSize(const std::vector<DxfGroup>& groups, size_t from, const std::string& begin) {
  // The size is the second group after the begin marker, as in TABLECOLUMN_BEGIN, 90, 40. The
  // first such block from the given position on counts.
  for (size_t i = from; i + 2 < groups.size(); ++i)
    if (groups[i].code == 1 && groups[i].value == begin)
      return std::strtod(groups[i + 2].value.c_str(), nullptr);
  // Reached if no block follows, so that the comparison with the record's size can fail visibly.
  return -1.0;
}

std::string text(const QVValue& value) {
  QVDB::String out;
  value.get(out);
  // Each character is converted to a char by itself, so the result matches the file's text for
  // plain ASCII.
  return std::string(out.c_str(), out.c_str() + out.length());
}

class TableContentRecords : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_P(TableContentRecords, RowsAndColumnsWriteBackTheFilesGroups) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::vector<DxfGroup> groups = qvtest::fileGroups(d.fullPath());
  // The ids the records name belong to the drawing.
  qvtest::DxfRead drawing = qvtest::readDxfFile(d.fullPath());
  ASSERT_EQ(drawing.status, QVDB::eOk);
  // Finds the first TABLECONTENT object. The next group 0 opens another object, so begin to end
  // spans just this one; later table contents are not visited.
  size_t begin = 0;
  while (begin < groups.size() && !(groups[begin].code == 0 && groups[begin].value == "TABLECONTENT"))
    ++begin;
  ASSERT_LT(begin, groups.size()) << "no table content";
  size_t end = begin + 1;
  while (end < groups.size() && groups[end].code != 0)
    ++end;
  unsigned rows = 0;
  unsigned columns = 0;
  for (size_t at = begin; at < end; ++at) {
    // Code and value are both tested, since 300 and 301 also carry other strings, such as 300
    // CELL.
    const bool column = groups[at].code == 300 && groups[at].value == "COLUMN";
    const bool row = groups[at].code == 301 && groups[at].value == "ROW";
    if (!column && !row)
      continue;
    SCOPED_TRACE((column ? "column at group " : "row at group ") + std::to_string(at - begin));
    // The rest holds everything up to the end of the object, not just this record, so the reader
    // has to find the record's end by itself.
    std::vector<DxfGroup> rest(groups.begin() + static_cast<long>(at + 1), groups.begin() + static_cast<long>(end));
    rest.push_back({0, "EOF"});
    qvtest::DxfMemory in(31, qvtest::dxfLines(rest));
    in.setDatabase(drawing.db.get());
    qvtest::DxfMemory out(31);
    out.setDatabase(drawing.db.get());
    if (column) {
      QVColumnData record;
      ASSERT_EQ(record.dxfInFields(&in.filer()), QVDB::eOk);
      EXPECT_EQ(record.m_width, blockSize(groups, at, "TABLECOLUMN_BEGIN"));
      record.dxfOutFields(&out.filer());
      ++columns;
    } else {
      QVRowData record;
      ASSERT_EQ(record.dxfInFields(&in.filer()), QVDB::eOk);
      EXPECT_EQ(record.m_height, blockSize(groups, at, "TABLEROW_BEGIN"));
      std::vector<std::string> values;
      for (const QVCellData& cell : record.m_cells)
        values.push_back(cell.m_contents.empty() ? std::string() : text(cell.m_contents[0].m_value));
      record.dxfOutFields(&out.filer());
      // A row writes its marker too, so this count reaches from the marker to the row's end. With
      // the row at 40 and 25 groups written, texts are taken from 40 up to 65 and not from the
      // next row.
      const size_t written = qvtest::dxfGroups(out.text()).size();
      EXPECT_EQ(values, cellTexts(groups, at, std::min(end, at + written)));
      ++rows;
    }
    const std::vector<DxfGroup> written = qvtest::dxfGroups(out.text());
    // A row writes its own marker, a column leaves it to its owner.
    const size_t from = column ? at + 1 : at;
    // Has to hold before the slice below is made, or its iterators could run past the object.
    ASSERT_LE(from + written.size(), end);
    const std::vector<DxfGroup> source(groups.begin() + static_cast<long>(from),
                                       groups.begin() + static_cast<long>(from + written.size()));
    EXPECT_EQ(qvtest::groupDifferences(written, source), "");
    // The reader took exactly the groups written again.
    const size_t taken = column ? written.size() : written.size() - 1;
    // The input was made by dxfLines, so the length of the taken groups in that form is the
    // position the filer should have reached.
    EXPECT_EQ(static_cast<size_t>(in.filer().tell()),
              qvtest::dxfLines(std::vector<DxfGroup>(rest.begin(), rest.begin() + static_cast<long>(taken))).size());
  }
  // Without these two checks a drawing in which no marker was found would pass with nothing
  // compared.
  EXPECT_GT(rows, 0u);
  EXPECT_GT(columns, 0u);
}

INSTANTIATE_TEST_SUITE_P(Shared, TableContentRecords, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.path == "examples_dxf/acad_table_simple.dxf" ||
                                  d.path == "examples_dxf/acad_table_with_blk_ref.dxf";
                         })),
                         qvtest::DrawingName());

}  // namespace
