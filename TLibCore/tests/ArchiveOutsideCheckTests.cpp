// Saved library files as outside tools see them: zipinfo, unzip, iconv and
// xmllint, each run as a black box.
#include "support/OpenLibrary.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fs = std::filesystem;
using namespace tlibtest;

namespace {

// UTF-8 bytes of five Cyrillic letters, two bytes each, then ".frw"; zipinfo has to print exactly
// these bytes as the entry name.
const char kCyrillicName[] = "\xD0\x93\xD0\xB0\xD0\xB9\xD0\xBA\xD0\xB0.frw";

class SavedLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(m_dir / "a", "bolt");
    // A run of 20000 equal bytes would shrink under compression, so this entry would lose its
    // "stor" mark if the archive began to deflate.
    WriteFile(m_dir / "b", std::string(20000, 'n'));
    WriteFile(m_dir / "c", "icon");
    ScopedHandle handle(CreateLibrary("LibName", "1.0"));
    ASSERT_EQ(AddFile(handle, Q(m_dir / "a"), "Bolt.frw", true), 0);
    ASSERT_EQ(AddFile(handle, Q(m_dir / "b"), Q(std::string(kCyrillicName)), true), 0);
    ASSERT_EQ(AddFile(handle, Q(m_dir / "c"), "Icon.png", true), 0);
    // The escaped ampersand and the non-ASCII letters must come through the UTF-16 rewrite, or
    // xmllint rejects FileInfo.ru.
    ASSERT_TRUE(SetLocale(handle, "ru", "<library displayName=\"\xD0\x91\"><description>\xD0\x9E &amp; x</description></library>"));
    ASSERT_TRUE(CreateLocale(handle, "en", "Library"));
    SetLibraryPath(handle, m_path.c_str());
    ASSERT_TRUE(SaveChanges(handle));
  }

  TempDir m_dir;
  // Declared after m_dir because its initializer uses m_dir, and members are built in order of
  // declaration.
  fs::path m_path = m_dir / "lib.tle";
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST_F(SavedLibrary, ZipinfoShowsTheOrderStoredEntriesAndNoComment) {
  const ProgramRun names = RunProgram({"zipinfo", "-1", m_path.string()});
  ASSERT_EQ(names.status, 0) << names.output;
  // The order is not that of adding: "ru" was set before "en", and Icon.png went in after the
  // Cyrillic name. ASCII names come before the Cyrillic one, whose first byte is 0xD0.
  EXPECT_EQ(Lines(names.output), (std::vector<std::string>{"SysInfo", "FileInfo.en", "FileInfo.ru", "Bolt.frw",
                                                           "Icon.png", kCyrillicName}));
  const ProgramRun listing = RunProgram({"zipinfo", "-l", m_path.string()});
  ASSERT_EQ(listing.status, 0) << listing.output;
  std::size_t stored = 0;
  for (const std::string& line : Lines(listing.output)) {
    // zipinfo begins an entry's line with its file type, so the header and totals lines are passed
    // over.
    if (line.size() > 1 && (line[0] == '-' || line[0] == '?')) {
      EXPECT_NE(line.find(" stor "), std::string::npos) << line;
      ++stored;
    }
  }
  // Three XML entries and three added files. Without this count the loop would also pass on a
  // listing it recognised nothing in.
  EXPECT_EQ(stored, 6u) << listing.output;
  const ProgramRun verbose = RunProgram({"zipinfo", "-v", m_path.string()});
  EXPECT_NE(verbose.output.find("There is no zipfile comment."), std::string::npos) << verbose.output;
}

TEST_F(SavedLibrary, UnzipTestPasses) {
  const ProgramRun test = RunProgram({"unzip", "-t", m_path.string()});
  EXPECT_EQ(test.status, 0) << test.output;
  EXPECT_NE(test.output.find("No errors detected"), std::string::npos) << test.output;
}

TEST_F(SavedLibrary, EveryXmlEntryIsUtf16WithAMarkAndWellFormed) {
  for (const char* entry : {"SysInfo", "FileInfo.en", "FileInfo.ru"}) {
    // With -p unzip prints the bare content, so the output is the entry byte for byte.
    const ProgramRun bytes = RunProgram({"unzip", "-p", m_path.string(), entry});
    ASSERT_EQ(bytes.status, 0) << entry;
    ASSERT_GE(bytes.output.size(), 2u) << entry;
    EXPECT_EQ(bytes.output.substr(0, 2), "\xFF\xFE") << entry;
    const fs::path utf16 = m_dir / (std::string(entry) + ".utf16");
    WriteFile(utf16, bytes.output);
    const ProgramRun utf8 = RunProgram({"iconv", "-f", "UTF-16LE", "-t", "UTF-8", utf16.string()});
    ASSERT_EQ(utf8.status, 0) << entry << ": " << utf8.output;
    // Told the byte order by name, iconv keeps the mark as a character. In UTF-8 it takes three
    // bytes, EF BB BF, so the declaration starts at offset 3.
    EXPECT_EQ(utf8.output.find("<?xml version=\"1.0\"?>\n"), 3u) << entry << ": " << utf8.output;
    const fs::path xml = m_dir / (std::string(entry) + ".xml");
    WriteFile(xml, utf8.output);
    const ProgramRun lint = RunProgram({"xmllint", "--noout", xml.string()});
    EXPECT_EQ(lint.status, 0) << entry << ": " << lint.output;
  }
}

}  // namespace
