// Tables of the shared drawings whose cells a DXF file or a DWG file before
// the content layout holds in the table's own grid: the load builds the
// content from that grid, so a save in the content layout (AC1027) keeps
// every cell's text, and the texts read back are the file's.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "Table/DbTableImpl.h"
#include "support/DrawingSaves.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// A table's cell texts by row, as one text per cell.
using Texts = std::vector<std::vector<std::wstring>>;

// Walks the drawing's handle tree and collects the objects that open as tables, in the order of
// the walk. The conversion test pairs the tables of two databases by their place in this list, so
// it relies on a save and a read keeping that order. The pointers are borrowed: the database has
// to outlive them.
std::vector<QVDbTable*> tablesIn(QVDbDatabase& db) {
  std::vector<QVDbTable*> tables;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr)
      continue;
    // The cast gives null for an object of another class and for a failed open alike, so one test
    // passes over both.
    if (auto* table = dynamic_cast<QVDbTable*>(QVDbObjectId(stub).openObject(QVDB::kForRead)))
      tables.push_back(table);
  }
  return tables;
}

// The texts of the grid's text cells (blocks and covered cells give none).
Texts gridTexts(const QVDbTableImpl& table) {
  // Every place starts as an empty string, so a block cell, a covered cell or a missing cell stays
  // empty without a branch of its own.
  Texts out(table.m_numRows, std::vector<std::wstring>(table.m_numColumns));
  for (unsigned r = 0; r < table.m_numRows; ++r)
    for (unsigned c = 0; c < table.m_numColumns; ++c)
      if (const QVInternalCell* cell = table.getCell(r, c))
        if (cell->m_type == QVDB::kTextCell && !cell->m_merged)
          out[r][c] = cell->getText().c_str();
  return out;
}

// The same cells' texts as the content gives them.
Texts contentTexts(const QVDbTableImpl& table, const Texts& like) {
  // Starts as a copy of the wanted texts and replaces only those asked from the content, so
  // comparing the result with the input fails just where the content gives another text.
  Texts out = like;
  for (unsigned r = 0; r < like.size(); ++r)
    for (unsigned c = 0; c < like[r].size(); ++c) {
      // A text the content may hold for a block or a covered cell must not count, because the grid
      // has nothing to compare it with.
      if (like[r][c].empty())
        continue;
      QVDB::String text;
      table.textString(r, c, QVValue::kFormatDefault, text);
      out[r][c] = text.c_str();
    }
  return out;
}

class TableConversionDrawings : public qvtest::DrawingSaves {
 protected:
  TableConversionDrawings() : DrawingSaves("qv_table_conversion_") {}
};

TEST_P(TableConversionDrawings, TheContentIsBuiltFromTheGridAndAContentLayoutSaveKeepsTheCellTexts) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const std::string path = d.fullPath();
  // The path is widened char by char, which holds for plain ASCII names.
  ASSERT_EQ(source.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  const std::vector<QVDbTable*> tables = tablesIn(source);
  // With no tables the loops below would run zero times and the test would pass without checking
  // anything.
  ASSERT_FALSE(tables.empty());
  std::vector<Texts> wanted;
  for (size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE("table " + std::to_string(i));
    const QVDbTableImpl& table = *QVDbTableImpl::getImpl(tables[i]);
    ASSERT_GT(table.m_numRows, 1u);
    EXPECT_EQ(table.m_content.numRows(), static_cast<int>(table.m_numRows));
    EXPECT_EQ(table.m_content.numColumns(), static_cast<int>(table.m_numColumns));
    // While this bit is set the grid is still the table and the content is not made from it, so
    // the content checks depend on its being cleared.
    EXPECT_EQ(table.m_stateFlags & QVDbTableImpl::kGridAsRead, 0) << "the content is made";
    // Kept before the save: these texts are the reference for the source's content here and for
    // the copy read back below.
    wanted.push_back(gridTexts(table));
    // contentTexts hands empty cells back as they came, so a grid without texts would match
    // whatever content there is. The count rules that out.
    size_t filled = 0;
    for (const auto& row : wanted.back())
      for (const std::wstring& text : row)
        filled += text.empty() ? 0 : 1;
    EXPECT_GT(filled, 0u) << "a table without texts tells nothing";
    EXPECT_EQ(contentTexts(table, wanted.back()), wanted.back());
  }

  QVDbDatabase copy(false, true);
  saveAndReadBack(source, 31, copy);
  const std::vector<QVDbTable*> back = tablesIn(copy);
  // Fatal on a mismatch, since the loop uses the same index for the wanted texts.
  ASSERT_EQ(back.size(), tables.size());
  for (size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE("table " + std::to_string(i) + " after an AC1027 save");
    const QVDbTableImpl& table = *QVDbTableImpl::getImpl(back[i]);
    EXPECT_EQ(table.m_content.numRows(), static_cast<int>(wanted[i].size()));
    // The column count comes from the first row, which exists only if there is a row.
    EXPECT_EQ(table.m_content.numColumns(), static_cast<int>(wanted[i].empty() ? 0 : wanted[i][0].size()));
    EXPECT_EQ(contentTexts(table, wanted[i]), wanted[i]);
    EXPECT_EQ(gridTexts(table), wanted[i]) << "the grid rebuilt from the content read";
  }
}

