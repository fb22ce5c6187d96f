/*
 * Checks the texts that the static length, area and angle formatters produce, mostly through
 * tables of inputs and expected strings, and then the runtime class chain of the formatter
 * classes. A table row mirrors the parameters of the call it feeds; expectLengths and expectAngles
 * walk the rows, and str turns a result into a std::wstring for comparison. Feet-and-inches texts
 * depend on a process-wide switch, which the fixture puts back to its default after a test. The
 * class tests stand outside the fixture and call registerFormatterClasses first, because desc() is
 * null until rxInit has run.
 */
#include <QV/Db/UnitsFormatter.h>

#include "Objects/DbUnitsFormatterImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBaseUnitsFormatter.h>
#include <QV/Db/DbUnitsFormatter.h>
#include <QV/Db/UnitsProcessingHelper.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using F = QVUnitsFormatter;

const double kPi = 3.14159265358979323846;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Lets the tables state angles in degrees although formatA takes radians: degrees(120) is about
// 2.0944. The product is not exact, so the expected texts count on the formatter's rounding to
// absorb an error in the last bits.
double degrees(double d) { return d * kPi / 180; }

// Copies by length and not up to the first zero, so a stray zero character inside a result makes
// the comparison fail instead of hiding what follows it.
std::wstring str(const QVDB::String& s) { return std::wstring(s.c_str(), s.length()); }

// One call of formatL and its expected text. The tables are aggregate-initialized, so the field
// order is part of their meaning: moving a field changes what the rows say, in places without a
// compile error.
struct LengthCase {
  double value;
  F::LUnits units;
  int precision;
  // A code whose meaning depends on the unit. In the decimal rows 4 drops the leading zero, 8 the
  // trailing zeros and 12 both. In the feet-and-inches rows 1 keeps zero feet and zero inches, as
  // in 0'-6.50" and 5'-0".
  int zeroSuppress;
  // 1 changes the joining characters: 5'-6 1/2" becomes 5'6-1/2", and 12 1/2 becomes 12-1/2.
  int unitMode;
  // Null gives a point.
  const wchar_t* decimalSeparator;
  // Null gives no grouping.
  const wchar_t* thousandsSeparator;
  // Decides how ties and the last digits come out: 2.5 with no decimals gives 2 without it and 3
  // with it.
  bool roundFirst;
  const wchar_t* text;
};

// Uses EXPECT, so a failing row does not hide the rows after it. The message carries the numeric
// inputs to identify the row; the separators and roundFirst are not in it.
void expectLengths(const LengthCase* begin, const LengthCase* end) {
  for (const LengthCase* c = begin; c != end; ++c) {
    EXPECT_EQ(str(F::formatL(c->value, c->units, c->precision, c->zeroSuppress, c->unitMode, c->decimalSeparator,
                             c->thousandsSeparator, c->roundFirst)),
              c->text)
        << "value " << c->value << " units " << c->units << " precision " << c->precision << " zs " << c->zeroSuppress
        << " mode " << c->unitMode;
  }
}

// Deduces the row count from the array, so a table can grow without a count to keep in step. The
// call inside has two arguments and therefore picks the pointer overload, not this one again.
template <size_t N>
void expectLengths(const LengthCase (&cases)[N]) {
  expectLengths(cases, cases + N);
}

// Every test leaves the process-wide switch as it found it.
class UnitsFormatterTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too. If the switch stayed on, later tests would read zero
  // suppression differently: 60 in kArchitectural with code 0 would give 5'-0" and not 5'.
  void TearDown() override {
    UnitsProcessingHelper::setFeetInchesProcessing(UnitsProcessingHelper::kDefaultProcessing);
  }
};

