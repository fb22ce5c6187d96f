// Numbers in names and values the converters write and read, in the C
// locale's form whatever locale the host runs under: a style called
// "_THICK_0.25" is the same style under a decimal comma, and a file written
// under one locale reads back under another.
#pragma once

#include <string>

namespace classicnumbers {

// printf-style formatting of numbers (and plain characters) with a point for
// decimals and no grouping; an empty text when the format fails.
std::wstring Format(const wchar_t* format, ...);

// wcstod in the C locale: `end`, when given, receives where the number ends.
double ToDouble(const wchar_t* text, wchar_t** end = nullptr);

}  // namespace classicnumbers
