// The table blocks of the shared drawings, as the programs that wrote them
// stored them, are the measure of the engine's own: a forced regeneration
// makes as many fills, texts and block references, with the same texts;
// where the sizes stay, the grid lines end where the stored ones do; a
// second regeneration keeps every handle; and the saves keep table and
// block.
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "Table/DbTableImpl.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/PythonRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Searches the whole handle tree, so a table is found whichever block holds it. The tables come in
// the tree's order, and the save test pairs tables before and after a save by their place in this
// list. The pointers are borrowed: no caller deletes them.
std::vector<QVDbTable*> tablesIn(QVDbDatabase& db) {
  std::vector<QVDbTable*> tables;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      if (!QVDbObjectId(stub).isErased())
        if (auto* table = dynamic_cast<QVDbTable*>(QVDbObjectId(stub).openObject(QVDB::kForRead)))
          tables.push_back(table);
  return tables;
}

// What a table block holds, kind by kind.
struct BlockSummary {
  // Solids are the cell fills; only their number is compared.
  unsigned solids = 0;
  unsigned inserts = 0;
  // A multiset, because the same text may stand in several cells: repeats count, the order does
  // not.
  std::multiset<std::wstring> texts;
  std::vector<std::pair<QVGePoint3d, QVGePoint3d>> lines;
  // In the block's order, without those of block references, so two lists compare equal only if
  // the order of entities is kept too.
  std::vector<QVDbHandle> handles;
};

// An id that opens no block record gives an empty summary instead of a failure, so callers that
// need the block check the id or the record themselves.
BlockSummary summarize(const QVDbObjectId& blockId) {
  BlockSummary out;
  auto* block = blockId.openObject<QVDbBlockTableRecord>(QVDB::kForRead);
  if (block == nullptr)
    return out;
  // The iterator comes back through a raw pointer that the caller has to delete; the unique_ptr
  // takes it over at once, and the loop tests it for null before its first use.
  QVDbBlockTableRecordIterator* raw = nullptr;
  block->newIterator(raw, true, true);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; it && !it->done(); it->step(true, true)) {
    QVDbEntity* entity = nullptr;
    if (it->getEntity(entity) != QVDB::eOk || entity == nullptr)
      continue;
    // A block reference holds its attributes and cannot hand its identity
    // over: it comes back in its place under a handle of its own.
    if (dynamic_cast<QVDbBlockReference*>(entity) == nullptr)
      out.handles.push_back(entity->objectId().handle());
    // An entity of another kind is counted nowhere, but its handle has already been noted above.
    // The same holds for a line of no length: it leaves the list of lines again, while its handle
    // stays.
    if (dynamic_cast<QVDbSolid*>(entity) != nullptr)
      ++out.solids;
    else if (auto* text = dynamic_cast<QVDbMText*>(entity))
      out.texts.insert(text->contents().c_str());
    else if (dynamic_cast<QVDbBlockReference*>(entity) != nullptr)
      ++out.inserts;
    else if (auto* line = dynamic_cast<QVDbLine*>(entity))
      out.lines.emplace_back(line->startPoint(), line->endPoint());
    // A line of no length, which some writers leave, draws nothing.
    if (!out.lines.empty() && out.lines.back().first.distanceTo(out.lines.back().second) <= 1e-12)
      out.lines.pop_back();
  }
  return out;
}

