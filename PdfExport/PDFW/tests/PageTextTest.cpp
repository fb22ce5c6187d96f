// The text operators: state setters, positioning, output run by run, the
// writing modes with their deferred state, and interlinear annotations.
#include "support/PdfwTestSupport.h"
#include "support/TestFonts.h"

#include <functional>
#include <string>

namespace {

using pdfwtest::FakeFontSpec;
using pdfwtest::NewFakeFont;

// Fixture for checking content operators step by step. Tests call Written() after a step to see
// just what that step added, while page_ carries the text state from one step to the next.
class PageTextTest : public pdfwtest::PageFixture {
 protected:
  // The base has to run first, because it creates the document from which the font is taken.
  void SetUp() override {
    PageFixture::SetUp();
    helvetica_ = PDFW_GetFont(pdf_, "Helvetica", "WinAnsiEncoding");
    ASSERT_NE(helvetica_, nullptr);
  }
  // Content written since the last call.
  std::string Written() {
    // Content() gives the whole stream so far, and the part before seen_ has been handed out
    // already. This relies on the stream only growing between calls.
    const std::string all = Content();
    std::string fresh = all.substr(seen_);
    seen_ = all.size();
    return fresh;
  }
  // Opens a text object, selects a font and throws away what that wrote. For a font with a relief
  // font the Tf operator comes only with the output, which is why such tests still expect it as
  // the first line of their text.
  void BeginWith(PDFW_Font font, PDFW_REAL size) {
    ASSERT_EQ(PDFW_Page_BeginText(page_), PDFW_OK);
    ASSERT_EQ(PDFW_Page_SetFontAndSize(page_, font, size), PDFW_OK);
    Written();
  }
  // Gives the internal page state, for fields such as fake_text_pos that the tests read directly.
  PDFW_PageAttr Attr() { return static_cast<PDFW_PageAttr>(page_->attr); }

  PDFW_Font helvetica_ = nullptr;
  // Length of the content already returned by Written().
  size_t seen_ = 0;
};

// One setter call and the operator it must write.
struct SetterCase {
  const char* name;
  std::function<PDFW_STATUS(PDFW_Page)> call;
  const char* written;  // null: refused with 0x1056
};

// The rows run in order on one page, with refused values after accepted ones of the same setting.
// Spacing is taken from -30 to 300, so -30 passes while -30.5 and 300.5 do not; rendering modes
// end at 7. The two rise setters write the same operator.
const SetterCase kSetterCases[] = {
    {"char space", [](PDFW_Page p) { return PDFW_Page_SetCharSpace(p, 2); }, "2 Tc\n"},
    {"char space low", [](PDFW_Page p) { return PDFW_Page_SetCharSpace(p, -30.5f); }, nullptr},
    {"char space high", [](PDFW_Page p) { return PDFW_Page_SetCharSpace(p, 300.5f); }, nullptr},
    {"word space", [](PDFW_Page p) { return PDFW_Page_SetWordSpace(p, -30); }, "-30 Tw\n"},
    {"word space high", [](PDFW_Page p) { return PDFW_Page_SetWordSpace(p, 301); }, nullptr},
    {"scaling", [](PDFW_Page p) { return PDFW_Page_SetHorizontalScalling(p, 150); }, "150 Tz\n"},
    {"scaling low", [](PDFW_Page p) { return PDFW_Page_SetHorizontalScalling(p, 9); }, nullptr},
    {"scaling high", [](PDFW_Page p) { return PDFW_Page_SetHorizontalScalling(p, 300.5f); }, nullptr},
    {"leading", [](PDFW_Page p) { return PDFW_Page_SetTextLeading(p, -12.5f); }, "-12.5 TL\n"},
    {"rendering", [](PDFW_Page p) { return PDFW_Page_SetTextRenderingMode(p, PDFW_CLIPPING); }, "7 Tr\n"},
    {"rendering out of range",
     [](PDFW_Page p) { return PDFW_Page_SetTextRenderingMode(p, static_cast<PDFW_TextRenderingMode>(8)); }, nullptr},
    {"rise", [](PDFW_Page p) { return PDFW_Page_SetTextRise(p, 3); }, "3 Ts\n"},
    {"raise", [](PDFW_Page p) { return PDFW_Page_SetTextRaise(p, -1); }, "-1 Ts\n"},
};

// No text object is opened, so this also shows that the state setters work outside of one.
TEST_F(PageTextTest, StateSettersWriteOrRefuse) {
  for (const SetterCase& c : kSetterCases) {
    const PDFW_STATUS ret = c.call(page_);
    if (c.written) {
      EXPECT_EQ(ret, PDFW_OK) << c.name;
      EXPECT_EQ(Written(), c.written) << c.name;
      EXPECT_TRUE(Raised().empty()) << c.name;
    } else {
      EXPECT_EQ(ret, PDFW_ERR_PAGE_OUT_OF_RANGE) << c.name;
      EXPECT_EQ(Written(), "") << c.name;
      // Raised() hands out the codes and empties the log, so each row sees only its own error.
      EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_PAGE_OUT_OF_RANGE}) << c.name;
      PDFW_ResetError(pdf_);
    }
  }
  // The getters run after the whole table: 2 is still there although -30.5 and 300.5 were tried
  // after it, so refusals left the state alone. The rise is -1 because the last accepted row wins.
  EXPECT_EQ(PDFW_Page_GetCharSpace(page_), 2);
  EXPECT_EQ(PDFW_Page_GetWordSpace(page_), -30);
  EXPECT_EQ(PDFW_Page_GetHorizontalScalling(page_), 150);
  EXPECT_EQ(PDFW_Page_GetTextLeading(page_), -12.5f);
  EXPECT_EQ(PDFW_Page_GetTextRenderingMode(page_), PDFW_CLIPPING);
  EXPECT_EQ(PDFW_Page_GetTextRise(page_), -1);
  // The detail of a refused rendering mode is the mode.
  PDFW_Page_SetTextRenderingMode(page_, static_cast<PDFW_TextRenderingMode>(9));
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(log_.calls[0].detail, 9u);
}

