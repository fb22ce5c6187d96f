#include "ACADRead/TextConversions.h"
#include "ACADRead/Tuning.h"
#include "support/ImportFixture.h"

#include <QvCommaLocale.h>
#include <tvhost/Drawing.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using nsTFN::CTFN;
using nsTFN::TextItem;
using nsTFN::TFNManager;

class FontTables : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    TFNManager::Release();
    manager_ = TFNManager::GetTFNManager();
    nsTFN::NotFoundFonts::ClearFonts();
  }
  void TearDown() override {
    TFNManager::Release();
    nsTFN::NotFoundFonts::ClearFonts();
    ImportTest::TearDown();
  }
  // A table file of CR LF lines in two-byte characters.
  void writeTable(const std::string& name, const std::vector<std::wstring>& lines, bool mark = true) {
    std::wstring text;
    for (const std::wstring& line : lines)
      text += line + L"\r\n";
    writeBytes(path("TFN/" + name), ucs2(text, mark));
  }
  void load() { manager_->LoadFrom(wpath("TFN")); }
  const CTFN* table(const std::wstring& source) const {
    for (const CTFN& t : manager_->tables)
      if (t.m_srcFont == source)
        return &t;
    return nullptr;
  }
  static TextItemProp source(const std::wstring& font) {
    TextItemProp prop;
    prop.m_fontName = font;
    prop.m_height = 2;
    prop.m_ksu = 1.5;
    prop.m_color = 0x123456;
    prop.m_style = 7;
    prop.m_flags.m_bold = true;
    return prop;
  }
  static int balloons() {
    int count = 0;
    for (const std::string& event : tvhost::Events())
      count += event.rfind("balloon ", 0) == 0;
    return count;
  }

  TFNManager* manager_ = nullptr;
};

// A table as the import's folder carries them: comments before the header,
// a target font with spaces, both flags on one line, every kind of symbol.
const std::vector<std::wstring> kIsocp = {
    L"# mapping of the ISO font",
    L"",
    L"  isocp.shx  ",
    L"GOST Type AU   0.8  1.25",
    L"0",
    L"1 rest of the flag line",
    L"h 41 B",
    L"d 66 -1",
    L"s C 12 1",
    L"d 68 XY 0 0 Arial Narrow ",
    L"d 69 E 0 1",
    L"d 65 Z",
    L"q 70 W",
    L"# 71 stays unmapped",
    L"d 72",
};

TEST_F(FontTables, TableReadsHeaderFlagsAndEverySymbolKind) {
  writeTable("isocp.tfn", kIsocp);
  load();
  ASSERT_EQ(manager_->tables.size(), 1u);
  const CTFN& t = manager_->tables[0];
  EXPECT_EQ(t.GetSrcFont(), L"isocp.shx");
  EXPECT_EQ(t.GetDestFont(), L"GOST Type AU");
  // Width first, height last.
  EXPECT_DOUBLE_EQ(t.GetWidthFactor(), 0.8);
  EXPECT_DOUBLE_EQ(t.GetHeightFactor(), 1.25);
  EXPECT_FALSE(t.m_cp866);
  EXPECT_TRUE(t.m_bUnicodeFont);

  struct Case {
    uint16_t code;
    std::wstring s;
    bool special;
    int number;
    bool baseFont;
    std::wstring font;
  };
  const Case cases[] = {
      {0x41, L"B", false, 0, false, L""},             // hexadecimal; the later "d 65" does not count
      {66, L" ", false, 0, false, L""},               // "-1" is a space
      {L'C', L"@12~", true, 12, false, L""},          // a special symbol
      {68, L"XY", false, 0, false, L"Arial Narrow"},  // its own font, spaces kept
      {69, L"E", false, 0, true, L""},                // the table's target font
      {72, L"", false, 0, false, L""},                // no replacement
  };
  for (const Case& c : cases) {
    const auto found = t.m_tfn.find(c.code);
    ASSERT_NE(found, t.m_tfn.end()) << c.code;
    EXPECT_EQ(found->second.s, c.s) << c.code;
    EXPECT_EQ(found->second.bSpecSymbol, c.special) << c.code;
    EXPECT_EQ(found->second.nSNumb, c.number) << c.code;
    EXPECT_EQ(found->second.bBaseFont, c.baseFont) << c.code;
    EXPECT_EQ(found->second.font, c.font) << c.code;
  }
  EXPECT_EQ(t.m_tfn.count(70), 0u);
  EXPECT_EQ(t.m_tfn.count(71), 0u);
  EXPECT_EQ(t.m_tfn.size(), 6u);
  {
    // The table's numbers are written with a point, whatever the locale.
    const qvtest::CommaLocale comma;
    if (comma.taken()) {
      TFNManager::Release();
      manager_ = TFNManager::GetTFNManager();
      load();
      ASSERT_EQ(manager_->tables.size(), 1u);
      EXPECT_DOUBLE_EQ(manager_->tables[0].GetWidthFactor(), 0.8);
      EXPECT_DOUBLE_EQ(manager_->tables[0].GetHeightFactor(), 1.25);
    }
  }
}

