// The entries of a dictionary: keys, anonymous keys, replacement, removal,
// renaming, the iterator and the typed open.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Dictionaries/DbDictionaryImpl.h"
#include "QvLogCapture.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::TestObject;

// A copy of what the iterator reported at one position, so a test can compare names and ids after
// the iterator is gone.
struct Slot {
  std::wstring name;  // empty for a cleared slot
  QVDbObjectId id;
};

// Each test starts with its own database and one empty dictionary that already belongs to it.
// Tests add objects through the dictionary and never delete them.
class DictionaryEntries : public ::testing::Test {
 protected:
  // Also called directly by RenamingKeepsTheSlot to get a fresh dictionary in the same database.
  // It only repoints the member; the earlier dictionary stays in the database.
  void SetUp() override {
    qvtest::registerObjectClasses();
    dictionary = new QVDbDictionary;
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, dictionary), QVDB::eOk);
  }
  // Returns an object that is in no database yet; setAt puts it there and gives it an id. The
  // erase test relies on such an object still being readable and openable after erase(true).
  TestObject* made() {
    auto* o = new TestObject;
    o->m_erasePermanently = false;
    return o;
  }
  // An entry naming a handle that holds no object, as a file read leaves
  // one for a record the engine does not build.
  void addEntryWithoutObject(const wchar_t* key) {
    QVDbObjectId id;
    // Passing true has an id made for a handle the database does not know yet, which gives a
    // non-null id with no object behind it.
    ASSERT_EQ(db.getAcDbObjectId(id, true, QVDbHandle(0x7777), 0), QVDB::eOk);
    ASSERT_FALSE(id.isNull());
    unsigned* pos = nullptr;
    auto& body = QVDbDictionaryImpl::getImpl(dictionary)->body();
    // Only the position matters here: for an absent key, find leaves pos where the key belongs in
    // the index. insertAt uses it directly, so nothing may change the body between the two calls.
    body.find(QVDB::String(key), pos);
    body.insertAt(pos, QVDbDictionaryImpl::Item(key, id));
  }
  // Every slot the iterator visits.
  std::vector<Slot> slots() const {
    std::vector<Slot> all;
    std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
    for (; !it->done(); it->next()) {
      QVDB::String name;
      // The result of name() decides whether the string is used, so a slot that reports no name is
      // recorded with an empty one.
      all.push_back(Slot{it->name(name) ? name.c_str() : L"", it->objectId()});
    }
    return all;
  }
  // Names come in slot order, which is insertion order; keyOrder() gives the sorted view of the
  // same entries.
  std::vector<std::wstring> names() const {
    std::vector<std::wstring> all;
    for (const Slot& slot : slots())
      all.push_back(slot.name);
    return all;
  }
  // The keys in index order.
  std::vector<std::wstring> keyOrder() const {
    std::vector<std::wstring> keys;
    const auto& body = QVDbDictionaryImpl::getImpl(dictionary)->body();
    body.sort();
    for (unsigned slot : body.index())
      keys.push_back(body.items()[slot].getKey().c_str());
    return keys;
  }

  QVDbDatabase db{false, false};
  QVDbDictionary* dictionary = nullptr;
};

TEST_F(DictionaryEntries, AnEmptyDictionaryHasNothing) {
  EXPECT_EQ(dictionary->numEntries(), 0u);
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  EXPECT_TRUE(it->done());
  QVDbObjectId id;
  EXPECT_EQ(dictionary->getAt(L"X", id), QVDB::eKeyNotFound);
  // Starts out non-null so that the check below proves a failed getAt resets the pointer.
  QVDbObject* object = dictionary;
  EXPECT_EQ(dictionary->getAt(L"X", object, QVDB::kForRead), QVDB::eKeyNotFound);
  EXPECT_EQ(object, nullptr);
  EXPECT_TRUE(dictionary->nameAt(dictionary->objectId()).isEmpty());
  QVDB::String name(L"stale");
  // An id that is not an entry still gives eOk and an emptied string, so a caller has to test the
  // name and not the status.
  EXPECT_EQ(dictionary->nameAt(dictionary->objectId(), name), QVDB::eOk);
  EXPECT_TRUE(name.isEmpty());
}

