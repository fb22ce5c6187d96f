// The record that tells the drawing's text styles apart: one Tarven text
// style is made per distinct record and found again by its order.
#pragma once

#include "ACADRead/Wraplt.h"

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
