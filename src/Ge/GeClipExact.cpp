/*
 * Finds the signs of polynomials in the input coordinates in two stages. Each polynomial is
 * written once as a template and evaluated first with Approx, then with Exact if certainSign
 * leaves the result open. Crossings are fractions N / D, so the predicates multiply the sign of a
 * numerator by the signs of its denominators and do not divide. Crossing points refer to their two
 * lines by address, so those lines must stay in place as long as the point is used.
 */
#include "GeClipExact.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace QVGeClip {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- double evaluation with an error bound

// A double value v and a bound e on its distance from the exact value of the
// expression it was computed from. The bounds are generous: twice the unit
// roundoff per operation, grown a little for the rounding of the bound itself,
// and an absolute term that covers underflow.
struct Approx {
  double v = 0, e = 0;
};

constexpr double kRound = 0x1p-52;
constexpr double kGrow = 1 + 0x1p-48;
constexpr double kUnderflow = 0x1p-1000;

// The two bounds add up, plus the rounding of v itself. No underflow term is needed, since a sum
// that lands in the subnormal range is exact.
Approx operator+(const Approx& a, const Approx& b) {
  const double v = a.v + b.v;
  return {v, (a.e + b.e + std::fabs(v) * kRound) * kGrow};
}

Approx operator-(const Approx& a, const Approx& b) {
  const double v = a.v - b.v;
  return {v, (a.e + b.e + std::fabs(v) * kRound) * kGrow};
}

Approx operator*(const Approx& a, const Approx& b) {
  const double v = a.v * b.v;
  // The first three terms bound the spread of the product: 3 within 0.1 times 2 within 0.2 gives
  // 0.6 + 0.2 + 0.02 = 0.82, and indeed 3.1 * 2.2 = 6.82.
  return {v, (std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e + std::fabs(v) * kRound + kUnderflow) * kGrow};
}

Approx operator/(const Approx& a, const Approx& b) {
  // The least size the exact divisor can have, shrunk a little for its own rounding: 2 within 0.5
  // is at least 1.5. When the divisor may be zero, or is not a number, the negated test below
  // gives an infinite bound.
  const double below = (std::fabs(b.v) - b.e) * (1 - 0x1p-48);
  if (!(below > 0))
    return {a.v / b.v, kInfinity};
  const double v = a.v / b.v;
  return {v, ((a.e + std::fabs(v) * b.e) / below + std::fabs(v) * kRound + kUnderflow) * kGrow};
}

constexpr int kUnknown = 2;

// The sign of the exact value when the bound settles it.
int certainSign(const Approx& a) {
  // The comparisons are negated so that a NaN, for which every comparison is false, also counts as
  // unknown.
  if (!(a.e < kInfinity) || !(std::fabs(a.v) < kInfinity))
    return kUnknown;
  // With v = 5 and e = 3 the exact value lies between 2 and 8, so it is positive; with v = 2 it
  // could be anywhere from -1 to 5.
  if (std::fabs(a.v) > a.e)
    return a.v > 0 ? 1 : -1;
  // A zero bound means v is exact, so a zero is certain here. Every product carries at least the
  // underflow term, so a polynomial whose products cancel is settled by the exact stage instead.
  if (a.e == 0)
    return a.v > 0 ? 1 : (a.v < 0 ? -1 : 0);
  return kUnknown;
}

// ---------------------------------------------------------------- exact evaluation

// sign * (sum of words[i] * 2^(32 i)) * 2^(32 exp). Products of five
// differences of doubles, and sums of them, fit in kWords words.
class Exact {
 public:
  // Finite doubles reach from 2^-1074 to below 2^1024, about 2100 bits. Five factors need some
  // 10500 bits, within the 12288 held here.
  static constexpr int kWords = 384;

  Exact() = default;
  explicit Exact(double v);
  Exact(const Exact& o) { copy(o); }
  Exact& operator=(const Exact& o) {
    if (this != &o)
      copy(o);
    return *this;
  }

  int sign() const { return m_sign; }
  // Mantissa and power of two with value = mantissa * 2^power, to about 64 bits.
  double mantissa(int& power) const;

  friend Exact operator+(const Exact& a, const Exact& b) { return combine(a, b, 1); }
  friend Exact operator-(const Exact& a, const Exact& b) { return combine(a, b, -1); }
  friend Exact operator*(const Exact& a, const Exact& b);

