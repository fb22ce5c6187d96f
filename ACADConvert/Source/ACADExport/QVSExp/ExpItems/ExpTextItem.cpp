/*
 * Wraps the items of a text line so that they yield multiline-text characters and formatting.
 * ExpTextItemFactory picks a wrapper by the item's kind and, for string kinds, works out the
 * item's place in a stacked fraction or deviation. That place becomes the mark getString puts
 * before the characters. The factory carries the open levels from one call to the next, so the
 * items of a line must come in order through the same factory, with EndLine after the last.
 */
#include "ExpTextItem.h"

#include "LibFunc/LibFunk.h"

#include <algorithm>
#include <string>

namespace {

// Reported for every SHX item, whatever its font is called.
const wchar_t kShxFont[] = L"GOST_AU.SHX";
const wchar_t kPlotterSuffix[] = L" (plotter)";
// Tarven writes these doubled when it means one of them.
const wchar_t kDoubledChars[] = L"#$&@^~";

// Without a font the answer is no_change, so that the formatting in force goes on.
ExpTextItem::switch_options switchOf(const tvapi::ITextFontPtr& font, bool (tvapi::ITextFont::*flag)()) {
  if (!font)
    return ExpTextItem::no_change;
  return ((*font).*flag)() ? ExpTextItem::turn_on : ExpTextItem::turn_off;
}

bool isDoubledChar(wchar_t ch) {
  for (const wchar_t* p = kDoubledChars; *p; ++p)
    if (*p == ch)
      return true;
  return false;
}

}  // namespace

// These characters steer the format and would vanish or act as codes if left bare. "a{b}^" becomes
// "a\{b\}^ ": the space after the caret makes it a plain character.
std::wstring EscapeTextCodes(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t ch : text) {
    switch (ch) {
      case L'^': out += L"^ "; break;
      case L'\\': out += L"\\\\"; break;
      case L'{': out += L"\\{"; break;
      case L'}': out += L"\\}"; break;
      default: out += ch;
    }
  }
  return out;
}

// Drops the first " (plotter)" wherever it stands; a name without it comes back unchanged.
std::wstring GetCorrectedFontName(const std::wstring& name) {
  std::wstring out = name;
  const std::size_t at = out.find(kPlotterSuffix);
  if (at != std::wstring::npos)
    out.erase(at, std::wstring(kPlotterSuffix).size());
  return out;
}

// ------------------------------------------------------------ the base wrapper

ExpTextItem::ExpTextItem(const tvapi::ITextItemPtr& ptrItemParam, bool bShx)
    : m_bShx(bShx), m_ptrItemParam(ptrItemParam), m_ptrFont(ptrItemParam) {}

ExpTextItem::~ExpTextItem() { m_ptrFont = nullptr; }

// The mark makes the item's characters part of a stack: start, fraction and a closing stop build
// "\S1/2;". The lone modes leave the upper part empty. An inner, stop or none item has no mark;
// the closing sign of a stop is written by ExpTextContent.
const wchar_t* ExpTextItem::stackMark() const {
  switch (m_itemMode) {
    case start: return L"\\S";
    case index: return L"^";
    case fraction: return L"/";
    case lone_index: return L"\\S^";
    case lone_fraction: return L"\\S/";
    default: return L"";
  }
}

std::wstring ExpTextItem::correctedFontName() const {
  return m_ptrFont ? GetCorrectedFontName(m_ptrFont->GetName()) : std::wstring();
}

OdString ExpTextItem::getString() const {
  const std::wstring chars = m_ptrItemParam ? m_ptrItemParam->GetChars() : std::wstring();
  // The mark is joined on after the escaping, which would otherwise double its backslash.
  const std::wstring out = stackMark() + EscapeTextCodes(chars);
  return OdString(out.c_str());
}

OdString ExpTextItem::getFont() const {
  if (m_bShx)
    return OdString(kShxFont);
  return OdString(correctedFontName().c_str());
}

ExpTextItem::switch_options ExpTextItem::getBold() const { return switchOf(m_ptrFont, &tvapi::ITextFont::GetBold); }
ExpTextItem::switch_options ExpTextItem::getItalic() const {
  return switchOf(m_ptrFont, &tvapi::ITextFont::GetItalic);
}
ExpTextItem::switch_options ExpTextItem::getUnderline() const {
  return switchOf(m_ptrFont, &tvapi::ITextFont::GetUnderline);
}
double ExpTextItem::getNarrow() const { return m_ptrFont ? m_ptrFont->GetWidthFactor() : 1.0; }
double ExpTextItem::getHeight() const { return m_ptrFont ? m_ptrFont->GetHeight() : 1.0; }
int32_t ExpTextItem::getColor() const { return m_ptrFont ? int32_t(m_ptrFont->GetColor()) : 0; }

// ------------------------------------------------------------ the wrappers

