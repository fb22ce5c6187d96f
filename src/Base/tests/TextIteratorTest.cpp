/*
 * Drives QVTextIterator over drawing text with embedded codes and checks the characters,
 * properties and positions it gives. Most tests go through decode() or decodeWith(), which
 * construct an iterator and let decodeAll() call nextChar() until the end; others step by hand,
 * because properties describe only the current character. Results depend on the main font and big
 * font passed in, so FakeFont supplies chosen kind bits and characters. Further groups cover
 * reading limits, breakSafely(), and the static symbol helpers.
 */
#include <QV/Base/CharConverter.h>
#include <QV/Base/TextIterator.h>

#include "support/StringPrinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A font with given kind bits and characters that records what it was asked.
class FakeFont : public QVTextIteratorFont {
 public:
  explicit FakeFont(unsigned int kind, std::set<wchar_t> chars = {}) : m_kind(kind), m_chars(std::move(chars)) {}
  unsigned int fontKind() const override { return m_kind; }
  bool hasCharacter(wchar_t ch) override {
    // Keeps the questions in order, so a test can tell where the iterator stopped asking.
    asked.push_back(ch);
    return m_chars.count(ch) != 0;
  }
  std::vector<wchar_t> asked;

 private:
  unsigned int m_kind;
  std::set<wchar_t> m_chars;
};

std::vector<unsigned> decodeAll(QVTextIterator& it) {
  std::vector<unsigned> chars;
  // Bounds the loop, so an iterator that never reports its end fails the test instead of hanging
  // it.
  for (int guard = 0; guard < 100000; ++guard) {
    const wchar_t ch = it.nextChar();
    // Zero marks the end of the text but also stands for a tolerance divider; only the flag tells
    // them apart. A divider is kept in the result as 0.
    if (ch == 0 && !it.currIsToleranceDivider())
      break;
    chars.push_back(static_cast<unsigned>(ch));
  }
  return chars;
}

