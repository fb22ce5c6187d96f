/*
 * Breaks one line of formatted drawing text into runs and writes them as items of a Tarven text
 * line. DecomposeStringToItemsArray walks the source, keeps the format in force on a stack lent
 * from outside and collects the runs in workArrTextItem. DecomposeAndConvertStringToTextLineParam
 * then copies each run into the converter's own fields, and ConvertStringToTextLineParam cuts its
 * text into plain pieces and symbols for writePiece, so those fields act as parameters between the
 * steps. A stack with at least one entry must be set before decomposing. The string helpers before
 * the class parse the arguments of the codes and replace character escapes.
 */
#include "ACADRead/RdxfTextSymbols.h"

#include "ACADRead/Acadstr.h"
#include "ACADRead/COL_ACAD.h"
#include "ACADRead/LUtils.h"
#include "ACADRead/TextConversions.h"
#include "LibFunc/ClassicNumbers.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdCharMapper.h>

#include <gmk/Math.h>

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <exception>

namespace {

// Italic below this counts as off.
constexpr double kItalicOff = 1e-5;
// What the font code keeps of a name.
constexpr std::size_t kFontCodeNameLength = 253;
// A "%%" code: the sign and up to three decimal digits.
constexpr std::size_t kPercentCodeDigits = 3;
// Pieces shorter than this hold no further "%%" code worth a search.
constexpr std::size_t kPercentSearchMinimum = 4;
// Characters after a Unicode escape's prefix.
constexpr std::size_t kEscapeDigits = 4;
constexpr const wchar_t* kSystemFont = L"System";

bool isDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::wstring bounded(const std::wstring& text) { return text.substr(0, TextItemProp::kFieldLength); }

// The whole text as a decimal number, or nothing.
bool completeNumber(const std::wstring& text, double& value) {
  if (text.empty())
    return false;
  wchar_t* end = nullptr;
  // The end pointer has to reach the end of the text, so "2.5mm" is refused rather than read as
  // 2.5.
  value = classicnumbers::ToDouble(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value);
}

std::wstring lowered(std::wstring text) {
  for (wchar_t& c : text)
    c = wchar_t(std::towlower(wint_t(c)));
  return text;
}

// Removes every occurrence of what from text.
void removeAll(std::wstring& text, const std::wstring& what, bool caseSensitive) {
  std::size_t pos = 0;
  // The search goes on from the cut itself, as the text behind it has moved up to that position.
  while ((pos = Search_Substring_In_String(text, what, pos, caseSensitive)) != std::wstring::npos)
    text.erase(pos, what.size());
}

RU_TextOrSpecSymbol stringPiece(const std::wstring& text) {
  RU_TextOrSpecSymbol piece;
  piece.m_textContent = text;
  return piece;
}

}  // namespace

// ------------------------------------------------------------------- strings

unsigned CharConverter::HexToByte(wchar_t c) {
  // The digit 0 and characters that are not hexadecimal both end in the final 0, so a caller
  // cannot tell them apart.
  if (c >= L'1' && c <= L'9')
    return unsigned(c - L'0');
  if (c >= L'A' && c <= L'F')
    return unsigned(c - L'A' + 10);
  if (c >= L'a' && c <= L'f')
    return unsigned(c - L'a' + 10);
  return 0;
}

// Builds the code from four digits, the first one highest: "00B0" gives 0xB0, which is 176. A text
// that ends earlier gives 0, and reading stops at its NUL.
uint16_t CharConverter::StrToW(const wchar_t* p) {
  if (!p)
    return 0;
  unsigned value = 0;
  for (std::size_t i = 0; i < kEscapeDigits; ++i) {
    if (p[i] == L'\0')
      return 0;
    value = (value << 4) | HexToByte(p[i]);
  }
  return uint16_t(value);
}

