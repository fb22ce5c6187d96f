// Loading the drawing of an external-reference block through
// QVDbDatabase::loadXref: the refusals, the lookup (which never finds
// devices, pipes or folders), the read status reported, a drawing that does
// not read dropped, and the host services' working database as it was on
// every path.
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableIterator.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHostApplicationServices.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "support/BlockDrawing.h"
#include "support/TestObjects.h"

#include <QvTestData.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using qvtest::BlockDrawing;

// Blocks marked as external references are put into a host drawing, loadXref is called on them,
// and the status, the record's xrefDatabase() and the working database are checked. The working
// database is normally a third drawing, neither host nor loaded one, so a load that switched it
// and did not switch it back would show. The host services pointer is state of the whole process,
// so both fixtures install their own in SetUp and put the earlier one back in TearDown. The first
// fixture writes its input files to a temporary folder; the parameterised one takes shared
// drawings, first as the drawing referred to, then as the one that refers.
QVDbBlockTableRecordImpl* implOf(QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

// Own host services installed, with a working database of their own that
// every load must leave in place; the process's services come back after.
class LoadXref : public ::testing::Test {
 protected:
  // The members `working` and `host` are constructed before this runs, so only what follows here
  // sees the new services. The drawing `referred` is a local that is gone when SetUp ends: later
  // loads can get its content only from the saved file.
  void SetUp() override {
    qvtest::registerObjectClasses();
    m_previous = qvdbHostApplicationServices();
    qvdbSetHostApplicationServices(&services);
    services.setWorkingDatabase(&working.db);
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Tests within one process reuse the name, which works because TearDown removes the folder.
    dir = std::filesystem::temp_directory_path() / ("qv_load_xref_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    BlockDrawing referred;
    referred.addBlock(L"PART");
    referredFile = dir / "referred.dwg";
    ASSERT_EQ(referred.db.saveAs(referredFile.wstring().c_str(), nullptr), QVDB::eOk);
    // Only the name is set; no host.dwg is written. The cases that look beside the host need it,
    // because it makes `dir` the host's folder.
    QVDbDatabaseImpl::getImpl(&host.db)->setFileName((dir / "host.dwg").wstring().c_str());
  }
  // The fixture's members are destroyed after TearDown, so the global pointer has to leave
  // `services` here or it would dangle into the next test.
  void TearDown() override {
    std::filesystem::remove_all(dir);
    qvdbSetHostApplicationServices(m_previous);
  }

  // An external-reference block of the host with the path `path`.
  QVDbBlockTableRecord* xref(const std::wstring& path) {
    // The counter is raised before use, giving XREF1, XREF2 and so on, so a test can loop over
    // cases in one host without two blocks sharing a name.
    QVDbBlockTableRecord* record = host.block(host.addBlock((L"XREF" + std::to_wstring(++m_blocks)).c_str()));
    implOf(record)->setXRef(true);
    implOf(record)->fileDependency().setFileName(path.c_str(), &host.db, false);
    return record;
  }

  void expectWorkingDatabaseKept() { EXPECT_EQ(services.workingDatabase(), &working.db); }

  QVDbHostApplicationServices services;
  BlockDrawing working;
  BlockDrawing host;
  std::filesystem::path dir;
  std::filesystem::path referredFile;

 private:
  QVDbHostApplicationServices* m_previous = nullptr;
  int m_blocks = 0;
};

// A block table that cannot be opened counts as not having the block, so a caller expecting true
// fails in that case too.
bool hasBlock(QVDbDatabase* database, const wchar_t* name) {
  QVDbBlockTable* table = nullptr;
  if (database->getBlockTable(table, QVDB::kForRead) != QVDB::eOk || table == nullptr)
    return false;
  return table->has(name);
}

// PART is added only to the referred drawing, so finding it in the loaded database shows that the
// content came from that file and not from the host.
TEST_F(LoadXref, TheDrawingIsReadIntoADatabaseOfTheRecord) {
  const struct {
    const char* name;
    std::wstring path;
  } cases[] = {
      {"an absolute path", referredFile.wstring()},
      // Beside the host's file, with ".dwg" added.
      {"a name beside the host", L"referred"},
      {"the last component beside the host", L"/somewhere/else/referred.dwg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbBlockTableRecord* record = xref(c.path);
    EXPECT_EQ(host.db.loadXref(record, false), QVDB::eOk);
    QVDbDatabase* loaded = record->xrefDatabase();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, &host.db);
    // The mark belongs on the loaded database alone. Were it set on the host as well, the host's
    // own overlays would stop loading without force, as OverlaysDoNotNestUnlessForced shows.
    EXPECT_TRUE(QVDbDatabaseImpl::getImpl(loaded)->isLoadedAsXref());
    EXPECT_FALSE(QVDbDatabaseImpl::getImpl(&host.db)->isLoadedAsXref());
    EXPECT_TRUE(hasBlock(loaded, L"PART"));
    expectWorkingDatabaseKept();
    // Loaded once: the second call is refused and keeps the drawing.
    EXPECT_EQ(host.db.loadXref(record, true), QVDB::eInvalidContext);
    // The same pointer shows that the refused call, though made with force, neither dropped nor
    // replaced the first database.
    EXPECT_EQ(record->xrefDatabase(), loaded);
    expectWorkingDatabaseKept();
  }
}

TEST_F(LoadXref, TheWorkingDatabaseIsTheOneThatWasBefore) {
  const struct {
    const char* name;
    QVDbDatabase* working;
  } cases[] = {
      {"none", nullptr},
      {"the host", &host.db},
      {"another drawing", &working.db},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This replaces the database set in SetUp, so the check below compares with c.working and not
    // through expectWorkingDatabaseKept(). With null, the load must leave null behind, not the
    // host or the database it has just read.
    services.setWorkingDatabase(c.working);
    QVDbBlockTableRecord* record = xref(referredFile.wstring());
    ASSERT_EQ(host.db.loadXref(record), QVDB::eOk);
    EXPECT_EQ(services.workingDatabase(), c.working);
  }
}

TEST_F(LoadXref, WhatIsNoDrawingFileIsNeverOpened) {
  const std::filesystem::path fifo = dir / "pipe.dwg";
  // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
  // loader that opened it would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directories(dir / "folder.dwg");
  std::filesystem::create_directories(dir / "sub");
  // The link itself is neither a device nor a folder, so the lookup has to judge its target.
  // Reading /dev/zero would never reach an end.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.dwg");
  const struct {
    const char* name;
    std::wstring path;
  } cases[] = {
      {"a missing file", (dir / "gone.dwg").wstring()},
      {"an empty path", L""},
      {"a pipe", fifo.wstring()},
      {"a pipe by its name beside the host", L"pipe"},
      {"a folder", (dir / "folder.dwg").wstring()},
      {"a folder beside the host", L"sub"},
      {"a device", L"/dev/zero"},
      {"a link to a device", (dir / "zero.dwg").wstring()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbBlockTableRecord* record = xref(c.path);
    EXPECT_EQ(host.db.loadXref(record, false), QVDB::eFileNotFound);
    EXPECT_EQ(record->xrefDatabase(), nullptr);
    expectWorkingDatabaseKept();
  }
}

TEST_F(LoadXref, ADrawingThatDoesNotReadIsDropped) {
  // Each file exists, so its status comes from reading and not from the lookup. The first has no
  // version mark, the next two have one that is not accepted, and the DXF text stops after the
  // group code 2, before the section's name.
  const struct {
    const char* file;
    std::string content;
    QVDB::ErrorStatus status;
  } cases[] = {
      {"notes.dwg", "not a drawing", QVDB::eUnsupportedFileFormat},
      {"old.dwg", "AC1009 and more bytes of an R12 drawing", QVDB::eInvalidDwgVersion},
      {"unknown.dwg", "AC9999 and more bytes", QVDB::eInvalidDwgVersion},
      {"broken.dxf", "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1032\n  0\nENDSEC\n  0\nSECTION\n  2\n",
       QVDB::eBadDxfFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path file = dir / c.file;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadXref opens it.
    std::ofstream(file, std::ios::binary) << c.content;
    QVDbBlockTableRecord* record = xref(file.wstring());
    EXPECT_EQ(host.db.loadXref(record, false), c.status);
    EXPECT_EQ(record->xrefDatabase(), nullptr);
    expectWorkingDatabaseKept();
  }
}

TEST_F(LoadXref, ADamagedDrawingLeavesNoDatabase) {
  // A DWG cut short: the reader gives up by an exception or a status, and
  // either way nothing is kept.
  std::ifstream whole(referredFile, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as the declaration
  // of a function.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  // With more than 0x200 bytes, half the size is at least 0x100. Every length below is then
  // shorter than the file, and no write runs past the buffer.
  ASSERT_GT(bytes.size(), 0x200u);
  // The cuts run from 6 bytes, just the length of a mark such as AC1032, to a file that lacks only
  // its last byte.
  const size_t lengths[] = {6, 0x20, 0x100, bytes.size() / 2, bytes.size() - 1};
  for (size_t length : lengths) {
    SCOPED_TRACE(length);
    const std::filesystem::path file = dir / ("cut" + std::to_string(length) + ".dwg");
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(length));
    QVDbBlockTableRecord* record = xref(file.wstring());
    bool threw = false;
    QVDB::ErrorStatus status = QVDB::eOk;
    // Catching the exception here lets the checks after it run, so the working database is also
    // compared when the reader throws.
    try {
      status = host.db.loadXref(record, false);
    } catch (const std::exception&) {
      threw = true;
    }
    EXPECT_TRUE(threw || status != QVDB::eOk) << "a cut drawing read as whole";
    // eDwgNeedsRecovery is the one failure status after which a database may stay on the record,
    // so the pointer is not checked then.
    if (threw || status != QVDB::eDwgNeedsRecovery) {
      EXPECT_EQ(record->xrefDatabase(), nullptr);
    }
    expectWorkingDatabaseKept();
  }
}

TEST_F(LoadXref, RefusalsLoadNothing) {
  EXPECT_EQ(host.db.loadXref(nullptr, false), QVDB::eNullObjectPointer);
  expectWorkingDatabaseKept();

  // Without host services nothing is looked up.
  QVDbBlockTableRecord* record = xref(referredFile.wstring());
  qvdbSetHostApplicationServices(nullptr);
  // EXPECT lets the test go on after a failure, so the services are installed again before the
  // checks that follow.
  EXPECT_EQ(host.db.loadXref(record, true), QVDB::eNotInitializedYet);
  qvdbSetHostApplicationServices(&services);
  EXPECT_EQ(record->xrefDatabase(), nullptr);
  expectWorkingDatabaseKept();
}

TEST_F(LoadXref, OverlaysDoNotNestUnlessForced) {
  QVDbBlockTableRecord* overlay = xref(referredFile.wstring());
  implOf(overlay)->setOverlaid(true);
  // A host that is no external reference itself loads its overlays.
  EXPECT_EQ(host.db.loadXref(overlay, false), QVDB::eOk);
  EXPECT_NE(overlay->xrefDatabase(), nullptr);

  // Setting the mark by hand makes the host stand for a drawing that was itself loaded as a
  // reference, which is when the overlay rule applies.
  QVDbDatabaseImpl::getImpl(&host.db)->setLoadedAsXref(true);
  const struct {
    bool overlaid;
    bool force;
    bool loaded;
  } cases[] = {
      {true, false, false},
      {true, true, true},
      {false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.overlaid ? "overlay" : "attachment") + (c.force ? ", forced" : ""));
    QVDbBlockTableRecord* record = xref(referredFile.wstring());
    implOf(record)->setOverlaid(c.overlaid);
    // A skipped overlay is not an error: with overlaid true and force false the status is still
    // eOk, and only the null xrefDatabase() tells that nothing was loaded.
    EXPECT_EQ(host.db.loadXref(record, c.force), QVDB::eOk);
    EXPECT_EQ(record->xrefDatabase() != nullptr, c.loaded);
    expectWorkingDatabaseKept();
  }
}

// Shared drawings loaded as the drawing of a reference.
std::vector<qvtest::Drawing> referredDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    return d.path == "examples/xref/sphere.dxf" || d.path == "docs/graphics/dim_linear_tutorial.dwg";
  });
}

