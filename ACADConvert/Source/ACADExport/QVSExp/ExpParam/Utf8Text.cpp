/*
 * Converts between wide text and UTF-8 one code point at a time, with each wchar_t taken as a
 * whole code point. Input that cannot be converted is replaced, so neither direction reports a
 * failure.
 */
#include "Utf8Text.h"

#include <gmk/GkText.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace exptext {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::string toUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    const auto c = static_cast<char32_t>(static_cast<std::uint32_t>(wc));
    gmk::AppendUtf8(out, gmk::Utf8Encodable(c) ? c : kReplacement);
  }
  return out;
}

std::wstring fromUtf8(const char* text) {
  std::wstring out;
  const std::string_view bytes(text, std::strlen(text));
  for (std::size_t pos = 0; pos < bytes.size();) {
    if (const auto c = gmk::TakeUtf8(bytes, pos)) {
      out += static_cast<wchar_t>(*c);
    } else {
      out += static_cast<wchar_t>(kReplacement);
      // Steps over one byte only, so decoding resumes at the very next one.
      ++pos;
    }
  }
  return out;
}

}  // namespace exptext
