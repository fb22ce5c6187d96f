// QVGeLinearEqSysSolver: the small linear solvers of curve fitting. The point
// solvers solve one system for the three coordinates at once.
#pragma once

#include <QV/Ge/GeMatrix.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeTriDiagonalMatrix.h>
#include <QV/Ge/GeVector.h>

class QVGeLinearEqSysSolver {
 public:
  // Relaxed Jacobi iteration from x = b: at most 501 sweeps, ending once no
  // element moves by more than eps. Nothing happens unless A and b agree in
  // dimension; a zero diagonal element gives non-finite values.
  static void solveSequentalRelaxation(const QVGeMatrix& A, const QVGeVector& b, double omega, double eps,
                                       QVGeVector& x);

  // The Thomas algorithm on a tridiagonal system; x must already hold the n
  // points and is written only when the solve succeeds. False for a pivot
  // within 1e-16 of zero, or when d or x hold fewer than n points.
  static bool solveThomas(QVGeTriDiagonalMatrix& T, QVGePoint3dArray& d, QVGePoint3dArray& x);

  // A dense matrix that is tridiagonal: variables decoupled at the corners are
  // solved first, the rest by the Thomas algorithm without pivot tests. x
  // must already hold dim points; nothing happens when d or x hold fewer.
  static void solveThomas(const QVGeMatrix& A, const QVGePoint3dArray& d, QVGePoint3dArray& x);

  // Solves one variable that is decoupled at the top-left corner (d and x
  // then advance by one point) or at the bottom-right corner, and shrinks A
  // to the rest. False when neither corner is decoupled.
  static bool cornerSimplify(QVGeMatrix& A, QVGePoint3d*& d, QVGePoint3d*& x);
};
