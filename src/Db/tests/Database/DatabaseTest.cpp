/*
 * These tests drive a database in memory, without a file: how it hands out handles and ids, lists
 * classes, registers applications and finds its named dictionaries. The Database fixture starts
 * from a database without objects, so handles begin at 1 and a test adds just what it needs. Two
 * derived fixtures build on it, one adding an application table and the other a root dictionary.
 * Results are read partly through the public interface and partly through the implementation
 * object behind it. Several lookups keep the id they found, so the order of adding, erasing and
 * asking matters in those tests.
 */
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbSystemInternals.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/ProxyClass.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/NamedObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using qvtest::TestObject;

// Returns the message of the exception, or a fixed text when none came, so a missing exception
// shows up as a plain difference between strings. Exceptions not derived from std::exception pass
// through.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

class Database : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  QVDbDatabaseImpl* impl() { return QVDbDatabaseImpl::getImpl(&db); }

  // As a member it is constructed before SetUp registers the classes; objects are added only after
  // that. With these arguments the database starts without even a named-objects dictionary.
  QVDbDatabase db{false, false};
};

// Fixes the state of a database before anything is set. getFilename reports an error but still
// points the name at an empty string, so a caller never keeps the null it passed in.
TEST_F(Database, ANewDatabaseHoldsNoFileAndNoObjects) {
  const wchar_t* name = nullptr;
  EXPECT_EQ(db.getFilename(name), QVDB::eInvalidOpenState);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::wstring(name), L"");
  EXPECT_FALSE(impl()->isInitialized());
  EXPECT_FALSE(impl()->isDatabaseLoading());
  EXPECT_FALSE(impl()->isPerObjectConverting());
  EXPECT_EQ(impl()->sourceFileType(), -1);
  EXPECT_EQ(impl()->pdfFrame(), 1);
  EXPECT_EQ(impl()->frame(), 3);
  EXPECT_EQ(db.GetXmlDump(), nullptr);
  EXPECT_TRUE(db.getNamedObjectsDictionaryId().isNull());
  EXPECT_EQ(impl()->lastSavedAsVersion(), 32766);
  EXPECT_EQ(impl()->lastSavedAsMaintenanceVersion(), 126);
  EXPECT_EQ(impl()->originalFileVersion(), 32766);
  // These two have no default to return: asking for them before they are set throws, unlike
  // originalFileVersion above.
  EXPECT_THROW(impl()->originalFileSavedByVersion(), std::logic_error);
  EXPECT_THROW(impl()->originalFileSavedByMaintenanceVersion(), std::logic_error);
  EXPECT_EQ(impl()->getNextAvailableHandle(), 1u);
  // Zero means that the class is not in the list; listed classes have other numbers, as the tests
  // below show.
  EXPECT_EQ(impl()->classId(L"QvTestObject"), 0);
  impl()->setFileName(L"/drawings/a.dwg");
  EXPECT_EQ(db.getFilename(name), QVDB::eOk);
  EXPECT_EQ(std::wstring(name), L"/drawings/a.dwg");
}

// The next handle follows the highest one used, not the first gap: after 1 and an explicit 0x20
// comes 0x21, and 2 stays free. The database takes ownership of what is added, so the tests do not
// delete these objects.
TEST_F(Database, AddedObjectsGetTheNextHandles) {
  auto* first = new TestObject;
  auto* second = new TestObject;
  auto* third = new TestObject;
  QVDbObjectId id1, id2, id3;
  EXPECT_EQ(db.addAcDbObject(id1, first), QVDB::eOk);
  EXPECT_EQ(id1.handle(), 1u);
  EXPECT_EQ(db.addAcDbObject(id2, second, id1, QVDbHandle(0x20)), QVDB::eOk);
  EXPECT_EQ(db.addAcDbObject(id3, third, id1), QVDB::eOk);
  EXPECT_EQ(id3.handle(), 0x21u);
  EXPECT_EQ(second->ownerId(), id1);
  EXPECT_EQ(first->objectId(), id1);
  EXPECT_EQ(first->database(), &db);
  EXPECT_TRUE(impl()->ownsObject(third));

  // The seed is itself the next handle to be given out, so the following object gets 0x100 and not
  // 0x101.
  impl()->setHANDSEED(QVDbHandle(0x100));
  QVDbObjectId id4;
  EXPECT_EQ(db.addAcDbObject(id4, new TestObject), QVDB::eOk);
  EXPECT_EQ(id4.handle(), 0x100u);
}

