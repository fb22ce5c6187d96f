// The table's block: cells measured with a fixed text measure, rows and
// columns grown to fit, the grid joined into lines, and the generated
// entities stored over those of the previous generation.
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Ge/GeExtents3d.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Entity/EntityContainer.h"
#include "Table/DbFormattedTableDataImpl.h"
#include "Table/DbTableImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A text is as wide as half its height per character, on one line unless
// the width it is given is smaller; each further line adds one height.
void fixedMeasure(QVDbMText& text, double& width, double& height) {
  // For 20 characters at height 0.5 the natural width is 5. In a box of 4, 5 / 4 rounds up to 2
  // lines, giving a width of 4 and a height of 1. A box of 0 sets no limit: the text stays on one
  // line, 5 wide and 0.5 high. The tests' expected sizes rest on this arithmetic instead of on
  // installed fonts.
  const double h = text.textHeight();
  const double natural = 0.5 * h * static_cast<double>(text.contents().length());
  const double box = text.width();
  const double lines = box > 0.0 && natural > box ? std::ceil(natural / box) : 1.0;
  width = box > 0.0 ? std::min(natural, box) : natural;
  height = lines * h;
}

// The measure is a static shared by all tables, so it has to be put back for the tests that
// follow. The destructor sets the font engine's measure, not the one found before, so guards are
// not to be nested.
struct MeasureGuard {
  MeasureGuard() { QVDbTableImpl::s_textMeasure = &fixedMeasure; }
  ~MeasureGuard() { QVDbTableImpl::s_textMeasure = &QVDbTableImpl::fontEngineMeasure; }
};

// Registers in a constructor so that a fixture can place it as a member ahead of its database.
struct ClassesRegistered {
  ClassesRegistered() { qvtest::registerObjectClasses(); }
};

QVCmColor indexColor(short index) {
  QVCmColor color;
  color.setColorIndex(index);
  return color;
}

// The color that stands for no fill: a cell that carries it gets no solid when the block is
// generated.
QVCmColor noColor() {
  QVCmColor color;
  color.setColorMethod(static_cast<QVCmEntityColor::ColorMethod>(200));
  return color;
}

// The usual course of a test is make(), then changes through content(), then generate(), then a
// look at the block through entities() or all(). Tests of the sizing steps call the single calc
// methods instead and free the entities those return.
class TableBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    // Added to the database right away and never deleted by the fixture; m_table is only a
    // borrowed pointer.
    m_table = new QVDbTable;
    QVDbObjectId id;
    ASSERT_EQ(m_db.addAcDbObject(id, m_table), QVDB::eOk);
  }

  QVDbTableImpl* impl() { return QVDbTableImpl::getImpl(m_table); }
  // The member itself, not a copy: what a test sets here is what the next generation reads.
  QVDbTableContent& content() { return impl()->m_content; }

  // Rows of height 1 and columns of width 4 with the usual row styles, no
  // fill, the database's table style.
  void make(int rows, int columns) {
    QVDbTableContent& data = content();
    // The generation needs a style: a new table without one is left without a block.
    data.setTableStyleId(m_db.tablestyle());
    ASSERT_EQ(data.setSize(rows, columns), QVDB::eOk);
    for (int r = 0; r < rows; ++r) {
      // Column -1 addresses the row as a whole. With 4 rows, row 0 is the title, row 1 the header,
      // rows 2 and 3 data, which is why most tests put their content in row 2.
      data.setCellStyle(r, -1, r == 0 ? L"_TITLE" : r == 1 ? L"_HEADER" : L"_DATA");
      data.setRowHeight(r, 1.0);
    }
    for (int c = 0; c < columns; ++c)
      data.setColumnWidth(c, 4.0);
    // Set on each cell itself, so that the only solids in a test are those it asks for.
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        data.setBackgroundColor(r, c, noColor());
    // From here on the table counts as a loaded one, not as one just created.
    impl()->setFlag(QVDbObjectImpl::kNewObject, false);
  }

  QVDB::ErrorStatus generate() { return impl()->recomputeTableBlock(true); }

  // The content has no setter for the layout: the cell's own format.
  void setLayout(QVDB::CellContentLayout layout) {
    // Always the cell (2, 0), so the table needs at least three rows before this is called.
    QVCellData* cell = QVDbFormattedTableDataImpl::getImpl(&content())->getCellData(2, 0);
    ASSERT_NE(cell, nullptr);
    cell->m_format.m_contentLayout = layout;
    // Marks the layout as the cell's own; the value alone would not say that it overrides the
    // style.
    cell->m_format.m_cellOverrides |= QVDB::kCellPropContentLayout;
  }

  // Looked up on each call, since the id is null until the first generation has made a block.
  QVDbBlockTableRecord* block() { return impl()->blockRecordId().openObject<QVDbBlockTableRecord>(); }

  // In the block's own order, which several tests rely on when they take the first line or the
  // second solid. Without a block the list is empty.
  std::vector<QVDbEntity*> entities() {
    std::vector<QVDbEntity*> out;
    QVDbBlockTableRecord* record = block();
    if (record == nullptr)
      return out;
    QVDbBlockTableRecordIterator* raw = nullptr;
    record->newIterator(raw, true, true);
    std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
    for (; it && !it->done(); it->step(true, true)) {
      QVDbEntity* entity = nullptr;
      it->getEntity(entity);
      out.push_back(entity);
    }
    return out;
  }

  // Keeps the order of entities(). The cast also accepts classes derived from T.
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    for (QVDbEntity* entity : entities())
      if (auto* typed = dynamic_cast<T*>(entity))
        out.push_back(typed);
    return out;
  }

  // The order of these members matters: the measure and the classes are in place before the
  // database is built, and as destruction runs backwards, the database is gone before the measure
  // is put back.
  MeasureGuard m_measure;
  ClassesRegistered m_registered;
  QVDbDatabase m_db{true, false};
  QVDbTable* m_table = nullptr;
};

