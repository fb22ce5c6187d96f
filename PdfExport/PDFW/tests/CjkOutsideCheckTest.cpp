// A page in each set of built-in CJK fonts, read by outside checkers run as
// black boxes: qpdf checks the file, pdffonts lists the fonts the reader
// supplies, pdftotext gives the texts back through the Unicode CMaps.
#include "support/PdfwTestSupport.h"

#include <string>

namespace {

using pdfwtest::HaveProgram;
using pdfwtest::Quote;
using pdfwtest::RunTool;

// Makes a one-line PDF for each set of built-in CJK fonts and lets external programs judge it.
// Page() registers the fonts and encodings of the current case, draws its text, saves the file in
// a temporary directory and returns the path. The test hands that path to qpdf, pdffonts and
// pdftotext in turn and searches what they print.
struct FontSetCase {
  const char* name;
  PDFW_STATUS (*useFonts)(PDFW_Doc);
  PDFW_STATUS (*useEncodings)(PDFW_Doc);
  const char* font;
  const char* encoding;
  const char* text;  // UTF-8
};

// The name becomes part of the test's name and of the file's name, so it has to be unique and made
// of letters and digits. The text must be UTF-8, since the chosen encodings read UTF-8 codes.
const FontSetCase kFontSets[] = {
    {"SimplifiedChinese", PDFW_UseCNSFonts, PDFW_UseCNSEncodings, "SimSun", "UniGB-UTF8-H",
     "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97"},
    {"TraditionalChinese", PDFW_UseCNTFonts, PDFW_UseCNTEncodings, "MingLiU,Bold", "UniCNS-UTF8-H",
     "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97"},
    {"Japanese", PDFW_UseJPFonts, PDFW_UseJPEncodings, "MS-PGothic", "UniJIS-UTF8-H",
     "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
    {"Korean", PDFW_UseKRFonts, PDFW_UseKREncodings, "Batang,Italic", "UniKS-UTF8-H",
     "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
};

class CjkOutsideCheck : public ::testing::TestWithParam<FontSetCase> {
 protected:
  void SetUp() override {
    pdf_ = PDFW_New(pdfwtest::RecordingHandler, &log_);
    ASSERT_NE(pdf_, nullptr);
  }
  void TearDown() override { PDFW_Free(pdf_); }

  // The checks here are EXPECT because gtest's ASSERT macros need a function that returns void.
  // Without a font the path comes back empty, and the caller stops on that.
  std::string Page() {
    const FontSetCase& c = GetParam();
    // Fonts and encodings have to be registered before PDFW_GetFont can find them by name.
    EXPECT_EQ(c.useFonts(pdf_), PDFW_OK);
    EXPECT_EQ(c.useEncodings(pdf_), PDFW_OK);
    EXPECT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
    PDFW_Page page = PDFW_AddPage(pdf_);
    PDFW_Font font = PDFW_GetFont(pdf_, c.font, c.encoding);
    EXPECT_NE(font, nullptr) << std::hex << PDFW_GetError(pdf_);
    if (!font)
      return {};
    EXPECT_EQ(PDFW_Page_BeginText(page), PDFW_OK);
    EXPECT_EQ(PDFW_Page_SetFontAndSize(page, font, 24), PDFW_OK);
    EXPECT_EQ(PDFW_Page_TextOut(page, 50, 700, c.text), PDFW_OK);
    EXPECT_EQ(PDFW_Page_EndText(page), PDFW_OK);
    const std::string path = dir_.file(std::string(c.name) + ".pdf");
    // Each byte is widened to one wide character, which keeps the path right as long as it is
    // ASCII.
    const std::string wide(path);
    EXPECT_EQ(PDFW_SaveToFileU(pdf_, std::wstring(wide.begin(), wide.end()).c_str()), PDFW_OK);
    EXPECT_TRUE(log_.calls.empty());
    return path;
  }

  pdfwtest::HandlerLog log_;
  PDFW_Doc pdf_ = nullptr;
  pdfwtest::TempDir dir_;
};

TEST_P(CjkOutsideCheck, QpdfPdffontsAndPdftotextReadThePage) {
  PDFW_REQUIRE_TOOL(HaveProgram("qpdf"), "qpdf");
  PDFW_REQUIRE_TOOL(HaveProgram("pdffonts") && HaveProgram("pdftotext"), "poppler-utils");
  const std::string path = Page();
  ASSERT_FALSE(path.empty());
  std::string out;
  EXPECT_EQ(RunTool("qpdf --check " + Quote(path), &out), 0) << out;
  EXPECT_NE(out.find("No syntax or stream encoding errors found"), std::string::npos) << out;
  EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;

  ASSERT_EQ(RunTool("pdffonts " + Quote(path), &out), 0) << out;
  const size_t at = out.find(GetParam().font);
  ASSERT_NE(at, std::string::npos) << out;
  // Just the rest of the font's own line is kept, so columns of another line can't satisfy the
  // checks below.
  const std::string row = out.substr(at, out.find('\n', at) - at);
  EXPECT_NE(row.find("CID Type 0"), std::string::npos) << row;
  // The two columns say whether the font is embedded and whether it is a subset.
  EXPECT_NE(row.find(" no  no "), std::string::npos) << "supplied by the reader: " << row;

  // The final "-" sends the text to standard output, where RunTool picks it up.
  ASSERT_EQ(RunTool("pdftotext -enc UTF-8 " + Quote(path) + " -", &out), 0) << out;
  EXPECT_NE(out.find(GetParam().text), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Sets, CjkOutsideCheck, ::testing::ValuesIn(kFontSets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
