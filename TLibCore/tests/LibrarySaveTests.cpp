// The editor's save of a library file is a save as every other writer's:
// the archive is written into a new file beside the one the path leads to,
// through its descriptor, and takes that file's place with its owner, group
// and mode. A second user of the folder who swaps a link to a private file
// in at a step of the save turns it aside nowhere.
#include "QV/TLibCore/TLibCore.h"
#include "support/OpenLibrary.h"
#include "support/TestFiles.h"

#include <QvSecondUser.h>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tlibtest;

namespace {

constexpr uid_t kUser = 65534;
// A group of which the user is a member, besides their own.
constexpr gid_t kSharedGroup = 65530;

std::string SysInfo() {
  return Utf16Le("<?xml version=\"1.0\"?>\n<library id=\"lib-1\" version=\"1.0\">\n\t<icon />\n\t<files>\n"
                 "\t</files>\n</library>\n");
}

// A library as the editor leaves it: one locale, no element files.
void MakeLibrary(const fs::path& path, mode_t mode) {
  MakeZip(path, {{"SysInfo", SysInfo()}, {"FileInfo.en", Utf16Le("<?xml version=\"1.0\"?>\n<library displayName=\"Old\"/>\n")}});
  ::chmod(path.c_str(), mode);
}

// The editor's road to a save: open, set the path, the locales anew, save.
bool EditorSaves(const fs::path& path) {
  ScopedHandle handle(OpenLibrary(path.c_str()));
  if (handle < 0)
    return false;
  SetLibraryPath(handle, path.c_str());
  return ClearLocaleInfo(handle) && SetLocale(handle, "en", "<library displayName=\"New\"/>") &&
         SaveChanges(handle);
}

// The save as root, or as the user with the groups given, in a process of
// its own: 0 saved, 1 not saved, another status for a user not taken.
int SaveAs(const fs::path& path, bool asUser, const std::vector<gid_t>& groups) {
  if (!asUser)
    return EditorSaves(path) ? 0 : 1;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0)
      std::_Exit(120);
    std::_Exit(EditorSaves(path) ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string DisplayName(const fs::path& path) {
  const std::string bytes = ZipEntryBytes(path, "FileInfo.en");
  return bytes.find(Utf16Le("New").substr(2)) != std::string::npos   ? "New"
         : bytes.find(Utf16Le("Old").substr(2)) != std::string::npos ? "Old"
                                                                      : "";
}

struct stat StatOf(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info;
}

struct OwnerCase {
  const char* label;
  uid_t owner;
  gid_t group;
  mode_t mode;
  bool asUser;  // saved by the user (a member of the shared group), else by root
  bool linked;  // saved through a link to it
};

const OwnerCase kOwnerCases[] = {
    {"a library of a group its owner shares, saved by its owner", kUser, kSharedGroup, 0660, true, false},
    {"a user's private library, saved by root", kUser, kUser, 0600, false, false},
    {"root's library that its group reads, saved by root", 0, kSharedGroup, 0640, false, false},
    {"a user's library reached through a link, saved by its owner", kUser, kSharedGroup, 0640, true, true},
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.label; }

class LibrarySave : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(LibrarySave, KeepsTheOwnerGroupAndModeOfTheLibraryItReplaces) {
  const OwnerCase& c = GetParam();
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root makes files of other users";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  fs::create_directory(dir / "user");
  ASSERT_EQ(::chown((dir / "user").c_str(), kUser, kUser), 0);
  const fs::path library = dir / "user/lib.tle";
  MakeLibrary(library, c.mode);
  ASSERT_EQ(::chown(library.c_str(), c.owner, c.group), 0);
  ASSERT_EQ(::chmod(library.c_str(), c.mode), 0);
  fs::path named = library;
  if (c.linked) {
    named = dir / "user/link.tle";
    fs::create_symlink("lib.tle", named);
    ASSERT_EQ(::lchown(named.c_str(), kUser, kUser), 0);
  }
  ASSERT_EQ(SaveAs(named, c.asUser, {kSharedGroup}), 0);
  EXPECT_EQ(DisplayName(library), "New");
  const struct stat info = StatOf(library);
  EXPECT_EQ(info.st_uid, c.owner);
  EXPECT_EQ(info.st_gid, c.group);
  EXPECT_EQ(info.st_mode & 07777, c.mode);
  if (c.linked) {
    EXPECT_TRUE(fs::is_symlink(named));
  }
  // Nothing of the save is left beside it.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir / "user"))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names.size(), c.linked ? 2u : 1u) << testing::PrintToString(names);
}

INSTANTIATE_TEST_SUITE_P(Owners, LibrarySave, ::testing::ValuesIn(kOwnerCases),
                         [](const auto& info) { return CaseName(info.param.label); });

// A second user who may write the folder renames a link to a private file
// over the save's new file, right after it is made or just before it takes
// the library's place: the save answers false, the private file keeps its
// content and mode, and the library is as it was. As root and as a user.
TEST(LibrarySaveAmongUsers, ASecondUserWhoSwapsTheNewFileTurnsNoSaveAside) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can act as a second user";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  for (const bool asUser : {false, true}) {
    for (const int step : {qvtest::SecondUser::kMade, qvtest::SecondUser::kPlacing}) {
      SCOPED_TRACE(std::string(asUser ? "as a user" : "as root") + " step " + std::to_string(step));
      fs::remove_all(dir / "private");
      fs::create_directory(dir / "private");
      const fs::path victim = dir / "private/mine.dwg";
      WriteFile(victim, "private");
      ::chmod(victim.c_str(), 0600);
      if (asUser) {
        ASSERT_EQ(::chown((dir / "private").c_str(), kUser, kUser), 0);
        ASSERT_EQ(::chown(victim.c_str(), kUser, kUser), 0);
      }
      ::chmod((dir / "private").c_str(), 0700);
      fs::remove_all(dir / "shared");
      fs::create_directory(dir / "shared");
      ::chmod((dir / "shared").c_str(), 0777);
      const fs::path library = dir / "shared/lib.tle";
      MakeLibrary(library, 0644);
      if (asUser) {
        ASSERT_EQ(::chown(library.c_str(), kUser, kUser), 0);
      }
      const std::string before = ReadFile(library);
      const std::string shared = (dir / "shared").string();
      qvtest::SecondUser second(step, [&](const qvtest::SaveStepSeen& seen) {
        if (seen.folder != shared)
          return;
        const fs::path planted = fs::path(seen.folder) / "planted";
        fs::create_symlink(victim, planted);
        fs::rename(planted, fs::path(seen.folder) / seen.made);
      });
      ASSERT_TRUE(second.started());
      second.reachFromHere();
      EXPECT_EQ(SaveAs(library, asUser, {}), 1);
      EXPECT_GE(second.finish(), 1);
      EXPECT_EQ(ReadFile(victim), "private");
      EXPECT_EQ(StatOf(victim).st_mode & 07777, mode_t(0600));
      EXPECT_FALSE(fs::is_symlink(library));
      EXPECT_EQ(ReadFile(library), before);
    }
  }
}

}  // namespace