TEST_F(FontTables, OnlyGoodFilesOfTheFolderItselfLoad) {
  const std::vector<std::wstring> header = {L"a.shx", L"Arial 1 1", L"0 0"};
  struct Case {
    std::string file;
    std::vector<std::wstring> lines;
    bool mark;
    bool loads;
  };
  const Case cases[] = {
      {"good.tfn", {L"good.shx", L"Arial 1 1", L"0 0"}, true, true},
      {"nodot_tfn", {L"nodot.shx", L"Arial 1 1", L"0 0"}, true, true},
      {"nomark.tfn", {L"nomark.shx", L"Arial 1 1", L"0 0"}, false, false},
      {"noheader.tfn", {L"# only a comment", L"noheader.shx"}, true, false},
      {"notarget.tfn", {L"notarget.shx", L"  1 1  ", L"0 0"}, true, false},
      {"~temp.tfn", {L"temp.shx", L"Arial 1 1", L"0 0"}, true, false},
      {"upper.TFN", {L"upper.shx", L"Arial 1 1", L"0 0"}, true, false},
      {"sub/inner.tfn", {L"inner.shx", L"Arial 1 1", L"0 0"}, true, false},
  };
  for (const Case& c : cases)
    writeTable(c.file, c.lines, c.mark);
  load();
  for (const Case& c : cases) {
    const std::wstring font = c.lines[0] == L"# only a comment" ? c.lines[1] : c.lines[0];
    EXPECT_EQ(table(font) != nullptr, c.loads) << c.file;
  }
  EXPECT_EQ(manager_->tables.size(), 2u);
  // A folder listed twice gives each file once.
  std::vector<std::wstring> paths;
  TFNManager::FilesFindInCurrentDir(L"tfn", wpath("TFN"), paths);
  const std::size_t once = paths.size();
  TFNManager::FilesFindInCurrentDir(L"tfn", wpath("TFN"), paths);
  EXPECT_EQ(paths.size(), once);
  // Nothing for an empty extension or folder, nor for a folder that is missing.
  std::vector<std::wstring> none;
  TFNManager::FilesFindInCurrentDir(L"", wpath("TFN"), none);
  TFNManager::FilesFindInCurrentDir(L"tfn", L"", none);
  TFNManager::FilesFindInCurrentDir(L"tfn", wpath("missing"), none);
  EXPECT_TRUE(none.empty());
}