TEST_F(DictionaryEntries, KeysAreCaseSensitiveAndOrderedByCodePoint) {
  TestObject* group = made();
  // setAt does three things at once here: it adds the object to the database, returns its new id
  // and makes the dictionary its owner.
  const QVDbObjectId id = dictionary->setAt(L"ACAD_GROUP", group);
  EXPECT_EQ(id, group->objectId());
  EXPECT_EQ(group->ownerId(), dictionary->objectId());
  QVDbObjectId found;
  EXPECT_EQ(dictionary->getAt(L"acad_group", found), QVDB::eKeyNotFound);
  EXPECT_TRUE(found.isNull());
  EXPECT_FALSE(dictionary->has(QVDB::String(L"Acad_Group")));
  for (const wchar_t* key : {L"b", L"a", L"B", L"\u00e9", L"ab"})
    dictionary->setAt(key, made());
  EXPECT_EQ(keyOrder(), (std::vector<std::wstring>{L"ACAD_GROUP", L"B", L"a", L"ab", L"b", L"\u00e9"}));
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"ACAD_GROUP", L"b", L"a", L"B", L"\u00e9", L"ab"}));
}

TEST_F(DictionaryEntries, AnonymousKeysAreNumberedByTheDictionary) {
  // A leading asterisk asks for a generated key, and the rest of the text is dropped: *X becomes
  // *A1.
  dictionary->setAt(L"*X", made());
  dictionary->setAt(L"*A1", made());  // already of the form: a new name all the same
  // Empty and null keys are numbered in the same way by setAt, whereas setName refuses an empty
  // new key.
  dictionary->setAt(L"", made());
  dictionary->setAt(nullptr, made());
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"*A1", L"*A2", L"*A3", L"*A4"}));
  EXPECT_EQ(dictionary->numEntries(), 4u);
  // The counter holds the last number given out, so the next anonymous key would be *A5.
  EXPECT_EQ(QVDbDictionaryImpl::getImpl(dictionary)->anonymousCounter(), 4u);
}

TEST_F(DictionaryEntries, ReplacingAnEntryKeepsItsPlaceAndTheOldObject) {
  TestObject* first = made();
  TestObject* second = made();
  dictionary->setAt(L"A", made());
  dictionary->setAt(L"B", first);
  dictionary->setAt(L"C", made());
  QVDbObjectId id;
  EXPECT_EQ(dictionary->setAt(L"B", second, id), QVDB::eOk);
  EXPECT_EQ(id, second->objectId());
  EXPECT_EQ(dictionary->numEntries(), 3u);
  // Slot 1 is where B was first inserted; the replacement neither moves it to the end nor adds a
  // fourth slot.
  EXPECT_EQ(slots()[1].id, second->objectId());
  // The object it named before stays in the database as it was.
  EXPECT_FALSE(first->isErased());
  // The old object still names the dictionary as its owner although no entry leads to it any more,
  // so ownership does not prove that an entry exists.
  EXPECT_EQ(first->ownerId(), dictionary->objectId());
  EXPECT_TRUE(first->objectId().openObject() == first);
}

TEST_F(DictionaryEntries, OneObjectUnderTwoKeysIsNamedByTheFirst) {
  TestObject* object = made();
  dictionary->setAt(L"Z", object);
  dictionary->setAt(L"A", object);
  EXPECT_EQ(dictionary->numEntries(), 2u);
  // The search by id follows slot order, not key order: A sorts before Z, but Z was inserted first
  // and is the name returned.
  EXPECT_EQ(dictionary->nameAt(object->objectId()), L"Z");
  EXPECT_TRUE(dictionary->has(object->objectId()));
}

