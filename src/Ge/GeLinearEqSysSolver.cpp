/*
 * Solves linear systems in two ways: by repeated weighted sweeps over a full matrix, and by direct
 * elimination for tridiagonal ones with points as right-hand sides. Both solveThomas forms share
 * one elimination and differ in how they read the diagonals. The full-matrix form first peels off
 * corner unknowns that can be solved alone, which shrinks the system before the elimination runs.
 */
#include <QV/Ge/GeLinearEqSysSolver.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kSmallestPivot = 1e-16;
constexpr int kMostSweeps = 501;

QVGePoint3d divided(const QVGePoint3d& p, double e) { return QVGePoint3d(p.x / e, p.y / e, p.z / e); }

QVGePoint3d combine(const QVGePoint3d& p, double f, const QVGePoint3d& q) {
  return QVGePoint3d(p.x + f * q.x, p.y + f * q.y, p.z + f * q.z);
}

// The Thomas elimination over accessors of the three diagonals; `check`
// makes a pivot within 1e-16 of zero a failure.
template <class Sub, class Diag, class Super>
bool thomas(int n, Sub a, Diag b, Super c, const QVGePoint3d* d, QVGePoint3d* x, bool check) {
  if (n <= 0)
    return true;
  // Without check, a zero pivot is divided by and the result is not finite.
  auto bad = [check](double e) { return check && std::fabs(e) <= kSmallestPivot; };
  if (n == 1) {
    if (bad(b(0)))
      return false;
    x[0] = divided(d[0], b(0));
    return true;
  }
  std::vector<double> gamma(static_cast<size_t>(n));
  std::vector<QVGePoint3d> y(static_cast<size_t>(n));
  if (bad(b(0)))
    return false;
  // gamma and y express each unknown through the next one: x[i] = y[i] + gamma[i] * x[i + 1]. For
  // rows (2, 1) and (1, 2) with right side 3, 3, gamma[0] is -0.5 and y[0] 1.5; the last pivot is
  // 1.5, so x[1] = 1 and x[0] = 1.
  gamma[0] = -c(0) / b(0);
  y[0] = divided(d[0], b(0));
  for (int i = 1; i < n - 1; ++i) {
    const double e = a(i) * gamma[i - 1] + b(i);
    if (bad(e))
      return false;
    gamma[i] = -c(i) / e;
    y[i] = divided(combine(d[i], -a(i), y[i - 1]), e);
  }
  // The last row has no element to the right, so c(n - 1) is never read, just as a(0) is not.
  const double e = a(n - 1) * gamma[n - 2] + b(n - 1);
  if (bad(e))
    return false;
  x[n - 1] = divided(combine(d[n - 1], -a(n - 1), y[n - 2]), e);
  // Has to run from the end, since each value needs its right neighbour.
  for (int i = n - 2; i >= 0; --i)
    x[i] = combine(y[i], gamma[i], x[i + 1]);
  return true;
}

// The block of A without row and column `gone`.
QVGeMatrix without(const QVGeMatrix& A, int gone) {
  const int n = A.dim();
  QVGeMatrix rest(n - 1);
  for (int r = 0, rr = 0; r < n; ++r) {
    if (r == gone)
      continue;
    for (int c = 0, cc = 0; c < n; ++c) {
      if (c == gone)
        continue;
      // The first argument of at is the column, the second the row.
      rest.at(cc, rr) = A.at(c, r);
      ++cc;
    }
    ++rr;
  }
  return rest;
}

}  // namespace

