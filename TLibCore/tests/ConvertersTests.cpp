/*
 * Checks the conversion between UTF-8 and wide text with two tables and a few single cases. Valid
 * texts go through FromUtf8 and back through ToUtf8 and must return unchanged. Broken bytes go one
 * way only, since a replacement character can't be turned back into what it replaced.
 */
#include "QV/TLibCore/Converters.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

struct RoundTrip {
  const char* label;
  const char* utf8;
  std::wstring wide;
};

// The last two rows hold a code point above 0xFFFF in a single wchar_t, so they count on a 32-bit
// wchar_t.
const RoundTrip kRoundTrips[] = {
    {"empty", "", L""},
    {"ascii", "Bolt M10.frw", L"Bolt M10.frw"},
    {"cyrillic", "\xD0\x91\xD0\xBE\xD0\xBB\xD1\x82", L"\x0411\x043E\x043B\x0442"},
    {"three bytes", "\xE2\x82\xAC" "5", L"\x20AC" L"5"},
    {"four bytes", "\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
    {"highest", "\xF4\x8F\xBF\xBF", std::wstring(1, static_cast<wchar_t>(0x10FFFF))},
};

class ConvertersRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ConvertersRoundTrip, DecodesAndEncodesBack) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(Converters::FromUtf8(c.utf8), c.wide);
  EXPECT_EQ(Converters::ToUtf8(c.wide), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, ConvertersRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return tlibtest::CaseName(info.param.label); });

struct Broken {
  const char* label;
  std::string bytes;
  std::wstring wide;
};

// U+FFFD, the replacement character.
const wchar_t R = 0xFFFD;

// The number of R in a row is the point. A cut but so far valid sequence gives one: E2 82 before
// "z" is {R, 'z'}. A byte that can't continue its lead ends the sequence: after F4 only 80 to 8F
// may follow, so F4 90 80 80 gives four.
const Broken kBroken[] = {
    {"lone continuation", "a\x80" "b", {L'a', R, L'b'}},
    {"invalid byte", "a\xFF" "b", {L'a', R, L'b'}},
    {"cut at the end", "x\xE2\x82", {L'x', R}},
    {"cut before ascii", "\xE2\x82" "z", {R, L'z'}},
    {"overlong slash", "\xC0\xAF", {R, R}},
    {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
    {"surrogate", "\xED\xA0\x80", {R, R, R}},
    {"above the last code point", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"lead without enough", "\xF0\x9F\x98", {R}},
};

class ConvertersBroken : public ::testing::TestWithParam<Broken> {};

TEST_P(ConvertersBroken, ReplacesEachBrokenSequence) {
  const Broken& c = GetParam();
  EXPECT_EQ(Converters::FromUtf8(c.bytes.data(), c.bytes.size()), c.wide);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ConvertersBroken, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return tlibtest::CaseName(info.param.label); });

TEST(Converters, CodePointsUnicodeLacksBecomeReplacementCharacters) {
  // A lone surrogate and the first value past 0x10FFFF; each becomes EF BF BD.
  const std::wstring text = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'b'};
  EXPECT_EQ(Converters::ToUtf8(text), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}

TEST(Converters, NullReadsAsEmptyText) {
  EXPECT_EQ(Converters::FromUtf8(nullptr), L"");
}

TEST(Converters, EmbeddedZeroIsKeptWithALength) {
  // The length 3 is needed here and below, as a plain literal would end at the zero.
  const std::string bytes("a\0b", 3);
  EXPECT_EQ(Converters::FromUtf8(bytes.data(), bytes.size()), std::wstring(L"a\0b", 3));
}

}  // namespace
