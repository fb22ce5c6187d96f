/*
 * Turns lengths, areas and angles into text in the chosen unit style. formatL writes the sign and
 * passes the magnitude to one helper per style, which rounds it, splits it into feet, inches or
 * fractions and drops the sign again if the text shows zero. formatA reduces radians to a part of
 * a full turn, and _formatA scales that to degrees, grads or radians or builds the minutes and
 * bearing forms. Rounding comes before splitting throughout, so a part that rounds up carries into
 * the next larger one. The last part registers the class with the runtime class system.
 */
#include <QV/Db/UnitsFormatter.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/FltCvt.h>
#include <QV/Db/UnitsProcessingHelper.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <stdexcept>
#include <string>

namespace {

using QVDB::String;

const double kPi = 3.14159265358979323846;
const wchar_t kInchMark = L'"';

// Above these the feet-and-inches and fraction texts fall back to scientific.
const double kMaxDecimal = 9999999999999998.0;
const double kMaxEngineering = 25769803775.0;
// Equals 12 times 2^31, so lengths below it have fewer than 2^31 whole feet.
const double kMaxArchitectural = 25769803776.0;
const double kMaxFractional = 2147483647.0;

// Fraction denominators are 2^precision and are shown as integers.
const int kMaxFractionBits = 30;

// At and above 2^52 a double has no fraction digits left to round.
const double kNoFraction = 4503599627370496.0;

// x rounded to a multiple of 1 / scale, halves up; x itself where the scaled
// value has no fraction left or leaves the range of doubles.
double roundScaled(double x, double scale) {
  // For example 2.40625 with scale 16 gives 38.5, which becomes 39 and returns 2.4375.
  const double scaled = x * scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kNoFraction)
    return x;
  return std::floor(scaled + 0.5) / scale;
}

// Half of the last shown digit, 0.005 for two decimals. Anything smaller prints as zeros, which is
// how callers decide to drop a minus sign.
double halfUnit(int decimals) { return 0.5 * std::pow(10.0, -decimals); }

// The text of a whole number, also beyond the range of the integer types.
String wholeText(double whole) {
  // The bound lies below 2^63, so the cast to a 64-bit long cannot overflow.
  if (std::fabs(whole) < 9.0e18)
    return String::to_string(static_cast<long>(whole));
  return QVDoubleToWStr(whole, 'f', 0, 0);
}

String fractionText(long numerator, long denominator) {
  return String::to_string(numerator) + L"/" + String::to_string(denominator);
}

// Decimals for `precision` within 16 significant digits of v (finite).
int limitedDecimals(double v, int precision) {
  precision = std::max(precision, 0);
  v = std::fabs(v);
  // Also keeps zero away from log10, which would return minus infinity.
  if (v <= 1e-16)
    return std::min(precision, 15);
  const double lg = std::log10(v);
  long long digits = static_cast<long long>(std::ceil(lg));
  // An exact power of ten has one digit more than its logarithm: 1000 gives 3 but takes 4 digits.
  if (std::fabs(lg - std::round(lg)) <= 1e-16)
    ++digits;
  if (digits > 16)
    return 0;
  if (digits + precision < 17)
    return precision;
  // For 123456.789 and precision 12 there are 6 integer digits; 6 + 12 exceeds 16, so 10 decimals
  // remain.
  return static_cast<int>(16 - digits);
}

bool isDefaultSeparator(const wchar_t* separator) { return separator == nullptr || std::wcscmp(separator, L".") == 0; }

