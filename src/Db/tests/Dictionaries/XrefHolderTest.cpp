// Loading the drawing of an external-reference block: refusals, the two
// lookups, the drawing attached and told of its host, a file that cannot be
// read, the dump of a host that has one, and what is not implemented.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbXrefHolderImpl.h"
#include "support/BlockDrawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using qvtest::BlockDrawing;

QVDbBlockTableRecordImpl* implOf(QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

class XrefHolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("qv_xref_holder_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The drawing referred to: a saved drawing of its own.
    BlockDrawing referred;
    referredFile = dir / "referred.dwg";
    ASSERT_EQ(referred.db.saveAs(referredFile.wstring().c_str(), nullptr), QVDB::eOk);
    QVDbDatabaseImpl::getImpl(&drawing.db)->setFileName((dir / "host.dwg").wstring().c_str());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // An external-reference block named `name` with the path `path`.
  QVDbBlockTableRecord* xref(const std::wstring& name, const std::wstring& path) {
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
  implOf(record)->setUnloaded(true);
  implOf(record)->setFlag(QVDbBlockTableRecordImpl::kXrefFileNotFound, true);
  ASSERT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eOk);
  QVDbDatabase* loaded = record->xrefDatabase();
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(implOf(record)->isUnloaded());
  EXPECT_FALSE(implOf(record)->flag(QVDbBlockTableRecordImpl::kXrefFileNotFound));
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(loaded);
  EXPECT_EQ(impl->xrefHostDatabase(), &drawing.db);
  EXPECT_EQ(impl->xrefHostBlockId(), record->objectId());
  EXPECT_TRUE(impl->isLoadedAsXref());
  EXPECT_TRUE(impl->isInitialized());
  // Loaded once: a second call keeps the drawing.
  ASSERT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eOk);
  EXPECT_EQ(record->xrefDatabase(), loaded);
}

TEST_F(XrefHolder, ThePathIsLookedUpOnceTheNameIsFound) {
  const struct {
    const char* name;
    std::wstring recordName;
    std::wstring path;
    QVDB::ErrorStatus status;
    bool loaded;
  } cases[] = {
      {"the name is not found, whatever the path", L"NOSUCH", referredFile.wstring(), QVDB::eFileNotFound, false},
      {"the path is not found", referredFile.wstring(), (dir / "gone.dwg").wstring(), QVDB::eFileNotFound, false},
      {"the path is found", referredFile.wstring(), L"referred.dwg", QVDB::eOk, true},
      // The name beside the host, with ".dwg" added.
      {"the name beside the host", L"referred", L"", QVDB::eOk, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbBlockTableRecord* record = xref(c.recordName + std::to_wstring(&c - cases), c.path);
    // The record's name is what the lookup takes; the test's suffix goes.
    implOf(record)->setNameFromDXF(c.recordName.c_str(), QVDB::kDHL_1032);
    EXPECT_EQ(QvDbXrefHolderImpl::load(record), c.status);
    EXPECT_EQ(record->xrefDatabase() != nullptr, c.loaded);
  }
}

TEST_F(XrefHolder, LoadsAreRefusedWithoutDatabaseOrUnderTraceMode2) {
  QVDbBlockTableRecord loose;
  EXPECT_EQ(QvDbXrefHolderImpl::load(&loose), QVDB::eNoDatabase);
  QVDbBlockTableRecord* record = xref(referredFile.wstring(), L"");
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_TRACEMODE = 2;
  EXPECT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eInvalidContext);
  EXPECT_EQ(record->xrefDatabase(), nullptr);
}

TEST_F(XrefHolder, AFileThatCannotBeReadMarksTheBlock) {
  const struct {
    const char* name;
    const char* content;
  } cases[] = {
      // The reader throws on a file that is no drawing...
      {"notes.dwg", "not a drawing"},
      // ...and refuses a version it does not read.
      {"old.dwg", "AC1009 and more bytes of an R12 drawing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / c.name;
    std::ofstream(file) << c.content;
    QVDbBlockTableRecord* record = xref(file.wstring(), L"");
    EXPECT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eOk);
    EXPECT_NE(record->xrefDatabase(), nullptr);
    EXPECT_TRUE(implOf(record)->flag(QVDbBlockTableRecordImpl::kXrefFileNotFound));
    // The load-failed mark would make the block a proxy.
    EXPECT_FALSE(record->isAProxy());
    EXPECT_EQ(record->xrefStatus(), QVDB::kXrfFileNotFound);
  }
}

TEST_F(XrefHolder, AHostWithADumpGivesTheDrawingADumpOfItsOwn) {
  QVDwgXmlDump hostDump((dir / "host.dwg").wstring().c_str(), true, L"_dump");
  drawing.db.SetXmlDump(&hostDump);
  QVDbBlockTableRecord* record = xref(referredFile.wstring(), L"");
  ASSERT_EQ(QvDbXrefHolderImpl::load(record), QVDB::eOk);
  drawing.db.SetXmlDump(nullptr);
  ASSERT_NE(record->xrefDatabase(), nullptr);
  EXPECT_EQ(record->xrefDatabase()->GetXmlDump(), nullptr);
  const std::filesystem::path xrefDump = dir / "host.dwg_dump" / "xrefs" / "referred.dwg.xml_dump";
  EXPECT_TRUE(std::filesystem::is_directory(xrefDump));
  // The drawing's own XML form, not only its folders.
  std::ifstream root(xrefDump / "referred.xml");
  const std::string text((std::istreambuf_iterator<char>(root)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<Sections>"), std::string::npos);
  EXPECT_NE(text.find("<QvHeader "), std::string::npos);
}

TEST_F(XrefHolder, TheOtherOperationsAreNotImplemented) {
  QVDbObjectIdArray ids;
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
