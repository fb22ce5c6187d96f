/*
 * Checks how a 64-bit handle is read from text, calculated with, compared, and written out as
 * bytes or hexadecimal text. Two tables drive the parsing and buffer tests; the remaining tests
 * cover single edge cases. Text that cannot be read gives the null handle, so it looks the same as
 * a text of zero.
 */
#include <QV/Base/DbHandle.h>

#include <QV/Base/String.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

struct ParseCase {
  const char* text;
  std::uint64_t value;
};

// Blanks and tabs are skipped in front only. A character that is no hex digit after them, even a
// trailing blank, makes the whole result 0 instead of ending the number. The limit of sixteen
// digits counts leading zeros: fifteen zeros and a 1 give 1, sixteen zeros and a 1 give 0.
const ParseCase kParseCases[] = {
    {"1A2b", 0x1A2B},
    {" \t1F", 0x1F},
    {"1F ", 0},
    {"1 F", 0},
    {"0x1F", 0},
    {"-1", 0},
    {"+1", 0},
    {"", 0},
    {" \t ", 0},
    {"0", 0},
    {"G", 0},
    {"abcdef", 0xABCDEF},
    {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFull},
    {"0000000000000001", 1},
    // More digits than a handle holds name no handle: cutting them to the
    // last sixteen would name another object.
    {"10000000000000001", 0},
    {"00000000000000001", 0},
    {"123456789ABCDEF012", 0},
};

class HandleText : public testing::TestWithParam<ParseCase> {};

