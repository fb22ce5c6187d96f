// The setters of the table's cell grid: table-wide values against the
// style, cell values against their row type, shared edges, merges, the
// override masks, the grid rebuilt from the content, label row heights,
// and the close of new, loaded and erased tables.
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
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

// Builds a colour from an index alone. Tests give each edge its own index, such as 11 to 14 around
// a merge, so a colour read back tells which edge it came from.
QVCmColor indexColor(short index) {
  QVCmColor color;
  color.setColorIndex(index);
  return color;
}

// Asks the override list itself and drops the value it finds. A margin that the style supplies
// therefore counts as not held, although the table's getter would still return one.
bool holds(const QVOverrideList& list, std::uint32_t key) {
  QVOverrideValue value;
  return list.get(key, value);
}

// Fixture for a table that is a plain member and a style made through add(). Tests write the
// style's fields directly and then call the table's setters, which compare against the style as it
// stands at that moment.
class TableCells : public qvtest::DatabaseObjects {
 protected:
  // The base SetUp comes first because add() belongs to the base. The table and its content each
  // keep a style id of their own, so both are set; with one left null, the grid and the content
  // would resolve their styles differently.
  void SetUp() override {
    DatabaseObjects::SetUp();
    m_style = add(new QVDbTableStyle);
    impl()->m_tableStyleId = m_style->objectId();
    impl()->m_content.setTableStyleId(m_style->objectId());
  }

  QVDbTableImpl* impl() { return QVDbTableImpl::getImpl(&m_table); }
  QVDbTableStyleImpl* style() { return QVDbTableStyleImpl::getImpl(m_style); }
  // Sets the counts before generateLayout(), which builds the cells from them. The content is not
  // sized here. With nothing suppressed, row 0 is the title, row 1 the header and the rows from 2
  // on are data, which decides the style row a cell is compared with.
  void grid(unsigned rows, unsigned columns) {
    impl()->m_numRows = rows;
    impl()->m_numColumns = columns;
    impl()->generateLayout();
  }
  // Dereferences the result of getCell() unchecked, so row and column must lie inside the grid
  // built last.
  QVInternalCell& cell(unsigned row, unsigned column) { return *impl()->getCell(row, column); }
  // A content of that size whose rows have the usual cell styles.
  void content(int rows, int columns) {
    QVDbTableContent& data = impl()->m_content;
    // A failed ASSERT returns from this helper alone; the test that called it runs on with
    // whatever size the content had.
    ASSERT_EQ(data.setSize(rows, columns), QVDB::eOk);
    // Column -1 addresses the row as a whole. content(5, 2), for example, gives one title row, one
    // header row and three data rows.
    for (int r = 0; r < rows; ++r)
      data.setCellStyle(r, -1, r == 0 ? L"_TITLE" : r == 1 ? L"_HEADER" : L"_DATA");
  }

  QVDbTable m_table;
  QVDbTableStyle* m_style = nullptr;
};

// ============================================================ table-wide

TEST_F(TableCells, SuppressionsAreKeptOnlyWhereTheyDepartFromTheStyle) {
  // The cases run on one table without clearing it, so their order matters: the second leaves both
  // keys held, and the third must remove them because the style now suppresses the rows itself.
  const struct {
    bool styled;
    bool asked;
    bool keyHeld;
  } table[] = {{false, false, false}, {false, true, true}, {true, true, false}, {true, false, true}};
  for (const auto& c : table) {
    // The style is changed before the setters run, since they decide against it whether a key is
    // needed.
    style()->m_titleSuppressed = c.styled;
    style()->m_headerSuppressed = c.styled;
    ASSERT_EQ(impl()->suppressTitleRow(c.asked), QVDB::eOk);
    ASSERT_EQ(impl()->suppressHeaderRow(c.asked), QVDB::eOk);
    QVOverrideValue value;
    EXPECT_EQ(impl()->getValue(keys::kTitleSuppressed, value), c.keyHeld) << c.styled << c.asked;
    // The title key holds the value asked for. In the last case the style suppresses the title,
    // the table asks for it to be shown, and the key holds false.
    if (c.keyHeld) {
      EXPECT_EQ(std::get<bool>(value), c.asked);
    }
    EXPECT_EQ(impl()->getValue(keys::kHeaderSuppressed, value), c.keyHeld) << c.styled << c.asked;
    // The header key marks a departure from the style, not the state itself. In the last case the
    // style suppresses, the key holds true, and isHeaderSuppressed() still answers false. Code
    // that reads this key as the state would get that case wrong.
    if (c.keyHeld) {
      EXPECT_TRUE(std::get<bool>(value)) << "the header key always holds true";
    }
    EXPECT_EQ(impl()->isTitleSuppressed(), c.asked);
    EXPECT_EQ(impl()->isHeaderSuppressed(), c.asked);
  }
}

TEST_F(TableCells, MarginsWithinTheToleranceOfTheStyleAreNotKept) {
  // Top stands for the vertical margin and left for the horizontal one. The two values differ, so
  // a setter that compared with the wrong side would show.
  style()->m_tableCellStyle.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginTop)] = 0.5;
  style()->m_tableCellStyle.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginLeft)] = 0.25;
  // The offsets bracket the tolerance: 0.9e-10 from the style counts as equal, 2e-10 does not. The
  // second case leaves both keys held, so the third also checks that going back to the style's
  // value removes them. Zero is a valid margin and is kept like any other departure.
  const struct {
    double vertical;
    double horizontal;
    bool held;
  } table[] = {{0.5 + 0.9e-10, 0.25 - 0.9e-10, false}, {0.5 + 2e-10, 0.25 - 2e-10, true}, {0.5, 0.25, false},
               {0.0, 0.0, true}};
  for (const auto& c : table) {
    ASSERT_EQ(impl()->setVertCellMargin(c.vertical), QVDB::eOk);
    ASSERT_EQ(impl()->setHorzCellMargin(c.horizontal), QVDB::eOk);
    EXPECT_EQ(holds(impl()->m_overrides, keys::kVertCellMargin), c.held) << c.vertical;
    EXPECT_EQ(holds(impl()->m_overrides, keys::kHorzCellMargin), c.held) << c.horizontal;
  }
  // The vertical margin gets a fresh value here, while the horizontal one is still 0.0 from the
  // last case of the loop. Those are the two values expected after the negative margins have been
  // refused.
  ASSERT_EQ(impl()->setVertCellMargin(0.75), QVDB::eOk);
  EXPECT_EQ(impl()->setVertCellMargin(-0.01), QVDB::eInvalidInput);
  EXPECT_EQ(impl()->setHorzCellMargin(-1.0), QVDB::eInvalidInput);
  EXPECT_DOUBLE_EQ(impl()->vertCellMargin(), 0.75) << "a refused margin changes nothing";
  EXPECT_DOUBLE_EQ(impl()->horzCellMargin(), 0.0);
}