 private:
  // Only the first m_n words have a meaning; the rest may be uninitialised and must not be read.
  void copy(const Exact& o) {
    m_sign = o.m_sign;
    m_exp = o.m_exp;
    m_n = o.m_n;
    std::memcpy(m_w, o.m_w, static_cast<std::size_t>(m_n) * sizeof(std::uint32_t));
  }
  void normalize();
  // Words outside the stored range read as zero, which lets combine and mantissa index past either
  // end.
  std::uint32_t word(int i) const { return i >= 0 && i < m_n ? m_w[i] : 0; }
  static Exact combine(const Exact& a, const Exact& b, int sb);
  static void checkSize(int n) {
    if (n > kWords)
      throw std::overflow_error("polygon clipper: exact number too wide");
  }

  // Zero is stored as sign 0 with no words. Otherwise the first and last stored words are nonzero
  // once normalize has run.
  int m_sign = 0;
  int m_exp = 0;
  int m_n = 0;
  std::uint32_t m_w[kWords];
};

Exact::Exact(double v) {
  if (v == 0)
    return;
  int e = 0;
  const double m = std::frexp(std::fabs(v), &e);
  // A double has 53 significant bits, so scaling the fraction by 2^53 gives an integer and loses
  // nothing. This holds for finite v.
  const std::uint64_t mant = static_cast<std::uint64_t>(std::ldexp(m, 53));
  const int bits = e - 53;
  // Division rounded down, so that the remaining shift r is 0 to 31 for negative powers too. For v
  // = 1, bits is -52, q is -2 and r is 12; the mantissa 2^52 becomes 2^64, which is a one in word
  // 2, and normalize turns that into the single word 1 with exponent 0.
  int q = bits >= 0 ? bits / 32 : -((-bits + 31) / 32);
  const int r = bits - 32 * q;
  // 53 bits shifted by up to 31 take 84 bits, more than 64 but within three words.
  const unsigned __int128 w = static_cast<unsigned __int128>(mant) << r;
  m_sign = v > 0 ? 1 : -1;
  m_exp = q;
  m_n = 3;
  m_w[0] = static_cast<std::uint32_t>(w);
  m_w[1] = static_cast<std::uint32_t>(w >> 32);
  m_w[2] = static_cast<std::uint32_t>(w >> 64);
  normalize();
}

// Drops zero words at the top, then at the bottom, where the exponent makes up for them. This
// keeps later operations short, and callers can test m_sign alone for zero.
void Exact::normalize() {
  while (m_n > 0 && m_w[m_n - 1] == 0)
    --m_n;
  if (m_n == 0) {
    m_sign = 0;
    m_exp = 0;
    return;
  }
  int z = 0;
  while (m_w[z] == 0)
    ++z;
  if (z > 0) {
    std::memmove(m_w, m_w + z, static_cast<std::size_t>(m_n - z) * sizeof(std::uint32_t));
    m_n -= z;
    m_exp += z;
  }
}

double Exact::mantissa(int& power) const {
  if (m_n == 0) {
    power = 0;
    return 0;
  }
  // Three words are read because the top one may hold a single significant bit. A number with the
  // one word 1 gives 2^64 with power -64.
  double m = 0;
  const int top = m_n - 1;
  for (int i = top; i >= top - 2; --i)
    m = m * 4294967296.0 + static_cast<double>(word(i));
  power = 32 * (m_exp + top - 2);
  return m_sign * m;
}

