// A table made in memory, as a program makes one: its content sized and
// filled, the table appended to model space and closed. The close makes its
// block as the close of a changed table does, so every save writes it with
// its cells.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/Value.h>

#include "QvAllocations.h"
#include "Table/DbTableImpl.h"
#include "support/DxfLoading.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The entities of a block record; 0 for none.
int entityCount(const QVDbObjectId& blockId) {
  auto* block = blockId.openObject<QVDbBlockTableRecord>();
  if (block == nullptr)
    return 0;
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    return 0;
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  int count = 0;
  for (; !it->done(); it->step(true, true))
    ++count;
  return count;
}

TEST(TableMadeInMemory, ItsCloseMakesTheBlockEverySaveWrites) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  auto* table = new QVDbTable;
  table->setDatabaseDefaults(&db);
  QVDbTableContent& content = QVDbTableImpl::getImpl(table)->m_content;
  content.setTableStyleId(db.tablestyle());
  ASSERT_EQ(content.setSize(3, 2), QVDB::eOk);
  const wchar_t* texts[3][2] = {{L"Parts", L""}, {L"Name", L"Count"}, {L"Bolt", L"12"}};
  for (int r = 0; r < 3; ++r) {
    content.setRowHeight(r, 5.0);
    for (int c = 0; c < 2; ++c) {
      content.setColumnWidth(c, 20.0);
      if (*texts[r][c] != 0) {
        ASSERT_EQ(content.setValue(r, c, QVValue(QVDB::String(texts[r][c]))), QVDB::eOk);
      }
    }
  }
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(space, nullptr);
  QVDbObjectId tableId;
  ASSERT_EQ(space->appendAcDbEntity(tableId, table), QVDB::eOk);
  table->close();
  space->close();

  auto* closed = tableId.openObject<QVDbTable>();
  ASSERT_NE(closed, nullptr);
  EXPECT_GT(entityCount(closed->blockTableRecord()), 0) << "the close made the block";
  const struct {
    const char* suffix;
    int version;
  } saves[] = {{".dxf", 33}, {".dxf", 25}, {".dxf", 23}, {".dwg", 33}, {".dwg", 25}};
  for (const auto& save : saves) {
    SCOPED_TRACE(std::string(save.suffix) + " " + std::to_string(save.version));
    qvtest::TempFile file(save.suffix);
    const auto version = static_cast<QVDB::AcDbDwgVersion>(save.version);
    ASSERT_EQ(std::string(save.suffix) == ".dxf" ? db.dxfOut(file.widePath().c_str(), 16, version)
                                                  : db.saveAs(file.widePath().c_str(), false, version, nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    auto* back = dynamic_cast<QVDbTable*>(qvtest::objectOfHandle(copy, tableId.handle()));
    ASSERT_NE(back, nullptr) << "the table is in the file";
    EXPECT_EQ(back->numRows(), 3);
    EXPECT_EQ(back->numColumns(), 2);
    for (int c = 0; c < 2; ++c) {
      QVDB::String text;
      back->textString(2, c, QVValue::kFormatDefault, text);
      EXPECT_EQ(std::wstring(text.c_str()), std::wstring(texts[2][c]));
    }
    EXPECT_GT(entityCount(back->blockTableRecord()), 0);
  }
}

// What a table of 3 x 3 cells holds, its block made, in bytes: its cell,
// row and column records each keep a style of many colours, and a colour
// that keeps room for names it has not costs them all.
TEST(TableMadeInMemory, ATableOfNineCellsHoldsWhatItsRecordsNeed) {
  qvtest::registerObjectClasses();
  constexpr int kTables = 50;
  constexpr long long kMostBytesATable = 60000;
  QVDbDatabase db(true, false);
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(space, nullptr);
  const qvtest::HeldMemory held;
  for (int i = 0; i < kTables; ++i) {
    auto* table = new QVDbTable;
    table->setDatabaseDefaults(&db);
    QVDbTableContent& content = QVDbTableImpl::getImpl(table)->m_content;
    content.setTableStyleId(db.tablestyle());
    ASSERT_EQ(content.setSize(3, 3), QVDB::eOk);
    for (int r = 0; r < 3; ++r) {
      content.setRowHeight(r, 4.0);
      for (int c = 0; c < 3; ++c) {
        content.setColumnWidth(c, 6.0);
        const std::wstring text = L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c) + L"-" + std::to_wstring(i);
        ASSERT_EQ(content.setValue(r, c, QVValue(text.c_str())), QVDB::eOk);
      }
    }
    QVDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, table), QVDB::eOk);
    table->close();
    auto* closed = id.openObject<QVDbTable>();
    ASSERT_NE(closed, nullptr);
    EXPECT_GT(entityCount(closed->blockTableRecord()), 0) << "the close made the block";
  }
  const long long perTable = held.now() / kTables;
  printf("a table holds %lld bytes\n", perTable);
  EXPECT_LE(perTable, kMostBytesATable);
  space->close();
}

}  // namespace