TEST_F(TableCells, TheFlowDirectionIsKeptAsAShortWhereItDepartsFromTheStyle) {
  // A direction outside the enumeration is refused before anything is stored, so the override list
  // stays empty.
  EXPECT_EQ(impl()->setFlowDirection(static_cast<QVDB::FlowDirection>(2)), QVDB::eInvalidInput);
  EXPECT_TRUE(impl()->m_overrides.entries().empty());
  ASSERT_EQ(impl()->setFlowDirection(QVDB::kTtoB), QVDB::eOk);
  EXPECT_TRUE(impl()->m_overrides.entries().empty()) << "the style's direction";
  ASSERT_EQ(impl()->setFlowDirection(static_cast<QVDB::FlowDirection>(1)), QVDB::eOk);
  QVOverrideValue value;
  ASSERT_TRUE(impl()->getValue(keys::kFlowDirection, value));
  EXPECT_EQ(std::get<std::int16_t>(value), 1);
  EXPECT_EQ(impl()->flowDirection(), 1);
  // setValue() stores whatever type it is given, and the mismatch shows up in the reader. std::get
  // does not convert, so a double under a key read as a short throws, and so does a short under a
  // key read as a bool.
  impl()->setValue(keys::kFlowDirection, 1.0);
  EXPECT_THROW(impl()->flowDirection(), std::bad_variant_access);
  impl()->setValue(keys::kTitleSuppressed, std::int16_t{1});
  EXPECT_THROW(impl()->isTitleSuppressed(), std::bad_variant_access);
}

// ================================================================= cells

TEST_F(TableCells, CellSettersKeepAKeyOnlyWhereTheRowTypeDiffers) {
  // Row 2 is the data row, row 1 the header and row 0 the title; each setter below is measured
  // against the style row of that type.
  grid(3, 2);
  // A reference into the style, so the alignment set through it is what the table compares with
  // from here on.
  QVCellStyle& data = style()->m_tableRows[static_cast<unsigned>(style()->rowIndex(QVDB::kDataRow))];
  data.m_contentFormat.m_textAlignment = QVDB::kMiddleCenter;
  ASSERT_EQ(impl()->setAlignment(2, 1, QVDB::kMiddleCenter), QVDB::eOk);
  EXPECT_FALSE(cell(2, 1).isOverrided(keys::kCellAlignment));
  ASSERT_EQ(impl()->setAlignment(2, 1, QVDB::kBottomRight), QVDB::eOk);
  QVOverrideValue value;
  ASSERT_TRUE(cell(2, 1).getValue(keys::kCellAlignment, value));
  EXPECT_EQ(std::get<std::int16_t>(value), QVDB::kBottomRight);
  // Setting the row type's own value over an existing override must remove the key. A cell that
  // merely stored an equal value would stop following later changes of the style.
  ASSERT_EQ(impl()->setAlignment(2, 1, QVDB::kMiddleCenter), QVDB::eOk);
  EXPECT_FALSE(cell(2, 1).isOverrided(keys::kCellAlignment)) << "set back, removed";

  ASSERT_EQ(impl()->setContentColor(0, 0, indexColor(3)), QVDB::eOk);
  EXPECT_TRUE(cell(0, 0).isOverrided(keys::kCellContentColor));
  // The value is read from the title row type and handed straight back, so it cannot depart from
  // it and no key may appear.
  ASSERT_EQ(impl()->setBackgroundColorNone(0, 0, impl()->isBackgroundColorNone(QVDB::kTitleRow)), QVDB::eOk);
  EXPECT_FALSE(cell(0, 0).isOverrided(keys::kCellBackgroundFillNone));
  // The height differs from the header's by 5e-11, which is within the tolerance, so no key is
  // kept; 7.0 below departs and is kept.
  ASSERT_EQ(impl()->setTextHeight(1, 0, impl()->textHeight(QVDB::kHeaderRow) + 5e-11), QVDB::eOk);
  EXPECT_FALSE(cell(1, 0).isOverrided(keys::kCellTextHeight));
  ASSERT_EQ(impl()->setTextHeight(1, 0, 7.0), QVDB::eOk);
  EXPECT_TRUE(cell(1, 0).isOverrided(keys::kCellTextHeight));

  // The unary plus turns each lambda into a plain function pointer, which gives the list one
  // element type. The grid is 3 by 2, so row 3 and column 2 are the first indices outside it. The
  // last two calls name an existing cell but pass a type outside the enumeration, and a block
  // scale to a cell that was not made a block cell.
  for (auto call : {+[](QVDbTableImpl* t) { return t->setAlignment(3, 0, QVDB::kTopLeft); },
                    +[](QVDbTableImpl* t) { return t->setContentColor(0, 2, QVCmColor()); },
                    +[](QVDbTableImpl* t) { return t->setBackgroundColor(9, 9, QVCmColor()); },
                    +[](QVDbTableImpl* t) { return t->setGridColor(0, 5, 1, QVCmColor()); },
                    +[](QVDbTableImpl* t) { return t->setCellType(0, 0, static_cast<QVDB::CellType>(3)); },
                    +[](QVDbTableImpl* t) { return t->setBlockScale(0, 0, 2.0); }})
    EXPECT_EQ(call(impl()), QVDB::eInvalidInput);
  EXPECT_EQ(impl()->setValue(7, 7, QVValue(1)), QVDB::eOk) << "a missing cell is no failure here";
}