OdString ExpTextItemString::getString() const {
  std::wstring chars = m_ptrItemParam ? m_ptrItemParam->GetChars() : std::wstring();
  // Erasing the second of a pair and then moving on reduces pair by pair: "$$$$" becomes "$$", and
  // "$$" becomes "$".
  if (chars.size() > 1)
    for (std::size_t i = 0; i + 1 < chars.size(); ++i)
      if (isDoubledChar(chars[i]) && chars[i + 1] == chars[i])
        chars.erase(i + 1, 1);
  std::wstring out = stackMark();
  // A TrueType font holds the characters itself, so escaping is enough.
  if (!m_bShx) {
    out += EscapeTextCodes(chars);
    return OdString(out.c_str());
  }
  // An SHX font draws the characters a TrueType symbol font has by the
  // symbol table's own texts, which are codes already.
  const std::wstring font = correctedFontName();
  for (wchar_t ch : chars) {
    const std::wstring* replacement = nullptr;
    for (const auto& [number, entry] : m_mapSymbolsTTF) {
      // An entry counts when its text is this one character and its font is the item's font. Its
      // number is the key to the SHX text.
      if (entry.first.size() == 1 && entry.first[0] == ch && LibFunc::CompareWStrNCS(entry.second, font)) {
        const auto shx = m_mapSymbols.find(number);
        if (shx != m_mapSymbols.end())
          replacement = &shx->second;
        // The first matching entry decides. If its number has no SHX text, the character is
        // written escaped as it is.
        break;
      }
    }
    out += replacement ? *replacement : EscapeTextCodes(std::wstring(1, ch));
  }
  return OdString(out.c_str());
}

// Looks the symbol up by number, in the SHX table or the TrueType one. An unknown number adds
// nothing, and the item's own characters still follow.
OdString ExpTextItemSpecialSymbol::getString() const {
  const int number = m_ptrItemParam ? int(m_ptrItemParam->GetSymbolNumber()) : 0;
  std::wstring out;
  if (m_bShx) {
    const auto found = m_mapSymbols.find(number);
    if (found != m_mapSymbols.end())
      out = found->second;
  } else {
    const auto found = m_mapSymbolsTTF.find(number);
    if (found != m_mapSymbolsTTF.end())
      out = found->second.first;
  }
  OdString result(out.c_str());
  // Called on the base by name to append the mark and the item's own characters, escaped; the
  // symbol's text before them goes in unescaped.
  result += ExpTextItem::getString();
  return result;
}

// Here the symbol number is itself a character code. TrueType writes that character, and SHX
// searches the table backwards, from character and font to the symbol's number.
OdString ExpTextItemFontSymbol::getString() const {
  const wchar_t ch = m_ptrItemParam ? wchar_t(m_ptrItemParam->GetSymbolNumber()) : 0;
  std::wstring out;
  if (!m_bShx) {
    // A code of 0 writes no character.
    if (ch)
      out.assign(1, ch);
  } else {
    const std::wstring font = correctedFontName();
    int number = 0;
    // The search runs to the end, so with several matches the last one counts; without any the
    // number stays 0.
    for (const auto& [n, entry] : m_mapSymbolsTTF)
      if (entry.first.size() == 1 && entry.first[0] == ch && LibFunc::CompareWStrNCS(entry.second, font))
        number = n;
    const auto shx = m_mapSymbols.find(number);
    if (shx != m_mapSymbols.end())
      out = shx->second;
  }
  OdString result(out.c_str());
  result += ExpTextItem::getString();
  return result;
}

// ------------------------------------------------------------ the factory

