// Number texts of the XML dump, independent of the process's locale: the dump
// is read back on machines with other settings.
#pragma once

#include <cstddef>

namespace QVNumberText {

// The C locale's "%.17G" and "%a" of `value` into `buffer`; never fails.
void formatDouble(double value, char* buffer, std::size_t size) noexcept;
void formatHexDouble(double value, char* buffer, std::size_t size) noexcept;

// Room for any double in either form.
inline constexpr std::size_t kDoubleRoom = 40;

}  // namespace QVNumberText