// Shared drawings that refer to drawings of their own (not shared).
std::vector<qvtest::Drawing> referringDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return d.path == "test/test-data/2013/gh44-error.dwg"; });
}

class LoadXrefDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    m_previous = qvdbHostApplicationServices();
    qvdbSetHostApplicationServices(&services);
    services.setWorkingDatabase(&working.db);
  }
  void TearDown() override { qvdbSetHostApplicationServices(m_previous); }

  QVDbHostApplicationServices services;
  BlockDrawing working;

 private:
  QVDbHostApplicationServices* m_previous = nullptr;
};

// Parameters are bound to a suite by its class, so the two lists of drawings need a class each,
// though both share the fixture unchanged.
class LoadXrefReferred : public LoadXrefDrawings {};
class LoadXrefReferring : public LoadXrefDrawings {};

TEST_P(LoadXrefReferred, ASharedDrawingLoadsAsAReference) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
  BlockDrawing host;
  QVDbBlockTableRecord* record = host.block(host.addBlock(L"SHARED"));
  QVDbBlockTableRecordImpl::getImpl(record)->setXRef(true);
  const std::filesystem::path path = drawing.fullPath();
  QVDbBlockTableRecordImpl::getImpl(record)->fileDependency().setFileName(path.wstring().c_str(), &host.db, false);
  const QVDB::ErrorStatus status = host.db.loadXref(record, false);
  // A drawing read with eDwgNeedsRecovery still counts as loaded, so the database must be there
  // for either status.
  EXPECT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
  ASSERT_NE(record->xrefDatabase(), nullptr);
  EXPECT_TRUE(hasBlock(record->xrefDatabase(), L"*Model_Space"));
  EXPECT_EQ(services.workingDatabase(), &working.db);
}

