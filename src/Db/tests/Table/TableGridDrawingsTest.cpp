// A DXF file holds both descriptions of a table: the content object and the
// table entity's own cell grid. The grid rebuilt from the content read must
// be the grid the file's table groups hold.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/DbTableStyle.h>

#include "QvTestData.h"
#include "Table/DbTableImpl.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/TableRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using Groups = std::vector<DxfGroup>;

std::uint64_t handleOf(const std::string& text) { return std::strtoull(text.c_str(), nullptr, 16); }

// The groups of the record whose handle is given, from its 0 group on.
Groups recordOf(const Groups& file, std::uint64_t handle) {
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i].code != 0)
      continue;
    size_t end = i + 1;
    bool found = false;
    while (end < file.size() && file[end].code != 0) {
      if ((file[end].code == 5 || file[end].code == 105) && handleOf(file[end].value) == handle)
        found = true;
      ++end;
    }
    if (found)
      return Groups(file.begin() + static_cast<long>(i), file.begin() + static_cast<long>(end));
  }
  return {};
}

// The value of the first group of the code after the one given; empty
// when none follows.
std::string after(const Groups& groups, int code, const std::string& value, int wanted) {
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != code || groups[i].value != value)
      continue;
    for (size_t j = i + 1; j < groups.size(); ++j)
      if (groups[j].code == wanted)
        return groups[j].value;
  }
  return {};
}

// One cell as the table groups give it.
struct FileCell {
  int type = 0;
  int covered = 0;
  int width = 0;
  int height = 0;
  std::string text;
  bool hasText = false;
  std::uint64_t block = 0;
};

struct FileTable {
  std::uint64_t content = 0;
  int flags = 0;
  // Groups 93 to 96: the table's override masks.
  int masks[4] = {0, 0, 0, 0};
  int rows = 0;
  int columns = 0;
  std::vector<double> heights;
  std::vector<double> widths;
  std::vector<FileCell> cells;
};

std::vector<FileTable> tablesOf(const Groups& file) {
  std::vector<FileTable> tables;
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i].code != 0 || file[i].value != "ACAD_TABLE")
      continue;
    size_t end = i + 1;
    while (end < file.size() && file[end].code != 0)
      ++end;
    const Groups entity(file.begin() + static_cast<long>(i), file.begin() + static_cast<long>(end));
    FileTable table;
    // The content is named by the round-trip record of the table's
    // extension dictionary.
    const std::string dictionary = after(entity, 102, "{ACAD_XDICTIONARY", 360);
    const std::string record = after(recordOf(file, handleOf(dictionary)), 3, "ACAD_XREC_ROUNDTRIP", 360);
    table.content = handleOf(after(recordOf(file, handleOf(record)), 102, "ACAD_ROUNDTRIP_2008_TABLE_ENTITY", 360));
    size_t at = 0;
    while (at < entity.size() && !(entity[at].code == 100 && entity[at].value == "AcDbTable"))
      ++at;
    bool counts = false;
    FileCell* cell = nullptr;
    bool inValue = false;
    for (++at; at < entity.size(); ++at) {
      const DxfGroup& g = entity[at];
      if (cell == nullptr) {
        if (!counts && g.code == 90)
          table.flags = std::atoi(g.value.c_str());
        else if (!counts && g.code == 91)
          table.rows = std::atoi(g.value.c_str());
        else if (g.code >= 93 && g.code <= 96)
          table.masks[g.code - 93] = std::atoi(g.value.c_str());
        else if (!counts && g.code == 92) {
          table.columns = std::atoi(g.value.c_str());
          counts = true;
        } else if (g.code == 141)
          table.heights.push_back(std::atof(g.value.c_str()));
        else if (g.code == 142)
          table.widths.push_back(std::atof(g.value.c_str()));
      }
      if (g.code == 171) {
        table.cells.emplace_back();
        cell = &table.cells.back();
        cell->type = std::atoi(g.value.c_str());
        inValue = false;
        continue;
      }
      if (cell == nullptr)
        continue;
      if (g.code == 301 && g.value == "CELL_VALUE")
        inValue = true;
      else if (g.code == 304 && g.value == "ACVALUE_END")
        inValue = false;
      else if (inValue && g.code == 1) {
        cell->text += g.value;
        cell->hasText = true;
      } else if (inValue && g.code == 2)
        cell->text += g.value;
      else if (!inValue && g.code == 173)
        cell->covered = std::atoi(g.value.c_str());
      else if (!inValue && g.code == 175)
        cell->width = std::atoi(g.value.c_str());
      else if (!inValue && g.code == 176)
        cell->height = std::atoi(g.value.c_str());
      else if (!inValue && g.code == 340)
        cell->block = handleOf(g.value);
    }
    tables.push_back(table);
  }
  return tables;
}

