/*
 * Arithmetic in place for a vector of run-time length stored as an array of doubles; each operator
 * changes this object and returns it, so calls can be chained.
 */
#include <QV/Ge/GeVector.h>

#include <QV/Ge/GeMatrix.h>
#include <QV/Ge/GeMessages.h>

#include <stdexcept>
#include <vector>

QVGeVector::QVGeVector(int dim) : QVGeDoubleArray(dim > 0 ? static_cast<unsigned>(dim) : 0u, 0.0) {}

QVGeVector::~QVGeVector() = default;

// The size test comes before the loop, so a throw leaves the vector unchanged; a longer other is
// accepted and its extra elements are ignored.
QVGeVector& QVGeVector::operator+=(const QVGeVector& other) {
  if (other.size() < size())
    throw std::out_of_range(QVGeMessages::kOutOfRange);
  for (unsigned i = 0; i < size(); ++i)
    (*this)[i] += other[i];
  return *this;
}

QVGeVector& QVGeVector::operator-=(const QVGeVector& other) {
  if (other.size() < size())
    throw std::out_of_range(QVGeMessages::kOutOfRange);
  for (unsigned i = 0; i < size(); ++i)
    (*this)[i] -= other[i];
  return *this;
}

QVGeVector& QVGeVector::operator*=(double factor) {
  for (double& v : *this)
    v *= factor;
  return *this;
}

QVGeVector& QVGeVector::operator/=(double divisor) {
  for (double& v : *this)
    v /= divisor;
  return *this;
}

QVGeVector& QVGeVector::operator*=(const QVGeMatrix& m) {
  const int n = m.dim();
  if (static_cast<unsigned>(n) != size())
    return *this;
  // Each row reads all the old elements, so the sums go to a separate buffer first.
  std::vector<double> result(static_cast<size_t>(n), 0.0);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      result[r] += m.element(r, c) * (*this)[static_cast<unsigned>(c)];
  for (int r = 0; r < n; ++r)
    (*this)[static_cast<unsigned>(r)] = result[r];
  return *this;
}
