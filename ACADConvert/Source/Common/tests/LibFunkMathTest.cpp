/*
 * Checks the LibFunc helpers that need no host: trigonometry in degrees, point comparison, case
 * folding and mapping, number parsing, flat point arrays and narrowing of text. Most tests run
 * over a table of inputs and expected results. Case mapping and the narrowing also depend on the
 * locale of the process, which must know the letters used here.
 */
#include "LibFunc/LibFunk.h"

#include <gmk/Math.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

TEST(LibFunkMath, DegreeFunctionsGoThroughRadians) {
  EXPECT_DOUBLE_EQ(LibFunc::CosD(60), 0.5);
  EXPECT_DOUBLE_EQ(LibFunc::SinD(30), std::sin(Math::PI / 6));
  // Pi / 2 is not exact as a double, so the cosine of 90 degrees is a tiny number and not 0, and
  // the tangent is huge but finite. Callers must not compare these with exact values.
  EXPECT_EQ(LibFunc::CosD(90), std::cos(Math::PI / 2));
  EXPECT_NE(LibFunc::CosD(90), 0.0);
  EXPECT_GT(std::fabs(LibFunc::TanD(90)), 1e15);
}

TEST(LibFunkMath, PointsWithinTheLengthToleranceAreEqual) {
  const double eps = Math::LengthEps.Get();
  // A difference of exactly the tolerance still counts as equal; twice the tolerance does not.
  EXPECT_TRUE(LibFunc::EqualPoints(0, 0, eps, 0));
  EXPECT_TRUE(LibFunc::EqualPoints(1, 1, 1, 1 - eps / 2));
  EXPECT_FALSE(LibFunc::EqualPoints(0, 0, 0, 2 * eps));
}

struct CompareCase {
  const wchar_t* lhs;
  const wchar_t* rhs;
  bool equal;
};

const CompareCase kCompare[] = {
    {L"Abc", L"aBC", true},
    {L"", L"", true},
    {L"Abc", L"Abcd", false},
    {L"ABC", L"abd", false},
    // Above code 255 characters match exactly, whatever their case.
    {L"\u0416", L"\u0436", false},
    {L"\u0416x", L"\u0416X", true},
};

TEST(LibFunkMath, CompareWStrNCSFoldsOnlyNarrowCodes) {
  for (const CompareCase& c : kCompare)
    EXPECT_EQ(LibFunc::CompareWStrNCS(c.lhs, c.rhs), c.equal) << int(std::wcslen(c.lhs));
}

struct CaseCase {
  const wchar_t* text;
  const wchar_t* lower;
  const wchar_t* upper;
};

const CaseCase kCases[] = {
    {L"AbC 1", L"abc 1", L"ABC 1"},
    {L"\u0416\u0430\u0411", L"\u0436\u0430\u0431", L"\u0416\u0410\u0411"},  // Cyrillic
    {L"\u03a9\u03b2", L"\u03c9\u03b2", L"\u03a9\u0392"},                    // Greek
    {L"\u4e2d-", L"\u4e2d-", L"\u4e2d-"},                                   // no case
};

// In the plain C locale the Cyrillic and Greek rows would stay unchanged, so this test needs a
// Unicode locale.
TEST(LibFunkMath, CaseMappingFollowsTheLocale) {
  for (const CaseCase& c : kCases) {
    std::wstring lower = c.text, upper = c.text;
    LibFunc::ToLower(lower);
    LibFunc::ToUpper(upper);
    EXPECT_EQ(lower, c.lower);
    EXPECT_EQ(upper, c.upper);
  }
}

struct ParseCase {
  const wchar_t* text;
  std::optional<int> asInt;
  std::optional<unsigned> asUint;
};

// Leading blanks and a sign are accepted and parsing stops at the first non-digit. The unsigned
// result has the range of int too: -7 wraps to 4294967289, while 3000000000 is refused although it
// would fit an unsigned.
const ParseCase kParse[] = {
    {L" 42", 42, 42u},
    {L"x42", std::nullopt, std::nullopt},
    {L"12ab", 12, 12u},
    {L"-7", -7, unsigned(-7)},
    {L"-1", -1, UINT_MAX},
    {L"2147483647", INT_MAX, unsigned(INT_MAX)},
    {L"2147483648", std::nullopt, std::nullopt},
    {L"-2147483649", std::nullopt, std::nullopt},
    {L"3000000000", std::nullopt, std::nullopt},
    {L"99999999999999999999999", std::nullopt, std::nullopt},
    {L"", std::nullopt, std::nullopt},
    {L"+5", 5, 5u},
};

TEST(LibFunkMath, NumbersParseAsDecimalWithEmptyFailures) {
  for (const ParseCase& c : kParse) {
    EXPECT_EQ(LibFunc::StrToInt(c.text), c.asInt) << int(std::wcslen(c.text));
    EXPECT_EQ(LibFunc::StrToUint(c.text), c.asUint) << int(std::wcslen(c.text));
  }
}

TEST(LibFunkMath, PointsOfAFlatArrayNeedAnEvenCount) {
  const std::vector<double> odd{1, 2, 3, 4, 5};
  const std::vector<double> even{1, 2, 3, 4, 5, 6};
  double x = -1, y = -1;
  // Five numbers form no whole set of points, so even index 0 is refused and x and y keep their
  // values.
  for (unsigned i = 0; i < 4; ++i)
    EXPECT_FALSE(LibFunc::GetPointFromArray(odd, i, x, y));
  EXPECT_EQ(x, -1);
  for (unsigned i = 0; i < 3; ++i) {
    ASSERT_TRUE(LibFunc::GetPointFromArray(even, i, x, y));
    EXPECT_EQ(x, even[2 * i]);
    EXPECT_EQ(y, even[2 * i + 1]);
  }
  // Six numbers are three points, so index 3 is past the end and x stays 5 from the last point
  // read.
  EXPECT_FALSE(LibFunc::GetPointFromArray(even, 3, x, y));
  EXPECT_EQ(x, 5);
}

// The results fit a limit of as many bytes as the text has characters. For abc that is 3, so the
// fourth byte stays untouched; for the second text it is 2, which the Cyrillic letter uses up
// before the a.
TEST(LibFunkMath, ToCharWritesNoTerminatorWhenTheTextFillsTheBuffer) {
  char out[4] = {'#', '#', '#', '#'};
  LibFunc::ToChar(L"abc", out);
  EXPECT_EQ(std::memcmp(out, "abc#", 4), 0);
  char shorter[4] = {'#', '#', '#', '#'};
  // Two characters of two bytes each: the conversion stops where it no longer fits.
  LibFunc::ToChar(L"\u0416a", shorter);
  EXPECT_EQ(std::memcmp(shorter, "\xd0\x96##", 4), 0);
}

}  // namespace
