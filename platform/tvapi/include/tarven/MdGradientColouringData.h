// The gradient of a colouring: its kind, angle, shift pair and colours.
// The host keeps the colour items in step with the begin and end colours.
#pragma once

#include <tarven/MdColourItem.h>

#include <cstdint>
#include <vector>

class MdGradientColouringData {
 public:
  // Tarven's gradient kinds: 0 solid, 1 linear, 2 angle, 3 cone, 4 circle,
  // 5 square, 6 cylinder.
  explicit MdGradientColouringData(int kind = 0) : m_kind(kind) { syncItems(); }

  int m_kind;
  bool m_flag = false;
  // Radians.
  double m_angle = 0;
  double m_shift1 = 0;
  double m_shift2 = 0;

  // 0x00BBGGRR.
  void SetBegColor(uint32_t color) {
    m_begColor = color;
    syncItems();
  }
  void SetEndColor(uint32_t color) {
    m_endColor = color;
    syncItems();
  }
  uint32_t GetBegColor() const { return m_begColor; }
  uint32_t GetEndColor() const { return m_endColor; }
  const std::vector<MdColourItem>& GetColourItems() const { return m_items; }
  std::vector<MdColourItem>& GetColourItems() { return m_items; }

 private:
  void syncItems() { m_items = {MdColourItem(m_begColor, 0.0), MdColourItem(m_endColor, 1.0)}; }

  uint32_t m_begColor = 0;
  uint32_t m_endColor = 0xFFFFFF;
  std::vector<MdColourItem> m_items;
};
