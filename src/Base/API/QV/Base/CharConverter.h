// Decoding of the \U+XXXX escape of drawing texts.
#pragma once

#include <QV/Base/String.h>

class QVCharConverter {
 public:
  // True when text begins with a backslash, U or u, + and four hexadecimal
  // digits; ch then receives their value. Otherwise false, ch unchanged. Reads
  // no further than the first character that does not fit.
  static bool parseCIFString(const wchar_t* text, wchar_t& ch);
  // The text with every \U+XXXX escape replaced by its character; other
  // text, the double-byte \M+ escapes included, stays as it is.
  static QVDB::String convertCIFcoding(const QVDB::String& text);
};