Exact Exact::combine(const Exact& a, const Exact& b, int sb) {
  // Zero has no real exponent; aligning to its stored 0 could widen the result for nothing.
  if (b.m_sign == 0)
    return a;
  if (a.m_sign == 0) {
    Exact r = b;
    r.m_sign *= sb;
    return r;
  }
  // Both numbers are lined up on the lower exponent. With one word each and exponents 2 and 0, oa
  // is 2 and n is 3, and the gap at word 1 reads as zero.
  const int e = std::min(a.m_exp, b.m_exp);
  const int oa = a.m_exp - e, ob = b.m_exp - e;
  const int n = std::max(a.m_n + oa, b.m_n + ob);
  // One word more than the longer operand, for the final carry; checked before anything is
  // written.
  checkSize(n + 1);
  const int signA = a.m_sign, signB = b.m_sign * sb;
  Exact r;
  r.m_exp = e;
  r.m_n = n + 1;
  if (signA == signB) {
    std::uint64_t carry = 0;
    for (int i = 0; i < n; ++i) {
      const std::uint64_t s = static_cast<std::uint64_t>(a.word(i - oa)) + b.word(i - ob) + carry;
      r.m_w[i] = static_cast<std::uint32_t>(s);
      carry = s >> 32;
    }
    r.m_w[n] = static_cast<std::uint32_t>(carry);
    r.m_sign = signA;
  } else {
    // With opposite signs the smaller magnitude has to be taken from the larger, so that no borrow
    // is left at the end. Comparing from the top word finds which is which, and equal magnitudes
    // give zero.
    int cmp = 0;
    for (int i = n - 1; i >= 0 && cmp == 0; --i) {
      const std::uint32_t x = a.word(i - oa), y = b.word(i - ob);
      cmp = x < y ? -1 : (x > y ? 1 : 0);
    }
    if (cmp == 0)
      return Exact();
    const Exact& big = cmp > 0 ? a : b;
    const Exact& small = cmp > 0 ? b : a;
    const int ob2 = cmp > 0 ? oa : ob, os2 = cmp > 0 ? ob : oa;
    std::int64_t borrow = 0;
    for (int i = 0; i < n; ++i) {
      // A negative digit borrows 2^32 from the next word: 0 - 1 stores 2^32 - 1 and sets borrow.
      std::int64_t d = static_cast<std::int64_t>(big.word(i - ob2)) - small.word(i - os2) - borrow;
      borrow = d < 0 ? 1 : 0;
      if (d < 0)
        d += static_cast<std::int64_t>(1) << 32;
      r.m_w[i] = static_cast<std::uint32_t>(d);
    }
    r.m_w[n] = 0;
    r.m_sign = cmp > 0 ? signA : signB;
  }
  r.normalize();
  return r;
}

