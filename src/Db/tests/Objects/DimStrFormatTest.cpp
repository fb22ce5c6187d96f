/*
 * Checks the text that dimension values turn into, first for the single number formats and then
 * for whole dimension texts with limits, tolerances, prefix and suffix. Cases are table rows, and
 * most helpers format into a string that already holds "old", so a formatter that appends to or
 * leaves its output alone shows up in the comparison. The direct tests come first; later ones go
 * through formatDimStr and then formatDimStrWithLimsAndTols, which receives the number formatter
 * as a function pointer. The last test passes a recorder through that pointer and reads the
 * arguments back from the global g_calls, which has to be cleared before each row.
 */
#include <QV/Db/DimStrFormat.h>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Copies by length rather than up to the first zero character, so a stray zero inside a result
// makes the comparison fail instead of cutting the text short.
std::wstring str(const QVDB::String& s) { return std::wstring(s.c_str(), s.length()); }

// The fields follow the argument order of formatDimDecStr, with the expected text last. Rows are
// filled by position, so moving a field changes the meaning of the tables below.
struct DecCase {
  bool suppressLeading;
  bool suppressTrailing;
  // Digits after the separator. A negative number rounds to the left of it: -1 turns 12.5 into 10.
  short precision;
  double value;
  // Zero switches this rounding off. Otherwise the value goes to the nearest multiple first and is
  // then cut to the precision: 1.26 with 0.01 stays 1.26 and one digit makes it 1.3.
  double roundoff;
  // A zero character falls back to the point, as the rows with 0 in this column show.
  wchar_t separator;
  const wchar_t* text;
};

void expectDec(const std::vector<DecCase>& cases) {
  for (const auto& c : cases) {
    QVDB::String out(L"old");
    formatDimDecStr(out, c.suppressLeading, c.suppressTrailing, c.precision, c.value, c.roundoff, c.separator);
    EXPECT_EQ(str(out), c.text) << "value " << c.value << " precision " << c.precision << " roundoff " << c.roundoff;
  }
}

// At precision 0 the half in 12.5 goes up to 13. With a roundoff of 0.25, 1.125 is 4.5 multiples
// and goes to 4, giving 1.00, while 1.375 is 5.5 multiples and goes to 6, giving 1.50. Suppressing
// zeros on both sides still leaves "0" for zero, not an empty text.
TEST(DimDecStr, EdgeCases) {
  expectDec({
      {false, false, 2, 12.5, 0, L'.', L"12.50"},
      {false, true, 2, 12.5, 0, L'.', L"12.5"},
      {false, false, 0, 12.5, 0, L'.', L"13"},
      {true, false, 2, 0.5, 0, L',', L",50"},
      {true, true, 2, 0, 0, L'.', L"0"},
      {false, false, 2, 1.125, 0.25, L'.', L"1.00"},
      {false, false, 2, 1.375, 0.25, L'.', L"1.50"},
  });
}

TEST(DimDecStr, RoundsHalfUpAtThePrecision) {
  expectDec({
      {false, false, 2, 0.005, 0, L'.', L"0.01"},
      {false, false, 2, 0.0049, 0, L'.', L"0.00"},
      // The nudge of 1e-10 lifts a decimal half that the double holds just below.
      {false, false, 2, 2.675, 0, L'.', L"2.68"},
      {false, false, 2, -0.006, 0, L'.', L"-0.01"},
      {false, false, 2, -0.004, 0, L'.', L"0.00"},
      {false, false, 1, 1.26, 0.01, L'.', L"1.3"},
      {false, false, 0, 0.5, 0, 0, L"1"},
      {true, false, 2, -0.5, 0, L'.', L"-0.50"},
      {false, false, 2, 12.5, 0, 0, L"12.50"},
      // Negative precisions round to tens; beyond the doubles they round nothing.
      {false, false, -1, 12.5, 0, L'.', L"10"},
      {false, false, -400, 12.5, 0, L'.', L"12"},
  });
}

TEST(DimDecStr, RoundoffTiesGoToTheEvenMultiple) {
  expectDec({
      {false, false, 0, 2.5, 1, L'.', L"2"},
      {false, false, 0, 3.5, 1, L'.', L"4"},
      {false, false, 2, 0.4, 0.25, L'.', L"0.50"},
      {false, false, 2, 0.3, 0.25, L'.', L"0.25"},
      {false, false, 1, 12.34, 0.5, L'.', L"12.5"},
      {false, false, 2, 1.125, 1e-11, L'.', L"1.13"},
  });
}

