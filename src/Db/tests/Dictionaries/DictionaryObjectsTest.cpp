// The small objects that live in dictionaries: dictionary variables,
// dictionaries with a default, wipeout variables and groups, and the trace
// storage of a database.
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbGroup.h>
#include <QV/Db/DbTraceStorage.h>
#include <QV/Db/DbWipeoutVariables.h>
#include <QV/Logger/Log.h>

#include <QV/Db/R32FileRWManager.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryVarImpl.h"
#include "Dictionaries/DbDictionaryWithDefaultImpl.h"
#include "Dictionaries/DbGroupImpl.h"
#include "Dictionaries/DbWipeoutVariablesImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::TestObject;

// Base for the tests of all the small objects. Each test has a database of its own, so handles and
// entries of one test cannot reach another.
class DictionaryObjects : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  // Hands the object to the database and returns the same pointer with its own type, so that
  // creating, adding and keeping fit in one expression. The object must not be deleted by the
  // test.
  template <class T>
  T* add(T* object) {
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, object), QVDB::eOk);
    return object;
  }
  // The lines after the subclass marker `marker`.
  static std::vector<std::string> after(const std::vector<std::string>& lines, const std::string& marker) {
    // If the marker is missing, a single line that names it is returned. The comparison then fails
    // with a readable message and nothing steps past the end of the list.
    const auto it = std::find(lines.begin(), lines.end(), marker);
    return it == lines.end() ? std::vector<std::string>{"<no " + marker + ">"} : std::vector<std::string>(it + 1, lines.end());
  }
  QVDbDatabase db{false, false};
};

// ======================================================= dictionary variable

TEST_F(DictionaryObjects, AVariableReadsItsValueAsAnInteger) {
  struct Case {
    const wchar_t* value;
    bool has;
    int number;
  };
  // White space in front is skipped and the number ends at the first character that does not fit,
  // so "  \t17abc" gives 17 and "abc" gives 0. The result is cut to its low 32 bits: 4294967297 is
  // 2^32 + 1 and gives 1, and the largest 64-bit long has all the low bits set and gives -1.
  const Case cases[] = {
      {L"", false, 99},     {L"-42", true, -42},  {L"  \t17abc", true, 17}, {L"abc", true, 0},
      {L"+8", true, 8},     {L"99999999999999999999", true, -1},  // the long's limit, cut to 32 bits
      {L"4294967297", true, 1},
  };
  for (const Case& c : cases) {
    QVDbDictionaryVar variable;
    variable.setValue(QVDB::String(c.value));
    // Starts at a value that no text here yields, which shows that an empty variable leaves the
    // caller's number untouched.
    int number = 99;
    EXPECT_EQ(variable.valueAs(number), c.has) << Log::wconv(c.value);
    EXPECT_EQ(number, c.number) << Log::wconv(c.value);
  }
  QVDbDictionaryVar variable;
  // An integer is kept as its decimal text, so it can be read both as a string and as a number.
  variable.setValue(-123);
  EXPECT_EQ(variable.value(), L"-123");
  int number = 0;
  EXPECT_TRUE(variable.valueAs(number));
  EXPECT_EQ(number, -123);
}

