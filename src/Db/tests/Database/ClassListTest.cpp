/*
 * Checks two things a database keeps beside its objects: the list of class records, filed by
 * number, and the set of ids marked for recomposing. A class is listed when the first object of it
 * is added or when qvDbAppendClass() is called, while addClass() files a record under a number the
 * caller names. The recompose set lives in memory and is stored as an xrecord in the named objects
 * dictionary. Saving writes that entry, or removes it when the set is empty; loading merges its
 * ids into the set and erases it. Saving therefore needs the root dictionary to be set first.
 */
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::TestObject;

// A second class that is not built in.
class OtherObject : public QVDbObject {
 public:
  QVRxClass* isA() const override { return desc(); }
  // The static local registers the class on the first call only; later calls just look it up by
  // name.
  static QVRxClass* desc() {
    static const bool once = [] {
      newQVRxClass(L"QvOtherObject", QVDbObject::desc(), nullptr, 27, 0, 0, L"QVOTHER", L"QvTests", 0);
      return true;
    }();
    (void)once;
    return dwgClassMapDesc(L"QvOtherObject");
  }
};

class ClassList : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  QVDbDatabaseImpl* impl() { return QVDbDatabaseImpl::getImpl(&db); }
  void add(QVDbObject* object) {
    QVDbObjectId id;
    // ASSERT_ macros need a function that returns void, and a failure leaves this helper, not the
    // test that called it.
    ASSERT_EQ(db.addAcDbObject(id, object), QVDB::eOk);
  }
  QVDbDatabase db{false, false};
};

TEST_F(ClassList, IsEmptyInANewDatabase) {
  // 0 is the answer for a name that is not listed.
  EXPECT_EQ(impl()->classId(L"QvTestObject"), 0);
  EXPECT_EQ(impl()->classAt(500), nullptr);
  EXPECT_FALSE(impl()->hasClass(L"QvTestObject"));
  // No record is filed under 0, so an unlisted name finds none.
  EXPECT_EQ(impl()->classAt(L"QvTestObject"), nullptr);
}

TEST_F(ClassList, NumbersTrackedAndAppendedClassesFrom500) {
  add(new TestObject);
  add(new OtherObject);
  add(new TestObject);
  // The third object adds no record, since its class is already listed: the two classes hold 500
  // and 501.
  EXPECT_EQ(impl()->classId(L"QvTestObject"), 500);
  EXPECT_EQ(impl()->classId(L"QvOtherObject"), 501);
  EXPECT_TRUE(impl()->hasClass(L"QvOtherObject"));

  auto layout = std::make_unique<QVProxyClass>();
  layout->setName(L"AcDbLayout");
  layout->setDxfName(L"LAYOUT");
  impl()->qvDbAppendClass(&db, layout.get(), false);
  QVProxyClass* appended = impl()->classAt(502);
  ASSERT_NE(appended, nullptr);
  // The list keeps a copy, so the caller still owns its record and may change or free it.
  EXPECT_NE(appended, layout.get());
  EXPECT_EQ(appended->name(), L"AcDbLayout");
  EXPECT_EQ(appended->dxfName(), L"LAYOUT");
  // With false, a name that is already listed adds nothing, and the size stays at 3.
  impl()->qvDbAppendClass(&db, layout.get(), false);
  EXPECT_EQ(impl()->classes().size(), 3u);

  // Even when listed, a copy of the listed record goes under the next number.
  layout->setDxfName(L"CHANGED");
  impl()->qvDbAppendClass(&db, layout.get(), true);
  ASSERT_NE(impl()->classAt(503), nullptr);
  EXPECT_EQ(impl()->classAt(503)->dxfName(), L"LAYOUT");
  // Two records now carry this name, and the lookup gives the lower number, 502.
  EXPECT_EQ(impl()->classId(L"AcDbLayout"), 502);

  // A null class is passed over without an error, even with true.
  impl()->qvDbAppendClass(&db, nullptr, true);
  EXPECT_EQ(impl()->classes().size(), 4u);
}

TEST_F(ClassList, AppendsACopyOfARuntimeClass) {
  impl()->qvDbAppendClass(&db, TestObject::desc(), false);
  // The runtime class is turned into a proxy record, which takes 500 as the first in an empty
  // list.
  QVProxyClass* record = impl()->classAt(500);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->name(), L"QvTestObject");
  EXPECT_EQ(record->appName(), L"QvTests");
  // An object of the class added later finds it listed.
  add(new TestObject);
  EXPECT_EQ(impl()->classes().size(), 1u);
}