TEST_F(FontTables, StreamWithoutMarkOrWithALoneByteEnds) {
  CTFN t;
  std::wistringstream noMark(L"a.shx\r\nArial 1 1\r\n0 0\r\n");
  EXPECT_FALSE(t.Load(noMark));
  EXPECT_FALSE(t.ReadFromFile(L""));
  EXPECT_FALSE(t.ReadFromFile(wpath("none.tfn")));
  // A lone trailing byte ends the symbols; what came before stays.
  writeBytes(path("odd.tfn"), ucs2(L"odd.shx\r\nArial 1 2\r\n0 0\r\nd 65 B\r\n") + "\x41");
  CTFN odd;
  ASSERT_TRUE(odd.ReadFromFile(wpath("odd.tfn")));
  EXPECT_EQ(odd.m_tfn.size(), 1u);
  EXPECT_DOUBLE_EQ(odd.m_dHeightFactor, 2);
}

TEST_F(FontTables, WordsHexAndStyleDifference) {
  std::size_t pos = 0;
  std::wstring word = L"kept";
  const std::wstring line = L" \tone  two\v";
  EXPECT_TRUE(nsTFN::Symbol::GetWord(line, pos, word));
  EXPECT_EQ(word, L"one");
  EXPECT_TRUE(nsTFN::Symbol::GetWord(line, pos, word));
  EXPECT_EQ(word, L"two");
  EXPECT_FALSE(nsTFN::Symbol::GetWord(line, pos, word));
  EXPECT_EQ(word, L"two");
  pos = line.size();
  EXPECT_TRUE(nsTFN::Symbol::GetWord(line, pos, word, false));
  EXPECT_EQ(word, L"two");
  EXPECT_EQ(line.substr(0, pos), L" \tone  ");

  const std::pair<std::wstring, int> hex[] = {
      {L"", 0}, {L"41", 0x41}, {L"fF", 255}, {L"4g", 0}, {L"123456789", 0x12345678}, {L"-1", 0}};
  for (const auto& [text, value] : hex)
    EXPECT_EQ(nsTFN::Symbol::HexStrToInt(text), value) << text.size();

  nsTFN::Symbol a, b;
  EXPECT_FALSE(nsTFN::Symbol::HasStyleDifference(a, b));
  b.bSpecSymbol = true;
  EXPECT_TRUE(nsTFN::Symbol::HasStyleDifference(a, b));
  b = a;
  b.bBaseFont = true;
  EXPECT_TRUE(nsTFN::Symbol::HasStyleDifference(a, b));
  b = a;
  b.font = L"arial";
  EXPECT_TRUE(nsTFN::Symbol::HasStyleDifference(a, b));
}

TEST_F(FontTables, TextsSplitIntoRunsOfOneFont) {
  writeTable("isocp.tfn", kIsocp);
  load();
  struct Expected {
    tvapi::tvTextItemEnum type;
    std::wstring text;
    std::wstring font;
    int number;
  };
  struct Case {
    std::wstring text;
    std::vector<Expected> items;
  };
  const Case cases[] = {
      // Unmapped characters and base-font symbols share one run.
      {L"aE b", {{tvapi::tvTItString, L"aE b", L"GOST Type AU", 0}}},
      // Symbols with neither the base-font flag nor a font: an empty font name.
      {L"AB", {{tvapi::tvTItString, L"B ", L"", 0}}},
      // A special symbol in the middle is an item of its own.
      {L"aCb",
       {{tvapi::tvTItString, L"a", L"GOST Type AU", 0},
        {tvapi::tvTItSpecialSymbol, L"", L"", 12},
        {tvapi::tvTItString, L"b", L"GOST Type AU", 0}}},
      // A symbol in a font of its own; "%%066" is the code 66, a space.
      {L"D%%066", {{tvapi::tvTItString, L"XY", L"Arial Narrow", 0}, {tvapi::tvTItString, L" ", L"", 0}}},
  };
  for (const Case& c : cases) {
    std::vector<TextItem> items;
    manager_->Proc(source(L"ISOCP.SHX"), c.text, items, false);
    ASSERT_EQ(items.size(), c.items.size()) << c.text.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].m_type, c.items[i].type) << i;
      EXPECT_EQ(items[i].text, c.items[i].text) << i;
      EXPECT_EQ(items[i].m_fontName, c.items[i].font) << i;
      EXPECT_EQ(items[i].m_number, c.items[i].number) << i;
      EXPECT_EQ(items[i].m_color, 0x123456u);
      EXPECT_TRUE(items[i].m_flags.m_bold);
      EXPECT_TRUE(items[i].m_srcStr.empty());
      if (items[i].m_type == tvapi::tvTItString) {
        EXPECT_DOUBLE_EQ(items[i].m_height, 2 * 1.25);
        EXPECT_DOUBLE_EQ(items[i].m_ksu, 1.5 * 0.8);
      }
    }
  }
}

