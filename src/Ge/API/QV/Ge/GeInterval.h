// QVGeInterval: a parameter range, bounded or unbounded at each end, with a
// tolerance of its own. An unbounded end still holds a stored value, which
// equality and subtraction read.
#pragma once

class QVGeInterval {
 public:
  // Unbounded at both ends, bounds 0, tolerance 1e-12.
  QVGeInterval() = default;
  // [lower, upper].
  QVGeInterval(double lower, double upper, double tol = 1e-12)
      : m_tol(tol), m_upper(upper), m_lower(lower), m_boundedAbove(true), m_boundedBelow(true) {}
  // [bound, +inf) when below, else (-inf, bound].
  QVGeInterval(bool below, double bound, double tol = 1e-12)
      : m_tol(tol), m_upper(bound), m_lower(below ? bound : 0.0), m_boundedAbove(!below), m_boundedBelow(below) {}

  double tolerance() const { return m_tol; }
  double upperBound() const { return m_upper; }
  double lowerBound() const { return m_lower; }
  bool isBoundedAbove() const { return m_boundedAbove; }
  bool isBoundedBelow() const { return m_boundedBelow; }
  bool isBounded() const { return m_boundedAbove && m_boundedBelow; }
  bool isUnBounded() const { return !m_boundedAbove || !m_boundedBelow; }

  QVGeInterval& setTolerance(double tol) {
    m_tol = tol;
    return *this;
  }
  // Each bound setter marks its end bounded.
  QVGeInterval& setUpper(double upper) {
    m_upper = upper;
    m_boundedAbove = true;
    return *this;
  }
  QVGeInterval& setLower(double lower) {
    m_lower = lower;
    m_boundedBelow = true;
    return *this;
  }
  QVGeInterval& setBoundedAbove(bool bounded) {
    m_boundedAbove = bounded;
    return *this;
  }
  QVGeInterval& setBoundedBelow(bool bounded) {
    m_boundedBelow = bounded;
    return *this;
  }
  // [lower, upper], tolerance kept.
  QVGeInterval& set(double lower, double upper) {
    m_lower = lower;
    m_upper = upper;
    m_boundedAbove = m_boundedBelow = true;
    return *this;
  }
  // As the one-sided constructor, tolerance kept; the stored lower bound is
  // kept too when below is false.
  QVGeInterval& set(bool below, double bound);

  // Flags equal and both stored bounds within 1e-10.
  bool operator==(const QVGeInterval& other) const;
  bool operator!=(const QVGeInterval& other) const { return !(*this == other); }

  // No tolerance; false, result untouched, when the intervals do not meet.
  bool intersectWith(const QVGeInterval& other, QVGeInterval& result) const;
  // As intersectWith, but the result must be bounded at both ends.
  bool finiteIntersectWith(const QVGeInterval& other, QVGeInterval& result) const;
  // The hull of the two; an end that either leaves open stays open.
  void getMerge(const QVGeInterval& other, QVGeInterval& result) const;

  // The upper bound, else the lower bound, else 0.
  double element() const;
  bool isSingleton() const;
  bool isDisjoint(const QVGeInterval& other) const;
  bool contains(const QVGeInterval& other) const;
  bool isContinuousAtUpper(const QVGeInterval& other) const;
  bool isOverlapAtUpper(const QVGeInterval& other, QVGeInterval& overlap) const;
  bool isEqualAtUpper(const QVGeInterval& other) const;
  bool isEqualAtUpper(double value) const;
  bool isEqualAtLower(const QVGeInterval& other) const;
  bool isEqualAtLower(double value) const;

  // The pieces of this interval outside other, lower piece first; returns
  // their count (0, 1 or 2) and writes only the pieces counted. A half-bounded
  // piece gets only its finite bound.
  int subtract(const QVGeInterval& other, QVGeInterval& first, QVGeInterval& second) const;

  // Moves param by whole periods towards a bounded interval and tells whether
  // it then lies in it (widened by the tolerance).
  bool isPeriodicallyOn(double period, double& param);

 private:
  double m_tol = 1e-12;
  double m_upper = 0.0;
  double m_lower = 0.0;
  bool m_boundedAbove = false;
  bool m_boundedBelow = false;
};

// The pieces of a (bounded at both ends) outside b, as QVGeInterval::subtract.
int boundedSplit(const QVGeInterval& a, const QVGeInterval& b, QVGeInterval& first, QVGeInterval& second,
                 double tol);
// The pieces of a (with at most one bound) outside b, as QVGeInterval::subtract.
int unBoundedSplit(const QVGeInterval& a, const QVGeInterval& b, QVGeInterval& first, QVGeInterval& second,
                   double tol);
