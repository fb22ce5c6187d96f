// The table entity in DXF: the table groups and their order, the keys the
// reader gives the repeated groups, the cell form with its version gates,
// the edge filter and the visibility's inversion, the texts of older files,
// and what a damaged file's groups do.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/HandleTree.h>
#include <QV/Logger/Log.h>

#include "QvLogCapture.h"
#include "Objects/ValueImpl.h"
#include "Table/DbTableImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dwg/RecordImage.h"
#include "support/DrawingSaves.h"
#include "support/DxfFileDifferences.h"
#include "support/DxfLoading.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace keys = QVTableKeys;
using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

QVDbTableImpl* implOf(QVDbTable& table) { return QVDbTableImpl::getImpl(&table); }

// A grid of plain text cells, as a file gave it.
void fillGrid(QVDbTableImpl& t, unsigned rows, unsigned columns) {
  t.m_stateFlags |= QVDbTableImpl::kGridAsRead;
  t.m_numRows = rows;
  t.m_numColumns = columns;
  t.m_rowHeights.clear();
  t.m_rowHeights.resize(rows, 1.5);
  t.m_columnWidths.clear();
  t.m_columnWidths.resize(columns, 4.0);
  t.m_cells.clear();
  t.m_cells.resize(rows, QVArray<QVInternalCell>(columns, QVInternalCell()));
}

// The groups from the table's subclass marker on. The block reference part
// needs a block name for a file filer; a copying filer writes it without.
std::vector<DxfItem> tableGroups(QVDbTable& table, int version) {
  RecordingDxfFiler writer(QVDB::kCopyFiler);
  writer.setVersion(version);
  EXPECT_EQ(table.dxfOutFields(&writer), QVDB::eOk);
  return qvtest::itemsFrom(writer, "100 String AcDbTable", true);
}

Lines linesOf(const std::vector<DxfItem>& items) {
  Lines out;
  for (const DxfItem& item : items)
    out.push_back(qvtest::describe(item));
  return out;
}

Lines cellLines(const QVInternalCell& cell, int version) {
  RecordingDxfFiler writer;
  writer.setVersion(version);
  cell.dxfOutFields(&writer, QVDbObjectId());
  return writer.lines();
}

// The codes of the lines, in order.
std::vector<int> codesOf(const Lines& lines) {
  std::vector<int> codes;
  for (const std::string& line : lines)
    codes.push_back(std::stoi(line));
  return codes;
}

template <class T>
T valueOf(const QVOverrideList& list, std::uint32_t key) {
  QVOverrideValue value;
  EXPECT_TRUE(list.get(key, value)) << key;
  return std::get<T>(value);
}

// The classes the database needs, before the fixture's database is made.
struct RegisteredClasses {
  RegisteredClasses() { qvtest::registerObjectClasses(); }
};

class TableDxf : public ::testing::Test, private RegisteredClasses {
 protected:
  // A table read from the groups, with the database for the text styles.
  QVDB::ErrorStatus read(QVDbTable& table, std::vector<DxfItem> items, int version) {
    RecordingDxfFiler reader(std::move(items));
    reader.setVersion(version);
    controller.SetDatabase(&db);
    reader.setController(&controller);
    return table.dxfInFields(&reader);
  }

  QVDbDatabase db{true, false};
  QVDbFilerController controller;
};

TEST_F(TableDxf, ATableWithoutOverridesWritesItsGroupsInOrder) {
  QVDbTable table;
  fillGrid(*implOf(table), 2, 3);
  const Lines lines = linesOf(tableGroups(table, 27));
  const std::vector<int> codes = codesOf(lines);
  const std::vector<int> head = {100, 342, 343, 11, 90, 91, 92, 93, 94, 95, 96, 141, 141, 142, 142, 142, 171};
  ASSERT_GT(codes.size(), head.size());
  EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + static_cast<long>(head.size())), head);
  EXPECT_EQ(lines[5], "91 Int32 2");
  EXPECT_EQ(lines[6], "92 Int32 3");
  EXPECT_EQ(lines[11], "141 Double 1.5 p16") << "row heights at 16 digits";
  int cells = 0;
  int values = 0;
  for (const std::string& line : lines) {
    cells += line.rfind("171 ", 0) == 0;
    values += line == "301 String CELL_VALUE";
  }
  EXPECT_EQ(cells, 6);
  EXPECT_EQ(values, 6);

  QVDbTable back;
  ASSERT_EQ(read(back, tableGroups(table, 27), 27), QVDB::eOk);
  EXPECT_EQ(implOf(back)->m_numRows, 2u);
  EXPECT_EQ(implOf(back)->m_numColumns, 3u);
  EXPECT_EQ(implOf(back)->m_cells[1].size(), 3u);
  EXPECT_EQ(implOf(back)->m_columnWidths[2], 4.0);
}