TEST_F(ClassList, NamesCompareExactly) {
  auto* hatch = new QVProxyClass;
  hatch->setName(L"AcDbHatch");
  db.addClass(hatch, 500);
  EXPECT_TRUE(impl()->hasClass(L"AcDbHatch"));
  EXPECT_FALSE(impl()->hasClass(L"ACDBHATCH"));
  EXPECT_EQ(impl()->classId(L"ACDBHATCH"), 0);
  EXPECT_EQ(impl()->classAt(L"ACDBHATCH"), nullptr);
}

TEST_F(ClassList, ARecordFiledUnderZeroAnswersOnlyForItsName) {
  // classId() also returns 0 for a name that is not listed. A lookup that went by the number alone
  // would hand out this record for every unknown name.
  auto* first = new QVProxyClass;
  first->setName(L"AcDbFirst");
  db.addClass(first, -1);  // the size of the empty list: 0
  // addClass() files the very record it is given, not a copy.
  ASSERT_EQ(impl()->classAt(0), first);
  add(new TestObject);
  // Numbering starts at 500 only in an empty list. After a record under 0 the next numbers are 1
  // and 2.
  EXPECT_EQ(impl()->classId(L"QvTestObject"), 1);
  impl()->qvDbAppendClass(&db, OtherObject::desc(), true);
  ASSERT_NE(impl()->classAt(2), nullptr);
  EXPECT_EQ(impl()->classAt(2)->name(), L"QvOtherObject");
}

TEST_F(ClassList, TheFirstOfTwoRecordsOfOneNameWins) {
  auto* high = new QVProxyClass;
  high->setName(L"AcDbX");
  auto* low = new QVProxyClass;
  low->setName(L"AcDbX");
  // The higher number is added first, which tells the order of the numbers from the order of
  // adding: 510 wins although it came second.
  db.addClass(high, 600);
  db.addClass(low, 510);
  EXPECT_EQ(impl()->classId(L"AcDbX"), 510);
  EXPECT_EQ(impl()->classAt(L"AcDbX"), low);
}

// Lets a unique_ptr release a chain through its head; the tests free no later node themselves.
struct ChainDeleter {
  void operator()(resbuf* rb) const { relRb(rb); }
};

// Gives one line per node, the code and then the value. Code 90 is read as an integer and any
// other code as a handle in decimal, so the chain may hold nothing else: version 1 followed by a
// pointer to handle 0x1F gives "90 1" and "330 31".
std::vector<std::string> describeChain(const resbuf* rb) {
  std::vector<std::string> out;
  for (; rb != nullptr; rb = rb->next) {
    if (rb->restype == 90)
      out.push_back("90 " + std::to_string(ResBufHelper::getInt32(rb)));
    else
      out.push_back(std::to_string(rb->restype) + " " +
                    std::to_string(static_cast<std::uint64_t>(ResBufHelper::getHandle(rb))));
  }
  return out;
}

class RecomposeSet : public ClassList {
 protected:
  void SetUp() override {
    // The override replaces the base's SetUp, so the test classes are registered only if it is
    // called here.
    ClassList::SetUp();
    m_root = new QVDbDictionary;
    QVDbObjectId id;
    db.addAcDbObject(id, m_root);
    // Saving and loading find the dictionary through this id, so it must be set before either is
    // called.
    impl()->setNamedObjectsDictionaryId(id);
  }
  QVDbObjectId addObject() {
    QVDbObjectId id;
    db.addAcDbObject(id, new TestObject);
    return id;
  }
  // Gives null when there is no entry, and also when the entry is not an xrecord.
  QVDbXrecord* stored() {
    QVDbObject* object = nullptr;
    m_root->getAt(L"ACDB_RECOMPOSE_DATA", object, QVDB::kForRead);
    return dynamic_cast<QVDbXrecord*>(object);
  }
  // Needs a stored entry, as the result of stored() is used unchecked. The caller of rbChain() has
  // to release the chain it gets, which the unique_ptr does.
  std::vector<std::string> storedChain() {
    resbuf* chain = nullptr;
    stored()->rbChain(&chain);
    std::unique_ptr<resbuf, ChainDeleter> owned(chain);
    return describeChain(chain);
  }
  QVDbDictionary* m_root = nullptr;
};

TEST_F(RecomposeSet, HoldsEachIdOnce) {
  const QVDbObjectId id = addObject();
  impl()->addToRecompose(id);
  impl()->addToRecompose(id);
  EXPECT_EQ(impl()->recomposeSet().size(), 1u);
  EXPECT_TRUE(impl()->isRecomposed(id));
  EXPECT_FALSE(impl()->isRecomposed(QVDbObjectId()));
  // A null id is kept like any other: it is absent before this call and present after it.
  impl()->addToRecompose(QVDbObjectId());
  EXPECT_TRUE(impl()->isRecomposed(QVDbObjectId()));
  impl()->clearRecomposeSet();
  EXPECT_FALSE(impl()->isRecomposed(id));
}

