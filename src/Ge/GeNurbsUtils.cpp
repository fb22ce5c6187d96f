/*
 * Evaluates B-spline basis functions and their derivatives over a knot vector, by two routes. The
 * deBoor calls take one function index and run basisOf, while dersBasisFunctions gets the span
 * from lookForSpan and fills a table for the p + 1 functions of that span. The table comes from
 * new2DArrayD, belongs to the caller and is released by delete2DArrayD.
 */
#include <QV/Ge/GeNurbsUtils.h>

#include <QV/Ge/GeMessages.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// The basis functions of one index by the recursion, evaluated bottom up:
// level k holds N(j,k) and its first two derivatives for j = i .. i+p-k, each
// from the same two terms the recursive definition uses, so the values are
// those of the recursion at a cost of p^2 instead of 2^p.
struct Basis {
  double value = 0.0;
  double first = 0.0;
  double second = 0.0;
};

Basis basisOf(const QVGeKnotVector& knots, int i, int p, double u) {
  Basis result;
  const long long count = knots.length();
  // Function i needs knots i to i+p+1, else the result stays zero. The sum is a long long so that
  // a large index cannot overflow, and empty knots leave before U[count - 1] is read.
  if (i < 0 || p < 0 || static_cast<long long>(i) + p + 1 >= count)
    return result;
  const double* U = knots.data();
  const double eps = std::min(knots.tolerance(), 1e-11);
  const double last = U[count - 1];

  std::vector<double> n(static_cast<size_t>(p) + 1), d1(n.size()), d2(n.size());
  for (int t = 0; t <= p; ++t) {
    const int j = i + t;
    // Spans are half open, so the last knot would belong to none without the second test. On knots
    // 0,0,0,1,2,2,2 with p = 2 it makes function 3 equal 1 at u = 2.
    const bool inSpan = (U[j] <= u && u < U[j + 1]) || (u == U[j + 1] && u == last);
    n[t] = inSpan ? 1.0 : 0.0;
  }
  for (int k = 1; k <= p; ++k) {
    for (int t = 0; t <= p - k; ++t) {
      const int j = i + t;
      const double left = U[j + k] - U[j];
      const double right = U[j + k + 1] - U[j + 1];
      double v = 0.0, f = 0.0, s = 0.0;
      // A repeated knot gives zero width, and its term is dropped instead of divided. f and s
      // follow from v by the product rule.
      if (std::fabs(left) > eps) {
        v += n[t] * (u - U[j]) / left;
        f += (d1[t] * (u - U[j]) + n[t]) / left;
        s += (2.0 * d1[t] + d2[t] * (u - U[j])) / left;
      }
      if (std::fabs(right) > eps) {
        v += n[t + 1] * (U[j + k + 1] - u) / right;
        f += (d1[t + 1] * (U[j + k + 1] - u) - n[t + 1]) / right;
        s += (d2[t + 1] * (U[j + k + 1] - u) - 2.0 * d1[t + 1]) / right;
      }
      // Stored only now, since f and s need the old n[t] and d1[t]; rising t keeps entry t + 1 at
      // the previous level until it is used.
      n[t] = v;
      d1[t] = f;
      d2[t] = s;
    }
  }
  result.value = n[0];
  result.first = d1[0];
  result.second = d2[0];
  return result;
}

double knotAt(const QVGeKnotVector& knots, int i) {
  if (i < 0 || i >= knots.length())
    throw std::out_of_range(QVGeMessages::kOutOfRange);
  return knots[i];
}

}  // namespace

double QVGeNurbsUtils::deBoor(const QVGeKnotVector& knots, int i, int p, double u) {
  return basisOf(knots, i, p, u).value;
}

double QVGeNurbsUtils::deBoorDer(const QVGeKnotVector& knots, int i, int p, double u) {
  return basisOf(knots, i, p, u).first;
}

double QVGeNurbsUtils::deBoor2Der(const QVGeKnotVector& knots, int i, int p, double u) {
  return basisOf(knots, i, p, u).second;
}