TEST_F(TableDxf, TheCellMaskIs177UpTo25And91From26) {
  QVInternalCell cell;
  cell.m_type = QVDB::kBlockCell;
  cell.m_flagOverrides = 0x40001;
  cell.setValue(keys::kCellAlignment, static_cast<std::int16_t>(5));
  const struct {
    int version;
    const char* mask;
  } cases[] = {{25, "177 Int16 1"}, {27, "91 Int32 262145"}};
  for (const auto& c : cases) {
    const Lines lines = cellLines(cell, c.version);
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[6], c.mask) << c.version;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "170 Int16 5"), lines.end()) << c.version;
  }
}

TEST_F(TableDxf, RepeatedTableGroupsTakeTheirKeysInTheWritersOrder) {
  const struct {
    const char* what;
    std::uint32_t masks[4];
    std::vector<std::uint32_t> keys;
    std::vector<int> codes;
  } cases[] = {
      // The content colours of the data, title and header rows.
      {"content colours", {0xE0, 0, 0, 0}, {8, 6, 7}, {64, 64, 64}},
      // The header's alone: one 64 for key 7.
      {"header colour", {0x40, 0, 0, 0}, {7}, {64}},
      // A title background and a title vertical left line: both 63.
      {"background and line", {1u << 11, 1u << 3, 0, 0}, {12, 43}, {63, 63}},
  };
  for (const auto& c : cases) {
    QVDbTable table;
    QVDbTableImpl& t = *implOf(table);
    fillGrid(t, 1, 1);
    for (int k = 0; k < 4; ++k)
      t.m_tableFlags[k] = c.masks[k];
    for (size_t i = 0; i < c.keys.size(); ++i) {
      QVCmColor color;
      color.setColorIndex(static_cast<short>(10 + i));
      t.m_overrides.set(c.keys[i], color);
    }
    const std::vector<DxfItem> groups = tableGroups(table, 27);
    std::vector<int> colours;
    for (const DxfItem& item : groups)
      if ((item.code == 63 || item.code == 64) && colours.size() < c.codes.size())
        colours.push_back(item.code);
    EXPECT_EQ(colours, c.codes) << c.what;
    QVDbTable back;
    ASSERT_EQ(read(back, groups, 27), QVDB::eOk) << c.what;
    for (size_t i = 0; i < c.keys.size(); ++i)
      EXPECT_EQ(valueOf<QVCmColor>(implOf(back)->m_overrides, c.keys[i]).colorIndex(), 10 + static_cast<int>(i))
          << c.what << " key " << c.keys[i];
  }
}

TEST_F(TableDxf, BorderWeightsAndVisibilitiesGoByRowAndPosition) {
  QVDbTable table;
  QVDbTableImpl& t = *implOf(table);
  fillGrid(t, 1, 1);
  t.m_tableFlags[2] = 1u << 7;
  t.m_overrides.set(keys::kGridLineWeightBase + 7, static_cast<std::int16_t>(50));
  t.m_tableFlags[3] = 1u;
  t.m_overrides.set(keys::kGridVisibilityBase, true);
  const Lines lines = linesOf(tableGroups(table, 27));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "275 Int16 50"), lines.end()) << "the header's inside line";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "284 Int8 0"), lines.end()) << "visible is 0";
  QVDbTable back;
  ASSERT_EQ(read(back, tableGroups(table, 27), 27), QVDB::eOk);
  EXPECT_EQ(valueOf<std::int16_t>(implOf(back)->m_overrides, keys::kGridLineWeightBase + 7), 50);
  EXPECT_TRUE(valueOf<bool>(implOf(back)->m_overrides, keys::kGridVisibilityBase));

  QVDbTable hidden;
  ASSERT_EQ(read(hidden,
                 {DxfItem::ofText(100, L"AcDbTable"), DxfItem::ofInt(96, 1), DxfItem::ofInt(284, 1, "Int8")}, 27),
            QVDB::eOk);
  EXPECT_FALSE(valueOf<bool>(implOf(hidden)->m_overrides, keys::kGridVisibilityBase));
}

TEST_F(TableDxf, DataFormatsAreWrittenFrom26) {
  QVDbTable table;
  QVDbTableImpl& t = *implOf(table);
  fillGrid(t, 1, 1);
  t.m_tableFlags[0] = 1u << 25;
  t.m_overrides.set(keys::kDataFormat + 2, QVFormatData{4, 2, L"%lu2"});
  for (const int version : {25, 27}) {
    const Lines lines = linesOf(tableGroups(table, version));
    const bool written = std::find(lines.begin(), lines.end(), "4 String %lu2") != lines.end();
    EXPECT_EQ(written, version >= 26) << version;
  }
  QVDbTable back;
  ASSERT_EQ(read(back, tableGroups(table, 27), 27), QVDB::eOk);
  EXPECT_EQ(valueOf<QVFormatData>(implOf(back)->m_overrides, keys::kDataFormat + 2), (QVFormatData{4, 2, L"%lu2"}));
}

