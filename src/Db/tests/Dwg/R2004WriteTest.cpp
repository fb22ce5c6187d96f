// The structure the R2004 and later writer lays around its sections: pages
// on 32-byte boundaries, the section map in the standard order, the page
// map with its skipped ids, the header page and the first bytes; the file
// is read back by the reader of the same manager. Sections hold bytes of
// the test's own here, so that every page and map can be checked.
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/SecurityParams.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/FileSectionR32.h>
#include <QV/Db/PageHeader.h>
#include <QV/Db/R32FileHeader.h>
#include <QV/Db/R32FileRWManager.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/SysPageHeaderR32.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/DwgFixtures.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using qvtest::Bytes;
namespace Msg = QVDB::DbMessages;

std::uint32_t le32(const Bytes& bytes, size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

Bytes pattern(size_t size, unsigned seed) {
  Bytes out(size);
  std::uint32_t state = seed * 2654435761u + 1;
  for (auto& b : out) {
    state = state * 1103515245u + 12345u;
    // Runs of equal bytes and noise, so that the compressor has work.
    b = static_cast<std::uint8_t>((state >> 16) % 7 == 0 ? state >> 8 : (state >> 24) & 0x0F);
  }
  return out;
}

struct SectionBody {
  const wchar_t* name;
  size_t size;
};

// In the order the writer creates them; AppInfo is stored, not packed, in
// pages of 0x300 bytes, the objects take three pages of 0x7400.
const SectionBody kBodies[] = {
    {L"AcDb:SummaryInfo", 300},   {L"AcDb:AppInfo", 0x300 * 2 + 17}, {L"AcDb:AcDbObjects", 0x7400 * 2 + 100},
    {L"AcDb:Template", 4},        {L"AcDb:Handles", 0},               {L"AcDb:AuxHeader", 123},
    {L"AcDb:Classes", 64},        {L"AcDb:Header", 0x7400},
};

class R2004Write : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }
  QVDB::AcDbDwgVersion version() const { return QVDbDatabaseImpl::FileVersionFromString(GetParam()); }

  std::unique_ptr<R32FileRWManager> writer(QVDbDatabase& db) {
    out = std::make_unique<qvtest::VectorBuffer>(Bytes());
    outStream = std::make_unique<QVDbRWStream>(*out);
    QVDbDatabaseImpl::getImpl(&db)->setLastSavedAsVersion(version());
    auto manager = std::make_unique<R32FileRWManager>(outStream.get(), db, nullptr);
    manager->setDwgVersion(version());
    return manager;
  }

  // Writes the empty section and the bodies, then the maps and headers.
  Bytes writeFile(QVDbDatabase& db) {
    std::unique_ptr<R32FileRWManager> manager = writer(db);
    manager->Writeinitialize();
    manager->createSection(L"", nullptr)->Truncate();
    unsigned seed = 1;
    for (const SectionBody& body : kBodies) {
      QVDbFileSectionR32* section = manager->createSection(body.name, nullptr);
      const Bytes bytes = pattern(body.size, seed++);
      if (!bytes.empty())
        section->PutBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
      section->Truncate();
    }
    dataPages = static_cast<int>(manager->ii()->m_pageIndex.size());
    magic = manager->magic();
    EXPECT_EQ(manager->WriteMaps(), 0u);
    return out->bytes();
  }

  // The maps of the file, read by a fresh manager.
  R32FileRWManager& readMaps(const Bytes& bytes) {
    in = std::make_unique<qvtest::VectorBuffer>(bytes);
    inStream = std::make_unique<QVDbRWStream>(*in);
    QVDbDatabaseImpl::getImpl(&readDb)->setLastSavedAsVersion(version());
    reader = std::make_unique<R32FileRWManager>(inStream.get(), readDb, nullptr);
    reader->ReadMetaData();
    return *reader;
  }

  QVDbDatabase source{false, false};
  QVDbDatabase readDb{false, false};
  std::unique_ptr<qvtest::VectorBuffer> out;
  std::unique_ptr<QVDbRWStream> outStream;
  std::unique_ptr<qvtest::VectorBuffer> in;
  std::unique_ptr<QVDbRWStream> inStream;
  std::unique_ptr<R32FileRWManager> reader;
  int dataPages = 0;
  QVDB::BinaryData magic;
};