// Words for values that are not finite pass through whatever the suppression flags, the separator
// or the roundoff say.
TEST(DimDecStr, NonFiniteAndHugeValues) {
  expectDec({
      {false, false, 2, kNaN, 0, L'.', L"NaN"},
      {false, true, 2, kInf, 0.5, L'.', L"Infinity"},
      {true, true, 2, -kInf, 0, L',', L"-Infinity"},
  });
  QVDB::String out;
  formatDimDecStr(out, false, false, 2, 1e300, 0, L'.');
  // 1e300 has 301 digits before the separator, and the separator with two decimals makes 304. Just
  // the two ends are compared, because the digits between them come from the double nearest to
  // 1e300 and are not all zeros.
  EXPECT_EQ(out.length(), 304u);
  EXPECT_EQ(str(out).substr(0, 4), L"1000");
  EXPECT_EQ(str(out).substr(301), L".00");
}

// Both functions work on characters, not on a number. Trailing suppression removes zeros from the
// end and then one separator, so "0.0" stops at "0" and "12.05" stays. It does not ask for a
// separator first: "1200" becomes "12", so a caller must pass text that has decimals. Leading
// suppression stops at the first character that is not a zero, which is why "-0.5" is unchanged.
TEST(DimStrZeros, SuppressLeadingAndTrailingZeros) {
  struct Case {
    const wchar_t* text;
    const wchar_t* leading;
    const wchar_t* trailing;
  };
  const Case cases[] = {
      {L"0.50", L".50", L"0.5"},
      {L"12.500", L"12.500", L"12.5"},
      {L"12.000", L"12.000", L"12"},
      {L"1200", L"1200", L"12"},
      {L"12.", L"12.", L"12"},
      {L"000", L"", L""},
      {L"-0.5", L"-0.5", L"-0.5"},
      {L"00.5", L".5", L"00.5"},
      {L"0.0", L".0", L"0"},
      {L".", L".", L""},
      {L"", L"", L""},
      {L"12.05", L"12.05", L"12.05"},
  };
  for (const auto& c : cases) {
    QVDB::String leading(c.text);
    supressLeadingZeros(leading);
    EXPECT_EQ(str(leading), c.leading) << std::wstring(c.text);
    // The functions edit their argument in place, so the second one needs its own copy of the
    // text.
    QVDB::String trailing(c.text);
    supressTrailingZeros(trailing);
    EXPECT_EQ(str(trailing), c.trailing) << std::wstring(c.text);
  }
}

// Roundoff acts on the value before the mantissa is formed: 12.3 with 0.5 is 24.6 multiples, goes
// to 25 and gives 12.5, hence 1.25E+01. The mantissa has no nudge for halves, so -1.25 at one
// digit gives -1.2. Values that are not finite read INF and NAN here, unlike the Infinity and NaN
// of the decimal format.
TEST(DimScientStr, RoundsToTheRoundoffAndWritesTheExponent) {
  struct Case {
    short precision;
    double value;
    double roundoff;
    const wchar_t* text;
  };
  const Case cases[] = {
      {4, 12.5, 0, L"1.2500E+01"},   {4, 0.0000125, 0, L"1.2500E-05"}, {2, 12.3, 0.5, L"1.25E+01"},
      {2, 12.3, 1e-11, L"1.23E+01"}, {1, -12.5, 0, L"-1.2E+01"},       {2, kInf, 0, L"INF"},
      {2, kNaN, 0.5, L"NAN"},
  };
  for (const auto& c : cases) {
    QVDB::String out;
    formatDimScientStr(out, c.precision, c.value, c.roundoff);
    EXPECT_EQ(str(out), c.text) << c.value;
  }
}

struct EngCase {
  short precision;
  double value;
  double roundoff;
  bool suppressLeading;
  bool suppressTrailing;
  // Chooses which zero parts are written: 0 drops zero feet and zero inches, 1 keeps both, 2 keeps
  // the feet and drops the inches, 3 drops the feet and keeps the inches.
  int feetInchSuppress;
  const wchar_t* text;
};

void expectEng(const std::vector<EngCase>& cases) {
  for (const auto& c : cases) {
    QVDB::String out(L"old");
    formatDimEngStr(out, c.precision, c.value, c.roundoff, c.suppressLeading, c.suppressTrailing, c.feetInchSuppress);
    EXPECT_EQ(str(out), c.text) << "value " << c.value << " suppress " << c.feetInchSuppress;
  }
}

