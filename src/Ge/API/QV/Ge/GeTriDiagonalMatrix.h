// QVGeTriDiagonalMatrix: the coefficients of a tridiagonal system of n rows,
// row by row without the zeros: b0, c0, then a(i), b(i), c(i) for each middle
// row, then a(n-1), b(n-1) (a sub-diagonal, b diagonal, c super-diagonal).
// So b(i) is coefficient 3i, c(i) is 3i + 1 and a(i) is 3i - 1.
#pragma once

#include <QV/Ge/GeDoubleArray.h>

class QVGeTriDiagonalMatrix {
 public:
  QVGeTriDiagonalMatrix() = default;
  // n rows of zero coefficients.
  explicit QVGeTriDiagonalMatrix(int n) { resize(n); }
  QVGeTriDiagonalMatrix(const QVGeTriDiagonalMatrix& other) : m_coefs(other.m_coefs), m_n(other.m_n) {
    m_pData = m_coefs.data();
  }
  QVGeTriDiagonalMatrix& operator=(const QVGeTriDiagonalMatrix& other) {
    m_coefs = other.m_coefs;
    m_n = other.m_n;
    m_pData = m_coefs.data();
    return *this;
  }

  // n rows of zero coefficients; none for n below 1.
  void resize(int n) {
    m_n = n > 0 ? n : 0;
    m_coefs.clear();
    m_coefs.resize(m_n > 0 ? static_cast<unsigned>(3 * m_n - 2) : 0u, 0.0);
    m_pData = m_coefs.data();
  }

  int rows() const { return m_n; }
  double* coefficients() { return m_pData; }
  const double* coefficients() const { return m_pData; }

  // The three coefficients of row i; a(0) and c(n-1) do not exist.
  double& a(int i) { return m_pData[3 * i - 1]; }
  double& b(int i) { return m_pData[3 * i]; }
  double& c(int i) { return m_pData[3 * i + 1]; }

 private:
  QVGeDoubleArray m_coefs;
  double* m_pData = nullptr;
  int m_n = 0;
};
