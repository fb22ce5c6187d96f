// The UTF-8 decoder of the XML readers: one character per sequence, lenient
// about continuation bytes, an error for lead bytes 0xF8 and above, and never
// a read past the terminator.
#include "XmlLoader/Utf8Decode.h"
#include "XmlLoader/DbXmlFiler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::wstring decode(const std::string& bytes) {
  std::vector<wchar_t> buffer(bytes.size() + 1, L'#');
  Sys::StrToWStrUTF8(bytes.c_str(), buffer.data());
  return std::wstring(buffer.data());
}

struct DecodeCase {
  const char* what;
  std::string bytes;
  std::wstring expected;
};

TEST(Utf8Decode, DecodesEachSequenceToOneCharacter) {
  const DecodeCase cases[] = {
      {"empty", "", L""},
      {"ASCII", "A", L"A"},
      {"two bytes", "\xC3\xA9", L"\u00E9"},
      {"three bytes", "\xE2\x82\xAC", L"\u20AC"},
      {"four bytes", "\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
      {"plane 15", "\xF3\xB0\x80\x80", std::wstring(1, static_cast<wchar_t>(0xF0000))},
      {"plane 16", "\xF4\x80\x80\x80", std::wstring(1, static_cast<wchar_t>(0x100000))},
      {"stray continuation byte as a two-byte lead", "\x80\x41", std::wstring(1, static_cast<wchar_t>(0x01))},
      {"overlong form as computed", "\xC1\x81", L"A"},
      {"mixed", "a\xC3\xA9z", L"a\u00E9z"},
  };
  for (const DecodeCase& c : cases)
    EXPECT_EQ(decode(c.bytes), c.expected) << c.what;
}

TEST(Utf8Decode, StopsAtTheTerminator) {
  // A zero byte in the middle ends the text; a sequence cut short by the
  // terminator is dropped and nothing after the terminator is read.
  const std::string middle("ab\0cd", 5);
  EXPECT_EQ(QVDbXmlText::utf8ToWide(middle.data(), middle.size()), L"ab");
  const char cut[] = {'x', '\xE2', '\x82', '\0', 'y', 'z'};
  EXPECT_EQ(decode(std::string(cut)), L"x");
  const char lead[] = {'\xF0', '\0', '\x9F', '\x98', '\x80', '\0'};
  EXPECT_EQ(decode(std::string(lead)), L"");
}

TEST(Utf8Decode, RefusesLeadBytesF8AndAbove) {
  for (const char* bytes : {"\xF8", "ab\xFF", "\xC3\xA9\xFC"}) {
    const std::string text(bytes);
    std::vector<wchar_t> buffer(text.size() + 1, L'#');
    try {
      Sys::StrToWStrUTF8(text.c_str(), buffer.data());
      ADD_FAILURE() << "no error for " << text.size() << " bytes";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Symbol is not UTF-8");
    }
    // What came before the bad lead is there, terminated.
    const std::wstring before(buffer.data());
    EXPECT_LE(before.size(), 2u);
  }
  EXPECT_THROW(QVDbXmlFiler::utf8_to_wstring("\xF9x"), std::runtime_error);
}

}  // namespace