// The decimal text of x with d decimals, zero suppression (bits 4 and 8),
// decimal separator and thousands grouping.
String decimalText(double x, int decimals, int zeroSuppress, const wchar_t* decimalSeparator,
                   const wchar_t* thousandsSeparator) {
  const double magnitude = std::fabs(x);
  String text = QVDoubleToWStr(magnitude, 'f', decimals, 0);
  // Without the test on decimals, a whole number such as 100 would lose its own zeros. With it,
  // 2.500 becomes 2.5 and 3.00 becomes 3.
  if (decimals > 0 && (zeroSuppress & 8)) {
    unsigned long length = text.length();
    while (length > 0 && text[length - 1] == L'0')
      --length;
    if (length > 0 && text[length - 1] == L'.')
      --length;
    text.erase(length);
  }
  // Cuts 0.5 to .5. The length test keeps a lone 0, and the digit test keeps a value such as 0.999
  // that was rounded up to 1.00.
  if (magnitude < 1 && (zeroSuppress & 4) && text.length() >= 2 && text[0] == L'0')
    text.erase(0, 1);

  const unsigned long point = text.find(L'.');
  // Counted before the decimal separator is replaced, because the new one need not be a point that
  // could be found again.
  const long integerDigits = static_cast<long>(point == String::npos ? text.length() : point);
  if (!isDefaultSeparator(decimalSeparator))
    text.replace(L".", decimalSeparator);
  // Equal separators would make the number ambiguous, so grouping is then left out. For 1234567.5
  // the insert positions are 4 and then 1, which gives 1,234,567.5 with a comma.
  if (magnitude >= 1000 && thousandsSeparator != nullptr &&
      (decimalSeparator == nullptr || std::wcscmp(decimalSeparator, thousandsSeparator) != 0)) {
    // From the right, so that the positions to the left stay valid.
    for (long pos = integerDigits - 3; pos > 0; pos -= 3)
      text.insert(static_cast<unsigned long>(pos), String(thousandsSeparator));
  }
  if (x < 0)
    text.insert(0, String(L"-"));
  return text;
}

String scientificText(double v, int precision) { return QVDoubleToWStr(v, 'E', std::min(precision, 15), 0); }

// Under kFeetInchesProcessing bit 1 hides zero feet and bit 2 hides zero inches. Otherwise the low
// two bits form a code: 0 hides both, 1 shows both, 2 shows feet alone and 3 shows inches alone.
// zeroInchesShown follows the same table.
bool zeroFeetShown(int zeroSuppress) {
  if (UnitsProcessingHelper::getFeetInchesProcessing() == UnitsProcessingHelper::kFeetInchesProcessing)
    return (zeroSuppress & 1) == 0;
  return (zeroSuppress & 3) == 1 || (zeroSuppress & 3) == 2;
}

bool zeroInchesShown(int zeroSuppress) {
  if (UnitsProcessingHelper::getFeetInchesProcessing() == UnitsProcessingHelper::kFeetInchesProcessing)
    return (zeroSuppress & 2) == 0;
  return (zeroSuppress & 1) != 0;
}

