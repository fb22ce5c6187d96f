// Text laid out in a rectangle: line steps, block and line alignment,
// justification, the form-feed result and the state given back.
#include "support/PdfwTestSupport.h"
#include "support/TestFonts.h"

#include <string>

namespace {

using pdfwtest::FakeFontSpec;
using pdfwtest::NewFakeFont;

// A simple font whose glyphs are 5 points wide at size 10 and whose box is
// 10 points high (top 8, bottom -2).
FakeFontSpec Spec() {
  FakeFontSpec spec;
  spec.type = PDFW_FONT_TRUETYPE;
  return spec;
}

class TextRectTest : public pdfwtest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    font_ = NewFakeFont(pdf_, Spec());
    ASSERT_EQ(PDFW_Page_BeginText(page_), PDFW_OK);
    ASSERT_EQ(PDFW_Page_SetFontAndSize(page_, font_, 10), PDFW_OK);
    Written();
  }
  std::string Written() {
    const std::string all = Content();
    std::string fresh = all.substr(seen_);
    seen_ = all.size();
    return fresh;
  }
  static size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
      ++n;
    return n;
  }

  PDFW_Font font_ = nullptr;
  size_t seen_ = 0;
};

TEST_F(TextRectTest, EmptyTextAndLowRectangles) {
  PDFW_UINT len = 99;
  EXPECT_EQ(PDFW_Page_TextRect(page_, 0, 100, 100, 0, "", PDFW_TALIGN_LEFT, &len), PDFW_OK);
  EXPECT_EQ(len, 0u);
  EXPECT_EQ(PDFW_Page_TextRect(page_, 0, 100, 100, 91, "abc", PDFW_TALIGN_LEFT, &len),
            PDFW_ERR_TEXT_RECT_OVERFLOW);
  EXPECT_EQ(Written(), "");
  EXPECT_TRUE(Raised().empty());
}

TEST_F(TextRectTest, LeftAlignedLinesMoveOnceAndStepByTheLineHeight) {
  PDFW_UINT len = 0;
  // Lines of at most 4 letters in a box 100 high: leading 0 gives step 10.
  ASSERT_EQ(PDFW_Page_TextRect(page_, 10, 100, 30, 0, "abc def ghi", PDFW_TALIGN_LEFT, &len), PDFW_OK);
  EXPECT_EQ(len, 11u);
  EXPECT_EQ(Written(), "10 TL\n10 102 Td\n(abc) '\n(def) '\n(ghi) '\n");
  EXPECT_EQ(PDFW_Page_GetTextLeading(page_), 10);
}

TEST_F(TextRectTest, FirstDrawnLineAfterEmptyLinesKeepsItsPlace) {
  ASSERT_EQ(PDFW_Page_TextRect(page_, 0, 100, 30, 0, "\n\nab", PDFW_TALIGN_LEFT, nullptr), PDFW_OK);
  EXPECT_EQ(Written(), "10 TL\nT*\nT*\n0 102 Td\n(ab) '\n");
  // The third line's base line: two steps below the first one at 92.
  EXPECT_EQ(PDFW_Page_GetTextMatrix(page_).y, 72);
}

TEST_F(TextRectTest, CentredAndRightLinesMoveAlongTheLine) {
  ASSERT_EQ(PDFW_Page_TextRect(page_, 0, 100, 30, 0, "abcd ef", PDFW_TALIGN_CENTER, nullptr), PDFW_OK);
  EXPECT_EQ(Written(), "10 TL\n5 102 Td\n(abcd) '\n5 0 Td\n(ef) '\n");
  ASSERT_EQ(PDFW_Page_TextRect(page_, 0, 100, 30, 0, "abcd ef", PDFW_TALIGN_RIGHT, nullptr), PDFW_OK);
  const std::string out = Written();
  EXPECT_NE(out.find("(abcd) '\n10 0 Td\n(ef) '\n"), std::string::npos) << out;
}

