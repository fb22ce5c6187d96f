// Byte-string and number-text routines. The number formatters decide how every
// integer and real number of a written PDF file looks.
#pragma once

#include "QV/PDFW/pdfw_types.h"

// Converts text to an integer; the caller needs a zero-terminated string, as no length is passed.
PDFW_INT PDFW_AToI(const char* s);
PDFW_DOUBLE PDFW_AToF(const char* s);
char* PDFW_IToA(char* s, PDFW_INT32 val, char* eptr);
char* PDFW_IToA2(char* s, PDFW_UINT32 val, PDFW_UINT len);
// Callers pass the last byte of their buffer as `eptr`, not one past it: the benchmark gives `buf
// + sizeof(buf) - 1`, offset 31 of a 32-byte buffer.
char* PDFW_FToA(char* s, PDFW_REAL val, char* eptr);
PDFW_BYTE* PDFW_MemCpy(PDFW_BYTE* out, const PDFW_BYTE* in, PDFW_UINT n);
char* PDFW_StrCpy(char* out, const char* in, char* eptr);
PDFW_INT PDFW_MemCmp(const PDFW_BYTE* s1, const PDFW_BYTE* s2, PDFW_UINT n);
PDFW_INT PDFW_StrCmp(const char* s1, const char* s2);
PDFW_BYTE* PDFW_MemSet(void* s, PDFW_BYTE c, PDFW_UINT n);
PDFW_INT PDFW_StrLen(const char* s, PDFW_INT maxlen);
const char* PDFW_StrStr(const char* s1, const char* s2, PDFW_UINT maxlen);
// The corners are 16-bit integers, so a real coordinate loses its fraction here (595.28 arrives as
// 595); PDFW_ToRect takes reals instead.
PDFW_Box PDFW_ToBox(PDFW_INT16 left, PDFW_INT16 bottom, PDFW_INT16 right, PDFW_INT16 top);
PDFW_Point PDFW_ToPoint(PDFW_INT16 x, PDFW_INT16 y);
PDFW_Rect PDFW_ToRect(PDFW_REAL left, PDFW_REAL bottom, PDFW_REAL right, PDFW_REAL top);
void PDFW_UInt16Swap(PDFW_UINT16* value);
void PDFW_UInt32Swap(PDFW_UINT32* value);