bool near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

std::string narrow(const QVDB::String& text) {
  std::string out;
  for (const wchar_t c : std::wstring(text.c_str()))
    out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

std::string differences(const QVDbTableImpl& grid, const FileTable& file) {
  std::ostringstream out;
  if (static_cast<int>(grid.m_numRows) != file.rows || static_cast<int>(grid.m_numColumns) != file.columns) {
    out << "counts " << grid.m_numRows << "x" << grid.m_numColumns << ", file " << file.rows << "x" << file.columns;
    return out.str();
  }
  if (grid.m_flagsValue != file.flags)
    out << "flags " << grid.m_flagsValue << ", file " << file.flags << "\n";
  for (int k = 0; k < 4; ++k)
    if (static_cast<int>(grid.m_tableFlags[k]) != file.masks[k])
      out << "mask " << 93 + k << " " << grid.m_tableFlags[k] << ", file " << file.masks[k] << "\n";
  for (size_t r = 0; r < file.heights.size(); ++r)
    if (r >= grid.m_rowHeights.size() || !near(grid.m_rowHeights[r], file.heights[r]))
      out << "row height " << r << "\n";
  for (size_t c = 0; c < file.widths.size(); ++c)
    if (c >= grid.m_columnWidths.size() || !near(grid.m_columnWidths[c], file.widths[c]))
      out << "column width " << c << "\n";
  if (file.cells.size() != static_cast<size_t>(file.rows * file.columns))
    out << "the file has " << file.cells.size() << " cells\n";
  for (size_t n = 0; n < file.cells.size(); ++n) {
    const unsigned r = static_cast<unsigned>(n / static_cast<size_t>(file.columns));
    const unsigned c = static_cast<unsigned>(n % static_cast<size_t>(file.columns));
    const QVInternalCell* cell = grid.getCell(r, c);
    const FileCell& want = file.cells[n];
    if (cell == nullptr) {
      out << "cell " << r << "," << c << " missing\n";
      continue;
    }
    if (cell->m_type != want.type)
      out << "cell " << r << "," << c << " type " << cell->m_type << ", file " << want.type << "\n";
    if (static_cast<int>(cell->m_merged) != want.covered || static_cast<int>(cell->m_mergedWidth) != want.width ||
        static_cast<int>(cell->m_mergedHeight) != want.height)
      out << "cell " << r << "," << c << " merge " << cell->m_merged << " " << cell->m_mergedWidth << "x"
          << cell->m_mergedHeight << ", file " << want.covered << " " << want.width << "x" << want.height << "\n";
    if (want.hasText && narrow(cell->getText()) != want.text)
      out << "cell " << r << "," << c << " text '" << narrow(cell->getText()) << "', file '" << want.text << "'\n";
    if (want.type == QVDB::kBlockCell && static_cast<std::uint64_t>(cell->m_id.handle()) != want.block)
      out << "cell " << r << "," << c << " block\n";
  }
  return out.str();
}

class TableGridDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(TableGridDrawings, TheGridRebuiltFromTheContentIsTheFilesGrid) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  const Groups file = qvtest::fileGroups(path);
  const std::vector<FileTable> tables = tablesOf(file);
  ASSERT_FALSE(tables.empty());
  qvtest::DxfRead read = qvtest::readDxfFile(path);
  ASSERT_EQ(read.status, QVDB::eOk);
  for (const FileTable& want : tables) {
    auto* content = dynamic_cast<QVDbTableContent*>(qvtest::objectOfHandle(*read.db, want.content));
    ASSERT_NE(content, nullptr) << std::hex << want.content;
    QVDbTable table;
    QVDbTableImpl* grid = QVDbTableImpl::getImpl(&table);
    ASSERT_EQ(grid->m_content.copyFrom(content), QVDB::eOk);
    ASSERT_EQ(grid->setFromContent(false), QVDB::eOk);
    // Row styles are named through the table style, which must open.
    ASSERT_NE(grid->getTableStyle(), nullptr) << "content " << std::hex << want.content;
    EXPECT_EQ(differences(*grid, want), "") << "content " << std::hex << want.content;
  }
}

const std::set<std::string> kFiles = {
    "examples_dxf/acad_table_simple.dxf", "examples_dxf/acad_table_with_blk_ref.dxf",
    "test/test-data/example_2010.dxf",    "test/test-data/example_2013.dxf",
    "test/test-data/example_2018.dxf",
};

INSTANTIATE_TEST_SUITE_P(Shared, TableGridDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return kFiles.count(d.path) != 0;
                         })),
                         qvtest::DrawingName());

}  // namespace
