/*
 * Turns a dimension's numeric value into its display text. formatDimStr picks a formatter by unit
 * format, and each formatter rounds the value first and derives its text from the rounded number,
 * so carries reach the whole units. formatDimStrWithLimsAndTols sits above that: it splits the
 * post text at its marker, has the passed formatter print the value, limits or deviations, and
 * wraps the results in MText stacking and height codes. Nothing is kept between calls; all results
 * go out through the string passed in.
 */
#include <QV/Db/DimStrFormat.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/FltCvt.h>

#include <algorithm>
#include <cmath>

namespace {

using QVDB::String;

const wchar_t kInchMark = L'"';

// Fraction denominators are 2^precision and are shown as integers.
const int kMaxFractionBits = 30;

// Comparing the fraction avoids floor(x + 0.5), whose addition can itself round up a value just
// under a half. Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
double nearestHalfUp(double x) {
  const double below = std::floor(x);
  return x - below < 0.5 ? below : below + 1;
}

// A multiple of roundoff; a value halfway between two goes to the even one.
double roundTiesToEven(double value, double roundoff) {
  double q = value / roundoff;
  const double below = std::floor(q);
  // A remainder within 1e-10 of half a step counts as a tie, since binary fractions rarely hit the
  // half exactly. With roundoff 1, 2.5 goes to 2 and 3.5 to 4.
  if (std::fabs(roundoff / 2 - std::fmod(value, roundoff)) <= 1e-10)
    q = std::fmod(std::trunc(q), 2) == 0 ? below : below + 1;
  else
    q = q - below > 0.5 ? below + 1 : below;
  return q * roundoff;
}

// The rounding of the decimal and engineering formats: to roundoff, then to
// precision decimals where those are finer.
double roundDecimal(double value, short precision, double roundoff) {
  // A roundoff of zero skips this step, which would otherwise divide by it.
  if (roundoff > 1e-10)
    value = roundTiesToEven(value, roundoff);
  // Steps beyond the range of doubles (extreme precisions) round nothing.
  const double step = std::pow(0.1, precision);
  // Decimals are rounded only where their step is coarser than roundoff; with roundoff 0.25 and
  // two decimals, 1.3 becomes 1.25 and stays there. The 1e-10 lifts values stored just below a
  // half: 1.005 at two decimals gives 1.01, not 1.00. An infinite value fails the last test and is
  // returned unchanged.
  if (step > std::fabs(roundoff) && std::isfinite(step) && std::isfinite((value + 1e-10) / step))
    value = step * nearestHalfUp((value + 1e-10) / step);
  return value;
}

// Unlike roundTiesToEven, a halfway value goes up: 2.5 with roundoff 1 gives 3. A roundoff near
// zero leaves the value alone.
double roundToMultiple(double value, double roundoff) {
  if (std::fabs(roundoff) > 1e-10)
    value = roundoff * nearestHalfUp(value / roundoff);
  return value;
}

// The text of a whole number, also beyond the range of the integer types.
String wholeText(double whole) {
  // Converting a double that does not fit the integer type is undefined, so larger magnitudes, and
  // NaN, are printed as floating point instead.
  if (std::fabs(whole) < 9.0e18)
    return String::to_string(static_cast<long>(whole));
  return QVDoubleToWStr(whole, 'f', 0, 0);
}

// A magnitude rounded to a multiple of 1 / 2^precision: whole part and
// fraction in lowest terms.
struct Fraction {
  double whole;
  // Zero when the value is whole; the denominator is then left unreduced and must not be shown.
  long numerator;
  long denominator;
};

// Rounding comes before the split so that a carry reaches the whole part: 5.97 at precision 4 is
// 95.52 sixteenths, rounds to 96 and gives whole 6, numerator 0. The magnitude must not be
// negative; callers pass fabs and add the sign later.
Fraction fractionOf(double magnitude, short precision) {
  Fraction f;
  // The clamp keeps the shift valid; a negative precision acts as 0 and rounds to whole numbers.
  f.denominator = 1L << std::clamp<int>(precision, 0, kMaxFractionBits);
  const double d = static_cast<double>(f.denominator);
  const double scaled = magnitude * d;
  // A magnitude so large that scaling overflows has no fractional bits left, so it is taken as it
  // is.
  const double x = std::isinf(scaled) ? magnitude : nearestHalfUp(scaled) / d;
  f.whole = std::trunc(x);
  f.numerator = static_cast<long>(nearestHalfUp((x - f.whole) * d));
  // The denominator is a power of two, so halving is enough to reach lowest terms: 12/16, 6/8,
  // 3/4. Without the zero test the loop would not end.
  while (f.numerator != 0 && f.numerator % 2 == 0) {
    f.numerator /= 2;
    f.denominator /= 2;
  }
  return f;
}

String slashFraction(const Fraction& f, const wchar_t* slash) {
  return String::to_string(f.numerator) + slash + String::to_string(f.denominator);
}

// A stacked fraction, closed: "{\H<h>x;\S<n><slash><d>;}".
String stackedFraction(const Fraction& f, double heightFactor, const wchar_t* slash) {
  // The braces confine the height change to the fraction, and the "x" makes the height a factor of
  // the surrounding text height.
  String text(L"{\\H");
  text += QVDoubleToWStr(heightFactor, 'f', 6, 0);
  text += L"x;\\S";
  text += slashFraction(f, slash);
  text += L";}";
  return text;
}

// The fraction as fractionFormat asks, after `whole` (which may be empty).
String formattedFraction(const String& whole, const Fraction& f, short fractionFormat, double heightFactor) {
  // Formats 0 and 1 stack the fraction, with a horizontal and a diagonal bar. Format 2 keeps it on
  // the line, and only there is a space needed: "5 3/8", or "3/8" when whole is empty.
  switch (fractionFormat) {
    case 0:
      return whole + stackedFraction(f, heightFactor, L"/");
    case 1:
      return whole + stackedFraction(f, heightFactor, L"#");
    case 2:
      return whole.isEmpty() ? slashFraction(f, L"/") : whole + L" " + slashFraction(f, L"/");
    default:
      QV_FATAL();
  }
}

bool hasNonZeroDigit(const String& text) {
  for (unsigned long i = 0; i < text.length(); ++i) {
    if (text[i] >= L'1' && text[i] <= L'9')
      return true;
  }
  return false;
}

// The sign of a negative value stands in front of the whole text, once.
void addSign(String& out, bool negative, bool nonZero) {
  // A value that rounds to zero gets no minus, so "-0" does not appear.
  if (negative && nonZero)
    out.insert(0, String(L"-"));
}

// Without the "x" of stackedFraction the height is absolute, so callers pass the factor already
// multiplied by the text height.
String heightGroup(const String& text, double height) {
  return String(L"{\\H") + QVDoubleToWStr(height, 'f', 6, 0) + L";" + text + L"}";
}

// "~" aligns a stack at the character behind it; 0 stands for the point.
String alignedSeparator(bool tolAlign, wchar_t decimalSeparator) {
  // In a stack, "^" sets one text over the other without a bar.
  if (!tolAlign)
    return L"^";
  String text(L"~");
  text += decimalSeparator == 0 ? L'.' : decimalSeparator;
  return text;
}

bool endsWith(const String& text, const wchar_t* tail) {
  const String t(tail);
  // The length test must come first, because the unsigned subtraction would wrap for a text
  // shorter than the tail.
  return text.length() >= t.length() && text.substr(text.length() - t.length()) == t;
}

}  // namespace