// Replaces a prefix and the four characters after it by one character. tsUndef reads the four as a
// hexadecimal code; the other types leave the parsing to OdCharConverter. The work is done on a
// copy, and a sequence that does not parse stays as written.
bool CharConverter::ReplaceSequence(std::wstring& text, const std::wstring& prefix, enTypeSequence type) {
  if (prefix.empty())
    return false;
  std::wstring copy = text;
  bool replaced = false;
  std::size_t pos = copy.find(prefix);
  while (pos != std::wstring::npos) {
    // Too few characters are left for a full escape here, and so for any later match as well.
    if (copy.size() - pos - prefix.size() < kEscapeDigits)
      break;
    const std::size_t length = prefix.size() + kEscapeDigits;
    if (type == tsUndef) {
      const uint16_t code = StrToW(copy.c_str() + pos + prefix.size());
      // A NUL would end the text wherever Tarven reads it.
      if (code != 0) {
        copy.replace(pos, length, 1, wchar_t(code));
        replaced = true;
      }
    } else {
      const std::wstring sequence = copy.substr(pos, length);
      std::wstring upper = sequence;
      for (wchar_t& c : upper)
        c = wchar_t(std::towupper(wint_t(c)));
      wchar_t character = 0;
      bool parsed = false;
      if (type == tsCIF) {
        parsed = OdCharConverter::parseCIFString(upper.c_str(), character);
      } else {
        try {
          // An exception from the parser counts as not parsed, so a malformed escape does not stop
          // the import of the text.
          parsed = OdCharConverter::parseMIFString(upper.c_str(), character, OdCodePageId(0));
        } catch (const std::exception&) {
          parsed = false;
        }
      }
      if (parsed && character != 0) {
        // All equal sequences are replaced at once, since they stand for the same character.
        for (std::size_t at = copy.find(sequence); at != std::wstring::npos; at = copy.find(sequence, at + 1))
          copy.replace(at, sequence.size(), 1, character);
        replaced = true;
      }
    }
    // One step on is right in both cases: it passes the single character just put in, or the start
    // of an escape that was left alone.
    pos = copy.find(prefix, pos + 1);
  }
  if (replaced && copy.size() <= text.size())
    text = copy;
  return replaced;
}

// Each form is tried with a capital and a small letter, as the search for the prefix minds case.
// In the last two the 0 belongs to the prefix, so "\M+000B0" is read as the code 00B0.
void ReplaceUnicodeSymbolsInString(std::wstring& text) {
  CharConverter::ReplaceSequence(text, L"\\U+", CharConverter::tsCIF);
  CharConverter::ReplaceSequence(text, L"\\u+", CharConverter::tsCIF);
  CharConverter::ReplaceSequence(text, L"\\M+0", CharConverter::tsUndef);
  CharConverter::ReplaceSequence(text, L"\\m+0", CharConverter::tsUndef);
}

// Removes only the first occurrence and returns where it stood, or -1 when nothing was removed.
int RU_Remove_Substring_From_String(std::wstring& client, const std::wstring& sub, bool caseSensitive) {
  if (client.empty() || sub.empty())
    return -1;
  const std::size_t pos = Search_Substring_In_String(client, sub, 0, caseSensitive);
  if (pos == std::wstring::npos)
    return -1;
  client.erase(pos, sub.size());
  return int(pos);
}

// Reads a number at pos and moves pos behind it and one terminator. A number followed by x is a
// factor on current: "0.7x;" with current 5 gives 3.5. Text that is no complete number gives 0,
// not current.
double ConvertStrToDouble(const std::wstring& source, std::size_t& pos, double current) {
  std::wstring number;
  while (pos < source.size() && (isDecimalDigit(source[pos]) || source[pos] == L'-' || source[pos] == L'.'))
    number += source[pos++];
  bool relative = false;
  if (pos < source.size() && (source[pos] == L'x' || source[pos] == L'X')) {
    relative = true;
    ++pos;
  }
  if (pos < source.size() && (source[pos] == L';' || source[pos] == L'|' || source[pos] == L'}'))
    ++pos;
  double value = 0;
  if (!completeNumber(number, value))
    return 0;
  return relative ? value * current : value;
}

// Moves pos behind the terminator; an argument that is no number counts as 0.
int ConvertStrToInt(const std::wstring& source, std::size_t& pos) {
  std::wstring number;
  while (pos < source.size() && source[pos] != L';' && source[pos] != L'|')
    number += source[pos++];
  if (pos < source.size())
    ++pos;
  return LibFunc::StrToInt(number).value_or(0);
}

// Unlike ConvertStrToInt this leaves pos on the terminator, because the font code must know
// whether another option or the end follows.
int RU_ConvertStrToInt(const std::wstring& source, std::size_t& pos, bool& atSemicolon) {
  std::wstring number;
  while (pos < source.size() && source[pos] != L';' && source[pos] != L'|')
    number += source[pos++];
  atSemicolon = pos < source.size() && source[pos] == L';';
  return LibFunc::StrToInt(number).value_or(0);
}