// A fraction k / D (D a power of two) in lowest terms.
void reduce(long& numerator, long& denominator) {
  while (numerator != 0 && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
}

// Removes the first character of the text, which must be the minus sign. It also works after more
// text has been added behind the sign.
void dropSign(String& text, bool negative) {
  if (negative)
    text.erase(0, 1);
}

// The formats below get the magnitude v and write after a "-" already in
// `out` for a negative value, which they drop where the text shows zero.

void decimalLength(String& out, bool negative, double v, int precision, int zeroSuppress,
                   const wchar_t* decimalSeparator, const wchar_t* thousandsSeparator, bool roundFirst) {
  if (v > kMaxDecimal) {
    out += scientificText(v, precision);
    return;
  }
  int decimals = limitedDecimals(v, precision);
  if (roundFirst) {
    decimals = std::min(decimals, 15);
    // Rounds halves up before the text conversion, so that the conversion does not decide them by
    // its own rule.
    v = roundScaled(v, std::pow(10.0, decimals));
  }
  // Turns -0.004 with two decimals into 0.00 and not -0.00.
  if (v < halfUnit(decimals))
    dropSign(out, negative);
  out += decimalText(v, decimals, zeroSuppress, decimalSeparator, thousandsSeparator);
}

void engineeringLength(String& out, bool negative, double v, int precision, int zeroSuppress, int unitMode,
                       const wchar_t* decimalSeparator, const wchar_t* thousandsSeparator) {
  if (v > kMaxEngineering) {
    out += scientificText(v, precision);
    return;
  }
  // Rounding the whole length first lets inches carry into feet: 23.996 with precision 2 becomes
  // 24, hence 2 feet and 0 inches, not 1 foot and 12.00 inches.
  v = roundScaled(v, std::pow(10.0, precision));
  const double feet = std::trunc(v / 12);
  const double inches = v - 12 * feet;
  const int decimals = limitedDecimals(inches, precision);
  const bool inchesZero = inches < halfUnit(decimals);

  const bool feetWritten = feet > 0 || zeroFeetShown(zeroSuppress);
  if (feet == 0 && inchesZero)
    dropSign(out, negative);
  if (feetWritten) {
    out += wholeText(feet);
    out += L'\'';
    // Ends after the feet, as in 2', when the inches are zero and suppressed. If the feet were not
    // written, the inches follow in any case, so the text is never empty.
    if (inchesZero && !zeroInchesShown(zeroSuppress))
      return;
    if (unitMode == 0)
      out += L'-';
  }
  const String inchText = decimalText(inches, decimals, zeroSuppress, decimalSeparator, thousandsSeparator);
  out += inchText;
  if (!inchText.isEmpty())
    out += kInchMark;
}

// Writes feet, whole inches and a reduced fraction with denominator 2^precision. With precision 4,
// 30.5 is 2 feet, 6 inches and 8/16, shown as 2'-6 1/2" in unit mode 0 and as 2'6-1/2" in the
// others.
void architecturalLength(String& out, bool negative, double v, int precision, int zeroSuppress, int unitMode) {
  const int bits = std::min(precision, kMaxFractionBits);
  long denominator = 1L << bits;
  if (v > kMaxArchitectural - 1.0 / static_cast<double>(denominator)) {
    out += scientificText(v, precision);
    return;
  }
  double rounded = v;
  if (precision >= 1 && precision <= 8)
    rounded = roundScaled(v, std::pow(12.0, precision));
  else if (precision > 8)
    rounded = v + 0.5 * std::pow(12.0, -precision);
  // The feet come from the slightly rounded value, so a length just short of a full foot counts as
  // that foot. The inches come from the original value, and the tiny negative rest then rounds to
  // 0.
  const double wholeFeet = std::trunc(rounded / 12);
  const double inches = roundScaled(v - 12 * wholeFeet, static_cast<double>(denominator));
  double wholeInches = std::trunc(inches);
  long numerator = std::lround((inches - wholeInches) * static_cast<double>(denominator));
  reduce(numerator, denominator);
  double feet = wholeFeet;
  // Carries inches that the fraction rounding pushed to 12: 23.97 with precision 4 gives 1 foot
  // and 11.97 inches, which round to 12 and become 2 feet exactly.
  if (wholeInches == 12) {
    wholeInches = 0;
    feet += 1;
  }

  const bool feetWritten = zeroFeetShown(zeroSuppress) || feet > 0;
  if (feetWritten) {
    out += wholeText(feet);
    out += L'\'';
  }
  if (numerator != 0 || wholeInches != 0) {
    if (feetWritten && unitMode == 0)
      out += L'-';
    // Half an inch without feet is written as 1/2". After written feet the zero stays, as in 2'-0
    // 1/2".
    if (wholeInches == 0 && !feetWritten) {
      out += fractionText(numerator, denominator);
    } else {
      out += wholeText(wholeInches);
      if (numerator != 0) {
        out += unitMode == 0 ? L' ' : L'-';
        out += fractionText(numerator, denominator);
      }
    }
    out += kInchMark;
    return;
  }
  if (negative && feet == 0)
    dropSign(out, negative);
  // With both parts suppressed the text would be empty, so zero inches are written whenever no
  // feet were.
  if (zeroInchesShown(zeroSuppress) || !feetWritten) {
    if (feetWritten && unitMode == 0)
      out += L'-';
    out += L'0';
    out += kInchMark;
  }
}

// With precision 3, 2.75 becomes 2 and 6/8, reduced to 3/4, and reads 2 3/4 in unit mode 0 or
// 2-3/4 otherwise.
void fractionalLength(String& out, bool negative, double v, int precision, int unitMode) {
  if (v > kMaxFractional) {
    out += scientificText(v, precision);
    return;
  }
  long denominator = 1L << std::min(precision, kMaxFractionBits);
  const double x = roundScaled(v, static_cast<double>(denominator));
  const double whole = std::trunc(x);
  long numerator = std::lround((x - whole) * static_cast<double>(denominator));
  reduce(numerator, denominator);
  // A small negative value that rounds to zero lands here too and loses its sign.
  if (whole == 0 && numerator == 0) {
    dropSign(out, negative);
    out += L'0';
    return;
  }
  if (whole != 0)
    out += wholeText(whole);
  if (numerator != 0) {
    if (whole != 0)
      out += unitMode == 0 ? L' ' : L'-';
    out += fractionText(numerator, denominator);
  }
}

// Degrees and minutes (and seconds from precision 3) of an angle.
String dmsText(double degrees, double minutes, double seconds, int precision) {
  String text = wholeText(degrees) + L"d";
  if (precision >= 1) {
    text += wholeText(minutes);
    text += L'\'';
  }
  if (precision >= 3) {
    // Precisions 3 and 4 both show whole seconds; from 5 on each step adds one decimal, so 6 shows
    // two.
    text += QVDoubleToWStr(seconds, 'f', std::max(precision, 4) - 4, 0);
    text += kInchMark;
  }
  return text;
}

// Steps per degree of the degrees/minutes/seconds forms.
double angleResolution(int precision) {
  static const double kSteps[] = {1, 60, 60, 3600, 3600};
  if (precision <= 4)
    return kSteps[precision];
  return 3600 * std::pow(10.0, precision - 4);
}

// With precision 1 and 30.51 degrees, c is 60 and 1830.6 steps round to 1831, which gives 30
// degrees and 31 minutes.
String degMinSecText(double turn, int precision) {
  const double c = angleResolution(precision);
  const double h = std::floor(turn * 360 * c + 0.5) / c;
  const double degrees = std::trunc(h);
  // The subtraction leaves a small binary error. Without this second rounding, 31 minutes could
  // arrive as 30.999 and be cut to 30.
  const double m = std::floor((h - degrees) * 60 * c + 0.5) / c;
  const double minutes = std::trunc(m);
  return dmsText(degrees, minutes, (m - minutes) * 60, precision);
}

// Splits like degMinSecText, for an angle of up to 90 degrees measured from north or south.
String bearingText(double bearing, int precision, double c) {
  const double b = std::floor(bearing * c + 0.5) / c;
  const double degrees = std::trunc(std::floor(b));
  const double m = std::floor((b - degrees) * 60 * c + 0.5);
  const double minutes = std::trunc(std::floor(m / c));
  return dmsText(degrees, minutes, (m / c - minutes) * 60, precision);
}

// Angles run counterclockwise from east, so 90 is north. 120 degrees lies in the northern half, 30
// degrees past north, and gives N 30d W; 300 gives S 30d E.
String surveyorText(double turn, int precision, int unitMode) {
  const double c = angleResolution(precision);
  const double r = std::floor(turn * 360 * c + 0.5) / c;
  const double tolerance = 0.5 / c;
  // r is a multiple of 1 / c, so half a step absorbs floating-point error without catching a
  // neighbouring value. East is tested at 0 and at 360, since an angle just short of a full turn
  // can round up to it.
  auto near = [&](double direction) { return std::fabs(r - direction) <= tolerance; };
  if (near(0) || near(360))
    return precision > 0 ? L"E" : L"N 90d E";
  if (near(180))
    return precision > 0 ? L"W" : L"S 90d W";
  if (near(90))
    return precision > 0 ? L"N" : L"N 0d E";
  if (near(270))
    return precision > 0 ? L"S" : L"S 0d E";

  const wchar_t* space = unitMode == 0 ? L" " : L"";
  String text;
  if (r < 180) {
    text = String(L"N") + space + bearingText(r < 90 ? 90 - r : r - 90, precision, c) + space;
    text += r < 90 ? L"E" : L"W";
  } else {
    text = String(L"S") + space + bearingText(r < 270 ? 270 - r : r - 270, precision, c) + space;
    text += r < 270 ? L"W" : L"E";
  }
  return text;
}

String decimalAngle(double value, int precision, int zeroSuppress, const wchar_t* decimalSeparator) {
  return decimalText(value, limitedDecimals(value, precision), zeroSuppress, decimalSeparator, nullptr);
}

}  // namespace