// For points that went through a few additions, where exact equality could fail on rounding.
bool near(const QVGePoint3d& a, const QVGePoint3d& b) { return a.distanceTo(b) <= 1e-9; }

// ============================================================= sizing

TEST_F(TableBlock, EmptyCellsNeedFourThirdsOfTheTextHeightAcrossOrAlongTheirTurn) {
  // Text height 0.18 gives 0.18 + 0.12 = 0.30 across and 0.24 + 0.12 = 0.36 along. A quarter turn
  // either way exchanges the two: 0.36 wide and 0.30 high.
  const struct {
    double rotation;
    double width;
    double height;
  } cases[] = {
      {0.0, 0.18 + 2 * 0.06, 0.18 * 4 / 3 + 2 * 0.06},
      {kPi / 2, 0.18 * 4 / 3 + 2 * 0.06, 0.18 + 2 * 0.06},
      {3 * kPi / 2, 0.18 * 4 / 3 + 2 * 0.06, 0.18 + 2 * 0.06},
  };
  make(3, 1);
  for (const auto& c : cases) {
    content().setRotation(2, 0, c.rotation);
    content().setTextHeight(2, 0, 0.18);
    // Only the top and left margins are set, yet the expected sizes count each of them twice, once
    // for either side.
    content().setMargin(2, 0, QVDB::kCellMarginTop, 0.06);
    content().setMargin(2, 0, QVDB::kCellMarginLeft, 0.06);
    QVCellCalcCache element;
    ASSERT_EQ(impl()->calcTextCell(2, 0, 4.0, 1.0, &element, -1), QVDB::eOk);
    // An empty cell has nothing to draw, but still reports a size, so its row and column keep room
    // for a line of text.
    EXPECT_FALSE(element.m_valid);
    EXPECT_EQ(element.m_entity, nullptr);
    EXPECT_NEAR(element.m_width, c.width, 1e-12) << c.rotation;
    EXPECT_NEAR(element.m_height, c.height, 1e-12) << c.rotation;
  }
}

TEST_F(TableBlock, ALongTextGrowsItsRowToTheMeasuredHeightAndKeepsItsColumn) {
  make(3, 1);
  content().setTextHeight(2, 0, 0.5);
  // 20 characters: 5 units wide at height 0.5, two lines in a column of 4.
  content().setValue(2, 0, QVValue(L"abcdefghijklmnopqrst"));
  // Indexed by row, then column. The entities in it belong to the caller until a generation stores
  // them in a block.
  QVCellCalcRows cache;
  ASSERT_EQ(impl()->calcCells(cache), QVDB::eOk);
  const QVCellCalcCache& element = cache[2][0];
  ASSERT_TRUE(element.m_valid);
  auto* text = dynamic_cast<QVDbMText*>(element.m_entity);
  ASSERT_NE(text, nullptr);
  EXPECT_DOUBLE_EQ(element.m_height, 1.0);
  EXPECT_DOUBLE_EQ(element.m_width, 4.0);
  EXPECT_DOUBLE_EQ(text->width(), 4.1) << "the actual width and a tenth";
  // Lowered only after the measuring, so that the adjustment finds a row of 0.25 for a text 1.0
  // high and has to grow it.
  content().setRowHeight(2, 0.25);
  EXPECT_TRUE(impl()->adjustRowColumnSize(cache));
  EXPECT_DOUBLE_EQ(content().rowHeight(2), 1.0) << "no margins added";
  // The measured width is 4, just the width of the column, so there is nothing to widen.
  EXPECT_DOUBLE_EQ(content().columnWidth(0), 4.0);
  // No block takes these entities over in this test, so they are released here.
  for (auto& row : cache)
    for (QVCellCalcCache& e : row)
      QVDbTableImpl::freeEntity(e.m_entity);
}

TEST_F(TableBlock, GrowthIsSpreadOverTheMergedRowsAndColumns) {
  make(4, 3);
  // A range is given as top row, left column, bottom row, right column: here rows 1 to 3 of column
  // 0.
  ASSERT_EQ(content().merge(QVCellRange{1, 0, 3, 0}), QVDB::eOk);
  ASSERT_EQ(content().merge(QVCellRange{0, 1, 0, 2}), QVDB::eOk);
  // Filled by hand instead of by calcCells: only the two merged cells ask for room, the other
  // elements stay as constructed and must not cause growth.
  QVCellCalcRows cache(4, QVArray<QVCellCalcCache>(3, QVCellCalcCache()));
  cache[1][0].m_height = 6.0;  // three rows of 1 need 3 more
  cache[0][1].m_width = 10.0;  // two columns of 4 need 2 more
  EXPECT_TRUE(impl()->adjustRowColumnSize(cache));
  // The missing 3 is shared by three rows, 1 each, so 1 becomes 2. The missing 2 is shared by two
  // columns, so 4 becomes 5. Row 0 and column 0 lie outside the merged ranges and keep their
  // sizes.
  for (int r = 1; r <= 3; ++r)
    EXPECT_DOUBLE_EQ(content().rowHeight(r), 2.0) << r;
  EXPECT_DOUBLE_EQ(content().rowHeight(0), 1.0);
  EXPECT_DOUBLE_EQ(content().columnWidth(1), 5.0);
  EXPECT_DOUBLE_EQ(content().columnWidth(2), 5.0);
  EXPECT_DOUBLE_EQ(content().columnWidth(0), 4.0);
  EXPECT_FALSE(impl()->adjustRowColumnSize(cache)) << "nothing more to grow";
}

