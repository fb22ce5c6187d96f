/*
 * Stores a NURBS curve in 3D as knots, control points and weights, as fit points with optional end
 * tangents, or as both. Fit data is the lazy source: while there are no control points,
 * updateNurbsData interpolates a cubic through the fit points, and relaxes it within the fit
 * tolerance, when a query first needs the curve. Setters of fit data therefore purge the control
 * points, while edits of the curve itself drop the fit data. New definitions go through store,
 * which checks, normalises and clamps them. Closing either joins the ends or solves a periodic
 * system over the fit points.
 */
#include "GeNurbCurve3dImpl.h"

#include "GeErrors.h"

#include <QV/Ge/GeLightNurbCurve.h>
#include <QV/Ge/GeLightNurbsUtils.h>
#include <QV/Ge/GeLinearEqSysSolver.h>
#include <QV/Ge/GeMatrix.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeMessages.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GeNurbsUtils.h>
#include <QV/Ge/GeTriDiagonalMatrix.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Thrown for a bad control point or knot index; weightAt and knotChecked throw out_of_range
// instead, so callers that catch by type see two kinds of error.
[[noreturn]] void invalidIndex() { throw std::runtime_error(QVGeMessages::kInvalidIndex); }
[[noreturn]] void outOfRange() { throw std::out_of_range(QVGeMessages::kOutOfRange); }

// The parameter step between two consecutive fit points. Values without a
// rule of their own count as chord lengths.
double paramStep(const QVGePoint3d& a, const QVGePoint3d& b, QVGe::GeKnotParameterization knotParam) {
  // For two points 9 apart the step is 3 with kSqrtChordParam, 1 with kUniformParam and 9
  // otherwise.
  switch (knotParam) {
    case QVGe::kSqrtChordParam:
      return std::sqrt(a.distanceTo(b));
    case QVGe::kUniformParam:
      return 1.0;
    default:
      return a.distanceTo(b);
  }
}

// Knot 3 + k is the parameter of fit point k; three more copies of the first
// and of the last parameter clamp the ends.
void chordKnots(const QVGePoint3dArray& F, QVGe::GeKnotParameterization knotParam, QVGeKnotVector& U) {
  const int n = static_cast<int>(F.size());
  // A cubic through n points with two end conditions has n + 2 control points, hence n + 6 knots.
  // Fit points at x = 0, 3 and 7 with chord lengths give 0 0 0 0 3 7 7 7 7.
  U.setLogicalLength(n + 6);
  double t = 0.0;
  for (int j = 0; j <= 3; ++j)
    U[j] = 0.0;
  for (int k = 1; k < n; ++k) {
    t += paramStep(F[static_cast<unsigned>(k - 1)], F[static_cast<unsigned>(k)], knotParam);
    U[3 + k] = t;
  }
  for (int j = n + 3; j < n + 6; ++j)
    U[j] = t;
}

// An empty array counts as finite. The solvers use this to refuse a result that overflowed or
// divided by zero.
bool allFinite(const QVGePoint3dArray& points) {
  for (const QVGePoint3d& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      return false;
  return true;
}

// Parameters of the mutually closest points of the lines a + s u and b + t v;
// parallel or degenerate lines take s = 0 and the foot of a on the second.
void closestParams(const QVGePoint3d& a, const QVGeVector3d& u, const QVGePoint3d& b, const QVGeVector3d& v,
                   double& s, double& t) {
  const QVGeVector3d w = a - b;
  const double uu = u.dotProduct(u);
  const double uv = u.dotProduct(v);
  const double vv = v.dotProduct(v);
  const double uw = u.dotProduct(w);
  const double vw = v.dotProduct(w);
  const double den = uu * vv - uv * uv;
  // den is uu * vv times the squared sine of the angle between the lines, so the bound is relative
  // and does not depend on the lengths of u and v. The second test catches a zero vector, for
  // which both sides of the first are 0.
  if (den > 1e-20 * uu * vv && den > 0.0) {
    s = (uv * vw - vv * uw) / den;
    t = (uu * vw - uv * uw) / den;
    return;
  }
  s = 0.0;
  // A second line without direction has no foot to compute; t = 0 then stands for its point b and
  // avoids the division by zero.
  t = vv > 0.0 ? vw / vv : 0.0;
}

QVGePoint3d scaled(const QVGePoint3d& p, double f) { return QVGePoint3d(p.x * f, p.y * f, p.z * f); }

QVGePoint3d sum(const QVGePoint3d& p, const QVGePoint3d& q) { return QVGePoint3d(p.x + q.x, p.y + q.y, p.z + q.z); }

// The periodic curve of the knots `r` through the closed fit points F (the
// last the first again): n - 1 rows interpolate the fit points, three rows
// repeat the first three of the n + 2 control points at the end. Solved
// whole, which takes cubic time: for the systems the cyclic solve leaves.
bool solveClosingDense(const QVGeKnotVector& r, const QVGePoint3dArray& F, QVGePoint3dArray& P) {
  const int n = static_cast<int>(F.size());
  QVGeMatrix A(n + 2);
  // The ones of the identity do not survive: each diagonal element is overwritten below, by a
  // basis value in the interpolation rows and by -1 in the closing rows.
  A.MakeI();
  QVGePoint3dArray rhs(static_cast<unsigned>(n + 2), QVGePoint3d());
  for (int k = 0; k <= n - 2; ++k) {
    const double u = r[3 + k];
    // The first index of A is the column and the second the row. At knot 3 + k only the cubic
    // basis functions k, k + 1 and k + 2 differ from zero, so three entries make the row.
    for (int j = 0; j < 3; ++j)
      A.at(k + j, k) = QVGeNurbsUtils::deBoor(r, k + j, 3, u);
    rhs[static_cast<unsigned>(k)] = F[static_cast<unsigned>(k)];
  }
  // Row n - 1 + j says that point j minus point n - 1 + j is zero; its right side keeps the zero
  // it was created with. With n = 4, points 3, 4 and 5 repeat points 0, 1 and 2.
  for (int j = 0; j < 3; ++j) {
    A.at(j, n - 1 + j) = 1.0;
    A.at(n - 1 + j, n - 1 + j) = -1.0;
  }
  if (!A.inverse())
    return false;
  P = QVGePoint3dArray(static_cast<unsigned>(n + 2), QVGePoint3d());
  return A.mult(rhs, P) && allFinite(P);
}

// The same system in linear time. With the last three control points the
// first three again there are m = n - 1 of them, and row k ties the points
// k, k + 1 and k + 2 (taken round): numbered from the second, a tridiagonal
// system with one element in each far corner, solved by two Thomas sweeps
// and the correction those two elements make. False, for the dense solve
// to decide, below three points, for a pivot or correction that vanishes,
// and for a solution that does not meet its rows.
bool solveClosingCyclic(const QVGeKnotVector& r, const QVGePoint3dArray& F, QVGePoint3dArray& P) {
  const int n = static_cast<int>(F.size());
  const int m = n - 1;
  // With fewer than three unknowns the corner elements would fall on the columns of the band
  // itself and the split below would not hold.
  if (m < 3)
    return false;
  const auto at = [](const QVGePoint3dArray& a, int i) { return a[static_cast<unsigned>(i)]; };
  std::vector<double> sub(static_cast<size_t>(m));
  std::vector<double> diag(static_cast<size_t>(m));
  std::vector<double> super(static_cast<size_t>(m));
  for (int k = 0; k < m; ++k) {
    // Unknown i is control point i + 1, so row k has unknown k on its diagonal. In row 0 the sub
    // element belongs to control point 0, which is the last unknown; in row m - 1 the super
    // element belongs to control point m, whose right neighbour wraps round to unknown 0.
    const double u = r[3 + k];
    sub[static_cast<size_t>(k)] = QVGeNurbsUtils::deBoor(r, k, 3, u);
    diag[static_cast<size_t>(k)] = QVGeNurbsUtils::deBoor(r, k + 1, 3, u);
    super[static_cast<size_t>(k)] = QVGeNurbsUtils::deBoor(r, k + 2, 3, u);
  }
  const double topRight = sub.front();
  const double bottomLeft = super.back();
  // The corners are written as a product of a column (gamma, 0, .., bottomLeft) and a row (1, 0,
  // .., topRight / gamma), as in the Sherman-Morrison formula. With gamma = -diag[0] the first
  // pivot becomes twice diag[0] rather than a difference that could cancel.
  const double gamma = -diag.front();
  // Written as a negated comparison so that a NaN fails it too; the tests of den and of the
  // residual below are built the same way.
  if (!(std::fabs(gamma) > 0.0))
    return false;
  QVGeTriDiagonalMatrix T(m);
  for (int i = 0; i < m; ++i) {
    T.b(i) = diag[static_cast<size_t>(i)];
    if (i > 0)
      T.a(i) = sub[static_cast<size_t>(i)];
    if (i < m - 1)
      T.c(i) = super[static_cast<size_t>(i)];
  }
  // The product of column and row also adds gamma to the first and bottomLeft * topRight / gamma
  // to the last diagonal element. Both are taken off here, so that T plus the product is the
  // cyclic matrix again.
  T.b(0) -= gamma;
  T.b(m - 1) -= bottomLeft * topRight / gamma;
  QVGePoint3dArray d(static_cast<unsigned>(m), QVGePoint3d());
  for (int k = 0; k < m; ++k)
    d[static_cast<unsigned>(k)] = at(F, k);
  // The column is a plain number per row, but solveThomas works on points, so it travels in the x
  // coordinate and y and z stay 0.
  QVGePoint3dArray corner(static_cast<unsigned>(m), QVGePoint3d());
  corner[0].x = gamma;
  corner[static_cast<unsigned>(m - 1)].x = bottomLeft;
  QVGePoint3dArray y(static_cast<unsigned>(m), QVGePoint3d());
  QVGePoint3dArray z(static_cast<unsigned>(m), QVGePoint3d());
  if (!QVGeLinearEqSysSolver::solveThomas(T, d, y) || !QVGeLinearEqSysSolver::solveThomas(T, corner, z))
    return false;
  const double ratio = topRight / gamma;
  // y solves T for the fit points and z for the corner column. The result is y - z * (y0 + ratio *
  // y(m-1)) / den, where den is 1 plus the same combination taken of z.
  const double den = 1.0 + at(z, 0).x + ratio * at(z, m - 1).x;
  if (!(std::fabs(den) > 1e-12))
    return false;
  const QVGePoint3d factor = scaled(sum(at(y, 0), scaled(at(y, m - 1), ratio)), 1.0 / den);
  QVGePoint3dArray R(static_cast<unsigned>(m), QVGePoint3d());
  for (int i = 0; i < m; ++i)
    R[static_cast<unsigned>(i)] = sum(at(y, i), scaled(factor, -at(z, i).x));
  // The residual limit grows with the largest coordinate but never drops below that of size 1:
  // coordinates up to 5000 allow 5e-6, coordinates below 1 allow 1e-9.
  double size = 1.0;
  for (int k = 0; k < m; ++k)
    size = std::max({size, std::fabs(at(F, k).x), std::fabs(at(F, k).y), std::fabs(at(F, k).z)});
  for (int k = 0; k < m; ++k) {
    const QVGePoint3d row =
        sum(sum(scaled(at(R, (k - 1 + m) % m), sub[static_cast<size_t>(k)]),
                scaled(at(R, k), diag[static_cast<size_t>(k)])),
            scaled(at(R, (k + 1) % m), super[static_cast<size_t>(k)]));
    if (!(row.distanceTo(at(F, k)) <= 1e-9 * size))
      return false;
  }
  // Control point i is distinct point i mod m, numbered from the second.
  P = QVGePoint3dArray(static_cast<unsigned>(n + 2), QVGePoint3d());
  // With m = 3 the six control points are R2 R0 R1 R2 R0 R1, so the last three repeat the first
  // three exactly and not just within rounding.
  for (int i = 0; i < n + 2; ++i)
    P[static_cast<unsigned>(i)] = at(R, (i % m + m - 1) % m);
  return allFinite(P);
}

}  // namespace

