// Checksums of texts: position-weighted sums of their characters, 8-bit
// ones signed.
#include <QV/Base/AnsiString.h>
#include <QV/Db/CharMapper.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CharMapper, ChecksumsWeighEachCharacterByItsPosition) {
  EXPECT_EQ(QVCharMapper::getCheckSumUnicode(QVDB::String()), 0.0);
  EXPECT_EQ(QVCharMapper::getCheckSumAnsi(AnsiString()), 0.0);
  EXPECT_EQ(QVCharMapper::getCheckSumUnicode(L"abc"), 97 * 1 + 98 * 2 + 99 * 3);
  EXPECT_EQ(QVCharMapper::getCheckSumAnsi(AnsiString("abc")), 97 * 1 + 98 * 2 + 99 * 3);
  EXPECT_EQ(QVCharMapper::getCheckSumAnsi(AnsiString("\xE9", 1)), -23.0) << "8-bit characters are signed";
  EXPECT_EQ(QVCharMapper::getCheckSumUnicode(L"\x00E9"), 233.0);
  EXPECT_NE(QVCharMapper::getCheckSumUnicode(L"ab"), QVCharMapper::getCheckSumUnicode(L"ba"));
}

TEST(CharMapper, ProductsWrapAsSignedThirtyTwoBitNumbers) {
  // 0x10FFFF at position 2049 lies past the signed 32-bit range.
  QVDB::String text(2048, L'\0');
  text += static_cast<wchar_t>(0x10FFFF);
  const double wrapped = static_cast<double>(static_cast<long long>(0x10FFFF) * 2049 - (1LL << 32));
  EXPECT_EQ(QVCharMapper::getCheckSumUnicode(text), wrapped);
}

TEST(CharMapper, NoBigFontNamesACodePage) {
  EXPECT_EQ(QVCharMapper::getCpByBigFont(L""), static_cast<QVDB::code_page_id>(0));
  EXPECT_EQ(QVCharMapper::getCpByBigFont(L"bigfont.shx"), static_cast<QVDB::code_page_id>(0));
}

}  // namespace