double RU_ConvertStrToDouble(const std::wstring& source, std::size_t& pos) {
  std::wstring number;
  while (pos < source.size() && source[pos] != L';' && source[pos] != L'|' && source[pos] != L'}')
    number += source[pos++];
  if (pos < source.size())
    ++pos;
  double value = 0;
  return completeNumber(number, value) ? value : 0;
}

// "a;;b" split at ";" gives "a", "" and "b" with createEmptyStrings, and "a" and "b" without. An
// empty source gives no strings in either case, and an empty separator gives the whole source as
// one.
void RU_Decomposition_String_To_Strings_Array(const std::wstring& source, const std::wstring& separator,
                                              bool createEmptyStrings, std::vector<std::wstring>& destStringsArray) {
  destStringsArray.clear();
  if (source.empty())
    return;
  if (separator.empty()) {
    destStringsArray.push_back(source);
    return;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t at = source.find(separator, start);
    const std::wstring piece = source.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start);
    if (!piece.empty() || createEmptyStrings)
      destStringsArray.push_back(piece);
    if (at == std::wstring::npos)
      break;
    start = at + separator.size();
  }
}

// Empty lines inside the text are kept: "a", two newlines, "b" and a newline give "a", "" and "b".
void RU_StringDecomposition(const std::wstring& source, std::vector<std::wstring>& res) {
  res.clear();
  if (source.empty())
    return;
  std::size_t start = 0;
  while (start <= source.size()) {
    const std::size_t at = source.find(L'\n', start);
    if (at == std::wstring::npos) {
      // Nothing after a closing newline makes no line of its own.
      if (start < source.size())
        res.push_back(source.substr(start));
      break;
    }
    res.push_back(source.substr(start, at - start));
    start = at + 1;
  }
}

// Strips blanks at both ends and then one closing period, so "  H7. " becomes "H7". The blanks
// must go first, or the period would not be the last character.
void RU_ClearSpaces(std::wstring& s) {
  const std::size_t first = s.find_first_not_of(L' ');
  if (first == std::wstring::npos) {
    s.clear();
    return;
  }
  s.erase(0, first);
  s.erase(s.find_last_not_of(L' ') + 1);
  if (!s.empty() && s.back() == L'.')
    s.pop_back();
}

// -------------------------------------------------------- the line converter

RU_TextAndSpecSymbol::RU_TextAndSpecSymbol(const tvapi::ITextLinePtr& ptrTextLine, const std::wstring& source,
                                           bool tarvenTextCast, bool dos, const SymbolsReplacementList& specSymbols,
                                           const std::wstring& fontName_, const std::wstring& defFontName_,
                                           double fontHeight_, double italic_, uint32_t color_, uint32_t colorT5,
                                           double ksu_, bool underLine, bool bold, unsigned style)
    : m_source(source),
      m_ptrTextLine(ptrTextLine),
      m_tarvenTextCast(tarvenTextCast),
      m_dos(dos),
      localArraySpecSymbols(specSymbols),
      fontHeight(fontHeight_),
      italic(italic_),
      color(color_),
      ksu(ksu_),
      fontName(bounded(fontName_)),
      defFontHeight(fontHeight_),
      defColor(colorT5),
      defFontName(bounded(defFontName_)),
      m_underLine(underLine),
      m_bold(bold) {
  // Undefined values are settled in two stages: first from the font of the given text style, then
  // by the fixed fallbacks below. Values the caller did define are kept over those of the style.
  if (style != kNoStyle) {
    m_propTextitem.m_style = int32_t(style);
    if (m_ptrTextLine)
      m_ptrTextLine->SetTextStyle(int(style));
    if (LU_IsUndef(italic) || LU_IsUndef(ksu) || LU_IsUndef(fontHeight)) {
      tvapi::ITextStylePtr textStyle = LibFunc::GetTextStyle(int32_t(style));
      if (tvapi::ITextFontPtr font = textStyle ? textStyle->GetFont() : nullptr) {
        if (LU_IsUndef(ksu))
          ksu = font->GetWidthFactor();
        if (LU_IsUndef(fontHeight))
          fontHeight = font->GetHeight();
        if (LU_IsUndef(italic))
          italic = font->GetItalic() ? 1 : 0;
      }
    }
  }
  if (LU_IsUndef(italic))
    italic = 1;
  if (LU_IsUndef(ksu))
    ksu = 1;
  if (LU_IsUndef(fontHeight))
    fontHeight = 5;
  // Has to follow the lines above, so that the height restored after a conversion is a resolved
  // one.
  if (LU_IsUndef(defFontHeight))
    defFontHeight = fontHeight;
}

