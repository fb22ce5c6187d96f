// QVGdImpl: the conversion core. Correctly rounded binary-to-decimal (dtoa)
// and decimal-to-binary (strtod) conversion of IEEE doubles in round-to-nearest,
// ties to even, on exact big-integer arithmetic where the floating-point
// shortcuts cannot prove their result.
#pragma once

#include "fltcvt/BigInteger.h"
#include "fltcvt/GdtoaBuffer.h"

#include <cstdint>

class QVGdImpl {
 public:
  static constexpr int kPow5Count = 7;
  // Entry i holds 5^(4 * 2^i): 5^4, 5^8, ..., 5^256. Built once at load time,
  // read-only afterwards.
  static QVBigInteger G_Pow5Values[kPow5Count];
  static void initPow5Values();

  // Decimal-point position of "Infinity" and "NaN".
  static constexpr int kSpecialDecpt = 9999;

  // The digits of |value| into `digits`, without trailing zeros; the value is
  // 0.d1d2... * 10^decpt. `sign` gets the sign bit, `end` (when not null) the
  // address of the terminating NUL. Returns the digit string.
  //   mode 0: shortest string that reads back as value (round-half-even reading)
  //   mode 1: as 0, but no boundary counts as reading back
  //   mode 2: ndigits significant digits (at least 1)
  //   mode 3: ndigits digits after the decimal point (may be negative)
  //   mode 4, 5: as 2, 3, but the shortest string of mode 0 when it is no longer
  //   mode 6..9: as 2..5 without the floating-point shortcuts
  //   any other mode: as 0
  static char* dtoa(QVGdtoaBuffer& digits, double value, int mode, int ndigits, int* decpt, int* sign,
                    char** end);

  // The double the text denotes, correctly rounded. `end` (when not null)
  // receives the position after the last character used, or `text` when no
  // number was found.
  static double strtod(const char* text, const char** end);
  static double strtod(const wchar_t* text, const wchar_t** end);

  // --- support routines on QVBigInteger

  // The count of low zero bits of *y (32 for 0), shifted out of *y.
  static int lo0bits_D2A(uint32_t* y);
  // The count of high zero bits of x (32 for 0).
  static int hi0bits_D2A(uint32_t x);
  // b := i, for i >= 0.
  static void i2b_D2A(QVBigInteger& b, int i);
  // b := b * m + a, for m, a >= 0.
  static void multadd_D2A(QVBigInteger& b, int m, int a);
  // c := a * b; c must be neither a nor b.
  static void mult_D2A(QVBigInteger& c, const QVBigInteger& a, const QVBigInteger& b);
  // b := b * 5^k, for k >= 0.
  static void pow5mult_D2A(QVBigInteger& b, int k);
  // b := b * 2^k, for k >= 0.
  static void lshift_D2A(QVBigInteger& b, int k);
  // -1, 0 or 1 as |a| is below, equal to or above |b|.
  static int cmp_D2A(const QVBigInteger& a, const QVBigInteger& b);
  // c := |a - b|, its sign set when a < b; c must be neither a nor b.
  static void diff_D2A(QVBigInteger& c, const QVBigInteger& a, const QVBigInteger& b);
  // One decimal digit of a quotient: returns floor(b / S) and leaves b mod S in
  // b. Needs b < 10 * S and S > 0.
  static int quorem_D2A(QVBigInteger& b, const QVBigInteger& S);
  // The leading 53 bits of a as a double d with 1 <= d < 2 (truncated); *e
  // receives the bit length of a, so that a is about d * 2^(*e - 1). 0 for 0.
  static double b2d_D2A(const QVBigInteger& a, int* e);
  // b := the significand of the finite d > 0 with its low zero bits removed;
  // d = b * 2^(*e), and *bits receives the bit length of b.
  static void d2b_D2A(QVBigInteger& b, double d, int* e, int* bits);
  // a / b as a double, for b > 0; close to correctly rounded.
  static double ratio_D2A(const QVBigInteger& a, const QVBigInteger& b);
  // The distance from the finite x > 0 to the next larger double of its
  // binade (2^-1074 for subnormals).
  static double ulp_D2A(double x);
  // Copies b with its NUL to a; returns the address of the NUL in a.
  static char* strcp_D2A(char* a, const char* b);
};
