/*
 * Converts between UTF-8 and wide strings that hold one code point per wchar_t, which needs a
 * wchar_t wider than 16 bits. Neither direction reports failure: what has no valid form becomes
 * U+FFFD. ToUtf8 encodes character by character through Append, while FromUtf8 checks a whole byte
 * sequence before it yields a character.
 */
#include "QV/TLibCore/Converters.h"

#include <cstring>

namespace Converters {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsScalarValue(std::uint32_t cp) {
  return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

void Append(std::string& out, std::uint32_t cp) {
  // Surrogates and values above 10FFFF have no UTF-8 form, so they are replaced before the length
  // is chosen; the four-byte branch can then rely on at most 21 bits.
  if (!IsScalarValue(cp))
    cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: 20AC gives E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string ToUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t ch : text)
    Append(out, static_cast<std::uint32_t>(ch));
  return out;
}

std::wstring FromUtf8(const char* text) {
  return text ? FromUtf8(text, std::strlen(text)) : std::wstring();
}

std::wstring FromUtf8(const char* text, std::size_t length) {
  std::wstring out;
  if (!text)
    return out;
  // Enough for any input, since each character written uses up at least one byte.
  out.reserve(length);
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  while (i < length) {
    const unsigned char lead = s[i];
    if (lead < 0x80) {
      out += static_cast<wchar_t>(lead);
      ++i;
      continue;
    }
    // Sequence length and the range its second byte must lie in, so that
    // overlong forms, surrogates and values above 10FFFF are refused.
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    std::uint32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      cp = lead & 0x0F;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      cp = lead & 0x07;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool complete = true;
    for (std::size_t k = 0; k < need; ++k, ++j) {
      const unsigned char lowest = k == 0 ? lo : 0x80;
      const unsigned char highest = k == 0 ? hi : 0xBF;
      if (j >= length || s[j] < lowest || s[j] > highest) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (s[j] & 0x3F);
    }
    // A broken sequence is replaced as a whole, up to the byte that broke it.
    out += complete ? static_cast<wchar_t>(cp) : kReplacement;
    // The byte that broke a sequence is read again as a lead: E2 82 41 gives U+FFFD and then "A",
    // and a text cut off after E2 82 ends in a single U+FFFD.
    i = j;
  }
  return out;
}

}  // namespace Converters
