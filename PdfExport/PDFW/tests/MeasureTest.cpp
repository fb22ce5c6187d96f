// Widths of cached text and line breaking.
#include "support/PdfwTestSupport.h"
#include "support/TestFonts.h"

#include <string>

namespace {

using pdfwtest::Encode;
using pdfwtest::FakeFontSpec;
using pdfwtest::NewFakeFont;

// Helvetica is loaded anew for each test, because a font carries state between calls: its text
// cache, its learned width per byte and its width function. The helpers measure through that
// state, so the order of calls within a test matters.
class MeasureTest : public pdfwtest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    helvetica_ = PDFW_GetFont(pdf_, "Helvetica", "WinAnsiEncoding");
    // A fatal failure in SetUp keeps the test body from running with a null font.
    ASSERT_NE(helvetica_, nullptr);
  }
  // Lines of `text` in Helvetica 10 (glyph widths / 100 in points).
  std::vector<PDFW_TextLineWidth> Lines(PDFW_Font font, const std::string& text, PDFW_REAL width,
                                        PDFW_UINT options, PDFW_UINT max_lines = 10, PDFW_REAL size = 10,
                                        PDFW_REAL char_space = 0, PDFW_REAL word_space = 0) {
    // The extra entry keeps data() from being null when max_lines is 0, so that such a call tests
    // the line count and not the check for a null array.
    std::vector<PDFW_TextLineWidth> lines(max_lines + 1);
    const PDFW_UINT n = PDFW_Font_MeasureTextLines(font, text.data(), static_cast<PDFW_UINT>(text.size()), width,
                                                   size, char_space, word_space, options, lines.data(), max_lines);
    lines.resize(n);
    return lines;
  }
  // Converts the text into the font's cache and then measures the whole cache, from byte 0 to its
  // length. The cache is overwritten by each conversion.
  PDFW_TextWidth CacheWidth(PDFW_Font font, const std::string& text) {
    // A fatal assertion is not possible here, since it can be used only in functions that return
    // void.
    EXPECT_EQ(PDFW_Font_ConvertText(font, PDFW_CONVERT_KEEP_ALL, text.data(), static_cast<PDFW_UINT>(text.size())),
              PDFW_OK);
    return PDFW_Font_TextCacheWidth(font, PDFW_FALSE, 0, static_cast<PDFW_FontAttr>(font->attr)->text_cache_len);
  }

  PDFW_Font helvetica_ = nullptr;
};

TEST_F(MeasureTest, CacheWidthCountsCharactersSpacesAndWords) {
  struct Case {
    std::string text;
    PDFW_UINT chars, words, width, spaces;
  };
  // The letters are 556 wide and the space 278. Each space closes a word, and text after the last
  // space is one more: "a b" has 1 + 1 words, "a b " has 2 and two spaces alone also make 2.
  const Case cases[] = {
      {"a b", 3, 2, 556 + 278 + 556, 1},
      {"a b ", 4, 2, 556 + 278 + 556 + 278, 2},
      {"ab", 2, 1, 1112, 0},
      {"  ", 2, 2, 556, 2},
  };
  for (const Case& c : cases) {
    const PDFW_TextWidth tw = CacheWidth(helvetica_, c.text);
    EXPECT_EQ(tw.numchars, c.chars) << c.text;
    EXPECT_EQ(tw.numwords, c.words) << c.text;
    EXPECT_EQ(tw.width, c.width) << c.text;
    EXPECT_EQ(tw.numspace, c.spaces) << c.text;
  }
  // An empty range still counts as one word, since no space has closed it.
  const PDFW_TextWidth empty = PDFW_Font_TextCacheWidth(helvetica_, PDFW_FALSE, 3, 3);
  EXPECT_EQ(empty.numchars, 0u);
  EXPECT_EQ(empty.numwords, 1u);
  EXPECT_EQ(empty.width, 0u);
}

