// A table's conversion after a load: the content built from the cell grid
// or the grid from the content by file type and version, the overrides of
// rows the table does not show dropped, merges and edges carried over, the
// round-trip sections of newer saves (breaks, a separate content,
// sub-tables, older cell data) and the round trip of a single cell.
#include <QV/Base/AnsiString.h>
#include <QV/Db/CharMapper.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/DbTableGeometry.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/Value.h>

#include "QvLogCapture.h"
#include "Table/DbLinkedTableDataImpl.h"
#include "Table/DbTableGeometryImpl.h"
#include "Table/DbTableImpl.h"
#include "support/EntityDrawing.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace keys = QVTableKeys;

QVCmColor indexColor(short index) {
  QVCmColor color;
  color.setColorIndex(index);
  return color;
}

// Holds a drawing with one table style and one table that uses it. A test fills the cell grid with
// grid(), may add a round-trip record with roundTrip(), runs the conversion with load() and then
// looks at the content, the grid and the objects that should be gone. No file is read: the type
// and version given to load() stand for it.
class TableConversion : public ::testing::Test {
 protected:
  // Tests with a list of cases call this again for each case. It then adds a further style and
  // table to the same drawing and points the members at the new ones, so no case sees the
  // overrides or merges of the one before.
  void SetUp() override {
    qvtest::clearLoggedLines();
    auto* style = new QVDbTableStyle;
    ASSERT_EQ(drawing.db.addAcDbObject(styleId, style, QVDbObjectId()), QVDB::eOk);
    table = new QVDbTable;
    ASSERT_EQ(drawing.db.addAcDbObject(tableId, table, drawing.modelSpace), QVDB::eOk);
    impl()->m_tableStyleId = styleId;
  }

  QVDbTableImpl* impl() { return QVDbTableImpl::getImpl(table); }
  QVDbTableContent& content() { return impl()->m_content; }
  // A grid as a file gives it: texts by row, every row of height 1 and
  // every column of width 2.
  void grid(const std::vector<std::vector<std::wstring>>& texts) {
    // Needs at least one row, and every row at least as long as the first, which sets the column
    // count.
    QVDbTableImpl* t = impl();
    t->m_numRows = static_cast<unsigned>(texts.size());
    t->m_numColumns = static_cast<unsigned>(texts[0].size());
    // Comes after the two counts, from which it lays out the rows, columns and cells that the
    // lines below index.
    t->generateLayout();
    for (unsigned r = 0; r < t->m_numRows; ++r) {
      t->m_rowHeights[r] = 1.0;
      for (unsigned c = 0; c < t->m_numColumns; ++c)
        t->getCell(r, c)->setText(texts[r][c].c_str());
    }
    for (double& width : t->m_columnWidths)
      width = 2.0;
    // Gives the table the state of one just read: no longer new, and with a grid that has not been
    // converted. The cast is needed because the bit operators widen the flags to int.
    t->m_stateFlags = static_cast<std::uint8_t>((t->m_stateFlags & ~QVDbTableImpl::kNewTable) |
                                                QVDbTableImpl::kGridAsRead);
  }
  std::wstring contentText(int r, int c) {
    QVDB::String text;
    impl()->textString(static_cast<unsigned>(r), static_cast<unsigned>(c), QVValue::kFormatDefault, text);
    return text.c_str();
  }
  // The round-trip record of the table, made from the chain.
  QVDbXrecord* roundTrip(const qvtest::ChainBuilder& chain) {
    // EXPECT is used here since the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_EQ(table->createExtensionDictionary(), QVDB::eOk);
    QVDbXrecord* record = table->createXrecord(L"ACAD_XREC_ROUNDTRIP", QVDB::kDrcIgnore);
    EXPECT_NE(record, nullptr);
    EXPECT_EQ(record->setFromRbChain(*chain.chain(), &drawing.db), QVDB::eOk);
    return record;
  }
  // Runs the conversion directly. The version numbers pair with the names in the cases below: 25
  // is AC1018, 27 AC1021, 29 AC1024 and 33 AC1032.
  void load(QVDB::SaveFileType type, int version) {
    impl()->convertOnLoad(table, type, static_cast<QVDB::AcDbDwgVersion>(version));
  }

