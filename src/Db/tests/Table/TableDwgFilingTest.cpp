// The table entity in DWG: the cell records and the table's override
// sections of the older layout with their version gates, the edge filter,
// the visibility's inversion, the embedded content and the break data of the
// newer layout, and what damaged counts and failing writers do.
#include <QV/Base/Error.h>
#include <QV/Db/DbTable.h>

#include "Table/DbTableImpl.h"
#include "support/RecordingDwgFiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace keys = QVTableKeys;
using qvtest::DwgItem;
using qvtest::RecordingDwgFiler;
using Lines = std::vector<std::string>;

QVDbTableImpl* implOf(QVDbTable& table) { return QVDbTableImpl::getImpl(&table); }

// A grid of text cells whose values name their place.
void fillGrid(QVDbTableImpl& t, unsigned rows, unsigned columns) {
  // Sets the counts and the arrays by hand, without the table's own layout call, so all of them
  // must be kept in step here. Heights run 1.0, 2.0 and widths 2.5, 3.5, 4.5, and a cell's text is
  // its place, such as "r1c0"; a swapped row or column therefore shows up after a round trip.
  t.m_numRows = rows;
  t.m_numColumns = columns;
  t.m_rowHeights.clear();
  t.m_columnWidths.clear();
  t.m_cells.clear();
  for (unsigned r = 0; r < rows; ++r) {
    t.m_rowHeights.push_back(1.0 + r);
    QVArray<QVInternalCell> row;
    for (unsigned c = 0; c < columns; ++c) {
      QVInternalCell cell;
      cell.m_value.set(QVDB::String(L"r") + QVDB::String::to_string(static_cast<unsigned long>(r)) + L"c" +
                       QVDB::String::to_string(static_cast<unsigned long>(c)));
      row.push_back(cell);
    }
    t.m_cells.push_back(row);
  }
  for (unsigned c = 0; c < columns; ++c)
    t.m_columnWidths.push_back(2.5 + c);
}

// Gives what a cell writes as one line of text per item, type and value, so a test can compare the
// order and the types of the record and not only its values.
Lines cellLines(const QVInternalCell& cell, int version, QVDB::FilerType kind = QVDB::kFileFiler) {
  RecordingDwgFiler writer(kind);
  writer.setVersion(version);
  EXPECT_EQ(cell.dwgOutFields(&writer, nullptr, QVDbObjectId()), QVDB::eOk);
  return writer.lines();
}

QVInternalCell cellRoundTrip(const QVInternalCell& cell, int version) {
  RecordingDwgFiler writer;
  writer.setVersion(version);
  cell.dwgOutFields(&writer, nullptr, QVDbObjectId());
  RecordingDwgFiler reader(writer.items());
  // The reader needs the version the writer had, because the layout of the record depends on it
  // and the items would otherwise be taken for other fields.
  reader.setVersion(version);
  QVInternalCell read;
  EXPECT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  // Nothing left over means the read took exactly the items the write made. In a table the next
  // cell's record follows directly, so one item too few or too many would shift all that comes
  // after.
  EXPECT_EQ(reader.remaining(), 0u);
  return read;
}

// The items the table writes after its block reference part.
std::vector<DwgItem> tablePart(QVDbTable& table, int version, QVDB::FilerType kind = QVDB::kFileFiler) {
  // Writes the block reference part by itself to learn its length, then writes the whole table and
  // cuts that many items off the front. This holds as long as the part gives the same number of
  // items both times.
  RecordingDwgFiler base(kind);
  base.setVersion(version);
  implOf(table)->QVDbBlockReferenceImpl::dwgOutFields(&base);
  RecordingDwgFiler writer(kind);
  writer.setVersion(version);
  EXPECT_EQ(table.dwgOutFields(&writer), QVDB::eOk);
  return std::vector<DwgItem>(writer.items().begin() + static_cast<long>(base.items().size()), writer.items().end());
}

