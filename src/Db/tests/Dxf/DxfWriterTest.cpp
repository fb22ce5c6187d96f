// The DXF writer over small databases: the sections and their order, the
// CLASSES entries, the data-storage section, the objects that OBJECTS
// writes (breadth first from the root dictionary, each once, missing ones
// logged) and the handle seed above every handle of the file.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/ProxyClass.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/DxfText.h"
#include "support/FakeSymbolTables.h"
#include "support/NamedObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;

// The numbers of the file versions AC1015, AC1018, AC1021, AC1024, AC1027 and AC1032, in that
// order.
constexpr int kVersions[] = {23, 25, 27, 29, 31, 33};

// Group codes whose values are handles of the file's objects.
bool isHandleCode(int code) { return code == 5 || code == 105 || (code >= 320 && code <= 369) || code == 390; }

class DxfWriterTest : public ::testing::Test {
 protected:
  // Builds the smallest drawing the tests need: a root dictionary and one record each for an
  // application, a linetype and a layer. Tests that list the tables or the handles rely on exactly
  // this content.
  void SetUp() override {
    qvtest::registerObjectClasses();
    m_db = std::make_unique<QVDbDatabase>(false, true);
    m_root = qvtest::addNamedObjectsDictionary(*m_db);
    qvtest::FakeSymbolTables tables;
    tables.addRegApp(*m_db, QVDB::String(L"ACAD"));
    tables.addLinetype(*m_db, QVDB::String(L"Continuous"));
    tables.addLayer(*m_db, QVDB::String(L"0"));
  }

  QVDbDatabaseImpl* impl() const { return QVDbDatabaseImpl::getImpl(m_db.get()); }

  // Makes a new writer and a new memory for each save, so that nothing queued or written in one
  // call shows up in the next. The database is shared, and changes a save makes to it remain.
  std::vector<DxfGroup> write(int version) {
    QVDbDxfWriter writer;
    qvtest::DxfMemory memory(version, std::string(), &writer);
    writer.setFiler(&memory.filer());
    writer.writeDatabase(m_db.get());
    return qvtest::dxfGroups(memory.text());
  }

  // The groups of one section, without its SECTION, name and ENDSEC.
  static std::vector<DxfGroup> section(const std::vector<DxfGroup>& groups, const std::string& name) {
    std::vector<DxfGroup> out;
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
      if (!(groups[i] == DxfGroup{0, "SECTION"}) || !(groups[i + 1] == DxfGroup{2, name}))
        continue;
      for (size_t j = i + 2; j < groups.size() && !(groups[j] == DxfGroup{0, "ENDSEC"}); ++j)
        out.push_back(groups[j]);
    }
    return out;
  }

  // The section's name is the value of the group right after SECTION.
  static std::vector<std::string> sectionNames(const std::vector<DxfGroup>& groups) {
    std::vector<std::string> names;
    for (size_t i = 0; i + 1 < groups.size(); ++i)
      if (groups[i] == DxfGroup{0, "SECTION"})
        names.push_back(groups[i + 1].value);
    return names;
  }

  // The handles of the objects a section writes, in order.
  static std::vector<std::string> objectHandles(const std::vector<DxfGroup>& groups) {
    std::vector<std::string> handles;
    for (size_t i = 0; i + 1 < groups.size(); ++i)
      if (groups[i].code == 0 && groups[i + 1].code == 5)
        handles.push_back(groups[i + 1].value);
    return handles;
  }

  // Adds an xrecord under a handle the caller chooses, so that tests can look for that handle in
  // the output, and enters it in the owner's dictionary under key. The owner is given both as
  // owner id and through setAt. EXPECT_EQ is used because a fatal assertion cannot stand in a
  // function that returns a value.
  QVDbObjectId addXrecord(QVDbDictionary* owner, const wchar_t* key, std::uint64_t handle) {
    QVDbObjectId id;
    auto* xrecord = new QVDbXrecord;
    EXPECT_EQ(m_db->addAcDbObject(id, xrecord, owner->objectId(), QVDbHandle(handle)), QVDB::eOk);
    owner->setAt(key, xrecord);
    return id;
  }

  std::unique_ptr<QVDbDatabase> m_db;
  QVDbDictionary* m_root = nullptr;
};

