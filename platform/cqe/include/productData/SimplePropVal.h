// One value of the product-data library: nothing, a truth value, a whole
// number, a real number or a wide text.
#pragma once

#include <cqe/CqeExport.h>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

struct CQE_API SimplePropVal {
  std::variant<std::monostate, bool, std::int64_t, double, std::wstring> value;

  SimplePropVal() = default;
  explicit SimplePropVal(bool v) : value(v) {}
  explicit SimplePropVal(int v) : value(std::int64_t(v)) {}
  explicit SimplePropVal(std::int64_t v) : value(v) {}
  explicit SimplePropVal(double v) : value(v) {}
  explicit SimplePropVal(std::wstring v) : value(std::move(v)) {}
  // Without it a literal would pick the truth value.
  explicit SimplePropVal(const wchar_t* v) : value(std::wstring(v)) {}

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(value); }
  // A truth value as it is, a number when it is not zero, the texts "true"
  // and "1"; anything else is false.
  bool to_bool() const;
  // Empty for nothing; "true" or "false"; numbers in their shortest form.
  std::wstring to_wstring() const;

  bool operator==(const SimplePropVal& other) const { return value == other.value; }
  bool operator!=(const SimplePropVal& other) const { return !(*this == other); }
};
