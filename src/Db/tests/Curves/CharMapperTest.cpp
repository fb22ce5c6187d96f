// The position-weighted checksums of 8-bit and wide texts, and the big-font
// code pages.
#include <QV/Db/CharMapper.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct SumCase {
  const char* what;
  std::string bytes;
  std::wstring wide;
  double ansi;
  double unicode;
};

class CheckSums : public ::testing::TestWithParam<SumCase> {};

TEST_P(CheckSums, EachCharacterCountsTimesItsPosition) {
  const SumCase& c = GetParam();
  EXPECT_EQ(QVCharMapper::getCheckSumAnsi(AnsiString(c.bytes.data(), c.bytes.size())), c.ansi);
  EXPECT_EQ(QVCharMapper::getCheckSumUnicode(QVDB::String(c.wide.data(), c.wide.size())), c.unicode);
}

// The sum adds character times position, counted from 1: "abc" gives 97*1 + 98*2 + 99*3 = 590, and
// exchanging the first two letters gives 98*1 + 97*2 + 99*3 = 589. A zero adds nothing but still
// takes a position, so "a\0b" gives 97 + 0 + 98*3 = 391. Its explicit length of 3 keeps the text
// from ending at the zero.
const SumCase kSums[] = {
    {"empty", "", L"", 0.0, 0.0},
    {"abc", "abc", L"abc", 590.0, 590.0},
    // A byte above 0x7F is a negative character; the code point is not.
    {"e acute", "\xE9", L"\u00E9", -23.0, 233.0},
    {"exchanged", "bac", L"bac", 589.0, 589.0},
    {"a zero inside", std::string("a\0b", 3), std::wstring(L"a\0b", 3), 391.0, 391.0},
};

INSTANTIATE_TEST_SUITE_P(Texts, CheckSums, ::testing::ValuesIn(kSums),
                         [](const ::testing::TestParamInfo<SumCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, and the names must differ. "e acute" therefore
                           // becomes "e_acute".
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           return name;
                         });

TEST(CheckSums, TheCodePageOfATextDoesNotCount) {
  AnsiString latin("caf\xE9");
  AnsiString relabelled = latin;
  // Both strings hold the same bytes and differ just in the code page set on them, so equal sums
  // show that the label plays no part.
  relabelled.setCodepage(static_cast<QVDB::code_page_id>(29));
  latin.setCodepage(static_cast<QVDB::code_page_id>(30));
  EXPECT_EQ(QVCharMapper::getCheckSumAnsi(latin), QVCharMapper::getCheckSumAnsi(relabelled));
}

TEST(CheckSums, AProductBeyond32BitsWrapsAsAFilesChecksumDoes) {
  // U+10FFFF at position 2000: 2,228,222,000 wraps to -2,066,745,296.
  std::wstring text(1999, L'\0');
  // The 1999 zeros before it add nothing, so the sum is this one product. The case needs a wchar_t
  // of 32 bits, since a 16-bit one would cut the value to 0xFFFF.
  text.push_back(static_cast<wchar_t>(0x10FFFF));
  EXPECT_EQ(QVCharMapper::getCheckSumUnicode(QVDB::String(text.data(), text.size())), -2066745296.0);
  // Positions beyond the 16-bit range without any wrap: 200,000 letters.
  const std::string letters(200000, 'a');
  // The largest single product, 97 * 200,000 = 19,400,000, fits in 32 bits, but the total of
  // 1,940,009,700,000 does not. The wrap thus applies to a product and not to the running sum.
  EXPECT_EQ(QVCharMapper::getCheckSumAnsi(AnsiString(letters.data(), letters.size())),
            97.0 * 200000.0 * 200001.0 / 2.0);
}

TEST(CheckSums, NoBigFontNamesACodePage) {
  for (const wchar_t* name : {L"", L"bigfont.shx", L"chineset.shx", L"@extfont2.shx"})
    EXPECT_EQ(QVCharMapper::getCpByBigFont(name), QVDB::CODE_PAGE_UNDEFINED);
}

}  // namespace