TEST_F(TableBlock, AnInnerMergedCellHasAZeroSizeElement) {
  make(3, 2);
  ASSERT_EQ(content().merge(QVCellRange{2, 0, 2, 1}), QVDB::eOk);
  // Set after the merge on a cell the range covers: the text is there in the content, but must not
  // be measured.
  content().setValue(2, 1, QVValue(L"hidden"));
  QVCellCalcRows cache;
  ASSERT_EQ(impl()->calcCells(cache), QVDB::eOk);
  EXPECT_FALSE(cache[2][1].m_valid);
  EXPECT_EQ(cache[2][1].m_entity, nullptr);
  EXPECT_EQ(cache[2][1].m_width, 0.0);
  EXPECT_EQ(cache[2][1].m_height, 0.0);
  // The first cell of the range tells its width of 2 columns, and a covered cell tells 0, by which
  // the two can be told apart.
  EXPECT_EQ(impl()->mergedWidth(2, 0), 2u);
  EXPECT_EQ(impl()->mergedWidth(2, 1), 0u);
  EXPECT_TRUE(impl()->mergedFlag(2, 1));
}

TEST_F(TableBlock, TheInsertPointFollowsTheNineAlignmentsInBothFlows) {
  make(3, 1);
  for (const QVDB::CellMargin m : {QVDB::kCellMarginTop, QVDB::kCellMarginLeft, QVDB::kCellMarginBottom,
                                   QVDB::kCellMarginRight})
    content().setMargin(2, 0, m, 0.1);
  // Content extents 2 x 1 from (1, 1); the cell 10 x 4.
  const QVGePoint3d lo(1, 1, 0);
  const QVGePoint3d hi(3, 2, 0);
  // The result is the shift that carries the extents into place. Left: 0.1 - 1 = -0.9. Center: (10
  // - 2) / 2 - 1 = 3. Right: 10 - 0.1 - 3 = 6.9. Flowing down, the cell spans y 0 to -4, so the
  // middle 1.5 moves to -2 by -3.5; flowing up it spans 0 to 4, and the middle moves to 2 by 0.5.
  const struct {
    QVDB::CellAlignment alignment;
    double x;
    double yDown;
    double yUp;
  } cases[] = {
      {QVDB::kTopLeft, 0.1 - 1, -2 - 0.1, 4 - 2.1},      {QVDB::kTopCenter, 4 - 1, -2.1, 1.9},
      {QVDB::kTopRight, 10 - 3 - 0.1, -2.1, 1.9},        {QVDB::kMiddleLeft, -0.9, -(2 + 1.5), 1.5 - 1},
      {QVDB::kMiddleCenter, 3, -3.5, 0.5},               {QVDB::kMiddleRight, 6.9, -3.5, 0.5},
      {QVDB::kBottomLeft, -0.9, 0.1 - (1 + 4), 0.1 - 1}, {QVDB::kBottomCenter, 3, -4.9, -0.9},
      {QVDB::kBottomRight, 6.9, -4.9, -0.9},
  };
  for (const auto& c : cases) {
    content().setAlignment(2, 0, c.alignment);
    // The flow changes y only; x has to be the same in both.
    for (const bool up : {false, true}) {
      impl()->setFlowDirection(up ? QVDB::kBtoT : QVDB::kTtoB);
      const QVGePoint3d p = impl()->getInsertPoint(2, 0, 10.0, 4.0, lo, hi);
      EXPECT_NEAR(p.x, c.x, 1e-12) << c.alignment << up;
      EXPECT_NEAR(p.y, up ? c.yUp : c.yDown, 1e-12) << c.alignment << up;
      EXPECT_EQ(p.z, 0.0);
    }
  }
}

// Adds a small block named BOX to the database, for cells that show a block instead of a text.
class TableBlockCell : public TableBlock {
 protected:
  void SetUp() override {
    // googletest calls only the most derived SetUp, so the base has to be called by hand to get
    // the table.
    TableBlock::SetUp();
    QVDbBlockTable* blocks = nullptr;
    ASSERT_EQ(m_db.getBlockTable(blocks, QVDB::kForWrite), QVDB::eOk);
    auto* record = new QVDbBlockTableRecord;
    record->setName(L"BOX");
    // The record joins the block table before it gets its lines, so that the lines become objects
    // of the database with ids of their own.
    ASSERT_EQ(blocks->add(m_blockId, record), QVDB::eOk);
    // A 2 x 1 box.
    for (const auto& [a, b] : {std::pair{QVGePoint3d(0, 0, 0), QVGePoint3d(2, 0, 0)},
                               std::pair{QVGePoint3d(2, 0, 0), QVGePoint3d(2, 1, 0)}}) {
      QVDbObjectId id;
      ASSERT_EQ(record->appendAcDbEntity(id, new QVDbLine(a, b)), QVDB::eOk);
    }
  }
  QVDbObjectId m_blockId;
};

