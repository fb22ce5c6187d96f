/*
 * Turns UTF-8 bytes into wide characters in two layers: a raw decoder that leaves the room in the
 * target to its caller, and a wrapper that copies the bytes, sizes the buffer and returns a
 * string.
 */
#include "XmlLoader/Utf8Decode.h"

#include "XmlLoader/XmlLoaderMessages.h"

#include <stdexcept>
#include <vector>

namespace Sys {

void StrToWStrUTF8(const char* source, wchar_t* target) {
  const auto* in = reinterpret_cast<const unsigned char*>(source);
  wchar_t* out = target;
  for (;;) {
    const unsigned char lead = *in;
    if (lead == 0)
      break;
    if (lead >= 0xF8) {
      *out = 0;
      throw std::runtime_error(QVDB::XmlLoaderMessages::kNotUtf8);
    }
    int following = 0;
    unsigned long code = lead;
    if (lead >= 0xF0) {
      following = 3;
      code = lead & 0x07u;
    } else if (lead >= 0xE0) {
      following = 2;
      code = lead & 0x0Fu;
    } else if (lead >= 0x80) {
      // Stray continuation bytes count as two-byte leads.
      following = 1;
      code = lead & 0x1Fu;
    }
    ++in;
    bool cut = false;
    for (int i = 0; i < following; ++i, ++in) {
      if (*in == 0) {
        cut = true;
        break;
      }
      // Each following byte adds six bits: for C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives
      // 0xE9.
      code = (code << 6) | (*in & 0x3Fu);
    }
    if (cut)
      break;
    *out++ = static_cast<wchar_t>(code);
  }
  *out = 0;
}

}  // namespace Sys

namespace QVDbXmlText {

std::wstring utf8ToWide(const char* text, std::size_t length) {
  const std::string bytes(text, length);
  // A sequence takes at least one byte and gives one character, so length + 1 also holds the
  // terminator.
  std::vector<wchar_t> buffer(length + 1);
  Sys::StrToWStrUTF8(bytes.c_str(), buffer.data());
  return std::wstring(buffer.data());
}

}  // namespace QVDbXmlText
