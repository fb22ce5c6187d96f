// The properties of the table's own cells: row types under suppression,
// properties by row type from the table's overrides or its style, the grid
// line type of each cell edge, edges whose values the neighbour holds,
// visibility, header suppression, the merges of the cell grid and of the
// content, and a table whose style does not open.
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableStyle.h>

#include "Table/DbTableImpl.h"
#include "Table/DbTableStyleImpl.h"
#include "support/DatabaseObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace keys = QVTableKeys;

// Title, header, data: the position here picks the tens digit in styleColor, so reordering these
// changes the colour each pair gets.
const QVDB::RowType kRowTypes[] = {QVDB::kTitleRow, QVDB::kHeaderRow, QVDB::kDataRow};
const QVDB::GridLineType kLines[] = {QVDB::kHorzTop,  QVDB::kHorzInside, QVDB::kHorzBottom,
                                     QVDB::kVertLeft, QVDB::kVertInside, QVDB::kVertRight};

QVCmColor indexColor(short index) {
  QVCmColor color;
  color.setColorIndex(index);
  return color;
}

// The colour the style gives a line of a row type: one of its own for
// each pair, so that a colour tells which pair was asked.
QVCmColor styleColor(QVDB::RowType row, QVDB::GridLineType line) {
  // The search has no end check, so the row must be one of kRowTypes; kUnknownRow is not among
  // them.
  int r = 0;
  while (kRowTypes[r] != row)
    ++r;
  return indexColor(static_cast<short>(10 * (r + 1) + QVCellStyle::gridLineIndex(line)));
}

// The table under test is a plain member, while its style is an object made through add() that the
// table finds by id. Tests write the implementation's fields directly, so each one builds just the
// state it asks about.
class TableProperties : public qvtest::DatabaseObjects {
 protected:
  void SetUp() override {
    DatabaseObjects::SetUp();
    auto* style = add(new QVDbTableStyle);
    QVDbTableStyleImpl* data = QVDbTableStyleImpl::getImpl(style);
    for (const QVDB::RowType row : kRowTypes) {
      QVCellStyle& cellStyle = data->m_tableRows[static_cast<unsigned>(data->rowIndex(row))];
      // Adding 3 to the row type's own value gives each type a different alignment, so an answer
      // taken from the wrong row type shows.
      cellStyle.m_contentFormat.m_textAlignment = static_cast<QVDB::CellAlignment>(row + 3);
      for (const QVDB::GridLineType line : kLines)
        cellStyle.m_gridLines[QVCellStyle::gridLineIndex(line)].m_color = styleColor(row, line);
    }
    m_style = style;
    // The table reaches its style through this id alone; clearing it is how a later test gets a
    // table whose style does not open.
    impl()->m_tableStyleId = style->objectId();
  }

  QVDbTableImpl* impl() { return QVDbTableImpl::getImpl(&m_table); }
  // A grid of default cells and its counts.
  void grid(unsigned rows, unsigned columns) {
    // The counts and the cells are set separately here and must agree. The content is left alone:
    // tests that ask about it size it themselves, and its size may differ from the grid's.
    impl()->m_numRows = rows;
    impl()->m_numColumns = columns;
    impl()->m_cells.clear();
    for (unsigned r = 0; r < rows; ++r)
      impl()->m_cells.push_back(QVArray<QVInternalCell>(columns, QVInternalCell()));
  }
  // A false argument leaves the key as it is instead of removing it, so a test that goes from one
  // state to another has to reset m_overrides first.
  void suppress(bool title, bool header) {
    if (title)
      impl()->setValue(keys::kTitleSuppressed, true);
    if (header)
      impl()->setValue(keys::kHeaderSuppressed, true);
  }
  QVCmColor edgeColor(unsigned row, unsigned column, QVDB::CellEdgeMask edge) {
    return impl()->gridColor(row, column, edge);
  }

  QVDbTable m_table;
  QVDbTableStyle* m_style = nullptr;
};