// The same cell is calculated twice, first with the scale fitted to the cell, then with a fixed
// scale of 2.
TEST_F(TableBlockCell, AnAutoScaledBlockFitsBySmallerFactorAndKeepsTheEmptyCellSize) {
  make(3, 1);
  // A block takes the place of the cell's first content.
  ASSERT_EQ(content().setValue(2, 0, QVValue(L"x")), QVDB::eOk);
  ASSERT_EQ(content().setBlockTableRecordId(2, 0, m_blockId), QVDB::eOk);
  content().setAutoScale(2, 0, 0, true);
  // An auto-scaled block reports the size of an empty cell, which is derived from this text
  // height.
  content().setTextHeight(2, 0, 0, 0.18);
  for (const QVDB::CellMargin m : {QVDB::kCellMarginTop, QVDB::kCellMarginLeft})
    content().setMargin(2, 0, m, 0.1);
  QVCellCalcCache element;
  ASSERT_EQ(impl()->calcBlockCell(2, 0, 4.0, 1.2, &element, -1), QVDB::eOk);
  ASSERT_TRUE(element.m_valid);
  // (4 - 0.2) / 2 = 1.9 across, (1.2 - 0.2) / 1 = 1 along: 1.
  EXPECT_DOUBLE_EQ(element.m_scale, 1.0);
  EXPECT_DOUBLE_EQ(content().scale(2, 0, 0), 1.0) << "written back";
  // 0.38 by 0.44, although the block is drawn 2 by 1. A block that follows the cell must not ask
  // the cell to grow, or each would enlarge the other.
  EXPECT_NEAR(element.m_width, 0.18 + 0.2, 1e-12);
  EXPECT_NEAR(element.m_height, 0.18 * 4 / 3 + 0.2, 1e-12);
  QVDbTableImpl::freeEntity(element.m_entity);

  content().setAutoScale(2, 0, 0, false);
  content().setScale(2, 0, 0, 2.0);
  QVCellCalcCache fixed;
  ASSERT_EQ(impl()->calcBlockCell(2, 0, 4.0, 1.2, &fixed, -1), QVDB::eOk);
  // With a fixed scale the cell has to follow the block: 2 x 2 + 0.2 = 4.2 across and 1 x 2 + 0.2
  // = 2.2 along, both more than the 4 by 1.2 offered.
  EXPECT_NEAR(fixed.m_width, 4 + 0.2, 1e-12) << "the scaled block and the margins";
  EXPECT_NEAR(fixed.m_height, 2 + 0.2, 1e-12);
  QVDbTableImpl::freeEntity(fixed.m_entity);
}

TEST_F(TableBlockCell, ABlockCellIsStoredAsAReferenceAtItsInsertPoint) {
  make(3, 1);
  // A block takes the place of the cell's first content.
  ASSERT_EQ(content().setValue(2, 0, QVValue(L"x")), QVDB::eOk);
  ASSERT_EQ(content().setBlockTableRecordId(2, 0, m_blockId), QVDB::eOk);
  content().setAutoScale(2, 0, 0, false);
  content().setScale(2, 0, 0, 1.0);
  content().setAlignment(2, 0, QVDB::kTopLeft);
  ASSERT_EQ(generate(), QVDB::eOk);
  const auto references = all<QVDbBlockReference>();
  ASSERT_EQ(references.size(), 1u);
  // A single content is referred to directly, without the nested block that a cell of several
  // contents gets.
  EXPECT_EQ(references[0]->blockTableRecord(), m_blockId);
}

// Two texts of two characters (0.18 wide and high) in a cell of 4 x 1 with
// margins 0.1, horizontal spacing 0.2 and vertical spacing 0.3.
TEST_F(TableBlock, SeveralContentsArePlacedByTheCellsLayout) {
  // The first text stays at the origin. Flow places the second at 0.18 + 0.3 = 0.48, taking the
  // vertical spacing across as well; the horizontal stack takes the horizontal spacing, 0.38; the
  // vertical stack goes down by 0.48.
  const struct {
    QVDB::CellContentLayout layout;
    QVGePoint3d second;
  } cases[] = {
      {QVDB::kCellContentLayoutFlow, QVGePoint3d(0.18 + 0.3, 0.18, 0)},
      {QVDB::kCellContentLayoutStackedHorizontal, QVGePoint3d(0.18 + 0.2, 0.18, 0)},
      {QVDB::kCellContentLayoutStackedVertical, QVGePoint3d(0, -(0.18 + 0.3), 0)},
  };
  make(3, 1);
  for (const QVDB::CellMargin m : {QVDB::kCellMarginTop, QVDB::kCellMarginLeft, QVDB::kCellMarginBottom,
                                   QVDB::kCellMarginRight})
    content().setMargin(2, 0, m, 0.1);
  content().setMargin(2, 0, QVDB::kCellMarginHorzSpacing, 0.2);
  content().setMargin(2, 0, QVDB::kCellMarginVertSpacing, 0.3);
  content().setAlignment(2, 0, QVDB::kTopLeft);
  content().setValue(2, 0, QVValue(L"ab"));
  // Returns the index of the new content. The cell already holds content 0, so the appended one is
  // 1.
  ASSERT_EQ(content().createContent(2, 0, -1), 1);
  content().setValue(2, 0, 1, QVValue(L"cd"));
  // Each content has a text height of its own besides the cell's, so both are set to the same
  // value.
  for (int k = 0; k < 2; ++k)
    content().setTextHeight(2, 0, k, 0.18);
  content().setTextHeight(2, 0, 0.18);
  for (const auto& c : cases) {
    setLayout(c.layout);
    // New for each layout, so no position of the previous one is left in the arrays.
    QVCellCalcCache element;
    QVArray<QVCellCalcCache> positions;
    ASSERT_EQ(impl()->calcMultipleContentCell(2, 0, 4.0, 1.0, &element, &positions), QVDB::eOk);
    ASSERT_TRUE(element.m_valid);
    EXPECT_NE(dynamic_cast<QVDbBlockReference*>(element.m_entity), nullptr) << "a reference to the nested block";
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_TRUE(near(positions[0].m_offset, QVGePoint3d(0, 0, 0))) << c.layout;
    EXPECT_TRUE(near(positions[1].m_offset, c.second))
        << c.layout << ": " << positions[1].m_offset.x << " " << positions[1].m_offset.y;
    QVDbTableImpl::freeEntity(element.m_entity);
  }
}