TEST_F(PageTextTest, FontAndSizeAreChecked) {
  struct Case {
    PDFW_REAL size;
    PDFW_STATUS code;
  };
  // Sizes must be above 0 and at most 300. The accepted size comes last so that the single Tf
  // expected below can be told from the refusals, which write nothing.
  for (const Case& c : {Case{0, PDFW_ERR_PAGE_INVALID_FONT_SIZE}, Case{300.5f, PDFW_ERR_PAGE_INVALID_FONT_SIZE},
                        Case{-1, PDFW_ERR_PAGE_INVALID_FONT_SIZE}, Case{300, PDFW_OK}}) {
    EXPECT_EQ(PDFW_Page_SetFontAndSize(page_, helvetica_, c.size), c.code) << c.size;
    PDFW_ResetError(pdf_);
  }
  EXPECT_EQ(Written(), "/F1 300 Tf\n");
  EXPECT_EQ(PDFW_Page_SetFontAndSize(page_, nullptr, 10), PDFW_ERR_PAGE_INVALID_FONT);
  PDFW_ResetError(pdf_);
  PDFW_Doc other = PDFW_New(nullptr, nullptr);
  // A font belongs to the document that made it. It has to be tried before that document is freed,
  // because the font goes with it.
  PDFW_Font foreign = PDFW_GetFont(other, "Helvetica", nullptr);
  EXPECT_EQ(PDFW_Page_SetFontAndSize(page_, foreign, 10), PDFW_ERR_PAGE_INVALID_FONT);
  PDFW_Free(other);
  PDFW_ResetError(pdf_);
  // The null and the foreign font have not displaced the one selected before.
  EXPECT_EQ(PDFW_Page_GetCurrentFont(page_), helvetica_);
  EXPECT_EQ(PDFW_Page_GetCurrentFontSize(page_), 300);
}

TEST_F(PageTextTest, OneFontSelectionServesTwoStrings) {
  BeginWith(helvetica_, 12);
  ASSERT_EQ(PDFW_Page_ShowText(page_, "ab("), PDFW_OK);
  ASSERT_EQ(PDFW_Page_ShowText(page_, "cd"), PDFW_OK);
  // The bracket would end or nest the literal string, so it is written as the octal escape \050.
  EXPECT_EQ(Written(), "(ab\\050) Tj\n(cd) Tj\n");
  // First and last occurrence are the same, so the second string did not select the font again.
  EXPECT_EQ(Content().find("/F1 12 Tf\n"), Content().rfind("/F1 12 Tf\n"));
  // The text point has moved by both strings.
  const PDFW_Point pos = PDFW_Page_GetCurrentTextPos(page_);
  // Glyph widths are in thousandths of the font size: 2501 units at size 12 move the point by
  // 30.012.
  EXPECT_FLOAT_EQ(pos.x, (556 + 556 + 333 + 500 + 556) * 12 / 1000.0f);
  EXPECT_FLOAT_EQ(pos.y, 0);
  // A null or empty text writes one empty string.
  ASSERT_EQ(PDFW_Page_ShowText(page_, nullptr), PDFW_OK);
  ASSERT_EQ(PDFW_Page_ShowText(page_, ""), PDFW_OK);
  EXPECT_EQ(Written(), "() Tj\n() Tj\n");
}

