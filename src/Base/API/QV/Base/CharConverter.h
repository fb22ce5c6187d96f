// Decoding of the escapes of drawing texts: \U+XXXX (a Unicode character)
// and \M+nXXXX (a character of East Asian code page n).
#pragma once

#include <QV/Base/CodePageId.h>
#include <QV/Base/String.h>

class QVCharConverter {
 public:
  // True when text begins with a backslash, U or u, + and four hexadecimal
  // digits; ch then receives their value. Otherwise false, ch unchanged. Reads
  // no further than the first character that does not fit.
  static bool parseCIFString(const wchar_t* text, wchar_t& ch);
  // True when text begins with a backslash, M or m, +, a digit 1 to 5 and
  // four hexadecimal digits; code receives their value and page the code
  // page the digit names. Reads no further than the first character that
  // does not fit.
  static bool parseMIFString(const wchar_t* text, wchar_t& code, QVDB::code_page_id& page);
  // A text that holds neither "\U+" nor "\M+" comes back as it is. Otherwise
  // every escape becomes its character, up to the first zero character: a
  // double-byte code that its page does not decode to one character stays
  // as written, as do malformed escapes and escapes of a zero or of half a
  // UTF-16 pair without its partner, which no text may hold.
  static QVDB::String convertCIFcoding(const QVDB::String& text);
};