// Two texts and an auto-scaled block share one cell whose layout asks for a flow, but the share of
// each is too small.
TEST_F(TableBlockCell, AFlowTooNarrowForItsTextsIsStackedInstead) {
  make(3, 1);
  for (const QVDB::CellMargin m : {QVDB::kCellMarginTop, QVDB::kCellMarginLeft, QVDB::kCellMarginBottom,
                                   QVDB::kCellMarginRight})
    content().setMargin(2, 0, m, 0.1);
  content().setMargin(2, 0, QVDB::kCellMarginVertSpacing, 0.3);
  content().setAlignment(2, 0, QVDB::kTopLeft);
  setLayout(QVDB::kCellContentLayoutFlow);
  content().setValue(2, 0, QVValue(L"ab"));
  ASSERT_EQ(content().createContent(2, 0, -1), 1);
  content().setValue(2, 0, 1, QVValue(L"cd"));
  ASSERT_EQ(content().createContent(2, 0, -1), 2);
  // The third content takes a text first, which the block then replaces.
  ASSERT_EQ(content().setValue(2, 0, 2, QVValue(L"x")), QVDB::eOk);
  ASSERT_EQ(content().setBlockTableRecordId(2, 0, 2, m_blockId), QVDB::eOk);
  content().setAutoScale(2, 0, 2, true);
  // Three items share (4 - 2 x 0.3 - 0.2) / 3 = 1.07 each, below twice 0.6.
  for (int k = 0; k < 2; ++k)
    content().setTextHeight(2, 0, k, 0.6);
  content().setTextHeight(2, 0, 0.6);
  QVCellCalcCache element;
  QVArray<QVCellCalcCache> positions;
  ASSERT_EQ(impl()->calcMultipleContentCell(2, 0, 4.0, 3.0, &element, &positions), QVDB::eOk);
  ASSERT_EQ(positions.size(), 3u);
  // In a flow the second text would stand to the right of the first. An x of 0 and a y below a
  // full text height show the vertical stack.
  EXPECT_NEAR(positions[1].m_offset.x, 0.0, 1e-12) << "one below the other";
  EXPECT_LT(positions[1].m_offset.y, -0.6);
  QVDbTableImpl::freeEntity(element.m_entity);
}

TEST_F(TableBlock, BreakingWithRecalculationSizesTheRowsFirst) {
  make(4, 1);
  content().setTextHeight(2, 0, 0.5);
  // Two lines in a column of 4: row 2 needs a height of 1.0 instead of 0.25.
  content().setValue(2, 0, QVValue(L"abcdefghijklmnopqrst"));
  content().setRowHeight(2, 0.25);
  // A reference, so the settings below act on the table itself.
  QVBreakData& breaks = impl()->m_breakData;
  breaks.m_option = QVDB::kTableBreakEnableBreaking;
  QVBreakHeight height;
  height.m_height = 3.5;
  breaks.m_breakHeights.push_back(height);
  // Without recalculation the heights are taken as they are, 1 + 1 + 0.25 + 1 = 3.25, and the row
  // that is too low for its text stays so.
  ASSERT_EQ(impl()->calcBreakData(false), QVDB::eOk);
  EXPECT_EQ(breaks.m_rowRanges.size(), 1u) << "3.25 fits below 3.5";
  EXPECT_DOUBLE_EQ(content().rowHeight(2), 0.25);
  ASSERT_EQ(impl()->calcBreakData(true), QVDB::eOk);
  EXPECT_DOUBLE_EQ(content().rowHeight(2), 1.0);
  ASSERT_EQ(breaks.m_rowRanges.size(), 2u) << "4.0 does not";
  // After the growth, rows 0 to 2 make 3.0 and fit in 3.5; row 3 would make 4.0 and opens the
  // second range.
  EXPECT_EQ(breaks.m_rowRanges[0].m_endRow, 2);
  EXPECT_EQ(breaks.m_rowRanges[1].m_startRow, 3);
}

