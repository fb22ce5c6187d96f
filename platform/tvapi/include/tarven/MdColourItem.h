// One colour of a gradient colouring at its place along the gradient.
#pragma once

#include <cstdint>

class MdColourItem {
 public:
  MdColourItem() = default;
  // 0x00BBGGRR; the place runs from 0 (begin) to 1 (end).
  MdColourItem(uint32_t color, double position) : m_color(color), m_position(position) {}
  uint32_t GetColor() const { return m_color; }
  double GetPosition() const { return m_position; }
  bool operator==(const MdColourItem& other) const {
    return m_color == other.m_color && m_position == other.m_position;
  }

 private:
  uint32_t m_color = 0;
  double m_position = 0;
};
