// The block table and its records in the XML form: the record's own
// children, its block begin and end, its entities in file order, its reactors
// and flags, the layout slots of the table, and records the table refuses.
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>

#include "Blocks/DbBlockTableImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;

using qvtest::entityHandles;
using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;

std::string element(const char* name, std::uint64_t handle, std::uint64_t owner, const std::string& children) {
  return std::string("<") + name + " " + objectAttributes(handle, owner) + ">" + children + "</" + name + ">\n";
}

// A drawing of the given block table elements and header attributes.
std::string drawing(const std::string& tables, const std::string& header = "blocktableId=\"0x1\"") {
  return "<?xml version=\"1.0\"?>\n<QVDB_DOCUMENT><Sections><QvHeader origFileVersion=\"33\"><SysVars " + header +
         "/></QvHeader>\n<QvDbObjects>\n" + tables + "</QvDbObjects></Sections></QVDB_DOCUMENT>\n";
}

std::string record(std::uint64_t handle, const std::string& children) {
  return element("QvDbBlockTableRecord", handle, 0x1, children);
}

std::string line(std::uint64_t handle, std::uint64_t owner) { return element("QvDbLine", handle, owner, ""); }

QVDbBlockTableRecordImpl* recordImpl(QVDbDatabase& db, std::uint64_t handle) {
  auto* found = dynamic_cast<QVDbBlockTableRecord*>(objectAt(db, handle));
  return found != nullptr ? QVDbBlockTableRecordImpl::getImpl(found) : nullptr;
}

TEST(XmlBlockTable, ReadsTheRecordsOwnChildren) {
  const std::string children =
      "<Name value=\"Door\"/><NameWithIndex value=\"Door\"/><StatusBits value=\"0\"/><Description value=\"A door\"/>"
      "<InsertUnits value=\"4\"/><Explodable value=\"0\"/><BlockScaling value=\"1\"/>"
      "<BasePoint x=\"1\" y=\"2\" z=\"3\"/><XRefPath value=\"doors.dwg\"/><LayoutId handle=\"0x0\"/>"
      "<BitmapPreview><![CDATA[QUJD]]></BitmapPreview>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbBlockTable", 0x1, 0, record(0x40, children)))), QVDB::eOk);
  QVDbBlockTableRecordImpl* door = recordImpl(db, 0x40);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(std::wstring(door->Description().c_str()), L"A door");
  EXPECT_EQ(door->insertUnits(), 4);
  EXPECT_FALSE(door->explodable());
  EXPECT_EQ(door->blockScaling(), 1);
  EXPECT_EQ(door->origin(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(std::wstring(door->fileDependency().fileName().c_str()), L"doors.dwg");
  EXPECT_TRUE(door->layoutId().isNull());
  EXPECT_EQ(std::string(door->previewData().begin(), door->previewData().end()), "ABC");
  EXPECT_EQ(door->statusBits(), 0);
  QVDbBlockTable* table = nullptr;
  ASSERT_EQ(db.getBlockTable(table, QVDB::kForRead), QVDB::eOk);
  EXPECT_TRUE(table->has(L"Door"));
  EXPECT_EQ(handleOf(door->ownerId()), 0x1u);
}

TEST(XmlBlockTable, EntitiesInFileOrderAndTheBlockEnds) {
  const std::string children = "<Name value=\"*Model_Space\"/>" + line(0x30, 0x1F) + line(0x31, 0x1F) +
                               element("QvDbBlockBegin", 0x20, 0x1F, "") + element("QvDbBlockEnd", 0x21, 0x1F, "") +
                               element("QvDbUnknownThing", 0x32, 0x1F, "") + line(0x33, 0x1F);
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbBlockTable", 0x1, 0, record(0x1F, children)))), QVDB::eOk);
  EXPECT_EQ(entityHandles(db, 0x1F), (std::vector<std::uint64_t>{0x30, 0x31, 0x33}));
  QVDbBlockTableRecordImpl* space = recordImpl(db, 0x1F);
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(handleOf(space->blockBeginId()), 0x20u);
  EXPECT_EQ(handleOf(space->blockEndId()), 0x21u);
  EXPECT_EQ(handleOf(objectAt(db, 0x20)->ownerId()), 0x1Fu);
  EXPECT_EQ(db.getModelSpaceId(), space->objectId());
}

TEST(XmlBlockTable, RecordsKeepReactorsFlagsAndTheirNumbering) {
  const std::string attributes =
      "handle=\"0x40\" objectFlags=\"0x25028\" ownerId=\"0x1\" reactorsCount=\"1\" hasDsData=\"1\" hasXdata=\"0\" "
      "noXDictionary=\"1\"";
  const std::string anonymous = "<QvDbBlockTableRecord " + attributes +
                                "><ReactorId handle=\"0x70\"/><Name value=\"*U\"/><XRefFlags value=\"65\"/>"
                                "<NameWithIndex value=\"*U7\"/><StatusBits value=\"2\"/></QvDbBlockTableRecord>\n";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbBlockTable", 0x1, 0, anonymous))), QVDB::eOk);
  QVDbBlockTableRecordImpl* block = recordImpl(db, 0x40);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->reactors().size(), 1u);
  EXPECT_EQ(handleOf(block->reactors()[0]), 0x70u);
  EXPECT_EQ(block->QVDbObjectImpl::flags(), 0x25028u);
  EXPECT_EQ(block->flags(), 65);
  // As the file gave them, not as the table's add would number them.
  EXPECT_EQ(std::wstring(block->nameWithIndex().c_str()), L"*U7");
  EXPECT_EQ(block->statusBits(), 2);
}