TEST_F(TableCells, CellTypesAndValues) {
  grid(1, 1);
  // Any non-null id will do here; the change back to a text cell is checked to leave it null.
  cell(0, 0).m_id = m_style->objectId();
  // The cell must become a block cell before the scale and rotation calls, which are refused for
  // other cells. For the same reason the field id is refused while it is one.
  ASSERT_EQ(impl()->setCellType(0, 0, QVDB::kBlockCell), QVDB::eOk);
  EXPECT_TRUE(cell(0, 0).m_autoFit);
  EXPECT_EQ(impl()->setFieldId(0, 0, m_style->objectId()), QVDB::eInvalidInput) << "no text cell";
  ASSERT_EQ(impl()->setBlockScale(0, 0, 2.5), QVDB::eOk);
  ASSERT_EQ(impl()->setBlockRotation(0, 0, 1.25), QVDB::eOk);
  EXPECT_DOUBLE_EQ(cell(0, 0).m_blockScale, 2.5);
  EXPECT_DOUBLE_EQ(cell(0, 0).m_rotation, 1.25);
  ASSERT_EQ(impl()->setCellType(0, 0, QVDB::kTextCell), QVDB::eOk);
  EXPECT_TRUE(cell(0, 0).m_id.isNull()) << "a text cell drops the block";
  // Storing a value also files its data type in the cell's own override list, as a short under
  // kCellDataType.
  ASSERT_EQ(impl()->setValue(0, 0, QVValue(2.5)), QVDB::eOk);
  QVOverrideValue value;
  ASSERT_TRUE(cell(0, 0).getValue(keys::kCellDataType, value));
  EXPECT_EQ(std::get<std::int16_t>(value), QVValue(2.5).dataType());
  EXPECT_EQ(impl()->setBlockTableRecordId(0, 0, QVDbObjectId(), true), QVDB::eInvalidInput);
}

TEST_F(TableCells, EdgeSettersClearWhatTheRowTypesLineGivesAndTakeOnlyTheEdgesAsked) {
  // Row 0 must become a header row, so the title is suppressed below; the remaining rows are data
  // rows, whose lines are all drawn.
  grid(3, 3);
  // Header lines invisible, every other line of the style drawn.
  for (QVCellStyle& row : style()->m_tableRows)
    for (QVTableGridLine& line : row.m_gridLines)
      line.m_visibility = QVDB::kVisible;
  impl()->setValue(keys::kTitleSuppressed, true);
  ASSERT_EQ(impl()->rowType(0), QVDB::kHeaderRow);
  impl()->setValue(keys::kGridVisibilityBase + 6 * 1 + 0, false);

  // The table already makes the header's top line invisible, so asking for the same on the cell
  // leaves no key. In the edge keys, 0 is top, 1 right, 2 bottom and 3 left.
  ASSERT_EQ(impl()->setGridVisibility(0, 1, QVDB::kTopMask, QVDB::kInvisible), QVDB::eOk);
  EXPECT_FALSE(cell(0, 1).isOverrided(keys::cellEdgeKey(kEdgeVisibility, 0))) << "already invisible";
  // The data row's lines are drawn, so hiding this left edge is a departure and is kept. The key
  // holds a bool that means drawn, hence false, and setting the edge visible again clears it.
  ASSERT_EQ(impl()->setGridVisibility(2, 1, QVDB::kLeftMask, QVDB::kInvisible), QVDB::eOk);
  QVOverrideValue value;
  ASSERT_TRUE(cell(2, 1).getValue(keys::cellEdgeKey(kEdgeVisibility, 3), value));
  EXPECT_FALSE(std::get<bool>(value)) << "held as not drawn";
  EXPECT_EQ(impl()->gridVisibility(2, 1, QVDB::kLeftMask), QVDB::kInvisible);
  ASSERT_EQ(impl()->setGridVisibility(2, 1, QVDB::kLeftMask, QVDB::kVisible), QVDB::eOk);
  EXPECT_FALSE(cell(2, 1).isOverrided(keys::cellEdgeKey(kEdgeVisibility, 3)));

  // Top and bottom: 5; bits above 8 are no edges.
  ASSERT_EQ(impl()->setGridColor(1, 1, 5 | 16 | 256, indexColor(4)), QVDB::eOk);
  // The mask was 5 | 16 | 256. Bits 0 and 2 make up the 5 and select the top and bottom edges; the
  // surplus bits are ignored and do not make the call fail.
  for (unsigned e = 0; e < 4; ++e)
    EXPECT_EQ(cell(1, 1).isOverrided(keys::cellEdgeKey(kEdgeColor, e)), e == 0 || e == 2) << e;
  // The top edge of cell (1, 1) and the bottom edge of cell (0, 1) are one line, so asking either
  // cell must give the same colour.
  EXPECT_EQ(impl()->gridColor(0, 1, QVDB::kBottomMask), indexColor(4)) << "the neighbour sees the shared edge";
  ASSERT_EQ(impl()->setGridLineWeight(1, 1, QVDB::kRightMask, QVDB::kLnWt050), QVDB::eOk);
  ASSERT_TRUE(cell(1, 1).getValue(keys::cellEdgeKey(kEdgeLineWeight, 1), value));
  EXPECT_EQ(std::get<std::int16_t>(value), QVDB::kLnWt050);
}

// ================================================================ merges