TEST_P(R2004Write, EverySectionReadsBackWithItsIdAndBytes) {
  const Bytes file = writeFile(source);
  R32FileRWManager& r = readMaps(file);
  QVDbIncrementalInfoR32* info = r.ii();

  const QVDbFileSectionR32* empty = info->section(QVDB::String(L""));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->m_sectionId, 0u);
  EXPECT_TRUE(empty->m_pages.empty());
  unsigned seed = 1;
  unsigned id = 1;
  for (const SectionBody& body : kBodies) {
    SCOPED_TRACE(Log::wconv(body.name));
    QVDbFileSectionR32* section = info->section(QVDB::String(body.name));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->m_sectionId, id++);
    ASSERT_EQ(r.LoadPagesData(body.name), 0u);
    QVDB::BinaryData bytes;
    ASSERT_EQ(r.GetSectionData(QVDB::String(body.name), bytes), 0u);
    EXPECT_EQ(Bytes(bytes.data(), bytes.data() + bytes.size()), pattern(body.size, seed++));
  }
  // The section map lists the standard order, not the order of the ids.
  const std::vector<QVDB::String>& names = info->m_sectionNames;
  auto at = [&names](const wchar_t* name) {
    return std::find(names.begin(), names.end(), QVDB::String(name)) - names.begin();
  };
  EXPECT_EQ(names.size(), std::size(kBodies) + 1);
  EXPECT_LT(at(L"AcDb:Classes"), at(L"AcDb:AuxHeader"));
  EXPECT_LT(at(L"AcDb:AuxHeader"), at(L"AcDb:Header"));
  EXPECT_EQ(at(L""), 0);
}

TEST_P(R2004Write, PageIdsSkipOneBeforeEachSystemPage) {
  const Bytes file = writeFile(source);
  R32FileRWManager& r = readMaps(file);
  QVDbIncrementalInfoR32* info = r.ii();
  const int n = dataPages;
  // Two of the first section's pages are stored, three of the objects.
  EXPECT_GE(n, 9);
  const QVDbR32FileHeader& header = info->m_header;
  EXPECT_EQ(static_cast<int>(info->m_pages.size()), n + 2);
  EXPECT_EQ(header.m_pageCount, n + 2);
  EXPECT_EQ(header.m_sectionMapId, n + 2);
  EXPECT_EQ(header.m_pageMapId, n + 4);
  EXPECT_EQ(header.m_lastPageId, n + 4);
  EXPECT_EQ(header.m_pageArraySize, n + 4);
  std::set<int> ids;
  for (const auto& item : info->m_pages)
    ids.insert(item->getPageId());
  for (int i = 1; i <= n; ++i)
    EXPECT_EQ(ids.count(i), 1u) << i;
  EXPECT_EQ(ids.count(n + 1), 0u);
  EXPECT_EQ(ids.count(n + 3), 0u);
  // The page map lists itself, last.
  EXPECT_EQ(info->m_pages.back()->getPageId(), n + 4);
  EXPECT_EQ(info->m_pages.back()->getPageOffset(), static_cast<std::uint64_t>(header.m_pageMapAddress));
  for (const auto& item : info->m_pages)
    EXPECT_EQ(item->getPageOffset() % 32, 0u) << item->getPageId();
  // A save makes no gaps and names no second header.
  EXPECT_EQ(header.m_gapCount, 0);
  EXPECT_EQ(header.m_gapArraySize, 0);
  EXPECT_EQ(header.m_secondHeaderAddress, 0);
}