// Six rows of height 1 and a limit of 4 give two fragments. The second holds the two label rows
// and rows 4 and 5, so it is 4 high as well.
TEST_F(TableBlock, EachFragmentRepeatsTheLabelRowsAsClonesAtItsPosition) {
  make(6, 2);
  content().setValue(0, 0, QVValue(L"title"));
  content().setValue(4, 0, QVValue(L"data"));
  QVBreakData& breaks = impl()->m_breakData;
  breaks.m_option = QVDB::kTableBreakEnableBreaking | QVDB::kTableBreakRepeatTopLabels;
  // Fragments of at most 4 rows side by side: rows 0 to 3, then the labels
  // again with rows 4 and 5.
  QVBreakHeight height;
  height.m_height = 4.0;
  breaks.m_breakHeights.push_back(height);
  ASSERT_EQ(generate(), QVDB::eOk);
  std::vector<QVGePoint3d> titles;
  for (QVDbMText* text : all<QVDbMText>())
    if (text->contents() == QVDB::String(L"title"))
      titles.push_back(text->location());
  // The title is set once in the content but drawn in both fragments, each time by an entity of
  // its own.
  ASSERT_EQ(titles.size(), 2u) << "one entity per emission";
  // The second fragment starts one table width, two columns of 4, plus the spacing to the right,
  // at the same height.
  EXPECT_NEAR(titles[1].x - titles[0].x, 8.0 + breaks.m_spacing, 1e-9);
  EXPECT_NEAR(titles[1].y, titles[0].y, 1e-9);
  for (QVDbMText* text : all<QVDbMText>())
    if (text->contents() == QVDB::String(L"data")) {
      // In the first fragment the text would stand 8 plus the spacing further left.
      EXPECT_NEAR(text->location().x - titles[1].x, 0.0, 1e-9) << "row 4 in the second fragment";
    }
}

TEST_F(TableBlock, ATableOutsideADatabaseGeneratesAndKeepsItsOwnBlock) {
  // Without a database to own it, the table is deleted by the test.
  auto table = std::make_unique<QVDbTable>();
  QVDbTableImpl* outside = QVDbTableImpl::getImpl(table.get());
  outside->m_content.setTableStyleId(m_db.tablestyle());
  ASSERT_EQ(outside->m_content.setSize(2, 2), QVDB::eOk);
  for (int r = 0; r < 2; ++r)
    outside->m_content.setRowHeight(r, 1.0);
  for (int c = 0; c < 2; ++c)
    outside->m_content.setColumnWidth(c, 3.0);
  outside->m_content.setValue(1, 1, QVValue(L"alone"));
  // As in make(): the table is to count as loaded.
  outside->setFlag(QVDbObjectImpl::kNewObject, false);
  // Drawing is what triggers the generation here. There is no drawing target, so the block is the
  // only result to look at.
  EXPECT_TRUE(outside->subWorldDraw(nullptr));
  QVDbBlockTableRecord* generated = outside->m_generatedBlock;
  ASSERT_NE(generated, nullptr);
  EXPECT_TRUE(outside->blockRecordId().isNull()) << "kept by the table, not by a database";
  unsigned texts = 0;
  unsigned count = 0;
  // The generated record has no id to be opened by, so its entities are read through the container
  // it is built on.
  std::unique_ptr<QVDbObjectIterator> it(static_cast<QVDbEntityContainer*>(QVDbBlockTableRecordImpl::getImpl(generated))->newIterator(true, true));
  for (; it && !it->done(); it->step(true, true)) {
    ++count;
    texts += dynamic_cast<QVDbMText*>(it->entity()) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(texts, 1u);
  // Besides the one text there have to be grid lines.
  EXPECT_GT(count, 1u);
  EXPECT_TRUE(outside->subWorldDraw(nullptr));
  // The same pointer after a second draw: the block is reused, not built again.
  EXPECT_EQ(outside->m_generatedBlock, generated) << "generated once";
}

// ============================================================= grid

TEST_F(TableBlock, AlikeSingleEdgesJoinIntoOneLinePerRowAndColumnEdge) {
  // Cell by cell there would be 5 x 3 = 15 horizontal and 4 x 4 = 16 vertical pieces. Joining the
  // alike neighbors leaves 5 lines of 12 and 4 lines of 4.
  make(4, 3);
  ASSERT_EQ(generate(), QVDB::eOk);
  const auto lines = all<QVDbLine>();
  // Five horizontal lines across (four tops and the bottom), four vertical
  // lines down the whole table.
  ASSERT_EQ(lines.size(), 9u);
  unsigned across = 0;
  unsigned down = 0;
  for (QVDbLine* line : lines) {
    const QVGeVector3d d = line->endPoint() - line->startPoint();
    if (std::fabs(d.y) < 1e-9) {
      EXPECT_NEAR(d.length(), 12.0, 1e-9);
      ++across;
    } else {
      EXPECT_NEAR(d.length(), 4.0, 1e-9);
      ++down;
    }
  }
  EXPECT_EQ(across, 5u);
  EXPECT_EQ(down, 4u);
  // The top border comes first in the block, so the first line shows where the table starts and
  // which way it runs.
  EXPECT_TRUE(lines.front()->startPoint().isEqualTo(QVGePoint3d(0, 0, 0)));
  EXPECT_TRUE(lines.front()->endPoint().isEqualTo(QVGePoint3d(12, 0, 0))) << "rows run down from the origin";
}

TEST_F(TableBlock, AnInvisibleEdgeIsDrawnOnDefpointsAndDoesNotJoin) {
  make(3, 2);
  // The edge between rows 1 and 2 belongs to both cells, as the bottom of one and the top of the
  // other, so it is hidden on both sides.
  content().setGridVisibility(2, 0, QVDB::kHorzTop, QVDB::kInvisible);
  content().setGridVisibility(1, 0, QVDB::kHorzBottom, QVDB::kInvisible);
  ASSERT_EQ(generate(), QVDB::eOk);
  const QVDbObjectId defpoints = m_db.getLayerDefpointsId(false);
  ASSERT_FALSE(defpoints.isNull());
  std::vector<QVDbLine*> hidden;
  for (QVDbLine* line : all<QVDbLine>())
    if (line->layerId() == defpoints)
      hidden.push_back(line);
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden[0]->lineWeight(), static_cast<QVDB::LineWeight>(0));
  EXPECT_EQ(hidden[0]->color().colorIndex(), 8);
  // Two rows of 1 lie above the edge, hence y = -2. It ends at 4, the width of column 0, because
  // the edge of column 1 differs in visibility.
  EXPECT_TRUE(hidden[0]->startPoint().isEqualTo(QVGePoint3d(0, -2, 0)));
  EXPECT_TRUE(hidden[0]->endPoint().isEqualTo(QVGePoint3d(4, -2, 0))) << "the visible half is a line of its own";
}

