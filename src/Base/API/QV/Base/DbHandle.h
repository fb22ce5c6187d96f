// QVDbHandle: the persistent 64-bit number of a drawing object, shown as
// upper-case hexadecimal without leading zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace QVDB {
class String;
}

class QVDbHandle {
 public:
  QVDbHandle();
  QVDbHandle(const QVDbHandle& other) = default;
  // Any integer: signed numbers are sign-extended (-1 is 0xFFFFFFFFFFFFFFFF).
  template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
  QVDbHandle(N value) : m_value(toValue(value)) {}
  // Hexadecimal text after optional leading spaces and tabs; anything else
  // (a sign, a "0x" prefix, trailing blanks, more than 16 digits) gives the
  // null handle. A null pointer gives the null handle.
  QVDbHandle(const char* text);
  QVDbHandle(const wchar_t* text);
  QVDbHandle(const QVDB::String& text);

  QVDbHandle& operator=(const QVDbHandle& other) = default;
  template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
  QVDbHandle& operator=(N value) {
    m_value = toValue(value);
    return *this;
  }
  QVDbHandle& operator=(const char* text);
  QVDbHandle& operator=(const wchar_t* text);
  QVDbHandle& operator=(const QVDB::String& text);

  operator std::uint64_t() const { return m_value; }
  bool isNull() const { return m_value == 0; }

  // Unsigned comparison with the number taken as a handle; a template, so
  // that a plain number does not also match the built-in comparison through
  // the conversion above.
  template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
  bool operator==(N value) const { return m_value == toValue(value); }
  template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
  bool operator!=(N value) const { return m_value != toValue(value); }
  template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
  bool operator<(N value) const { return m_value < toValue(value); }
  template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
  bool operator>(N value) const { return m_value > toValue(value); }
  template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
  bool operator<=(N value) const { return m_value <= toValue(value); }
  template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
  bool operator>=(N value) const { return m_value >= toValue(value); }

  // Adds a signed 64-bit number, wrapping around at 2^64.
  QVDbHandle& operator+=(const long& n);
  template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
  QVDbHandle operator+(N n) const {
    QVDbHandle sum(*this);
    sum += static_cast<long>(n);
    return sum;
  }

  // The eight bytes of the value, least significant first.
  void bytes(unsigned char* out) const;

  // Writes the hexadecimal text and its terminating zero into at most `size`
  // characters of `buffer`; false (and an empty text where there is room for
  // one) when it does not fit.
  bool getIntoAsciiBuffer(wchar_t* buffer, size_t size) const;

  // 0 to 15 for a hexadecimal digit of either case, -1 for anything else.
  static int getHexValueStrict(wchar_t c);

 private:
  template <class N>
  static std::uint64_t toValue(N value) {
    if constexpr (std::is_signed_v<N>)
      return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    else
      return static_cast<std::uint64_t>(value);
  }

  std::uint64_t m_value;
};
