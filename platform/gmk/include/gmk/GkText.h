// UTF-8, the form the kernel stores texts and paths in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gmk {

// A code point UTF-8 can carry (no surrogates, nothing beyond U+10FFFF).
bool Utf8Encodable(char32_t c);
void AppendUtf8(std::string& out, char32_t c);
// One code point at `pos`, which moves past it; null for a bad, overlong or cut sequence.
std::optional<char32_t> TakeUtf8(std::string_view bytes, std::size_t& pos);
// Null when the text holds a code point UTF-8 cannot carry.
std::optional<std::string> ToUtf8(std::wstring_view text);
// Null for bytes that are not UTF-8.
std::optional<std::wstring> FromUtf8(std::string_view bytes);
// The value of a hexadecimal digit (either case), −1 for any other character.
int HexValue(char32_t c);
// A path as the file system sees it: UTF-8, with U+FFFD for what it cannot carry.
std::string PathBytes(std::wstring_view path);

}  // namespace gmk
