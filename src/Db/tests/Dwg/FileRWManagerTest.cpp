// The driver the DWG file managers share: the object map, the framing of the
// classes and header sections, and object loading with delayed loaders, on
// synthetic buffers whose parts a test can damage one by one.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/Error.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/RWStream.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Entity/EntityImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Database/StubEx.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/DwgFixtures.h"
#include "support/RecordingDwgFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using qvtest::Bytes;

// Looks for `part` anywhere in a captured line, so tests need not repeat whole messages. The
// captured lines outlive a single test; checks that something was not logged rely on the set-up
// having cleared them.
bool logged(const std::string& channel, const std::string& part) {
  for (const std::string& line : qvtest::loggedLines(channel))
    if (line.find(part) != std::string::npos)
      return true;
  return false;
}

// A manager that supplies nothing of its own: ReadMetaData answers a set
// status and ForcePageDataLoading loads the objects.
class TestManager : public FileRWManager {
 public:
  TestManager(QVDbRWStream* raw, QVDbDatabase& db) : FileRWManager(raw, db, nullptr) {}
  void WriteXmlDump(IQVXmlDBFiler&) override {}
  // The lever for the driver's error path: a test sets `m_metaStatus` and `Read` has to report it.
  std::uint32_t ReadMetaData() override { return m_metaStatus; }
  std::uint32_t LoadHeaderPage() override { return 0; }
  std::uint32_t LoadPagesMap() override { return 0; }
  std::uint32_t LoadSectionsMap() override { return 0; }
  std::uint32_t LoadAuxHeader() override { return 0; }
  std::uint32_t LoadAppInfo() override { return 0; }
  std::uint32_t LoadSummaryInfo() override { return 0; }
  std::uint32_t LoadPreview() override { return 0; }
  // Uses a new stream for each pass and hands the status of `LoadObjects` on unchanged, which is
  // how damaged records show up in the result of `Read`.
  std::uint32_t ForcePageDataLoading() override {
    QVDwgFileSplitStream stream;
    return LoadObjects(stream);
  }
  std::uint32_t ComposeFromXml() override { return 1; }
  std::uint32_t ComposeFromRootXml() override { return 1; }
  std::uint32_t Writeinitialize() override { return 0; }
  std::uint32_t WriteMetaData() override { return 0; }
  std::uint32_t WriteFirst80() override { return 0; }
  std::uint32_t WriteHeaderPage() override { return 0; }
  std::uint32_t WritePagesMap() override { return 0; }
  std::uint32_t WriteSectionsMap() override { return 0; }

  std::uint32_t m_metaStatus = 0;
};

// Values of a probe that make its reader fail.
constexpr int kThrow = -1;
// Makes the reader throw a `QVError`, which the loader lets through, so the whole pass ends. The
// `std::logic_error` behind `kThrow` costs only the object being read.
constexpr int kThrowNonStandard = -2;
// Makes the reader return an error without throwing. The object then stays in the database, but is
// not marked as converted.
constexpr int kBadStatus = -3;

// One list shared by all probes, so it has to be emptied before each test; `LoadingFixture::start`
// does that.
std::vector<int>& readOrder() {
  static std::vector<int> order;
  return order;
}

// An object class with a fixed type of its own: it reads a number and a hard
// pointer, and opens what the pointer names before it finishes.
class LoadProbe : public QVDbObject {
 public:
  // Below 500, where the numbers of the class map begin, so the type is resolved through the fixed
  // table. `registerProbes` must have run before `desc` is asked for it.
  static constexpr unsigned short kType = 450;
  QVRxClass* isA() const override { return desc(); }
  static QVRxClass* desc() { return dwgClassMapDesc(kType); }
  static QVRxObject* make() { return new LoadProbe; }

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override {
    const QVDB::ErrorStatus status = QVDbObject::dwgInFields(filer);
    // Without this return the probe would read its own fields from wherever the common data broke
    // off.
    if (status != QVDB::eOk)
      return status;
    m_value = filer->ReadInt32();
    m_peer = filer->ReadHardPointerId();
    // The failures come after both fields have been read, so a failing probe stops at the end of
    // its own data and the failure is the one the test asked for.
    if (m_value == kThrow)
      throw std::logic_error("probe failed");
    if (m_value == kThrowNonStandard)
      throw QVError(QVDB::eInvalidInput);
    if (m_value == kBadStatus)
      return QVDB::eDwgObjectImproperlyRead;
    // Opening the peer reads it on the spot if it has not been read yet, so this call can re-enter
    // the loader. No peer, a failed one or a proxy gives null from the cast, and `m_peerValue`
    // stays 0.
    if (auto* peer = dynamic_cast<LoadProbe*>(m_peer.openObject()))
      m_peerValue = peer->m_value;
    // Recorded after the peer was opened, so the list shows the order in which probes finish, not
    // the one in which they start.
    readOrder().push_back(m_value);
    return QVDB::eOk;
  }
  // The fixtures call this to build the records, so its fields must keep the order in which
  // `dwgInFields` reads them.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override {
    QVDbObject::dwgOutFields(filer);
    filer->WriteInt32(m_value);
    filer->WriteHardPointerId(m_peer);
    return QVDB::eOk;
  }

  int m_value = 0;
  QVDbObjectId m_peer;
  int m_peerValue = 0;
};

class EntityProbe : public QVDbEntity {
 public:
  static constexpr unsigned short kType = 451;
  QVRxClass* isA() const override { return desc(); }
  static QVRxClass* desc() { return dwgClassMapDesc(kType); }
  static QVRxObject* make() { return new EntityProbe; }
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override {
    const QVDB::ErrorStatus status = QVDbEntity::dwgInFields(filer);
    if (status == QVDB::eOk)
      m_value = filer->ReadInt32();
    return status;
  }
  int m_value = 0;
};

// The common data of an entity of the handle as a file holds them: those of
// a resident entity, which R13 to R2000 records link by handle. The owner
// and the links are handles too (0 for none); soft pointers are written only
// to objects, so each of them gets one.
void writeEntityData(QVDwgFileSplitStream& s, std::uint64_t handle, std::uint64_t owner = 0,
                     std::uint64_t previous = 0, std::uint64_t next = 0) {
  // The entity and the objects it names live in a database that ends with this function. Only
  // their handles reach the stream, so nothing written depends on them afterwards.
  QVDbDatabase scratch(false, false);
  auto* entity = new EntityProbe;
  QVDbObjectId id;
  ASSERT_EQ(scratch.addAcDbObject(id, entity, QVDbObjectId(), QVDbHandle(handle)), QVDB::eOk);
  // Gives a null id for 0 and otherwise puts a probe of that handle into the scratch database, so
  // the reference has an object to point to.
  auto idOf = [&](std::uint64_t value) {
    QVDbObjectId other;
    if (value != 0)
      scratch.addAcDbObject(other, new LoadProbe, QVDbObjectId(), QVDbHandle(value));
    return other;
  };
  if (owner != 0)
    entity->setOwnerId(idOf(owner));
  // Sets both links before the data are written; the common data take them from the entity.
  QVDbEntityImpl::getImpl(entity)->attachEntityStub(idOf(previous), idOf(next));
  ASSERT_EQ(QVDbObjectImpl::getImpl(entity)->dwgOutFields(&s), QVDB::eOk);
}