// The value counts inches: 66.5 is 5 times 12 plus 6.5. The hyphen appears just where feet and
// inches are both written, so 60 with suppression 0 gives 5' and nothing after it.
TEST(DimEngStr, EdgeCases) {
  expectEng({
      {2, 66.5, 0, false, false, 0, L"5'-6.50\""},
      {2, 60, 0, false, false, 0, L"5'"},
      {2, 60, 0, false, false, 1, L"5'-0.00\""},
      {2, 6.5, 0, false, false, 0, L"6.50\""},
      {2, 6.5, 0, false, false, 1, L"0'-6.50\""},
  });
}

TEST(DimEngStr, FeetAndInchSuppression) {
  expectEng({
      {2, 60, 0, false, false, 2, L"5'"},
      {2, 6.5, 0, false, false, 2, L"0'-6.50\""},
      {2, 60, 0, false, false, 3, L"5'-0.00\""},
      {2, 6.5, 0, false, false, 3, L"6.50\""},
      {2, 66.5, 0, false, true, 0, L"5'-6.5\""},
      {2, 0.5, 0, true, false, 0, L".50\""},
      {2, 11.999, 0, false, false, 0, L"1'"},
      {0, 66.4, 0.5, false, false, 0, L"5'-7\""},
  });
}

// The minus stands once, before the first part written, even when that part is a zero: -0'-6.50".
// A value that rounds to zero has no sign, and one that is not finite gets no foot or inch mark.
TEST(DimEngStr, NegativeValuesCarryOneSign) {
  expectEng({
      {2, -66.5, 0, false, false, 0, L"-5'-6.50\""},
      {2, -6.5, 0, false, false, 0, L"-6.50\""},
      {2, -6.5, 0, false, false, 1, L"-0'-6.50\""},
      {2, -60, 0, false, false, 0, L"-5'"},
      {2, -0.001, 0, false, false, 0, L"0.00\""},
      {2, kNaN, 0, false, false, 0, L"NaN"},
      {2, -kInf, 0, false, false, 1, L"-Infinity"},
  });
  QVDB::String out;
  formatDimEngStr(out, 2, 1e300, 0, false, false, 0);
  // 1e300 divided by 12 is about 8.33e298, hence the leading 83. The closing foot mark shows that
  // no inches were written after it.
  EXPECT_EQ(str(out).substr(0, 2), L"83") << str(out);
  EXPECT_EQ(str(out).back(), L'\'');
}

struct ArcCase {
  // The power of two of the finest denominator: 4 means sixteenths, 8 means 1/256. Fractions are
  // then reduced, so 17/32 at precision 8 is counted as 136/256 first. At 0 whole inches remain.
  short precision;
  double value;
  double roundoff;
  // 0 stacks the fraction with a slash, 1 with a number sign, 2 writes it unstacked after a space.
  // Other numbers throw when a fraction has to be written and neither inline flag is set.
  short fractionFormat;
  // Writes the slash with a backslash before it, and wins when inlinePlain is set too.
  bool inlineEscaped;
  bool inlinePlain;
  bool suppressZeroFeet;
  bool suppressZeroInches;
  // Goes into the height code of a stack with six decimals, so 0.7 reads \H0.700000x. The
  // unstacked forms do not use it.
  double heightFactor;
  const wchar_t* text;
};

// Separate from expectArc so that a test can look at part of the text or wait for an exception.
QVDB::String arc(const ArcCase& c) {
  QVDB::String out(L"old");
  formatDimArcStr(out, c.precision, c.value, c.roundoff, c.fractionFormat, c.inlineEscaped, c.inlinePlain,
                  c.suppressZeroFeet, c.suppressZeroInches, c.heightFactor);
  return out;
}

void expectArc(const std::vector<ArcCase>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(str(arc(c)), c.text) << "value " << c.value << " precision " << c.precision << " format "
                                   << c.fractionFormat;
}

TEST(DimArcStr, EdgeCases) {
  const ArcCase stacked = {4, 66.5, 0, 0, false, false, false, false, 0.7, L"5'-6{\\H0.700000x;\\S1/2"};
  // Searching backwards from position 0 can match at the start alone, so this asks whether the
  // text begins with the expected one. The end of the stack is compared in the next test.
  EXPECT_EQ(str(arc(stacked)).rfind(stacked.text, 0), 0u) << str(arc(stacked));
  expectArc({
      {4, 66.5, 0, 0, false, true, false, false, 0.7, L"5'-6 1/2\""},
      {4, 60, 0, 0, false, false, false, true, 1, L"5'"},
      {4, 60, 0, 0, false, false, false, false, 1, L"5'-0\""},
  });
}