TEST_F(TableCells, AMergeCoversItsCellsAndCarriesTheOuterEdges) {
  grid(3, 3);
  // Every outer edge of the block a colour of its own, read before the merge.
  impl()->setGridColor(1, 0, QVDB::kTopMask, indexColor(11));
  // The edges are set on different cells of the block: the right one on (1, 1), the bottom one on
  // (2, 0). The merge has to collect them from where they are.
  impl()->setGridColor(1, 0, QVDB::kLeftMask, indexColor(12));
  impl()->setGridColor(1, 1, QVDB::kRightMask, indexColor(13));
  impl()->setGridColor(2, 0, QVDB::kBottomMask, indexColor(14));
  // The arguments are first and last row, then first and last column, both ends included. Rows 1
  // to 2 and columns 0 to 1 make a block of two by two with its origin at (1, 0).
  ASSERT_EQ(impl()->mergeCells(1, 2, 0, 1), QVDB::eOk);
  EXPECT_FALSE(cell(1, 0).m_merged);
  EXPECT_EQ(cell(1, 0).m_mergedHeight, 2u);
  EXPECT_EQ(cell(1, 0).m_mergedWidth, 2u);
  // The origin carries the size and is not itself marked as merged. Covered cells are marked and
  // count as one by one, so the extent is stored in a single place.
  for (const auto& rc : {std::pair{1u, 1u}, std::pair{2u, 0u}, std::pair{2u, 1u}}) {
    EXPECT_TRUE(cell(rc.first, rc.second).m_merged) << rc.first << rc.second;
    EXPECT_EQ(cell(rc.first, rc.second).m_mergedWidth, 1u);
    EXPECT_EQ(cell(rc.first, rc.second).m_mergedHeight, 1u);
  }
  EXPECT_FALSE(cell(1, 2).m_merged);
  // Each edge is asked for at a cell that did not receive the colour itself. The top was set at
  // (1, 0) and is read at (1, 1), so the merge must have spread it along the whole side of the
  // block.
  EXPECT_EQ(impl()->gridColor(1, 1, QVDB::kTopMask), indexColor(11));
  EXPECT_EQ(impl()->gridColor(2, 0, QVDB::kLeftMask), indexColor(12));
  EXPECT_EQ(impl()->gridColor(2, 1, QVDB::kRightMask), indexColor(13));
  EXPECT_EQ(impl()->gridColor(2, 1, QVDB::kBottomMask), indexColor(14));

  // A merge starting in a covered cell does nothing.
  ASSERT_EQ(impl()->mergeCells(2, 2, 1, 2), QVDB::eOk);
  // Cell (2, 1) is covered by the first merge. The call returns eOk, yet no size is changed and
  // (2, 2) stays uncovered.
  EXPECT_EQ(cell(2, 1).m_mergedWidth, 1u);
  EXPECT_FALSE(cell(2, 2).m_merged);
  // Reversed rows, reversed columns, a last row of 3 and a last column of 3 in a grid of three by
  // three.
  const struct {
    unsigned minRow, maxRow, minColumn, maxColumn;
  } refused[] = {{2, 1, 0, 0}, {0, 0, 2, 1}, {0, 3, 0, 0}, {0, 0, 0, 3}};
  for (const auto& c : refused)
    EXPECT_EQ(impl()->mergeCells(c.minRow, c.maxRow, c.minColumn, c.maxColumn), QVDB::eInvalidInput)
        << c.minRow << c.maxRow << c.minColumn << c.maxColumn;
  // A grid shorter than its counts.
  impl()->m_cells[2].resize(1);
  // Row 2 now has one cell while the column count still says 3. The range passes the counts, so
  // the refusal must come from the real length of the row. The grid is left uneven, so this check
  // belongs at the end of the test.
  EXPECT_EQ(impl()->mergeCells(0, 2, 1, 2), QVDB::eInvalidInput);
}

// ================================================================= masks

TEST_F(TableCells, TheMasksFollowTheListsAndKeepWhatTheyDoNotStandFor) {
  grid(3, 2);
  // Stale bits are put in first. One bit is left afterwards, which shows that the mask is built
  // anew from the list and not merely added to.
  impl()->m_tableFlags[0] = 0xFFFF;
  // Four keys from different ranges, one for each of the four table masks. Key 117, for example,
  // ends up as bit 17 of the last mask.
  impl()->setValue(41, indexColor(2));
  impl()->setValue(keys::kHorzCellMargin, 0.1);
  impl()->setValue(75, std::int16_t{9});
  impl()->setValue(117, true);
  cell(1, 1).setValue(145, true);
  cell(1, 1).setValue(keys::kCellDataType, std::int16_t{4});
  // Key 145 is filed as bit 15, an offset of 130. By that offset the data type key 148 would fall
  // on bit 18, so this bit is set beforehand to see that the update neither derives it from the
  // list nor wipes it.
  cell(1, 1).m_flagOverrides = 1u << 18;
  impl()->updateFlagOverrides();
  EXPECT_EQ(impl()->m_tableFlags[0], 1u << 3);
  EXPECT_EQ(impl()->m_tableFlags[1], 1u << 1);
  EXPECT_EQ(impl()->m_tableFlags[2], 1u << 5);
  EXPECT_EQ(impl()->m_tableFlags[3], 1u << 17);
  EXPECT_EQ(cell(1, 1).m_flagOverrides, (1u << 15) | (1u << 18)) << "148 is never filed; bit 18 as read";

  // Edges held by the neighbour are flagged where the neighbour holds them.
  impl()->setGridColor(0, 0, QVDB::kBottomMask, indexColor(6));
  // The flags are zeroed so that adjustCellFlags() has to find the edge again. The bottom of (0,
  // 0) is the top of (1, 0), hence edge 0 in the expected bit.
  cell(1, 0).m_flagOverrides = 0;
  impl()->adjustCellFlags();
  EXPECT_EQ(cell(1, 0).m_flagOverrides, 1u << keys::cellKeyBit(keys::cellEdgeKey(kEdgeColor, 0)));
  // The edge is cleared from the side of (0, 0), although the flag sits on (1, 0). The next
  // adjustment must take the bit away again, not just add bits.
  impl()->clearEgdeProperty(0, 0, QVDB::kBottomMask, kEdgeColor);
  impl()->adjustCellFlags();
  EXPECT_EQ(cell(1, 0).m_flagOverrides, 0u);
}