TEST_F(TableBlock, AMergedCellHasNoLinesInsideItsRange) {
  make(4, 3);
  ASSERT_EQ(content().merge(QVCellRange{2, 0, 3, 1}), QVDB::eOk);
  ASSERT_EQ(generate(), QVDB::eOk);
  for (QVDbLine* line : all<QVDbLine>()) {
    // A line on the border of the range has its midpoint on x = 0, x = 8, y = -2 or y = -4; the
    // 1e-9 keeps those from counting as inside.
    const QVGePoint3d mid = line->startPoint() + (line->endPoint() - line->startPoint()) * 0.5;
    // Strictly inside the merged range x 0..8, y -2..-4.
    const bool inside = mid.x > 1e-9 && mid.x < 8 - 1e-9 && mid.y < -2 - 1e-9 && mid.y > -4 + 1e-9;
    EXPECT_FALSE(inside) << mid.x << " " << mid.y;
  }
}

TEST_F(TableBlock, DoubleBordersMeetAtTheOuterAndInnerCorners) {
  make(3, 1);
  // The content has no setter for the line style: the cell's own lines.
  for (const QVDB::GridLineType type : {QVDB::kHorzTop, QVDB::kVertLeft}) {
    // Gives access to the stored line, so the changes below reach the content without a setter.
    QVTableGridLine* line = QVDbFormattedTableDataImpl::getImpl(&content())->getGridLine(0, 0, type);
    ASSERT_NE(line, nullptr);
    line->m_lineStyle = QVDB::kGridLineStyleDouble;
    // Marks the line style as set on this line, as setLayout() does for the layout of a cell.
    line->m_propFlag |= QVDB::kGridPropLineStyle;
    line->m_lineSpacing = 0.2;
  }
  // Makes sure that the style set directly is seen through the content's own getter before the
  // generation relies on it.
  ASSERT_EQ(content().gridLineStyle(0, 0, QVDB::kHorzTop), QVDB::kGridLineStyleDouble);
  ASSERT_EQ(generate(), QVDB::eOk);
  // The outer top line starts at the outer corner (-0.1, 0.1), the inner
  // top line at the inner corner (0.1, -0.1); the left lines begin there.
  bool outerTop = false;
  bool innerTop = false;
  bool outerLeft = false;
  bool innerLeft = false;
  for (QVDbLine* line : all<QVDbLine>()) {
    const QVGePoint3d s = line->startPoint();
    const QVGeVector3d d = line->endPoint() - s;
    const bool across = std::fabs(d.y) < 1e-9;
    // The top and the left line of a pair start at the same corner, half the spacing of 0.2 away
    // from the edge each way. Only the direction tells them apart.
    if (near(s, QVGePoint3d(-0.1, 0.1, 0)))
      (across ? outerTop : outerLeft) = true;
    if (near(s, QVGePoint3d(0.1, -0.1, 0)))
      (across ? innerTop : innerLeft) = true;
  }
  EXPECT_TRUE(outerTop);
  EXPECT_TRUE(innerTop);
  EXPECT_TRUE(outerLeft);
  EXPECT_TRUE(innerLeft);
}

// ========================================================= generation

TEST_F(TableBlock, FilledCellsGetOneSolidAndMergedRangesOneOverTheRange) {
  make(3, 3);
  content().setBackgroundColor(1, 1, indexColor(3));
  content().setBackgroundColor(2, 0, indexColor(5));
  ASSERT_EQ(content().merge(QVCellRange{2, 0, 2, 1}), QVDB::eOk);
  // A covered cell with a color of its own must not add a solid: three cells are colored, but two
  // solids are expected.
  content().setBackgroundColor(2, 1, indexColor(5));
  ASSERT_EQ(generate(), QVDB::eOk);
  const auto solids = all<QVDbSolid>();
  ASSERT_EQ(solids.size(), 2u);
  QVGePoint3d corner;
  // Point 3 is the lower right corner: two columns of 4 give x = 8, three rows of 1 give y = -3.
  solids[1]->getPointAt(3, corner);
  EXPECT_TRUE(near(corner, QVGePoint3d(8, -3, 0))) << "two columns wide, one row high";
  // The solids follow the rows, so the cell of row 1 comes before the merged range of row 2.
  EXPECT_EQ(solids[0]->color().colorIndex(), 3);
}