void supressLeadingZeros(QVDB::String& text) {
  unsigned long count = 0;
  while (count < text.length() && text[count] == L'0')
    ++count;
  text.erase(0, count);
}

// The text must have a decimal point: "1.500" becomes "1.5" and "2.000" becomes "2", but a plain
// "100" would shrink to "1". The point can go only after the zeros behind it.
void supressTrailingZeros(QVDB::String& text) {
  unsigned long length = text.length();
  while (length > 0 && text[length - 1] == L'0')
    --length;
  if (length > 0 && text[length - 1] == L'.')
    --length;
  text.erase(length);
}

void formatDimDecStr(QVDB::String& out, bool suppressLeading, bool suppressTrailing, short precision, double value,
                     double roundoff, wchar_t decimalSeparator) {
  value = roundDecimal(value, precision, roundoff);
  out = QVDoubleToWStr(value, 'f', precision, 0);
  if (suppressLeading)
    supressLeadingZeros(out);
  // At precision 0 there is no point, and the zeros at the end belong to the number itself.
  if (suppressTrailing && precision > 0)
    supressTrailingZeros(out);
  // With both suppressions, zero runs from "0.00" through ".00" to an empty text, which must still
  // show a digit.
  if (out.isEmpty())
    out = L"0";
  // The separator is exchanged last, because supressTrailingZeros looks for a point. A separator
  // of 0 keeps the point.
  if (decimalSeparator != 0 && decimalSeparator != L'.')
    out.replace(L'.', decimalSeparator);
}

