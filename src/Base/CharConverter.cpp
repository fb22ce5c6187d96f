#include <QV/Base/CharConverter.h>

#include <QV/Base/AnsiString.h>
#include <QV/Base/CodePage.h>

#include <stdexcept>

namespace {

constexpr unsigned kUnicodeEscapeLength = 7;
constexpr unsigned kMultiByteEscapeLength = 8;
constexpr unsigned kHexDigits = 4;

// The code pages of the digit after "\M+".
constexpr QVDB::code_page_id kMultiBytePages[] = {
    QVDB::CODE_PAGE_ANSI_932, QVDB::CODE_PAGE_ANSI_950, QVDB::CODE_PAGE_ANSI_949,
    QVDB::CODE_PAGE_ANSI_1361, QVDB::CODE_PAGE_ANSI_936,
};

int hexValue(wchar_t ch) {
  if (ch >= L'0' && ch <= L'9')
    return ch - L'0';
  if (ch >= L'A' && ch <= L'F')
    return ch - L'A' + 10;
  if (ch >= L'a' && ch <= L'f')
    return ch - L'a' + 10;
  return -1;
}

// Four hexadecimal digits; stops at the first that is none.
bool readHex(const wchar_t* text, unsigned& value) {
  value = 0;
  for (unsigned i = 0; i < kHexDigits; ++i) {
    const int digit = hexValue(text[i]);
    if (digit < 0)
      return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return true;
}

// The character of a double-byte code: lead byte first, a code below 256
// as one byte. False when the page does not make one character of it.
bool decodeMultiByte(unsigned code, QVDB::code_page_id page, wchar_t& ch) {
  char bytes[2];
  unsigned long length = 0;
  if (code > 0xFF)
    bytes[length++] = static_cast<char>((code >> 8) & 0xFF);
  bytes[length++] = static_cast<char>(code & 0xFF);
  try {
    const QVDB::String decoded = QVDB::AnsiStringToWstring(AnsiString(bytes, length), page);
    if (decoded.length() != 1 || decoded[0] == 0xFFFD || decoded[0] == 0)
      return false;
    ch = decoded[0];
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

bool isSurrogate(wchar_t ch) { return ch >= 0xD800 && ch <= 0xDFFF; }

// The character of the \U+ escape at `i` (already parsed into `ch`); the two
// halves of a UTF-16 pair make one character. A zero or a half without its
// partner is no character a text may hold: false, and the escape stays as
// written.
bool decodeUnicode(const wchar_t* p, unsigned long length, unsigned long& i, wchar_t& ch) {
  if (ch == 0)
    return false;
  if (!isSurrogate(ch)) {
    i += kUnicodeEscapeLength;
    return true;
  }
  wchar_t low = 0;
  const unsigned long next = i + kUnicodeEscapeLength;
  if (ch > 0xDBFF || next + kUnicodeEscapeLength > length || !QVCharConverter::parseCIFString(p + next, low) ||
      low < 0xDC00 || low > 0xDFFF)
    return false;
  ch = static_cast<wchar_t>(0x10000 + ((static_cast<unsigned>(ch) - 0xD800) << 10) +
                            (static_cast<unsigned>(low) - 0xDC00));
  i = next + kUnicodeEscapeLength;
  return true;
}

}  // namespace

bool QVCharConverter::parseCIFString(const wchar_t* text, wchar_t& ch) {
  if (text == nullptr || text[0] != L'\\' || (text[1] != L'U' && text[1] != L'u') || text[2] != L'+')
    return false;
  unsigned value = 0;
  if (!readHex(text + 3, value))
    return false;
  ch = static_cast<wchar_t>(value);
  return true;
}

bool QVCharConverter::parseMIFString(const wchar_t* text, wchar_t& code, QVDB::code_page_id& page) {
  if (text == nullptr || text[0] != L'\\' || (text[1] != L'M' && text[1] != L'm') || text[2] != L'+')
    return false;
  if (text[3] < L'1' || text[3] > L'5')
    return false;
  unsigned value = 0;
  if (!readHex(text + 4, value))
    return false;
  code = static_cast<wchar_t>(value);
  page = kMultiBytePages[text[3] - L'1'];
  return true;
}

QVDB::String QVCharConverter::convertCIFcoding(const QVDB::String& text) {
  if (text.find(L"\\U+") == QVDB::String::npos && text.find(L"\\M+") == QVDB::String::npos)
    return text;
  QVDB::String result;
  result.reserve(text.length());
  const unsigned long length = text.length();
  const wchar_t* p = text.c_str();
  for (unsigned long i = 0; i < length && p[i] != 0;) {
    wchar_t ch = 0;
    wchar_t code = 0;
    QVDB::code_page_id page{};
    // The parsers stop at the first character that does not fit, so they
    // never read past the terminating zero.
    if (parseCIFString(p + i, ch) && decodeUnicode(p, length, i, ch)) {
      result += ch;
    } else if (parseMIFString(p + i, code, page) && decodeMultiByte(static_cast<unsigned>(code), page, ch)) {
      result += ch;
      i += kMultiByteEscapeLength;
    } else {
      result += p[i];
      ++i;
    }
  }
  return result;
}
