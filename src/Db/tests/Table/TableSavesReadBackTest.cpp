// Tables made through the engine's table interface, each with overrides of
// one kind, several in one drawing, read from the DWG file they were saved
// in (as users meet such tables: their content from the file, their grid
// made from it). The R2018 DXF file of the drawing reads back as it holds
// every table, and so does its XML dump; every save names a table exactly
// when its read-back's DXF record differs.
#include <QV/Db/CmColor.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/Value.h>

#include "QvXmlFiles.h"
#include "Table/DbTableImpl.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/DxfRecords.h"
#include "support/FileObjects.h"
#include "support/SavedRecords.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Setup = std::function<void(QVDbTable&, QVDbTableContent&)>;

QVCmColor rgb(unsigned char r, unsigned char g, unsigned char b) {
  QVCmColor color;
  color.setRGB(r, g, b);
  return color;
}

struct TableCase {
  const char* name;
  // Rows of the title, header and data cell styles, or of none (all data
  // rows then, each cell with its own alignment).
  bool rowStyles;
  Setup setup;
  // A group of the table's record in the drawing's file that shows the
  // case's state: "code value", or a value of any group.
  const char* holds;
};

// Tables of 5 rows and 3 columns.
const TableCase kCases[] = {
    // A merge covers cells of their own text height, alignment and colour:
    // the file holds them, the read gives them back.
    {"covered cells of their own formats", true,
     [](QVDbTable&, QVDbTableContent& t) {
       t.setTextHeight(2, 1, 0.1425);
       t.setAlignment(3, 0, QVDB::kBottomRight);
       t.setContentColor(3, 1, rgb(1, 2, 3));
       t.merge(QVCellRange{2, 0, 3, 1});
     },
     "140 0.1425"},
    {"a title merged over cells of their own height", true,
     [](QVDbTable&, QVDbTableContent& t) {
       t.setTextHeight(0, 1, 0.1425);
       t.setTextHeight(0, 2, 0.1425);
       t.merge(QVCellRange{0, 0, 0, 2});
     },
     "140 0.1425"},
    {"covered cells of data rows without a style", false,
     [](QVDbTable&, QVDbTableContent& t) { t.merge(QVCellRange{2, 0, 3, 1}); }, "170 1"},
    // A row's top line: the cells below the edge hold it, those above it
    // say it is their neighbour's.
    {"a row's top line", true,
     [](QVDbTable&, QVDbTableContent& t) { t.setGridColor(2, -1, QVDB::kHorzTop, rgb(10, 20, 30)); }, "427 660510"},
    {"a cell's top line", true,
     [](QVDbTable&, QVDbTableContent& t) {
       t.setGridColor(2, 1, QVDB::kHorzTop, rgb(10, 20, 30));
       t.setGridLineWeight(2, 1, QVDB::kHorzTop, QVDB::kLnWt050);
     },
     "660510"},
    {"a cell's left line", true,
     [](QVDbTable&, QVDbTableContent& t) {
       t.setGridColor(2, 1, QVDB::kVertLeft, rgb(10, 20, 30));
       t.setGridLineWeight(2, 1, QVDB::kVertLeft, QVDB::kLnWt050);
     },
     "660510"},
    {"a cell's bottom line", true,
     [](QVDbTable&, QVDbTableContent& t) {
       t.setGridColor(2, 1, QVDB::kHorzBottom, rgb(10, 20, 30));
       t.setGridLineWeight(2, 1, QVDB::kHorzBottom, QVDB::kLnWt050);
     },
     "660510"},
    {"cells of their own colours", true,
     [](QVDbTable&, QVDbTableContent& t) {
       t.setContentColor(2, 1, rgb(1, 2, 3));
       t.setBackgroundColor(2, 0, rgb(4, 5, 6));
     },
     "421 263430"},
    {"a cell's text height and alignment", true,
     [](QVDbTable&, QVDbTableContent& t) {
       t.setTextHeight(2, 1, 0.1425);
       t.setAlignment(2, 2, QVDB::kBottomRight);
     },
     "140 0.1425"},
    {"the content's margins and flow", true,
     [](QVDbTable&, QVDbTableContent& t) {
       t.setMargin(-1, -1, QVDB::kCellMarginLeft, 0.2);
       t.setMargin(-1, -1, QVDB::kCellMarginRight, 0.2);
       t.setMargin(-1, -1, QVDB::kCellMarginTop, 0.11);
       t.setMargin(-1, -1, QVDB::kCellMarginBottom, 0.11);
       t.setFlowDirection(QVDB::kBtoT);
     },
     "40 0.2"},
};