TEST_F(DictionaryObjects, AVariableFilesTheLowByteOfItsSchema) {
  auto* variable = add(new QVDbDictionaryVar);
  // Too large for one byte: 300 is 256 + 44, so 44 is what gets written and read back.
  variable->setSchema(300);
  variable->setValue(QVDB::String(L"v"));
  RecordingDwgFiler dwg;
  ASSERT_EQ(variable->dwgOutFields(&dwg), QVDB::eOk);
  const std::vector<std::string> lines = dwg.lines();
  // Only the last two lines are the variable's own; the common part comes before them.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), (std::vector<std::string>{"UInt8 44", "String v"}));
  RecordingDwgFiler reader(dwg.items());
  auto* read = add(new QVDbDictionaryVar);
  ASSERT_EQ(read->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(read->getSchema(), 44);
  EXPECT_EQ(read->value(), L"v");

  // Above 127, the schema appears as a signed byte in DXF: 200 - 256 is -56. Read back, it is
  // taken as unsigned and is 200 again.
  variable->setSchema(200);
  RecordingDxfFiler dxf;
  ASSERT_EQ(variable->dxfOutFields(&dxf), QVDB::eOk);
  EXPECT_EQ(after(dxf.lines(), "100 String DictionaryVariables"),
            (std::vector<std::string>{"280 Int8 -56", "1 String v"}));
  // Group 70 means nothing to a variable and must be passed over without ending the read, as the
  // value comes after it.
  std::vector<DxfItem> groups{DxfItem::ofText(100, L"DictionaryVariables"), DxfItem::ofInt(280, 200, "Int8"),
                              DxfItem::ofInt(70, 1), DxfItem::ofText(1, L"w"), DxfItem::ofText(0, L"ENDSEC")};
  RecordingDxfFiler dxfReader(groups);
  ASSERT_EQ(read->dxfInFields(&dxfReader), QVDB::eOk);
  EXPECT_EQ(read->getSchema(), 200);
  EXPECT_EQ(read->value(), L"w");
  // Without the marker nothing more is read.
  RecordingDxfFiler other({DxfItem::ofText(100, L"Other"), DxfItem::ofText(1, L"x")});
  // Another marker is no error. The value from the read before must survive, so this has to run on
  // the object that already holds "w".
  EXPECT_EQ(read->dxfInFields(&other), QVDB::eOk);
  EXPECT_EQ(read->value(), L"w");

  qvtest::RecordingXmlFiler xml;
  QVDbDictionaryVarImpl::getImpl(variable)->WriteXmlDump(xml);
  EXPECT_EQ(after(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbDictionaryVar code=100"),
            (std::vector<std::string>{"WriteInt8 Schema=-56 code=280", "WriteString StringValue=v code=1"}));
}

// ================================================== dictionary with default

TEST_F(DictionaryObjects, ADictionaryWithDefaultFilesItsDefaultAfterTheEntries) {
  auto* dictionary = add(new QVDbDictionaryWithDefault);
  auto* entry = new TestObject;
  dictionary->setAt(L"Normal", entry);
  // In the database but under no key of the dictionary. It is accepted as the default all the
  // same.
  auto* stranger = add(new TestObject);
  // Never compared with the entries.
  dictionary->setDefaultId(stranger->objectId());
  EXPECT_EQ(dictionary->defaultId(), stranger->objectId());
  EXPECT_EQ(dictionary->isA()->name(), L"AcDbDictionaryWithDefault");
  EXPECT_EQ(dictionary->isA()->myParent()->name(), L"AcDbDictionary");

  RecordingDxfFiler dxf;
  ASSERT_EQ(dictionary->dxfOutFields(&dxf), QVDB::eOk);
  const std::vector<std::string> lines = dxf.lines();
  const auto first = std::find(lines.begin(), lines.end(), "100 String AcDbDictionary");
  const auto second = std::find(lines.begin(), lines.end(), "100 String AcDbDictionaryWithDefault");
  ASSERT_NE(first, lines.end());
  ASSERT_NE(second, lines.end());
  // The part of the plain dictionary comes first and its entries lie between the two markers. A
  // reader of the base class can therefore stop at the second marker.
  EXPECT_LT(first, second);
  EXPECT_NE(std::find(first, second, "3 Name Normal"), second);
  char handle[24];
  std::snprintf(handle, sizeof handle, "%llX",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(stranger->objectId().handle())));
  // The default is the only group after the second marker, filed under 340 as a hard pointer.
  EXPECT_EQ(std::vector<std::string>(second + 1, lines.end()), (std::vector<std::string>{"340 ObjectId " + std::string(handle)}));

  // The dictionary part reads and writes as of AC1500 even in an AC1014
  // stream, so that the merge style is there for the reader.
  for (int version : {21, 33}) {
    const qvtest::Record record =
        qvtest::writeRecord(db, version, [&](QVDwgFileSplitStream& s) { ASSERT_EQ(dictionary->dwgOutFields(&s), QVDB::eOk); });
    // A controller for each round, set to the version the record was written in, with the database
    // against which the handles are resolved.
    QVDbFilerController reading;
    reading.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    reading.SetDatabase(&db);
    auto s = qvtest::readRecord(record, reading);
    auto* read = add(new QVDbDictionaryWithDefault);
    ASSERT_EQ(read->dwgInFields(s.get()), QVDB::eOk) << version;
    // The default follows the entries in the record, so a wrong guess about the dictionary's
    // header fields would spoil it along with the entries.
    EXPECT_EQ(read->defaultId(), stranger->objectId()) << version;
    EXPECT_TRUE(read->has(QVDB::String(L"Normal"))) << version;
  }

  qvtest::RecordingXmlFiler xml;
  QVDbDictionaryWithDefaultImpl::getImpl(dictionary)->WriteXmlDump(xml);
  const std::vector<std::string> dump = xml.lines();
  // The base class writes its marker once, even though the derived class builds on its dump.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), "WriteSubclassMarker SubclassMarker=QvDbDictionary code=100"), 1);
  EXPECT_EQ(dump.end()[-2], "WriteSubclassMarker SubclassMarker=QvDbDictionaryWithDefault code=100");
  EXPECT_EQ(dump.back(), "WriteDbHandle DefaultId=0x" + std::string(handle) + " code=-1");
}

TEST_F(DictionaryObjects, ADictionaryWithDefaultReadsItsDefaultFromDxf) {
  auto* dictionary = add(new QVDbDictionaryWithDefault);
  auto* target = add(new TestObject);
  // The same object is both the entry and the default. The second marker has to end the entries,
  // so that group 340 is taken as the default and not as a further reference for the key A.
  std::vector<DxfItem> groups{DxfItem::ofText(100, L"AcDbDictionary"), DxfItem::ofText(3, L"A"),
                              DxfItem::ofId(350, target->objectId()), DxfItem::ofText(100, L"AcDbDictionaryWithDefault"),
                              DxfItem::ofId(340, target->objectId()), DxfItem::ofText(0, L"ENDSEC")};
  RecordingDxfFiler reader(groups);
  ASSERT_EQ(dictionary->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(dictionary->numEntries(), 1u);
  EXPECT_EQ(dictionary->defaultId(), target->objectId());
}

// =========================================================== wipeout variables

TEST_F(DictionaryObjects, WipeoutVariablesShowFramesUnlessTheirValueSaysOtherwise) {
  auto* variables = add(new QVDbWipeoutVariables);
  EXPECT_TRUE(variables->showFrame());
  // Neither 0 nor 1, so a change made by setShowFrame could not go unnoticed.
  db.setWipeoutframe(7);
  // The second argument says whether the database variable follows. With false the object changes
  // alone, and the 7 is still there afterwards.
  variables->setShowFrame(false, false);
  EXPECT_FALSE(variables->showFrame());
  EXPECT_EQ(db.getWIPEOUTFRAME(), 7);
  variables->setShowFrame(true, true);
  EXPECT_EQ(db.getWIPEOUTFRAME(), 1);
  variables->setShowFrame(false, true);
  EXPECT_EQ(db.getWIPEOUTFRAME(), 0);
  QVDbWipeoutVariables loose;
  // Must go through without a database, even though it is asked to pass the value on.
  loose.setShowFrame(true, true);  // no database to tell

  // A value of 2 from a file shows no frames and is written back as 2.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbWipeoutVariables"), DxfItem::ofInt(70, 2, "Int16"),
                            DxfItem::ofText(0, L"ENDSEC")});
  ASSERT_EQ(variables->dxfInFields(&reader), QVDB::eOk);
  // Not a test for nonzero: the value 2 hides the frames just as 0 does.
  EXPECT_FALSE(variables->showFrame());
  RecordingDwgFiler dwg;
  variables->dwgOutFields(&dwg);
  EXPECT_EQ(dwg.lines().back(), "Int16 2");
  RecordingDwgFiler dwgReader(dwg.items());
  auto* read = add(new QVDbWipeoutVariables);
  ASSERT_EQ(read->dwgInFields(&dwgReader), QVDB::eOk);
  // The raw number is compared, as showFrame would give the same answer for 0 and for 2.
  EXPECT_EQ(QVDbWipeoutVariablesImpl::getImpl(read)->m_showFrame, 2);
  RecordingDxfFiler dxf;
  variables->dxfOutFields(&dxf);
  EXPECT_EQ(after(dxf.lines(), "100 String AcDbWipeoutVariables"), (std::vector<std::string>{"70 Int16 2"}));
  qvtest::RecordingXmlFiler xml;
  QVDbWipeoutVariablesImpl::getImpl(variables)->WriteXmlDump(xml);
  EXPECT_EQ(xml.lines().back(), "WriteInt16 ShowFrame=2 code=70");
}