TEST_F(UnitsFormatterTest, LengthEdgeCases) {
  // The feet rows split at 12: 66.5 is 5 * 12 + 6.5. For fractions the precision is a power of
  // two, so 4 means sixteenths; 0.01 * 16 is 0.16, which rounds to no sixteenths and leaves 0. The
  // row of -0.0004 rounds to zero at three decimals and must lose its minus sign.
  const LengthCase cases[] = {
      {66.5, F::kScientific, 4, 0, 0, nullptr, nullptr, false, L"6.6500E+01"},
      {66.5, F::kDecimal, 2, 0, 0, nullptr, nullptr, false, L"66.50"},
      {66.5, F::kDecimal, 2, 8, 0, nullptr, nullptr, false, L"66.5"},
      {1234567.891, F::kDecimal, 2, 0, 0, L".", L",", false, L"1,234,567.89"},
      {0.5, F::kDecimal, 2, 4, 0, nullptr, nullptr, false, L".50"},
      {-0.0004, F::kDecimal, 3, 0, 0, nullptr, nullptr, false, L"0.000"},
      {66.5, F::kEngineering, 2, 0, 0, nullptr, nullptr, false, L"5'-6.50\""},
      {60, F::kEngineering, 2, 0, 0, nullptr, nullptr, false, L"5'"},
      {6.5, F::kEngineering, 2, 0, 0, nullptr, nullptr, false, L"6.50\""},
      {6.5, F::kEngineering, 2, 1, 0, nullptr, nullptr, false, L"0'-6.50\""},
      {66.5, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false, L"5'-6 1/2\""},
      {66.5, F::kArchitectural, 4, 0, 1, nullptr, nullptr, false, L"5'6-1/2\""},
      {0.5, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false, L"1/2\""},
      {60, F::kArchitectural, 4, 1, 0, nullptr, nullptr, false, L"5'-0\""},
      {12.5, F::kFractional, 4, 0, 0, nullptr, nullptr, false, L"12 1/2"},
      {12.5, F::kFractional, 4, 0, 1, nullptr, nullptr, false, L"12-1/2"},
      {0.01, F::kFractional, 4, 0, 0, nullptr, nullptr, false, L"0"},
  };
  expectLengths(cases);
}

TEST_F(UnitsFormatterTest, DecimalSeparatorsAndZeroSuppression) {
  // Zero suppression must not empty the text: 0 with code 12 stays 0. The sign follows the rounded
  // value, so -0.0006 keeps it as -0.001 while -0.0 shows 0.00. Grouping starts at four integer
  // digits and does not count the sign, as -1,234.5 shows.
  const LengthCase cases[] = {
      {1234567.891, F::kDecimal, 2, 0, 0, L",", L".", false, L"1.234.567,89"},
      // Equal separators: no grouping.
      {1234567.891, F::kDecimal, 2, 0, 0, L",", L",", false, L"1234567,89"},
      {1234.5, F::kDecimal, 1, 0, 0, nullptr, L" ", false, L"1 234.5"},
      {123.5, F::kDecimal, 1, 0, 0, nullptr, L",", false, L"123.5"},
      {1000, F::kDecimal, 0, 0, 0, nullptr, L",", false, L"1,000"},
      {0.5, F::kDecimal, 3, 12, 0, nullptr, nullptr, false, L".5"},
      {0, F::kDecimal, 2, 12, 0, nullptr, nullptr, false, L"0"},
      {12, F::kDecimal, 3, 8, 0, nullptr, nullptr, false, L"12"},
      {0.5, F::kDecimal, 2, 4, 0, L",", nullptr, false, L",50"},
      {-1.5, F::kDecimal, 2, 0, 0, nullptr, nullptr, false, L"-1.50"},
      {-1234.5, F::kDecimal, 1, 0, 0, nullptr, L",", false, L"-1,234.5"},
      {-0.0006, F::kDecimal, 3, 0, 0, nullptr, nullptr, false, L"-0.001"},
      {0, F::kDecimal, 2, 0, 0, nullptr, nullptr, false, L"0.00"},
      {-0.0, F::kDecimal, 2, 0, 0, nullptr, nullptr, false, L"0.00"},
      // Any other unit is decimal.
      {66.5, static_cast<F::LUnits>(0), 2, 0, 0, nullptr, nullptr, false, L"66.50"},
      {66.5, static_cast<F::LUnits>(9), 2, 0, 0, nullptr, nullptr, false, L"66.50"},
  };
  expectLengths(cases);
}

