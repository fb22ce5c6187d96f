// Number text and byte-string routines: the number formatters decide how
// every number of a written file looks, so their tables are checked byte for
// byte.
#include "support/PdfwTestSupport.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Pins down the exact output of the real, integer and fixed-width formatters, then the number
// parsers, the byte-string routines and the small coordinate records. Each formatter writes into a
// caller's buffer and returns a pointer to the end of its text, and the tests check both. Their
// meaning of the limit differs: PDFW_FToA and PDFW_IToA take an end pointer, PDFW_IToA2 a width.
struct RealCase {
  PDFW_REAL value;
  const char* text;
};

class RealText : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealText, IsWrittenExactly) {
  char buf[32];
  std::memset(buf, 'Z', sizeof(buf));
  char* end = PDFW_FToA(buf, GetParam().value, buf + sizeof(buf) - 1);
  // The string is built from the returned pointer because PDFW_FToA writes no terminating zero.
  EXPECT_EQ(std::string(buf, end), GetParam().text) << "value " << GetParam().value;
  // Twelve characters are a sign, five integer digits, the point and five decimals.
  EXPECT_LE(end - buf, 12);
}

// Values are rounded to five decimals, trailing zeros are dropped and the integer part is limited
// to 32767 on both sides. So 0.000004 becomes "0" but 0.000005 becomes "0.00001", and a tiny
// negative value keeps its sign as "-0". 841.89 has no exact float, which is why its fifth decimal
// is a 1.
const RealCase kRealCases[] = {
    {1.5f, "1.5"},
    {2.0f, "2"},
    {0.33333334f, "0.33333"},
    {1.999999f, "2"},
    {0.0f, "0"},
    {40000.0f, "32767"},
    {-0.000001f, "-0"},
    {595.276f, "595.276"},
    {0.1f, "0.1"},
    {841.89f, "841.89001"},
    {32767.5f, "32767"},
    {-40000.0f, "-32767"},
    {0.000004f, "0"},
    {0.000005f, "0.00001"},
    {100000.0f, "32767"},
    {0.5f, "0.5"},
    {-12.25f, "-12.25"},
    {123.45f, "123.45"},
    // Just below a whole number the fraction carries into the integer part.
    {0.99999499f, "1"},
    {-0.99999499f, "-1"},
    {41.999996f, "42"},
    {std::numeric_limits<PDFW_REAL>::quiet_NaN(), "0"},
    {std::numeric_limits<PDFW_REAL>::infinity(), "32767"},
};

INSTANTIATE_TEST_SUITE_P(Formatter, RealText, ::testing::ValuesIn(kRealCases));

TEST(RealText, KeepsAllFiveDecimalsWithoutTerminator) {
  char buf[16];
  std::memset(buf, 'Z', sizeof(buf));
  char* end = PDFW_FToA(buf, 841.89f, buf + sizeof(buf) - 1);
  // "841.89001" fills the first nine bytes, and the tenth must still hold the filler.
  EXPECT_EQ(*end, 'Z');
}

TEST(RealText, StopsAtTheEndPointerInclusive) {
  char buf[16];
  // The end pointer is the last byte that may be written: buf + 2 leaves room for the three
  // characters at 0, 1 and 2.
  char* end = PDFW_FToA(buf, 1234.5f, buf + 2);
  EXPECT_EQ(std::string(buf, end), "123");
}

struct IntCase {
  PDFW_INT32 value;
  const char* text;
};

class IntText : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntText, IsWrittenExactly) {
  // A sign, ten digits and the terminating zero take exactly 12 bytes, so the end pointer buf + 11
  // is the place of the zero.
  char buf[12];
  char* end = PDFW_IToA(buf, GetParam().value, buf + 11);
  EXPECT_EQ(std::string(buf), GetParam().text);
  EXPECT_EQ(*end, 0);
  EXPECT_EQ(end - buf, static_cast<long>(std::strlen(GetParam().text)));
}