// The record of an entity of `type` in a chain of links, with one field of
// its own after the common data.
qvtest::RecordSpec chainedEntity(unsigned short type, std::uint64_t handle, std::uint64_t owner,
                                 std::uint64_t previous, std::uint64_t next) {
  qvtest::RecordSpec spec;
  spec.type = type;
  spec.handle = handle;
  spec.entity = true;
  // Runs only when the record is laid out, after this function has returned, so it captures the
  // handles by value.
  spec.fields = [handle, owner, previous, next](QVDwgFileSplitStream& s) {
    writeEntityData(s, handle, owner, previous, next);
    s.WriteInt32(7);
  };
  return spec;
}

// A fixed entity type of the test's own whose class makes no objects: it
// is only described, as the start-up classes not built yet are.
constexpr unsigned short kEntityTypeWithoutClass = 452;

void registerProbes() {
  // A function-local static is initialised once, so the classes are entered a single time however
  // many tests call this. The library's own classes are registered first, because the probes name
  // `QVDbObject` and `QVDbEntity` as their parents.
  static const bool once = [] {
    qvtest::registerObjectClasses();
    initEntry(LoadProbe::kType, QVDbObject::desc(), &LoadProbe::make, L"QvTestLoadProbe", L"QVTESTLOADPROBE",
              QVDB::AcDbDwgVersion(0), QVDB::kMRelease0, 0, 0);
    initEntry(EntityProbe::kType, QVDbEntity::desc(), &EntityProbe::make, L"QvTestEntityProbe",
              L"QVTESTENTITYPROBE", QVDB::AcDbDwgVersion(0), QVDB::kMRelease0, 0, 0);
    // A null maker gives the type a description without a way to create objects, so the loader
    // treats its records as having no class.
    initEntry(kEntityTypeWithoutClass, QVDbEntity::desc(), nullptr, L"QvTestEntityWithoutClass",
              L"QVTESTENTITYWITHOUTCLASS", QVDB::AcDbDwgVersion(0), QVDB::kMRelease0, 0, 0);
    return true;
  }();
  (void)once;
}

// Looks the handle up without creating an id for it, then opens the object. The result is null for
// an unknown handle and for an id that has no object.
QVDbObject* objectOf(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  db.getAcDbObjectId(id, false, QVDbHandle(handle));
  return dynamic_cast<QVDbObject*>(id.openObject());
}

// Gives the stub without opening the object. Tests on unread objects need that, since opening
// would set off a loader that was left behind and hide what they check.
QVDbStub* stubOf(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  db.getAcDbObjectId(id, false, QVDbHandle(handle));
  return static_cast<QVDbStub*>(id);
}

// ======================================================== the object map

class ObjectMap : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }
  // The map read from `pages` placed at offset 16 of a buffer.
  void load(const Bytes& pages, std::uint64_t size = 0) {
    // Sixteen filler bytes in front keep the map away from address 0, so an address that is
    // ignored does not pass unnoticed. A size of 0 stands for no section size given.
    Bytes bytes(16, 0xEE);
    bytes.insert(bytes.end(), pages.begin(), pages.end());
    buffer = std::make_unique<qvtest::VectorBuffer>(bytes);
    stream = std::make_unique<QVDbRWStream>(*buffer);
    manager = std::make_unique<TestManager>(stream.get(), db);
    manager->LoadHandles(16, size);
  }
  std::vector<qvtest::MapPair> pairs() const {
    std::vector<qvtest::MapPair> out;
    for (const SimpleStub& entry : manager->objectMap())
      out.push_back({entry.m_handle, entry.m_offset});
    return out;
  }

  // Members are destroyed in reverse order, so the manager goes before the stream it reads, the
  // stream before its buffer, and the database last.
  QVDbDatabase db{false, false};
  std::unique_ptr<qvtest::VectorBuffer> buffer;
  std::unique_ptr<QVDbRWStream> stream;
  std::unique_ptr<TestManager> manager;
};

TEST_F(ObjectMap, PagesRestartFromZeroAndStayInFileOrder) {
  // Handles and offsets are stored as differences from the entry before, and a new page starts
  // again from zero. The 0x5 of the second page is therefore handle 5 and not 0x1F4 + 5. The
  // expected list also shows that the map is neither sorted nor freed of repeated handles.
  Bytes pages = qvtest::mapPage({{0x10, 0x100}, {0x11, 0x180}, {0x1F4, 0x40}});
  const Bytes second = qvtest::mapPage({{0x5, 0x2000}, {0x5, 0x2100}});
  pages.insert(pages.end(), second.begin(), second.end());
  const Bytes closing = qvtest::closingMapPage();
  pages.insert(pages.end(), closing.begin(), closing.end());
  load(pages);
  const std::vector<qvtest::MapPair> expected = {
      {0x10, 0x100}, {0x11, 0x180}, {0x1F4, 0x40}, {0x5, 0x2000}, {0x5, 0x2100}};
  EXPECT_EQ(pairs(), expected);
}

TEST_F(ObjectMap, ClosingPageFirstGivesAnEmptyMap) {
  load(qvtest::closingMapPage());
  EXPECT_TRUE(manager->objectMap().empty());
}

TEST_F(ObjectMap, PageWithAWrongCrcIsReadAllTheSame) {
  // The `false` asks the fixture for a wrong checksum. The entries are taken all the same, with no
  // exception.
  Bytes pages = qvtest::mapPage({{0x20, 0x30}}, false);
  const Bytes closing = qvtest::closingMapPage();
  pages.insert(pages.end(), closing.begin(), closing.end());
  load(pages);
  EXPECT_EQ(pairs(), (std::vector<qvtest::MapPair>{{0x20, 0x30}}));
}

TEST_F(ObjectMap, MapWithoutClosingPageEndsAtItsSection) {
  const Bytes page = qvtest::mapPage({{0x20, 0x30}, {0x21, 0x60}});
  // The given size is what ends the map here: after one page the section is used up. That is
  // accepted, but logged.
  load(page, page.size());
  EXPECT_EQ(manager->objectMap().size(), 2u);
  EXPECT_TRUE(logged("core", "without a closing page"));
}

TEST_F(ObjectMap, DamagedPagesNeedRecovery) {
  struct Case {
    const char* what;
    // A function, so each case builds its own page and the damage done to one does not reach the
    // next.
    std::function<Bytes()> pages;
    std::uint64_t size;
  };
  const Case cases[] = {
      {"page size beyond the section",
       [] {
         Bytes page = qvtest::mapPage({{0x20, 0x30}});
         // The page size is stored high byte first. 0x7F here announces more than 32000 bytes, far
         // beyond the buffer.
         page[0] = 0x7F;
         return page;
       },
       0},
      {"page size beyond the given section size",
       [] {
         Bytes page = qvtest::mapPage({{0x20, 0x30}});
         // This map is sound in itself; only the size of 4 passed with it makes the first page too
         // long.
         const Bytes closing = qvtest::closingMapPage();
         page.insert(page.end(), closing.begin(), closing.end());
         return page;
       },
       4},
      {"page size below its own two bytes",
       [] {
         Bytes page = qvtest::mapPage({{0x20, 0x30}});
         // The size counts its own two bytes, so a value of 1 is impossible.
         page[0] = 0;
         page[1] = 1;
         return page;
       },
       0},
      {"entry running past its page",
       [] {
         Bytes page = qvtest::mapPage({{0x20, 0x30}});
         page[1] = 3;  // one byte of entries where two are
         // The extra bytes keep the stream long enough, so the error must come from the page's own
         // limit and not from the end of the file.
         page.resize(page.size() + 4, 0);
         return page;
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      load(c.pages(), c.size);
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "DWG needs recovery.");
    }
  }
}

