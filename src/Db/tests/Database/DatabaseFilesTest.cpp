// Opening drawing files: the version text, the choice of the file manager,
// files that cannot be read, and every R14 to R2000 sample drawing.
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/R15FileRWManager.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/DwgFixtures.h"
#include "support/FileObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using qvtest::Bytes;

// Stands for a version text that is not recognised. The lookup gives it for null and empty text,
// and a database still reports it after ReadFile has refused a file starting with AC1009.
constexpr int kUnknown = 32766;

// The mapping is not one to one: AC1018 and AC402b both give 25, so a version number cannot be
// turned back into a single text.
TEST(FileVersionFromString, MapsTheVersionTextsExactly) {
  struct Case {
    const char* text;
    int version;
  } cases[] = {
      {"AC1013", 20}, {"AC1014", 21}, {"AC1500", 22}, {"AC1015", 23}, {"AC1018", 25}, {"AC402b", 25},
      {"AC701a", 26}, {"AC1021", 27}, {"AC1024", 29}, {"AC1027", 31}, {"AC1032", 33},
      // Exact and case-sensitive.
      {"AC402B", kUnknown}, {"ac1015", kUnknown}, {"AC1009", kUnknown}, {"AC101", kUnknown},
      {"AC10150", kUnknown}, {"", kUnknown}, {nullptr, kUnknown},
  };
  // Streaming a null char pointer is undefined behaviour, so the failure message puts a word in
  // its place.
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(QVDbDatabase::FileVersionFromString(c.text)), c.version)
        << (c.text != nullptr ? c.text : "null");
}

// Files written into a folder of their own, removed with it.
class ReadFileTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, but TearDown still runs. mkdtemp
  // replaces the six X characters in place, so the template has to be a writable array, not a
  // pointer to a literal.
  void SetUp() override {
    qvtest::registerObjectClasses();
    char folder[] = "/tmp/qvreadfileXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
  }
  // remove_all deletes a symbolic link itself and does not follow it, so the link to /dev/zero
  // goes and the device stays.
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  // Returns the wide path that ReadFile takes. Widening char by char is right for ASCII names
  // only. A file of the same name is overwritten, which the loops reusing one name rely on, and
  // the stream is closed on return, so the bytes are on file before the caller reads them. Folders
  // within the name must already exist.
  std::wstring write(const std::string& name, const Bytes& bytes) {
    const std::string path = m_folder + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return std::wstring(path.begin(), path.end());
  }
  // Takes the characters without a terminating zero, so the text "A" makes a file of exactly one
  // byte.
  static Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
  // A whole R14 to R2000 file with one xrecord.
  static Bytes r15File(const char* versionText, std::uint64_t handle) {
    // The version text has to be set before file.version() is called below, because the header
    // data is encoded for that version.
    qvtest::R15File file;
    file.versionText = versionText;
    QVDbDatabase source(false, false);
    file.headerData = qvtest::headerData(source, file.version());
    qvtest::RecordSpec record;
    // A fixed type, below the 500 where class-map types start, so the file needs no class entry
    // for the record.
    record.type = 79;
    record.handle = handle;
    // Captures nothing and makes its own xrecord, so it does not depend on the locals of r15File
    // when the builder calls it.
    record.fields = [](QVDwgFileSplitStream& s) {
      QVDbXrecord written;
      written.dwgOutFields(&s);
    };
    file.records = {record};
    return file.build();
  }
  // Also usable after a read that was refused or threw: the tests below expect the version of the
  // file's text to be set by then.
  static int versionOf(QVDbDatabase& db) {
    return static_cast<int>(QVDbDatabaseImpl::getImpl(&db)->lastSavedAsVersion());
  }

  std::string m_folder;
};

