// Pages of text read by outside checkers run as black boxes: qpdf checks the
// file, pdffonts lists the fonts, pdftotext gives the strings back through
// the encodings' Differences, pdftoppm renders an embedded Type 1 font.
#include "support/PdfwTestSupport.h"

#include <fstream>
#include <string>

namespace {

using pdfwtest::HaveProgram;
using pdfwtest::Quote;
using pdfwtest::RunTool;

// Builds small PDFs through the PDFW calls, saves them in the fixture's temporary directory and
// judges them by the exit code and output of command-line tools. The fixture opens a document
// before each test and frees it afterwards. Three tests share one page in two standard fonts and
// look at it with a different program each; the fourth loads a font from this directory and checks
// both its listing and its rendered pixels. A test names the programs it needs before it builds
// anything.
const char kUrwDir[] = "/usr/share/fonts/type1/urw-base35/";

// Turns each char into one wchar_t without decoding, so it is right for ASCII paths only.
std::wstring Widen(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

// One readable metrics file stands for the whole font directory being installed.
bool HaveUrwFonts() {
  return std::ifstream(std::string(kUrwDir) + "NimbusSans-Regular.afm").good();
}

class TextOutsideCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdf_ = PDFW_New(pdfwtest::RecordingHandler, &log_);
    // A fatal failure in SetUp keeps the test body from running, so no test works on a null
    // document.
    ASSERT_NE(pdf_, nullptr);
  }
  void TearDown() override { PDFW_Free(pdf_); }

  // Returns a value, so it can only use EXPECT: the path comes back even when saving failed, and
  // the tool run on it then fails too.
  std::string Save(const std::string& name) {
    const std::string path = dir_.file(name);
    EXPECT_EQ(PDFW_SaveToFileU(pdf_, Widen(path).c_str()), PDFW_OK);
    return path;
  }

  // Opens and closes its own text object, so the caller must be outside one. The bytes of text go
  // out in the font's own encoding. A failed ASSERT leaves this helper only, and the caller goes
  // on.
  void Line(PDFW_Page page, PDFW_Font font, float y, const char* text) {
    ASSERT_EQ(PDFW_Page_BeginText(page), PDFW_OK);
    ASSERT_EQ(PDFW_Page_SetFontAndSize(page, font, 14), PDFW_OK);
    ASSERT_EQ(PDFW_Page_TextOut(page, 50, y, text), PDFW_OK);
    ASSERT_EQ(PDFW_Page_EndText(page), PDFW_OK);
  }

  // A page in Helvetica/WinAnsi and Times/CP1251, compressed as the plug-in
  // compresses, with a paragraph set in a rectangle.
  std::string StandardFontsPage() {
    EXPECT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
    PDFW_Page page = PDFW_AddPage(pdf_);
    PDFW_Font latin = PDFW_GetFont(pdf_, "Helvetica", "WinAnsiEncoding");
    PDFW_Font cyrillic = PDFW_GetFont(pdf_, "Times-Roman", "CP1251");
    EXPECT_NE(latin, nullptr);
    EXPECT_NE(cyrillic, nullptr);
    // In WinAnsi 0xE9 is é and 0x80 the euro sign. The space after each escape also ends it; a hex
    // digit there would be read as part of the number.
    Line(page, latin, 700, "Caf\xE9 \x80 5");
    // "Привет ёлка" in CP1251.
    Line(page, cyrillic, 660, "\xCF\xF0\xE8\xE2\xE5\xF2 \xB8\xEB\xEA\xE0");
    EXPECT_EQ(PDFW_Page_BeginText(page), PDFW_OK);
    EXPECT_EQ(PDFW_Page_SetFontAndSize(page, latin, 11), PDFW_OK);
    EXPECT_EQ(PDFW_Page_TextRect(page, 50, 600, 300, 400,
                                 "Justified words flow over several lines of this box.",
                                 PDFW_TALIGN_JUSTIFY, nullptr),
              PDFW_OK);
    EXPECT_EQ(PDFW_Page_EndText(page), PDFW_OK);
    // The handler has not been called up to here; an error while saving shows in the status that
    // Save checks.
    EXPECT_TRUE(log_.calls.empty());
    return Save("standard.pdf");
  }

  // The handler gets this object's address, so it has to outlive the document; TearDown frees the
  // document before the members go.
  pdfwtest::HandlerLog log_;
  PDFW_Doc pdf_ = nullptr;
  pdfwtest::TempDir dir_;
};

TEST_F(TextOutsideCheckTest, QpdfChecksPagesInStandardFonts) {
  PDFW_REQUIRE_TOOL(HaveProgram("qpdf"), "qpdf");
  const std::string path = StandardFontsPage();
  std::string out;
  // qpdf exits with 0 only when it has neither errors nor warnings to report.
  EXPECT_EQ(RunTool("qpdf --check " + Quote(path), &out), 0) << out;
  EXPECT_NE(out.find("No syntax or stream encoding errors found"), std::string::npos) << out;
  EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
}