TEST_F(TableCells, OverridesOfRowsTheTableDoesNotShowAreDropped) {
  // Keys 6, 45 and 105 belong to the title, 7, 46 and 111 to the header, 8 and 117 to the data
  // rows. A suppressed title drops the first group. With two rows and nothing suppressed, both
  // rows are used up by title and header, so the data keys go.
  const struct {
    bool title;
    bool header;
    unsigned rows;
    std::vector<std::uint32_t> kept;
  } table[] = {
      {true, false, 3, {7, 8, 46, 111, 117}},
      {false, true, 3, {6, 8, 45, 105, 117}},
      {true, true, 3, {8, 117}},
      {false, false, 2, {6, 7, 45, 46, 105, 111}},
      {false, false, 3, {6, 7, 8, 45, 46, 105, 111, 117}},
  };
  for (const auto& c : table) {
    // Each case starts from an empty list; otherwise a suppression set in one case would still
    // apply in the next.
    impl()->m_overrides = QVOverrideList();
    grid(c.rows, 1);
    // Every key gets a plain true, whatever type its reader would want. The clean-up goes by the
    // key and does not look at the value.
    for (const std::uint32_t key : {6u, 7u, 8u, 45u, 46u, 105u, 111u, 117u})
      impl()->setValue(key, true);
    if (c.title)
      impl()->setValue(keys::kTitleSuppressed, true);
    if (c.header)
      impl()->setValue(keys::kHeaderSuppressed, true);
    impl()->correctValueOverrides();
    std::vector<std::uint32_t> kept;
    // The suppression keys set by the case itself are filtered out. What is left is compared in
    // order, and the expected lists rise just as the keys were set.
    for (const auto& entry : impl()->m_overrides.entries())
      if (entry.key > keys::kHeaderSuppressed)
        kept.push_back(entry.key);
    EXPECT_EQ(kept, c.kept) << c.title << c.header << c.rows;
  }
}

// ====================================================== blocks in cells

// The drawings below are members: the classes are registered before them.
struct ClassesRegistered {
  ClassesRegistered() { qvtest::registerObjectClasses(); }
};

// Fixture with a database of its own, a block with one constant and two variable attribute
// definitions, and a table added to the same database so that ids resolve between them.
class TableBlockCells : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    QVDbBlockTable* blocks = nullptr;
    ASSERT_EQ(m_db.getBlockTable(blocks, QVDB::kForWrite), QVDB::eOk);
    auto* block = new QVDbBlockTableRecord;
    block->setName(L"TAGS");
    ASSERT_EQ(blocks->add(m_blockId, block), QVDB::eOk);
    // The order fixes the indices the tests use: m_definitions[0] is the constant FIXED, [1] is A
    // and [2] is B. The default texts are made from the tags, such as A-default.
    for (const wchar_t* tag : {L"FIXED", L"A", L"B"}) {
      auto* definition = new QVDbAttributeDefinition;
      definition->setTag(tag);
      definition->setTextString((std::wstring(tag) + L"-default").c_str());
      definition->setConstant(std::wstring(tag) == L"FIXED");
      QVDbObjectId id;
      ASSERT_EQ(block->appendAcDbEntity(id, definition), QVDB::eOk);
      m_definitions.push_back(id);
    }
    m_table = new QVDbTable;
    QVDbObjectId id;
    ASSERT_EQ(m_db.addAcDbObject(id, m_table), QVDB::eOk);
  }
  QVDbTableImpl* impl() { return QVDbTableImpl::getImpl(m_table); }

  // Members are constructed in the order of their declaration, so this one must stay above m_db.
  // SetUp() would be too late, since it runs after the database has been built.
  ClassesRegistered m_registered;
  QVDbDatabase m_db{true, false};
  QVDbObjectId m_blockId;
  std::vector<QVDbObjectId> m_definitions;
  QVDbTable* m_table = nullptr;
};

TEST_F(TableBlockCells, ABlockCellListsTheVariableAttributesOfItsBlock) {
  impl()->m_numRows = 1;
  impl()->m_numColumns = 1;
  impl()->generateLayout();
  ASSERT_EQ(impl()->setCellType(0, 0, QVDB::kBlockCell), QVDB::eOk);
  ASSERT_EQ(impl()->setBlockTableRecordId(0, 0, m_blockId, false), QVDB::eOk);
  // A reference to the live cell, so the checks after setBlockAttributeValue() see the new text
  // without fetching the cell again. It would dangle if the grid were rebuilt in between.
  const QVInternalCell& cell = *impl()->getCell(0, 0);
  EXPECT_EQ(cell.m_id, m_blockId);
  EXPECT_FALSE(cell.m_autoFit);
  ASSERT_EQ(cell.m_blockAttribs.size(), 2u);
  // The index counts all definitions of the block, the constant one included. FIXED takes 0 and is
  // not listed, so the list starts with index 1.
  EXPECT_EQ(cell.m_blockAttribs[0].m_index, 1);
  EXPECT_EQ(cell.m_blockAttribs[1].m_index, 2);
  EXPECT_EQ(cell.m_blockAttribs[1].m_attDefId, m_definitions[2]);
  EXPECT_EQ(cell.m_blockAttribs[0].m_text, QVDB::String(L"A-default"));
  EXPECT_EQ(impl()->setBlockAttributeValue(0, 0, m_definitions[2], L"given"), QVDB::eOk);
  EXPECT_EQ(cell.m_blockAttribs[1].m_text, QVDB::String(L"given"));
  EXPECT_EQ(impl()->setBlockAttributeValue(0, 0, m_definitions[0], L"x"), QVDB::eInvalidInput) << "constant";
}

