/*
 * Turns the text of a drawing dimension into the lines of a Tarven dimension text. RU_TextDimDxf
 * makes a converter for each line the dimension text gives and lends them its one formatting
 * stack, so the stack's base entry and the order in which the parts are converted shape the
 * result. The constructor passes empty strings, so the creator has to put the source text into a
 * converter before its part is converted. The free functions stand apart from the class: they
 * split overrides and deviations into strings and measure where a dimension's text lies.
 */
#include "ACADRead/RdxfDimText.h"

#include "ACADRead/LUtils.h"

#include <tvapi/Dimensions.h>

#include <cmath>

namespace {

constexpr wchar_t kPlusMinus = 0x00B1;
// Ends the text after ">" of a dimension text.
constexpr wchar_t kTextEnd = 0x00FF;

// The comma is let in because the caller turns it into a point, and the lower-case e so that a
// value such as 1e-3 is read whole.
bool deviationCharacter(wchar_t c) {
  return (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.' || c == L'e' || c == L',';
}

}  // namespace

RU_TextDimDxf::RU_TextDimDxf(const tvapi::IDimensionTextPtr& dimText, bool tarvenTextCast, bool dos,
                             const SymbolsReplacementList& specSymbols, const std::wstring& dimTextFontName,
                             const std::wstring& dimTextDefFontName, double fontHeight, uint32_t color,
                             uint32_t colorT5, double italic, double ksu, unsigned style, bool underline, bool bold)
    : m_dimText(dimText) {
  // Tarven writes the values of linear dimensions slanted.
  double italicOthers = italic;
  // The cast yields null when the text does not belong to a linear dimension. Only an italic of
  // exactly 0 is raised to 1, and the prefix below still gets the caller's value.
  if (!tarvenTextCast && italic == 0 && m_dimText && tvapi::ILineDimensionPtr(m_dimText))
    italicOthers = 1;
  const auto make = [&](tvapi::tvDimensionTextLineEnum part, double lineItalic) {
    tvapi::ITextLinePtr line = m_dimText ? m_dimText->GetTextLine(part) : nullptr;
    if (!line)
      return std::unique_ptr<RU_TextAndSpecSymbol>();
    return std::make_unique<RU_TextAndSpecSymbol>(line, std::wstring(), tarvenTextCast, dos, specSymbols,
                                                  dimTextFontName, dimTextDefFontName, fontHeight, lineItalic, color,
                                                  colorT5, ksu, underline, bold, style);
  };
  m_devMax = make(tvapi::tvDTLUpperDeviation, italicOthers);
  m_devMin = make(tvapi::tvDTLLowerDeviation, italicOthers);
  m_prefix = make(tvapi::tvDTLPrefix, italic);
  m_textInto = make(tvapi::tvDTLNominal, italicOthers);
  m_suffix = make(tvapi::tvDTLSuffix, italicOthers);
  // Undefined sizes are those the nominal line resolved from its style.
  if (m_textInto) {
    // Relies on the nominal converter made above, whose constructor has filled in undefined sizes;
    // without that line they go onto the stack undefined.
    if (LU_IsUndef(fontHeight))
      fontHeight = m_textInto->fontHeight;
    if (LU_IsUndef(ksu))
      ksu = m_textInto->ksu;
  }
  // The converters take their format from the top of this stack and produce no runs while it is
  // empty, so this base entry must exist before the first conversion. Slant is a yes or no here,
  // hence the test for exactly 1.
  m_formattingStack.push(FormattingProperties(dimTextFontName.substr(0, TextItemProp::kFieldLength), fontHeight,
                                              ksu, color, italicOthers == 1, false, false));
}

RU_TextDimDxf::~RU_TextDimDxf() {
  // The converters point to the stack, so they are released here while it still exists; the order
  // of the members alone would destroy the stack before them.
  if (!m_formattingStack.empty())
    m_formattingStack.pop();
  m_dimText = nullptr;
  while (!m_textsUnder.empty())
    m_textsUnder.pop_back();
  m_suffix.reset();
  m_textInto.reset();
  m_prefix.reset();
  m_devMin.reset();
  m_devMax.reset();
}

// A code outside braces changes the shared top and stays in force for the next part. After a
// prefix "\H2;R" a nominal text without codes also gets that height, so the order of the calls
// matters.
void RU_TextDimDxf::DecomposeAndConvertStringToTextLineParam(double acadScale, EnPartOfDimText part) {
  const auto convert = [&](RU_TextAndSpecSymbol* converter) {
    if (!converter)
      return;
    converter->SetFormattingStack(&m_formattingStack);
    converter->DecomposeAndConvertStringToTextLineParam(acadScale);
  };
  switch (part) {
    case pdtPrefix:
      convert(m_prefix.get());
      break;
    case pdtTextInto:
      convert(m_textInto.get());
      break;
    case pdtSuffix:
      convert(m_suffix.get());
      break;
    case pdtTextUnder:
      for (const auto& under : m_textsUnder)
        convert(under.get());
      break;
  }
}

namespace {

// The format codes in force at the end of a prefix.
struct TxtStrFormat {
  bool under = false;
  std::wstring color;
  std::wstring oblique;
  std::wstring width;
  std::wstring height;
  std::wstring fFotmating;
};

// The "{" of the innermost group still open at the end of text; npos when
// every group is closed.
std::size_t openGroup(const std::wstring& text) {
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'{')
      open.push_back(i);
    else if (text[i] == L'}' && !open.empty())
      open.pop_back();
  }
  return open.empty() ? std::wstring::npos : open.back();
}