Lines linesOf(const std::vector<DwgItem>& items) {
  Lines out;
  for (const DwgItem& item : items)
    out.push_back(qvtest::describe(item));
  return out;
}

// T has to be the very type stored, for example std::int16_t for an alignment and bool for a
// visibility; std::get throws on any other.
template <class T>
T valueOf(const QVOverrideList& list, std::uint32_t key) {
  QVOverrideValue value;
  EXPECT_TRUE(list.get(key, value)) << key;
  return std::get<T>(value);
}

// --- cell records

TEST(TableDwgCell, APlainTextCellCarriesItsTextUpTo25AndItsValueFrom26) {
  QVInternalCell cell;
  cell.m_value.set(QVDB::String(L"Total"));
  // Versions 25 and 27 lie on either side of the change at 26.
  const Lines older = cellLines(cell, 25);
  const Lines newer = cellLines(cell, 27);
  // The text is item 8, right after the null id, and the last item says that there are no
  // overrides. At 27 that last flag moves up to item 8, as no text stands before it.
  EXPECT_EQ(older, (Lines{"Int16 1", "UInt8 0", "Bool 0", "Bool 0", "Int32 1", "Int32 1", "Double 0",
                          "HardPointerId null", "String Total", "Bool 0"}));
  ASSERT_GE(newer.size(), 10u);
  EXPECT_EQ(Lines(newer.begin(), newer.begin() + 10),
            (Lines{"Int16 1", "UInt8 0", "Bool 0", "Bool 0", "Int32 1", "Int32 1", "Double 0", "HardPointerId null",
                   "Bool 0", "Int32 0"}))
      << "no text; the extended flag word and the value follow";
  // Any filer kind takes the text: a file save to R2004 keeps the table.
  for (const auto kind : {QVDB::kFileFiler, QVDB::kUndoFiler})
    EXPECT_EQ(cellLines(cell, 25, kind)[8], "String Total") << kind;
  const QVInternalCell read = cellRoundTrip(cell, 25);
  EXPECT_EQ(read.getText(), QVDB::String(L"Total"));
}

TEST(TableDwgCell, TheOverrideMaskKeepsItsLow18BitsUpTo25AndAllOfThemFrom26) {
  QVInternalCell cell;
  // A block cell has neither text nor value in its record, so the overrides come at a fixed place:
  // the flag at item 10, the mask at 11 and the virtual edges at 12.
  cell.m_type = QVDB::kBlockCell;
  // Bit 18 and bit 0. Cut to the low 18 bits this is 1; whole it is 262145. Only bit 0, the
  // alignment, has a value to file.
  cell.m_flagOverrides = 0x40001;
  cell.setValue(keys::kCellAlignment, static_cast<std::int16_t>(5));
  const struct {
    int version;
    const char* mask;
  } cases[] = {{25, "Int32 1"}, {27, "Int32 262145"}};
  for (const auto& c : cases) {
    const Lines lines = cellLines(cell, c.version);
    ASSERT_GE(lines.size(), 14u) << c.version;
    EXPECT_EQ(lines[10], "Bool 1") << c.version;
    EXPECT_EQ(lines[11], c.mask) << c.version;
    EXPECT_EQ(lines[12], "UInt8 0") << c.version;
    EXPECT_EQ(lines[13], "Int16 5") << c.version << ": only the alignment's value follows";
  }
}

