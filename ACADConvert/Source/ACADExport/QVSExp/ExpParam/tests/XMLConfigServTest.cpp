/*
 * Runs the XML settings class on real files in the test's own folder. An object is given a file
 * and a section name, loads, reads or writes attributes of that section under Root, and saves; a
 * second object on the same file then shows what really reached the disk. The bytes are also
 * looked at directly for encoding and layout, and xmllint serves as an independent judge of
 * whether the file is well formed.
 */
#include "XMLConfigServ.h"

#include "support/ExportFixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

using exptest::ExportTest;

class XMLConfigServTest : public ExportTest {};

TEST_F(XMLConfigServTest, FreshFileIsUtf16WithMarkThatOtherReadersTake) {
  const auto file = path("conf.xml");
  XMLConfigServ xml(file.wstring(), L"Settings");
  // Load succeeds although the file does not exist yet; LoadConfFile, tested at the end, answers
  // false in that case.
  EXPECT_TRUE(xml.Load());
  xml.WriteIntAtr(L"Columns", 3);
  ASSERT_TRUE(xml.Save());

  const std::string bytes = readBytes(file);
  // Stops the test here if the file is too short, since the next lines index the first two bytes.
  ASSERT_GE(bytes.size(), 2u);
  // FF FE is the little-endian UTF-16 mark. The cast matters where char is signed, as the byte
  // would otherwise compare as -1.
  EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
  EXPECT_EQ(uint8_t(bytes[1]), 0xFE);
  const std::wstring text = readUtf16(file);
  // Searching backwards from position 0 can only match at the very start, so this checks a prefix.
  EXPECT_EQ(text.rfind(L"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>", 0), 0u);
  EXPECT_NE(text.find(L"<Root>\n\t<Settings Columns=\"3\" />\n</Root>"), std::wstring::npos);
  EXPECT_EQ(xmllint(file), 0);

  // A file read back is written with the library's own declaration.
  XMLConfigServ again(file.wstring(), L"Settings");
  again.Load();
  int columns = 0;
  EXPECT_TRUE(again.ReadIntAtr(L"Columns", columns));
  EXPECT_EQ(columns, 3);
  ASSERT_TRUE(again.Save());
  // The second save names no encoding, yet xmllint must still accept the file.
  EXPECT_EQ(readUtf16(file).rfind(L"<?xml version=\"1.0\"?>", 0), 0u);
  EXPECT_EQ(xmllint(file), 0);
}

// The settings are saved as every save writes a file: a settings file that
// is another name of a private file is replaced, not written in place (the
// other name keeps what it held), and keeps its mode.
TEST_F(XMLConfigServTest, SettingsAreSavedWholeBesideTheFileNotInPlace) {
  const auto file = path("conf.xml");
  const auto other = path("private.xml");
  {
    std::ofstream out(other, std::ios::binary);
    out << "private";
  }
  ::chmod(other.c_str(), 0640);
  // Both names now lead to the same file on disk, so writing in place through conf.xml would
  // change private.xml too.
  std::filesystem::create_hard_link(other, file);
  XMLConfigServ xml(file.wstring(), L"Settings");
  xml.Load();
  xml.WriteIntAtr(L"Columns", 3);
  ASSERT_TRUE(xml.Save());
  EXPECT_EQ(readBytes(other), "private");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask leaves out the file-type bits that st_mode also holds, so only the permissions are
  // compared.
  EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
  // A single link shows that conf.xml is a new file, no longer tied to private.xml.
  EXPECT_EQ(info.st_nlink, 1u);
  XMLConfigServ again(file.wstring(), L"Settings");
  ASSERT_TRUE(again.Load());
  int columns = 0;
  EXPECT_TRUE(again.ReadIntAtr(L"Columns", columns));
  EXPECT_EQ(columns, 3);
}

TEST_F(XMLConfigServTest, WritingAnExistingAttributeKeepsItsPlace) {
  const auto file = path("conf.xml");
  {
    XMLConfigServ xml(file.wstring(), L"Settings");
    xml.Load();
    xml.WriteIntAtr(L"A", 1);
    xml.WriteStringAtr(L"B", L"x");
    // Writes A a second time, with another type: the value changes to "true" but A stays ahead of
    // B and is not added again at the end.
    xml.WriteBoolAtr(L"A", true);
    xml.WriteDoubleAtr(L"C", 0.96);
    xml.Save();
  }
  // 0.96 is written with 17 significant digits, enough for any double to come back unchanged,
  // which is why the value read below can be compared exactly.
  EXPECT_NE(readUtf16(file).find(L"<Settings A=\"true\" B=\"x\" C=\"0.95999999999999996\" />"), std::wstring::npos);
  XMLConfigServ xml(file.wstring(), L"Settings");
  xml.Load();
  double c = 0;
  ASSERT_TRUE(xml.ReadDoubleAtr(L"C", c));
  EXPECT_EQ(c, 0.96);
}

TEST_F(XMLConfigServTest, AbsentAttributeLeavesTheValue) {
  XMLConfigServ xml(wpath("missing.xml"), L"Settings");
  xml.Load();
  // The starting values differ from zero, false and empty, so a read that cleared its target on
  // failure would show.
  int i = 7;
  double d = 1.5;
  bool b = true;
  std::wstring s = L"kept";
  EXPECT_FALSE(xml.ReadIntAtr(L"Columns", i));
  EXPECT_FALSE(xml.ReadDoubleAtr(L"NarrowDraft", d));
  EXPECT_FALSE(xml.ReadBoolAtr(L"ColorsLayers", b));
  EXPECT_FALSE(xml.ReadStringAtr(L"Author", s));
  EXPECT_EQ(i, 7);
  EXPECT_EQ(d, 1.5);
  EXPECT_TRUE(b);
  EXPECT_EQ(s, L"kept");
}