TEST_F(PageTextTest, AdvanceCountsSpacing) {
  BeginWith(helvetica_, 10);
  ASSERT_EQ(PDFW_Page_SetCharSpace(page_, 1), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetWordSpace(page_, 2), PDFW_OK);
  ASSERT_EQ(PDFW_Page_ShowText(page_, "a b"), PDFW_OK);
  // The widths 556, 278 and 556 give 13.9 at size 10. Character spacing is added after all three
  // characters, the last included, and word spacing once for the one space, giving 18.9.
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 13.9f + 3 + 2);
}

TEST_F(PageTextTest, ShowingNeedsATextObjectAndAFont) {
  // Outside a text object the mode is the error reported, although there is no font either.
  EXPECT_EQ(PDFW_Page_ShowText(page_, "a"), PDFW_ERR_GRAPHICS_MODE);
  PDFW_ResetError(pdf_);
  ASSERT_EQ(PDFW_Page_BeginText(page_), PDFW_OK);
  // Empties the log of the mode error, so that the loop below compares only the missing-font
  // errors.
  Raised();
  const std::function<PDFW_STATUS()> calls[] = {
      [&] { return PDFW_Page_ShowText(page_, "a"); },
      [&] { return PDFW_Page_ShowTextNextLine(page_, "a"); },
      [&] { return PDFW_Page_ShowTextNextLineEx(page_, 0, 0, "a"); },
      [&] { return PDFW_Page_TextOut(page_, 1, 2, "a"); },
  };
  for (const auto& call : calls) {
    EXPECT_EQ(call(), PDFW_ERR_NO_CURRENT_FONT);
    EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_NO_CURRENT_FONT});
    PDFW_ResetError(pdf_);
  }
  // Nothing but the BT has been written since the page was made. TextOut in particular must check
  // the font before it writes its move.
  EXPECT_EQ(Written(), "BT\n");
}

TEST_F(PageTextTest, NextLineOperators) {
  BeginWith(helvetica_, 10);
  ASSERT_EQ(PDFW_Page_SetTextLeading(page_, 12), PDFW_OK);
  // An empty string still moves to the next line but shows nothing, so T* takes the place of the
  // quote operator.
  ASSERT_EQ(PDFW_Page_ShowTextNextLine(page_, ""), PDFW_OK);
  EXPECT_EQ(Written(), "12 TL\nT*\n");
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).y, -12);
  ASSERT_EQ(PDFW_Page_ShowTextNextLine(page_, "ab"), PDFW_OK);
  EXPECT_EQ(Written(), "(ab) '\n");
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).y, -24);
  // The x is the width of this string alone, 1112 units at size 10, because the new line starts
  // again at the line origin.
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 11.12f);
  // Word spacing comes first and character spacing second, as in the operator. Both stay set
  // afterwards, and the advance already includes them: 11.12 plus 1 for each of two characters.
  ASSERT_EQ(PDFW_Page_ShowTextNextLineEx(page_, 2, 1, "ab"), PDFW_OK);
  EXPECT_EQ(Written(), "2 1 (ab) \"\n");
  EXPECT_EQ(PDFW_Page_GetWordSpace(page_), 2);
  EXPECT_EQ(PDFW_Page_GetCharSpace(page_), 1);
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).y, -36);
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 11.12f + 2);
  ASSERT_EQ(PDFW_Page_ShowTextNextLineEx(page_, 0, 0, ""), PDFW_OK);
  EXPECT_EQ(Written(), "T*\n");
  // Both spacings obey the limits of their own setters, and a refusal writes nothing, not even the
  // line move.
  EXPECT_EQ(PDFW_Page_ShowTextNextLineEx(page_, 301, 0, "ab"), PDFW_ERR_PAGE_OUT_OF_RANGE);
  EXPECT_EQ(PDFW_Page_ShowTextNextLineEx(page_, 0, -31, "ab"), PDFW_ERR_PAGE_OUT_OF_RANGE);
  EXPECT_EQ(Written(), "");
}

