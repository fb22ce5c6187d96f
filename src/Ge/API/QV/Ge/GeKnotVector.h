// QVGeKnotVector: the knot sequence of a spline and the tolerance within which
// two knots count as one. A plain value; the knots are stored as given.
#pragma once

#include <QV/Ge/GeDoubleArray.h>

class QVGeKnotVector {
 public:
  explicit QVGeKnotVector(double tol = 1e-9) : m_tol(tol) {}
  explicit QVGeKnotVector(const QVGeDoubleArray& knots, double tol = 1e-9) : m_knots(knots), m_tol(tol) {}

  QVGeKnotVector& setTolerance(double tol) {
    m_tol = tol;
    return *this;
  }
  double tolerance() const { return m_tol; }

  // New knots are 0; a negative length empties the vector.
  QVGeKnotVector& setLogicalLength(int n) {
    m_knots.resize(n < 0 ? 0u : static_cast<unsigned>(n), 0.0);
    return *this;
  }

  int logicalLength() const { return static_cast<int>(m_knots.size()); }
  int length() const { return logicalLength(); }
  int size() const { return logicalLength(); }
  bool isEmpty() const { return m_knots.isEmpty(); }

  double* data() { return m_knots.data(); }
  const double* data() const { return m_knots.data(); }
  const QVGeDoubleArray& values() const { return m_knots; }

  // Unchecked, as the array's own operator[].
  double operator[](int i) const { return m_knots[static_cast<unsigned>(i)]; }
  double& operator[](int i) { return m_knots[static_cast<unsigned>(i)]; }

 private:
  QVGeDoubleArray m_knots;
  double m_tol;
};
