// The table entity's cell records: the override list, the keys and the bits
// of the masks, the edge filter of a cell's mask, rotations as quarter
// turns, the defaults of a cell and of the break data; and the table's grid
// of a new table, its override list, the text styles of its content and the
// correction of old texts.
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>

#include "Table/DbTableImpl.h"
#include "support/DatabaseObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

namespace {

namespace keys = QVTableKeys;

// Returns the keys in the order the list stores them, so comparisons check the order as well as
// the presence of each key.
std::vector<std::uint32_t> keysOf(const QVOverrideList& list) {
  std::vector<std::uint32_t> out;
  for (const QVOverrideList::Entry& entry : list.entries())
    out.push_back(entry.key);
  return out;
}

TEST(TableOverrideList, ASetKeyKeepsItsPlaceAndTakesTheLastAlternative) {
  QVOverrideList list;
  // Setting a key again overwrites its entry in place: after 5, 5, 3 the list holds 5 then 3, with
  // 2.0 under key 5.
  list.set(5, 1.5);
  list.set(5, 2.0);
  list.set(3, static_cast<std::int16_t>(1));
  EXPECT_EQ(keysOf(list), (std::vector<std::uint32_t>{5, 3}));
  QVOverrideValue out;
  ASSERT_TRUE(list.get(5, out));
  EXPECT_EQ(std::get<double>(out), 2.0);
  // The new value may have another type than the old one. The stored alternative is replaced, not
  // converted, so reading it as a double throws.
  list.set(5, true);
  EXPECT_EQ(keysOf(list), (std::vector<std::uint32_t>{5, 3}));
  ASSERT_TRUE(list.get(5, out));
  EXPECT_EQ(out.index(), 0u) << "a bool now";
  EXPECT_THROW(std::get<double>(out), std::bad_variant_access);
}

TEST(TableOverrideList, AnAbsentKeyIsNeitherFoundNorRemoved) {
  QVOverrideList list;
  list.set(1, true);
  list.set(2, QVDbObjectId());
  list.remove(7);
  EXPECT_EQ(keysOf(list), (std::vector<std::uint32_t>{1, 2}));
  // Seeded with a value so that a failed get() can be seen to leave its output alone. Callers can
  // therefore preset a default.
  QVOverrideValue out = 4.5;
  EXPECT_FALSE(list.get(7, out));
  EXPECT_EQ(std::get<double>(out), 4.5) << "left as it was";
  EXPECT_FALSE(list.has(7));
  list.set(3, QVFormatData{4, 2, L"%lu2"});
  list.remove(1);
  EXPECT_EQ(keysOf(list), (std::vector<std::uint32_t>{2, 3})) << "the others keep their order";
  ASSERT_TRUE(list.get(3, out));
  EXPECT_EQ(std::get<QVFormatData>(out), (QVFormatData{4, 2, L"%lu2"}));
}

// Table value keys start at 1, so their bit is the key less 1: 26 gives bit 25. Border keys count
// from their base, 57 - 40 = 17, and cell keys from 130, 147 - 130 = 17. In the other direction, 0
// means that no key matches.
TEST(TableKeys, KeysAndBitsConvertBothWays) {
  const struct {
    std::uint32_t key;
    unsigned bit;
  } table[] = {{1, 0}, {3, 2}, {26, 25}, {40, 0}, {57, 17}, {70, 0}, {87, 17}, {100, 0}, {117, 17}};
  for (const auto& c : table)
    EXPECT_EQ(keys::tableKeyBit(c.key), c.bit) << c.key;
  EXPECT_EQ(keys::cellKeyBit(130), 0u);
  EXPECT_EQ(keys::cellKeyBit(147), 17u);

  EXPECT_EQ(keys::tableValueKey(1u << 25), 26u);
  EXPECT_EQ(keys::tableValueKey(1u << 26), 0u) << "no key stands for bit 26";
  // 0x14 has bits 2 and 4 set; bit 2 wins and gives key 3. A mask with several bits thus yields
  // one key.
  EXPECT_EQ(keys::tableValueKey(0x14), 3u) << "the lowest bit counts";
  for (const std::uint32_t base : {keys::kGridColorBase, keys::kGridLineWeightBase, keys::kGridVisibilityBase}) {
    EXPECT_EQ(keys::borderKey(base, 1u << 17), base + 17) << base;
    EXPECT_EQ(keys::borderKey(base, 1u << 18), 0u) << base;
  }
  EXPECT_EQ(keys::cellKey(1u << 17), 147u);
  EXPECT_EQ(keys::cellKey(1u << 18), 0u) << "the data type key is never filed";
  // Bit 18 is passed over rather than ending the search, so bit 3 still gives 130 + 3 = 133.
  EXPECT_EQ(keys::cellKey((1u << 18) | (1u << 3)), 133u);
  EXPECT_EQ(keys::cellKey(0), 0u);
  // Edge keys run in groups of four, one group per property: color from 136, line weight from 140,
  // visibility from 144. Line weight of edge 1 is 140 + 1 = 141.
  EXPECT_EQ(keys::cellEdgeKey(kEdgeColor, 0), 136u);
  EXPECT_EQ(keys::cellEdgeKey(kEdgeLineWeight, 1), 141u);
  EXPECT_EQ(keys::cellEdgeKey(kEdgeVisibility, 3), 147u);
}

// 0x3FFC0 is bits 6 to 17, the twelve edge bits. An edge keeps its bits only if it is set in
// `edges` and not in `virtualEdges`: 3 with virtual 2 leaves edge 0, and 0xF with virtual 0xA
// leaves edges 0 and 2.
TEST(TableKeys, TheFilingMaskHoldsOnlyTheEdgesTheCellHoldsItself) {
  const std::uint32_t top = keys::kEdgeBits[0];
  const struct {
    std::uint32_t mask;
    std::uint32_t edges;
    std::uint8_t virtualEdges;
    std::uint32_t filed;
  } table[] = {
      {0x3FFC0, 0, 0, 0},
      {0x3FFFF, 0, 0, 0x3F},
      {0x3FFC0, 1, 0, top},
      {0x3FFC0, 1, 1, 0},
      {0x3FFC0, 3, 2, top},
      {0x3FFC0, 0xF, 0, 0x3FFC0},
      {0x3FFC0, 0xF, 0xA, top | keys::kEdgeBits[2]},
      // The non-edge bits and those from 18 pass unchanged.
      {0x4003F | 0x3FFC0, 8, 0, 0x4003F | keys::kEdgeBits[3]},
  };
  for (const auto& c : table)
    EXPECT_EQ(keys::filingMask(c.mask, c.edges, c.virtualEdges), c.filed)
        << std::hex << c.mask << " " << c.edges << " " << static_cast<int>(c.virtualEdges);
}

// An angle off by 1e-11 still matches, one off by 1e-9 doesn't. Whatever fails to match reads as 0
// degrees, not as the nearest quarter turn, and a negative quarter turn isn't wrapped to 270.
TEST(TableKeys, RotationsReadAsQuarterTurnsWithinTheTolerance) {
  const double quarter = std::acos(0.0);
  const struct {
    double radians;
    QVDB::RotationAngle angle;
  } table[] = {
      {0.0, QVDB::kDegrees000},           {quarter, QVDB::kDegrees090},
      {2 * quarter, QVDB::kDegrees180},   {3 * quarter + 1e-11, QVDB::kDegrees270},
      {3 * quarter + 1e-9, QVDB::kDegrees000}, {0.3, QVDB::kDegrees000},
      {-quarter, QVDB::kDegrees000},
  };
  for (const auto& c : table)
    EXPECT_EQ(rotationAngle(c.radians), c.angle) << c.radians;
}

TEST(TableCellRecord, ADefaultCellIsAPlainTextCell) {
  const QVInternalCell cell;
  EXPECT_EQ(cell.m_type, QVDB::kTextCell);
  // An unmerged cell spans one row and one column, so its extents are 1, not 0.
  EXPECT_EQ(cell.m_mergedWidth, 1u);
  EXPECT_EQ(cell.m_mergedHeight, 1u);
  EXPECT_EQ(cell.m_blockScale, 1.0);
  EXPECT_EQ(cell.m_rotation, 0.0);
  EXPECT_EQ(cell.m_edgeFlags, 0u);
  EXPECT_EQ(cell.m_virtualEdgeFlags, 0u);
  EXPECT_FALSE(cell.m_merged);
  EXPECT_TRUE(cell.m_id.isNull());
  EXPECT_TRUE(cell.m_blockAttribs.empty());
  EXPECT_TRUE(cell.m_overrides.entries().empty());
  EXPECT_EQ(cell.m_value.dataType(), QVValue::kUnknown);

  const QVBreakData breaks;
  // The fragment positions expected elsewhere rest on these defaults: a table that sets neither
  // flow nor spacing steps to the right with a gap of 0.99.
  EXPECT_EQ(breaks.m_flowDirection, static_cast<std::uint32_t>(QVDB::kTableBreakFlowRight));
  EXPECT_EQ(breaks.m_spacing, 0.99);
  EXPECT_EQ(QVBreakHeight().m_flag, 2);
}

// getText() applies the value's format, turning 2.5 into "2.500". setText() changes the type of
// the value to string, and the format set earlier doesn't alter the new text.
TEST(TableCellRecord, TheTextIsTheFormattedValueAndATextSetIsAString) {
  QVInternalCell cell;
  cell.m_value.set(2.5);
  cell.m_value.setFormat(L"%lu2%pr3");
  EXPECT_EQ(cell.getText(), QVDB::String(L"2.500"));
  cell.setText(L"abc");
  EXPECT_EQ(cell.m_value.dataType(), QVValue::kString);
  EXPECT_EQ(cell.getText(), QVDB::String(L"abc"));
}

TEST(TableCellRecord, TheMaskTakesTheFiledKeysHeldAndKeepsTheBitsAboveThem) {
  QVInternalCell cell;
  // A bit above the filed keys, set beforehand to show that the update merges into the mask
  // instead of rebuilding it from 0.
  cell.m_flagOverrides = 1u << 20;
  cell.setValue(keys::kCellAlignment, static_cast<std::int16_t>(5));
  cell.setValue(keys::cellEdgeKey(kEdgeVisibility, 3), true);
  // The data type is held as an override but has no bit in the mask, so bit 18 stays clear below.
  cell.setValue(keys::kCellDataType, static_cast<std::int16_t>(4));
  EXPECT_TRUE(cell.isOverrided(keys::kCellDataType));
  // Brings the mask into line with the overrides held: alignment gives bit 0, and the visibility
  // of edge 3, key 147, gives bit 17.
  cell.updateFlagOverrides();
  EXPECT_EQ(cell.m_flagOverrides, (1u << 20) | (1u << 17) | 1u);
  cell.removeValue(keys::kCellAlignment);
  EXPECT_FALSE(cell.isOverrided(keys::kCellAlignment));
  QVOverrideValue out;
  EXPECT_TRUE(cell.getValue(keys::cellEdgeKey(kEdgeVisibility, 3), out));
  EXPECT_TRUE(std::get<bool>(out));
}

// Adds nothing to the database fixture; it gives the tests that create table objects their own
// suite name.
class TableState : public qvtest::DatabaseObjects {};

TEST_F(TableState, ANewTableHasOneDefaultCellAndNoCounts) {
  QVDbTable table;
  QVDbTableImpl* impl = QVDbTableImpl::getImpl(&table);
  EXPECT_EQ(impl->m_numRows, 0u);
  EXPECT_EQ(impl->m_numColumns, 0u);
  // getCell() goes by the grid, not by the row and column counts, and returns null outside it. The
  // ASSERT guards the dereference that follows.
  ASSERT_NE(impl->getCell(0, 0), nullptr) << "the one cell, though the counts are 0";
  EXPECT_EQ(impl->getCell(0, 0)->m_type, QVDB::kTextCell);
  EXPECT_EQ(impl->getCell(1, 0), nullptr);
  EXPECT_EQ(impl->getCell(0, 1), nullptr);
  EXPECT_EQ(impl->m_columnWidths.size(), 1u);
  EXPECT_EQ(impl->m_rowHeights.size(), 1u);
  EXPECT_EQ(impl->m_stateFlags, QVDbTableImpl::kNewTable);
  EXPECT_EQ(impl->m_unknownR24I16, 38);
  EXPECT_TRUE(impl->m_r2010Flag);
  EXPECT_EQ(impl->m_direction, QVGeVector3d(1.0, 0.0, 0.0));
  EXPECT_EQ(table.isA(), QVDbTable::desc());

  // The flow direction is set first and again last, yet keeps first place, giving 3 then 1.
  // Setting it to 0 still counts as an override; only removeValue() takes it out.
  impl->setValue(keys::kFlowDirection, static_cast<std::int16_t>(1));
  impl->setValue(keys::kTitleSuppressed, true);
  impl->setValue(keys::kFlowDirection, static_cast<std::int16_t>(0));
  EXPECT_EQ(keysOf(impl->m_overrides), (std::vector<std::uint32_t>{3, 1}));
  impl->removeValue(keys::kFlowDirection);
  QVOverrideValue out;
  EXPECT_FALSE(impl->getValue(keys::kFlowDirection, out));
  EXPECT_TRUE(impl->getValue(keys::kTitleSuppressed, out));
}

// The style is written to the content and read back through the table, so the table's answer comes
// from the content. A cell without a style of its own gives a null id.
TEST_F(TableState, ACellsTextStyleIsTheOneItsContentGivesIt) {
  QVDbTable table;
  QVDbTableImpl* impl = QVDbTableImpl::getImpl(&table);
  ASSERT_EQ(impl->m_content.setSize(2, 2), QVDB::eOk);
  const QVDbObjectId style = add(new QVDbTextStyleTableRecord)->objectId();
  ASSERT_EQ(impl->m_content.setTextStyle(1, 1, style), QVDB::eOk);
  EXPECT_EQ(table.textStyle(1, 1), style);
  EXPECT_EQ(impl->textStyle(0, 1), QVDbObjectId());
}

TEST_F(TableState, OldTextsBecomeTextValuesWhereNoFieldGivesThem) {
  QVDbTable table;
  QVDbTableImpl* impl = QVDbTableImpl::getImpl(&table);
  // Replaces the default grid with uneven rows of three cells and one, so a loop that took its
  // column count from row 0 would run past the end of row 1.
  impl->m_cells.clear();
  impl->m_cells.push_back(QVArray<QVInternalCell>(3, QVInternalCell()));
  impl->m_cells.push_back(QVArray<QVInternalCell>(1, QVInternalCell()));
  // References are taken only after both rows are in place, since a later push_back could move the
  // cells.
  QVInternalCell& number = impl->m_cells[0][0];
  number.m_value.set(2.5);
  number.m_value.setFormat(L"%lu2%pr3");
  QVInternalCell& withField = impl->m_cells[0][1];
  withField.m_value.set(1.25);
  // Any id that isn't null marks the cell as given by a field; here it is a text style's. Such a
  // cell keeps its double.
  withField.m_id = add(new QVDbTextStyleTableRecord)->objectId();
  QVInternalCell& block = impl->m_cells[0][2];
  block.m_type = QVDB::kBlockCell;
  block.m_value.set(7.0);
  impl->m_cells[1][0].m_value.set(L"short row");

  // Only text cells without an id are converted. The new string is the formatted text, so 2.5
  // becomes "2.500".
  impl->correctTextCoding();
  EXPECT_EQ(number.m_value.dataType(), QVValue::kString);
  EXPECT_EQ(number.getText(), QVDB::String(L"2.500"));
  EXPECT_EQ(withField.m_value.dataType(), QVValue::kDouble) << "a field gives it";
  EXPECT_EQ(block.m_value.dataType(), QVValue::kDouble) << "a block cell";
  EXPECT_EQ(impl->m_cells[1][0].getText(), QVDB::String(L"short row")) << "a row shorter than the first";
}

}  // namespace