TEST_P(HandleText, ParsesAlikeInEveryTextForm) {
  const ParseCase& c = GetParam();
  const std::wstring wide(c.text, c.text + std::char_traits<char>::length(c.text));
  EXPECT_EQ(std::uint64_t(QVDbHandle(c.text)), c.value);
  EXPECT_EQ(std::uint64_t(QVDbHandle(wide.c_str())), c.value);
  EXPECT_EQ(std::uint64_t(QVDbHandle(QVDB::String(wide.c_str()))), c.value);
  // The handle is set to 7 before each assignment. Otherwise an assignment that did nothing would
  // go unnoticed, as the value from the step before would already match.
  QVDbHandle assigned(7ul);
  assigned = c.text;
  EXPECT_EQ(std::uint64_t(assigned), c.value);
  assigned = 7ul;
  assigned = wide.c_str();
  EXPECT_EQ(std::uint64_t(assigned), c.value);
  assigned = 7ul;
  assigned = QVDB::String(wide.c_str());
  EXPECT_EQ(std::uint64_t(assigned), c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, HandleText, testing::ValuesIn(kParseCases));

TEST(DbHandle, NullTextsGiveTheNullHandle) {
  EXPECT_TRUE(QVDbHandle(static_cast<const char*>(nullptr)).isNull());
  EXPECT_TRUE(QVDbHandle(static_cast<const wchar_t*>(nullptr)).isNull());
}

// 0xC1 and 0xB1 are the letter A and the digit 1 with the top bit set, so dropping that bit would
// wrongly read 1A and 11. The second literal is split because a hex escape would otherwise take in
// the digit after it.
TEST(DbHandle, HighBytesAreNoDigitsInEightBitText) {
  EXPECT_TRUE(QVDbHandle("1\xC1").isNull());
  EXPECT_TRUE(QVDbHandle("\xB1" "1").isNull());
}

TEST(DbHandle, ZeroCharacterInsideAStringIsNoDigit) {
  // The length of 4 keeps the zero character inside the string; reading only up to it would give
  // 0x1F.
  const wchar_t text[] = {L'1', L'F', 0, L'2'};
  EXPECT_TRUE(QVDbHandle(QVDB::String(text, 4ul)).isNull());
}

TEST(DbHandle, SignedNumbersAreSignExtendedAndSumsWrap) {
  QVDbHandle handle(-1);
  EXPECT_EQ(std::uint64_t(handle), 0xFFFFFFFFFFFFFFFFull);
  EXPECT_TRUE((handle + 1).isNull());
  EXPECT_FALSE(handle.isNull());
  handle += 1;
  EXPECT_TRUE(handle.isNull());
  handle += -1;
  EXPECT_EQ(handle, 0xFFFFFFFFFFFFFFFFull);
  handle = 5;
  EXPECT_EQ(handle, 5ul);
  EXPECT_EQ(std::uint64_t(QVDbHandle() + 0x10), 0x10u);
}

TEST(DbHandle, ComparesAsUnsignedNumbers) {
  // Only the top bit is set, so a signed comparison would take this value as negative and put it
  // below 1.
  const QVDbHandle high(0x8000000000000000ull);
  EXPECT_TRUE(high > 1ul);
  EXPECT_TRUE(high >= 0x8000000000000000ull);
  EXPECT_TRUE(high <= 0x8000000000000000ull);
  EXPECT_FALSE(high < 1ul);
  EXPECT_TRUE(high == 0x8000000000000000ull);
  EXPECT_TRUE(high != 0ul);
  EXPECT_TRUE(QVDbHandle(1ul) < std::uint64_t(high));
}

TEST(DbHandle, BytesAreLeastSignificantFirst) {
  unsigned char out[8] = {};
  QVDbHandle(0x0102030405060708ull).bytes(out);
  const unsigned char expected[8] = {8, 7, 6, 5, 4, 3, 2, 1};
  EXPECT_EQ(std::memcmp(out, expected, 8), 0);
}

// The size counts wide characters and includes the terminating zero. A number that does not fit is
// not cut short: the buffer then holds an empty string.
struct BufferCase {
  std::uint64_t value;
  size_t size;
  bool fits;
  const wchar_t* text;
};

// FF needs three places, so 3 fits and 2 does not; the largest handle has sixteen digits and needs
// 17.
const BufferCase kBufferCases[] = {
    {0xFF, 3, true, L"FF"},
    {0xFF, 2, false, L""},
    {0xFF, 1, false, L""},
    {0, 2, true, L"0"},
    {0x2A, 40, true, L"2A"},
    {0xFFFFFFFFFFFFFFFFull, 17, true, L"FFFFFFFFFFFFFFFF"},
    {0xFFFFFFFFFFFFFFFFull, 16, false, L""},
};

class HandleBuffer : public testing::TestWithParam<BufferCase> {};

TEST_P(HandleBuffer, WritesUpperCaseHexWhenItFits) {
  const BufferCase& c = GetParam();
  wchar_t buffer[40];
  // The filler makes a write beyond the given size visible in the loop below.
  std::wmemset(buffer, L'#', 40);
  EXPECT_EQ(QVDbHandle(c.value).getIntoAsciiBuffer(buffer, c.size), c.fits);
  EXPECT_STREQ(buffer, c.text);
  // Nothing beyond the room given.
  for (size_t i = c.size; i < 40; ++i)
    ASSERT_EQ(buffer[i], L'#') << i;
}

INSTANTIATE_TEST_SUITE_P(Sizes, HandleBuffer, testing::ValuesIn(kBufferCases));

// With size 0 not even the terminating zero may be written, so the character stays as it was.
TEST(DbHandle, NoRoomAtAllIsFalse) {
  EXPECT_FALSE(QVDbHandle(1ul).getIntoAsciiBuffer(nullptr, 8));
  wchar_t untouched = L'#';
  EXPECT_FALSE(QVDbHandle(1ul).getIntoAsciiBuffer(&untouched, 0));
  EXPECT_EQ(untouched, L'#');
}

TEST(DbHandle, HexValueStrict) {
  EXPECT_EQ(QVDbHandle::getHexValueStrict(L'0'), 0);
  EXPECT_EQ(QVDbHandle::getHexValueStrict(L'9'), 9);
  EXPECT_EQ(QVDbHandle::getHexValueStrict(L'A'), 10);
  EXPECT_EQ(QVDbHandle::getHexValueStrict(L'f'), 15);
  // Includes the direct neighbours of the digit and letter ranges, such as the slash before 0 and
  // the colon after 9, and the fullwidth zero U+FF10, which is not accepted as a digit.
  for (wchar_t c : {L'g', L'G', L'x', L' ', L'/', L':', L'@', L'`', wchar_t(0xFF10), wchar_t(0)})
    EXPECT_EQ(QVDbHandle::getHexValueStrict(c), -1) << int(c);
}

}  // namespace
