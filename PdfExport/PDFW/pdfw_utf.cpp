/*
 * Converts single characters between UTF-8, UTF-16 or UTF-32 bytes and code points, and measures
 * zero-terminated text in those forms. Callers pick functions from tables indexed by character
 * encoding, after PDFW_NormalizeCharEnc has reduced the value to a valid index. Decoding takes two
 * steps: a Bytes function gives the length of the character at the pointer, and the matching
 * ToUcs4 function takes that length. Nothing here knows where the buffer ends, so the caller must
 * make sure enough bytes are there.
 */
#include "QV/PDFW/pdfw_utf.h"

namespace {

constexpr PDFW_UCS4 kMaxCodePoint = 0x10FFFF;

PDFW_UINT Unit16BE(const PDFW_BYTE* p) {
  return static_cast<PDFW_UINT>(p[0]) << 8 | p[1];
}

PDFW_UINT Unit16LE(const PDFW_BYTE* p) {
  return static_cast<PDFW_UINT>(p[1]) << 8 | p[0];
}

// Covers high and low halves alike, so either one makes the Bytes functions answer 4.
bool IsSurrogateUnit(PDFW_UINT unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

// Takes ten bits from each half without checking that they form a proper pair. For D83D DE00: 0x3D
// << 10 is 0xF400, with 0x200 it is 0xF600, and adding 0x10000 gives 0x1F600.
PDFW_UCS4 Utf16Value(PDFW_UINT high, PDFW_UINT low, PDFW_UINT bytes) {
  if (bytes == 2)
    return high;
  if (bytes == 4)
    return (((high & 0x3FF) << 10) | (low & 0x3FF)) + 0x10000;
  return 0;
}

// The code units of a code point: one, or a surrogate pair; 0 units above
// the Unicode range.
PDFW_UINT Utf16Units(PDFW_UCS4 ucs4, PDFW_UINT units[2]) {
  // Values from 0xD800 to 0xDFFF also pass as one unit; they are not filtered out.
  if (ucs4 <= 0xFFFF) {
    units[0] = ucs4;
    return 1;
  }
  if (ucs4 > kMaxCodePoint)
    return 0;
  // The inverse of Utf16Value: 0x1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
  const PDFW_UCS4 v = ucs4 - 0x10000;
  units[0] = 0xD800 | (v >> 10);
  units[1] = 0xDC00 | (v & 0x3FF);
  return 2;
}

}  // namespace

// The four tables share one index order: unsupported, UTF-8, UTF-16BE, UTF-32BE, UTF-16LE,
// UTF-32LE. A new form needs an entry at the same place in each. The function tables hold null at
// index 0, so that slot must not be called.
const PDFW_UTFBytes_Func BYTES_FNS[6] = {nullptr,           PDFW_UTF8Bytes,
                                         PDFW_UTF16BEBytes, PDFW_UTF32BEBytes,
                                         PDFW_UTF16LEBytes, PDFW_UTF32LEBytes};
const PDFW_UTFToUcs4_Func TOUCS4_FNS[6] = {nullptr,            PDFW_UTF8ToUcs4,
                                           PDFW_UTF16BEToUcs4, PDFW_UTF32BEToUcs4,
                                           PDFW_UTF16LEToUcs4, PDFW_UTF32LEToUcs4};
const PDFW_Ucs4ToUTF_Func UCS4TO_FNS[6] = {nullptr,            PDFW_Ucs4ToUTF8,
                                           PDFW_Ucs4ToUTF16BE, PDFW_Ucs4ToUTF32BE,
                                           PDFW_Ucs4ToUTF16LE, PDFW_Ucs4ToUTF32LE};
// Size of one code unit, not of a whole character; PDFW_UTFStrLen steps by it.
const PDFW_UINT MINBYTES[6] = {1, 1, 2, 4, 2, 4};

// Goes by the first byte alone, and the following bytes are not looked at.
PDFW_UINT PDFW_UTF8Bytes(const PDFW_BYTE* text) {
  const PDFW_BYTE b = text[0];
  if (b < 0x80)
    return 1;
  if (b < 0xE0)
    return 2;
  if (b < 0xF0)
    return 3;
  return 4;
}

// `bytes` must come from PDFW_UTF8Bytes for the same position. E2 82 AC with 3 gives 0x2000 | 0x80
// | 0x2C, which is 0x20AC.
PDFW_UCS4 PDFW_UTF8ToUcs4(const PDFW_BYTE* text, PDFW_UINT bytes) {
  switch (bytes) {
    case 1:
      return text[0];
    case 2:
      return static_cast<PDFW_UCS4>(text[0] & 0x1F) << 6 | (text[1] & 0x3F);
    case 3:
      return static_cast<PDFW_UCS4>(text[0] & 0x0F) << 12 |
             static_cast<PDFW_UCS4>(text[1] & 0x3F) << 6 | (text[2] & 0x3F);
    case 4:
      return static_cast<PDFW_UCS4>(text[0] & 0x07) << 18 |
             static_cast<PDFW_UCS4>(text[1] & 0x3F) << 12 |
             static_cast<PDFW_UCS4>(text[2] & 0x3F) << 6 | (text[3] & 0x3F);
    default:
      return 0;
  }
}

// The buffer needs room for four bytes. 0xE9 becomes C3 A9; a value above 0x10FFFF writes nothing
// and returns 0.
PDFW_UINT PDFW_Ucs4ToUTF8(PDFW_BYTE* buf, PDFW_UCS4 ucs4) {
  if (ucs4 < 0x80) {
    buf[0] = static_cast<PDFW_BYTE>(ucs4);
    return 1;
  }
  if (ucs4 < 0x800) {
    buf[0] = static_cast<PDFW_BYTE>(0xC0 | (ucs4 >> 6));
    buf[1] = static_cast<PDFW_BYTE>(0x80 | (ucs4 & 0x3F));
    return 2;
  }
  if (ucs4 <= 0xFFFF) {
    buf[0] = static_cast<PDFW_BYTE>(0xE0 | (ucs4 >> 12));
    buf[1] = static_cast<PDFW_BYTE>(0x80 | ((ucs4 >> 6) & 0x3F));
    buf[2] = static_cast<PDFW_BYTE>(0x80 | (ucs4 & 0x3F));
    return 3;
  }
  if (ucs4 <= kMaxCodePoint) {
    buf[0] = static_cast<PDFW_BYTE>(0xF0 | (ucs4 >> 18));
    buf[1] = static_cast<PDFW_BYTE>(0x80 | ((ucs4 >> 12) & 0x3F));
    buf[2] = static_cast<PDFW_BYTE>(0x80 | ((ucs4 >> 6) & 0x3F));
    buf[3] = static_cast<PDFW_BYTE>(0x80 | (ucs4 & 0x3F));
    return 4;
  }
  return 0;
}

PDFW_UINT PDFW_UTF16BEBytes(const PDFW_BYTE* text) {
  return IsSurrogateUnit(Unit16BE(text)) ? 4 : 2;
}

PDFW_UINT PDFW_UTF16LEBytes(const PDFW_BYTE* text) {
  return IsSurrogateUnit(Unit16LE(text)) ? 4 : 2;
}

PDFW_UCS4 PDFW_UTF16BEToUcs4(const PDFW_BYTE* text, PDFW_UINT bytes) {
  if (bytes != 2 && bytes != 4)
    return 0;
  // The second unit is read only for a length of 4, so a two-byte character at the end of a buffer
  // is not overrun.
  return Utf16Value(Unit16BE(text), bytes == 4 ? Unit16BE(text + 2) : 0, bytes);
}

PDFW_UCS4 PDFW_UTF16LEToUcs4(const PDFW_BYTE* text, PDFW_UINT bytes) {
  if (bytes != 2 && bytes != 4)
    return 0;
  return Utf16Value(Unit16LE(text), bytes == 4 ? Unit16LE(text + 2) : 0, bytes);
}

// Returns 2 or 4 bytes written, or 0 above the Unicode range, in which case the buffer is
// untouched.
PDFW_UINT PDFW_Ucs4ToUTF16BE(PDFW_BYTE* buf, PDFW_UCS4 ucs4) {
  PDFW_UINT units[2];
  const PDFW_UINT n = Utf16Units(ucs4, units);
  for (PDFW_UINT i = 0; i < n; ++i) {
    buf[2 * i] = static_cast<PDFW_BYTE>(units[i] >> 8);
    buf[2 * i + 1] = static_cast<PDFW_BYTE>(units[i]);
  }
  return 2 * n;
}

PDFW_UINT PDFW_Ucs4ToUTF16LE(PDFW_BYTE* buf, PDFW_UCS4 ucs4) {
  PDFW_UINT units[2];
  const PDFW_UINT n = Utf16Units(ucs4, units);
  for (PDFW_UINT i = 0; i < n; ++i) {
    buf[2 * i] = static_cast<PDFW_BYTE>(units[i]);
    buf[2 * i + 1] = static_cast<PDFW_BYTE>(units[i] >> 8);
  }
  return 2 * n;
}

PDFW_UINT PDFW_UTF32BEBytes(const PDFW_BYTE*) {
  return 4;
}

PDFW_UINT PDFW_UTF32LEBytes(const PDFW_BYTE*) {
  return 4;
}

PDFW_UCS4 PDFW_UTF32BEToUcs4(const PDFW_BYTE* text, PDFW_UINT) {
  // The casts come before the shifts because a byte promotes to signed int, and a top byte of 0x80
  // or more shifted by 24 would not fit there.
  return static_cast<PDFW_UCS4>(text[0]) << 24 | static_cast<PDFW_UCS4>(text[1]) << 16 |
         static_cast<PDFW_UCS4>(text[2]) << 8 | text[3];
}

PDFW_UCS4 PDFW_UTF32LEToUcs4(const PDFW_BYTE* text, PDFW_UINT) {
  return static_cast<PDFW_UCS4>(text[3]) << 24 | static_cast<PDFW_UCS4>(text[2]) << 16 |
         static_cast<PDFW_UCS4>(text[1]) << 8 | text[0];
}

// Unlike the UTF-8 and UTF-16 writers this has no range check: four bytes are written for whatever
// value comes in.
PDFW_UINT PDFW_Ucs4ToUTF32BE(PDFW_BYTE* buf, PDFW_UCS4 ucs4) {
  buf[0] = static_cast<PDFW_BYTE>(ucs4 >> 24);
  buf[1] = static_cast<PDFW_BYTE>(ucs4 >> 16);
  buf[2] = static_cast<PDFW_BYTE>(ucs4 >> 8);
  buf[3] = static_cast<PDFW_BYTE>(ucs4);
  return 4;
}

PDFW_UINT PDFW_Ucs4ToUTF32LE(PDFW_BYTE* buf, PDFW_UCS4 ucs4) {
  buf[0] = static_cast<PDFW_BYTE>(ucs4);
  buf[1] = static_cast<PDFW_BYTE>(ucs4 >> 8);
  buf[2] = static_cast<PDFW_BYTE>(ucs4 >> 16);
  buf[3] = static_cast<PDFW_BYTE>(ucs4 >> 24);
  return 4;
}

// Changes the caller's variable as well as returning the result. Generic Unicode becomes UTF-16LE,
// while UCS4 and wchar_t become UTF-32LE.
PDFW_CharEnc PDFW_NormalizeCharEnc(PDFW_CharEnc* pcharenc) {
  // Read as an integer: callers pass values outside the enumeration.
  const auto value = static_cast<PDFW_INT>(*pcharenc);
  PDFW_CharEnc result;
  if (value >= PDFW_CHARENC_UNSUPPORTED && value <= PDFW_CHARENC_UTF32LE)
    result = static_cast<PDFW_CharEnc>(value);
  else if (value == PDFW_CHARENC_UNICODE)
    result = PDFW_CHARENC_UTF16LE;
  else if (value == PDFW_CHARENC_UCS4 || value == PDFW_CHARENC_WCHAR_T)
    result = PDFW_CHARENC_UTF32LE;
  else
    result = PDFW_CHARENC_UNSUPPORTED;
  *pcharenc = result;
  return result;
}

// Returns the length in bytes, without the terminator. `maxlen` should be a multiple of the unit
// size, since a unit is read whole.
PDFW_UINT PDFW_UTFStrLen(const PDFW_BYTE* text, PDFW_CharEnc charenc, PDFW_UINT maxlen) {
  const auto form = static_cast<PDFW_UINT>(charenc);
  const PDFW_UINT unit = form <= PDFW_CHARENC_UTF32LE ? MINBYTES[form] : 1;
  PDFW_UINT len = 0;
  while (len < maxlen) {
    // A whole unit must be zero to end the text. In UTF-16LE "A" is 41 00, so a bytewise test
    // would stop after one byte; here 41 00 00 00 gives 2.
    bool zero = true;
    for (PDFW_UINT i = 0; i < unit; ++i)
      if (text[len + i] != 0) {
        zero = false;
        break;
      }
    if (zero)
      break;
    len += unit;
  }
  return len;
}