TEST_F(ObjectMap, AddressOutsideTheStreamNeedsRecovery) {
  buffer = std::make_unique<qvtest::VectorBuffer>(qvtest::closingMapPage());
  stream = std::make_unique<QVDbRWStream>(*buffer);
  manager = std::make_unique<TestManager>(stream.get(), db);
  // One address before the stream and one past its end; both have to be refused before a page is
  // read.
  for (int address : {-1, 100}) {
    try {
      manager->LoadHandles(address);
      ADD_FAILURE() << address;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "DWG needs recovery.");
    }
  }
}

TEST_F(ObjectMap, OffsetDeltaWithItsSignBitMovesBackwards) {
  Bytes page;
  // One entry by hand: handle +5, offset -3 (six value bits, bit 6 the sign).
  page = {0, 4, 0x05, 0x43, 0, 0};
  const Bytes closing = qvtest::closingMapPage();
  page.insert(page.end(), closing.begin(), closing.end());
  // The page size 4 is two bytes for itself and two for the entry. 0x43 is 0x40 + 3, the sign bit
  // and the value, hence -3. The two zeros after the entry take the place of the checksum, which
  // does not stop the reading.
  load(page);
  EXPECT_EQ(pairs(), (std::vector<qvtest::MapPair>{{5, -3}}));
}

TEST_F(ObjectMap, EntriesDumpAsItems) {
  Bytes pages = qvtest::mapPage({{0x1F, 0x40}});
  const Bytes closing = qvtest::closingMapPage();
  pages.insert(pages.end(), closing.begin(), closing.end());
  load(pages);
  qvtest::RecordingXmlFiler filer;
  // An entry writes itself as one child item: the handle first, then the offset in decimal, 0x40
  // as 64.
  manager->objectMap()[0].WriteXmlDump(filer);
  const std::vector<std::string> expected = {"child Item", "Item WriteDbHandle handle=0x1F code=-1 inline",
                                             "Item WriteInt32 offset=64 code=-1 inline"};
  EXPECT_EQ(filer.lines(), expected);
}

// ================================================ classes and header

// Puts a section at offset 8 of a buffer and gives the database the version.
class Sections : public ::testing::Test {
 protected:
  void SetUp() override {
    registerProbes();
    qvtest::clearLoggedLines();
  }
  // Can be called again within a test; the manager is made last, over the new stream and a
  // database that already has its version. The maintenance release matters for version 31, where
  // it decides about the extra size word.
  void place(QVDbDatabase& database, int version, const Bytes& section, int maintenance = 0) {
    Bytes bytes(8, 0);
    bytes.insert(bytes.end(), section.begin(), section.end());
    buffer = std::make_unique<qvtest::VectorBuffer>(bytes);
    stream = std::make_unique<QVDbRWStream>(*buffer);
    QVDbDatabaseImpl::getImpl(&database)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    QVDbDatabaseImpl::getImpl(&database)->setLastSavedAsMaintenanceVersion(
        static_cast<QVDB::MaintenanceReleaseVersion>(maintenance));
    manager = std::make_unique<TestManager>(stream.get(), database);
  }

  QVDbDatabase db{false, false};
  std::unique_ptr<qvtest::VectorBuffer> buffer;
  std::unique_ptr<QVDbRWStream> stream;
  std::unique_ptr<TestManager> manager;
};

TEST_F(Sections, ClassRecordsFillTheClassMapByNumber) {
  const Bytes data = qvtest::classesData(23, {{500, 0x7F, L"ObjectDBX Classes", L"AcDbDictionaryWithDefault",
                                               L"ACDBDICTIONARYWDFLT", false, 499},
                                              {501, 0x481, L"ObjectDBX Classes", L"AcDbRasterImage", L"IMAGE",
                                               true, 498}});
  place(db, 23, qvtest::framedSection(qvtest::kClassesStart, data, qvtest::kClassesEnd));
  QVDwgFileStream classes;
  EXPECT_EQ(manager->LoadClasses(classes, 8), 0u);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  ASSERT_EQ(impl->classes().size(), 2u);
  ASSERT_NE(impl->classAt(500), nullptr);
  EXPECT_TRUE(impl->classAt(500)->name() == L"AcDbDictionaryWithDefault");
  // The item class id decides this: 499 marks an object class and 498 an entity class.
  EXPECT_FALSE(impl->classAt(500)->isAnEntity());
  EXPECT_EQ(impl->classAt(501)->proxyFlags(), 0x481u);
  EXPECT_TRUE(impl->classAt(501)->isAnEntity());
  EXPECT_TRUE(impl->classAt(501)->wasAProxy());
  EXPECT_TRUE(impl->classAt(501)->dxfName() == L"IMAGE");
  // The records end in the section's last byte.
  EXPECT_EQ(manager->classDataSize(), 8 * data.size() - 8);
}

TEST_F(Sections, ClassNumbersBelow500AndRepeatedNumbersAreDropped) {
  const Bytes data = qvtest::classesData(23, {{499, 0, L"a", L"QvFixedType", L"FIXED", false, 499},
                                              {500, 0, L"a", L"QvFirst", L"FIRST", false, 499},
                                              {500, 0, L"a", L"QvSecond", L"SECOND", false, 499},
                                              {-3, 0, L"a", L"QvNegative", L"NEG", false, 499}});
  place(db, 23, qvtest::framedSection(qvtest::kClassesStart, data, qvtest::kClassesEnd));
  QVDwgFileStream classes;
  // Dropped records are not an error: the section still reads as sound. Of two records with one
  // number the first is kept.
  EXPECT_EQ(manager->LoadClasses(classes, 8), 0u);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  ASSERT_EQ(impl->classes().size(), 1u);
  EXPECT_TRUE(impl->classAt(500)->name() == L"QvFirst");
}

TEST_F(Sections, EmptyAndOverlongClassSections) {
  place(db, 23, qvtest::framedSection(qvtest::kClassesStart, {}, qvtest::kClassesEnd));
  QVDwgFileStream classes;
  // A section without data is valid and leaves the class map empty.
  EXPECT_EQ(manager->LoadClasses(classes, 8), 0u);
  EXPECT_TRUE(QVDbDatabaseImpl::getImpl(&db)->classes().empty());

  Bytes section = qvtest::framedSection(qvtest::kClassesStart, qvtest::classesData(23, {{500, 0, L"a", L"QvA", L"A"}}),
                                        qvtest::kClassesEnd);
  // The size follows the 16 bytes of the sentinel, low byte first, so these two bytes make it at
  // least 0x7FFF.
  section[16] = 0xFF;  // the size now runs past the stream
  section[17] = 0x7F;
  place(db, 23, section);
  // A class section that is too long is answered with a status and loads nothing, while a header
  // in the same state throws.
  EXPECT_EQ(manager->LoadClasses(classes, 8), static_cast<std::uint32_t>(QVDB::eInvalidInput));
  EXPECT_TRUE(QVDbDatabaseImpl::getImpl(&db)->classes().empty());
}

TEST_F(Sections, ClassSectionOutsideTheStreamNeedsRecovery) {
  // Only 10 bytes follow offset 8, fewer than the start sentinel alone takes.
  place(db, 23, Bytes(10, 0));
  QVDwgFileStream classes;
  try {
    manager->LoadClasses(classes, 8);
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "DWG needs recovery.");
  }
}

// A database whose header reader only records what it is given.
class HeaderProbeDatabase : public QVDbDatabase {
 public:
  HeaderProbeDatabase() : QVDbDatabase(false, false) {}
  // Stands in for the database's own header reader. It notes what the filer tells about version
  // and database, then reads the two values `headerBytes` wrote, in the same order.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override {
    ++m_calls;
    m_version = filer->DwgVersion();
    m_database = filer->database();
    m_first = filer->ReadInt32();
    m_second = filer->ReadDouble();
    // Settable, so a test can check that the reader's status becomes the result of `LoadHeader`.
    return m_status;
  }
  int m_calls = 0;
  int m_version = 0;
  QVDbDatabase* m_database = nullptr;
  int m_first = 0;
  double m_second = 0;
  QVDB::ErrorStatus m_status = QVDB::eOk;
};