namespace {

// Runs the body as root, or as the user in a process of its own: its answer
// (0 to 119), another status for a user not taken.
int AsRootOrUser(bool asUser, const std::function<int()>& body) {
  if (!asUser)
    return body();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0)
      std::_Exit(120);
    std::_Exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder of the saver's own that no one else may enter, holding a file.
fs::path PrivateFolder(const TempDir& dir, bool asUser) {
  fs::remove_all(dir / "private");
  fs::create_directory(dir / "private");
  WriteFile(dir / "private/mine", "private");
  ::chmod((dir / "private/mine").c_str(), 0600);
  if (asUser) {
    EXPECT_EQ(::chown((dir / "private").c_str(), kUser, kUser), 0);
    EXPECT_EQ(::chown((dir / "private/mine").c_str(), kUser, kUser), 0);
  }
  ::chmod((dir / "private").c_str(), 0700);
  return dir / "private";
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// The export of a library's items into a folder a second user may write:
// they move the export's new folder away and put a link to the saver's
// private folder in its place, right after the folder is made, or once the
// export writes its first file there. Nothing is written into the private
// folder: a folder taken from its name is refused, and the export says it
// is incomplete; one taken once it is filled gets the rest of its files
// wherever it was moved. As root and as a user.
TEST(LibraryExportAmongUsers, ASecondUserWhoSwapsAnExportedFolderTurnsNoFileAside) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can act as a second user";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  fs::create_directory(dir / "source");
  for (const char* name : {"x1.frw", "x2.frw"})
    WriteFile(dir / "source" / name, std::string("content of ") + name);
  const std::string items = "<folder displayName=\"Parts\"><element displayName=\"Bolt\" file=\"x1.frw\"/>"
                            "<element displayName=\"Washer\" file=\"x2.frw\"/></folder>";
  const struct {
    int step;
    bool complete;                      // the export answers true
    std::vector<std::string> moved;     // what the folder moved away holds
  } cases[] = {
      {qvtest::SecondUser::kFolderMade, false, {}},
      {qvtest::SecondUser::kMade, true, {"Bolt.frw", "FileNameMap.xml", "Washer.frw"}},
  };
  for (const bool asUser : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(asUser ? "as a user" : "as root") + " step " + std::to_string(c.step));
      const fs::path hidden = PrivateFolder(dir, asUser);
      fs::remove_all(dir / "shared");
      fs::create_directory(dir / "shared");
      ::chmod((dir / "shared").c_str(), 0777);
      const fs::path parts = dir / "shared/Parts";
      bool taken = false;
      qvtest::SecondUser second(c.step, [&](const qvtest::SaveStepSeen& seen) {
        if (taken || seen.target.rfind(parts.string(), 0) != 0)
          return;
        taken = true;
        fs::rename(parts, dir / "shared/stolen");
        fs::create_symlink(hidden, parts);
      });
      ASSERT_TRUE(second.started());
      second.reachFromHere();
      const int answer = AsRootOrUser(asUser, [&] {
        ScopedHandle handle(CreateLibrary("Lib", "1.0"));
        for (const char* name : {"x1.frw", "x2.frw"})
          if (AddFile(handle, Q(dir / "source" / name), Q(std::string(name)), true) != 0)
            return 5;
        return ExportFiles(handle, items.c_str(), (dir / "shared").c_str()) ? 1 : 0;
      });
      EXPECT_GE(second.finish(), 1);
      EXPECT_EQ(answer, c.complete ? 1 : 0);
      EXPECT_EQ(NamesIn(hidden), std::vector<std::string>{"mine"});
      EXPECT_EQ(ReadFile(hidden / "mine"), "private");
      EXPECT_EQ(StatOf(hidden / "mine").st_mode & 07777, mode_t(0600));
      EXPECT_EQ(NamesIn(dir / "shared/stolen"), c.moved);
      if (c.complete) {
        EXPECT_EQ(ReadFile(dir / "shared/stolen/Washer.frw"), "content of x2.frw");
        // The folder is open to others as one the user makes, once filled.
        EXPECT_EQ(StatOf(dir / "shared/stolen").st_mode & 07777, mode_t(0755));
      }
    }
  }
}