TEST_F(DictionaryEntries, RemovalLeavesAClearedSlotThatIteratorsPass) {
  TestObject* second = made();
  dictionary->setAt(L"A", made());
  dictionary->setAt(L"B", second);
  dictionary->setAt(L"C", made());
  EXPECT_EQ(dictionary->remove(L"B"), QVDB::eOk);
  EXPECT_EQ(dictionary->numEntries(), 2u);
  EXPECT_FALSE(dictionary->has(QVDB::String(L"B")));
  EXPECT_FALSE(dictionary->has(second->objectId()));
  // Neither erased nor given another owner.
  EXPECT_FALSE(second->isErased());
  EXPECT_EQ(second->ownerId(), dictionary->objectId());
  // Iterators pass the cleared slot: no nameless entry.
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"A", L"C"}));
  // The null id finds the cleared slot, and its empty name.
  EXPECT_TRUE(dictionary->nameAt(QVDbObjectId()).isEmpty());

  dictionary->setAt(L"B", made());
  // The new B goes to the end as a fresh slot; the cleared one between A and C is not filled
  // again.
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"A", L"C", L"B"}));
  // Cleared slots first and last are passed as well.
  EXPECT_EQ(dictionary->remove(L"A"), QVDB::eOk);
  EXPECT_EQ(dictionary->remove(L"B"), QVDB::eOk);
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"C"}));
  // Brings the dictionary back to three live entries (C, A, B), the count that must survive the
  // failing removals below.
  dictionary->setAt(L"A", made());
  dictionary->setAt(L"B", made());

  struct RemoveCase {
    const char* what;
    std::function<QVDB::ErrorStatus()> call;
    QVDB::ErrorStatus expected;
  };
  // The cast selects the overload that takes a key. A null key is reported differently from a
  // missing one, and a null id must not match the cleared slots, although nameAt does find one by
  // it.
  const RemoveCase cases[] = {
      {"missing key", [&] { return dictionary->remove(L"X"); }, QVDB::eKeyNotFound},
      {"null key", [&] { return dictionary->remove(static_cast<const wchar_t*>(nullptr)); }, QVDB::eInvalidKey},
      {"removed id", [&] { return dictionary->remove(second->objectId()); }, QVDB::eKeyNotFound},
      {"null id", [&] { return dictionary->remove(QVDbObjectId()); }, QVDB::eKeyNotFound},
  };
  for (const RemoveCase& c : cases)
    EXPECT_EQ(c.call(), c.expected) << c.what;
  EXPECT_EQ(dictionary->numEntries(), 3u);
}

// The last field lists the slot names expected after the call; element 1 is the slot that held B,
// whether or not the rename went through.
struct RenameCase {
  const char* what;
  const wchar_t* from;
  const wchar_t* to;
  bool renamed;
  std::vector<std::wstring> names;
};

TEST_F(DictionaryEntries, RenamingKeepsTheSlot) {
  const RenameCase cases[] = {
      {"to a new key", L"B", L"D", true, {L"A", L"D", L"C"}},
      {"to a key in use", L"B", L"C", false, {L"A", L"B", L"C"}},
      {"to an empty key", L"B", L"", false, {L"A", L"B", L"C"}},
      {"to itself", L"B", L"B", true, {L"A", L"B", L"C"}},
      {"a missing key", L"X", L"Y", false, {L"A", L"B", L"C"}},
      {"to an anonymous key", L"B", L"*U", true, {L"A", L"*A1", L"C"}},
  };
  for (const RenameCase& c : cases) {
    // A new dictionary per row also restarts the anonymous counter, which is why the last row can
    // expect *A1.
    SetUp();
    for (const wchar_t* key : {L"A", L"B", L"C"})
      dictionary->setAt(key, made());
    const QVDbObjectId id = slots()[1].id;
    EXPECT_EQ(dictionary->setName(QVDB::String(c.from), QVDB::String(c.to)), c.renamed) << c.what;
    EXPECT_EQ(names(), c.names) << c.what;
    EXPECT_EQ(slots()[1].id, id) << c.what;
    if (c.renamed) {
      QVDbObjectId found;
      // Looks the entry up by its final key, which shows that the key index follows the rename.
      // The expected name is used because *U is stored as *A1.
      EXPECT_EQ(dictionary->getAt(c.names[1].c_str(), found), QVDB::eOk) << c.what;
      EXPECT_EQ(found, id) << c.what;
    }
  }
  // A failed anonymous rename still uses up its number.
  dictionary->setName(QVDB::String(L"missing"), QVDB::String(L"*"));
  // The dictionary is the one from the last row, whose rename took number 1. The failed rename
  // took 2, so this entry gets *A3; the anonymous row therefore has to stay last in the table.
  dictionary->setAt(L"*", made());
  EXPECT_TRUE(dictionary->has(QVDB::String(L"*A3")));
}

