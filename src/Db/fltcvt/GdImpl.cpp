#include "fltcvt/GdImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

// Built before any other initialiser of this library can convert a number.
QVBigInteger QVGdImpl::G_Pow5Values[QVGdImpl::kPow5Count] __attribute__((init_priority(101)));

namespace {

struct Pow5Init {
  Pow5Init() { QVGdImpl::initPow5Values(); }
};
Pow5Init g_pow5Init __attribute__((init_priority(101)));

constexpr uint64_t kFractionMask = (uint64_t(1) << 52) - 1;
constexpr uint64_t kHiddenBit = uint64_t(1) << 52;
constexpr int kExponentBias = 1075;  // biased exponent minus this: the exponent of the integer significand

// Every exact decimal expansion of a double, and of the midpoint between two
// neighbouring doubles, has fewer significant digits than this.
constexpr int kMaxExactDigits = 800;
// No shortest digit string of a double is longer.
constexpr int kMaxShortestDigits = 17;

constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactTen = 22;

constexpr uint64_t kPow10[] = {1ULL,
                               10ULL,
                               100ULL,
                               1000ULL,
                               10000ULL,
                               100000ULL,
                               1000000ULL,
                               10000000ULL,
                               100000000ULL,
                               1000000000ULL,
                               10000000000ULL,
                               100000000000ULL,
                               1000000000000ULL,
                               10000000000000ULL,
                               100000000000000ULL,
                               1000000000000000ULL,
                               10000000000000000ULL,
                               100000000000000000ULL,
                               1000000000000000000ULL,
                               10000000000000000000ULL};

// Floating-point shortcut of dtoa: at most this many digits.
constexpr int kQuickMaxDigits = 14;

struct DoubleParts {
  int sign;
  int biased;         // biased exponent, 0 for zero and subnormals
  uint64_t fraction;  // stored fraction bits
  uint64_t significand;
  int exponent;  // value = significand * 2^exponent
};

DoubleParts split(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  DoubleParts p;
  p.sign = static_cast<int>(bits >> 63);
  p.biased = static_cast<int>((bits >> 52) & 0x7FF);
  p.fraction = bits & kFractionMask;
  p.significand = p.biased ? (p.fraction | kHiddenBit) : p.fraction;
  p.exponent = (p.biased ? p.biased : 1) - kExponentBias;
  return p;
}

// The lower neighbour is only half as far when the value is a power of two
// above the smallest normal.
bool unequalGaps(const DoubleParts& p) { return p.fraction == 0 && p.biased > 1; }

// c := a + b, magnitudes.
void addTo(QVBigInteger& c, const QVBigInteger& a, const QVBigInteger& b) {
  const QVBigInteger& lo = a.size() < b.size() ? a : b;
  const QVBigInteger& hi = a.size() < b.size() ? b : a;
  const uint32_t n = hi.size();
  c.grow(n + 1);
  uint32_t* w = c.words();
  uint64_t carry = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const uint64_t t = uint64_t(hi[i]) + (i < lo.size() ? lo[i] : 0) + carry;
    w[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  w[n] = static_cast<uint32_t>(carry);
  c.setSize(n + 1);
  c.setSign(0);
  c.trim();
}

// Decimal digits of v > 0; returns their count.
int decimalDigits(uint64_t v, char* out) {
  char tmp[20];
  int n = 0;
  while (v) {
    tmp[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  for (int i = 0; i < n; ++i)
    out[i] = tmp[n - 1 - i];
  return n;
}

int stripZeros(const char* s, int n) {
  while (n > 0 && s[n - 1] == '0')
    --n;
  return n;
}

// Adds one unit in the last place of s[0..n); a carry out of the first digit
// leaves "1" and moves the decimal point. Returns the new count, without the
// zeros the carry leaves behind.
int roundUp(char* s, int n, int* decpt) {
  while (n > 0 && s[n - 1] == '9')
    --n;
  if (n == 0) {
    s[0] = '1';
    ++*decpt;
    return 1;
  }
  ++s[n - 1];
  return n;
}

char* finish(char* s, int n, char** end) {
  s[n] = 0;
  if (end)
    *end = s + n;
  return s;
}

}  // namespace

// --- support routines

int QVGdImpl::lo0bits_D2A(uint32_t* y) {
  const uint32_t x = *y;
  if (x == 0)
    return 32;
  const int k = __builtin_ctz(x);
  *y = x >> k;
  return k;
}

int QVGdImpl::hi0bits_D2A(uint32_t x) { return x == 0 ? 32 : __builtin_clz(x); }

void QVGdImpl::i2b_D2A(QVBigInteger& b, int i) {
  b.setSign(0);
  b.words()[0] = static_cast<uint32_t>(i);
  b.setSize(1);
}

void QVGdImpl::multadd_D2A(QVBigInteger& b, int m, int a) {
  const uint32_t n = b.size();
  uint32_t* w = b.words();
  uint64_t carry = static_cast<uint32_t>(a);
  for (uint32_t i = 0; i < n; ++i) {
    const uint64_t t = uint64_t(w[i]) * static_cast<uint32_t>(m) + carry;
    w[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  if (carry) {
    b.grow(n + 1);
    b.words()[n] = static_cast<uint32_t>(carry);
    b.setSize(n + 1);
  }
  b.trim();
}

void QVGdImpl::mult_D2A(QVBigInteger& c, const QVBigInteger& a, const QVBigInteger& b) {
  c.setSign(0);
  if (a.isZero() || b.isZero()) {
    c.words()[0] = 0;
    c.setSize(1);
    return;
  }
  const uint32_t na = a.size();
  const uint32_t nb = b.size();
  c.grow(na + nb);
  uint32_t* w = c.words();
  std::fill(w, w + na + nb, 0u);
  for (uint32_t i = 0; i < na; ++i) {
    const uint64_t ai = a[i];
    if (ai == 0)
      continue;
    uint64_t carry = 0;
    for (uint32_t j = 0; j < nb; ++j) {
      const uint64_t t = ai * b[j] + w[i + j] + carry;
      w[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    w[i + nb] = static_cast<uint32_t>(carry);
  }
  c.setSize(na + nb);
  c.trim();
}

void QVGdImpl::pow5mult_D2A(QVBigInteger& b, int k) {
  static const int kSmall[] = {5, 25, 125};
  if (k & 3)
    multadd_D2A(b, kSmall[(k & 3) - 1], 0);
  k >>= 2;
  if (k == 0)
    return;
  QVBigInteger t;
  for (int i = 0; k && i < kPow5Count; ++i, k >>= 1) {
    if (k & 1) {
      mult_D2A(t, b, G_Pow5Values[i]);
      b.copyFrom(t);
    }
  }
  // What is left counts factors 5^512, beyond the table.
  for (; k > 0; --k) {
    for (int twice = 0; twice < 2; ++twice) {
      mult_D2A(t, b, G_Pow5Values[kPow5Count - 1]);
      b.copyFrom(t);
    }
  }
}

void QVGdImpl::lshift_D2A(QVBigInteger& b, int k) {
  if (k <= 0 || b.isZero())
    return;
  const uint32_t wordShift = static_cast<uint32_t>(k) >> 5;
  const int bitShift = k & 31;
  const uint32_t n = b.size();
  const uint32_t nn = n + wordShift + 1;
  b.grow(nn);
  uint32_t* w = b.words();
  if (bitShift) {
    w[n + wordShift] = w[n - 1] >> (32 - bitShift);
    for (uint32_t i = n - 1; i > 0; --i)
      w[i + wordShift] = (w[i] << bitShift) | (w[i - 1] >> (32 - bitShift));
    w[wordShift] = w[0] << bitShift;
  } else {
    w[n + wordShift] = 0;
    for (uint32_t i = n; i-- > 0;)
      w[i + wordShift] = w[i];
  }
  std::fill(w, w + wordShift, 0u);
  b.setSize(nn);
  b.trim();
}

int QVGdImpl::cmp_D2A(const QVBigInteger& a, const QVBigInteger& b) {
  if (a.size() != b.size())
    return a.size() < b.size() ? -1 : 1;
  for (uint32_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i])
      return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

void QVGdImpl::diff_D2A(QVBigInteger& c, const QVBigInteger& a, const QVBigInteger& b) {
  const int order = cmp_D2A(a, b);
  if (order == 0) {
    i2b_D2A(c, 0);
    return;
  }
  const QVBigInteger& hi = order > 0 ? a : b;
  const QVBigInteger& lo = order > 0 ? b : a;
  const uint32_t n = hi.size();
  c.grow(n);
  uint32_t* w = c.words();
  int64_t borrow = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const int64_t t = int64_t(hi[i]) - (i < lo.size() ? lo[i] : 0) - borrow;
    w[i] = static_cast<uint32_t>(t);
    borrow = t < 0 ? 1 : 0;
  }
  c.setSize(n);
  c.setSign(order < 0 ? 1 : 0);
  c.trim();
}

int QVGdImpl::quorem_D2A(QVBigInteger& b, const QVBigInteger& S) {
  if (cmp_D2A(b, S) < 0)
    return 0;
  const uint32_t n = S.size();
  // An estimate from the top words never exceeds the true quotient.
  const uint64_t top = b.size() > n ? (uint64_t(b[n]) << 32) | b[n - 1] : b[n - 1];
  uint64_t q = top / (uint64_t(S[n - 1]) + 1);
  if (q > 9)
    q = 9;
  if (q) {
    uint32_t* w = b.words();
    uint64_t carry = 0;
    int64_t borrow = 0;
    for (uint32_t i = 0; i < b.size(); ++i) {
      const uint64_t p = (i < n ? uint64_t(S[i]) * q : 0) + carry;
      carry = p >> 32;
      const int64_t t = int64_t(w[i]) - int64_t(static_cast<uint32_t>(p)) - borrow;
      w[i] = static_cast<uint32_t>(t);
      borrow = t < 0 ? 1 : 0;
    }
    b.trim();
  }
  while (cmp_D2A(b, S) >= 0) {
    uint32_t* w = b.words();
    int64_t borrow = 0;
    for (uint32_t i = 0; i < b.size(); ++i) {
      const int64_t t = int64_t(w[i]) - (i < n ? S[i] : 0) - borrow;
      w[i] = static_cast<uint32_t>(t);
      borrow = t < 0 ? 1 : 0;
    }
    b.trim();
    ++q;
  }
  return static_cast<int>(q);
}

double QVGdImpl::b2d_D2A(const QVBigInteger& a, int* e) {
  if (a.isZero()) {
    *e = 0;
    return 0.0;
  }
  const uint32_t n = a.size();
  const int hz = hi0bits_D2A(a[n - 1]);
  *e = static_cast<int>(32 * n) - hz;
  const uint64_t hi = (uint64_t(a[n - 1]) << 32) | (n > 1 ? a[n - 2] : 0);
  const uint64_t next = n > 2 ? a[n - 3] : 0;
  const uint64_t top = hz ? (hi << hz) | (next >> (32 - hz)) : hi;
  return std::ldexp(static_cast<double>(top >> 11), -52);
}

void QVGdImpl::d2b_D2A(QVBigInteger& b, double d, int* e, int* bits) {
  const DoubleParts p = split(d);
  uint64_t m = p.significand;
  int exponent = p.exponent;
  if (m) {
    const int tz = __builtin_ctzll(m);
    m >>= tz;
    exponent += tz;
  }
  b.setU64(m);
  *e = exponent;
  *bits = m ? 64 - __builtin_clzll(m) : 0;
}

double QVGdImpl::ratio_D2A(const QVBigInteger& a, const QVBigInteger& b) {
  int ea = 0;
  int eb = 0;
  const double da = b2d_D2A(a, &ea);
  const double db = b2d_D2A(b, &eb);
  return std::ldexp(da / db, ea - eb);
}

double QVGdImpl::ulp_D2A(double x) {
  const DoubleParts p = split(x);
  return std::ldexp(1.0, p.exponent);
}

char* QVGdImpl::strcp_D2A(char* a, const char* b) {
  while ((*a = *b++) != 0)
    ++a;
  return a;
}

void QVGdImpl::initPow5Values() {
  i2b_D2A(G_Pow5Values[0], 625);
  if (G_Pow5Values[0].size() != 1 || G_Pow5Values[0][0] != 625) {
    Log::Get("base")->critical("%s", QVDB::DbMessages::kInvalidPow5Table);
    QV_FATAL();
  }
  for (int i = 1; i < kPow5Count; ++i)
    mult_D2A(G_Pow5Values[i], G_Pow5Values[i - 1], G_Pow5Values[i - 1]);
}

// --- binary to decimal

namespace {

// What the exact digit loop needs of one conversion.
struct DigitJob {
  uint64_t M;  // x = M * 2^u
  int u;
  int k;  // estimate of floor(log10(x)), off by at most one
  int ndigits;
  long long cap;
  bool shortestTests, fixedCount, afterPoint, unequal, inclusive;
};

// The loop's arithmetic on the engine's big integers: never fails.
struct BigOps {
  using Number = QVBigInteger;
  static bool failed() { return false; }
  static void setU64(Number& b, uint64_t v) { b.setU64(v); }
  static void setInt(Number& b, int i) { QVGdImpl::i2b_D2A(b, i); }
  static void pow5(Number& b, int k) { QVGdImpl::pow5mult_D2A(b, k); }
  static void mult(Number& c, const Number& a, const Number& b) { QVGdImpl::mult_D2A(c, a, b); }
  static void shl(Number& b, int k) { QVGdImpl::lshift_D2A(b, k); }
  static void multadd(Number& b, int m, int a) { QVGdImpl::multadd_D2A(b, m, a); }
  static int cmp(const Number& a, const Number& b) { return QVGdImpl::cmp_D2A(a, b); }
  static int quorem(Number& b, const Number& S) { return QVGdImpl::quorem_D2A(b, S); }
  static void add(Number& c, const Number& a, const Number& b) { addTo(c, a, b); }
  static void copy(Number& to, const Number& from) { to.copyFrom(from); }
  static bool isZero(const Number& b) { return b.isZero(); }
};

// The same on 128-bit words, failing (and from then on answering nonsense
// the caller throws away) once a value would not fit.
class WideOps {
 public:
  using Number = unsigned __int128;
  bool failed() const { return m_failed; }
  static void setU64(Number& b, uint64_t v) { b = v; }
  static void setInt(Number& b, int i) { b = static_cast<Number>(i); }
  void pow5(Number& b, int k) {
    for (; k > 0 && !m_failed; --k)
      multadd(b, 5, 0);
  }
  void mult(Number& c, const Number& a, const Number& b) {
    if (a != 0 && b > kMax / a)
      m_failed = true;
    c = a * b;
  }
  void shl(Number& b, int k) {
    if (k <= 0 || b == 0)
      return;
    if (k >= kUsableBits || (b >> (kUsableBits - k)) != 0)
      m_failed = true;
    else
      b <<= k;
  }
  void multadd(Number& b, int m, int a) {
    const Number mm = static_cast<Number>(m);
    const Number aa = static_cast<Number>(a);
    if (b > (kMax - aa) / mm)
      m_failed = true;
    b = b * mm + aa;
  }
  static int cmp(const Number& a, const Number& b) { return a < b ? -1 : (a > b ? 1 : 0); }
  static int quorem(Number& b, const Number& S) {
    if (b < S)
      return 0;
    // b below 2^64 divides exactly; else the top 64 bits of b over the same
    // bits of S, rounded up, never exceed the quotient and miss it by one at
    // most.
    const uint64_t high = static_cast<uint64_t>(b >> 64);
    uint64_t q = 0;
    if (high == 0) {
      q = static_cast<uint64_t>(b) / static_cast<uint64_t>(S);
    } else {
      const int shift = 64 - __builtin_clzll(high);
      q = static_cast<uint64_t>(b >> shift) / (static_cast<uint64_t>(S >> shift) + 1);
    }
    if (q > 9)
      q = 9;
    b -= S * q;
    while (b >= S) {
      b -= S;
      ++q;
    }
    return static_cast<int>(q);
  }
  void add(Number& c, const Number& a, const Number& b) {
    if (a > kMax - b)
      m_failed = true;
    c = a + b;
  }
  static void copy(Number& to, const Number& from) { to = from; }
  static bool isZero(const Number& b) { return b == 0; }

 private:
  // Headroom for the loop's products by ten and sums.
  static constexpr int kUsableBits = 120;
  static constexpr Number kMax = ~Number(0) >> (128 - kUsableBits);
  bool m_failed = false;
};

// Exact digit generation: x = R / S * 10^k, the distances to the midpoints
// with the neighbours are mminus / S and mplus / S, all scaled by 4. The
// digits go to `out`; answers their count without trailing zeros, or -1 when
// the arithmetic failed.
template <class Ops>
int exactDigits(Ops& ops, const DigitJob& job, char* out, int* decpt) {
  using Number = typename Ops::Number;
  const bool shortestTests = job.shortestTests;
  const bool unequal = job.unequal;
  int k = job.k;
  Number R{}, S{}, mplus{}, mminusStore{}, t{};
  Number* mminus = unequal ? &mminusStore : &mplus;
  {
    int r2 = job.u + (k < 0 ? -k : 0);
    int s2 = k > 0 ? k : 0;
    const int common = std::min(r2, s2);
    r2 -= common;
    s2 -= common;
    if (k < 0) {
      ops.setInt(t, 1);
      ops.pow5(t, -k);
      Number m{};
      ops.setU64(m, job.M);
      ops.mult(R, t, m);
      if (shortestTests) {
        ops.copy(mplus, t);
        if (unequal)
          ops.copy(mminusStore, t);
      }
    } else {
      ops.setU64(R, job.M);
      if (shortestTests) {
        ops.setInt(mplus, 1);
        if (unequal)
          ops.setInt(mminusStore, 1);
      }
    }
    ops.setInt(S, 1);
    if (k > 0)
      ops.pow5(S, k);
    ops.shl(R, r2 + 2);
    ops.shl(S, s2 + 2);
    if (shortestTests) {
      ops.shl(mplus, r2 + 1);
      if (unequal)
        ops.shl(mminusStore, r2);
    }
  }
  auto times10 = [&]() {
    ops.multadd(R, 10, 0);
    if (shortestTests) {
      ops.multadd(mplus, 10, 0);
      if (unequal)
        ops.multadd(mminusStore, 10, 0);
    }
  };
  if (ops.failed())
    return -1;
  while (ops.cmp(R, S) < 0) {
    --k;
    times10();
    if (ops.failed())
      return -1;
  }
  for (;;) {
    ops.copy(t, S);
    ops.multadd(t, 10, 0);
    if (ops.failed())
      return -1;
    if (ops.cmp(R, t) < 0)
      break;
    ++k;
    ops.copy(S, t);
  }
  *decpt = k + 1;

  long long limit = LLONG_MAX;
  if (job.fixedCount) {
    limit = job.afterPoint ? (long long)k + 1 + job.ndigits : job.ndigits;
    if (limit <= 0) {
      // The unit of the last place lies above the first digit: "1" there when
      // x is above half of it, else nothing.
      if (limit == 0) {
        ops.copy(t, S);
        ops.multadd(t, 5, 0);
        if (ops.failed())
          return -1;
        if (ops.cmp(R, t) > 0) {
          out[0] = '1';
          *decpt = k + 2;
          return 1;
        }
      }
      *decpt = -job.ndigits;
      return 0;
    }
  }
  limit = std::min(limit, job.cap);

  int n = 0;
  for (;;) {
    const int d = ops.quorem(R, S);
    if (shortestTests) {
      const int c1 = ops.cmp(R, *mminus);
      const bool low = job.inclusive ? c1 <= 0 : c1 < 0;
      ops.add(t, R, mplus);
      const int c2 = ops.cmp(t, S);
      const bool high = job.inclusive ? c2 >= 0 : c2 > 0;
      if (ops.failed())
        return -1;
      if (low || high) {
        bool up = high;
        if (low && high) {
          ops.copy(t, R);
          ops.shl(t, 1);
          const int c = ops.cmp(t, S);
          up = c > 0 || (c == 0 && (d & 1));
        }
        out[n++] = static_cast<char>('0' + d);
        if (up)
          n = roundUp(out, n, decpt);
        break;
      }
    }
    out[n++] = static_cast<char>('0' + d);
    if (ops.isZero(R))
      break;
    if (n >= limit) {
      ops.copy(t, R);
      ops.shl(t, 1);
      const int c = ops.cmp(t, S);
      if (c > 0 || (c == 0 && (d & 1)))
        n = roundUp(out, n, decpt);
      break;
    }
    times10();
    if (ops.failed())
      return -1;
  }
  if (ops.failed())
    return -1;
  return stripZeros(out, n);
}

}  // namespace

char* QVGdImpl::dtoa(QVGdtoaBuffer& digits, double value, int mode, int ndigits, int* decpt, int* sign,
                     char** end) {
  const DoubleParts parts = split(value);
  *sign = parts.sign;
  if (parts.biased == 0x7FF) {
    char* out = digits.reserve(16);
    *decpt = kSpecialDecpt;
    char* stop = strcp_D2A(out, parts.fraction ? "NaN" : "Infinity");
    if (end)
      *end = stop;
    return out;
  }
  if (parts.significand == 0) {
    char* out = digits.reserve(2);
    out[0] = '0';
    *decpt = 1;
    return finish(out, 1, end);
  }

  if (mode < 0 || mode > 9)
    mode = 0;
  bool quick = true;
  if (mode >= 6) {
    mode -= 4;
    quick = false;
  }
  if ((mode == 2 || mode == 4) && ndigits < 1)
    ndigits = 1;
  const bool shortestTests = mode == 0 || mode == 1 || mode == 4 || mode == 5;
  const bool fixedCount = mode >= 2;
  const bool afterPoint = mode == 3 || mode == 5;

  const double x = std::fabs(value);
  const uint64_t M = parts.significand;
  const int u = parts.exponent;
  // Estimate of floor(log10(x)), off by at most one; corrected below.
  int k = static_cast<int>(std::floor(std::log10(x)));

  // Digits the call may produce (k may still grow by one).
  long long cap = kMaxShortestDigits;
  if (fixedCount) {
    const long long limit = afterPoint ? (long long)k + 2 + ndigits : ndigits;
    cap = mode >= 4 ? std::min<long long>(limit, kMaxShortestDigits) : std::min<long long>(limit, kMaxExactDigits);
    cap = std::max<long long>(cap, 1);
  }
  char* out = digits.reserve(static_cast<size_t>(std::max<long long>(cap, 19)) + 1);

  if (quick) {
    // Integers below 2^53: their own digits are the shortest that read back.
    uint64_t iv = 0;
    bool isInteger = false;
    if (u == 0) {
      iv = M;
      isInteger = true;
    } else if (u < 0 && u > -53 && (M & ((uint64_t(1) << -u) - 1)) == 0) {
      iv = M >> -u;
      isInteger = true;
    }
    if (isInteger) {
      char tmp[20];
      const int L = decimalDigits(iv, tmp);
      *decpt = L;
      long long N = L;
      if (mode == 2 || mode == 4)
        N = ndigits;
      else if (afterPoint)
        N = (long long)L + ndigits;
      if (N >= L) {
        const int n = stripZeros(tmp, L);
        std::memcpy(out, tmp, n);
        return finish(out, n, end);
      }
      if (N <= 0) {
        if (N == 0 && iv > 5 * kPow10[L - 1]) {
          out[0] = '1';
          *decpt = L + 1;
          return finish(out, 1, end);
        }
        *decpt = -ndigits;
        return finish(out, 0, end);
      }
      const uint64_t p = kPow10[L - N];
      uint64_t q = iv / p;
      const uint64_t r = iv % p;
      if (2 * r > p || (2 * r == p && (q & 1)))
        ++q;
      const int n = decimalDigits(q, tmp);
      if (n > N)
        *decpt = L + 1;
      const int kept = stripZeros(tmp, n);
      std::memcpy(out, tmp, kept);
      return finish(out, kept, end);
    }

    // Few digits of a normal double: one correctly rounded scaling by an exact
    // power of ten leaves an error below 2^-53 relative; the result stands
    // unless it lies that close to a rounding boundary.
    if (fixedCount && parts.biased != 0) {
      const long long N = afterPoint ? (long long)k + 1 + ndigits : ndigits;
      const long long p = N - 1 - k;
      if (N >= 1 && N <= kQuickMaxDigits && p >= -kMaxExactTen && p <= kMaxExactTen) {
        const double z = p >= 0 ? x * kTens[p] : x / kTens[-p];
        const double fl = std::floor(z);
        const double fr = z - fl;
        const double bound = z * 0x1p-52;
        if (fl > static_cast<double>(kPow10[N - 1]) && fl + 2 <= static_cast<double>(kPow10[N]) &&
            std::fabs(fr - 0.5) > bound) {
          const uint64_t D = static_cast<uint64_t>(fl) + (fr > 0.5 ? 1 : 0);
          const int n = decimalDigits(D, out);
          *decpt = k + 1;
          return finish(out, stripZeros(out, n), end);
        }
      }
    }
  }

  DigitJob job;
  job.M = M;
  job.u = u;
  job.k = k;
  job.ndigits = ndigits;
  job.cap = cap;
  job.shortestTests = shortestTests;
  job.fixedCount = fixedCount;
  job.afterPoint = afterPoint;
  job.unequal = shortestTests && unequalGaps(parts);
  // A decimal exactly on a midpoint reads back as the even neighbour.
  job.inclusive = mode != 1 && (M & 1) == 0;
  // Most doubles of drawings keep every quantity of the digit loop within
  // 128 bits; the others, and the modes without shortcuts, take the big
  // integers.
  if (quick) {
    WideOps wide;
    if (const int n = exactDigits(wide, job, out, decpt); n >= 0)
      return finish(out, n, end);
  }
  BigOps big;
  return finish(out, exactDigits(big, job, out, decpt), end);
}

// --- decimal to binary

namespace {

template <class C>
bool isSpace(C c) {
  return c == 32 || (c >= 9 && c <= 13);
}

template <class C>
bool isDigit(C c) {
  return c >= '0' && c <= '9';
}

constexpr int kMaxExponent = 19999;

// About D * 10^E from the leading digits, within some units in the last place.
double approximate(const char* digits, int count, int E) {
  const int lead = std::min(count, 19);
  uint64_t top = 0;
  for (int i = 0; i < lead; ++i)
    top = top * 10 + static_cast<uint64_t>(digits[i] - '0');
  const int p = E + (count - lead);
  int binary = 0;
  double v = std::frexp(static_cast<double>(top), &binary);
  // Binary exponent kept apart, so that no step overflows or underflows.
  auto scale = [&](double factor) {
    v = p > 0 ? v * factor : v / factor;
    int e = 0;
    v = std::frexp(v, &e);
    binary += e;
  };
  static const double kBigTens[] = {1e1, 1e2, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};
  int a = p < 0 ? -p : p;
  for (; a >= 512; a -= 512) {
    scale(1e256);
    scale(1e256);
  }
  for (int i = 0; a; ++i, a >>= 1) {
    if (a & 1)
      scale(kBigTens[i]);
  }
  return std::ldexp(v, binary);
}

double nextUp(double y) { return std::nextafter(y, std::numeric_limits<double>::infinity()); }
double nextDown(double y) { return std::nextafter(y, 0.0); }

// The double nearest to D * 10^E (ties to even), D given by `count` digits
// without leading or trailing zeros.
double convert(const char* digits, int count, int E) {
  if (count <= 15) {
    uint64_t v = 0;
    for (int i = 0; i < count; ++i)
      v = v * 10 + static_cast<uint64_t>(digits[i] - '0');
    const double d = static_cast<double>(v);  // exact
    if (E == 0)
      return d;
    if (E > 0 && E <= kMaxExactTen)
      return d * kTens[E];
    if (E < 0 && E >= -kMaxExactTen)
      return d / kTens[-E];
    // Room left in 15 digits takes a part of the power exactly.
    if (E > kMaxExactTen && E <= kMaxExactTen + 15 - count)
      return (d * kTens[E - kMaxExactTen]) * kTens[kMaxExactTen];
  }

  QVBigInteger D;
  QVGdImpl::i2b_D2A(D, 0);
  for (int i = 0; i < count;) {
    const int chunk = std::min(9, count - i);
    int v = 0;
    for (int j = 0; j < chunk; ++j)
      v = v * 10 + (digits[i + j] - '0');
    QVGdImpl::multadd_D2A(D, static_cast<int>(kPow10[chunk]), v);
    i += chunk;
  }

  double y = approximate(digits, count, E);
  if (!(y > 0))
    y = std::numeric_limits<double>::denorm_min();
  if (std::isinf(y))
    y = DBL_MAX;

  // With x = D * 10^E and y = M * 2^u, compare 4x, 4y and 4 * (half a gap of
  // y) as integers: all carry the factor 5^-E when E < 0, and a common power of
  // two makes the exponents of two non-negative.
  QVBigInteger XD, F5, X, Y, H, delta, m, t;
  XD.copyFrom(D);
  if (E > 0)
    QVGdImpl::pow5mult_D2A(XD, E);
  QVGdImpl::i2b_D2A(F5, 1);
  if (E < 0)
    QVGdImpl::pow5mult_D2A(F5, -E);

  for (int iteration = 0;; ++iteration) {
    const DoubleParts p = split(y);
    const int u = p.exponent;
    const int common = std::min(E + 2, u);
    X.copyFrom(XD);
    QVGdImpl::lshift_D2A(X, E + 2 - common);
    m.setU64(p.significand);
    QVGdImpl::mult_D2A(Y, m, F5);
    QVGdImpl::lshift_D2A(Y, u + 2 - common);
    const int c = QVGdImpl::cmp_D2A(X, Y);
    if (c == 0)
      return y;
    QVGdImpl::diff_D2A(delta, X, Y);
    H.copyFrom(F5);
    QVGdImpl::lshift_D2A(H, u + 1 - common);  // 4 * half a gap above y
    int cc;
    if (c < 0 && unequalGaps(p)) {
      t.copyFrom(delta);
      QVGdImpl::lshift_D2A(t, 1);
      cc = QVGdImpl::cmp_D2A(t, H);
    } else {
      cc = QVGdImpl::cmp_D2A(delta, H);
    }
    if (cc < 0)
      return y;
    if (cc == 0) {
      if ((p.significand & 1) == 0)
        return y;
      return c > 0 ? nextUp(y) : nextDown(y);
    }
    if (c > 0 && y == DBL_MAX)
      return std::numeric_limits<double>::infinity();
    if (c < 0 && y == std::numeric_limits<double>::denorm_min())
      return 0.0;
    const double ulps = QVGdImpl::ratio_D2A(delta, H) * 0.5;
    if (iteration < 8 && ulps > 2) {
      const double jump = std::floor(ulps - 1) * QVGdImpl::ulp_D2A(y);
      y = c > 0 ? y + jump : y - jump;
      if (std::isinf(y))
        y = DBL_MAX;
      if (!(y > 0))
        y = std::numeric_limits<double>::denorm_min();
    } else {
      y = c > 0 ? nextUp(y) : nextDown(y);
    }
  }
}

template <class C>
double parse(const C* text, const C** end) {
  const C* s = text;
  while (isSpace(*s))
    ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') {
    negative = *s == '-';
    ++s;
  }

  // Significant digits beyond the kept ones only matter as "something nonzero
  // follows": no rounding boundary has that many digits.
  char digits[kMaxExactDigits + 2];
  int kept = 0;
  bool sticky = false;
  bool anyDigit = false;
  bool started = false;
  long long lead = 0;  // value = 0.d1d2... * 10^lead
  auto take = [&](int d) {
    if (kept < kMaxExactDigits)
      digits[kept++] = static_cast<char>('0' + d);
    else if (d)
      sticky = true;
  };
  for (; isDigit(*s); ++s) {
    anyDigit = true;
    const int d = static_cast<int>(*s - '0');
    if (!started && d == 0)
      continue;
    started = true;
    ++lead;
    take(d);
  }
  if (*s == '.' && (anyDigit || isDigit(s[1]))) {
    for (++s; isDigit(*s); ++s) {
      anyDigit = true;
      const int d = static_cast<int>(*s - '0');
      if (!started) {
        if (d == 0) {
          --lead;
          continue;
        }
        started = true;
      }
      take(d);
    }
  }
  if (!anyDigit) {
    if (end)
      *end = text;
    return 0.0;
  }

  long long exponent = 0;
  if (*s == 'e' || *s == 'E') {
    const C* p = s + 1;
    bool negativeExponent = false;
    if (*p == '+' || *p == '-') {
      negativeExponent = *p == '-';
      ++p;
    }
    if (isDigit(*p)) {
      while (*p == '0')
        ++p;
      int count = 0;
      long long v = 0;
      for (; isDigit(*p); ++p) {
        if (count < 9)
          v = v * 10 + static_cast<long long>(*p - '0');
        ++count;
      }
      if (count > 8 || v > kMaxExponent)
        v = kMaxExponent;
      exponent = negativeExponent ? -v : v;
      s = p;
    }
  }
  if (end)
    *end = s;

  const double zero = negative ? -0.0 : 0.0;
  if (!sticky)
    kept = stripZeros(digits, kept);
  else
    digits[kept++] = '1';
  if (kept == 0)
    return zero;
  const long long magnitude = lead + exponent;  // value in [10^(magnitude-1), 10^magnitude)
  if (magnitude >= 310)
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (magnitude <= -324)
    return zero;
  const double r = convert(digits, kept, static_cast<int>(magnitude - kept));
  return negative ? -r : r;
}

}  // namespace

double QVGdImpl::strtod(const char* text, const char** end) { return parse(text, end); }

double QVGdImpl::strtod(const wchar_t* text, const wchar_t** end) { return parse(text, end); }