// The table of the case in `db`'s model space, its cells filled with texts.
QVDbObjectId addTable(QVDbDatabase& db, const QVDbObjectId& style, const TableCase& c) {
  auto* table = new QVDbTable;
  table->setDatabaseDefaults(&db);
  QVDbTableContent& content = QVDbTableImpl::getImpl(table)->m_content;
  content.setTableStyleId(style);
  content.setSize(5, 3);
  for (int r = 0; r < 5; ++r) {
    if (c.rowStyles)
      content.setCellStyle(r, -1, r == 0 ? L"_TITLE" : r == 1 ? L"_HEADER" : L"_DATA");
    content.setRowHeight(r, 5.0);
    for (int col = 0; col < 3; ++col) {
      content.setColumnWidth(col, 20.0);
      content.setValue(r, col, QVValue(QVDB::String((L"t" + std::to_wstring(r) + std::to_wstring(col)).c_str())));
    }
  }
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  QVDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, table), QVDB::eOk);
  c.setup(*table, content);
  table->close();
  space->close();
  return id;
}

// The table's groups from its subclass marker on, one text a cell (the
// table's own groups first), each "code value" joined by blanks.
std::vector<std::string> cellsOf(const qvtest::DxfRecord& record) {
  std::vector<std::string> parts(1);
  bool table = false;
  for (const qvtest::DxfGroup& g : record.groups) {
    table = table || (g.code == 100 && g.value == "AcDbTable");
    if (!table)
      continue;
    if (g.code == 171)
      parts.emplace_back();
    const std::size_t first = g.value.find_first_not_of(' ');
    parts.back() += std::to_string(g.code) + " " + (first == std::string::npos ? "" : g.value.substr(first)) + "; ";
  }
  return parts;
}

// The first part (the table's, or a cell's) that differs, empty when none.
std::string firstDifference(const qvtest::DxfRecord& want, const qvtest::DxfRecord& got) {
  const std::vector<std::string> a = cellsOf(want);
  const std::vector<std::string> b = cellsOf(got);
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
    const std::string x = i < a.size() ? a[i] : "(none)";
    const std::string y = i < b.size() ? b[i] : "(none)";
    if (x != y)
      return (i == 0 ? std::string("the table's groups") : "cell " + std::to_string(i - 1)) + "\n  written: " + x +
             "\n  back:    " + y;
  }
  return std::string();
}

// Whether the table's record holds the group "code value", or a group of
// the value alone when no code is given.
bool holds(const qvtest::DxfRecord& record, const std::string& mark) {
  const bool coded = mark.find(' ') != std::string::npos;
  for (const std::string& part : cellsOf(record))
    if (part.rfind(mark + ";", 0) == 0 || part.find((coded ? "; " : " ") + mark + ";") != std::string::npos)
      return true;
  return false;
}

// The records of the R2018 DXF file `db` saves as `file`.
std::map<std::uint64_t, qvtest::DxfRecord> r2018Of(QVDbDatabase& db, const std::filesystem::path& file) {
  EXPECT_EQ(qvtest::saveIn(db, {"DXF R2018", true, 33}, file), QVDB::eOk);
  return qvtest::dxfRecordsOf(qvtest::readFile(file.string()));
}

class TableSavesReadBack : public qvtest::DrawingSaves {
 protected:
  TableSavesReadBack() : DrawingSaves("qv_table_saves_read_back_") {}

  void SetUp() override {
    DrawingSaves::SetUp();
    QVDbDatabase made(true, false);
    auto* styles = made.getTableStyleDictionaryId(true).openObject<QVDbDictionary>(QVDB::kForWrite);
    ASSERT_NE(styles, nullptr);
    auto* own = new QVDbTableStyle;
    own->setDatabaseDefaults(&made);
    const QVDbObjectId other = styles->setAt(L"Other", own);
    styles->close();
    // Every other table takes a style of its own.
    for (std::size_t i = 0; i < std::size(kCases); ++i)
      handles.push_back(static_cast<std::uint64_t>(
          addTable(made, i % 2 == 0 ? made.tablestyle() : other, kCases[i]).handle()));
    ASSERT_EQ(qvtest::saveIn(made, {"DWG AC1032", false, 33}, dir / "made.dwg"), QVDB::eOk);
    ASSERT_EQ(source.ReadFile((dir / "made.dwg").wstring().c_str()), QVDB::eOk);
  }


