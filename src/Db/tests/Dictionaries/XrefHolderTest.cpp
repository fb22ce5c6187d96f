// Loading the drawing of an external-reference block: refusals, the two
// lookups, the drawing attached and told of its host, a file that cannot be
// read, the dump of a host that has one, and what is not implemented.
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbXrefHolderImpl.h"
#include "support/BlockDrawing.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

using qvtest::BlockDrawing;

// The tests set and read their marks (unloaded, file not found, the file dependency) on this
// implementation object, and use the public record for what a caller sees.
QVDbBlockTableRecordImpl* implOf(QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

// Each test gets a host drawing and a folder of its own, with one loadable file in it. The tests
// add the external-reference blocks themselves, so that each decides what name and path the lookup
// is given.
class XrefHolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder. Within
    // one process the tests follow one another, and TearDown empties the place for the next.
    dir = std::filesystem::temp_directory_path() / ("qv_xref_holder_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The drawing referred to: a saved drawing of its own.
    BlockDrawing referred;
    referredFile = dir / "referred.dwg";
    // A fatal failure here makes gtest skip the test body, so no test goes on without its file.
    ASSERT_EQ(referred.db.saveAs(referredFile.wstring().c_str(), nullptr), QVDB::eOk);
    // No host.dwg is written. The name alone gives the host a folder, and relative paths and bare
    // block names are looked up there.
    QVDbDatabaseImpl::getImpl(&drawing.db)->setFileName((dir / "host.dwg").wstring().c_str());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // An external-reference block named `name` with the path `path`.
  QVDbBlockTableRecord* xref(const std::wstring& name, const std::wstring& path) {
    // Nothing is loaded here. The block only becomes an external reference that knows its path,
    // and an empty path leaves the lookup with the block's name.
    QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(name.c_str()));
    implOf(record)->setXRef(true);
    implOf(record)->fileDependency().setFileName(path.c_str(), &drawing.db, false);
    return record;
  }

  BlockDrawing drawing;
  std::filesystem::path dir;
  std::filesystem::path referredFile;
};

TEST_F(XrefHolder, TheDrawingIsLoadedAndToldOfItsHost) {
  QVDbBlockTableRecord* record = xref(referredFile.wstring(), L"");
  // Both marks are set beforehand so that finding them clear afterwards proves that load() cleared
  // them. The load goes through although they are set, so together they do not hold it back.
  implOf(record)->setUnloaded(true);
  implOf(record)->setFlag(QVDbBlockTableRecordImpl::kXrefFileNotFound, true);
  ASSERT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eOk);
  QVDbDatabase* loaded = record->xrefDatabase();
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(implOf(record)->isUnloaded());
  EXPECT_FALSE(implOf(record)->flag(QVDbBlockTableRecordImpl::kXrefFileNotFound));
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(loaded);
  // The loaded drawing points back to its host in two ways, by database and by the block that
  // refers to it. A change that sets only one of them fails here.
  EXPECT_EQ(impl->xrefHostDatabase(), &drawing.db);
  EXPECT_EQ(impl->xrefHostBlockId(), record->objectId());
  EXPECT_TRUE(impl->isLoadedAsXref());
  EXPECT_TRUE(impl->isInitialized());
  // Loaded once: a second call keeps the drawing.
  ASSERT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eOk);
  // The address is compared and not the content: a fresh copy of the same file would look alike,
  // but would leave a caller's earlier pointer behind.
  EXPECT_EQ(record->xrefDatabase(), loaded);
}

