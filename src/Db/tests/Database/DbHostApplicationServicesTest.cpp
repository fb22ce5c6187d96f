/*
 * Exercises the process-wide slot that holds the host application services, and the operations of
 * the services object in it. The fixture empties the slot before each test and puts the earlier
 * pointer back afterwards, so no test sees another's object. The first tests follow lifetimes: who
 * deletes a services object, when the slot empties, and which object a database holds on to. Later
 * ones cover progress forwarding, the layout manager and the operations that only throw. The file
 * search tests build a small folder tree and check which names may be reached from a drawing, from
 * the current folder or by absolute path.
 */
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbLayoutManager.h>

#include "Database/DatabaseImpl.h"
#include "support/TestObjects.h"

#include <QvLogCapture.h>
#include <QvXmlFiles.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the exception's message as plain text, so one comparison checks both that the call threw
// and what it said. A call that returns normally yields the placeholder text, which matches no
// expected message.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// Leaves the process with the host services it had.
class HostServices : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    // Read before the slot is cleared; the other way round the earlier pointer would be lost and
    // TearDown would restore null.
    m_previous = qvdbHostApplicationServices();
    qvdbSetHostApplicationServices(nullptr);
  }
  void TearDown() override { qvdbSetHostApplicationServices(m_previous); }

 private:
  QVDbHostApplicationServices* m_previous = nullptr;
};

// The slot holds a bare pointer and owns nothing. Both objects stay with their unique_ptr, so if
// installing the second deleted the first, first.reset() would free it twice.
TEST_F(HostServices, InstallingReplacesWithoutDeleting) {
  auto first = std::make_unique<QVDbHostApplicationServices>();
  auto second = std::make_unique<QVDbHostApplicationServices>();
  EXPECT_EQ(qvdbSetHostApplicationServices(first.get()), QVDB::eOk);
  EXPECT_EQ(qvdbHostApplicationServices(), first.get());
  qvdbSetHostApplicationServices(second.get());
  EXPECT_EQ(qvdbHostApplicationServices(), second.get());
  first.reset();  // not the installed one: the installation stays
  EXPECT_EQ(qvdbHostApplicationServices(), second.get());
  // Destroying the installed object empties the slot, so nobody reads a dangling pointer from it.
  second.reset();
  EXPECT_EQ(qvdbHostApplicationServices(), nullptr);
}

TEST_F(HostServices, TheDefaultObjectIsMadeOnce) {
  EXPECT_EQ(qvdbInitializeDefaultHostAppServices(), QVDB::eOk);
  QVDbHostApplicationServices* made = qvdbHostApplicationServices();
  ASSERT_NE(made, nullptr);
  qvdbInitializeDefaultHostAppServices();
  EXPECT_EQ(qvdbHostApplicationServices(), made);
  // The default object belongs to whoever takes it from the slot, here the test. Its deletion
  // empties the slot just as for an object installed by hand.
  delete made;
  EXPECT_EQ(qvdbHostApplicationServices(), nullptr);
}

// With an empty slot, appServices() makes a services object, installs it and sets the asking
// database as its working database. The database then stays with that object even when another is
// installed.
TEST_F(HostServices, ADatabaseKeepsTheServicesItFirstObtained) {
  QVDbDatabase db(false, false);
  QVDbHostApplicationServices* obtained = db.appServices();
  ASSERT_NE(obtained, nullptr);
  EXPECT_EQ(obtained, qvdbHostApplicationServices());
  EXPECT_EQ(obtained->workingDatabase(), &db);

  QVDbHostApplicationServices later;
  qvdbSetHostApplicationServices(&later);
  EXPECT_EQ(db.appServices(), obtained);
  EXPECT_EQ(later.workingDatabase(), nullptr);
  // The object is no longer the installed one, so deleting it leaves &later in the slot until the
  // next line clears it. The database outlives the services it obtained, and its destructor has to
  // cope with that.
  delete obtained;
  qvdbSetHostApplicationServices(nullptr);
}

TEST_F(HostServices, ADatabaseNeverUsesServicesThatAreGone) {
  QVDbDatabase db(false, false);
  auto services = std::make_unique<QVDbHostApplicationServices>();
  qvdbSetHostApplicationServices(services.get());
  EXPECT_EQ(db.appServices(), services.get());
  EXPECT_EQ(services->workingDatabase(), nullptr);  // installed ones keep theirs
  // The database still remembers this object. Its next request must notice that the object is gone
  // and turn to the slot again.
  services.reset();

  auto next = std::make_unique<QVDbHostApplicationServices>();
  qvdbSetHostApplicationServices(next.get());
  EXPECT_EQ(db.appServices(), next.get());
}

