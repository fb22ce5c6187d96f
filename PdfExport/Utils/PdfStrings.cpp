/*
 * Converts between wide strings and UTF-8, taking each wchar_t as a whole code point and putting
 * U+FFFD in place of what cannot be converted.
 */
#include "Utils/PdfStrings.h"

#include <QV/Logger/Utf8.h>

namespace PdfStrings {

std::string EncodeUtf8(char32_t c) {
  std::string out;
  // A surrogate or a value beyond U+10FFFF has no bytes.
  if (c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF))
    QVUtf8::append(out, static_cast<std::uint32_t>(c));
  return out;
}

std::string ToUtf8(const std::wstring& text) {
  std::string out;
  for (wchar_t w : text) {
    std::string bytes = EncodeUtf8(static_cast<char32_t>(w));
    out += bytes.empty() ? EncodeUtf8(0xFFFD) : bytes;
  }
  return out;
}

std::wstring FromUtf8(const std::string& text) {
  std::wstring out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    // The length comes from the lead byte, 0 for a byte that cannot lead: 0xE2 >> 4 is 14, so
    // three bytes.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + len <= n;
    for (int k = 1; ok && k < len; ++k) {
      ok = (s[i + k] & 0xC0) == 0x80;
      c = (c << 6) | (s[i + k] & 0x3F);
    }
    if (!ok || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      out += static_cast<wchar_t>(0xFFFD);
      // Skips one byte only, so good text after a broken sequence survives: E2 82 41 gives U+FFFD
      // twice, then "A".
      ++i;
      continue;
    }
    out += static_cast<wchar_t>(c);
    i += len;
  }
  return out;
}

}  // namespace PdfStrings