// Takes over the format of another converter for a line and source of its own. The formatting
// stack is not taken over and has to be set before decomposing.
RU_TextAndSpecSymbol::RU_TextAndSpecSymbol(const tvapi::ITextLinePtr& ptrTextLine, const std::wstring& source,
                                           const RU_TextAndSpecSymbol& other)
    : m_source(source),
      m_ptrTextLine(ptrTextLine),
      m_propTextitem(other.m_propTextitem),
      m_tarvenTextCast(other.m_tarvenTextCast),
      m_dos(other.m_dos),
      localArraySpecSymbols(other.localArraySpecSymbols),
      fontHeight(other.fontHeight),
      italic(other.italic),
      color(other.color),
      ksu(other.ksu),
      fontName(other.fontName),
      defFontHeight(other.defFontHeight),
      defColor(other.defColor),
      defFontName(other.defFontName),
      m_underLine(other.m_underLine),
      m_bold(other.m_bold) {}

// Maps the digit of an alignment code; 1 and numbers above 2 both count as center.
RU_TextAndSpecSymbol::alignment RU_TextAndSpecSymbol::GetAlignment(int n) {
  switch (n) {
    case 0:
      return bottom;
    case 2:
      return top;
    default:
      return center;
  }
}

// Starts a run from nothing, so a flag or type of the previous run cannot leak into it. The style
// is set first and the stack's top laid over it.
void RU_TextAndSpecSymbol::InitTextItem(TextItemProp& item, int& count) const {
  item = TextItemProp();
  item.m_style = m_propTextitem.m_style;
  if (m_pFormattingStack && !m_pFormattingStack->empty())
    m_pFormattingStack->top().CopyTo(item);
  // Placed after the stack's values because it overrides the font name that came from them.
  if (m_tarvenTextCast)
    item.m_fontName = defFontName;
  count = 0;
}

void RU_TextAndSpecSymbol::AddTextItemToWorkArray(TextItemProp& item, int& count) {
  if (item.m_type == tvapi::tvTItSpecialSymbol) {
    workArrTextItem.push_back(item);
  } else {
    // The list begins with the run itself, which the font manager gets together with the run;
    // whatever the list holds afterwards is added in its place.
    std::vector<TextItemProp> runs{item};
    nsTFN::TFNManager::GetTFNManager()->Proc(item, runs);
    workArrTextItem.insert(workArrTextItem.end(), runs.begin(), runs.end());
  }
  // Only the text is cleared. The format stays, so a run that was flushed for its length goes on
  // unchanged.
  item.m_srcStr.clear();
  count = 0;
}

void RU_TextAndSpecSymbol::AddSymbolOrText(TextItemProp& item, wchar_t ch, int& count) {
  // A full run is flushed before the character is added, so a run's text does not grow beyond
  // kRunLength.
  if (item.m_srcStr.size() >= kRunLength)
    AddTextItemToWorkArray(item, count);
  item.m_srcStr += ch;
  ++count;
}

// Adds runs of a given type in the format now in force. It uses a run of its own, so pending plain
// text has to be flushed first or it would land behind these runs.
void RU_TextAndSpecSymbol::addStructuralRun(tvapi::tvTextItemEnum type, const std::wstring& text) {
  TextItemProp run;
  int count = 0;
  InitTextItem(run, count);
  run.m_type = type;
  // An empty text still makes one run, which is how CloseDeviation marks the end of a raised part.
  if (text.empty()) {
    AddTextItemToWorkArray(run, count);
    return;
  }
  for (std::size_t at = 0; at < text.size(); at += kRunLength) {
    run.m_srcStr = text.substr(at, kRunLength);
    AddTextItemToWorkArray(run, count);
  }
}

void RU_TextAndSpecSymbol::CloseDeviation() {
  addStructuralRun(tvapi::tvTItDeviationEnd, std::wstring());
  --m_countDeviat;
}

