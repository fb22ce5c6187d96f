// QVGeMatrix: a dense square matrix of any size, stored by rows. Its
// accessors take the column first.
#pragma once

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint3dArray.h>

class QVGeMatrix : private QVGeDoubleArray {
 public:
  // dim x dim zeros; a negative dimension makes an empty matrix.
  explicit QVGeMatrix(int dim = 0);
  virtual ~QVGeMatrix();
  QVGeMatrix(const QVGeMatrix&) = default;
  QVGeMatrix& operator=(const QVGeMatrix&) = default;

  int dim() const { return m_dim; }
  // Element of column c and row r; out_of_range "Out of range" outside.
  double at(int c, int r) const;
  double& at(int c, int r);

  QVGeMatrix& MakeI();
  // Element-wise; a matrix of another dimension adds nothing.
  QVGeMatrix& operator+=(const QVGeMatrix& other);

  // Gauss-Jordan elimination with full pivoting, in place. False when no
  // remaining pivot reaches 1e-99: the rows and columns not yet eliminated
  // then hold 1e300 and the matrix is of no use.
  bool inverse();

  // out[r] = sum over c of element(r, c) * in[c], coordinate by coordinate.
  // False, out untouched, unless both arrays hold dim points.
  bool mult(const QVGePoint3dArray& in, QVGePoint3dArray& out) const;

 private:
  friend class QVGeVector;
  double element(int r, int c) const { return (*this)[static_cast<unsigned>(r * m_dim + c)]; }
  double& element(int r, int c) { return (*this)[static_cast<unsigned>(r * m_dim + c)]; }

  int m_dim;
};