// Each stored line has a generated one with the same ends, either way.
std::string unmatchedLines(const BlockSummary& stored, const BlockSummary& made) {
  // The result is empty when all stored lines are found, which lets the test compare with "" and
  // print the missing lines on failure. Only this direction is looked at: additional lines in the
  // made block are not reported.
  std::ostringstream out;
  for (const auto& want : stored.lines) {
    const QVGePoint3d a = want.first;
    const QVGePoint3d b = want.second;
    const bool found = std::any_of(made.lines.begin(), made.lines.end(), [&](const auto& line) {
      // The farther of the two end distances decides, so both ends have to fit. For a stored
      // (0,0)-(4,0) and a made (4,0)-(0,0), same is 4 and swapped is 0; the smaller, 0, is a
      // match.
      const double same = std::max(line.first.distanceTo(a), line.second.distanceTo(b));
      const double swapped = std::max(line.first.distanceTo(b), line.second.distanceTo(a));
      return std::min(same, swapped) <= 1e-6;
    });
    if (!found)
      out << "(" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ") ";
  }
  return out.str();
}

// Row heights first, then column widths, in one list. The values are copies, so a list taken
// before a regeneration still tells the old sizes after it.
std::vector<double> sizesOf(const QVDbTableContent& content) {
  std::vector<double> sizes;
  for (int r = 0; r < content.numRows(); ++r)
    sizes.push_back(content.rowHeight(r));
  for (int c = 0; c < content.numColumns(); ++c)
    sizes.push_back(content.columnWidth(c));
  return sizes;
}

bool sameSizes(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > 1e-9)
      return false;
  return true;
}

// Runs once per shared drawing. The directory for the written files and the save-and-read-back
// helper are inherited from the base.
class TableBlockDrawings : public qvtest::DrawingSaves {
 protected:
  TableBlockDrawings() : DrawingSaves("qv_table_block_drawings_") {}
};

// A suite of its own: googletest ties a TEST_P to the fixture it names, so the save tests of the
// base class do not run again here, and this suite needs its own instantiation below.
class TableBlockOracle : public TableBlockDrawings {};

// Each table is summarized, regenerated, summarized again and regenerated once more. The first
// pair of summaries compares the engine with the stored block, the second compares the engine with
// itself.
TEST_P(TableBlockOracle, ARegenerationMakesTheStoredBlocksContentsAndKeepsItsHandles) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  // The path is widened character by character, which keeps only plain ASCII paths intact.
  const std::string path = d.fullPath();
  ASSERT_EQ(db.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  const std::vector<QVDbTable*> tables = tablesIn(db);
  ASSERT_FALSE(tables.empty());
  for (size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE("table " + std::to_string(i));
    QVDbTableImpl* impl = QVDbTableImpl::getImpl(tables[i]);
    const QVDbObjectId storedId = impl->blockRecordId();
    ASSERT_FALSE(storedId.isNull());
    // Has to come before the regeneration: the block is rewritten in place, so the stored entities
    // cannot be read afterwards.
    const BlockSummary stored = summarize(storedId);
    const std::vector<double> sizes = sizesOf(impl->m_content);
    ASSERT_EQ(impl->recomputeTableBlock(true), QVDB::eOk);
    EXPECT_EQ(impl->blockRecordId(), storedId) << "the stored block is regenerated in place";
    const BlockSummary made = summarize(impl->blockRecordId());
    EXPECT_EQ(made.solids, stored.solids);
    EXPECT_EQ(made.inserts, stored.inserts);
    EXPECT_EQ(made.texts.size(), stored.texts.size());
    EXPECT_EQ(made.texts, stored.texts);
    // A regeneration may grow rows and columns to fit their texts, which moves the grid lines.
    // Their ends are compared only when no size changed; the counts and texts above have to agree
    // in either case.
    if (sameSizes(sizes, sizesOf(impl->m_content))) {
      EXPECT_EQ(unmatchedLines(stored, made), "");
    }
    ASSERT_EQ(impl->recomputeTableBlock(true), QVDB::eOk);
    // Compared with the first regeneration, not with the stored block, whose entities may be of
    // another number or order.
    EXPECT_EQ(summarize(impl->blockRecordId()).handles, made.handles) << "an unchanged regeneration";
  }
}