// Keeps the last code of each kind with its letter and semicolon, ready to be pasted before
// another text. Codes in closed groups are passed over by depth: "{\C1;a}\H2;" leaves only the
// height "\H2;".
TxtStrFormat formatAtEnd(const std::wstring& pref) {
  TxtStrFormat format;
  const std::size_t group = openGroup(pref);
  int depth = 0;
  std::size_t i = 0;
  while (i < pref.size()) {
    const wchar_t c = pref[i];
    if (c == L'{') {
      // The group still open at the end adds no depth, because its codes are in force there:
      // "{\C1;R" gives the colour "\C1;".
      if (i != group)
        ++depth;
      ++i;
      continue;
    }
    if (c == L'}') {
      if (depth > 0)
        --depth;
      ++i;
      continue;
    }
    if (c != L'\\' || depth != 0 || i + 1 >= pref.size()) {
      ++i;
      continue;
    }
    const wchar_t letter = pref[i + 1];
    std::wstring* slot = nullptr;
    switch (letter) {
      case L'C':
        slot = &format.color;
        break;
      case L'F':
      case L'f':
        slot = &format.fFotmating;
        break;
      case L'H':
        slot = &format.height;
        break;
      case L'Q':
        slot = &format.oblique;
        break;
      case L'W':
        slot = &format.width;
        break;
      case L'L':
        format.under = true;
        break;
      case L'l':
        format.under = false;
        break;
      default:
        break;
    }
    if (slot) {
      // Without a closing semicolon the code is not taken, and the walk goes on behind its letter.
      const std::size_t end = pref.find(L';', i + 2);
      if (end != std::wstring::npos) {
        *slot = pref.substr(i, end + 1 - i);
        i = end + 1;
        continue;
      }
    }
    i += 2;
  }
  return format;
}

}  // namespace

// With no dimPref or dimSuf, source "\H2.5;R<> mm" and dimNom "20" give the prefix "{\H2.5;R}",
// the nominal "{\H2.5;20}" and the suffix "{\H2.5; mm}". The braces keep each part's codes from
// reaching the next one over the shared stack.
void GetDimNominal(const std::wstring& source, const std::wstring& dimNom, const std::wstring& dimPref,
                   const std::wstring& dimSuf, std::wstring& textNom, std::wstring& textPref, std::wstring& textSuf) {
  // Cleared before the inputs are read, so these two outputs must not be the same strings as any
  // input.
  textPref.clear();
  textSuf.clear();
  const std::size_t n = source.find(L"<>");
  if (n == std::wstring::npos) {
    textNom = source;
    return;
  }
  const std::wstring pref = source.substr(0, n);
  const TxtStrFormat format = formatAtEnd(pref);
  const std::wstring mods = (format.under ? std::wstring(L"\\L") : std::wstring()) + format.color + format.oblique +
                            format.width + format.height + format.fFotmating;
  // With nothing before the value the prefix stays empty instead of becoming "{}".
  if (!dimPref.empty() || !pref.empty())
    textPref = L"{" + pref + dimPref + L"}";
  textNom = L"{" + mods + dimNom + L"}";
  textSuf = L"{" + mods + dimSuf + source.substr(n + 2) + L"}";
}

