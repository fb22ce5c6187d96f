/*
 * Exercises the file helpers on real folders, links and locks: the process's temporary folder,
 * unique names, budgeted copying, free space, random ids and exclusive opening. The folder is
 * drawn once per process, so tests that need a fresh draw or another user run an editor session in
 * a child process through EXPECT_EXIT. Parent and child meet in a folder that SharedTemp makes and
 * hands down in TMPDIR; the child reports by exit code, and the parent then examines the folders
 * left there. The other tests work in a TempDir of their own.
 */
#include "QV/TLibCore/FileSystem.h"
#include "UniversallyUniqueId.h"
#include "WriteTest.h"
#include "support/OpenLibrary.h"
#include "support/TestFiles.h"

#include <QLockFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <sstream>

namespace fs = std::filesystem;
using tlibtest::TempDir;
using tlibtest::WriteFile;
using tlibtest::ScopedHandle;
using tlibtest::Q;

namespace {

TEST(TempLibFolder, OneFolderForTheWholeProcessWhateverTheName) {
  const fs::path first = FileSystem::NewTempLibFolderName(L"TLibEditor");
  const fs::path second = FileSystem::NewTempLibFolderName(L"SomethingElse");
  EXPECT_EQ(first, second);
  EXPECT_TRUE(fs::is_directory(first));
  EXPECT_TRUE(tlibtest::HasForm(first.filename().string(), "####-####-####-####")) << first;
  // Two levels up, because the drawn folder lies inside a shared one:
  // temp/TLibEditor/####-####-####-####.
  EXPECT_EQ(first.parent_path().parent_path(), fs::temp_directory_path());
  std::error_code ec;
  fs::remove(first, ec);  // only when no library of this process uses it
  // The name is remembered even when the folder is gone, so the same path comes back and is made
  // again.
  EXPECT_EQ(FileSystem::NewTempLibFolderName(L"TLibEditor"), first);
  EXPECT_TRUE(fs::is_directory(first)) << "made again by the next call";
  fs::remove(first, ec);
}

// One user's editor session in a process of its own (the folder is drawn
// once per process): it makes its folder, takes in an element and saves a
// library with it, then opens that library again. The exit code tells which
// step failed.
[[noreturn]] void EditorSessionAs(uid_t uid, const fs::path& place) {
  // The group has to change first: once setuid has given up root, setgid would be refused.
  if (uid != ::geteuid() && (::setgid(uid) != 0 || ::setuid(uid) != 0))
    std::_Exit(10);
  const fs::path folder = FileSystem::NewTempLibFolderName(L"TLibEditor");
  if (folder.empty())
    std::_Exit(11);
  const std::string tag = std::to_string(uid);
  WriteFile(place / ("Bolt" + tag + ".frw"), "bolt of " + tag);
  const fs::path library = place / ("lib" + tag + ".tle");
  {
    // The inner block closes this handle before the library is opened again, so the content read
    // below comes from the saved file.
    ScopedHandle handle(CreateLibrary("LibName", "1.0"));
    if (AddFile(handle, Q(place / ("Bolt" + tag + ".frw")), "Bolt.frw", true) != 0)
      std::_Exit(12);
    SetLibraryPath(handle, library.c_str());
    if (!SaveChanges(handle))
      std::_Exit(13);
  }
  ScopedHandle handle(OpenLibrary(library.c_str()));
  QString unpacked;
  if (handle < 0 || !GetTmpFilePath(handle, "Bolt.frw", unpacked))
    std::_Exit(14);
  // _Exit runs no destructors or exit handlers, so the open handle is not closed here and the
  // session's folder is still there for the parent to examine.
  std::_Exit(tlibtest::ReadFile(unpacked.toStdString()) == "bolt of " + tag ? 0 : 15);
}

// lstat doesn't follow links, so a link in a folder's place shows up as a link. A missing path
// gives 0, which fails S_ISDIR.
mode_t ModeOf(const fs::path& path) {
  struct stat seen {};
  return ::lstat(path.c_str(), &seen) == 0 ? seen.st_mode : 0;
}

// A missing path gives uid_t(-1) and not 0, since 0 would read as owned by root.
uid_t OwnerOf(const fs::path& path) {
  struct stat seen {};
  return ::lstat(path.c_str(), &seen) == 0 ? seen.st_uid : uid_t(-1);
}

// The system's temporary folder of the sessions below, open to every user.
// Each session is a process started afresh for its statement, which runs the
// test from its start again: it takes the folder from the test's TMPDIR.
class SharedTemp : public ::testing::Test {
 protected:
  void SetUp() override {
    // This style starts the test program again for each EXPECT_EXIT instead of only forking, so
    // the child hasn't drawn its folder yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const bool session = InSession();
    const char* old = std::getenv("TMPDIR");
    m_oldTmp = old ? std::optional<std::string>(old) : std::nullopt;
    // A session must use the root its parent prepared. Going on would nest a new root inside it,
    // and the parent would find nothing where it looks.
    if (session) {
      m_root = old ? fs::path(old) : fs::path();
      return;
    }
    std::string name = "tlib-users-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterised tests contain a slash, which would make a subfolder:
    // "OneAfterTheOther/TwoOtherUsers" becomes "OneAfterTheOther_TwoOtherUsers".
    for (char& c : name)
      c = c == '/' ? '_' : c;
    // Asked for before TMPDIR is changed below, so the root lies in the real temporary folder.
    m_root = fs::temp_directory_path() / name;
    {
      std::error_code ec;
      fs::remove_all(m_root, ec);
      // The mode is set in a separate step because the umask cuts down the mode a folder is
      // created with. Sessions of other users need to write here.
      fs::create_directories(m_root);
      ::chmod(m_root.c_str(), 01777);
    }
    ::setenv("TMPDIR", m_root.c_str(), 1);
  }
  // Sessions leave through _Exit, so this cleanup is the parent's and doesn't take the root away
  // under a running session.
  void TearDown() override {
    if (m_oldTmp)
      ::setenv("TMPDIR", m_oldTmp->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    // The shared folder gets its write permission back before the removal, as a case may have left
    // it at 0555. Errors are dropped, since the folder may not exist.
    std::error_code ec;
    ::chmod(Shared().c_str(), 0700);
    fs::remove_all(m_root, ec);
  }
  // True in a session's process, which runs the test from its start again.
  static bool InSession() { return !GTEST_FLAG_GET(internal_run_death_test).empty(); }
  fs::path Shared() const { return m_root / "TLibEditor"; }
  std::vector<fs::path> SessionFolders() const {
    std::vector<fs::path> found;
    // Throws when the shared folder doesn't exist, so call it only after a session has made it.
    for (const auto& entry : fs::directory_iterator(Shared()))
      found.push_back(entry.path());
    return found;
  }

  // The session folders directly in the temporary folder, where a session
  // goes when the shared folder is not safe.
  std::vector<fs::path> OwnFolders() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(m_root)) {
      const std::string name = entry.path().filename().string();
      // The form keeps out the shared folder itself and whatever else a case put beside it.
      if (tlibtest::HasForm(name, "TLibEditor-####-####-####-####"))
        found.push_back(entry.path());
    }
    return found;
  }

