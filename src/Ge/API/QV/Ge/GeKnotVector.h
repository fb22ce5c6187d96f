// QVGeKnotVector: the knot sequence of a NURBS curve and the tolerance within
// which two knots count as one. A plain value; the knots are stored as given,
// neither checked nor kept sorted.
#pragma once

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeIntArray.h>

class QVGeKnotVector {
 public:
  explicit QVGeKnotVector(double tol = 1e-9);
  explicit QVGeKnotVector(const QVGeDoubleArray& knots, double tol = 1e-9);

  QVGeKnotVector& setTolerance(double tol);
  double tolerance() const { return m_tol; }

  // Replaces the knots by the count values (none for a count below 1).
  QVGeKnotVector& set(int count, const double* knots, double tol = 1e-9);
  // New knots are 0; a negative length empties the vector.
  QVGeKnotVector& setLogicalLength(int n);
  // Grows the storage to exactly n knots when it holds fewer; never shrinks.
  QVGeKnotVector& setPhysicalLength(int n);

  int logicalLength() const { return static_cast<int>(m_knots.size()); }
  int length() const { return logicalLength(); }
  int size() const { return logicalLength(); }
  bool isEmpty() const { return m_knots.isEmpty(); }

  double* data() { return m_knots.data(); }
  const double* data() const { return m_knots.data(); }
  double* getPtr() { return m_knots.data(); }
  const double* getPtr() const { return m_knots.data(); }
  const QVGeDoubleArray& values() const { return m_knots; }

  // Unchecked, as the array's own operator[].
  double operator[](int i) const { return m_knots[static_cast<unsigned>(i)]; }
  double& operator[](int i) { return m_knots[static_cast<unsigned>(i)]; }

  // The first and the last knot; 0 for an empty vector.
  double startParam() const;
  double endParam() const;

  // How many knots lie within the tolerance of knot i (itself included); 0
  // for an index outside the vector.
  int multiplicityAt(int i) const;
  // The distinct values, each within the tolerance of the first knot of its
  // run, and the run lengths. An empty vector leaves both arrays as they are.
  void getDistinctKnots(QVGeDoubleArray& values, QVGeIntArray* multiplicities = nullptr) const;

  // Inserts multiplicity copies of value at positions i onwards; an index
  // outside [0, length()] appends them.
  QVGeKnotVector& insertAt(int i, double value, int multiplicity = 1);

 private:
  QVGeDoubleArray m_knots;
  double m_tol;
};