TEST(XmlBlockTable, TheHeadersPaperSpaceTakesTheTablesSlot) {
  const std::string records = record(0x55, "<Name value=\"*Paper_Space\"/><NameWithIndex value=\"*Paper_Space0\"/>") +
                              record(0x1F, "<Name value=\"*Model_Space\"/>") +
                              record(0x50, "<Name value=\"*Paper_Space\"/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbBlockTable", 0x1, 0, records),
                                    "blocktableId=\"0x1\" paperspaceId=\"0x50\" modelspaceId=\"0x1F\"")),
            QVDB::eOk);
  QVDbBlockTable* table = nullptr;
  ASSERT_EQ(db.getBlockTable(table, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(handleOf(table->getPaperSpaceId()), 0x50u);
  EXPECT_EQ(handleOf(table->getModelSpaceId()), 0x1Fu);
  EXPECT_TRUE(table->has(QVDbObjectId(objectAt(db, 0x55)->objectId())));
}

TEST(XmlBlockTable, RecordsTheTableRefusesStayOutOfIt) {
  qvtest::clearLoggedLines();
  const std::string records = record(0x40, line(0x41, 0x40)) + record(0x42, "<Name value=\"Kept\"/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbBlockTable", 0x1, 0, records))), QVDB::eOk);
  QVDbBlockTable* table = nullptr;
  ASSERT_EQ(db.getBlockTable(table, QVDB::kForRead), QVDB::eOk);
  EXPECT_FALSE(table->has(QVDbObjectId(objectAt(db, 0x40)->objectId())));
  EXPECT_TRUE(table->has(L"Kept"));
  // Its entities are its own all the same.
  EXPECT_EQ(entityHandles(db, 0x40), std::vector<std::uint64_t>{0x41});
  EXPECT_TRUE(qvtest::logged("core", "QvDbBlockTableRecord, handle 0x40"));
}