// Collects the runs of m_source. Codes change the top of the stack, a "{" saves it by pushing a
// copy, and a "}" goes back: in "{\H2;A}B" the height applies to A only. Plain text is flushed
// whenever a backslash or brace stops it, so no text is pending when a code is handled.
void RU_TextAndSpecSymbol::DecomposeStringToItemsArray(double acadScale) {
  FormattingPropsStack* stack = m_pFormattingStack;
  if (!stack || stack->empty())
    return;
  // A scale of 0 would turn every height code into no number.
  if (!(acadScale > 0) || !std::isfinite(acadScale))
    acadScale = 1;
  workArrTextItem.clear();
  // A copy, not a reference: it must outlive the entry it came from when surplus closing braces
  // empty the stack.
  const FormattingProperties initial = stack->top();
  m_countDeviat = 0;
  TextItemProp item;
  int count = 0;
  InitTextItem(item, count);

  const std::wstring source = m_source;
  const std::size_t n = source.size();
  const auto isStop = [](wchar_t c) { return c == L'\\' || c == L'{' || c == L'}'; };
  // A code acts on the text after it: the run (empty at a code) starts anew
  // from the top.
  const auto takeTop = [&] { InitTextItem(item, count); };
  const auto closeRun = [&] {
    if (!item.m_srcStr.empty())
      AddTextItemToWorkArray(item, count);
    InitTextItem(item, count);
  };

  std::size_t i = 0;
  while (i < n) {
    const wchar_t c = source[i];
    if (c == L'{') {
      stack->push(stack->top());
      InitTextItem(item, count);
      ++i;
      continue;
    }
    if (c == L'}') {
      if (!stack->empty())
        stack->pop();
      // The restored format is pushed again as a copy, so codes after the group change that copy
      // and not the entry below. If the stack ran empty, the format from the start of this text
      // takes over.
      if (!stack->empty())
        stack->push(stack->top());
      else
        stack->push(initial);
      InitTextItem(item, count);
      // A raised part opened by an alignment code ends with its group.
      if (m_countDeviat > 0)
        CloseDeviation();
      ++i;
      continue;
    }
    if (c != L'\\') {
      while (i < n && !isStop(source[i]))
        AddSymbolOrText(item, source[i++], count);
      closeRun();
      continue;
    }
    // A lone backslash at the very end has no code letter and is dropped.
    if (i + 1 >= n)
      break;
    const wchar_t code = source[i + 1];
    i += 2;
    // Stays valid through the switch, because pushing and popping happen only at braces.
    FormattingProperties& topProps = stack->top();
    switch (code) {
      case L'C':
      case L'c': {
        const int aci = ConvertStrToInt(source, i);
        topProps.m_color = GetWinColor(unsigned(aci), int(defColor), int(defColor));
        takeTop();
        break;
      }
      case L'F':
      case L'f': {
        std::wstring name;
        bool ended = false;
        // Reads on past the length limit without storing, so the rest of a long name does not turn
        // into visible text.
        while (i < n && source[i] != L';' && source[i] != L'|') {
          if (name.size() < kFontCodeNameLength)
            name += source[i];
          ++i;
        }
        if (i < n && source[i] == L';') {
          ++i;
          ended = true;
        }
        // Options follow as a letter and a number. In "\fArial|b1|i0|c204;" b1 turns bold on, i0
        // leaves the item's italic off, and c204 is read but has no effect.
        while (!ended && i < n && source[i] == L'|') {
          ++i;
          if (i >= n)
            break;
          const wchar_t option = source[i++];
          bool atSemicolon = false;
          const int value = RU_ConvertStrToInt(source, i, atSemicolon);
          if (option == L'b')
            item.m_flags.m_bold = value == 1;
          else if (option == L'i')
            item.m_flags.m_italic = value == 1;
          if (atSemicolon) {
            ++i;
            ended = true;
          }
        }
        // Lowered so that the extension is found in either case. Names with ".fon" or a colon give
        // way to the default font.
        const std::wstring lower = lowered(name);
        item.m_fontName = lower.find(L".fon") != std::wstring::npos || lower.find(L':') != std::wstring::npos
                              ? defFontName
                              : name;
        topProps.m_fontName = item.m_fontName;
        topProps.m_bold = item.m_flags.m_bold;
        // A font code can add slant but not remove one already in force; the Q code can do both.
        topProps.m_italic = topProps.m_italic || item.m_flags.m_italic;
        takeTop();
        break;
      }
      case L'H':
        if (m_tarvenTextCast)
          topProps.m_height = ConvertStrToDouble(source, i, topProps.m_height);
        else
          topProps.m_height = ConvertStrToDouble(source, i, topProps.m_height / acadScale) * acadScale;
        takeTop();
        break;
      case L'W':
        // Relative to the width in force, as the height is.
        topProps.m_ksu = ConvertStrToDouble(source, i, topProps.m_ksu);
        takeTop();
        break;
      case L'Q':
        // The angle only decides between slanted and upright: "\Q15;" turns slant on, while "\Q0;"
        // and negative angles turn it off.
        topProps.m_italic = ConvertStrToDouble(source, i, 0) > Math::AngleEps.Get();
        takeTop();
        break;
      case L'T':
        // Tarven's run gets nothing from this code, but its argument has to be read or the digits
        // would appear as text.
        ConvertStrToDouble(source, i, 0);
        break;
      case L'L':
      case L'l':
        topProps.m_underline = code == L'L';
        item.m_flags.m_underLine = topProps.m_underline;
        takeTop();
        break;
      case L'K':
      case L'O':
      case L'P':
      case L'k':
      case L'o':
      case L'p':
        // These codes have no argument, so the two characters already stepped over are all there
        // is to drop.
        break;
      // Writes a stacked text as two parts and an end. "\S+0.1^-0.2;" gives an upper deviation
      // "+0.1", a lower one "-0.2" and a deviation end, while "\S1/2;" gives a numerator, a
      // denominator and a fraction end.
      case L'S': {
        std::wstring first;
        // "#" parts a diagonal fraction: Tarven's one kind of fraction.
        while (i < n && source[i] != L'/' && source[i] != L'#' && source[i] != L'^' && source[i] != L';')
          first += source[i++];
        if (i >= n) {
          if (!first.empty())
            addStructuralRun(tvapi::tvTItUpperDeviation, first);
          addStructuralRun(tvapi::tvTItDeviationEnd, L" ");
        } else if (source[i] == L';') {
          ++i;
          if (!first.empty())
            addStructuralRun(tvapi::tvTItUpperDeviation, first);
        } else {
          // The character that stopped the first part decides the kind: "^" makes deviations, "/"
          // and "#" a fraction.
          const bool fraction = source[i] != L'^';
          ++i;
          std::wstring second;
          while (i < n && source[i] != L';')
            second += source[i++];
          if (i < n)
            ++i;
          // A lower part alone keeps an empty upper one: it stands in its
          // stack, not on the line after the text before it.
          if (!first.empty() || !second.empty())
            addStructuralRun(fraction ? tvapi::tvTItNumerator : tvapi::tvTItUpperDeviation, first);
          if (!second.empty())
            addStructuralRun(fraction ? tvapi::tvTItDenominator : tvapi::tvTItLowerDeviation, second);
          addStructuralRun(fraction ? tvapi::tvTItFractionEnd : tvapi::tvTItDeviationEnd, L" ");
        }
        InitTextItem(item, count);
        break;
      }
      case L'A': {
        // An open raised part ends before a new alignment starts, which keeps m_countDeviat at 0
        // or 1.
        if (m_countDeviat > 0)
          CloseDeviation();
        if (i >= n)
          break;
        const wchar_t digit = source[i];
        const alignment align = isDecimalDigit(digit) ? GetAlignment(int(digit - L'0')) : center;
        ++i;
        if (i < n && source[i] == L';')
          ++i;
        // Set to the top of a taller text, a smaller part stands raised;
        // one as tall as the line's text stays on the line.
        if (align == top && topProps.m_height < initial.m_height * (1 - 1e-9)) {
          std::wstring raised;
          while (i < n && !isStop(source[i]))
            raised += source[i++];
          addStructuralRun(tvapi::tvTItUpperDeviation, raised);
          ++m_countDeviat;
        }
        InitTextItem(item, count);
        break;
      }
      case L'\\':
        // A doubled backslash is a literal one and gets a run of its own, so the letter behind it
        // is plain text and not a code.
        AddSymbolOrText(item, L'\\', count);
        closeRun();
        break;
      case L'{':
      case L'}':
        // The brace acts as usual.
        --i;
        break;
      default:
        // Kept as written, for the escapes replaced when the run is written.
        AddSymbolOrText(item, L'\\', count);
        --i;
        break;
    }
  }
  if (!item.m_srcStr.empty())
    AddTextItemToWorkArray(item, count);
  // A raised group the text leaves open still ends in Tarven's text.
  while (m_countDeviat > 0)
    CloseDeviation();
}

