/*
 * Turns digits and a decimal position into text without arithmetic on the value: each layout
 * writes the sign, copies digits, fills gaps with zeros and closes with NUL. The layouts don't
 * check the room, so a caller first sizes the buffer with the matching size function. Digits
 * beyond the precision are cut, not rounded, so the digit string must come in already rounded.
 */
#include "fltcvt/CvtFormatter.h"

#include "fltcvt/GdImpl.h"

#include <algorithm>

namespace {

template <class CharT>
CharT* put(CharT* p, const char* text, int count) {
  for (int i = 0; i < count; ++i)
    *p++ = static_cast<CharT>(text[i]);
  return p;
}

template <class CharT>
CharT* zeros(CharT* p, long long count) {
  for (long long i = 0; i < count; ++i)
    *p++ = CharT('0');
  return p;
}

template <class CharT>
int done(CharT* out, CharT* p) {
  *p = CharT(0);
  return static_cast<int>(p - out);
}

}  // namespace

// For count 3, precision 2 and decpt 5 this gives 3 + 5 + 2 = 10, which "-12300.00" fills exactly
// with its NUL.
template <class CharT>
size_t CvtFormatter<CharT>::fixedSize(int count, int precision, int decpt) {
  // sign, integer part (or the special text), point, fraction, NUL
  return 3 + static_cast<size_t>(std::max(std::max(decpt, count), 1)) + static_cast<size_t>(std::max(precision, 0));
}

template <class CharT>
size_t CvtFormatter<CharT>::generalSize(int count, int precision) {
  // sign, "0." and three zeros or a point and an exponent of up to five
  // characters, the digits, NUL
  return 10 + static_cast<size_t>(std::max(std::max(precision, count), 1));
}

template <class CharT>
int CvtFormatter<CharT>::formatF(CharT* out, const char* digits, int count, int precision, int decpt, int sign) {
  CharT* p = out;
  if (sign)
    *p++ = CharT('-');
  // Here decpt is a marker and no position; padding by it would write thousands of zeros.
  if (decpt == QVGdImpl::kSpecialDecpt)
    return done(out, put(p, digits, count));
  if (precision < 0)
    precision = 0;
  if (decpt > 0) {
    const int lead = std::min(count, decpt);
    p = put(p, digits, lead);
    p = zeros(p, decpt - lead);
    if (precision > 0) {
      *p++ = CharT('.');
      const int rest = std::min(count - lead, precision);
      p = put(p, digits + lead, rest);
      p = zeros(p, precision - rest);
    }
  } else {
    *p++ = CharT('0');
    if (precision > 0) {
      *p++ = CharT('.');
      // Zeros between the point and the first digit, at most precision of them: digits "5", decpt
      // -2 and precision 4 give two, then the digit, then one more, "0.0050".
      const long long lead = std::min<long long>(-(long long)decpt, precision);
      p = zeros(p, lead);
      const int rest = static_cast<int>(std::min<long long>(count, precision - lead));
      p = put(p, digits, rest);
      p = zeros(p, precision - lead - rest);
    }
  }
  return done(out, p);
}

template <class CharT>
int CvtFormatter<CharT>::formatG(CharT* out, char* digits, int count, int precision, int decpt, int sign,
                                 int exponentLetter, int style) {
  const int P = std::max(precision, 1);
  CharT* p = out;
  if (sign)
    *p++ = CharT('-');
  if (decpt == QVGdImpl::kSpecialDecpt)
    return done(out, put(p, digits, count));
  if (style != 1) {
    while (count > 0 && digits[count - 1] == '0')
      --count;
    // A zero arrives as "0" with decpt 1 and is stripped to no digits; the padding below writes
    // its "0" again.
    digits[count] = 0;
  }
  count = std::min(count, P);

  // With P 6, 0.0001234 has decpt -3 and stays plain, while 0.00001234 has decpt -4 and becomes
  // 1.234e-05.
  if (decpt < -3 || decpt > P) {
    *p++ = static_cast<CharT>(digits[0]);
    if (count == 1) {
      if (style == 2) {
        *p++ = CharT('.');
        *p++ = CharT('0');
      } else if (style == 1) {
        *p++ = CharT('.');
        p = zeros(p, P - 1);
      }
    } else {
      *p++ = CharT('.');
      p = put(p, digits + 1, count - 1);
      if (style == 1)
        p = zeros(p, P - count);
    }
    *p++ = static_cast<CharT>(exponentLetter);
    int exponent;
    if (decpt > 0) {
      *p++ = CharT('+');
      // The point moves behind the first digit, so the exponent is one less than decpt: decpt 8
      // gives +07.
      exponent = decpt - 1;
    } else {
      *p++ = CharT('-');
      exponent = 1 - decpt;
    }
    if (exponent >= 100)
      *p++ = static_cast<CharT>('0' + exponent / 100);
    *p++ = static_cast<CharT>('0' + exponent / 10 % 10);
    *p++ = static_cast<CharT>('0' + exponent % 10);
  } else if (decpt <= 0) {
    *p++ = CharT('0');
    *p++ = CharT('.');
    p = zeros(p, -decpt);
    p = put(p, digits, count);
    if (style == 1)
      p = zeros(p, P - count);
  } else {
    const int lead = std::min(count, decpt);
    p = put(p, digits, lead);
    p = zeros(p, decpt - lead);
    if (count > decpt) {
      *p++ = CharT('.');
      p = put(p, digits + decpt, count - decpt);
      if (style == 1)
        p = zeros(p, P - count);
    } else if (style == 2) {
      *p++ = CharT('.');
      *p++ = CharT('0');
    } else if (style == 1) {
      *p++ = CharT('.');
      // The places before the point count towards P: "12" with decpt 2 and P 6 gives 12.0000.
      p = zeros(p, P - decpt);
    }
  }
  return done(out, p);
}

template class CvtFormatter<char>;