QVGeNurbCurve3dImpl::QVGeNurbCurve3dImpl() { m_knots.setTolerance(1e-9); }

QVGeNurbCurve3dImpl::~QVGeNurbCurve3dImpl() = default;

QVGe::EntityId QVGeNurbCurve3dImpl::type() const { return QVGe::kNurbCurve3d; }

// Gives null when the curve's implementation is of another type, so the result needs a test before
// use.
QVGeNurbCurve3dImpl* QVGeNurbCurve3dImpl::getImpl(QVGeNurbCurve3d* curve) {
  return dynamic_cast<QVGeNurbCurve3dImpl*>(QVGeCurve3dImpl::getImpl(curve));
}

const QVGeNurbCurve3dImpl* QVGeNurbCurve3dImpl::getImpl(const QVGeNurbCurve3d* curve) {
  return dynamic_cast<const QVGeNurbCurve3dImpl*>(QVGeCurve3dImpl::getImpl(curve));
}

// --- storing a definition

bool QVGeNurbCurve3dImpl::set(int degree, const QVGeKnotVector& knots, const QVGePoint3dArray& controlPoints,
                              const QVGeDoubleArray& weights, bool isPeriodic) {
  // An explicit definition replaces the fit data, which would otherwise describe a different
  // curve.
  return store(degree, knots, controlPoints, weights, isPeriodic, true);
}

