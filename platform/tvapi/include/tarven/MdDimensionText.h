// The text object of a core dimension: the frame its text is laid out in,
// and what the export needs to know of how the text is written.
#pragma once

#include <gmk/GkPoint.h>
#include <gmk/GkRect.h>

#include <string>
#include <utility>

// Tarven's deviation size classes.
enum eeDimTextSizeDefect {
  mde_sizeDefect_centerAlignAndSmall = 0,
  mde_sizeDefect_topAlign = 1,
  mde_sizeDefect_centerAlign = 2,
  mde_sizeDefect_bottomAlign = 3,
};

// The first line of a dimension text: its sign.
class MdDimensionTextLine {
 public:
  // 0 none, 1 diameter, 2 square, 3 radius, 4 thread, 5 a character of a font.
  int GetSpecSymbol() const { return m_specSymbol; }
  // The font and character of sign kind 5; 0 for none.
  std::pair<std::wstring, wchar_t> GetSpecSymbolTypOther() const { return {m_font, m_char}; }
  void SetSpecSymbol(int kind, const std::wstring& font = std::wstring(), wchar_t character = 0) {
    m_specSymbol = kind;
    m_font = font;
    m_char = character;
  }

 private:
  int m_specSymbol = 0;
  std::wstring m_font;
  wchar_t m_char = 0;
};

class MdDimensionText {
 public:
  // In the text's own frame: origin at its start, x along its direction.
  const GkRect& GetRect() const { return m_rect; }
  void SetRect(const GkRect& rect) { m_rect = rect; }
  const GkCartPoint& GetOrigin() const { return m_origin; }
  void SetOrigin(const GkCartPoint& origin) { m_origin = origin; }
  // Radians, counter-clockwise from the dimension's x axis.
  double GetDirectionAngle() const { return m_angle; }
  void SetDirectionAngle(double angle) { m_angle = angle; }

  bool NeedWriteTolerance() const { return m_tolerance; }
  void SetNeedWriteTolerance(bool on) { m_tolerance = on; }
  bool NeedWriteLimits() const { return m_limits; }
  void SetNeedWriteLimits(bool on) { m_limits = on; }
  int GetSizeTextDefect() const { return m_sizeDefect; }
  void SetSizeTextDefect(int sizeClass) { m_sizeDefect = sizeClass; }
  MdDimensionTextLine GetFirstLine() const { return m_firstLine; }
  MdDimensionTextLine& GetFirstLine() { return m_firstLine; }

 private:
  GkRect m_rect;
  GkCartPoint m_origin;
  double m_angle = 0;
  bool m_tolerance = false;
  bool m_limits = false;
  int m_sizeDefect = mde_sizeDefect_centerAlign;
  MdDimensionTextLine m_firstLine;
};
