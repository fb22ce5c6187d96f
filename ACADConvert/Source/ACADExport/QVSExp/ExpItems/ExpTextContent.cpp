/*
 * Builds the format string of a multiline text. ExpTextProperties holds the formatting in force,
 * and the ExpTextContent constructor writes it out in full at the start. Adding an item then
 * compares it with that state, writes codes for what differs, updates the state and appends the
 * characters. State and string must change together, since a later item relies on the state to
 * leave codes out. EndLine comes last and closes a stack still open.
 */
#include "ExpTextContent.h"

#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdCharMapper.h>
#include <QV/Wrapper/OdError.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// What the fixed correction takes off a font's width factor.
constexpr double kShxNarrowCorrection = 0.035;
constexpr double kTrueTypeNarrowCorrection = 0.04;

// Low and high ends in pairs, both inclusive; the final zero ends the string and is not part of a
// pair.
const wchar_t kGostRange[] = {0xF017, 0xF05F, 0};
const wchar_t kSymbolRanges[] = {0x00BC, 0x00FF, 0xF0BC, 0xF0FF, 0};

// Steps by two, so a last value without a partner is ignored. In the second table 0x00C0 falls in
// the first pair, while 0xF0A0 falls in neither.
bool inRanges(wchar_t ch, const OdString& intervals) {
  for (int i = 0; i + 1 < intervals.getLength(); i += 2)
    if (intervals.getAt(i) <= ch && ch <= intervals.getAt(i + 1))
      return true;
  return false;
}

// The mask drops the low byte: 0xF041 passes, 0xF141 does not.
bool isPrivateSymbol(wchar_t ch) { return (unsigned(ch) & 0xFFFFFF00u) == 0xF000u; }

}  // namespace

namespace {

// The decimals a height code needs: at least the given ones, more (up to
// six) for a height they would round (0.25 is no 0.2 high).
int heightDecimals(double height, int decimals) {
  // Tries one more decimal until rounding gives the height back. From 2 decimals, 3.125 would
  // become 3.13, so it gets 3; a third never comes back and ends at 6. The tolerance is absolute
  // below 1 and grows with the height above it.
  for (int d = decimals; d < 6; ++d) {
    const double scale = std::pow(10.0, d);
    if (std::fabs(std::round(height * scale) / scale - height) <= 1e-9 * std::max(1.0, std::fabs(height)))
      return d;
  }
  return 6;
}

}  // namespace

OdString FormatTextCode(const wchar_t* code, double value, int decimals) {
  char number[64];
  // The decimal sign follows the C locale, and a comma is turned into a point below: code "\H",
  // 2.5 and 1 decimal give "\H2.5;" either way.
  std::snprintf(number, sizeof number, "%.*f", decimals, value);
  OdString out(code);
  for (const char* p = number; *p; ++p)
    out += wchar_t(*p == ',' ? '.' : *p);
  out += L';';
  return out;
}

// ------------------------------------------------------------ properties

ExpTextProperties::ExpTextProperties(int textStyle, double dXScale, bool bColorByLayer, bool bShx,
                                     bool bNarrowAutoCorrection)
    : m_dXScale(dXScale),
      m_bShx(bShx),
      m_bColorByLayer(bColorByLayer),
      m_bNarrowAutoCorrection(bNarrowAutoCorrection) {
  tvapi::ITextStylePtr style = LibFunc::GetTextStyle(textStyle);
  tvapi::ITextFontPtr font = style ? style->GetFont() : nullptr;
  // With no style or font the members keep their defaults: Arial, height 5, italic.
  if (!font)
    return;
  // Set before CorrectedNarrow is called, which multiplies by it.
  m_dStyleNarrow = font->GetWidthFactor();
  m_dNarrow = CorrectedNarrow(1.0);
  m_strFont = GetCorrectedFontName(font->GetName()).c_str();
  m_dHeight = font->GetHeight();
  m_bUnderline = font->GetUnderline();
  m_bItalic = font->GetItalic();
  m_bBold = font->GetBold();
  m_crColor = int32_t(font->GetColor());
}