TEST_F(DxfWriterTest, SectionsComeInTheirOrderAndTheFileEndsWithEof) {
  // No ACDSDATA here, since this database holds no data-storage records.
  const std::vector<std::string> expected = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"};
  for (int version : kVersions) {
    const std::vector<DxfGroup> groups = write(version);
    EXPECT_EQ(sectionNames(groups), expected) << version;
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.back(), (DxfGroup{0, "EOF"})) << version;
    EXPECT_EQ(groups[groups.size() - 2], (DxfGroup{0, "ENDSEC"})) << version;
    const std::vector<DxfGroup> tables = section(groups, "TABLES");
    std::vector<std::string> tableNames;
    for (size_t i = 0; i + 1 < tables.size(); ++i)
      if (tables[i] == DxfGroup{0, "TABLE"})
        tableNames.push_back(tables[i + 1].value);
    // The order is that of the file and not that of SetUp, which adds the application first
    // although APPID comes last.
    EXPECT_EQ(tableNames, (std::vector<std::string>{"LTYPE", "LAYER", "APPID"})) << version;
  }
}

TEST_F(DxfWriterTest, ClassEntriesCarryTheirFlagsAndFromAC1018TheirCount) {
  auto* entity = new QVProxyClass;
  entity->setName(QVDB::String(L"AcDbMyEntity"));
  entity->setDxfName(QVDB::String(L"MYENTITY"));
  entity->setAppName(QVDB::String(L"MyApp"));
  // Of 0x8FFF only the low bits reach group 90: without 0x8000 it is 0x0FFF, the 4095 expected
  // below.
  entity->setProxyFlags(0x8FFF);
  entity->setAnEntity(true);
  impl()->addClass(entity, 501);
  auto* object = new QVProxyClass;
  object->setName(QVDB::String(L"AcDbMyObject"));
  object->setDxfName(QVDB::String(L"MYOBJECT"));
  object->setAppName(QVDB::String(L"MyApp"));
  // Added second but with the lower number, 500 against 501, so MYOBJECT must come first in
  // CLASSES.
  impl()->addClass(object, 500);

  // The last version without the count, the first one with it, and the newest.
  for (int version : {23, 25, 33}) {
    const std::vector<DxfGroup> classes = section(write(version), "CLASSES");
    // Numbers are padded on the left, to nine characters for groups 90 and 91 and to six for 280
    // and 281; the comparison includes the blanks.
    std::vector<DxfGroup> expected = {{0, "CLASS"}, {1, "MYOBJECT"}, {2, "AcDbMyObject"}, {3, "MyApp"}, {90, "        0"}};
    if (version >= 25)
      expected.push_back({91, "        3"});
    expected.push_back({280, "     0"});
    expected.push_back({281, "     0"});
    const std::vector<DxfGroup> more = {{0, "CLASS"}, {1, "MYENTITY"}, {2, "AcDbMyEntity"}, {3, "MyApp"},
                                        {90, "     4095"}};
    expected.insert(expected.end(), more.begin(), more.end());
    if (version >= 25)
      expected.push_back({91, "        3"});
    expected.push_back({280, "     0"});
    // Group 281 tells an entity class (1) from an object class (0), as set by setAnEntity.
    expected.push_back({281, "     1"});
    EXPECT_EQ(classes, expected) << version;
  }
}