// Walks through the cases in order, each building on the one before: no database, no dictionary to
// look in, nothing there and creation not allowed, created, found again, and finally an entry of
// the wrong class.
TEST_F(DictionaryObjects, WipeoutVariablesAreFoundOrMadeInTheNamedObjectsDictionary) {
  EXPECT_EQ(QVDbWipeoutVariables::openWipeoutVariables(nullptr, true, QVDB::kForRead), nullptr);
  // No named-objects dictionary yet.
  EXPECT_EQ(QVDbWipeoutVariables::openWipeoutVariables(&db, true, QVDB::kForRead), nullptr);
  auto* named = add(new QVDbDictionary);
  // The database was built without a default drawing, so its named-objects dictionary has to be
  // made and set by hand.
  QVDbDatabaseImpl::getImpl(&db)->setNamedObjectsDictionaryId(named->objectId());

  EXPECT_EQ(QVDbWipeoutVariables::openWipeoutVariables(&db, false, QVDB::kForRead), nullptr);
  // Looking without permission to create must leave no trace in the dictionary.
  EXPECT_EQ(named->numEntries(), 0u);
  QVDbWipeoutVariables* made = QVDbWipeoutVariables::openWipeoutVariables(&db, true, QVDB::kForWrite);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->showFrame());
  QVDbObjectId stored;
  ASSERT_EQ(named->getAt(L"ACAD_WIPEOUT_VARS", stored), QVDB::eOk);
  EXPECT_EQ(stored, made->objectId());
  EXPECT_EQ(made->ownerId(), named->objectId());
  // The second call finds the object the first one made, so the dictionary still has one entry.
  EXPECT_EQ(QVDbWipeoutVariables::openWipeoutVariables(&db, true, QVDB::kForRead), made);
  EXPECT_EQ(named->numEntries(), 1u);

  // An entry of another class is no wipeout variables object.
  named->setAt(L"ACAD_WIPEOUT_VARS", new TestObject);
  // The foreign entry is neither returned nor replaced, although creation is allowed.
  EXPECT_EQ(QVDbWipeoutVariables::openWipeoutVariables(&db, true, QVDB::kForRead), nullptr);
}