TEST_F(UnitsFormatterTest, DecimalKeepsSixteenSignificantDigits) {
  // The integer digits use up the budget first. 123456789012345.678 has 15 of them, so one of the
  // four requested decimals remains; 1e15 has 16 and gets none; 1e16 would need 17 and changes to
  // scientific form with the requested two decimals. Rounding first lowers the limit by one digit,
  // as the two rows of 0.1234567890123456789 show. A negative precision counts as 0.
  const LengthCase cases[] = {
      {123456789012345.678, F::kDecimal, 4, 0, 0, nullptr, nullptr, false, L"123456789012345.7"},
      {9e14, F::kDecimal, 3, 0, 0, nullptr, nullptr, false, L"900000000000000.0"},
      // An exact power of ten counts all its digits.
      {1e15, F::kDecimal, 3, 0, 0, nullptr, nullptr, false, L"1000000000000000"},
      {1000, F::kDecimal, 2, 0, 0, nullptr, nullptr, false, L"1000.00"},
      {9999999999999998.0, F::kDecimal, 2, 0, 0, nullptr, nullptr, false, L"9999999999999998"},
      {1e16, F::kDecimal, 2, 0, 0, nullptr, nullptr, false, L"1.00E+16"},
      {-1e16, F::kDecimal, 2, 0, 0, nullptr, nullptr, false, L"-1.00E+16"},
      {0, F::kDecimal, 20, 0, 0, nullptr, nullptr, false, L"0.000000000000000"},
      {0.1234567890123456789, F::kDecimal, 20, 0, 0, nullptr, nullptr, false, L"0.1234567890123457"},
      {0.1234567890123456789, F::kDecimal, 20, 0, 0, nullptr, nullptr, true, L"0.123456789012346"},
      {2.5, F::kDecimal, 0, 0, 0, nullptr, nullptr, false, L"2"},
      {2.5, F::kDecimal, 0, 0, 0, nullptr, nullptr, true, L"3"},
      {12.5, F::kDecimal, -3, 0, 0, nullptr, nullptr, false, L"12"},
      // A huge precision stays within the significant digits.
      {0.5, F::kDecimal, 1000000, 0, 0, nullptr, nullptr, false, L"0.5000000000000000"},
  };
  expectLengths(cases);
}

TEST_F(UnitsFormatterTest, Scientific) {
  // The precision is held between 0 and 15: 40 yields 15 decimals, and -1 yields none, so the
  // mantissa 6.65 rounds to 7.
  const LengthCase cases[] = {
      {-66.5, F::kScientific, 4, 0, 0, nullptr, nullptr, false, L"-6.6500E+01"},
      {66.5, F::kScientific, 40, 0, 0, nullptr, nullptr, false, L"6.650000000000000E+01"},
      {0, F::kScientific, 2, 0, 0, nullptr, nullptr, false, L"0.00E+00"},
      {66.5, F::kScientific, -1, 0, 0, nullptr, nullptr, false, L"7E+01"},
  };
  expectLengths(cases);
}

TEST_F(UnitsFormatterTest, Engineering) {
  // Feet have to fit a signed 32-bit integer. 25769803775 is 2147483647 * 12 + 11 and still
  // splits; one inch more makes 2147483648 feet, and the value falls back to scientific form. In
  // the row of 11.996 the inches round to 12.00 and must become 1', not 12.00".
  const LengthCase cases[] = {
      {-66.5, F::kEngineering, 2, 0, 0, nullptr, nullptr, false, L"-5'-6.50\""},
      {-6.5, F::kEngineering, 2, 0, 0, nullptr, nullptr, false, L"-6.50\""},
      {-0.001, F::kEngineering, 2, 0, 0, nullptr, nullptr, false, L"0.00\""},
      {66.5, F::kEngineering, 2, 0, 1, nullptr, nullptr, false, L"5'6.50\""},
      {60, F::kEngineering, 2, 1, 0, nullptr, nullptr, false, L"5'-0.00\""},
      {66.5, F::kEngineering, 2, 8, 0, nullptr, nullptr, false, L"5'-6.5\""},
      {66.5, F::kEngineering, 2, 0, 0, L",", nullptr, false, L"5'-6,50\""},
      // Rounding first carries into the feet.
      {11.996, F::kEngineering, 2, 0, 0, nullptr, nullptr, false, L"1'"},
      {25769803775.0, F::kEngineering, 2, 0, 0, nullptr, nullptr, false, L"2147483647'-11.00\""},
      {25769803776.0, F::kEngineering, 2, 0, 0, nullptr, nullptr, false, L"2.58E+10"},
      {66.5, F::kEngineering, 400, 0, 0, nullptr, nullptr, false, L"5'-6.500000000000000\""},
  };
  expectLengths(cases);
}