Bytes headerBytes(int first, double second) {
  QVDwgStream s;
  QVDB::BinaryData data;
  s.OpenW(&data);
  s.WriteInt32(first);
  s.WriteDouble(second);
  // The stream is closed before the bytes are copied, so the copy is taken from finished data.
  s.Close();
  return Bytes(data.data(), data.data() + data.size());
}

TEST_F(Sections, HeaderSectionFramesTheDatabasesReader) {
  HeaderProbeDatabase probe;
  const Bytes data = headerBytes(0x12345, 2.5);
  place(probe, 23, qvtest::framedSection(qvtest::kHeaderStart, data, qvtest::kHeaderEnd));
  QVDwgFileSplitStream header;
  header.separateIds(false);
  EXPECT_EQ(manager->LoadHeader(header, 8), 0u);
  EXPECT_EQ(probe.m_calls, 1);
  EXPECT_EQ(probe.m_version, 23);
  EXPECT_EQ(probe.m_database, &probe);
  EXPECT_EQ(probe.m_first, 0x12345);
  EXPECT_EQ(probe.m_second, 2.5);
  // The manager keeps the data of the section alone, without sentinels, size or checksum.
  EXPECT_EQ(Bytes(manager->headerData().data(), manager->headerData().data() + manager->headerData().size()), data);

  probe.m_status = QVDB::eDwgObjectImproperlyRead;
  // The section is loaded a second time from the same address; the reader's failure is returned as
  // a status, not thrown.
  EXPECT_EQ(manager->LoadHeader(header, 8), static_cast<std::uint32_t>(QVDB::eDwgObjectImproperlyRead));
}

TEST_F(Sections, ExtraSizeWordOfLaterVersionsIsSkipped) {
  struct Case {
    int version;
    int maintenance;
    bool extra;
  };
  // The word is there for version 33 in any release, for version 31 only above maintenance release
  // 3, and not for version 23, whatever its release.
  for (const Case& c : {Case{33, 0, true}, Case{31, 4, true}, Case{31, 3, false}, Case{23, 9, false}}) {
    SCOPED_TRACE(c.version * 100 + c.maintenance);
    HeaderProbeDatabase probe;
    const Bytes data = headerBytes(77, -1.0);
    Bytes section = qvtest::framedSection(qvtest::kHeaderStart, data, qvtest::kHeaderEnd);
    if (c.extra)
      section.insert(section.begin() + 20, {0xDE, 0xAD, 0xBE, 0xEF});
    place(probe, c.version, section, c.maintenance);
    QVDwgFileSplitStream header;
    header.separateIds(false);
    manager->LoadHeader(header, 8);
    EXPECT_EQ(probe.m_first, 77);
    EXPECT_EQ(probe.m_second, -1.0);
  }
}

TEST_F(Sections, HeaderLongerThanTheStreamNeedsRecovery) {
  HeaderProbeDatabase probe;
  Bytes section = qvtest::framedSection(qvtest::kHeaderStart, headerBytes(1, 1.0), qvtest::kHeaderEnd);
  // Byte 18 is the third byte of the size, so 0x10 adds 0x100000, or 1048576.
  section[18] = 0x10;  // a size of about a megabyte
  place(probe, 23, section);
  QVDwgFileSplitStream header;
  header.separateIds(false);
  try {
    manager->LoadHeader(header, 8);
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "DWG needs recovery.");
  }
  // The size is checked before the data are handed over, so the database never sees a header that
  // was cut short.
  EXPECT_EQ(probe.m_calls, 0);
}

// ================================================================ objects

// Records of one version laid into a buffer after 16 bytes, with a map the
// test can rearrange before loading.
class LoadingFixture : public ::testing::Test {
 protected:
  void start(int version) {
    registerProbes();
    qvtest::clearLoggedLines();
    // The list of read probes is shared by the whole program; without this a test would also find
    // the values of the tests before it.
    readOrder().clear();
    m_version = version;
    QVDbDatabaseImpl::getImpl(&db)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  }
  int version() const { return m_version; }

  // An id of the scratch database, for the references the records hold.
  QVDbObjectId ref(std::uint64_t handle) {
    // Handle 0 gives a null id, which the probe writes as no peer. The id is created on demand and
    // needs no object behind it, as only its handle is written.
    QVDbObjectId id;
    if (handle != 0)
      scratch.getAcDbObjectId(id, true, QVDbHandle(handle));
    return id;
  }
  qvtest::RecordSpec probe(std::uint64_t handle, int value, std::uint64_t peer = 0,
                           unsigned short type = LoadProbe::kType) {
    qvtest::RecordSpec spec;
    spec.type = type;
    spec.handle = handle;
    // The peer's id is made now and captured by value, because the fields are written later, when
    // the record is laid out. The body is that of a `LoadProbe` whatever `type` says, so tests can
    // put the same data under types without a class or of the class map.
    const QVDbObjectId peerId = ref(peer);
    spec.fields = [value, peerId](QVDwgFileSplitStream& s) {
      LoadProbe written;
      written.m_value = value;
      written.m_peer = peerId;
      written.dwgOutFields(&s);
    };
    return spec;
  }
  // Appends a record and its map entry.
  void add(const qvtest::RecordSpec& spec) { addFrame(spec.handle, qvtest::recordFrame(qvtest::recordData(version(), spec))); }
  void addFrame(std::uint64_t handle, const Bytes& frame) {
    // The map entry is made before the bytes are appended, so the current length is the start of
    // the new record: 16 for the first. `frames` keeps a copy that later damage to `bytes` does
    // not touch.
    map.push_back(SimpleStub(static_cast<int>(bytes.size()), handle));
    frames.push_back(frame);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  std::uint32_t read() {
    // The buffer and the map are copied here, so whatever a test wants to damage has to be changed
    // before this call. The map goes straight to the manager, and no map section is needed.
    buffer = std::make_unique<qvtest::VectorBuffer>(bytes);
    stream = std::make_unique<QVDbRWStream>(*buffer);
    manager = std::make_unique<TestManager>(stream.get(), db);
    manager->objectMap() = map;
    return manager->Read();
  }
  template <class T>
  T* object(std::uint64_t handle) {
    return dynamic_cast<T*>(objectOf(db, handle));
  }

  QVDbDatabase db{false, false};
  QVDbDatabase scratch{false, false};
  Bytes bytes = Bytes(16, 0);
  std::vector<SimpleStub> map;
  std::vector<Bytes> frames;
  std::unique_ptr<qvtest::VectorBuffer> buffer;
  std::unique_ptr<QVDbRWStream> stream;
  std::unique_ptr<TestManager> manager;
  int m_version = 23;
};

class ObjectLoading : public LoadingFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { start(GetParam()); }
};