TEST_P(LoadXrefReferring, TheReferencesOfASharedDrawingAreLookedUp) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
  QVDbDatabase host(false, false);
  const std::filesystem::path path = drawing.fullPath();
  const QVDB::ErrorStatus read = host.ReadFile(path.wstring().c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  QVDbBlockTable* table = nullptr;
  ASSERT_EQ(host.getBlockTable(table, QVDB::kForRead), QVDB::eOk);
  QVDbBlockTableIterator* raw = nullptr;
  ASSERT_EQ(table->newIterator(raw), QVDB::eOk);
  // newIterator hands back a raw pointer, and the unique_ptr deletes it on every way out of the
  // test, a failed assertion included.
  std::unique_ptr<QVDbBlockTableIterator> it(raw);
  int references = 0;
  for (; !it->done(); it->step()) {
    QVDbBlockTableRecord* record = nullptr;
    if (it->getRecord(record, QVDB::kForRead) != QVDB::eOk || record == nullptr ||
        !record->isFromExternalReference())
      continue;
    ++references;
    QVDB::String target;
    record->pathName(target);
    SCOPED_TRACE(target.ToUtf8().c_str());
    // The files these drawings name are not among the shared ones.
    EXPECT_EQ(host.loadXref(record, false), QVDB::eFileNotFound);
    EXPECT_EQ(record->xrefDatabase(), nullptr);
    EXPECT_EQ(services.workingDatabase(), &working.db);
  }
  // Without this count, a drawing in which no block was recognised as a reference would pass with
  // nothing checked.
  EXPECT_GT(references, 0);
}

// The lists are built while the tests are registered, before any SetUp has run, so the functions
// that make them cannot count on the object classes or the fixture's services.
INSTANTIATE_TEST_SUITE_P(Shared, LoadXrefReferred, ::testing::ValuesIn(referredDrawings()), qvtest::DrawingName());
INSTANTIATE_TEST_SUITE_P(Shared, LoadXrefReferring, ::testing::ValuesIn(referringDrawings()), qvtest::DrawingName());

}  // namespace