TEST_F(PageTextTest, PositioningMovesTheLineOrigin) {
  BeginWith(helvetica_, 10);
  ASSERT_EQ(PDFW_Page_MoveTextPos(page_, 10, 20), PDFW_OK);
  ASSERT_EQ(PDFW_Page_MoveTextPos2(page_, 5, -14), PDFW_OK);
  EXPECT_EQ(Written(), "10 20 Td\n5 -14 TD\n");
  // TD also sets the leading to the negated vertical move, so -14 gives 14, which the T* below
  // uses to go from 6 to -8.
  EXPECT_EQ(PDFW_Page_GetTextLeading(page_), 14);
  EXPECT_EQ(PDFW_Page_GetTextMatrix(page_).x, 15);
  EXPECT_EQ(PDFW_Page_GetTextMatrix(page_).y, 6);
  ASSERT_EQ(PDFW_Page_MoveToNextLine(page_), PDFW_OK);
  EXPECT_EQ(Written(), "T*\n");
  EXPECT_EQ(PDFW_Page_GetCurrentTextPos(page_).y, -8);

  EXPECT_EQ(PDFW_Page_SetTextMatrix(page_, 0, 0, 0, 0, 0, 0), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  // One non-zero number is not enough: 1 * 0 - 0 * 0 is 0, so the matrix cannot be inverted, and
  // placing text at absolute points needs the inverse.
  EXPECT_EQ(PDFW_Page_SetTextMatrix(page_, 1, 0, 0, 0, 0, 0), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  PDFW_ResetError(pdf_);
  ASSERT_EQ(PDFW_Page_SetTextMatrix(page_, 0, 1, -1, 0, 10, 10), PDFW_OK);
  EXPECT_EQ(Written(), "0 1 -1 0 10 10 Tm\n");
  // Absolute points through a turned matrix.
  ASSERT_EQ(PDFW_Page_TextOut(page_, 7, 13, "a"), PDFW_OK);
  EXPECT_EQ(Written(), "3 3 Td\n(a) Tj\n");
  ASSERT_EQ(PDFW_Page_SetTextMatrix(page_, 2, 0, 0, 2, 0, 0), PDFW_OK);
  ASSERT_EQ(PDFW_Page_TextOut(page_, 10, 10, "a"), PDFW_OK);
  EXPECT_EQ(Written(), "2 0 0 2 0 0 Tm\n5 5 Td\n(a) Tj\n");
  // The glyph is 5.56 wide in text space and the matrix doubles it on the page.
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 10 + 2 * 5.56f);
  ASSERT_EQ(PDFW_Page_EndText(page_), PDFW_OK);
  // The text point exists only inside a text object and reads as zero once it is closed.
  EXPECT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 0);
  EXPECT_EQ(PDFW_Page_MoveTextPos(page_, 1, 1), PDFW_ERR_GRAPHICS_MODE);
}

// x, then base "B" with ruby "r" above it, then y.
const char kRubyText[] = "x\xEF\xBF\xB9" "B\xEF\xBF\xBA" "r\xEF\xBF\xBB";

// The ruby is half the text size, the ratio a new page starts with. Its start is the middle of the
// base, 7.5, less half its width, 1.25, which is 6.25; its height is the base's top at 8 plus a
// descent of 1, which is 9.
TEST_F(PageTextTest, RubyIsCentredAboveItsBase) {
  FakeFontSpec spec;
  spec.type = PDFW_FONT_TRUETYPE;
  PDFW_Font font = NewFakeFont(pdf_, spec);
  ASSERT_EQ(PDFW_Font_SetReliefFont(font, NewFakeFont(pdf_, spec)), PDFW_OK);
  BeginWith(font, 10);
  ASSERT_EQ(PDFW_Page_ShowText(page_, kRubyText), PDFW_OK);
  // Base from 5 to 10 with its top at 8; the ruby, 2.5 wide at size 5,
  // centred over it and lifted by its own descent.
  EXPECT_EQ(Written(), "/F1 10 Tf\n(x) Tj\n(B) Tj\n/F1 5 Tf\n6.25 9 Td\n(r) Tj\n-6.25 -9 Td\n");
  // Set while the text point and the stream's own pen differ. The stream was taken back to the
  // line origin, while the point reported to callers is 10, the end of the base.
  EXPECT_TRUE(Attr()->fake_text_pos);
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 10);
  EXPECT_FLOAT_EQ(PDFW_Page_GetTextMatrix(page_).x, 0);
  // The next output starts at the carried point and comes back.
  ASSERT_EQ(PDFW_Page_ShowText(page_, "y"), PDFW_OK);
  // The move before the text is undone after it, so the line origin in the stream stays at 0 and
  // later relative moves remain correct.
  EXPECT_EQ(Written(), "10 0 Td\n/F1 10 Tf\n(y) Tj\n-10 0 Td\n");
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 15);
  // A next-line operator starts from the line origin instead.
  ASSERT_EQ(PDFW_Page_SetTextLeading(page_, 10), PDFW_OK);
  ASSERT_EQ(PDFW_Page_ShowTextNextLine(page_, "y"), PDFW_OK);
  EXPECT_EQ(Written(), "10 TL\n(y) '\n");
  // Starting a new line brings pen and text point together again, so no carried offset is left.
  EXPECT_FALSE(Attr()->fake_text_pos);
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 5);
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).y, -10);
}

