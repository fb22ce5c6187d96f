// What the table's filers share: the kind of value each bit of a mask
// stands for, and the taking of an override entry for writing.
#pragma once

#include "Table/DbTableImpl.h"

#include <cstdint>
#include <variant>

namespace QVTableFiling {

enum class Kind {
  // Filed as its bit alone; read back as true.
  None,
  Bool,
  Short,
  Double,
  Color,
  Id,
  Format,
  // A bool filed as a 16-bit or 8-bit 0 for true, 1 for false.
  Visibility,
};

constexpr unsigned kTableValueBitCount = 26;
constexpr unsigned kBorderBitCount = 18;
constexpr unsigned kCellBitCount = 18;

// Bits 0 to 25 of the table-value mask.
constexpr Kind tableValueKind(unsigned bit) {
  if (bit == 0)
    return Kind::Bool;
  if (bit == 1)
    return Kind::None;
  if (bit == 2)
    return Kind::Short;
  if (bit <= 4)
    return Kind::Double;
  if (bit <= 7)
    return Kind::Color;
  if (bit <= 10)
    return Kind::Bool;
  if (bit <= 13)
    return Kind::Color;
  if (bit <= 16)
    return Kind::Short;
  if (bit <= 19)
    return Kind::Id;
  if (bit <= 22)
    return Kind::Double;
  return Kind::Format;
}

// Bits 0 to 17 of a cell's mask.
constexpr Kind cellKind(unsigned bit) {
  switch (bit) {
    case 0:
      return Kind::Short;
    case 1:
      return Kind::Bool;
    case 2:
    case 3:
      return Kind::Color;
    case 4:
      return Kind::Id;
    case 5:
      return Kind::Double;
    default:
      break;
  }
  if (bit <= 9)
    return Kind::Color;
  if (bit <= 13)
    return Kind::Short;
  return Kind::Visibility;
}

// The entry of the key as the alternative its bit requires
// (std::bad_variant_access for another); a bit without an entry files the
// alternative's default, so that the data stays in step with its mask.
template <class T>
T entryOf(const QVOverrideList& list, std::uint32_t key) {
  QVOverrideValue value;
  if (!list.get(key, value))
    return T();
  return std::get<T>(value);
}

}  // namespace QVTableFiling
