/*
 * Turns wide text into the UTF-8 that the dump can hold. xmlCarries decides for both conversions
 * which characters pass: toXmlUtf8 replaces the others and reports it, while exactForm escapes
 * them so that nothing is lost. makeCommentSafe works on the finished bytes.
 */
#include "XmlText.h"

#include <cstdio>
#include <type_traits>

namespace QVXmlText {
namespace {

bool xmlCarries(unsigned c) {
  if (c < 0x20)
    return c == 0x09 || c == 0x0A || c == 0x0D;
  if (c >= 0xD800 && c <= 0xDFFF)
    return false;
  return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// Expects a value up to 0x10FFFF, which callers ensure through xmlCarries. U+0427 takes two bytes:
// 0xC0 + 0x10 = 0xD0, then 0x80 + 0x27 = 0xA7.
void appendUtf8(unsigned c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 + (c >> 6));
    out += static_cast<char>(0x80 + (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 + (c >> 12));
    out += static_cast<char>(0x80 + ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 + (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 + (c >> 18));
    out += static_cast<char>(0x80 + ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 + ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 + (c & 0x3F));
  }
}

}  // namespace

bool toXmlUtf8(const wchar_t* text, std::size_t count, std::string& out) {
  out.clear();
  bool exact = true;
  // A null text counts as empty and exact.
  if (!text)
    return exact;
  out.reserve(count);
  for (std::size_t i = 0; i < count && text[i] != 0; ++i) {
    const unsigned c = static_cast<unsigned>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
    if (xmlCarries(c)) {
      appendUtf8(c, out);
    } else {
      appendUtf8(0xFFFD, out);
      exact = false;
    }
  }
  return exact;
}

bool toXmlUtf8(const std::wstring& text, std::string& out) { return toXmlUtf8(text.data(), text.size(), out); }

std::string exactForm(const wchar_t* text, std::size_t count) {
  std::string out;
  if (!text)
    return out;
  out.reserve(count + 8);
  for (std::size_t i = 0; i < count && text[i] != 0; ++i) {
    const unsigned c = static_cast<unsigned>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
    // Doubling keeps a backslash of the text apart from one that starts an escape.
    if (c == '\\') {
      out += "\\\\";
    } else if (xmlCarries(c)) {
      appendUtf8(c, out);
    } else {
      char escape[16];
      // Fixed widths, four or eight digits, mark where an escape ends when more digits follow it.
      std::snprintf(escape, sizeof escape, c <= 0xFFFF ? "\\u%04X" : "\\U%08X", c);
      out += escape;
    }
  }
  return out;
}

void makeCommentSafe(std::string& text) {
  if (text.find('-') == std::string::npos)
    return;
  std::string safe;
  safe.reserve(text.size() + 2);
  for (char c : text) {
    // Looking at the last character written, not read, handles longer runs: "---" becomes "- - -",
    // and the check after the loop adds a final blank.
    if (c == '-' && !safe.empty() && safe.back() == '-')
      safe += ' ';
    safe += c;
  }
  if (!safe.empty() && safe.back() == '-')
    safe += ' ';
  text.swap(safe);
}

}  // namespace QVXmlText