TEST_F(TableDxf, TheCellsEdgeValuesFollowTheEdgeFilter) {
  const struct {
    std::uint8_t virtualEdges;
    std::vector<int> codes;
  } cases[] = {{0, {69, 279, 289}}, {1, {}}};
  for (const auto& c : cases) {
    QVInternalCell cell;
    cell.m_type = QVDB::kBlockCell;
    cell.m_edgeFlags = 1;
    cell.m_virtualEdgeFlags = c.virtualEdges;
    cell.m_flagOverrides = 0x4440;
    cell.setValue(keys::cellEdgeKey(kEdgeColor, 0), QVCmColor());
    cell.setValue(keys::cellEdgeKey(kEdgeLineWeight, 0), static_cast<std::int16_t>(25));
    cell.setValue(keys::cellEdgeKey(kEdgeVisibility, 0), true);
    std::vector<int> codes;
    for (int code : codesOf(cellLines(cell, 27)))
      if (code == 69 || code == 279 || code == 289)
        codes.push_back(code);
    EXPECT_EQ(codes, c.codes) << int(c.virtualEdges);
  }
  QVInternalCell plain;
  plain.m_type = QVDB::kBlockCell;
  plain.setValue(keys::kCellAlignment, static_cast<std::int16_t>(2));
  const std::vector<int> codes = codesOf(cellLines(plain, 27));
  EXPECT_EQ(std::find(codes.begin(), codes.end(), 170), codes.end()) << "a mask 0 writes no override";
}

TEST_F(TableDxf, ABlockCellsAttributesComeBackWithIndexZero) {
  QVDbTable table;
  QVDbTableImpl& t = *implOf(table);
  fillGrid(t, 1, 1);
  QVInternalCell& cell = t.m_cells[0][0];
  cell.m_type = QVDB::kBlockCell;
  cell.m_blockAttribs.push_back(QVTableAttrDef{QVDbObjectId(), 1, L"first"});
  cell.m_blockAttribs.push_back(QVTableAttrDef{QVDbObjectId(), 2, L"second"});
  const Lines lines = cellLines(cell, 27);
  const auto at = std::find(lines.begin(), lines.end(), "179 Int16 2");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(Lines(at + 1, at + 5), (Lines{"331 ObjectId null", "300 String first", "331 ObjectId null",
                                           "300 String second"}));
  QVDbTable back;
  ASSERT_EQ(read(back, tableGroups(table, 27), 27), QVDB::eOk);
  const QVInternalCell& got = implOf(back)->m_cells[0][0];
  ASSERT_EQ(got.m_blockAttribs.size(), 2u);
  EXPECT_EQ(got.m_blockAttribs[1].m_text, QVDB::String(L"second"));
  EXPECT_EQ(got.m_blockAttribs[1].m_index, 0);
}

TEST_F(TableDxf, APlainTextCellOfAnOlderFileCarriesItsTextInPiecesOf250) {
  const struct {
    size_t length;
    std::vector<int> codes;
  } cases[] = {{0, {1}}, {250, {1}}, {251, {3, 1}}, {600, {3, 3, 1}}};
  for (const auto& c : cases) {
    QVDbTable table;
    QVDbTableImpl& t = *implOf(table);
    fillGrid(t, 1, 1);
    std::wstring text;
    for (size_t i = 0; i < c.length; ++i)
      text += static_cast<wchar_t>(L'a' + i % 26);
    t.m_cells[0][0].m_value.set(QVDB::String(text.c_str()));
    const std::vector<DxfItem> groups = tableGroups(table, 25);
    std::vector<int> codes;
    for (const DxfItem& item : groups)
      if (item.code == 1 || item.code == 3)
        codes.push_back(item.code);
    EXPECT_EQ(codes, c.codes) << c.length;
    QVDbTable back;
    ASSERT_EQ(read(back, groups, 25), QVDB::eOk);
    EXPECT_EQ(std::wstring(implOf(back)->m_cells[0][0].getText().c_str()), text) << c.length;
  }
}

TEST_F(TableDxf, AnOlderFilesTextGroupsJoinAndGroup2IsDropped) {
  QVDbTable table;
  ASSERT_EQ(read(table,
                 {DxfItem::ofText(100, L"AcDbTable"), DxfItem::ofInt(91, 1), DxfItem::ofInt(92, 1),
                  DxfItem::ofText(1, L"skipped at table level"), DxfItem::ofInt(171, 1, "Int16"),
                  DxfItem::ofText(1, L"ab"), DxfItem::ofText(2, L"xx"), DxfItem::ofText(3, L"cd"),
                  DxfItem::ofInt(1001, 0, "Int16")},
                 25),
            QVDB::eOk);
  ASSERT_EQ(implOf(table)->m_cells.size(), 1u);
  EXPECT_EQ(implOf(table)->m_cells[0][0].getText(), QVDB::String(L"abcd"));
}

