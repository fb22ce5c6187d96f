/*
 * Tests conversion between wide strings and bytes in a given code page, directly and through the
 * string classes. The strict conversion throws when a character has no place in the page; two
 * variants write an escape or a question mark instead. Decoding is more forgiving and puts
 * replacement characters where bytes are bad. Failures are also logged, so many tests clear the
 * captured log first and then compare it line by line. Other tests cover lookup of pages by name
 * or number and the page that follows the process locale.
 */
#include <QV/Base/CodePage.h>

#include <QV/Logger/Log.h>

#include "support/Locale.h"
#include <QvLogCapture.h>
#include "support/StringPrinters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using QVDB::AnsiStringToWstring;
using QVDB::code_page_id;
using QVDB::String;
using QVDB::WstringToAnsiString;

namespace {

// Passing the length keeps zeros inside the bytes, and setting the page labels them without
// converting anything. That lets a test pair bytes with any page, including a wrong one.
AnsiString bytesIn(const std::string& bytes, code_page_id page) {
  AnsiString s(bytes.data(), static_cast<unsigned long>(bytes.size()));
  s.setCodepage(page);
  return s;
}

// Uses the stored length, so a zero inside the result would show up in a comparison.
std::string bytesOf(const AnsiString& s) { return std::string(s.data(), s.length()); }

// Returns the message of the runtime_error thrown by f, or a fixed text when nothing is thrown.
// Exceptions of other types pass through and fail the test.
template <class F>
std::string runtimeErrorOf(F&& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no runtime_error";
}

// The text is both the input for encoding and the expected result of decoding, so each character
// used must exist in the page. PrintTo makes failure messages show the name instead of raw bytes.
struct RoundTrip {
  const char* name;
  const wchar_t* text;
  code_page_id page;
  std::string bytes;
  friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }
};

class CodePageRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CodePageRoundTrip, EncodesAndDecodes) {
  const RoundTrip& c = GetParam();
  const AnsiString encoded = WstringToAnsiString(String(c.text), c.page);
  EXPECT_EQ(bytesOf(encoded), c.bytes);
  // The result carries its page, which is what lets the string classes decode it later without
  // being told.
  EXPECT_EQ(encoded.codepage(), c.page);
  EXPECT_EQ(AnsiStringToWstring(encoded, c.page), String(c.text));
  // Through the string classes, with the page the bytes carry.
  EXPECT_EQ(String(AnsiString(String(c.text), c.page)), String(c.text));
  EXPECT_EQ(String(c.text).ToAnsi(c.page), encoded);
}