TEST_F(TableBlockCells, ACoveredBlockCellTakesNoBlockAndTheGridIsFinished) {
  QVDbTableContent& content = impl()->m_content;
  // The content alone is filled here; the grid gets its size and cells from it in
  // setFromContent().
  ASSERT_EQ(content.setSize(2, 2), QVDB::eOk);
  for (int r = 0; r < 2; ++r)
    content.setCellStyle(r, -1, L"_DATA");
  // A block takes the place of a cell's first content.
  for (int c = 0; c < 2; ++c) {
    ASSERT_EQ(content.setValue(0, c, QVValue(L"was a value")), QVDB::eOk);
    ASSERT_EQ(content.setBlockTableRecordId(0, c, m_blockId), QVDB::eOk);
  }
  ASSERT_EQ(content.setBlockAttributeValue(0, 0, m_definitions[1], L"first"), QVDB::eOk);
  ASSERT_EQ(content.setValue(1, 1, QVValue(L"after")), QVDB::eOk);
  // The merge comes after both cells have received the block, so the covered cell (0, 1) still has
  // one in the content when the grid is built.
  ASSERT_EQ(content.merge(QVCellRange{0, 0, 0, 1}), QVDB::eOk);
  ASSERT_EQ(impl()->setFromContent(false), QVDB::eOk);
  const QVInternalCell& origin = *impl()->getCell(0, 0);
  EXPECT_EQ(origin.m_id, m_blockId);
  ASSERT_EQ(origin.m_blockAttribs.size(), 2u);
  EXPECT_EQ(origin.m_blockAttribs[0].m_text, QVDB::String(L"first"));
  // The block is left out for the covered cell without ending the rebuild. Cell (1, 1), which is
  // filled later, would be empty if that cell had stopped the loop.
  const QVInternalCell& covered = *impl()->getCell(0, 1);
  EXPECT_TRUE(covered.m_merged);
  EXPECT_TRUE(covered.m_id.isNull());
  EXPECT_TRUE(covered.m_blockAttribs.empty());
  EXPECT_EQ(impl()->getCell(1, 1)->getText(), QVDB::String(L"after")) << "the cells after it are filled";
}

// ====================================================== from the content

TEST_F(TableCells, TheGridIsRebuiltFromTheContent) {
  content(3, 2);
  QVDbTableContent& data = impl()->m_content;
  data.setValue(2, 1, QVValue(L"x"));
  data.setRowHeight(2, 1.5);
  data.setColumnWidth(1, 4.0);
  QVCmColor none;
  none.setColorMethod(QVCmEntityColor::kNone);
  // The content's colour of none against a row type that is filled.
  QVCellStyle& dataRow = style()->m_tableRows[static_cast<unsigned>(style()->rowIndex(QVDB::kDataRow))];
  // The row type is filled, but its fill colour is none. The content then reports no colour for
  // cell (2, 0) while the table's row type says filled, and the cell needs the fill-none key to
  // express the difference.
  dataRow.m_isFilled = true;
  dataRow.m_fillColor = none;
  ASSERT_EQ(data.backgroundColor(2, 0).colorMethod(), QVCmEntityColor::kNone);
  ASSERT_FALSE(impl()->isBackgroundColorNone(QVDB::kDataRow));
  ASSERT_EQ(impl()->setFromContent(false), QVDB::eOk);
  EXPECT_EQ(impl()->m_numRows, 3u);
  EXPECT_EQ(impl()->m_numColumns, 2u);
  EXPECT_EQ(impl()->m_cells.size(), 3u);
  EXPECT_EQ(impl()->getCell(2, 1)->getText(), QVDB::String(L"x"));
  EXPECT_DOUBLE_EQ(impl()->m_rowHeights[2], 1.5);
  EXPECT_DOUBLE_EQ(impl()->m_columnWidths[1], 4.0);
  // Bit 0x20 is absent because the title row is shown; the test of the row styles below ties that
  // bit to a suppressed title.
  EXPECT_EQ(impl()->m_flagsValue, 6 | 0x10);
  EXPECT_TRUE(impl()->getCell(2, 0)->isOverrided(keys::kCellBackgroundFillNone));
  EXPECT_FALSE(impl()->getCell(2, 0)->isOverrided(keys::kCellBackgroundColor)) << "none is no colour";
  EXPECT_TRUE(impl()->getCell(2, 0)->m_flagOverrides & (1u << 1)) << "the masks are finished";

  // No rows: the grid stays.
  QVDbTable other;
  EXPECT_EQ(QVDbTableImpl::getImpl(&other)->setFromContent(true), QVDB::eOk);
  EXPECT_EQ(QVDbTableImpl::getImpl(&other)->m_cells.size(), 1u);
}

TEST_F(TableCells, TheRowStylesOfTheContentGiveTheSuppressions) {
  // The title is looked for in row 0 and the header in the row after it, or in row 0 if that row
  // is no title. Names are compared with case: _title is neither title nor header, so both count
  // as suppressed even though row 1 is a header.
  const struct {
    const wchar_t* first;
    const wchar_t* second;
    bool title;
    bool header;
  } table[] = {{L"_TITLE", L"_HEADER", false, false},
               {L"_HEADER", L"_DATA", true, false},
               {L"_DATA", L"_DATA", true, true},
               {L"_TITLE", L"_DATA", false, true},
               {L"_title", L"_HEADER", true, true}};
  for (const auto& c : table) {
    // The suppressions found in the previous case are stored as overrides, so the list is emptied
    // before each one.
    impl()->m_overrides = QVOverrideList();
    content(3, 1);
    impl()->m_content.setCellStyle(0, -1, c.first);
    impl()->m_content.setCellStyle(1, -1, c.second);
    ASSERT_EQ(impl()->setFromContent(false), QVDB::eOk);
    EXPECT_EQ(impl()->isTitleSuppressed(), c.title) << std::wstring(c.first) << std::wstring(c.second);
    EXPECT_EQ(impl()->isHeaderSuppressed(), c.header) << std::wstring(c.first) << std::wstring(c.second);
    EXPECT_EQ((impl()->m_flagsValue & 0x20) != 0, c.title);
  }
}

