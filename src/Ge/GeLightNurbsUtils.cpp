/*
 * Implements the knot and control point algorithms behind curve evaluation, knot insertion,
 * cutting, clamping and the removal of surplus knots. Evaluation runs from findSpan through the
 * basis table and the blend to the projection. Editing rests on findSpanMult and
 * insertMultipleKnotsCurve3d: cutting inserts knots at both limits and copies out what lies
 * between, and clamping is a cut to the curve's own range. There is no state between calls; the
 * editing functions change the caller's arrays in place and check first that knot, point and
 * weight counts fit together.
 */
#include <QV/Ge/GeLightNurbsUtils.h>

#include "GePeriodUtils.h"

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeMessages.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void outOfRange() { throw std::out_of_range(QVGeMessages::kOutOfRange); }

// NaN sorts after every number, so that sorting knots read from a file keeps
// a strict weak order.
bool knotLess(double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

// The two sorted runs as one array, sorted again in case a run was not.
QVGeDoubleArray mergeKnots(const QVGeDoubleArray& a, const std::vector<double>& b) {
  // The sort after the merge costs little on ordered input and restores the order if the caller's
  // knots were not ascending.
  std::vector<double> all(a.size() + b.size());
  std::merge(a.begin(), a.end(), b.begin(), b.end(), all.begin(), knotLess);
  std::sort(all.begin(), all.end(), knotLess);
  QVGeDoubleArray out;
  out.reserve(static_cast<unsigned>(all.size()));
  for (double v : all)
    out.push_back(v);
  return out;
}

// The counts of a definition fit: n + p + 2 knots for n + 1 points, and no
// weights or one per point.
bool fits(int p, unsigned knots, const QVGePoint3dArray& P, const QVGeDoubleArray& W) {
  // The sum is formed in 64 bits so that it cannot wrap. A cubic with 5 points needs 9 knots.
  return p >= 0 && !P.isEmpty() && static_cast<unsigned long long>(knots) == P.size() + static_cast<unsigned long long>(p) + 1 &&
         (W.isEmpty() || W.size() == P.size());
}

// Mixes two points in weighted form; w must be the blended weight a * wa + b * wb. With a = b =
// 0.5, wa = 1 and wb = 3, w is 2 and the result is a quarter of pa plus three quarters of pb.
QVGePoint3d blend(double a, double wa, const QVGePoint3d& pa, double b, double wb, const QVGePoint3d& pb, double w) {
  return QVGePoint3d((a * wa * pa.x + b * wb * pb.x) / w, (a * wa * pa.y + b * wb * pb.y) / w,
                     (a * wa * pa.z + b * wb * pb.z) / w);
}

// Removes the first or the last knot together with its control point and
// weight.
void dropFront(QVGeKnotVector& U, QVGePoint3dArray& P, QVGeDoubleArray& W) {
  // The knot vector is rebuilt from an edited copy of its values, with its tolerance carried over.
  // One knot, one point and one weight go together, which keeps the degree unchanged.
  QVGeDoubleArray knots(U.values());
  knots.erase(knots.begin());
  U = QVGeKnotVector(knots, U.tolerance());
  P.erase(P.begin());
  if (!W.isEmpty())
    W.erase(W.begin());
}

void dropBack(QVGeKnotVector& U, QVGePoint3dArray& P, QVGeDoubleArray& W) {
  U.setLogicalLength(U.length() - 1);
  P.pop_back();
  if (!W.isEmpty())
    W.pop_back();
}

// How close two control points must be for a surplus knot between them to go.
double removalTolerance(const QVGeKnotVector& U, QVGe::GeKnotParameterization knotParam) {
  // The point tolerance is the lower bound in each case. For square root chord parameters a knot
  // tolerance of 0.0001 becomes a distance of 0.01.
  const double floor = QVGeContext::gTol.equalPoint();
  double t = floor;
  if (knotParam == QVGe::kChordParam)
    t = U.tolerance();
  else if (knotParam == QVGe::kSqrtChordParam)
    t = std::sqrt(std::fabs(U.tolerance()));
  return std::max(t, floor);
}

}  // namespace