// Accepts three layouts of knots and points, brings them to the open clamped form, and only then
// writes the members. A false result leaves the curve untouched. interpolate passes dropFit as
// false because the fit points are the source of what it stores.
bool QVGeNurbCurve3dImpl::store(int d, const QVGeKnotVector& U, const QVGePoint3dArray& P, const QVGeDoubleArray& W,
                                bool isPeriodic, bool dropFit) {
  // Everything is checked before the curve changes.
  const int n = static_cast<int>(P.size());
  const int K = U.length();
  if (d < 0)
    return false;
  // A periodic definition lists each point once and one knot per span end, thus n + 1 knots for n
  // points. With degree 0 that is also the open layout, which takes precedence below.
  const bool unwrap = isPeriodic && K == n + 1 && n > 0;
  if (!(n == 0 || n == K - d - 1 || n == K || unwrap))
    return false;
  if (!W.isEmpty() && static_cast<int>(W.size()) != n)
    return false;
  // Equal neighbours pass, since repeated knots are legal. The negated test would also refuse
  // values that do not compare.
  for (int i = 0; i < K; ++i)
    if (!std::isfinite(U[i]) || (i > 0 && !(U[i - 1] <= U[i])))
      return false;

  QVGeKnotVector newU(U.tolerance());
  QVGePoint3dArray newP;
  QVGeDoubleArray newW;
  bool periodic = false;
  bool bounded = false;
  if (n > 0) {
    if (unwrap && n != K - d - 1) {
      // A periodic definition of n + 1 knots: the open form repeats the last
      // d points before the first and continues the knots past both ends.
      if (n < d)
        return false;
      for (int j = n - d; j < n; ++j)
        newP.push_back(P[static_cast<unsigned>(j)]);
      for (int j = 0; j < n; ++j)
        newP.push_back(P[static_cast<unsigned>(j)]);
      if (!W.isEmpty()) {
        for (int j = n - d; j < n; ++j)
          newW.push_back(W[static_cast<unsigned>(j)]);
        for (int j = 0; j < n; ++j)
          newW.push_back(W[static_cast<unsigned>(j)]);
      }
      // The n + d points need n + 2d + 1 knots. Degree 3 with knots 0 1 2 3 4 and four points
      // P0..P3 gives the points P1 P2 P3 P0 P1 P2 P3 and the knots -3 to 7.
      newU.setLogicalLength(n + 2 * d + 1);
      for (int j = 0; j <= n; ++j)
        newU[d + j] = U[j];
      // Each new knot builds on the one before it, so this loop runs outwards from the end,
      // repeating the first spans; the next one runs outwards from the start, repeating the last
      // spans backwards.
      for (int k = 0; k < d; ++k)
        newU[d + n + 1 + k] = newU[d + n + k] + (U[k + 1] - U[k]);
      for (int k = 0; k < d; ++k)
        newU[d - 1 - k] = newU[d - k] - (U[n - k] - U[n - k - 1]);
    } else if (n == K && n != K - d - 1) {
      // One knot per point: clamped ends around the knots d .. n-2.
      if (n < d + 1)
        return false;
      // Degree 3 with six knots and six points: four copies of U[0], then U[3] and U[4], then four
      // copies of U[5], which makes the ten knots that six points need.
      for (int j = 0; j <= d; ++j)
        newU.insertAt(newU.length(), U[0]);
      for (int j = d; j <= n - 2; ++j)
        newU.insertAt(newU.length(), U[j]);
      for (int j = 0; j <= d; ++j)
        newU.insertAt(newU.length(), U[n - 1]);
      newP = P;
      newW = W;
    } else {
      newU = U;
      newP = P;
      newW = W;
    }
    const int points = static_cast<int>(newP.size());
    // With no more points than the degree there is no span to evaluate. Such a definition is still
    // stored, but it gets no interval and is not closed, even when isPeriodic was given.
    if (d < points) {
      QVGeLightNurbsUtils::fixOverMultipleKnots(d, newU, newP, newW, false, m_knotParam);
      const int m = newU.length();
      // Unclamped ends are converted rather than kept, because startPoint and endPoint return the
      // end control points directly. The knots extended for a periodic definition normally come
      // through here.
      const double clampTol = std::max(newU.tolerance(), 1e-8);
      if (std::fabs(newU[0] - newU[d]) > clampTol || std::fabs(newU[m - d - 1] - newU[m - 1]) > clampTol)
        QVGeLightNurbsUtils::clampCurve3d(d, newU, newP, newW);
      bounded = true;
      periodic = isPeriodic;
    }
  }

  // Closing may throw (a degree below 3 cannot be raised): the curve then
  // goes back to what it was.
  std::unique_ptr<QVGeNurbCurve3dImpl> before;
  // The copy is made before the first member changes, and only for the one case that can fail
  // after that point.
  if (periodic)
    before.reset(new QVGeNurbCurve3dImpl(*this));
  if (dropFit)
    dropFitData();
  m_degree = d;
  m_interval = QVGeInterval();
  m_periodic = false;
  if (n == 0) {
    m_knots.setTolerance(U.tolerance());
    // Without points, just the tolerance of U is taken over, not its values. Custom knots already
    // held stay, since they belong to the fit parameterization.
    if (m_knotParam != QVGe::kCustomParam)
      m_knots.setLogicalLength(0);
    m_controlPoints.clear();
    m_weights.clear();
    return true;
  }
  m_knots = newU;
  m_controlPoints = newP;
  m_weights = newW;
  if (bounded)
    m_interval.set(m_knots[d], m_knots[static_cast<int>(m_controlPoints.size())]);
  if (periodic) {
    // makeClosed may call store again, with isPeriodic false, so the recursion ends after one
    // level.
    m_periodic = true;
    try {
      makeClosed();
    } catch (...) {
      *this = *before;
      throw;
    }
  }
  return true;
}

bool QVGeNurbCurve3dImpl::setData(int degree, const QVGePoint3dArray& controlPoints, const QVGeKnotVector& knots,
                                  const QVGeDoubleArray& weights, const QVGePoint3dArray& fitPoints,
                                  const QVGeVector3d& startTangent, const QVGeVector3d& endTangent,
                                  bool startTangentDefined, bool endTangentDefined, bool isPeriodic,
                                  const QVGeTol& fitTol) {
  // The definition goes first because set clears the fit data that is filled in below. As long as
  // there are control points, the fit points are only carried along and do not trigger an
  // interpolation.
  if (!set(degree, knots, controlPoints, weights, isPeriodic))
    return false;
  // The knots belong to the definition just stored: skipped duplicates do
  // not take knots with them here.
  m_fitPoints.clear();
  for (const QVGePoint3d& p : fitPoints)
    if (m_fitPoints.isEmpty() || !p.isEqualTo(m_fitPoints.last(), QVGeContext::gTol))
      m_fitPoints.push_back(p);
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  m_startTangentDefined = startTangentDefined;
  m_endTangentDefined = endTangentDefined;
  m_fitTol = fitTol;
  return true;
}

void QVGeNurbCurve3dImpl::getDefinitionData(int& degree, bool& rational, bool& periodic, QVGeKnotVector& knots,
                                            QVGePoint3dArray& controlPoints, QVGeDoubleArray& weights) const {
  // Must run before the test for empty knots: a curve known only by its fit points has none until
  // it is interpolated.
  updateNurbsData();
  periodic = m_periodic;
  if (m_knots.isEmpty()) {
    degree = 0;
    rational = false;
    knots.setLogicalLength(0);
    controlPoints.clear();
    weights.clear();
    return;
  }
  rational = isRational();
  degree = m_degree;
  controlPoints = m_controlPoints;
  weights = m_weights;
  knots = m_knots;
}

// Discards the computed curve so that the next query interpolates again. Custom knots and their
// interval stay, because they are input to that interpolation and cannot be derived from the
// points.
void QVGeNurbCurve3dImpl::purgeNurbsData() {
  if (m_knotParam != QVGe::kCustomParam) {
    m_knots.setLogicalLength(0);
    m_interval = QVGeInterval();
  }
  m_controlPoints.clear();
  m_weights.clear();
  m_periodic = false;
}

// --- fit data

void QVGeNurbCurve3dImpl::storeFitPoints(const QVGePoint3dArray& fitPoints) {
  m_fitPoints.clear();
  for (unsigned j = 0; j < fitPoints.size(); ++j) {
    const QVGePoint3d& p = fitPoints[j];
    if (!m_fitPoints.isEmpty() && p.isEqualTo(m_fitPoints.last(), QVGeContext::gTol)) {
      // Custom knots lose one knot with each point dropped.
      if (m_knotParam == QVGe::kCustomParam && !m_knots.isEmpty()) {
        QVGeDoubleArray values(m_knots.values());
        // Held to the last value, so that a knot vector too short for the points does not lead to
        // an erase past its end.
        const unsigned at = std::min<unsigned>(j + 3, values.size() - 1);
        values.erase(values.begin() + at);
        m_knots = QVGeKnotVector(values, m_knots.tolerance());
      }
      continue;
    }
    m_fitPoints.push_back(p);
  }
}