// Being recognised is not enough to be read: AC1013 maps to version 20, yet no manager is made for
// it. All these texts start with "AC", so they are refused as DWG files of a wrong version and not
// as files of an unknown format.
TEST_F(ReadFileTest, VersionsWithoutAManagerAreRefused) {
  struct Case {
    const char* start;
    QVDB::ErrorStatus status;
    int version;
  } cases[] = {
      {"AC1009", QVDB::eInvalidDwgVersion, kUnknown},
      {"AC1013", QVDB::eInvalidDwgVersion, 20},
      {"AC1.40", QVDB::eInvalidDwgVersion, kUnknown},
      // Cut inside the version text.
      {"AC10", QVDB::eInvalidDwgVersion, kUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Bytes bytes = text(c.start);
    // The zeros keep the file longer than its version text: AC10 gives 44 bytes, AC1009 gives 46.
    // The refusal then turns on the text and not on a file that ends too early.
    bytes.resize(bytes.size() + 40, 0);
    const std::wstring path = write("drawing.dwg", bytes);
    QVDbDatabase db(false, false);
    EXPECT_EQ(db.ReadFile(path.c_str()), c.status);
    EXPECT_EQ(versionOf(db), c.version);
    EXPECT_EQ(db.fileManager(), nullptr);
    const wchar_t* name = nullptr;
    // The path is kept even though the read was refused.
    EXPECT_EQ(db.getFilename(name), QVDB::eOk);
    EXPECT_EQ(std::wstring(name), path);
  }
}

TEST_F(ReadFileTest, EveryPagedGenerationHasItsManager) {
  // A file that ends after its version text reaches the manager of its
  // generation, which refuses it with its own error.
  struct Case {
    const char* start;
    const char* error;
    int version;
  } cases[] = {
      {"AC1018", "Dwg needs recovery.", 25},
      {"AC701a", ".dwg file needs recovery", 26},
      {"AC1021", ".dwg file needs recovery", 27},
      {"AC1032", "Dwg needs recovery.", 33},
  };
  // The managers word the same refusal in two ways: versions 25 and 33 share one text, 26 and 27
  // the other. The comparison is exact, so the two must not be merged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Bytes bytes = text(c.start);
    bytes.resize(bytes.size() + 40, 0);
    const std::wstring path = write("drawing.dwg", bytes);
    QVDbDatabase db(false, false);
    // Matches none of the expected errors, so a read that returns normally fails the comparison
    // below.
    std::string failure = "<no exception>";
    try {
      db.ReadFile(path.c_str());
    } catch (const std::logic_error& e) {
      failure = e.what();
    }
    EXPECT_EQ(failure, c.error);
    EXPECT_EQ(versionOf(db), c.version);
    // The manager is stored in the database before it starts reading, so it is still there after
    // its exception.
    EXPECT_NE(db.fileManager(), nullptr);
  }
}

// A path where nothing exists throws, while a path to something other than a regular file returns
// eFileNotFound, as the next test shows. Callers have to handle both.
TEST_F(ReadFileTest, AFileThatCannotBeOpenedThrows) {
  QVDbDatabase db(false, false);
  const std::string missing = m_folder + "/missing.dwg";
  const std::wstring wideMissing(missing.begin(), missing.end());
  try {
    db.ReadFile(wideMissing.c_str());
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "Can't open file. " + missing);
  }
}

// A FIFO would block the open until a writer comes: what is no regular file
// is refused at once, never opened.
TEST_F(ReadFileTest, OnlyRegularFilesAreOpened) {
  const std::filesystem::path dir(m_folder);
  ASSERT_EQ(::mkfifo((dir / "pipe.dwg").c_str(), 0600), 0);
  // The DXF name shows that the check for a regular file comes before the choice by extension.
  ASSERT_EQ(::mkfifo((dir / "pipe.dxf").c_str(), 0600), 0);
  std::filesystem::create_directories(dir / "folder.dwg");
  // The check has to look at the target of the link, not at the link itself. /dev/zero never ends,
  // so a loader reading it would not come to an end of file.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.dxf");
  const struct {
    const char* name;
    std::wstring path;
  } cases[] = {
      {"a pipe", (dir / "pipe.dwg").wstring()},   {"a pipe named as DXF", (dir / "pipe.dxf").wstring()},
      {"a folder", (dir / "folder.dwg").wstring()}, {"a device", L"/dev/zero"},
      {"a link to a device", (dir / "zero.dxf").wstring()},
  };
  for (const auto& c : cases) {
    QVDbDatabase db(false, false);
    EXPECT_EQ(db.ReadFile(c.path.c_str()), QVDB::eFileNotFound) << c.name;
  }
}