TEST_F(TableCells, TheFirstBreakLimitsTheRowsWithinTheContent) {
  // The limit needs both the option and the firstOnly argument. The last row is included, so 4
  // gives 5 rows, and the result is held between 1 and the 10 rows of the content: 40 gives 10 and
  // -7 gives 1. With 0x7FFFFFFF, adding one before limiting would overflow a 32-bit integer.
  const struct {
    std::uint32_t option;
    bool firstOnly;
    std::int32_t lastRow;
    unsigned rows;
  } table[] = {{1, true, 4, 5},  {0, true, 4, 10},  {1, false, 4, 10}, {1, true, 40, 10},
               {1, true, -7, 1}, {1, true, 0x7FFFFFFF, 10}};
  for (const auto& c : table) {
    content(10, 2);
    impl()->m_breakData.m_option = c.option;
    // Without the clear, the range of the first case would stay at the front of the list and go on
    // setting the limit.
    impl()->m_breakData.m_rowRanges.clear();
    QVBreakRowRange range;
    range.m_endRow = c.lastRow;
    impl()->m_breakData.m_rowRanges.push_back(range);
    ASSERT_EQ(impl()->setFromContent(c.firstOnly), QVDB::eOk) << c.lastRow;
    EXPECT_EQ(impl()->m_numRows, c.rows) << c.option << c.firstOnly << c.lastRow;
    EXPECT_EQ(m_table.numRows(), static_cast<int>(c.rows));
    EXPECT_EQ(impl()->m_cells.size(), c.rows);
  }
  // A merge the cut crosses is not made; the rows above it are.
  content(10, 2);
  // Rows 3 to 5 of column 0 are merged, and the cut after row 4 leaves two of the three. Both
  // remaining cells must be ordinary ones, since a height of 3 would reach past the grid.
  impl()->m_content.merge(QVCellRange{3, 0, 5, 0});
  impl()->m_breakData.m_option = 1;
  // Reuses the one range that the last pass of the loop left in the list.
  impl()->m_breakData.m_rowRanges[0].m_endRow = 4;
  ASSERT_EQ(impl()->setFromContent(true), QVDB::eOk);
  EXPECT_EQ(impl()->getCell(3, 0)->m_mergedHeight, 1u);
  EXPECT_FALSE(impl()->getCell(4, 0)->m_merged);
}

TEST_F(TableCells, LabelRowsRepeatedAtTopAndBottom) {
  content(5, 2);
  QVDbTableContent& data = impl()->m_content;
  for (int r = 0; r < 5; ++r)
    data.setRowHeight(r, 1.0 + r);
  // The rows are now title, header, data, data, header with heights 1 to 5, so there are labels at
  // both ends.
  data.setCellStyle(4, -1, L"_HEADER");
  // Starting from -1 shows that the call really writes zeros when no repeat is asked for.
  double top = -1.0;
  double bottom = -1.0;
  ASSERT_EQ(impl()->heightLabelRows(top, bottom), QVDB::eOk);
  EXPECT_EQ(top, 0.0) << "no repeat asked";
  EXPECT_EQ(bottom, 0.0);
  impl()->m_breakData.m_option = QVDB::kTableBreakRepeatTopLabels | QVDB::kTableBreakRepeatBottomLabels;
  ASSERT_EQ(impl()->heightLabelRows(top, bottom), QVDB::eOk);
  // Rows 0 and 1 are labels and row 2 ends the run, which gives 1 + 2. From the bottom, row 4
  // alone counts and gives 5.
  EXPECT_DOUBLE_EQ(top, 1.0 + 2.0);
  EXPECT_DOUBLE_EQ(bottom, 5.0);
  // A header merged down into a data row is no label row.
  data.merge(QVCellRange{1, 1, 2, 1});
  EXPECT_FALSE(impl()->isLabelRow(1));
  EXPECT_TRUE(impl()->isLabelRow(0));
  ASSERT_EQ(impl()->heightLabelRows(top, bottom), QVDB::eOk);
  // Row 1 no longer counts as a label, so the run from the top ends after the title.
  EXPECT_DOUBLE_EQ(top, 1.0);
  // Every row a label row: both sums take them all.
  for (int r = 0; r < 5; ++r)
    data.setCellStyle(r, -1, L"_TITLE");
  // The merge of rows 1 and 2 now joins two label rows and no longer disqualifies row 1. Neither
  // run meets a data row, so each sums 1 + 2 + 3 + 4 + 5.
  ASSERT_EQ(impl()->heightLabelRows(top, bottom), QVDB::eOk);
  EXPECT_DOUBLE_EQ(top, 15.0);
  EXPECT_DOUBLE_EQ(bottom, 15.0);
}

// ================================================================ closing

class TableClose : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. On failure the
  // table is still returned, but its id may not resolve.
  QVDbTable* addTable() {
    auto* table = new QVDbTable;
    QVDbObjectId id;
    EXPECT_EQ(m_db.addAcDbObject(id, table), QVDB::eOk);
    return table;
  }
  static QVDbTableImpl* impl(QVDbTable* table) { return QVDbTableImpl::getImpl(table); }

  ClassesRegistered m_registered;
  QVDbDatabase m_db{true, false};
};

