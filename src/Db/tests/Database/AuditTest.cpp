/*
 * Checks the audit of a database: the object that carries its setting and counts, and the walk
 * that calls audit() on the objects in the handle tree. The counts belong to the caller's
 * QVDbAuditInfo and carry over from one audit to the next. An audited object reads a count and
 * stores it plus one, as AuditingObject does. The walk ignores the status an object returns but
 * lets an exception through. The tests add objects, run the audit and compare the counts with what
 * each object recorded about itself.
 */
#include <QV/Base/DbStub.h>
#include <QV/Db/DbAuditInfo.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using qvtest::TestObject;

TEST(AuditInfo, StartsWithFixingOffAndNoCounts) {
  QVDbDatabase db(false, false);
  QVDbAuditInfo info(&db);
  EXPECT_EQ(info.database(), &db);
  EXPECT_EQ(QVDbAuditInfo().database(), nullptr);
  EXPECT_FALSE(info.fixErrors());
  EXPECT_EQ(info.numErrors(), 0);
  EXPECT_EQ(info.numFixes(), 0);
  EXPECT_EQ(info.numEntities(), 0);
  EXPECT_EQ(info.auditPass(), 1);
  info.fixErrors(true);
  EXPECT_TRUE(info.fixErrors());
}

TEST(AuditInfo, CountsAreReplacedNotAdded) {
  QVDbAuditInfo info;
  // errorsFound() stores its argument, so 2 remains and not 7. Nothing ties the two counts
  // together: 4 fixes stand beside 2 errors.
  info.errorsFound(5);
  info.errorsFound(2);
  info.errorsFixed(4);
  info.incNumEntities();
  info.incNumEntities();
  info.requestRegen();
  EXPECT_EQ(info.numErrors(), 2);
  EXPECT_EQ(info.numFixes(), 4);
  EXPECT_EQ(info.numEntities(), 2);
  info.resetNumEntities();
  EXPECT_EQ(info.numEntities(), 0);
}

TEST(AuditInfo, KeepsNoMessages) {
  QVDbAuditInfo info;
  // Lines logged by earlier tests have to go, or the count of three below would be off.
  qvtest::clearLoggedLines();
  EXPECT_THROW(info.printError(L"a", L"b", L"c", L"d"), std::logic_error);
  // The cast makes the null an object pointer, which selects the overload that takes an object.
  EXPECT_THROW(info.printError(static_cast<const QVDbObject*>(nullptr), L"b", L"c", L"d"), std::logic_error);
  EXPECT_THROW(info.printNumEntities(L"n"), std::logic_error);
  const std::vector<std::string> lines = qvtest::loggedLines("dev");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].rfind("[dev] [error] not implemented printNumEntities: ", 0), 0u);
  EXPECT_NE(lines[2].find("src/Db/Database/AuditImpl"), std::string::npos);
}

// An object that finds an error, repairs it, and may add objects while it
// does so.
class AuditingObject : public TestObject {
 public:
  QVDB::ErrorStatus audit(QVDbAuditInfo* info) override {
    ++m_audits;
    info->errorsFound(info->numErrors() + 1);
    info->incNumEntities();
    // Fixes count only while fixing is on, so the two counts can drift apart over several audits.
    if (info->fixErrors())
      info->errorsFixed(info->numFixes() + 1);
    // The new objects have m_adds at 0, so even if they were audited they would add nothing
    // further.
    for (int i = 0; i < m_adds; ++i) {
      QVDbObjectId id;
      database()->addAcDbObject(id, new AuditingObject);
    }
    return QVDB::eInvalidInput;  // not looked at
  }
  int m_audits = 0;
  int m_adds = 0;
};

class DatabaseAudit : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  template <class T>
  T* add() {
    // The test keeps the pointer to look at the object later but does not delete it; the database
    // frees its objects.
    auto* object = new T;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, object), QVDB::eOk);
    return object;
  }
  QVDbDatabase db{false, false};
};

TEST_F(DatabaseAudit, NeedsAuditInformation) { EXPECT_EQ(db.audit(nullptr), QVDB::eNullPtr); }

TEST_F(DatabaseAudit, ObjectsWithoutAnAuditLeaveTheCounts) {
  add<TestObject>();
  add<TestObject>();
  QVDbObjectId empty;
  // Passing true makes an entry for a handle that has no object, so the walk also meets an empty
  // entry and must pass over it.
  db.getAcDbObjectId(empty, true, QVDbHandle(0x50));
  QVDbAuditInfo info(&db);
  EXPECT_EQ(db.audit(&info), QVDB::eOk);
  EXPECT_EQ(info.numErrors(), 0);
  EXPECT_EQ(info.numFixes(), 0);
  EXPECT_EQ(info.numEntities(), 0);
}

