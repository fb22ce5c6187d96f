#include <QV/XmlIO/FS.h>

#include <QvLogCapture.h>
#include <QvXmlFiles.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace QVFS;

TEST(FileSystemNames, EscapeAndUnescape) {
  std::wstring name;
  ASSERT_TRUE(StringToFSName(L"a:b#c", name));
  EXPECT_EQ(name, L"a#003Ab##c");
  std::wstring text;
  EXPECT_TRUE(FSNameToString(name, text));
  EXPECT_EQ(text, L"a:b#c");

  ASSERT_TRUE(StringToFSName(L"*\"/\\<>:|?.", name));
  EXPECT_EQ(name, L"#002A#0022#002F#005C#003C#003E#003A#007C#003F.");
  EXPECT_TRUE(FSNameToString(name, text));
  EXPECT_EQ(text, L"*\"/\\<>:|?.");

  EXPECT_TRUE(StringToFSName(L"", name));
  EXPECT_EQ(name, L"");
}

TEST(FileSystemNames, UnescapeKeepsAHashThatStartsNoEscape) {
  std::wstring text;
  FSNameToString(L"#", text);
  EXPECT_EQ(text, L"#");
  FSNameToString(L"a#00", text);
  EXPECT_EQ(text, L"a#00");
  FSNameToString(L"#zz41#0041##", text);
  EXPECT_EQ(text, L"#zz41A#");
}

TEST(FileSystemNames, TooLongNameIsRefused) {
  std::wstring name = L"kept";
  qvtest::clearLoggedLines();
  EXPECT_TRUE(StringToFSName(std::wstring(4096, L'a'), name));
  EXPECT_EQ(name.size(), 4096u);
  name = L"kept";
  EXPECT_FALSE(StringToFSName(std::wstring(2048, L':'), name));
  EXPECT_EQ(name, L"kept");
  EXPECT_EQ(qvtest::loggedLines("xml"), std::vector<std::string>{"[xml] [error] File name too long"});
}

TEST(FileSystemNames, HexTexts) {
  EXPECT_EQ(CharCodeToHex(0x3A), L"003A");
  EXPECT_EQ(CharCodeToHex(0x7FFF), L"7FFF");
  EXPECT_EQ(HexToCharCode(L"003A"), 0x3A);
  EXPECT_EQ(HexToCharCode(L"ffff"), -1);
  EXPECT_EQ(HexToCharCode(L"7fffzz"), 0x7FFF);
  EXPECT_EQ(HexToCharCode(L"zz"), -1);
  EXPECT_EQ(HexToCharCode(L"12345"), -1);
  EXPECT_EQ(HexToCharCode(L""), -1);
  EXPECT_EQ(AddressToHex(0x1F), L"0000001F");
  EXPECT_EQ(AddressToHex(0x123456789A), L"123456789A");
}

TEST(FileSystemFolders, CreateTestAndRemove) {
  qvtest::TempDir dir;
  const std::wstring nested = dir.wpath() + L"/a/b/Ж";
  EXPECT_FALSE(IsDirectoryExists(nested.c_str()));
  EXPECT_TRUE(QVCreateDirectory(nested.c_str()));
  EXPECT_TRUE(qvtest::exists(dir.file("a/b/\xD0\x96")));
  EXPECT_FALSE(QVCreateDirectory(nested.c_str()));
  EXPECT_TRUE(IsDirectoryExists(nested.c_str()));

  qvtest::writeFile(dir.file("file"), "x");
  EXPECT_TRUE(IsDirectoryExists((dir.wpath() + L"/file").c_str()));
  std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling"));
  EXPECT_TRUE(IsDirectoryExists((dir.wpath() + L"/dangling").c_str()));

  const std::wstring top = dir.wpath() + L"/a";
  EXPECT_TRUE(QVRemoveDirectory(top.c_str()));
  EXPECT_FALSE(IsDirectoryExists(top.c_str()));
  EXPECT_FALSE(QVRemoveDirectory(top.c_str()));
}

TEST(FileSystemFolders, ErrorsPassOn) {
  qvtest::TempDir dir;
  qvtest::writeFile(dir.file("file"), "x");
  EXPECT_THROW(QVCreateDirectory((dir.wpath() + L"/file/sub").c_str()), std::filesystem::filesystem_error);
  const std::wstring bad = dir.wpath() + L"/" + static_cast<wchar_t>(0x110000);
  try {
    QVCreateDirectory(bad.c_str());
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "locale not supported");
  }
}

}  // namespace