// The literal for page 932 is split before "A" because a hexadecimal escape would otherwise take
// in that letter as another digit. The last case depends on the process running in a UTF-8 locale.
INSTANTIATE_TEST_SUITE_P(
    Pages, CodePageRoundTrip,
    ::testing::Values(RoundTrip{"Ansi1252", L"caf\u00E9 \u20AC", QVDB::CODE_PAGE_ANSI_1252, "caf\xE9 \x80"},
                      RoundTrip{"Ansi1251", L"\u0416\u0451", QVDB::CODE_PAGE_ANSI_1251, "\xC6\xB8"},
                      RoundTrip{"Ansi1250", L"\u0142\u0160", QVDB::CODE_PAGE_ANSI_1250, "\xB3\x8A"},
                      RoundTrip{"Ansi874", L"\u0E01", QVDB::CODE_PAGE_ANSI_874, "\xA1"},
                      RoundTrip{"Ansi1253", L"\u03B1", QVDB::CODE_PAGE_ANSI_1253, "\xE1"},
                      RoundTrip{"Ansi1254", L"\u011F", QVDB::CODE_PAGE_ANSI_1254, "\xF0"},
                      RoundTrip{"Ansi1255", L"\u05D0", QVDB::CODE_PAGE_ANSI_1255, "\xE0"},
                      RoundTrip{"Ansi1256", L"\u0627", QVDB::CODE_PAGE_ANSI_1256, "\xC7"},
                      RoundTrip{"Ansi1257", L"\u0101", QVDB::CODE_PAGE_ANSI_1257, "\xE2"},
                      RoundTrip{"Ansi1258", L"\u0111", QVDB::CODE_PAGE_ANSI_1258, "\xF0"},
                      RoundTrip{"Ansi950", L"\u4E2D", QVDB::CODE_PAGE_ANSI_950, "\xA4\xA4"},
                      RoundTrip{"Ansi949", L"\uD55C", QVDB::CODE_PAGE_ANSI_949, "\xC7\xD1"},
                      RoundTrip{"Ansi936", L"\u4E2D", QVDB::CODE_PAGE_ANSI_936, "\xD6\xD0"},
                      RoundTrip{"Ansi932", L"\u3042A", QVDB::CODE_PAGE_ANSI_932, "\x82\xA0" "A"},
                      RoundTrip{"Koi8R", L"\u0416", QVDB::CODE_PAGE_KOI8_R, "\xF6"},
                      RoundTrip{"Dos866", L"\u0416", QVDB::CODE_PAGE_DOS866, "\x86"},
                      RoundTrip{"Dos850", L"\u00E9", QVDB::CODE_PAGE_DOS850, "\x82"},
                      RoundTrip{"Utf8", L"\u00E9\u20AC\U0001F600", QVDB::CODE_PAGE_UTF_8,
                                "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                      RoundTrip{"LocaleIsUtf8", L"\u00E9", QVDB::CODE_PAGE_CNT, "\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage, EmptyTextsConvertToEmptyTexts) {
  const AnsiString ansi = WstringToAnsiString(String(), QVDB::CODE_PAGE_ANSI_1251);
  EXPECT_TRUE(ansi.isEmpty());
  // An empty result does not carry the requested page but CODE_PAGE_CNT.
  EXPECT_EQ(ansi.codepage(), QVDB::CODE_PAGE_CNT);
  EXPECT_TRUE(AnsiStringToWstring(AnsiString(), QVDB::CODE_PAGE_ANSI_1251).isEmpty());
  // Empty texts convert even by a page without a conversion.
  EXPECT_TRUE(WstringToAnsiString(String(), QVDB::CODE_PAGE_ASCII).isEmpty());
}

// Each refusal throws and logs the number of the page, whether it comes from encoding, decoding or
// the lookup itself.
TEST(CodePage, UnlistedPageIsRefusedInBothDirections) {
  qvtest::clearLoggedLines();
  EXPECT_EQ(runtimeErrorOf([] { WstringToAnsiString(String(L"\u00E9"), QVDB::CODE_PAGE_ASCII); }),
            "Codepage was not found");
  EXPECT_EQ(runtimeErrorOf([] { AnsiStringToWstring(AnsiString("x"), QVDB::CODE_PAGE_UNDEFINED); }),
            "Codepage was not found");
  EXPECT_EQ(runtimeErrorOf([] { QVDB::findCodepage(static_cast<code_page_id>(47)); }), "Codepage was not found");
  // The log is compared before the last failure below, which would add another line.
  EXPECT_EQ(qvtest::loggedLines("base"),
            (std::vector<std::string>{"[base] [error] Codepage not found 1", "[base] [error] Codepage not found 0",
                                      "[base] [error] Codepage not found 47"}));
  // Bytes filled through SetLengthGetData carry page 0 and need an explicit page.
  AnsiString filled;
  filled.SetLengthGetData(1)[0] = 'a';
  EXPECT_EQ(runtimeErrorOf([&] { String fromFilled(filled); }), "Codepage was not found");
}

TEST(CodePage, ConversionTableNames) {
  // These are encoding names as iconv knows them; a later test passes them straight to
  // convertUsingIconv.
  EXPECT_STREQ(QVDB::findCodepage(QVDB::CODE_PAGE_ANSI_1252), "CP1252");
  EXPECT_STREQ(QVDB::findCodepage(QVDB::CODE_PAGE_KOI8_R), "KOI8-R");
  EXPECT_STREQ(QVDB::findCodepage(QVDB::CODE_PAGE_UTF_8), "UTF-8");
  EXPECT_STREQ(QVDB::findCodepage(QVDB::CODE_PAGE_CNT), "");
}

TEST(CodePage, UnrepresentableCharacterThrows) {
  qvtest::clearLoggedLines();
  // The "a" would fit, but one character outside the page makes the whole conversion fail.
  EXPECT_EQ(runtimeErrorOf([] { WstringToAnsiString(String(L"a\u4E2D"), QVDB::CODE_PAGE_ANSI_1252); }),
            "Error during conversion");
  EXPECT_EQ(runtimeErrorOf([] { String(L"\u4E2D").ToAnsi(QVDB::CODE_PAGE_ANSI_1251); }), "Error during conversion");
  EXPECT_EQ(qvtest::loggedLines("base"),
            (std::vector<std::string>{"[base] [error] Error during conversion",
                                      "[base] [error] Error during conversion"}));
}

TEST(CodePage, CharactersOutsideThePageCanBeKeptAsEscapes) {
  // An escape has four hexadecimal digits, so a character beyond U+FFFF needs two. For U+1F600,
  // subtracting 0x10000 leaves 0xF600, whose upper and lower ten bits are 0x3D and 0x200, giving
  // D83D and DE00.
  static const struct {
    const char* name;
    const wchar_t* text;
    code_page_id page;
    std::string bytes;
  } kCases[] = {
      {"all in the page", L"caf\u00E9 \u20AC", QVDB::CODE_PAGE_ANSI_1252, "caf\xE9 \x80"},
      {"one outside", L"a\u4E2Db", QVDB::CODE_PAGE_ANSI_1252, "a\\U+4E2Db"},
      {"outside at both ends", L"\u0416x\u0416", QVDB::CODE_PAGE_ANSI_1252, "\\U+0416x\\U+0416"},
      {"beyond U+FFFF", L"\U0001F600", QVDB::CODE_PAGE_ANSI_1251, "\\U+D83D\\U+DE00"},
      {"double-byte page", L"\u4E2D\u0E01", QVDB::CODE_PAGE_ANSI_936, "\xD6\xD0\\U+0E01"},
      {"empty", L"", QVDB::CODE_PAGE_ANSI_1252, ""},
  };
  qvtest::clearLoggedLines();
  for (const auto& c : kCases) {
    const AnsiString encoded = QVDB::WstringToAnsiStringEscaped(String(c.text), c.page);
    EXPECT_EQ(bytesOf(encoded), c.bytes) << c.name;
    // An empty text is excluded because its page need not be the requested one.
    if (!c.bytes.empty()) {
      EXPECT_EQ(encoded.codepage(), c.page) << c.name;
    }
  }
  // A zero ends the text.
  const wchar_t withZero[] = L"ab\0\u4E2D";
  // The length of 4 includes the zero and the character after it, yet neither reaches the output,
  // not even as an escape.
  EXPECT_EQ(bytesOf(QVDB::WstringToAnsiStringEscaped(String(withZero, 4), QVDB::CODE_PAGE_ANSI_1252)), "ab");
  // Nothing failed, so nothing is logged.
  EXPECT_TRUE(qvtest::loggedLines("base").empty());
  // This failure does log a line, so it has to follow the check for an empty log.
  EXPECT_EQ(runtimeErrorOf([] { QVDB::WstringToAnsiStringEscaped(String(L"x"), QVDB::CODE_PAGE_ASCII); }),
            "Codepage was not found");
}

TEST(CodePage, CharactersOutsideThePageCanBeReplaced) {
  // Replacements are counted by character: U+1F600 gives one question mark, although the escaping
  // variant writes two escapes for it.
  static const struct {
    const char* name;
    const wchar_t* text;
    code_page_id page;
    std::string bytes;
    unsigned replaced;
  } kCases[] = {
      {"all in the page", L"caf\u00E9 \u20AC", QVDB::CODE_PAGE_ANSI_1252, "caf\xE9 \x80", 0},
      {"one outside", L"a\u4E2Db", QVDB::CODE_PAGE_ANSI_1252, "a?b", 1},
      {"beyond U+FFFF is one character", L"x\U0001F600", QVDB::CODE_PAGE_ANSI_1251, "x?", 1},
      {"double-byte page", L"\u4E2D\u0E01\u0E01", QVDB::CODE_PAGE_ANSI_936, "\xD6\xD0??", 2},
      {"empty", L"", QVDB::CODE_PAGE_ANSI_1252, "", 0},
  };
  qvtest::clearLoggedLines();
  for (const auto& c : kCases) {
    // The odd start value shows that the counter is set by the call, also to 0 when nothing had to
    // be replaced.
    unsigned replaced = 99;
    const AnsiString encoded = QVDB::WstringToAnsiStringReplaced(String(c.text), c.page, &replaced);
    EXPECT_EQ(bytesOf(encoded), c.bytes) << c.name;
    EXPECT_EQ(replaced, c.replaced) << c.name;
  }
  EXPECT_TRUE(qvtest::loggedLines("base").empty());
}

// When not a single character can be decoded, the result is a fixed marker text instead of an
// exception or an empty string.
TEST(CodePage, NothingDecodableGivesTheMarker) {
  EXPECT_EQ(AnsiStringToWstring(bytesIn("\xFF", QVDB::CODE_PAGE_UTF_8), QVDB::CODE_PAGE_UTF_8),
            String(L"<String convert from AStr goes wrong>"));
  EXPECT_EQ(String(bytesIn("\xFF\xFE\xC3", QVDB::CODE_PAGE_UTF_8)), String(L"<String convert from AStr goes wrong>"));
}

// The expected text is listed character by character so that U+FFFD can be written as a number.
struct BadBytes {
  const char* name;
  std::string bytes;
  code_page_id page;
  std::vector<wchar_t> expected;
  friend void PrintTo(const BadBytes& c, std::ostream* os) { *os << c.name; }
};

class CodePageBadBytes : public ::testing::TestWithParam<BadBytes> {};

TEST_P(CodePageBadBytes, BecomeReplacementCharactersAndTheRestSurvives) {
  const BadBytes& c = GetParam();
  qvtest::clearLoggedLines();
  const String decoded = AnsiStringToWstring(bytesIn(c.bytes, c.page), c.page);
  EXPECT_EQ(decoded, String(c.expected.data(), c.expected.data() + c.expected.size()));
  // A text logs one error however many replacement characters it received; the broken sequence has
  // two.
  EXPECT_EQ(qvtest::loggedLines("base"), (std::vector<std::string>{"[base] [error] Error during conversion"}));
}

// In the broken sequence E2 82 before "A", each byte becomes its own replacement character. The
// same two bytes cut off at the end of the text become a single one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageBadBytes,
    ::testing::Values(BadBytes{"InTheMiddle", "a\xFFz", QVDB::CODE_PAGE_UTF_8, {L'a', 0xFFFD, L'z'}},
                      BadBytes{"BrokenSequence", "\xE2\x82" "A", QVDB::CODE_PAGE_UTF_8, {0xFFFD, 0xFFFD, L'A'}},
                      BadBytes{"IncompleteAtTheEnd", "ab\xE2\x82", QVDB::CODE_PAGE_UTF_8, {L'a', L'b', 0xFFFD}},
                      BadBytes{"LeadingBadByte", "\x80\xC3\xA9", QVDB::CODE_PAGE_UTF_8, {0xFFFD, 0xE9}},
                      BadBytes{"DoubleByteLeadAlone", "A\x81", QVDB::CODE_PAGE_ANSI_932, {L'A', 0xFFFD}}),
    [](const auto& info) { return std::string(info.param.name); });

// The euro sign takes three bytes in UTF-8 and the accented letter two, so 350 of each make 1750
// bytes. Mixing the widths keeps byte positions from lining up with character positions where one
// block ends and the next begins.
TEST(CodePage, LongTextsConvertInSeveralBlocks) {
  String text;
  for (int i = 0; i < 700; ++i)
    text += (i % 2) ? L"\u00E9" : L"\u20AC";
  const AnsiString utf8 = text.ToUtf8();
  EXPECT_EQ(utf8.length(), 350u * 2 + 350u * 3);
  EXPECT_EQ(String::CreateFromUtf8(utf8), text);
  const AnsiString latin = WstringToAnsiString(text, QVDB::CODE_PAGE_ANSI_1252);
  EXPECT_EQ(latin.length(), 700u);
  EXPECT_EQ(AnsiStringToWstring(latin, QVDB::CODE_PAGE_ANSI_1252), text);
}

// A conversion into a string replaces what it held by exactly what the
// conversion gives: ASCII texts, texts through iconv, empty and undecodable
// ones, into longer, shorter and empty strings.
TEST(CodePage, ConversionIntoAStringReplacesWhatItHeld) {
  const struct {
    std::string bytes;
    code_page_id page;
  } texts[] = {{"plain", QVDB::CODE_PAGE_ANSI_1252},
               {"caf\xE9 au lait, a longer one", QVDB::CODE_PAGE_ANSI_1252},
               {"", QVDB::CODE_PAGE_UTF_8},
               {"\xE2\x82\xAC", QVDB::CODE_PAGE_UTF_8},
               {"\xFF", QVDB::CODE_PAGE_UTF_8},
               {"x", QVDB::CODE_PAGE_ANSI_1251}};
  // The held strings cover an empty target, one longer than each result and a short one, so
  // leftovers from the old content would show.
  const String before[] = {String(), String(L"a string longer than every text converted into it"), String(L"ab")};
  qvtest::clearLoggedLines();
  for (const auto& text : texts) {
    // The overload that returns a new string provides the reference for the one that fills an
    // existing string.
    const String fresh = QVDB::BytesToWstring(text.bytes.data(), text.bytes.size(), text.page);
    for (const String& held : before) {
      // The copy keeps the held text intact for the next conversion.
      String into(held);
      QVDB::BytesToWstring(text.bytes.data(), text.bytes.size(), text.page, into);
      EXPECT_EQ(into, fresh) << text.bytes;
      EXPECT_EQ(into.length(), fresh.length()) << text.bytes;
    }
  }
}

TEST(CodePage, DecodingFollowsTheGivenPageNotTheTextsOwn) {
  // Byte 0xC6 means different letters in the two pages: U+0416 in 1251 and U+00C6 in 1252. An
  // explicit page overrides the label, while the string class goes by the label.
  const AnsiString bytes = bytesIn("\xC6", QVDB::CODE_PAGE_ANSI_1252);
  EXPECT_EQ(AnsiStringToWstring(bytes, QVDB::CODE_PAGE_ANSI_1251), String(L"\u0416"));
  EXPECT_EQ(String(bytes), String(L"\u00C6"));
  EXPECT_EQ(String::CreateFromAnsi(bytes), String(L"\u00C6"));
}

TEST(CodePage, ConvertedTextsEndAtTheFirstZero) {
  // The explicit length is needed to get the zero and the text behind it into the string.
  const String withZero(L"ab\0cd", 5ul);
  EXPECT_EQ(bytesOf(WstringToAnsiString(withZero, QVDB::CODE_PAGE_ANSI_1252)), "ab");
  EXPECT_EQ(String(bytesIn(std::string("ab\0cd", 5), QVDB::CODE_PAGE_ANSI_1252)), String(L"ab"));
  // Called directly, the decoder keeps all five characters; the text is cut at the zero when a
  // String is built from the bytes, as in the line above.
  EXPECT_EQ(AnsiStringToWstring(bytesIn(std::string("ab\0cd", 5), QVDB::CODE_PAGE_ANSI_1252),
                                QVDB::CODE_PAGE_ANSI_1252)
                .length(),
            5u);
}

// Plain ASCII texts skip iconv where the page keeps ASCII as it is: every
// page of the table converts them as iconv itself does, both ways.
TEST(CodePage, AsciiTextsConvertAsIconvConvertsThem) {
  const code_page_id pages[] = {
      QVDB::CODE_PAGE_ANSI_1252, QVDB::CODE_PAGE_ANSI_1251, QVDB::CODE_PAGE_ANSI_1250, QVDB::CODE_PAGE_ANSI_950,
      QVDB::CODE_PAGE_ANSI_949,  QVDB::CODE_PAGE_ANSI_936,  QVDB::CODE_PAGE_ANSI_932,  QVDB::CODE_PAGE_KOI8_R,
      QVDB::CODE_PAGE_DOS866,    QVDB::CODE_PAGE_DOS850,    QVDB::CODE_PAGE_UTF_8,     QVDB::CODE_PAGE_ANSI_874,
      QVDB::CODE_PAGE_ANSI_1253, QVDB::CODE_PAGE_ANSI_1254, QVDB::CODE_PAGE_ANSI_1255, QVDB::CODE_PAGE_ANSI_1256,
      QVDB::CODE_PAGE_ANSI_1257, QVDB::CODE_PAGE_ANSI_1258, QVDB::CODE_PAGE_CNT};
  std::string ascii;
  std::wstring wide;
  // Zero is left out because it would end the text; the loop covers 1 to 127.
  for (int i = 1; i < 0x80; ++i) {
    ascii.push_back(static_cast<char>(i));
    wide.push_back(static_cast<wchar_t>(i));
  }
  for (const code_page_id page : pages) {
    const char* encoding = QVDB::findCodepage(page);
    // Twice: the first answer about the page is remembered.
    for (int round = 0; round < 2; ++round) {
      // The vector must be new each time because convertUsingIconv adds to what the vector already
      // holds.
      std::vector<char> expectedWide;
      QVDB::convertUsingIconv(encoding, "wchar_t", ascii.data(), ascii.size(), expectedWide);
      const String decoded = AnsiStringToWstring(bytesIn(ascii, page), page);
      // iconv's output is counted in bytes, hence the multiplication. A mismatch stops the test
      // here, before memcmp could read past the shorter buffer.
      ASSERT_EQ(decoded.length() * sizeof(wchar_t), expectedWide.size()) << encoding;
      EXPECT_EQ(std::memcmp(decoded.data(), expectedWide.data(), expectedWide.size()), 0) << encoding;

      std::vector<char> expectedBytes;
      QVDB::convertUsingIconv("wchar_t", encoding, reinterpret_cast<char*>(wide.data()),
                              wide.size() * sizeof(wchar_t), expectedBytes);
      const String text(wide.c_str());
      EXPECT_EQ(bytesOf(WstringToAnsiString(text, page)), std::string(expectedBytes.begin(), expectedBytes.end()))
          << encoding;
      // The escaping variant must give the same bytes, since no character here lies outside a
      // page.
      EXPECT_EQ(bytesOf(QVDB::WstringToAnsiStringEscaped(text, page)),
                std::string(expectedBytes.begin(), expectedBytes.end()))
          << encoding;
    }
  }
}

TEST(CodePage, ConvertUsingIconvIsStrict) {
  qvtest::clearLoggedLines();
  // The initial element shows that output is appended and earlier content survives.
  std::vector<char> out{'k'};
  char bad[] = "a\xFF";
  EXPECT_EQ(runtimeErrorOf([&] { QVDB::convertUsingIconv("UTF-8", "wchar_t", bad, 2, out); }),
            "Error during conversion");
  char good[] = "\xC3\xA9";
  // The count of 2 leaves out the terminating zero. The two UTF-8 bytes become the single byte
  // 0xE9.
  QVDB::convertUsingIconv("UTF-8", "CP1252", good, 2, out);
  EXPECT_EQ(out.back(), '\xE9');
  EXPECT_EQ(out.front(), 'k');
  // An unknown encoding name fails before any conversion, with its own message.
  EXPECT_EQ(runtimeErrorOf([&] { QVDB::convertUsingIconv("NO-SUCH-ENCODING", "UTF-8", good, 2, out); }),
            "Cannot open descriptor for iconv");
  EXPECT_EQ(qvtest::loggedLines("base"), (std::vector<std::string>{"[base] [error] Error during conversion",
                                                                   "[base] [error] Cannot open descriptor for iconv"}));
}

TEST(CodePage, PageIdsByName) {
  // Upper and lower case are treated alike, but otherwise the name must match in full: a trailing
  // space or the short form "cp1252" gives 0, the undefined page.
  struct Case {
    const wchar_t* name;
    int id;
  } const cases[] = {{L"UTF-8", 45},      {L"ANSI_1252", 30}, {L"ansi_1252", 30}, {L"cp1252", 0},
                     {L"", 0},            {L"undefined", 0},  {L"cnt", 46},       {L"Mac-Roman", 23},
                     {L"DOS932", 22},     {L"ascii", 1},      {L"ansi_1258", 44}, {L"utf-8 ", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(QVDB::GetCPageIdByName(String(c.name)), c.id) << Log::wconv(c.name);
}

TEST(CodePage, FarEastValuesMapToPages) {
  // Values 49 to 53 have a page, in no regular order. Their neighbours 48 and 54, zero and a
  // negative value give 0.
  const int expected[][2] = {{49, 38}, {50, 41}, {51, 40}, {52, 42}, {53, 39}, {48, 0}, {54, 0}, {0, 0}, {-1, 0}};
  for (const auto& c : expected)
    EXPECT_EQ(QVDB::mapCodepage(static_cast<short>(c[0])), c[1]) << c[0];
}

// Code page 46 is whatever the current locale encodes; needs a Latin-1 locale
// (scripts/test.sh generates en_US.ISO-8859-1 when it can).
TEST(CodePage, Page46FollowsTheProcessLocale) {
  qvtest::ScopedLocale latin1("en_US.ISO-8859-1");
  if (!latin1.active())
    GTEST_SKIP() << "locale en_US.ISO-8859-1 is not installed (localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1)";
  // The same letter takes two bytes, C3 A9, when the locale is UTF-8, as in the round-trip cases.
  EXPECT_EQ(bytesOf(String(L"\u00E9").ToAnsi(QVDB::CODE_PAGE_CNT)), "\xE9");
  EXPECT_EQ(String(L"\u00E9").getAnsiLengthBytes(), 1u);
  // The bytes are given no page here, so they are decoded by the locale.
  EXPECT_EQ(String(AnsiString("\xE9")), String(L"\u00E9"));
}

}  // namespace