TEST_F(TableProperties, RowTypesFollowTheSuppressions) {
  // Suppressed label rows leave no gap: without a title, row 0 is the header and data starts at
  // row 1. No grid is made, as the row type follows from the row number and the suppressions.
  const struct {
    bool title;
    bool header;
    QVDB::RowType types[3];
  } table[] = {
      {false, false, {QVDB::kTitleRow, QVDB::kHeaderRow, QVDB::kDataRow}},
      {true, false, {QVDB::kHeaderRow, QVDB::kDataRow, QVDB::kDataRow}},
      {false, true, {QVDB::kTitleRow, QVDB::kDataRow, QVDB::kDataRow}},
      {true, true, {QVDB::kDataRow, QVDB::kDataRow, QVDB::kDataRow}},
  };
  for (const auto& c : table) {
    // Without this reset the title key of the second case would still be set in the third, which
    // expects a title row.
    impl()->m_overrides = QVOverrideList();
    suppress(c.title, c.header);
    for (unsigned row = 0; row < 3; ++row)
      EXPECT_EQ(impl()->rowType(row), c.types[row]) << c.title << c.header << " row " << row;
  }
}

TEST_F(TableProperties, WithoutOverridesEveryEdgeIsTheStylesLineOfItsRowType) {
  grid(4, 3);
  // With four rows, 0 is the title, 1 the header, 2 and 3 data. Row 2 therefore has the data rows'
  // top line and row 3 their bottom one, and the edge between them is inside from either side. Of
  // the three columns, 0 has the left line, 2 the right, and both sides of column 1 are inside.
  const struct {
    unsigned row;
    unsigned column;
    QVDB::CellEdgeMask edge;
    QVDB::RowType type;
    QVDB::GridLineType line;
  } table[] = {
      {0, 1, QVDB::kTopMask, QVDB::kTitleRow, QVDB::kHorzTop},
      {0, 1, QVDB::kBottomMask, QVDB::kTitleRow, QVDB::kHorzBottom},
      {1, 1, QVDB::kTopMask, QVDB::kHeaderRow, QVDB::kHorzTop},
      {2, 1, QVDB::kTopMask, QVDB::kDataRow, QVDB::kHorzTop},
      {3, 1, QVDB::kTopMask, QVDB::kDataRow, QVDB::kHorzInside},
      {2, 1, QVDB::kBottomMask, QVDB::kDataRow, QVDB::kHorzInside},
      {3, 1, QVDB::kBottomMask, QVDB::kDataRow, QVDB::kHorzBottom},
      {3, 0, QVDB::kLeftMask, QVDB::kDataRow, QVDB::kVertLeft},
      {3, 1, QVDB::kLeftMask, QVDB::kDataRow, QVDB::kVertInside},
      {3, 1, QVDB::kRightMask, QVDB::kDataRow, QVDB::kVertInside},
      {3, 2, QVDB::kRightMask, QVDB::kDataRow, QVDB::kVertRight},
  };
  for (const auto& c : table) {
    // Starting from the unknown type makes a call that never sets its output fail the check below.
    QVDB::RowType type = QVDB::kUnknownRow;
    EXPECT_EQ(impl()->getGridLineType(c.row, c.column, c.edge, type), c.line) << c.row << "," << c.column << " " << c.edge;
    EXPECT_EQ(type, c.type) << c.row << "," << c.column << " " << c.edge;
    EXPECT_EQ(edgeColor(c.row, c.column, c.edge), styleColor(c.type, c.line)) << c.row << "," << c.column;
  }
  for (unsigned row = 0; row < 4; ++row)
    EXPECT_EQ(impl()->alignmentImpl(row, 0), m_style->alignment(impl()->rowType(row))) << row;
}