TEST_P(ObjectLoading, ObjectsOpenedWhileReadingAreReadFirstAndOnce) {
  add(probe(0x10, 1, 0x12));
  add(probe(0x11, 2));
  add(probe(0x12, 3));
  EXPECT_EQ(read(), 0u);
  // 0x10 is started first but opens 0x12 before it finishes, so 3 comes first, then 1. 0x11
  // follows with 2, and 0x12 is not read again when its turn comes.
  EXPECT_EQ(readOrder(), (std::vector<int>{3, 1, 2}));
  for (std::uint64_t handle : {0x10, 0x11, 0x12}) {
    SCOPED_TRACE(handle);
    LoadProbe* p = object<LoadProbe>(handle);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_value, static_cast<int>(handle - 0xF));
    EXPECT_FALSE(p->isNewObject());
    // The flag marks an object still waiting to be read; it has to be gone once the object is
    // there.
    EXPECT_FALSE(stubOf(db, handle)->Flags(QVDbStub::kLeftOnDisk));
    EXPECT_TRUE(QVDbDatabaseImpl::getImpl(&db)->ownsObject(p));
    // The record as read: size prefix, data and CRC.
    const QVDB::BinaryData& trip = p->getCombinedRoundTripData();
    EXPECT_EQ(Bytes(trip.data(), trip.data() + trip.size()), frames[handle - 0x10]);
  }
  EXPECT_EQ(object<LoadProbe>(0x10)->m_peerValue, 3);
  const FileRWManager::LoadCounts& counts = manager->loadCounts();
  EXPECT_EQ(counts.records, 3u);
  EXPECT_EQ(counts.objects, 3u);
  // The counters are unsigned, so a sum of zero means that each of them is zero.
  EXPECT_EQ(counts.skipped + counts.failed + counts.withoutClass + counts.proxies, 0u);
}

// Enough records for several blocks of read states: early objects open
// records of later blocks while they are read, late ones open objects read
// long before, and records without a class free their states in between.
TEST_P(ObjectLoading, ObjectsOfManyStateBlocksAreReadOnceWhereverTheirPeersLie) {
  constexpr std::uint64_t kFirst = 0x100;
  constexpr int kCount = 2600;
  // Every third record names its mirror image: 0 names 2599, and 2598 names 1. Early records thus
  // reach ahead and late ones back. A named record is never a multiple of three, as 2599 leaves a
  // remainder of 1, so it names no further record.
  const auto peerOf = [](int i) { return i % 3 == 0 ? kCount - 1 - i : -1; };
  // One record in seven gets type 300, for which there is no class; these are 6, 13 and so on.
  const auto classless = [](int i) { return i % 7 == 6; };
  for (int i = 0; i < kCount; ++i) {
    const int peer = peerOf(i);
    if (classless(i))
      add(probe(kFirst + i, i + 1, 0, 300));
    else
      add(probe(kFirst + i, i + 1, peer >= 0 ? kFirst + peer : 0));
  }
  EXPECT_EQ(read(), 0u);
  std::vector<int> order = readOrder();
  std::sort(order.begin(), order.end());
  // The values i + 1 are all different, so two equal neighbours after sorting would mean a record
  // read twice. Together with the size check further down, each record with a class was read
  // exactly once.
  EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end());
  unsigned objects = 0;
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    if (classless(i)) {
      EXPECT_EQ(objectOf(db, kFirst + i), nullptr);
      continue;
    }
    ++objects;
    LoadProbe* p = object<LoadProbe>(kFirst + i);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_value, i + 1);
    const int peer = peerOf(i);
    // A peer without a class cannot be opened and leaves 0. Record 3 names 2596, which leaves a
    // remainder of 6 when divided by 7, so its peer value is 0; record 0 names 2599 and gets 2600.
    EXPECT_EQ(p->m_peerValue, peer >= 0 && !classless(peer) ? peer + 1 : 0);
    EXPECT_FALSE(stubOf(db, kFirst + i)->Flags(QVDbStub::kLeftOnDisk));
    const QVDB::BinaryData& trip = p->getCombinedRoundTripData();
    EXPECT_EQ(Bytes(trip.data(), trip.data() + trip.size()), frames[i]);
  }
  EXPECT_EQ(order.size(), objects);
  const FileRWManager::LoadCounts& counts = manager->loadCounts();
  EXPECT_EQ(counts.objects, objects);
  EXPECT_EQ(counts.withoutClass, kCount - objects);
  EXPECT_FALSE(logged("core", "left unread"));
}

// A pass that ends in its second block of states leaves the objects of the
// blocks after it unread and without a loader, and says how many in one line.
TEST_P(ObjectLoading, PassEndedByAnExceptionInALaterBlockLeavesNoLoaderBehind) {
  constexpr std::uint64_t kFirst = 0x100;
  constexpr int kCount = 3000;
  constexpr int kThrower = 1500;
  for (int i = 0; i < kCount; ++i)
    add(probe(kFirst + i, i == kThrower ? kThrowNonStandard : i + 1));
  EXPECT_THROW(read(), QVError);
  // The record right after the failure, one well into the rest and the very last: their ids exist,
  // but hold neither an object nor a waiting loader.
  for (int i : {kThrower + 1, kThrower + 600, kCount - 1}) {
    SCOPED_TRACE(i);
    QVDbStub* unread = stubOf(db, kFirst + i);
    ASSERT_NE(unread, nullptr);
    EXPECT_FALSE(unread->Flags(QVDbStub::kLeftOnDisk));
    EXPECT_EQ(unread->getObject(), nullptr);
  }
  EXPECT_NE(object<LoadProbe>(kFirst), nullptr);
  EXPECT_NE(object<LoadProbe>(kFirst + kThrower - 1), nullptr);
  // The failing record itself is not counted: 3000 - 1500 - 1 = 1499 objects.
  EXPECT_TRUE(logged("core", std::to_string(kCount - kThrower - 1) + " objects"));
}

TEST_P(ObjectLoading, TypesWithoutAClassLeaveIdsWithoutObjects) {
  add(probe(0x20, 1, 0, 81));
  add(probe(0x21, 2, 0, 300));
  add(probe(0x22, 3));
  EXPECT_EQ(read(), 0u);
  QVDbStub* erased = stubOf(db, 0x20);
  ASSERT_NE(erased, nullptr);
  // Both types lack a class, but their ids are treated differently: that of type 81 is marked as
  // permanently erased, that of type 300 merely stays empty. Neither makes `Read` fail.
  EXPECT_TRUE(erased->Flags(QVDbStub::kErasedPermanently));
  EXPECT_EQ(erased->getObject(), nullptr);
  QVDbStub* empty = stubOf(db, 0x21);
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->Flags(QVDbStub::kErasedPermanently));
  EXPECT_EQ(empty->getObject(), nullptr);
  EXPECT_NE(object<LoadProbe>(0x22), nullptr);
  const FileRWManager::LoadCounts& counts = manager->loadCounts();
  EXPECT_EQ(counts.withoutClass, 2u);
  EXPECT_EQ(counts.typesWithoutClass.at(81), 1u);
  EXPECT_EQ(counts.typesWithoutClass.at(300), 1u);
}

