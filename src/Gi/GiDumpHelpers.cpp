/*
 * Formats doubles with std::to_chars and builds matrix text by joining those numbers row by row.
 */
#include "GiDumpHelpers.h"

#include <charconv>

namespace QVGiDump {

std::string generalNumber(double value) {
  // Six digits with sign, point and exponent, as in -1.23457e-308, take 13 characters, so 32 are
  // enough.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

std::wstring matrixText(const double (&entries)[4][4]) {
  std::string text;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      text += generalNumber(entries[row][col]) + ' ';
  return std::wstring(text.begin(), text.end());
}

}  // namespace QVGiDump
