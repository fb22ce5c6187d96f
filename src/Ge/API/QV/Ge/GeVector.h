// QVGeVector: a vector of any dimension over the engine's array of doubles.
#pragma once

#include <QV/Ge/GeDoubleArray.h>

class QVGeMatrix;

class QVGeVector : public QVGeDoubleArray {
 public:
  QVGeVector() = default;
  // dim zeros.
  explicit QVGeVector(int dim);
  virtual ~QVGeVector();
  QVGeVector(const QVGeVector&) = default;
  QVGeVector& operator=(const QVGeVector&) = default;

  // Over this vector's size; a shorter operand throws out_of_range
  // "Out of range" and leaves the vector as it was.
  QVGeVector& operator+=(const QVGeVector& other);
  QVGeVector& operator-=(const QVGeVector& other);
  QVGeVector& operator*=(double factor);
  QVGeVector& operator/=(double divisor);
  // The vector becomes m times the vector; a matrix of another dimension
  // leaves it as it was.
  QVGeVector& operator*=(const QVGeMatrix& m);
};