QVDB::String QVUnitsFormatter::formatL(double value, LUnits units, int precision, int zeroSuppress, int unitMode,
                                       const wchar_t* decimalSeparator, const wchar_t* thousandsSeparator,
                                       bool roundFirst) {
  precision = std::max(precision, 0);
  // False for NaN and for negative zero, so neither gets a minus sign here.
  const bool negative = value < 0;
  const double v = std::fabs(value);
  String out;
  if (negative)
    out += L'-';
  // Infinite and NaN values must not reach the helpers, which convert parts of the value to
  // integers.
  if (!std::isfinite(v)) {
    out += scientificText(v, precision);
    return out;
  }
  switch (units) {
    case kScientific:
      out += scientificText(v, precision);
      break;
    case kEngineering:
      engineeringLength(out, negative, v, precision, zeroSuppress, unitMode, decimalSeparator, thousandsSeparator);
      break;
    case kArchitectural:
      architecturalLength(out, negative, v, precision, zeroSuppress, unitMode);
      break;
    case kFractional:
      fractionalLength(out, negative, v, precision, unitMode);
      break;
    case kDecimal:
    default:
      decimalLength(out, negative, v, precision, zeroSuppress, decimalSeparator, thousandsSeparator, roundFirst);
      break;
  }
  return out;
}