// Returns the index of the knot that starts the span holding u. Only the interior knots are
// searched, so the result stays between p and the last control point's index even when u is at or
// beyond an end. With p = 2 and knots 0 0 0 1 2 2 2, u = 0.5 gives 2, while u = 1 and u = 2 both
// give 3.
int QVGeLightNurbsUtils::findSpan(double u, int p, const QVGeKnotVector& U, double tol, bool canonical) {
  if (canonical) {
    // The period runs from U[p] to U[length - p - 1]; both limits fall back to 0 when those
    // indices do not exist.
    const bool ends = p >= 0 && U.length() - p - 1 >= 0 && p < U.length();
    u = QVGePeriodUtils::getCanonical(u, ends ? U[p] : 0.0, ends ? U[U.length() - p - 1] : 0.0);
  }
  // With no interior knot, as in a single Bezier span, p is the only possible answer.
  const int first = p + 1;
  const int last = U.length() - p - 2;
  if (p < 0 || last < first)
    return p;
  // Adding tol makes a parameter just below a knot count as lying on it, so it falls into the span
  // that starts there.
  const double limit = u + tol;
  // The first interior knot above the limit, by bisection over [low, high).
  int low = first;
  int high = last + 1;
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (U[mid] <= limit)
      low = mid + 1;
    else
      high = mid;
  }
  return p + (low - first);
}

// Index of the last value not above x, or -1 if there is none; the values must ascend. For 0 1 1 2
// and x = 1 the result is 2, the later of the equal entries.
int QVGeLightNurbsUtils::binarySearchLastLe(const QVGeDoubleArray& values, double x) {
  int low = 0;
  int high = static_cast<int>(values.size());
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (values[static_cast<unsigned>(mid)] <= x)
      low = mid + 1;
    else
      high = mid;
  }
  return low - 1;
}

// Fills row k with the k-th derivatives of the p + 1 basis functions that act on the span, column
// j belonging to control point span - p + j. It starts from the single function of degree 0 and
// raises the degree by one in each pass, in place. For p = 1, knots 0 0 1 1, span 1 and u = 0.25,
// row 0 becomes 0.75 0.25 and row 1 becomes -1 1.
void QVGeLightNurbsUtils::calcBasisFuncsDeBoor(double u, int p, int n, int span, const QVGeKnotVector& U,
                                               QVGeMatrixView<double> out) {
  if (p < 0 || n < 0 || out.rows() < n + 1 || out.cols() < p + 1 || !out.data())
    outOfRange();
  // The loops read knots span - p + 1 to span + p, and none at all for degree 0.
  if (p > 0 && (span - p + 1 < 0 || static_cast<long long>(span) + p >= U.length()))
    outOfRange();
  std::fill(out.data(), out.data() + static_cast<size_t>(out.rows()) * out.cols(), 0.0);
  out(0, p) = 1.0;
  for (int i = 0; i < p; ++i) {
    for (int j = p - i; j <= p; ++j) {
      const double L = U[span - p + j];
      const double R = U[span - p + 1 + i + j];
      // With ascending knots, the interval from L to R contains the whole span, so a span of
      // non-zero width keeps this divisor above zero.
      const double f = 1.0 / (R - L);
      const double a = (u - L) * f;
      // Higher rows first: each reads the row below as it was before this step.
      for (int k = n; k >= 1; --k) {
        const double e = out(k - 1, j);
        out(k, j - 1) += (1.0 - a) * out(k, j) - f * e;
        out(k, j) = a * out(k, j) + f * e;
      }
      out(0, j - 1) += (1.0 - a) * out(0, j);
      out(0, j) = a * out(0, j);
    }
  }
  // Until here row k holds the derivative divided by k!, since the steps above leave out the
  // factor k of the product rule. Row 3 is therefore multiplied by 6. Rows above p stay zero.
  double factorial = 1.0;
  for (int k = 2; k <= n; ++k) {
    factorial *= k;
    for (int j = 0; j <= p; ++j)
      out(k, j) *= factorial;
  }
}

