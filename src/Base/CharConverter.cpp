#include <QV/Base/CharConverter.h>

namespace {

int hexValue(wchar_t ch) {
  if (ch >= L'0' && ch <= L'9')
    return ch - L'0';
  if (ch >= L'A' && ch <= L'F')
    return ch - L'A' + 10;
  if (ch >= L'a' && ch <= L'f')
    return ch - L'a' + 10;
  return -1;
}

}  // namespace

bool QVCharConverter::parseCIFString(const wchar_t* text, wchar_t& ch) {
  if (text == nullptr || text[0] != L'\\' || (text[1] != L'U' && text[1] != L'u') || text[2] != L'+')
    return false;
  unsigned int value = 0;
  for (int i = 3; i < 7; ++i) {
    const int digit = hexValue(text[i]);
    if (digit < 0)
      return false;
    value = value * 16 + static_cast<unsigned int>(digit);
  }
  ch = static_cast<wchar_t>(value);
  return true;
}

QVDB::String QVCharConverter::convertCIFcoding(const QVDB::String& text) {
  constexpr unsigned kEscapeLength = 7;
  QVDB::String result;
  const unsigned length = text.length();
  const wchar_t* p = text.c_str();
  for (unsigned i = 0; i < length;) {
    wchar_t ch = 0;
    // parseCIFString stops at the first character that does not fit, so it
    // never reads past the terminating zero.
    if (length - i >= kEscapeLength && parseCIFString(p + i, ch)) {
      result += ch;
      i += kEscapeLength;
    } else {
      result += p[i];
      ++i;
    }
  }
  return result;
}
