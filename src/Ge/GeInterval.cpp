/*
 * Implements an interval of real numbers whose ends may each be unbounded: intersection, merge,
 * difference and comparisons within a tolerance. An end's value has meaning only while its bounded
 * flag is set. Operations that produce intervals write them to the caller's objects and report
 * success or a piece count. Subtraction goes to one of two split functions, depending on whether
 * the interval has both ends.
 */
#include <QV/Ge/GeInterval.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// p lies within x widened by t.
bool within(const QVGeInterval& x, double p, double t) {
  return (!x.isBoundedBelow() || p >= x.lowerBound() - t) && (!x.isBoundedAbove() || p <= x.upperBound() + t);
}

double largerTol(const QVGeInterval& a, const QVGeInterval& b) { return std::max(a.tolerance(), b.tolerance()); }

// Two values differ when they are more than t apart.
bool differ(double a, double b, double t) { return std::fabs(a - b) > t; }

// Whole periods to move by: the truncated quotient plus one. A period that is
// not positive, or a quotient without a finite value, moves nothing.
bool periodsToMove(double distance, double period, double& count) {
  // Written as a negation so that a NaN period is rejected too.
  if (!(period > 0.0))
    return false;
  const double quotient = std::trunc(distance / period);
  if (!std::isfinite(quotient))
    return false;
  count = quotient + 1.0;
  return true;
}

}  // namespace

// Makes a half-line: [bound, +inf) when below is true, (-inf, bound] otherwise.
QVGeInterval& QVGeInterval::set(bool below, double bound) {
  m_upper = bound;
  if (below)
    m_lower = bound;
  m_boundedBelow = below;
  m_boundedAbove = !below;
  return *this;
}

// Uses a fixed 1e-10 instead of m_tol, and the tolerances themselves take no part in equality.
bool QVGeInterval::operator==(const QVGeInterval& other) const {
  return m_boundedAbove == other.m_boundedAbove && m_boundedBelow == other.m_boundedBelow &&
         std::fabs(m_lower - other.m_lower) <= 1e-10 && std::fabs(m_upper - other.m_upper) <= 1e-10;
}

// The comparisons are exact, so intervals that share just an end point do intersect. On false,
// result is untouched.
bool QVGeInterval::intersectWith(const QVGeInterval& other, QVGeInterval& result) const {
  if (m_boundedAbove && other.m_boundedBelow && other.m_lower > m_upper)
    return false;
  if (m_boundedBelow && other.m_boundedAbove && m_lower > other.m_upper)
    return false;
  // result is cleared before the bounds are read, so it must be a different object from both
  // operands.
  result.m_lower = result.m_upper = 0.0;
  result.m_boundedAbove = result.m_boundedBelow = false;
  if (m_boundedAbove && other.m_boundedAbove)
    result.setUpper(std::min(m_upper, other.m_upper));
  else if (m_boundedAbove)
    result.setUpper(m_upper);
  else if (other.m_boundedAbove)
    result.setUpper(other.m_upper);
  if (m_boundedBelow && other.m_boundedBelow)
    result.setLower(std::max(m_lower, other.m_lower));
  else if (m_boundedBelow)
    result.setLower(m_lower);
  else if (other.m_boundedBelow)
    result.setLower(other.m_lower);
  return true;
}

// Succeeds only if the common part is bounded on both sides: [0, +inf) and (-inf, 5] give [0, 5].
// The bounds are worked out in locals first, so result may be one of the operands.
bool QVGeInterval::finiteIntersectWith(const QVGeInterval& other, QVGeInterval& result) const {
  if (!m_boundedBelow && !other.m_boundedBelow)
    return false;
  if (!m_boundedAbove && !other.m_boundedAbove)
    return false;
  double lower, upper;
  if (m_boundedBelow && other.m_boundedBelow)
    lower = std::max(m_lower, other.m_lower);
  else
    lower = m_boundedBelow ? m_lower : other.m_lower;
  if (m_boundedAbove && other.m_boundedAbove)
    upper = std::min(m_upper, other.m_upper);
  else
    upper = m_boundedAbove ? m_upper : other.m_upper;
  if (lower > upper)
    return false;
  result.set(lower, upper);
  return true;
}