struct ValueCase {
  const char* attribute;
  bool asBool;
  int asInt;
};

// As a bool, the cases that give true begin with 1, T or y, so "12" is true and "abc" false. As an
// int, text without a leading number gives 0. The reads themselves succeed even for such text,
// because the attribute is present.
const ValueCase kValues[] = {
    {"yes", true, 0}, {"no", false, 0},  {"0", false, 0},   {"1", true, 1},
    {"True", true, 0}, {"false", false, 0}, {"abc", false, 0}, {"12", true, 12},
};

TEST_F(XMLConfigServTest, ValuesConvertAsTheLibraryDoes) {
  for (const ValueCase& c : kValues) {
    const auto file = path("values.xml");
    writeBytes(file, std::string("<Root><Settings v=\"") + c.attribute + "\"/></Root>");
    XMLConfigServ xml(file.wstring(), L"Settings");
    xml.Load();
    // Both variables start at values that no case expects, so a read that left them alone would
    // fail the checks.
    bool b = !c.asBool;
    int i = -1;
    ASSERT_TRUE(xml.ReadBoolAtr(L"v", b));
    ASSERT_TRUE(xml.ReadIntAtr(L"v", i));
    EXPECT_EQ(b, c.asBool) << c.attribute;
    EXPECT_EQ(i, c.asInt) << c.attribute;
  }
}

TEST_F(XMLConfigServTest, RepeatedSectionSelectsTheFirstAndNamesAreNotExpressions) {
  const auto file = path("twice.xml");
  writeBytes(file, "<Root><Settings n=\"1\"/><Settings n=\"2\"/><Other n=\"3\"/></Root>");
  XMLConfigServ xml(file.wstring(), L"Settings");
  xml.Load();
  int n = 0;
  ASSERT_TRUE(xml.ReadIntAtr(L"n", n));
  EXPECT_EQ(n, 1);
  // A name that would select something as an expression is only a name.
  XMLConfigServ odd(file.wstring(), L"*");
  odd.Load();
  // In XPath, * would match any element; taken as a plain name it finds no section, and the read
  // fails.
  EXPECT_FALSE(odd.ReadIntAtr(L"n", n));
}

TEST_F(XMLConfigServTest, LatinAndUtf8FilesWithoutMarkAreRead) {
  const auto file = path("latin.xml");
  // FC is ü in ISO-8859-1. The hex escape ends there because the l after it is not a hex digit.
  writeBytes(file, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Root><Settings Author=\"M\xFCller\"/></Root>");
  XMLConfigServ xml(file.wstring(), L"Settings");
  xml.Load();
  std::wstring author;
  ASSERT_TRUE(xml.ReadStringAtr(L"Author", author));
  EXPECT_EQ(author, L"M\u00FCller");
  writeBytes(file, "<Root><Settings Author=\"\xD0\x96 \xF0\x9F\x98\x80\"/></Root>");
  XMLConfigServ utf8(file.wstring(), L"Settings");
  utf8.Load();
  ASSERT_TRUE(utf8.ReadStringAtr(L"Author", author));
  // The four UTF-8 bytes F0 9F 98 80 are the one character U+1F600, held in a single wchar_t,
  // which is 32 bits wide here.
  EXPECT_EQ(author, std::wstring(L"\u0416 ") + wchar_t(0x1F600));
}

TEST_F(XMLConfigServTest, BrokenFileKeepsWhatWasParsedAndIsWrittenWellFormed) {
  const auto file = path("broken.xml");
  // The text stops inside a tag, after the Settings element is complete, so both of its attributes
  // can still be recovered.
  writeBytes(file, "<Root><Settings Columns=\"4\" Distance=\"9\"/><Oth");
  XMLConfigServ xml(file.wstring(), L"Settings");
  xml.Load();
  int columns = 0;
  EXPECT_TRUE(xml.ReadIntAtr(L"Columns", columns));
  EXPECT_EQ(columns, 4);
  xml.WriteIntAtr(L"Columns", 5);
  ASSERT_TRUE(xml.Save());
  EXPECT_EQ(xmllint(file), 0) << "the declaration first, one top-level element";
  XMLConfigServ again(file.wstring(), L"Settings");
  again.Load();
  int distance = 0;
  EXPECT_TRUE(again.ReadIntAtr(L"Distance", distance));
  // Distance was never written by this test, so it shows that saving keeps recovered attributes
  // that nobody touched.
  EXPECT_EQ(distance, 9);
  EXPECT_TRUE(again.ReadIntAtr(L"Columns", columns));
  EXPECT_EQ(columns, 5);
}

TEST_F(XMLConfigServTest, LoadConfFileReportsParsingAndCreateGivesRoot) {
  XMLConfigServ xml(wpath("none.xml"), L"Settings");
  EXPECT_FALSE(xml.LoadConfFile());
  EXPECT_STREQ(xml.CreateConfFile().name(), "Root");
  const auto file = path("ok.xml");
  // A Root without the Settings section is enough: the answer is about parsing, not about the
  // section being there.
  writeBytes(file, "<Root/>");
  XMLConfigServ ok(file.wstring(), L"Settings");
  EXPECT_TRUE(ok.LoadConfFile());
}

}  // namespace