// The smallest 32-bit value has no positive counterpart in the type; it is written as -2147483647,
// the same text as its neighbour.
const IntCase kIntCases[] = {
    {0, "0"},
    {42, "42"},
    {-42, "-42"},
    {2147483647, "2147483647"},
    {-2147483646, "-2147483646"},
    {-2147483647, "-2147483647"},
    {std::numeric_limits<PDFW_INT32>::min(), "-2147483647"},
};

INSTANTIATE_TEST_SUITE_P(Formatter, IntText, ::testing::ValuesIn(kIntCases));

TEST(IntText, CopiesOnlyUpToTheEndPointer) {
  char buf[12];
  // Here the end pointer is reserved for the zero: three digits go to 0 to 2 and the terminator to
  // buf + 3, unlike PDFW_FToA, which would put a character there.
  PDFW_IToA(buf, 12345, buf + 3);
  EXPECT_STREQ(buf, "123");
}

struct FixedCase {
  PDFW_UINT32 value;
  PDFW_UINT len;
  const char* text;
};

class FixedWidthText : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedWidthText, IsZeroPaddedToItsWidth) {
  char buf[16];
  std::memset(buf, 'Z', sizeof(buf));
  char* end = PDFW_IToA2(buf, GetParam().value, GetParam().len);
  EXPECT_STREQ(buf, GetParam().text);
  // The width includes the terminating zero, so a length of 6 gives five digits and a returned
  // pointer of buf + 5.
  EXPECT_EQ(end, buf + GetParam().len - 1);
}

// A number too long for its width loses its leading digits, so 1234567 becomes "34567". A value
// above the signed 32-bit maximum is first lowered to 2147483647.
const FixedCase kFixedCases[] = {
    {12, 6, "00012"},
    {1234567, 6, "34567"},
    {0, 11, "0000000000"},
    {15, 11, "0000000015"},
    {65535, 6, "65535"},
    {3000000000u, 11, "2147483647"},
    {7, 2, "7"},
};

INSTANTIATE_TEST_SUITE_P(Formatter, FixedWidthText, ::testing::ValuesIn(kFixedCases));

struct AToICase {
  const char* text;
  PDFW_INT value;
};

// 4294967297 is 2 to the power of 32 plus 1, so it wraps to 1. Parsing ends at the first character
// that is no digit, and null counts as 0.
TEST(NumberParsing, IntegersSkipWhiteSpaceAndWrap) {
  const AToICase cases[] = {
      {"\t42", 42},       {" \r\n\f-17x", -17}, {"abc", 0},
      {"4294967297", 1},  {"-0", 0},           {nullptr, 0},
  };
  for (const AToICase& c : cases)
    EXPECT_EQ(PDFW_AToI(c.text), c.value) << (c.text ? c.text : "null");
}

// In "123456.5" the integer part stops growing after five digits; the 6 is passed over and the
// fraction still counts, which gives 12345.5.
TEST(NumberParsing, RealsStopGrowingAtTheirCaps) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {" -12.5x", -12.5}, {"3.14159", 3.14159}, {"0.5", 0.5},     {nullptr, 0},
      {".25", 0.25},      {"7", 7},             {"123456.5", 12345.5},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(PDFW_AToF(c.text), c.value) << (c.text ? c.text : "null");
}

// A negative limit means no limit, whereas 0 really means zero bytes.
TEST(ByteStrings, LengthHonoursTheLimit) {
  EXPECT_EQ(PDFW_StrLen("abc", 2), 2);
  EXPECT_EQ(PDFW_StrLen("abc", -1), 3);
  EXPECT_EQ(PDFW_StrLen("abc", 0), 0);
  EXPECT_EQ(PDFW_StrLen(nullptr, -1), 0);
}