// A library whose path names nothing gets an empty file there when its
// path is set, made new at the name itself: where a second user put a link
// to a file of the saver's private folder that is not there, nothing is
// made through the link, and the link stays. A file the name leads to is
// opened, not replaced. As root and as a user.
TEST(LibraryExportAmongUsers, AnEmptyLibraryFileIsMadeNeverThroughALink) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can act as a second user";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  for (const bool asUser : {false, true}) {
    SCOPED_TRACE(asUser ? "as a user" : "as root");
    const fs::path hidden = PrivateFolder(dir, asUser);
    fs::remove_all(dir / "shared");
    fs::create_directory(dir / "shared");
    ::chmod((dir / "shared").c_str(), 0777);
    const fs::path linked = dir / "shared/linked.tle";
    fs::create_symlink(hidden / "made.tle", linked);
    ASSERT_EQ(::lchown(linked.c_str(), qvtest::kSecondUser, qvtest::kSecondUser), 0);
    const fs::path fresh = dir / "shared/fresh.tle";
    const int answer = AsRootOrUser(asUser, [&] {
      ScopedHandle handle(CreateLibrary("Lib", "1.0"));
      SetLibraryPath(handle, linked.c_str());
      ScopedHandle other(CreateLibrary("Lib", "1.0"));
      SetLibraryPath(other, fresh.c_str());
      return 0;
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(NamesIn(hidden), std::vector<std::string>{"mine"});
    EXPECT_TRUE(fs::is_symlink(linked));
    // Where nothing was, the empty file is the user's.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fresh)));
    EXPECT_EQ(fs::file_size(fresh), 0u);
    EXPECT_EQ(StatOf(fresh).st_uid, asUser ? kUser : 0u);
  }
}