// False without a line or a parent; otherwise the cast tells whether the parent is a linear
// dimension.
bool RU_TextAndSpecSymbol::ownerIsLinearDimension() const {
  if (!m_ptrTextLine)
    return false;
  tvapi::IAPIObjectPtr parent = m_ptrTextLine->GetParent();
  return parent && tvapi::ILineDimensionPtr(parent);
}

// Writes the source to the text line run by run, through the same fields the constructor filled.
void RU_TextAndSpecSymbol::DecomposeAndConvertStringToTextLineParam(double acadScale) {
  DecomposeStringToItemsArray(acadScale);
  const bool linear = !m_tarvenTextCast && ownerIsLinearDimension();
  for (const TextItemProp& run : workArrTextItem) {
    fontHeight = run.m_height;
    color = run.m_color;
    fontName = run.m_fontName;
    ksu = run.m_ksu;
    m_source = run.m_srcStr;
    if (linear)
      italic = italic != 0 || run.m_flags.m_italic ? 1 : 0;
    else
      italic = run.m_flags.m_italic ? 1 : 0;
    m_bold = run.m_flags.m_bold;
    m_underLine = run.m_flags.m_underLine;
    m_type = run.m_type;
    if (run.m_type == tvapi::tvTItSpecialSymbol) {
      TextItemProp symbol = run;
      symbol.m_flags.m_newLine = m_newLine;
      if (tvapi::ITextItemPtr made = ACAD_Reading::m_wrapLT.AddTextItemInTxtLine(symbol, m_ptrTextLine)) {
        made->Update();
        // Cleared only once an item was made, so the line break goes to the first item that really
        // gets written.
        m_newLine = false;
      }
    } else {
      ConvertStringToTextLineParam();
    }
  }
  // Height, colour, font name and type return to the defaults for the next text; the width factor,
  // slant, bold and underline keep the values of the last run.
  fontHeight = defFontHeight;
  color = defColor;
  fontName = defFontName;
  m_type = tvapi::tvTItString;
  m_source.clear();
}

