// The content string of one multiline text, built item by item from a
// Tarven text line: a format code wherever an item's formatting differs from
// what is in force.
#pragma once

#include "ExpTextItem.h"

#include <QV/Wrapper/OdCodePageId.h>
#include <QV/Wrapper/OdString.h>

#include <cstdint>

// The formatting in force, read first from a Tarven text style.
class ExpTextProperties {
 public:
  ExpTextProperties(int textStyle, double dXScale, bool bColorByLayer, bool bShx, bool bNarrowAutoCorrection);

  // The width a font's factor gives, after the document part's narrowing
  // or the fixed correction.
  double CorrectedNarrow(double widthFactor) const;

  OdString m_strFont{L"Arial"};
  int32_t m_crColor = 0;
  double m_dXScale;
  double m_dNarrow = 1.0;
  double m_dStyleNarrow = 1.0;
  double m_dHeight = 5.0;
  bool m_bShx;
  bool m_bBold = false;
  bool m_bItalic = true;
  bool m_bUnderline = false;
  bool m_bColorByLayer;
  bool m_bNarrowAutoCorrection;
};

class ExpTextContent {
 public:
  ExpTextContent(const ExpTextProperties& properties, OdCodePageId dwgCodePage);

  ExpTextContent& operator+=(const ExpTextItem& item);
  // After the line's last item: a stack the line left open is closed, so
  // that a reader takes nothing after the text into it.
  void EndLine(ExpTextItemFactory& factory);
  // Appends the item's characters; runs of a symbol font keep the item's own width.
  void Add(OdString& content, const OdString& chars, const ExpTextItem& item) const;
  // The first run at or after fromInd of characters inside the (low, high)
  // pairs of intervals.
  static bool FindSubString(const OdString& str, const OdString& intervals, int fromInd, int& begin, int& length);
  void UnicodeToCodepage(OdString& str) const;

  OdString m_strContent;
  bool m_bStackExist = false;
  ExpTextProperties m_textProperties;
  OdCodePageId m_dwgCodePage;
};

// A number as a format code writes it, whatever the locale.
OdString FormatTextCode(const wchar_t* code, double value, int decimals);
