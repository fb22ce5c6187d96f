/*
 * Keeps a list of knots with a tolerance within which knots count as equal. The multiplicity and
 * distinct-knot queries look only at runs of neighbours, so they rely on equal knots being
 * adjacent; the setters and insertAt store values as given, without sorting.
 */
#include <QV/Ge/GeKnotVector.h>

#include <cmath>

QVGeKnotVector::QVGeKnotVector(double tol) : m_tol(tol) {}

QVGeKnotVector::QVGeKnotVector(const QVGeDoubleArray& knots, double tol) : m_knots(knots), m_tol(tol) {}

QVGeKnotVector& QVGeKnotVector::setTolerance(double tol) {
  m_tol = tol;
  return *this;
}

QVGeKnotVector& QVGeKnotVector::set(int count, const double* knots, double tol) {
  m_knots.clear();
  if (count > 0) {
    m_knots.reserve(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i)
      m_knots.push_back(knots[i]);
  }
  m_tol = tol;
  return *this;
}

// Added entries are 0.0 and need real values afterwards; a negative n empties the list.
QVGeKnotVector& QVGeKnotVector::setLogicalLength(int n) {
  m_knots.resize(n > 0 ? static_cast<unsigned>(n) : 0u, 0.0);
  return *this;
}

// Only reserves room: the knots and the length stay as they are, and capacity is not reduced.
QVGeKnotVector& QVGeKnotVector::setPhysicalLength(int n) {
  if (n > 0 && m_knots.capacity() < static_cast<unsigned>(n))
    m_knots.reserve(static_cast<unsigned>(n));
  return *this;
}

double QVGeKnotVector::startParam() const { return m_knots.isEmpty() ? 0.0 : m_knots[0]; }

double QVGeKnotVector::endParam() const { return m_knots.isEmpty() ? 0.0 : m_knots[m_knots.size() - 1]; }

// Counts outwards from knot i in both directions: for 0, 0, 0, 1 and i = 1 the result is 3. An
// index out of range gives 0.
int QVGeKnotVector::multiplicityAt(int i) const {
  const int n = length();
  if (i < 0 || i >= n)
    return 0;
  const double k = m_knots[static_cast<unsigned>(i)];
  int m = 1;
  for (int j = i - 1; j >= 0 && std::fabs(k - m_knots[static_cast<unsigned>(j)]) <= m_tol; --j)
    ++m;
  for (int j = i + 1; j < n && std::fabs(k - m_knots[static_cast<unsigned>(j)]) <= m_tol; ++j)
    ++m;
  return m;
}

// Knots 0, 0, 1, 2, 2 give values 0, 1, 2 and multiplicities 2, 1, 2. With no knots, the output
// arrays keep their old content.
void QVGeKnotVector::getDistinctKnots(QVGeDoubleArray& values, QVGeIntArray* multiplicities) const {
  const int n = length();
  if (n == 0)
    return;
  values.clear();
  if (multiplicities)
    multiplicities->clear();
  values.push_back(m_knots[0]);
  int runStart = 0;
  for (int i = 1; i < n; ++i) {
    const double k = m_knots[static_cast<unsigned>(i)];
    // Compares with the first knot of the run, so small steps cannot chain into one long run.
    if (std::fabs(k - values[values.size() - 1]) > m_tol) {
      values.push_back(k);
      if (multiplicities)
        multiplicities->push_back(i - runStart);
      runStart = i;
    }
  }
  if (multiplicities)
    multiplicities->push_back(n - runStart);
}

QVGeKnotVector& QVGeKnotVector::insertAt(int i, double value, int multiplicity) {
  if (multiplicity <= 0)
    return *this;
  const unsigned count = static_cast<unsigned>(multiplicity);
  // An index out of range appends at the end.
  const unsigned at = (i < 0 || i > length()) ? m_knots.size() : static_cast<unsigned>(i);
  m_knots.insert(m_knots.data() + at, count, value);
  return *this;
}