// A value is filed for an edge only if the cell's edge flags name that edge, the virtual flags do
// not, and the override mask has the bit for the property. The cases change one of these at a time
// for the top edge.
TEST(TableDwgCell, EdgeRecordsFollowTheEdgeFilter) {
  const struct {
    std::uint32_t edges;
    std::uint8_t virtualEdges;
    std::uint32_t mask;
    size_t values;
  } cases[] = {
      // Neither edge mask: no edge record at all.
      {0, 0, 0x3FFC0, 0},
      // The top edge held by the cell above: no top record.
      {1, 1, 0x4440, 0},
      // The cell's own top edge: colour, line weight, visibility.
      {1, 0, 0x4440, 3},
  };
  for (const auto& c : cases) {
    QVInternalCell cell;
    cell.m_type = QVDB::kBlockCell;
    cell.m_edgeFlags = c.edges;
    cell.m_virtualEdgeFlags = c.virtualEdges;
    cell.m_flagOverrides = c.mask;
    // Gives every edge property a value: colours at bits 6 to 9, line weights at 10 to 13,
    // visibilities at 14 to 17. What is missing from the record is then missing because of the
    // masks and not for want of a value. Each weight is its own bit number, so the 10 read back
    // shows that the top edge's was filed.
    for (unsigned bit = 6; bit < 18; ++bit) {
      const std::uint32_t key = keys::kCellAlignment + bit;
      if (bit < 10)
        cell.setValue(key, QVCmColor());
      else if (bit < 14)
        cell.setValue(key, static_cast<std::int16_t>(bit));
      else
        cell.setValue(key, true);
    }
    const Lines lines = cellLines(cell, 25);
    // Type to rotation, the block's id, scale and attribute flag, then the
    // overrides flag, the mask and the virtual edge mask.
    if (c.values == 0) {
      // Items 0 to 12 are the record up to the virtual edge mask; one more would be an edge value.
      EXPECT_EQ(lines.size(), 13u) << c.edges << " " << int(c.virtualEdges);
    } else {
      // The colour's true-colour form, then the weight and visibility 0.
      ASSERT_GT(lines.size(), 15u);
      // The colour may take more than one item, so the weight and the visibility are counted from
      // the end. The visibility was set to true and is filed as 0.
      EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"Int16 10", "Int16 0"}));
      const QVInternalCell read = cellRoundTrip(cell, 25);
      EXPECT_EQ(valueOf<std::int16_t>(read.m_overrides, keys::kCellAlignment + 10), 10);
      EXPECT_TRUE(valueOf<bool>(read.m_overrides, keys::kCellAlignment + 14));
      EXPECT_FALSE(read.isOverrided(keys::kCellAlignment + 7)) << "the right edge was not filed";
    }
  }
}

// The file holds the opposite of the override, so that 0 means visible. Any other number reads as
// not visible, not just 1.
TEST(TableDwgCell, AVisibilityIsTrueOnlyWhenFiledAsZero) {
  const struct {
    short filed;
    bool visible;
  } cases[] = {{0, true}, {1, false}, {7, false}};
  for (const auto& c : cases) {
    QVInternalCell cell;
    cell.m_edgeFlags = 1;
    RecordingDwgFiler reader({DwgItem::ofInt(DwgItem::Int16, c.filed)});
    // The mask has only bit 14, the visibility, so no colour or weight is read and the single item
    // is enough. The 6 is the first bit of the top edge.
    cell.dwgInEdgeProperty(&reader, 1u << 14, 6);
    EXPECT_EQ(valueOf<bool>(cell.m_overrides, keys::kCellAlignment + 14), c.visible) << c.filed;
  }
  QVInternalCell cell;
  cell.setValue(keys::kCellAlignment + 14, true);
  RecordingDwgFiler writer;
  cell.dwgOutEdgeProperty(&writer, 1u << 14, 6);
  EXPECT_EQ(writer.lines(), (Lines{"Int16 0"}));
}