TEST_F(DxfWriterTest, DataStorageIsWrittenFromAC1027WhenThereAreRecords) {
  for (int version : kVersions)
    EXPECT_EQ(sectionNames(write(version)).back(), "OBJECTS") << "no records, " << version;

  for (int version : kVersions) {
    QVDB::BinaryData bytes;
    for (unsigned char b : {0xAB, 0x01, 0x02})
      bytes.push_back(b);
    impl()->dsRecordsSet().addDsRecord(kDsAcisRecord, QVDbHandle(0x2C), bytes);
    const std::vector<DxfGroup> groups = write(version);
    const std::vector<std::string> names = sectionNames(groups);
    // Versions below 31, which is AC1027, have no such section. The records are left out of the
    // file but must remain in the database.
    if (version < 31) {
      EXPECT_EQ(names.back(), "OBJECTS") << version;
      EXPECT_FALSE(impl()->dsRecordsSet().empty()) << version;
      // Without this the next round would start with two records, and the count of 1 expected
      // later would fail.
      impl()->dsRecordsSet().clear();
      continue;
    }
    ASSERT_EQ(names.back(), "ACDSDATA") << version;
    // Writing leaves the records to the database, and a second save
    // writes them again.
    EXPECT_EQ(impl()->dsRecordsSet().dsRecords(kDsAcisRecord).size(), 1u) << version;
    EXPECT_EQ(section(write(version), "ACDSDATA"), section(groups, "ACDSDATA")) << version;
    const std::vector<DxfGroup> ds = section(groups, "ACDSDATA");
    ASSERT_GE(ds.size(), 2u);
    EXPECT_EQ(ds[0], (DxfGroup{70, "     2"}));
    EXPECT_EQ(ds[1], (DxfGroup{71, "     2"}));
    size_t schemas = 0;
    // 0 serves as "not found": the section's first group is a 70, so no record can stand at index
    // 0.
    size_t record = 0;
    for (size_t i = 0; i < ds.size(); ++i) {
      if (ds[i] == DxfGroup{0, "ACDSSCHEMA"})
        ++schemas;
      if (ds[i] == DxfGroup{0, "ACDSRECORD"})
        record = i;
    }
    EXPECT_GE(schemas, 2u);
    ASSERT_NE(record, 0u);
    // The record names its object by handle in group 320, then gives the byte count 3 in group 94
    // and the bytes AB 01 02 as hex in group 310.
    const std::vector<DxfGroup> expected = {{0, "ACDSRECORD"},   {90, "        1"}, {2, "AcDbDs::ID"},
                                            {280, "    10"},     {320, "2C"},       {2, "ASM_Data"},
                                            {280, "    15"},     {94, "        3"}, {310, "AB0102"}};
    // Keeps the range built below from running past the end of the section.
    ASSERT_GE(ds.size(), record + expected.size());
    EXPECT_EQ(std::vector<DxfGroup>(ds.begin() + record, ds.begin() + record + expected.size()), expected);
    impl()->dsRecordsSet().clear();
  }
}

TEST_F(DxfWriterTest, ObjectsAreWrittenBreadthFirstFromTheRoot) {
  // The tree is the root with A_INNER (50) and B_RECORD (51), and DEEP (52) inside A_INNER.
  // Writing depth first would put 52 directly after 50.
  auto* inner = new QVDbDictionary;
  QVDbObjectId innerId;
  ASSERT_EQ(m_db->addAcDbObject(innerId, inner, m_root->objectId(), QVDbHandle(0x50)), QVDB::eOk);
  m_root->setAt(L"A_INNER", inner);
  addXrecord(m_root, L"B_RECORD", 0x51);
  addXrecord(inner, L"DEEP", 0x52);
  const std::vector<std::string> handles = objectHandles(section(write(33), "OBJECTS"));
  char root[24];
  std::snprintf(root, sizeof root, "%llX", static_cast<unsigned long long>(m_root->objectId().handle()));
  // The layers' writing asks for the default materials: their dictionary
  // (53) under the root and ByLayer, ByBlock and Global (54 to 56) in it.
  EXPECT_EQ(handles, (std::vector<std::string>{root, "53", "50", "51", "55", "54", "56", "52"}));
}