// Sums the p + 1 control points acting on the span, each times its basis value. With weights the
// sum is in weighted form and weight receives the matching sum of weights, to be divided out by
// projectHomogeneousDerivativesCurve. Without weights, weight stays 0 and must not be used as a
// divisor.
void QVGeLightNurbsUtils::blendControlPointsCurve(int span, int p, const QVGePoint3dArray& P,
                                                  const QVGeDoubleArray& W, const QVGeArrayView<double>& basis,
                                                  QVGeVector3d& result, double& weight) {
  const int s = span - p;
  if (p < 0 || s < 0 || static_cast<long long>(s) + p >= P.size() || basis.size() < p + 1 ||
      (!W.isEmpty() && static_cast<long long>(s) + p >= W.size()))
    outOfRange();
  result.set(0.0, 0.0, 0.0);
  weight = 0.0;
  for (int j = 0; j <= p; ++j) {
    const QVGePoint3d& point = P[static_cast<unsigned>(s + j)];
    if (!W.isEmpty()) {
      const double b = W[static_cast<unsigned>(s + j)] * basis[j];
      result += point.asVector() * b;
      weight += b;
    } else {
      result += point.asVector() * basis[j];
    }
  }
}

void QVGeLightNurbsUtils::blendControlPointsSurface(int, int, int, int, const QVGePoint3dArray&,
                                                    const QVGeDoubleArray&, const QVGeArrayView<double>&,
                                                    const QVGeArrayView<double>&, QVGeVector3d&, double&) {
  throw std::logic_error(QVGeMessages::kBlendSurfaceNotImplemented);
}

// Turns derivatives of the weighted curve into those of the real curve, in place. Solving the
// product rule for the highest term gives, for k = 1, (derivs[1] - weights[1] * point) / w0.
void QVGeLightNurbsUtils::projectHomogeneousDerivativesCurve(QVGeArrayView<QVGeVector3d> derivs,
                                                             const QVGeDoubleArray& weights) {
  const int m = derivs.size();
  if (weights.size() < static_cast<unsigned>(m))
    outOfRange();
  if (m == 0)
    return;
  // A denominator near zero is replaced by a tiny one of the same sign, which avoids a division by
  // zero.
  double w0 = weights[0];
  if (std::fabs(w0) < 1e-20)
    w0 = w0 < 0.0 ? -1e-20 : 1e-20;
  // The order must ascend: entry k uses the entries below it after they have been projected.
  for (int k = 0; k < m; ++k) {
    QVGeVector3d c = derivs[k];
    for (int i = 1; i <= k; ++i)
      c -= derivs[k - i] * (getBinomialCoefficient(k, i) * weights[static_cast<unsigned>(i)]);
    derivs[k] = c / w0;
  }
}

double QVGeLightNurbsUtils::getBinomialCoefficient(int n, int k) {
  static const double kPascal[7][7] = {
      {1, 0, 0, 0, 0, 0, 0},  {1, 1, 0, 0, 0, 0, 0},   {1, 2, 1, 0, 0, 0, 0},   {1, 3, 3, 1, 0, 0, 0},
      {1, 4, 6, 4, 1, 0, 0},  {1, 5, 10, 10, 5, 1, 0}, {1, 6, 15, 20, 15, 6, 1},
  };
  QV_ASSERT(k >= 0 && k <= n);
  QV_ASSERT(n <= 100);
  if (n < 7) {
    if (n < 0 || k < 0 || k > n)
      return 0.0;
    return kPascal[n][k];
  }
  if (k < 1)
    return 1.0;
  if (k > n)
    return 0.0;
  // Multiplying first keeps the divisions whole, because a product of k consecutive integers is
  // divisible by k!. For n = 7 and k = 2 this is 42 / 2 / 1 = 21.
  double value = 1.0;
  for (int i = 0; i < k; ++i)
    value *= n - i;
  for (int i = k; i >= 1; --i)
    value /= i;
  return value;
}

