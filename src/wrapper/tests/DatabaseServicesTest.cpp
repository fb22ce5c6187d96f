// The facade's databases and host services: creating, reading and saving
// drawings, what a failure leaves behind, the progress texts, the
// external-reference guard and the small services around them.
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/ExPageController.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/OdDbDatabaseSummaryInfo.h>
#include <QV/Wrapper/OdDbHostAppServices2.h>
#include <QV/Wrapper/OdDbLayoutManager.h>
#include <QV/Wrapper/OdDbSymUtil.h>
#include <QV/Wrapper/OdDbXRefMan.h>
#include <QV/Wrapper/OdGsModule.h>
#include <QV/Wrapper/OdHatchPatternManager.h>
#include <QV/Wrapper/OdInitialize.h>
#include <QV/Wrapper/OdMemoryStream.h>
#include <QV/Wrapper/OdThumbnailImage.h>
#include <QV/Wrapper/RxSystemServicesImpl.h>

#include "QvLogCapture.h"
#include "QvOtherUser.h"
#include "QvTestData.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using qvtest::facadeError;

// A converter's host services: the progress texts it is shown.
class RecordingServices : public ExHostAppServices {
 public:
  // Keeps the messages in the order they arrive, so a test can check how many calls came as well
  // as which message. Declaring this override hides the base's other overloads of the same name;
  // the using line below brings them back into view.
  void setDisplayTextId(OdMessage id) override { shown.push_back(id); }
  using ExHostAppServices::setDisplayTextId;
  // Grows until a test clears it; whoever counts calls has to empty it first.
  std::vector<OdMessage> shown;
};

// A pool, a converter's host services, and a folder of its own for files.
class DatabaseServices : public qvtest::PoolTest {
 protected:
  // The order matters: the constructor of the host services throws kNoPool when there is no pool,
  // so wrpMemoryInit has to come before the services are made.
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
    services = std::make_unique<RecordingServices>();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    dir = fs::temp_directory_path() / ("qv_facade_db_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    odInitialize(nullptr);
  }
  void TearDown() override {
    // The services go while the pool still stands, the reverse of SetUp. The folder is removed
    // with all it holds, so a test need not delete its own files.
    fs::remove_all(dir);
    services.reset();
    PoolTest::TearDown();
  }

  // Only builds the path and creates nothing, so a name with a folder in it, such as
  // "missing-folder/x.dwg", points to a place that does not exist.
  OdString file(const std::string& name) const { return OdString((dir / name).wstring().c_str()); }