TEST_P(R2004Write, SystemPagesCoverWhatTheyHoldAndFillWithTheMagicSequence) {
  const Bytes file = writeFile(source);
  R32FileRWManager& r = readMaps(file);
  QVDbIncrementalInfoR32* info = r.ii();
  const PagesMapItem* sectionMap = r.PageItem(info->m_header.m_sectionMapId);
  ASSERT_NE(sectionMap, nullptr);
  const std::uint32_t packed = info->m_sectionMapHeader.m_comprSize;
  // Header, packed body and the trailing cleared header, rounded up.
  EXPECT_EQ(sectionMap->getPageSize(), (packed + 40 + 31) / 32 * 32);
  const size_t trailer = sectionMap->getPageOffset() + SysPageHeaderR32::kSize + packed;
  EXPECT_EQ(le32(file, trailer), SysPageHeaderR32::kSectionMapType);
  EXPECT_EQ(le32(file, trailer + 4), 0u);
  EXPECT_EQ(le32(file, trailer + 8), 0u);
  EXPECT_EQ(le32(file, trailer + 12), SysPageHeaderR32::kCompressed);
  EXPECT_EQ(le32(file, trailer + 16), 0u);
  const auto pageMapAt = static_cast<size_t>(info->m_header.m_pageMapAddress);
  ASSERT_GE(pageMapAt, trailer + 20);
  for (size_t at = trailer + 20; at < pageMapAt; ++at)
    EXPECT_EQ(file[at], magic[static_cast<unsigned>(at - trailer - 20)]) << at;
  // The page map's registered size holds its 8-byte entries.
  const PagesMapItem* pageMap = r.PageItem(info->m_header.m_pageMapId);
  ASSERT_NE(pageMap, nullptr);
  EXPECT_EQ(pageMap->getPageSize(), (8 * (info->m_pages.size() - 1) + 48 + 31) / 32 * 32);
  EXPECT_EQ(info->m_pageMapHeader.m_decomprSize, 8 * info->m_pages.size());
  // The file ends with the page map.
  EXPECT_EQ(file.size(), pageMapAt + SysPageHeaderR32::kSize + info->m_pageMapHeader.m_comprSize);
  // Behind the header page: the rest of the magic sequence.
  for (size_t at = 0xEC; at < 0x100; ++at)
    EXPECT_EQ(file[at], magic[static_cast<unsigned>(at)]) << at;
}

TEST_P(R2004Write, FirstBytesCarryTheVersionAndTheDrawingsAddresses) {
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&source);
  impl->setDWGCODEPAGE(static_cast<QVDB::code_page_id>(30));
  impl->setPreviewOffset(0x1234);
  impl->setSummaryInfoAddress(0x2345);
  impl->setAppInfoAddress(0x3456);
  impl->setVbaProjectAddress(0);
  impl->setLastSavedAsMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(0x2A));
  const Bytes file = writeFile(source);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), GetParam());
  for (size_t at = 6; at < 0x0B; ++at)
    EXPECT_EQ(file[at], 0) << at;
  EXPECT_EQ(file[0x0B], 0x37);
  EXPECT_EQ(file[0x0C], 3);
  EXPECT_EQ(le32(file, 0x0D), 0x1234u);
  EXPECT_EQ(file[0x11], 0x21);
  EXPECT_EQ(file[0x12], 0x37);
  EXPECT_EQ(file[0x13], 0x1E);
  EXPECT_EQ(file[0x14], 0x00);
  EXPECT_EQ(le32(file, 0x18), 0u);
  EXPECT_EQ(le32(file, 0x20), 0x2345u);
  EXPECT_EQ(le32(file, 0x24), 0u);
  EXPECT_EQ(le32(file, 0x28), 0x80u);
  EXPECT_EQ(le32(file, 0x2C), 0x3456u);
  EXPECT_EQ(le32(file, 0x3C), 0x2Au);
  EXPECT_EQ(le32(file, 0x40), 0x37u);
  for (size_t at = 0x44; at < 0x80; ++at)
    EXPECT_EQ(file[at], 0) << at;

  // The reader takes them back.
  readMaps(file);
  QVDbDatabaseImpl* back = QVDbDatabaseImpl::getImpl(&readDb);
  EXPECT_EQ(back->previewOffset(), 0x1234u);
  EXPECT_EQ(back->summaryInfoAddress(), 0x2345u);
  EXPECT_EQ(static_cast<int>(readDb.getDWGCODEPAGE()), 30);
  EXPECT_EQ(back->securityParams().flags, 0u);
}