// Adds one item with the format in the fields. The caller must have checked m_ptrTextLine, which
// is used here without a test.
bool RU_TextAndSpecSymbol::writePiece(const RU_TextOrSpecSymbol& piece, const std::wstring& text) {
  tvapi::ITextItemPtr item = m_ptrTextLine->AddItem();
  // The item's font is reached by casting the item, so both are checked before anything is set.
  tvapi::ITextFontPtr font = item ? tvapi::ITextFontPtr(item) : nullptr;
  if (!item || !font)
    return false;
  font->SetWidthFactor(ksu);
  font->SetColor(color);
  font->SetHeight(fontHeight);
  font->SetItalic(std::fabs(italic) > kItalicOff);
  font->SetBold(m_bold);
  font->SetUnderline(m_underLine);
  if (m_type == tvapi::tvTItString) {
    item->SetType(piece.m_symb);
    font->SetName(piece.m_symb == tvapi::tvTItString && piece.m_systemFontSymbol ? std::wstring(kSystemFont)
                                                                                   : fontName);
    item->SetSymbolNumber(piece.m_num);
  } else {
    // A structural run passes its own type on to the item, in place of the piece's.
    item->SetType(m_type);
  }
  if (m_newLine) {
    item->SetNewLine(true);
    m_newLine = false;
  }
  if (piece.m_symb == tvapi::tvTItSpecialSymbol) {
    if (piece.m_num == 3)
      foundPlusMinus = true;
  } else if (piece.m_symb != tvapi::tvTItFontSymbol) {
    // Only text pieces get characters; a symbol piece is given by its number.
    item->SetChars(text);
  }
  return true;
}