void QVGeNurbCurve3dImpl::dropFitData() {
  m_fitPoints.clear();
  m_startTangent.set(0.0, 0.0, 0.0);
  m_endTangent.set(0.0, 0.0, 0.0);
  m_startTangentDefined = false;
  m_endTangentDefined = false;
}

void QVGeNurbCurve3dImpl::purgeFitData() {
  // Interpolates first: without control points the fit data is all that defines the curve, and
  // dropping it would lose the shape.
  updateNurbsData();
  dropFitData();
}

void QVGeNurbCurve3dImpl::setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                                     const QVGeVector3d& endTangent, const QVGeTol& fitTol) {
  purgeNurbsData();
  storeFitPoints(fitPoints);
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  // A tangent of zero length counts as not given, and interpolate then uses a vanishing second
  // derivative at that end. setFitTangents takes the flags from its caller instead.
  m_startTangentDefined = !startTangent.isZeroLength(QVGeContext::gTol);
  m_endTangentDefined = !endTangent.isZeroLength(QVGeContext::gTol);
  m_fitTol = fitTol;
}

void QVGeNurbCurve3dImpl::setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                                     const QVGeVector3d& endTangent, QVGe::GeKnotParameterization knotParam,
                                     const QVGeTol& fitTol) {
  // The points are stored under the old parameterization and the new one is applied afterwards,
  // since setFitKnotParameterization does nothing while there are no fit points.
  setFitData(fitPoints, startTangent, endTangent, fitTol);
  setFitKnotParameterization(knotParam);
}

// The degree is not used, because interpolate builds cubics. The tangents and their flags stay as
// they are.
void QVGeNurbCurve3dImpl::setFitData(int, const QVGePoint3dArray& fitPoints, const QVGeTol& fitTol) {
  purgeNurbsData();
  storeFitPoints(fitPoints);
  m_fitTol = fitTol;
}

bool QVGeNurbCurve3dImpl::setFitTangents(const QVGeVector3d& startTangent, const QVGeVector3d& endTangent,
                                         bool startDefined, bool endDefined) {
  if (m_fitPoints.isEmpty())
    return false;
  purgeNurbsData();
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  m_startTangentDefined = startDefined;
  m_endTangentDefined = endDefined;
  return true;
}

bool QVGeNurbCurve3dImpl::setFitPointAt(int index, const QVGePoint3d& point) {
  if (index < 0 || index >= static_cast<int>(m_fitPoints.size()))
    return false;
  // A move within tolerance counts as done and keeps the computed control points.
  if (point.isEqualTo(m_fitPoints[static_cast<unsigned>(index)], QVGeContext::gTol))
    return true;
  purgeNurbsData();
  QVGePoint3dArray copy(m_fitPoints);
  copy[static_cast<unsigned>(index)] = point;
  // A point moved onto its neighbour is dropped here, so the number of fit points can fall and
  // later indices shift.
  storeFitPoints(copy);
  return true;
}

bool QVGeNurbCurve3dImpl::getFitPointAt(int index, QVGePoint3d& point) const {
  if (index < 0 || index >= static_cast<int>(m_fitPoints.size()))
    return false;
  point = m_fitPoints[static_cast<unsigned>(index)];
  return true;
}

void QVGeNurbCurve3dImpl::setFitKnotParameterization(QVGe::GeKnotParameterization knotParam) {
  if (m_fitPoints.isEmpty())
    return;
  // Going to custom knots, the curve is computed under the old rule first. The purge below then
  // keeps those knots, as m_knotParam is already custom by then, and they become the custom knots.
  if (knotParam == QVGe::kCustomParam)
    updateNurbsData();
  m_knotParam = knotParam;
  purgeNurbsData();
}

bool QVGeNurbCurve3dImpl::getFitData(QVGePoint3dArray& fitPoints, QVGeTol& fitTol, bool& tangentsExist,
                                     QVGeVector3d& startTangent, QVGeVector3d& endTangent,
                                     QVGe::GeKnotParameterization& knotParam) const {
  // Without fit points the outputs keep the caller's values; the overload without knotParam fills
  // them in either case.
  if (m_fitPoints.isEmpty())
    return false;
  fitPoints = m_fitPoints;
  fitTol = m_fitTol;
  tangentsExist = m_startTangentDefined || m_endTangentDefined;
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  knotParam = m_knotParam;
  return true;
}

bool QVGeNurbCurve3dImpl::getFitData(QVGePoint3dArray& fitPoints, QVGeTol& fitTol, bool& tangentsExist,
                                     QVGeVector3d& startTangent, QVGeVector3d& endTangent) const {
  fitPoints = m_fitPoints;
  fitTol = m_fitTol;
  tangentsExist = true;
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  return !m_fitPoints.isEmpty();
}

bool QVGeNurbCurve3dImpl::getFitTolerance(QVGeTol& fitTol) const {
  fitTol = m_fitTol;
  return !m_fitPoints.isEmpty();
}

bool QVGeNurbCurve3dImpl::getFitTangents(QVGeVector3d& startTangent, QVGeVector3d& endTangent) const {
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  return m_startTangentDefined || m_endTangentDefined;
}

bool QVGeNurbCurve3dImpl::getFitTangents(QVGeVector3d& startTangent, QVGeVector3d& endTangent, bool& startDefined,
                                         bool& endDefined) const {
  startDefined = m_startTangentDefined;
  endDefined = m_endTangentDefined;
  return getFitTangents(startTangent, endTangent);
}

int QVGeNurbCurve3dImpl::numFitPoints() const { return static_cast<int>(m_fitPoints.size()); }

bool QVGeNurbCurve3dImpl::hasFitData() const { return !m_fitPoints.isEmpty(); }

void QVGeNurbCurve3dImpl::resetAs2d() {
  // The dimension changes transformBy: a curve without weights then has only x and y transformed.
  m_dimension = 2;
  m_degree = 0;
  m_knotParam = QVGe::kChordParam;
  m_periodic = false;
}

void QVGeNurbCurve3dImpl::setRawFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                                        const QVGeVector3d& endTangent) {
  // Stores the points as given, with no filter for duplicates and no purge, and leaves the tangent
  // flags alone. Control points already present stay in force.
  m_fitPoints = fitPoints;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
}

QVGeNurbCurve3d::State QVGeNurbCurve3dImpl::state() const {
  // Copies the members as they are, without interpolating, so the control points may be empty
  // while fit points exist. The dimension is not part of the state.
  QVGeNurbCurve3d::State state;
  state.degree = m_degree;
  state.knots = m_knots;
  state.interval = m_interval;
  state.periodic = m_periodic;
  state.controlPoints = m_controlPoints;
  state.weights = m_weights;
  state.fitPoints = m_fitPoints;
  state.startTangent = m_startTangent;
  state.endTangent = m_endTangent;
  state.startTangentDefined = m_startTangentDefined;
  state.endTangentDefined = m_endTangentDefined;
  state.fitTol = m_fitTol;
  state.knotParam = m_knotParam;
  return state;
}

void QVGeNurbCurve3dImpl::setState(const QVGeNurbCurve3d::State& state) {
  // Takes the members over without any check, so the state should come from state() or be equally
  // consistent.
  m_degree = state.degree;
  m_knots = state.knots;
  m_interval = state.interval;
  m_periodic = state.periodic;
  m_controlPoints = state.controlPoints;
  m_weights = state.weights;
  m_fitPoints = state.fitPoints;
  m_startTangent = state.startTangent;
  m_endTangent = state.endTangent;
  m_startTangentDefined = state.startTangentDefined;
  m_endTangentDefined = state.endTangentDefined;
  m_fitTol = state.fitTol;
  m_knotParam = state.knotParam;
}