// The two narrowings exclude each other. With a style factor of 0.8 and an item factor of 1, the
// correction gives 0.765 for SHX and 0.76 for TrueType; without it a document scale of 0.5 gives
// 0.4.
double ExpTextProperties::CorrectedNarrow(double widthFactor) const {
  const double w = widthFactor * m_dStyleNarrow;
  if (m_bNarrowAutoCorrection)
    return w - (m_bShx ? kShxNarrowCorrection : kTrueTypeNarrowCorrection);
  return w * m_dXScale;
}

// ------------------------------------------------------------ content

ExpTextContent::ExpTextContent(const ExpTextProperties& properties, OdCodePageId dwgCodePage)
    : m_textProperties(properties), m_dwgCodePage(dwgCodePage) {
  // Height, width and slant are written whatever their values, so that the string and the
  // properties start out equal. An SHX text of height 5, width 1, no slant, colour or underline
  // opens with "\H5.0;\W1.000;\Q0;".
  const ExpTextProperties& p = m_textProperties;
  if (!p.m_bShx) {
    m_strContent += L"\\f";
    m_strContent += p.m_strFont;
    m_strContent += p.m_bBold ? L"|b1|c204|p34;" : L"|b0|c204|p34;";
  }
  m_strContent += FormatTextCode(L"\\H", p.m_dHeight, heightDecimals(p.m_dHeight, 1));
  m_strContent += FormatTextCode(L"\\W", p.m_dNarrow, 3);
  m_strContent += p.m_bItalic ? L"\\Q15;" : L"\\Q0;";
  // Colour 0 and colour by layer write no code and leave the entity's own colour in force.
  if (!p.m_bColorByLayer && p.m_crColor != 0)
    m_strContent += FormatTextCode(L"\\c", p.m_crColor, 0);
  if (p.m_bUnderline)
    m_strContent += L"\\L";
}

ExpTextContent& ExpTextContent::operator+=(const ExpTextItem& item) {
  ExpTextProperties& p = m_textProperties;
  // The closing mark goes before the item's codes and characters, which thereby stand after the
  // stack. "/;" gives an upper part without a lower one its fraction bar.
  if (item.m_itemMode == ExpTextItem::stop) {
    m_strContent += item.m_barBeforeStop ? L"/;" : L";";
    m_bStackExist = true;
  }
  // An item that reports no change leaves the flag as it was.
  const auto follow = [](bool& flag, ExpTextItem::switch_options option) {
    if (option == ExpTextItem::turn_on)
      flag = true;
    else if (option == ExpTextItem::turn_off)
      flag = false;
  };
  // Followed inside a stack too, where no slant or font code is written, so that the next item
  // outside it starts from the current flags.
  follow(p.m_bItalic, item.getItalic());
  follow(p.m_bBold, item.getBold());
  const OdString chars = item.getString();

  bool colourGroup = false;
  // An item inside a stack, its first one included, writes none of the codes below, just its mark
  // and characters.
  if (item.m_itemMode == ExpTextItem::none || item.m_itemMode == ExpTextItem::stop) {
    const ExpTextItem::switch_options underline = item.getUnderline();
    if (underline == ExpTextItem::turn_on && !p.m_bUnderline) {
      p.m_bUnderline = true;
      m_strContent += L"\\L";
    } else if (underline == ExpTextItem::turn_off && p.m_bUnderline) {
      p.m_bUnderline = false;
      m_strContent += L"\\l";
    }
    if (!item.isShx()) {
      m_strContent += L"\\f";
      m_strContent += item.getFont();
      m_strContent += p.m_bBold ? L"|b1|i0|c204|p34;" : L"|b0|i0|c204|p34;";
    }
    // The slant is repeated for every such item, while width and height are written on a change
    // alone.
    m_strContent += p.m_bItalic ? L"\\Q15;" : L"\\Q0;";
    const double w = p.CorrectedNarrow(item.getNarrow());
    if (w != p.m_dNarrow) {
      p.m_dNarrow = w;
      m_strContent += FormatTextCode(L"\\W", w, 3);
    }
    if (item.getHeight() != p.m_dHeight) {
      p.m_dHeight = item.getHeight();
      m_strContent += FormatTextCode(L"\\H", p.m_dHeight, heightDecimals(p.m_dHeight, 2));
    }
    // The group gives the item its colour and ends with it, so the colour in
    // force after it is the text's own again: items are compared with that.
    const int32_t colour = item.getColor();
    if (!p.m_bColorByLayer && colour != p.m_crColor) {
      // Opened after the other codes, so that those outlast the closing brace, as the properties
      // assume.
      colourGroup = true;
      m_strContent += L'{';
      if (colour != 0)
        m_strContent += FormatTextCode(L"\\c", colour, 0);
    }
  }
  Add(m_strContent, chars, item);
  if (colourGroup)
    m_strContent += L'}';
  return *this;
}