TEST_P(R2004Write, ProtectionTheWriterCannotAddIsRefusedBeforeAnySection) {
  struct Case {
    unsigned flags;
    const wchar_t* password;
  };
  for (const Case& c : {Case{0x1, L""}, Case{0x10, L""}, Case{0, L"secret"}}) {
    SCOPED_TRACE(c.flags);
    QVDbDatabase db(false, false);
    QVDB::SecurityParams& params = QVDbDatabaseImpl::getImpl(&db)->securityParams();
    params.flags = c.flags;
    params.password = QVDB::String(c.password);
    EXPECT_TRUE(R32FileRWManager::asksForProtection(db));
    std::unique_ptr<R32FileRWManager> manager = writer(db);
    manager->Writeinitialize();
    EXPECT_EQ(manager->WriteMetaData(), static_cast<std::uint32_t>(QVDB::eSecErrorWritingFile));
    EXPECT_EQ(out->bytes().size(), 0x100u);
    EXPECT_TRUE(manager->ii()->m_pageIndex.empty());
  }
  EXPECT_FALSE(R32FileRWManager::asksForProtection(source));
}

INSTANTIATE_TEST_SUITE_P(Versions, R2004Write, ::testing::Values("AC1018", "AC1024", "AC1027", "AC1032"));

// Saving through the database: versions, refusals and the manager's life.
class DatabaseSave : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    dir = std::filesystem::temp_directory_path() / ("qv_r2004_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::wstring path(const char* name) const { return (dir / name).wstring(); }
  static Bytes contents(const std::wstring& file) {
    std::ifstream s(std::filesystem::path(file), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(s), std::istreambuf_iterator<char>());
  }

  size_t filesInDir() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
  }

  std::filesystem::path dir;
  QVDbDatabase db{false, false};
};

TEST_F(DatabaseSave, VersionsWithoutAWriterAreRefused) {
  struct Case {
    int version;
    QVDB::ErrorStatus status;
  };
  // AC1500 and the 2007 layout are not written; 20 and codes without a
  // version text are no DWG version.
  for (const Case& c : {Case{20, QVDB::eInvalidDwgVersion}, Case{28, QVDB::eInvalidDwgVersion},
                        Case{34, QVDB::eInvalidDwgVersion}, Case{22, QVDB::eNotImplementedYet},
                        Case{26, QVDB::eNotImplementedYet}, Case{27, QVDB::eNotImplementedYet}}) {
    SCOPED_TRACE(c.version);
    // A refused save touches neither the file there nor the database's
    // versions, and leaves nothing beside the file.
    const std::wstring file = path("refused.dwg");
    {
      std::ofstream s(std::filesystem::path(file), std::ios::binary);
      s << "previous content";
    }
    const Bytes before = contents(file);
    QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
    const int savedAs = static_cast<int>(impl->lastSavedAsVersion());
    EXPECT_EQ(db.WriteFile(file.c_str(), 0, c.version), c.status);
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(filesInDir(), 1u);
    EXPECT_EQ(db.fileManager(), nullptr);
    EXPECT_EQ(static_cast<int>(impl->lastSavedAsVersion()), savedAs);
  }
}