void RU_ExtractDimTextFromDimension(const std::wstring& source, std::wstring& textBefore, std::wstring& textInto,
                                    std::wstring& textAfter) {
  textBefore.clear();
  textInto.clear();
  textAfter.clear();
  if (source.empty())
    return;
  // Without a "<" the text passes through as it is, line break codes included.
  if (source.find(L'<') == std::wstring::npos) {
    textInto = source;
    return;
  }
  // The phase picks the output and only moves forward: "2x <20> H7\Xdeep" gives "2x ", "20" and "
  // H7", a newline and "deep".
  std::wstring* outs[] = {&textBefore, &textInto, &textAfter};
  int phase = 0;
  std::size_t i = 0;
  while (i < source.size()) {
    std::wstring& out = *outs[phase];
    const wchar_t c = source[i];
    if (c == L'\\' && i + 1 < source.size()) {
      const wchar_t code = source[i + 1];
      if (code == L'P' || code == L'X') {
        out += phase == 2 ? L'\n' : L' ';
        i += 2;
      } else if (code == L'\\') {
        out += L"\\\\";
        i += 2;
      } else {
        // The code is copied whole up to its semicolon, so its argument is not searched for "<" or
        // ">".
        const std::size_t end = source.find(L';', i);
        const std::size_t stop = end == std::wstring::npos ? source.size() : end + 1;
        out += source.substr(i, stop - i);
        i = stop;
      }
      continue;
    }
    if (phase == 0 && c == L'<') {
      phase = 1;
    } else if (phase == 1 && c == L'>') {
      phase = 2;
    } else if (phase == 2 && c == kTextEnd) {
      break;
    } else {
      out += c;
    }
    ++i;
  }
}

// "20%%p0,1 mm" gives res "20 mm", devMax "0.1" and devMin "-0.1". Other "%%" codes are copied in
// one step with the character after them.
void RU_ExtractDimTextFromTEXT(const std::wstring& source, std::wstring& res, std::wstring& devMax,
                               std::wstring& devMin) {
  res.clear();
  devMax.clear();
  devMin.clear();
  std::size_t i = 0;
  while (i < source.size()) {
    std::size_t start = std::wstring::npos;
    if (source[i] == kPlusMinus)
      start = i + 1;
    else if (source.compare(i, 3, L"%%p") == 0)
      start = i + 3;
    if (start != std::wstring::npos) {
      // A later deviation in the same text replaces an earlier one.
      devMax.clear();
      i = start;
      for (; i < source.size() && deviationCharacter(source[i]); ++i)
        devMax += source[i] == L',' ? L'.' : source[i];
      if (i < source.size())
        res += source[i++];
      devMin = L"-" + devMax;
      continue;
    }
    if (source[i] == L'%' && i + 2 < source.size() && source[i + 1] == L'%') {
      res += source.substr(i, 3);
      i += 3;
      continue;
    }
    res += source[i++];
  }
}

int RU_GetAngleTextPos(double angleText, double angle1, double angle2) {
  // Both angles are measured from angle1 and brought up by one turn if negative, so a sweep across
  // 0 works; the inputs are expected to lie less than a turn apart.
  double a = angleText - angle1;
  double b = angle2 - angle1;
  if (a < 0)
    a += 360;
  if (b < 0)
    b += 360;
  if (b >= a)
    return 0;
  // Outside the sweep the nearer end decides. For a sweep from 30 to 90, a text at 20 gives a =
  // 350 and b = 60, so the result is -10; a text at 100 gives a = 70 and the result 10.
  if (360 - a < a - b)
    return int(-(360 - a));
  // The cast cuts off the fraction, so a text less than one degree outside also gives 0.
  return int(a - b);
}

unsigned ConvertWsStyleIdToUInt(const WsStyleId& id) { return unsigned(id.value); }

// With angle 0, pBy (10, 0) and p (13, 4), along is 3 and p becomes (10, 4): the distance from the
// line is kept.
void CorrectPoint(GkCartPoint& p, const GkCartPoint& pBy, double angle) {
  const double dx = std::cos(angle);
  const double dy = std::sin(angle);
  const double along = (p.x - pBy.x) * dx + (p.y - pBy.y) * dy;
  // The foot is pBy + along·d; moving p by (pBy − foot) takes away along·d.
  p.x -= along * dx;
  p.y -= along * dy;
}