TEST_F(DictionaryEntries, ErasedEntriesStayButDoNotCountAsLive) {
  TestObject* kept = made();
  TestObject* erased = made();
  dictionary->setAt(L"KEPT", kept);
  dictionary->setAt(L"ERASED", erased);
  dictionary->setAt(L"REMOVED", made());
  dictionary->remove(L"REMOVED");
  // Erased through the object itself, not through the dictionary, so the entry and its key stay in
  // place.
  ASSERT_EQ(erased->erase(true), QVDB::eOk);
  QVDbDictionaryImpl* impl = QVDbDictionaryImpl::getImpl(dictionary);
  EXPECT_EQ(dictionary->numEntries(), 2u);
  // Three entries were set: the removed one leaves both counts, the erased one leaves only this
  // count.
  EXPECT_EQ(impl->numNotErasedEntries(), 1u);

  QVDbObjectId id;
  EXPECT_EQ(dictionary->getAt(L"ERASED", id), QVDB::eOk);
  EXPECT_EQ(id, erased->objectId());
  // Opening does not refuse erased objects.
  QVDbObject* object = nullptr;
  EXPECT_EQ(dictionary->getAt(L"ERASED", object, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(object, erased);
}

TEST_F(DictionaryEntries, AnEntryThatDoesNotOpenGivesAFailingStatus) {
  addEntryWithoutObject(L"GONE");
  QVDbObject* object = dictionary;
  // The status is eNullObjectId even though the stored id is not null: it tells that no object
  // could be opened.
  EXPECT_EQ(dictionary->getAt(L"GONE", object, QVDB::kForRead), QVDB::eNullObjectId);
  EXPECT_EQ(object, nullptr);
  // The id form still finds the entry.
  QVDbObjectId id;
  EXPECT_EQ(dictionary->getAt(L"GONE", id), QVDB::eOk);
  EXPECT_FALSE(id.isNull());
}

TEST_F(DictionaryEntries, SetAtRefusesWhatItCannotAdd) {
  // Preset to a valid id to show that a refused setAt leaves the output alone, unlike a failed
  // getAt, which nulls its pointer.
  QVDbObjectId id = dictionary->objectId();
  EXPECT_EQ(dictionary->setAt(L"A", nullptr, id), QVDB::eNullEntityPointer);
  EXPECT_EQ(id, dictionary->objectId());
  EXPECT_TRUE(dictionary->setAt(L"A", nullptr).isNull());
  EXPECT_EQ(dictionary->numEntries(), 0u);

  // This dictionary belongs to no database, so setAt has nowhere to add the entry and throws
  // instead of returning a status.
  QVDbDictionary loose;
  TestObject entry;
  try {
    loose.setAt(L"X", &entry);
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "database() is null");
  }
  EXPECT_EQ(loose.numEntries(), 0u);
  // The throw comes before anything is changed: the entry has not become a database object, and
  // both locals end with the test.
  EXPECT_FALSE(entry.isDBRO());
}

TEST_F(DictionaryEntries, TheIteratorFindsPositionsByIdInInsertionOrder) {
  TestObject* object = made();
  dictionary->setAt(L"B", made());
  dictionary->setAt(L"A", object);
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  // A failed search leaves the iterator where it was, here still on the first slot.
  EXPECT_FALSE(it->setPosition(dictionary->objectId()));
  EXPECT_STREQ(it->name(), L"B");
  EXPECT_TRUE(it->setPosition(object->objectId()));
  EXPECT_STREQ(it->name(), L"A");
  QVDbObject* opened = nullptr;
  EXPECT_EQ(it->getObject(opened, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(opened, object);
  EXPECT_TRUE(it->next());
  EXPECT_TRUE(it->done());
  // next() returns true even past the end, so a loop has to be ended by done() and not by this
  // result.
  EXPECT_TRUE(it->next());
}

TEST_F(DictionaryEntries, TheIteratorRefusesAnIdWithoutObject) {
  addEntryWithoutObject(L"GONE");
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  QVDbObject* object = nullptr;
  try {
    // The iterator throws for such an entry, whereas getAt on the dictionary returns a failing
    // status for the same one.
    it->getObject(object, QVDB::kForRead);
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "File needs recovery.");
  }
}

TEST_F(DictionaryEntries, TheTypedOpenTellsDictionariesFromOtherObjects) {
  TestObject* other = made();
  dictionary->setAt(L"OTHER", other);
  EXPECT_EQ(dictionary->objectId().safeOpenObject<QVDbDictionary>(), dictionary);
  // The log is emptied before each call so that the exact comparison sees only the warning from
  // that call.
  qvtest::clearLoggedLines();
  EXPECT_EQ(other->objectId().safeOpenObject<QVDbDictionary>(), nullptr);
  EXPECT_EQ(qvtest::loggedLines("base"),
            (std::vector<std::string>{"[base] [warning] Cast resulted in nullptr in safeOpenObject"}));
  qvtest::clearLoggedLines();
  EXPECT_EQ(other->objectId().openObject<QVDbDictionary>(), nullptr);
  EXPECT_EQ(qvtest::loggedLines("base"),
            (std::vector<std::string>{"[base] [warning] Cast resulted in nullptr in openObject"}));
  // On a null id the two forms part ways: openObject returns nullptr, while safeOpenObject throws.
  EXPECT_EQ(QVDbObjectId().openObject<QVDbDictionary>(), nullptr);
  try {
    QVDbObjectId().safeOpenObject<QVDbDictionary>();
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "File needs recovery.");
  }
}

TEST(DictionaryDatabase, ADatabaseFullOfDictionariesGoesWithEverythingItHolds) {
  qvtest::registerObjectClasses();
  auto db = std::make_unique<QVDbDatabase>(false, false);
  auto* root = new QVDbDictionary;
  QVDbObjectId rootId;
  ASSERT_EQ(db->addAcDbObject(rootId, root), QVDB::eOk);
  QVDbDictionary* parent = root;
  // Builds a chain 50 dictionaries deep, each child holding 20 records that have an extension
  // dictionary of their own, so destruction meets both depth and number.
  for (int depth = 0; depth < 50; ++depth) {
    auto* child = new QVDbDictionary;
    parent->setAt(L"*", child);
    for (int i = 0; i < 20; ++i) {
      auto* xrecord = new QVDbXrecord;
      child->setAt(QVDB::String::to_string(i).c_str(), xrecord);
      resbuf* rb = newRb(1);
      ResBufHelper::setString(rb, QVDB::String(100, L'x'));
      xrecord->setFromRbChain(*rb);
      // The caller keeps ownership of the chain passed to setFromRbChain, so it is freed here in
      // every round.
      relRb(rb);
      xrecord->createExtensionDictionary();
    }
    // Leaves a record that is still in the database and owned by the child, but that no entry
    // names.
    child->remove(L"3");
    // One object under several keys and in several dictionaries.
    root->setAt((QVDB::String(L"shared") + QVDB::String::to_string(depth)).c_str(), parent);
    parent = child;
  }
  // A loop, as a damaged file may hold one.
  parent->setAt(L"BACK", root);
  // One anonymous entry for the first child plus shared0 to shared49; the later children are set
  // in their own parents.
  EXPECT_EQ(root->numEntries(), 51u);
  // Destroyed explicitly as the last step: the test passes if taking down the shared, orphaned and
  // looping entries comes to an end without a crash.
  db.reset();
}

TEST(DictionaryClass, OperationsThatAreNotBuiltSayWhich) {
  qvtest::registerObjectClasses();
  QVDbDictionary dictionary;
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary.newIterator());
  struct Case {
    const char* operation;
    std::function<void()> call;
  };
  // The first column must match the name in the exception text exactly. The nameAt and remove rows
  // pick overloads with an extra output argument; the overloads used in the tests above do work.
  const Case cases[] = {
      {"nameAt", [&] {
         wchar_t* name = nullptr;
         dictionary.nameAt(QVDbObjectId(), name);
       }},
      {"remove", [&] {
         QVDbObjectId id;
         dictionary.remove(L"A", id);
       }},
      {"isTreatElementsAsHard", [&] { dictionary.isTreatElementsAsHard(); }},
      {"mergeStyle", [&] { dictionary.mergeStyle(); }},
      {"setMergeStyle", [&] { dictionary.setMergeStyle(QVDB::kDrcReplace); }},
      {"queryX", [&] { it->queryX(nullptr); }},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.operation << ": nothing thrown";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("The method or operation '") + c.operation + "' is not implemented.");
    }
  }
  EXPECT_EQ(QVDbDictionaryIterator::desc(), nullptr);
  // The iterator has no class description, neither through the static desc() nor through an
  // instance.
  EXPECT_EQ(it->isA(), nullptr);
}