// ======================================================================= group

class Groups : public DictionaryObjects {
 protected:
  void SetUp() override {
    DictionaryObjects::SetUp();
    group = add(new QVDbGroup);
    // The loop variable is a reference to the pointer, so the array itself gets filled. Erasing is
    // made non-permanent because a test erases a member and then expects the group to keep its id.
    for (TestObject*& e : entities) {
      e = add(new TestObject);
      e->m_erasePermanently = false;
    }
  }
  QVDbGroupImpl* impl() { return QVDbGroupImpl::getImpl(group); }

  QVDbGroup* group = nullptr;
  TestObject* entities[3] = {};
};

TEST_F(Groups, AppendingMakesTheGroupAReactorOfEachEntityOnce) {
  EXPECT_EQ(group->append(entities[0]->objectId()), QVDB::eOk);
  EXPECT_TRUE(entities[0]->hasPersistentReactor(group->objectId()));
  // A second append is turned down by its status and leaves the list as it is, so the group is not
  // listed twice.
  EXPECT_EQ(group->append(entities[0]->objectId()), QVDB::eAlreadyInGroup);
  EXPECT_EQ(impl()->m_entityIds.size(), 1u);
  EXPECT_TRUE(impl()->has(entities[0]->objectId()));
  // A group outside the database only keeps the id.
  QVDbGroup loose;
  // Without an id of its own the group has nothing to register with the entity, so the append
  // succeeds and the entity is left alone.
  EXPECT_EQ(loose.append(entities[1]->objectId()), QVDB::eOk);
  EXPECT_FALSE(entities[1]->hasPersistentReactor(loose.objectId()));
  // An id that does not open is added all the same, and the failure passes.
  QVDbObjectId none;
  db.getAcDbObjectId(none, true, QVDbHandle(0x7777), 0);
  // The id goes into the list before the entity is opened, so the exception leaves it there. A
  // caller who catches it must not take the append as undone.
  EXPECT_THROW(group->append(none), std::logic_error);
  EXPECT_TRUE(impl()->has(none));
}