Exact operator*(const Exact& a, const Exact& b) {
  Exact r;
  if (a.m_sign == 0 || b.m_sign == 0)
    return r;
  const int n = a.m_n + b.m_n;
  Exact::checkSize(n);
  std::memset(r.m_w, 0, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
  for (int i = 0; i < a.m_n; ++i) {
    std::uint64_t carry = 0;
    const std::uint64_t x = a.m_w[i];
    for (int j = 0; j < b.m_n; ++j) {
      // Cannot overflow: (2^32 - 1)^2 plus twice 2^32 - 1 is exactly 2^64 - 1.
      const std::uint64_t t = x * b.m_w[j] + r.m_w[i + j] + carry;
      r.m_w[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    // Stored, not added, because earlier rows end one word lower and have not touched this one.
    r.m_w[i + b.m_n] = static_cast<std::uint32_t>(carry);
  }
  r.m_n = n;
  r.m_exp = a.m_exp + b.m_exp;
  r.m_sign = a.m_sign * b.m_sign;
  r.normalize();
  return r;
}

// ---------------------------------------------------------------- the polynomials, for both kinds of number

template <class T>
T difference(double a, double b);

template <>
Approx difference<Approx>(double a, double b) {
  // The coordinates are exact, so the bound covers just this one rounding.
  const double v = a - b;
  return {v, std::fabs(v) * kRound};
}

template <>
Exact difference<Exact>(double a, double b) {
  return Exact(a) - Exact(b);
}

// The crossing of a and b is a.bottom + (N / D) (a.top - a.bottom).
template <class T>
struct Crossing {
  T dx, dy;  // a.top - a.bottom
  T d, n;
};

// Setting the cross product of (a.bottom + t (a.top - a.bottom) - b.bottom) with b's direction to
// zero gives t = n / d. For a from (0,0) to (2,2) and b from (2,0) to (0,2), d = 8 and n = 4, so t
// = 1/2 and the crossing is (1,1). Parallel lines give d = 0.
template <class T>
Crossing<T> crossingOf(const Line& a, const Line& b) {
  Crossing<T> c;
  c.dx = difference<T>(a.tx, a.bx);
  c.dy = difference<T>(a.ty, a.by);
  const T ex = difference<T>(b.tx, b.bx), ey = difference<T>(b.ty, b.by);
  const T wx = difference<T>(b.bx, a.bx), wy = difference<T>(b.by, a.by);
  c.d = c.dx * ey - c.dy * ex;
  c.n = wx * ey - wy * ex;
  return c;
}

template <class T>
T sideOfVertex(const Line& e, double x, double y) {
  return difference<T>(e.tx, e.bx) * difference<T>(y, e.by) - difference<T>(e.ty, e.by) * difference<T>(x, e.bx);
}

// Numerator of the side of the crossing of p.a and p.b from e; the sign is
// that of the numerator times that of D.
template <class T>
T sideOfCrossing(const Line& e, const Point& p, T& d) {
  // The cross product of e's direction with the crossing minus e.bottom, multiplied through by D:
  // the part from a.bottom gets the factor D, the part along a gets N.
  const Crossing<T> c = crossingOf<T>(*p.a, *p.b);
  const T gx = difference<T>(e.tx, e.bx), gy = difference<T>(e.ty, e.by);
  const T hx = difference<T>(p.a->bx, e.bx), hy = difference<T>(p.a->by, e.by);
  d = c.d;
  return (gx * hy - gy * hx) * c.d + (gx * c.dy - gy * c.dx) * c.n;
}

// Numerator of (crossing - v) along one axis; sign times that of D.
template <class T>
T crossingMinusValue(const Point& p, double v, bool alongY, T& d) {
  const Crossing<T> c = crossingOf<T>(*p.a, *p.b);
  d = c.d;
  return alongY ? difference<T>(p.a->by, v) * c.d + c.dy * c.n : difference<T>(p.a->bx, v) * c.d + c.dx * c.n;
}

// Numerator of (crossing p - crossing q) along one axis; sign times those of
// both D.
template <class T>
T crossingMinusCrossing(const Point& p, const Point& q, bool alongY, T& dp, T& dq) {
  // Brought to the common denominator of both crossings, which makes these terms products of five
  // differences, the widest that Exact has to hold.
  const Crossing<T> c = crossingOf<T>(*p.a, *p.b);
  const Crossing<T> k = crossingOf<T>(*q.a, *q.b);
  dp = c.d;
  dq = k.d;
  if (alongY)
    return difference<T>(p.a->by, q.a->by) * c.d * k.d + c.dy * c.n * k.d - k.dy * k.n * c.d;
  return difference<T>(p.a->bx, q.a->bx) * c.d * k.d + c.dx * c.n * k.d - k.dx * k.n * c.d;
}

int signOf(const Exact& e) {
  return e.sign();
}

int compareCoordinate(const Point& p, const Point& q, bool alongY) {
  const double pv = alongY ? p.y : p.x, qv = alongY ? q.y : q.x;
  if (p.isVertex() && q.isVertex())
    return pv < qv ? -1 : (pv > qv ? 1 : 0);
  // The same two lines in either order are the same point; this avoids an exact evaluation that
  // would end in zero.
  if (!p.isVertex() && !q.isVertex() && ((p.a == q.a && p.b == q.b) || (p.a == q.b && p.b == q.a)))
    return 0;
  const double pe = alongY ? p.ey : p.ex, qe = alongY ? q.ey : q.ex;
  const double gap = pv - qv;
  // The stored positions decide when they lie further apart than both errors together: 10 and 9.5,
  // each within 0.1, are clearly ordered.
  if (std::fabs(gap) < kInfinity && pe + qe < kInfinity && std::fabs(gap) > (pe + qe + std::fabs(gap) * kRound) * kGrow)
    return gap > 0 ? 1 : -1;
  if (q.isVertex() || p.isVertex()) {
    // The polynomial subtracts the vertex from the crossing, so flip turns the sign round when the
    // vertex is p.
    const Point& c = p.isVertex() ? q : p;
    const double v = p.isVertex() ? pv : qv;
    const int flip = p.isVertex() ? -1 : 1;
    Approx d;
    const Approx num = crossingMinusValue<Approx>(c, v, alongY, d);
    const int s1 = certainSign(num), s2 = certainSign(d);
    if (s1 != kUnknown && s2 != kUnknown)
      return flip * s1 * s2;
    Exact de;
    const Exact ne = crossingMinusValue<Exact>(c, v, alongY, de);
    return flip * signOf(ne) * signOf(de);
  }
  Approx dp, dq;
  const Approx num = crossingMinusCrossing<Approx>(p, q, alongY, dp, dq);
  const int s1 = certainSign(num), s2 = certainSign(dp), s3 = certainSign(dq);
  if (s1 != kUnknown && s2 != kUnknown && s3 != kUnknown)
    return s1 * s2 * s3;
  Exact dpe, dqe;
  const Exact ne = crossingMinusCrossing<Exact>(p, q, alongY, dpe, dqe);
  return signOf(ne) * signOf(dpe) * signOf(dqe);
}

}  // namespace

Point vertexPoint(double x, double y) {
  Point p;
  p.x = x;
  p.y = y;
  return p;
}

Point crossingPoint(const Line& a, const Line& b) {
  Point p;
  p.a = &a;
  p.b = &b;
  const Crossing<Approx> c = crossingOf<Approx>(a, b);
  // If d cannot be told from zero, the quotient gets an infinite bound, which passes on to ex and
  // ey.
  const Approx t = c.n / c.d;
  const Approx x = Approx{a.bx, 0} + c.dx * t;
  const Approx y = Approx{a.by, 0} + c.dy * t;
  p.x = x.v;
  p.y = y.v;
  p.ex = std::isfinite(x.v) && x.e < kInfinity ? x.e : kInfinity;
  p.ey = std::isfinite(y.v) && y.e < kInfinity ? y.e : kInfinity;
  // On overflow the position carries no information. The infinite bounds make the predicates skip
  // it and work from the two lines.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
    p.x = p.y = 0;
    p.ex = p.ey = kInfinity;
  }
  return p;
}

double crossingParameter(const Line& a, const Line& b) {
  const Crossing<Exact> c = crossingOf<Exact>(a, b);
  int pn = 0, pd = 0;
  // N and D may lie far outside the range of a double, so the mantissas are divided first and the
  // powers of two are applied to the quotient.
  const double mn = c.n.mantissa(pn), md = c.d.mantissa(pd);
  if (md == 0)
    return 0.5;
  // Rounding could push t slightly past an end of a, hence the clamp; a quotient that is not
  // finite gives the middle.
  const double t = std::ldexp(mn / md, pn - pd);
  return std::isfinite(t) ? std::min(1.0, std::max(0.0, t)) : 0.5;
}

int side(const Line& e, const Point& p) {
  // The common cases where the answer is known: an end of the edge, or a
  // crossing of the edge itself.
  if (p.isVertex() ? (p.x == e.bx && p.y == e.by) || (p.x == e.tx && p.y == e.ty) : p.a == &e || p.b == &e)
    return 0;
  if (p.isVertex()) {
    const int s = certainSign(sideOfVertex<Approx>(e, p.x, p.y));
    return s != kUnknown ? s : signOf(sideOfVertex<Exact>(e, p.x, p.y));
  }
  // The crossing lies in a small box around its approximation; mostly the
  // whole box is on one side.
  if (p.ex < kInfinity && p.ey < kInfinity) {
    const Approx gx = difference<Approx>(e.tx, e.bx), gy = difference<Approx>(e.ty, e.by);
    const Approx hx = difference<Approx>(p.x, e.bx), hy = difference<Approx>(p.y, e.by);
    Approx v = gx * hy - gy * hx;
    // Moving the point by up to ex and ey changes the cross product by at most |gx| ey + |gy| ex,
    // so that is added to the bound. A crossing exactly on the line cannot be settled this way and
    // goes on to the polynomials.
    v.e = (v.e + (std::fabs(gx.v) + gx.e) * p.ey + (std::fabs(gy.v) + gy.e) * p.ex) * kGrow;
    const int s = certainSign(v);
    if (s != kUnknown && v.e > 0)
      return s;
  }
  Approx d;
  const Approx num = sideOfCrossing<Approx>(e, p, d);
  const int s1 = certainSign(num), s2 = certainSign(d);
  if (s1 != kUnknown && s2 != kUnknown)
    return s1 * s2;
  Exact de;
  const Exact ne = sideOfCrossing<Exact>(e, p, de);
  return signOf(ne) * signOf(de);
}

int compareY(const Point& p, const Point& q) {
  return compareCoordinate(p, q, true);
}

int compare(const Point& p, const Point& q) {
  // x decides only between points whose y is exactly equal, which gives the event points one
  // consistent order.
  const int c = compareCoordinate(p, q, true);
  return c != 0 ? c : compareCoordinate(p, q, false);
}

int turn(const Line& a, const Line& b) {
  // For a going up-left as (-1,1) and b going up-right as (1,1) this is -1 - 1 = -2, so a is the
  // one further left.
  const Approx v = difference<Approx>(a.tx, a.bx) * difference<Approx>(b.ty, b.by) -
                   difference<Approx>(a.ty, a.by) * difference<Approx>(b.tx, b.bx);
  const int s = certainSign(v);
  if (s != kUnknown)
    return s;
  return signOf(difference<Exact>(a.tx, a.bx) * difference<Exact>(b.ty, b.by) -
                difference<Exact>(a.ty, a.by) * difference<Exact>(b.tx, b.bx));
}

}  // namespace QVGeClip