TEST_F(UnitsFormatterTest, Architectural) {
  // Rounding to the fraction comes before the split into feet. 66.53125 is 66 17/32; in sixteenths
  // the fraction is 8.5, which goes up to 9/16. 11.99999 * 16 is 191.99984, rounds to 192
  // sixteenths, which is 12 inches, and so shows as 1'-0".
  const LengthCase cases[] = {
      {-66.5, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false, L"-5'-6 1/2\""},
      {-0.5, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false, L"-1/2\""},
      {-0.001, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false, L"0\""},
      {0, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false, L"0\""},
      {6, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false, L"6\""},
      {0.5, F::kArchitectural, 4, 1, 0, nullptr, nullptr, false, L"0'-0 1/2\""},
      {66.53125, F::kArchitectural, 5, 0, 0, nullptr, nullptr, false, L"5'-6 17/32\""},
      {66.53125, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false, L"5'-6 9/16\""},
      // Precision 0 rounds to whole inches, and 12 of them make a foot.
      {66.5, F::kArchitectural, 0, 0, 0, nullptr, nullptr, false, L"5'-7\""},
      {23.97, F::kArchitectural, 0, 0, 0, nullptr, nullptr, false, L"2'"},
      {11.99999, F::kArchitectural, 4, 1, 0, nullptr, nullptr, false, L"1'-0\""},
      {25769803775.0, F::kArchitectural, 0, 0, 0, nullptr, nullptr, false, L"2147483647'-11\""},
      {25769803776.0, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false, L"2.5770E+10"},
      // Denominators stay integers however large the precision.
      {66.5, F::kArchitectural, 1000, 0, 0, nullptr, nullptr, false, L"5'-6 1/2\""},
  };
  expectLengths(cases);
}

TEST_F(UnitsFormatterTest, Fractional) {
  // Fractions are reduced, so 12/16 shows as 3/4. The whole part has the 32-bit limit too:
  // 2147483648 goes scientific. Precision 64 is cut to a denominator of 536870912, which is 2 to
  // the 29th; 0.1 times that is 53687091.2, hence the numerator.
  const LengthCase cases[] = {
      {-12.5, F::kFractional, 4, 0, 0, nullptr, nullptr, false, L"-12 1/2"},
      {-0.5, F::kFractional, 4, 0, 0, nullptr, nullptr, false, L"-1/2"},
      {-0.01, F::kFractional, 4, 0, 0, nullptr, nullptr, false, L"0"},
      {0.75, F::kFractional, 4, 0, 0, nullptr, nullptr, false, L"3/4"},
      {0.0625, F::kFractional, 4, 0, 0, nullptr, nullptr, false, L"1/16"},
      {3, F::kFractional, 4, 0, 0, nullptr, nullptr, false, L"3"},
      {12.5, F::kFractional, 0, 0, 0, nullptr, nullptr, false, L"13"},
      {2147483647.0, F::kFractional, 0, 0, 0, nullptr, nullptr, false, L"2147483647"},
      {2147483648.0, F::kFractional, 0, 0, 0, nullptr, nullptr, false, L"2E+09"},
      {0.1, F::kFractional, 64, 0, 0, nullptr, nullptr, false, L"53687091/536870912"},
  };
  expectLengths(cases);
}

TEST_F(UnitsFormatterTest, NonFiniteLengthsGoScientific) {
  // Runs over the five length unit codes. Neither a NaN nor an infinity can be split into feet or
  // fractions, so each form has to divert them before converting to an integer.
  for (int units = 1; units <= 5; ++units) {
    const auto u = static_cast<F::LUnits>(units);
    EXPECT_EQ(str(F::formatL(kNaN, u, 2, 0, 0, nullptr, nullptr, false)), L"NAN") << units;
    EXPECT_EQ(str(F::formatL(kInf, u, 2, 0, 0, nullptr, nullptr, false)), L"INF") << units;
    // Asks for rounding first, unlike the rows around it: the rounding must hand an infinity on
    // unchanged.
    EXPECT_EQ(str(F::formatL(-kInf, u, 2, 0, 0, nullptr, nullptr, true)), L"-INF") << units;
    // Finite, but beyond the 16 digits of the decimal form and the 32-bit range of the others.
    EXPECT_EQ(str(F::formatL(1e300, u, 2, 0, 0, nullptr, nullptr, false)), L"1.00E+300") << units;
  }
}