TEST_P(ObjectLoading, ClassMapTypesMakeTheirClassOrAProxy) {
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  auto known = std::make_unique<QVProxyClass>();
  // The class is found by its name: this record of the class map bears the name of a registered
  // class, so type 500 makes real probes.
  known->setName(L"QvTestLoadProbe");
  auto unknownObject = std::make_unique<QVProxyClass>();
  unknownObject->setName(L"QvUnknownObject");
  auto unknownEntity = std::make_unique<QVProxyClass>();
  unknownEntity->setName(L"QvUnknownEntity");
  // The id 498 turns the unknown class into an entity class, so its record becomes a proxy entity
  // and not a proxy object.
  unknownEntity->setItemClassId(498);
  ASSERT_EQ(db.addClass(known.release(), 500), nullptr);
  ASSERT_EQ(db.addClass(unknownObject.release(), 501), nullptr);
  ASSERT_EQ(db.addClass(unknownEntity.release(), 502), nullptr);

  // The two records name each other. 0x30 opens the proxy while it is being read itself, and the
  // proxy keeps its reference back without opening it in turn.
  add(probe(0x30, 7, 0x31, 500));
  add(probe(0x31, 8, 0x30, 501));
  qvtest::RecordSpec entity;
  entity.type = 502;
  entity.handle = 0x32;
  entity.entity = true;
  entity.fields = [](QVDwgFileSplitStream& s) {
    // A record of the entity's class: the common data, then its own.
    writeEntityData(s, 0x32);
    s.WriteInt32(0x5A5A);
  };
  add(entity);
  add(probe(0x33, 9, 0, 503));
  add(probe(0x34, 10));

  // The single record with class number 503 is enough for this result, though all the others load.
  EXPECT_EQ(read(), static_cast<std::uint32_t>(QVDB::eDwgNeedsRecovery));
  ASSERT_NE(object<LoadProbe>(0x30), nullptr);
  EXPECT_EQ(object<LoadProbe>(0x30)->m_value, 7);

  auto* proxy = object<QVDbProxyObject>(0x31);
  ASSERT_NE(proxy, nullptr);
  EXPECT_TRUE(proxy->isAProxy());
  EXPECT_STREQ(proxy->originalClassName(), L"QvUnknownObject");
  EXPECT_FALSE(proxy->isNewObject());
  const QVProxyStuff* kept = QVDbObjectImpl::getImpl(proxy)->getProxyStuff();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->originalClass(), impl->classAt(501));
  // The value's bits and the reference are kept for the class that owns them.
  // The value 8 as a BL: a 2-bit code and a byte.
  EXPECT_EQ(kept->binaryData().getBitSize(), 10u);
  // The reference is kept apart from the bits, together with its kind, so the 10 bits above are
  // the value alone.
  ASSERT_EQ(kept->ids().size(), 1u);
  EXPECT_EQ(kept->ids()[0].handle(), QVDbHandle(0x30));
  EXPECT_EQ(kept->ids()[0].getRefType(), QVDB::kHardPointerRef);

  auto* proxyEntity = object<QVDbProxyEntity>(0x32);
  ASSERT_NE(proxyEntity, nullptr);
  EXPECT_STREQ(proxyEntity->originalClassName(), L"QvUnknownEntity");

  // A class number the class map does not hold: the record is skipped.
  EXPECT_EQ(objectOf(db, 0x33), nullptr);
  EXPECT_NE(object<LoadProbe>(0x34), nullptr);
  const FileRWManager::LoadCounts& counts = manager->loadCounts();
  EXPECT_EQ(counts.proxies, 2u);
  EXPECT_EQ(counts.skipped, 1u);
  // A missing class number surfaces as an exception of the map lookup; its text goes to the log
  // and the record counts as skipped.
  EXPECT_TRUE(logged("core", "map::at:  key not found"));
}

TEST_P(ObjectLoading, ObjectWhoseReaderThrowsIsGoneAndTheOthersLoad) {
  add(probe(0x50, 1, 0x51));
  add(probe(0x51, kThrow));
  add(probe(0x52, 3));
  EXPECT_EQ(read(), static_cast<std::uint32_t>(QVDB::eDwgNeedsRecovery));
  // The id remains, without its object.
  EXPECT_EQ(stubOf(db, 0x51)->getObject(), nullptr);
  ASSERT_NE(object<LoadProbe>(0x50), nullptr);
  // The exception is caught where 0x51 is read, in the middle of reading 0x50. That one goes on,
  // finds no peer and keeps 0.
  EXPECT_EQ(object<LoadProbe>(0x50)->m_peerValue, 0);
  EXPECT_NE(object<LoadProbe>(0x52), nullptr);
  EXPECT_EQ(manager->loadCounts().failed, 1u);
  EXPECT_TRUE(logged("core", "Exception while dwgIn of QvTestLoadProbe: probe failed"));
}

TEST_P(ObjectLoading, ObjectWhoseReaderFailsStaysUnconverted) {
  add(probe(0x58, kBadStatus));
  add(probe(0x59, 2));
  EXPECT_EQ(read(), static_cast<std::uint32_t>(QVDB::eDwgNeedsRecovery));
  LoadProbe* p = object<LoadProbe>(0x58);
  // A bad status is milder than an exception: the object stays, but its raw record is not kept for
  // it and its stub is not marked as converted.
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->isNewObject());
  EXPECT_FALSE(QVDbObjectImpl::getImpl(p)->isModified());
  EXPECT_TRUE(p->getCombinedRoundTripData().empty());
  EXPECT_FALSE(stubOf(db, 0x58)->Flags(QVDbStubImpl::kConvertedOnLoad));
  EXPECT_TRUE(stubOf(db, 0x59)->Flags(QVDbStubImpl::kConvertedOnLoad));
  // The log gives the handle in decimal, 0x58 as 88.
  EXPECT_TRUE(logged("core", "Get bad error status for Entity:QvTestLoadProbe Handle: 88"));
}

TEST_P(ObjectLoading, PassEndedByAnExceptionLeavesNoLoaderBehind) {
  add(probe(0x60, 1));
  add(probe(0x61, kThrowNonStandard));
  add(probe(0x62, 3));
  EXPECT_THROW(read(), QVError);
  QVDbStub* unread = stubOf(db, 0x62);
  ASSERT_NE(unread, nullptr);
  EXPECT_FALSE(unread->Flags(QVDbStub::kLeftOnDisk));
  EXPECT_EQ(unread->getObject(), nullptr);
  // What was read before the exception remains usable, although `Read` never returned a result.
  EXPECT_NE(object<LoadProbe>(0x60), nullptr);
  EXPECT_TRUE(logged("core", "left unread"));
}

TEST_P(ObjectLoading, EntitiesKeepTheirSavedGraphics) {
  qvtest::RecordSpec with;
  with.type = EntityProbe::kType;
  with.handle = 0x70;
  with.entity = true;
  with.graphics = {1, 2, 3, 4, 5};
  with.fields = [](QVDwgFileSplitStream& s) {
    writeEntityData(s, 0x70);
    s.WriteInt32(42);
  };
  add(with);
  EXPECT_EQ(read(), 0u);
  auto* entity = object<EntityProbe>(0x70);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->m_value, 42);
  const QVDB::BinaryData& graphics = QVDbEntityImpl::getImpl(entity)->getGraphicData();
  // The bytes come back exactly as stored, and the 42 above shows that the fields after them were
  // still read from the right place.
  EXPECT_EQ(Bytes(graphics.data(), graphics.data() + graphics.size()), with.graphics);
}

TEST_P(ObjectLoading, GraphicsLongerThanTheDataFailTheEntityOnly) {
  qvtest::RecordSpec bad;
  bad.type = EntityProbe::kType;
  bad.handle = 0x71;
  bad.entity = true;
  // Announces a gigabyte of graphics that the record does not hold. The claim has to be checked
  // against the data before it is used as a length.
  bad.graphicsSize = 0x40000000;
  bad.fields = [](QVDwgFileSplitStream& s) { s.WriteInt32(42); };
  add(bad);
  add(probe(0x72, 2));
  EXPECT_EQ(read(), static_cast<std::uint32_t>(QVDB::eDwgNeedsRecovery));
  EXPECT_EQ(stubOf(db, 0x71)->getObject(), nullptr);
  EXPECT_NE(object<LoadProbe>(0x72), nullptr);
  EXPECT_TRUE(logged("core", "Error_DwgObjectImproperlyRead()"));
}

