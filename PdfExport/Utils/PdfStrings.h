// UTF-8 and wide texts of the plug-in.
#pragma once

#include <string>

namespace PdfStrings {

// Code points UTF-8 cannot carry (surrogates, above U+10FFFF) become U+FFFD.
std::string ToUtf8(const std::wstring& text);
// Bytes that are no UTF-8 become U+FFFD.
std::wstring FromUtf8(const std::string& text);
// The UTF-8 bytes of one code point; empty for a surrogate or a code above
// U+10FFFF.
std::string EncodeUtf8(char32_t code);

}  // namespace PdfStrings