TEST_F(TableDxf, ATextStyleTheDrawingLacksIsReadAsStandardWithAWarning) {
  qvtest::clearLoggedLines();
  QVDbTable table;
  ASSERT_EQ(read(table,
                 {DxfItem::ofText(100, L"AcDbTable"), DxfItem::ofInt(93, 1 << 17), DxfItem::ofText(7, L"Gone"),
                  DxfItem::ofInt(91, 1), DxfItem::ofInt(92, 1), DxfItem::ofInt(171, 1, "Int16"),
                  DxfItem::ofInt(91, 1 << 4), DxfItem::ofText(7, L"Lost")},
                 27),
            QVDB::eOk);
  EXPECT_EQ(valueOf<QVDbObjectId>(implOf(table)->m_overrides, keys::kTextStyle), db.getTextStyleStandardId());
  EXPECT_EQ(valueOf<QVDbObjectId>(implOf(table)->m_cells[0][0].m_overrides, keys::kCellTextStyle),
            db.getTextStyleStandardId());
  EXPECT_TRUE(qvtest::logged("core", "the text style \"Lost\" is not in the drawing"));
}

// The counts of a record size its grid only as far as its cells fill it: a
// record holding fewer cells than its counts say fails, keeping the whole
// rows it holds, so that a damaged count takes no memory beyond the file's.
TEST_F(TableDxf, AfterAReadTheArraysFollowTheCountsTheCellsBound) {
  const auto cells = [](unsigned n) {
    std::vector<DxfItem> out;
    for (unsigned i = 0; i < n; ++i)
      out.push_back(DxfItem::ofInt(171, 1, "Int16"));
    return out;
  };
  const auto counts = [](int rows, int columns) {
    return std::vector<DxfItem>{DxfItem::ofInt(91, rows), DxfItem::ofInt(92, columns)};
  };
  const auto join = [](std::vector<DxfItem> a, const std::vector<DxfItem>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const struct {
    const char* what;
    std::vector<DxfItem> groups;
    QVDB::ErrorStatus status;
    unsigned rows;
    unsigned columns;
  } cases[] = {
      {"more heights than rows",
       join(counts(1, 1), join({DxfItem::ofDouble(141, 1.0), DxfItem::ofDouble(141, 2.0),
                                                  DxfItem::ofDouble(142, 3.0)},
                                                 cells(1))),
       QVDB::eOk, 1, 1},
      {"cells without counts",
       {DxfItem::ofInt(171, 1, "Int16"), DxfItem::ofInt(175, 1, "Int16"), DxfItem::ofInt(171, 2, "Int16"),
        DxfItem::ofDouble(144, 2.0), DxfItem::ofDouble(141, 5.0)},
       QVDB::eOk, 0, 0},
      {"fewer cells than counts", join(counts(2, 2), cells(1)), QVDB::eBadDxfSequence, 0, 0},
      {"no cells", counts(3, 2), QVDB::eBadDxfSequence, 0, 0},
      {"rows far beyond the cells", join(counts(100000, 2), cells(5)), QVDB::eBadDxfSequence, 2, 2},
      {"the largest row count", join(counts(2147483647, 3), cells(6)), QVDB::eBadDxfSequence, 2, 3},
      {"columns far beyond the cells", join(counts(2, 30000), cells(4)), QVDB::eBadDxfSequence, 0, 0},
      {"a failed count", join(counts(-1, 2), cells(4)), QVDB::eBadDxfSequence, 2, 2},
      {"the least count", join(counts(-2147483647 - 1, 2), cells(2)), QVDB::eBadDxfSequence, 1, 2},
      {"cells beyond the counts", join(counts(1, 2), cells(3)), QVDB::eOk, 1, 2},
      {"rows without columns", counts(2147483647, 0), QVDB::eBadDxfSequence, 0, 0},
      {"columns without rows", join(counts(0, 2147483647), cells(2)), QVDB::eBadDxfSequence, 0, 0},
  };
  for (const auto& c : cases) {
    std::vector<DxfItem> groups = {DxfItem::ofText(100, L"AcDbTable")};
    groups.insert(groups.end(), c.groups.begin(), c.groups.end());
    QVDbTable table;
    EXPECT_EQ(read(table, groups, 27), c.status) << c.what;
    const QVDbTableImpl& t = *implOf(table);
    EXPECT_EQ(t.m_numRows, c.rows) << c.what;
    EXPECT_EQ(t.m_numColumns, c.columns) << c.what;
    EXPECT_EQ(t.m_rowHeights.size(), c.rows) << c.what;
    EXPECT_EQ(t.m_columnWidths.size(), c.columns) << c.what;
    ASSERT_EQ(t.m_cells.size(), c.rows) << c.what;
    for (const QVArray<QVInternalCell>& row : t.m_cells)
      EXPECT_EQ(row.size(), c.columns) << c.what;
  }
}

// A table record of a file whose counts its cells do not fill fails to
// read and stays in the drawing, its counts cut to the rows read: the load
// conversion after the read walks those, not the counts of the file.
TEST(TableDxfFiles, ATableThatFailedToReadKeepsTheRowsItRead) {
  for (const char* rows : {"-1", "-2147483648", "2147483647", "100000"}) {
    std::vector<qvtest::DxfGroup> groups = {
        {0, "SECTION"},    {2, "ENTITIES"},   {0, "ACAD_TABLE"}, {5, "2A"},       {100, "AcDbEntity"},
        {8, "0"},          {100, "AcDbBlockReference"},          {2, "*T1"},      {10, "0.0"},
        {20, "0.0"},       {30, "0.0"},       {100, "AcDbTable"}, {280, "0"},      {11, "1.0"},
        {21, "0.0"},       {31, "0.0"},       {90, "22"},        {91, rows},      {92, "2"},
        {141, "1.0"},      {141, "1.0"},      {142, "2.0"},      {142, "2.0"}};
    for (int cell = 0; cell < 4; ++cell)
      groups.insert(groups.end(), {{171, "1"}, {172, "0"}, {173, "0"}, {174, "0"}, {175, "1"}, {176, "1"},
                                   {177, "0"}, {178, "0"}, {145, "0.0"}, {1, "cell " + std::to_string(cell)}});
    groups.push_back({0, "ENDSEC"});
    const auto start = std::chrono::steady_clock::now();
    qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, groups));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(read.status, QVDB::eOk) << rows;
    EXPECT_LT(seconds, 5.0) << rows;
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(read.db.get())->dxfLoadCounts().failed, 1u) << rows;
    auto* table = dynamic_cast<QVDbTable*>(qvtest::objectOfHandle(*read.db, 0x2A));
    ASSERT_NE(table, nullptr) << rows << ": the table stays";
    EXPECT_EQ(table->numRows(), 2) << rows;
    EXPECT_EQ(table->numColumns(), 2) << rows;
    const QVDbTableImpl& t = *QVDbTableImpl::getImpl(table);
    EXPECT_EQ(t.m_rowHeights.size(), 2u) << rows;
    EXPECT_EQ(t.m_cells.size(), 2u) << rows;
  }
}