// The refusals differ in their codes: null or an object already in this database is
// eAmbiguousInput, an object living in another database is eInvalidInput. Neither changes the id
// passed in nor the database the object belongs to.
TEST_F(Database, AddingTwiceOrFromAnotherDatabaseIsRefused) {
  auto* object = new TestObject;
  QVDbObjectId id;
  EXPECT_EQ(db.addAcDbObject(id, nullptr), QVDB::eAmbiguousInput);
  ASSERT_EQ(db.addAcDbObject(id, object), QVDB::eOk);
  QVDbObjectId again;
  EXPECT_EQ(db.addAcDbObject(again, object), QVDB::eAmbiguousInput);
  EXPECT_TRUE(again.isNull());
  QVDbDatabase other(false, false);
  EXPECT_EQ(other.addAcDbObject(again, object), QVDB::eInvalidInput);
  EXPECT_EQ(object->database(), &db);
}

TEST_F(Database, IdsOfHandles) {
  QVDbObjectId id;
  // Without the create flag an unknown handle is no error: the status is eOk and the null id is
  // the answer, so callers must test the id.
  EXPECT_EQ(db.getAcDbObjectId(id, false, QVDbHandle(0x30)), QVDB::eOk);
  EXPECT_TRUE(id.isNull());
  // With the flag set, the handle gets an id that has no object yet. Later lookups return the same
  // id, even without the flag.
  EXPECT_EQ(db.getAcDbObjectId(id, true, QVDbHandle(0x30)), QVDB::eOk);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(id.handle(), 0x30u);
  EXPECT_EQ(id.openObject(), nullptr);
  QVDbObjectId same;
  db.getAcDbObjectId(same, false, QVDbHandle(0x30));
  EXPECT_EQ(same, id);
  // The refused object stays its creator's, with the database set.
  TestObject refused;
  QVDbObjectId taken;
  // Handle 0x30 has only an id and no object, yet an explicit request for it counts as a
  // collision. The object can live on the stack because the database does not take it over after
  // the exception.
  EXPECT_EQ(thrownText([&] { db.addAcDbObject(taken, &refused, QVDbObjectId(), QVDbHandle(0x30)); }),
            "Handle already exists.");
  EXPECT_TRUE(taken.isNull());
  EXPECT_FALSE(refused.isDBRO());
  EXPECT_EQ(refused.database(), &db);
  EXPECT_FALSE(impl()->ownsObject(&refused));

  QVDbObjectId kept = id;
  // A null handle is an error only when an id is to be created. In both calls the id passed in
  // keeps its former value.
  EXPECT_EQ(db.getAcDbObjectId(kept, true, QVDbHandle()), QVDB::eInvalidInput);
  EXPECT_EQ(kept, id);
  EXPECT_EQ(db.getAcDbObjectId(kept, false, QVDbHandle()), QVDB::eOk);
  EXPECT_EQ(kept, id);
}

// The first class listed gets number 500, and the second object of the same class adds nothing.
// Lookup goes by the class name alone: the DXF name finds no class.
TEST_F(Database, ClassesOfAddedObjectsAreListedOnce) {
  QVDbObjectId id;
  db.addAcDbObject(id, new TestObject);
  db.addAcDbObject(id, new TestObject);
  QVProxyClass* listed = impl()->classAt(500);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->name(), L"QvTestObject");
  EXPECT_EQ(listed->dxfName(), L"QVTESTOBJECT");
  EXPECT_EQ(listed->appName(), L"QvTests");
  EXPECT_EQ(listed->getClassVersion(nullptr), 27);
  EXPECT_FALSE(listed->isAnEntity());
  EXPECT_EQ(impl()->classes().size(), 1u);
  EXPECT_EQ(impl()->classId(L"QvTestObject"), 500);
  EXPECT_EQ(impl()->classAt(L"QvTestObject"), listed);
  EXPECT_EQ(impl()->classAt(L"QVTESTOBJECT"), nullptr);
}

// The exception comes after the object has been taken over, so the caller must not delete it
// although the call failed.
TEST_F(Database, ObjectsOfTheBaseClassHaveNoClassId) {
  auto* plain = new QVDbObject;
  QVDbObjectId id;
  EXPECT_EQ(thrownText([&] { db.addAcDbObject(id, plain); }), "eNoClassId");
  // It was added before the class check and stays owned.
  EXPECT_TRUE(plain->isDBRO());
  EXPECT_TRUE(impl()->ownsObject(plain));
}

// addClass returns null on success and the class already holding the number on a conflict. After
// the refusal the second class is still free to be added under another number.
TEST_F(Database, TheClassListKeepsTheFirstClassOfANumber) {
  auto* first = new QVProxyClass;
  first->setName(L"AcDbA");
  auto* second = new QVProxyClass;
  second->setName(L"AcDbB");
  EXPECT_EQ(db.addClass(first, 500), nullptr);
  EXPECT_EQ(db.addClass(second, 500), first);
  EXPECT_EQ(db.addClass(second, -1), nullptr);  // the next number: the size
  // The list held one class, so -1 gives number 1 although that class sits at 500: the number
  // comes from the size and not from the highest number in use.
  EXPECT_EQ(impl()->classAt(1), second);
  EXPECT_EQ(impl()->classId(L"AcDbB"), 1);
}