ExpTextItem::stacked_text ExpTextItemFactory::StackModeOf(int kind) {
  // The depth before this item. A level is true for a fraction or deviation and false for a
  // tvTItSBase, which opens no stack.
  const std::size_t d = m_stackLevel.size();
  ExpTextItem::stacked_text mode = ExpTextItem::inner;
  // Holds for the item being classified alone, so an earlier answer is dropped.
  m_barBeforeStop = false;
  switch (kind) {
    case tvapi::tvTItNumerator:
    case tvapi::tvTItUpperDeviation:
      // Stacks are not nested: just the outermost upper part opens one, and a deeper one is
      // written as ordinary characters within it. A numerator at depth 0 gives start, its
      // denominator fraction, and its end stop.
      mode = d == 0 ? ExpTextItem::start : ExpTextItem::inner;
      if (d == 0)
        m_fractionAwaitsLower = kind == tvapi::tvTItNumerator;
      // Added at any depth, so that the end of a nested fraction is not taken for the end of the
      // outer one.
      m_stackLevel.push_back(true);
      break;
    case tvapi::tvTItSBase:
      mode = ExpTextItem::inner;
      m_stackLevel.push_back(false);
      break;
    case tvapi::tvTItDenominator:
    case tvapi::tvTItLowerDeviation: {
      // A lower part alone stands in a stack of its own, not on the line
      // after the text before it.
      const bool ofFraction = kind == tvapi::tvTItDenominator;
      // A lower part at depth 2 or more belongs to a nested construct and leaves the outer
      // numerator still waiting.
      if (d <= 1)
        m_fractionAwaitsLower = false;
      if (d == 0) {
        mode = ofFraction ? ExpTextItem::lone_fraction : ExpTextItem::lone_index;
        // Gives the end item a level to close, so that a lone "2" ends as "\S/2;".
        m_stackLevel.push_back(true);
      } else {
        mode = d > 1 ? ExpTextItem::inner : ofFraction ? ExpTextItem::fraction : ExpTextItem::index;
      }
      break;
    }
    case tvapi::tvTItFractionEnd:
    case tvapi::tvTItDeviationEnd:
      // At depth 1 the end closes the stack, deeper it stays within the outer one, and at 0 there
      // is nothing to close.
      mode = d == 0 ? ExpTextItem::none : d == 1 ? ExpTextItem::stop : ExpTextItem::inner;
      if (mode == ExpTextItem::stop) {
        // A numerator that met no denominator needs its bar at the close: "\S1/;" and not "\S1;".
        m_barBeforeStop = m_fractionAwaitsLower;
        m_fractionAwaitsLower = false;
      }
      // Comes after the mode is chosen, which depends on the depth before the end.
      endItem();
      break;
    case tvapi::tvTItSEnd:
      // Never a stop, since the level it ends opened no stack.
      mode = d <= 1 ? ExpTextItem::none : ExpTextItem::inner;
      endItem();
      break;
    case tvapi::tvTItString:
      // Plain text after a stack its line left open (an upper part alone,
      // "\S+0.1;") stands after the stack, not in it.
      if (EndLine()) {
        mode = ExpTextItem::stop;
        break;
      }
      mode = d == 0 ? ExpTextItem::none : ExpTextItem::inner;
      break;
    default:
      // The remaining kinds, such as the upper and lower index, change no level and simply follow
      // what is open around them.
      mode = d == 0 ? ExpTextItem::none : ExpTextItem::inner;
  }
  return mode;
}

// Looks for a true level anywhere, so a base alone does not count as open and its level is kept.
// When one is found all levels go at once, nested ones too, and m_barBeforeStop is left for the
// caller to choose between "/;" and ";".
bool ExpTextItemFactory::EndLine() {
  const bool open = std::find(m_stackLevel.begin(), m_stackLevel.end(), true) != m_stackLevel.end();
  if (open) {
    m_stackLevel.clear();
    m_barBeforeStop = m_fractionAwaitsLower;
    m_fractionAwaitsLower = false;
  }
  return open;
}

// The caller owns the new wrapper. Null comes back for an item without a font or of an unlisted
// kind, before the stack levels are touched.
ExpTextItem* ExpTextItemFactory::CreateTextItem(const tvapi::ITextItemPtr& ptrItemParam, const ExpTextProperties&,
                                                const ExpSymbolsMapHolder::map_t& mapSymbols,
                                                const ExpSymbolsMapHolder::map_ttf_t& mapSymbolsTTF, bool bShx) {
  if (!ptrItemParam || !tvapi::ITextFontPtr(ptrItemParam))
    return nullptr;
  const int kind = ptrItemParam->GetType();
  ExpTextItem* item = nullptr;
  bool stringItem = false;
  switch (kind) {
    case tvapi::tvTItString:
    case tvapi::tvTItNumerator:
    case tvapi::tvTItDenominator:
    case tvapi::tvTItFractionEnd:
    case tvapi::tvTItUpperDeviation:
    case tvapi::tvTItLowerDeviation:
    case tvapi::tvTItDeviationEnd:
    case tvapi::tvTItSBase:
    case tvapi::tvTItSUpperIndex:
    case tvapi::tvTItSLowerIndex:
    case tvapi::tvTItSEnd:
    case tvapi::tvTItSpecialSymbolEnd:
      item = new ExpTextItemString(ptrItemParam, bShx, mapSymbols, mapSymbolsTTF);
      stringItem = true;
      break;
    case tvapi::tvTItSpecialSymbol:
      item = new ExpTextItemSpecialSymbol(ptrItemParam, bShx, mapSymbols, mapSymbolsTTF);
      break;
    case tvapi::tvTItFontSymbol:
    case tvapi::tvTItHyperText:
    case tvapi::tvTItFontSymbolW:
      item = new ExpTextItemFontSymbol(ptrItemParam, bShx, mapSymbols, mapSymbolsTTF);
      break;
    default:
      return nullptr;
  }
  // Symbol items skip StackModeOf: a symbol neither opens nor closes a level.
  if (stringItem) {
    item->m_itemMode = StackModeOf(kind);
    // The bar belongs to a closing item; for other modes the flag is cleared.
    item->m_barBeforeStop = item->m_itemMode == ExpTextItem::stop && m_barBeforeStop;
  }
  // Outside every construct nothing stacks.
  if (m_stackLevel.empty() && item->m_itemMode != ExpTextItem::stop)
    item->m_itemMode = ExpTextItem::none;
  return item;
}