TEST_F(TextRectTest, BlockAlignmentAndDirection) {
  struct Case {
    const char* name;
    PDFW_TextAlignment align;
    PDFW_REAL leading;
    const char* first_move;
  };
  // Two lines in a box 100 high: free height 90, lines 10 apart.
  const Case cases[] = {
      {"top", PDFW_VALIGN_TOP, 0, "0 102 Td\n"},
      {"bottom", PDFW_VALIGN_BOTTOM, 0, "0 22 Td\n"},
      {"centre", PDFW_VALIGN_CENTER, 0, "0 62 Td\n"},
      // Justified blocks spread the lines over the height.
      {"stretch", PDFW_VALIGN_STRETCH, 0, "0 102 Td\n"},
      // A negative leading runs the lines up from the bottom.
      {"upwards", PDFW_VALIGN_TOP, -10, "0 -8 Td\n"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(PDFW_Page_SetTextLeading(page_, c.leading), PDFW_OK);
    ASSERT_EQ(PDFW_Page_SetTextMatrix(page_, 1, 0, 0, 1, 0, 0), PDFW_OK);
    Written();
    ASSERT_EQ(PDFW_Page_TextRect(page_, 0, 100, 30, 0, "abcd ef", c.align, nullptr), PDFW_OK) << c.name;
    const std::string out = Written();
    EXPECT_NE(out.find(c.first_move), std::string::npos) << c.name << "\n" << out;
  }
  // The stretched block's step was 90, given back afterwards.
  ASSERT_EQ(PDFW_Page_SetTextLeading(page_, 0), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetTextMatrix(page_, 1, 0, 0, 1, 0, 0), PDFW_OK);
  Written();
  ASSERT_EQ(PDFW_Page_TextRect(page_, 0, 100, 30, 0, "abcd ef", PDFW_VALIGN_STRETCH_ALL, nullptr), PDFW_OK);
  EXPECT_EQ(Written(), "90 TL\n0 182 Td\n(abcd) '\n(ef) '\n10 TL\n");
}

TEST_F(TextRectTest, FormFeedEndsTheRectangle) {
  PDFW_UINT len = 0;
  const char text[] = "ab\fcd ef";
  ASSERT_EQ(PDFW_Page_TextRect(page_, 0, 100, 30, 0, text, PDFW_TALIGN_LEFT, &len), PDFW_OK);
  EXPECT_EQ(len, 3u);
  EXPECT_EQ(Written(), "10 TL\n0 102 Td\n(ab) '\n");
  // The caller goes on after the form feed in its next rectangle.
  ASSERT_EQ(PDFW_Page_TextRect(page_, 50, 100, 80, 0, text + len, PDFW_TALIGN_LEFT, &len), PDFW_OK);
  EXPECT_EQ(len, 5u);
}

TEST_F(TextRectTest, TextLeftOverIsReported) {
  PDFW_UINT len = 0;
  // Room for two lines of one word each.
  EXPECT_EQ(PDFW_Page_TextRect(page_, 0, 100, 15, 80, "ab cd ef gh", PDFW_TALIGN_LEFT, &len),
            PDFW_ERR_TEXT_RECT_OVERFLOW);
  EXPECT_EQ(len, 6u);
  EXPECT_EQ(Count(Written(), "'\n"), 2u);
  EXPECT_TRUE(Raised().empty());
}

TEST_F(TextRectTest, JustifiedLinesSpreadTheirFreeSpace) {
  // Width 40: "aaa bbb" (35) then "cc" (10) at the end.
  ASSERT_EQ(PDFW_Page_TextRect(page_, 0, 100, 40, 0, "aaa bbb cc", PDFW_TALIGN_JUSTIFY, nullptr), PDFW_OK);
  // All 5 points go to the 6 gaps between characters; the last line stays.
  EXPECT_EQ(Written(), "10 TL\n0 102 Td\n0 0.83333 (aaa bbb) \"\n0 0 (cc) \"\n");
  EXPECT_EQ(PDFW_Page_GetCharSpace(page_), 0);
  // Lines before a line feed stay too; justify-all spreads every line.
  ASSERT_EQ(PDFW_Page_TextRect(page_, 0, 100, 40, 0, "aaa bbb\ncc", PDFW_TALIGN_JUSTIFY, nullptr), PDFW_OK);
  EXPECT_NE(Written().find("0 0 (aaa bbb) \""), std::string::npos);
  ASSERT_EQ(PDFW_Page_SetTextMatrix(page_, 1, 0, 0, 1, 0, 0), PDFW_OK);
  Written();
  ASSERT_EQ(PDFW_Page_TextRect(page_, 0, 100, 40, 0, "aaa bbb\ncc", PDFW_TALIGN_JUSTIFY_ALL, nullptr), PDFW_OK);
  EXPECT_EQ(Written(), "0 102 Td\n0 0.83333 (aaa bbb) \"\n0 30 (cc) \"\n0 Tc\n");
}

TEST_F(TextRectTest, JustifyWeightsShareTheSpace) {
  ASSERT_EQ(PDFW_Page_SetJustifyRatio(page_, 1, 0, 0), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetCharSpace(page_, 0.5f), PDFW_OK);
  Written();
  // With its spacing "aaa bbb" is 38 wide: the word space takes the 2 left.
  ASSERT_EQ(PDFW_Page_TextRect(page_, 0, 100, 40, 0, "aaa bbb cc", PDFW_TALIGN_STRETCH, nullptr), PDFW_OK);
  EXPECT_EQ(Written(), "10 TL\n0 102 Td\n2 0.5 (aaa bbb) \"\n0 0.5 (cc) \"\n");
  EXPECT_EQ(PDFW_Page_GetWordSpace(page_), 0);
  EXPECT_EQ(PDFW_Page_GetCharSpace(page_), 0.5f);
}

TEST_F(TextRectTest, Refusals) {
  EXPECT_EQ(PDFW_Page_EndText(page_), PDFW_OK);
  EXPECT_EQ(PDFW_Page_TextRect(page_, 0, 100, 40, 0, "a", PDFW_TALIGN_LEFT, nullptr), PDFW_ERR_GRAPHICS_MODE);
  PDFW_ResetError(pdf_);
  ASSERT_EQ(PDFW_Page_BeginText(page_), PDFW_OK);
  const std::string huge(70000, 'a');
  EXPECT_EQ(PDFW_Page_TextRect(page_, 0, 100, 40, 0, huge.c_str(), PDFW_TALIGN_LEFT, nullptr),
            PDFW_ERR_STRING_TOO_LONG);
  PDFW_ResetError(pdf_);
  PDFW_Page fresh = PDFW_AddPage(pdf_);
  ASSERT_EQ(PDFW_Page_BeginText(fresh), PDFW_OK);
  EXPECT_EQ(PDFW_Page_TextRect(fresh, 0, 100, 40, 0, "a", PDFW_TALIGN_LEFT, nullptr), PDFW_ERR_NO_CURRENT_FONT);
}

TEST_F(TextRectTest, VerticalLinesSwapTheAlignments) {
  FakeFontSpec vertical = Spec();
  vertical.writing_mode = PDFW_WMODE_VERTICAL;
  PDFW_Font font = NewFakeFont(pdf_, Spec());
  ASSERT_EQ(PDFW_Font_SetReliefFont(font, NewFakeFont(pdf_, vertical)), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetFontAndSize(page_, font, 10), PDFW_OK);
  Written();
  // Columns 30 high from the top at 100, the block from the right edge 50.
  PDFW_UINT len = 0;
  ASSERT_EQ(PDFW_Page_TextRect(page_, 0, 100, 50, 70, "abcd ef", PDFW_TALIGN_LEFT, &len), PDFW_OK);
  EXPECT_EQ(len, 7u);
  const std::string out = Written();
  EXPECT_EQ(Count(out, "' \n") + Count(out, "'\n"), 2u) << out;
}

// The plug-in's handler throws: the line records are released whatever
// step fails.
TEST(TextRectThrowingTest, RecordsAreReleasedWhenTheHandlerThrows) {
  const std::string text = "many short words that fill several lines of the box";
  bool failed_inside = false;
  for (long extra = 0; extra < 40; ++extra) {
    pdfwtest::alloc::Reset();
    PDFW_Doc pdf = PDFW_NewEx(pdfwtest::ThrowingHandler, pdfwtest::alloc::Alloc, pdfwtest::alloc::Free, 0, nullptr);
    ASSERT_NE(pdf, nullptr);
    PDFW_Page page = PDFW_AddPage(pdf);
    PDFW_Font font = PDFW_GetFont(pdf, "Helvetica", nullptr);
    PDFW_Page_BeginText(page);
    PDFW_Page_SetFontAndSize(page, font, 10);
    pdfwtest::alloc::FailFrom(pdfwtest::alloc::Count() + extra);
    try {
      PDFW_Page_TextRect(page, 0, 500, 60, 0, text.c_str(), PDFW_TALIGN_JUSTIFY, nullptr);
    } catch (const pdfwtest::PdfwException&) {
      failed_inside = true;
    }
    pdfwtest::alloc::FailFrom(-1);
    PDFW_Free(pdf);
    EXPECT_EQ(pdfwtest::alloc::Live(), 0) << extra;
  }
  EXPECT_TRUE(failed_inside);
}

}  // namespace
