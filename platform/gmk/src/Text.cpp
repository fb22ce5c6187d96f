/*
 * Converts wide strings to UTF-8 and back, one code point at a time. AppendUtf8 and TakeUtf8
 * handle a single code point; ToUtf8 and FromUtf8 loop over them and give nothing at the first
 * value that cannot be converted. Utf8Encodable is the shared test that keeps surrogates and
 * values above 0x10FFFF out in both directions.
 */
#include <gmk/GkText.h>

#include <cstdint>

namespace gmk {

bool Utf8Encodable(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

// Does no check of its own, so callers test with Utf8Encodable first. U+20AC takes the third
// branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

std::optional<char32_t> TakeUtf8(std::string_view bytes, std::size_t& pos) {
  if (pos >= bytes.size())
    return std::nullopt;
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  int more = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    more = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // The remaining size counts the lead byte too, so it must exceed `more`: E2 82 at the end leaves
  // 2 where 3 are needed.
  if (bytes.size() - pos <= std::size_t(more))
    return std::nullopt;
  for (int i = 1; i <= more; ++i) {
    const auto next = static_cast<unsigned char>(bytes[pos + i]);
    if ((next & 0xC0) != 0x80)
      return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // Rejects overlong forms: C0 80 decodes to 0, below 0x80, the least value for two bytes. pos has
  // not moved yet, so a failed call leaves it at the lead byte.
  static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[more] || !Utf8Encodable(c))
    return std::nullopt;
  pos += more + 1;
  return c;
}

std::optional<std::string> ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    const auto c = static_cast<char32_t>(static_cast<uint32_t>(w));
    if (!Utf8Encodable(c))
      return std::nullopt;
    AppendUtf8(out, c);
  }
  return out;
}

std::optional<std::wstring> FromUtf8(std::string_view bytes) {
  std::wstring out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto c = TakeUtf8(bytes, pos);
    if (!c)
      return std::nullopt;
    out += wchar_t(*c);
  }
  return out;
}

int HexValue(char32_t c) {
  if (c >= '0' && c <= '9')
    return int(c - '0');
  if (c >= 'a' && c <= 'f')
    return int(c - 'a') + 10;
  if (c >= 'A' && c <= 'F')
    return int(c - 'A') + 10;
  return -1;
}

std::string PathBytes(std::wstring_view path) {
  if (auto bytes = ToUtf8(path))
    return *bytes;
  // Values that cannot be encoded become U+FFFD here, so two different paths can give the same
  // bytes.
  std::string out;
  for (wchar_t w : path) {
    const auto c = static_cast<char32_t>(static_cast<uint32_t>(w));
    AppendUtf8(out, Utf8Encodable(c) ? c : U'\uFFFD');
  }
  return out;
}

}  // namespace gmk