void formatDimScientStr(QVDB::String& out, short precision, double value, double roundoff) {
  out = QVDoubleToWStr(roundToMultiple(value, roundoff), 'E', precision, 0);
}

void formatDimEngStr(QVDB::String& out, short precision, double value, double roundoff, bool suppressLeading,
                     bool suppressTrailing, int feetInchSuppress) {
  // Rounding before the split lets inches carry into feet: 11.996 at two decimals becomes 12 and
  // prints as 1', not as 12.00 inches.
  value = roundDecimal(value, precision, roundoff);
  // An infinity or NaN has no feet and inches, since fmod would give NaN, so it is printed
  // directly.
  if (!std::isfinite(value)) {
    out = QVDoubleToWStr(value, 'f', 0, 0);
    return;
  }
  // Feet and inches of the magnitude: floor and fmod disagree below zero.
  const double magnitude = std::fabs(value);
  const double feet = std::floor(magnitude / 12);
  const double inches = std::fmod(magnitude, 12);
  String inchText;
  formatDimDecStr(inchText, suppressLeading, suppressTrailing, precision, inches, roundoff, L'.');

  out = String::kEmpty;
  // feetInchSuppress 0 drops zero feet and zero inches, 1 keeps both, 2 keeps zero feet but drops
  // zero inches, and 3 does the reverse. For 24 inches, modes 0 and 2 give 2' alone, while 1 and 3
  // add the zero inches.
  if (feet != 0 || feetInchSuppress == 1 || feetInchSuppress == 2) {
    out = wholeText(feet) + L"'";
    if (!(std::fabs(inches) <= 1e-10 && (feetInchSuppress == 0 || feetInchSuppress == 2))) {
      out += L"-";
      out += inchText;
      out += kInchMark;
    }
  } else if (feetInchSuppress == 0 || feetInchSuppress == 3) {
    out = inchText;
    out += kInchMark;
  }
  // The text is tested rather than the value, so the sign depends on what the reader sees.
  addSign(out, value < 0, hasNonZeroDigit(out));
}

void formatDimArcStr(QVDB::String& out, short precision, double value, double roundoff, short fractionFormat,
                     bool inlineEscaped, bool inlinePlain, bool suppressZeroFeet, bool suppressZeroInches,
                     double heightFactor) {
  value = roundToMultiple(value, roundoff);
  if (!std::isfinite(value)) {
    out = QVDoubleToWStr(value, 'f', 0, 0);
    return;
  }
  // At precision 3, 27.375 splits into whole 27 and 3/8, then into 2 feet and a rest of 3 inches,
  // shown unstacked as 2'-3 3/8".
  const Fraction f = fractionOf(std::fabs(value), precision);
  const double feet = std::trunc(f.whole / 12);
  const double rest = std::fmod(f.whole, 12);

  String inchPart;
  if (f.numerator == 0) {
    if (!(rest == 0 && suppressZeroInches)) {
      inchPart = wholeText(rest);
      inchPart += kInchMark;
    }
  } else if (inlineEscaped || inlinePlain) {
    // The escaped slash is for text placed inside a stack, where a bare slash would act as the
    // stack's own separator. The whole inches stay here even when zero.
    inchPart = wholeText(rest) + L" " + slashFraction(f, inlineEscaped ? L"\\/" : L"/");
    inchPart += kInchMark;
  } else {
    // A zero before the fraction is dropped only when no feet precede it: 0.375 gives 3/8", but
    // 12.375 gives 1'-0 3/8".
    const bool shortForm = suppressZeroFeet && rest == 0 && f.whole < 12;
    inchPart = formattedFraction(shortForm ? String() : wholeText(rest), f, fractionFormat, heightFactor);
    inchPart += kInchMark;
  }

  out = String::kEmpty;
  if (feet != 0 || !suppressZeroFeet) {
    out = wholeText(feet) + L"'";
    if (!inchPart.isEmpty())
      out += L"-";
  }
  out += inchPart;
  // Zero with both parts suppressed would leave nothing, so zero inches are shown.
  if (out.isEmpty()) {
    out = L"0";
    out += kInchMark;
  }
  addSign(out, value < 0, f.whole != 0 || f.numerator != 0);
}