TEST_F(XrefHolder, DrawingTheBlockLoadsTheFileBesideTheHostAndDrawsItsModelSpace) {
  // A drawing beside the host with one line in its model space.
  {
    // The scope ends before the block is drawn, so the line found later must come from the file
    // and not from this drawing.
    BlockDrawing withLine;
    auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(10, 5, 0));
    withLine.append(withLine.modelSpace, line);
    ASSERT_EQ(withLine.db.saveAs((dir / "site.dwg").wstring().c_str(), nullptr), QVDB::eOk);
  }
  QVDbBlockTableRecord* record = xref(L"site", L"site.dwg");
  qvtest::Recorder recorder(&drawing.db);
  // The test never calls load(): drawing the block is what brings the file in. The path is
  // relative, so it also depends on the host's folder set in SetUp.
  record->worldDraw(&recorder.world());
  QVDbDatabase* loaded = record->xrefDatabase();
  ASSERT_NE(loaded, nullptr);
  // The one entity of the file's model space is handed on to be drawn.
  ASSERT_EQ(recorder.primitives().size(), 1u);
  EXPECT_EQ(recorder.primitives()[0].kind, "draw");
  auto* modelSpace = loaded->getModelSpaceId().openObject<QVDbBlockTableRecord>();
  ASSERT_NE(modelSpace, nullptr);
  QVDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(modelSpace->newIterator(raw), QVDB::eOk);
  // newIterator() hands out a raw pointer that the caller has to delete. Taking it over at once
  // frees it even when a fatal check below leaves the test early.
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  ASSERT_FALSE(it->done());
  QVDbEntity* entity = nullptr;
  ASSERT_EQ(it->getEntity(entity), QVDB::eOk);
  // The cast gives null for any other kind of entity, and the end point then tells that it is the
  // line saved above.
  auto* line = dynamic_cast<QVDbLine*>(entity);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->endPoint(), QVGePoint3d(10, 5, 0));
}

TEST_F(XrefHolder, ThePathOrElseTheNameDecidesWhereTheDrawingIs) {
  // A drawing kept in another folder, named by its absolute path.
  const std::filesystem::path elsewhere = dir / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  const std::filesystem::path moved = elsewhere / "moved.dwg";
  std::filesystem::copy_file(referredFile, moved);
  // A path that is not empty decides alone. In the fourth row the name is an existing file, yet
  // the missing path gives eFileNotFound, so there is no falling back to the name. Only the last
  // row has an empty path: its name "referred" becomes referred.dwg in the host's folder. In the
  // second row no moved.dwg lies beside the host, so only the path can lead to it.
  const struct {
    const char* name;
    std::wstring recordName;
    std::wstring path;
    QVDB::ErrorStatus status;
    bool loaded;
  } cases[] = {
      {"the name is not found but the path is", L"NOSUCH", referredFile.wstring(), QVDB::eOk, true},
      {"an absolute path in another folder", L"moved", moved.wstring(), QVDB::eOk, true},
      {"neither is found", L"NOSUCH", (dir / "gone.dwg").wstring(), QVDB::eFileNotFound, false},
      {"the path is not found", referredFile.wstring(), (dir / "gone.dwg").wstring(), QVDB::eFileNotFound, false},
      {"the path is found", referredFile.wstring(), L"referred.dwg", QVDB::eOk, true},
      // The name beside the host, with ".dwg" added.
      {"the name beside the host", L"referred", L"", QVDB::eOk, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The suffix is the row's index, taken from the address of the element, which is why the loop
    // must bind by reference. The names "NOSUCH" and referred.dwg's path occur twice each; with
    // the suffix the rows add "NOSUCH0" and "NOSUCH2", so no two blocks enter the table under one
    // name.
    QVDbBlockTableRecord* record = xref(c.recordName + std::to_wstring(&c - cases), c.path);
    // The record's name is what the lookup takes; the test's suffix goes.
    implOf(record)->setNameFromDXF(c.recordName.c_str(), QVDB::kDHL_1032);
    EXPECT_EQ(QvDbXrefHolderImpl::load(record), c.status);
    EXPECT_EQ(record->xrefDatabase() != nullptr, c.loaded);
  }
}

// Opening a pipe for reading waits until someone opens it for writing, and nobody does here. If
// load() opened the file before looking at its kind, this test would hang instead of failing. The
// answer is the same status as for a missing file.
TEST_F(XrefHolder, APipeIsRefusedAtOnce) {
  const std::filesystem::path fifo = dir / "pipe.dwg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  QVDbBlockTableRecord* record = xref(L"pipe", fifo.wstring());
  EXPECT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eFileNotFound);
  EXPECT_EQ(record->xrefDatabase(), nullptr);
}