// The flags (group 93) of the cell values of every ACAD_TABLE of a DXF
// file, table by table in file order.
std::vector<std::vector<std::string>> cellValueFlags(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::vector<std::string>> tables;
  std::string code;
  std::string value;
  bool inTable = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    // The file is opened in binary mode, so a CR before the line feed stays in the string and
    // "ACAD_TABLE" would not compare equal with it.
    for (std::string* line : {&code, &value})
      if (!line->empty() && line->back() == '\r')
        line->pop_back();
    // atoi skips leading blanks, so a padded code such as " 93" gives 93.
    const int number = std::atoi(code.c_str());
    // Group 0 starts the next object and thereby ends the current table. A table without any 93
    // still gets its own, empty list.
    if (number == 0) {
      inTable = value == "ACAD_TABLE";
      if (inTable)
        tables.emplace_back();
    } else if (inTable && number == 93) {
      tables.back().push_back(value);
    }
  }
  return tables;
}

class TableValueFlagDrawings : public qvtest::DrawingSaves {
 protected:
  TableValueFlagDrawings() : DrawingSaves("qv_table_value_flags_") {}
};

TEST_P(TableValueFlagDrawings, ADxfSaveKeepsTheFlagsOfEveryCellValue) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  // Taken from the file's text, so the expected flags do not depend on the loader under test.
  const std::vector<std::vector<std::string>> read = cellValueFlags(d.fullPath());
  ASSERT_FALSE(read.empty());
  QVDbDatabase source(false, true);
  const std::string path = d.fullPath();
  ASSERT_EQ(source.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  const std::filesystem::path saved = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(saved.wstring().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  // The values are compared as strings, table by table, so a flag that is lost, added or moved
  // fails as well as a changed one.
  EXPECT_EQ(cellValueFlags(saved.string()), read);
}

INSTANTIATE_TEST_SUITE_P(Shared, TableValueFlagDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // The versions compare as strings, which orders them rightly because
                           // the names have the same length: "AC1018" is less than "AC1021".
                           if (d.type != "DXF" || d.version < "AC1021" || d.version > "AC1032")
                             return false;
                           return qvtest::cachedFileFact("tables", d.fullPath(), [&] {
                                    return cellValueFlags(d.fullPath()).empty() ? 0L : 1L;
                                  }) != 0;
                         })),
                         qvtest::DrawingName());

// Tables in DXF files of every version and in DWG files up to AC1021.
const std::set<std::string> kFiles = {
    "examples_dxf/acad_table_simple.dxf", "examples_dxf/acad_table_with_blk_ref.dxf",
    "test/test-data/2000/TS1.dwg",        "test/test-data/2000/TS1.dxf",
    "test/test-data/2018/TS1.dxf",        "test/test-data/example_r14.dwg",
    "test/test-data/example_2000.dwg",    "test/test-data/example_2000.dxf",
    "test/test-data/example_2004.dwg",    "test/test-data/example_2004.dxf",
    "test/test-data/example_2007.dwg",    "test/test-data/example_2007.dxf",
    "test/test-data/example_2010.dxf",    "test/test-data/example_2013.dxf",
    "test/test-data/example_2018.dxf",
};

// The set only filters what drawingCases offers; a name in it that is not offered gives no test
// case and no failure.
INSTANTIATE_TEST_SUITE_P(Shared, TableConversionDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return kFiles.count(d.path) != 0;
                         })),
                         qvtest::DrawingName());

}  // namespace
