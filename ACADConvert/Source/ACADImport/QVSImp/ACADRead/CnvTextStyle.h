// The record that tells the drawing's text styles apart: one Tarven text
// style is made per distinct record and found again by its order; and the
// small numeric and option helpers the annotation converters share.
#pragma once

#include "ACADRead/Wraplt.h"
#include "LibFunc/ArrowEnum.h"

#include <tarven/Core2D.h>

#include <cstdint>
#include <string>

struct TextStyle {
  // The font name.
  std::wstring name;
  uint32_t color = 0;
  double height = 0;
  // The Tarven system text style the style is based on, or the style made.
  int32_t number = 0;
  bool italic = false;
  bool bold = false;
  // Set by the reader once a text takes the style.
  bool use = false;
  double ksu = 1.0;

  TextStyle() = default;
  TextStyle(const std::wstring& font, uint32_t colour, double h, int32_t styleNumber, bool isItalic)
      : name(font), color(colour), height(h), number(styleNumber), italic(isItalic) {}
  explicit TextStyle(const TextStyleProp& prop)
      : name(prop.m_fontName),
        color(prop.m_color),
        height(prop.m_height),
        italic(prop.m_italic),
        bold(prop.m_bold),
        ksu(prop.m_ksu) {}

  // Number, bold and use do not count.
  bool operator==(const TextStyle& o) const {
    return color == o.color && height == o.height && italic == o.italic && name == o.name && ksu == o.ksu;
  }
  bool operator<(const TextStyle& o) const {
    if (color != o.color)
      return color < o.color;
    if (height != o.height)
      return height < o.height;
    if (italic != o.italic)
      return !italic;
    if (name != o.name)
      return name < o.name;
    return ksu < o.ksu;
  }
};

// A dimension line from p1 to p2, in drawing coordinates.
struct RU_LineForDimension {
  MathPointProp p1;
  MathPointProp p2;
  // The segment's line passes the dimension-line point, the first and the
  // second extension-line origin.
  bool point0 = false;
  bool point3 = false;
  bool point4 = false;
};

namespace nsMath {

// Halves go up, also below zero (-2.5 gives -2).
double Round(double x);
// To that many decimal places, halves up as above.
double Round(double x, unsigned places);
// Both coordinates closer than 0.001.
bool RU_EqPoint(double x1, double y1, double x2, double y2);
// Same direction (opposite ones do not count) and lengths less than 10000
// apart.
bool RU_CheckParallelLineForDimension(const RU_LineForDimension& line1, const RU_LineForDimension& line2);

}  // namespace nsMath

// Tarven's default terminator of the dimension or leader kind, from the
// current document's options (the project's without one); false, arrow
// untouched, for other kinds and where no default is set.
bool GetDefTerminator(MdeObjectType kind, ArrowEnum& arrow);
