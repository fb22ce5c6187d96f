#include "ExpDimensionTextForms.h"

namespace dimension {

namespace {

// A text from its second character on; empty for a shorter one.
std::wstring fromSecond(const std::wstring& text) { return text.size() > 1 ? text.substr(1) : std::wstring(); }

bool startsWithPlus(const std::wstring& text) { return !text.empty() && text.front() == L'+'; }

}  // namespace

std::wstring SignText(int signKind, bool automatic, int dimensionType, const std::wstring& otherFont,
                      wchar_t otherChar) {
  switch (signKind) {
    case 1: return automatic && dimensionType == 22 ? std::wstring() : std::wstring(L"\u2205");
    case 2: return L"{\\fSymbol Type A|i0|c204|p18;\u0442}";
    case 3: return automatic && dimensionType == 23 ? std::wstring() : std::wstring(L"R");
    case 4: return L"\u041C";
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

std::optional<unsigned char> DeviationJustification(int sizeClass) {
  switch (sizeClass) {
    case sizeDefect_centerAlignAndSmall: return 1;
    case sizeDefect_topAlign: return 2;
    case sizeDefect_centerAlign: return 1;
    case sizeDefect_bottomAlign: return 0;
    default: return std::nullopt;
  }
}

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