std::vector<unsigned> decode(const wchar_t* text, bool raw = false) {
  // A length of -1 means the text runs to its terminating zero.
  QVTextIterator it(text, -1, raw, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  return decodeAll(it);
}

// A heap copy with no terminating zero: reading past its length is caught
// by the address sanitizer.
std::unique_ptr<wchar_t[]> unterminated(const std::wstring& text) {
  // Allocates exactly the number of characters, leaving no spare element behind them.
  std::unique_ptr<wchar_t[]> copy(new wchar_t[text.size()]);
  for (size_t i = 0; i < text.size(); ++i)
    copy[i] = text[i];
  return copy;
}

std::vector<unsigned> codes(const std::wstring& text) { return std::vector<unsigned>(text.begin(), text.end()); }

TEST(TextIterator, EmptyTextGivesZeroAndTheLastCharacterFlag) {
  for (int length : {-1, 0}) {
    // Length 0 must hide the text that is really there, and -1 must stop at the zero of an empty
    // one.
    QVTextIterator it(length == 0 ? L"abc" : L"", length, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
    EXPECT_EQ(it.nextChar(), 0);
    EXPECT_TRUE(it.currProperties()->lastChar);
    EXPECT_EQ(it.nextChar(), 0);
  }
  // A null text counts as empty even though the length claims five characters.
  QVTextIterator none(nullptr, 5, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  EXPECT_EQ(none.nextChar(), 0);
  QVTextIterator unset;
  EXPECT_EQ(unset.nextChar(), 0);
  EXPECT_EQ(unset.nextCharAsIs(), 0);
}

TEST(TextIterator, ControlCodesWithoutFonts) {
  // %% takes up to three decimal digits, so %%1234 is character 123 followed by a plain 4. The
  // three symbols come out as 256, 257 and 258, also from their \U+ escapes, but a literal 0xB0
  // stays 0xB0. An escape that is too short or has a wrong digit is given back character by
  // character.
  const struct {
    const wchar_t* text;
    std::vector<unsigned> chars;
  } cases[] = {
      {L"%%d", {256}},
      {L"%%D%%P%%C", {256, 257, 258}},
      {L"%%p", {257}},
      {L"%%c", {258}},
      {L"%%%", {'%'}},
      {L"%%065", {65}},
      {L"%%1", {1}},
      {L"%%12a", {12, 'a'}},
      {L"%%1234", {123, '4'}},
      {L"%%x", {'x'}},
      {L"%%v", {'v'}},
      {L"%%V", {'V'}},
      {L"%a", {'%', 'a'}},
      {L"%%", {'%', '%'}},
      {L"a%", {'a', '%'}},
      {L"\\U+00E9", {0xE9}},
      {L"\\u+00e9x", {0xE9, 'x'}},
      {L"\\U+00B0", {256}},
      {L"\\U+00B1\\U+00D8\\U+2205", {257, 258, 258}},
      {L"\\U+12", {'\\', 'U', '+', '1', '2'}},
      {L"\\U+00G9", {'\\', 'U', '+', '0', '0', 'G', '9'}},
      {L"\\M+08140", {0x8140}},
      {L"\\m+0004A", {0x4A}},
      {L"\\M+6ABCD", {'\\', 'M', '+', '6', 'A', 'B', 'C', 'D'}},
      {L"\\M+1814", {'\\', 'M', '+', '1', '8', '1', '4'}},
      {L"\\P", {'\\', 'P'}},
      {L"\xB0\xB1", {0xB0, 0xB1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(decode(c.text), c.chars) << QVDB::String(c.text).ToUtf8().c_str();
}

TEST(TextIterator, RawTextLeavesPercentCodes) {
  EXPECT_EQ(decode(L"%%d", true), codes(L"%%d"));
  // In raw text even the switch and the doubled percent signs come back unchanged.
  EXPECT_EQ(decode(L"%%u%%%", true), codes(L"%%u%%%"));
  // Unicode escapes are still decoded.
  EXPECT_EQ(decode(L"\\U+0041", true), codes(L"A"));
}

TEST(TextIterator, SwitchesToggleProperties) {
  QVTextIterator it(L"%%uA%%uB%%oC%%kD%%O%%KE", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  // Fetched once and read after each step, since the iterator keeps updating the same properties.
  const auto* p = it.currProperties();
  // A switch code yields no character itself; nextChar() applies it and goes on to the next real
  // one. The second %%u therefore turns underlining off before B is returned.
  EXPECT_EQ(it.nextChar(), L'A');
  EXPECT_TRUE(p->underlined);
  EXPECT_TRUE(p->decoded);
  EXPECT_EQ(it.nextChar(), L'B');
  EXPECT_FALSE(p->underlined);
  EXPECT_EQ(it.nextChar(), L'C');
  EXPECT_TRUE(p->overlined);
  EXPECT_EQ(it.nextChar(), L'D');
  EXPECT_TRUE(p->striked);
  // Two switch codes and the E still follow the D.
  EXPECT_FALSE(p->lastChar);
  EXPECT_EQ(it.nextChar(), L'E');
  EXPECT_FALSE(p->overlined);
  EXPECT_FALSE(p->striked);
  EXPECT_TRUE(p->lastChar);
  EXPECT_EQ(it.nextChar(), 0);
}

TEST(TextIterator, PositionMovesPastTheWholeCode) {
  const wchar_t text[] = L"\\U+00E9%%d%%123\\M+08140z";
  QVTextIterator it(text, -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  // The codes are 7, 3, 5 and 8 characters long and z is 1, which adds up to 7, 10, 15, 23 and 24.
  // The position is already behind the code when its character is returned.
  const int after[] = {7, 10, 15, 23, 24};
  for (int offset : after) {
    it.nextChar();
    EXPECT_EQ(it.currPos() - text, offset);
  }
}

TEST(TextIterator, ToleranceDivider) {
  QVTextIterator it(L"1%%v2", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  it.setProcessToleranceDivider(true);
  EXPECT_EQ(it.nextChar(), L'1');
  EXPECT_FALSE(it.currIsToleranceDivider());
  // Looks like the end of the text, so a caller that handles dividers must check the flag before
  // it stops.
  EXPECT_EQ(it.nextChar(), 0);
  EXPECT_TRUE(it.currIsToleranceDivider());
  EXPECT_EQ(it.nextChar(), L'2');
  EXPECT_FALSE(it.currIsToleranceDivider());
  // Without the setting, %%v is an unknown code and gives just its letter.
  EXPECT_EQ(decode(L"1%%v2"), codes(L"1v2"));
}

TEST(TextIterator, MifProcessingCanBeSwitchedOff) {
  QVTextIterator it(L"\\U+00E9", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  // With this off, the escape comes back as its seven plain characters.
  it.setProcessMIF(false);
  EXPECT_EQ(decodeAll(it), codes(L"\\U+00E9"));
}

TEST(TextIterator, DoubleByteCodesConvertFromTheirCodePage) {
  // The digit after \M+ picks the code page and exactly four hex digits follow. The final A is
  // therefore text, although it could be read as a hex digit.
  QVTextIterator it(L"\\M+18140\\M+1889FA", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  EXPECT_EQ(it.nextChar(), 0x3000);  // ideographic space in Shift-JIS
  EXPECT_TRUE(it.currProperties()->doubleByte);
  EXPECT_EQ(it.nextChar(), 0x4E9C);
  EXPECT_TRUE(it.currProperties()->doubleByte);
  EXPECT_EQ(it.nextChar(), L'A');
  EXPECT_FALSE(it.currProperties()->doubleByte);

  // A code the page cannot decode, and a page without a conversion, give the
  // replacement character.
  EXPECT_EQ(decode(L"\\M+1FFFF"), std::vector<unsigned>{0xFFFD});
  // The same replacement character as above, this time because of the page and not the code.
  EXPECT_EQ(decode(L"\\M+48861"), std::vector<unsigned>{0xFFFD});
  EXPECT_EQ(decode(L"\\M+5B0A1"), std::vector<unsigned>{0x554A});  // GBK
}

TEST(TextIterator, WideEastAsianCharactersWithoutFonts) {
  // The literal is split because a hex escape takes in as many hex digits as follow, and A is one
  // of them.
  QVTextIterator it(L"\x4E00" L"A\x3000\xFF21", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  const auto* p = it.currProperties();
  it.nextChar();
  EXPECT_TRUE(p->doubleByte);
  it.nextChar();
  EXPECT_FALSE(p->doubleByte);
  it.nextChar();
  EXPECT_FALSE(p->doubleByte);  // U+3000 does not count on this path
  it.nextChar();
  EXPECT_TRUE(p->doubleByte);
}

// The iterator reads ahead for a code but never past the text's length, even
// when the text has no terminating zero there.
TEST(TextIterator, NeverReadsPastTheLength) {
  const struct {
    std::wstring text;
    std::vector<unsigned> chars;
  } cases[] = {
      {L"%%", codes(L"%%")},
      {L"%%1", {1}},
      {L"%%12", {12}},
      {L"a%%", codes(L"a%%")},
      {L"\\U+00E", codes(L"\\U+00E")},
      {L"\\U+00E9", {0xE9}},
      {L"\\M+0814", codes(L"\\M+0814")},
      {L"\\M+08140", {0x8140}},
      {L"\\", codes(L"\\")},
      {L"%%u", {}},
  };
  for (const auto& c : cases) {
    const auto buffer = unterminated(c.text);
    // The length is the only limit here, as the buffer has no zero to stop at. Codes cut off by it
    // come back as plain text, while %%1 and %%12 are complete with fewer than three digits.
    QVTextIterator it(buffer.get(), static_cast<int>(c.text.size()), false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
    EXPECT_EQ(decodeAll(it), c.chars) << QVDB::String(c.text.c_str()).ToUtf8().c_str();
    EXPECT_TRUE(it.currProperties()->lastChar);
  }

  // A length inside a longer text cuts a code there.
  QVTextIterator it(L"ab%%d", 4, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  // The d lies beyond the length of 4, so %% is no code.
  EXPECT_EQ(decodeAll(it), codes(L"ab%%"));

  const auto digits = unterminated(L"12");
  QVTextIterator counting(digits.get(), 2, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  EXPECT_EQ(counting.countDigits(), 2);
  // Up to five digits are allowed, but the length ends the number after two. countDigits() above
  // has not moved the position.
  EXPECT_EQ(counting.appendDigits(5, false), 12);
  EXPECT_EQ(counting.currPos(), digits.get() + 2);
}

TEST(TextIterator, ManySwitchCodesInARow) {
  // One nextChar() call has to pass all 200000 codes. A nested call for each of them could exhaust
  // the stack.
  std::wstring text;
  for (int i = 0; i < 200000; ++i)
    text += L"%%u";
  text += L"A";
  QVTextIterator it(text.c_str(), -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  EXPECT_EQ(it.nextChar(), L'A');
  // An even number of toggles leaves underlining off.
  EXPECT_FALSE(it.currProperties()->underlined);
}

TEST(TextIterator, DigitsAndRawSteps) {
  QVTextIterator it(L"12x", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  EXPECT_EQ(it.countDigits(), 2);
  // Unlike countDigits(), this moves the position, here up to the x.
  EXPECT_EQ(it.appendDigits(3, false), 12);
  EXPECT_EQ(*it.currPos(), L'x');
  EXPECT_EQ(it.countDigits(), 0);

  QVTextIterator hex(L"fF9g", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  // Accepts both letter cases and stops at g, before the limit of four digits is reached.
  EXPECT_EQ(hex.appendDigits(4, true), 0xFF9);
  QVTextIterator wide(L"99999", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  // Counting stops at 3, however many digits follow.
  EXPECT_EQ(wide.countDigits(), 3);
  // Five digits exceed 16 bits and only the low ones remain: 99999 - 65536 = 34463.
  EXPECT_EQ(wide.appendDigits(5, false), 99999 & 0xFFFF);
  QVTextIterator one(L"7", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  EXPECT_EQ(one.countDigits(), 1);

  QVTextIterator asIs(L"%%d", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  // Steps through the source characters without decoding, so the code takes three steps.
  EXPECT_EQ(asIs.nextCharAsIs(), L'%');
  EXPECT_EQ(*asIs, L'%');
  EXPECT_EQ(asIs.nextCharAsIs(), L'%');
  EXPECT_EQ(asIs.nextCharAsIs(), L'd');
  EXPECT_EQ(asIs.nextCharAsIs(), 0);

  QVTextIterator star(L"%%dx", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  // On a fresh iterator this decodes the first character. Repeating it gives the same one without
  // moving on, and nextChar() then goes to x.
  EXPECT_EQ(*star, 256);
  EXPECT_EQ(*star, 256);
  EXPECT_EQ(star.nextChar(), L'x');
}

std::vector<std::pair<std::wstring, int>> chunks(const std::wstring& text, int maxChars) {
  QVTextIterator it(text.c_str(), -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  std::vector<std::pair<std::wstring, int>> result;
  for (int guard = 0; guard < 100; ++guard) {
    // The old content must not show up in a chunk, which proves that breakSafely() replaces it.
    QVDB::String out(L"stale");
    const int r = it.breakSafely(maxChars, out);
    result.emplace_back(std::wstring(out.c_str()), r);
    // The final empty chunk is recorded too, so the expected lists end with an entry of result 0.
    if (r == 0)
      break;
  }
  return result;
}

TEST(TextIterator, BreakSafelyCutsPlainText) {
  const std::wstring text(600, L'x');
  // 600 characters split into 250, 250 and 100. The result is 3 when the limit was reached, 1 when
  // the text ended first and 0 when nothing was left.
  const auto parts = chunks(text, 250);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0], std::make_pair(std::wstring(250, L'x'), 3));
  EXPECT_EQ(parts[1], std::make_pair(std::wstring(250, L'x'), 3));
  EXPECT_EQ(parts[2], std::make_pair(std::wstring(100, L'x'), 1));
  EXPECT_EQ(parts[3], std::make_pair(std::wstring(), 0));
}

TEST(TextIterator, BreakSafelyKeepsCodesWhole) {
  const std::wstring a249(249, L'a');
  // The limit counts decoded characters, not source characters: 249 letters and %%d make 250,
  // though the chunk is 252 characters long. The output keeps the codes undecoded. A switch code
  // right behind the limit goes into the next chunk, as in abc%%u with limit 3.
  const struct {
    std::wstring text;
    int maxChars;
    std::vector<std::pair<std::wstring, int>> parts;
  } cases[] = {
      {a249 + L"%%dbbb", 250, {{a249 + L"%%d", 3}, {L"bbb", 1}, {L"", 0}}},
      {a249 + L"\\U+00E9b", 250, {{a249 + L"\\U+00E9", 3}, {L"b", 1}, {L"", 0}}},
      {L"abc%%d", 250, {{L"abc%%d", 1}, {L"", 0}}},
      // The limit reached on the last code: the next call finds nothing.
      {L"ab%%d", 3, {{L"ab%%d", 3}, {L"", 0}}},
      {L"ab%%dc", 3, {{L"ab%%d", 3}, {L"c", 1}, {L"", 0}}},
      {L"A", 250, {{L"A", 1}, {L"", 0}}},
      {L"", 250, {{L"", 0}}},
      // Switch codes decode to nothing at the end but stay in the text.
      {L"ab%%u", 250, {{L"ab%%u", 1}, {L"", 0}}},
      {L"%%u", 250, {{L"%%u", 1}, {L"", 0}}},
      {L"abc%%u", 3, {{L"abc", 3}, {L"%%u", 1}, {L"", 0}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chunks(c.text, c.maxChars), c.parts) << QVDB::String(c.text.c_str()).ToUtf8().c_str();
}

TEST(TextIterator, BreakSafelyDoesNotStopAtADivider) {
  QVTextIterator it(L"ab%%vcd", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  it.setProcessToleranceDivider(true);
  QVDB::String out;
  // The divider decodes to zero in the middle of the text and must not be taken for the end.
  EXPECT_EQ(it.breakSafely(250, out), 1);
  EXPECT_EQ(out, QVDB::String(L"ab%%vcd"));

  // A divider at the limit: more text follows.
  QVTextIterator limited(L"ab%%vcd", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  limited.setProcessToleranceDivider(true);
  // The divider counts as the third character, after a and b.
  EXPECT_EQ(limited.breakSafely(3, out), 3);
  EXPECT_EQ(out, QVDB::String(L"ab%%v"));
  EXPECT_EQ(limited.breakSafely(3, out), 1);
  EXPECT_EQ(out, QVDB::String(L"cd"));
}

TEST(TextIterator, ParseCIFString) {
  // A value that no good input here produces, so the loop below can show that a failed parse
  // leaves it alone.
  wchar_t ch = L'?';
  EXPECT_TRUE(QVCharConverter::parseCIFString(L"\\u+00e9", ch));
  EXPECT_EQ(ch, 0xE9);
  // Hex digits may mix cases, and text after the fourth digit is ignored.
  EXPECT_TRUE(QVCharConverter::parseCIFString(L"\\U+FfFf tail", ch));
  EXPECT_EQ(ch, 0xFFFF);
  ch = L'?';
  // In turn: a bad digit, too few digits, no backslash, a wrong letter, a wrong sign and an empty
  // text.
  for (const wchar_t* bad : {L"\\U+00G9", L"\\U+00", L"U+00E9", L"\\X+00E9", L"\\U-00E9", L""}) {
    EXPECT_FALSE(QVCharConverter::parseCIFString(bad, ch));
    EXPECT_EQ(ch, L'?');
  }
  EXPECT_FALSE(QVCharConverter::parseCIFString(nullptr, ch));
}

TEST(TextIterator, SymbolConstantsAndStubs) {
  // The constants hold the escape as text, not the decoded character.
  EXPECT_EQ(QVTextIterator::degree_ucode, QVDB::String(L"\\U+00B0"));
  EXPECT_EQ(QVTextIterator::plus_minus_ucode, QVDB::String(L"\\U+00B1"));
  EXPECT_EQ(QVTextIterator::diameter_ucode, QVDB::String(L"\\U+00D8"));
  try {
    QVTextIterator::getCodePage("ANSI_1252");
    ADD_FAILURE() << "no throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The method or operation 'getCodePage' is not implemented.");
  }
}

TEST(TextIterator, SpecialSymbolsByFontKind) {
  // Bits can combine: 0xC0 takes 177 from 0x80 but 126 and 110 from 0x40, and 0x14 behaves like
  // 0x10. For 0x4 the characters matter too: the degree sign is 127 if the font has it and 248
  // otherwise. Kind 0x1 gives the same 256, 257 and 258 as no font.
  const struct {
    unsigned int kind;
    std::set<wchar_t> chars;
    wchar_t degree, plusMinus, diameter;
  } cases[] = {
      {0x80, {}, 256, 177, 258},
      {0xC0, {}, 126, 177, 110},
      {0x40, {}, 126, 96, 110},
      {0x10, {}, 248, 241, 237},
      {0x14, {}, 248, 241, 237},
      {0x4, {}, 248, 128, 237},
      {0x4, {127, 129}, 127, 128, 129},
      {0x4, {258}, 248, 128, 258},
      {0x2, {}, 176, 177, 216},
      {0x20, {8709}, 176, 177, 8709},
      {0x200, {}, 94, 200, 201},
      {0x220, {}, 176, 177, 216},
      {0x1, {}, 256, 257, 258},
  };
  for (const auto& c : cases) {
    FakeFont font(c.kind, c.chars);
    EXPECT_EQ(QVTextIterator::degree_symbol(&font), c.degree) << std::hex << c.kind;
    EXPECT_EQ(QVTextIterator::plus_minus_symbol(&font), c.plusMinus) << std::hex << c.kind;
    EXPECT_EQ(QVTextIterator::diameter_symbol(&font), c.diameter) << std::hex << c.kind;
  }
  EXPECT_EQ(QVTextIterator::degree_symbol(nullptr), 256);
  EXPECT_EQ(QVTextIterator::plus_minus_symbol(nullptr), 257);
  EXPECT_EQ(QVTextIterator::diameter_symbol(nullptr), 258);
}

TEST(TextIterator, CheckSpecialSymbol) {
  // 0xF8FE, 0xF8FD and 0xF8FC are treated like 176, 177 and 216 or 8709, the degree, plus-minus
  // and diameter signs. A 0x4 font that has the character itself keeps it: 177 stays 177 there,
  // and becomes 128 otherwise.
  const struct {
    unsigned int kind;
    std::set<wchar_t> chars;
    wchar_t ch;
    wchar_t result;
    bool special;
  } cases[] = {
      {0x40, {}, 176, 126, true},      {0x40, {}, 0xF8FE, 126, true}, {0x40, {}, 177, 96, true},
      {0x40, {}, 0xF8FD, 96, true},    {0x40, {}, 216, 110, true},    {0x40, {}, 8709, 110, true},
      {0x40, {}, 0xF8FC, 110, true},   {0x4, {177}, 177, 177, true},  {0x4, {}, 177, 128, true},
      {0x2, {216}, 216, 216, true},    {0x20, {8709}, 8709, 8709, true}, {0x2, {}, 216, 216, true},
      {0x40, {}, L'A', L'A', false},   {0x4, {0xF8FD}, 0xF8FD, 0xF8FD, true},
  };
  for (const auto& c : cases) {
    FakeFont font(c.kind, c.chars);
    // Starts as the opposite of the expected answer, so the check fails if the function leaves the
    // flag unwritten.
    bool special = !c.special;
    EXPECT_EQ(QVTextIterator::checkSpecialSymbol(&font, c.ch, special), c.result) << c.ch;
    EXPECT_EQ(special, c.special) << c.ch;
  }
  bool special = false;
  EXPECT_EQ(QVTextIterator::checkSpecialSymbol(nullptr, 0xF8FC, special), 258);
  EXPECT_TRUE(special);
}

std::vector<unsigned> decodeWith(const wchar_t* text, QVTextIteratorFont* font, QVTextIteratorFont* bigFont = nullptr) {
  // The main font comes first and the big font second; either may be null.
  QVTextIterator it(text, -1, false, QVDB::CODE_PAGE_UTF_8, font, bigFont);
  return decodeAll(it);
}

TEST(TextIterator, ControlCodesWithAFont) {
  FakeFont shx(0x10);
  // With a font the codes give that font's own symbols instead of 256 to 258.
  EXPECT_EQ(decodeWith(L"%%d%%p%%c", &shx), (std::vector<unsigned>{248, 241, 237}));
  EXPECT_EQ(decodeWith(L"\\U+00B0", &shx), std::vector<unsigned>{248});

  FakeFont kind4(0x4, {127});
  // Numbers 256 to 258 act as the three symbols and go through the font, while 259 is an ordinary
  // character and stays.
  EXPECT_EQ(decodeWith(L"%%256%%257%%258%%259", &kind4), (std::vector<unsigned>{127, 128, 237, 259}));
  FakeFont plain(0x1, {L'a'});
  EXPECT_EQ(decodeWith(L"%%256", &plain), std::vector<unsigned>{256});

  // Ordinary special characters become the font's code when it has it.
  FakeFont has126(0x40, {126});
  EXPECT_EQ(decodeWith(L"\xB0", &has126), std::vector<unsigned>{126});
  FakeFont lacks126(0x40);
  // The symbol for this kind is 126, but the font lacks it, so the original character is kept.
  EXPECT_EQ(decodeWith(L"\xB0", &lacks126), std::vector<unsigned>{0xB0});
  FakeFont kind20(0x20);
  // Split so that the a is not read as a further digit of the hex escape.
  EXPECT_EQ(decodeWith(L"\xB1" L"a", &kind20), (std::vector<unsigned>{177, 'a'}));
}

TEST(TextIterator, WideEastAsianCharactersWithAFont) {
  // U+3000 counts as double-byte here, unlike without a font, except for kind 0x2. That kind still
  // reports it for 0xAC00.
  const struct {
    unsigned int kind;
    wchar_t ch;
    bool doubleByte;
  } cases[] = {
      {0x20, 0x3000, true}, {0x200, 0x4E00, true}, {0x0, 0x3000, true},
      {0x2, 0x3000, false}, {0x2, 0xAC00, true},   {0x0, L'A', false},
  };
  for (const auto& c : cases) {
    FakeFont font(c.kind);
    const wchar_t text[] = {c.ch, 0};
    QVTextIterator it(text, -1, false, QVDB::CODE_PAGE_UTF_8, &font, nullptr);
    EXPECT_EQ(it.nextChar(), c.ch);
    EXPECT_EQ(it.currProperties()->doubleByte, c.doubleByte) << std::hex << c.kind << " " << c.ch;
  }
}

TEST(TextIterator, BigFontPaths) {
  FakeFont big(0x0, {0x8140});
  // A code the big font has is kept as the code.
  QVTextIterator it(L"\\M+18140", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, &big);
  // Without the big font the same code converts to 0x3000, as the code page test shows.
  EXPECT_EQ(it.nextChar(), 0x8140);
  EXPECT_TRUE(it.currProperties()->inBigFont);
  EXPECT_TRUE(it.currProperties()->doubleByte);

  // %%v and unknown %% codes skip to the next character.
  EXPECT_EQ(decodeWith(L"%%vA%%qB", nullptr, &big), codes(L"AB"));
  // A special \U+ character is decoded; any other is not implemented.
  EXPECT_EQ(decodeWith(L"\\U+00B0", nullptr, &big), std::vector<unsigned>{256});
  try {
    decodeWith(L"\\U+00E9", nullptr, &big);
    ADD_FAILURE() << "no throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The method or operation 'nextChar' is not implemented.");
  }
  FakeFont main(0x0);
  try {
    decodeWith(L"a", &main, &big);
    ADD_FAILURE() << "no throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The method or operation 'defaultNextChar' is not implemented.");
  }
  // The same text and big font work once the main font is of kind 0x200.
  FakeFont kind200(0x200);
  EXPECT_EQ(decodeWith(L"a", &kind200, &big), codes(L"a"));
}

TEST(TextIterator, GetTextAsDByte) {
  FakeFont font(0x0, {L'A', L'B', L'C', L'D'});
  QVTextIterator it(L"A%%uB%%oC%%kD", -1, false, QVDB::CODE_PAGE_UTF_8, &font, nullptr);
  QVArray<wchar_t> chars;
  // Put in beforehand to show that characters are appended. props has no entry for it and gets
  // only four words.
  chars.push_back(L'>');
  QVArray<unsigned short> props;
  EXPECT_TRUE(it.getTextAsDByte(chars, &props));
  EXPECT_EQ(std::wstring(chars.begin(), chars.end()), L">ABCD");
  // The words add up as the switches turn on: 4 for underline, 4 + 8 = 12 with overline, and 12 +
  // 0x200 = 0x20C with strike-through.
  EXPECT_EQ(std::vector<unsigned short>(props.begin(), props.end()),
            (std::vector<unsigned short>{0, 4, 12, 0x20C}));

  // The font is asked until the first character it lacks.
  FakeFont lacking(0x0, {L'A'});
  QVTextIterator partly(L"ABC", -1, false, QVDB::CODE_PAGE_UTF_8, &lacking, nullptr);
  QVArray<wchar_t> all;
  EXPECT_FALSE(partly.getTextAsDByte(all, nullptr));
  EXPECT_EQ(all.size(), 3u);
  // B is missing, so C is never asked about, yet all three characters were still delivered.
  EXPECT_EQ(lacking.asked, (std::vector<wchar_t>{L'A', L'B'}));

  // The current character comes first; no font, no property words.
  QVTextIterator current(L"xyz", -1, false, QVDB::CODE_PAGE_UTF_8, nullptr, nullptr);
  // Makes x the current character; it must still be included in the result.
  current.nextChar();
  QVArray<wchar_t> rest;
  QVArray<unsigned short> none;
  EXPECT_TRUE(current.getTextAsDByte(rest, &none));
  EXPECT_EQ(std::wstring(rest.begin(), rest.end()), L"xyz");
  EXPECT_TRUE(none.isEmpty());
}

}  // namespace
