/*
 * Checks the big integer behind the number conversion, and the helpers that work on it, against
 * results found by other means: unsigned __int128 arithmetic, repeated multiplication by five, or
 * values built backwards from a known answer. set128 and get128 carry numbers between the two
 * representations, least significant word first. The random tests seed their generators with
 * constants, so a failure comes back on each run. Big integers are reused across loop rounds, so a
 * size or sign left over from the round before would show up as a wrong result.
 */
#include "fltcvt/BigInteger.h"
#include "fltcvt/GdImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>

namespace {

using U128 = unsigned __int128;

// Room for four words is made before they are written, and trim then drops the zero words at the
// top: 2^32 is stored as 0, 1, 0, 0 and ends with size 2. The sign is cleared because b may still
// carry one from an earlier diff_D2A.
void set128(QVBigInteger& b, U128 v) {
  b.grow(4);
  for (int i = 0; i < 4; ++i)
    b.words()[i] = static_cast<uint32_t>(v >> (32 * i));
  b.setSize(4);
  b.setSign(0);
  b.trim();
}

U128 get128(const QVBigInteger& b) {
  EXPECT_LE(b.size(), 4u);
  U128 v = 0;
  // The test comes before the decrement, so size 0 skips the loop and gives 0, and the unsigned
  // index doesn't wrap inside it.
  for (uint32_t i = b.size(); i-- > 0;)
    v = (v << 32) | b[i];
  return v;
}

bool sameValue(const QVBigInteger& a, const QVBigInteger& b) { return QVGdImpl::cmp_D2A(a, b) == 0; }

TEST(BigInteger, Pow5TableHoldsPowersOfFive) {
  QVBigInteger p;
  QVGdImpl::i2b_D2A(p, 1);
  int exponent = 0;
  for (int i = 0; i < QVGdImpl::kPow5Count; ++i) {
    // exponent and p carry over from one entry to the next, so entry i is compared with 5^(4 *
    // 2^i): 5^4, 5^8, 5^16 and so on.
    for (; exponent < 4 << i; ++exponent)
      QVGdImpl::multadd_D2A(p, 5, 0);
    EXPECT_TRUE(sameValue(QVGdImpl::G_Pow5Values[i], p)) << "5^" << exponent;
    EXPECT_FALSE(QVGdImpl::G_Pow5Values[i].onHeap());
  }
  EXPECT_EQ(QVGdImpl::G_Pow5Values[0][0], 625u);
}

TEST(BigInteger, Pow5MultMatchesRepeatedMultiplication) {
  // Beyond 5^511 the table runs out; larger powers must still be right.
  for (int k : {0, 1, 2, 3, 4, 7, 100, 511, 512, 1100}) {
    QVBigInteger viaTable;
    QVBigInteger byFives;
    QVGdImpl::i2b_D2A(viaTable, 3);
    QVGdImpl::i2b_D2A(byFives, 3);
    QVGdImpl::pow5mult_D2A(viaTable, k);
    for (int j = 0; j < k; ++j)
      QVGdImpl::multadd_D2A(byFives, 5, 0);
    EXPECT_TRUE(sameValue(viaTable, byFives)) << k;
  }
}

TEST(BigInteger, GrowsBeyondTheInlineStore) {
  QVBigInteger b;
  EXPECT_TRUE(b.isZero());
  EXPECT_EQ(b.capacity(), 80u);
  b.grow(50);
  EXPECT_EQ(b.capacity(), 80u);
  EXPECT_FALSE(b.onHeap());

  QVGdImpl::i2b_D2A(b, 7);
  QVGdImpl::lshift_D2A(b, 32 * 99);  // 100 words
  EXPECT_TRUE(b.onHeap());
  EXPECT_EQ(b.size(), 100u);
  EXPECT_EQ(b.capacity(), 160u);  // capacity + 80 beats the 101 words asked for
  EXPECT_EQ(b[99], 7u);
  // 160 + 80 would be 240, less than the 1000 asked for, so here the request decides the capacity.
  b.grow(1000);
  EXPECT_EQ(b.capacity(), 1000u);
  EXPECT_EQ(b[99], 7u);
  EXPECT_EQ(b[0], 0u);

  QVBigInteger copy;
  copy.copyFrom(b);
  EXPECT_TRUE(copy.onHeap());
  EXPECT_TRUE(sameValue(copy, b));
  QVBigInteger small;
  QVGdImpl::i2b_D2A(small, 9);
  copy.copyFrom(small);
  EXPECT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy[0], 9u);
}

TEST(BigInteger, ArithmeticMatchesWideIntegers) {
  std::mt19937_64 rng(3);
  QVBigInteger a, b, c;
  for (int i = 0; i < 5000; ++i) {
    // The random shift spreads the operands over many bit lengths, so short ones meet long ones; a
    // product of two still fits in 128 bits.
    const uint64_t x = rng() >> (rng() % 64);
    const uint64_t y = rng() >> (rng() % 64);
    set128(a, x);
    set128(b, y);
    QVGdImpl::mult_D2A(c, a, b);
    EXPECT_EQ(get128(c), U128(x) * y);
    EXPECT_EQ(QVGdImpl::cmp_D2A(a, b), x < y ? -1 : (x > y ? 1 : 0));
    // diff_D2A yields the absolute difference and puts the order into the sign: 3 - 5 gives 2 with
    // sign 1.
    QVGdImpl::diff_D2A(c, a, b);
    EXPECT_EQ(get128(c), x > y ? U128(x - y) : U128(y - x));
    EXPECT_EQ(c.sign(), x < y ? 1 : 0);

    const int shift = static_cast<int>(rng() % 64);
    set128(c, x);
    QVGdImpl::lshift_D2A(c, shift);
    EXPECT_EQ(get128(c), U128(x) << shift);

    const int m = static_cast<int>(rng() % 1000000000);
    const int add = static_cast<int>(rng() % 1000000000);
    set128(c, x);
    QVGdImpl::multadd_D2A(c, m, add);
    EXPECT_EQ(get128(c), U128(x) * m + add);
  }
}

