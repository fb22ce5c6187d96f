#include <QV/Base/DbHandle.h>

#include <QV/Base/String.h>

#include <cwchar>
#include <string>
#include <type_traits>

namespace {

constexpr int kMaxDigits = 16;

// Parses the characters [text, end). A text with more digits than a 64-bit
// value holds is refused rather than cut to its last digits, which would name
// some other object.
template <class Char>
std::uint64_t parseHandle(const Char* text, const Char* end) {
  while (text != end && (*text == Char(' ') || *text == Char('\t')))
    ++text;
  if (end - text > kMaxDigits)
    return 0;
  std::uint64_t value = 0;
  for (; text != end; ++text) {
    // 8-bit text: bytes from 0x80 up are no digits; keep them out of the
    // wide-character test, where a negative char would become a large value.
    const auto code = static_cast<std::make_unsigned_t<Char>>(*text);
    if (sizeof(Char) == 1 && code >= 0x80)
      return 0;
    const int digit = QVDbHandle::getHexValueStrict(static_cast<wchar_t>(code));
    if (digit < 0)
      return 0;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return value;
}

std::uint64_t parseHandle(const char* text) {
  return text ? parseHandle(text, text + std::char_traits<char>::length(text)) : 0;
}

std::uint64_t parseHandle(const wchar_t* text) { return text ? parseHandle(text, text + std::wcslen(text)) : 0; }

// The whole string: a zero character inside it is no digit.
std::uint64_t parseHandle(const QVDB::String& text) { return parseHandle(text.c_str(), text.c_str() + text.length()); }

}  // namespace

QVDbHandle::QVDbHandle() : m_value(0) {}
QVDbHandle::QVDbHandle(const char* text) : m_value(parseHandle(text)) {}
QVDbHandle::QVDbHandle(const wchar_t* text) : m_value(parseHandle(text)) {}
QVDbHandle::QVDbHandle(const QVDB::String& text) : m_value(parseHandle(text)) {}

QVDbHandle& QVDbHandle::operator=(const char* text) {
  m_value = parseHandle(text);
  return *this;
}

QVDbHandle& QVDbHandle::operator=(const wchar_t* text) {
  m_value = parseHandle(text);
  return *this;
}

QVDbHandle& QVDbHandle::operator=(const QVDB::String& text) {
  m_value = parseHandle(text);
  return *this;
}

QVDbHandle& QVDbHandle::operator+=(const long& n) {
  m_value += static_cast<std::uint64_t>(n);
  return *this;
}

void QVDbHandle::bytes(unsigned char* out) const {
  for (int i = 0; i < 8; ++i)
    out[i] = static_cast<unsigned char>(m_value >> (8 * i));
}

bool QVDbHandle::getIntoAsciiBuffer(wchar_t* buffer, size_t size) const {
  if (buffer == nullptr || size == 0)
    return false;
  wchar_t text[kMaxDigits + 1];
  const int written = std::swprintf(text, kMaxDigits + 1, L"%llX", static_cast<unsigned long long>(m_value));
  if (written <= 0 || static_cast<size_t>(written) >= size) {
    buffer[0] = L'\0';
    return false;
  }
  std::wmemcpy(buffer, text, static_cast<size_t>(written) + 1);
  return true;
}

int QVDbHandle::getHexValueStrict(wchar_t c) {
  if (c >= L'0' && c <= L'9')
    return c - L'0';
  if (c >= L'A' && c <= L'F')
    return c - L'A' + 10;
  if (c >= L'a' && c <= L'f')
    return c - L'a' + 10;
  return -1;
}