TEST_F(DxfWriterTest, AnObjectOwnedUnderTwoEntriesIsWrittenOnce) {
  const QVDbObjectId shared = addXrecord(m_root, L"FIRST", 0x60);
  // Enters the same object under a second key, so that the walk from the root meets it twice.
  m_root->setAt(L"SECOND", dynamic_cast<QVDbObject*>(shared.openObject()));
  const std::vector<DxfGroup> groups = write(33);
  const std::vector<DxfGroup> objects = section(groups, "OBJECTS");
  int owning = 0;
  // Counts the dictionary entries, group 350, that point to the object. Both must be written,
  // although the object itself comes once.
  for (const DxfGroup& g : objects)
    owning += g.code == 350 && g.value == "60";
  EXPECT_EQ(owning, 2);
  // A multiset keeps repeated handles, which a set would hide. The loop covers the whole file, so
  // a table record and an object with one handle between them would also be found.
  std::multiset<std::string> handles;
  for (size_t i = 0; i + 1 < groups.size(); ++i)
    if (groups[i + 1].code == 5 && groups[i].code == 0)
      handles.insert(groups[i + 1].value);
  for (const std::string& h : handles)
    EXPECT_EQ(handles.count(h), 1u) << h;
  EXPECT_EQ(handles.count("60"), 1u);
}

TEST_F(DxfWriterTest, ObjectsThatCannotBeOpenedAreLoggedAfterTheSection) {
  QVDbObjectId announced;
  // Asks for an id to be made for handle 0x7A without adding an object, so the id exists but there
  // is nothing to open.
  ASSERT_EQ(m_db->getAcDbObjectId(announced, true, QVDbHandle(0x7A)), QVDB::eOk);
  // write() makes its own writer, but here the id must be queued between setting the filer and
  // writing the database, so the steps are spelled out.
  QVDbDxfWriter writer;
  qvtest::DxfMemory memory(33, std::string(), &writer);
  writer.setFiler(&memory.filer());
  writer.queueObject(announced);
  qvtest::clearLoggedLines();
  writer.writeDatabase(m_db.get());
  const std::vector<std::string> core = qvtest::loggedLines("core");
  // One line of heading, one with the count and one for each missing object. The size is asserted
  // first because the next lines index the list.
  ASSERT_EQ(core.size(), 3u);
  EXPECT_EQ(core[0], "[core] [error] There is a number of  missing Objects");
  EXPECT_EQ(core[1], "[core] [error] Number is eq. 1");
  // The handle is logged in decimal and in hex: 0x7A is 7 * 16 + 10 = 122.
  EXPECT_EQ(core[2], "[core] [error]     item # 0 handle 122:7A");
}

TEST_F(DxfWriterTest, TheHandleSeedLiesAboveEveryHandleOfTheFile) {
  addXrecord(m_root, L"HIGH", 0x4000);
  // Set after the xrecord is added, so the stored seed lies far below the handle 0x4000 in use. A
  // save that merely copied it would write a seed that is too low.
  impl()->setHANDSEED(QVDbHandle(0x10));
  for (int version : kVersions) {
    const std::vector<DxfGroup> groups = write(version);
    std::uint64_t seed = 0;
    std::uint64_t highest = 0;
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
      // The value after $HANDSEED has group code 5 too. The ++i steps over it; otherwise the seed
      // would count as a handle in use and could never be greater than the highest.
      if (groups[i] == DxfGroup{9, "$HANDSEED"})
        seed = std::strtoull(groups[++i].value.c_str(), nullptr, 16);
      else if (isHandleCode(groups[i].code))
        highest = std::max<std::uint64_t>(highest, std::strtoull(groups[i].value.c_str(), nullptr, 16));
    }
    EXPECT_GT(seed, highest) << version;
    // Shows that the scan did see the xrecord at 0x4000, without which the comparison above would
    // prove little.
    EXPECT_GE(highest, 0x4000u) << version;
  }
}

}  // namespace
