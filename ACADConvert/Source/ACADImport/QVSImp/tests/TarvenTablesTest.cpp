// DWG tables built as Tarven tables: rows turned upside down, merged
// ranges, texts, borders and sizes, and grids the converter filled short.
#include "TAPI/TAPI_Tables.h"
#include "support/ImportFixture.h"

#include <sstream>

namespace {

using tAPI::CellInfo;
using tAPI::TbTransflParam;

// Style 7 is an arbitrary mark that the text test reads back from the finished table. The lines
// are taken by value and moved into the cell.
CellInfo textCell(std::vector<std::wstring> lines, tAPI::CellAlignment align = tAPI::a_Left) {
  CellInfo cell;
  cell.dataType = tAPI::t_Text;
  cell.textStyle = 7;
  cell.alignment = align;
  cell.cellText = std::move(lines);
  return cell;
}

// A grid of text cells whose only line names the source row and column.
TbTransflParam grid(int rows, int columns) {
  TbTransflParam p;
  p.x = 10;
  p.y = 20;
  p.angle = 30;
  p.rowsCount = rows;
  p.columnsCount = columns;
  // The table's default sizes, 8 and 15, differ from all the row heights (10, 11, ...) and column
  // widths (20, 21, ...) set below, so a test can tell from a cell's size which of them was used.
  p.rowHeigh = 8;
  p.columnsWidth = 15;
  for (int r = 0; r < rows; ++r) {
    p.rowHeighArr.push_back(10 + r);
    p.cells.emplace_back();
    for (int c = 0; c < columns; ++c)
      p.cells.back().push_back(textCell({std::to_wstring(r) + L"," + std::to_wstring(c)}));
  }
  for (int c = 0; c < columns; ++c)
    p.columnWidthArr.push_back(20 + c);
  return p;
}

// CreateTarvenTable takes no document, so the fixture keeps a fragment document open for it to
// draw into. The tests then look at the returned table or at the text dump of the saved document.
class TarvenTablesTest : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // The base class must be set up first, as the document comes from the application it prepares.
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  }
  void TearDown() override {
    // The document is let go before the base class takes its environment down.
    document_.reset();
    ImportTest::TearDown();
  }
  static std::wstring firstLine(const tvapi::ITablePtr& table, int r, int c) {
    tvapi::ITableCellPtr cell = table->GetCell(r, c);
    tvapi::ITextPtr text = cell ? cell->GetText() : nullptr;
    tvapi::ITextLinePtr line = text ? text->GetLine(0) : nullptr;
    return line ? line->GetString() : L"<none>";
  }
  // The merged ranges of the dump, as "row1 column1 row2 column2".
  std::vector<std::string> merges() {
    // The ranges are read from the saved dump, so they cover all the tables in the document and
    // not just the last one made.
    const std::wstring file = wpath("table.frw");
    EXPECT_TRUE(document_->SaveAs(file));
    std::vector<std::string> found;
    std::istringstream dump(readBytes(path("table.frw")));
    for (std::string line; std::getline(dump, line);)
      if (line.find(" TableMerge ") != std::string::npos)
        found.push_back(line.substr(line.find("row1=")));
    return found;
  }

  tvapi::ITarvenDocumentPtr document_;
};

// The rows are not turned here, so the cell at (1, 2) still names source row 1 and column 2.
TEST_F(TarvenTablesTest, ATableIsPlacedTurnedAndCommitted) {
  tvapi::IDrawingTablePtr table(tAPI::CreateTarvenTable(grid(2, 3)));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetX(), 10);
  EXPECT_EQ(table->GetY(), 20);
  EXPECT_EQ(table->GetAngle(), 30);
  // From here on the name means the table's grid interface and hides the helper function grid().
  tvapi::ITablePtr grid(table);
  EXPECT_EQ(grid->GetRowsCount(), 2);
  EXPECT_EQ(grid->GetColumnsCount(), 3);
  EXPECT_EQ(firstLine(grid, 1, 2), L"1,2");
  ASSERT_TRUE(document_->SaveAs(wpath("t.frw")));
  const std::string dump = readBytes(path("t.frw"));
  EXPECT_NE(dump.find(" Table U layer="), std::string::npos) << dump;
  // The dump reads back whole.
  document_->Close(tvapi::tdDoNotSaveChanges);
  // The document was closed without saving, so the content can come only from the file. Saving it
  // again must give the same bytes, which shows that the table is read back without loss.
  tvapi::ITarvenDocumentPtr read = GetTarvenApplication()->GetDocuments()->Open(wpath("t.frw"), true, false);
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->SaveAs(wpath("again.frw")));
  EXPECT_EQ(readBytes(path("again.frw")), dump);
}

