// Independent NURBS arithmetic for the tests: the textbook Cox-de Boor
// recursion and the direct rational sum, written without the library's code.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include <vector>

namespace getest {

// Half-open spans, except that the last non-empty span also holds the end of
// the knot vector; 0/0 terms are 0.
inline double coxDeBoor(const std::vector<double>& U, int i, int p, double u) {
  if (p == 0) {
    if (U[i] <= u && u < U[i + 1])
      return 1.0;
    if (u == U.back() && U[i] < U[i + 1]) {
      for (size_t j = i + 1; j + 1 < U.size(); ++j)
        if (U[j] < U[j + 1])
          return 0.0;
      return 1.0;
    }
    return 0.0;
  }
  double value = 0.0;
  if (U[i + p] != U[i])
    value += (u - U[i]) / (U[i + p] - U[i]) * coxDeBoor(U, i, p - 1, u);
  if (U[i + p + 1] != U[i + 1])
    value += (U[i + p + 1] - u) / (U[i + p + 1] - U[i + 1]) * coxDeBoor(U, i + 1, p - 1, u);
  return value;
}

// The k-th derivative by d/du N(i,p) = p N(i,p-1)/(U[i+p]-U[i]) -
// p N(i+1,p-1)/(U[i+p+1]-U[i+1]).
inline double coxDeBoorDer(const std::vector<double>& U, int i, int p, double u, int k) {
  if (k == 0)
    return coxDeBoor(U, i, p, u);
  if (p == 0)
    return 0.0;
  double value = 0.0;
  if (U[i + p] != U[i])
    value += p / (U[i + p] - U[i]) * coxDeBoorDer(U, i, p - 1, u, k - 1);
  if (U[i + p + 1] != U[i + 1])
    value -= p / (U[i + p + 1] - U[i + 1]) * coxDeBoorDer(U, i + 1, p - 1, u, k - 1);
  return value;
}

// A curve given by plain vectors; no weights means non-rational.
struct RefCurve {
  int degree = 0;
  std::vector<double> knots;
  std::vector<QVGePoint3d> points;
  std::vector<double> weights;

  double weight(size_t i) const { return weights.empty() ? 1.0 : weights[i]; }

  // The point (k = 0) or its first or second derivative, by the quotient
  // rule on sum N w P / sum N w.
  QVGeVector3d eval(double u, int k = 0) const {
    QVGeVector3d a[3];
    double w[3] = {0, 0, 0};
    for (int d = 0; d <= k; ++d) {
      for (size_t i = 0; i < points.size(); ++i) {
        const double n = coxDeBoorDer(knots, static_cast<int>(i), degree, u, d) * weight(i);
        a[d] += points[i].asVector() * n;
        w[d] += n;
      }
    }
    const QVGeVector3d c0 = a[0] / w[0];
    if (k == 0)
      return c0;
    const QVGeVector3d c1 = (a[1] - c0 * w[1]) / w[0];
    if (k == 1)
      return c1;
    return (a[2] - c1 * (2.0 * w[1]) - c0 * w[2]) / w[0];
  }
  QVGePoint3d at(double u) const { return eval(u).asPoint(); }
};

}  // namespace getest