TEST_F(MeasureTest, AnnotationTextCountsOnlyWhenFlagsAreIgnored) {
  PDFW_Font font = NewFakeFont(pdf_, FakeFontSpec{});
  ASSERT_EQ(PDFW_Font_SetReliefFont(font, NewFakeFont(pdf_, FakeFontSpec{})), PDFW_OK);
  // Base "B", ruby "rr".
  const std::string text = "\xEF\xBF\xB9" "B\xEF\xBF\xBA" "rr\xEF\xBF\xBB";
  // A length of 0 has the text measured up to its terminating null.
  ASSERT_EQ(PDFW_Font_ConvertText(font, 0, text.c_str(), 0), PDFW_OK);
  // U+FFF9, U+FFFA and U+FFFB enclose the base and the ruby. The range covers B and both r: the
  // first call counts B alone, the second all three, at 500 each.
  EXPECT_EQ(PDFW_Font_TextCacheWidth(font, PDFW_FALSE, 0, 3).numchars, 1u);
  EXPECT_EQ(PDFW_Font_TextCacheWidth(font, PDFW_TRUE, 0, 3).numchars, 3u);
  EXPECT_EQ(PDFW_Font_TextCacheWidth(font, PDFW_TRUE, 0, 3).width, 1500u);
}

TEST_F(MeasureTest, TextWidthKeepsTheCachedResult) {
  // Byte 0xAD is the soft hyphen in WinAnsiEncoding; measured by itself it has the hyphen's width
  // of 333 and counts as a character.
  const PDFW_TextWidth tw = PDFW_Font_TextWidth(helvetica_, "Ab\xAD", 0);
  EXPECT_EQ(tw.numchars, 3u);
  EXPECT_EQ(tw.width, 667u + 556u + 333u);
  // A null text measures what the last conversion left in the cache, so this must follow the call
  // above directly.
  EXPECT_EQ(PDFW_Font_TextWidth(helvetica_, nullptr, 0).width, tw.width);
  const std::string long_text(65536, 'a');
  EXPECT_EQ(PDFW_Font_TextWidth(helvetica_, long_text.c_str(), 65536).width, 0u);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_STRING_TOO_LONG});
  PDFW_ResetError(pdf_);
  // A font without width function is refused.
  auto attr = static_cast<PDFW_FontAttr>(helvetica_->attr);
  // Kept so that the last line can give the font its width function back.
  const PDFW_Font_CharWidth_Func fn = attr->char_width_fn;
  attr->char_width_fn = nullptr;
  EXPECT_EQ(PDFW_Font_TextWidth(helvetica_, "a", 1).numchars, 0u);
  EXPECT_EQ(PDFW_GetError(pdf_), PDFW_ERR_INVALID_OBJECT);
  // PDFW_Font_TextWidth records this error without calling the error handler, whereas
  // PDFW_Font_MeasureTextLines below raises it.
  EXPECT_TRUE(Raised().empty());
  PDFW_ResetError(pdf_);
  PDFW_TextLineWidth line;
  EXPECT_EQ(PDFW_Font_MeasureTextLines(helvetica_, "a", 1, 100, 10, 0, 0, 1, &line, 1), 0u);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_OBJECT});
  attr->char_width_fn = fn;
}

// One text, the width to break it at, and the lines expected. Sizes are in points at font size 10,
// so a glyph of 556 takes 5.56.
struct LineCase {
  const char* name;
  std::string text;
  // "one two" at 20: "one " takes 19.46 and the t would bring it to 22.24, so the line ends at the
  // space. At 25 without word wrap the t still fits and the w, reaching 29.46, does not, which
  // leaves "one t".
  PDFW_REAL width;
  // In these cases 1 breaks at spaces and 0 before any letter that does not fit.
  PDFW_UINT options;
  struct Line {
    // linebytes is how far the caller moves on in the text, numbytes what is shown. "one "
    // consumes 4 bytes and shows 3. A soft hyphen at the break is shown, so it counts in numbytes,
    // but not in numchars. In the table 0x0200 comes with a line feed or carriage return, 0x0400
    // with a form feed and 0x0100 with a soft hyphen.
    PDFW_UINT16 flags, linebytes, numbytes, numchars, numspaces;
  };
  // A carriage return and a line feed each end a line, so the pair yields an empty line of 1 byte
  // in between. After a form feed no further line is returned, and the caller goes on behind it
  // with a new call.
  std::vector<Line> lines;
};