// The braces keep the height change local to the fraction, and the inch mark stands after them at
// normal size. With zero feet suppressed, 0.5 shows the bare fraction without a 0 before it; when
// the feet are kept, the zero inches are kept with them: 0'-0 and then the stack.
TEST(DimArcStr, StacksAreClosedAndEndWithTheInchMark) {
  expectArc({
      {4, 66.5, 0, 0, false, false, false, false, 0.7, L"5'-6{\\H0.700000x;\\S1/2;}\""},
      {4, 66.5, 0, 1, false, false, false, false, 0.7, L"5'-6{\\H0.700000x;\\S1#2;}\""},
      {4, 66.5, 0, 2, false, false, false, false, 0.7, L"5'-6 1/2\""},
      {4, 0.5, 0, 0, false, false, true, false, 1, L"{\\H1.000000x;\\S1/2;}\""},
      {4, 0.5, 0, 1, false, false, true, false, 1, L"{\\H1.000000x;\\S1#2;}\""},
      {4, 0.5, 0, 2, false, false, true, false, 1, L"1/2\""},
      {4, 0.5, 0, 0, false, false, false, false, 1, L"0'-0{\\H1.000000x;\\S1/2;}\""},
  });
}

TEST(DimArcStr, InlineFormsAndSuppression) {
  expectArc({
      {4, 66.5, 0, 0, true, false, false, false, 1, L"5'-6 1\\/2\""},
      {4, 66.5, 0, 0, true, true, false, false, 1, L"5'-6 1\\/2\""},
      {4, 0.25, 0, 0, false, true, true, true, 1, L"0 1/4\""},
      {4, 6.5, 0, 2, false, false, true, false, 1, L"6 1/2\""},
      {4, 6, 0, 0, false, false, true, false, 1, L"6\""},
      {4, 0, 0, 0, false, false, true, true, 1, L"0\""},
      {4, 0, 0, 0, false, false, false, false, 1, L"0'-0\""},
      {4, 24, 0, 0, false, false, true, true, 1, L"2'"},
      {4, 66.4, 0.25, 0, false, true, false, false, 1, L"5'-6 1/2\""},
      {0, 66.5, 0, 0, false, true, false, false, 1, L"5'-7\""},
      {8, 66.53125, 0, 2, false, false, false, false, 1, L"5'-6 17/32\""},
      // The precision counts within the range of the denominators.
      {100, 66.5, 0, 0, false, true, false, false, 1, L"5'-6 1/2\""},
      {-3, 66.5, 0, 0, false, true, false, false, 1, L"5'-7\""},
  });
}

TEST(DimArcStr, NegativeValuesKeepTheirSign) {
  expectArc({
      {4, -0.5, 0, 0, false, false, true, false, 1, L"-{\\H1.000000x;\\S1/2;}\""},
      {4, -0.5, 0, 2, false, false, true, false, 1, L"-1/2\""},
      {4, -0.5, 0, 0, false, true, false, false, 1, L"-0'-0 1/2\""},
      {4, -0.5, 0, 0, true, false, true, true, 1, L"-0 1\\/2\""},
      {4, -66.5, 0, 0, false, true, false, false, 1, L"-5'-6 1/2\""},
      {4, -12, 0, 0, false, false, false, false, 1, L"-1'-0\""},
      {4, -0.01, 0, 0, false, false, false, false, 1, L"0'-0\""},
      {4, -0.01, 0, 0, false, false, true, true, 1, L"0\""},
  });
}

TEST(DimArcStr, NonFiniteHugeAndUnknownFormats) {
  expectArc({
      {4, kNaN, 0, 0, false, false, false, false, 1, L"NaN"},
      {4, kInf, 0, 0, false, false, false, false, 1, L"Infinity"},
      {4, -kInf, 0.5, 0, false, false, false, false, 1, L"-Infinity"},
      // An unknown fraction format is not read by the inline forms.
      {4, 66.5, 0, 3, false, true, false, false, 1, L"5'-6 1/2\""},
  });
  // The inches of 1e300 fit no built-in integer type, even before they are multiplied by a
  // denominator. The text must still start with the feet, about 8.33e298, and end with the inches.
  const QVDB::String huge = arc({30, 1e300, 0, 0, false, false, false, false, 1, L""});
  EXPECT_EQ(str(huge).substr(0, 2), L"83") << str(huge);
  EXPECT_EQ(str(huge).back(), L'"');
  // The half inch needs a form here, and with both inline flags off format 3 is consulted and
  // refused.
  EXPECT_THROW(arc({4, 66.5, 0, 3, false, false, false, false, 1, L""}), std::logic_error);
  // Whole inches need no fraction format.
  EXPECT_EQ(str(arc({4, 66, 0, 3, false, false, false, false, 1, L""})), L"5'-6\"");
}