TEST_F(HostServices, ServicesForgetAWorkingDatabaseThatIsGone) {
  QVDbHostApplicationServices services;
  qvdbSetHostApplicationServices(&services);
  {
    // The inner scope ends the database before the services, which must then drop their pointer to
    // it.
    QVDbDatabase db(false, false);
    services.setWorkingDatabase(&db);
  }
  EXPECT_EQ(services.workingDatabase(), nullptr);
}

// Turns each callback into a short text, so that order and arguments are compared in one vector.
// For start only the length is kept: L"abc" becomes "start 3".
class RecordingMeter : public QVDbHostApplicationProgressMeter {
 public:
  void start(const QVDB::String& text) override { calls.push_back("start " + std::to_string(text.length())); }
  void setDisplayTextId(ProgressMessageId id) override { calls.push_back("text " + std::to_string(id)); }
  void stop() override { calls.push_back("stop"); }
  void meterProgress() override { calls.push_back("step"); }
  void setLimit(int limit) override { calls.push_back("limit " + std::to_string(limit)); }
  std::vector<std::string> calls;
};

TEST_F(HostServices, ProgressGoesToTheMeterWhenThereIsOne) {
  QVDbHostApplicationServices services;
  // Without a meter these four calls must do nothing; the list compared below shows that none of
  // them is replayed once a meter is set.
  services.startProgress(10, kProgressLoadingDwg);
  services.meterProgress();
  services.start(L"x");
  services.stop();
  RecordingMeter meter;
  services.setWorkingProgressMeter(&meter);
  // One call reaches the meter as two, first the limit and then the text: "limit 10", "text 3".
  services.startProgress(10, kProgressLoadingDwg);
  services.meterProgress();
  services.setLimit(4);
  services.setDisplayTextId(kProgressSavingDwg);
  services.start(L"abc");
  services.stop();
  EXPECT_EQ(meter.calls,
            (std::vector<std::string>{"limit 10", "text 3", "step", "limit 4", "text 0", "start 3", "stop"}));
  // Taking the meter away stops the forwarding, so the count stays at the seven calls recorded so
  // far.
  services.setWorkingProgressMeter(nullptr);
  services.meterProgress();
  EXPECT_EQ(meter.calls.size(), 7u);
}

// The manager is created through its registered class, so the answer is null until rxInit has run.
// That null is not remembered: the next request after registration makes the object, and later
// ones return the same one.
TEST_F(HostServices, TheLayoutManagerIsMadeThroughItsClassOnce) {
  QVDbHostApplicationServices services;
  EXPECT_EQ(services.layoutManager(), nullptr);
  QVDbLayoutManager::rxInit();
  QVDbLayoutManager* manager = services.layoutManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(services.layoutManager(), manager);
  // Deleted while its class is still registered.
  delete manager;
  QVDbLayoutManager::rxUninit();
}

TEST_F(HostServices, HostOperationsAreNotImplemented) {
  QVDbHostApplicationServices services;
  wchar_t font[] = L"txt";
  wchar_t* file = nullptr;
  // The first text is the name expected in the message, which is not always the method called:
  // product() reports "program" and acadInternalServices2() reports "acadInternalServices".
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"program", [&] { services.product(); }},
      {"acadInternalServices", [&] { services.acadInternalServices2(); }},
      {"getSubstituteFont", [&] { services.getSubstituteFont(&file, font, 0, 0); }},
      {"getSystemCodePage", [&] { services.getSystemCodePage(); }},
      {"getTempPath", [&] { services.getTempPath(0, nullptr); }},
      {"fatalError", [&] { services.fatalError(L"%d", 1); }},
  };
  for (const auto& c : cases)
    EXPECT_EQ(thrownText(c.second), "The method or operation '" + c.first + "' is not implemented.");
}