TEST_F(FontTables, ExtendedSearchAddsTheShapeExtension) {
  writeTable("isocp.tfn", kIsocp);
  load();
  std::vector<TextItem> plain, extended;
  manager_->Proc(source(L"isocp"), L"A", plain, false);
  manager_->Proc(source(L"isocp"), L"A", extended, true);
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(extended.size(), 1u);
  // Without a table the text stays whole and its font is repaired.
  EXPECT_EQ(plain[0].text, L"A");
  EXPECT_EQ(plain[0].m_fontName, L"GOST Type AU");
  EXPECT_DOUBLE_EQ(plain[0].m_height, 2);
  EXPECT_EQ(extended[0].text, L"B");
  EXPECT_DOUBLE_EQ(extended[0].m_height, 2.5);
}

TEST_F(FontTables, ConversionFromOemUsesNoTable) {
  writeTable("isocp.tfn", kIsocp);
  load();
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ASSERT_TRUE(settings);
  EXPECT_TRUE(manager_->HasMap(L"isocp.shx"));
  AcadTuning().SetConvertToWindows(true);
  EXPECT_FALSE(manager_->HasMap(L"isocp.shx"));
  std::wstring font = L"isocp.shx";
  EXPECT_FALSE(manager_->GetMap(font));
  EXPECT_EQ(font, L"isocp.shx");
  std::vector<TextItem> items;
  manager_->Proc(source(L"isocp.shx"), L"A", items, false);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, L"A");
  AcadTuning().SetConvertToWindows(false);
  EXPECT_TRUE(manager_->GetMap(font));
  EXPECT_EQ(font, L"GOST Type AU");
}

TEST_F(FontTables, FirstTableOfAFontWinsAndUnicodeCodesAreMapped) {
  // Two tables for one font: the first the folder lists counts.
  writeTable("one.tfn", {L"twice.shx", L"Arial 1 1", L"0 0", L"d 65 1"});
  writeTable("two.tfn", {L"twice.shx", L"Arial 1 1", L"0 0", L"d 65 2"});
  load();
  ASSERT_EQ(manager_->tables.size(), 2u);
  const int index = manager_->FindTableInd(L"TWICE.shx");
  ASSERT_GE(index, 0);
  EXPECT_EQ(index, 0);
  std::vector<TextItem> items;
  manager_->Proc(source(L"twice.shx"), L"A", items, false);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, manager_->tables[0].m_tfn.at(65).s);
  EXPECT_TRUE(TFNManager::IsUnicode(L"a\u0416"));
  EXPECT_FALSE(TFNManager::IsUnicode(L"a\u00ff"));
}

TEST_F(FontTables, ControlCodesBecomeTheirCharacters) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"%%065", L"A"},         {L"%%65%%66", L"AB"},  {L"%%0651", L"A1"}, {L"%%c20", L"%%c20"},
      {L"%%%065", L"%%%065"},   {L"x%%", L"x%%"},      {L"%%", L"%%"},     {L"%%9", L"\t"},
  };
  for (const auto& [in, out] : cases) {
    std::wstring text = in;
    TFNManager::ParseControlCodes(text);
    EXPECT_EQ(text, out);
  }
}

