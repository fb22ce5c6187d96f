// A DXF file holds both descriptions of a table: the content object and the
// table entity's own cell grid. The grid rebuilt from the content read must
// be the grid the file's table groups hold; so must the grid a DXF read
// gives the table, the grid of the DWG twin (read from its cell records or
// rebuilt from its content), and the grid after the drawing is saved and
// read back.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Base/DbStub.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "Table/DbTableContentImpl.h"
#include "Table/DbTableImpl.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/PythonRun.h"
#include "support/DxfText.h"
#include "support/TableRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using Groups = std::vector<DxfGroup>;

// DXF writes handles as hexadecimal text. Empty text, which the lookup below returns when it finds
// nothing, becomes 0.
std::uint64_t handleOf(const std::string& text) { return std::strtoull(text.c_str(), nullptr, 16); }

// The groups of the record whose handle is given, from its 0 group on.
Groups recordOf(const Groups& file, std::uint64_t handle) {
  // A record runs from its 0 group up to the next one or the end of the file. It is scanned whole
  // before the decision, since the handle stands somewhere inside and not in the 0 group.
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i].code != 0)
      continue;
    size_t end = i + 1;
    bool found = false;
    while (end < file.size() && file[end].code != 0) {
      // Group 105 takes the place of 5 in dimension style records, whose handle would otherwise be
      // missed.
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
  // The wanted group may stand at any distance behind the match, up to the end of the list, so the
  // callers pass a single record or entity and not the whole file.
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
  // From group 171, which also opens the cell.
  int type = 0;
  // Groups 173, 175 and 176, held against m_merged, m_mergedWidth and m_mergedHeight of the
  // engine's cell.
  int covered = 0;
  int width = 0;
  int height = 0;
  // Pieces from groups 2 and 1 of the cell's value, joined in file order.
  std::string text;
  // Set by group 1 alone; without it the text is not compared.
  bool hasText = false;
  // Handle from group 340 outside the value; it is compared only for block cells.
  std::uint64_t block = 0;
};