TEST_F(DatabaseSave, ACompleteSaveReplacesTheFileThere) {
  const std::wstring file = path("replaced.dwg");
  {
    std::ofstream s(std::filesystem::path(file), std::ios::binary);
    s << "previous content";
  }
  std::filesystem::permissions(std::filesystem::path(file), std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_write |
                                                                std::filesystem::perms::group_read);
  ASSERT_EQ(db.WriteFile(file.c_str(), 0, 31), QVDB::eOk);
  const Bytes written = contents(file);
  ASSERT_GE(written.size(), 6u);
  EXPECT_EQ(std::string(written.begin(), written.begin() + 6), "AC1027");
  EXPECT_EQ(filesInDir(), 1u);
  EXPECT_EQ(std::filesystem::status(std::filesystem::path(file)).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_EQ(static_cast<int>(QVDbDatabaseImpl::getImpl(&db)->lastSavedAsVersion()), 31);
  const wchar_t* name = nullptr;
  ASSERT_EQ(db.getFilename(name), QVDB::eOk);
  EXPECT_EQ(std::wstring(name), file);

  QVDbDatabase back(false, false);
  EXPECT_EQ(back.ReadFile(file.c_str()), QVDB::eOk);
}

TEST_F(DatabaseSave, ASaveThatFailsInsideLeavesTheFileThereAsItWas) {
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, new QVDbDictionary), QVDB::eOk);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  const int savedAs = static_cast<int>(impl->lastSavedAsVersion());
  impl->dsRecordsSet().addDsRecord(kDsAcisRecord, id.handle(), 512, 40);
  const std::wstring file = path("kept.dwg");
  {
    std::ofstream s(std::filesystem::path(file), std::ios::binary);
    s << "previous content";
  }
  const Bytes before = contents(file);
  const std::wstring fresh = path("fresh.dwg");
  for (const std::wstring* target : {&file, &fresh}) {
    QVDB::ErrorStatus status = QVDB::eOk;
    ASSERT_NO_THROW(status = db.WriteFile(target->c_str(), 0, 33));
    EXPECT_NE(status, QVDB::eOk);
    EXPECT_EQ(contents(file), before);
    // No partial file, neither at the target nor beside it.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(fresh)));
    EXPECT_EQ(filesInDir(), 1u);
    EXPECT_EQ(static_cast<int>(impl->lastSavedAsVersion()), savedAs);
  }
}

// A proxy record names its original class by number: a class the drawing
// does not list yet is listed before the record is written, not after.
TEST_F(DatabaseSave, AProxysUnlistedClassIsNamedInItsRecord) {
  // Outlives the drawing, whose proxy keeps pointing at it.
  static QVProxyClass* const cls = [] {
    auto* made = new QVProxyClass;
    made->setName(L"QvNotListedYet");
    made->setDxfName(L"QVNOTLISTEDYET");
    return made;
  }();
  QVDbObjectId id;
  auto* proxy = new QVDbProxyObject;
  ASSERT_EQ(db.addAcDbObject(id, proxy), QVDB::eOk);
  QVProxyStuff* stuff = QVDbObjectImpl::getImpl(proxy)->getProxyStuff();
  ASSERT_NE(stuff, nullptr);
  stuff->setOriginalClass(cls);
  const std::wstring file = path("proxy.dwg");
  ASSERT_EQ(db.WriteFile(file.c_str(), 0, 33), QVDB::eOk);

  QVDbDatabase back(false, false);
  ASSERT_EQ(back.ReadFile(file.c_str()), QVDB::eOk);
  QVDbObjectId readId;
  ASSERT_EQ(back.getAcDbObjectId(readId, false, id.handle()), QVDB::eOk);
  auto* read = dynamic_cast<QVDbProxyObject*>(readId.openObject());
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->originalClassName(), L"QvNotListedYet");
}

TEST_F(DatabaseSave, ProtectionAskedForLeavesTheFileAsItWas) {
  const std::wstring file = path("kept.dwg");
  {
    std::ofstream s(std::filesystem::path(file), std::ios::binary);
    s << "previous content";
  }
  const Bytes before = contents(file);
  QVDB::SecurityParams& params = QVDbDatabaseImpl::getImpl(&db)->securityParams();

  params.flags = 0x1;
  EXPECT_EQ(db.saveAs(file.c_str(), nullptr), QVDB::eSecErrorWritingFile);
  params.flags = 0;
  EXPECT_EQ(db.WriteFile(file.c_str(), 0, 33, L"secret"), QVDB::eSecErrorWritingFile);
  QVDB::SecurityParams asked;
  asked.password = QVDB::String(L"secret");
  EXPECT_EQ(db.saveAs(file.c_str(), false, static_cast<QVDB::AcDbDwgVersion>(33), &asked),
            QVDB::eSecErrorWritingFile);
  EXPECT_EQ(contents(file), before);
  EXPECT_EQ(db.fileManager(), nullptr);
}