// A folder tree for the file search: the drawing's folder with files, a pipe
// and a link to a device, and a file outside it.
class FindFile : public HostServices {
 protected:
  void SetUp() override {
    HostServices::SetUp();
    folder = root.file("drawings");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // A folder with a drawing's extension: the name exists, but it must not pass for a file.
    ASSERT_EQ(::mkdir((folder + "/sub.dwg").c_str(), 0755), 0);
    for (const char* name : {"drawing.dwg", "N.dwg", "F.dwg", "plain"})
      qvtest::writeFile(folder + "/" + name, "AC1032");
    qvtest::writeFile(root.file("secret.dwg"), "outside");
    ASSERT_EQ(::mkfifo((folder + "/pipe.dwg").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", (folder + "/null.dwg").c_str()), 0);
    QVDbDatabaseImpl::getImpl(&db)->setFileName(widen(folder + "/drawing.dwg").c_str());
  }

  // Widens byte by byte, which is right only for ASCII text.
  static std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

  // Empties the result first, so a path left by an earlier search cannot satisfy a later check.
  QVDB::ErrorStatus find(const std::string& name, QVDbDatabase* database) {
    found = QVDB::String();
    return services.findFile(found, widen(name).c_str(), database, kXRefDrawing);
  }

  qvtest::TempDir root;
  std::string folder;
  QVDbDatabase db{false, false};
  QVDbHostApplicationServices services;
  QVDB::String found;
};

// Only the last part of a name is looked up in the drawing's folder, with both slash kinds as
// separators, and ".dwg" is tried when the extension is missing. So "N" finds N.dwg and
// "N:\projects\site\F.dwg" finds F.dwg, while "C:\..\secret.dwg" becomes secret.dwg, which lies
// one folder up and is not found. A name ending in a separator leaves nothing to look for.
TEST_F(FindFile, LooksBesideTheDrawingWithinWhatItMayReach) {
  struct Case {
    std::string name;
    bool withDatabase;
    QVDB::ErrorStatus status;
    std::string found;  // relative to the drawing's folder
  };
  const std::vector<Case> cases = {
      {"N", true, QVDB::eOk, "N.dwg"},
      {"some/where/F.dwg", true, QVDB::eOk, "F.dwg"},
      {"F.dwg", true, QVDB::eOk, "F.dwg"},
      {"sub/../N", true, QVDB::eOk, "N.dwg"},
      {"N:\\projects\\site\\F.dwg", true, QVDB::eOk, "F.dwg"},
      {"..\\xrefs/F.dwg", true, QVDB::eOk, "F.dwg"},
      {"C:\\..\\secret.dwg", true, QVDB::eFileNotFound, ""},
      {"N:\\projects\\", true, QVDB::eFileNotFound, ""},
      {"missing", true, QVDB::eFileNotFound, ""},
      {"missing", false, QVDB::eFileNotFound, ""},
      {"../secret", true, QVDB::eFileNotFound, ""},
      {"../secret.dwg", true, QVDB::eFileNotFound, ""},
      {"pipe", true, QVDB::eFileNotFound, ""},
      {"null", true, QVDB::eFileNotFound, ""},
      {"null.dwg", true, QVDB::eFileNotFound, ""},
      {"sub", true, QVDB::eFileNotFound, ""},
      {"..", true, QVDB::eFileNotFound, ""},
      {"", true, QVDB::eFileNotFound, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find(c.name, c.withDatabase ? &db : nullptr), c.status) << c.name;
    EXPECT_EQ(found, c.found.empty() ? QVDB::String() : QVDB::String(widen(folder + "/" + c.found).c_str()))
        << c.name;
  }
}

// An absolute name needs no database and may lie outside the drawing's folder, but it must still
// lead to a regular file: devices, pipes and links to devices are refused.
TEST_F(FindFile, AnExistingAbsoluteNameIsTakenAsItIs) {
  const std::string outside = root.file("secret.dwg");
  EXPECT_EQ(find(outside, &db), QVDB::eOk);
  EXPECT_EQ(found, QVDB::String(widen(outside).c_str()));
  EXPECT_EQ(find(outside, nullptr), QVDB::eOk);
  EXPECT_EQ(find("/dev/null", nullptr), QVDB::eFileNotFound);
  EXPECT_EQ(find(folder + "/pipe.dwg", nullptr), QVDB::eFileNotFound);
  EXPECT_EQ(find(folder + "/null.dwg", &db), QVDB::eFileNotFound);
}

TEST_F(FindFile, ADatabaseWithoutFileNameAnswersItsStatus) {
  QVDbDatabase unnamed(false, false);
  EXPECT_EQ(find("N", &unnamed), QVDB::eInvalidOpenState);
  EXPECT_TRUE(found.isEmpty());
}

// Without a database, names are relative to the process's current folder and come back as given,
// with no folder added. "../secret.dwg" does exist from there and is still refused, because it
// climbs out.
TEST_F(FindFile, RelativeNamesStayInTheCurrentFolder) {
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(folder.c_str()), 0);
  const QVDB::ErrorStatus plain = find("plain", nullptr);
  const QVDB::String plainFound = found;
  const QVDB::ErrorStatus climbing = find("../secret.dwg", nullptr);
  const QVDB::ErrorStatus pipe = find("pipe.dwg", nullptr);
  // The current folder belongs to the whole process, so it is restored before the results are
  // checked.
  ASSERT_EQ(::chdir(previous), 0);
  EXPECT_EQ(plain, QVDB::eOk);
  EXPECT_EQ(plainFound, L"plain");
  EXPECT_EQ(climbing, QVDB::eFileNotFound);
  EXPECT_EQ(pipe, QVDB::eFileNotFound);
}

}  // namespace