// An outside reader takes the DXF written after the regeneration, with the
// blocks' entities as the engine made them.
constexpr char kEzdxfBlocks[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
for block in doc.blocks:
    if block.name.upper().startswith('*T'):
        kinds = {}
        for e in block:
            kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
        print(block.name.upper(), ' '.join('%s=%d' % (k, kinds[k]) for k in sorted(kinds)))
)";

// The regenerated block, not the stored one, is the measure here: it is summarized once, then
// saved and read back in both formats.
TEST_P(TableBlockDrawings, TheSavesKeepTableAndBlock) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  const std::string path = d.fullPath();
  ASSERT_EQ(db.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  // One summary per table, in the order tablesIn gives; the comparison after the read relies on
  // the same index.
  std::vector<BlockSummary> made;
  for (QVDbTable* table : tablesIn(db)) {
    QVDbTableImpl* impl = QVDbTableImpl::getImpl(table);
    ASSERT_EQ(impl->recomputeTableBlock(true), QVDB::eOk);
    made.push_back(summarize(impl->blockRecordId()));
  }
  // Without a table the loops below would compare nothing and the test would pass without a check.
  ASSERT_FALSE(made.empty());
  for (const bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : "DWG");
    // A new database for each format, so the second read does not meet objects of the first.
    QVDbDatabase copy(false, true);
    if (dxf) {
      const std::filesystem::path file = dir / "saved.dxf";
      ASSERT_EQ(db.dxfOut(file.wstring().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(33), false), QVDB::eOk);
      ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
    } else {
      saveAndReadBack(db, 33, copy);
    }
    const std::vector<QVDbTable*> back = tablesIn(copy);
    // Stops the test on a lost or added table, since the loop below indexes made by the position
    // in back.
    ASSERT_EQ(back.size(), made.size());
    for (size_t i = 0; i < back.size(); ++i) {
      const BlockSummary again = summarize(QVDbTableImpl::getImpl(back[i])->blockRecordId());
      EXPECT_EQ(again.solids, made[i].solids) << i;
      EXPECT_EQ(again.texts, made[i].texts) << i;
      EXPECT_EQ(again.inserts, made[i].inserts) << i;
      // The lines are compared by number only, and the handles not at all.
      EXPECT_EQ(again.lines.size(), made[i].lines.size()) << i;
    }
  }
}

// Builds for each table the line of text the script prints for its block, then looks it up in the
// script's output.
TEST_P(TableBlockDrawings, AnOutsideReaderCountsTheRegeneratedBlocksEntities) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QV_REQUIRE_EZDXF();
  QVDbDatabase db(false, true);
  const std::string path = d.fullPath();
  ASSERT_EQ(db.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  std::set<std::string> expected;
  for (QVDbTable* table : tablesIn(db)) {
    QVDbTableImpl* impl = QVDbTableImpl::getImpl(table);
    ASSERT_EQ(impl->recomputeTableBlock(true), QVDB::eOk);
    const BlockSummary made = summarize(impl->blockRecordId());
    auto* block = impl->blockRecordId().openObject<QVDbBlockTableRecord>(QVDB::kForRead);
    ASSERT_NE(block, nullptr);
    std::ostringstream line;
    std::string name;
    // The script prints names in upper case, so "*t12" has to become "*T12" here. The cast to
    // unsigned char keeps the argument of toupper in its allowed range.
    for (const wchar_t ch : std::wstring(block->getName().c_str()))
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // A block with 1 reference, 9 lines, 4 texts and 2 fills gives "*T12 INSERT=1 LINE=9 MTEXT=4
    // SOLID=2". A kind with no entity is left out, because the script's dictionary holds only the
    // kinds it has met.
    line << name;
    // The kinds in the order the listing sorts them.
    if (made.inserts != 0)
      line << " INSERT=" << made.inserts;
    if (!made.lines.empty())
      line << " LINE=" << made.lines.size();
    if (!made.texts.empty())
      line << " MTEXT=" << made.texts.size();
    if (made.solids != 0)
      line << " SOLID=" << made.solids;
    expected.insert(line.str());
  }
  const std::filesystem::path file = dir / "blocks.dxf";
  ASSERT_EQ(db.dxfOut(file.wstring().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(33), false), QVDB::eOk);
  const std::set<std::string> seen = qvtest::pythonLines(kEzdxfBlocks, qvtest::quote(file.string()));
  // Each expected line has to be printed; lines for other *T blocks of the drawing do not matter.
  for (const std::string& want : expected)
    EXPECT_EQ(seen.count(want), 1u) << want;
}

