// The temporary folder of a save or a read: made fresh and private, never
// over something already there, removed when asked; names from outside stay inside it.
#include "Tools/UniqueTempFolder.h"

#include <QvRegex.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using reviewer::UniqueTempFolder;

// Points TMPDIR at a fresh root for each test. On POSIX, temp_directory_path() reads that
// variable, so expected paths can be written as root_ / name.
class UniqueTempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Built before TMPDIR changes, and held in a modifiable string because mkdtemp writes the
    // chosen name over the X's in place.
    std::string pattern = (fs::temp_directory_path() / "reviewer-tmp-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    const char* old = std::getenv("TMPDIR");
    // Copied, since a later setenv may invalidate getenv's pointer; nullopt keeps "unset" apart
    // from "set but empty" for TearDown.
    oldTmp_ = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TMPDIR", root_.c_str(), 1);
  }
  void TearDown() override {
    if (oldTmp_)
      ::setenv("TMPDIR", oldTmp_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path root_;
  std::optional<std::string> oldTmp_;
};

TEST_F(UniqueTempFolderTest, FolderIsNewPrivateAndRemovedWhenAsked) {
  fs::path made;
  {
    // The inner scope ends the object's life, so the check after it sees what destruction did.
    UniqueTempFolder folder(L"abcd-0123-4567-89ef", true);
    made = folder.GetPath();
    EXPECT_EQ(made, root_ / "abcd-0123-4567-89ef");
    struct stat st {};
    // lstat does not follow links, so a link to a directory would fail the S_ISDIR check.
    ASSERT_EQ(::lstat(made.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // With a file inside, removing only an empty directory would not be enough.
    std::ofstream(made / "reviewerInfo.xml") << "x";
  }
  EXPECT_FALSE(fs::exists(made));
  {
    UniqueTempFolder kept(L"kept", false);
    made = kept.GetPath();
  }
  EXPECT_TRUE(fs::is_directory(made));
}

TEST_F(UniqueTempFolderTest, NothingAlreadyThereIsTakenOver) {
  fs::create_directory(root_ / "taken");
  std::ofstream(root_ / "taken" / "theirs") << "keep";
  fs::create_directory(root_ / "elsewhere");
  // The link leads to a real directory, so a check that follows links would wrongly accept it.
  fs::create_directory_symlink(root_ / "elsewhere", root_ / "link");
  for (const wchar_t* name : {L"taken", L"link"})
    EXPECT_THROW(UniqueTempFolder(name, true), std::runtime_error) << fs::path(name);
  // A refused folder is not removed either.
  EXPECT_TRUE(fs::exists(root_ / "taken" / "theirs"));
  EXPECT_TRUE(fs::is_directory(root_ / "elsewhere"));
  // "" and "." would name the root itself, ".." its parent; the others hold a separator.
  for (const wchar_t* name : {L"", L".", L"..", L"a/b", L"../up"})
    EXPECT_THROW(UniqueTempFolder(name, true), std::runtime_error) << fs::path(name);
}

TEST_F(UniqueTempFolderTest, NamesFromOutsideStayInsideTheFolder) {
  UniqueTempFolder folder(L"names", true);
  EXPECT_EQ(folder.FileInside(L"reviewerInfo.xml"), folder.GetPath() / "reviewerInfo.xml");
  EXPECT_EQ(folder.FileInside(L"12.xml"), folder.GetPath() / "12.xml");
  // A backslash is an ordinary file name character on POSIX, yet is refused too. The explicit
  // length 7 keeps the embedded null, which would otherwise end the text at "a".
  const std::wstring refused[] = {L"", L".", L"..", L"../x.xml", L"a/b.xml", L"/etc/passwd", L"..\\x.xml",
                                  std::wstring(L"a\0b.xml", 7)};
  for (const std::wstring& name : refused)
    EXPECT_FALSE(folder.FileInside(name)) << fs::path(name);
}

TEST(UniqueFolderNameTest, FourGroupsOfFourHexDigitsFreshEachTime) {
  const qvtest::Regex pattern("[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}");
  const std::wstring a = reviewer::UniqueFolderName();
  const std::wstring b = reviewer::UniqueFolderName();
  EXPECT_TRUE(pattern.matches(fs::path(a).string())) << fs::path(a);
  EXPECT_TRUE(pattern.matches(fs::path(b).string())) << fs::path(b);
  EXPECT_NE(a, b);
}

}  // namespace