// Like ArcCase without the feet: the value is one number with a fraction, and no foot or inch
// marks are written.
struct FracCase {
  short precision;
  double value;
  double roundoff;
  short fractionFormat;
  bool inlineEscaped;
  bool inlinePlain;
  double heightFactor;
  const wchar_t* text;
};

QVDB::String frac(const FracCase& c) {
  QVDB::String out(L"old");
  formatDimFracStr(out, c.precision, c.value, c.roundoff, c.fractionFormat, c.inlineEscaped, c.inlinePlain,
                   c.heightFactor);
  return out;
}

void expectFrac(const std::vector<FracCase>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(str(frac(c)), c.text) << "value " << c.value << " precision " << c.precision << " format "
                                    << c.fractionFormat;
}

// A fraction of zero disappears whatever the format, and a whole part of zero disappears before a
// fraction: 0.375 gives 3/8, not 0 3/8.
TEST(DimFracStr, EdgeCases) {
  expectFrac({
      {4, 12.5, 0, 0, false, false, 1, L"12{\\H1.000000x;\\S1/2;}"},
      {3, 0.375, 0, 2, false, false, 1, L"3/8"},
      {0, 12, 0, 0, false, false, 1, L"12"},
      {4, 12, 0, 0, false, false, 1, L"12"},
      {8, 12, 0, 1, false, false, 1, L"12"},
  });
}

// Precision 2 counts quarters: 0.1 is 0.4 quarters and rounds to 0, 0.2 is 0.8 quarters and rounds
// to 1/4. Roundoff comes first, so 12.4 with 0.25 becomes 12.5 before the fraction is taken. The
// space belongs to the unstacked forms; a stack follows the whole number directly.
TEST(DimFracStr, FractionForms) {
  expectFrac({
      {4, 12.5, 0, 1, false, false, 1, L"12{\\H1.000000x;\\S1#2;}"},
      {4, 12.5, 0, 2, false, false, 1, L"12 1/2"},
      {3, 0.375, 0, 0, false, false, 0.5, L"{\\H0.500000x;\\S3/8;}"},
      {4, 12.5, 0, 0, true, false, 1, L"12 1\\/2"},
      {3, 0.375, 0, 0, true, false, 1, L"3\\/8"},
      {4, 12.5, 0, 0, false, true, 1, L"12 1/2"},
      {3, 0.375, 0, 0, false, true, 1, L"3/8"},
      {4, 12.4, 0.25, 2, false, false, 1, L"12 1/2"},
      {2, 0.1, 0, 2, false, false, 1, L"0"},
      {2, 0.2, 0, 2, false, false, 1, L"1/4"},
  });
}

TEST(DimFracStr, NegativeValuesKeepTheirSign) {
  expectFrac({
      {4, -0.5, 0, 2, false, false, 1, L"-1/2"},
      {4, -0.5, 0, 0, false, false, 1, L"-{\\H1.000000x;\\S1/2;}"},
      {3, -0.375, 0, 0, true, false, 1, L"-3\\/8"},
      {4, -12.5, 0, 2, false, false, 1, L"-12 1/2"},
      {4, -12.5, 0, 0, false, false, 1, L"-12{\\H1.000000x;\\S1/2;}"},
      {4, -12, 0, 0, false, false, 1, L"-12"},
      {4, -0.01, 0, 0, false, false, 1, L"0"},
      {4, kNaN, 0, 0, false, false, 1, L"NaN"},
      {4, -kInf, 0, 0, false, false, 1, L"-Infinity"},
  });
  // Format 5 throws as soon as a fraction must be written, while the whole number 12 on the next
  // line never gets that far.
  EXPECT_THROW(frac({4, 12.5, 0, 5, false, false, 1, L""}), std::logic_error);
  EXPECT_EQ(str(frac({4, 12, 0, 5, false, false, 1, L""})), L"12");
}