void QVGeLinearEqSysSolver::solveSequentalRelaxation(const QVGeMatrix& A, const QVGeVector& b, double omega,
                                                     double eps, QVGeVector& x) {
  const int n = A.dim();
  if (b.size() != static_cast<unsigned>(n))
    return;
  QVGeMatrix M(n);
  std::vector<double> g(static_cast<size_t>(n));
  for (int r = 0; r < n; ++r) {
    // Each row is divided by its diagonal element, which therefore must not be zero.
    const double diagonal = A.at(r, r);
    for (int c = 0; c < n; ++c)
      M.at(c, r) = c == r ? 0.0 : -A.at(c, r) / diagonal;
    g[r] = b[static_cast<unsigned>(r)] / diagonal;
  }
  // b doubles as the starting guess. It was copied into g beforehand, so x and b may be the same
  // vector.
  if (&x != &b)
    x = b;
  std::vector<double> old(static_cast<size_t>(n));
  for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
    // A sweep reads only the values of the sweep before, so the order of the rows does not affect
    // the result.
    for (int r = 0; r < n; ++r)
      old[r] = x[static_cast<unsigned>(r)];
    double diff = 0.0;
    for (int r = 0; r < n; ++r) {
      double t = g[r];
      for (int c = 0; c < n; ++c)
        t += M.at(c, r) * old[c];
      // omega weighs the new value against the old one: with t = 4, old 2 and omega 0.5 the next
      // value is 3.
      const double next = omega * t + (1.0 - omega) * old[r];
      x[static_cast<unsigned>(r)] = next;
      diff = std::max(diff, std::fabs(old[r] - next));
    }
    // The test is on the largest change in a sweep, not on the residual. After the last permitted
    // sweep x holds the latest values, with no sign that eps was missed.
    if (diff <= eps)
      break;
  }
}

bool QVGeLinearEqSysSolver::solveThomas(QVGeTriDiagonalMatrix& T, QVGePoint3dArray& d, QVGePoint3dArray& x) {
  const int n = T.rows();
  if (n <= 0)
    return true;
  if (d.size() < static_cast<unsigned>(n) || x.size() < static_cast<unsigned>(n) || !T.coefficients())
    return false;
  const double* k = T.coefficients();
  // The coefficients lie row after row, so element i of the main diagonal is at 3 * i with its
  // neighbours on either side. Index -1 is never formed, because thomas does not ask for a(0).
  return thomas(
      n, [k](int i) { return k[3 * i - 1]; }, [k](int i) { return k[3 * i]; },
      [k](int i) { return k[3 * i + 1]; }, d.data(), x.data(), true);
}

void QVGeLinearEqSysSolver::solveThomas(const QVGeMatrix& A, const QVGePoint3dArray& d, QVGePoint3dArray& x) {
  const unsigned n = static_cast<unsigned>(A.dim());
  if (d.size() < n || x.size() < n)
    return;
  // cornerSimplify alters the matrix and the right side, so both are copied and the caller's stay
  // intact.
  QVGeMatrix block(A);
  std::vector<QVGePoint3d> rhs(d.begin(), d.begin() + n);
  QVGePoint3d* dp = rhs.data();
  QVGePoint3d* xp = x.data();
  // Each success removes one row and column, so the loop ends at the latest with an empty block,
  // which thomas accepts.
  while (cornerSimplify(block, dp, xp)) {
  }
  const QVGeMatrix& m = block;
  // Only three diagonals are read, so what remains must be tridiagonal.
  thomas(
      m.dim(), [&m](int i) { return m.at(i - 1, i); }, [&m](int i) { return m.at(i, i); },
      [&m](int i) { return m.at(i + 1, i); }, dp, xp, false);
}

bool QVGeLinearEqSysSolver::cornerSimplify(QVGeMatrix& A, QVGePoint3d*& d, QVGePoint3d*& x) {
  const int n = A.dim();
  if (n == 0)
    return false;
  auto rowIsolated = [&A, n](int r) {
    for (int c = 0; c < n; ++c)
      if (c != r && A.at(c, r) != 0.0)
        return false;
    return true;
  };
  // A first row with nothing but its diagonal gives x[0] directly. With rows (2, 0) and (1, 4) and
  // right side 6, 11, x[0] is 3, the second right side drops to 8, and the system left is 4 * x =
  // 8.
  if ((n == 1 || rowIsolated(0)) && A.at(0, 0) != 0.0) {
    const QVGePoint3d solved = divided(d[0], A.at(0, 0));
    x[0] = solved;
    for (int r = 1; r < n; ++r)
      d[r] = combine(d[r], -A.at(0, r), solved);
    // Both pointers move on so that index 0 again matches the first row of the smaller block.
    // Removing the last row below needs no such step.
    ++d;
    ++x;
    A = without(A, 0);
    return true;
  }
  const int last = n - 1;
  if (rowIsolated(last) && A.at(last, last) != 0.0) {
    const QVGePoint3d solved = divided(d[last], A.at(last, last));
    x[last] = solved;
    for (int r = 0; r < last; ++r)
      d[r] = combine(d[r], -A.at(last, r), solved);
    A = without(A, last);
    return true;
  }
  return false;
}