void formatDimFracStr(QVDB::String& out, short precision, double value, double roundoff, short fractionFormat,
                      bool inlineEscaped, bool inlinePlain, double heightFactor) {
  value = roundToMultiple(value, roundoff);
  if (!std::isfinite(value)) {
    out = QVDoubleToWStr(value, 'f', 0, 0);
    return;
  }
  const Fraction f = fractionOf(std::fabs(value), precision);
  const String whole = f.whole != 0 ? wholeText(f.whole) : String();
  if (f.numerator == 0) {
    // Uses the number rather than the text in whole, which is empty for zero, so that zero prints
    // as "0".
    out = wholeText(f.whole);
  } else if (inlineEscaped || inlinePlain) {
    const String fraction = slashFraction(f, inlineEscaped ? L"\\/" : L"/");
    out = whole.isEmpty() ? fraction : whole + L" " + fraction;
  } else {
    out = formattedFraction(whole, f, fractionFormat, heightFactor);
  }
  addSign(out, value < 0, f.whole != 0 || f.numerator != 0);
}

void formatDimStr(QVDB::String& out, double value, short unitFormat, short precision, double roundoff,
                  short zeroSuppress, wchar_t decimalSeparator, short fractionFormat, bool inlineEscaped,
                  bool inlinePlain, double heightFactor) {
  // The two low bits hold the feet and inches mode; bit 4 suppresses leading zeros and bit 8
  // trailing ones. A value of 12 therefore means mode 0 with both decimal suppressions.
  const int feetInches = zeroSuppress & 3;
  switch (unitFormat) {
    case 1:
      formatDimScientStr(out, precision, value, roundoff);
      break;
    case 2:
      formatDimDecStr(out, zeroSuppress & 4, zeroSuppress & 8, precision, value, roundoff, decimalSeparator);
      break;
    case 3:
      formatDimEngStr(out, precision, value, roundoff, zeroSuppress & 4, zeroSuppress & 8, feetInches);
      break;
    case 4:
      // The mode is decoded as in formatDimEngStr: 0 and 3 drop zero feet, 0 and 2 drop zero
      // inches.
      formatDimArcStr(out, precision, value, roundoff, fractionFormat, inlineEscaped, inlinePlain,
                      feetInches == 0 || feetInches == 3, feetInches == 0 || feetInches == 2, heightFactor);
      break;
    case 5:
      formatDimFracStr(out, precision, value, roundoff, fractionFormat, inlineEscaped, inlinePlain, heightFactor);
      break;
    case 6:
      QV_NOT_IMPLEMENTED("formatDimStr");
    case 7:
      // The fixed fraction format 2 keeps the fraction unstacked whatever the caller asked for.
      formatDimFracStr(out, precision, value, roundoff, 2, inlineEscaped, inlinePlain, heightFactor);
      break;
    default:
      break;
  }
}