TEST_F(Groups, ErasedMembersStayButAreWrittenNowhere) {
  for (TestObject* e : entities)
    group->append(e->objectId());
  impl()->m_description = L"three";
  impl()->m_flags = 1;
  entities[1]->erase(true);
  QVDbObjectIdArray ids;
  EXPECT_EQ(group->allEntityIds(ids), 2u);
  // The order of the members is kept and the erased one is skipped, so the third entity moves up
  // to position 1.
  EXPECT_EQ(ids[1], entities[2]->objectId());

  // The file filer writes the live members and their number; other filers
  // every member.
  RecordingDwgFiler file;
  group->dwgOutFields(&file);
  std::vector<std::string> lines = file.lines();
  // rfind with position 0 tests whether the line starts with the text, without searching the rest
  // of it.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("HardPointerId", 0) == 0; }), 2);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Int32 2"), lines.end());
  RecordingDwgFiler bag(QVDB::kBagFiler);
  group->dwgOutFields(&bag);
  lines = bag.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("HardPointerId", 0) == 0; }), 3);

  RecordingDxfFiler dxf;
  group->dxfOutFields(&dxf);
  const std::vector<std::string> own = after(dxf.lines(), "100 String AcDbGroup");
  // Three fields, namely the description, the flags and whether the group is selectable, followed
  // by the two members still alive.
  ASSERT_EQ(own.size(), 5u);
  EXPECT_EQ(own[0], "300 String three");
  EXPECT_EQ(own[1], "70 Int16 1");
  EXPECT_EQ(own[2], "71 Int16 1");

  qvtest::RecordingXmlFiler xml;
  impl()->WriteXmlDump(xml);
  const std::vector<std::string> dump = after(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbGroup code=100");
  ASSERT_EQ(dump.size(), 6u);
  // The size in the dump counts the erased member too, while only two ids are listed below it. The
  // two numbers differ on purpose here.
  EXPECT_EQ(dump[3], "WriteUInt32 EntitiesSize=3 code=-1");
  EXPECT_EQ(std::count_if(dump.begin(), dump.end(), [](const std::string& l) { return l.find("EntityId") != std::string::npos; }), 2);
}

TEST_F(Groups, SelectableIsReadAsEachFormulatesIt) {
  // DWG: greater than 0; DXF: not 0.
  RecordingDwgFiler base;
  // dwgInFields begins with the common part, so real items for it are needed in front of the
  // group's own fields.
  QVDbObjectImpl::getImpl(group)->QVDbObjectImpl::dwgOutFields(&base);
  std::vector<DwgItem> items = base.items();
  // The description, the flags, -1 for selectable and a member count of 0. Since -1 is not greater
  // than 0, the group is not selectable after this read; the DXF read below takes the same -1 as
  // true.
  for (const DwgItem& item : {DwgItem::ofText(L"d"), DwgItem::ofInt(DwgItem::Int16, 0), DwgItem::ofInt(DwgItem::Int16, -1),
                              DwgItem::ofInt(DwgItem::Int32, 0)})
    items.push_back(item);
  RecordingDwgFiler reader(items);
  ASSERT_EQ(group->dwgInFields(&reader), QVDB::eOk);
  EXPECT_FALSE(impl()->m_selectable);
  RecordingDxfFiler dxf({DxfItem::ofText(100, L"AcDbGroup"), DxfItem::ofInt(71, -1, "Int16"),
                         DxfItem::ofId(340, entities[0]->objectId()), DxfItem::ofId(340, entities[0]->objectId()),
                         DxfItem::ofText(0, L"ENDSEC")});
  ASSERT_EQ(group->dxfInFields(&dxf), QVDB::eOk);
  EXPECT_TRUE(impl()->m_selectable);
  // A repeated id is held once; a file read does not touch the entity.
  EXPECT_EQ(impl()->m_entityIds.size(), 1u);
  EXPECT_FALSE(entities[0]->hasPersistentReactor(group->objectId()));
  RecordingDxfFiler bag({DxfItem::ofText(100, L"AcDbGroup"), DxfItem::ofId(340, entities[1]->objectId()),
                         DxfItem::ofText(0, L"ENDSEC")},
                        QVDB::kBagFiler);
  ASSERT_EQ(group->dxfInFields(&bag), QVDB::eOk);
  // A bag filer makes the group a reactor of the entity during the read, which the file filer
  // above does not do.
  EXPECT_TRUE(entities[1]->hasPersistentReactor(group->objectId()));
}