// Spacing belongs to the base text and not to the ruby. The base is 6 wide with its spacing, so
// the 2.5 wide ruby starts at 1.75, and 4.25 more leads to the base's end.
TEST_F(PageTextTest, RubyDropsAndRestoresSpacing) {
  FakeFontSpec spec;
  spec.type = PDFW_FONT_TRUETYPE;
  PDFW_Font font = NewFakeFont(pdf_, spec);
  ASSERT_EQ(PDFW_Font_SetReliefFont(font, NewFakeFont(pdf_, spec)), PDFW_OK);
  BeginWith(font, 10);
  ASSERT_EQ(PDFW_Page_SetCharSpace(page_, 1), PDFW_OK);
  Written();
  ASSERT_EQ(PDFW_Page_ShowText(page_, "\xEF\xBF\xB9" "B\xEF\xBF\xBA" "r\xEF\xBF\xBB" "z"), PDFW_OK);
  const std::string out = Written();
  EXPECT_NE(out.find("Td\n0 Tc\n(r) Tj\n"), std::string::npos) << out;
  // Back on the base line at the base's end (6), with the spacing again.
  EXPECT_NE(out.find("1.75 9 Td\n0 Tc\n(r) Tj\n/F1 10 Tf\n4.25 -9 Td\n1 Tc\n(z) Tj\n-6 0 Td\n"), std::string::npos)
      << out;
  // Two glyphs of 5, each with a spacing of 1; the ruby adds nothing to the advance.
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 12);
}

TEST_F(PageTextTest, CompositeFontsWriteHexadecimalStrings) {
  PDFW_Font font = NewFakeFont(pdf_, FakeFontSpec{});
  BeginWith(font, 10);
  ASSERT_EQ(PDFW_Page_ShowText(page_, "ab"), PDFW_OK);
  // The bytes of the two letters, 61 and 62, appear as hexadecimal digits instead of a bracketed
  // literal.
  EXPECT_EQ(Written(), "<6162> Tj\n");
}

TEST_F(PageTextTest, ReliefRunsSwitchFonts) {
  FakeFontSpec own;
  own.type = PDFW_FONT_TRUETYPE;
  // The main font lacks this one letter, so the text has to be cut into runs wherever the font
  // that can show it changes.
  own.missing = {'b'};
  FakeFontSpec other = own;
  other.missing = {};
  PDFW_Font font = NewFakeFont(pdf_, own);
  PDFW_Font relief = NewFakeFont(pdf_, other);
  ASSERT_EQ(PDFW_Font_SetReliefFont(font, relief), PDFW_OK);
  BeginWith(font, 10);
  EXPECT_EQ(Written(), "");
  ASSERT_EQ(PDFW_Page_ShowTextNextLine(page_, "abba"), PDFW_OK);
  // Only the first run carries the next-line operator; with it on the later runs, each of them
  // would drop a line. The two letters b share one run and one font switch.
  EXPECT_EQ(Written(), "/F1 10 Tf\n(a) '\n/F2 10 Tf\n(bb) Tj\n/F1 10 Tf\n(a) Tj\n");
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 20);
}