// --- interpolation of the fit data

void QVGeNurbCurve3dImpl::updateNurbsData() const {
  // Existing control points are the sign that the curve is up to date, which makes repeated calls
  // cheap and lets the queries call this freely.
  if (m_fitPoints.size() < 2 || !m_controlPoints.isEmpty() || m_knotParam == QVGe::kUndefinedParam)
    return;
  // The method is const but writes through self(), so a query may change the object and replace
  // its arrays the first time it is called.
  QVGeNurbCurve3dImpl& curve = self();
  if (!curve.interpolate())
    return;
  // Two points leave no interior point to move, and a tolerance of 1e-10 or less asks for a curve
  // through the points themselves.
  if (m_fitPoints.size() != 2 && m_fitTol.equalPoint() > 1e-10)
    curve.relax();
}

bool QVGeNurbCurve3dImpl::interpolate() {
  const QVGePoint3dArray& F = m_fitPoints;
  const int n = static_cast<int>(F.size());
  if (n < 2 || m_knotParam == QVGe::kUndefinedParam)
    return false;
  QVGeKnotVector U(m_knots.tolerance());
  if (m_knotParam == QVGe::kCustomParam) {
    // Custom knots fit only when there are exactly n + 6 of them. Otherwise the curve changes over
    // to chord lengths for good, not just for this call.
    if (m_knots.length() == n + 6) {
      U = m_knots;
    } else {
      m_knotParam = QVGe::kChordParam;
      m_knots.setLogicalLength(0);
    }
  }
  if (m_knotParam != QVGe::kCustomParam)
    chordKnots(F, m_knotParam, U);

  // Rows: P0 = F0; the start tangent or a vanishing second derivative; one
  // row per interior fit point; the end condition; P(n+1) = F(n-1).
  QVGeTriDiagonalMatrix T(n + 2);
  QVGePoint3dArray rhs(static_cast<unsigned>(n + 2), QVGePoint3d());
  QVGePoint3dArray x(static_cast<unsigned>(n + 2), QVGePoint3d());
  T.b(0) = 1.0;
  T.c(0) = 0.0;
  rhs[0] = F[0];
  // At a clamped start the derivative is 3 (P1 - P0) / (U[4] - U[3]), solved here for P1 - P0. A
  // tangent (6, 0, 0) over a first span of 2 places P1 at P0 + (4, 0, 0).
  if (m_startTangentDefined) {
    T.a(1) = -1.0;
    T.b(1) = 1.0;
    T.c(1) = 0.0;
    rhs[1] = (m_startTangent * ((U[4] - U[3]) / 3.0)).asPoint();
  } else {
    // The right side of this row stays zero, which makes the second derivative vanish at the
    // start.
    const double u = U[0];
    T.a(1) = QVGeNurbsUtils::deBoor2Der(U, 0, 3, u);
    T.b(1) = QVGeNurbsUtils::deBoor2Der(U, 1, 3, u);
    T.c(1) = QVGeNurbsUtils::deBoor2Der(U, 2, 3, u);
  }
  // With two fit points this loop is empty and the four rows of the ends alone give the cubic.
  // Otherwise row 2 belongs to fit point 1, whose parameter is knot 4.
  for (int row = 2; row <= n - 1; ++row) {
    const int k = row - 1;
    const double u = U[3 + k];
    T.a(row) = QVGeNurbsUtils::deBoor(U, k, 3, u);
    T.b(row) = QVGeNurbsUtils::deBoor(U, k + 1, 3, u);
    T.c(row) = QVGeNurbsUtils::deBoor(U, k + 2, 3, u);
    rhs[static_cast<unsigned>(row)] = F[static_cast<unsigned>(k)];
  }
  if (m_endTangentDefined) {
    T.a(n) = 0.0;
    T.b(n) = -1.0;
    T.c(n) = 1.0;
    rhs[static_cast<unsigned>(n)] = (m_endTangent * ((U[n + 2] - U[n + 1]) / 3.0)).asPoint();
  } else {
    const double u = U[n + 2];
    T.a(n) = QVGeNurbsUtils::deBoor2Der(U, n - 1, 3, u);
    T.b(n) = QVGeNurbsUtils::deBoor2Der(U, n, 3, u);
    T.c(n) = QVGeNurbsUtils::deBoor2Der(U, n + 1, 3, u);
  }
  T.a(n + 1) = 0.0;
  T.b(n + 1) = 1.0;
  rhs[static_cast<unsigned>(n + 1)] = F[static_cast<unsigned>(n - 1)];

  if (!QVGeLinearEqSysSolver::solveThomas(T, rhs, x))
    return false;
  // Stored without the periodic flag, so no closing takes place, and without dropping the fit data
  // from which later changes interpolate again.
  return store(3, U, x, QVGeDoubleArray(), false, false);
}

// Moves the interior fit points towards a smooth arc, each by at most the fit tolerance, and
// interpolates the moved points. It needs the result of interpolate, since it reads the knots and,
// for ends without a tangent, the derivatives of that curve.
void QVGeNurbCurve3dImpl::relax() {
  const QVGePoint3dArray F = m_fitPoints;
  const int n = static_cast<int>(F.size());
  const double first = m_knots[3];
  const double last = m_knots[n + 2];
  const double eps = m_fitTol.equalPoint();

  // The first derivative of the interpolating curve near an end.
  auto derivative = [this](double u) {
    QVGeVector3d d;
    double** ders = nullptr;
    // The basis functions that act at u belong to the control points s - 3 to s, with their first
    // derivatives in ders[1]. The array has to be released on the normal path and when at()
    // throws.
    const int s = QVGeNurbsUtils::dersBasisFunctions(m_knots, 3, u, 1, ders);
    if (s < 0)
      return d;
    try {
      for (int i = 0; i <= 3; ++i)
        d += m_controlPoints.at(static_cast<unsigned>(s - 3 + i)).asVector() * ders[1][i];
    } catch (...) {
      QVGeNurbsUtils::delete2DArrayD(ders);
      throw;
    }
    QVGeNurbsUtils::delete2DArrayD(ders);
    return d;
  };
  const QVGeVector3d d0 = m_startTangentDefined ? m_startTangent : derivative(first + 1e-10);
  const QVGeVector3d d1 = m_endTangentDefined ? m_endTangent : derivative(last - 1e-10);

  // A single cubic arc between the end points with those directions.
  const double h = (last - first) / 3.0;
  QVGeKnotVector bezierKnots(1e-10);
  const double bezier01[] = {0, 0, 0, 0, 1, 1, 1, 1};
  bezierKnots.set(8, bezier01, 1e-10);
  QVGePoint3dArray arc;
  arc.push_back(F[0]);
  arc.push_back(F[0] + d0 * h);
  arc.push_back(F[static_cast<unsigned>(n - 1)] - d1 * h);
  arc.push_back(F[static_cast<unsigned>(n - 1)]);

  double allowed = eps;
  // On a closed curve a large tolerance could pull the points onto the closing point. With the
  // farthest point 10 away and a tolerance of 50 the limit is 9, so that point stays at least 1
  // away.
  if (F[0].isEqualTo(F[static_cast<unsigned>(n - 1)], QVGeContext::gTol)) {
    double farthest = 0.0;
    for (int k = 1; k < n; ++k)
      farthest = std::max(farthest, F[0].distanceTo(F[static_cast<unsigned>(k)]));
    allowed = std::min(eps, 0.9 * farthest);
  }

  QVGePoint3dArray G(F);
  for (int k = 1; k < n - 1; ++k) {
    const double v = (m_knots[3 + k] - first) / (last - first);
    QVGeVector3d q[1];
    QVGeLightNurbCurve::evaluate(bezierKnots, arc, QVGeDoubleArray(), v, QVGeArrayView<QVGeVector3d>(q, 1), 1e-10);
    const QVGePoint3d& f = F[static_cast<unsigned>(k)];
    const QVGeVector3d move = q[0].asPoint() - f;
    const double dist = move.length();
    // With an arc point 5 away and a limit of 2, the fit point goes two fifths of the way. A
    // distance of 0 takes the first branch, so there is no division by zero.
    G[static_cast<unsigned>(k)] = dist <= allowed ? q[0].asPoint() : f + move * (allowed / dist);
  }

  // A separate object is interpolated so that m_fitPoints keeps the points the caller gave.
  // interpolate is called directly, not updateNurbsData, so the relaxation does not start again.
  QVGeNurbCurve3dImpl moved;
  moved.m_knotParam = m_knotParam;
  // The knots have to be in place before storeFitPoints, which removes one of them with each point
  // it drops.
  if (m_knotParam == QVGe::kCustomParam)
    moved.m_knots = m_knots;
  moved.storeFitPoints(G);
  moved.m_startTangent = d0;
  moved.m_endTangent = d1;
  moved.m_startTangentDefined = !d0.isZeroLength(QVGeContext::gTol);
  moved.m_endTangentDefined = !d1.isZeroLength(QVGeContext::gTol);
  moved.m_fitTol = QVGeContext::gTol;
  // On failure the curve stays as the plain interpolation left it.
  if (!moved.interpolate())
    return;
  m_degree = moved.m_degree;
  m_knots = moved.m_knots;
  m_controlPoints = moved.m_controlPoints;
  m_weights.clear();
  m_interval = moved.m_interval;
}