TEST_F(DatabaseSave, ASaveThatFailsInsideLeavesNoManagerBehind) {
  // A data-storage record that lies only in a file cannot be written yet.
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, new QVDbDictionary), QVDB::eOk);
  QVDbDatabaseImpl::getImpl(&db)->dsRecordsSet().addDsRecord(kDsAcisRecord, id.handle(), 512, 40);
  const std::wstring file = path("thrown.dwg");
  QVDB::ErrorStatus status = QVDB::eOk;
  ASSERT_NO_THROW(status = db.WriteFile(file.c_str(), 0, 33));
  EXPECT_NE(status, QVDB::eOk);
  EXPECT_EQ(db.fileManager(), nullptr);
}

// A save ends in a status, never in an exception; the cause is logged.
TEST_F(DatabaseSave, AnOutputThatCannotBeCreatedIsAStatusWithTheCauseLogged) {
  const std::wstring file = path("missing/folder/out.dwg");
  qvtest::clearLoggedLines();
  QVDB::ErrorStatus status = QVDB::eOk;
  ASSERT_NO_THROW(status = db.WriteFile(file.c_str(), 0, 33));
  EXPECT_EQ(status, QVDB::eFileAccessErr);
  EXPECT_TRUE(qvtest::logged("core", Msg::kCantCreateOutputFile));
}

// A new drawing with header variables, objects, a class of its own and
// data-storage records, saved in every version the
// writer writes and read back.
class NewDrawingSave : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    dir = std::filesystem::temp_directory_path() / ("qv_r2004_new_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  int version() const { return QVDbDatabaseImpl::FileVersionFromString(GetParam()); }

  // Objects, header variables and, when asked, data-storage records.
  void fill(QVDbDatabase& db, bool withRecords) {
    QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
    impl->setLUNITS(4);
    db.setMeasurement(QVDB::kMetric);
    QVDbObjectId id;
    auto* dictionary = new QVDbDictionary;
    ASSERT_EQ(db.addAcDbObject(id, dictionary), QVDB::eOk);
    dictionaryHandle = static_cast<std::uint64_t>(id.handle());
    dictionary->setAt(L"first", new QVDbXrecord);
    auto* inner = new QVDbDictionary;
    const QVDbObjectId innerId = dictionary->setAt(L"second", inner);
    customHandle = static_cast<std::uint64_t>(innerId.handle());
    inner->setAt(L"third", new QVDbXrecord);
    // The test class has no constructor, so its records would not read
    // back: it stands in the class list only.
    impl->qvDbAppendClass(&db, qvtest::TestObject::desc(), false);
    // Below the handles in use: the save must not keep it so.
    impl->setHANDSEED(QVDbHandle(2));
    if (withRecords) {
      QVDataStorage::QvDsRecordsSet& records = impl->dsRecordsSet();
      records.addDsRecord(kDsAcisRecord, QVDbHandle(customHandle), acis());
      records.addDsRecord(kDsThumbnailRecord, QVDbHandle(dictionaryHandle), thumbnail());
    }
  }
  static QVDB::BinaryData bytes(const Bytes& from) {
    QVDB::BinaryData out;
    out.resize(static_cast<unsigned>(from.size()));
    std::copy(from.begin(), from.end(), out.data());
    return out;
  }
  static QVDB::BinaryData acis() { return bytes(pattern(70000, 11)); }
  static QVDB::BinaryData thumbnail() { return bytes(pattern(900, 12)); }
  static Bytes record(QVDbDatabase& db, QvDsRecordType type, std::uint64_t handle) {
    std::shared_ptr<QVDbRWStream> stream =
        QVDbDatabaseImpl::getImpl(&db)->dsRecordsSet().extractDsAcisData(type, QVDbHandle(handle));
    if (!stream)
      return Bytes();
    Bytes out(static_cast<size_t>(stream->GetSize()));
    stream->Seek(0, QVDB::kSeekFromStart);
    if (!out.empty())
      stream->GetBytes(out.data(), static_cast<unsigned>(out.size()));
    return out;
  }
  static std::map<std::uint64_t, std::vector<std::string>> forms(QVDbDatabase& db) {
    std::map<std::uint64_t, std::vector<std::string>> out;
    for (const SimpleStub& entry : QVDbDatabaseImpl::getImpl(&db)->fileManager()->objectMap()) {
      QVDbObjectId id;
      if (db.getAcDbObjectId(id, false, QVDbHandle(entry.m_handle), 0) != QVDB::eOk)
        continue;
      auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
      if (object == nullptr)
        continue;
      qvtest::RecordingXmlFiler filer;
      object->WriteXmlDump(filer);
      std::vector<std::string> lines = filer.lines();
      // Bit 0x200 of the flags marks an object made in memory: state of
      // the session, not of the drawing.
      lines.erase(std::remove_if(lines.begin(), lines.end(),
                                 [](const std::string& line) { return line.find(" objectFlags=") != std::string::npos; }),
                  lines.end());
      lines.insert(lines.begin(), Log::wconv(object->isA()->name().c_str()));
      out[entry.m_handle] = lines;
    }
    return out;
  }
  static std::map<std::uint64_t, std::vector<std::string>> formsOfHandles(QVDbDatabase& db,
                                                                           const std::vector<std::uint64_t>& handles) {
    std::map<std::uint64_t, std::vector<std::string>> out;
    for (std::uint64_t handle : handles) {
      QVDbObjectId id;
      if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk)
        continue;
      auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
      if (object == nullptr)
        continue;
      qvtest::RecordingXmlFiler filer;
      object->WriteXmlDump(filer);
      std::vector<std::string> lines = filer.lines();
      // Bit 0x200 of the flags marks an object made in memory: state of
      // the session, not of the drawing.
      lines.erase(std::remove_if(lines.begin(), lines.end(),
                                 [](const std::string& line) { return line.find(" objectFlags=") != std::string::npos; }),
                  lines.end());
      lines.insert(lines.begin(), Log::wconv(object->isA()->name().c_str()));
      out[handle] = lines;
    }
    return out;
  }

  std::filesystem::path dir;
  std::uint64_t dictionaryHandle = 0;
  std::uint64_t customHandle = 0;
};

