/*
 * Converts the held value to a truth value or to text by visiting the variant; each alternative
 * picks its branch at compile time, so a new one must fit both methods.
 */
#include <productData/SimplePropVal.h>

#include <charconv>
#include <type_traits>

namespace {

template <class Number>
std::wstring NumberText(Number number) {
  // Room for the longest int64_t (20 characters) and shortest-form double (24). No terminator is
  // written, hence the end pointer; 2.0 gives "2".
  char digits[40];
  auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  return std::wstring(digits, end);
}

}  // namespace

bool SimplePropVal::to_bool() const {
  return std::visit(
      [](const auto& v) -> bool {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return false;
        else if constexpr (std::is_same_v<T, std::wstring>)
          return v == L"true" || v == L"1";
        else
          return v != 0;
      },
      value);
}

std::wstring SimplePropVal::to_wstring() const {
  return std::visit(
      [](const auto& v) -> std::wstring {
        using T = std::decay_t<decltype(v)>;
        // bool needs its own branch before the numbers, because std::to_chars takes no bool.
        if constexpr (std::is_same_v<T, std::monostate>)
          return std::wstring();
        else if constexpr (std::is_same_v<T, std::wstring>)
          return v;
        else if constexpr (std::is_same_v<T, bool>)
          return v ? L"true" : L"false";
        else
          return NumberText(v);
      },
      value);
}