TEST(XmlBlockTable, ASecondTableKeepsItsOwnRecords) {
  const std::string first = element("QvDbBlockTable", 0x1, 0, record(0x1F, "<Name value=\"*Model_Space\"/>"));
  const std::string second = element("QvDbBlockTable", 0x2, 0, record(0x40, "<Name value=\"Other\"/>"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(first + second, "")), QVDB::eOk);
  EXPECT_EQ(handleOf(QVDbDatabaseImpl::getImpl(&db)->getBlockTableId()), 0x1u);
  auto* other = dynamic_cast<QVDbBlockTable*>(objectAt(db, 0x2));
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->has(L"Other"));
  QVDbBlockTable* table = nullptr;
  ASSERT_EQ(db.getBlockTable(table, QVDB::kForRead), QVDB::eOk);
  EXPECT_FALSE(table->has(L"Other"));
}

TEST(XmlBlockTable, TheTableKeepsTheOrderItsElementGives) {
  // The form holds the records by name, then their order in the table.
  const std::string records = record(0x1F, "<Name value=\"*Model_Space\"/>") +
                              record(0x40, "<Name value=\"A\"/>") + record(0x41, "<Name value=\"B\"/>") +
                              record(0x42, "<Name value=\"C\"/>") +
                              "<Record handle=\"0x42\"/><Record handle=\"0x40\"/><Record handle=\"0x41\"/>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(element("QvDbBlockTable", 0x1, 0, records))), QVDB::eOk);
  QVDbBlockTable* table = nullptr;
  ASSERT_EQ(db.getBlockTable(table, QVDB::kForRead), QVDB::eOk);
  const QVDbObjectIdArray& slots = QVDbBlockTableImpl::getImpl(table)->items().slots();
  std::vector<std::uint64_t> order;
  for (const QVDbObjectId& id : slots)
    order.push_back(handleOf(id));
  EXPECT_EQ(order, (std::vector<std::uint64_t>{0x42, 0x40, 0x41}));
  EXPECT_TRUE(table->has(L"B"));
}

TEST(XmlBlockTable, TheRootFormListsTheTablesOrderAndEachBlocksReferences) {
  qvtest::registerObjectClasses();
  QVDbDatabase db;
  QVDbBlockTable* table = nullptr;
  ASSERT_EQ(db.getBlockTable(table, QVDB::kForWrite), QVDB::eOk);
  std::vector<QVDbObjectId> blocks;
  for (const wchar_t* name : {L"Z", L"A"}) {
    auto* block = new QVDbBlockTableRecord;
    block->setName(name);
    QVDbObjectId id;
    table->add(id, block);
    blocks.push_back(id);
  }
  auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
  std::vector<std::uint64_t> references;
  for (int i = 0; i < 2; ++i) {
    auto* insert = new QVDbBlockReference;
    space->appendAcDbEntity(insert);
    insert->setBlockTableRecord(blocks[0]);
    insert->setPosition(QVGePoint3d(i, 0, 0));
    references.push_back(handleOf(insert->objectId()));
  }
  const qvtest::TempDir dir;
  const std::string root = qvtest::writeDump(db, dir.path()).root();
  QVDbDatabase loaded(false, true);
  ASSERT_EQ(loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str()), QVDB::eOk);
  QVDbBlockTable* read = nullptr;
  ASSERT_EQ(loaded.getBlockTable(read, QVDB::kForRead), QVDB::eOk);
  std::vector<std::uint64_t> before;
  for (const QVDbObjectId& id : QVDbBlockTableImpl::getImpl(table)->items().slots())
    before.push_back(handleOf(id));
  std::vector<std::uint64_t> after;
  for (const QVDbObjectId& id : QVDbBlockTableImpl::getImpl(read)->items().slots())
    after.push_back(handleOf(id));
  EXPECT_EQ(after, before);
  auto* block = dynamic_cast<QVDbBlockTableRecord*>(objectAt(loaded, handleOf(blocks[0])));
  ASSERT_NE(block, nullptr);
  std::vector<std::uint64_t> listed;
  QVDbObjectIdArray ids;
  block->getBlockReferenceIds(ids);
  for (const QVDbObjectId& id : ids)
    listed.push_back(handleOf(id));
  EXPECT_EQ(listed, references);
}

}  // namespace