TEST_F(Groups, AnEmptyGroupWritesNoMembers) {
  RecordingDwgFiler dwg;
  group->dwgOutFields(&dwg);
  // The count is written even when it is 0, as a reader has to find it in any case.
  EXPECT_EQ(dwg.lines().back(), "Int32 0");
  RecordingDxfFiler dxf;
  group->dxfOutFields(&dxf);
  // The description, the flags and the selectable field, with no reference after them.
  EXPECT_EQ(after(dxf.lines(), "100 String AcDbGroup").size(), 3u);
  qvtest::RecordingXmlFiler xml;
  impl()->WriteXmlDump(xml);
  EXPECT_EQ(xml.lines().back(), "WriteUInt32 EntitiesSize=0 code=-1");
}

TEST_F(Groups, RecordsOfEveryVersionReadBackTheirMembers) {
  for (TestObject* e : entities)
    group->append(e->objectId());
  // A character beyond ASCII, as the older and newer versions in the list store their strings in
  // different ways.
  impl()->m_description = L"g\u00e9";
  for (int version : {21, 23, 25, 27, 29, 31, 33}) {
    const qvtest::Record record =
        qvtest::writeRecord(db, version, [&](QVDwgFileSplitStream& s) { ASSERT_EQ(group->dwgOutFields(&s), QVDB::eOk); });
    QVDbFilerController reading;
    reading.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    reading.SetDatabase(&db);
    auto s = qvtest::readRecord(record, reading);
    auto* read = add(new QVDbGroup);
    ASSERT_EQ(read->dwgInFields(s.get()), QVDB::eOk) << version;
    QVDbObjectIdArray ids;
    EXPECT_EQ(read->allEntityIds(ids), 3u) << version;
    // The text is compared in full, so a version that lost the accented letter would fail here.
    EXPECT_EQ(QVDbGroupImpl::getImpl(read)->m_description, L"g\u00e9") << version;
    EXPECT_TRUE(QVDbGroupImpl::getImpl(read)->m_selectable);
  }
}

// =============================================================== trace storage

TEST(TraceStorage, KeepsACopyOfItsBytes) {
  QvDbTraceStorage trace;
  EXPECT_TRUE(trace.getTraceStorageData().empty());
  EXPECT_FALSE(trace.wasSet());
  QVDB::BinaryData bytes;
  bytes.push_back(1);
  bytes.push_back(2);
  trace.setTraceStorageData(bytes);
  EXPECT_TRUE(trace.wasSet());
  QVDB::BinaryData copy = trace.getTraceStorageData();
  // Changes the copy alone; the storage still has to give 1 for its first byte.
  copy[0] = 9;
  EXPECT_EQ(trace.getTraceStorageData()[0], 1);
  // Setting the storage from its own data must not empty it before the bytes are taken over.
  trace.setTraceStorageData(trace.getTraceStorageData());
  EXPECT_EQ(trace.getTraceStorageData().size(), 2u);
  // The overload for a string and isModified both throw, so callers have to keep to the binary
  // form and to wasSet.
  EXPECT_THROW(trace.setTraceStorageData(QVDB::String(L"x")), std::logic_error);
  EXPECT_THROW(trace.isModified(), std::logic_error);
}