TEST(DictionaryClass, RegistrationAndRemovalPair) {
  qvtest::registerObjectClasses();
  struct Case {
    const wchar_t* name;
    unsigned short type;
    void (*uninit)();
    void (*init)();
  };
  const Case cases[] = {
      {L"AcDbDictionary", 42, &QVDbDictionary::rxUninit, &QVDbDictionary::rxInit},
      {L"AcDbXrecord", 79, &QVDbXrecord::rxUninit, &QVDbXrecord::rxInit},
  };
  for (const Case& c : cases) {
    // Removal has to clear the lookup by number and the one by name; init must restore both,
    // because the registration is shared by the tests that run later.
    c.uninit();
    EXPECT_EQ(dwgClassMapDesc(c.type), nullptr);
    EXPECT_EQ(dwgClassMapDesc(c.name), nullptr);
    c.init();
    ASSERT_NE(dwgClassMapDesc(c.type), nullptr);
    EXPECT_EQ(dwgClassMapDesc(c.type)->name(), c.name);
    EXPECT_NE(dwgClassMapDesc(c.name), nullptr);
  }
  // The dictionary's own child class refers to its parent's description:
  // it is registered again over the new one, for the tests that follow.
  QVDbDictionaryWithDefault::rxUninit();
  QVDbDictionaryWithDefault::rxInit();
  // Compares pointers, so a child still tied to the description from before the new registration
  // would fail here.
  EXPECT_EQ(QVDbDictionaryWithDefault::desc()->myParent(), QVDbDictionary::desc());
  QVRxClass* cls = QVDbDictionary::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->dxfName(), L"DICTIONARY");
  EXPECT_EQ(cls->myParent()->name(), L"AcDbObject");
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  EXPECT_EQ(static_cast<int>(cls->getClassVersion(&maintenance)), 19);
}

}  // namespace