TEST_F(PageTextTest, SidewaysRunsTurnTheMatrixAndDeferTheState) {
  FakeFontSpec horizontal;
  horizontal.type = PDFW_FONT_TRUETYPE;
  horizontal.missing = {0x4E2D};
  FakeFontSpec vertical = horizontal;
  vertical.writing_mode = PDFW_WMODE_VERTICAL;
  vertical.missing = {};
  PDFW_Font font = NewFakeFont(pdf_, horizontal);
  PDFW_Font tategaki = NewFakeFont(pdf_, vertical);
  ASSERT_EQ(PDFW_Font_SetReliefFont(font, tategaki), PDFW_OK);
  BeginWith(font, 10);
  // A chain with a vertical font writes vertical lines.
  EXPECT_EQ(static_cast<PDFW_GState>(Attr()->gstate)->writing_mode, PDFW_WMODE_MIXED);
  ASSERT_EQ(PDFW_Page_ShowText(page_, "ab"), PDFW_OK);
  // Turned clockwise and centred on the line: (800 - 200) / 2 of size 10.
  EXPECT_EQ(Written(), "/F1 10 Tf\n0 -1 1 0 0 0 Tm\n-3 Ts\n0 Tw\n0 Tc\n(ab) Tj\n");
  // The line runs down the page.
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).x, 0);
  // Two glyphs of 5 lead down from 0 to -10, so the advance is taken from y and x stays on the
  // line.
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).y, -10);
  // Spacing waits for the next output, which starts at the text point.
  ASSERT_EQ(PDFW_Page_SetCharSpace(page_, 2), PDFW_OK);
  // The value is kept in the page's state only, because its sign in the stream depends on the
  // direction of the run that will use it.
  EXPECT_EQ(Written(), "");
  ASSERT_EQ(PDFW_Page_ShowText(page_, "a\xE4\xB8\xAD"), PDFW_OK);
  // The turned letter starts at -10 and moves by 5 plus 2, so the upright run starts at -17. There
  // the spacing is written as -2, because glyphs in vertical writing advance towards negative y
  // and a positive value would pull them together.
  EXPECT_EQ(Written(),
            "/F1 10 Tf\n0 -1 1 0 0 -10 Tm\n-3 Ts\n0 Tw\n2 Tc\n(a) Tj\n"
            "/F2 10 Tf\n1 0 0 1 0 -17 Tm\n0 Ts\n-2 Tc\n(\\344\\270\\255) Tj\n");
  EXPECT_FLOAT_EQ(PDFW_Page_GetCurrentTextPos(page_).y, -10 - 7 - 7);
  // Back to a plain font: the stream's turned state is undone.
  ASSERT_EQ(PDFW_Page_SetFontAndSize(page_, helvetica_, 10), PDFW_OK);
  // The spacing was last written as -2 for the upright run and has to be 2 again for horizontal
  // text.
  EXPECT_EQ(Written(), "/F3 10 Tf\n2 Tc\n0 Ts\n");
}

TEST_F(PageTextTest, PlainStateWrittenBackAfterSideways) {
  FakeFontSpec horizontal;
  horizontal.type = PDFW_FONT_TRUETYPE;
  FakeFontSpec vertical = horizontal;
  vertical.writing_mode = PDFW_WMODE_VERTICAL;
  PDFW_Font font = NewFakeFont(pdf_, horizontal);
  ASSERT_EQ(PDFW_Font_SetReliefFont(font, NewFakeFont(pdf_, vertical)), PDFW_OK);
  BeginWith(font, 10);
  ASSERT_EQ(PDFW_Page_SetTextMatrix(page_, 1, 0, 0, 1, 50, 60), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetTextRise(page_, 1), PDFW_OK);
  // With a vertical chain selected, the matrix and the rise are only remembered. The next run
  // combines them with its own turn, so the rise of 1 and the centring of -3 become -2.
  EXPECT_EQ(Written(), "");
  ASSERT_EQ(PDFW_Page_ShowText(page_, "a"), PDFW_OK);
  EXPECT_EQ(Written(), "/F1 10 Tf\n0 -1 1 0 50 60 Tm\n-2 Ts\n0 Tw\n0 Tc\n(a) Tj\n");
  ASSERT_EQ(PDFW_Page_SetFontAndSize(page_, helvetica_, 10), PDFW_OK);
  // Word and character spacing are not repeated, since the turned run left them at the 0 that the
  // plain state has too.
  EXPECT_EQ(Written(), "/F2 10 Tf\n1 0 0 1 50 60 Tm\n1 Ts\n");
  // The new matrix put the stream's pen back to the line origin: the next
  // text first moves to where the turned text ended.
  ASSERT_EQ(PDFW_Page_ShowText(page_, "a"), PDFW_OK);
  // The turned letter moved the text point down by 5. The text is shown there and the pen is then
  // taken back, as after a ruby.
  EXPECT_EQ(Written(), "0 -5 Td\n(a) Tj\n0 5 Td\n");
}

}  // namespace