// Cuts m_source into pieces in three passes and then writes them. The replacement list goes first,
// so an entry whose text starts with "%%" is found whole before the pass for those codes splits
// it. The return value is 0 in all cases.
double RU_TextAndSpecSymbol::ConvertStringToTextLineParam() {
  if (!m_ptrTextLine)
    return 0.0;
  std::vector<RU_TextOrSpecSymbol> pieces{stringPiece(m_source)};

  // Special symbols, earlier entries first.
  for (const SymbolsReplacementInfo& entry : localArraySpecSymbols) {
    if (entry.text.empty())
      continue;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      if (pieces[k].m_symb != tvapi::tvTItString)
        continue;
      const std::size_t p = pieces[k].m_textContent.find(entry.text);
      if (p == std::wstring::npos)
        continue;
      const std::wstring after = pieces[k].m_textContent.substr(p + entry.text.size());
      // Cuts off the match and what follows; the latter was copied just above and returns as a
      // piece of its own. With an entry "%%c" of id 5, "a%%c20" becomes "a", symbol 5 and "20",
      // and "20" is then searched for the same entry.
      pieces[k].m_textContent.erase(p);
      if (entry.id != 0) {
        RU_TextOrSpecSymbol symbol;
        symbol.m_symb = tvapi::tvTItSpecialSymbol;
        symbol.m_num = uint16_t(entry.id);
        pieces.insert(pieces.begin() + std::ptrdiff_t(k) + 1, symbol);
        if (!after.empty())
          pieces.insert(pieces.begin() + std::ptrdiff_t(k) + 2, stringPiece(after));
      } else if (!after.empty()) {
        // Cut only: what follows is not searched again for this entry.
        pieces.insert(pieces.begin() + std::ptrdiff_t(k) + 1, stringPiece(after));
        ++k;
      }
    }
  }

  // A Tarven line holds no line breaks.
  for (RU_TextOrSpecSymbol& piece : pieces) {
    if (piece.m_symb != tvapi::tvTItString)
      continue;
    removeAll(piece.m_textContent, L"^J", false);
    removeAll(piece.m_textContent, L"\n", true);
  }

  // "%%" codes.
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (pieces[k].m_symb != tvapi::tvTItString)
      continue;
    const std::wstring text = pieces[k].m_textContent;
    const std::size_t p = text.find(L"%%");
    // A "%%" with nothing behind it is no code and stays in the text.
    if (p == std::wstring::npos || p + 2 >= text.size())
      continue;
    // At most three digits belong to the code, so "%%1765" is symbol 176 followed by the text "5".
    std::size_t digits = 0;
    while (digits < kPercentCodeDigits && p + 2 + digits < text.size() && isDecimalDigit(text[p + 2 + digits]))
      ++digits;
    const long number = digits != 0 ? std::wcstol(text.substr(p + 2, digits).c_str(), nullptr, 10) : 0;
    // Positions are worked out anew for each insertion, since inserting into a vector invalidates
    // its iterators.
    const auto at = [&pieces](std::size_t index) { return pieces.begin() + std::ptrdiff_t(index); };
    if (number != 0) {
      pieces[k].m_textContent = text.substr(0, p);
      RU_TextOrSpecSymbol symbol;
      symbol.m_symb = tvapi::tvTItFontSymbol;
      // Keeps the number within one byte, so 300 becomes 44.
      symbol.m_num = uint16_t(number % 256);
      symbol.m_systemFontSymbol = true;
      pieces.insert(at(k + 1), symbol);
      pieces.insert(at(k + 2), stringPiece(text.substr(p + 2 + digits)));
      // Steps onto the symbol, and the loop's own step then reaches the rest, which is searched
      // for further codes.
      ++k;
      continue;
    }
    std::wstring rest;
    // A third percent sign makes the first two vanish: "50%%%" becomes "50" and "%". With any
    // other character the code stays in the text, and the split behind it keeps the search from
    // finding the same code again.
    if (text[p + 2] == L'%') {
      pieces[k].m_textContent = text.substr(0, p);
      rest = text.substr(p + 2);
    } else {
      pieces[k].m_textContent = text.substr(0, p + 3);
      rest = text.substr(p + 3);
    }
    if (rest.empty())
      continue;
    pieces.insert(at(k + 1), stringPiece(rest));
    if (rest.size() < kPercentSearchMinimum)
      ++k;
  }

  // Writing: empty plain pieces make no item, unless the run is a bare
  // structural item (a deviation's end).
  const bool bareStructural = pieces.size() == 1 && m_type != tvapi::tvTItString;
  for (const RU_TextOrSpecSymbol& piece : pieces) {
    if (piece.m_symb == tvapi::tvTItSpecialSymbol || piece.m_symb == tvapi::tvTItFontSymbol) {
      writePiece(piece, std::wstring());
      continue;
    }
    std::wstring text = piece.m_textContent;
    // Escapes are replaced only now, so a character that comes out of one cannot be mistaken for
    // part of a "%%" code or a list entry.
    ReplaceUnicodeSymbolsInString(text);
    if (m_dos)
      ConvertOemToAnsi(text);
    if (text.empty()) {
      if (bareStructural)
        writePiece(piece, text);
      continue;
    }
    // A long text is spread over several items of the same format, each with at most kRunLength
    // characters.
    for (std::size_t at = 0; at < text.size(); at += kRunLength)
      writePiece(piece, text.substr(at, kRunLength));
  }
  // The last item is updated once, after all pieces are in place; a line without items is left
  // alone.
  if (const std::size_t items = m_ptrTextLine->GetItemCount(); items != 0)
    if (tvapi::ITextItemPtr last = m_ptrTextLine->GetItem(items - 1))
      last->Update();
  return 0.0;
}