TEST_F(DatabaseAudit, EveryObjectAuditsOnceAndTheCountsCarryOver) {
  auto* a = add<AuditingObject>();
  add<TestObject>();
  auto* b = add<AuditingObject>();
  QVDbAuditInfo info(&db);
  info.fixErrors(true);
  EXPECT_EQ(db.audit(&info), QVDB::eOk);
  EXPECT_EQ(a->m_audits, 1);
  EXPECT_EQ(b->m_audits, 1);
  EXPECT_EQ(info.numErrors(), 2);
  EXPECT_EQ(info.numFixes(), 2);
  EXPECT_EQ(info.numEntities(), 2);
  // The second audit continues with the same counts: errors go from 2 to 4, while fixes stay at 2
  // because fixing is off.
  info.fixErrors(false);
  db.audit(&info);
  EXPECT_EQ(info.numErrors(), 4);
  EXPECT_EQ(info.numFixes(), 2);
}

TEST_F(DatabaseAudit, ObjectsStillOnDiskAreLoadedFirst) {
  auto* object = add<AuditingObject>();
  auto* stub = static_cast<QVDbStub*>(object->objectId());
  int loads = 0;
  // As the file's loader does, the load clears the mark.
  stub->setLoader(new qvtest::CountingLoader(
      [&] {
        ++loads;
        stub->SetFlags(0, QVDbStub::kLeftOnDisk);
      },
      nullptr));
  // The object is already in memory, so the loader only counts its calls. The mark alone must make
  // the audit call it, and it must do so once.
  stub->SetFlags(QVDbStub::kLeftOnDisk, QVDbStub::kLeftOnDisk);
  QVDbAuditInfo info(&db);
  db.audit(&info);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(object->m_audits, 1);
}

TEST_F(DatabaseAudit, ObjectsAddedDuringTheAuditDoNotDisturbTheWalk) {
  // Enough additions to split the tree's nodes under the walk many times.
  std::vector<AuditingObject*> audited;
  for (int i = 0; i < 40; ++i) {
    audited.push_back(add<AuditingObject>());
    audited.back()->m_adds = 50;
  }
  QVDbAuditInfo info(&db);
  EXPECT_EQ(db.audit(&info), QVDB::eOk);
  for (AuditingObject* object : audited)
    EXPECT_EQ(object->m_audits, 1);
  // Only the objects there when the walk began were audited.
  EXPECT_EQ(info.numErrors(), 40);
  // 40 objects that add 50 each make 2000 new ones, 2040 in all.
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->handleTree()->count(), 40 + 40 * 50);
}

TEST_F(DatabaseAudit, AnAuditThatThrowsEndsTheWalk) {
  class Throwing : public TestObject {
   public:
    QVDB::ErrorStatus audit(QVDbAuditInfo*) override { throw std::runtime_error("broken"); }
  };
  add<Throwing>();
  // Added second, so the walk would come to it after the object that throws.
  auto* after = add<AuditingObject>();
  QVDbAuditInfo info(&db);
  EXPECT_THROW(db.audit(&info), std::runtime_error);
  EXPECT_EQ(after->m_audits, 0);
}

TEST(ManyObjects, AreWalkedAuditedAndFreedWithTheDatabase) {
  qvtest::registerObjectClasses();
  constexpr int kObjects = 100000;
  // Held by pointer so that the database can be freed at a chosen point inside the test.
  auto db = std::make_unique<QVDbDatabase>(false, false);
  QVDbObjectId previous;
  for (int i = 0; i < kObjects; ++i) {
    QVDbObjectId id;
    // Every object owned by the one before, so ownership chains are long.
    ASSERT_EQ(db->addAcDbObject(id, new TestObject, previous), QVDB::eOk);
    previous = id;
  }
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(db.get());
  EXPECT_EQ(impl->handleTree()->count(), kObjects);
  // Handles in a new database start at 1 and rise by one, so the walk must give 1, 2, 3 and so on
  // without a gap.
  std::uint64_t expected = 1;
  int walked = 0;
  for (QVHandleTreeIterator it(impl->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr)
      continue;
    ASSERT_EQ(static_cast<std::uint64_t>(stub->handle()), expected);
    ++expected;
    ++walked;
  }
  EXPECT_EQ(walked, kObjects);
  QVDbAuditInfo info(db.get());
  EXPECT_EQ(db->audit(&info), QVDB::eOk);
  // The next handle is 100001, so neither the walk nor the audit used one up.
  EXPECT_EQ(impl->getNextAvailableHandle(), QVDbHandle(kObjects + 1));
  // A release that recursed from owner to owned object would go 100000 calls deep here.
  db.reset();
}

}  // namespace