TEST_F(TableProperties, SuppressedLabelRowsMoveTheFirstDataRow) {
  grid(4, 1);
  QVDB::RowType type = QVDB::kUnknownRow;
  suppress(true, true);
  EXPECT_EQ(impl()->getGridLineType(0, 0, QVDB::kTopMask, type), QVDB::kHorzTop);
  EXPECT_EQ(type, QVDB::kDataRow);
  // Row 1 is now the second data row, so its top lies between two rows of the same type.
  EXPECT_EQ(impl()->getGridLineType(1, 0, QVDB::kTopMask, type), QVDB::kHorzInside);

  // Dropping all overrides brings the header back; with the title alone suppressed, the header is
  // row 0 and data starts at row 1.
  impl()->m_overrides = QVOverrideList();
  suppress(true, false);
  EXPECT_EQ(impl()->getGridLineType(0, 0, QVDB::kTopMask, type), QVDB::kHorzTop);
  EXPECT_EQ(type, QVDB::kHeaderRow);
  EXPECT_EQ(impl()->getGridLineType(1, 0, QVDB::kTopMask, type), QVDB::kHorzTop) << "the first data row";
  EXPECT_EQ(impl()->getGridLineType(2, 0, QVDB::kTopMask, type), QVDB::kHorzInside);
}

TEST_F(TableProperties, AMergesBottomEdgeIsThatOfItsLastRow) {
  grid(6, 2);
  // This merge covers rows 2 and 3 of six, so its bottom edge still has data rows below it. The
  // next one covers rows 4 and 5 and ends at the table's bottom.
  impl()->m_cells[2][0].m_mergedHeight = 2;
  impl()->m_cells[4][1].m_mergedHeight = 2;
  QVDB::RowType type = QVDB::kUnknownRow;
  EXPECT_EQ(impl()->getGridLineType(2, 0, QVDB::kBottomMask, type), QVDB::kHorzInside);
  EXPECT_EQ(type, QVDB::kDataRow);
  EXPECT_EQ(impl()->getGridLineType(4, 1, QVDB::kBottomMask, type), QVDB::kHorzBottom) << "reaches the last row";
  // A title cell spanning into the header row takes the header's bottom.
  impl()->m_cells[0][0].m_mergedHeight = 2;
  // The merge covers rows 0 and 1, so the edge is looked up for row 1. The header is a single row,
  // hence its bottom line and its type, not the title's.
  EXPECT_EQ(impl()->getGridLineType(0, 0, QVDB::kBottomMask, type), QVDB::kHorzBottom);
  EXPECT_EQ(type, QVDB::kHeaderRow);
}