TEST(TableDwgCell, ABlockCellFilesItsAttributesOrOnlyFalse) {
  QVInternalCell cell;
  cell.m_type = QVDB::kBlockCell;
  cell.m_blockScale = 2.0;
  Lines lines = cellLines(cell, 27);
  // From item 7 on: the block's id, the scale, the attribute flag and the overrides flag. Without
  // attributes no count is filed; the false flag says it all.
  EXPECT_EQ(Lines(lines.begin() + 7, lines.begin() + 11), (Lines{"HardPointerId null", "Double 2", "Bool 0", "Bool 0"}));
  for (short i = 1; i <= 3; ++i)
    cell.m_blockAttribs.push_back(QVTableAttrDef{QVDbObjectId(), i, QVDB::String(L"v") + QVDB::String::to_string(static_cast<unsigned long>(i))});
  lines = cellLines(cell, 27);
  // The flag, the count as an Int16 and then id, index and text of each attribute: 2 + 3 * 3 = 11
  // items, from item 9 to item 19.
  EXPECT_EQ(Lines(lines.begin() + 9, lines.begin() + 20),
            (Lines{"Bool 1", "Int16 3", "SoftPointerId null", "Int16 1", "String v1", "SoftPointerId null", "Int16 2",
                   "String v2", "SoftPointerId null", "Int16 3", "String v3"}));
  const QVInternalCell read = cellRoundTrip(cell, 27);
  ASSERT_EQ(read.m_blockAttribs.size(), 3u);
  EXPECT_EQ(read.m_blockAttribs[2].m_index, 3);
  EXPECT_EQ(read.m_blockAttribs[1].m_text, QVDB::String(L"v2"));
}