// Gives the span of u and how many knots lie within tol of it, 0 when u falls between knots.
void QVGeLightNurbsUtils::findSpanMult(double u, int p, const QVGeKnotVector& U, int& span, int& mult, double tol) {
  mult = 0;
  span = findSpan(u, p, U, tol, false);
  const int count = U.length();
  if (span < 0 || span + 1 >= count)
    outOfRange();
  // At the end of the range findSpan stays on the last span, so the equal knots lie after it and
  // are counted forwards. Elsewhere they end at the span itself and are counted backwards. With p
  // = 2 and knots 0 0 0 1 2 2 2, u = 2 counts 3 and u = 1 counts 1.
  if (U[span + 1] <= u + tol) {
    for (int j = span + 1; j < count && std::fabs(U[j] - u) <= tol; ++j)
      ++mult;
  } else {
    for (int j = span; j >= 0 && std::fabs(U[j] - u) <= tol; --j)
      ++mult;
  }
}

// Clamped here means that the first p + 1 knots agree. Neighbours are compared, so small
// differences may add up along the run. The negated test makes a NaN knot fail.
bool QVGeLightNurbsUtils::isKnotsLeftClamped(const QVGeKnotVector& U, int p, double tol) {
  if (p <= 0)
    return true;
  if (U.length() < p + 1)
    return false;
  for (int i = 0; i < p; ++i)
    if (!(std::fabs(U[i] - U[i + 1]) <= tol))
      return false;
  return true;
}

bool QVGeLightNurbsUtils::isKnotsRightClamped(const QVGeKnotVector& U, int p, double tol) {
  if (p <= 0)
    return true;
  const int count = U.length();
  if (count < p + 1)
    return false;
  // Compares the p neighbouring pairs among the last p + 1 knots.
  for (int i = count - p - 1; i < count - 1; ++i)
    if (!(std::fabs(U[i] - U[i + 1]) <= tol))
      return false;
  return true;
}

bool QVGeLightNurbsUtils::isKnotsClamped(const QVGeKnotVector& U, int p, double tol) {
  return isKnotsLeftClamped(U, p, tol) && isKnotsRightClamped(U, p, tol);
}