// With no open document the call gives back an empty pointer. The document is closed as well as
// released, since dropping the pointer alone need not close it.
TEST_F(TarvenTablesTest, NoDocumentNoTable) {
  document_->Close(tvapi::tdDoNotSaveChanges);
  document_.reset();
  EXPECT_FALSE(tAPI::CreateTarvenTable(grid(1, 1)));
}

// Source row r lands in row rows - 1 - r, so with three rows row 0 becomes row 2 and row 2 becomes
// row 0, while the columns keep their order.
TEST_F(TarvenTablesTest, UpsideDownRowsAndTheirMergedRanges) {
  TbTransflParam p = grid(3, 2);
  p.upSideDown = true;
  // Rows 0 to 1 of column 0 turn into rows 2 to 1, and the ends must then be swapped so that the
  // range runs from 1 to 2.
  p.mergCells.push_back({0, 0, 1, 0});
  tvapi::ITablePtr table(tAPI::CreateTarvenTable(p));
  ASSERT_TRUE(table);
  EXPECT_EQ(firstLine(table, 2, 0), L"0,0");
  EXPECT_EQ(firstLine(table, 0, 1), L"2,1");
  EXPECT_EQ(merges(), std::vector<std::string>{"row1=1 column1=0 row2=2 column2=0"});
}

TEST_F(TarvenTablesTest, TwoMergedRangesNeedASpareRowAndColumnWhileTheyAreMade) {
  // The first case has a single range. The second joins both columns of row 0 and also rows 1 and
  // 2 of column 0, which leaves (2, 1) as a cell outside both ranges.
  struct Case {
    std::vector<tAPI::MergedRange> ranges;
  } cases[] = {{{{0, 0, 0, 1}}}, {{{0, 0, 0, 1}, {1, 0, 2, 0}}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ranges.size());
    TbTransflParam p = grid(3, 2);
    p.mergCells = k.ranges;
    tvapi::ITablePtr table(tAPI::CreateTarvenTable(p));
    ASSERT_TRUE(table);
    // Any row or column added for the merging must be gone again, and the cell outside the ranges
    // must still hold its own text.
    EXPECT_EQ(table->GetRowsCount(), 3);
    EXPECT_EQ(table->GetColumnsCount(), 2);
    EXPECT_EQ(firstLine(table, 2, 1), L"2,1");
  }
  // The tables of both cases stand in the same document, so the dump holds one range from the
  // first and two from the second.
  EXPECT_EQ(merges().size(), 3u);
}

// Each of the five columns holds one kind of cell, and the checks below address them by column
// number.
TEST_F(TarvenTablesTest, TextsLinesAndAlignments) {
  TbTransflParam p = grid(1, 5);
  p.cells[0][0] = textCell({L"a", L"b"}, tAPI::a_Right);
  p.cells[0][1] = textCell({}, tAPI::a_Center);
  // The value 3 is none of the alignments used elsewhere in these tests, and it is expected to
  // come out as the default alignment.
  p.cells[0][2] = textCell({L"x"}, tAPI::CellAlignment(3));
  p.cells[0][3] = textCell({L"up"});
  p.cells[0][3].vertical = true;
  p.cells[0][4] = textCell({L"never"});
  p.cells[0][4].dataType = tAPI::t_Unknown;
  p.cells[0][4].locked = true;
  tvapi::ITablePtr table(tAPI::CreateTarvenTable(p));
  ASSERT_TRUE(table);
  auto text = [&](int c) { return table->GetCell(0, c)->GetText(); };
  ASSERT_EQ(text(0)->GetLinesCount(), 2u);
  EXPECT_EQ(text(0)->GetTextStyle(), 7);
  EXPECT_EQ(text(0)->GetLine(1)->GetString(), L"b");
  EXPECT_EQ(text(0)->GetLine(1)->GetAlign(), tvapi::tvAlignRight);
  // An empty text still carries the alignment on one empty line.
  ASSERT_EQ(text(1)->GetLinesCount(), 1u);
  EXPECT_EQ(text(1)->GetLine(0)->GetString(), L"");
  EXPECT_EQ(text(1)->GetLine(0)->GetAlign(), tvapi::tvAlignCenter);
  EXPECT_EQ(text(2)->GetLine(0)->GetAlign(), tvapi::tvAlignDefault);
  // A vertical text: one vertical line whose own text holds the strings.
  ASSERT_EQ(text(3)->GetLinesCount(), 1u);
  tvapi::ITextLinePtr vertical = text(3)->GetLine(0);
  EXPECT_EQ(vertical->GetType(), tvapi::tvTLVerticalText);
  ASSERT_TRUE(vertical->GetText());
  EXPECT_EQ(vertical->GetText()->GetTextStyle(), 7);
  ASSERT_EQ(vertical->GetText()->GetLinesCount(), 1u);
  EXPECT_EQ(vertical->GetText()->GetLine(0)->GetString(), L"up");
  // No text for an unknown cell, nor its lock; its format is still set.
  EXPECT_EQ(text(4)->GetLinesCount(), 0u);
  EXPECT_EQ(table->GetCell(0, 4)->GetFormat()->GetLocked(), 0);
  // The width is that of column 4, 20 + 4, so the size is set even though the cell's text and lock
  // are passed over.
  EXPECT_EQ(table->GetCell(0, 4)->GetFormat()->GetColumnWidth(), 24);
  EXPECT_EQ(table->GetCell(0, 0)->GetFormat()->GetTextHorizontalFormat(), tvapi::tvHFormatDivision);
}