TEST_P(ObjectLoading, DataSizeTakesAtMostTwoWordsBefore2010) {
  const QVDB::BinaryData data = qvtest::recordData(version(), probe(0x80, 5));
  // Each word of the size carries 15 bits, and its top bit says that another follows, so one word
  // must be able to hold the real size.
  ASSERT_LT(data.size(), 0x8000u);
  // The size in two words, the second announcing a third that is not read.
  Bytes frame = {static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(0x80 | (data.size() >> 8)), 0,
                0x80};
  frame.insert(frame.end(), data.data(), data.data() + data.size());
  // Two zero bytes in place of the checksum; `Read` still reports success below.
  frame.push_back(0);
  frame.push_back(0);
  addFrame(0x80, frame);
  EXPECT_EQ(read(), 0u);
  LoadProbe* p = object<LoadProbe>(0x80);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_value, 5);
  // The raw record is kept with its size prefix as it was found, all four bytes, not the two that
  // would have been enough.
  EXPECT_EQ(p->getCombinedRoundTripData().size(), frame.size());
}

INSTANTIATE_TEST_SUITE_P(Versions, ObjectLoading, ::testing::Values(21, 23, 25),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "v" + std::to_string(info.param);
                         });

// The entity chains of R14 and R2000 files through records of kinds without
// a class.
class EntityChains : public LoadingFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { start(GetParam()); }
};

TEST_P(EntityChains, GoOnPastRecordsWithoutAClassByTheirOwnLinks) {
  const unsigned short withoutClass = kEntityTypeWithoutClass;
  constexpr std::uint64_t kOwner = 0x30;
  auto* block = new QVDbBlockTableRecord;
  QVDbObjectId blockId;
  // The block must be in the database before reading, since the entities name it as their owner.
  ASSERT_EQ(db.addAcDbObject(blockId, block, QVDbObjectId(), QVDbHandle(kOwner)), QVDB::eOk);
  // Two runs of records without a class, the later entity before the
  // earlier one in handle order; the first link of each run is a "no
  // links" bit (neighbouring handles), the others are written out.
  const struct {
    std::uint64_t handle;
    bool classed;
  } chain[] = {{0x10, true}, {0x11, false}, {0x12, false}, {0x20, true}, {0x13, false}, {0x14, true}};
  const size_t count = std::size(chain);
  for (size_t i = 0; i < count; ++i) {
    // The links follow the order of the array, not that of the handles: 0x20 has 0x12 before it
    // and 0x13 after it. A 0 marks either end of the chain.
    const std::uint64_t previous = i > 0 ? chain[i - 1].handle : 0;
    const std::uint64_t next = i + 1 < count ? chain[i + 1].handle : 0;
    add(chainedEntity(chain[i].classed ? EntityProbe::kType : withoutClass, chain[i].handle, kOwner, previous,
                      next));
  }
  EXPECT_EQ(read(), 0u);
  std::vector<QVDbObjectId> expected;
  for (const auto& link : chain) {
    QVDbObjectId id;
    // The ids are looked up without being created, so records without a class must have left
    // theirs behind.
    db.getAcDbObjectId(id, false, QVDbHandle(link.handle));
    expected.push_back(id);
  }

  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version()));
  // The block itself is never read from a record. This filer replays the only two values its
  // container asks for in these versions, the first and last entity of the chain.
  qvtest::RecordingDwgFiler ends({qvtest::DwgItem::ofId(qvtest::DwgItem::SoftPointerId, expected.front()),
                                  qvtest::DwgItem::ofId(qvtest::DwgItem::SoftPointerId, expected.back())});
  ends.setController(&controller);
  QVDbEntityContainer* container = QVDbBlockTableRecordImpl::getImpl(block);
  // Reading the ends comes after the objects were loaded, so the links needed to walk between them
  // are already known.
  ASSERT_EQ(container->dwgInFields(&ends), QVDB::eOk);
  {
    // Pending, the chain is walked by its links.
    std::unique_ptr<QVDbObjectIterator> it(container->newIterator(true, false));
    std::vector<QVDbObjectId> walked;
    for (; !it->done(); it->step(true, false))
      walked.push_back(it->objectId());
    EXPECT_EQ(walked, expected);
  }
  // Turns the pending chain into a list of ids, which has to show the same entities in the same
  // order as the walk did.
  container->verifyContent(true);
  EXPECT_EQ(std::vector<QVDbObjectId>(container->entityIds().begin(), container->entityIds().end()), expected);
  // Passing a record without a class must not be an attempt to open it.
  EXPECT_FALSE(logged("core", "fail to open item"));
}

INSTANTIATE_TEST_SUITE_P(Versions, EntityChains, ::testing::Values(21, 22, 23),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "v" + std::to_string(info.param);
                         });

// A chain is walked once: one whose link comes back to an entity already
// taken ends there, however long it ran before.
struct ChainCase {
  const char* name;
  size_t length;
  size_t backTo;  // the index the last entity links to; length: none
};

const ChainCase kChainCases[] = {
    {"Sound", 300, 300},
    {"BackToItsMiddle", 300, 150},
    {"BackToItsStart", 40, 0},
    {"ThreeEntitiesInARing", 3, 0},
};

class ChainRepeats : public LoadingFixture, public ::testing::WithParamInterface<std::tuple<int, ChainCase>> {
 protected:
  void SetUp() override { start(std::get<0>(GetParam())); }
};

TEST_P(ChainRepeats, EndTheChainAtTheEntityRepeated) {
  const ChainCase& c = std::get<1>(GetParam());
  constexpr std::uint64_t kOwner = 0x30;
  constexpr std::uint64_t kFirst = 0x100;
  auto* block = new QVDbBlockTableRecord;
  QVDbObjectId blockId;
  ASSERT_EQ(db.addAcDbObject(blockId, block, QVDbObjectId(), QVDbHandle(kOwner)), QVDB::eOk);
  // An index equal to the length means that the last entity has no successor, so the chain ends in
  // the normal way.
  const bool comesBack = c.backTo < c.length;
  for (size_t i = 0; i < c.length; ++i) {
    const std::uint64_t previous = i > 0 ? kFirst + i - 1 : 0;
    // In the case that returns to its middle the last entity, 0x22B, links to 0x100 + 150 = 0x196.
    const std::uint64_t next = i + 1 < c.length ? kFirst + i + 1 : comesBack ? kFirst + c.backTo : 0;
    add(chainedEntity(EntityProbe::kType, kFirst + i, kOwner, previous, next));
  }
  EXPECT_EQ(read(), 0u);
  std::vector<QVDbObjectId> expected;
  for (size_t i = 0; i < c.length; ++i) {
    QVDbObjectId id;
    db.getAcDbObjectId(id, false, QVDbHandle(kFirst + i));
    expected.push_back(id);
  }
  // A chain that comes back never reaches the end it names.
  QVDbObjectId last = expected.back();
  // No record has the handle 0x7FF0, so the walk cannot stop by meeting the end it was given; only
  // noticing the repeated entity ends it.
  if (comesBack)
    db.getAcDbObjectId(last, true, QVDbHandle(0x7FF0));

  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version()));
  qvtest::RecordingDwgFiler ends({qvtest::DwgItem::ofId(qvtest::DwgItem::SoftPointerId, expected.front()),
                                  qvtest::DwgItem::ofId(qvtest::DwgItem::SoftPointerId, last)});
  ends.setController(&controller);
  QVDbEntityContainer* container = QVDbBlockTableRecordImpl::getImpl(block);
  ASSERT_EQ(container->dwgInFields(&ends), QVDB::eOk);
  container->verifyContent(true);
  // Each entity is expected once, also in the ring: what was taken before the repeat is kept, and
  // the repeated one is not added again.
  EXPECT_EQ(std::vector<QVDbObjectId>(container->entityIds().begin(), container->entityIds().end()), expected);
  char repeat[160];
  std::snprintf(repeat, sizeof repeat, "comes back to the entity %llX",
                static_cast<unsigned long long>(kFirst + c.backTo));
  // Checked both ways: the message names the repeated entity in hexadecimal, and a sound chain
  // must not produce it.
  EXPECT_EQ(logged("core", repeat), comesBack);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChainRepeats,
                         ::testing::Combine(::testing::Values(21, 22, 23), ::testing::ValuesIn(kChainCases)),
                         [](const ::testing::TestParamInfo<std::tuple<int, ChainCase>>& info) {
                           return std::string(std::get<1>(info.param).name) + "_v" +
                                  std::to_string(std::get<0>(info.param));
                         });