  // Gives at most the asked number of bytes from the start of the file. The text is cut to what
  // was really read: asking 10 bytes of a file that holds "old" gives the three letters, and a
  // file that does not open gives an empty string.
  static std::string head(const OdString& path, std::size_t bytes) {
    std::ifstream in(fs::path(path.c_str()), std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    return text.substr(0, static_cast<std::size_t>(in.gcount()));
  }

  // Gives the engine's database behind the wrapper, or null when the wrapper holds none, as after
  // free().
  static QVDbDatabase* engineOf(const OdDbDatabasePtr& db) { return dynamic_cast<QVDbDatabase*>(db->engineObject()); }

  std::unique_ptr<RecordingServices> services;
  fs::path dir;
};

TEST_F(DatabaseServices, HostServicesNeedThePoolAndInstallThemselves) {
  // The fixture has already set up a pool, so it is taken down first to show the refusal, then set
  // up again for the rest of the test and for TearDown.
  wrpMemoryFree();
  EXPECT_EQ(facadeError([] { ExHostAppServices made; }), QVWrapperMessages::kNoPool);
  wrpMemoryInit();
  ExHostAppServices first;
  EXPECT_EQ(qvdbHostApplicationServices(), first.engineServices());
  OdDbHostAppServices2 second;
  // The services made last become the process's current ones. The first object keeps its own
  // engine services, which the last check shows to be different ones.
  EXPECT_EQ(qvdbHostApplicationServices(), second.engineServices());
  EXPECT_NE(first.engineServices(), second.engineServices());
}

// Also covers the end of a database: free() takes it out of the working place, a second free()
// does nothing more, and the wrapper then answers null for its engine object.
TEST_F(DatabaseServices, CreateDatabaseMakesTheWorkingDatabaseWithItsMeter) {
  OdDbDatabasePtr db = services->createDatabase(true, OdDb::kMetric);
  EXPECT_EQ(db->getMEASUREMENT(), OdDb::kMetric);
  EXPECT_EQ(qvdbHostApplicationServices()->workingDatabase(), engineOf(db));
  // The meter is one of the bases of the services. The cast gives the address of that base, which
  // may differ from the address of the whole object.
  EXPECT_EQ(qvdbHostApplicationServices()->workingProgressMeter(),
            static_cast<QVDbHostApplicationProgressMeter*>(services.get()));
  EXPECT_FALSE(db->getBlockTableId().isNull());
  EXPECT_FALSE(db->getModelSpaceId().isNull());
  // A default drawing comes with a block table and a model space, but no viewport is active yet.
  EXPECT_TRUE(db->activeViewportId().isNull());
  db->free();
  EXPECT_EQ(qvdbHostApplicationServices()->workingDatabase(), nullptr);
  db->free();
  EXPECT_EQ(db->engineObject(), nullptr);

  // Plain host services set no meter; without a default drawing the
  // measurement is not looked at.
  OdDbHostAppServices plain;
  // Nothing is filled in without a default drawing, so the block table id stays null. The call
  // also takes the place of the fixture's meter: these services have none, and the working meter
  // becomes null.
  OdDbDatabasePtr empty = plain.createDatabase(false, OdDb::MeasurementValue(1));
  EXPECT_EQ(qvdbHostApplicationServices()->workingProgressMeter(), nullptr);
  EXPECT_TRUE(empty->getBlockTableId().isNull());
  empty->free();

  // The pool is counted before the refused call and again after it. Equal counts show that a
  // refusal leaves no half-made wrapper behind.
  const std::size_t before = Memory::_self->size();
  EXPECT_EQ(facadeError([&] { plain.createDatabase(true, OdDb::MeasurementValue(2)); }),
            QVWrapperMessages::kCannotFindEnum);
  EXPECT_EQ(Memory::_self->size(), before);
}

TEST_F(DatabaseServices, TheMeterDoesNotOutliveTheServices) {
  OdDbDatabasePtr db = services->createDatabase(false, OdDb::kEnglish);
  // Destroying the services must clear the meter pointer held by the engine's host services, or
  // the engine would report progress to a dead object. The database is still there and can be
  // freed afterwards.
  services.reset();
  EXPECT_EQ(qvdbHostApplicationServices()->workingProgressMeter(), nullptr);
  db->free();
}

TEST_F(DatabaseServices, ProgressIdsReachTheConverterAsMessages) {
  // Pairs of engine id and expected message. Ids 0 to 7 have entries of their own, for example 2
  // becomes 10. The ids -1 and 100 lie outside them and give 22, the same message as id 7.
  const std::vector<std::pair<int, OdMessage>> table = {{0, 7},  {1, 8},  {2, 10}, {3, 11}, {4, 13},
                                                        {5, 18}, {6, 21}, {7, 22}, {-1, 22}, {100, 22}};
  for (const auto& [id, message] : table) {
    EXPECT_EQ(ExHostAppServices::ConvertMessageId(ProgressMessageId(id)), message) << id;
    // Emptied for each id, so that a size of 1 proves one call for this id and not a leftover from
    // the id before.
    services->shown.clear();
    // The engine reaches the converter through the meter base.
    static_cast<QVDbHostApplicationProgressMeter*>(services.get())->setDisplayTextId(ProgressMessageId(id));
    ASSERT_EQ(services->shown.size(), 1u);
    EXPECT_EQ(services->shown.front(), message) << id;
  }
}

TEST_F(DatabaseServices, TheConverterDefaults) {
  EXPECT_EQ(services->getLWDEFAULT(), 25);
  EXPECT_TRUE(services->dxfTextAdjustAlignment());
  services->setDxfTextAdjustAlignment(false);
  EXPECT_FALSE(services->dxfTextAdjustAlignment());
  // Starts with a text in it, so that the empty result below shows the call cleared the string and
  // did not merely leave it alone.
  OdString name(L"kept");
  // The answer is true even when no font was found. A caller has to look at the string, not at the
  // returned value, to learn whether there is a file.
  EXPECT_TRUE(services->ttfFileNameByDescriptor(QVTtfDescriptor(), name));
  EXPECT_TRUE(name.isEmpty());
  // fonts-dejavu-core is installed on every build machine.
  QVTtfDescriptor dejavu;
  // The typeface is given in lower case while the file is DejaVuSans.ttf, so the match does not
  // depend on case. Only the file name is checked, because the folder in front of it belongs to
  // the machine.
  dejavu.typeface = QVDB::String(L"dejavusans");
  EXPECT_TRUE(services->ttfFileNameByDescriptor(dejavu, name));
  EXPECT_NE(std::wstring(name.c_str()).find(L"DejaVuSans.ttf"), std::wstring::npos);
  QVTtfDescriptor missing;
  missing.typeface = QVDB::String(L"no such typeface");
  // The string still holds the DejaVu path from the call before; a typeface that is not found has
  // to replace it with an empty text.
  EXPECT_TRUE(services->ttfFileNameByDescriptor(missing, name));
  EXPECT_TRUE(name.isEmpty());
  // One layout and pattern manager per process; one pattern manager per
  // converter's services.
  EXPECT_EQ(services->layoutManager(), services->layoutManager());
  // A second set of services, to tell what is shared from what is not: asking one object twice
  // gives the same pattern manager, asking two objects gives two.
  OdDbHostAppServices plain;
  EXPECT_EQ(plain.patternManager(), plain.patternManager());
  EXPECT_EQ(services->patternManager(), services->patternManager());
  EXPECT_NE(services->patternManager(), plain.patternManager());
}

TEST_F(DatabaseServices, ReadFileRefusals) {
  const fs::path text = dir / "notes.txt";
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before anything reads it. The same holds for the DXF below.
  std::ofstream(text) << "no drawing";
  const fs::path broken = dir / "broken.dxf";
  // The file stops right after group code 1 of $ACADVER, without the value that should follow and
  // without an end of the section.
  std::ofstream(broken) << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n";
  struct Case {
    std::string name;
    fs::path path;
    Oda::FileShareMode share;
    std::string error;
  };
  // The first and the last case use the same text file. With a valid share mode it gives
  // kInvalidInput, with 0x50 it gives kCannotFindEnum, so the share mode is judged before the
  // content of the file.
  const std::vector<Case> cases = {
      {"unsupported file", text, Oda::kShareDenyNo, QVWrapperMessages::kInvalidInput},
      {"damaged DXF", broken, Oda::kShareDenyNo, QVWrapperMessages::kInvalidInput},
      {"share mode outside the table", text, Oda::FileShareMode(0x50), QVWrapperMessages::kCannotFindEnum},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(facadeError([&] { services->readFile(c.path.wstring().c_str(), false, false, c.share); }), c.error)
        << c.name;
    // The database made for the read went with the failure.
    EXPECT_EQ(qvdbHostApplicationServices()->workingDatabase(), nullptr) << c.name;
  }
}

TEST_F(DatabaseServices, ReadFileOfAnOldDwgVersion) {
  qvtest::Drawing old;
  old.folder = "libredwg";
  old.path = "test/test-data/r11/ACEB10.dwg";
  old.type = "DWG";
  // The sample drawing is not part of this test's own data; where it is absent the test is skipped
  // and does not fail.
  if (!fs::exists(old.fullPath()))
    GTEST_SKIP() << "no " << old.fullPath();
  try {
    services->readFile(OdString(fs::path(old.fullPath()).wstring().c_str()));
    ADD_FAILURE() << "read";
  } catch (const OdError& error) {
    EXPECT_STREQ(error.what(), QVWrapperMessages::kUnsupportedDwgVersion);
    // The facade's code and the engine's status are values of two different enums with the same
    // numbers, so both are compared as int.
    EXPECT_EQ(static_cast<int>(error.code()), static_cast<int>(QVDB::eInvalidDwgVersion));
  }
}

TEST_F(DatabaseServices, WriteFileVersionsAndTypes) {
  OdDbDatabasePtr db = services->createDatabase(true, OdDb::kEnglish);
  // One save: what to ask for, and either the first bytes of the file or the error. The two
  // expectations are checked separately, and in the table each case fills just one of them.
  struct Case {
    std::string name;
    OdDb::SaveType type;
    OdDb::DwgVersion version;
    std::string startsWith;  // empty: nothing written
    std::string error;       // empty: no error
  };
  // Refusals come in two forms. A version that has no entry in the facade's table, such as 12,
  // gives kCannotFindEnum; one that has an entry but that the engine does not write, such as
  // kDHL_1021 for DWG, gives the engine's own "Error" text.
  const std::vector<Case> cases = {
      // DWG in the version asked, as far as the engine writes it.
      {"a.dwg", OdDb::kDwg, OdDb::kDHL_1015, "AC1015", ""},
      {"l.dwg", OdDb::kDwg, OdDb::kDHL_1014, "AC1014", ""},
      {"m.dwg", OdDb::kDwg, OdDb::kDHL_1021, "", "Error 1"},
      {"b.dwg", OdDb::kDwg, OdDb::DwgVersion(12), "", QVWrapperMessages::kCannotFindEnum},
      {"h.dwg", OdDb::kDwg, OdDb::kDHL_1800, "AC1018", ""},
      {"i.dwg", OdDb::kDwg, OdDb::kDHL_1024, "AC1024", ""},
      {"j.dwg", OdDb::kDwg, OdDb::kDHL_1027, "AC1027", ""},
      {"k.dwg", OdDb::kDwg, OdDb::kDHL_1032, "AC1032", ""},
      {"c.dxf", OdDb::kDxf, OdDb::kDHL_1015, "  0\r\nSECTION", ""},
      {"d.dxf", OdDb::kDxf, OdDb::kDHL_1032, "  0\r\nSECTION", ""},
      {"e.dxf", OdDb::kDxf, OdDb::DwgVersion(12), "", QVWrapperMessages::kCannotFindEnum},
      // In the table but not written by the engine: a failure, not a file.
      {"f.dxf", OdDb::kDxf, OdDb::kDHL_1009, "", "Error 37"},
      {"g.dxb", OdDb::kDxb, OdDb::kDHL_1032, "", "The method or operation 'writeFile' is not implemented."},
  };
  for (const Case& c : cases) {
    // Cleared before each case, so after the loop the log holds the lines of the last case alone.
    // The check below the loop looks for the message of g.dxb, which therefore has to stay the
    // last row.
    qvtest::clearLoggedLines();
    EXPECT_EQ(facadeError([&] { db->writeFile(file(c.name), c.type, c.version); }),
              c.error.empty() ? "nothing thrown" : c.error)
        << c.name;
    // Checks both directions: a save that succeeds leaves a file, and one that is refused does not
    // leave an empty or partial one under that name.
    EXPECT_EQ(fs::exists(dir / c.name), !c.startsWith.empty()) << c.name;
    if (!c.startsWith.empty()) {
      // Reads just as many bytes as the expected text has, for example the six letters of "AC1015"
      // at the start of a DWG.
      EXPECT_EQ(head(file(c.name), c.startsWith.size()), c.startsWith) << c.name;
    }
  }
  EXPECT_TRUE(qvtest::logged("dev", "not implemented writeFile: src/wrapper/impl1:"));
  db->free();
}

TEST_F(DatabaseServices, AFailedSaveThrowsTheEngineStatus) {
  OdDbDatabasePtr db = services->createDatabase(true, OdDb::kEnglish);
  // The folder in this path is never made, so neither format can open its file.
  const OdString nowhere = file("missing-folder/x.dwg");
  for (OdDb::SaveType type : {OdDb::kDwg, OdDb::kDxf}) {
    try {
      db->writeFile(nowhere, type, OdDb::kDHL_1032);
      ADD_FAILURE() << "saved " << type;
    } catch (const OdError& error) {
      // Any status but eOk will do. The point is that the failure arrives as an OdError with a
      // code, not which code it is.
      EXPECT_NE(static_cast<int>(error.code()), static_cast<int>(eOk)) << type;
    }
  }
  db->free();
}

// A file its user may not write is refused with the engine's status, and
// keeps what it held.
TEST_F(DatabaseServices, AFileItsUserMayNotWriteIsRefused) {
  OdDbDatabasePtr db = services->createDatabase(true, OdDb::kEnglish);
  // On Unix the superuser may write to read-only files, so the permission bits below mean nothing
  // when the tests run as root. The saves are therefore tried as another user, who needs access to
  // the folder.
  qvtest::giveToOtherUser(dir);
  for (const char* name : {"ro.dwg", "ro.dxf"}) {
    // The content has to be written first, since the next statement takes the write permission
    // away.
    std::ofstream(dir / name) << "old";
    fs::permissions(dir / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  const int answer = qvtest::asOtherUser([&] {
    int failed = 0;
    for (const auto& [name, type] : {std::pair{"ro.dwg", OdDb::kDwg}, std::pair{"ro.dxf", OdDb::kDxf}}) {
      // Each file gets one bit, the DWG the higher one. Had only the DWG gone wrong, the answer
      // would be 2, only the DXF 1, both 3. A bit is set when the save went through and also when
      // it failed with a status other than eFileAccessErr.
      failed <<= 1;
      try {
        db->writeFile(file(name), type, OdDb::kDHL_1032);
        failed |= 1;
      } catch (const OdError& error) {
        if (static_cast<int>(error.code()) != static_cast<int>(QVDB::eFileAccessErr))
          failed |= 1;
      }
    }
    return failed;
  });
  EXPECT_EQ(answer, 0);
  // Ten bytes are asked of a file that holds three, so text added after "old" would show as well
  // as text written over it.
  for (const char* name : {"ro.dwg", "ro.dxf"})
    EXPECT_EQ(head(file(name), 10), "old") << name;
  db->free();
}

// A line in OBJECTS whose owner (77) the file does not hold: a DXF save
// leaves it out and says so, a DWG save keeps it. Either save wrote its
// file, and the export succeeds.
TEST_F(DatabaseServices, AnExportThatWroteItsFileSucceedsThoughItCouldNotKeepEverything) {
  // Group code and value pairs, written one to a line below. The line has handle 1D and names 77
  // as its owner in group 330; the only other object is the dictionary with handle C.
  const std::vector<std::pair<int, std::string>> groups = {
      {0, "SECTION"}, {2, "HEADER"},  {9, "$ACADVER"}, {1, "AC1032"},     {9, "$HANDSEED"}, {5, "100"},
      {0, "ENDSEC"},  {0, "SECTION"}, {2, "OBJECTS"},  {0, "DICTIONARY"}, {5, "C"},         {330, "0"},
      {100, "AcDbDictionary"}, {281, "1"}, {0, "LINE"}, {5, "1D"}, {330, "77"}, {100, "AcDbEntity"},
      {8, "0"},       {100, "AcDbLine"}, {10, "1.0"}, {20, "2.0"},        {30, "0.0"},      {11, "3.0"},
      {21, "4.0"},    {31, "0.0"},    {0, "ENDSEC"},   {0, "EOF"}};
  {
    // The stream lives in a block of its own, so it is closed and its content written out before
    // readFile opens the file.
    std::ofstream out(dir / "stray.dxf", std::ios::binary);
    for (const auto& [code, value] : groups)
      out << code << "\r\n" << value << "\r\n";
  }
  OdDbDatabasePtr db = services->readFile(file("stray.dxf"));
  for (const auto& [name, type] : {std::pair{"out.dxf", OdDb::kDxf}, std::pair{"out.dwg", OdDb::kDwg}}) {
    qvtest::clearLoggedLines();
    // The names of a structured binding cannot be captured directly in C++17, so the lambda takes
    // copies of them under the same names.
    EXPECT_EQ(facadeError([&, name = name, type = type] { db->writeFile(file(name), type, OdDb::kDHL_1032); }),
              "nothing thrown")
        << name;
    // One check for both formats: the line must be in the log after the DXF save and must not be
    // there after the DWG save. The log is cleared on each round, so the DXF message cannot leak
    // into the DWG round.
    EXPECT_EQ(qvtest::logged("core", "The save left out, or kept with less than they hold, 1 objects: AcDbLine 1"),
              type == OdDb::kDxf)
        << name;
    OdDbDatabasePtr back = services->readFile(file(name));
    // The file itself has to agree with the log. Handle 1D is gone when the DXF is read back and
    // still there when the DWG is.
    EXPECT_EQ(back->getOdDbObjectId(OdDbHandle(0x1D)).isNull(), type == OdDb::kDxf) << name;
    back->free();
  }
  db->free();
}

TEST_F(DatabaseServices, ASavedDrawingReadsBackWithItsObjects) {
  OdDbDatabasePtr db = services->createDatabase(true, OdDb::kEnglish);
  ASSERT_TRUE(db->newRegApp(L"QV_FACADE_TEST"));
  // The seed is the next handle to be given out, so the handles in use lie below it, and counting
  // from 1 up to it finds the objects of the drawing, the new registered application among them.
  const std::uint64_t seed = static_cast<std::uint64_t>(engineOf(db)->handseed());
  std::vector<std::string> written;
  for (std::uint64_t h = 1; h < seed; ++h)
    if (!db->getOdDbObjectId(OdDbHandle(static_cast<unsigned long>(h))).isNull())
      written.push_back(std::to_string(h));
  for (const auto& [name, type] : {std::pair{"back.dwg", OdDb::kDwg}, std::pair{"back.dxf", OdDb::kDxf}}) {
    db->writeFile(file(name), type, OdDb::kDHL_1032);
    OdDbDatabasePtr back = services->readFile(file(name));
    EXPECT_EQ(back->getFilename(), file(name));
    EXPECT_EQ(back->originalFileVersion(), OdDb::kDHL_1032) << name;
    std::vector<std::string> read;
    // Only the handles found before the save are looked up again. Both lists are in rising order,
    // so they are equal exactly when none of these objects got lost, and objects a save may add do
    // not disturb the comparison.
    for (const std::string& h : written)
      if (!back->getOdDbObjectId(OdDbHandle(std::stoul(h))).isNull())
        read.push_back(h);
    EXPECT_EQ(read, written) << name;
    // The name came back with the file and asking for it again is still a success; an empty name
    // throws.
    EXPECT_TRUE(back->newRegApp(L"QV_FACADE_TEST")) << name;
    EXPECT_NE(facadeError([&] { back->newRegApp(L""); }), "nothing thrown") << name;
    back->free();
  }
  db->free();
}

TEST_F(DatabaseServices, WipeoutFrameLeavesTheWorkingDatabase) {
  OdDbDatabasePtr first = services->createDatabase(true, OdDb::kEnglish);
  OdDbDatabasePtr second = services->createDatabase(true, OdDb::kEnglish);
  // The database created last is the working one. The test needs this, because it then changes the
  // other one.
  ASSERT_EQ(qvdbHostApplicationServices()->workingDatabase(), engineOf(second));
  first->setWIPEOUTFRAME(0);
  EXPECT_EQ(qvdbHostApplicationServices()->workingDatabase(), engineOf(second));
  // The value went to the database it was set on, while the working database keeps its 1. Both
  // matter, as a setter that goes through the working database could change the wrong drawing.
  EXPECT_EQ(engineOf(first)->getWIPEOUTFRAME(), 0);
  EXPECT_EQ(engineOf(second)->getWIPEOUTFRAME(), 1);
  first->free();
  second->free();
}

TEST_F(DatabaseServices, SummaryInformationIsTheDatabasesOwn) {
  OdDbDatabasePtr db = services->createDatabase(true, OdDb::kEnglish);
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(db);
  ASSERT_FALSE(info.isNull());
  info->setTitle(L"Plan");
  info->setAuthor(L"Ann");
  info->setKeywords(L"walls");
  // The setters fill the information object; this call hands it back to its database so that the
  // save below finds it.
  oddbPutSummaryInfo(info);
  db->writeFile(file("summary.dwg"), OdDb::kDwg, OdDb::kDHL_1032);
  // Freed before the file is read, so the texts checked below can only come from the file.
  db->free();
  OdDbDatabasePtr back = services->readFile(file("summary.dwg"));
  OdDbDatabaseSummaryInfoPtr read = oddbGetSummaryInfo(back);
  ASSERT_FALSE(read.isNull());
  // Read with the engine's own getters, so the check does not rest on the facade's.
  auto* engine = dynamic_cast<QVDbDatabaseSummaryInfo*>(read->engineObject());
  QVDB::String title, author, keywords;
  engine->getTitle(title);
  engine->getAuthor(author);
  engine->getKeywords(keywords);
  EXPECT_EQ(OdString(title), L"Plan");
  EXPECT_EQ(OdString(author), L"Ann");
  EXPECT_EQ(OdString(keywords), L"walls");
  EXPECT_TRUE(oddbGetSummaryInfo(nullptr).isNull());
  back->free();
}

TEST_F(DatabaseServices, SymbolNames) {
  // Letters, digits, space, hyphen, underscore and dollar pass. An empty name, '<', '|' and a tab
  // are refused.
  const std::vector<std::pair<const wchar_t*, OdResult>> table = {
      {L"Layer 1", eOk}, {L"A-B_C$", eOk}, {L"", eInvalidInput}, {L"bad<name", eInvalidInput},
      {L"x|y", eInvalidInput}, {L"a\tb", eInvalidInput}};
  for (const auto& [name, verdict] : table)
    EXPECT_EQ(OdDbSymUtil::validateSymbolName(name), verdict) << Log::wconv(name);
  // With true as third argument the bar is allowed: the same "x|y" that was refused in the table
  // above passes here.
  EXPECT_EQ(OdDbSymUtil::validateSymbolName(L"x|y", nullptr, true), eOk);
}

TEST_F(DatabaseServices, PreviewAndMemoryStream) {
  const unsigned char png[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  OdThumbnailImage image;
  image.setPngImage(png, sizeof png);
  // A second image replaces the first and is not added to it. After seven bytes and then four the
  // size is 4, not 11, and the last byte is the 'G' at index 3.
  image.setPngImage(png, 4);
  ASSERT_EQ(image.engineImage()->header().size(), 80u);
  EXPECT_EQ(image.engineImage()->png().size(), 4u);
  EXPECT_EQ(image.engineImage()->png()[3], 'G');
  EXPECT_FALSE(image.engineImage()->hasBmp());
  OdDbDatabasePtr db = services->createDatabase(true, OdDb::kEnglish);
  EXPECT_EQ(db->setThumbnailImage(image), eOk);
  db->free();

  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4);
  // Ten bytes go into a stream made with 4, so a single write may be longer than that number.
  stream->putBytes("abcdefghij", 10);
  EXPECT_EQ(stream->length(), 10u);
  // Writing leaves the position at the end; without going back there would be nothing left to
  // read.
  stream->rewind();
  // One byte more than is read, and all of them zero, so the five characters end in a terminator
  // and can be compared as a C string.
  char back[6] = {};
  stream->getBytes(back, 5);
  EXPECT_STREQ(back, "abcde");
  EXPECT_EQ(stream->tell(), 5u);
  EXPECT_FALSE(stream->isEof());
  // Seeking is refused even to the start of the stream, which rewind() does reach. A bare
  // OdStreamBuf has no stream behind it and answers with another error, kNullArgument.
  EXPECT_EQ(facadeError([&] { stream->seek(0, OdDb::kSeekFromStart); }), QVWrapperMessages::kNotImplYet);
  EXPECT_EQ(facadeError([] { OdStreamBuf none; none.tell(); }), QVWrapperMessages::kNullArgument);
}

TEST_F(DatabaseServices, OperationsNotOffered) {
  OdDbDatabasePtr db = services->createDatabase(false, OdDb::kEnglish);
  // Each call has to end in the same clear refusal and not in a silent success. The arguments play
  // no part: recoverFile gets a null stream and still answers kNotImplYet. The lambdas refer to
  // db, so they have to run before it is freed.
  const std::vector<std::pair<std::string, std::function<void()>>> table = {
      {"recoverFile", [&] { services->recoverFile(nullptr, L"x.dwg"); }},
      {"plotSettingsValidator", [&] { services->plotSettingsValidator(); }},
      {"formatMessage", [&] { services->formatMessage(1); }},
      {"createLayout", [&] { db->createLayout(L"L"); }},
      {"setCurrentLayout", [&] { db->setCurrentLayout(L"L"); }},
      {"auditDatabase", [&] { db->auditDatabase(nullptr); }},
      {"ExPageController", [] { ExPageController made; }},
      {"pagingType", [] { OdDbPageController().pagingType(); }},
      {"createBitmapDevice", [] { OdGsModule().createBitmapDevice(); }},
      {"odrxDynamicLinker", [] { odrxDynamicLinker(); }},
      {"odSystemServices", [] { odSystemServices(); }},
  };
  for (const auto& [name, call] : table)
    EXPECT_EQ(facadeError(call), QVWrapperMessages::kNotImplYet) << name;
  EXPECT_EQ(oddbEvaluateFields(db.get(), 0), 0);
  db->free();
}

// A host drawing whose block "XREFn" refers to the drawing at `path`; the
// host is filed as DXF and read back, as a converter gets it.
class XRefLoading : public DatabaseServices {
 protected:
  // Makes a drawing with empty blocks XREF1, XREF2 and so on, saves it as DXF, and edits that
  // text: each block gets the external-reference flag and the path of its target. The edited text
  // is saved under the host's name and read back, so the references reach the facade as they would
  // from any file.
  OdDbDatabasePtr hostReferring(const std::string& hostName, const std::vector<fs::path>& targets) {
    OdDbDatabasePtr made = services->createDatabase(true, OdDb::kEnglish);
    QVDbBlockTable* table = nullptr;
    engineOf(made)->getBlockTable(table, QVDB::kForWrite);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      auto* record = new QVDbBlockTableRecord;
      record->setName((L"XREF" + std::to_wstring(i + 1)).c_str());
      EXPECT_EQ(table->add(record), QVDB::eOk);
    }
    // The unedited text gets a name of its own. The edited file has to be called exactly hostName
    // plus ".dxf", as the tests expect the host's stem among the names of the loader.
    const OdString plain = file(hostName + ".plain.dxf");
    made->writeFile(plain, OdDb::kDxf, OdDb::kDHL_1032);
    made->free();
    std::ifstream in(fs::path(plain.c_str()), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const std::string name = "XREF" + std::to_string(i + 1);
      // The block's name with the line ends on both sides and its flags of 0. The line ends keep
      // "XREF1" from matching the start of "XREF10".
      const std::string from = "\n  2\r\n" + name + "\r\n 70\r\n     0\r\n";
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << name;
      // ASSERT cannot be used in a function that returns a value. The failure is recorded above,
      // and the block is skipped because replace() would throw on npos.
      if (at == std::string::npos)
        continue;
      // Flag 4 marks a block as an external reference in DXF. The new text is as long as the old,
      // so the position found stays good for the search that follows.
      text.replace(at, from.size(), "\n  2\r\n" + name + "\r\n 70\r\n     4\r\n");
      const std::string path = "\n  3\r\n" + name + "\r\n  1\r\n\r\n";
      // Looks for the second name and the empty path from the flags onward, so it finds the path
      // that belongs to this block. The path changes the length of the text, which is harmless as
      // the next block is searched from the start again.
      const std::size_t p = text.find(path, at);
      EXPECT_NE(p, std::string::npos) << name;
      if (p != std::string::npos)
        text.replace(p, path.size(), "\n  3\r\n" + name + "\r\n  1\r\n" + targets[i].string() + "\r\n");
    }
    const fs::path hostFile = dir / (hostName + ".dxf");
    std::ofstream(hostFile, std::ios::binary) << text;
    return services->readFile(hostFile.wstring().c_str());
  }

  // Writes a default drawing for a reference to point at. Its database is freed again, so only the
  // file is left for the loader.
  fs::path target(const std::string& name) {
    OdDbDatabasePtr made = services->createDatabase(true, OdDb::kEnglish);
    made->writeFile(file(name), OdDb::kDwg, OdDb::kDHL_1032);
    made->free();
    return dir / name;
  }

  // Looks at the engine's block and not at what load() returned, since load() also gives eOk for a
  // name it skips.
  static bool loaded(const OdDbDatabasePtr& host, const wchar_t* name) {
    QVDbBlockTable* table = nullptr;
    engineOf(host)->getBlockTable(table, QVDB::kForRead);
    QVDbObjectId id;
    table->getAt(name, id);
    auto* record = dynamic_cast<QVDbBlockTableRecord*>(id.openObject());
    return record != nullptr && record->xrefDatabase() != nullptr;
  }
};

TEST_F(XRefLoading, EachNameLoadsOnceForItsHost) {
  OdDbDatabasePtr host = hostReferring("host", {target("part.dwg"), target("other.dwg")});
  EXPECT_EQ(OdDbXRefMan::load(host, L"XREF1"), eOk);
  EXPECT_TRUE(loaded(host, L"XREF1"));
  // The set starts with the stem of the host file, here "host" from host.dxf, and gains each name
  // that is tried. It is what makes a repeated load a plain success.
  EXPECT_EQ(OdDbXRefMan::getXRefStrSet(), (std::set<OdString>{L"host", L"XREF1"}));
  EXPECT_EQ(OdDbXRefMan::load(host, L"XREF1"), eOk);
  // The host's own stem is never loaded.
  EXPECT_EQ(OdDbXRefMan::load(host, L"host"), eOk);
  // Only the name asked for is loaded. XREF2 has a file that could be read and still has no
  // database.
  EXPECT_FALSE(loaded(host, L"XREF2"));
  host->free();

  // A later conversion in the same process loads its references again.
  OdDbDatabasePtr next = hostReferring("next", {target("part2.dwg")});
  // The name XREF1 was already used for the first host. Unless the set starts afresh for another
  // host, this load would be skipped with eOk, which is why the block itself is checked next.
  EXPECT_EQ(OdDbXRefMan::load(next, L"XREF1"), eOk);
  EXPECT_TRUE(loaded(next, L"XREF1"));
  EXPECT_EQ(OdDbXRefMan::getXRefStrSet(), (std::set<OdString>{L"next", L"XREF1"}));
  // Ending the library empties the set as well; the drawing can still be freed after that.
  odUninitialize();
  EXPECT_TRUE(OdDbXRefMan::getXRefStrSet().empty());
  next->free();
}

TEST_F(XRefLoading, DevicesAndMissingFilesAreNotFound) {
  // The path /dev/zero exists and can be opened, but reading it never comes to an end. It has to
  // be refused in the same way as a file that is not there.
  OdDbDatabasePtr host = hostReferring("host", {"/dev/zero", dir / "absent.dwg"});
  EXPECT_EQ(OdDbXRefMan::load(host, L"XREF1"), eFileNotFound);
  EXPECT_EQ(OdDbXRefMan::load(host, L"XREF2"), eFileNotFound);
  EXPECT_FALSE(loaded(host, L"XREF1"));
  // The name stays in the set: no second try.
  EXPECT_EQ(OdDbXRefMan::load(host, L"XREF1"), eOk);
  // A missing file is a status that the caller can pass over, but a name without a block in the
  // host is an error that is thrown.
  EXPECT_NE(facadeError([&] { OdDbXRefMan::load(host, L"NO_SUCH_BLOCK"); }), "nothing thrown");
  host->free();
}

}  // namespace