// Such a table stays in the drawing owned by model space, which does not
// list it, with the extension dictionary it owns, holding what it read. No
// save writes it, half read as it is: each leaves it out and names it as
// not read on load, and the dictionary with it (what it owns is as little
// read as it); the drawing keeps both.
TEST(TableDxfFiles, ATableThatFailedToReadIsLeftOutOfEverySaveAndNamed) {
  for (const bool withBlock : {true, false}) {
    SCOPED_TRACE(withBlock ? "with its block" : "without its block");
    std::vector<qvtest::DxfGroup> groups;
    if (withBlock)
      groups = {{0, "SECTION"},  {2, "BLOCKS"},  {0, "BLOCK"},         {5, "30"},           {100, "AcDbEntity"},
                {8, "0"},        {100, "AcDbBlockBegin"}, {2, "*T1"},  {70, "1"},           {10, "0.0"},
                {20, "0.0"},     {30, "0.0"},    {3, "*T1"},           {1, ""},             {0, "ENDBLK"},
                {5, "31"},       {100, "AcDbEntity"}, {8, "0"},        {100, "AcDbBlockEnd"}, {0, "ENDSEC"}};
    groups.insert(groups.end(),
                  {{0, "SECTION"},   {2, "ENTITIES"},   {0, "ACAD_TABLE"}, {5, "2A"},     {102, "{ACAD_XDICTIONARY"},
                   {360, "2B"},      {102, "}"},        {100, "AcDbEntity"}, {8, "0"},    {100, "AcDbBlockReference"},
                   {2, "*T1"},       {10, "0.0"},       {20, "0.0"},       {30, "0.0"},   {100, "AcDbTable"},
                   {280, "0"},       {11, "1.0"},       {21, "0.0"},       {31, "0.0"},   {90, "22"},
                   {91, "-1"},       {92, "2"},         {141, "1.0"},      {141, "1.0"},  {142, "2.0"},
                   {142, "2.0"}});
    for (int cell = 0; cell < 4; ++cell)
      groups.insert(groups.end(), {{171, "1"}, {172, "0"}, {173, "0"}, {174, "0"}, {175, "1"}, {176, "1"},
                                   {177, "0"}, {178, "0"}, {145, "0.0"}, {1, "cell " + std::to_string(cell)}});
    groups.insert(groups.end(), {{0, "ENDSEC"},        {0, "SECTION"},   {2, "OBJECTS"},  {0, "DICTIONARY"},
                                 {5, "C"},             {330, "0"},       {100, "AcDbDictionary"}, {281, "1"},
                                 {0, "DICTIONARY"},    {5, "2B"},        {330, "2A"},     {100, "AcDbDictionary"},
                                 {281, "1"},           {0, "ENDSEC"}});
    qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {{9, "$HANDSEED"}, {5, "100"}}, groups));
    ASSERT_EQ(read.status, QVDB::eOk);
    QVDbDatabase& db = *read.db;
    ASSERT_EQ(QVDbDatabaseImpl::getImpl(&db)->dxfLoadCounts().failed, 1u);
    ASSERT_NE(dynamic_cast<QVDbTable*>(qvtest::objectOfHandle(db, 0x2A)), nullptr);
    for (const bool dxf : {false, true}) {
      SCOPED_TRACE(dxf ? "DXF" : "DWG");
      qvtest::TempFile file(dxf ? ".dxf" : ".dwg");
      const QVDB::ErrorStatus status = dxf ? db.dxfOut(file.widePath().c_str(), 16, QVDB::kDHL_1032)
                                           : db.saveAs(file.widePath().c_str(), false, QVDB::kDHL_1032, nullptr);
      const QVDbSaveLosses& losses = QVDbDatabaseImpl::getImpl(&db)->saveLosses();
      EXPECT_EQ(status, QVDB::eOk);
      EXPECT_EQ(losses.notReadOnLoadSummary(), "AcDbDictionary 1, AcDbTable 1");
      EXPECT_TRUE(losses.names(0x2A));
      EXPECT_TRUE(losses.names(0x2B));
      QVDbDatabase copy(false, true);
      ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
      EXPECT_EQ(qvtest::objectOfHandle(copy, 0x2A), nullptr);
      EXPECT_EQ(qvtest::objectOfHandle(copy, 0x2B), nullptr);
      ASSERT_NE(dynamic_cast<QVDbTable*>(qvtest::objectOfHandle(db, 0x2A)), nullptr);
      EXPECT_NE(dynamic_cast<QVDbDictionary*>(qvtest::objectOfHandle(db, 0x2B)), nullptr);
    }
  }
}

