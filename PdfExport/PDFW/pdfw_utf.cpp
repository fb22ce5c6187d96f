#include "QV/PDFW/pdfw_utf.h"

PDFW_UINT PDFW_Ucs4ToUTF16BE(PDFW_BYTE* buf, PDFW_UCS4 ucs4) {
  if (ucs4 <= 0xFFFF) {
    buf[0] = static_cast<PDFW_BYTE>(ucs4 >> 8);
    buf[1] = static_cast<PDFW_BYTE>(ucs4);
    return 2;
  }
  if (ucs4 > 0x10FFFF)
    return 0;
  const PDFW_UCS4 v = ucs4 - 0x10000;
  const PDFW_UINT hi = 0xD800 | (v >> 10);
  const PDFW_UINT lo = 0xDC00 | (v & 0x3FF);
  buf[0] = static_cast<PDFW_BYTE>(hi >> 8);
  buf[1] = static_cast<PDFW_BYTE>(hi);
  buf[2] = static_cast<PDFW_BYTE>(lo >> 8);
  buf[3] = static_cast<PDFW_BYTE>(lo);
  return 4;
}