int QVGeNurbsUtils::lookForSpan(double u, const QVGeKnotVector& knots, int p) {
  const int count = knots.logicalLength();
  const int m = count - p - 1;
  if (p < 0 || m <= p || std::isnan(u))
    return -1;
  const double* U = knots.data();
  const double a = U[p];
  const double b = U[m];
  if (std::fabs(u - b) <= 1e-10)
    u = b;
  else if (std::fabs(u - a) <= 1e-10)
    u = a;
  // No half-open span holds the domain end, so it takes the last one: knots 0,0,0,1,2,2,2 with p =
  // 2 give 7 - 2 - 2 = 3.
  if (u == b)
    return count - p - 2;
  if (u > b || u < a)
    return -1;
  // U[low] <= u < U[high] holds throughout, so the bisection ends even on
  // knots that are out of order.
  int low = p;
  int high = m;
  int mid = (low + high) / 2;
  while (!(U[mid] <= u && u < U[mid + 1]) && high - low > 1) {
    if (u < U[mid])
      high = mid;
    else
      low = mid;
    mid = (low + high) / 2;
  }
  return mid;
}

int QVGeNurbsUtils::dersBasisFunctions(const QVGeKnotVector& knots, int p, double u, int n, double**& ders) {
  const int s = lookForSpan(u, knots, p);
  // ders is untouched here, so the caller must test the result before using it.
  if (s < 0)
    return s;
  const size_t order = static_cast<size_t>(p) + 1;
  std::vector<double> nduStore(order * order), left(order), right(order);
  auto ndu = [&](int r, int c) -> double& { return nduStore[static_cast<size_t>(r) * order + c]; };
  ndu(0, 0) = 1.0;
  // ndu(r, j) with r <= j holds function s - j + r of degree j; below the diagonal lie the knot
  // differences the derivatives divide by. Knots 0,0,0,1,2,2,2 with p = 2 and u = 1.5 end in
  // 0.125, 0.625, 0.25, which sum to 1.
  for (int j = 1; j <= p; ++j) {
    left[j] = u - knotAt(knots, s + 1 - j);
    right[j] = knotAt(knots, s + j) - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu(j, r) = right[r + 1] + left[j - r];
      const double temp = std::fabs(ndu(j, r)) <= 1e-10 ? 0.0 : ndu(r, j - 1) / ndu(j, r);
      ndu(r, j) = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu(j, j) = saved;
  }

  const int top = std::min(std::max(n, 0), p);
  const int rows = std::max(n, p) + 1;
  ders = new2DArrayD(rows, p + 1);
  std::fill(ders[0], ders[0] + static_cast<size_t>(rows) * order, 0.0);
  for (int j = 0; j <= p; ++j)
    ders[0][j] = ndu(j, p);

  std::vector<double> aStore(2 * order);
  double* a[2] = {aStore.data(), aStore.data() + order};
  for (int r = 0; r <= p; ++r) {
    // The two rows of a swap roles: s1 holds the coefficients of order k - 1, s2 receives those of
    // order k.
    int s1 = 0;
    int s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= top; ++k) {
      double d = 0.0;
      const int rk = r - k;
      const int pk = p - k;
      if (r >= k) {
        a[s2][0] = a[s1][0] / ndu(pk + 1, rk);
        d = a[s2][0] * ndu(rk, pk);
      }
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu(pk + 1, rk + j);
        d += a[s2][j] * ndu(rk + j, pk);
      }
      if (r <= pk) {
        a[s2][k] = -a[s1][k - 1] / ndu(pk + 1, r);
        d += a[s2][k] * ndu(r, pk);
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  // Row k still lacks the factor p!/(p-k)!; for p = 3 rows 1, 2, 3 get 3, 6, 6.
  double factor = p;
  for (int k = 1; k <= top; ++k) {
    for (int j = 0; j <= p; ++j)
      ders[k][j] *= factor;
    factor *= (p - k);
  }
  return s;
}

double** QVGeNurbsUtils::new2DArrayD(int rows, int cols) {
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  double** array = new double*[static_cast<size_t>(rows) + 1];
  if (rows > 0) {
    double* block = nullptr;
    try {
      block = new double[static_cast<size_t>(rows) * static_cast<size_t>(cols)];
    } catch (...) {
      delete[] array;
      throw;
    }
    for (int r = 0; r < rows; ++r)
      array[r] = block + static_cast<size_t>(r) * static_cast<size_t>(cols);
  }
  // Without rows this null is array[0], which delete2DArrayD can still pass to delete[].
  array[rows] = nullptr;
  return array;
}

void QVGeNurbsUtils::delete2DArrayD(double**& array) {
  if (!array)
    return;
  // array[0] starts the one block that the rows share, so row pointers must not be reordered.
  delete[] array[0];
  delete[] array;
  array = nullptr;
}
