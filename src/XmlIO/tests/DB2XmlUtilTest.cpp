/*
 * Checks the conversions between numbers, wide text and base64 by comparing exact results. Base64
 * input goes through decode(), which hands base64Decode a buffer with a guard byte and returns
 * status, bytes and consumed input together, so that a table of cases can state all three. Two
 * tests also write a document with QVDB2XmlWriter, which holds the writer's output to the same
 * formats. The last test switches the whole process to another locale through ScopedLocale, which
 * puts the former one back at the end of its scope.
 */
#include <QV/XmlIO/DB2XmlUtil.h>
#include <QV/XmlIO/DB2XmlWriter.h>

#include <QvXmlFiles.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace QVDB2XmlUtil;

TEST(XmlUtil, DoubleTextIsPercent17G) {
  EXPECT_EQ(DoubleToAnsiString(1.0), "1");
  EXPECT_EQ(DoubleToAnsiString(0.1), "0.10000000000000001");
  EXPECT_EQ(DoubleToAnsiString(-1e20), "-1E+20");
  EXPECT_EQ(DoubleToAnsiString(1.2345678987654322e140), "1.2345678987654322E+140");
  EXPECT_EQ(DoubleToAnsiString(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(DoubleToHexAnsiString(1.5), "0x1.8p+0");
  EXPECT_EQ(DoubleToHexAnsiString(-0.25), "-0x1p-2");
}

TEST(XmlUtil, HexTextsAreUpperCaseWithoutLeadingZeros) {
  EXPECT_EQ(UInt64ToHexAnsiString(31), "0x1F");
  EXPECT_EQ(UInt64ToHexAnsiString(~std::uint64_t{0}), "0xFFFFFFFFFFFFFFFF");
  EXPECT_EQ(DbHandleToHexAnsiString(0), "0x0");
  EXPECT_EQ(UInt32ToHexAnsiString(0xC2FF0000u), "0xC2FF0000");
  EXPECT_EQ(UInt16ToHexAnsiString(0xFFFF), "0xFFFF");
  EXPECT_EQ(UInt8ToHexAnsiString(0x0A), "0xA");
}

// The value with all bits set doubles as the error answer, so the valid text 0xffffffffffffffff
// can't be told from a refused one. The 0x prefix is required, and lower-case digits are read too.
TEST(XmlUtil, HexTextReadsBack) {
  const std::uint64_t none = ~std::uint64_t{0};
  EXPECT_EQ(HexAnsiStringToUInt64("0x1A"), 26u);
  EXPECT_EQ(HexAnsiStringToUInt64("0xffffffffffffffff"), none);
  EXPECT_EQ(HexAnsiStringToUInt64("0x0"), 0u);
  EXPECT_EQ(HexAnsiStringToUInt64("1A"), none);
  EXPECT_EQ(HexAnsiStringToUInt64(""), none);
  EXPECT_EQ(HexAnsiStringToUInt64("0xZZ"), none);
  EXPECT_EQ(HexAnsiStringToUInt64(UInt64ToHexAnsiString(0x123456789ABCDEF0u)), 0x123456789ABCDEF0u);
}

TEST(XmlUtil, Utf8AndNarrowTexts) {
  // One character for each UTF-8 length: A takes one byte, U+00E9 two, U+20AC three and U+1F600
  // four.
  EXPECT_EQ(WstringToUtf8String(L"A\u00E9\u20AC\U0001F600"), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // The text ends at the first null character, although the string's length of 5 covers the
  // letters after it.
  EXPECT_EQ(WstringToUtf8String(std::wstring(L"ab\0cd", 5)), "ab");
  // 0x110000 is one past the last Unicode code point, 0x10FFFF, so it has no UTF-8 form and the
  // conversion throws.
  EXPECT_THROW(WstringToUtf8String(std::wstring(1, static_cast<wchar_t>(0x110000))), std::runtime_error);
  // A character that the locale can't express becomes a question mark and the rest of the text is
  // kept.
  EXPECT_EQ(WstringToAnsiString(L"ab\u00E9c", std::locale::classic()), "ab?c");
}

// Writes `text` into the output of base64Decode and reports what it did.
struct Decoded {
  std::uint32_t status;
  std::string bytes;
  unsigned long consumed;
};

// Both lengths go in as sizes and come back as amounts used. The buffer is one byte larger than
// the room announced: with capacity 3, out[3] must still hold 0xEE afterwards.
Decoded decode(const std::string& text, unsigned long capacity) {
  std::vector<unsigned char> out(capacity + 1, 0xEE);
  unsigned long inLength = text.size();
  unsigned long outLength = capacity;
  const std::uint32_t status =
      base64Decode(reinterpret_cast<const unsigned char*>(text.data()), &inLength, out.data(), &outLength);
  EXPECT_EQ(out[capacity], 0xEE) << "wrote past the output";
  return {status, std::string(out.begin(), out.begin() + static_cast<long>(outLength)), inLength};
}

struct Base64Case {
  const char* label;
  std::string input;
  unsigned long capacity;
  std::uint32_t status;
  std::string bytes;
  unsigned long consumed;
};

// Input is consumed in whole groups, so a caller can go on from `consumed`: QUJDRE uses 4
// characters and leaves RE for later, and a group without room uses none. Line breaks count as
// consumed, 4+2+4+1 = 11. The padOne and padTwo labels count the bytes of the last group, not its
// pad signs: QQ== gives one byte and uses 3 characters, because reading ends at the first pad.
const Base64Case kBase64Cases[] = {
    {"group", "QUJD", 16, kBase64MoreInput, "ABC", 4},
    {"exactRoom", "QUJD", 3, kBase64MoreInput, "ABC", 4},
    {"noRoom", "QUJD", 2, kBase64OutputFull, "", 0},
    {"padTwo", "QUI=", 16, kBase64End, "AB", 4},
    {"padTwoExactRoom", "QUI=", 2, kBase64End, "AB", 4},
    {"padOne", "QQ==", 16, kBase64End, "A", 3},
    {"padTwoNoRoom", "QUJDQUI=", 4, kBase64OutputFull, "ABC", 4},
    {"lineBreaks", "QUJD\r\nREVG\n", 16, kBase64MoreInput, "ABCDEF", 11},
    {"incompleteGroup", "QUJDRE", 16, kBase64MoreInput, "ABC", 4},
    {"padWithNothingPending", "QUJD=QUJD", 16, kBase64MoreInput, "ABC", 4},
    {"dotIsZero", "....", 16, kBase64MoreInput, std::string(3, '\0'), 4},
    {"singleBeforePad", "QUJDQ=", 16, kBase64End, "ABC", 6},
    {"stopsAtPad", "QUI=QUJD", 16, kBase64End, "AB", 4},
};

class XmlBase64 : public testing::TestWithParam<Base64Case> {};

TEST_P(XmlBase64, Decodes) {
  const Base64Case& c = GetParam();
  const Decoded d = decode(c.input, c.capacity);
  EXPECT_EQ(d.status, c.status);
  EXPECT_EQ(d.bytes, c.bytes);
  EXPECT_EQ(d.consumed, c.consumed);
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, XmlBase64, testing::ValuesIn(kBase64Cases),
                         [](const testing::TestParamInfo<Base64Case>& info) { return std::string(info.param.label); });

TEST(XmlUtil, Base64RefusesNullArgumentsAndReportsEmptyInput) {
  unsigned char out[4];
  const unsigned char in[] = "QUJD";
  unsigned long inLength = 4, outLength = 4;
  EXPECT_EQ(base64Decode(nullptr, &inLength, out, &outLength), kBase64BadArguments);
  EXPECT_EQ(base64Decode(in, nullptr, out, &outLength), kBase64BadArguments);
  EXPECT_EQ(base64Decode(in, &inLength, nullptr, &outLength), kBase64BadArguments);
  EXPECT_EQ(base64Decode(in, &inLength, out, nullptr), kBase64BadArguments);
  // A refused call leaves the input length as it was.
  EXPECT_EQ(inLength, 4u);
  inLength = 0;
  EXPECT_EQ(base64Decode(in, &inLength, out, &outLength), kBase64MoreInput);
  EXPECT_EQ(inLength, 0u);
  EXPECT_EQ(outLength, 0u);
}

// 200 bytes are 66 groups of three and two bytes over, so the text ends in a pad and the status is
// kBase64End. Steps of 7 give 200 different byte values.
TEST(XmlUtil, Base64ReadsWhatTheWriterWrites) {
  std::string bytes;
  for (int i = 0; i < 200; ++i)
    bytes += static_cast<char>(i * 7);
  const std::string text = qvtest::writeDocument([&](QVDB2XmlWriter& root) {
    root.AddChildFiler(L"E")->WriteBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), L"B",
                                         -1, false);
  });
  const std::string::size_type start = text.find("<![CDATA[") + 9;
  const std::string base64 = text.substr(start, text.find("]]>") - start);
  // Makes sure that the text was long enough for the writer to break it, so that decoding has line
  // breaks to skip.
  EXPECT_NE(base64.find("\r\n"), std::string::npos);
  // The reader gives the text's length as the room, as the drawing loader does.
  const Decoded d = decode(base64, base64.size());
  EXPECT_EQ(d.status, kBase64End);
  EXPECT_EQ(d.bytes, bytes);
}

// Sets the process's locale for the scope, from the C library's side.
class ScopedLocale {
 public:
  // Asking with a null name reads the current locale without changing it. The answer is copied
  // into a string because a later setlocale call may overwrite the library's own buffer.
  explicit ScopedLocale(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr)) {
    m_active = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
  bool active() const { return m_active; }

 private:
  std::string m_previous;
  bool m_active = false;
};

TEST(XmlUtil, NumbersIgnoreACommaDecimalLocale) {
  ScopedLocale german("de_DE.UTF-8");
  if (!german.active())
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/common.sh generates it)";
  // Without this probe the checks below could pass under a locale that uses a decimal point and
  // prove nothing.
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  ASSERT_STREQ(probe, "0,5") << "the locale does not use a decimal comma";

  EXPECT_EQ(DoubleToAnsiString(0.5), "0.5");
  EXPECT_EQ(DoubleToAnsiString(1.2345678987654322e-8), "1.2345678987654322E-08");
  EXPECT_EQ(DoubleToHexAnsiString(1.5), "0x1.8p+0");
  const std::string text = qvtest::writeDocument([](QVDB2XmlWriter& root) {
    IQVXmlDBFiler* e = root.AddChildFiler(L"E");
    double d = 0.5, x = 1.25, y = -2.5, z = 3.75;
    e->WriteDouble(d, L"D", 40, false);
    // The coordinates are joined by commas, so a decimal comma would make 1.25,-2.5 unreadable as
    // two numbers.
    e->WritePoint3d(x, y, z, L"P", 10, true);
  });
  EXPECT_EQ(text, qvtest::document("  <E P=\"1.25,-2.5,3.75\">\n    <D value=\"0.5\"/>\n  </E>\n"));
}

}  // namespace