TEST_F(RecomposeSet, IsStoredAsAVersionAndOnePointerPerId) {
  const QVDbObjectId a = addObject(), b = addObject(), c = addObject();
  impl()->saveRecomposeSet();
  EXPECT_EQ(stored(), nullptr);  // an empty set stores nothing
  for (const QVDbObjectId& id : {a, b, c})
    impl()->addToRecompose(id);
  impl()->saveRecomposeSet();
  ASSERT_NE(stored(), nullptr);
  EXPECT_EQ(stored()->ownerId(), m_root->objectId());
  std::vector<std::string> expected{"90 1"};
  // The pointers are expected in the set's own order, which need not be the order in which a, b
  // and c were added.
  for (const QVDbObjectId& id : impl()->recomposeSet())
    expected.push_back("330 " + std::to_string(static_cast<std::uint64_t>(id.handle())));
  EXPECT_EQ(storedChain(), expected);
  EXPECT_EQ(expected.size(), 4u);

  // Saved again with an empty set, the entry goes and its xrecord is erased.
  QVDbObjectId entry;
  // The id has to be fetched while the entry exists, because the dictionary cannot give it once
  // the entry is gone.
  m_root->getAt(L"ACDB_RECOMPOSE_DATA", entry);
  impl()->clearRecomposeSet();
  impl()->saveRecomposeSet();
  EXPECT_FALSE(m_root->has(QVDB::String(L"ACDB_RECOMPOSE_DATA")));
  EXPECT_TRUE(entry.isErased());
}

TEST_F(RecomposeSet, LoadingKeepsIdsOfObjectsOnlyAndRemovesTheEntry) {
  const QVDbObjectId kept = addObject();
  const QVDbObjectId before = addObject();
  auto* xrecord = new QVDbXrecord;
  // The chain built here is a version, a pointer to an existing object, a pointer to a handle with
  // no object and a text. Only the second node should add an id.
  std::unique_ptr<resbuf, ChainDeleter> chain(newRb(90));
  ResBufHelper::setInt32(chain.get(), 7);  // the version is not checked
  chain->next = newRb(330);
  ResBufHelper::setHandle(chain->next, kept.handle());
  chain->next->next = newRb(330);
  ResBufHelper::setHandle(chain->next->next, QVDbHandle(0x999));
  chain->next->next->next = newRb(1);
  ResBufHelper::setString(chain->next->next->next, QVDB::String(L"skipped"));
  ASSERT_EQ(xrecord->setFromRbChain(*chain), QVDB::eOk);
  const QVDbObjectId entry = m_root->setAt(L"ACDB_RECOMPOSE_DATA", xrecord);

  impl()->addToRecompose(before);
  impl()->loadRecomposeSet();
  // Loading adds to the set and does not replace it: the id added beforehand and the one from the
  // entry make 2.
  EXPECT_EQ(impl()->recomposeSet().size(), 2u);
  EXPECT_TRUE(impl()->isRecomposed(kept));
  EXPECT_TRUE(impl()->isRecomposed(before));
  EXPECT_FALSE(m_root->has(QVDB::String(L"ACDB_RECOMPOSE_DATA")));
  EXPECT_TRUE(entry.isErased());
  // Nothing was made for the unknown handle.
  QVDbObjectId unknown;
  // Passing false asks for the id without making an entry, so an unknown handle gives a null id.
  db.getAcDbObjectId(unknown, false, QVDbHandle(0x999));
  EXPECT_TRUE(unknown.isNull());

  // Without an entry nothing changes.
  impl()->loadRecomposeSet();
  EXPECT_EQ(impl()->recomposeSet().size(), 2u);
}

TEST(RecomposeSetWithoutRoot, SavingNeedsRecoveryAndLoadingLogs) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, false);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  EXPECT_THROW(
      {
        try {
          // The inner handler checks the text and throws the exception on, so that EXPECT_THROW
          // still sees its type.
          impl->saveRecomposeSet();
        } catch (const std::logic_error& e) {
          EXPECT_STREQ(e.what(), "File needs recovery.");
          throw;
        }
      },
      std::logic_error);
  qvtest::clearLoggedLines();
  // Without the root dictionary, loading logs an error and returns, where saving throws.
  impl->loadRecomposeSet();
  EXPECT_EQ(qvtest::loggedLines("core"),
            std::vector<std::string>{"[core] [error] No m_NamedObjectsDictId, file is broken or it is R12"});
}

}  // namespace
