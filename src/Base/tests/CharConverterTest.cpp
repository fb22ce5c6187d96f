// The escapes of drawing texts: \U+XXXX for a Unicode character, \M+nXXXX
// for a character of an East Asian code page, decoded only in texts that
// hold one of them in upper case.
#include <QV/Base/CharConverter.h>

#include "support/StringPrinters.h"

#include <gtest/gtest.h>

#include <string>

using QVDB::String;

namespace {

TEST(CharConverter, TextsWithEscapesGetTheirCharacters) {
  struct Row {
    const wchar_t* text;
    const wchar_t* converted;
  };
  const Row rows[] = {
      {L"a\\U+00B0b", L"a\x00B0" L"b"},
      {L"no escapes", L"no escapes"},
      {L"only \\u+00b0 in lower case", L"only \\u+00b0 in lower case"},
      {L"\\u+00b0 lower, \\U+0041 upper", L"\x00B0 lower, A upper"},
      {L"\\U+00B", L"\\U+00B"},
      {L"\\U+00G0", L"\\U+00G0"},
      {L"end \\U+", L"end \\U+"},
      {L"\\M+18140", L"\x3000"},
      {L"\\M+5B0A1x", L"\x554A" L"x"},
      {L"\\M+30041", L"A"},
      {L"\\m+18140 alone", L"\\m+18140 alone"},
      {L"\\M+08140", L"\\M+08140"},
      {L"\\M+68140", L"\\M+68140"},
      {L"\\M+1814", L"\\M+1814"},
      {L"\\M+1FFFF", L"\\M+1FFFF"},
      // The two halves of a UTF-16 pair make one character; a half alone and
      // a zero are no characters a text may hold, and stay as written.
      {L"\\U+D83D\\U+DE00!", L"\U0001F600!"},
      {L"\\U+D83D alone", L"\\U+D83D alone"},
      {L"\\U+D83D\\U+0041", L"\\U+D83DA"},
      {L"\\U+DE00\\U+D83D", L"\\U+DE00\\U+D83D"},
      {L"x\\U+DFFF end", L"x\\U+DFFF end"},
      {L"a\\U+0000b", L"a\\U+0000b"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(QVCharConverter::convertCIFcoding(row.text), String(row.converted)) << row.text;
}

TEST(CharConverter, AZeroEndsAConvertedText) {
  const wchar_t withZero[] = L"\\U+0041b\0tail";
  const String text(withZero, static_cast<unsigned long>(sizeof withZero / sizeof withZero[0] - 1));
  ASSERT_EQ(text.length(), 13u);
  EXPECT_EQ(QVCharConverter::convertCIFcoding(text), String(L"Ab"));
  const wchar_t plainZero[] = L"plain\0tail";
  const String plain(plainZero, 10);
  EXPECT_EQ(QVCharConverter::convertCIFcoding(plain).length(), 10u) << "a text without escapes comes back whole";
}

TEST(CharConverter, MultiByteEscapesNameTheirCodePage) {
  struct Row {
    const wchar_t* text;
    bool parsed;
    wchar_t code;
    QVDB::code_page_id page;
  };
  const Row rows[] = {
      {L"\\M+18140", true, 0x8140, QVDB::CODE_PAGE_ANSI_932},  {L"\\m+2a1a2", true, 0xA1A2, QVDB::CODE_PAGE_ANSI_950},
      {L"\\M+3B0A1", true, 0xB0A1, QVDB::CODE_PAGE_ANSI_949},  {L"\\M+48441", true, 0x8441, QVDB::CODE_PAGE_ANSI_1361},
      {L"\\M+5B0A1", true, 0xB0A1, QVDB::CODE_PAGE_ANSI_936},  {L"\\M+6B0A1", false, 0, {}},
      {L"\\M-1B0A1", false, 0, {}},                             {L"\\N+1B0A1", false, 0, {}},
      {L"\\M+1B0A", false, 0, {}},
  };
  for (const Row& row : rows) {
    wchar_t code = 0;
    QVDB::code_page_id page{};
    EXPECT_EQ(QVCharConverter::parseMIFString(row.text, code, page), row.parsed) << row.text;
    if (!row.parsed)
      continue;
    EXPECT_EQ(code, row.code) << row.text;
    EXPECT_EQ(page, row.page) << row.text;
  }
  wchar_t code = 0;
  QVDB::code_page_id page{};
  EXPECT_FALSE(QVCharConverter::parseMIFString(nullptr, code, page));
}

}  // namespace