// Does nothing when no stack is open. Otherwise "\S+0.1" ends as "\S+0.1;" and a lone numerator
// "\S1" as "\S1/;".
void ExpTextContent::EndLine(ExpTextItemFactory& factory) {
  if (!factory.EndLine())
    return;
  m_strContent += factory.BarBeforeStop() ? L"/;" : L";";
  m_bStackExist = true;
}

void ExpTextContent::Add(OdString& content, const OdString& chars, const ExpTextItem& item) const {
  const OdString font = item.getFont();
  OdString intervals;
  // Which range applies depends on the font name together with the SHX flag. With other fonts the
  // characters go in unsplit.
  if ((item.isShx() && (font == L"GOST_AU.SHX" || font == L"GOST_BU.SHX")) ||
      (!item.isShx() && (font == L"GOST Type AU" || font == L"GOST Type BU")))
    intervals = kGostRange;
  else if (!item.isShx() && (font == L"Symbol type A" || font == L"Symbol type B"))
    intervals = kSymbolRanges;
  else {
    content += chars;
    return;
  }
  // This copy is converted for the search alone; the output is cut from chars. The conversion
  // replaces characters one for one, so positions found in the copy hold for the original.
  OdString search = chars;
  if (m_dwgCodePage != CP_UNDEFINED)
    UnicodeToCodepage(search);
  int from = 0;
  int begin = 0, length = 0;
  const auto part = [&chars](int first, int count) {
    OdString out;
    for (int i = first; i < first + count && i < chars.getLength(); ++i)
      out += chars.getAt(i);
    return out;
  };
  // Every run found gets a group with its own width, which ends at the brace. If only the third
  // character of "abXc" lies in range and the width is 1, the result is "ab{\W1.000;X}c".
  while (FindSubString(search, intervals, from, begin, length)) {
    content += part(from, begin - from);
    content += L'{';
    content += FormatTextCode(L"\\W", item.getNarrow(), 3);
    content += part(begin, length);
    content += L'}';
    from = begin + length;
  }
  // The rest after the last run, or the whole string when there was none.
  content += part(from, chars.getLength() - from);
}

// With positions 2 and 3 of five in range, a call from 0 gives begin 2 and length 2, and one from
// 4 finds nothing. On failure length is 0 and begin is left alone.
bool ExpTextContent::FindSubString(const OdString& str, const OdString& intervals, int fromInd, int& begin,
                                   int& length) {
  length = 0;
  if (fromInd < 0)
    fromInd = 0;
  const int size = str.getLength();
  int i = fromInd;
  while (i < size && !inRanges(str.getAt(i), intervals))
    ++i;
  if (i >= size)
    return false;
  begin = i;
  while (i < size && inRanges(str.getAt(i), intervals))
    ++i;
  length = i - begin;
  return true;
}

void ExpTextContent::UnicodeToCodepage(OdString& str) const {
  for (int i = 0; i < str.getLength(); ++i) {
    const wchar_t ch = str.getAt(i);
    // Left unconverted so that they can still match the 0xF0xx ranges.
    if (isPrivateSymbol(ch))
      continue;
    wchar_t converted = 0;
    // A character the page cannot hold in one byte stays as it is.
    try {
      if (OdCharMapper::unicodeToCodepage(ch, m_dwgCodePage, converted) == eOk)
        str.setAt(i, converted);
    } catch (const OdError&) {
    }
  }
}
