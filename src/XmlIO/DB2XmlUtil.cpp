#include <QV/XmlIO/DB2XmlUtil.h>

#include "NumberText.h"

#include <QV/Logger/Log.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace QVDB2XmlUtil {
namespace {

std::string hexText(const char* format, unsigned long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// -1 for a byte outside the alphabet.
int base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '+')
    return 62;
  if (c == '/')
    return 63;
  if (c == '.')
    return 0;
  return -1;
}

}  // namespace

std::string WstringToUtf8String(const std::wstring& text) {
  const std::wstring::size_type n = std::wcslen(text.c_str());
  std::vector<char> buffer(4 * n + 1);
  Sys::WstrToStrUTF8(text.c_str(), buffer.data());
  return std::string(buffer.data());
}

std::string WstringToAnsiString(const std::wstring& text, const std::locale& locale) {
  const auto& facet = std::use_facet<std::ctype<wchar_t>>(locale);
  std::string out(text.size(), '?');
  for (std::wstring::size_type i = 0; i < text.size(); ++i)
    out[i] = facet.narrow(text[i], '?');
  return out;
}

std::string DoubleToAnsiString(double value) {
  char buffer[QVNumberText::kDoubleRoom];
  QVNumberText::formatDouble(value, buffer, sizeof buffer);
  return buffer;
}

std::string DoubleToHexAnsiString(double value) {
  char buffer[QVNumberText::kDoubleRoom];
  QVNumberText::formatHexDouble(value, buffer, sizeof buffer);
  return buffer;
}

std::string UInt64ToHexAnsiString(std::uint64_t value) { return hexText("0x%lX", value); }
std::string DbHandleToHexAnsiString(std::uint64_t handle) { return hexText("0x%lX", handle); }
std::string UInt32ToHexAnsiString(std::uint32_t value) { return hexText("0x%lX", value); }
std::string UInt16ToHexAnsiString(std::uint16_t value) { return hexText("0x%lX", value); }
std::string UInt8ToHexAnsiString(std::uint8_t value) { return hexText("0x%lX", value); }

std::wstring ExactText(const std::wstring& escaped) {
  std::wstring text;
  text.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const wchar_t c = escaped[i];
    if (c != L'\\' || i + 1 >= escaped.size()) {
      text += c;
      continue;
    }
    const wchar_t kind = escaped[i + 1];
    if (kind == L'\\') {
      text += L'\\';
      ++i;
      continue;
    }
    const std::size_t digits = kind == L'u' ? 4 : kind == L'U' ? 8 : 0;
    std::uint32_t value = 0;
    bool valid = digits != 0 && i + 1 + digits < escaped.size();
    for (std::size_t d = 0; valid && d < digits; ++d) {
      const wchar_t h = escaped[i + 2 + d];
      const int v = h >= L'0' && h <= L'9' ? h - L'0' : h >= L'A' && h <= L'F' ? h - L'A' + 10 : -1;
      valid = v >= 0;
      value = value * 16 + static_cast<std::uint32_t>(v < 0 ? 0 : v);
    }
    if (!valid) {
      text += c;
      continue;
    }
    text += static_cast<wchar_t>(value);
    i += 1 + digits;
  }
  return text;
}

std::uint64_t HexAnsiStringToUInt64(const std::string& text) {
  // The literal "0x", then what strtoul reads in base 16 (as "%lX" does).
  if (text.size() < 2 || text[0] != '0' || text[1] != 'x')
    return ~std::uint64_t{0};
  const char* digits = text.c_str() + 2;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(digits, &end, 16);
  if (end == digits)
    return ~std::uint64_t{0};
  return value;
}

std::uint32_t base64Decode(const unsigned char* input, unsigned long* inputLength, unsigned char* output,
                           unsigned long* outputLength) {
  if (!input || !inputLength || !output || !outputLength)
    return kBase64BadArguments;
  const unsigned long length = *inputLength;
  const unsigned long capacity = *outputLength;
  unsigned long written = 0;
  unsigned long consumed = 0;
  std::uint32_t status = kBase64MoreInput;
  unsigned values[4] = {0, 0, 0, 0};
  int pending = 0;

  // Stores the first `count` bytes of the pending group when they fit.
  auto store = [&](int count) {
    if (capacity - written < static_cast<unsigned long>(count))
      return false;
    const unsigned char bytes[3] = {
        static_cast<unsigned char>((values[0] << 2) | (values[1] >> 4)),
        static_cast<unsigned char>(((values[1] & 0x0F) << 4) | (values[2] >> 2)),
        static_cast<unsigned char>(((values[2] & 0x03) << 6) | values[3]),
    };
    std::memcpy(output + written, bytes, static_cast<std::size_t>(count));
    written += static_cast<unsigned long>(count);
    return true;
  };

  for (unsigned long i = 0; i < length; ++i) {
    const unsigned char c = input[i];
    if (c == '=') {
      if (pending == 0) {
        status = kBase64MoreInput;
        break;
      }
      // A single character before the pad carries no whole byte.
      if (pending >= 2) {
        values[pending] = 0;
        if (pending == 2)
          values[3] = 0;
        if (!store(pending - 1)) {
          status = kBase64OutputFull;
          break;
        }
      }
      consumed = i + 1;
      status = kBase64End;
      break;
    }
    const int value = base64Value(c);
    if (value < 0) {
      if (pending == 0)
        consumed = i + 1;
      continue;
    }
    values[pending++] = static_cast<unsigned>(value);
    if (pending == 4) {
      if (!store(3)) {
        status = kBase64OutputFull;
        break;
      }
      pending = 0;
      consumed = i + 1;
    }
  }
  *outputLength = written;
  *inputLength = consumed;
  return status;
}

}  // namespace QVDB2XmlUtil
