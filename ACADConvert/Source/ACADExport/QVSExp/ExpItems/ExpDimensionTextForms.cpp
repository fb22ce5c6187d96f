/*
 * Joins the parts of a dimension text into one multiline-text string and does the small
 * calculations this needs, using plain strings and numbers without any engine objects.
 * ComposeMainText fixes the order of the parts and calls DeviationsText for typed deviations.
 * LimitsOf reads three written numbers through readWritten, adds them and writes the sums back
 * through writeNumber. No state is kept between calls.
 */
#include "ExpDimensionTextForms.h"

#include "LibFunc/ClassicNumbers.h"

#include <algorithm>

namespace dimension {

namespace {

// A text from its second character on; empty for a shorter one.
std::wstring fromSecond(const std::wstring& text) { return text.size() > 1 ? text.substr(1) : std::wstring(); }

bool startsWithPlus(const std::wstring& text) { return !text.empty() && text.front() == L'+'; }

// A number as a dimension text writes it, and its count of decimals.
struct Written {
  double value = 0;
  int decimals = 0;
};

// Accepts spaces, a leading plus, a typographic minus and a decimal comma: "+0,05" gives 0.05 with
// 2 decimals, and "12." gives 12 with none. An empty text, a lone sign or a lone point gives
// nothing, because at least one digit is required.
std::optional<Written> readWritten(std::wstring text) {
  text.erase(std::remove(text.begin(), text.end(), L' '), text.end());
  std::replace(text.begin(), text.end(), L'\u2212', L'-');
  std::replace(text.begin(), text.end(), L',', L'.');
  if (!text.empty() && text.front() == L'+')
    text.erase(0, 1);
  // Digits with one point at most after a minus: no exponents or names.
  const std::wstring body = !text.empty() && text.front() == L'-' ? text.substr(1) : text;
  if (body.find_first_not_of(L"0123456789.") != std::wstring::npos || std::count(body.begin(), body.end(), L'.') > 1 ||
      body.find_first_of(L"0123456789") == std::wstring::npos)
    return std::nullopt;
  const std::size_t point = text.find(L'.');
  return Written{classicnumbers::ToDouble(text.c_str()),
                 point == std::wstring::npos ? 0 : int(text.size() - point - 1)};
}

std::wstring writeNumber(double value, int decimals, bool comma) {
  // Limits the count to 12 decimals, however many were typed.
  std::wstring text = classicnumbers::Format(L"%.*f", std::min(decimals, 12), value);
  // Zeros are stripped only behind a decimal point: "50.20" becomes "50.2" and "50.00" becomes
  // "50", while "100" has to keep its zeros.
  if (text.find(L'.') != std::wstring::npos) {
    text.erase(text.find_last_not_of(L'0') + 1);
    if (text.back() == L'.')
      text.pop_back();
  }
  // A tiny negative rounding remainder prints as "-0.0", which the stripping above has turned into
  // "-0".
  if (text == L"-0")
    text = L"0";
  // Comes last, since the steps above look for a point.
  if (comma)
    std::replace(text.begin(), text.end(), L'.', L',');
  return text;
}

}  // namespace

std::wstring SignText(int signKind, bool automatic, int dimensionType, const std::wstring& otherFont,
                      wchar_t otherChar) {
  switch (signKind) {
    case 1: return automatic && dimensionType == 22 ? std::wstring() : std::wstring(L"\u2205");
    case 2: return L"{\\fSymbol Type A|i0|c204|p18;\u0442}";
    case 3: return automatic && dimensionType == 23 ? std::wstring() : std::wstring(L"R");
    case 4: return L"\u041C";
    // The braces confine the font change to this one character. A zero character is replaced by a
    // space, because it would end the string early once the text is passed on as a C string.
    case 5: return L"{\\f" + otherFont + L";" + std::wstring(1, otherChar ? otherChar : L' ') + L"}";
    default: return std::wstring();
  }
}

std::wstring DeviationsText(const std::wstring& upper, const std::wstring& lower, bool toleranceShown, bool limits,
                            int sizeClass) {
  std::wstring text;
  const bool bracketed = !upper.empty() && !lower.empty() && toleranceShown;
  if (bracketed)
    text += L"(";
  // "+0.1" and "-0.1" agree from the second character on and become "±0.1". Limits are excluded,
  // as they are two separate values, and a lower text that also begins with a plus is stacked.
  if (startsWithPlus(upper) && !limits && !startsWithPlus(lower) && fromSecond(upper) == fromSecond(lower)) {
    std::wstring rest = fromSecond(upper);
    if (!rest.empty() && rest.back() == L')')
      rest.pop_back();
    text += L"\u00B1" + rest;
  } else {
    const bool small = sizeClass == sizeDefect_centerAlignAndSmall;
    if (small)
      text += L"\\H0.65x;";
    text += L"\\S" + upper + L"^" + lower + L";";
    // Tarven's own factor back, not the inverse of the one above.
    if (small)
      text += L"\\H1.5x;";
  }
  if (bracketed)
    text += L")";
  return text;
}

std::optional<std::pair<std::wstring, std::wstring>> LimitsOf(const std::wstring& nominal, const std::wstring& upper,
                                                              const std::wstring& lower) {
  std::wstring value = nominal;
  // The degree sign is not written back: "45°" with "+1" and "-0.5" gives "46" and "44.5".
  if (!value.empty() && value.back() == L'\u00B0')
    value.pop_back();
  const std::optional<Written> n = readWritten(value);
  const std::optional<Written> up = upper.empty() ? Written{} : readWritten(upper);
  const std::optional<Written> low = lower.empty() ? Written{} : readWritten(lower);
  if (!n || !up || !low)
    return std::nullopt;
  const int decimals = std::max({n->decimals, up->decimals, low->decimals});
  const bool comma = (nominal + upper + lower).find(L',') != std::wstring::npos;
  return std::pair{writeNumber(n->value + up->value, decimals, comma),
                   writeNumber(n->value + low->value, decimals, comma)};
}

std::optional<unsigned char> DeviationJustification(int sizeClass) {
  switch (sizeClass) {
    // Shares the middle position with the plain centred class; the smaller height comes from the
    // \H code in DeviationsText.
    case sizeDefect_centerAlignAndSmall: return 1;
    case sizeDefect_topAlign: return 2;
    case sizeDefect_centerAlign: return 1;
    case sizeDefect_bottomAlign: return 0;
    default: return std::nullopt;
  }
}

// For a typed "20" in round brackets with the diameter sign, a shown class "H7" and centred
// deviations "+0.021" and "0", the text after the leading codes is (∅20H7(\S+0.021^0;)).
std::wstring ComposeMainText(const MainTextParts& parts) {
  std::wstring text = parts.leading;
  if (parts.bracketsKind == brackets)
    text += L"(";
  else if (parts.bracketsKind == squareBrackets)
    text += L"[";
  if (parts.underline)
    text += L"{\\L";
  text += parts.sign;
  if (parts.automatic || parts.hasNominal)
    text += parts.automatic ? std::wstring(L"<>") : parts.nominal;
  if (parts.toleranceShown)
    text += parts.toleranceClass;
  // Closes the underline group before the deviations, so that they are not underlined.
  if (parts.underline)
    text += L"}";
  if (!parts.automatic && parts.hasDeviations)
    text += DeviationsText(parts.upper, parts.lower, parts.toleranceShown, parts.limits, parts.sizeClass);
  if (parts.bracketsKind == brackets)
    text += L")";
  else if (parts.bracketsKind == squareBrackets)
    text += L"]";
  return text;
}

}  // namespace dimension