TEST_F(TableProperties, ASharedEdgeIsHeldOnceAndSeenFromBothSides) {
  grid(3, 2);
  // The right edge of cell (2,0) is also the left edge of (2,1). The value goes into the cell it
  // was set on, and the neighbour gets flags that say where to look.
  impl()->setEgdeProperty(2, 0, QVDB::kRightMask, kEdgeColor, indexColor(7));
  const QVInternalCell& left = impl()->m_cells[2][0];
  const QVInternalCell& right = impl()->m_cells[2][1];
  EXPECT_EQ(left.m_edgeFlags, static_cast<std::uint32_t>(QVDB::kRightMask));
  EXPECT_EQ(right.m_edgeFlags & QVDB::kLeftMask, static_cast<std::uint32_t>(QVDB::kLeftMask));
  EXPECT_EQ(right.m_virtualEdgeFlags & QVDB::kLeftMask, QVDB::kLeftMask);
  // The neighbour's flag bit is set for its left edge although it holds no value, so the bit alone
  // does not prove an override. In these keys edge 0 is the top, 1 the right and 3 the left.
  EXPECT_EQ(right.m_flagOverrides, 1u << keys::cellKeyBit(keys::cellEdgeKey(kEdgeColor, 3)));
  EXPECT_FALSE(right.isOverrided(keys::cellEdgeKey(kEdgeColor, 3))) << "the value stays with the first cell";
  EXPECT_EQ(edgeColor(2, 1, QVDB::kLeftMask), indexColor(7));

  // Setting the edge from the other side replaces the value already held by (2,0); a second copy
  // in (2,1) would let the two sides disagree.
  impl()->setEgdeProperty(2, 1, QVDB::kLeftMask, kEdgeColor, indexColor(9));
  QVOverrideValue held;
  ASSERT_TRUE(left.getValue(keys::cellEdgeKey(kEdgeColor, 1), held));
  EXPECT_EQ(std::get<QVCmColor>(held), indexColor(9)) << "set through the neighbour";
  EXPECT_EQ(edgeColor(2, 0, QVDB::kRightMask), indexColor(9));

  // Clearing from the neighbour's side removes the value from the holder too, and the edge falls
  // back to the style's inside line.
  impl()->clearEgdeProperty(2, 1, QVDB::kLeftMask, kEdgeColor);
  EXPECT_FALSE(left.isOverrided(keys::cellEdgeKey(kEdgeColor, 1)));
  EXPECT_EQ(edgeColor(2, 1, QVDB::kLeftMask), styleColor(QVDB::kDataRow, QVDB::kVertInside));

  // The first row has no cell above, the first column none to the left.
  impl()->setEgdeProperty(0, 0, QVDB::kTopMask, kEdgeLineWeight, static_cast<std::int16_t>(50));
  EXPECT_EQ(impl()->gridLineWeight(0, 0, QVDB::kTopMask), static_cast<QVDB::LineWeight>(50));
  EXPECT_EQ(impl()->getAdjoiningCell(0, 0, QVDB::kTopMask), nullptr);
  EXPECT_EQ(impl()->getAdjoiningCell(0, 0, QVDB::kLeftMask), nullptr);
  // A value that is not one of the four edges gives the cell itself, unlike a real edge with no
  // neighbour, which gives null.
  EXPECT_EQ(impl()->getAdjoiningCell(0, 0, static_cast<QVDB::CellEdgeMask>(3)), impl()->getCell(0, 0));
}

TEST_F(TableProperties, AVisibilityStoredAsFalseIsInvisible) {
  grid(3, 1);
  impl()->setValue(keys::kGridVisibilityBase + 6 * 2 + 0, false);
  EXPECT_EQ(impl()->gridVisibility(QVDB::kHorzTop, QVDB::kDataRow), QVDB::kInvisible);
  EXPECT_EQ(impl()->gridVisibility(2, 0, QVDB::kTopMask), QVDB::kInvisible);
  EXPECT_EQ(impl()->gridVisibility(0, 0, QVDB::kTopMask), QVDB::kVisible) << "the title row's is the style's";
  // A cell's own value comes before the style's, which had this edge visible.
  impl()->m_cells[0][0].setValue(keys::cellEdgeKey(kEdgeVisibility, 0), false);
  EXPECT_EQ(impl()->gridVisibility(0, 0, QVDB::kTopMask), QVDB::kInvisible);
  EXPECT_EQ(impl()->gridVisibility(5, 0, QVDB::kTopMask), QVDB::kInvisible) << "outside the grid";
  EXPECT_EQ(impl()->gridLineWeight(5, 0, QVDB::kTopMask), static_cast<QVDB::LineWeight>(-2));
}

TEST_F(TableProperties, AHeaderKeyInvertsTheStyleWhateverItHolds) {
  ASSERT_FALSE(m_style->isHeaderSuppressed());
  EXPECT_FALSE(impl()->isHeaderSuppressed());
  // The key counts by being there, not by its value: false stored over a style that shows the
  // header still suppresses it.
  impl()->setValue(keys::kHeaderSuppressed, false);
  EXPECT_TRUE(impl()->isHeaderSuppressed());
  m_style->suppressHeaderRow(true);
  // Key and style now cancel out; once the key is removed, the style's own answer returns.
  EXPECT_FALSE(impl()->isHeaderSuppressed());
  impl()->removeValue(keys::kHeaderSuppressed);
  EXPECT_TRUE(impl()->isHeaderSuppressed());
}

