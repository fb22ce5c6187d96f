// The element of the import's sorted colour tables: a colour with its ACI,
// ordered either by the ACI (colours of the Windows side) or by the colour
// value (colours to be matched). The left operand's type decides.
#pragma once

#include <gmk/GkArrays.h>

#include <cstdint>

struct ColorSomeFormat {
  enum ColorType { t_someColor = 0, t_WinColor = 1 };

  ColorSomeFormat() = default;
  ColorSomeFormat(ColorType type, int32_t rgb, int aci) : m_cType(type), color(rgb), index(aci) {}

  bool operator<(const ColorSomeFormat& other) const {
    return m_cType == t_WinColor ? index < other.index : color < other.color;
  }
  bool operator==(const ColorSomeFormat& other) const {
    return m_cType == t_WinColor ? index == other.index : color == other.color;
  }

  ColorType m_cType = t_someColor;
  int32_t color = 0;
  int index = 0;
};

// Unique elements in ascending order, found by bisection.
using ColorSomeArray = SSArray<ColorSomeFormat>;