// Gives the smallest interval covering both, including a gap between them: [0, 1] and [4, 5] give
// [0, 5]. A side stays unbounded if either operand is unbounded there. As in intersectWith, result
// must not be an operand.
void QVGeInterval::getMerge(const QVGeInterval& other, QVGeInterval& result) const {
  result.m_lower = result.m_upper = 0.0;
  result.m_boundedAbove = result.m_boundedBelow = false;
  if (m_boundedAbove && other.m_boundedAbove)
    result.setUpper(std::max(m_upper, other.m_upper));
  if (m_boundedBelow && other.m_boundedBelow)
    result.setLower(std::min(m_lower, other.m_lower));
}

// Picks some member of the interval: the upper end if there is one, else the lower, else 0.
double QVGeInterval::element() const {
  if (m_boundedAbove)
    return m_upper;
  if (m_boundedBelow)
    return m_lower;
  return 0.0;
}

bool QVGeInterval::isSingleton() const { return isBounded() && std::fabs(m_upper - m_lower) <= m_tol; }

// Two intervals that meet have at least one end of one inside the other, so testing each existing
// end is enough. The whole line has no ends to test and is handled first. The tolerance used is
// that of the interval being tested against.
bool QVGeInterval::isDisjoint(const QVGeInterval& other) const {
  if ((!m_boundedAbove && !m_boundedBelow) || (!other.m_boundedAbove && !other.m_boundedBelow))
    return false;
  if (m_boundedAbove && within(other, m_upper, other.m_tol))
    return false;
  if (other.m_boundedAbove && within(*this, other.m_upper, m_tol))
    return false;
  if (m_boundedBelow && within(other, m_lower, other.m_tol))
    return false;
  if (other.m_boundedBelow && within(*this, other.m_lower, m_tol))
    return false;
  return true;
}

bool QVGeInterval::contains(const QVGeInterval& other) const {
  if (m_boundedAbove && m_boundedBelow) {
    if (!other.isBounded())
      return false;
    const double lo = m_lower - m_tol, hi = m_upper + m_tol;
    // Both ends of other must fall inside the range widened by this interval's own tolerance.
    return other.m_lower >= lo && other.m_lower <= hi && other.m_upper >= lo && other.m_upper <= hi;
  }
  const double t = largerTol(*this, other);
  // For a half-line only the bounded side matters; other may or may not end on the open side.
  if (m_boundedBelow)
    return other.m_boundedBelow && other.m_lower > m_lower - t;
  if (m_boundedAbove)
    return other.m_boundedAbove && m_upper + t > other.m_upper;
  return true;
}

bool QVGeInterval::isContinuousAtUpper(const QVGeInterval& other) const {
  return m_boundedAbove && other.m_boundedBelow && std::fabs(m_upper - other.m_lower) <= m_tol;
}

// True only when this interval starts first and other begins inside it and reaches its upper end:
// [0, 5] and [3, 8] give the overlap [3, 5]. If this lower end also lies in other, as with [0, 5]
// and [0, 8], the answer is false.
bool QVGeInterval::isOverlapAtUpper(const QVGeInterval& other, QVGeInterval& overlap) const {
  if (!m_boundedAbove || !other.m_boundedBelow)
    return false;
  if (isSingleton() || other.isSingleton())
    return false;
  if (!within(other, m_upper, other.m_tol))
    return false;
  if (m_boundedBelow && other.m_lower < m_lower - m_tol)
    return false;
  if (other.m_lower > m_upper + m_tol)
    return false;
  if (m_boundedBelow && within(other, m_lower, other.m_tol))
    return false;
  overlap.set(other.m_lower, m_upper);
  return true;
}

// Two unbounded ends count as equal; a bounded and an unbounded one do not.
bool QVGeInterval::isEqualAtUpper(const QVGeInterval& other) const {
  if (m_boundedAbove && other.m_boundedAbove)
    return std::fabs(m_upper - other.m_upper) <= largerTol(*this, other);
  return !m_boundedAbove && !other.m_boundedAbove;
}

bool QVGeInterval::isEqualAtUpper(double value) const {
  return m_boundedAbove && std::fabs(m_upper - value) <= m_tol;
}