TEST(ByteStrings, CompareAsUnsignedBytesWithNullsUnequal) {
  EXPECT_EQ(PDFW_StrCmp("", ""), 0);
  EXPECT_LT(PDFW_StrCmp("a", "b"), 0);
  EXPECT_GT(PDFW_StrCmp("b", "a"), 0);
  EXPECT_GT(PDFW_StrCmp("\xFF", "a"), 0);
  EXPECT_LT(PDFW_StrCmp("ab", "abc"), 0);
  EXPECT_EQ(PDFW_StrCmp(nullptr, "a"), -1);
  EXPECT_EQ(PDFW_StrCmp("a", nullptr), 1);
  // Two nulls compare as 1 and not as equal, so a caller cannot use a result of 0 to find that
  // both are missing.
  EXPECT_EQ(PDFW_StrCmp(nullptr, nullptr), 1);

  const PDFW_BYTE a[] = {1, 2, 0x80};
  const PDFW_BYTE b[] = {1, 2, 0x01};
  // The result is the difference of the first unequal bytes, 0x80 - 0x01, taken as unsigned.
  EXPECT_EQ(PDFW_MemCmp(a, b, 3), 0x7F);
  EXPECT_EQ(PDFW_MemCmp(a, b, 2), 0);
}

// Here a limit of 0 means the whole string, unlike in PDFW_StrLen. "lo" occupies the positions 3
// and 4, so it is found within 5 bytes but not within 4.
TEST(ByteStrings, SearchStaysInsideTheLimit) {
  const char* s = "hello world";
  EXPECT_EQ(PDFW_StrStr(s, "wor", 0), s + 6);
  EXPECT_EQ(PDFW_StrStr(s, "lo", 4), nullptr);
  EXPECT_EQ(PDFW_StrStr(s, "lo", 5), s + 3);
  EXPECT_EQ(PDFW_StrStr(s, "", 0), s);
  EXPECT_EQ(PDFW_StrStr(s, "xyz", 0), nullptr);
  EXPECT_EQ(PDFW_StrStr(nullptr, "a", 0), nullptr);
}

TEST(ByteStrings, CopyAlwaysTerminates) {
  char buf[8];
  // The end pointer is where the terminator goes at the latest, so the buffer must include that
  // byte.
  char* end = PDFW_StrCpy(buf, "abcdef", buf + 3);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(end, buf + 3);
  end = PDFW_StrCpy(buf, nullptr, buf + 7);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(end, buf);

  PDFW_BYTE bytes[4] = {0, 0, 0, 0};
  EXPECT_EQ(PDFW_MemSet(bytes, 7, 3), bytes + 3);
  EXPECT_EQ(bytes[2], 7);
  // The byte just past the requested three must stay untouched.
  EXPECT_EQ(bytes[3], 0);
  const PDFW_BYTE src[] = {9, 8};
  EXPECT_EQ(PDFW_MemCpy(bytes, src, 2), bytes + 2);
  EXPECT_EQ(bytes[1], 8);
}

TEST(ByteStrings, SwapsReverseTheByteOrder) {
  PDFW_UINT16 v16 = 0x1234;
  PDFW_UInt16Swap(&v16);
  EXPECT_EQ(v16, 0x3412);
  PDFW_UINT32 v32 = 0x12345678u;
  PDFW_UInt32Swap(&v32);
  EXPECT_EQ(v32, 0x78563412u);
}

// The first argument lands in left and the fourth in top. The negative inputs show that
// coordinates keep their sign.
TEST(ValueRecords, AreBuiltFromTheirCoordinates) {
  PDFW_Box box = PDFW_ToBox(-1, 2, 300, 400);
  EXPECT_EQ(box.left, -1.0f);
  EXPECT_EQ(box.top, 400.0f);
  PDFW_Point p = PDFW_ToPoint(-7, 8);
  EXPECT_EQ(p.x, -7.0f);
  EXPECT_EQ(p.y, 8.0f);
  PDFW_Rect r = PDFW_ToRect(0.5f, 1, 2, 3.5f);
  EXPECT_EQ(r.left, 0.5f);
  EXPECT_EQ(r.top, 3.5f);
}

}  // namespace
