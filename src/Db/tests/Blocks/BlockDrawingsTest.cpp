// The blocks of the shared drawings: the walk of the block table starts with
// model space and paper space, every record has its block begin and end,
// the entities it lists belong to it, and a DWG save reads back with the
// same blocks.
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableIterator.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// What a save must keep of a block.
struct BlockSummary {
  // Comes from getName, so an anonymous block carries its index here, while plainName holds the
  // stem alone.
  std::string name;
  std::string plainName;
  // Holds the low four bits of the record's flags; blocksOf masks off the rest.
  unsigned flags = 0;
  // Listed entities that hold an object: the others have no record to save.
  unsigned entities = 0;
  std::string path;
  bool operator==(const BlockSummary& other) const {
    return name == other.name && plainName == other.plainName && flags == other.flags &&
           entities == other.entities && path == other.path;
  }
};

// GoogleTest prints a BlockSummary through this operator, so a failed comparison of two drawings
// shows readable blocks in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const BlockSummary& block) {
  return out << block.name << " (" << block.plainName << ") flags " << block.flags << " entities " << block.entities
             << " path '" << block.path << "'";
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char above 127 can have.
std::string upper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

QVDbBlockTable* blockTableOf(QVDbDatabase& db) {
  // Gives null when the id opens nothing or something other than a block table; blocksOf tests for
  // that.
  return dynamic_cast<QVDbBlockTable*>(QVDbDatabaseImpl::getImpl(&db)->getBlockTableId().openObject());
}

// The blocks in the table's order, each checked on the way.
std::vector<BlockSummary> blocksOf(QVDbDatabase& db) {
  std::vector<BlockSummary> blocks;
  QVDbBlockTable* table = blockTableOf(db);
  // The ASSERT macros return without a value and so do not compile in a function that returns one.
  // Here the failure is recorded with EXPECT and the early return does the rest.
  EXPECT_NE(table, nullptr);
  if (table == nullptr)
    return blocks;
  QVDbBlockTableIterator* raw = nullptr;
  EXPECT_EQ(table->newIterator(raw), QVDB::eOk);
  // The iterator arrives as a raw pointer the caller has to delete.
  std::unique_ptr<QVDbBlockTableIterator> it(raw);
  std::set<std::string> names;
  for (; !it->done(); it->step()) {
    QVDbBlockTableRecord* record = nullptr;
    EXPECT_EQ(it->getRecord(record), QVDB::eOk);
    // A record that does not open has already failed the expectation above; it is left out of the
    // result, so later blocks move up one place.
    if (record == nullptr)
      continue;
    const QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
    BlockSummary block;
    block.name = Log::wconv(record->getName().c_str());
    block.plainName = Log::wconv(impl->plainName().c_str());
    // Bits above the fourth may change across a save without failing the comparison: 0x45 and 0x05
    // both count as 0x05.
    block.flags = impl->flags() & 0x0F;
    QVDB::String path;
    record->pathName(path);
    block.path = Log::wconv(path.c_str());
    // Names the block in the failure messages of the checks below, which otherwise look alike for
    // all blocks.
    SCOPED_TRACE(block.name);
    // The set refuses a name it already holds, so two records with the same name in one table fail
    // here.
    EXPECT_TRUE(names.insert(block.name).second);
    // The table finds the record under its name.
    QVDbObjectId found;
    EXPECT_EQ(table->getAt(record->getName().c_str(), found), QVDB::eOk);
    EXPECT_EQ(found, record->objectId());

    QVDbBlockBegin* begin = nullptr;
    QVDbBlockEnd* end = nullptr;
    EXPECT_EQ(record->openBlockBegin(begin, QVDB::kForRead), QVDB::eOk);
    EXPECT_EQ(record->openBlockEnd(end, QVDB::kForRead), QVDB::eOk);
    EXPECT_NE(begin, nullptr);
    EXPECT_NE(end, nullptr);
    // EXPECT_NE does not stop the test, so the pointer is tested again before it is used.
    if (begin != nullptr) {
      EXPECT_EQ(begin->ownerId(), record->objectId());
    }
    if (end != nullptr) {
      EXPECT_EQ(end->ownerId(), record->objectId());
    }

    QVDbBlockTableRecordIterator* entities = nullptr;
    EXPECT_EQ(record->newIterator(entities, true, true), QVDB::eOk);
    std::unique_ptr<QVDbBlockTableRecordIterator> walk(entities);
    // A failed newIterator leaves walk null; the test of walk in the condition then skips the
    // loop.
    for (; walk && !walk->done(); walk->step(true, true)) {
      QVDbObjectId id;
      walk->getEntityId(id);
      auto* entity = dynamic_cast<QVDbEntity*>(id.openObject());
      if (entity == nullptr)
        continue;
      ++block.entities;
      EXPECT_EQ(entity->ownerId(), record->objectId());
    }
    blocks.push_back(block);
  }
  return blocks;
}

class BlockDrawings : public qvtest::DrawingSaves {
 protected:
  BlockDrawings() : DrawingSaves("qv_block_drawings_") {}
};

TEST_P(BlockDrawings, ModelAndPaperSpaceComeFirstAndEveryBlockSurvivesASave) {
  const qvtest::Drawing& d = GetParam();
  // Comes before the path is used.
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  // Each byte of the path becomes one wide character, which is exact for ASCII paths.
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing that reports a need for recovery still counts as read and goes on through the test;
  // another status ends it.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::vector<BlockSummary> before = blocksOf(source);
  // The checks below index the first two blocks, so a shorter list has to end the test.
  ASSERT_GE(before.size(), 2u);
  // R14 files keep the names in upper case.
  EXPECT_EQ(upper(before[0].name), "*MODEL_SPACE");
  EXPECT_EQ(upper(before[1].name), "*PAPER_SPACE");
  // Both names begin with a star, yet bit 0 must be clear for these two blocks.
  EXPECT_EQ(before[0].flags & 1u, 0u);
  EXPECT_EQ(before[1].flags & 1u, 0u);

  const std::filesystem::path saved = dir / "saved.dwg";
  ASSERT_EQ(source.saveAs(saved.wstring().c_str(), nullptr), QVDB::eOk);
  // A second database reads the saved file, so nothing held in memory by the source can hide a
  // loss.
  QVDbDatabase copy(false, true);
  const QVDB::ErrorStatus again = copy.ReadFile(saved.wstring().c_str());
  ASSERT_TRUE(again == QVDB::eOk || again == QVDB::eDwgNeedsRecovery) << again;
  // The comparison covers the number of blocks, their order and the five fields. The call also
  // repeats the per-record checks on the saved drawing.
  EXPECT_EQ(blocksOf(copy), before);
}

INSTANTIATE_TEST_SUITE_P(Shared, BlockDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
