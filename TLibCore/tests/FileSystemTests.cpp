#include "QV/TLibCore/FileSystem.h"
#include "UniversallyUniqueId.h"
#include "WriteTest.h"
#include "support/TestFiles.h"

#include <QLockFile>

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace fs = std::filesystem;
using tlibtest::TempDir;
using tlibtest::WriteFile;

namespace {

TEST(TempLibFolder, OneFolderForTheWholeProcessWhateverTheName) {
  const fs::path first = FileSystem::NewTempLibFolderName(L"TLibEditor");
  const fs::path second = FileSystem::NewTempLibFolderName(L"SomethingElse");
  EXPECT_EQ(first, second);
  EXPECT_TRUE(fs::is_directory(first));
  EXPECT_TRUE(tlibtest::HasForm(first.filename().string(), "####-####-####-####")) << first;
  EXPECT_EQ(first.parent_path().parent_path(), fs::temp_directory_path());
  std::error_code ec;
  fs::remove(first, ec);  // only when no library of this process uses it
  EXPECT_EQ(FileSystem::NewTempLibFolderName(L"TLibEditor"), first);
  EXPECT_TRUE(fs::is_directory(first)) << "made again by the next call";
  fs::remove(first, ec);
}

struct UniqueCase {
  const char* label;
  const char* name;
  const char* expected;
};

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
  fs::create_symlink(dir / "nowhere", dir / "Gone.txt");
  for (const UniqueCase& c : kUniqueCases)
    EXPECT_EQ(FileSystem::CreateUniqueName(dir.path(), c.name), dir / c.expected) << c.label;
}

TEST(CreateUniqueName, ReservedNamesCountAsTaken) {
  TempDir dir;
  const auto reserved = [](const fs::path& name) { return name == "FileNameMap.xml"; };
  EXPECT_EQ(FileSystem::CreateUniqueName(dir.path(), "FileNameMap.xml", reserved),
            dir / "FileNameMap(1).xml");
  EXPECT_EQ(FileSystem::CreateUniqueName(dir.path(), "Other.xml", reserved), dir / "Other.xml");
}

TEST(ExistsFile, OnlyRegularFilesThroughLinks) {
  TempDir dir;
  WriteFile(dir / "file", "x");
  fs::create_directory(dir / "folder");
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
  int_type underflow() override {
    if (m_left == 0)
      throw std::ios_base::failure("damaged");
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
  std::uintmax_t budget;
  FileSystem::CopyResult result;
  std::uintmax_t budgetLeft;
};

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
  std::uintmax_t budget = 1 << 20;
  EXPECT_EQ(FileSystem::CopyStreamToFile(in, dir / "entry", budget),
            FileSystem::CopyResult::ReadFailed);
  EXPECT_FALSE(fs::exists(dir / "entry"));
}

TEST(CopyStreamToFile, UnwritableTargetFails) {
  TempDir dir;
  std::istringstream in("abc");
  std::uintmax_t budget = 100;
  EXPECT_EQ(FileSystem::CopyStreamToFile(in, dir / "no" / "entry", budget),
            FileSystem::CopyResult::WriteFailed);
}

TEST(FreeSpace, KnownForAFolderAndZeroForNothing) {
  TempDir dir;
  EXPECT_GT(FileSystem::FreeSpace(dir.path()), 0u);
  EXPECT_EQ(FileSystem::FreeSpace(dir / "missing" / "deeper"), 0u);
}

TEST(UniversallyUniqueId, RandomVersionFourInLowerCase) {
  std::set<std::wstring> seen;
  for (int i = 0; i < 200; ++i) {
    const UniversallyUniqueId id;
    const std::string text(id.m_value.begin(), id.m_value.end());
    EXPECT_TRUE(tlibtest::HasForm(text, tlibtest::kUuidForm)) << text;
    seen.insert(id.m_value);
  }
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
  EXPECT_FALSE(fs::exists(dir / "lib.tle.lock")) << "the lock goes with the test";
}

TEST(OpenFileExclusively, ExistingFileKeepsItsContent) {
  TempDir dir;
  WriteFile(dir / "lib.tle", "content");
  QFile file;
  ASSERT_TRUE(OpenFileExclusively(file, QString::fromStdString((dir / "lib.tle").string())));
  file.close();
  EXPECT_EQ(tlibtest::ReadFile(dir / "lib.tle"), "content");
}

TEST(OpenFileExclusively, FailsWhileAnotherHoldsTheLock) {
  TempDir dir;
  const QString name = QString::fromStdString((dir / "lib.tle").string());
  QLockFile other(name + ".lock");
  ASSERT_TRUE(other.tryLock(0));
  QFile file;
  EXPECT_FALSE(OpenFileExclusively(file, name));
  EXPECT_FALSE(file.isOpen());
  EXPECT_FALSE(fs::exists(dir / "lib.tle"));
}

TEST(OpenFileExclusively, FailsForAFolderAndForNoName) {
  TempDir dir;
  QFile file;
  EXPECT_FALSE(OpenFileExclusively(file, QString::fromStdString(dir.path().string())));
  EXPECT_FALSE(OpenFileExclusively(file, QString()));
  EXPECT_FALSE(fs::exists(".lock"));
}

}  // namespace