// Helvetica 10: o n e 5.56 each, space 2.78, t 2.78, w 7.22.
const LineCase kLineCases[] = {
    {"word wrap breaks at the space", "one two", 20, 1, {{0x0001, 4, 3, 3, 0}, {0, 3, 3, 3, 0}}},
    {"no wrap breaks before a letter", "one two", 25, 0, {{0x0001, 5, 5, 5, 1}, {0, 2, 2, 2, 0}}},
    {"line feed", "abc\ndef", 100, 1, {{0x0200, 4, 3, 3, 0}, {0, 3, 3, 3, 0}}},
    {"carriage return and line feed", "ab\r\ncd", 100, 1, {{0x0200, 3, 2, 2, 0}, {0x0200, 1, 0, 0, 0}, {0, 2, 2, 2, 0}}},
    {"form feed ends the call", "ab\fcd\fef", 100, 1, {{0x0400, 3, 2, 2, 0}}},
    {"everything fits", "one two", 100, 1, {{0, 7, 7, 7, 1}}},
    {"a space that does not fit ends the line", "one two ", 36, 1, {{0x0001, 8, 7, 7, 1}}},
    // The first word is wider than the line: it is cut where it stops
    // fitting, so that every line takes text.
    {"first word too wide", "wwwww x", 15, 1, {{0x0001, 2, 2, 2, 0}, {0x0001, 2, 2, 2, 0}, {0, 3, 3, 3, 1}}},
    {"first letter too wide", "ww", 5, 0, {{0x0003, 1, 1, 1, 0}, {0x0003, 1, 1, 1, 0}}},
    {"soft hyphen shows a hyphen", "one\xADtwo", 25, 1, {{0x0101, 4, 4, 3, 0}, {0, 3, 3, 3, 0}}},
};

TEST_F(MeasureTest, BreaksLinesAtTheirOpportunities) {
  for (const LineCase& c : kLineCases) {
    // A line that fills the width exactly still fits: in "wwwww x" the last one, "w x", takes 7.22
    // + 2.78 + 5.00 = 15.00 of 15.
    const auto lines = Lines(helvetica_, c.text, c.width, c.options);
    // Fatal, because the loop below reads both vectors with the same index.
    ASSERT_EQ(lines.size(), c.lines.size()) << c.name;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].flags, c.lines[i].flags) << c.name << " line " << i;
      EXPECT_EQ(lines[i].linebytes, c.lines[i].linebytes) << c.name << " line " << i;
      EXPECT_EQ(lines[i].numbytes, c.lines[i].numbytes) << c.name << " line " << i;
      EXPECT_EQ(lines[i].numchars, c.lines[i].numchars) << c.name << " line " << i;
      EXPECT_EQ(lines[i].numspaces, c.lines[i].numspaces) << c.name << " line " << i;
    }
  }
}

TEST_F(MeasureTest, WidthsAddSpacing) {
  // "ab cd": 4 letters, 1 space; char spacing after the first byte.
  const auto lines = Lines(helvetica_, "ab cd", 100, 1, 10, 10, 1, 3);
  ASSERT_EQ(lines.size(), 1u);
  // a, b and d are 556 wide, c is 500 and the space 278, in all 2446.
  EXPECT_EQ(lines[0].charswidth, 556u * 3 + 500u + 278u);
  // Five characters have four gaps, so character spacing adds 4 and the single space adds its word
  // spacing of 3: 24.46 + 4 + 3 = 31.46.
  EXPECT_FLOAT_EQ(lines[0].width, (556 * 3 + 500 + 278) / 100.0f + 4 * 1 + 3);
  // The soft hyphen's break records the hyphen's width.
  const auto hyphen = Lines(helvetica_, "ab\xAD" "cd", 15, 1);
  ASSERT_EQ(hyphen.size(), 2u);
  // With the hyphen the line takes 14.45 of 15, so the break is allowed only because the hyphen
  // fits as well.
  EXPECT_EQ(hyphen[0].charswidth, 556u * 2 + 333u);
  EXPECT_FLOAT_EQ(hyphen[0].width, (556 * 2 + 333) / 100.0f);
  // Judged by glyphs alone, spacing may pass the line width.
  EXPECT_EQ(Lines(helvetica_, "abcd", 23, 1, 10, 10, 2, 0)[0].flags, 0x0001);
  // The glyphs take 21.68 of 23, but three gaps of 2 bring the line to 27.68. With 2 added to the
  // options only the glyphs are compared, and flag 0x0002 tells that the line is wider than asked.
  EXPECT_EQ(Lines(helvetica_, "abcd", 23, 3, 10, 10, 2, 0)[0].flags, 0x0002);
}

