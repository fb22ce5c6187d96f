// QVGeNurbsUtils: B-spline basis functions and their derivatives on a knot
// vector, and the span search they start from.
#pragma once

#include <QV/Ge/GeKnotVector.h>

class QVGeNurbsUtils {
 public:
  // N(i,p)(u) by the Cox-de Boor recursion; spans shorter than the smaller of
  // the knot tolerance and 1e-11 count as empty, and the last non-empty span
  // includes its end. An index whose support does not fit the knots gives 0.
  static double deBoor(const QVGeKnotVector& knots, int i, int p, double u);
  // Its first and its second derivative, under the same rules.
  static double deBoorDer(const QVGeKnotVector& knots, int i, int p, double u);
  static double deBoor2Der(const QVGeKnotVector& knots, int i, int p, double u);

  // The span s with U[s] <= u < U[s+1] inside the domain [U[p], U[K-p-1]]
  // (K knots); parameters within 1e-10 of an end snap to it and the end
  // belongs to the last span. -1 outside the domain, for NaN, and when the
  // knots hold no domain for the degree.
  static int lookForSpan(double u, const QVGeKnotVector& knots, int p);

  // The span s of u, and in ders[k][j] the k-th derivative of N(s-p+j,p) at
  // u (k = 0..n, j = 0..p). ders gets max(n, p) + 1 rows of p + 1 values in
  // the layout of new2DArrayD; derivatives above the degree are 0. Outside
  // the domain the result is -1 and ders is not touched.
  static int dersBasisFunctions(const QVGeKnotVector& knots, int p, double u, int n, double**& ders);

  // rows x cols doubles (not set) with rows + 1 row pointers, the last null.
  static double** new2DArrayD(int rows, int cols);
  // Frees such an array and nulls the reference; null does nothing.
  static void delete2DArrayD(double**& array);
};