  // Each case's table in `back` as in `written`.
  void expectTablesAsWritten(const std::map<std::uint64_t, qvtest::DxfRecord>& written,
                             const std::map<std::uint64_t, qvtest::DxfRecord>& back) {
    for (std::size_t i = 0; i < handles.size(); ++i) {
      SCOPED_TRACE(kCases[i].name);
      const auto want = written.find(handles[i]);
      const auto got = back.find(handles[i]);
      ASSERT_NE(want, written.end());
      ASSERT_NE(got, back.end());
      EXPECT_EQ(firstDifference(want->second, got->second), "");
    }
  }

  QVDbDatabase source{false, true};
  std::vector<std::uint64_t> handles;
};

TEST_F(TableSavesReadBack, TheDrawingsDxfFileAndItsXmlDumpReadBackWithEveryTableAsTheyHoldIt) {
  const auto written = r2018Of(source, dir / "first.dxf");
  for (std::size_t i = 0; i < handles.size(); ++i) {
    const auto found = written.find(handles[i]);
    ASSERT_NE(found, written.end()) << kCases[i].name;
    EXPECT_TRUE(holds(found->second, kCases[i].holds)) << kCases[i].name << ": the file holds no " << kCases[i].holds;
  }
  {
    SCOPED_TRACE("DXF read back");
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile((dir / "first.dxf").wstring().c_str()), QVDB::eOk);
    expectTablesAsWritten(written, r2018Of(copy, dir / "back.dxf"));
  }
  {
    SCOPED_TRACE("XML dump read back");
    QVDbDatabase loaded(false, true);
    ASSERT_TRUE(qvtest::readable(qvtest::dumpAndReadBack(source, (dir / "dump").string(), loaded)));
    expectTablesAsWritten(written, r2018Of(loaded, dir / "loaded.dxf"));
  }
}

// Before R2004 a DXF file holds a colour by its nearest index alone: the
// tables of true colours come back otherwise, and those saves name them.
TEST_F(TableSavesReadBack, EverySaveNamesTheTablesThatComeBackOtherwiseAndNoOther) {
  std::vector<std::pair<std::uint64_t, std::string>> tables;
  for (std::size_t i = 0; i < handles.size(); ++i)
    tables.emplace_back(handles[i], kCases[i].name);
  qvtest::SavedRecords records(source, dir);
  EXPECT_EQ(records.namingMismatches(tables), "");
}

// A value given to a cell of the grid through the table, which the content
// the newer DWG files hold does not give: the R2018 DXF file, made from the
// content, does not hold it, nor does a newer DWG file; an older one does.
TEST_F(TableSavesReadBack, AGridValueTheContentDoesNotGiveIsNamedWhereTheReadBackDiffers) {
  QVDbObjectId id;
  ASSERT_EQ(source.getAcDbObjectId(id, false, QVDbHandle(handles.front())), QVDB::eOk);
  auto* table = id.openObject<QVDbTable>(QVDB::kForWrite);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->setValue(2, 1, QVValue(QVDB::String(L"other"))), QVDB::eOk);
  table->close();
  qvtest::SavedRecords records(source, dir);
  EXPECT_EQ(records.namingMismatches({{handles.front(), kCases[0].name}}), "");
}