TEST_F(XrefHolder, LoadsAreRefusedWithoutDatabaseOrUnderTraceMode2) {
  // A record on the stack that was never added to a block table has no database, and so no host to
  // load for.
  QVDbBlockTableRecord loose;
  EXPECT_EQ(QvDbXrefHolderImpl::load(&loose), QVDB::eNoDatabase);
  QVDbBlockTableRecord* record = xref(referredFile.wstring(), L"");
  // The block is set up like the one that loads in the first test, so the mode is the only reason
  // for the refusal. The header belongs to this test's drawing, and the value goes away with it.
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_TRACEMODE = 2;
  EXPECT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eInvalidContext);
  EXPECT_EQ(record->xrefDatabase(), nullptr);
}

TEST_F(XrefHolder, AFileThatCannotBeReadIsDroppedAndNotReadAgain) {
  const struct {
    const char* name;
    const char* content;
  } cases[] = {
      // The reader throws on a file that is no drawing...
      {"notes.dwg", "not a drawing"},
      // ...and refuses a version it does not read.
      {"old.dwg", "AC1009 and more bytes of an R12 drawing"},
  };
  QVDbHostApplicationServices* services = drawing.db.appServices();
  ASSERT_NE(services, nullptr);
  // Kept for comparison: a failed read, even one that ends in an exception, must leave the same
  // working database behind.
  QVDbDatabase* working = services->workingDatabase();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / c.name;
    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // disk before load() looks at the file.
    std::ofstream(file) << c.content;
    QVDbBlockTableRecord* record = xref(file.wstring(), L"");
    // The status is eOk although nothing was read. Callers learn of the failure from the null
    // drawing and the mark, not from the return value.
    EXPECT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eOk);
    EXPECT_EQ(record->xrefDatabase(), nullptr);
    EXPECT_EQ(services->workingDatabase(), working);
    EXPECT_TRUE(implOf(record)->flag(QVDbBlockTableRecordImpl::kXrefFileNotFound));
    // The load-failed mark would make the block a proxy.
    EXPECT_FALSE(record->isAProxy());
    EXPECT_EQ(record->xrefStatus(), QVDB::kXrfFileNotFound);
    // The drawing path asks on every draw: the file is not read again, even
    // once it has become a drawing.
    std::filesystem::copy_file(referredFile, file, std::filesystem::copy_options::overwrite_existing);
    // The file now holds the drawing that loads in the first test, so a null result can only mean
    // that it was not opened again.
    EXPECT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eOk);
    EXPECT_EQ(record->xrefDatabase(), nullptr);
  }
}

TEST_F(XrefHolder, DrawingsThatReferToEachOtherEndAtOnce) {
  // first.dwg refers to second.dwg, which refers back to first.dwg.
  const std::filesystem::path first = dir / "first.dwg";
  const std::filesystem::path second = dir / "second.dwg";
  // The first pass writes first.dwg with a block "second", the next writes second.dwg with a block
  // "first". On the first pass second.dwg does not exist yet; the path is only stored.
  for (const auto& [file, other] : {std::pair{first, second}, std::pair{second, first}}) {
    BlockDrawing saved;
    QVDbBlockTableRecord* record = saved.block(saved.addBlock(other.stem().wstring().c_str()));
    implOf(record)->setXRef(true);
    implOf(record)->fileDependency().setFileName(other.wstring().c_str(), &saved.db, false);
    ASSERT_EQ(saved.db.saveAs(file.wstring().c_str(), nullptr), QVDB::eOk);
  }
  // The fixture's own drawing takes no part here. The host has to be first.dwg itself, or the
  // reference back would lead to a file that is not yet in the chain.
  QVDbDatabase host(false, true);
  ASSERT_EQ(host.ReadFile(first.wstring().c_str()), QVDB::eOk);
  QVDbBlockTable* blocks = nullptr;
  ASSERT_EQ(host.getBlockTable(blocks, QVDB::kForRead), QVDB::eOk);
  QVDbBlockTableRecord* toSecond = nullptr;
  ASSERT_EQ(blocks->getAt(L"second", toSecond, QVDB::kForWrite), QVDB::eOk);
  ASSERT_EQ(QvDbXrefHolderImpl::load(toSecond), QVDB::eOk);
  QVDbDatabase* loaded = toSecond->xrefDatabase();
  ASSERT_NE(loaded, nullptr);

  QVDbBlockTable* nestedBlocks = nullptr;
  ASSERT_EQ(loaded->getBlockTable(nestedBlocks, QVDB::kForRead), QVDB::eOk);
  QVDbBlockTableRecord* backToFirst = nullptr;
  ASSERT_EQ(nestedBlocks->getAt(L"first", backToFirst, QVDB::kForWrite), QVDB::eOk);
  // Loading first.dwg again would bring in another block "second", and so on without end. The
  // chain stops here with eOk and no drawing, so a reference back to a host is not reported as an
  // error.
  EXPECT_EQ(QvDbXrefHolderImpl::load(backToFirst), QVDB::eOk);
  EXPECT_EQ(backToFirst->xrefDatabase(), nullptr);
}