TEST_F(TableProperties, ACellsTextStyleIsAnOverrideOnlyWhereItDiffersFromItsRow) {
  grid(3, 2);
  // Any id that differs from the row's text style will do here, so another table style's serves.
  const QVDbObjectId own = add(new QVDbTableStyle)->objectId();
  EXPECT_EQ(impl()->setTextStyleImpl(2, 1, own), QVDB::eOk);
  EXPECT_EQ(impl()->textStyleImpl(2, 1), own);
  // Giving the cell the style its row already has succeeds and removes the override instead of
  // storing an equal one.
  EXPECT_EQ(impl()->setTextStyleImpl(2, 1, impl()->textStyleImpl(QVDB::kDataRow)), QVDB::eOk);
  EXPECT_FALSE(impl()->m_cells[2][1].isOverrided(keys::kCellTextStyle));
  // Both refusals follow: a block cell takes no text style, and row 3 lies outside a grid of three
  // rows.
  impl()->m_cells[2][0].m_type = QVDB::kBlockCell;
  EXPECT_EQ(impl()->setTextStyleImpl(2, 0, own), QVDB::eInvalidInput);
  EXPECT_EQ(impl()->setTextStyleImpl(3, 0, own), QVDB::eInvalidInput);
}

TEST_F(TableProperties, MergesOfTheGridAndOfTheContent) {
  grid(3, 4);
  impl()->m_cells[1][1].m_mergedWidth = 2;
  impl()->m_cells[1][1].m_mergedHeight = 2;
  impl()->m_cells[1][2].m_merged = true;
  // The order is first row, last row, first column, last column. The -1 values show up if a bound
  // is not written.
  int bounds[4] = {-1, -1, -1, -1};
  EXPECT_TRUE(impl()->isMergedCellImpl(1, 1, &bounds[0], &bounds[1], &bounds[2], &bounds[3]));
  EXPECT_EQ(std::vector<int>(bounds, bounds + 4), (std::vector<int>{1, 2, 1, 2}));
  EXPECT_TRUE(impl()->isMergedCellImpl(1, 2, &bounds[0], &bounds[1], &bounds[2], &bounds[3]));
  EXPECT_EQ(std::vector<int>(bounds, bounds + 4), (std::vector<int>{1, 2, 1, 2})) << "found leftwards";
  // The covered cell is merged, yet with no bound to fill the answer is false; callers have to
  // pass at least one pointer to learn of it.
  EXPECT_FALSE(impl()->isMergedCellImpl(1, 2, nullptr, nullptr, nullptr, nullptr)) << "nothing asked";
  EXPECT_FALSE(impl()->isMergedCellImpl(1, 3, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(impl()->isMergedCellImpl(7, 0, &bounds[0], nullptr, nullptr, nullptr));

  // From here the merges are the content's, which isMergedCell and getLastNoMergedRow read, while
  // isMergedCellImpl above read the grid's cells.
  QVDbTableContent& content = impl()->m_content;
  ASSERT_EQ(content.setSize(6, 2), QVDB::eOk);
  // A range is top row, left column, bottom row, right column: rows 1 to 2 of column 0, then rows
  // 2 to 4 of column 1. From row 1 the first reaches row 2, where the second starts and carries on
  // to row 4.
  content.merge(QVCellRange{1, 0, 2, 0});
  content.merge(QVCellRange{2, 1, 4, 1});
  EXPECT_EQ(impl()->getLastNoMergedRow(1), 4) << "the second merge starts within the first";
  EXPECT_EQ(impl()->getLastNoMergedRow(2), 4);
  EXPECT_EQ(impl()->getLastNoMergedRow(0), 0);
  EXPECT_EQ(impl()->getLastNoMergedRow(5), 5);
  EXPECT_TRUE(impl()->isMergedCell(2, 0, &bounds[0], &bounds[1], nullptr, nullptr));
  EXPECT_EQ(bounds[0], 1);
  EXPECT_EQ(bounds[1], 2);
  EXPECT_FALSE(impl()->isMergedCell(0, 0, nullptr, nullptr, nullptr, nullptr));

  for (int row = 0; row < 6; ++row)
    content.setRowHeight(row, 1.0 + row);
  // Both ends count, and row r is 1 + r high. A range given backwards sums to zero.
  EXPECT_EQ(impl()->heightRows(1, 3), 2.0 + 3.0 + 4.0);
  EXPECT_EQ(impl()->heightRows(3, 1), 0.0);
  EXPECT_EQ(impl()->heightRows(4, 9), 5.0 + 6.0) << "rows past the content add nothing";
}

TEST_F(TableProperties, AStyleThatDoesNotOpenGivesTheDefaults) {
  // A null id opens no style, so the answers below are the table's built-in ones.
  impl()->m_tableStyleId = QVDbObjectId();
  grid(3, 1);
  EXPECT_EQ(impl()->getTableStyle(), nullptr);
  EXPECT_FALSE(impl()->isTitleSuppressed());
  EXPECT_EQ(impl()->alignment(QVDB::kDataRow), QVDB::kTopLeft);
  EXPECT_EQ(impl()->gridVisibility(2, 0, QVDB::kTopMask), QVDB::kVisible);
  EXPECT_EQ(impl()->horzCellMargin(), 0.06);
  // The table's own override needs no style to take effect.
  impl()->setValue(keys::kHorzCellMargin, 0.25);
  EXPECT_EQ(impl()->horzCellMargin(), 0.25);

  // A table of a drawing without current table style.
  auto* table = add(new QVDbTable);
  EXPECT_EQ(QVDbTableImpl::getImpl(table)->getTableStyle(), nullptr);
  EXPECT_EQ(QVDbTableImpl::getImpl(table)->rowType(0), QVDB::kTitleRow);
}

TEST_F(TableProperties, TheContentAnswersForItsCells) {
  QVDbTableContent& content = impl()->m_content;
  // Only the content is sized and no grid is made, so the answers below cannot come from grid
  // cells.
  ASSERT_EQ(content.setSize(2, 2), QVDB::eOk);
  content.setValue(1, 1, QVValue(L"text"));
  ASSERT_EQ(content.setRotation(1, 1, 0.5), QVDB::eOk);
  ASSERT_EQ(content.setScale(1, 1, 2.0), QVDB::eOk);
  content.merge(QVCellRange{0, 0, 0, 1});
  QVDB::String text;
  EXPECT_EQ(impl()->textString(1, 1, QVValue::kFormatDefault, text), QVDB::eOk);
  EXPECT_EQ(text, QVDB::String(L"text"));
  EXPECT_EQ(impl()->rotation(1, 1), 0.5);
  EXPECT_EQ(impl()->blockRotation(1, 1), 0.5);
  EXPECT_EQ(impl()->blockScale(1, 1), 2.0);
  EXPECT_TRUE(impl()->isFormatEditable(1, 1));
  // Asked at the covered cell (0,1), the range still comes back whole, from its first cell.
  EXPECT_EQ(impl()->getMergeRange(0, 1), (QVCellRange{0, 0, 0, 1}));
  EXPECT_EQ(impl()->m_highlightColors[0].colorMethod(), QVCmEntityColor::kByColor);
}

TEST_F(TableProperties, BreakHeightsOutOfRangeAreZero) {
  // One part is stored, so index 0 is the last valid one and index 1 is just past the end.
  QVBreakHeight part;
  part.m_height = 4.5;
  impl()->m_breakData.m_breakHeights.push_back(part);
  EXPECT_EQ(impl()->breakHeight(0), 4.5);
  EXPECT_EQ(impl()->breakHeight(1), 0.0);
}

}  // namespace