TEST(TableDwgCell, AnAttributeCountTheDataCannotHoldFailsTheRead) {
  for (const short count : {-1, 3000}) {
    // A block cell's record that is whole up to the attribute flag and then ends with the count.
    // No attribute follows, so 3000 is more than the data can hold, and -1 is no count at all.
    RecordingDwgFiler reader({DwgItem::ofInt(DwgItem::Int16, 2), DwgItem::ofInt(DwgItem::UInt8, 0),
                              DwgItem::ofInt(DwgItem::Bool, 0), DwgItem::ofInt(DwgItem::Bool, 0),
                              DwgItem::ofInt(DwgItem::Int32, 1), DwgItem::ofInt(DwgItem::Int32, 1),
                              DwgItem::ofDoubles(DwgItem::Double, 0.0), DwgItem::ofId(DwgItem::HardPointerId, QVDbObjectId()),
                              DwgItem::ofDoubles(DwgItem::Double, 1.0), DwgItem::ofInt(DwgItem::Bool, 1),
                              DwgItem::ofInt(DwgItem::Int16, count)});
    reader.setVersion(27);
    QVInternalCell cell;
    EXPECT_EQ(cell.dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << count;
    // The list must not have been sized by the count before the check.
    EXPECT_TRUE(cell.m_blockAttribs.empty());
  }
}

// --- the table's sections

TEST(TableDwgSections, TheTableValuesFileTheirKindsAndTheFormatsFrom26) {
  QVDbTable table;
  QVDbTableImpl& t = *implOf(table);
  // Bits 1, 2 and 23 give 2 + 4 + 8388608 = 8388614. Bit 1 has no item of its own, because being
  // set is its value; the Int16 that follows is the flow direction.
  t.m_tableFlags[0] = (1u << 1) | (1u << 2) | (1u << 23);
  t.m_overrides.set(keys::kFlowDirection, static_cast<std::int16_t>(1));
  t.m_overrides.set(keys::kDataFormat, QVFormatData{4, 2, L"%lu2"});
  const struct {
    int version;
    Lines lines;
  } cases[] = {
      {25, {"Bool 1", "Int32 8388614", "Int16 1"}},
      {27, {"Bool 1", "Int32 8388614", "Int16 1", "Int32 4", "Int32 2", "String %lu2"}},
  };
  for (const auto& c : cases) {
    RecordingDwgFiler writer;
    writer.setVersion(c.version);
    t.dwgOutTableOverrides(&writer);
    EXPECT_EQ(writer.lines(), c.lines) << c.version;
    QVDbTable other;
    QVDbTableImpl& o = *implOf(other);
    RecordingDwgFiler reader(writer.items());
    // With another version the reader would look for format items that are not there, or leave
    // them unread.
    reader.setVersion(c.version);
    EXPECT_EQ(o.dwgInTableOverrides(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u) << c.version;
    EXPECT_EQ(o.m_tableFlags[0], t.m_tableFlags[0]) << "the bits travel without their data";
    EXPECT_TRUE(valueOf<bool>(o.m_overrides, keys::kHeaderSuppressed)) << "bit 1 is read as true";
    EXPECT_EQ(o.m_overrides.has(keys::kDataFormat), c.version >= 26);
  }
}

// The two kinds of section treat absence differently, which fixes their order: the table values
// have to be read before the borders, since an absent table value section would also drop border
// overrides already read.
TEST(TableDwgSections, AnAbsentTableValueSectionEmptiesEveryOverrideAndAnAbsentBorderSectionNone) {
  QVDbTable table;
  QVDbTableImpl& t = *implOf(table);
  for (std::uint32_t& mask : t.m_tableFlags)
    mask = 1;
  t.m_overrides.set(keys::kTitleSuppressed, true);
  t.m_overrides.set(keys::kGridColorBase, QVCmColor());
  // One false for each of the two sections read below.
  RecordingDwgFiler reader({DwgItem::ofInt(DwgItem::Bool, 0), DwgItem::ofInt(DwgItem::Bool, 0)});
  EXPECT_EQ(t.dwgInTableOverrides(&reader), QVDB::eOk);
  EXPECT_TRUE(t.m_overrides.entries().empty()) << "border entries included";
  for (std::uint32_t mask : t.m_tableFlags)
    EXPECT_EQ(mask, 0u);
  // Set again after the first read cleared it, to show that the border section leaves both the
  // mask and the value alone.
  t.m_tableFlags[2] = 3;
  t.m_overrides.set(keys::kGridLineWeightBase, static_cast<std::int16_t>(9));
  EXPECT_EQ(t.dwgInBorderLWOverrides(&reader), QVDB::eOk);
  EXPECT_EQ(t.m_tableFlags[2], 3u);
  EXPECT_EQ(valueOf<std::int16_t>(t.m_overrides, keys::kGridLineWeightBase), 9);
}

TEST(TableDwgSections, BorderVisibilitiesTravelInverted) {
  QVDbTable table;
  QVDbTableImpl& t = *implOf(table);
  // Bits 0 and 2, matching the two keys set below. The true at the base key is filed as 0 and the
  // false two keys on as 1; the read turns both back.
  t.m_tableFlags[3] = 0x5;
  t.m_overrides.set(keys::kGridVisibilityBase, true);
  t.m_overrides.set(keys::kGridVisibilityBase + 2, false);
  RecordingDwgFiler writer;
  t.dwgOutBorderVisibilityOverrides(&writer);
  EXPECT_EQ(writer.lines(), (Lines{"Bool 1", "Int32 5", "Int16 0", "Int16 1"}));
  QVDbTable other;
  RecordingDwgFiler reader(writer.items());
  implOf(other)->dwgInBorderVisibilityOverrides(&reader);
  EXPECT_TRUE(valueOf<bool>(implOf(other)->m_overrides, keys::kGridVisibilityBase));
  EXPECT_FALSE(valueOf<bool>(implOf(other)->m_overrides, keys::kGridVisibilityBase + 2));
}

// --- the whole table

class TableDwgVersions : public ::testing::TestWithParam<int> {};

// Fills one of each kind of thing the record can hold: text cells, a block cell with an attribute,
// a cell with its own overrides, a table value and a border weight. It then writes the table,
// reads it into a second one and compares field by field.
TEST_P(TableDwgVersions, TheCellRecordLayoutComesBackWhole) {
  const int version = GetParam();
  QVDbTable table;
  QVDbTableImpl& t = *implOf(table);
  fillGrid(t, 2, 3);
  // As read from a file: the grid is the table.
  t.m_stateFlags |= QVDbTableImpl::kGridAsRead;
  t.m_flagsValue = 6;
  t.m_direction = QVGeVector3d(0.0, 1.0, 0.0);
  QVInternalCell& block = t.m_cells[1][2];
  block.m_type = QVDB::kBlockCell;
  block.m_blockScale = 0.5;
  block.m_blockAttribs.push_back(QVTableAttrDef{QVDbObjectId(), 1, L"tag"});
  QVInternalCell& styled = t.m_cells[0][1];
  // Bits 0 and 5, for the alignment and the text height set below. A value without its bit in the
  // mask would not be filed.
  styled.m_flagOverrides = 0x21;
  styled.setValue(keys::kCellAlignment, static_cast<std::int16_t>(7));
  styled.setValue(keys::kCellTextHeight, 0.25);
  t.m_tableFlags[0] = 1u << 3;
  t.m_overrides.set(keys::kHorzCellMargin, 0.125);
  // The bit number equals the offset from the base key, so bit 7 goes with kGridLineWeightBase +
  // 7.
  t.m_tableFlags[2] = 1u << 7;
  t.m_overrides.set(keys::kGridLineWeightBase + 7, static_cast<std::int16_t>(35));
  const std::vector<DwgItem> items = tablePart(table, version);
  ASSERT_FALSE(items.empty());
  // The table's own part begins with its flag value.
  EXPECT_EQ(qvtest::describe(items[0]), "Int16 6");
  QVDbTable again;
  QVDbTableImpl& a = *implOf(again);
  // A read needs the whole record, block reference part included, so the shortened items above do
  // not serve for it.
  RecordingDwgFiler whole;
  whole.setVersion(version);
  ASSERT_EQ(table.dwgOutFields(&whole), QVDB::eOk);
  RecordingDwgFiler back(whole.items());
  back.setVersion(version);
  ASSERT_EQ(again.dwgInFields(&back), QVDB::eOk);
  EXPECT_EQ(back.remaining(), 0u);
  EXPECT_EQ(a.m_numRows, 2u);
  EXPECT_EQ(a.m_numColumns, 3u);
  EXPECT_EQ(a.m_flagsValue, 6);
  EXPECT_EQ(a.m_direction, QVGeVector3d(0.0, 1.0, 0.0));
  EXPECT_EQ(std::vector<double>(a.m_rowHeights.begin(), a.m_rowHeights.end()), (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(std::vector<double>(a.m_columnWidths.begin(), a.m_columnWidths.end()),
            (std::vector<double>{2.5, 3.5, 4.5}));
  EXPECT_EQ(a.getCell(1, 0)->getText(), QVDB::String(L"r1c0"));
  EXPECT_EQ(a.getCell(1, 2)->m_type, QVDB::kBlockCell);
  ASSERT_EQ(a.getCell(1, 2)->m_blockAttribs.size(), 1u);
  EXPECT_EQ(a.getCell(1, 2)->m_blockAttribs[0].m_text, QVDB::String(L"tag"));
  EXPECT_EQ(valueOf<double>(a.getCell(0, 1)->m_overrides, keys::kCellTextHeight), 0.25);
  EXPECT_EQ(valueOf<double>(a.m_overrides, keys::kHorzCellMargin), 0.125);
  EXPECT_EQ(valueOf<std::int16_t>(a.m_overrides, keys::kGridLineWeightBase + 7), 35);
  EXPECT_EQ(a.m_stateFlags & QVDbTableImpl::kNewTable, 0) << "a filed table is no new table";
  // The content of a table read so is not made yet: a second save writes
  // the grid as read, not the grid of that content.
  RecordingDwgFiler second;
  second.setVersion(version);
  // The output of this save is not compared. What counts is that writing leaves the grid as it was
  // read: a save that rebuilt it from the unmade content would lose the two rows and three
  // columns.
  ASSERT_EQ(again.dwgOutFields(&second), QVDB::eOk);
  EXPECT_EQ(a.m_numRows, 2u);
  EXPECT_EQ(a.m_numColumns, 3u);
  EXPECT_EQ(a.getCell(1, 2)->m_type, QVDB::kBlockCell);
  EXPECT_EQ(a.getCell(0, 2)->getText(), QVDB::String(L"r0c2"));
}

// One version before the change at 26 and one after it.
INSTANTIATE_TEST_SUITE_P(Versions, TableDwgVersions, ::testing::Values(25, 27));

class TableDwgContentVersions : public ::testing::TestWithParam<int> {};

// In this layout the rows and columns come from the content, and the grid is left untouched here.
// With the break option at 0 the record still ends with one row range, from the first to the last
// row of the content.
TEST_P(TableDwgContentVersions, WithoutBreaksTheContentLayoutFilesOneRowRangeOverTheContent) {
  const int version = GetParam();
  QVDbTable table;
  QVDbTableImpl& t = *implOf(table);
  ASSERT_EQ(t.m_content.setSize(3, 2), QVDB::eOk);
  // The two unknown words have different values, so the lines below show which of them stands at
  // which place.
  t.m_unknownR24I32_1 = 7;
  t.m_unknownI32_2 = 9;
  t.m_r2010Flag = false;
  // Present but not to be filed: with the option at 0 the break heights are left out and do not
  // come back.
  t.m_breakData.m_breakHeights.push_back(QVBreakHeight());
  const Lines lines = linesOf(tablePart(table, version));
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[2], "Int32 7");
  EXPECT_EQ(lines[3], version < 30 ? "Bool 0" : "Int32 9") << "R2010 has a flag where later versions a word";
  // The last five items in order: 0 for no break data, 1 for the number of ranges, the range's
  // offset, its start row 0 and its end row 2, which for three rows is the last index and not the
  // count.
  EXPECT_EQ(Lines(lines.end() - 5, lines.end()), (Lines{"Int32 0", "Int32 1", "Vector3d 0,0,0", "Int32 0", "Int32 2"}))
      << "no break heights, one range over rows 0 to 2";

  QVDbTable read;
  QVDbTableImpl& r = *implOf(read);
  // A value that must not survive. Without break data in the record the read puts the fields back
  // to their defaults, here 0.99 for the spacing.
  r.m_breakData.m_spacing = 5.0;
  RecordingDwgFiler whole;
  whole.setVersion(version);
  ASSERT_EQ(table.dwgOutFields(&whole), QVDB::eOk);
  RecordingDwgFiler reader(whole.items());
  reader.setVersion(version);
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(r.m_content.numRows(), 3);
  EXPECT_EQ(r.m_content.numColumns(), 2);
  EXPECT_EQ(r.m_breakData.m_option, 0u);
  EXPECT_EQ(r.m_breakData.m_flowDirection, 1u);
  EXPECT_EQ(r.m_breakData.m_spacing, 0.99);
  EXPECT_TRUE(r.m_breakData.m_breakHeights.empty());
  ASSERT_EQ(r.m_breakData.m_rowRanges.size(), 1u);
  EXPECT_EQ(r.m_breakData.m_rowRanges[0].m_endRow, 2);
}

// The counterpart with the option set: settings, heights and ranges are then filed as they stand
// in the table. The ranges are taken from the break data and not worked out from the content,
// which has no size set here.
TEST_P(TableDwgContentVersions, BreakDataComesBackWithTheHeightsAndRanges) {
  const int version = GetParam();
  QVDbTable table;
  QVDbTableImpl& t = *implOf(table);
  t.m_breakData.m_option = 3;
  t.m_breakData.m_flowDirection = 4;
  t.m_breakData.m_spacing = 0.5;
  t.m_breakData.m_breakHeights.push_back(QVBreakHeight{QVGeVector3d(1.0, 2.0, 3.0), 12.0, 1});
  t.m_breakData.m_rowRanges.push_back(QVBreakRowRange{QVGeVector3d(4.0, 0.0, 0.0), 1, 5});
  // A second range with other rows, so that reading the first one twice would be noticed.
  t.m_breakData.m_rowRanges.push_back(QVBreakRowRange{QVGeVector3d(), 6, 8});
  RecordingDwgFiler whole;
  whole.setVersion(version);
  ASSERT_EQ(table.dwgOutFields(&whole), QVDB::eOk);
  QVDbTable read;
  QVDbTableImpl& r = *implOf(read);
  RecordingDwgFiler reader(whole.items());
  reader.setVersion(version);
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(r.m_breakData.m_option, 3u);
  EXPECT_EQ(r.m_breakData.m_flowDirection, 4u);
  EXPECT_EQ(r.m_breakData.m_spacing, 0.5);
  ASSERT_EQ(r.m_breakData.m_breakHeights.size(), 1u);
  EXPECT_EQ(r.m_breakData.m_breakHeights[0].m_offset, QVGeVector3d(1.0, 2.0, 3.0));
  EXPECT_EQ(r.m_breakData.m_breakHeights[0].m_height, 12.0);
  ASSERT_EQ(r.m_breakData.m_rowRanges.size(), 2u);
  EXPECT_EQ(r.m_breakData.m_rowRanges[1].m_startRow, 6);
  EXPECT_EQ(r.m_breakData.m_rowRanges[1].m_endRow, 8);
}

// Version 29 files the flag checked above, while 31 and 33 file the word in its place.
INSTANTIATE_TEST_SUITE_P(Versions, TableDwgContentVersions, ::testing::Values(29, 31, 33));

// A filer whose string writes fail: the content writes its name first.
class FailingStringFiler : public RecordingDwgFiler {
 public:
  using RecordingDwgFiler::RecordingDwgFiler;
  // Throws on the first string, so a content write breaks off at its start.
  void WriteString(const QVDB::String&) override { throw std::runtime_error("disk full"); }
};

// The same failure is reported in two ways. With an undo filer the write returns an error status;
// with a file filer it throws, so a save cannot go on with a table that was only partly written.
TEST(TableDwgFailures, AFailingContentWriteReturnsAFailureAndFailsAFileSave) {
  QVDbTable table;
  FailingStringFiler copy(QVDB::kUndoFiler);
  copy.setVersion(33);
  EXPECT_NE(table.dwgOutFields(&copy), QVDB::eOk);
  EXPECT_NE(implOf(table)->dwgOutFields(&copy), QVDB::eNotImplementedYet) << "no partial record passed as filed";
  FailingStringFiler file(QVDB::kFileFiler);
  file.setVersion(33);
  EXPECT_THROW(table.dwgOutFields(&file), QVError);
}

// Builds a record by hand that is sound up to the column and row counts and checks that the read
// returns an error for counts that cannot be true, rather than sizing arrays by them.
TEST(TableDwgFailures, CountsTheDataCannotHoldFailTheRead) {
  const struct {
    int columns;
    int rows;
  } cases[] = {{-1, 2}, {2, -3}, {100000, 100000}, {0, 1 << 30}};
  for (const auto& c : cases) {
    QVDbTable table;
    QVDbTableImpl& t = *implOf(table);
    RecordingDwgFiler base;
    base.setVersion(27);
    t.QVDbBlockReferenceImpl::dwgOutFields(&base);
    // Begins with a real block reference part, so the read gets as far as the table's own fields.
    std::vector<DwgItem> items = base.items();
    items.push_back(DwgItem::ofInt(DwgItem::Int16, 6));
    items.push_back(DwgItem::ofId(DwgItem::HardPointerId, QVDbObjectId()));
    items.push_back(DwgItem::ofDoubles(DwgItem::Vector3d, 1.0));
    // Columns are filed before rows.
    items.push_back(DwgItem::ofInt(DwgItem::Int32, c.columns));
    items.push_back(DwgItem::ofInt(DwgItem::Int32, c.rows));
    // A few doubles remain as data, so the read is not simply at the end of the items when it
    // meets the counts; eight are still far too few for the large ones.
    for (int i = 0; i < 8; ++i)
      items.push_back(DwgItem::ofDoubles(DwgItem::Double, 1.0));
    RecordingDwgFiler reader(items);
    reader.setVersion(27);
    QVDbTable read;
    EXPECT_EQ(read.dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << c.columns << "x" << c.rows;
  }
}

}  // namespace