  fs::path m_root;
  // Empty when TMPDIR was not set at all, so that TearDown unsets it instead of leaving an empty
  // value.
  std::optional<std::string> m_oldTmp;
};

// Another user than this process's, for sessions started as root.
constexpr uid_t kOtherUser = 65534;
// Differs from kOtherUser, so that a case can have two users neither of whom is root.
constexpr uid_t kThirdUser = 65533;

// Two users' editor sessions one after the other: the first makes the shared
// folder; the second keeps its private folder inside only when the first was
// root (or itself), for no other user may then rename its entries.
struct TwoUsersCase {
  const char* name;
  uid_t first;   // 0 stands for this process's user
  // As with first, 0 stands for this process's user.
  uid_t second;
  bool secondShares;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const TwoUsersCase& c, std::ostream* os) { *os << c.name; }

class TwoUsers : public SharedTemp, public ::testing::WithParamInterface<TwoUsersCase> {};

TEST_P(TwoUsers, OneAfterTheOther) {
  const uid_t self = ::geteuid();
  const uid_t first = GetParam().first == 0 ? self : GetParam().first;
  const uid_t second = GetParam().second == 0 ? self : GetParam().second;
  // Without root only the case where both are this process's user can run.
  if (self != 0 && (first != self || second != self))
    GTEST_SKIP() << "only root runs sessions as other users";
  EXPECT_EXIT(EditorSessionAs(first, m_root), ::testing::ExitedWithCode(0), "");
  // The sticky bit lets every user add a folder but only the owner of an entry, the owner of the
  // folder or root rename or remove it.
  EXPECT_EQ(ModeOf(Shared()) & 07777, mode_t(01777)) << std::oct << ModeOf(Shared());
  EXPECT_EQ(OwnerOf(Shared()), first);
  EXPECT_EXIT(EditorSessionAs(second, m_root), ::testing::ExitedWithCode(0), "");
  std::vector<fs::path> sessions = SessionFolders();
  const std::vector<fs::path> own = OwnFolders();
  // The second session lands either in the shared folder or directly in the root. For kOtherUser
  // then root that is one folder in each place; for root then kOtherUser it is two shared and none
  // outside.
  EXPECT_EQ(own.size(), GetParam().secondShares ? 0u : 1u);
  EXPECT_EQ(sessions.size(), GetParam().secondShares ? 2u : 1u);
  sessions.insert(sessions.end(), own.begin(), own.end());
  ASSERT_EQ(sessions.size(), 2u);
  // A set, so the case with the same user twice expects one owner for two folders.
  std::set<uid_t> owners;
  for (const fs::path& session : sessions) {
    EXPECT_TRUE(S_ISDIR(ModeOf(session))) << session;
    EXPECT_EQ(ModeOf(session) & 07777, mode_t(0700)) << session;
    owners.insert(OwnerOf(session));
  }
  EXPECT_EQ(owners, (std::set<uid_t>{first, second}));
  // Only the second session may have been turned away, so a folder outside the shared one has to
  // be the second user's.
  for (const fs::path& session : own)
    EXPECT_EQ(OwnerOf(session), second) << session;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TwoUsers,
    ::testing::Values(TwoUsersCase{"RootThenAnotherUser", 0, kOtherUser, true},
                      TwoUsersCase{"TheSameUserTwice", 0, 0, true},
                      TwoUsersCase{"AnotherUserThenRoot", kOtherUser, 0, false},
                      TwoUsersCase{"TwoOtherUsers", kOtherUser, kThirdUser, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What lies in the place of the shared folder and is not safe to hold ours
// (or cannot): the session keeps its private folder directly in the
// temporary folder, and puts nothing into what was planted.
struct UnsafeSharedCase {
  const char* name;
  // Gets the path where the shared folder would be, before a session has had the chance to make
  // it.
  std::function<void(const fs::path& shared)> plant;
  bool needsRoot;   // plants another user's folder
  bool notAsRoot;   // root writes into any folder
};

void PrintTo(const UnsafeSharedCase& c, std::ostream* os) { *os << c.name; }

class UnsafeSharedFolders : public SharedTemp,
                            public ::testing::WithParamInterface<UnsafeSharedCase> {};

TEST_P(UnsafeSharedFolders, AreNotUsed) {
  if (GetParam().needsRoot && ::geteuid() != 0)
    GTEST_SKIP() << "only root plants another user's folder";
  if (GetParam().notAsRoot && ::geteuid() == 0)
    GTEST_SKIP() << "root writes into any folder";
  // The child runs this test from its start too. Planting again there would fail on what already
  // exists, or undo the parent's setup.
  if (!InSession())
    GetParam().plant(Shared());
  EXPECT_EXIT(EditorSessionAs(::geteuid(), m_root), ::testing::ExitedWithCode(0), "");
  const std::vector<fs::path> own = OwnFolders();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_TRUE(S_ISDIR(ModeOf(own[0])));
  EXPECT_EQ(ModeOf(own[0]) & 07777, mode_t(0700)) << std::oct << ModeOf(own[0]);
  EXPECT_EQ(OwnerOf(own[0]), ::geteuid());
  std::error_code ec;
  // is_directory follows links, so for the planted link this looks into the linked folder as well.
  // The case that plants a plain file skips the check.
  if (fs::is_directory(Shared(), ec)) {
    EXPECT_TRUE(fs::is_empty(Shared(), ec)) << "nothing of the session in what was planted";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnsafeSharedFolders,
    ::testing::Values(
        UnsafeSharedCase{"AnotherUsersStickyFolder",
                         [](const fs::path& shared) {
                           // Here and in the cases below chmod follows the creation, because the
                           // umask would otherwise strip bits the case depends on.
                           fs::create_directory(shared);
                           ::chmod(shared.c_str(), 01777);
                           // An assertion in a lambda leaves only the lambda; the test itself goes
                           // on to start the session.
                           ASSERT_EQ(::chown(shared.c_str(), kOtherUser, kOtherUser), 0);
                         },
                         true, false},
        UnsafeSharedCase{"OpenToAllWithoutTheStickyBit",
                         [](const fs::path& shared) {
                           fs::create_directory(shared);
                           ::chmod(shared.c_str(), 0777);
                         },
                         false, false},
        UnsafeSharedCase{"GroupWritableWithoutTheStickyBit",
                         [](const fs::path& shared) {
                           fs::create_directory(shared);
                           ::chmod(shared.c_str(), 0770);
                         },
                         false, false},
        UnsafeSharedCase{"ALinkToASafeFolder",
                         [](const fs::path& shared) {
                           // Sits in the root beside the shared folder, under a name that
                           // OwnFolders doesn't count.
                           const fs::path real = shared.parent_path() / "real";
                           fs::create_directory(real);
                           ::chmod(real.c_str(), 01777);
                           fs::create_directory_symlink(real, shared);
                         },
                         false, false},
        UnsafeSharedCase{"AFile", [](const fs::path& shared) { WriteFile(shared, "x"); }, false,
                         false},
        UnsafeSharedCase{"OwnFolderNotWritable",
                         [](const fs::path& shared) {
                           // Owner and mode are harmless here, but nothing can be created inside.
                           // Root ignores these permission bits, hence the notAsRoot flag.
                           fs::create_directory(shared);
                           ::chmod(shared.c_str(), 0555);
                         },
                         false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The shared folder handed to another user after the session drew its
// folder there: the session's next call gives no folder.
[[noreturn]] void SharedFolderTakenOverDuringSession(const fs::path& shared) {
  const fs::path folder = FileSystem::NewTempLibFolderName(L"TLibEditor");
  // Makes sure the folder really was drawn inside the shared one; otherwise the change of owner
  // below would prove nothing.
  if (folder.empty() || folder.parent_path() != shared)
    std::_Exit(10);
  if (::chown(shared.c_str(), kOtherUser, kOtherUser) != 0)
    std::_Exit(11);
  // The folder itself is untouched, so an empty answer shows that the parent's owner is looked at
  // again on each call and not just at the draw.
  std::_Exit(FileSystem::NewTempLibFolderName(L"TLibEditor").empty() ? 0 : 12);
}

TEST_F(SharedTemp, ASharedFolderTakenOverLaterGivesNoFolder) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root hands a folder to another user";
  EXPECT_EXIT(SharedFolderTakenOverDuringSession(Shared()), ::testing::ExitedWithCode(0), "");
}

// A link planted where the process's folder was, after it was drawn: the
// next call refuses it, and so does a library that had its files there.
TEST(TempLibFolder, ALinkPlantedInItsPlaceIsRefused) {
  const fs::path first = FileSystem::NewTempLibFolderName(L"TLibEditor");
  ASSERT_FALSE(first.empty());
  TempDir elsewhere;
  std::error_code ec;
  // The real folder has to go first, since a link can't be made under a taken name.
  fs::remove_all(first, ec);
  fs::create_directory_symlink(elsewhere.path(), first);
  EXPECT_TRUE(FileSystem::NewTempLibFolderName(L"TLibEditor").empty());
  WriteFile(elsewhere / "Nut.frw", "n");
  {
    ScopedHandle handle(CreateLibrary("LibName", "1.0"));
    // A negative result means the element was refused. The source file exists and is readable, so
    // the missing folder is the cause.
    EXPECT_LT(AddFile(handle, Q(elsewhere / "Nut.frw"), "Nut.frw", true), 0);
  }
  // Removes the link and not the folder it points to.
  fs::remove(first, ec);
  EXPECT_EQ(FileSystem::NewTempLibFolderName(L"TLibEditor"), first) << "made anew once the link is gone";
  EXPECT_EQ(ModeOf(first) & 07777, mode_t(0700));
  fs::remove(first, ec);
}

struct UniqueCase {
  const char* label;
  const char* name;
  const char* expected;
};

// Expected names follow from the files the test creates. Bolt.frw and Bolt(1).frw are both there,
// so the first free name is Bolt(2).frw. The number goes before the last extension only:
// plan.v2.tdw becomes plan.v2(1).tdw.
const UniqueCase kUniqueCases[] = {
    {"free name kept", "Nut.frw", "Nut.frw"},
    {"first free number", "Bolt.frw", "Bolt(2).frw"},
    {"no extension", "Readme", "Readme(1)"},
    {"folder counts as taken", "Parts", "Parts(1)"},
    {"dangling link counts as taken", "Gone.txt", "Gone(1).txt"},
    {"cyrillic stem kept", "\xD0\x91\xD0\xBE\xD0\xBB\xD1\x82.frw",
     "\xD0\x91\xD0\xBE\xD0\xBB\xD1\x82(1).frw"},
    {"last extension only", "plan.v2.tdw", "plan.v2(1).tdw"},
};

TEST(CreateUniqueName, NumbersTakenNames) {
  TempDir dir;
  for (const char* taken : {"Bolt.frw", "Bolt(1).frw", "Readme", "plan.v2.tdw",
                            "\xD0\x91\xD0\xBE\xD0\xBB\xD1\x82.frw"})
    WriteFile(dir / taken, "x");
  fs::create_directory(dir / "Parts");
  // The target doesn't exist, so a check that follows links would call Gone.txt free.
  fs::create_symlink(dir / "nowhere", dir / "Gone.txt");
  for (const UniqueCase& c : kUniqueCases)
    EXPECT_EQ(FileSystem::CreateUniqueName(dir.path(), c.name), dir / c.expected) << c.label;
}

TEST(CreateUniqueName, ReservedNamesCountAsTaken) {
  TempDir dir;
  // Compares with a bare file name, so the candidate has to arrive without its folder. The folder
  // is empty, which leaves this predicate as the only reason for a number.
  const auto reserved = [](const fs::path& name) { return name == "FileNameMap.xml"; };
  EXPECT_EQ(FileSystem::CreateUniqueName(dir.path(), "FileNameMap.xml", reserved),
            dir / "FileNameMap(1).xml");
  EXPECT_EQ(FileSystem::CreateUniqueName(dir.path(), "Other.xml", reserved), dir / "Other.xml");
}

TEST(ExistsFile, OnlyRegularFilesThroughLinks) {
  TempDir dir;
  WriteFile(dir / "file", "x");
  fs::create_directory(dir / "folder");
  // A link counts by what it leads to: this one reaches a regular file, the next one nothing.
  fs::create_symlink(dir / "file", dir / "link");
  fs::create_symlink(dir / "missing", dir / "dangling");
  EXPECT_TRUE(FileSystem::ExistsFile(dir / "file"));
  EXPECT_TRUE(FileSystem::ExistsFile(dir / "link"));
  EXPECT_FALSE(FileSystem::ExistsFile(dir / "folder"));
  EXPECT_FALSE(FileSystem::ExistsFile(dir / "dangling"));
  EXPECT_FALSE(FileSystem::ExistsFile(dir / "missing"));
}

TEST(RandomName, ReplacesOnlyThePlaceholders) {
  const std::string name = FileSystem::RandomName("lib-%%%%.x");
  EXPECT_TRUE(tlibtest::HasForm(name, "lib-####.x")) << name;
}

// A byte source that fails after a number of bytes, as a damaged entry does.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::size_t good) : m_left(good) {}

 protected:
  // Throwing, instead of returning end of file, is what sets damage apart from a short entry. The
  // read functions of std::istream catch the exception and set badbit.
  int_type underflow() override {
    if (m_left == 0)
      throw std::ios_base::failure("damaged");
    // Hands out at most 1000 bytes at a time: with 3000 good bytes three fills succeed and the
    // fourth call throws.
    const std::size_t n = std::min(m_left, sizeof(m_data));
    std::fill(m_data, m_data + n, 'd');
    m_left -= n;
    setg(m_data, m_data, m_data + n);
    return traits_type::to_int_type(m_data[0]);
  }

 private:
  std::size_t m_left;
  char m_data[1000];
};

struct CopyCase {
  const char* label;
  std::size_t size;
  // Bytes the copy may still write; the call lowers it, so one budget can serve several entries.
  std::uintmax_t budget;
  FileSystem::CopyResult result;
  std::uintmax_t budgetLeft;
};

// The last row shows that copying goes in blocks of 65536. The first block fits into 100000 and
// leaves 34464, the next one doesn't fit, and the budget stays lowered although the partial file
// is removed.
const CopyCase kCopyCases[] = {
    {"fits", 1000, 5000, FileSystem::CopyResult::Copied, 4000},
    {"fits exactly", 70000, 70000, FileSystem::CopyResult::Copied, 0},
    {"empty entry", 0, 0, FileSystem::CopyResult::Copied, 0},
    {"larger than the budget", 200000, 100000, FileSystem::CopyResult::NoSpace, 100000 - 65536},
};

TEST(CopyStreamToFile, StopsWhenTheBudgetRunsOut) {
  TempDir dir;
  for (const CopyCase& c : kCopyCases) {
    std::istringstream in(std::string(c.size, 'b'));
    std::uintmax_t budget = c.budget;
    // The same target serves each row, so a row that copies also replaces the file of the row
    // before; the size check would notice leftovers.
    const fs::path target = dir / "entry";
    EXPECT_EQ(FileSystem::CopyStreamToFile(in, target, budget), c.result) << c.label;
    EXPECT_EQ(budget, c.budgetLeft) << c.label;
    if (c.result == FileSystem::CopyResult::Copied)
      EXPECT_EQ(fs::file_size(target), c.size) << c.label;
    else
      EXPECT_FALSE(fs::exists(target)) << c.label;
  }
}

TEST(CopyStreamToFile, AReadErrorIsNotAShortEntry) {
  TempDir dir;
  FailingBuffer damaged(3000);
  std::istream in(&damaged);
  // Far more than the 3000 good bytes, so running out of budget can't be the reason for the
  // failure.
  std::uintmax_t budget = 1 << 20;
  EXPECT_EQ(FileSystem::CopyStreamToFile(in, dir / "entry", budget),
            FileSystem::CopyResult::ReadFailed);
  // The bytes read before the damage must not stay behind as a file that looks complete.
  EXPECT_FALSE(fs::exists(dir / "entry"));
}

TEST(CopyStreamToFile, UnwritableTargetFails) {
  TempDir dir;
  std::istringstream in("abc");
  std::uintmax_t budget = 100;
  // The folder "no" doesn't exist, so the target can't be created.
  EXPECT_EQ(FileSystem::CopyStreamToFile(in, dir / "no" / "entry", budget),
            FileSystem::CopyResult::WriteFailed);
}

TEST(FreeSpace, KnownForAFolderAndZeroForNothing) {
  TempDir dir;
  EXPECT_GT(FileSystem::FreeSpace(dir.path()), 0u);
  // A path that can't be examined counts as having no room, and no exception comes out.
  EXPECT_EQ(FileSystem::FreeSpace(dir / "missing" / "deeper"), 0u);
}

TEST(UniversallyUniqueId, RandomVersionFourInLowerCase) {
  std::set<std::wstring> seen;
  for (int i = 0; i < 200; ++i) {
    const UniversallyUniqueId id;
    // Narrowing the characters loses nothing for an id of the expected form, which is plain ASCII.
    const std::string text(id.m_value.begin(), id.m_value.end());
    EXPECT_TRUE(tlibtest::HasForm(text, tlibtest::kUuidForm)) << text;
    seen.insert(id.m_value);
  }
  // A repeat among the 200 ids would leave the set smaller.
  EXPECT_EQ(seen.size(), 200u);
}

TEST(OpenFileExclusively, MissingFileIsCreatedAndStaysOpen) {
  TempDir dir;
  QFile file;
  const QString name = QString::fromStdString((dir / "lib.tle").string());
  ASSERT_TRUE(OpenFileExclusively(file, name));
  EXPECT_TRUE(file.isOpen());
  EXPECT_TRUE(fs::exists(dir / "lib.tle"));
  EXPECT_EQ(fs::file_size(dir / "lib.tle"), 0u);
  // The file is still open at this point, so the lock covers only the opening and not the time the
  // file is in use.
  EXPECT_FALSE(fs::exists(dir / "lib.tle.lock")) << "the lock goes with the test";
}

TEST(OpenFileExclusively, ExistingFileKeepsItsContent) {
  TempDir dir;
  WriteFile(dir / "lib.tle", "content");
  QFile file;
  // Opening must not truncate, as the file may be a library that already has content.
  ASSERT_TRUE(OpenFileExclusively(file, QString::fromStdString((dir / "lib.tle").string())));
  file.close();
  EXPECT_EQ(tlibtest::ReadFile(dir / "lib.tle"), "content");
}

TEST(OpenFileExclusively, FailsWhileAnotherHoldsTheLock) {
  TempDir dir;
  const QString name = QString::fromStdString((dir / "lib.tle").string());
  // The same lock name that OpenFileExclusively uses: the file's name with ".lock" added.
  QLockFile other(name + ".lock");
  ASSERT_TRUE(other.tryLock(0));
  QFile file;
  EXPECT_FALSE(OpenFileExclusively(file, name));
  EXPECT_FALSE(file.isOpen());
  // The lock comes before the opening, so a refused call doesn't leave an empty file behind.
  EXPECT_FALSE(fs::exists(dir / "lib.tle"));
}

TEST(OpenFileExclusively, FailsForAFolderAndForNoName) {
  TempDir dir;
  QFile file;
  EXPECT_FALSE(OpenFileExclusively(file, QString::fromStdString(dir.path().string())));
  EXPECT_FALSE(OpenFileExclusively(file, QString()));
  // An empty name with the suffix added would be ".lock" in the working directory; the call has to
  // give up without leaving one.
  EXPECT_FALSE(fs::exists(".lock"));
}

}  // namespace
