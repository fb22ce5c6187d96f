// Text output: the character mapping by font name, fonts found through
// fontconfig and loaded once, synthesized styles, the fallback font, and
// what the outside checkers read back.
#include "OutLibraryFixture.h"

#include "support/TestTrueType.h"

#include <tarven/SysVars.h>
#include <tarven/TarvenDocument.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

using pdfouttest::OutLibraryTest;

// The font name is both input and output of the conversion: a charset suffix is cut from it in
// place.
struct MapCase {
  const wchar_t* font;
  char32_t in;
  const wchar_t* name;  // after the suffix is cut
  char32_t out;
};

// Suffixes are cut in any letter case, but "Narrow" and a bare trailing space are part of the
// name. Codes from 0xF000 lose that base, 0xF041 giving 0x41 = 'A', except in the GOST fonts,
// which keep them. Symbol type fonts take Cyrillic at its one-byte place, 0x0410 at 0xC0, while
// 0x0451 passes unchanged. The last row shows that the suffix goes first and the font rule then
// sees the shortened name.
const MapCase kMaps[] = {
    {L"Arial CYR", U'A', L"Arial", U'A'},
    {L"Times New Roman Baltic", U'x', L"Times New Roman", U'x'},
    {L"Arial ce", U'x', L"Arial", U'x'},
    {L"Arial Narrow", U'x', L"Arial Narrow", U'x'},
    {L"Arial ", U'x', L"Arial ", U'x'},
    {L"Arial", 0xF041, L"Arial", U'A'},
    {L"GOST type A", 0xF041, L"GOST type A", 0xF041},
    {L"gost TYPE bu", 0xF041, L"gost TYPE bu", 0xF041},
    {L"Symbol type B", 0x0410, L"Symbol type B", 0xC0},
    {L"Symbol type B", 0xF0B0, L"Symbol type B", 0xB0},
    {L"Symbol type B", 0x0451, L"Symbol type B", 0x0451},
    {L"Symbol type B", U'q', L"Symbol type B", U'q'},
    {L"Symbol type A TUR", 0x0410, L"Symbol type A", 0xC0},
};

TEST(TextMapping, CharacterDependsOnTheFontName) {
  for (const MapCase& c : kMaps) {
    // A fresh string per row, since the call may shorten it.
    std::wstring name = c.font;
    EXPECT_EQ(PdfOutDetail::ConvertCharFromUnicode(name, c.in), c.out) << std::wstring(c.font).size();
    EXPECT_EQ(name, c.name);
  }
}

// Adds a fixed vertical resolution, a short way to draw one text, and fonts built for a single
// test.
class TextTest : public OutLibraryTest {
 protected:
  void SetUp() override {
    OutLibraryTest::SetUp();
    // Fixes 96 dpi, on which the expected numbers depend: a height of 10 mm is 10 * 96 / 25.4 =
    // 37.8, drawn as 38 pixels.
    SyVariables::GetVars().pixelsPerMmY = 96 / 25.4;
  }
  // The environment belongs to the whole process, so a later test would otherwise look for fonts
  // in this test's folder.
  void TearDown() override {
    ::unsetenv("FONTCONFIG_FILE");
    OutLibraryTest::TearDown();
  }
  bool out(const wchar_t* font, const wchar_t* text, double x = 100, double y = 200,
           bool italic = false, bool bold = false, double height = 10) {
    // Row 2 of the matrix holds the translation, which is where the text is placed.
    GkMatrix m;
    m.Set(2, 0, x);
    m.Set(2, 1, y);
    return lib_->OutText(font, L"", nullptr, height, italic, bold, 1.0, true, m, text, 1);
  }
  // Fonts of the test's own beside the system's, found through fontconfig.
  void ownFonts(const std::vector<std::pair<std::string, pdfwtest::TtfSpec>>& fonts) {
    // Has to run before the test's first text, because fontconfig reads the variable when it loads
    // its configuration.
    const std::string folder = dir_.file("fonts");
    std::filesystem::create_directories(folder);
    for (const auto& [file, spec] : fonts)
      pdfwtest::WriteFile(folder + "/" + file, pdfwtest::BuildTtf(spec));
    const std::string conf = dir_.file("fonts.conf");
    pdfwtest::WriteFile(conf, "<?xml version=\"1.0\"?><fontconfig><dir>" + folder +
                                  "</dir><cachedir>" + dir_.file("fccache") +
                                  "</cachedir></fontconfig>");
    ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  }
  // The family name is the only thing that varies; a test changes glyphs, heights or embedding
  // rights on the returned value.
  static pdfwtest::TtfSpec spec(const std::string& family) {
    pdfwtest::TtfSpec s = pdfwtest::BasicSpec();
    s.names = pdfwtest::Names(family, "Regular");
    return s;
  }
};