// --- queries

int QVGeNurbCurve3dImpl::numControlPoints() const {
  updateNurbsData();
  return static_cast<int>(m_controlPoints.size());
}

int QVGeNurbCurve3dImpl::numKnots() const {
  updateNurbsData();
  return m_knots.logicalLength();
}

int QVGeNurbCurve3dImpl::numWeights() const {
  updateNurbsData();
  return static_cast<int>(m_weights.size());
}

// The reference is to the member itself, so its contents follow later changes of the curve.
const QVGeKnotVector& QVGeNurbCurve3dImpl::knots() const {
  updateNurbsData();
  return m_knots;
}

int QVGeNurbCurve3dImpl::degree() const {
  updateNurbsData();
  return m_degree;
}

int QVGeNurbCurve3dImpl::order() const { return degree() + 1; }

bool QVGeNurbCurve3dImpl::isRational() const {
  updateNurbsData();
  return !m_weights.isEmpty();
}

QVGePoint3d QVGeNurbCurve3dImpl::controlPointAt(int index) const {
  updateNurbsData();
  if (index < 0 || index >= static_cast<int>(m_controlPoints.size()))
    invalidIndex();
  return m_controlPoints[static_cast<unsigned>(index)];
}

double QVGeNurbCurve3dImpl::knotAt(int index) const {
  updateNurbsData();
  if (index < 0 || index >= m_knots.logicalLength())
    invalidIndex();
  return m_knots[index];
}

double QVGeNurbCurve3dImpl::weightAt(int index) const {
  // No interpolation is needed here: a curve built from fit points is stored without weights.
  if (index < 0 || index >= static_cast<int>(m_weights.size()))
    outOfRange();
  return m_weights[static_cast<unsigned>(index)];
}

QVGeSplineEnt3dImpl& QVGeNurbCurve3dImpl::setControlPointAt(int index, const QVGePoint3d& point) {
  updateNurbsData();
  if (index < 0 || index >= static_cast<int>(m_controlPoints.size()))
    invalidIndex();
  // Comes after updateNurbsData, so that the control points exist before their source is dropped,
  // and after the index check, so that a refused call keeps the fit data.
  dropFitData();
  m_controlPoints[static_cast<unsigned>(index)] = point;
  return *this;
}

QVGeSplineEnt3dImpl& QVGeNurbCurve3dImpl::setKnotAt(int index, double value) {
  updateNurbsData();
  const int count = m_knots.logicalLength();
  if (index < 0 || index >= count)
    invalidIndex();
  // The knots stay in order: a value that would break it is refused.
  if (!std::isfinite(value) || (index > 0 && value < m_knots[index - 1]) ||
      (index + 1 < count && value > m_knots[index + 1]))
    throw std::runtime_error(QVGeMessages::kInvalidInput);
  const int n = static_cast<int>(m_controlPoints.size());
  if (m_degree >= count || n >= count)
    outOfRange();
  dropFitData();
  m_knots[index] = value;
  // The changed knot may be an end of the domain, so the interval is read again from the knots.
  m_interval.set(m_knots[m_degree], m_knots[n]);
  return *this;
}

// Does not interpolate, so callers of domainStart and domainEnd run updateNurbsData first. On a
// curve without knots both throw.
double QVGeNurbCurve3dImpl::knotChecked(int index) const {
  if (index < 0 || index >= m_knots.logicalLength())
    outOfRange();
  return m_knots[index];
}

double QVGeNurbCurve3dImpl::domainStart() const { return knotChecked(m_degree); }

double QVGeNurbCurve3dImpl::domainEnd() const { return knotChecked(static_cast<int>(m_controlPoints.size())); }

double QVGeNurbCurve3dImpl::startParam() const {
  updateNurbsData();
  // The stored interval takes precedence over the knots. A curve without usable knots gives 0
  // instead of throwing, unlike domainStart.
  if (m_interval.isBoundedBelow())
    return m_interval.lowerBound();
  return m_degree >= 0 && m_degree < m_knots.logicalLength() ? m_knots[m_degree] : 0.0;
}

double QVGeNurbCurve3dImpl::endParam() const {
  updateNurbsData();
  if (m_interval.isBoundedAbove())
    return m_interval.upperBound();
  const int n = static_cast<int>(m_controlPoints.size());
  return n < m_knots.logicalLength() ? m_knots[n] : 0.0;
}

void QVGeNurbCurve3dImpl::getInterval(QVGeInterval& range) const { range.set(startParam(), endParam()); }

QVGePoint3d QVGeNurbCurve3dImpl::startPoint() const {
  updateNurbsData();
  // At a clamped end the curve meets its end control point, so no evaluation is needed while the
  // interval begins where the domain does.
  if (m_interval.lowerBound() == domainStart() && !m_controlPoints.isEmpty())
    return m_controlPoints[0];
  return evalPoint(startParam());
}

QVGePoint3d QVGeNurbCurve3dImpl::endPoint() const {
  updateNurbsData();
  if (m_interval.upperBound() == domainEnd() && !m_controlPoints.isEmpty())
    return m_controlPoints.last();
  return evalPoint(endParam());
}

bool QVGeNurbCurve3dImpl::isClosed(const QVGeTol& tol) const {
  updateNurbsData();
  if (m_knots.isEmpty() || m_controlPoints.isEmpty())
    return false;
  // Fit points that meet settle the question without evaluating, but only when the interval covers
  // the whole domain; otherwise the curve ends elsewhere than at its fit points.
  if (!m_fitPoints.isEmpty() && m_fitPoints[0].isEqualTo(m_fitPoints.last(), tol) &&
      m_interval.lowerBound() == domainStart() && m_interval.upperBound() == domainEnd())
    return true;
  return startPoint().isEqualTo(endPoint(), tol);
}