// Showing a border and choosing its line are separate settings. Left and bottom are hidden but
// keep the thin line, and top and right get a heavier line but stay shown by default.
TEST_F(TarvenTablesTest, BordersHiddenAndThickened) {
  TbTransflParam p = grid(1, 1);
  CellInfo& cell = p.cells[0][0];
  cell.boundaries.left = false;
  cell.boundaries.bottom = false;
  cell.boundariesThickness.topType = tAPI::t_Thick;
  cell.boundariesThickness.rightType = tAPI::t_Normal;
  tvapi::ITablePtr table(tAPI::CreateTarvenTable(p));
  ASSERT_TRUE(table);
  // The table has one cell, so a range from (0, 0) to (0, 0) covers it whole and its boundaries
  // are those of the cell.
  tvapi::ICellBoundariesPtr borders = table->GetRange(0, 0, 0, 0)->GetBoundaries();
  const struct {
    tvapi::tvCellBoundariesEnum side;
    int shown;
    tvapi::tvCurveStyleEnum style;
  } expected[] = {{tvapi::tvCBLeft, 0, tvapi::tvCSThin},
                  {tvapi::tvCBRight, 1, tvapi::tvCSNormal},
                  {tvapi::tvCBTop, 1, tvapi::tvCSThick},
                  {tvapi::tvCBBottom, 0, tvapi::tvCSThin}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.side);
    EXPECT_EQ(borders->GetBoundary(e.side), e.shown);
    EXPECT_EQ(borders->GetLineStyle(e.side), e.style);
  }
}

TEST_F(TarvenTablesTest, WidthsFromTheFirstRowAndHeightsFromTheFirstColumn) {
  TbTransflParam p = grid(2, 2);
  tvapi::ITablePtr table(tAPI::CreateTarvenTable(p));
  ASSERT_TRUE(table);
  // Cell (1, 1) was given no size of its own: the table's default.
  const struct {
    int r, c;
    double width, height;
  } cases[] = {{0, 0, 20, 10}, {0, 1, 21, 8}, {1, 0, 15, 11}, {1, 1, 15, 8}};
  // Cell (0, 1) gets its width 21 from the first row but the default height 8, and (1, 0) gets its
  // height 11 from the first column but the default width 15. Cell (0, 0) lies in both and gets 20
  // by 10.
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.r) + "," + std::to_string(k.c));
    tvapi::ICellFormatPtr format = table->GetCell(k.r, k.c)->GetFormat();
    EXPECT_EQ(format->GetColumnWidth(), k.width);
    EXPECT_EQ(format->GetRowHeight(), k.height);
  }
}

TEST_F(TarvenTablesTest, AGridFilledShortLeavesTheMissingCellsEmpty) {
  TbTransflParam p = grid(3, 3);
  // The counts still say three by three while the data holds one row of two cells, one row height
  // and no column width. The table keeps the stated size, and reading must stop at the end of each
  // list.
  p.cells.resize(1);
  p.cells[0].resize(2);
  p.rowHeighArr.resize(1);
  p.columnWidthArr.clear();
  // Declared outside the macro, because the statement inside ASSERT_NO_THROW has a scope of its
  // own.
  tvapi::ITablePtr table;
  ASSERT_NO_THROW(table = tvapi::ITablePtr(tAPI::CreateTarvenTable(p)));
  ASSERT_TRUE(table);
  EXPECT_EQ(firstLine(table, 0, 1), L"0,1");
  EXPECT_EQ(firstLine(table, 0, 2), L"<none>");
  EXPECT_EQ(firstLine(table, 2, 2), L"<none>");
  // Row 2 has no height of its own left and column 0 no width, so the defaults 8 and 15 apply.
  EXPECT_EQ(table->GetCell(2, 0)->GetFormat()->GetRowHeight(), 8);
  EXPECT_EQ(table->GetCell(0, 0)->GetFormat()->GetColumnWidth(), 15);
}

}  // namespace