TEST(DimStr, DispatchesOnTheUnitFormat) {
  struct Case {
    // 1 is scientific, 2 decimal, 3 feet with decimal inches, 4 feet with fractional inches, 5 a
    // stacked fraction and 7 an unstacked one.
    short unitFormat;
    double value;
    // A bit field: 4 drops leading zeros, 8 drops trailing zeros, and 12 does both. The low two
    // bits select the feet and inch suppression and matter to formats 3 and 4.
    short zeroSuppress;
    const wchar_t* text;
  };
  const Case cases[] = {
      {1, 66.5, 0, L"6.65E+01"},
      {2, 66.5, 0, L"66.50"},
      {2, 0.5, 4, L".50"},
      {2, 66.5, 8, L"66.5"},
      {2, 0.5, 12, L".5"},
      {3, 66.5, 0, L"5'-6.50\""},
      {3, 6.5, 1, L"0'-6.50\""},
      {3, 6.5, 3, L"6.50\""},
      {3, 66.5, 8, L"5'-6.5\""},
      // DIMZIN & 3: 0 suppresses zero feet and inches, 1 neither, 2 the inches, 3 the feet.
      {4, 66.5, 0, L"5'-6{\\H1.000000x;\\S1/2;}\""},
      {4, 60, 0, L"5'"},
      {4, 0, 0, L"0\""},
      {4, 60, 1, L"5'-0\""},
      {4, 6, 1, L"0'-6\""},
      {4, 60, 2, L"5'"},
      {4, 6, 2, L"0'-6\""},
      {4, 60, 3, L"5'-0\""},
      {4, 6, 3, L"6\""},
      {5, 66.5, 0, L"66{\\H1.000000x;\\S1/2;}"},
      {7, 66.5, 0, L"66 1/2"},
      // Unknown formats leave the text as it was.
      {0, 66.5, 0, L"old"},
      {8, 66.5, 0, L"old"},
      {-1, 66.5, 0, L"old"},
  };
  for (const auto& c : cases) {
    QVDB::String out(L"old");
    // One precision serves all rows: two decimals for formats 1 to 3, quarters for the fractional
    // formats, where 2/4 is reduced to 1/2.
    formatDimStr(out, c.value, c.unitFormat, 2, 0, c.zeroSuppress, L'.', 0, false, false, 1);
    EXPECT_EQ(str(out), c.text) << "unit " << c.unitFormat << " value " << c.value << " zs " << c.zeroSuppress;
  }
}

// The exception must come before the output is touched, so the text is checked after the catch. A
// try block is used because the message is compared as well, word for word.
TEST(DimStr, UnitFormatSixIsNotImplemented) {
  QVDB::String out(L"old");
  try {
    formatDimStr(out, 66.5, 6, 2, 0, 0, L'.', 0, false, false, 1);
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The method or operation 'formatDimStr' is not implemented.");
  }
  EXPECT_EQ(str(out), L"old");
}

// The arguments of one call with defaults that the cases change.
struct Call {
  bool limits = false;
  bool tolerances = false;
  double value = 10;
  short unitFormat = 2;
  // Counted downwards: the lower limit is the value minus this, and a positive number is written
  // with a minus sign.
  double tolMinus = 0;
  double tolPlus = 0;
  short tolZeroSuppress = 0;
  // Multiplied by textHeight for the height code of limits and tolerances: 0.18 times 0.5 gives
  // \H0.090000. At 1 the code and its braces are left out.
  double tolHeightFactor = 1;
  short tolPrecision = 2;
  double roundoff = 0;
  wchar_t decimalSeparator = L'.';
  short fractionFormat = 0;
  double textHeight = 0.18;
  short zeroSuppress = 0;
  short precision = 2;
  // Text around the number. A marker in it, <> for primary text and [] for alternate text, is
  // replaced by the number; without the fitting marker the whole string follows the number.
  const wchar_t* post = L"";
  bool isPrimary = true;
  bool alternateUnits = false;
  // Replaces the ^ between the stacked numbers by ~ and the decimal separator, which is the
  // alignment character.
  bool tolAlign = false;
  QVDB::MeasurementValue measurement = QVDB::kEnglish;
  QVDimStrFormatter formatter = &formatDimStr;

  // Builds a new output string on each call, so the same Call can be formatted again after its
  // fields have changed.
  std::wstring text() const {
    QVDB::String out(L"old");
    formatDimStrWithLimsAndTols(out, limits, tolerances, value, unitFormat, tolMinus, tolPlus, tolZeroSuppress,
                                tolHeightFactor, tolPrecision, roundoff, decimalSeparator, fractionFormat, textHeight,
                                zeroSuppress, precision, QVDB::String(post), isPrimary, alternateUnits, tolAlign,
                                measurement, formatter);
    return str(out);
  }
};

struct TolCase {
  const char* name;
  Call call;
  const wchar_t* text;
};

// Starts from the defaults, lets the lambda change what differs and returns the result by value,
// so a row can hold it directly.
template <typename Edit>
Call with(Edit edit) {
  Call c;
  edit(c);
  return c;
}

void expectCalls(const std::vector<TolCase>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(c.call.text(), c.text) << c.name;
}