TEST_F(MeasureTest, CompositeFontsBreakBetweenIdeographs) {
  FakeFontSpec spec;
  spec.type = PDFW_FONT_TYPE0_CID;
  // At size 10 each character is 10 points wide, so a width of 25 holds two of them and 35 holds
  // three.
  spec.width = 1000;
  PDFW_Font font = NewFakeFont(pdf_, spec);
  // 中文、字, two ideographs a line: no line starts with the comma.
  const std::string text = Encode(PDFW_CHARENC_UTF8, {0x4E2D, 0x6587, 0x3001, 0x5B57});
  // Two characters would fit, but the second line would then begin with the comma. The break moves
  // forward by one, and 文 goes down together with 、.
  auto lines = Lines(font, text, 25, 1);
  ASSERT_EQ(lines.size(), 3u);
  // Each of these characters has 3 bytes in UTF-8, so the lines hold one, two and one.
  EXPECT_EQ(lines[0].linebytes, 3);
  EXPECT_EQ(lines[0].flags, 0x0001);
  EXPECT_EQ(lines[1].linebytes, 6);
  EXPECT_EQ(lines[2].linebytes, 3);
  // Three a line: nothing breaks after the opening bracket 「 or before 」.
  const std::string bracket = Encode(PDFW_CHARENC_UTF8, {0x4E2D, 0x300C, 0x6587, 0x300D, 0x5B57});
  lines = Lines(font, bracket, 35, 1);
  ASSERT_EQ(lines.size(), 3u);
  // Of the three that fit, a break before 」 and one after 「 are both ruled out, which leaves only
  // the one behind 中.
  EXPECT_EQ(lines[0].linebytes, 3);
  EXPECT_EQ(lines[1].linebytes, 9);  // 「文」: neither after 「 nor before 」
  EXPECT_EQ(lines[2].linebytes, 3);
  // A simple font breaks only at spaces.
  spec.type = PDFW_FONT_TRUETYPE;
  // With no space in the text the line is cut where it stops fitting, so here the second line does
  // start with the comma.
  lines = Lines(NewFakeFont(pdf_, spec), text, 25, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].linebytes, 6);
  EXPECT_EQ(lines[1].linebytes, 6);
}

TEST_F(MeasureTest, TatweelsCanTakeNoWidth) {
  PDFW_Font font = NewFakeFont(pdf_, FakeFontSpec{});
  // Two letters beh with two tatweels between them, each 500 wide in the fake font.
  const std::string text = Encode(PDFW_CHARENC_UTF8, {0x0628, 0x0640, 0x0640, 0x0628});
  // With 4 in the options the tatweels drop out of the width and the character count, 2 x 500, but
  // they are still reported in numtatweels. Without it all four count, 4 x 500.
  auto lines = Lines(font, text, 100, 1 | 4);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].flags, 0x0004);
  EXPECT_EQ(lines[0].numtatweels, 2);
  EXPECT_EQ(lines[0].numchars, 2);
  EXPECT_EQ(lines[0].charswidth, 1000u);
  lines = Lines(font, text, 100, 1);
  EXPECT_EQ(lines[0].flags, 0);
  EXPECT_EQ(lines[0].numtatweels, 2);
  EXPECT_EQ(lines[0].charswidth, 2000u);
}