// A table as the file's groups state it, gathered without the engine's own table reader so that
// the two can be checked against each other. Cells lie in one list, row after row.
struct FileTable {
  std::uint64_t handle = 0;
  // Handle of the content object, or 0 when the last lookup on the way to it finds nothing.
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

// Works in two steps for each ACAD_TABLE: it follows handles through other records to name the
// content object, then walks the groups after the AcDbTable marker. The walk keeps a small state,
// cell and inValue, because the same code can mean different things for the table, a cell and a
// cell's value.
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
    for (const DxfGroup& g : entity)
      if (g.code == 5) {
        // Only the first group 5 is taken as the entity's handle, so the search stops there.
        table.handle = handleOf(g.value);
        break;
      }
    // The content is named by the round-trip record of the table's
    // extension dictionary.
    const std::string dictionary = after(entity, 102, "{ACAD_XDICTIONARY", 360);
    // The chain is entity, extension dictionary, round-trip record, content object. Each step
    // yields a handle as text, and the next one looks that record up in the whole file.
    const std::string record = after(recordOf(file, handleOf(dictionary)), 3, "ACAD_XREC_ROUNDTRIP", 360);
    table.content = handleOf(after(recordOf(file, handleOf(record)), 102, "ACAD_ROUNDTRIP_2008_TABLE_ENTITY", 360));
    // Groups before the marker belong to the base classes, where the same codes have other
    // meanings. If the marker is absent, the loop below does not run and the table keeps its zero
    // counts.
    size_t at = 0;
    while (at < entity.size() && !(entity[at].code == 100 && entity[at].value == "AcDbTable"))
      ++at;
    // Becomes true at group 92, which closes the run of flags, rows and columns. A later 90, 91 or
    // 92 then leaves those three as they are.
    bool counts = false;
    // Points into table.cells and is null until the first 171. Adding a cell may move the list, so
    // the pointer is taken anew right after each addition.
    FileCell* cell = nullptr;
    bool inValue = false;
    for (++at; at < entity.size(); ++at) {
      const DxfGroup& g = entity[at];
      // Table-wide groups are taken only before the first cell; from then on a code is read as the
      // cell's. Masks map 93 to index 0 and 96 to index 3.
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
      // Opens a cell and drops the value state, so a value left open in the cell before cannot
      // swallow this one's groups.
      if (g.code == 171) {
        table.cells.emplace_back();
        cell = &table.cells.back();
        cell->type = std::atoi(g.value.c_str());
        inValue = false;
        continue;
      }
      if (cell == nullptr)
        continue;
      // Between CELL_VALUE and ACVALUE_END the codes belong to the value. Text counts only there,
      // while the merge and block groups count only outside.
      if (g.code == 301 && g.value == "CELL_VALUE")
        inValue = true;
      else if (g.code == 304 && g.value == "ACVALUE_END")
        inValue = false;
      else if (inValue && g.code == 1) {
        // Appended and not assigned, since a text may come in several groups, with pieces under 2
        // beside the one under 1.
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

// The tolerance is relative for large numbers and absolute for small ones: 2e-6 for an expected
// 2000, 1e-9 for anything up to 1.
bool near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// Keeps ASCII as it is; a character from 0x80 up becomes one question mark.
std::string narrow(const QVDB::String& text) {
  std::string out;
  for (const wchar_t c : std::wstring(text.c_str()))
    out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Returns empty text when the grid agrees with the file, else one line per difference, so a
// failing test shows them together.
std::string differences(const QVDbTableImpl& grid, const FileTable& file) {
  std::ostringstream out;
  // Different counts end the comparison at once: with another number of columns, the same position
  // in the file's list would be another cell of the grid.
  if (static_cast<int>(grid.m_numRows) != file.rows || static_cast<int>(grid.m_numColumns) != file.columns) {
    out << "counts " << grid.m_numRows << "x" << grid.m_numColumns << ", file " << file.rows << "x" << file.columns;
    return out.str();
  }
  if (grid.m_flagsValue != file.flags)
    out << "flags " << grid.m_flagsValue << ", file " << file.flags << "\n";
  for (int k = 0; k < 4; ++k)
    if (static_cast<int>(grid.m_tableFlags[k]) != file.masks[k])
      out << "mask " << 93 + k << " " << grid.m_tableFlags[k] << ", file " << file.masks[k] << "\n";
  // The file's list sets the length. The size test comes first, so a row the grid lacks is
  // reported and not read past the end.
  for (size_t r = 0; r < file.heights.size(); ++r)
    if (r >= grid.m_rowHeights.size() || !near(grid.m_rowHeights[r], file.heights[r]))
      out << "row height " << r << "\n";
  for (size_t c = 0; c < file.widths.size(); ++c)
    if (c >= grid.m_columnWidths.size() || !near(grid.m_columnWidths[c], file.widths[c]))
      out << "column width " << c << "\n";
  if (file.cells.size() != static_cast<size_t>(file.rows * file.columns))
    out << "the file has " << file.cells.size() << " cells\n";
  for (size_t n = 0; n < file.cells.size(); ++n) {
    // The file's list is flat, row after row: with 3 columns, entry 4 is row 1, column 1.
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
    // The type from the file decides here, so a handle in group 340 of another kind of cell is
    // left out of the comparison.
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
  // Without this an empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(tables.empty());
  qvtest::DxfRead read = qvtest::readDxfFile(path);
  ASSERT_EQ(read.status, QVDB::eOk);
  for (const FileTable& want : tables) {
    // The handle comes from the raw groups, so this also requires the reader to keep the content
    // under its handle from the file.
    auto* content = dynamic_cast<QVDbTableContent*>(qvtest::objectOfHandle(*read.db, want.content));
    ASSERT_NE(content, nullptr) << std::hex << want.content;
    // A new table has read no grid of its own, so what is compared later can only come from the
    // content. The copy must come before setFromContent, which builds from m_content.
    QVDbTable table;
    QVDbTableImpl* grid = QVDbTableImpl::getImpl(&table);
    ASSERT_EQ(grid->m_content.copyFrom(content), QVDB::eOk);
    ASSERT_EQ(grid->setFromContent(false), QVDB::eOk);
    // Row styles are named through the table style, which must open.
    ASSERT_NE(grid->getTableStyle(), nullptr) << "content " << std::hex << want.content;
    EXPECT_EQ(differences(*grid, want), "") << "content " << std::hex << want.content;
  }
}

// Matched whole against the path of each drawing that drawingCases offers; an entry that matches
// none yields no test.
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

// --- the table entity itself

// The tables of a database in handle order.
std::vector<QVDbTable*> tablesIn(QVDbDatabase& db) {
  // Walks the handle tree, passing over slots without a stub and objects of other classes. The
  // pointers are borrowed from the database and must not outlive it.
  std::vector<QVDbTable*> tables;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      if (auto* table = dynamic_cast<QVDbTable*>(QVDbObjectId(stub).openObject(QVDB::kForRead)))
        tables.push_back(table);
  return tables;
}

// The grid a table describes: its own as read for the layouts that file
// it, else the one rebuilt from its content.
std::string gridDifferences(QVDbTable& table, const FileTable& want, bool fromContent) {
  if (!fromContent)
    return differences(*QVDbTableImpl::getImpl(&table), want);
  // The rebuild happens in a temporary table, which leaves the grid of the table under test as it
  // was read.
  QVDbTable rebuilt;
  QVDbTableImpl* grid = QVDbTableImpl::getImpl(&rebuilt);
  // A failed copy comes back as text, which makes the caller's comparison with an empty string
  // fail with a reason.
  if (grid->m_content.copyFrom(&QVDbTableImpl::getImpl(&table)->m_content) != QVDB::eOk)
    return "the content does not copy";
  grid->setFromContent(false);
  return differences(*grid, want);
}

// The table's style id opens: the table's own, or the content's where the
// newer layout files only that one.
bool styleOpens(QVDbTable& table, bool fromContent) {
  const QVDbTableImpl* impl = QVDbTableImpl::getImpl(&table);
  const QVDbObjectId id =
      fromContent ? QVDbTableContentImpl::getImpl(&impl->m_content)->m_tableStyleId : impl->m_tableStyleId;
  // The cast gives null both for an id that opens nothing and for one that leads to an object of
  // another class.
  return dynamic_cast<QVDbTableStyle*>(id.openObject(QVDB::kForRead)) != nullptr;
}

// The DXF file of a drawing: itself or its twin.
std::string dxfOf(const qvtest::Drawing& d) {
  // Cuts the four characters of the extension, dot included: TS1.dwg becomes TS1.dxf.
  const std::string path = d.fullPath();
  return d.type == "DXF" ? path : path.substr(0, path.size() - 4) + ".dxf";
}

// The base class supplies dir and saveAndReadBack, through which the tests write their files and
// load them again.
class TableDrawings : public qvtest::DrawingSaves {
 protected:
  TableDrawings() : DrawingSaves("qv_table_drawings_") {}
};

TEST_P(TableDrawings, EveryTableIsAnObjectWithTheFilesGridAndKeepsItThroughTheSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string twin = dxfOf(d);
  if (!std::filesystem::exists(twin))
    GTEST_SKIP() << "no DXF twin";
  // The expected grid is taken from DXF even for a DWG drawing, as its groups can be read without
  // the engine's table code.
  const std::vector<FileTable> wanted = tablesOf(qvtest::fileGroups(twin));
  ASSERT_FALSE(wanted.empty());
  QVDbDatabase source(false, true);
  const std::string path = d.fullPath();
  ASSERT_EQ(source.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  const std::vector<QVDbTable*> tables = tablesIn(source);
  // Has to hold before the loops below, which pair tables[i] with wanted[i]: handle order on one
  // side, file order on the other.
  ASSERT_EQ(tables.size(), wanted.size()) << "a table that is no object";
  // Only a DWG of the newer layout holds its cells in the content alone.
  const bool contentLayout = d.type == "DWG" && d.version >= "AC1024";
  // The version tags compared for contentLayout have equal length, so text order is release order:
  // AC1018 comes before AC1024, and AC1032 after it.
  for (size_t i = 0; i < tables.size(); ++i) {
    ASSERT_TRUE(styleOpens(*tables[i], contentLayout)) << "table " << i;
    EXPECT_EQ(gridDifferences(*tables[i], wanted[i], contentLayout), "") << "as read, table " << i;
  }

  // Each save writes the table in a layout it reads back whole: the DWG
  // cell records and DXF hold the grid as read, the newer DWG layout the
  // content.
  struct Save {
    const char* name;
    bool dxf;
    // The engine's number for the version: 25 goes with AC1018 and 33 with AC1032.
    int version;
  };
  std::vector<Save> saves = {{"AC1018 DWG", false, 25}, {"DXF", true, 33}};
  // This form files the content, so it is tried only for drawings whose content has just been
  // checked against the file.
  if (contentLayout)
    saves.push_back({"AC1032 DWG", false, 33});
  for (const Save& save : saves) {
    SCOPED_TRACE(save.name);
    // A fresh database for each save, so the tables found in it can only come from the file just
    // written.
    QVDbDatabase copy(false, true);
    if (save.dxf) {
      const std::filesystem::path file = dir / "saved.dxf";
      ASSERT_EQ(source.dxfOut(file.wstring().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(save.version), false),
                QVDB::eOk);
      ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
    } else {
      saveAndReadBack(source, save.version, copy);
    }
    const std::vector<QVDbTable*> back = tablesIn(copy);
    ASSERT_EQ(back.size(), wanted.size());
    for (size_t i = 0; i < back.size(); ++i) {
      // Tells which side of the table to check after this save. For a DWG, 25 gives false and 33
      // gives true; DXF gives false at 33 too, since it holds the cell grid.
      const bool fromContent = !save.dxf && save.version >= 29;
      ASSERT_TRUE(styleOpens(*back[i], fromContent)) << "table " << i;
      // Compared with the file's groups and not with the source database, so a loss on reading
      // cannot be hidden by the same loss on saving.
      EXPECT_EQ(gridDifferences(*back[i], wanted[i], fromContent), "") << "table " << i;
    }
  }
}

// An outside reader takes every DXF the engine writes with tables: a clean
// audit, and the tables and table styles under their own handles.
constexpr char kEzdxfTables[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for e in auditor.errors[:5]:
    print('AUDIT %s %s' % (e.code, e.message))
for e in doc.entitydb.values():
    if e.dxftype() in ('ACAD_TABLE', 'TABLESTYLE'):
        print(e.dxftype(), e.dxf.handle.upper())
)";

TEST_P(TableDrawings, AnOutsideReaderTakesTheSavedDxfWithItsTablesAndStyles) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QV_REQUIRE_EZDXF();
  QVDbDatabase source(false, true);
  const std::string path = d.fullPath();
  ASSERT_EQ(source.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  // Holds lines in the form the script prints, such as ACAD_TABLE 1F. The script's AUDIT lines
  // land in the same result, so a single audit error makes the comparison fail.
  std::set<std::string> expected;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&source)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    // An empty slot gives null, which stays null through the casts below and so ends in no kind.
    auto* object = stub != nullptr ? dynamic_cast<QVDbObject*>(QVDbObjectId(stub).openObject(QVDB::kForRead)) : nullptr;
    const char* kind = dynamic_cast<QVDbTable*>(object) != nullptr        ? "ACAD_TABLE"
                       : dynamic_cast<QVDbTableStyle*>(object) != nullptr ? "TABLESTYLE"
                                                                           : nullptr;
    if (kind == nullptr)
      continue;
    std::ostringstream line;
    // uppercase acts on the hexadecimal digits; the script applies upper to its handles so that
    // both sides are spelled alike.
    line << kind << " " << std::uppercase << std::hex << static_cast<std::uint64_t>(object->objectId().handle());
    expected.insert(line.str());
  }
  // An empty set would match a script that found nothing.
  ASSERT_FALSE(expected.empty());
  // Each pass overwrites the same file and runs the script on it. The expected set is built once,
  // because a save must keep the handles whatever version it writes.
  for (const int version : {33, 25, 23}) {
    SCOPED_TRACE(version);
    const std::filesystem::path file = dir / "ezdxf.dxf";
    ASSERT_EQ(source.dxfOut(file.wstring().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(version), false), QVDB::eOk);
    EXPECT_EQ(qvtest::pythonLines(kEzdxfTables, qvtest::quote(file.string())), expected);
  }
}

// The DWG files stand beside DXF files of the same name, which dxfOf finds as their twins. A DXF
// entry is its own twin and needs no partner, as with 2018/TS1.dxf.
const std::set<std::string> kTableFiles = {
    "examples_dxf/acad_table_simple.dxf", "examples_dxf/acad_table_with_blk_ref.dxf",
    "test/test-data/example_2000.dwg",    "test/test-data/example_2000.dxf",
    "test/test-data/example_2004.dwg",    "test/test-data/example_2004.dxf",
    "test/test-data/example_2007.dwg",    "test/test-data/example_2007.dxf",
    "test/test-data/example_2010.dwg",    "test/test-data/example_2010.dxf",
    "test/test-data/example_2013.dwg",    "test/test-data/example_2013.dxf",
    "test/test-data/example_2018.dwg",    "test/test-data/example_2018.dxf",
    "test/test-data/2000/TS1.dwg",        "test/test-data/2000/TS1.dxf",
    "test/test-data/2018/TS1.dxf",
};

// Both tests of TableDrawings run for each chosen drawing, so one added to the list goes through
// the saves and the outside reader alike.
INSTANTIATE_TEST_SUITE_P(Shared, TableDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return kTableFiles.count(d.path) != 0;
                         })),
                         qvtest::DrawingName());

}  // namespace