bool QVGeNurbCurve3dImpl::isClosedInGeneral(const QVGeTol& tol) const {
  updateNurbsData();
  if (m_knots.isEmpty() || m_controlPoints.isEmpty())
    return false;
  // Compares the end control points, whatever interval the curve has, whereas isClosed looks at
  // the points at the ends of the interval.
  return m_controlPoints[0].isEqualTo(m_controlPoints.last(), tol);
}

// The longest side of the box around the control points, not around the curve. It is -2e20 when
// there are no points, so callers must check for that before using it as a length.
double QVGeNurbCurve3dImpl::getExtentsSize() const {
  if (m_controlPoints.isEmpty())
    return -2e20;
  QVGePoint3d lo = m_controlPoints[0];
  QVGePoint3d hi = lo;
  for (const QVGePoint3d& p : m_controlPoints) {
    for (unsigned c = 0; c < 3; ++c) {
      lo[c] = std::min(lo[c], p[c]);
      hi[c] = std::max(hi[c], p[c]);
    }
  }
  const double size = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
  // std::min and std::max pass over a NaN coordinate here, so the box alone would look valid. The
  // NaN result is what appendSamplePoints tests for.
  return allFinite(m_controlPoints) ? size : std::numeric_limits<double>::quiet_NaN();
}

// --- evaluation

bool QVGeNurbCurve3dImpl::closedForWrap() const {
  return !m_controlPoints.isEmpty() && m_controlPoints[0].isEqualTo(m_controlPoints.last(), m_fitTol);
}

double QVGeNurbCurve3dImpl::wrapParam(double param) const {
  const double start = domainStart();
  const double end = domainEnd();
  const double tol = m_knots.tolerance();
  // Values at or just beyond an end are returned as they are, so the end parameter itself is not
  // turned into the start.
  if (param >= start - tol && param <= end + tol)
    return param;
  const double period = end - start;
  if (!closedForWrap() || !(period > 0.0))
    return param;
  // Shifts by whole periods into the domain. For a domain of 0 to 10, 23 gives ceil(-2.3) = -2
  // periods and thus 3, while -4 gives one period and thus 6.
  return param + std::ceil((start - param) / period) * period;
}

double QVGeNurbCurve3dImpl::boundParam(double param) const {
  if (m_knots.isEmpty())
    return startParam();
  // A closed curve keeps the parameter unchanged because evaluate wraps it; only an open curve is
  // held to its ends.
  if (closedForWrap())
    return param;
  const double start = domainStart();
  const double end = domainEnd();
  if (param < start)
    return start;
  if (param > end)
    return end;
  return param;
}

// Writes the point and derivCount derivatives, so out needs room for derivCount + 1 vectors.
// Without a curve nothing is written and the caller's values stay. On an open curve the parameter
// is not bounded here; evalPoint does that.
void QVGeNurbCurve3dImpl::evaluate(double param, int derivCount, QVGeVector3d* out) const {
  updateNurbsData();
  // Custom knots survive without control points: nothing to evaluate then.
  if (m_knots.isEmpty() || m_controlPoints.isEmpty())
    return;
  const double u = wrapParam(param);
  const int count = (derivCount < 0 ? 0 : derivCount) + 1;
  QVGeLightNurbCurve::evaluate(m_knots, m_controlPoints, m_weights, u, QVGeArrayView<QVGeVector3d>(out, count),
                               m_knots.tolerance());
}

QVGePoint3d QVGeNurbCurve3dImpl::evalPoint(double param) const {
  updateNurbsData();
  return QVGeSplineEnt3dImpl::evalPoint(boundParam(param));
}

QVGePoint3d QVGeNurbCurve3dImpl::evalPoint(double param, int derivCount, QVGeVector3dArray& derivs) const {
  updateNurbsData();
  return QVGeSplineEnt3dImpl::evalPoint(boundParam(param), derivCount, derivs);
}

// --- transformation and sampling

void QVGeNurbCurve3dImpl::transformBy(const QVGeMatrix3d& m) {
  updateNurbsData();
  // A uniform scale with rotation or mirroring keeps the ratios of the chords, so fit points and
  // control points can move together. Any other matrix would change the interpolated shape, so the
  // fit data is dropped below.
  if (!m_fitPoints.isEmpty() && m.isUniScaledOrtho(QVGeContext::gTol) && !m.isPerspective(QVGeContext::gTol)) {
    for (QVGePoint3d& p : m_fitPoints)
      p.transformBy(m);
    for (QVGePoint3d& p : m_controlPoints)
      p.transformBy(m);
    for (QVGeVector3d* t : {&m_startTangent, &m_endTangent}) {
      // Only the direction follows the matrix. With chord-length knots distances and parameters
      // scale alike, so a derivative with respect to the parameter keeps its length.
      const double length = t->length();
      t->transformBy(m);
      t->normalize(QVGeTol(1e-10));
      *t *= length;
    }
    return;
  }
  dropFitData();
  if (m_knots.isEmpty())
    return;
  if (!m_weights.isEmpty() || m_dimension == 3) {
    for (QVGePoint3d& p : m_controlPoints)
      p.transformBy(m);
    return;
  }
  for (QVGePoint3d& p : m_controlPoints) {
    // Both results are computed before either is stored, because y still needs the old x. The z
    // coordinate is neither used nor changed.
    const double x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 3);
    const double y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 3);
    p.x = x;
    p.y = y;
  }
}

void QVGeNurbCurve3dImpl::appendSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                                             QVGeDoubleArray* params) const {
  updateNurbsData();
  const double size = getExtentsSize();
  double eps = approxEps;
  // A negative value is an absolute tolerance, taken without limits. 0 means a thousandth of the
  // size, 0.2 for a size of 200, and a positive value is raised to at least 1e-8 of the size, with
  // 5e-10 as the lowest limit for both.
  if (eps < 0.0) {
    eps = -eps;
  } else {
    eps = eps == 0.0 ? size / 1000.0 : std::max(eps, size * 1e-8);
    eps = std::max(eps, 5e-10);
  }
  if (m_knots.isEmpty() || m_controlPoints.isEmpty())
    return;
  const double span = domainEnd() - domainStart();
  if (!(span > 1e-10))
    return;
  // Coinciding control points, or points without a value, which no
  // tolerance could refine: the two ends are all there is.
  if (size == 0.0 || std::isnan(size)) {
    points.push_back(evalPoint(from));
    points.push_back(evalPoint(to));
    if (params) {
      params->push_back(from);
      params->push_back(to);
    }
    return;
  }
  const QVGePoint3d origin = m_controlPoints[0];
  if (origin.asVector().lengthSqrd() > 1e10) {
    // Far from the origin the flatness tests lose their digits: sample a
    // copy moved to the origin and move its points back.
    QVGeNurbCurve3dImpl near(*this);
    // The control points were computed above, so the copy keeps its shape without fit data and
    // transformBy takes the plain path.
    near.dropFitData();
    near.transformBy(QVGeMatrix3d::translation(-origin.asVector()));
    // The caller's array may already hold points, and only those appended from here on are to be
    // moved back.
    const unsigned first = points.size();
    tesselateCurve3d(&near, from, to, eps, points, params);
    for (unsigned i = first; i < points.size(); ++i)
      points[i] += origin.asVector();
    return;
  }
  tesselateCurve3d(this, from, to, eps, points, params);
}

void QVGeNurbCurve3dImpl::elevateDegree(int) { QV_NOT_IMPLEMENTED("elevateDegree"); }

// --- closing