void formatDimStrWithLimsAndTols(QVDB::String& out, bool limits, bool tolerances, double value, short unitFormat,
                                 double tolMinus, double tolPlus, short tolZeroSuppress, double tolHeightFactor,
                                 short tolPrecision, double roundoff, wchar_t decimalSeparator, short fractionFormat,
                                 double textHeight, short zeroSuppress, short precision, QVDB::String post,
                                 bool isPrimary, bool alternateUnits, bool tolAlign, QVDB::MeasurementValue measurement,
                                 QVDimStrFormatter formatter) {
  // The measured text replaces the marker: "R<> mm" gives prefix "R" and suffix " mm". Without a
  // marker the whole post text is a suffix.
  const unsigned long marker = post.find(isPrimary ? L"<>" : L"[]");
  const bool hasMarker = marker != String::npos;
  String prefix;
  String suffix = post;
  if (hasMarker) {
    prefix = post.substr(0, marker);
    suffix = post.substr(marker + 2);
  }
  const bool scaled = std::fabs(tolHeightFactor - 1) > 1e-10;
  const double tolHeight = tolHeightFactor * textHeight;

  // The texts are put together here, never through a pattern: separator and
  // post come from the drawing.
  String text;
  if (limits) {
    String lower;
    String upper;
    // tolMinus is subtracted, so it is positive for a lower limit below the value: 10 with minus
    // 0.1 and plus 0.2 gives 9.9 and 10.2. Fractions are asked for inline and escaped because both
    // texts go inside one stack.
    formatter(lower, value - tolMinus, unitFormat, tolPrecision, roundoff, tolZeroSuppress, decimalSeparator,
              fractionFormat, true, false, 0);
    formatter(upper, value + tolPlus, unitFormat, tolPrecision, roundoff, tolZeroSuppress, decimalSeparator,
              fractionFormat, true, false, 0);
    text = String(L"\\S") + upper + alignedSeparator(tolAlign, decimalSeparator) + lower + L";";
    if (scaled)
      text = heightGroup(text, tolHeight);
  } else {
    formatter(text, value, unitFormat, precision, roundoff, zeroSuppress, decimalSeparator, fractionFormat, false,
              false, tolHeightFactor);
  }

  String tolerance;
  if (tolerances) {
    // Equal deviations share one plus-minus text. They are formatted with roundoff 0, because the
    // value's roundoff could swallow them: 0.1 rounded to 0.5 would be 0.
    if (std::fabs(tolMinus - tolPlus) < 1e-14) {
      String deviation;
      formatter(deviation, tolMinus, unitFormat, tolPrecision, 0, tolZeroSuppress, decimalSeparator, fractionFormat,
                false, true, 0);
      tolerance = String(L"\u00B1") + deviation;
      // Without a marker the suffix follows both numbers, as in "10 mm±0.1 mm"; with one it is
      // added once, at the end.
      if (!hasMarker)
        tolerance += suffix;
    } else {
      String upper;
      String lower;
      formatter(upper, std::fabs(tolPlus), unitFormat, tolPrecision, 0, tolZeroSuppress, decimalSeparator,
                fractionFormat, true, false, 0);
      formatter(lower, std::fabs(tolMinus), unitFormat, tolPrecision, 0, tolZeroSuppress, decimalSeparator,
                fractionFormat, true, false, 0);
      if (!hasMarker && !suffix.isEmpty()) {
        if (!upper.isEmpty())
          upper += suffix;
        if (!lower.isEmpty())
          lower += suffix;
      }
      // The texts hold magnitudes, so the signs are set here. tolMinus counts downwards, so a
      // negative one shows a plus.
      wchar_t upperSign = tolPlus >= 0 ? L'+' : L'-';
      wchar_t lowerSign = tolMinus >= 0 ? L'-' : L'+';
      // Outside English measurement a zero deviation gets a blank in place of its sign, which
      // keeps both rows equally long at the front.
      if (measurement != QVDB::kEnglish) {
        if (std::fabs(tolPlus) <= 1e-11)
          upperSign = L' ';
        if (std::fabs(tolMinus) <= 1e-11)
          lowerSign = L' ';
      }
      tolerance = L"\\S";
      tolerance += upperSign;
      tolerance += upper;
      tolerance += alignedSeparator(tolAlign, decimalSeparator);
      tolerance += lowerSign;
      tolerance += lower;
      tolerance += L";";
    }
    if (scaled)
      tolerance = heightGroup(tolerance, tolHeight);
  }

  if (!tolerances) {
    // A closing \X starts text below the dimension line, and without alternate units nothing
    // follows it.
    if (!alternateUnits && endsWith(suffix, L"\\X"))
      suffix.replace(L"\\X", L"");
    out = prefix + text + suffix;
  } else if (hasMarker || suffix.isEmpty()) {
    out = prefix + text + tolerance + suffix;
  } else {
    out = text + suffix + tolerance;
  }
}