TEST_F(UnitsFormatterTest, FeetInchesProcessingReadsZeroSuppressionAnew) {
  using H = UnitsProcessingHelper;
  EXPECT_EQ(H::getFeetInchesProcessing(), H::kDefaultProcessing);
  // From here code 0 keeps zero feet and zero inches, 1 drops zero feet and 2 drops zero inches.
  // By default code 0 drops both, so the same rows would give other texts: 6.5 would show as 6.50"
  // and not 0'-6.50".
  H::setFeetInchesProcessing(H::kFeetInchesProcessing);
  EXPECT_EQ(H::getFeetInchesProcessing(), H::kFeetInchesProcessing);
  const LengthCase cases[] = {
      {6.5, F::kEngineering, 2, 0, 0, nullptr, nullptr, false, L"0'-6.50\""},
      {6.5, F::kEngineering, 2, 1, 0, nullptr, nullptr, false, L"6.50\""},
      {60, F::kEngineering, 2, 0, 0, nullptr, nullptr, false, L"5'-0.00\""},
      {60, F::kEngineering, 2, 2, 0, nullptr, nullptr, false, L"5'"},
      {0.5, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false, L"0'-0 1/2\""},
      {0.5, F::kArchitectural, 4, 1, 0, nullptr, nullptr, false, L"1/2\""},
      {60, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false, L"5'-0\""},
      {60, F::kArchitectural, 4, 2, 0, nullptr, nullptr, false, L"5'"},
  };
  expectLengths(cases);

  // Only 1 switches it on.
  H::setFeetInchesProcessing(static_cast<H::FeetInchesProcessing>(7));
  EXPECT_EQ(H::getFeetInchesProcessing(), H::kDefaultProcessing);
  EXPECT_EQ(str(F::formatL(60, F::kArchitectural, 4, 2, 0, nullptr, nullptr, false)), L"5'");
  // This line tells the two states apart: with the switch on, code 0 would give 5'-0", while code
  // 2 above gives 5' either way.
  EXPECT_EQ(str(F::formatL(60, F::kArchitectural, 4, 0, 0, nullptr, nullptr, false)), L"5'");
}