// Inserts each X[k] up to mults[k] times without changing the curve's shape. Values outside the
// range are skipped, and requests are cut to what the degree allows. It returns false only for
// counts that do not fit; having nothing to insert is a success that leaves the arrays as they
// were.
bool QVGeLightNurbsUtils::insertMultipleKnotsCurve3d(int p, QVGeDoubleArray& U, QVGePoint3dArray& P,
                                                     QVGeDoubleArray& W, const QVGeDoubleArray& X,
                                                     const QVGeIntArray& mults, double tol) {
  if (X.size() != mults.size() || !fits(p, U.size(), P, W))
    return false;
  const int n = static_cast<int>(P.size()) - 1;
  const double a = U[static_cast<unsigned>(p)];
  const double b = U[static_cast<unsigned>(n + 1)];
  const QVGeKnotVector K(U, 1e-9);

  std::vector<double> R;
  for (unsigned k = 0; k < X.size(); ++k) {
    const double x = X[k];
    // The negated form skips NaN as well.
    if (!(a <= x && x <= b))
      continue;
    int span = 0;
    int present = 0;
    findSpanMult(x, p, K, span, present, tol);
    // A value given twice must not grow beyond the allowed multiplicity.
    for (double y : R)
      if (std::fabs(y - x) <= tol)
        ++present;
    if (present > p)
      continue;
    // An end knot may occur p + 1 times, an interior one p times. For a cubic with one interior
    // knot present, a request for 5 adds min(5, 3 - 1) = 2.
    const int allowed = (std::fabs(x - a) <= tol || std::fabs(x - b) <= tol) ? p + 1 : p;
    const int copies = std::min(mults[k], allowed - present);
    for (int c = 0; c < copies; ++c)
      R.push_back(x);
  }
  if (R.empty())
    return true;
  std::sort(R.begin(), R.end());
  const int r = static_cast<int>(R.size());
  const QVGeDoubleArray Ubar = mergeKnots(U, R);
  // The spans of the smallest and largest new knot bound the part that changes. Points up to sa -
  // p keep their place, and those from sb on move up by r.
  const int sa = findSpan(R.front(), p, K, tol, false);
  const int sb = findSpan(R.back(), p, K, tol, false);

  // A non-rational curve is refined with unit weights.
  const QVGeDoubleArray Wl = W.isEmpty() ? QVGeDoubleArray(P.size(), 1.0) : W;
  const unsigned newCount = U.size() + static_cast<unsigned>(r) - static_cast<unsigned>(p) - 1;
  QVGePoint3dArray Q(newCount, QVGePoint3d());
  QVGeDoubleArray Wq(newCount, 0.0);
  for (int j = 0; j <= sa - p; ++j) {
    Q.at(static_cast<unsigned>(j)) = P.at(static_cast<unsigned>(j));
    Wq.at(static_cast<unsigned>(j)) = Wl.at(static_cast<unsigned>(j));
  }
  for (int j = sb; j <= n; ++j) {
    Q.at(static_cast<unsigned>(j + r)) = P.at(static_cast<unsigned>(j));
    Wq.at(static_cast<unsigned>(j + r)) = Wl.at(static_cast<unsigned>(j));
  }
  auto at = [](auto& array, int i) -> auto& {
    if (i < 0)
      outOfRange();
    return array.at(static_cast<unsigned>(i));
  };
  // Works from the back so that the new points fill their places from the right. i walks the old
  // knots and k the merged ones.
  int i = sb + p;
  int k = sb + p + r;
  for (int j = r - 1; j >= 0; --j) {
    // The condition i > p keeps the index i - p - 1 of the old point from going negative.
    while (i > p && at(U, i) >= R[j]) {
      at(Q, k - p - 1) = at(P, i - p - 1);
      at(Wq, k - p - 1) = at(Wl, i - p - 1);
      --i;
      --k;
    }
    // Saves the point one place lower before the loop below overwrites its old place.
    at(Q, k - p - 1) = at(Q, k - p);
    at(Wq, k - p - 1) = at(Wq, k - p);
    for (int l = 1; l <= p; ++l) {
      const int ind = k - p + l;
      double alfa = at(Ubar, k + l) - R[j];
      // The new knot coincides with the merged one here, so the right-hand point is taken over
      // without a blend.
      if (std::fabs(alfa) < tol) {
        at(Q, ind - 1) = at(Q, ind);
        at(Wq, ind - 1) = at(Wq, ind);
      } else {
        alfa = alfa / (at(Ubar, k + l) - at(U, i - p + l));
        const double w = alfa * at(Wq, ind - 1) + (1.0 - alfa) * at(Wq, ind);
        at(Q, ind - 1) = blend(alfa, at(Wq, ind - 1), at(Q, ind - 1), 1.0 - alfa, at(Wq, ind), at(Q, ind), w);
        at(Wq, ind - 1) = w;
      }
    }
    --k;
  }
  // The arguments are written only now, since the loop above still reads the old knots and points.
  // A curve that came without weights leaves without them.
  U = Ubar;
  P = Q;
  if (W.isEmpty())
    W.clear();
  else
    W = Wq;
  return true;
}

