// The host's one text metric, shared by its text lengths and its formatter.
#pragma once

#include <string>

namespace tvhost::metric {

// The width of the characters at that height and width factor: 0.6 of the
// height per character, 0.3 for blanks, i, l, I, full stops and commas.
inline double textWidth(const std::wstring& text, double height, double widthFactor) {
  double shares = 0;
  for (wchar_t c : text)
    shares += c == L' ' || c == L'i' || c == L'l' || c == L'I' || c == L'.' || c == L',' ? 0.3 : 0.6;
  return shares * height * widthFactor;
}

}  // namespace tvhost::metric