// A block cell that fits its block at a scale of the file's, read from a
// DXF file without the table's content: the read's content keeps the
// scale, so the R2018 DXF file the drawing writes holds it, and every save
// names the table exactly where it comes back otherwise.
TEST_F(TableSavesReadBack, ABlockCellsFittingScaleIsKeptByTheReadsContent) {
  std::vector<qvtest::DxfGroup> groups = {
      {0, "SECTION"},  {2, "BLOCKS"},   {0, "BLOCK"},          {5, "A30"},       {100, "AcDbEntity"},
      {8, "0"},        {100, "AcDbBlockBegin"}, {2, "*T1"},     {70, "1"},        {10, "0.0"},
      {20, "0.0"},     {30, "0.0"},     {3, "*T1"},            {1, ""},          {0, "ENDBLK"},
      {5, "A31"},      {100, "AcDbEntity"}, {8, "0"},          {100, "AcDbBlockEnd"},
      {0, "BLOCK"},    {5, "A40"},      {100, "AcDbEntity"},   {8, "0"},         {100, "AcDbBlockBegin"},
      {2, "MARK"},     {70, "0"},       {10, "0.0"},           {20, "0.0"},      {30, "0.0"},
      {3, "MARK"},     {1, ""},         {0, "LINE"},           {5, "A42"},       {100, "AcDbEntity"},
      {8, "0"},        {100, "AcDbLine"}, {10, "0.0"},         {20, "0.0"},      {30, "0.0"},
      {11, "4.0"},     {21, "3.0"},     {31, "0.0"},           {0, "ENDBLK"},    {5, "A41"},
      {100, "AcDbEntity"}, {8, "0"},    {100, "AcDbBlockEnd"}, {0, "ENDSEC"},
      {0, "SECTION"},  {2, "ENTITIES"}, {0, "ACAD_TABLE"},     {5, "AAA"},       {100, "AcDbEntity"},
      {8, "0"},        {100, "AcDbBlockReference"}, {2, "*T1"}, {10, "0.0"},      {20, "0.0"},
      {30, "0.0"},     {100, "AcDbTable"}, {280, "0"},         {11, "1.0"},      {21, "0.0"},
      {31, "0.0"},     {90, "22"},      {91, "1"},             {92, "1"},        {141, "5.0"},
      {142, "20.0"},   {171, "2"},      {172, "0"},            {173, "0"},       {174, "1"},
      {175, "1"},      {176, "1"},      {91, "0"},             {178, "0"},       {145, "0.0"},
      {340, "A40"},    {144, "0.5"},    {92, "0"},             {301, "CELL_VALUE"}, {93, "3"},
      {90, "0"},       {91, "0"},       {94, "0"},             {300, ""},        {302, ""},
      {304, "ACVALUE_END"}, {0, "ENDSEC"}, {0, "SECTION"},     {2, "OBJECTS"},   {0, "DICTIONARY"},
      {5, "C"},        {330, "0"},      {100, "AcDbDictionary"}, {281, "1"},     {0, "ENDSEC"}};
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1024", {{9, "$HANDSEED"}, {5, "1000"}}, groups));
  ASSERT_EQ(read.status, QVDB::eOk);
  auto* table = dynamic_cast<QVDbTable*>(qvtest::objectOfHandle(*read.db, 0xAAA));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(QVDbTableImpl::getImpl(table)->m_cells.at(0).at(0).m_blockScale, 0.5) << "the grid as read";
  const auto written = r2018Of(*read.db, dir / "scaled.dxf");
  ASSERT_NE(written.find(0xAAA), written.end());
  EXPECT_TRUE(holds(written.at(0xAAA), "144 0.5"));
  qvtest::SavedRecords records(*read.db, dir);
  EXPECT_EQ(records.namingMismatches({{0xAAA, "the table"}}), "");
}

// The tables of the shared drawings that hold them: the R2018 DXF file of
// the drawing, read back, and its XML dump, read back, give every table's
// record as that file holds it, and every save names a table exactly when
// it comes back otherwise.
class SharedTablesReadBack : public qvtest::DrawingSaves {
 protected:
  SharedTablesReadBack() : DrawingSaves("qv_shared_tables_read_back_") {}
};

TEST_P(SharedTablesReadBack, EveryTableComesBackAsTheFirstR2018DxfFileHoldsIt) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  ASSERT_TRUE(qvtest::readable(source.ReadFile(std::wstring(path.begin(), path.end()).c_str())));
  std::map<std::uint64_t, qvtest::DxfRecord> written;
  for (auto& [handle, record] : r2018Of(source, dir / "first.dxf"))
    if (record.type == "ACAD_TABLE")
      written.emplace(handle, std::move(record));
  if (written.empty())
    GTEST_SKIP() << "the read gives no table";
  const auto expectAsWritten = [&](const std::map<std::uint64_t, qvtest::DxfRecord>& back) {
    for (const auto& [handle, record] : written) {
      SCOPED_TRACE("table " + std::to_string(handle));
      const auto got = back.find(handle);
      ASSERT_NE(got, back.end());
      EXPECT_EQ(firstDifference(record, got->second), "");
    }
  };
  {
    SCOPED_TRACE("DXF read back");
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile((dir / "first.dxf").wstring().c_str()), QVDB::eOk);
    expectAsWritten(r2018Of(copy, dir / "back.dxf"));
  }
  std::vector<std::pair<std::uint64_t, std::string>> tables;
  for (const auto& entry : written)
    tables.emplace_back(entry.first, "table " + std::to_string(entry.first));
  EXPECT_EQ(qvtest::SavedRecords(source, dir).namingMismatches(tables), "");
  {
    SCOPED_TRACE("XML dump read back");
    QVDbDatabase loaded(false, true);
    ASSERT_TRUE(qvtest::readable(qvtest::dumpAndReadBack(source, (dir / "dump").string(), loaded)));
    expectAsWritten(r2018Of(loaded, dir / "loaded.dxf"));
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, SharedTablesReadBack,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type != "DXF-bin" && d.version >= "AC1014" &&
                                  (d.description.find("table") != std::string::npos ||
                                   d.path.find("acad_table") != std::string::npos);
                         })),
                         qvtest::DrawingName());

}  // namespace