TEST_F(TextOutsideCheckTest, PdffontsListsStandardFontsAsType1NotEmbedded) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdffonts"), "poppler-utils");
  const std::string path = StandardFontsPage();
  std::string out;
  ASSERT_EQ(RunTool("pdffonts " + Quote(path), &out), 0) << out;
  // The trailing space marks the end of the name, so "Helvetica " does not match a row for
  // Helvetica-Bold.
  for (const char* name : {"Helvetica ", "Times-Roman "}) {
    const size_t at = out.find(name);
    ASSERT_NE(at, std::string::npos) << out;
    const std::string row = out.substr(at, out.find('\n', at) - at);
    EXPECT_NE(row.find("Type 1 "), std::string::npos) << row;
    // Columns emb, sub, uni: the standard fonts are not embedded.
    EXPECT_NE(row.find(" no  no "), std::string::npos) << row;
  }
}

TEST_F(TextOutsideCheckTest, PdftotextGivesLatinAndCyrillicBack) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdftotext"), "poppler-utils");
  const std::string path = StandardFontsPage();
  std::string out;
  ASSERT_EQ(RunTool("pdftotext -enc UTF-8 " + Quote(path) + " -", &out), 0) << out;
  // The byte 0xE9 must come back as C3 A9 and 0x80 as E2 82 AC, which needs the right glyph names
  // in the encoding.
  EXPECT_NE(out.find("Caf\xC3\xA9 \xE2\x82\xAC 5"), std::string::npos) << out;
  // The same for CP1251: 0xCF comes back as D0 9F and 0xB8 as D1 91.
  EXPECT_NE(out.find("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Justified words"), std::string::npos) << out;
}

TEST_F(TextOutsideCheckTest, EmbeddedType1FontIsListedAndRenders) {
  PDFW_REQUIRE_TOOL(HaveProgram("pdffonts") && HaveProgram("pdftoppm"), "poppler-utils");
  PDFW_REQUIRE_TOOL(HaveUrwFonts(), "fonts-urw-base35");
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
  const std::string dir = kUrwDir;
  const char* name = PDFW_LoadType1FontFromFile(pdf_, (dir + "NimbusSans-Bold.afm").c_str(),
                                                (dir + "NimbusSans-Bold.t1").c_str());
  ASSERT_NE(name, nullptr) << std::hex << PDFW_GetError(pdf_);
  EXPECT_STREQ(name, "NimbusSans-Bold");
  PDFW_Font font = PDFW_GetFont(pdf_, name, "WinAnsiEncoding");
  ASSERT_NE(font, nullptr);
  PDFW_Page page = PDFW_AddPage(pdf_);
  // 200 by 100 points at 72 dpi gives one pixel per point, hence the 200 and 100 in the pixel
  // checks below.
  ASSERT_EQ(PDFW_Page_SetWidth(page, 200), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetHeight(page, 100), PDFW_OK);
  ASSERT_EQ(PDFW_Page_BeginText(page), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetFontAndSize(page, font, 40), PDFW_OK);
  ASSERT_EQ(PDFW_Page_TextOut(page, 10, 30, "HIH"), PDFW_OK);
  ASSERT_EQ(PDFW_Page_EndText(page), PDFW_OK);
  const std::string path = Save("embedded.pdf");

  std::string out;
  ASSERT_EQ(RunTool("pdffonts " + Quote(path), &out), 0) << out;
  const size_t at = out.find("NimbusSans-Bold");
  ASSERT_NE(at, std::string::npos) << out;
  const std::string row = out.substr(at, out.find('\n', at) - at);
  EXPECT_NE(row.find("Type 1 "), std::string::npos) << row;
  EXPECT_NE(row.find(" yes "), std::string::npos) << row;

  std::string err;
  ASSERT_EQ(RunTool("pdftoppm -r 72 -gray " + Quote(path) + " " + Quote(dir_.file("render")), &err), 0)
      << err;
  const std::string pgm = pdfwtest::ReadFile(dir_.file("render-1.pgm"));
  // One byte per pixel makes 20000, and the PGM header comes on top, so a complete picture is
  // larger than that.
  ASSERT_GT(pgm.size(), 200u * 100u);
  // Dark pixels of the glyphs in the white page.
  EXPECT_GT(pdfwtest::DarkPixels(pgm, 200, 100), 500u);
  // pdftoppm can complain about a font and still exit with 0, so a second run brings its error
  // stream into the output. "rror" matches "Error" and "error" alike.
  EXPECT_EQ(RunTool("pdftoppm -r 72 -gray " + Quote(path) + " " + Quote(dir_.file("render")) + " 2>&1", &err), 0);
  EXPECT_EQ(err.find("rror"), std::string::npos) << err;
}

}  // namespace
