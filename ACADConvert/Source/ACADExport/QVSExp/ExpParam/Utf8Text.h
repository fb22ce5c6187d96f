// UTF-8 at the boundary of the libraries that work in narrow text (the XML
// and INI readers); the settings speak wide text.
#pragma once

#include <string>

namespace exptext {

// Code points a wide text cannot carry in UTF-8 become U+FFFD.
std::string toUtf8(const std::wstring& text);
// Bytes that are not UTF-8 become U+FFFD.
std::wstring fromUtf8(const char* text);

}  // namespace exptext