TEST(DimStrWithLimsAndTols, EdgeCases) {
  expectCalls({
      {"limits", with([](Call& c) {
         c.limits = true;
         c.tolPlus = 0.1;
         c.tolMinus = 0.2;
       }),
       L"\\S10.10^9.80;"},
      {"equal tolerance", with([](Call& c) {
         c.tolerances = true;
         c.tolPlus = c.tolMinus = 0.05;
       }),
       L"10.00\u00B10.05"},
      {"tolerance with suffix", with([](Call& c) {
         c.tolerances = true;
         c.tolPlus = 0.1;
         c.tolMinus = 0.05;
         c.post = L"mm";
       }),
       L"10.00mm\\S+0.10mm^-0.05mm;"},
  });
}

Call limits(wchar_t separator, bool align) {
  Call c;
  c.limits = true;
  c.tolPlus = 0.1;
  c.tolMinus = 0.2;
  c.decimalSeparator = separator;
  c.tolAlign = align;
  return c;
}

// Takes the upper deviation first, the reverse of the order in which the formatter receives them.
Call tolerance(double plus, double minus, const wchar_t* post = L"") {
  Call c;
  c.tolerances = true;
  c.tolPlus = plus;
  c.tolMinus = minus;
  c.post = post;
  return c;
}

// The percent row would break if the separator ever became part of a format string.
TEST(DimStrWithLimsAndTols, LimitsAndAlignment) {
  expectCalls({
      {"aligned", limits(L'.', true), L"\\S10.10~.9.80;"},
      {"comma", limits(L',', true), L"\\S10,10~,9,80;"},
      {"comma unaligned", limits(L',', false), L"\\S10,10^9,80;"},
      // The separator is text, never a pattern.
      {"percent", limits(L'%', true), L"\\S10%10~%9%80;"},
      {"zero separator", limits(0, true), L"\\S10.10~.9.80;"},
      {"height", with([](Call& c) {
         c = limits(L'.', false);
         c.tolHeightFactor = 0.5;
       }),
       L"{\\H0.090000;\\S10.10^9.80;}"},
      {"limits and tolerance", with([](Call& c) {
         // With both flags on, the limits stack stands in for the number, 10.10 over 10 - 0.05,
         // and the tolerance stack follows it.
         c = tolerance(0.1, 0.05);
         c.limits = true;
       }),
       L"\\S10.10^9.95;\\S+0.10^-0.05;"},
      {"architectural limits", with([](Call& c) {
         c = limits(L'.', false);
         // The limits are 66.75 and 66.25. Their slashes are escaped because a bare slash inside
         // \S would itself divide the stack.
         c.value = 66.5;
         c.unitFormat = 4;
         c.tolPlus = c.tolMinus = 0.25;
         c.tolPrecision = 4;
       }),
       L"\\S5'-6 3\\/4\"^5'-6 1\\/4\";"},
  });
}

// The lower deviation is shown with its sign turned, so -0.2 reads +0.20. A zero deviation gets a
// space in place of the sign under metric measurement, but a plus under English.
TEST(DimStrWithLimsAndTols, Tolerances) {
  expectCalls({
      {"aligned", with([](Call& c) {
         c = tolerance(0.1, 0.05);
         c.tolAlign = true;
       }),
       L"10.00\\S+0.10~.-0.05;"},
      {"negative deviations", tolerance(-0.1, -0.2), L"10.00\\S-0.10^+0.20;"},
      {"english zero deviation", tolerance(0, 0.05), L"10.00\\S+0.00^-0.05;"},
      {"metric zero deviation", with([](Call& c) {
         c = tolerance(0, 0.05);
         c.measurement = QVDB::kMetric;
       }),
       L"10.00\\S 0.00^-0.05;"},
      {"metric zero lower deviation", with([](Call& c) {
         c = tolerance(0.05, 0);
         c.measurement = QVDB::kMetric;
       }),
       L"10.00\\S+0.05^ 0.00;"},
      {"height", with([](Call& c) {
         c = tolerance(0.1, 0.05);
         c.tolHeightFactor = 0.5;
       }),
       L"10.00{\\H0.090000;\\S+0.10^-0.05;}"},
      {"equal with height", with([](Call& c) {
         c = tolerance(0.05, 0.05);
         c.tolHeightFactor = 0.5;
       }),
       L"10.00{\\H0.090000;\u00B10.05}"},
      {"equal with suffix", tolerance(0.05, 0.05, L"mm"), L"10.00mm\u00B10.05mm"},
      {"tolerance precision and suppression", with([](Call& c) {
         // These two settings reach the deviation alone: it becomes .050 while the main number
         // stays 10.00.
         c = tolerance(0.05, 0.05);
         c.tolPrecision = 3;
         c.tolZeroSuppress = 4;
       }),
       L"10.00\u00B1.050"},
  });
}