TEST_F(Database, HoldsADrawingOnceItHasABlockTable) {
  QVDbObjectId id;
  db.addAcDbObject(id, new TestObject);
  // Any id will do: an object that is no block table already makes the database count as
  // initialized, because its class is not looked at here.
  impl()->setBlockTableId(id);
  EXPECT_TRUE(impl()->isInitialized());
  EXPECT_EQ(impl()->getBlockTableId(), id);
}

TEST_F(Database, ThumbnailsAreCopiedIn) {
  QVDB::QVThumbnailImage image;
  image.png().push_back(0x89);
  EXPECT_EQ(impl()->setThumbnailImage(image), QVDB::eOk);
  // The caller's image grows to two bytes after the call while the stored one must still have one.
  image.png().push_back(0x50);
  EXPECT_EQ(impl()->thumbnailImage().png().size(), 1u);
}

TEST_F(Database, DumpsNothingOfItselfAsAnObject) {
  qvtest::RecordingXmlFiler filer;
  db.WriteXmlDump(filer);
  EXPECT_TRUE(filer.lines().empty());
}

class RegisteringApplications : public Database {
 protected:
  // Adding the table is not enough: registerApp finds it through the id set here. The database
  // owns the table and the returned pointer is only for looking at it.
  QVDbRegAppTable* addTable() {
    auto* table = new QVDbRegAppTable;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, table), QVDB::eOk);
    impl()->setRegAppTableId(id);
    return table;
  }
};

TEST_F(RegisteringApplications, AreRefusedWithTheReasonWhenTheTableDoesNotOpen) {
  // The null name is refused before the table is looked for; there is no table yet and the status
  // is still a different one.
  EXPECT_EQ(db.registerApp(nullptr), QVDB::eNullExtents);
  // No table at all, a table id without object, an object of another kind.
  EXPECT_EQ(db.registerApp(L"ACAD"), QVDB::eNotInitializedYet);
  QVDbObjectId empty;
  db.getAcDbObjectId(empty, true, QVDbHandle(0x40));
  impl()->setRegAppTableId(empty);
  EXPECT_EQ(db.registerApp(L"ACAD"), QVDB::eNotInitializedYet);
  QVDbObjectId other;
  db.addAcDbObject(other, new TestObject);
  impl()->setRegAppTableId(other);
  EXPECT_EQ(db.registerApp(L"ACAD"), QVDB::eNotInitializedYet);
  // The id made for 0x40 and the added object are the two entries. The failed registrations left
  // nothing in the tree.
  EXPECT_EQ(impl()->handleTree()->count(), 2);
}

// Registering a known name again is a success and adds nothing. Names compare without regard to
// case, and the record keeps the spelling it was first given.
TEST_F(RegisteringApplications, AddOneRecordPerName) {
  QVDbRegAppTable* table = addTable();
  EXPECT_EQ(db.regAppTableId(), table->objectId());
  EXPECT_EQ(db.registerApp(L"ACAD"), QVDB::eOk);
  EXPECT_EQ(db.registerApp(L"ACAD"), QVDB::eOk);
  EXPECT_EQ(db.registerApp(L"acad"), QVDB::eOk);
  EXPECT_EQ(db.registerApp(L"PE_URL"), QVDB::eOk);
  EXPECT_TRUE(table->has(L"Acad"));
  QVDbObjectId acad;
  ASSERT_EQ(table->getAt(L"ACAD", acad), QVDB::eOk);
  auto* record = dynamic_cast<QVDbRegAppTableRecord*>(acad.openObject());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getName(), L"ACAD");
  EXPECT_EQ(record->ownerId(), table->objectId());
  // The table, then ACAD and PE_URL.
  EXPECT_EQ(impl()->handleTree()->count(), 3);
  // Built-in classes are not listed.
  EXPECT_TRUE(impl()->classes().empty());
}

class GroupDictionary : public Database {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the classes must be registered before the dictionary is
    // created and added.
    Database::SetUp();
    auto* root = new QVDbDictionary;
    QVDbObjectId id;
    db.addAcDbObject(id, root);
    impl()->setNamedObjectsDictionaryId(id);
    m_root = root;
  }
  QVDbDictionary* m_root = nullptr;
};