// Three generations into the same block: the first fills it, the second changes nothing, the third
// needs one solid and one text less.
TEST_F(TableBlock, AnUnchangedRegenerationKeepsEveryHandleAndAShorterOneErasesTheRest) {
  make(4, 2);
  content().setBackgroundColor(3, 1, indexColor(2));
  content().setValue(2, 0, QVValue(L"text"));
  ASSERT_EQ(generate(), QVDB::eOk);
  std::vector<QVDbHandle> before;
  for (QVDbEntity* entity : entities())
    before.push_back(entity->objectId().handle());
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(generate(), QVDB::eOk);
  std::vector<QVDbHandle> again;
  for (QVDbEntity* entity : entities())
    again.push_back(entity->objectId().handle());
  // Compares the order as well as the handles.
  EXPECT_EQ(again, before);

  // Takes away just the fill and the text, which accounts for the 2 entities fewer below.
  content().setBackgroundColor(3, 1, noColor());
  content().setValue(2, 0, QVValue(L""));
  ASSERT_EQ(generate(), QVDB::eOk);
  const auto now = entities();
  EXPECT_EQ(all<QVDbSolid>().size(), 0u);
  EXPECT_EQ(all<QVDbMText>().size(), 0u);
  ASSERT_EQ(now.size(), before.size() - 2);
  // The handles go by position, not by kind: what is now entity i has the handle of the former
  // entity i, even if that was a solid or a text, and the surplus at the end is erased.
  for (size_t i = 0; i < now.size(); ++i)
    EXPECT_EQ(now[i]->objectId().handle(), before[i]) << "handed over in order";
}

// Does without make(), so no style is set and the table still counts as new. That is no error: the
// call succeeds and simply leaves no block.
TEST_F(TableBlock, ANewTableWithoutAStyleIsNotGenerated) {
  ASSERT_EQ(content().setSize(2, 2), QVDB::eOk);
  ASSERT_TRUE(impl()->flag(QVDbObjectImpl::kNewObject));
  EXPECT_EQ(generate(), QVDB::eOk);
  EXPECT_TRUE(impl()->blockRecordId().isNull());
}

TEST_F(TableBlock, TheFlagWordSaysTitleSuppressionAndFlow) {
  // Suppressing the title adds 0x20, so 0x16 becomes 0x36; the flow from bottom to top takes away
  // 0x10, so 0x16 becomes 0x06.
  const struct {
    bool titleSuppressed;
    QVDB::FlowDirection flow;
    std::int32_t flags;
  } cases[] = {{false, QVDB::kTtoB, 0x16}, {true, QVDB::kTtoB, 0x36}, {false, QVDB::kBtoT, 0x06}};
  make(3, 2);
  for (const auto& c : cases) {
    // Both settings are made in each pass, because the same table is used again and would keep
    // those of the pass before.
    impl()->suppressTitleRow(c.titleSuppressed);
    impl()->setFlowDirection(c.flow);
    ASSERT_EQ(generate(), QVDB::eOk);
    EXPECT_EQ(impl()->m_flagsValue, c.flags) << c.titleSuppressed << c.flow;
  }
}

TEST_F(TableBlock, ARotatedTableTurnsItsTextsAndCancelsItsOwnRotationAndScale) {
  make(3, 1);
  content().setValue(2, 0, QVValue(L"turned"));
  const double angle = kPi / 6;
  // The content's direction and the reference's rotation are separate values; both are set to 30
  // degrees, so that 30 - 30 leaves the text along the x axis within the block.
  impl()->m_direction = QVGeVector3d(std::cos(angle), std::sin(angle), 0.0);
  impl()->setRotation(angle);
  impl()->setScaleFactors(QVGeScale3d(2.0));
  ASSERT_EQ(generate(), QVDB::eOk);
  const auto texts = all<QVDbMText>();
  ASSERT_EQ(texts.size(), 1u);
  // Turned by the content angle and back by the reference's own rotation.
  EXPECT_NEAR(texts[0]->direction().angleTo(QVGeVector3d::kXAxis), 0.0, 1e-9);
  const auto lines = all<QVDbLine>();
  ASSERT_FALSE(lines.empty());
  const QVGeVector3d top = lines.front()->endPoint() - lines.front()->startPoint();
  // The reference enlarges the block by 2 when it is drawn, so the lines inside are stored at half
  // size to appear 4 wide.
  EXPECT_NEAR(top.length(), 2.0, 1e-9) << "the width 4 halved by the scale";
  EXPECT_NEAR(top.y, 0.0, 1e-9);
}

TEST_F(TableBlock, ATableWithoutRowsHasOnlyItsBottomBorder) {
  make(3, 2);
  // Rows removed after the columns took their widths.
  ASSERT_EQ(content().setSize(0, 2), QVDB::eOk);
  ASSERT_EQ(generate(), QVDB::eOk);
  for (QVDbEntity* entity : entities())
    EXPECT_NE(dynamic_cast<QVDbLine*>(entity), nullptr);
}

TEST_F(TableBlock, ALoadedTableWhoseStyleIsGoneTakesTheDatabasesStyle) {
  make(3, 2);
  // The style is added and then erased, so the content holds an id that is not null but leads to
  // an erased object.
  auto* gone = new QVDbTableStyle;
  QVDbObjectId goneId;
  ASSERT_EQ(m_db.addAcDbObject(goneId, gone), QVDB::eOk);
  content().setTableStyleId(goneId);
  ASSERT_EQ(gone->erase(true), QVDB::eOk);
  ASSERT_EQ(generate(), QVDB::eOk);
  // The replacement is written back to the content and to the table's own style id, so the two
  // agree, and the block is generated in spite of the lost style.
  EXPECT_EQ(content().tableStyleId(), m_db.tablestyle());
  EXPECT_EQ(impl()->m_tableStyleId, m_db.tablestyle());
  EXPECT_FALSE(impl()->blockRecordId().isNull());
}

}  // namespace