// Reduces the curve to the piece from u1 to u2 with p + 1 equal knots at each end. For p = 2,
// knots 0 0 0 1 1 1 and limits 0.25 and 0.5, the refined knots are 0 0 0 0.25 0.25 0.5 0.5 1 1 1.
// Then s1 is 4 and r is 4, so points 2 to 4 remain with knots 0.25 and 0.5 three times each.
bool QVGeLightNurbsUtils::cutNurbCurve3d(int p, QVGeKnotVector& U, QVGePoint3dArray& P, QVGeDoubleArray& W,
                                         double u1, double u2, bool) {
  const double tol = U.tolerance();
  if (!fits(p, static_cast<unsigned>(U.length()), P, W))
    return false;
  if (std::fabs(u1 - u2) < tol)
    return false;
  const int n = static_cast<int>(P.size()) - 1;
  const double s = U[p];
  const double e = U[n + 1];
  // The full range needs no work only if the outermost knots equal the range limits exactly.
  // Otherwise the curve is rebuilt, which is what clampCurve3d relies on.
  if (std::fabs(u1 - s) <= tol && std::fabs(u2 - e) <= tol && U[0] == s && U.endParam() == e)
    return true;
  // Written so that NaN fails too.
  if (!(u1 <= u2) || !(u1 >= s - tol) || !(u2 <= e + tol))
    return false;

  // The refinement runs on copies, so a failure further down leaves the caller's curve as it was.
  QVGeDoubleArray K(U.values());
  QVGePoint3dArray Q(P);
  QVGeDoubleArray Wq(W);
  QVGeDoubleArray X;
  X.push_back(u1);
  X.push_back(u2);
  QVGeIntArray mults;
  mults.push_back(p);
  mults.push_back(p);
  if (!insertMultipleKnotsCurve3d(p, K, Q, Wq, X, mults, tol))
    return false;

  const QVGeKnotVector refined(K, 1e-9);
  const int s1 = findSpan(u1, p, refined, tol, false);
  const int s2 = findSpan(u2, p, refined, tol, false);
  // Steps back over the knots at u2 to the last one below it, which is also the index of the last
  // control point of the piece.
  int r = s2;
  while (r >= 0 && K[static_cast<unsigned>(r)] >= u2 - tol)
    --r;
  const int firstPoint = s1 - p;
  if (firstPoint < 0 || r < firstPoint || static_cast<unsigned>(r) >= Q.size())
    return false;

  QVGePoint3dArray piece;
  QVGeDoubleArray pieceWeights;
  for (int j = firstPoint; j <= r; ++j) {
    piece.push_back(Q[static_cast<unsigned>(j)]);
    if (!Wq.isEmpty())
      pieceWeights.push_back(Wq[static_cast<unsigned>(j)]);
  }
  // The p + 1 copies at each end replace the inserted knots, and the knots strictly between are
  // kept. That gives p + 1 more knots than points, as fits demands.
  QVGeDoubleArray knots;
  for (int j = 0; j <= p; ++j)
    knots.push_back(u1);
  for (int j = s1 + 1; j <= r; ++j)
    knots.push_back(K[static_cast<unsigned>(j)]);
  for (int j = 0; j <= p; ++j)
    knots.push_back(u2);

  U = QVGeKnotVector(knots, tol);
  P = piece;
  W = pieceWeights;
  return true;
}

// Cuts the curve to its own range, from U[p] to the knot whose index is the point count. Knots
// outside that range disappear, and a range narrower than the tolerance gives false.
bool QVGeLightNurbsUtils::clampCurve3d(int p, QVGeKnotVector& U, QVGePoint3dArray& P, QVGeDoubleArray& W) {
  if (!fits(p, static_cast<unsigned>(U.length()), P, W))
    return false;
  return cutNurbCurve3d(p, U, P, W, U[p], U[static_cast<int>(P.size())], false);
}