TEST_F(MeasureTest, LineBytesCountTheCallersText) {
  PDFW_Font font = NewFakeFont(pdf_, FakeFontSpec{});
  // The caller's bytes are UTF-16 from here on and are converted on their way into the cache, so
  // positions in the two no longer agree.
  ASSERT_EQ(PDFW_Font_SetCharacterEncoding(font, PDFW_CHARENC_UTF16LE), PDFW_OK);
  // "ää ää" in UTF-16LE: 10 bytes, 2-byte letters in the cache.
  const std::string text = Encode(PDFW_CHARENC_UTF16LE, {0xE4, 0xE4, 0x20, 0xE4, 0xE4});
  const auto lines = Lines(font, text, 12, 1);
  ASSERT_EQ(lines.size(), 2u);
  // Two letters take 10 of the 12 points and the space ends the line. The caller moves on by three
  // UTF-16 units, 6 bytes, while the cache shows two letters of 2 bytes.
  EXPECT_EQ(lines[0].linebytes, 6);
  EXPECT_EQ(lines[0].numbytes, 4);
  EXPECT_EQ(lines[1].linebytes, 4);
  EXPECT_EQ(lines[1].numbytes, 4);
}

TEST_F(MeasureTest, LongTextsAreMeasuredFromAPrefix) {
  std::string text;
  // Stops less than one sentence past 60000, which stays below the 65536 bytes that are refused.
  while (text.size() < 60000)
    text += "Lorem ipsum dolor sit amet, consectetur adipiscing elit. ";
  const auto first = Lines(helvetica_, text, 180, 1, 50);
  ASSERT_EQ(first.size(), 50u);
  // The first call leaves its average width per byte in the font, and the next call estimates from
  // it how much text to convert.
  EXPECT_GT(static_cast<PDFW_FontAttr>(helvetica_->attr)->width_per_byte, 0);
  // Far less than the whole text was converted.
  EXPECT_LT(static_cast<PDFW_FontAttr>(helvetica_->attr)->text_cache_len, 10000u);
  // The learned width gives the same lines, and so does the exact prefix.
  const auto again = Lines(helvetica_, text, 180, 1, 50);
  // Adds up to the offset just behind the 50th line.
  size_t consumed = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(again[i].linebytes, first[i].linebytes) << i;
    EXPECT_FLOAT_EQ(again[i].width, first[i].width) << i;
    // The estimate may change how much is converted, but never let a line grow past the width.
    EXPECT_LE(first[i].width, 180) << i;
    consumed += first[i].linebytes;
  }
  // The 200 bytes beyond the last line let it end at a real break and not at the end of the text.
  const auto exact = Lines(helvetica_, text.substr(0, consumed + 200), 180, 1, 50);
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(exact[i].linebytes, first[i].linebytes) << i;
}

TEST_F(MeasureTest, PassesEndWhateverTheEstimate) {
  // A loaded font without a missing width, and widths of 0.
  FakeFontSpec spec;
  spec.missing_width = 0;
  // With all widths 0 there is nothing to estimate a length from and nothing ever fills a line, so
  // all 3000 bytes end up in one line although five were allowed.
  spec.width = 0;
  PDFW_Font zero = NewFakeFont(pdf_, spec);
  const std::string text(3000, 'a');
  auto lines = Lines(zero, text, 100, 1, 5);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].linebytes, 3000);
  // Line width, size and line count of 0.
  lines = Lines(helvetica_, "ab cd ef", 0, 1, 3);
  ASSERT_EQ(lines.size(), 3u);
  // Even at width 0 each line takes some text; a line of 0 bytes would keep a caller that moves on
  // by linebytes in place forever.
  for (const auto& line : lines)
    EXPECT_GT(line.linebytes, 0);
  // At size 0 no glyph takes any room, so the whole text is one line.
  EXPECT_EQ(Lines(helvetica_, "ab cd", 100, 1, 3, 0).size(), 1u);
  EXPECT_TRUE(Lines(helvetica_, "ab cd", 100, 1, 0).empty());
  PDFW_TextLineWidth line;
  // A null text, a null array and a null font all give 0 lines without raising anything; only the
  // text that is too long shows up in the check at the end.
  EXPECT_EQ(PDFW_Font_MeasureTextLines(helvetica_, nullptr, 3, 100, 10, 0, 0, 1, &line, 1), 0u);
  EXPECT_EQ(PDFW_Font_MeasureTextLines(helvetica_, "abc", 3, 100, 10, 0, 0, 1, nullptr, 1), 0u);
  EXPECT_EQ(PDFW_Font_MeasureTextLines(nullptr, "abc", 3, 100, 10, 0, 0, 1, &line, 1), 0u);
  const std::string huge(65536, 'a');
  EXPECT_EQ(PDFW_Font_MeasureTextLines(helvetica_, huge.c_str(), 65536, 100, 10, 0, 0, 1, &line, 1), 0u);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_STRING_TOO_LONG});
}