TEST_F(UnitsFormatterTest, Areas) {
  struct Case {
    double value;
    F::LUnits units;
    int precision;
    const wchar_t* decimalSeparator;
    const wchar_t* thousandsSeparator;
    const wchar_t* text;
  };
  // The feet-and-inches units show square inches and then square feet, the value divided by 144:
  // 288 / 144 is 2. Other units go the way of lengths, so 1234.5 in halves is 1234 1/2. There is
  // no parameter for rounding first; the last row gives the 15 decimals that formatL gives when
  // asked for it.
  const Case cases[] = {
      {288, F::kArchitectural, 2, nullptr, nullptr, L"288.00 sq. in. (2.00 sq. ft.)"},
      // The square feet forms ignore the separators.
      {1440, F::kEngineering, 1, L",", L".", L"1440.0 sq. in. (10.0 sq. ft.)"},
      {-288, F::kArchitectural, 0, nullptr, nullptr, L"-288 sq. in. (-2 sq. ft.)"},
      {1234.5, F::kDecimal, 1, nullptr, L",", L"1,234.5"},
      {1234.5, F::kFractional, 1, nullptr, nullptr, L"1234 1/2"},
      {66.5, F::kScientific, 2, nullptr, nullptr, L"6.65E+01"},
      // Rounded first.
      {0.1234567890123456789, F::kDecimal, 20, nullptr, nullptr, L"0.123456789012346"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(str(F::formatArea(c.value, c.units, c.precision, 0, 0, c.decimalSeparator, c.thousandsSeparator)), c.text)
        << c.value;
}

// The angular counterpart of LengthCase, in the parameter order of formatA, which takes no
// thousands separator. The zero suppression codes differ from those of lengths: here 1 drops the
// leading zero and 2 the trailing zeros.
struct AngleCase {
  double radians;
  F::AUnits units;
  int precision;
  int zeroSuppress;
  int unitMode;
  const wchar_t* decimalSeparator;
  const wchar_t* text;
};

void expectAngles(const AngleCase* begin, const AngleCase* end) {
  for (const AngleCase* c = begin; c != end; ++c) {
    // The message below converts the angle back to degrees, the form in which most rows state it.
    EXPECT_EQ(str(F::formatA(c->radians, c->units, c->precision, c->zeroSuppress, c->unitMode, c->decimalSeparator)),
              c->text)
        << "angle " << c->radians * 180 / kPi << " units " << c->units << " precision " << c->precision;
  }
}

template <size_t N>
void expectAngles(const AngleCase (&cases)[N]) {
  expectAngles(cases, cases + N);
}

TEST_F(UnitsFormatterTest, AngleEdgeCases) {
  // In kDegMinSec the precision selects the parts shown: 0 stops at degrees, 2 at minutes, 4 at
  // seconds. Negative angles are brought into one turn, so -90 shows as 270. Surveyor's angles are
  // measured from north or south: 120 is 120 - 90 = 30 west of north, and 200 is 270 - 200 = 70
  // west of south.
  const AngleCase cases[] = {
      {kPi / 4, F::kDegrees, 2, 0, 0, nullptr, L"45.00"},
      {kPi / 4, F::kDegrees, 2, 2, 0, nullptr, L"45"},
      {kPi / 4, F::kDegMinSec, 4, 0, 0, nullptr, L"45d0'0\""},
      {kPi / 4, F::kDegMinSec, 0, 0, 0, nullptr, L"45d"},
      {kPi / 4, F::kDegMinSec, 2, 0, 0, nullptr, L"45d0'"},
      {kPi / 2, F::kGrads, 0, 0, 0, nullptr, L"100g"},
      {-kPi / 2, F::kDegrees, 0, 0, 0, nullptr, L"270"},
      {degrees(45), F::kSurveyors, 4, 0, 0, nullptr, L"N 45d0'0\" E"},
      {degrees(120), F::kSurveyors, 4, 0, 0, nullptr, L"N 30d0'0\" W"},
      {degrees(200), F::kSurveyors, 4, 0, 0, nullptr, L"S 70d0'0\" W"},
      {degrees(300), F::kSurveyors, 4, 0, 0, nullptr, L"S 30d0'0\" E"},
      {0, F::kSurveyors, 4, 0, 0, nullptr, L"E"},
      {0, F::kSurveyors, 0, 0, 0, nullptr, L"N 90d E"},
  };
  expectAngles(cases);
}

TEST_F(UnitsFormatterTest, DecimalAngles) {
  // Whole turns are removed first: 5 * pi / 2 is 450 degrees and shows 90, and -7 * pi / 4 is -315
  // and shows 45.0. A full turn is 400 grads, so 359 degrees give 398.9g. An unknown unit code
  // falls back to decimal degrees.
  const AngleCase cases[] = {
      {kPi / 4, F::kGrads, 2, 0, 0, nullptr, L"50.00g"},
      {kPi / 4, F::kRadians, 4, 0, 0, nullptr, L"0.7854r"},
      {kPi / 4, F::kDegrees, 2, 0, 0, L",", L"45,00"},
      {5 * kPi / 2, F::kDegrees, 0, 0, 0, nullptr, L"90"},
      {-7 * kPi / 4, F::kDegrees, 1, 0, 0, nullptr, L"45.0"},
      // Angular codes 1 to 3 suppress the leading zero, the trailing zeros or both.
      {degrees(0.5), F::kDegrees, 2, 1, 0, nullptr, L".50"},
      {degrees(0.5), F::kDegrees, 2, 2, 0, nullptr, L"0.5"},
      {degrees(0.5), F::kDegrees, 2, 3, 0, nullptr, L".5"},
      {degrees(0.5), F::kDegrees, 2, 4, 0, nullptr, L".50"},
      {0, F::kDegrees, 2, 0, 0, nullptr, L"0.00"},
      // Well over a thousand grads still go without grouping.
      {degrees(359), F::kGrads, 1, 0, 0, nullptr, L"398.9g"},
      {kPi / 4, static_cast<F::AUnits>(7), 1, 0, 0, nullptr, L"45.0"},
      {kPi / 4, F::kDegrees, 100, 0, 0, nullptr, L"45.00000000000000"},
  };
  expectAngles(cases);
}

TEST_F(UnitsFormatterTest, DegreesMinutesSeconds) {
  // 10.5125 degrees leave 0.5125 * 60 = 30.75 minutes, and 0.75 * 60 = 45 seconds. Precision 3
  // shows the same as 4; above 4 the excess counts decimals of the seconds. Rounding carries
  // upward, yet is not wrapped again: 359.9999 to minutes gives 360d0' and not 0d0'.
  const AngleCase cases[] = {
      {degrees(10.5125), F::kDegMinSec, 4, 0, 0, nullptr, L"10d30'45\""},
      {degrees(10.5125), F::kDegMinSec, 3, 0, 0, nullptr, L"10d30'45\""},
      {degrees(10.5125), F::kDegMinSec, 5, 0, 0, nullptr, L"10d30'45.0\""},
      {degrees(45.5), F::kDegMinSec, 2, 0, 0, nullptr, L"45d30'"},
      {degrees(45.5), F::kDegMinSec, 1, 0, 0, nullptr, L"45d30'"},
      {degrees(45.6), F::kDegMinSec, 0, 0, 0, nullptr, L"46d"},
      {degrees(359.9999), F::kDegMinSec, 2, 0, 0, nullptr, L"360d0'"},
      // Precision above 18 counts as 18.
      {kPi / 4, F::kDegMinSec, 30, 0, 0, nullptr, L"45d0'0.00000000000000\""},
  };
  expectAngles(cases);
}

TEST_F(UnitsFormatterTest, SurveyorsUnits) {
  // A direction on an axis shrinks to one letter when minutes or seconds are shown, but at
  // precision 0 it keeps the full form, as N 0d E for 90. The test for an axis sees the rounded
  // angle, so 359.9999 to minutes is E. 10.5125 is 79.4875 from north, which is 79d29'15".
  const AngleCase cases[] = {
      {degrees(45), F::kSurveyors, 4, 0, 1, nullptr, L"N45d0'0\"E"},
      {degrees(45), F::kSurveyors, 0, 0, 0, nullptr, L"N 45d E"},
      {degrees(120.5), F::kSurveyors, 2, 0, 0, nullptr, L"N 30d30' W"},
      {degrees(90), F::kSurveyors, 4, 0, 0, nullptr, L"N"},
      {degrees(90), F::kSurveyors, 0, 0, 0, nullptr, L"N 0d E"},
      {degrees(180), F::kSurveyors, 4, 0, 0, nullptr, L"W"},
      {degrees(180), F::kSurveyors, 0, 0, 0, nullptr, L"S 90d W"},
      {degrees(270), F::kSurveyors, 4, 0, 0, nullptr, L"S"},
      {degrees(270), F::kSurveyors, 0, 0, 0, nullptr, L"S 0d E"},
      {degrees(359.9999), F::kSurveyors, 2, 0, 0, nullptr, L"E"},
      {degrees(10.5125), F::kSurveyors, 4, 0, 0, nullptr, L"N 79d29'15\" E"},
  };
  expectAngles(cases);
}

TEST_F(UnitsFormatterTest, NonFiniteAnglesShowNaN) {
  // An infinite angle has no position within a turn, so it shows NaN like a NaN does. The spelling
  // differs from the NAN of lengths.
  for (int units = 0; units <= 4; ++units) {
    const auto u = static_cast<F::AUnits>(units);
    EXPECT_EQ(str(F::formatA(kNaN, u, 2, 0, 0, nullptr)), L"NaN") << units;
    EXPECT_EQ(str(F::formatA(kInf, u, 2, 0, 0, nullptr)), L"NaN") << units;
    EXPECT_EQ(str(F::_formatA(kNaN, u, 2, 0, 0, nullptr)), L"NaN") << units;
  }
  // At this size a double has no fractional part left once divided into turns, so the angle comes
  // out as 0.
  EXPECT_EQ(str(F::formatA(1e300, F::kDegrees, 1, 0, 0, nullptr)), L"0.0");
}

TEST_F(UnitsFormatterTest, FormatATakesTheFractionOfATurn) {
  // The unit here is a whole turn, not a radian: 0.125 * 360 is 45, 0.25 * 400 is 100 grads and
  // 0.5 * 360 is 180.
  EXPECT_EQ(str(F::_formatA(0.125, F::kDegrees, 2, 0, 0, nullptr)), L"45.00");
  EXPECT_EQ(str(F::_formatA(0.25, F::kGrads, 0, 0, 0, nullptr)), L"100g");
  EXPECT_EQ(str(F::_formatA(0.5, F::kDegMinSec, 4, 0, 0, nullptr)), L"180d0'0\"");
}

// --- class registry

void registerFormatterClasses() {
  // Registers from the root of the chain downwards, so that a parent exists before its child. The
  // null checks let each class test call this in whatever order the tests run, without registering
  // a class twice.
  if (QVUnitsFormatter::desc() == nullptr)
    QVUnitsFormatter::rxInit();
  if (QVDbBaseUnitsFormatter::desc() == nullptr)
    QVDbBaseUnitsFormatter::rxInit();
  if (QVDbUnitsFormatter::desc() == nullptr)
    QVDbUnitsFormatter::rxInit();
  if (QVDbUnitsFormatterImpl::desc() == nullptr)
    QVDbUnitsFormatterImpl::rxInit();
}

TEST(UnitsFormatterClasses, RegisteredUnderTheirNamesInAChain) {
  registerFormatterClasses();
  struct Case {
    QVRxClass* cls;
    const wchar_t* name;
    QVRxClass* parent;
  };
  // Filled after registration, since the desc() calls would otherwise put null pointers into the
  // table.
  const Case cases[] = {
      {QVUnitsFormatter::desc(), L"QVUnitsFormatter", nullptr},
      {QVDbBaseUnitsFormatter::desc(), L"QVDbBaseUnitsFormatter", QVUnitsFormatter::desc()},
      {QVDbUnitsFormatter::desc(), L"QVDbUnitsFormatter", QVDbBaseUnitsFormatter::desc()},
      {QVDbUnitsFormatterImpl::desc(), L"QVDbUnitsFormatterImpl", QVDbUnitsFormatter::desc()},
  };
  for (const auto& c : cases) {
    // Fatal, because the checks below dereference the class.
    ASSERT_NE(c.cls, nullptr) << std::wstring(c.name);
    EXPECT_EQ(str(c.cls->name()), c.name);
    EXPECT_EQ(c.cls->myParent(), c.parent) << std::wstring(c.name);
    EXPECT_TRUE(c.cls->dxfName().isEmpty());
    EXPECT_EQ(getDwgType(c.cls), 0);
    EXPECT_TRUE(c.cls->isKindOf(QVUnitsFormatter::desc()));
  }
}

TEST(UnitsFormatterClasses, ConcreteClassesCreateTheAbstractOnesThrow) {
  registerFormatterClasses();
  // create() returns a raw pointer that the caller owns, hence the unique_ptr.
  std::unique_ptr<QVRxObject> base(QVDbBaseUnitsFormatter::desc()->create());
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->isA(), QVDbBaseUnitsFormatter::desc());
  EXPECT_EQ(base->queryX(QVDbBaseUnitsFormatter::desc()), base.get());
  // A base object is not found under a class derived from its own.
  EXPECT_EQ(base->queryX(QVDbUnitsFormatter::desc()), nullptr);

  std::unique_ptr<QVRxObject> impl(QVDbUnitsFormatterImpl::desc()->create());
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->isA(), QVDbUnitsFormatterImpl::desc());
  EXPECT_TRUE(impl->isKindOf(QVDbBaseUnitsFormatter::desc()));
  // Found up the chain: the object itself for an ancestor's own class.
  EXPECT_EQ(impl->queryX(QVUnitsFormatter::desc()), impl.get());

  struct Case {
    QVRxClass* cls;
    const char* text;
  };
  const Case abstract[] = {
      {QVUnitsFormatter::desc(), "QVUnitsFormatter::pseudoConstructor should be never called!"},
      {QVDbUnitsFormatter::desc(), "QVDbUnitsFormatter::pseudoConstructor should be never called!"},
  };
  for (const auto& c : abstract) {
    try {
      c.cls->create();
      // Reached when create() returns instead of throwing; without it the loop would pass
      // silently.
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

TEST(UnitsFormatterClasses, UninitRemovesTheClass) {
  registerFormatterClasses();
  QVDbUnitsFormatterImpl::rxUninit();
  EXPECT_EQ(QVDbUnitsFormatterImpl::desc(), nullptr);
  // Made while its class is unregistered. The lookup starts from the object's own class, so even
  // the still registered root is not found.
  QVDbUnitsFormatterImpl formatter;
  EXPECT_EQ(formatter.queryX(QVUnitsFormatter::desc()), nullptr);
  // Puts the class back, so the registry is left as this test found it.
  QVDbUnitsFormatterImpl::rxInit();
  EXPECT_NE(QVDbUnitsFormatterImpl::desc(), nullptr);
}

}  // namespace