struct DamageCase {
  const char* name;
  // Changes the map, the bytes or both after the records are laid out. A plain function pointer is
  // enough because none of the cases captures anything.
  void (*damage)(std::vector<SimpleStub>& map, Bytes& bytes);
  const char* log;
};

const DamageCase kDamageCases[] = {
    {"SizeBeyondTheFile",
     [](std::vector<SimpleStub>& map, Bytes& bytes) {
       const size_t at = static_cast<size_t>(map[1].m_offset);
       // Low byte first this makes the word 0x7FFF, a size of 32767 bytes whose top bit is clear,
       // so no second word is announced.
       bytes[at] = 0xFF;
       bytes[at + 1] = 0x7F;
     },
     "does not fit the file"},
    {"OffsetBeyondTheFile", [](std::vector<SimpleStub>& map, Bytes&) { map[1].m_offset = 1 << 20; },
     "does not fit the file"},
    {"NegativeOffset", [](std::vector<SimpleStub>& map, Bytes&) { map[1].m_offset = -40; }, "does not fit the file"},
    {"HandleOtherThanTheMaps", [](std::vector<SimpleStub>& map, Bytes&) { map[1].m_handle = 0x77; },
     "holds another handle"},
    {"HandleMetTwice", [](std::vector<SimpleStub>& map, Bytes&) { map.push_back(map[1]); }, "was met before"},
    // A data size of one byte: the handle can no longer be read.
    {"ReadingRunsPastTheData",
     [](std::vector<SimpleStub>& map, Bytes& bytes) {
       const size_t at = static_cast<size_t>(map[1].m_offset);
       bytes[at] = 1;
       bytes[at + 1] = 0;
     },
     "skipped"},
};

class BadRecords : public LoadingFixture, public ::testing::WithParamInterface<std::tuple<int, DamageCase>> {
 protected:
  void SetUp() override { start(std::get<0>(GetParam())); }
};

TEST_P(BadRecords, AreSkippedAndTheOthersLoad) {
  const DamageCase& damage = std::get<1>(GetParam());
  add(probe(0x40, 1));
  add(probe(0x41, 2));
  add(probe(0x42, 3));
  // The cases damage entry 1, the record of 0x41, so there is a sound record on either side of it.
  // It has to happen before `read`, which copies both containers.
  damage.damage(map, bytes);
  EXPECT_EQ(read(), static_cast<std::uint32_t>(QVDB::eDwgNeedsRecovery));
  EXPECT_NE(object<LoadProbe>(0x40), nullptr);
  EXPECT_NE(object<LoadProbe>(0x42), nullptr);
  // For the handle met twice, the one skipped is the second entry; the first still loads.
  EXPECT_EQ(manager->loadCounts().skipped, 1u);
  EXPECT_TRUE(logged("core", damage.log));
}

INSTANTIATE_TEST_SUITE_P(Versions, BadRecords,
                         ::testing::Combine(::testing::Values(21, 23, 25), ::testing::ValuesIn(kDamageCases)),
                         [](const ::testing::TestParamInfo<std::tuple<int, DamageCase>>& info) {
                           return std::string(std::get<1>(info.param).name) + "_v" +
                                  std::to_string(std::get<0>(info.param));
                         });

// ============================================================ the driver

TEST(FileRWManagerDriver, ReadReportsTheFirstFailure) {
  registerProbes();
  QVDbDatabase db(false, false);
  QVDbDatabaseImpl::getImpl(&db)->setLastSavedAsVersion(QVDB::kDHL_1015);
  qvtest::VectorBuffer buffer(Bytes(16, 0));
  QVDbRWStream stream(buffer);
  TestManager manager(&stream, db);
  // With an empty map and no failing step a pass succeeds, so the status of the second call can
  // only come from the one set below.
  EXPECT_EQ(manager.Read(), 0u);
  manager.m_metaStatus = QVDB::eInvalidInput;
  EXPECT_EQ(manager.Read(), static_cast<std::uint32_t>(QVDB::eInvalidInput));
}

TEST(FileRWManagerDriver, ObjectOfATypeAboveTheFixedOnesNeedsAClassOfTheMap) {
  registerProbes();
  QVDbDatabase db(false, false);
  qvtest::VectorBuffer buffer(Bytes(16, 0));
  QVDbRWStream stream(buffer);
  TestManager manager(&stream, db);
  try {
    // From 500 on a type is looked up in the class map, and a missing number throws. A fixed type
    // without a class, such as 300 below, gives null instead.
    manager.GetObjectByType(600);
    ADD_FAILURE();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "map::at:  key not found");
  }
  // The object belongs to the caller, as it was not added to a database.
  std::unique_ptr<QVDbObject> probe(manager.GetObjectByType(LoadProbe::kType));
  EXPECT_NE(dynamic_cast<LoadProbe*>(probe.get()), nullptr);
  EXPECT_EQ(manager.GetObjectByType(300), nullptr);
}

}  // namespace

// ===================================================== the template section

TEST(FileRWManagerTemplate, TrailingWordSetsMeasurement) {
  // A description text then the measurement word; the text is not read.
  struct Case {
    // The size counts back to the word: in the first case 8 bytes are six letters and then 1, 0.
    // The row of two bytes holds a metric word but no room for a description before it, so it is
    // not used.
    Bytes section;
    int size;
    QVDB::MeasurementValue expected;
  } cases[] = {
      {{'m', 'e', 't', 'r', 'i', 'c', 1, 0}, 8, QVDB::kMetric},
      {{'x', 0, 0}, 3, QVDB::kEnglish},
      {{'x', 2, 0}, 3, QVDB::kEnglish},  // only 1 means metric
      {{1, 0}, 2, QVDB::kMetric},        // too short: unchanged
      {{'x', 0, 0}, 40, QVDB::kMetric},  // runs past the file: unchanged
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, false);
    // Starting from metric separates the rows: English can only come from the file, and the
    // unchanged ones keep what is set here.
    db.setMeasurement(QVDB::kMetric);
    Bytes bytes(16, 0xEE);
    bytes.insert(bytes.end(), c.section.begin(), c.section.end());
    qvtest::VectorBuffer buffer(bytes);
    QVDbRWStream stream(buffer);
    TestManager manager(&stream, db);
    // The status is 0 in every row, also where nothing could be read: a missing measurement does
    // not fail the load.
    EXPECT_EQ(manager.LoadTemplate(16, c.size), 0u);
    EXPECT_EQ(db.getMEASUREMENT(), c.expected) << c.size;
  }
  QVDbDatabase db(false, false);
  qvtest::VectorBuffer buffer(Bytes(4, 0));
  QVDbRWStream stream(buffer);
  TestManager manager(&stream, db);
  // An address before the stream is passed over quietly as well, unlike one for the object map,
  // which throws.
  EXPECT_EQ(manager.LoadTemplate(-8, 4), 0u);
}
