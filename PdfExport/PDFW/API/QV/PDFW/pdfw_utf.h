// Conversions between code points and the Unicode encoding forms. Pure
// functions on byte buffers: none checks its pointers, allocates or records
// an error.
#pragma once

#include "QV/PDFW/pdfw_types.h"

typedef PDFW_UINT (*PDFW_UTFBytes_Func)(const PDFW_BYTE* text);
typedef PDFW_UCS4 (*PDFW_UTFToUcs4_Func)(const PDFW_BYTE* text, PDFW_UINT bytes);
typedef PDFW_UINT (*PDFW_Ucs4ToUTF_Func)(PDFW_BYTE* buf, PDFW_UCS4 ucs4);

// Indexed by a normalised PDFW_CharEnc (entry 0 empty).
extern const PDFW_UTFBytes_Func BYTES_FNS[6];
extern const PDFW_UTFToUcs4_Func TOUCS4_FNS[6];
extern const PDFW_Ucs4ToUTF_Func UCS4TO_FNS[6];
// The code-unit size of each normalised form.
extern const PDFW_UINT MINBYTES[6];

// UTF-8: the length comes from the first byte alone (continuation bytes
// count as 2, 0xF8..0xFF as 4); decoding does not check continuation bytes.
PDFW_UINT PDFW_UTF8Bytes(const PDFW_BYTE* text);
PDFW_UCS4 PDFW_UTF8ToUcs4(const PDFW_BYTE* text, PDFW_UINT bytes);
PDFW_UINT PDFW_Ucs4ToUTF8(PDFW_BYTE* buf, PDFW_UCS4 ucs4);

// UTF-16: 4 bytes when the first unit is any surrogate.
PDFW_UINT PDFW_UTF16BEBytes(const PDFW_BYTE* text);
PDFW_UINT PDFW_UTF16LEBytes(const PDFW_BYTE* text);
PDFW_UCS4 PDFW_UTF16BEToUcs4(const PDFW_BYTE* text, PDFW_UINT bytes);
PDFW_UCS4 PDFW_UTF16LEToUcs4(const PDFW_BYTE* text, PDFW_UINT bytes);
// Writes 2 bytes, or 4 as a surrogate pair; above U+10FFFF nothing and 0.
PDFW_UINT PDFW_Ucs4ToUTF16BE(PDFW_BYTE* buf, PDFW_UCS4 ucs4);
PDFW_UINT PDFW_Ucs4ToUTF16LE(PDFW_BYTE* buf, PDFW_UCS4 ucs4);

// UTF-32: always 4 bytes, no range check either way.
PDFW_UINT PDFW_UTF32BEBytes(const PDFW_BYTE* text);
PDFW_UINT PDFW_UTF32LEBytes(const PDFW_BYTE* text);
PDFW_UCS4 PDFW_UTF32BEToUcs4(const PDFW_BYTE* text, PDFW_UINT bytes);
PDFW_UCS4 PDFW_UTF32LEToUcs4(const PDFW_BYTE* text, PDFW_UINT bytes);
PDFW_UINT PDFW_Ucs4ToUTF32BE(PDFW_BYTE* buf, PDFW_UCS4 ucs4);
PDFW_UINT PDFW_Ucs4ToUTF32LE(PDFW_BYTE* buf, PDFW_UCS4 ucs4);

// The aliases 6..8 become the forms they stand for, anything unknown 0; the
// value is stored back and returned.
PDFW_CharEnc PDFW_NormalizeCharEnc(PDFW_CharEnc* pcharenc);

// Bytes of a zero-terminated text in a normalised form: steps by the form's
// unit and stops before the first all-zero unit, or once `maxlen` bytes are
// reached (the result may pass `maxlen` by less than one unit).
PDFW_UINT PDFW_UTFStrLen(const PDFW_BYTE* text, PDFW_CharEnc charenc, PDFW_UINT maxlen);
