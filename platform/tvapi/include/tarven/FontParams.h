// Tarven's font parameters of a text.
#pragma once

#include <string>

namespace tfont {

struct FontParams {
  std::wstring m_fontName;
  double m_height = 0;        // millimetres
  double m_widthFactor = 1;
  double m_angle = 0;         // radians
  double m_scale = 1;
  bool m_italic = false;
  bool m_bold = false;
};

}  // namespace tfont