// The content alone never makes a DXF: the same valid opening lines are refused under five names.
// The "AC" test is case-sensitive, and a file of one byte is too short for it.
TEST_F(ReadFileTest, FilesNeitherDwgNorDxfAreRefusedWithAStatus) {
  // Not DWG by their first bytes, and not named as DXF or XML.
  const struct {
    const char* name;
    const char* content;
  } cases[] = {
      {"empty.dwg", ""},
      {"one.dwg", "A"},
      {"lower.dwg", "ac1015"},
      {"drawing.txt", "  0\nSECTION\n"},
      {"drawing", "  0\nSECTION\n"},
      {"drawing.dxf.bak", "  0\nSECTION\n"},
      {"drawing.dx", "  0\nSECTION\n"},
      {"dxf.dwg", "  0\nSECTION\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = write(c.name, text(c.content));
    QVDbDatabase db(false, false);
    // Drops the lines of earlier cases, so that the message found below comes from this read.
    qvtest::clearLoggedLines();
    EXPECT_EQ(db.ReadFile(path.c_str()), QVDB::eUnsupportedFileFormat);
    EXPECT_EQ(db.fileManager(), nullptr);
    // The user is told how each kind is known: a DXF file by its name.
    EXPECT_TRUE(qvtest::logged("core", "Neither a DWG nor a DXF file: " + m_folder + "/" + c.name +
                                           " (a DWG file starts with \"AC\", a DXF file is read by its name, *.dxf)"))
        << ::testing::PrintToString(qvtest::loggedLines("core"));
  }
  // A dot in a folder's name is no extension.
  std::filesystem::create_directory(m_folder + "/folder.dxf");
  // The last dot of this path belongs to the folder, so the search for an extension must stop at
  // the last slash.
  const std::wstring inFolder = write("folder.dxf/drawing", text("  0\nSECTION\n"));
  QVDbDatabase db(false, false);
  EXPECT_EQ(db.ReadFile(inFolder.c_str()), QVDB::eUnsupportedFileFormat);
}

// The binary sample starts with "Au" and not "AC", so it is not taken for a DWG and its name
// decides. It gets a status of its own, apart from that of a text file without a version.
TEST_F(ReadFileTest, DxfNamesGoToTheDxfLoaderWhateverTheirCase) {
  const struct {
    const char* name;
    const char* content;
    QVDB::ErrorStatus status;
  } cases[] = {
      // This text names no version.
      {"drawing.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n", QVDB::eUnknownDxfFileFormat},
      {"drawing.DxF", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n", QVDB::eUnknownDxfFileFormat},
      {"binary.dxf", "AutoCAD Binary DXF\r\n\x1a", QVDB::eUnsupportedFileFormat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = write(c.name, text(c.content));
    QVDbDatabase db(false, false);
    EXPECT_EQ(db.ReadFile(path.c_str()), c.status);
  }
}

// ReadFile turns the failures of the DXF loader into a status, whereas errors of the DWG managers
// leave it as exceptions.
TEST_F(ReadFileTest, ADxfThatCannotBeReadGivesAFailureStatus) {
  for (const char* name : {"drawing.dxf", "drawing.DXF", "drawing.Dxf"}) {
    SCOPED_TRACE(name);
    const std::wstring path = write(name, text("  0\nSECTION\n  2\nNOTHING\n"));
    QVDbDatabase db(false, false);
    // Starts as eOk so that the last check fails as well if ReadFile throws and never assigns it.
    QVDB::ErrorStatus status = QVDB::eOk;
    EXPECT_NO_THROW(status = db.ReadFile(path.c_str()));
    EXPECT_NE(status, QVDB::eOk);
  }
}

TEST_F(ReadFileTest, TheXmlFormIsReadByItsExtension) {
  // Of any letter case; a document of another root element is no drawing.
  const std::wstring path = write("drawing.XML", text("<drawing/>"));
  QVDbDatabase db(false, false);
  QVDB::ErrorStatus status = QVDB::eOk;
  EXPECT_NO_THROW(status = db.ReadFile(path.c_str()));
  EXPECT_EQ(status, QVDB::eInvalidOpenState);
  // No such file was written, yet the XML branch answers with the same status as for a wrong root
  // element, where a missing .dwg throws.
  EXPECT_EQ(db.ReadFile((path + L".missing.xml").c_str()), QVDB::eInvalidOpenState);
}

// The result keeps its dot and is in lower case. A name that ends in a dot gives just the dot, and
// .dxf alone counts wholly as an extension, unlike in std::filesystem. The accented letter shows
// that folding ASCII letters only would not do.
TEST(ReadFileNames, ExtensionsCompareWithoutCase) {
  const struct {
    const wchar_t* name;
    const wchar_t* extension;
  } cases[] = {
      {L"drawing.dxf", L".dxf"},   {L"drawing.DXF", L".dxf"},        {L"drawing.Dxf", L".dxf"},
      {L"a/b.c/drawing.XmL", L".xml"}, {L"a/b.c/drawing", L""},      {L"drawing.", L"."},
      {L"archive.dxf.gz", L".gz"}, {L".dxf", L".dxf"},               {L"", L""},
      {nullptr, L""},              {L"DRAWING.DW\u00c9", L".dw\u00c9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QVDbDatabaseImpl::lowerCaseExtension(c.name), std::wstring(c.extension))
        << (c.name != nullptr ? std::string(c.name, c.name + std::wcslen(c.name)) : "null");
}

// Three texts must match in full, so one trailing space or a small first letter loses the match. A
// loader step named inside a longer text, as in "in LoadContents", gives eBadDxfFile, and
// everything else, null included, falls to eInvalidOpenState.
TEST(ReadFileNames, DxfFailuresGiveADxfStatus) {
  const struct {
    const char* what;
    QVDB::ErrorStatus status;
  } cases[] = {
      {"eCantOpenFile", QVDB::eCantOpenFile},
      {"Unknown version of file", QVDB::eUnknownDxfFileFormat},
      {"eUnsupportedFileFormat", QVDB::eUnsupportedFileFormat},
      {"QVDbDxfLoader::LoadHeader: bad group", QVDB::eBadDxfFile},
      {"in LoadContents", QVDB::eBadDxfFile},
      // Exact texts only for the first three.
      {"eCantOpenFile ", QVDB::eInvalidOpenState},
      {"unknown version of file", QVDB::eInvalidOpenState},
      {"Unexpected end of file", QVDB::eInvalidOpenState},
      {"", QVDB::eInvalidOpenState},
      {nullptr, QVDB::eInvalidOpenState},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what != nullptr ? c.what : "null");
    const QVDB::ErrorStatus status = QVDbDatabaseImpl::dxfFailureStatus(c.what);
    EXPECT_EQ(status, c.status);
    // Guards the table too: a row that expected eOk would pass the check above, but a failure must
    // never be reported as success.
    EXPECT_NE(status, QVDB::eOk);
  }
}

TEST_F(ReadFileTest, DwgIsReadByTheManagerOfItsVersionWhateverTheName) {
  const struct {
    const char* versionText;
    int version;
  } cases[] = {{"AC1014", 21}, {"AC1500", 22}, {"AC1015", 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.versionText);
    // The .dxf name is deliberate: the first bytes are looked at before the extension, so the file
    // is still read as DWG.
    const std::wstring path = write("drawing.dxf", r15File(c.versionText, 0x2A));
    QVDbDatabase db(false, false);
    ASSERT_EQ(db.ReadFile(path.c_str()), QVDB::eOk);
    EXPECT_EQ(versionOf(db), c.version);
    // All three versions share this manager class; the cast gives null for any other.
    auto* manager = dynamic_cast<R15FileRWManager*>(db.fileManager());
    ASSERT_NE(manager, nullptr);
    // The streams of the read are gone; the manager keeps none of them.
    EXPECT_EQ(manager->RawStream(), nullptr);
    QVDbObjectId id;
    ASSERT_EQ(db.getAcDbObjectId(id, false, QVDbHandle(0x2A)), QVDB::eOk);
    EXPECT_NE(dynamic_cast<QVDbXrecord*>(id.openObject()), nullptr);
  }
}

TEST_F(ReadFileTest, DamagedDwgThrowsTheReadersError) {
  Bytes bytes = r15File("AC1015", 0x2A);
  // One flipped bit leaves the length of the file as it was, so the damage shows through the
  // checksum.
  bytes[0x13] ^= 0x01;
  const std::wstring crc = write("crc.dwg", bytes);
  // Cut inside the locator records.
  const std::wstring cut = write("cut.dwg", Bytes(bytes.begin(), bytes.begin() + 60));
  const struct {
    const std::wstring* path;
    const char* error;
  } cases[] = {{&crc, "CRC Error."}, {&cut, "R15: invalid # sections."}};
  for (const auto& c : cases) {
    QVDbDatabase db(false, false);
    try {
      db.ReadFile(c.path->c_str());
      ADD_FAILURE() << c.error;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

// The two files differ in both version and handle, so anything left from the first read would
// show: handle 0x2A in the map, or version 23 in place of 21.
TEST_F(ReadFileTest, ANewReadReplacesTheManager) {
  const std::wstring first = write("first.dwg", r15File("AC1015", 0x2A));
  const std::wstring second = write("second.dwg", r15File("AC1014", 0x2B));
  QVDbDatabase db(false, false);
  ASSERT_EQ(db.ReadFile(first.c_str()), QVDB::eOk);
  ASSERT_EQ(db.ReadFile(second.c_str()), QVDB::eOk);
  ASSERT_NE(db.fileManager(), nullptr);
  // The map of the second file only.
  ASSERT_EQ(db.fileManager()->objectMap().size(), 1u);
  EXPECT_EQ(db.fileManager()->objectMap()[0].m_handle, 0x2Bu);
  EXPECT_EQ(versionOf(db), 21);
}

// ============================================== the sample drawings

class R15Drawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(R15Drawings, ReadWithTheirClassesHeaderAndEveryRecord) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
  QVDbDatabase db(false, false);
  ASSERT_EQ(qvtest::readDrawing(db, drawing), QVDB::eOk);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  EXPECT_EQ(impl->lastSavedAsVersion(), QVDbDatabase::FileVersionFromString(drawing.version.c_str()));
  auto* manager = dynamic_cast<R15FileRWManager*>(db.fileManager());
  ASSERT_NE(manager, nullptr);
  EXPECT_GE(manager->sectionCount(), 3);
  EXPECT_FALSE(manager->headerData().empty());
  for (const auto& entry : impl->classes()) {
    // Class numbers start at 500, the same border that separates fixed types from class-map types
    // in the check of typesWithoutClass below.
    EXPECT_GE(entry.first, 500);
    ASSERT_NE(entry.second, nullptr);
    EXPECT_FALSE(entry.second->name().isEmpty());
  }

  const FileRWManager::LoadCounts& counts = manager->loadCounts();
  ASSERT_FALSE(manager->objectMap().empty());
  // The counts must add up: each map entry is one record, none is skipped or failed, and so each
  // record either became an object or had no class. With 100 entries and 3 without a class,
  // objects has to be 97.
  EXPECT_EQ(counts.records, manager->objectMap().size());
  EXPECT_EQ(counts.skipped, 0u);
  EXPECT_EQ(counts.failed, 0u);
  EXPECT_EQ(counts.objects + counts.withoutClass, counts.records);
  // Only fixed types go without a class: class-map types become proxies.
  for (const auto& entry : counts.typesWithoutClass)
    EXPECT_LT(entry.first, 500u);

  // Counted here independently by opening every handle, then compared with the manager's own
  // counts at the end.
  unsigned withObject = 0;
  unsigned proxies = 0;
  for (const SimpleStub& entry : manager->objectMap()) {
    QVDbObjectId id;
    ASSERT_EQ(db.getAcDbObjectId(id, false, QVDbHandle(entry.m_handle)), QVDB::eOk) << entry.m_handle;
    ASSERT_FALSE(id.isNull());
    // The load has to bring in every record at once, leaving none to be fetched from the file
    // later.
    EXPECT_FALSE(id.objectLeftOnDisk()) << entry.m_handle;
    // The true argument lets erased objects be opened too. They are part of counts.objects, so
    // without it withObject would come out too low.
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
    if (object == nullptr)
      continue;
    // Has to come before the erased check, since the manager counts objects that were erased after
    // loading.
    ++withObject;
    // Round-trip data that the load took over (renames, the recompose set)
    // is erased for good.
    if (id.isErased())
      continue;
    if (object->isAProxy())
      ++proxies;
    EXPECT_EQ(object->GetDbHandle(), QVDbHandle(entry.m_handle));
  }
  EXPECT_EQ(withObject, counts.objects);
  EXPECT_EQ(proxies, counts.proxies);
}

// Only versions read by R15FileRWManager belong in this list, because the test requires that class
// of manager.
INSTANTIATE_TEST_SUITE_P(Samples, R15Drawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1014", "AC1500", "AC1015"})),
                         qvtest::DrawingName());

}  // namespace