TEST(TraceStorage, ADatabaseOwnsAtMostOne) {
  QVDbDatabase db(false, false);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  EXPECT_EQ(impl->traceStorage(), nullptr);
  QvDbTraceStorage& trace = impl->createTraceStorage();
  // A second call gives back the storage that is already there, so earlier references to it stay
  // good and its bytes are not lost.
  EXPECT_EQ(&impl->createTraceStorage(), &trace);
  EXPECT_EQ(impl->traceStorage(), &trace);
}

// One save: the file version, the bytes to store, and whether the file is expected to have a trace
// section.
struct TraceSaveCase {
  const char* version;
  // -1: no trace storage; otherwise the number of bytes it holds.
  int bytes;
  bool section;
};

class TraceSave : public ::testing::TestWithParam<TraceSaveCase> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    // The process id in the name keeps test programs that run side by side out of each other's
    // directory. TearDown removes it after each case.
    dir = std::filesystem::temp_directory_path() / ("qv_trace_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_P(TraceSave, TheSectionIsWrittenFromAC1024OnAndOnlyWithBytes) {
  const TraceSaveCase& c = GetParam();
  QVDbDatabase db(false, false);
  QVDbObjectId id;
  // The database is made without a default drawing, so an empty dictionary is set as its
  // named-objects dictionary before the save.
  ASSERT_EQ(db.addAcDbObject(id, new QVDbDictionary), QVDB::eOk);
  QVDbDatabaseImpl::getImpl(&db)->setNamedObjectsDictionaryId(id);
  QVDB::BinaryData bytes;
  // Runs for neither -1 nor 0. The values wrap at 256, so byte 37, which would be 259, is stored
  // as 3, and a block that is moved or missing is likely to show.
  for (int i = 0; i < c.bytes; ++i)
    bytes.push_back(static_cast<unsigned char>(i * 7));
  // Keeps apart a database without any storage and one whose storage is empty. Both are expected
  // to leave the section out.
  if (c.bytes >= 0)
    QVDbDatabaseImpl::getImpl(&db)->createTraceStorage().setTraceStorageData(bytes);
  const std::filesystem::path file = dir / "trace.dwg";
  const auto version = static_cast<QVDB::AcDbDwgVersion>(QVDbDatabaseImpl::FileVersionFromString(c.version));
  ASSERT_EQ(db.WriteFile(file.wstring().c_str(), 0, version), QVDB::eOk);

  QVDbDatabase copy(false, false);
  ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
  // The file manager stays with the database after the read, and through it the test can ask for
  // the section by name. The cast must succeed for each version in the list.
  auto* reader = dynamic_cast<R32FileRWManager*>(QVDbDatabaseImpl::getImpl(&copy)->fileManager());
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->ii()->section(QVDB::String(L"*1AcDb:Trace")) != nullptr, c.section);
  const QvDbTraceStorage* back = QVDbDatabaseImpl::getImpl(&copy)->traceStorage();
  // Without a section no storage may have been created by the read. The case ends here, as there
  // is nothing to dereference below.
  if (!c.section) {
    EXPECT_EQ(back, nullptr);
    return;
  }
  ASSERT_NE(back, nullptr);
  const QVDB::BinaryData read = back->getTraceStorageData();
  EXPECT_EQ(std::vector<unsigned char>(read.begin(), read.end()), std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// AC1018 has bytes but gets no section because of its version; AC1024 appears with no storage,
// with an empty one and with bytes. The 70000 bytes are more than a 16-bit length could express.
INSTANTIATE_TEST_SUITE_P(Versions, TraceSave,
                         ::testing::Values(TraceSaveCase{"AC1018", 40, false}, TraceSaveCase{"AC1024", -1, false},
                                           TraceSaveCase{"AC1024", 0, false}, TraceSaveCase{"AC1024", 40, true},
                                           TraceSaveCase{"AC1027", 70000, true}, TraceSaveCase{"AC1032", 3, true}));

}  // namespace