TEST(BigInteger, QuoremGivesOneDigitAndTheRemainder) {
  std::mt19937_64 rng(4);
  QVBigInteger S, b, r, one, expected;
  QVGdImpl::i2b_D2A(one, 1);
  for (int i = 0; i < 2000; ++i) {
    // A divisor of 1 to 12 words, a digit and a remainder below the divisor.
    const int words = 1 + static_cast<int>(rng() % 12);
    S.grow(static_cast<uint32_t>(words));
    for (int w = 0; w < words; ++w)
      S.words()[w] = static_cast<uint32_t>(rng() >> (w == words - 1 ? rng() % 32 : 0));
    S.setSize(static_cast<uint32_t>(words));
    S.trim();
    if (S.isZero())
      continue;
    // With r below S, dividing q * S + r by S must give back exactly this q and r.
    const int q = static_cast<int>(rng() % 10);
    if (rng() & 1) {
      QVGdImpl::diff_D2A(r, S, one);  // the largest remainder
    } else {
      QVGdImpl::i2b_D2A(r, static_cast<int>(rng() % 1000));
      // A remainder of S or more would raise the quotient above q, so it falls back to 0.
      if (QVGdImpl::cmp_D2A(r, S) >= 0)
        QVGdImpl::i2b_D2A(r, 0);
    }
    b.copyFrom(S);
    QVGdImpl::multadd_D2A(b, q, 0);
    // b := q * S + r
    expected.copyFrom(b);
    {
      // expected holds q * S here and stays intact while b is overwritten with the sum; the extra
      // word takes a carry out of the top.
      const uint32_t n = std::max(b.size(), r.size()) + 1;
      b.grow(n);
      uint64_t carry = 0;
      for (uint32_t w = 0; w < n; ++w) {
        const uint64_t t = uint64_t(w < expected.size() ? expected[w] : 0) + (w < r.size() ? r[w] : 0) + carry;
        b.words()[w] = static_cast<uint32_t>(t);
        carry = t >> 32;
      }
      b.setSize(n);
      b.trim();
    }
    EXPECT_EQ(QVGdImpl::quorem_D2A(b, S), q);
    EXPECT_TRUE(sameValue(b, r));
  }
}

TEST(BigInteger, WordAndDoubleHelpers) {
  uint32_t y = 0x50;
  EXPECT_EQ(QVGdImpl::lo0bits_D2A(&y), 4);
  EXPECT_EQ(y, 5u);
  y = 0;
  EXPECT_EQ(QVGdImpl::lo0bits_D2A(&y), 32);
  EXPECT_EQ(QVGdImpl::hi0bits_D2A(1), 31);
  EXPECT_EQ(QVGdImpl::hi0bits_D2A(0x80000000u), 0);
  EXPECT_EQ(QVGdImpl::hi0bits_D2A(0), 32);

  QVBigInteger b;
  int e = 0;
  int bits = 0;
  QVGdImpl::d2b_D2A(b, 12.0, &e, &bits);  // 3 * 2^2
  EXPECT_EQ(b[0], 3u);
  EXPECT_EQ(e, 2);
  EXPECT_EQ(bits, 2);
  QVGdImpl::d2b_D2A(b, DBL_TRUE_MIN, &e, &bits);
  EXPECT_EQ(b[0], 1u);
  EXPECT_EQ(e, -1074);
  EXPECT_EQ(bits, 1);
  QVGdImpl::d2b_D2A(b, 0.1, &e, &bits);
  // b2d_D2A scales the integer down to [1, 2), so 2^(bits - 1) has to be put back along with 2^e.
  EXPECT_EQ(std::ldexp(QVGdImpl::b2d_D2A(b, &bits), bits - 1 + e), 0.1);

  QVGdImpl::i2b_D2A(b, 3);
  QVGdImpl::lshift_D2A(b, 200);
  EXPECT_EQ(QVGdImpl::b2d_D2A(b, &e), 1.5);
  // 3 * 2^200 is 1.5 * 2^201 and has 202 bits: what comes back is the bit count, one more than the
  // exponent.
  EXPECT_EQ(e, 202);
  QVBigInteger d;
  QVGdImpl::i2b_D2A(d, 1);
  QVGdImpl::lshift_D2A(d, 199);
  EXPECT_EQ(QVGdImpl::ratio_D2A(b, d), 6.0);

  EXPECT_EQ(QVGdImpl::ulp_D2A(1.0), DBL_EPSILON);
  EXPECT_EQ(QVGdImpl::ulp_D2A(DBL_TRUE_MIN), DBL_TRUE_MIN);
  // The smallest normal double has the same spacing as the subnormals below it, 2^-1074.
  EXPECT_EQ(QVGdImpl::ulp_D2A(DBL_MIN), DBL_TRUE_MIN);
  EXPECT_EQ(QVGdImpl::ulp_D2A(DBL_MAX), std::ldexp(1.0, 971));

  char text[16];
  EXPECT_EQ(QVGdImpl::strcp_D2A(text, "NaN"), text + 3);
  EXPECT_STREQ(text, "NaN");
}

}  // namespace
