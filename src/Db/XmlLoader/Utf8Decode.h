// UTF-8 text of the XML readers' attribute values into the engine's wide
// characters.
#pragma once

#include <cstddef>
#include <string>

namespace Sys {
// Decodes the zero-terminated UTF-8 `source` into `target`, one character per
// sequence, and ends `target` with a zero. `target` must hold one character
// per byte of `source` plus the terminator; the room is not checked. The
// decoding is lenient (continuation bytes are not tested) but never reads
// past the terminator: a sequence cut short by it ends the text. A lead byte
// of 0xF8 or above throws runtime_error "Symbol is not UTF-8", `target` then
// holding what was decoded before it.
void StrToWStrUTF8(const char* source, wchar_t* target);
}  // namespace Sys

namespace QVDbXmlText {
// The wide form of `length` bytes of UTF-8 text, up to a zero byte among them.
std::wstring utf8ToWide(const char* text, std::size_t length);
}  // namespace QVDbXmlText
