/*
 * Provides the library's own number parsing and formatting, string and memory helpers, and byte
 * swapping. The writing helpers return the position after what they wrote, so calls can be chained
 * to build up a line of output. Where a writer takes `eptr`, it is the last usable position and
 * not one past the end. Numbers use a point and no exponent, independent of the locale, as PDF
 * syntax requires.
 */
#include "QV/PDFW/pdfw_utils.h"

#include "QV/PDFW/pdfw_consts.h"

#include <cstring>

namespace {

// Vertical tab and the zero byte are not in the set, so skipping blanks stops at the end of a
// string.
bool IsWhiteSpace(char c) {
  return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Integer digits of AToF stop growing the value beyond this, fraction digits
// beyond the second cap: the result keeps about eight significant digits.
constexpr long long kAToFIntegerCap = 3276;
constexpr long long kAToFFractionCap = 214748364;

// The real formatter writes five decimals.
constexpr PDFW_INT32 kFractionScale = 100000;

}  // namespace

// Reads up to the first non-digit, so "12abc" gives 12 and text without digits gives 0. A leading
// plus sign is not accepted and also gives 0.
PDFW_INT PDFW_AToI(const char* s) {
  if (!s)
    return 0;
  while (IsWhiteSpace(*s))
    ++s;
  bool negative = false;
  if (*s == '-') {
    negative = true;
    ++s;
  }
  PDFW_UINT32 value = 0;  // unsigned: overflow wraps instead of being undefined
  while (IsDigit(*s)) {
    value = value * 10u + static_cast<PDFW_UINT32>(*s - '0');
    ++s;
  }
  if (negative)
    value = 0u - value;
  return static_cast<PDFW_INT>(value);
}

PDFW_DOUBLE PDFW_AToF(const char* s) {
  if (!s)
    return 0;
  while (IsWhiteSpace(*s))
    ++s;
  bool negative = false;
  if (*s == '-') {
    negative = true;
    ++s;
  }
  // Integer and fraction digits gather in one whole number, and the divisor counts the fraction
  // digits used. For "-12.5" the value is 125 and the divisor 10, giving -12.5.
  long long value = 0;
  double divisor = 1;
  for (; IsDigit(*s); ++s)
    if (value <= kAToFIntegerCap)
      value = value * 10 + (*s - '0');
  if (*s == '.') {
    for (++s; IsDigit(*s); ++s)
      if (value <= kAToFFractionCap) {
        value = value * 10 + (*s - '0');
        divisor *= 10;
      }
  }
  double result = static_cast<double>(value) / divisor;
  return negative ? -result : result;
}

char* PDFW_IToA(char* s, PDFW_INT32 val, char* eptr) {
  char digits[16];
  char* t = digits + sizeof(digits) - 1;
  *t = 0;
  // -2147483648 has no positive counterpart, so it is written as -2147483647; otherwise the
  // negation below would overflow.
  if (val < -2147483646)
    val = -2147483647;
  if (val < 0) {
    if (s < eptr)
      *s++ = '-';
    val = -val;
  }
  if (val == 0)
    *--t = '0';
  while (val > 0) {
    *--t = static_cast<char>('0' + val % 10);
    val /= 10;
  }
  // Digits that do not fit before `eptr` are dropped from the right. The terminator may land on
  // `eptr` itself, so that byte must be writable.
  while (s < eptr && *t)
    *s++ = *t++;
  *s = 0;
  return s;
}

// Writes a fixed-width number padded with zeros; `len` includes the terminator. 42 with length 6
// gives "00042", while 123456 with length 4 keeps only "456". The result points at the terminator.
char* PDFW_IToA2(char* s, PDFW_UINT32 val, PDFW_UINT len) {
  if (len == 0)
    return s;
  if (val > 2147483647u)
    val = 2147483647u;
  s[len - 1] = 0;
  PDFW_INT32 pos = static_cast<PDFW_INT32>(len) - 2;
  while (val > 0 && pos >= 0) {
    s[pos--] = static_cast<char>('0' + val % 10);
    val /= 10;
  }
  while (pos >= 0)
    s[pos--] = '0';
  return s + len - 1;
}

// Rounds to five decimals and strips what is not needed: 1.5 becomes "1.50000" and then "1.5", and
// 2 becomes "2". The returned pointer marks the end of the text.
char* PDFW_FToA(char* s, PDFW_REAL val, char* eptr) {
  if (val != val)  // NaN has no text; write it as zero rather than convert it
    val = 0;
  if (val > PDFW_LIMIT_MAX_REAL)
    val = PDFW_LIMIT_MAX_REAL;
  else if (val < PDFW_LIMIT_MIN_REAL)
    val = PDFW_LIMIT_MIN_REAL;

  char text[32];
  char* t = text;
  if (val < 0) {
    *t++ = '-';
    val = -val;
  }

  PDFW_INT32 int_part = static_cast<PDFW_INT32>(static_cast<double>(val) + 0.000005);
  // May be slightly negative when the integer part was rounded up. For 1.999996 the integer part
  // is 2 and the difference about -0.000004; adding 0.000005 brings it back above zero, and the
  // fraction is 0.
  const PDFW_REAL diff = val - static_cast<PDFW_REAL>(int_part);
  const PDFW_REAL rounded = static_cast<PDFW_REAL>(static_cast<double>(diff) + 0.000005);
  const PDFW_REAL scaled = rounded * static_cast<PDFW_REAL>(kFractionScale);
  PDFW_INT32 fraction = static_cast<PDFW_INT32>(scaled);
  if (fraction < 0)
    fraction = 0;
  // Just below a whole number the fraction rounds up to a sixth digit: it
  // belongs to the integer part (0.99999499 is 1, not 0.1).
  if (fraction >= kFractionScale) {
    fraction -= kFractionScale;
    ++int_part;
  }

  char digits[16];
  char* d = digits + sizeof(digits) - 1;
  *d = 0;
  if (int_part == 0)
    *--d = '0';
  while (int_part > 0) {
    *--d = static_cast<char>('0' + int_part % 10);
    int_part /= 10;
  }
  while (*d)
    *t++ = *d++;
  *t++ = '.';
  // Starts at the highest decimal so that leading zeros are kept: a fraction of 125 is written as
  // 00125.
  for (PDFW_INT32 div = kFractionScale / 10; div > 0; div /= 10) {
    *t++ = static_cast<char>('0' + fraction / div % 10);
  }
  *t = 0;

  char* start = s;
  bool has_point = false;
  for (t = text; s <= eptr && *t; ++s, ++t) {
    *s = *t;
    has_point = has_point || *t == '.';
  }
  // Trailing zeros of the fraction and a bare point go; the first byte stays.
  if (has_point) {
    while (s - 1 > start) {
      char c = *(s - 1);
      if (c == '0') {
        *--s = 0;
      } else if (c == '.') {
        *--s = 0;
        // Stopping at the point protects the zeros of the integer part, so 100 stays "100".
        break;
      } else {
        break;
      }
    }
  }
  return s;
}

PDFW_BYTE* PDFW_MemCpy(PDFW_BYTE* out, const PDFW_BYTE* in, PDFW_UINT n) {
  // With a count of zero the pointers may be null, which memcpy does not allow even then.
  if (n)
    std::memcpy(out, in, n);
  return out + n;
}

char* PDFW_StrCpy(char* out, const char* in, char* eptr) {
  // A null source acts as empty text. Longer text is cut so that the terminator falls on `eptr` at
  // the latest.
  if (in)
    while (out < eptr && *in)
      *out++ = *in++;
  *out = 0;
  return out;
}

PDFW_INT PDFW_MemCmp(const PDFW_BYTE* s1, const PDFW_BYTE* s2, PDFW_UINT n) {
  for (PDFW_UINT i = 0; i < n; ++i)
    if (s1[i] != s2[i])
      return static_cast<PDFW_INT>(s1[i]) - static_cast<PDFW_INT>(s2[i]);
  return 0;
}

PDFW_INT PDFW_StrCmp(const char* s1, const char* s2) {
  // A null never compares as equal to anything.
  if (!s1 || !s2)
    return (!s1 && s2) ? -1 : 1;
  // Compared as unsigned bytes, so characters from 0x80 up sort after ASCII whether or not char is
  // signed.
  const auto* a = reinterpret_cast<const unsigned char*>(s1);
  const auto* b = reinterpret_cast<const unsigned char*>(s2);
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<PDFW_INT>(*a) - static_cast<PDFW_INT>(*b);
}

PDFW_BYTE* PDFW_MemSet(void* s, PDFW_BYTE c, PDFW_UINT n) {
  auto* b = static_cast<PDFW_BYTE*>(s);
  if (n)
    std::memset(b, c, n);
  return b + n;
}

// A negative `maxlen` means no limit.
PDFW_INT PDFW_StrLen(const char* s, PDFW_INT maxlen) {
  if (!s)
    return 0;
  PDFW_INT len = 0;
  while (s[len] && (maxlen < 0 || len < maxlen))
    ++len;
  return len;
}

const char* PDFW_StrStr(const char* s1, const char* s2, PDFW_UINT maxlen) {
  if (!s1)
    return nullptr;
  if (!s2 || !*s2)
    return s1;
  // Zero also means no limit here. A match must lie wholly within the limit: "cd" in "abcdef" with
  // limit 3 is not found.
  const PDFW_INT limit = maxlen == 0 || maxlen > 0x7FFFFFFFu ? -1 : static_cast<PDFW_INT>(maxlen);
  const PDFW_INT len1 = PDFW_StrLen(s1, limit);
  const PDFW_INT len2 = PDFW_StrLen(s2, -1);
  for (PDFW_INT i = 0; i + len2 <= len1; ++i)
    if (std::memcmp(s1 + i, s2, static_cast<size_t>(len2)) == 0)
      return s1 + i;
  return nullptr;
}

PDFW_Box PDFW_ToBox(PDFW_INT16 left, PDFW_INT16 bottom, PDFW_INT16 right, PDFW_INT16 top) {
  return PDFW_Box{static_cast<PDFW_REAL>(left), static_cast<PDFW_REAL>(bottom),
                  static_cast<PDFW_REAL>(right), static_cast<PDFW_REAL>(top)};
}

PDFW_Point PDFW_ToPoint(PDFW_INT16 x, PDFW_INT16 y) {
  return PDFW_Point{static_cast<PDFW_REAL>(x), static_cast<PDFW_REAL>(y)};
}

PDFW_Rect PDFW_ToRect(PDFW_REAL left, PDFW_REAL bottom, PDFW_REAL right, PDFW_REAL top) {
  return PDFW_Rect{left, bottom, right, top};
}

// Exchanges the two bytes in place: 0x1234 becomes 0x3412.
void PDFW_UInt16Swap(PDFW_UINT16* value) {
  *value = static_cast<PDFW_UINT16>((*value >> 8) | (*value << 8));
}

void PDFW_UInt32Swap(PDFW_UINT32* value) {
  // Works from a copy because all four parts need the old value; 0x12345678 becomes 0x78563412.
  const PDFW_UINT32 v = *value;
  *value = (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}