TEST_F(FontTables, ArrayFormReplacesTheSourceWithItsItems) {
  writeTable("isocp.tfn", kIsocp);
  load();
  TextItemProp src = source(L"isocp.shx");
  src.m_srcStr = L"aCb";
  std::vector<TextItemProp> out(2);
  manager_->Proc(src, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].m_srcStr, L"a");
  EXPECT_EQ(out[1].m_type, tvapi::tvTItSpecialSymbol);
  EXPECT_EQ(out[2].m_srcStr, L"b");

  TextItem item;
  item.text = std::wstring(300, L'x');
  item.m_fontName = std::wstring(300, L'f');
  TextItemProp copy;
  copy.m_srcStr = L"kept";
  item.CopyParamTo(copy);
  EXPECT_EQ(copy.m_srcStr, L"kept");
  item.CopyTo(copy);
  // 255-character fields: 254 and the terminator.
  EXPECT_EQ(copy.m_srcStr.size(), 254u);
  EXPECT_EQ(copy.m_fontName.size(), 254u);
}

TEST_F(FontTables, MissingFontIsReportedOncePerFileWithTheNameAsArgument) {
  tvhost::SetResourceText(L"QVSImport", 869, L"Font %s not found");
  // A name that reads as a format stays text.
  const std::wstring odd = L"odd%s%n.shx";
  for (int i = 0; i < 3; ++i) {
    std::wstring name = odd;
    nsTFN::FixUnsupportedFontName(name);
    EXPECT_EQ(name, L"GOST Type AU");
  }
  EXPECT_EQ(balloons(), 1);
  EXPECT_TRUE(logged("balloon text=\"Font odd%s%n.shx not found\""));
  nsTFN::NotFoundFonts::Check(L"");
  EXPECT_EQ(balloons(), 1);
  nsTFN::NotFoundFonts::ClearFonts();
  std::wstring again = odd;
  nsTFN::FixUnsupportedFontName(again);
  EXPECT_EQ(balloons(), 2);
  // A text without a placeholder, or a wrong one, still names the font.
  for (const wchar_t* format : {L"Font not found:", L"Font %d%s"}) {
    tvhost::SetResourceText(L"QVSImport", 869, format);
    nsTFN::NotFoundFonts::ClearFonts();
    nsTFN::NotFoundFonts::Check(L"romans.shx");
    EXPECT_TRUE(logged("balloon text=" + tvhost::Quote(std::wstring(format) + L" romans.shx")));
  }
}

TEST_F(FontTables, KnownFontsMatchWithoutExtensionOrCase) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"ARIAL.TTF", L"Arial"}, {L"times new roman.ttf", L"Times New Roman"}, {L"gost type au", L"GOST Type AU"}};
  for (const auto& [in, out] : cases) {
    std::wstring name = in;
    nsTFN::FixUnsupportedFontName(name);
    EXPECT_EQ(name, out);
  }
  EXPECT_TRUE(nsTFN::NotFoundFonts::GetFonts().empty());
  std::wstring longName(400, L'q');
  nsTFN::FixUnsupportedFontName(longName);
  ASSERT_EQ(nsTFN::NotFoundFonts::GetFonts().size(), 1u);
  EXPECT_EQ(nsTFN::NotFoundFonts::GetFonts().begin()->size(), 254u);
}

TEST_F(FontTables, TablesFolderIsBesideTheModule) {
  const std::wstring folder = TFNManager::TablesFolder();
  ASSERT_GE(folder.size(), 5u);
  EXPECT_EQ(folder.substr(folder.size() - 5), L"/TFN/");
  // Loading again drops what was held.
  writeTable("isocp.tfn", kIsocp);
  load();
  ASSERT_FALSE(manager_->tables.empty());
  manager_->Initialize();
  EXPECT_EQ(table(L"isocp.shx"), nullptr);
}

}  // namespace