QVDB::String QVUnitsFormatter::formatArea(double value, LUnits units, int precision, int zeroSuppress, int unitMode,
                                          const wchar_t* decimalSeparator, const wchar_t* thousandsSeparator) {
  if (units == kEngineering || units == kArchitectural) {
    // A square foot has 144 square inches, so 288 reads 288.00 sq. in. (2.00 sq. ft.) with two
    // decimals. Both numbers use the default point and no grouping, whatever separators were
    // passed.
    const String inches = formatL(value, kDecimal, precision, zeroSuppress, unitMode, nullptr, nullptr, true);
    const String feet = formatL(value / 144, kDecimal, precision, zeroSuppress, unitMode, nullptr, nullptr, true);
    return inches + L" sq. in. (" + feet + L" sq. ft.)";
  }
  return formatL(value, units, precision, zeroSuppress, unitMode, decimalSeparator, thousandsSeparator, true);
}

QVDB::String QVUnitsFormatter::formatA(double value, AUnits units, int precision, int zeroSuppress, int unitMode,
                                       const wchar_t* decimalSeparator) {
  const double turns = value / (2 * kPi);
  // Removes whole turns. Truncation keeps the sign, so minus a quarter turn stays at -0.25 and the
  // next step makes it 0.75, or 270 degrees.
  double turn = turns - std::trunc(turns);
  if (turn < 0)
    turn += 1;
  return _formatA(turn, units, precision, zeroSuppress, unitMode, decimalSeparator);
}

QVDB::String QVUnitsFormatter::_formatA(double turn, AUnits units, int precision, int zeroSuppress, int unitMode,
                                        const wchar_t* decimalSeparator) {
  // No angle to show; the conversion's own text ("NaN") says so. An
  // infinite angle reduces to a NaN whose sign means nothing.
  if (!std::isfinite(turn))
    return QVDoubleToWStr(std::fabs(turn), 'f', 0, 0);
  precision = std::max(precision, 0);
  // The angular codes 1 to 3 stand for the decimal bits 4 and 8.
  if (zeroSuppress < 4)
    zeroSuppress *= 4;
  // By now code 1 has become 4 (leading zeros), 2 has become 8 (trailing zeros) and 3 has become
  // 12 (both).
  switch (units) {
    case kDegMinSec:
      return degMinSecText(turn, std::min(precision, 18));
    case kGrads:
      return decimalAngle(turn * 400, precision, zeroSuppress, decimalSeparator) + L"g";
    case kRadians:
      return decimalAngle(turn * 2 * kPi, precision, zeroSuppress, decimalSeparator) + L"r";
    case kSurveyors:
      return surveyorText(turn, std::min(precision, 18), unitMode);
    case kDegrees:
    default:
      return decimalAngle(turn * 360, precision, zeroSuppress, decimalSeparator);
  }
}

namespace {

constexpr wchar_t kClassName[] = L"QVUnitsFormatter";

}  // namespace

// Asks in order for the class itself, an extension attached to it and the base class, so an
// extension wins over the base. Without a class descriptor the answer is null.
QVRxObject* QVUnitsFormatter::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVUnitsFormatter*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVUnitsFormatter::isA() const { return desc(); }

// Looked up by name on each call and not cached, so the result follows rxInit and rxUninit.
QVRxClass* QVUnitsFormatter::desc() { return dwgClassMapDesc(kClassName); }

// Registered as the class's creation function, and it always throws, so no instance can be made
// through the class descriptor.
QVRxObject* QVUnitsFormatter::pseudoConstructor() {
  throw std::runtime_error(std::string("QVUnitsFormatter") + QVDB::BaseMessages::kPseudoConstructorCalled);
}

// The base descriptor is passed in here, so QVRxObject has to be registered first.
void QVUnitsFormatter::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVUnitsFormatter::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVUnitsFormatter::rxInit(void (*)()) { rxInit(); }

void QVUnitsFormatter::rxUninit() { deleteQVRxClass(desc()); }
