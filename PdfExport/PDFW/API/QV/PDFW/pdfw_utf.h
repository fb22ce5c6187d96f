// Conversions between code points and the Unicode encoding forms.
#pragma once

#include "QV/PDFW/pdfw_types.h"

// Writes the UTF-16BE form (2 bytes, or 4 as a surrogate pair) into `buf`
// (at least 4 bytes); a code point above U+10FFFF writes nothing and gives 0.
PDFW_UINT PDFW_Ucs4ToUTF16BE(PDFW_BYTE* buf, PDFW_UCS4 ucs4);