// The id is remembered after the first successful lookup and looked up again only when its object
// is erased. Callers can therefore get a dictionary that is no longer the one named in the root.
TEST_F(GroupDictionary, IsLookedUpWhileTheCacheIsMissingOrErased) {
  // The log is emptied first because the check below compares all lines of "core", not just the
  // last one.
  qvtest::clearLoggedLines();
  EXPECT_TRUE(impl()->getGroupDictionaryId().isNull());
  EXPECT_EQ(qvtest::loggedLines("core"),
            std::vector<std::string>{"[core] [error] No ACAD_GROUP dictionary, file is broken or it is R12"});
  const QVDbObjectId first = m_root->setAt(L"ACAD_GROUP", new QVDbDictionary);
  EXPECT_EQ(impl()->getGroupDictionaryId(), first);
  // A live cache is kept even when the entry changes.
  const QVDbObjectId second = m_root->setAt(L"ACAD_GROUP", new QVDbDictionary);
  EXPECT_EQ(impl()->getGroupDictionaryId(), first);
  dynamic_cast<QVDbObject*>(first.openObject())->erase(true);
  EXPECT_EQ(impl()->getGroupDictionaryId(), second);
  // A failed lookup keeps the erased cache.
  dynamic_cast<QVDbObject*>(second.openObject())->erase(true);
  // With the entry gone the new lookup finds nothing, so the id of the erased dictionary is
  // returned and not null. A non-null id is no proof of a live object.
  m_root->remove(L"ACAD_GROUP");
  EXPECT_EQ(impl()->getGroupDictionaryId(), second);
}

TEST_F(Database, ClearingTheCheckMarksLeavesOtherFlags) {
  QVDbObjectId id;
  db.addAcDbObject(id, new TestObject);
  auto* stub = static_cast<QVDbStub*>(id);
  // 0x62 is 0x60 together with 0x02. Clearing must take away the 0x60 part and leave 0x02 set.
  stub->SetFlags(0x62, 0xFF);
  impl()->clearOwnershipCheckFlags();
  EXPECT_FALSE(stub->Flags(0x60));
  EXPECT_TRUE(stub->Flags(0x2));
}

}  // namespace

namespace {

TEST(SystemInternals, TellWhetherADatabaseIsLoading) {
  QVDbDatabase db(false, false);
  EXPECT_FALSE(QVDbSystemInternals::isDatabaseLoading(&db));
  QVDbDatabaseImpl::getImpl(&db)->setDatabaseLoading();
  EXPECT_TRUE(QVDbSystemInternals::isDatabaseLoading(&db));
  // A null database is allowed here and answers false.
  EXPECT_FALSE(QVDbSystemInternals::isDatabaseLoading(nullptr));
}

}  // namespace

namespace {

// The colour and plot-style-name dictionaries: found in the named-objects
// dictionary, made on request, and looked up again once erased.
TEST(DatabaseDictionaries, ColourAndPlotStyleNameDictionaries) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, false);
  // Without a named-objects dictionary: the colour dictionary's open fails,
  // the plot-style one is simply absent.
  EXPECT_THROW(db.colorDictionaryId(false), std::logic_error);
  // Even a request to create gives a null id when there is no root dictionary to hold the new one.
  EXPECT_TRUE(db.getPlotStyleNameDictionaryId(true).isNull());
  QVDbDictionary* root = qvtest::addNamedObjectsDictionary(db);
  EXPECT_TRUE(db.colorDictionaryId(false).isNull());
  EXPECT_TRUE(db.getPlotStyleNameDictionaryId(false).isNull());
  const QVDbObjectId colors = db.colorDictionaryId(true);
  ASSERT_FALSE(colors.isNull());
  QVDbObjectId entry;
  EXPECT_EQ(root->getAt(L"ACAD_COLOR", entry), QVDB::eOk);
  EXPECT_EQ(entry, colors);
  EXPECT_EQ(db.colorDictionaryId(true), colors);
  // The call without an argument makes the missing dictionary: just before, the lookup with false
  // found none. The new one is not empty but holds "Normal", a placeholder that is also the
  // default entry.
  const QVDbObjectId names = db.plotStyleNameDictionaryId();
  auto* withDefault = dynamic_cast<QVDbDictionaryWithDefault*>(names.openObject());
  ASSERT_NE(withDefault, nullptr);
  EXPECT_EQ(withDefault->numEntries(), 1u);
  QVDbObjectId normal;
  EXPECT_EQ(withDefault->getAt(L"Normal", normal), QVDB::eOk);
  EXPECT_EQ(withDefault->defaultId(), normal);
  EXPECT_NE(dynamic_cast<QVDbPlaceHolder*>(normal.openObject()), nullptr);
  EXPECT_EQ(db.getPlotStyleNameDictionaryId(true), names);
  // An erased dictionary is looked up again and made anew.
  dynamic_cast<QVDbObject*>(colors.openObject(QVDB::kForWrite))->erase(true);
  // The entry has to go as well as the object, so that the lookup finds nothing in the root and
  // the request must build a new dictionary.
  root->remove(L"ACAD_COLOR");
  const QVDbObjectId again = db.colorDictionaryId(true);
  EXPECT_FALSE(again.isNull());
  EXPECT_NE(again, colors);
}

}  // namespace