bool QVGeInterval::isEqualAtLower(const QVGeInterval& other) const {
  if (m_boundedBelow && other.m_boundedBelow)
    return std::fabs(m_lower - other.m_lower) <= largerTol(*this, other);
  return !m_boundedBelow && !other.m_boundedBelow;
}

bool QVGeInterval::isEqualAtLower(double value) const {
  return m_boundedBelow && std::fabs(m_lower - value) <= m_tol;
}

// Returns how many pieces remain, 0 to 2. A single piece goes to first, and 0 means that other
// covers everything within tolerance.
int QVGeInterval::subtract(const QVGeInterval& other, QVGeInterval& first, QVGeInterval& second) const {
  if (isBounded())
    return boundedSplit(*this, other, first, second, m_tol);
  return unBoundedSplit(*this, other, first, second, m_tol);
}

// Shifts param by whole periods towards the interval and tells whether it landed inside. On [0,
// 10] with period 4, -7 is 7 below: trunc(7 / 4) + 1 = 2 periods bring it to 1. param keeps its
// shifted value even when the result is false.
bool QVGeInterval::isPeriodicallyOn(double period, double& param) {
  if (!isBounded())
    return true;
  double count = 0.0;
  if (param < m_lower - m_tol) {
    if (periodsToMove(m_lower - param, period, count))
      param += count * period;
  } else if (param > m_upper + m_tol) {
    if (periodsToMove(param - m_upper, period, count))
      param -= count * period;
  }
  return m_lower - m_tol <= param && param <= m_upper + m_tol;
}

int boundedSplit(const QVGeInterval& a, const QVGeInterval& b, QVGeInterval& first, QVGeInterval& second,
                 double tol) {
  const double inf = std::numeric_limits<double>::infinity();
  const double a1 = a.lowerBound(), a2 = a.upperBound();
  const double b1 = b.isBoundedBelow() ? b.lowerBound() : -inf;
  const double b2 = b.isBoundedAbove() ? b.upperBound() : inf;
  // Wholly below or above: nothing of a is taken away.
  if (b2 < a1 - tol || b1 > a2 + tol) {
    first = a;
    return 1;
  }
  int count = 0;
  // A remainder no wider than tol is dropped. [0, 10] minus [3, 6] leaves [0, 3] and [6, 10].
  if (b1 > a1 && differ(b1, a1, tol)) {
    first.set(a1, b1);
    ++count;
  }
  if (b2 < a2 && differ(b2, a2, tol)) {
    (count == 0 ? first : second).set(b2, a2);
    ++count;
  }
  return count;
}

// Expects a to lack at least one bound; subtract sends only such intervals here.
int unBoundedSplit(const QVGeInterval& a, const QVGeInterval& b, QVGeInterval& first, QVGeInterval& second,
                   double tol) {
  const double inf = std::numeric_limits<double>::infinity();
  const double b1 = b.isBoundedBelow() ? b.lowerBound() : -inf;
  const double b2 = b.isBoundedAbove() ? b.upperBound() : inf;
  int count = 0;
  if (a.isBoundedBelow()) {
    // [a, +inf)
    const double lo = a.lowerBound();
    if (b2 < lo) {
      first.setLower(lo);
      return 1;
    }
    if (b1 > lo + tol) {
      first.set(lo, b1);
      ++count;
    }
    // Since a runs to +inf, something remains above b whenever b has an upper end.
    if (b.isBoundedAbove())
      (count == 0 ? first : second).setLower(b2), ++count;
    return count;
  }
  if (a.isBoundedAbove()) {
    // (-inf, a]
    const double hi = a.upperBound();
    if (b1 > hi + tol) {
      first.setUpper(hi);
      return 1;
    }
    // Mirror case: a runs down to -inf, so a piece remains below any lower end of b.
    if (b.isBoundedBelow()) {
      first.setUpper(b1);
      ++count;
    }
    if (b2 < hi - tol)
      (count == 0 ? first : second).set(b2, hi), ++count;
    return count;
  }
  // (-inf, +inf)
  if (b.isBoundedBelow()) {
    // The whole line minus [2, 5] leaves (-inf, 2] and [5, +inf); subtracting the whole line
    // leaves nothing and returns 0.
    first.setUpper(b1);
    ++count;
  }
  if (b.isBoundedAbove())
    (count == 0 ? first : second).setLower(b2), ++count;
  return count;
}