TEST_P(NewDrawingSave, ReadsBackWithTheSameContent) {
  QVDbDatabase db(false, false);
  fill(db, true);
  const std::uint64_t next = static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&db)->getNextAvailableHandle());
  std::vector<std::uint64_t> handles;
  for (std::uint64_t h = 1; h < next; ++h)
    handles.push_back(h);
  const auto before = formsOfHandles(db, handles);
  ASSERT_GE(before.size(), 4u);

  const std::filesystem::path file = dir / "new.dwg";
  ASSERT_EQ(db.WriteFile(file.wstring().c_str(), 0, version()), QVDB::eOk);
  // The saved drawing's own seed moves up with the file's.
  EXPECT_EQ(static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&db)->handseed()), next);
  const wchar_t* name = nullptr;
  ASSERT_EQ(db.getFilename(name), QVDB::eOk);
  EXPECT_EQ(std::wstring(name), file.wstring());

  QVDbDatabase copy(false, false);
  ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
  QVDbDatabaseImpl* back = QVDbDatabaseImpl::getImpl(&copy);
  EXPECT_EQ(static_cast<int>(back->lastSavedAsVersion()), version());
  EXPECT_EQ(copy.lunits(), 4);
  EXPECT_EQ(copy.getMEASUREMENT(), QVDB::kMetric);
  EXPECT_GE(static_cast<std::uint64_t>(back->handseed()), next);
  EXPECT_TRUE(back->hasClass(qvtest::TestObject::desc()->name()));
  EXPECT_EQ(formsOfHandles(copy, handles), before);
  EXPECT_EQ(forms(copy), before);
  // The data-storage section is written in every version; files before
  // AC1027 have their records read by nobody.
  auto* reader = dynamic_cast<R32FileRWManager*>(back->fileManager());
  ASSERT_NE(reader, nullptr);
  EXPECT_NE(reader->ii()->section(QVDB::String(L"AcDb:AcDsPrototype_1b")), nullptr);
  if (version() > 30) {
    EXPECT_EQ(record(copy, kDsAcisRecord, customHandle), record(db, kDsAcisRecord, customHandle));
    EXPECT_EQ(record(copy, kDsThumbnailRecord, dictionaryHandle), record(db, kDsThumbnailRecord, dictionaryHandle));
    EXPECT_EQ(record(copy, kDsAcisRecord, customHandle).size(), 70000u);
  } else {
    EXPECT_TRUE(back->dsRecordsSet().empty());
  }

  // The header variables read back write the same header data again.
  const QVDB::BinaryData header = back->fileManager()->headerData();
  const std::filesystem::path again = dir / "again.dwg";
  ASSERT_EQ(copy.WriteFile(again.wstring().c_str(), 0, version()), QVDB::eOk);
  QVDbDatabase third(false, false);
  ASSERT_EQ(third.ReadFile(again.wstring().c_str()), QVDB::eOk);
  const QVDB::BinaryData headerAgain = QVDbDatabaseImpl::getImpl(&third)->fileManager()->headerData();
  EXPECT_EQ(Bytes(headerAgain.data(), headerAgain.data() + headerAgain.size()),
            Bytes(header.data(), header.data() + header.size()));
}