// The drawing's groups up to a table of one row of `columns` cells (of the
// handle AAA, its block *T1), before its widths and heights.
std::vector<qvtest::DxfGroup> tableOfOneRow(int columns) {
  return {
      {0, "SECTION"},  {2, "BLOCKS"},   {0, "BLOCK"},          {5, "A30"},       {100, "AcDbEntity"},
      {8, "0"},        {100, "AcDbBlockBegin"}, {2, "*T1"},     {70, "1"},        {10, "0.0"},
      {20, "0.0"},     {30, "0.0"},     {3, "*T1"},            {1, ""},          {0, "ENDBLK"},
      {5, "A31"},      {100, "AcDbEntity"}, {8, "0"},          {100, "AcDbBlockEnd"}, {0, "ENDSEC"},
      {0, "SECTION"},  {2, "ENTITIES"}, {0, "ACAD_TABLE"},     {5, "AAA"},       {100, "AcDbEntity"},
      {8, "0"},        {100, "AcDbBlockReference"}, {2, "*T1"}, {10, "0.0"},      {20, "0.0"},
      {30, "0.0"},     {100, "AcDbTable"}, {280, "0"},         {11, "1.0"},      {21, "0.0"},
      {31, "0.0"},     {90, "22"},      {91, "1"},             {92, std::to_string(columns)}};
}

// A table of one row whose second cell its file marks covered, with no
// merge that covers it, holding an empty text whose format is not set
// (flags 2): the older layout gives a cell's text so, the newer its value.
std::string coveredEmptyCellTable(const char* version) {
  const bool older = std::string(version) < "AC1021";
  std::vector<qvtest::DxfGroup> groups = tableOfOneRow(2);
  groups.insert(groups.end(), {{141, "1.0"}, {142, "2.0"}, {142, "2.0"}});
  for (const char* text : {"text", ""}) {
    const bool covered = *text == 0;
    groups.insert(groups.end(), {{171, "1"}, {172, "0"}, {173, covered ? "1" : "0"}, {174, "0"}, {175, "1"},
                                 {176, "1"}, {older ? 177 : 91, "0"}, {178, "0"}, {145, "0.0"}});
    if (older)
      groups.push_back({1, text});
    else
      groups.insert(groups.end(), {{92, "0"}, {301, "CELL_VALUE"}, {93, covered ? "2" : "6"}, {90, "4"}, {1, text},
                                   {94, "0"}, {300, ""}, {302, text}, {304, "ACVALUE_END"}});
  }
  groups.insert(groups.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"},
                               {330, "0"}, {100, "AcDbDictionary"}, {281, "1"}, {0, "ENDSEC"}});
  return qvtest::dxfFile(version, {{9, "$HANDSEED"}, {5, "1000"}}, groups);
}

QVDbTable* tableOf(QVDbDatabase& db) { return dynamic_cast<QVDbTable*>(qvtest::objectOfHandle(db, 0xAAA)); }

// The second cell as the grid holds it.
std::string coveredCellOf(QVDbDatabase& db) {
  QVDbTable* table = tableOf(db);
  if (table == nullptr)
    return "no table";
  const QVDbTableImpl& t = *QVDbTableImpl::getImpl(table);
  if (t.m_cells.size() != 1 || t.m_cells[0].size() != 2)
    return "not one row of two cells";
  const QVInternalCell& cell = t.m_cells[0][1];
  QVDB::String text;
  const bool isText = cell.m_value.get(text);
  return std::string(cell.m_merged ? "covered" : "not covered") + ", type " +
         std::to_string(static_cast<int>(cell.m_value.dataType())) + ", flags " +
         std::to_string(QVValueImpl::getImpl(&cell.m_value)->flags()) + ", text \"" +
         (isText ? Log::wconv(text.c_str()) : "-") + "\"";
}