TEST_F(MeasureTest, MeasureTextGivesTheFirstLine) {
  PDFW_REAL real = -1;
  EXPECT_EQ(PDFW_Font_MeasureText(helvetica_, "one two", 7, 20, 10, 0, 0, 1, &real), 4u);
  // 3 x 5.56 for "one". The space is among the 4 bytes consumed, but not in the width.
  EXPECT_FLOAT_EQ(real, 16.68f);
  EXPECT_EQ(PDFW_Font_MeasureText(helvetica_, "", 0, 20, 10, 0, 0, 1, &real), 0u);
}

TEST_F(MeasureTest, PageMeasuresWithItsFontAndSpacing) {
  // No font has been set on the page yet, so both ways of measuring return 0 and raise an error.
  EXPECT_EQ(PDFW_Page_TextWidth(page_, "ab"), 0);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_NO_CURRENT_FONT});
  PDFW_ResetError(pdf_);
  PDFW_TextLineWidth lines[4];
  EXPECT_EQ(PDFW_Page_MeasureTextLines(page_, "ab", 100, 1, lines, 4), 0u);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_NO_CURRENT_FONT});
  PDFW_ResetError(pdf_);
  ASSERT_EQ(PDFW_Page_SetFontAndSize(page_, helvetica_, 10), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetCharSpace(page_, 1), PDFW_OK);
  ASSERT_EQ(PDFW_Page_SetWordSpace(page_, 2), PDFW_OK);
  // The glyphs take 5.56 + 2.78 + 5.56 = 13.9. Here character spacing is added for each of the
  // three characters, not only for the gaps between them as in line measuring.
  EXPECT_FLOAT_EQ(PDFW_Page_TextWidth(page_, "a b"), 13.9f + 3 + 2);
  EXPECT_EQ(PDFW_Page_MeasureTextLines(page_, "one two", 20, 1, lines, 4), 2u);
  EXPECT_EQ(PDFW_Page_MeasureTextLines(page_, "", 20, 1, lines, 4), 0u);
  EXPECT_EQ(PDFW_Page_MeasureTextLines(page_, nullptr, 20, 1, lines, 4), 0u);
  PDFW_REAL real = 0;
  EXPECT_EQ(PDFW_Page_MeasureText(page_, "one two", 20, 1, &real), 4u);
  // "one" has two gaps of 1. The space at the break adds neither its width nor its word spacing.
  EXPECT_FLOAT_EQ(real, 16.68f + 2);
  // A vertical font advances down against the spacing.
  FakeFontSpec spec;
  spec.writing_mode = PDFW_WMODE_VERTICAL;
  ASSERT_EQ(PDFW_Page_SetFontAndSize(page_, NewFakeFont(pdf_, spec), 10), PDFW_OK);
  // Three characters of 500 advance 15 points, from which 3 of character spacing and 2 of word
  // spacing are taken.
  EXPECT_FLOAT_EQ(PDFW_Page_TextWidth(page_, "a b"), 15 - 3 - 2);
  EXPECT_TRUE(Raised().empty());
}

}  // namespace