// With a marker the tolerance goes directly behind the number and the rest of the text comes once,
// after it; the suffix is not repeated inside the stack. A marker of the other kind is ordinary
// text. \X at the start or end is dropped, but one in the middle stays, and alternate units keep
// the one at the end.
TEST(DimStrWithLimsAndTols, PrefixAndSuffix) {
  expectCalls({
      {"marker", with([](Call& c) { c.post = L"R<> mm"; }), L"R10.00 mm"},
      {"marker with tolerance", tolerance(0.1, 0.05, L"R<> mm"), L"R10.00\\S+0.10^-0.05; mm"},
      {"marker with equal tolerance", tolerance(0.05, 0.05, L"R<> mm"), L"R10.00\u00B10.05 mm"},
      {"alternate marker", with([](Call& c) {
         c.post = L"[]in";
         c.isPrimary = false;
       }),
       L"10.00in"},
      {"primary marker in alternate text", with([](Call& c) {
         c.post = L"<>in";
         c.isPrimary = false;
       }),
       L"10.00<>in"},
      {"alternate marker in primary text", with([](Call& c) { c.post = L"[]"; }), L"10.00[]"},
      {"line break dropped", with([](Call& c) { c.post = L"\\Xa\\X"; }), L"10.00a"},
      {"line break kept with alternate units", with([](Call& c) {
         c.post = L"mm\\X";
         c.alternateUnits = true;
       }),
       L"10.00mm\\X"},
      {"line break inside", with([](Call& c) { c.post = L"a\\Xb"; }), L"10.00a\\Xb"},
      {"not a number", with([](Call& c) { c.value = kNaN; }), L"NaN"},
  });
}

// Records the arguments of every call of the number formatter.
std::vector<std::wstring> g_calls;

void recordingFormatter(QVDB::String& out, double value, short unitFormat, short precision, double roundoff,
                        short zeroSuppress, wchar_t decimalSeparator, short fractionFormat, bool inlineEscaped,
                        bool inlinePlain, double heightFactor) {
  QVDB::String call;
  // The bools are promoted to int, which %d expects, and %lc needs a wint_t, hence the cast of the
  // separator.
  call.format(L"%g u%d p%d r%g z%d s%lc f%d %d%d h%g", value, unitFormat, precision, roundoff, zeroSuppress,
              static_cast<wint_t>(decimalSeparator), fractionFormat, inlineEscaped, inlinePlain, heightFactor);
  g_calls.push_back(str(call));
  out = L"#";
}

// Limits are formatted lower first, with the tolerance precision and suppression but the main
// roundoff: 10 - 0.125 is 9.875, then 10.25. Deviations come after the main number, upper first,
// with roundoff 0. Stacked numbers ask for the escaped slash, the shared plus-minus number for the
// plain one, and both pass height 0 where the main number passes 0.75.
TEST(DimStrWithLimsAndTols, PassesTheStyleToTheNumberFormatter) {
  Call c;
  c.formatter = &recordingFormatter;
  c.value = 10;
  c.unitFormat = 4;
  c.precision = 3;
  c.zeroSuppress = 8;
  c.tolPrecision = 1;
  c.tolZeroSuppress = 4;
  c.roundoff = 0.5;
  c.decimalSeparator = L',';
  c.fractionFormat = 1;
  c.tolHeightFactor = 0.75;
  c.tolPlus = 0.25;
  c.tolMinus = 0.125;

  struct Case {
    bool limits;
    bool tolerances;
    double tolMinus;
    std::vector<std::wstring> calls;
  };
  const Case cases[] = {
      {false, false, 0.125, {L"10 u4 p3 r0.5 z8 s, f1 00 h0.75"}},
      {true, false, 0.125, {L"9.875 u4 p1 r0.5 z4 s, f1 10 h0", L"10.25 u4 p1 r0.5 z4 s, f1 10 h0"}},
      {false,
       true,
       0.125,
       {L"10 u4 p3 r0.5 z8 s, f1 00 h0.75", L"0.25 u4 p1 r0 z4 s, f1 10 h0", L"0.125 u4 p1 r0 z4 s, f1 10 h0"}},
      {false, true, 0.25, {L"10 u4 p3 r0.5 z8 s, f1 00 h0.75", L"0.25 u4 p1 r0 z4 s, f1 01 h0"}},
  };
  for (const auto& k : cases) {
    g_calls.clear();
    c.limits = k.limits;
    c.tolerances = k.tolerances;
    c.tolMinus = k.tolMinus;
    // The returned text is ignored; what matters is what the recorder has stored by the time this
    // call ends.
    c.text();
    EXPECT_EQ(g_calls, k.calls) << k.limits << k.tolerances << k.tolMinus;
  }
}

}  // namespace