void QVGeNurbCurve3dImpl::makeClosed() {
  // A curve whose ends already meet needs nothing but the flag. This is also the way out for a
  // store called by makeClosedFit, whose fit points begin and end alike.
  if (isClosed(QVGeTol(1e-10, 1e-10))) {
    m_periodic = true;
    return;
  }
  if (!m_fitPoints.isEmpty()) {
    const int n = static_cast<int>(m_fitPoints.size());
    if (n < 2)
      return;
    // One more fit point needs one more knot, or interpolate would find the count wrong and give
    // up the custom knots. The new knot halves the last span: an end of 4 6 6 6 6 becomes 4 5 6 6
    // 6 6.
    if (m_knotParam == QVGe::kCustomParam) {
      const int L = m_knots.length();
      if (L > m_degree + 1) {
        const int i = L - m_degree - 1;
        m_knots.insertAt(i, (m_knots[i - 1] + m_knots[i]) / 2.0, 1);
      }
    }
    if (!m_startTangentDefined) {
      // Without a tangent, the direction from the last to the second fit point is used, the two
      // neighbours of the joint. Giving both ends the same tangent makes the curve pass smoothly
      // through it.
      m_startTangent = m_fitPoints[1] - m_fitPoints[static_cast<unsigned>(n - 1)];
      m_startTangent.normalize(QVGeContext::gTol);
      m_startTangentDefined = true;
    }
    m_endTangent = m_startTangent;
    m_endTangentDefined = true;
    // The first point is copied before the call, because push_back may move the array that the
    // reference points into.
    m_fitPoints.push_back(QVGePoint3d(m_fitPoints[0]));
    // The order matters: the old curve is purged, purgeFitData then interpolates the closed points
    // before dropping them, and the flag comes last because both the purge and store clear it.
    purgeNurbsData();
    purgeFitData();
    m_periodic = true;
    return;
  }
  if (m_knots.isEmpty())
    return;
  // The gap is bridged by a cubic piece with three new control points, which a lower degree cannot
  // hold.
  if (m_degree < 3)
    elevateDegree(3 - m_degree);

  const int d = m_degree;
  const int n = static_cast<int>(m_controlPoints.size());
  if (n < 1)
    outOfRange();
  const double start = domainStart();
  const double end = domainEnd();
  QVGeVector3d atStart[2];
  QVGeVector3d atEnd[2];
  evaluate(start, 1, atStart);
  evaluate(end, 1, atEnd);
  // The start derivative is reversed so that both directions point out of the curve, into the gap
  // that is to be bridged.
  const QVGeVector3d d0 = -atStart[1];
  const QVGeVector3d d1 = atEnd[1];
  const QVGePoint3d p0 = m_controlPoints[0];
  const QVGePoint3d pn = m_controlPoints.last();

  double s = 0.0;
  double t = 0.0;
  closestParams(p0, d0, pn, d1, s, t);
  double a = 0.0;
  // a is the length of both handles in units of the end derivatives. Where the tangent lines
  // approach each other ahead of both ends, the nearer one decides: s = 5 and t = 2 give 1.28.
  // Where they do so behind both ends, a is 4, and when s and t are both 0 it stays 0.
  if (s != 0.0 || t != 0.0) {
    double c = -1.0;
    if (s >= 0.0 && t >= 0.0)
      c = std::min(s, t);
    else if (s < 0.0 && t >= 0.0)
      c = t;
    else if (t < 0.0 && s >= 0.0)
      c = std::min(s, 1.0);
    a = c > 0.0 ? 0.64 * c : 4.0;
  }

  // The gap between the ends is the parameter length of the new piece, in keeping with
  // chord-length knots.
  const double delta = p0.distanceTo(pn);
  QVGePoint3dArray points(m_controlPoints);
  points.push_back(pn + d1 * a);
  points.push_back(p0 + d0 * a);
  points.push_back(p0);
  QVGeDoubleArray weights(m_weights);
  if (!weights.isEmpty()) {
    const double w = weights.last();
    for (int k = 0; k < 3; ++k)
      weights.push_back(w);
    weights[0] = w;
  }
  QVGeKnotVector knots(m_knots);
  const double e = knots.endParam();
  // The n + 3 points need n + d + 4 knots. Knots n to n + 2 keep the old end value and d + 1
  // copies of the new end follow. Degree 3 with knots 0 0 0 0 1 1 1 1 and a gap of 2 becomes 0 0 0
  // 0 1 1 1 3 3 3 3.
  knots.setLogicalLength(n + d + 4);
  for (int j = n + 3; j < n + d + 4; ++j)
    knots[j] = e + delta;
  // The periodic flag is passed as false, as true would lead back into this method, and is set
  // afterwards because store clears it.
  store(d, knots, points, weights, false, true);
  m_periodic = true;
}

bool QVGeNurbCurve3dImpl::makeClosedFit() {
  if (m_fitPoints.size() < 2)
    return true;
  QVGePoint3dArray F(m_fitPoints);
  // Closes the list by repeating the first point. Points that are closed already, with equal
  // tangents of nonzero length, need no change.
  if (!F[0].isEqualTo(F.last(), QVGeContext::gTol)) {
    F.push_back(QVGePoint3d(F[0]));
  } else if (!m_startTangent.isZeroLength(QVGeContext::gTol) && !m_endTangent.isZeroLength(QVGeContext::gTol) &&
             m_startTangent.isEqualTo(m_endTangent, QVGeContext::gTol)) {
    return true;
  }
  const QVGeNurbCurve3dImpl before(*this);
  auto closeFitData = [this, &F]() {
    m_fitPoints = F;
    m_startTangent.set(0.0, 0.0, 0.0);
    m_endTangent.set(0.0, 0.0, 0.0);
    m_startTangentDefined = false;
    m_endTangentDefined = false;
    // A zero tolerance keeps updateNurbsData from relaxing the points if they are ever
    // interpolated again.
    m_fitTol = QVGeTol(0.0, 0.0);
  };
  if (m_knotParam == QVGe::kUndefinedParam) {
    closeFitData();
    return true;
  }

  const int n = static_cast<int>(F.size());
  QVGeKnotVector r(1e-10);
  // Custom knots are used only when their count suits the closed list, including the point just
  // added; otherwise chord lengths take their place.
  if (m_knotParam == QVGe::kCustomParam && m_knots.length() == n + 6)
    r = m_knots;
  else
    chordKnots(F, m_knotParam == QVGe::kCustomParam ? QVGe::kChordParam : m_knotParam, r);
  const int L = r.length();
  // Replaces the clamped ends by the spans from the other side, so the basis repeats round the
  // joint. Fit parameters 0 1 3 6 give -6 -5 -3 0 1 3 6 7 9 12. The order matters: with three fit
  // points the last two lines read knots that the first two have set.
  r[L - 3] = r[L - 4] + (r[4] - r[3]);
  r[2] = r[3] - (r[L - 4] - r[L - 5]);
  r[L - 2] = r[L - 3] + (r[5] - r[4]);
  r[1] = r[2] - (r[L - 5] - r[L - 6]);
  r[L - 1] = r[L - 2] + (r[6] - r[5]);
  r[0] = r[1] - (r[L - 6] - r[L - 7]);

  // A system that cannot be solved leaves the curve as it was.
  QVGePoint3dArray P;
  if (!solveClosingCyclic(r, F, P) && !solveClosingDense(r, F, P))
    return false;

  // The members change only now that the control points are known. store gets dropFit as false to
  // keep the closed fit points, and it clamps the periodic knots.
  closeFitData();
  if (!store(3, r, P, QVGeDoubleArray(), true, false)) {
    *this = before;
    return false;
  }
  return true;
}