  qvtest::EntityDrawing drawing;
  QVDbObjectId styleId;
  QVDbObjectId tableId;
  QVDbTable* table = nullptr;
};

// Grid and content are given different sizes and texts before the load, so the result shows which
// one was rebuilt. DXF builds the content from the grid whatever the version; DWG does so for
// AC1018 and AC1021, while from AC1024 on the grid is rebuilt from the content.
TEST_F(TableConversion, TheFileTypeAndVersionChooseWhichDescriptionIsBuiltFromTheOther) {
  const struct {
    const char* name;
    QVDB::SaveFileType type;
    int version;
    bool built;
  } cases[] = {
      {"DXF of the newest version", QVDB::kDxf, 33, true}, {"DXF of AC1015", QVDB::kDxf, 23, true},
      {"DWG AC1018", QVDB::kDwg, 25, true},                {"DWG AC1021", QVDB::kDwg, 27, true},
      {"DWG AC1024", QVDB::kDwg, 29, false},               {"DWG AC1032", QVDB::kDwg, 33, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    grid({{L"Title", L""}, {L"a", L"b"}, {L"c", L"d"}});
    // One cell with "z" against a grid of 3 by 2: afterwards a size of 3 by 2 means the grid won,
    // and 1 by 1 means the content did.
    ASSERT_EQ(content().setSize(1, 1), QVDB::eOk);
    content().setValue(0, 0, QVValue(L"z"));
    load(c.type, c.version);
    // Cleared in both directions, since after the load the two descriptions agree.
    EXPECT_EQ(impl()->m_stateFlags & QVDbTableImpl::kGridAsRead, 0);
    if (c.built) {
      ASSERT_EQ(content().numRows(), 3);
      ASSERT_EQ(content().numColumns(), 2);
      EXPECT_EQ(contentText(1, 0), L"a");
      EXPECT_EQ(contentText(2, 1), L"d");
      EXPECT_DOUBLE_EQ(content().columnWidth(1), 2.0);
      // Column -1 asks for the style of the row as a whole.
      EXPECT_EQ(std::wstring(content().cellStyle(0, -1)), L"_TITLE");
      EXPECT_EQ(std::wstring(content().cellStyle(2, -1)), L"_DATA");
      // The load makes no geometry object; one is made once when asked.
      EXPECT_TRUE(impl()->m_geometryId.isNull());
      impl()->makeTableGeometryData();
      const auto* geometry = impl()->m_geometryId.openObject<QVDbTableGeometry>(QVDB::kForRead);
      ASSERT_NE(geometry, nullptr);
      EXPECT_EQ(QVDbTableGeometryImpl::getImpl(geometry)->m_numRows, 3);
      EXPECT_EQ(QVDbTableGeometryImpl::getImpl(geometry)->m_cells.size(), 3u);
      const QVDbObjectId first = impl()->m_geometryId;
      // The second call has to find the object of the first. A new id would mean that each call
      // leaves another geometry object in the drawing.
      impl()->makeTableGeometryData();
      EXPECT_EQ(impl()->m_geometryId, first);
    } else {
      EXPECT_EQ(impl()->m_numRows, 1u) << "the grid follows the content";
      EXPECT_EQ(impl()->getCell(0, 0)->getText(), QVDB::String(L"z"));
      EXPECT_EQ(content().numRows(), 1);
    }
  }
}

TEST_F(TableConversion, ACellsChecksumAndOwnOverridesGoIntoTheContent) {
  grid({{L"T", L"x"}, {L"h1", L"h2"}, {L"Omega", L"7"}});
  // The overrides are set on the grid cell only, so the content can have got them from nowhere but
  // the conversion.
  QVInternalCell* cell = impl()->getCell(2, 0);
  cell->setValue(keys::kCellContentColor, indexColor(3));
  cell->setValue(keys::kCellTextHeight, 0.4);
  cell->setValue(keys::kCellAlignment, static_cast<std::int16_t>(QVDB::kBottomRight));
  load(QVDB::kDxf, 33);
  EXPECT_EQ(content().contentColor(2, 0), indexColor(3)) << "the cell's own colour";
  EXPECT_DOUBLE_EQ(content().textHeight(2, 0), 0.4);
  EXPECT_EQ(content().alignment(2, 0), QVDB::kBottomRight);
  const QVCellData* data = QVDbLinkedTableDataImpl::getImpl(&content())->getCellData(2, 0);
  ASSERT_NE(data, nullptr);
  // The conversion leaves exactly one custom value on the cell, the checksum of its text.
  ASSERT_EQ(data->m_customData.size(), 1u);
  EXPECT_EQ(data->m_customData[0].m_name, QVDB::String(L"ACAD_ROUNDTRIP_2008_CELL_CHECKSUM"));
  double value = 0.0;
  ASSERT_TRUE(data->m_customData[0].m_value.get(value));
  // The sum is taken over the text in the drawing's code page, so the expected value has to be
  // made with the same code page. It is stored as a double.
  EXPECT_DOUBLE_EQ(value, QVCharMapper::getCheckSumAnsi(AnsiString(QVDB::String(L"Omega"), drawing.db.getDWGCODEPAGE())));
}

TEST_F(TableConversion, AMergedBlockBecomesOneRangeWithTheOuterEdgesOfItsTopLeftCell) {
  grid({{L"T", L"", L""}, {L"a", L"", L"c"}, {L"d", L"e", L"f"}});
  // Set before the merge on cell (1, 0), which becomes the top left cell of the merged block.
  impl()->setGridColor(1, 0, QVDB::kTopMask, indexColor(5));
  // The arguments are first and last row, then first and last column: rows 1 to 2, columns 0 to 1.
  // QVCellRange below has another order: top, left, bottom, right.
  ASSERT_EQ(impl()->mergeCells(1, 2, 0, 1), QVDB::eOk);
  // A range of the content that differs is replaced.
  ASSERT_EQ(content().setSize(3, 3), QVDB::eOk);
  // Row 1, columns 0 to 2. It overlaps the grid's block, and cell (1, 2) lies in this range only,
  // which lets the check below tell the two apart.
  ASSERT_EQ(content().merge(QVCellRange{1, 0, 1, 2}), QVDB::eOk);
  load(QVDB::kDwg, 27);
  // Asked from the bottom right cell of the block, so the range must be known to the covered cells
  // too, not only to the top left one.
  const QVCellRange range = content().getMergeRange(2, 1);
  EXPECT_EQ(range.m_topRow, 1);
  EXPECT_EQ(range.m_leftColumn, 0);
  EXPECT_EQ(range.m_bottomRow, 2);
  EXPECT_EQ(range.m_rightColumn, 1);
  EXPECT_FALSE(content().isMerged(1, 2)) << "the old range is gone";
  EXPECT_EQ(content().gridColor(1, 1, QVDB::kHorzTop), indexColor(5)) << "a covered cell's top edge";
  EXPECT_EQ(contentText(1, 0), L"a");
}

// Each case sets two overrides of the same kind that differ only in the offset added to the key.
// The one for a row the table does not show must go, and the other must stay, which a conversion
// that clears them all would fail.
TEST_F(TableConversion, RowsTheTableDoesNotShowLoseTheirOverrides) {
  const struct {
    const char* name;
    QVDB::SaveFileType type;
    int version;
    unsigned rows;
    bool titleSuppressed;
    std::uint32_t dropped;
    std::uint32_t kept;
  } cases[] = {
      {"DXF, title suppressed", QVDB::kDxf, 33, 3, true, keys::kContentColor, keys::kContentColor + 2},
      {"AC1021, title suppressed", QVDB::kDwg, 27, 3, true, keys::kGridColorBase, keys::kGridColorBase + 12},
      {"AC1018, two label rows", QVDB::kDwg, 25, 2, false, keys::kContentColor + 2, keys::kContentColor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // One column is enough here; the number of rows is what matters. Two rows leave no room for a
    // row beyond the labels, so in the last case the override at offset 2 goes.
    grid(std::vector<std::vector<std::wstring>>(c.rows, std::vector<std::wstring>{L"x"}));
    if (c.titleSuppressed)
      impl()->setValue(keys::kTitleSuppressed, true);
    impl()->setValue(c.dropped, indexColor(1));
    impl()->setValue(c.kept, indexColor(2));
    load(c.type, c.version);
    QVOverrideValue value;
    EXPECT_FALSE(impl()->getValue(c.dropped, value));
    EXPECT_TRUE(impl()->getValue(c.kept, value));
  }
}

// Two separate decisions are checked. The checksum of the present text decides whether the value
// and the extended flag are taken; the key bits of the override flags decide whether the stored
// flags replace the cell's. The second case therefore takes the flags without the value, and the
// third the value without the flags.
TEST_F(TableConversion, ACellsRoundTripTakesTheValueOnlyForAnUneditedText) {
  const double unchanged = QVCharMapper::getCheckSumAnsi(AnsiString(QVDB::String(L"12"), drawing.db.getDWGCODEPAGE()));
  qvtest::ChainBuilder chain;
  chain.real(140, 12.5);
  const resbuf* value = chain.chain();
  const struct {
    const char* name;
    double checksum;
    std::uint32_t flagsBefore;
    std::uint32_t flags;
    bool valueTaken;
    std::uint32_t flagsAfter;
  } cases[] = {
      {"unedited, key bits agree", unchanged, 0x5, 0x40005, true, 0x40005},
      {"edited, key bits agree", unchanged + 3.0, 0x5, 0x40005, false, 0x40005},
      {"unedited, key bits differ", unchanged, 0x4, 0x40005, true, 0x4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVInternalCell cell;
    cell.setText(L"12");
    cell.m_flagOverrides = c.flagsBefore;
    cell.setRoudtripData(c.checksum, c.flags, 7, value, &drawing.db);
    EXPECT_EQ(cell.m_extendedFlag, c.valueTaken ? 7u : 0u);
    double number = 0.0;
    // A value that cannot be read as a number counts as not taken, as does a number other than
    // 12.5.
    EXPECT_EQ(cell.m_value.get(number) && number == 12.5, c.valueTaken);
    EXPECT_EQ(cell.m_flagOverrides, c.flagsAfter);
  }
}

// ====================================================== round-trip data

TEST_F(TableConversion, ASeparateContentWithoutSubTablesIsCopiedAndErased) {
  grid({{L"T", L"x"}, {L"h1", L"h2"}, {L"a", L"b"}});
  auto* separate = new QVDbTableContent;
  QVDbObjectId separateId;
  ASSERT_EQ(drawing.db.addAcDbObject(separateId, separate, QVDbObjectId()), QVDB::eOk);
  separate->setTableStyleId(styleId);
  ASSERT_EQ(separate->setSize(3, 2), QVDB::eOk);
  // This text and the height 4.0 below differ from the grid's "b" and 1.0, so the checks at the
  // end show which of the two remains.
  separate->setValue(2, 1, QVValue(L"from the content"));
  separate->setRowHeight(2, 4.0);
  qvtest::ChainBuilder chain;
  // The record names the separate content by its handle in group 360, so that object must be in
  // the database before the chain is made.
  chain.text(102, L"ACAD_ROUNDTRIP_2008_TABLE_ENTITY").handle(360, separate->GetDbHandle());
  QVDbXrecord* record = roundTrip(chain);
  load(QVDB::kDwg, 27);
  // Once its data is copied the separate object is erased and the table's reference to it is null,
  // so the drawing does not keep two contents for one table.
  EXPECT_TRUE(separateId.isErased());
  EXPECT_TRUE(impl()->m_contentId.isNull());
  EXPECT_FALSE(record->objectId().isErased()) << "not recomposed: the record stays";
  // The grid gives the cells after the copy.
  EXPECT_EQ(contentText(2, 1), L"b");
  EXPECT_DOUBLE_EQ(content().rowHeight(2), 1.0);
}

TEST_F(TableConversion, SubTablesAreErasedAndTheirBreaksTakenWithAContentOnly) {
  for (const bool withContent : {true, false}) {
    SCOPED_TRACE(withContent ? "with a content" : "without a content");
    SetUp();
    grid({{L"T", L"x"}, {L"h1", L"h2"}, {L"a", L"b"}, {L"c", L"d"}});
    // A plain line takes the place of a sub-table; the load erases what the handle names, whatever
    // its class.
    auto* part = new QVDbLine;
    QVDbObjectId partId;
    ASSERT_EQ(drawing.db.addAcDbObject(partId, part, drawing.modelSpace), QVDB::eOk);
    qvtest::ChainBuilder chain;
    // Flag 70 is 1, so the break settings come first: option and flow direction. Then follow one
    // row range with rows 0 to 3, the spacing 0.5, two zero words this test does not check, one
    // break height with offset (1, 2, 0), height 2.5 and flag 0, and last one sub-table handle.
    chain.text(102, L"ACAD_ROUNDTRIP_2008_TABLE_ENTITY")
        .int16(70, 1)
        .int32(90, QVDB::kTableBreakEnableBreaking | QVDB::kTableBreakRepeatTopLabels)
        .int32(90, QVDB::kTableBreakFlowDownOrUp)
        .int32(90, 1)
        .point(10, QVGePoint3d(0.0, 0.0, 0.0))
        .int32(90, 0)
        .int32(90, 3)
        .real(40, 0.5)
        .int32(90, 0)
        .int32(90, 0)
        .int32(90, 1)
        .point(10, QVGePoint3d(1.0, 2.0, 0.0))
        .real(40, 2.5)
        .int32(90, 0)
        .int32(90, 1)
        .handle(330, part->GetDbHandle());
    QVDbObjectId separateId;
    if (withContent) {
      auto* separate = new QVDbTableContent;
      ASSERT_EQ(drawing.db.addAcDbObject(separateId, separate, QVDbObjectId()), QVDB::eOk);
      ASSERT_EQ(separate->setSize(4, 2), QVDB::eOk);
      // The reference to the content stands behind the sub-table handles, in the same section.
      chain.handle(360, separate->GetDbHandle());
    }
    // The next group 102 closes the table's section. The 99 behind it must not be taken for table
    // data.
    chain.text(102, L"ANOTHER_SECTION").int32(90, 99);
    roundTrip(chain);
    load(QVDB::kDwg, 27);
    // Holds in both passes: the sub-tables go even when there is no content to take the breaks
    // with.
    EXPECT_TRUE(partId.isErased());
    const QVBreakData& breaks = impl()->m_breakData;
    if (withContent) {
      EXPECT_TRUE(separateId.isErased());
      // The two option bits of the chain combined.
      EXPECT_EQ(breaks.m_option, 3u);
      EXPECT_EQ(breaks.m_flowDirection, 2u);
      EXPECT_DOUBLE_EQ(breaks.m_spacing, 0.5);
      ASSERT_EQ(breaks.m_rowRanges.size(), 1u);
      EXPECT_EQ(breaks.m_rowRanges[0].m_endRow, 3);
      ASSERT_EQ(breaks.m_breakHeights.size(), 1u);
      EXPECT_DOUBLE_EQ(breaks.m_breakHeights[0].m_height, 2.5);
      EXPECT_EQ(breaks.m_breakHeights[0].m_offset, QVGeVector3d(1.0, 2.0, 0.0));
      EXPECT_EQ(breaks.m_breakHeights[0].m_flag, 0);
      // The sub-table was erased, so its id must not stay in the break data.
      EXPECT_TRUE(breaks.m_objectIds.empty());
    } else {
      EXPECT_EQ(breaks.m_option, 0u) << "the breaks are not taken";
      EXPECT_EQ(contentText(3, 1), L"d") << "built from the grid";
    }
  }
}

TEST_F(TableConversion, TheBreakReaderTakesAFlagOf2As0AndStopsWhereARecordIsCut) {
  // Calls the reader directly, without a record or a load, to see its return value and the break
  // data it fills.
  QVBreakData read;
  qvtest::ChainBuilder flagTwo;
  flagTwo.text(102, L"ACAD_ROUNDTRIP_2008_TABLE_ENTITY")
      .int16(70, 2)
      .int32(90, 1)
      .point(10, QVGePoint3d(5.0, 0.0, 0.0))
      .int32(90, 0)
      .int32(90, 4)
      .int32(90, 1)
      .point(10, QVGePoint3d())
      .int32(90, 5)
      .int32(90, 9)
      .text(102, L"END");
  // The reader returns the place in the chain where it stopped, or null if it reached the end.
  resbuf* end = impl()->read2008RoundTripData(flagTwo.chain(), QVDB::kDwg, &read);
  ASSERT_NE(end, nullptr);
  // With flag 0 there are no option, direction or spacing words. The chain reads as two groups of
  // a count and its ranges: 1, then offset (5, 0, 0) with rows 0 to 4; and 1, then a zero offset
  // with rows 5 to 9.
  ASSERT_EQ(read.m_rowRanges.size(), 2u) << "every 90 counts row ranges";
  EXPECT_EQ(read.m_rowRanges[0].m_offset, QVGeVector3d(5.0, 0.0, 0.0));
  EXPECT_EQ(read.m_rowRanges[1].m_startRow, 5);
  EXPECT_EQ(read.m_option, 0u);

  // A count beyond the elements there are ends the reading at the chain's
  // end, with what was read.
  QVBreakData cut;
  qvtest::ChainBuilder short_;
  // Announces a million ranges but has only an offset and one row number. That is not a whole
  // range, so none is stored, and the count must not be trusted for the loop's end.
  short_.text(102, L"ACAD_ROUNDTRIP_2008_TABLE_ENTITY").int32(90, 1000000).point(10, QVGePoint3d()).int32(90, 1);
  EXPECT_EQ(impl()->read2008RoundTripData(short_.chain(), QVDB::kDwg, &cut), nullptr);
  EXPECT_TRUE(cut.m_rowRanges.empty());

  qvtest::ChainBuilder unknown;
  unknown.text(102, L"ACAD_ROUNDTRIP_2008_TABLE_ENTITY").int32(71, 1);
  // A group code the section does not know is an error, not something to skip.
  EXPECT_THROW(impl()->read2008RoundTripData(unknown.chain(), QVDB::kDwg, &cut), std::logic_error);
}

TEST_F(TableConversion, TheOlderSectionStoresTheRowFormatsAndPassesTheCellDataOver) {
  const struct {
    const char* name;
    int rows;
    bool cells;
    bool warned;
  } cases[] = {
      {"counts of the table, cell data", 3, true, true},
      {"counts of another table", 5, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    qvtest::clearLoggedLines();
    grid({{L"T"}, {L"h"}, {L"1"}});
    const QVDbObjectId data = drawing.addObject();
    qvtest::ChainBuilder chain;
    // Groups 90 and 91 are the counts compared with the table. Groups 92, 93 and 1 make the first
    // format {2, 3, "%lu2"}. Groups 94 and 3 give the second its 4 and "%pr3"; its middle value is
    // also 3, though the chain has a 93 only once.
    chain.text(102, L"ACAD_ROUNDTRIP_PRE2007_TABLE")
        .int32(90, c.rows)
        .int32(91, 1)
        .int32(92, 2)
        .int32(93, 3)
        .text(1, L"%lu2")
        .int32(94, 4)
        .text(3, L"%pr3");
    if (c.cells)
      chain.text(2, L"ACAD_ROUNDTRIP_PRE2007_TABLECELL").handle(360, data.handle());
    QVDbXrecord* record = roundTrip(chain);
    load(QVDB::kDwg, 25);
    QVOverrideValue value;
    // Checked in both cases: the row formats are stored even if the counts belong to another
    // table.
    ASSERT_TRUE(impl()->getValue(keys::kDataFormat, value));
    // std::get throws if the override holds another type, so this also checks the kind of the
    // value.
    EXPECT_EQ(std::get<QVFormatData>(value), (QVFormatData{2, 3, L"%lu2"}));
    ASSERT_TRUE(impl()->getValue(keys::kDataFormat + 2, value));
    EXPECT_EQ(std::get<QVFormatData>(value), (QVFormatData{4, 3, L"%pr3"}));
    EXPECT_FALSE(record->objectId().isErased()) << "no cell data applied: the record stays";
    EXPECT_EQ(qvtest::logged("core", "older round trip is passed over"), c.warned);
    EXPECT_EQ(contentText(2, 0), L"1");
  }
}

}  // namespace