// Matched against Drawing::path as whole strings, so an entry has to be spelled exactly as the
// list of shared drawings spells it.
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

INSTANTIATE_TEST_SUITE_P(Shared, TableBlockOracle,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return kTableFiles.count(d.path) != 0;
                         })),
                         qvtest::DrawingName());

// The same files as for the suite above; googletest needs an instantiation for each fixture.
INSTANTIATE_TEST_SUITE_P(Shared, TableBlockDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return kTableFiles.count(d.path) != 0;
                         })),
                         qvtest::DrawingName());

// The scale the content gives the first block cell of the drawing's
// tables that fits its block; 0 for none.
double fittedBlockScale(QVDbDatabase& db) {
  // The first match wins, by table, then row, then column, so the scale before a save and the one
  // after it belong to the same cell as long as the tables keep their order.
  for (QVDbTable* table : tablesIn(db)) {
    const QVDbTableImpl& t = *QVDbTableImpl::getImpl(table);
    for (unsigned r = 0; r < t.m_cells.size(); ++r)
      for (unsigned c = 0; c < t.m_cells[r].size(); ++c) {
        const QVInternalCell& cell = t.m_cells[r][c];
        // The kind and the fit are read from the cell grid, the scale from the content: both are
        // addressed by the same row and column.
        if (cell.m_type == QVDB::kBlockCell && cell.m_autoFit && !cell.m_merged)
          return t.m_content.scale(static_cast<int>(r), static_cast<int>(c));
      }
  }
  return 0.0;
}

// The read of a file of the cell grid (every DXF file) builds the table's
// content from the grid, scale of a block cell that fits its block too:
// a file of the grid keeps a scale of its own as one of the content does,
// and no save names the table.
TEST(TableBlockScale, AFittedBlocksScaleIsKeptByAFileOfTheGridAsByOneOfTheContent) {
  qvtest::Drawing d;
  d.folder = "ezdxf";
  d.path = "examples_dxf/acad_table_with_blk_ref.dxf";
  QV_REQUIRE_DRAWING(d);
  for (const qvtest::SaveForm& form : qvtest::kEverySaveForm) {
    if (form.version < 27)
      continue;
    SCOPED_TRACE(form.name);
    // Read anew for each form, so nothing that one save leaves in the database, such as its list
    // of losses, reaches the next.
    QVDbDatabase db(false, true);
    const std::string path = d.fullPath();
    ASSERT_EQ(db.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
    const double scale = fittedBlockScale(db);
    ASSERT_GT(std::fabs(scale - 1.0), 0.1) << "a fitted block of a scale of its own";
    qvtest::TempFile file(form.dxf ? ".dxf" : ".dwg");
    ASSERT_EQ(qvtest::saveIn(db, form, file.path()), QVDB::eOk);
    bool named = false;
    // Asked after the save, which fills the list. A single table named there is enough to fail.
    for (QVDbTable* table : tablesIn(db))
      named = named || QVDbDatabaseImpl::getImpl(&db)->saveLosses().names(
                           static_cast<std::uint64_t>(table->objectId().handle()));
    EXPECT_FALSE(named);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    // Equal to within a few units in the last place, so a DXF file has to carry the scale with
    // practically all its digits.
    EXPECT_DOUBLE_EQ(fittedBlockScale(copy), scale);
  }
}

}  // namespace
