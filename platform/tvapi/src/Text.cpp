#include "Text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace tvhost::text {
namespace {

bool encodable(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

void appendUtf8(std::string& out, char32_t c) {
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

// One code point of UTF-8 at `pos`, which moves past it; null for a bad,
// overlong or cut sequence.
std::optional<char32_t> takeUtf8(std::string_view bytes, std::size_t& pos) {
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
  if (bytes.size() - pos <= std::size_t(more))
    return std::nullopt;
  for (int i = 1; i <= more; ++i) {
    const auto next = static_cast<unsigned char>(bytes[pos + i]);
    if ((next & 0xC0) != 0x80)
      return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[more] || !encodable(c))
    return std::nullopt;
  pos += more + 1;
  return c;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// `digits` hex digits at `pos`; null when they are not all there.
std::optional<uint32_t> takeHex(std::string_view line, std::size_t& pos, int digits) {
  if (line.size() - pos < std::size_t(digits))
    return std::nullopt;
  uint32_t value = 0;
  for (int i = 0; i < digits; ++i) {
    const int digit = hexValue(line[pos + i]);
    if (digit < 0)
      return std::nullopt;
    value = value * 16 + uint32_t(digit);
  }
  pos += digits;
  return value;
}

}  // namespace

std::optional<std::string> toUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    const auto c = static_cast<char32_t>(static_cast<uint32_t>(w));
    if (!encodable(c))
      return std::nullopt;
    appendUtf8(out, c);
  }
  return out;
}

std::optional<std::wstring> fromUtf8(std::string_view bytes) {
  std::wstring out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto c = takeUtf8(bytes, pos);
    if (!c)
      return std::nullopt;
    out += wchar_t(*c);
  }
  return out;
}

std::string pathBytes(std::wstring_view path) {
  if (auto bytes = toUtf8(path))
    return *bytes;
  std::string out;
  for (wchar_t w : path) {
    const auto c = static_cast<char32_t>(static_cast<uint32_t>(w));
    appendUtf8(out, encodable(c) ? c : U'\uFFFD');
  }
  return out;
}

std::string quote(std::wstring_view text) {
  std::string out = "\"";
  char buffer[16];
  for (wchar_t w : text) {
    const auto c = static_cast<char32_t>(static_cast<uint32_t>(w));
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          std::snprintf(buffer, sizeof buffer, "\\x%02X", unsigned(c));
          out += buffer;
        } else if (!encodable(c)) {
          std::snprintf(buffer, sizeof buffer, "\\U%08X", unsigned(c));
          out += buffer;
        } else {
          appendUtf8(out, c);
        }
    }
  }
  return out + "\"";
}

std::optional<std::wstring> unquote(std::string_view line, std::size_t& pos) {
  if (pos >= line.size() || line[pos] != '"')
    return std::nullopt;
  std::size_t at = pos + 1;
  std::wstring out;
  while (at < line.size()) {
    const char c = line[at];
    if (c == '"') {
      pos = at + 1;
      return out;
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return std::nullopt;
    if (c != '\\') {
      const auto code = takeUtf8(line, at);
      if (!code)
        return std::nullopt;
      out += wchar_t(*code);
      continue;
    }
    if (++at >= line.size())
      return std::nullopt;
    const char escape = line[at++];
    switch (escape) {
      case '\\': out += L'\\'; break;
      case '"': out += L'"'; break;
      case 'n': out += L'\n'; break;
      case 'r': out += L'\r'; break;
      case 't': out += L'\t'; break;
      case 'x': {
        const auto value = takeHex(line, at, 2);
        if (!value || *value >= 0x80)
          return std::nullopt;
        out += wchar_t(*value);
        break;
      }
      case 'U': {
        const auto value = takeHex(line, at, 8);
        if (!value)
          return std::nullopt;
        out += static_cast<wchar_t>(*value);
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string real(double value) {
  // As "%.17g" prints in the C locale, whatever locale the process runs in.
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  return std::string(buffer, end.ptr);
}

}  // namespace tvhost::text