TEST_F(TableClose, ANewTableTakesTheDefaultStyleJoinsItAndGetsItsRowStyles) {
  const QVDbObjectId styleId = m_db.tablestyle();
  auto* style = styleId.openObject<QVDbTableStyle>(QVDB::kForRead);
  ASSERT_NE(style, nullptr);
  // The style's modified flag is cleared so that finding it set after the close proves that
  // joining the style marked it.
  QVDbObjectImpl::getImpl(style)->setModified(false);
  QVDbTable* table = addTable();
  QVDbTableContent& content = impl(table)->m_content;
  ASSERT_EQ(content.setSize(3, 2), QVDB::eOk);
  // The grid is given the size of the content by hand, because the row styles and the title merge
  // need rows on both sides.
  impl(table)->m_numRows = 3;
  impl(table)->m_numColumns = 2;
  impl(table)->generateLayout();
  ASSERT_TRUE(table->isNewObject());
  // One close does all that is checked below: it takes the database's default style, registers the
  // table as a reactor of it, names the row styles and merges the title across both columns.
  ASSERT_EQ(table->subClose(), QVDB::eOk);
  EXPECT_EQ(table->tableStyle(), styleId);
  EXPECT_EQ(content.tableStyleId(), styleId);
  EXPECT_TRUE(style->hasPersistentReactor(table->objectId()));
  EXPECT_TRUE(QVDbObjectImpl::getImpl(style)->flag(QVDbObjectImpl::kModified));
  EXPECT_EQ(table->cellStyle(0, -1), QVDB::String(L"_TITLE"));
  EXPECT_EQ(table->cellStyle(1, -1), QVDB::String(L"_HEADER"));
  EXPECT_EQ(table->cellStyle(2, -1), QVDB::String(L"_DATA"));
  EXPECT_EQ(impl(table)->getCell(0, 0)->m_mergedWidth, 2u) << "the title row is merged";
  EXPECT_EQ(impl(table)->m_stateFlags & QVDbTableImpl::kNewTable, 0);
  // Closed with its content set, the table is made as a changed one is.
  EXPECT_FALSE(impl(table)->blockRecordId().isNull());
}

TEST_F(TableClose, ATitleWithContentBesideItIsNotMerged) {
  QVDbTable* table = addTable();
  QVDbTableContent& content = impl(table)->m_content;
  // Row styles are held by the style's ids.
  content.setTableStyleId(m_db.tablestyle());
  ASSERT_EQ(content.setSize(2, 2), QVDB::eOk);
  // The value sits in the second column of the title row, where a merge would cover it; the origin
  // therefore keeps a width of 1.
  content.setValue(0, 1, QVValue(L"kept apart"));
  // By position row 1 would become the header. The style given here has to survive the close,
  // which fills in only rows without one.
  content.setCellStyle(1, -1, L"_DATA");
  impl(table)->m_numRows = 2;
  impl(table)->m_numColumns = 2;
  impl(table)->generateLayout();
  ASSERT_EQ(table->subClose(), QVDB::eOk);
  EXPECT_EQ(impl(table)->getCell(0, 0)->m_mergedWidth, 1u);
  EXPECT_EQ(table->cellStyle(1, -1), QVDB::String(L"_DATA")) << "a row style given stays";
}

TEST_F(TableClose, ALoadedTableRebuildsOnlyWhenOpenForWriteAndGraphicallyModified) {
  // Both flags are needed for a rebuild; each of the other two cases lacks one of them.
  const struct {
    bool forWrite;
    bool graphics;
    bool rebuilt;
  } table[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const auto& c : table) {
    QVDbTable* t = addTable();
    QVDbTableImpl* data = impl(t);
    // With the new-object flag and the table's state flags cleared, the close treats the table as
    // one read from a drawing and skips the steps for new tables.
    data->setFlag(QVDbObjectImpl::kNewObject, false);
    data->m_stateFlags = 0;
    ASSERT_EQ(data->m_content.setSize(6, 2), QVDB::eOk);
    data->m_breakData.m_option = 1;
    QVBreakRowRange range;
    // A last row of 2 lets rows 0 to 2 through, hence 3 of the 6 rows in a rebuilt grid. A table
    // that is not rebuilt keeps its count of 0, whatever its content holds.
    range.m_endRow = 2;
    data->m_breakData.m_rowRanges.push_back(range);
    data->setFlag(QVDbObjectImpl::kOpenForWrite, c.forWrite);
    data->setFlag(QVDbObjectImpl::kGraphicsModified, c.graphics);
    ASSERT_EQ(t->subClose(), QVDB::eOk);
    EXPECT_EQ(data->blockRecordId().isNull(), !c.rebuilt) << c.forWrite << c.graphics;
    EXPECT_EQ(data->m_numRows, c.rebuilt ? 3u : 0u) << "the grid ends with the first break";
    if (c.rebuilt) {
      // The rebuild clears the flag it was triggered by, so another close without changes would
      // not repeat the work.
      EXPECT_FALSE(data->flag(QVDbObjectImpl::kGraphicsModified));
    }
  }
}

TEST_F(TableClose, AnErasedTableLeavesItsStyle) {
  QVDbTable* table = addTable();
  // The first close makes the table a reactor of its style. Without it the check at the end would
  // pass for a table that had not joined at all.
  ASSERT_EQ(table->subClose(), QVDB::eOk);
  auto* style = table->tableStyle().openObject<QVDbTableStyle>(QVDB::kForRead);
  ASSERT_NE(style, nullptr);
  ASSERT_TRUE(style->hasPersistentReactor(table->objectId()));
  impl(table)->setFlag(QVDbObjectImpl::kNewObject, false);
  impl(table)->setErased(true);
  // Opened while it was not erased.
  impl(table)->setFlag(QVDbObjectImpl::kEraseStatusToggled, false);
  // The answer is true although the flag was just set to false: it depends on the erased state as
  // well, not on the flag alone.
  ASSERT_TRUE(impl(table)->isEraseStatusToggled());
  // Joining marked the style as modified, so the flag is cleared again to see that leaving marks
  // it too.
  QVDbObjectImpl::getImpl(style)->setModified(false);
  ASSERT_EQ(table->subClose(), QVDB::eOk);
  EXPECT_FALSE(style->hasPersistentReactor(table->objectId()));
  EXPECT_TRUE(QVDbObjectImpl::getImpl(style)->flag(QVDbObjectImpl::kModified));
}

}  // namespace