TEST_F(XrefHolder, AHostWithADumpGivesTheDrawingADumpOfItsOwn) {
  QVDwgXmlDump hostDump((dir / "host.dwg").wstring().c_str(), true, L"_dump");
  drawing.db.SetXmlDump(&hostDump);
  QVDbBlockTableRecord* record = xref(referredFile.wstring(), L"");
  ASSERT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eOk);
  // The dump is a local of this test and is destroyed before the fixture's drawing, so the drawing
  // must let go of it first.
  drawing.db.SetXmlDump(nullptr);
  ASSERT_NE(record->xrefDatabase(), nullptr);
  // The dump made for the referred drawing serves the load only; afterwards the drawing holds no
  // pointer to it.
  EXPECT_EQ(record->xrefDatabase()->GetXmlDump(), nullptr);
  const std::filesystem::path xrefDump = dir / "host.dwg_dump" / "xrefs" / "referred.dwg.xml_dump";
  EXPECT_TRUE(std::filesystem::is_directory(xrefDump));
  // The drawing's own XML form, not only its folders.
  std::ifstream root(xrefDump / "referred.xml");
  // The extra parentheses keep this from being parsed as a function declaration. A missing file
  // gives an empty text, and both searches below then fail.
  const std::string text((std::istreambuf_iterator<char>(root)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<Sections>"), std::string::npos);
  EXPECT_NE(text.find("<QvHeader "), std::string::npos);
}

TEST_F(XrefHolder, TheDumpFolderMayLieDeeperThanAnyFixedBuffer) {
  // Well over 1,024 characters of folders above the host's dump.
  std::filesystem::path deep = dir;
  for (int i = 0; i < 6; ++i)
    deep /= std::string(200, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  // Six folder names of 200 characters with a separator each make 1,206, before the temporary
  // folder is counted. Each single name stays below the usual limit of 255.
  ASSERT_GT(deep.string().size(), 1024u);
  // Only the dump lies in the deep folder. The host keeps its short file name from SetUp, so the
  // file lookup is not what is tried here.
  QVDwgXmlDump hostDump((deep / "host.dwg").wstring().c_str(), true, L"_dump");
  drawing.db.SetXmlDump(&hostDump);
  QVDbBlockTableRecord* record = xref(referredFile.wstring(), L"");
  ASSERT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eOk);
  drawing.db.SetXmlDump(nullptr);
  ASSERT_NE(record->xrefDatabase(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(deep / "host.dwg_dump" / "xrefs" / "referred.dwg.xml_dump"));
}

TEST_F(XrefHolder, TheOtherOperationsAreNotImplemented) {
  QVDbObjectIdArray ids;
  // Wrapping each call as void() lets overloads with different parameters share one loop. An
  // operation that gets implemented must leave this list, as its call would no longer throw.
  const std::function<void()> calls[] = {
      [&] { QvDbXrefHolderImpl::load(&drawing.db, QVDB::String(L"x.dwg")); },
      [&] { QvDbXrefHolderImpl::load(ids); },
      [&] { QvDbXrefHolderImpl::loadAll(&drawing.db, true); },
      [&] { QvDbXrefHolderImpl::unload(drawing.block(drawing.modelSpace)); },
      [&] { QvDbXrefHolderImpl::unload(ids); },
      [&] { QvDbXrefHolderImpl::unloadAll(&drawing.db); },
      [&] { QvDbXrefHolderImpl::bind(drawing.block(drawing.modelSpace), false); },
      [&] { QvDbXrefHolderImpl::detach(drawing.block(drawing.modelSpace)); },
      [&] { QvDbXrefHolderImpl::setOverlaid(drawing.block(drawing.modelSpace), true); },
  };
  for (const auto& call : calls)
    EXPECT_THROW(call(), std::logic_error);
}

}  // namespace
