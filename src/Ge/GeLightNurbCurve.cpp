/*
 * Keeps a curve's knots, control points and weights and evaluates its point and derivatives at one
 * parameter. The member evaluate passes the kept arrays to the static one, which finds the knot
 * span, fills a table of basis values, blends the control points row by row and, for a weighted
 * curve, divides the weights out again. The degree is worked out from the array lengths, so the
 * three arrays have to change together.
 */
#include <QV/Ge/GeLightNurbCurve.h>

#include <QV/Ge/GeLightNurbsUtils.h>
#include <QV/Ge/GeMatrixView.h>
#include <QV/Ge/GeMessages.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Point and three derivatives of a cubic fit here without touching the heap.
constexpr int kStackBasis = 16;

}  // namespace

void QVGeLightNurbCurve::borrowFrom(QVGeKnotVector knots, QVGePoint3dArray points, QVGeDoubleArray weights) {
  initBorrowFrom(std::move(knots), std::move(points), std::move(weights));
}

void QVGeLightNurbCurve::initBorrowFrom(QVGeKnotVector knots, QVGePoint3dArray points, QVGeDoubleArray weights) {
  m_knots = std::move(knots);
  m_points = std::move(points);
  m_weights = std::move(weights);
}

void QVGeLightNurbCurve::borrowFrom(const QVGeLightNurbCurve&) {}

void QVGeLightNurbCurve::borrowFrom(const QVGeNurbCurve2d&) {}

void QVGeLightNurbCurve::borrowFrom(const QVGeNurbCurve3d&) {}

// A curve of degree p with n points has n + p + 1 knots, so 8 knots and 4 points give 3. Empty
// arrays give -1.
int QVGeLightNurbCurve::degree() const {
  return m_knots.length() - static_cast<int>(m_points.size()) - 1;
}

void QVGeLightNurbCurve::clear() {
  m_knots.setLogicalLength(0);
  m_points.clear();
  m_weights.clear();
}

void QVGeLightNurbCurve::evaluate(double u, QVGeArrayView<QVGeVector3d> out, double tol) const {
  evaluate(m_knots, m_points, m_weights, u, out, tol);
}

void QVGeLightNurbCurve::evaluate(const QVGeKnotVector& knots, const QVGePoint3dArray& points,
                                  const QVGeDoubleArray& weights, double u, QVGeArrayView<QVGeVector3d> out,
                                  double tol) {
  // The size of out sets the work: entry 0 gets the point, entry k the k-th derivative. An empty
  // view returns before the arrays are checked.
  const int m = out.size();
  if (m <= 0)
    return;
  const int p = knots.length() - static_cast<int>(points.size()) - 1;
  if (p < 0 || (!weights.isEmpty() && weights.size() != points.size()))
    throw std::out_of_range(QVGeMessages::kOutOfRange);
  const int span = QVGeLightNurbsUtils::findSpan(u, p, knots, tol, false);

  const size_t cells = static_cast<size_t>(m) * (static_cast<size_t>(p) + 1);
  double stackBasis[kStackBasis];
  std::vector<double> heapBasis;
  double* basis = stackBasis;
  if (cells > static_cast<size_t>(kStackBasis)) {
    heapBasis.resize(cells);
    basis = heapBasis.data();
  }
  const QVGeMatrixView<double> matrix(basis, m, p + 1);
  QVGeLightNurbsUtils::calcBasisFuncsDeBoor(u, p, m - 1, span, knots, matrix);

  // Stays empty for a curve without weights, whose blended sums are already the final derivatives.
  QVGeDoubleArray w;
  if (!weights.isEmpty())
    w.resize(static_cast<unsigned>(m), 0.0);
  for (int k = 0; k < m; ++k) {
    double weight = 0.0;
    QVGeLightNurbsUtils::blendControlPointsCurve(span, p, points, weights,
                                                 QVGeArrayView<double>(matrix.row(k), p + 1), out[k], weight);
    if (!w.isEmpty())
      w[static_cast<unsigned>(k)] = weight;
  }
  if (!w.isEmpty())
    QVGeLightNurbsUtils::projectHomogeneousDerivativesCurve(out, w);
}
