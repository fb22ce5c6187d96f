// Decoding of the \U+XXXX escape of drawing texts.
#pragma once

class QVCharConverter {
 public:
  // True when text begins with a backslash, U or u, + and four hexadecimal
  // digits; ch then receives their value. Otherwise false, ch unchanged. Reads
  // no further than the first character that does not fit.
  static bool parseCIFString(const wchar_t* text, wchar_t& ch);
};