INSTANTIATE_TEST_SUITE_P(Versions, NewDrawingSave, ::testing::Values("AC1018", "AC1024", "AC1027", "AC1032"));

TEST(NewDrawingLayout, SectionsOfAnAC1032FileInTheirOrder) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, false);
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, new QVDbDictionary), QVDB::eOk);
  qvtest::VectorBuffer out{Bytes()};
  QVDbRWStream stream(out);
  QVDbDatabaseImpl::getImpl(&db)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(33));
  {
    R32FileRWManager writer(&stream, db, nullptr);
    writer.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(33));
    ASSERT_EQ(writer.Write(), 0u);
  }
  qvtest::VectorBuffer in(out.bytes());
  QVDbRWStream inStream(in);
  QVDbDatabase copy(false, false);
  QVDbDatabaseImpl::getImpl(&copy)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(33));
  R32FileRWManager reader(&inStream, copy, nullptr);
  ASSERT_EQ(reader.Read(), 0u);
  const wchar_t* const order[] = {L"",
                                  L"AcDb:SummaryInfo",
                                  L"AcDb:Preview",
                                  L"AcDb:AppInfo",
                                  L"AcDb:RevHistory",
                                  L"AcDb:AcDbObjects",
                                  L"AcDb:ObjFreeSpace",
                                  L"AcDb:Template",
                                  L"AcDb:Handles",
                                  L"AcDb:AuxHeader",
                                  L"AcDb:Classes",
                                  L"AcDb:Header"};
  QVDbIncrementalInfoR32* info = reader.ii();
  EXPECT_EQ(info->m_sectionNames.size(), std::size(order));
  for (unsigned i = 0; i < std::size(order); ++i) {
    const QVDbFileSectionR32* section = info->section(QVDB::String(order[i]));
    ASSERT_NE(section, nullptr) << Log::wconv(order[i]);
    EXPECT_EQ(section->m_sectionId, i) << Log::wconv(order[i]);
  }
  EXPECT_TRUE(info->section(QVDB::String(L""))->m_pages.empty());
  // Pages lie in the order the sections were written.
  std::uint64_t last = 0;
  for (unsigned i = 1; i < std::size(order); ++i)
    for (const auto& page : info->section(QVDB::String(order[i]))->m_pages) {
      const PagesMapItem* item = reader.PageItem(page.m_pageId);
      ASSERT_NE(item, nullptr);
      EXPECT_GT(item->getPageOffset(), last) << Log::wconv(order[i]);
      last = item->getPageOffset();
    }
  const std::vector<QVDB::String>& names = info->m_sectionNames;
  const auto classes = std::find(names.begin(), names.end(), QVDB::String(L"AcDb:Classes"));
  const auto aux = std::find(names.begin(), names.end(), QVDB::String(L"AcDb:AuxHeader"));
  EXPECT_LT(classes, aux);
  EXPECT_EQ(info->section(QVDB::String(L"AcDb:AcDsPrototype_1b")), nullptr);
  EXPECT_EQ(info->section(QVDB::String(L"AcDb:VBAProject")), nullptr);
}

}  // namespace