constexpr char kCoveredEmptyCell[] = "covered, type 4, flags 2, text \"\"";

// The R2018 DXF file `db` writes next.
std::string nextDxfFileOf(QVDbDatabase& db) {
  qvtest::TempFile file(".dxf");
  EXPECT_EQ(db.dxfOut(file.widePath().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  return file.read();
}

// Such a cell is neither unset nor anything the content makes of it: every
// save form, written or failed, leaves it in the drawing (the R2018 DXF
// file the drawing writes next is the one a fresh read writes), and a DXF
// file of any version brings it back as it was.
TEST(TableDxfFiles, ACoveredEmptyCellStaysAsItWasThroughEverySave) {
  struct Form {
    bool dxf;
    int version;
  };
  const Form forms[] = {{false, 23}, {false, 33}, {true, 21}, {true, 23}, {true, 25},
                        {true, 27},  {true, 29},  {true, 31}, {true, 33}};
  for (const char* version : {"AC1015", "AC1024"}) {
    qvtest::DxfRead fresh = qvtest::readDxfText(coveredEmptyCellTable(version));
    ASSERT_EQ(fresh.status, QVDB::eOk);
    const auto firstMade =
        static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(fresh.db.get())->handleTree()->nextHandle());
    const std::string firstFile = nextDxfFileOf(*fresh.db);
    for (const Form& form : forms)
      for (const bool fails : {false, true}) {
        SCOPED_TRACE(std::string(version) + " as " + (form.dxf ? "DXF " : "DWG ") + std::to_string(form.version) +
                     (fails ? ", failed" : ""));
        qvtest::DxfRead read = qvtest::readDxfText(coveredEmptyCellTable(version));
        ASSERT_EQ(read.status, QVDB::eOk);
        ASSERT_EQ(coveredCellOf(*read.db), kCoveredEmptyCell) << "as read";
        qvtest::TempFile file(form.dxf ? ".dxf" : ".dwg");
        // A failing save converts and writes, and cannot put its file in place.
        const std::filesystem::path target =
            fails ? qvtest::unplaceableFile(std::filesystem::path(file.path()).parent_path(), form.dxf ? ".dxf" : ".dwg")
                  : std::filesystem::path(file.path());
        const std::wstring name(target.native().begin(), target.native().end());
        const auto as = static_cast<QVDB::AcDbDwgVersion>(form.version);
        const QVDB::ErrorStatus status = form.dxf ? read.db->dxfOut(name.c_str(), 16, as)
                                                  : read.db->saveAs(name.c_str(), false, as, nullptr);
        EXPECT_EQ(status, fails ? QVDB::eFileAccessErr : QVDB::eOk);
        EXPECT_EQ(coveredCellOf(*read.db), kCoveredEmptyCell) << "after the save";
        EXPECT_EQ(qvtest::dxfFileDifferences(firstFile, nextDxfFileOf(*read.db), firstMade), "");
        if (fails)
          continue;
        if (!form.dxf)
          continue;
        QVDbDatabase copy(false, true);
        ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
        EXPECT_EQ(coveredCellOf(copy), kCoveredEmptyCell) << "read back";
      }
  }
}

// A table's memory image keeps its grid beside its content: the grid read
// back from the image is the one imaged, whatever came over it meanwhile.
TEST(TableDxfFiles, ATablesImageKeepsItsGrid) {
  qvtest::DxfRead read = qvtest::readDxfText(coveredEmptyCellTable("AC1024"));
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbTable* table = tableOf(*read.db);
  ASSERT_NE(table, nullptr);
  QVDbRecordImage image;
  ASSERT_TRUE(writeRecordImage(*read.db, *table, image));
  QVDbTableImpl& t = *QVDbTableImpl::getImpl(table);
  t.m_cells[0][1].m_value = QVValue();
  t.m_cells[0][1].m_merged = false;
  t.m_cells[0][0].m_value = QVValue(L"other");
  ASSERT_TRUE(readRecordImage(*read.db, *table, image));
  EXPECT_EQ(coveredCellOf(*read.db), kCoveredEmptyCell);
  QVDB::String text;
  EXPECT_TRUE(t.m_cells[0][0].m_value.get(text));
  EXPECT_EQ(Log::wconv(text.c_str()), "text");
}

// A table of one text cell of an R2010 DXF file whose value (a text, or
// the number 5) holds the flags and display text given.
std::string valuedCellTable(const char* flags, const char* shown, bool number = false) {
  std::vector<qvtest::DxfGroup> groups = tableOfOneRow(1);
  groups.insert(groups.end(), {
      {141, "1.0"},
      {142, "2.0"},    {171, "1"},      {172, "0"},            {173, "0"},       {174, "0"},
      {175, "1"},      {176, "1"},      {91, "0"},             {178, "0"},       {145, "0.0"},
      {92, "0"},       {301, "CELL_VALUE"}, {93, flags},       {90, number ? "1" : "4"},
      {number ? 91 : 1, number ? "5" : "text"},
      {94, "0"},       {300, ""},       {302, shown},          {304, "ACVALUE_END"}, {0, "ENDSEC"},
      {0, "SECTION"},  {2, "OBJECTS"},  {0, "DICTIONARY"},     {5, "C"},         {330, "0"},
      {100, "AcDbDictionary"}, {281, "1"}, {0, "ENDSEC"}});
  return qvtest::dxfFile("AC1024", {{9, "$HANDSEED"}, {5, "1000"}}, groups);
}

// The flags and display text of the grid's value of the table's cell.
std::string cellValueOf(QVDbDatabase& db) {
  QVDbTable* table = tableOf(db);
  if (table == nullptr)
    return "no table";
  const QVDbTableImpl& t = *QVDbTableImpl::getImpl(table);
  if (t.m_cells.empty() || t.m_cells[0].empty())
    return "no cell";
  const QVValueImpl& value = *QVValueImpl::getImpl(&t.m_cells[0][0].m_value);
  return "type " + std::to_string(static_cast<int>(t.m_cells[0][0].m_value.dataType())) + ", flags " +
         std::to_string(value.flags()) + ", shown \"" + Log::wconv(value.valueString().c_str()) + "\"";
}

// Files before R2007 hold a cell value's content alone, as the cell's text,
// which their read gives as a text of the flags of a content just set
// (format not set) and no display text: a save of such a version names a
// table of a value that holds more or is no text, and that table alone; a
// later version keeps it.
TEST(TableDxfFiles, AnOlderSaveNamesATableOfValueFlagsOrTextItCannotHold) {
  struct Form {
    bool dxf;
    int version;
  };
  const Form forms[] = {{false, 23}, {false, 25}, {false, 29}, {false, 33}, {true, 21},
                        {true, 23},  {true, 25},  {true, 27},  {true, 33}};
  struct Value {
    const char* flags;
    const char* shown;
    bool number;
    bool olderHold;
  };
  const Value values[] = {{"6", "text", false, false}, {"0", "", false, false}, {"2", "", false, true},
                          {"2", "", true, false}};
  for (const Value& value : values)
    for (const Form& form : forms) {
      SCOPED_TRACE(std::string(value.number ? "number" : "text") + " of flags " + value.flags + " as " +
                   (form.dxf ? "DXF " : "DWG ") + std::to_string(form.version));
      qvtest::DxfRead read = qvtest::readDxfText(valuedCellTable(value.flags, value.shown, value.number));
      ASSERT_EQ(read.status, QVDB::eOk);
      const std::string held = cellValueOf(*read.db);
      ASSERT_EQ(held, std::string("type ") + (value.number ? "1" : "4") + ", flags " + value.flags + ", shown \"" +
                          value.shown + "\"");
      qvtest::TempFile file(form.dxf ? ".dxf" : ".dwg");
      const auto as = static_cast<QVDB::AcDbDwgVersion>(form.version);
      ASSERT_EQ(form.dxf ? read.db->dxfOut(file.widePath().c_str(), 16, as)
                         : read.db->saveAs(file.widePath().c_str(), false, as, nullptr),
                QVDB::eOk);
      const bool kept = form.version >= 27 || value.olderHold;
      EXPECT_EQ(QVDbDatabaseImpl::getImpl(read.db.get())->saveLosses().names(0xAAA), !kept);
      QVDbDatabase copy(false, true);
      ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
      if (kept)
        EXPECT_EQ(cellValueOf(copy), held) << "read back";
      else
        EXPECT_NE(cellValueOf(copy), held) << "read back";
    }
}

// A DWG file from R2010 on holds the table's content alone, and its read
// makes the grid from it: a save of such a file names a table whose grid
// holds a value the content does not give (the covered cell's empty text,
// of which the content holds nothing), and a DXF file, which holds the
// grid, keeps it.
TEST(TableDxfFiles, AFileOfTheContentNamesAGridValueTheContentDoesNotGive) {
  struct Form {
    bool dxf;
    int version;
  };
  const Form forms[] = {{false, 29}, {false, 33}, {true, 29}, {true, 33}};
  for (const Form& form : forms) {
    SCOPED_TRACE(std::string(form.dxf ? "DXF " : "DWG ") + std::to_string(form.version));
    qvtest::DxfRead read = qvtest::readDxfText(coveredEmptyCellTable("AC1024"));
    ASSERT_EQ(read.status, QVDB::eOk);
    qvtest::TempFile file(form.dxf ? ".dxf" : ".dwg");
    const auto as = static_cast<QVDB::AcDbDwgVersion>(form.version);
    ASSERT_EQ(form.dxf ? read.db->dxfOut(file.widePath().c_str(), 16, as)
                       : read.db->saveAs(file.widePath().c_str(), false, as, nullptr),
              QVDB::eOk);
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(read.db.get())->saveLosses().names(0xAAA), !form.dxf);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    if (form.dxf)
      EXPECT_EQ(coveredCellOf(copy), kCoveredEmptyCell);
    else
      EXPECT_NE(coveredCellOf(copy), kCoveredEmptyCell);
  }
}

}  // namespace
