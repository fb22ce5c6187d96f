// A DWG save writes an object together with its owner or not at all: the
// entities of a block record that is not written, the records of a
// dictionary that is not written, and what they own in turn stay out of the
// file instead of reading back owned by nothing.
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "support/DxfLoading.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

// The handles of the objects the database holds, erased ones left out.
std::set<std::uint64_t> objectsOf(QVDbDatabase& db) {
  std::set<std::uint64_t> handles;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId()) {
      const QVDbObjectId id(stub);
      auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
      if (object != nullptr && object->objectId() == id)
        handles.insert(static_cast<std::uint64_t>(id.handle()));
    }
  return handles;
}

TEST(WrittenWithOwners, WhatBelongsToAnObjectNotWrittenStaysOutOfTheFile) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  // A block of one line whose record is erased alone, as a purge that
  // misses the block's contents leaves it.
  auto* blocks = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  ASSERT_NE(blocks, nullptr);
  auto* block = new QVDbBlockTableRecord();
  block->setName(L"GONE");
  QVDbObjectId blockId;
  ASSERT_EQ(blocks->add(blockId, block), QVDB::eOk);
  auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
  QVDbObjectId lineId;
  ASSERT_EQ(block->appendAcDbEntity(lineId, line), QVDB::eOk);
  line->close();
  block->close();
  blocks->close();
  // A dictionary of the named-objects dictionary with one xrecord, the
  // dictionary erased alone.
  auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(root, nullptr);
  auto* dictionary = new QVDbDictionary();
  const QVDbObjectId dictionaryId = root->setAt(L"NOTES", dictionary);
  ASSERT_FALSE(dictionaryId.isNull());
  auto* xrecord = new QVDbXrecord();
  const QVDbObjectId xrecordId = dictionary->setAt(L"FIRST", xrecord);
  ASSERT_FALSE(xrecordId.isNull());
  xrecord->close();
  dictionary->close();
  root->close();
  for (const QVDbObjectId& id : {blockId, dictionaryId}) {
    auto* object = id.openObject<QVDbObject>(QVDB::kForWrite);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->erase(true), QVDB::eOk);
    object->close();
  }
  // What the erased objects own (the line, the block's begin and end, the
  // xrecord) belongs to nothing now.
  std::set<std::uint64_t> held;
  std::set<std::uint64_t> strays;
  for (std::uint64_t handle : objectsOf(db)) {
    QVDbObject* object = qvtest::objectOfHandle(db, handle);
    const QVDbObjectId owner = object != nullptr ? object->ownerId() : QVDbObjectId();
    (owner == blockId || owner == dictionaryId ? strays : held).insert(handle);
  }
  ASSERT_EQ(strays.size(), 4u);
  for (int version : {25, 33}) {
    SCOPED_TRACE(version);
    qvtest::TempFile file(".dwg");
    ASSERT_EQ(db.saveAs(file.widePath().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    const std::set<std::uint64_t> read = objectsOf(copy);
    for (std::uint64_t handle : strays)
      EXPECT_EQ(read.count(handle), 0u) << std::hex << handle << " is written without its owner";
    // Everything else is there; each object read has its owner in the file.
    for (std::uint64_t handle : held)
      EXPECT_EQ(read.count(handle), 1u) << std::hex << handle;
    for (std::uint64_t handle : read) {
      QVDbObject* object = qvtest::objectOfHandle(copy, handle);
      ASSERT_NE(object, nullptr);
      const QVDbObjectId owner = object->ownerId();
      if (!owner.isNull())
        EXPECT_EQ(read.count(static_cast<std::uint64_t>(owner.handle())), 1u) << std::hex << handle;
    }
  }
}

}  // namespace