TEST_F(TextTest, DejaVuTextIsAnEmbeddedSubsetThatReadsBack) {
  page(2480, 3508, 300);
  const std::wstring text = L"Shaft \u0412\u0430\u043B";
  double x = 100;
  // One call per character, 40 pixels apart. All nine calls must share one font, which the two
  // counts after the loop check.
  for (wchar_t c : text) {
    const wchar_t one[2] = {c, 0};
    EXPECT_TRUE(out(L"DejaVu Sans", one, x, 300));
    x += 40;
  }
  EXPECT_EQ(lib_->LoadedFontCount(), 1u);
  EXPECT_EQ(lib_->CachedFontCount(), 1u);
  const std::string path = save();
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdffonts"), "pdffonts");
  const std::string fonts = run("pdffonts " + pdfwtest::Quote(path));
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("CID TrueType"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("yes yes yes"), std::string::npos) << fonts;  // embedded subset, unicode
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdftotext"), "pdftotext");
  // Poppler's warnings on the writer's ToUnicode ranges of codes longer than
  // two bytes come with the text; the text itself reads back.
  std::string read;
  std::istringstream lines(run("pdftotext -raw " + pdfwtest::Quote(path) + " -"));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Syntax Warning", 0) != 0)
      read += line;
  // The characters were placed one by one, so the reader may put spaces or line ends between them.
  // Only the order of the visible characters is compared.
  read.erase(std::remove_if(read.begin(), read.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
             read.end());
  EXPECT_EQ(read, "ShaftВал");
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf"), "qpdf");
  run("qpdf --check " + pdfwtest::Quote(path));
}

TEST_F(TextTest, CharsetSuffixIsCutFromACopyOfTheName) {
  page();
  // An array and not a literal, so that a cut made in the caller's own buffer would show.
  wchar_t name[] = L"DejaVu Sans CYR";
  GkMatrix m;
  EXPECT_TRUE(lib_->OutText(name, nullptr, nullptr, 5, false, false, 1, true, m, L"A", 1));
  EXPECT_STREQ(name, L"DejaVu Sans CYR");
  // The name without the suffix must hit the record made for the name with it, so the count stays
  // at one.
  EXPECT_TRUE(out(L"DejaVu Sans", L"B"));
  EXPECT_EQ(lib_->CachedFontCount(), 1u);
}

TEST_F(TextTest, MatrixTakesSizeMirrorAndSlant) {
  page();
  EXPECT_TRUE(out(L"DejaVu Sans", L"A", 100, 200, true, false, 10));
  const std::string drawn = added();
  // 10 mm at 96 dpi is 38 pixels; the glyph is mirrored in y and slanted.
  EXPECT_NE(drawn.find("38 0 13.832 -38 100 200 Tm"), std::string::npos) << drawn;
  // An upright or slanted text that isn't bold needs no render mode, as fill is the PDF default.
  EXPECT_EQ(drawn.find("Tr"), std::string::npos) << drawn;
}

TEST_F(TextTest, BoldIsSynthesizedForARegularFace) {
  page();
  EXPECT_TRUE(out(L"DejaVu Sans", L"A", 100, 200, false, true, 10));
  const std::string drawn = added();
  // Mode 2 fills and strokes the glyph, and the line width of 4 sets how much the stroke thickens
  // it.
  EXPECT_NE(drawn.find("2 Tr"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("4 w"), std::string::npos) << drawn;
  // The render mode stays in force in the page content, so the next plain text has to set it back
  // to 0 or it would come out bold too.
  EXPECT_TRUE(out(L"DejaVu Sans", L"A"));
  EXPECT_NE(added().find("0 Tr"), std::string::npos);
}

TEST_F(TextTest, UnmatchedNamesFallBackToHelveticaInTheirCodePage) {
  page();
  EXPECT_TRUE(out(L"No Such Font Family", L"\u00E9"));
  const std::string drawn = added();
  // Octal 351 is 0xE9, the one-byte code of é in the Western code page.
  EXPECT_NE(drawn.find("(\\351) Tj"), std::string::npos) << drawn;
  // A character no code page holds is never drawn as bytes of another: it
  // goes in an installed font that has it, or not at all.
  std::string fonts;
  // Asks fontconfig itself whether an installed font has U+4E2D, since the expected result depends
  // on the machine.
  pdfwtest::RunTool("fc-list ':charset=4e2d' family", &fonts);
  const bool chinese = fonts.find_first_not_of(" \n") != std::string::npos;
  // The call succeeds in both cases: a character that no font can show is left out and is not an
  // error.
  EXPECT_TRUE(out(L"No Such Font Family", L"\u4E2D"));
  const std::string other = added();
  if (chinese)
    EXPECT_NE(other.find("<4E2D> Tj"), std::string::npos) << other;
  else
    EXPECT_EQ(other, "");
  const std::string path = save();
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdftotext"), "pdftotext");
  const std::string text = run("pdftotext " + pdfwtest::Quote(path) + " -");
  EXPECT_NE(text.find("é"), std::string::npos);
  if (chinese) {
    // The three bytes are U+4E2D in UTF-8, so the character reads back as itself and not merely as
    // some glyph.
    EXPECT_NE(text.find("\xE4\xB8\xAD"), std::string::npos) << text;
  }
}

// Each text of a drawing asks for its font: a font that is not installed
// must not load the font configuration again for every text (at some
// hundred milliseconds a load, a drawing of a few hundred texts took
// minutes).
TEST_F(TextTest, AMissingFontIsSoughtOnceNotPerText) {
  page();
  const auto start = std::chrono::steady_clock::now();
  // At a hundred milliseconds for each load, 1000 texts would take 100 seconds, far above the
  // limit of 5, so the limit leaves room for slow machines.
  for (int i = 0; i < 1000; ++i)
    ASSERT_TRUE(out(L"No Such Font Family", L"x", 10 + i % 50, 100));
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0);
}

// A position that isn't finite and half of a surrogate pair are skipped, yet the call reports
// success, so one bad character doesn't fail the export. The single check at the end covers all
// three calls.
TEST_F(TextTest, CharactersWithoutAPlaceOrAGlyphDrawNothing) {
  page();
  EXPECT_TRUE(out(L"DejaVu Sans", L"A", std::numeric_limits<double>::infinity(), 10));
  EXPECT_TRUE(out(L"DejaVu Sans", L"A", 10, std::nan("")));
  const wchar_t surrogate[2] = {static_cast<wchar_t>(0xD800), 0};
  EXPECT_TRUE(out(L"DejaVu Sans", surrogate));
  EXPECT_EQ(added().find("Tj"), std::string::npos);
}

TEST_F(TextTest, FontsWithoutUsableHeightsStayWithinTheWritersSizes) {
  pdfwtest::TtfSpec tiny = spec("QvTest Tiny");
  // The font size is taken from the height of "H", as 1000 / height, so a glyph this low drives it
  // past the upper limit.
  tiny.glyphs[4].data = pdfwtest::SimpleGlyph(30, 0, 650, 2);  // "H" two units high
  pdfwtest::TtfSpec flat = spec("QvTest Flat");
  // The top of this "H" lies at zero and gives no height to divide by; ascender and descender
  // cancel each other out as well.
  flat.glyphs[4].data = pdfwtest::SimpleGlyph(30, -10, 650, 0);
  flat.ascender = 200;
  flat.descender = -200;
  ownFonts({{"tiny.ttf", tiny}, {"flat.ttf", flat}});
  page();
  EXPECT_TRUE(out(L"QvTest Tiny", L"A", 100, 200, false, false, 10));
  std::string drawn = added();
  // 1000 / 2 would be 500: the size stays 300 and the matrix makes up the rest.
  EXPECT_NE(drawn.find(" 300 Tf"), std::string::npos) << drawn;
  // Size times matrix must stay what it would be without the limit: 38 * 500 / 300 = 63.33333.
  EXPECT_NE(drawn.find("63.33333 0 0 -63.33333 100 200 Tm"), std::string::npos) << drawn;
  EXPECT_TRUE(out(L"QvTest Flat", L"A"));
  drawn = added();
  // With no usable height the size ends at 1, and the text is still drawn.
  EXPECT_NE(drawn.find(" 1 Tf"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("Tj"), std::string::npos) << drawn;
}

// A style request and the file it should lead to. Bold comes before italic here, the reverse of
// the order FindFontFileName takes them in.
struct CandidateCase {
  const wchar_t* font;
  bool bold, italic;
  const char* writerName;  // of the file chosen; null: none
};

// The rows go down the order of the search: the fully styled name, the regular one, the one with
// the Russian word for regular, then the bare family. A leading @ and blanks around the name don't
// count. A family without any file gives null.
const CandidateCase kCandidates[] = {
    {L"QvCand", true, true, "QvCand_Bold_Italic"},
    {L"QvCand2", true, false, "QvCand2_Regular"},
    {L"QvCand3", false, true, "QvCand3_Obychny"},
    {L"QvCand4", true, false, "QvCand4"},
    {L"@QvCand4", false, false, "QvCand4"},
    {L"  QvCand4\t", false, true, "QvCand4"},
    {L"QvNone", false, false, nullptr},
};

TEST_F(TextTest, FontFilesAreSoughtByStyledRegularAndBaseNames) {
  std::vector<std::pair<std::string, pdfwtest::TtfSpec>> fonts;
  for (const char* family : {"QvCand Bold Italic", "QvCand2 Regular", "QvCand4"})
    fonts.emplace_back(std::string(family) + ".ttf", spec(family));
  // A family with the Russian word for regular: its names in UTF-16BE.
  pdfwtest::TtfSpec russian = spec("QvCand3");
  const std::u16string family = u"QvCand3 \u041E\u0431\u044B\u0447\u043D\u044B\u0439";
  std::string utf16;
  // The name table stores UTF-16 with the high byte first, whatever the byte order of the machine.
  for (char16_t c : family) {
    utf16 += static_cast<char>(c >> 8);
    utf16 += static_cast<char>(c & 0xFF);
  }
  // Windows platform, Unicode encoding, US English; name ids 1, 2, 4 and 6 are family, style, full
  // name and PostScript name. The last has to be plain ASCII, which is why the row above expects
  // the transcribed word.
  russian.names = {{3, 1, 1033, 1, utf16},
                   {3, 1, 1033, 2, pdfwtest::Utf16BE("Regular")},
                   {3, 1, 1033, 4, utf16},
                   {3, 1, 1033, 6, pdfwtest::Utf16BE("QvCand3_Obychny")}};
  fonts.emplace_back("cand3.ttf", russian);
  ownFonts(fonts);
  page();
  for (const CandidateCase& c : kCandidates) {
    const char* name = lib_->FindFontFileName(c.font, c.italic, c.bold, true);
    if (!c.writerName) {
      EXPECT_EQ(name, nullptr);
      continue;
    }
    ASSERT_NE(name, nullptr) << c.writerName;
    // A substring is enough, as the writer may add to the name.
    EXPECT_NE(std::string(name).find(c.writerName), std::string::npos) << name;
  }
  // Two styled names of one file: a record each, the file loaded once.
  const char* bold = lib_->FindFontFileName(L"QvCand4", false, true, true);
  const char* plain = lib_->FindFontFileName(L"QvCand4", false, false, true);
  // Compares the pointers and not the text: both styles must lead to the same loaded font.
  EXPECT_EQ(bold, plain);
  // Three records for QvCand, QvCand2 and QvCand3, and three for QvCand4 as bold, plain and
  // italic. The name with @ shares the plain record, and the two calls above find theirs already
  // there.
  EXPECT_EQ(lib_->LoadedFontCount(), 6u);
}

TEST_F(TextTest, RestrictedFontIsUsedUnembeddedExceptUnderPdfA) {
  pdfwtest::TtfSpec restricted = spec("QvTest Restricted");
  // The embedding rights value for a restricted licence, which forbids embedding.
  restricted.fs_type = 0x0002;
  ownFonts({{"restricted.ttf", restricted}});
  page();
  EXPECT_TRUE(out(L"QvTest Restricted", L"A"));
  EXPECT_NE(added().find("Tj"), std::string::npos);
  EXPECT_EQ(PDFW_GetError(lib_->Document()), 0u);
  const std::string path = save();
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdffonts"), "pdffonts");
  const std::string fonts = run("pdffonts " + pdfwtest::Quote(path));
  EXPECT_NE(fonts.find("QvTest_Restricted"), std::string::npos) << fonts;
  // The "no" stands in the column for embedding: the file names the font but doesn't contain it.
  EXPECT_NE(fonts.find(" no "), std::string::npos) << fonts;

  // A new document, because the first one is already saved. The PDF/A level has to be set before
  // the text, since it decides whether a font may stay unembedded.
  lib_ = std::make_unique<PdfOutLibraryPDFW>(TAddPdfInfo{});
  page();
  TarvenDocument doc;
  lib_->SetTarvenAttribute(&doc, pdfA_2B);
  // PDF/A demands embedded fonts and this one forbids it, so the text is refused with false and
  // nothing reaches the page.
  EXPECT_FALSE(out(L"QvTest Restricted", L"A"));
  EXPECT_EQ(added().find("Tj"), std::string::npos);
}

}  // namespace
