// UTF-8 forms of wide strings: every 8-bit text of the library-file interface
// and every archive entry name passes through these two.
#pragma once

#include <cstddef>
#include <string>

namespace Converters {

// Code points that Unicode does not have (surrogates, above 10FFFF) come out
// as U+FFFD.
std::string ToUtf8(const std::wstring& text);

// Bytes that are not UTF-8 come out as U+FFFD, one per broken sequence; the
// conversion never fails. A null pointer reads as the empty text.
std::wstring FromUtf8(const char* text);
std::wstring FromUtf8(const char* text, std::size_t length);

}  // namespace Converters
