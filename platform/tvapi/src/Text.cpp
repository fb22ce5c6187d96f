#include "Text.h"

#include <QV/Logger/FileName.h>
#include <gmk/GkText.h>

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace tvhost::text {
namespace {


// `digits` hex digits at `pos`; null when they are not all there.
std::optional<uint32_t> takeHex(std::string_view line, std::size_t& pos, int digits) {
  if (line.size() - pos < std::size_t(digits))
    return std::nullopt;
  uint32_t value = 0;
  for (int i = 0; i < digits; ++i) {
    const int digit = gmk::HexValue(char32_t(static_cast<unsigned char>(line[pos + i])));
    if (digit < 0)
      return std::nullopt;
    value = value * 16 + uint32_t(digit);
  }
  pos += digits;
  return value;
}

}  // namespace

std::optional<std::string> toUtf8(std::wstring_view text) { return gmk::ToUtf8(text); }

std::optional<std::wstring> fromUtf8(std::string_view bytes) { return gmk::FromUtf8(bytes); }

std::string pathBytes(std::wstring_view path) {
  // As the modules write names, so that a name they were handed, also one
  // holding bytes that are no UTF-8, names the same file here.
  std::string bytes;
  return QVFileName::toBytes(path, bytes) ? bytes : gmk::PathBytes(path);
}

std::wstring pathText(std::string_view bytes) { return QVFileName::toWide(bytes); }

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
        } else if (!gmk::Utf8Encodable(c)) {
          std::snprintf(buffer, sizeof buffer, "\\U%08X", unsigned(c));
          out += buffer;
        } else {
          gmk::AppendUtf8(out, c);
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
      const auto code = gmk::TakeUtf8(line, at);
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
