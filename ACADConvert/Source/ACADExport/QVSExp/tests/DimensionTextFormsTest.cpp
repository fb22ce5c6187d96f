// How a dimension text's parts join: signs, symmetric and stacked
// deviations, their brackets and size codes, and the order of the parts.
#include "ExpItems/ExpDimensionTextForms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace dimension;

// Each row gives both deviations, the two flags and the size class, then the whole expected
// string. Equal amounts with opposite signs collapse into one ± value. Other pairs become the
// stack \S upper^lower; and a shown tolerance puts the result in round brackets. The small size
// class also wraps the stack in two height codes.
TEST(DimensionTextForms, Deviations) {
  const struct {
    const wchar_t *upper, *lower;
    bool toleranceShown, limits;
    int sizeClass;
    const wchar_t* text;
  } cases[] = {
      {L"+0.1", L"-0.1", false, false, sizeDefect_centerAlign, L"\u00B10.1"},
      // A closing bracket of the value goes with the sign.
      {L"+0.1)", L"-0.1)", false, false, sizeDefect_centerAlign, L"\u00B10.1"},
      {L"+0.1", L"-0.1", true, false, sizeDefect_centerAlign, L"(\u00B10.1)"},
      // Limits are never symmetric.
      {L"+0.1", L"-0.1", false, true, sizeDefect_centerAlign, L"\\S+0.1^-0.1;"},
      {L"+0.1", L"+0.1", false, false, sizeDefect_centerAlign, L"\\S+0.1^+0.1;"},
      {L"+0.2", L"-0.1", false, false, sizeDefect_centerAlignAndSmall, L"\\H0.65x;\\S+0.2^-0.1;\\H1.5x;"},
      {L"+0.2", L"-0.1", true, false, sizeDefect_centerAlignAndSmall, L"(\\H0.65x;\\S+0.2^-0.1;\\H1.5x;)"},
      {L"+0.2", L"-0.1", false, false, sizeDefect_topAlign, L"\\S+0.2^-0.1;"},
      // One deviation: stacked over nothing, never in brackets.
      {L"+0.1", L"", true, false, sizeDefect_centerAlign, L"\\S+0.1^;"},
      {L"", L"-0.1", true, false, sizeDefect_centerAlign, L"\\S^-0.1;"},
      {L"+", L"", false, false, sizeDefect_centerAlign, L"\u00B1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DeviationsText(c.upper, c.lower, c.toleranceShown, c.limits, c.sizeClass), c.text)
        << c.upper << ' ' << c.lower;
}

// The result is nominal plus deviation: 50 with 0.1 and -0.2 gives 50.1 and 49.8. An empty
// deviation counts as zero. A decimal comma in the input comes back in the result, while a
// grouping space and a degree sign are dropped.
TEST(DimensionTextForms, LimitsAreTheNominalMovedByEachDeviation) {
  const struct {
    const wchar_t *nominal, *upper, *lower;
    const wchar_t *high, *low;  // null: no limits
  } cases[] = {
      {L"50", L"0.1", L"-0.2", L"50.1", L"49.8"},
      {L"50", L"+0.1", L"\u22120.2", L"50.1", L"49.8"},
      // The most decimals of the three, without the zeros they end in.
      {L"20.25", L"+0.05", L"-0.25", L"20.3", L"20"},
      {L"12", L"+0.125", L"", L"12.125", L"12"},
      {L"12,5", L"+0,1", L"-0,1", L"12,6", L"12,4"},
      {L"1 000", L"+1", L"-1", L"1001", L"999"},
      {L"0.1", L"-0.1", L"-0.2", L"0", L"-0.1"},
      {L"60\u00B0", L"+1", L"-1", L"61", L"59"},
      // Not numbers: nothing to move.
      {L"M10", L"+0.1", L"-0.1", nullptr, nullptr},
      {L"", L"+0.1", L"-0.1", nullptr, nullptr},
      {L"50", L"+0.1", L"h7", nullptr, nullptr},
      {L"1e3", L"+1", L"-1", nullptr, nullptr},
      {L"50", L"0.1.2", L"-1", nullptr, nullptr},
      {L"-", L"+1", L"-1", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto limits = LimitsOf(c.nominal, c.upper, c.lower);
    // A null high marks a row that must give no limits. The loop moves on here because an empty
    // result has no first or second to read.
    if (!c.high) {
      EXPECT_FALSE(limits) << c.nominal << ' ' << c.upper << ' ' << c.lower;
      continue;
    }
    // Fatal on failure, since the next two lines dereference the result.
    ASSERT_TRUE(limits) << c.nominal << ' ' << c.upper << ' ' << c.lower;
    EXPECT_EQ(limits->first, c.high) << c.nominal;
    EXPECT_EQ(limits->second, c.low) << c.nominal;
  }
}

// Kind 1 with type 22 and kind 3 with type 23 give no sign for a measured value, because the
// engine writes that one itself. The same kinds keep their sign with another type or a typed
// value.
TEST(DimensionTextForms, SignsByKind) {
  const struct {
    int kind;
    bool automatic;
    int type;
    const wchar_t* text;
  } cases[] = {
      {1, false, 22, L"\u2205"},
      {1, true, 22, L""},
      {1, true, 18, L"\u2205"},
      {2, true, 22, L"{\\fSymbol Type A|i0|c204|p18;\u0442}"},
      {3, false, 23, L"R"},
      {3, true, 23, L""},
      {3, true, 22, L"R"},
      {4, true, 22, L"\u041C"},
      {0, false, 18, L""},
      {6, false, 18, L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SignText(c.kind, c.automatic, c.type, L"", 0), c.text) << c.kind << ' ' << c.automatic;
  // Kind 5 takes its font and character from the last two arguments. A character of 0 becomes a
  // space, so the group still holds something printable.
  EXPECT_EQ(SignText(5, false, 18, L"Symbol A", L'x'), L"{\\fSymbol A;x}");
  EXPECT_EQ(SignText(5, false, 18, L"Symbol A", 0), L"{\\fSymbol A; }");
}

// The bottom class has the value 0, which differs from having no value: numbers outside the known
// classes, such as 4 and -1, give an empty result.
TEST(DimensionTextForms, DeviationJustificationBySizeClass) {
  EXPECT_EQ(DeviationJustification(sizeDefect_centerAlignAndSmall), 1);
  EXPECT_EQ(DeviationJustification(sizeDefect_topAlign), 2);
  EXPECT_EQ(DeviationJustification(sizeDefect_centerAlign), 1);
  EXPECT_EQ(DeviationJustification(sizeDefect_bottomAlign), 0);
  EXPECT_FALSE(DeviationJustification(4));
  EXPECT_FALSE(DeviationJustification(-1));
}

// Follow the first expected string from left to right: leading code, opening bracket, underlined
// group with sign, nominal and tolerance class, bracketed deviations, closing bracket. The
// underline ends before the deviations. The group opened by the leading code is still open at the
// end of the result.
TEST(DimensionTextForms, MainTextOrder) {
  MainTextParts typed;
  typed.leading = L"{\\fA;";
  typed.bracketsKind = squareBrackets;
  typed.underline = true;
  typed.sign = L"\u2205";
  typed.nominal = L"20";
  typed.toleranceShown = true;
  typed.toleranceClass = L"H7";
  typed.hasDeviations = true;
  typed.upper = L"+0.2";
  typed.lower = L"-0.1";
  EXPECT_EQ(ComposeMainText(typed), L"{\\fA;[{\\L\u220520H7}(\\S+0.2^-0.1;)]");

  // A measured value: the placeholder, and the deviations are the engine's.
  MainTextParts measured = typed;
  // The copy keeps its deviations and its nominal of 20, yet neither reaches the string: automatic
  // puts <> where the nominal stood and leaves the stack out.
  measured.automatic = true;
  measured.bracketsKind = brackets;
  measured.underline = false;
  EXPECT_EQ(ComposeMainText(measured), L"{\\fA;(\u2205<>H7)");

  // Limits without the tolerance class: no typed nominal, the placeholder stays.
  MainTextParts limits;
  // Here upper and lower already hold the finished limits, not deviations. Without a nominal the
  // stack stands alone, and once the value is measured even the stack gives way to the bare
  // placeholder.
  limits.hasNominal = false;
  limits.nominal = L"20";
  limits.limits = true;
  limits.hasDeviations = true;
  limits.upper = L"20.1";
  limits.lower = L"19.9";
  EXPECT_EQ(ComposeMainText(limits), L"\\S20.1^19.9;");
  limits.automatic = true;
  EXPECT_EQ(ComposeMainText(limits), L"<>");
}

}  // namespace