// Cuts runs of more than p + 1 knots at the two ends, then passes the interior to
// fixOrderMultKnots. Arrays whose counts do not fit are left alone.
void QVGeLightNurbsUtils::fixOverMultipleKnots(int p, QVGeKnotVector& U, QVGePoint3dArray& P, QVGeDoubleArray& W,
                                               bool, QVGe::GeKnotParameterization knotParam) {
  if (!fits(p, static_cast<unsigned>(U.length()), P, W))
    return;
  const double tol = U.tolerance();
  const int order = p + 1;
  if (U.length() == 2 * order && static_cast<int>(P.size()) == order) {
    if (isKnotsClamped(U, p, tol)) {
      const double c = std::fabs(U[p + 1] - U[p]);
      if (!(c <= tol))
        return;
      // A single span narrower than the tolerance would have its two ends taken for one knot. Half
      // its width as the tolerance keeps them apart.
      U.setTolerance(c * 0.5);
      return;
    }
  }
  // Removal stops at the smallest definition, a Bezier curve.
  auto canDrop = [&]() { return U.length() > 2 * order && static_cast<int>(P.size()) > order; };

  const double start = U[p];
  int span = 0;
  int m = 0;
  findSpanMult(start, p, U, span, m, tol);
  // If knots lie before the run at the start, they are counted too, so that everything up to the
  // end of the run is considered. With p = 2 and knots 0 0 0 0 1 1 1, count is 4 and one knot goes
  // from the front.
  const int count = (m > p && span >= m) ? span + 1 : m;
  if (count > order) {
    for (int k = 0; k < count - order && canDrop(); ++k)
      dropFront(U, P, W);
    // The remaining end knots agreed only within the tolerance; now they are made exactly equal.
    for (int j = 0; j < order; ++j)
      U[j] = start;
  }

  const int L = U.length();
  const int endIndex = L - p - 1;
  const double end = U[endIndex];
  m = U.multiplicityAt(endIndex);
  // Looks from the back for the last knot that still matches the end value. Knots behind it are
  // added to the number to drop.
  int j = endIndex;
  for (int k = L - 1; k > endIndex; --k) {
    if (std::fabs(U[k] - end) <= tol) {
      j = k;
      break;
    }
  }
  if (m > p && j < L - 1)
    m += L - 1 - j;
  if (m > order) {
    for (int k = 0; k < m - order && canDrop(); ++k)
      dropBack(U, P, W);
    const int now = U.length();
    for (int k = now - order; k < now; ++k)
      U[k] = end;
  }
  fixOrderMultKnots(p, U, P, W, false, knotParam);
}

// Removes interior knots beyond multiplicity p where the points on both sides coincide. At
// multiplicity p + 1 the curve may jump from P[i - 1] to P[i], so differing points or weights mean
// a real gap, and the knot stays. With p = 2, knots 0 0 0 1 1 1 2 2 2 and P[2] equal to P[3], one
// knot 1 and P[2] are removed.
void QVGeLightNurbsUtils::fixOrderMultKnots(int p, QVGeKnotVector& U, QVGePoint3dArray& P, QVGeDoubleArray& W,
                                            bool, QVGe::GeKnotParameterization knotParam) {
  if (!fits(p, static_cast<unsigned>(U.length()), P, W))
    return;
  const double t = removalTolerance(U, knotParam);
  const QVGeTol pointTol(t, t);
  // Starts behind the p + 1 knots of the start and stops before the end knot, whose index is the
  // point count.
  int i = p + 1;
  while (i < static_cast<int>(P.size())) {
    int m = U.multiplicityAt(i);
    if (m > p) {
      for (; m > p && i < static_cast<int>(P.size()); --m) {
        const unsigned before = static_cast<unsigned>(i - 1);
        const unsigned after = static_cast<unsigned>(i);
        if (!P[before].isEqualTo(P[after], pointTol))
          break;
        if (!W.isEmpty() && !(std::fabs(W[before] - W[after]) <= t))
          break;
        QVGeDoubleArray knots(U.values());
        knots.erase(knots.begin() + i);
        U = QVGeKnotVector(knots, U.tolerance());
        P.erase(P.begin() + before);
        if (!W.isEmpty())
          W.erase(W.begin() + before);
      }
      // A run kept above p is stepped over whole.
      i += std::max(m > p ? m : p, 1);
    } else {
      i += std::max(m, 1);
    }
  }
}
