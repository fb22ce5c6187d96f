// QVGeLightNurbsUtils: NURBS evaluation and editing on plain arrays (degree p,
// knots U, control points P, weights W empty or one per point). The editing
// functions keep the curve: every knot added or removed comes with one
// control point (and weight).
#pragma once

#include <QV/Ge/Ge.h>
#include <QV/Ge/GeArrayView.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeIntArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeMatrixView.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector3d.h>

class QVGeLightNurbsUtils {
 public:
  // p plus the number of interior knots U[p+1] .. U[size-p-2] that are not
  // above u + tol: a span in [p, size-p-2]. canonical first moves u into the
  // period of the domain.
  static int findSpan(double u, int p, const QVGeKnotVector& U, double tol, bool canonical);
  // The last index of the sorted values whose element is not above x; -1 for
  // none.
  static int binarySearchLastLe(const QVGeDoubleArray& values, double x);

  // out(k, j) = the k-th derivative of N(span-p+j, p) at u for k = 0..n; out
  // needs n + 1 rows and p + 1 columns, and U[span] < U[span+1]. Knot indices
  // or a matrix that do not fit throw out_of_range "Out of range".
  static void calcBasisFuncsDeBoor(double u, int p, int n, int span, const QVGeKnotVector& U,
                                   QVGeMatrixView<double> out);
  // The blend of the control points of the span with one row of basis values:
  // with weights, of the weighted points (and the weight function); without,
  // of the points, weight 0.
  static void blendControlPointsCurve(int span, int p, const QVGePoint3dArray& P, const QVGeDoubleArray& W,
                                      const QVGeArrayView<double>& basis, QVGeVector3d& result, double& weight);
  // Not implemented: throws logic_error without logging.
  static void blendControlPointsSurface(int spanU, int spanV, int p, int q, const QVGePoint3dArray& P,
                                        const QVGeDoubleArray& W, const QVGeArrayView<double>& basisU,
                                        const QVGeArrayView<double>& basisV, QVGeVector3d& result,
                                        double& weight);
  // Derivatives of the weighted curve and of the weight function (as many
  // weights as derivatives) become those of the rational curve, in place.
  static void projectHomogeneousDerivativesCurve(QVGeArrayView<QVGeVector3d> derivs, const QVGeDoubleArray& weights);
  static double getBinomialCoefficient(int n, int k);

  // The span of u and how many knots lie within tol of u; out_of_range
  // "Out of range" when the span is the last knot index.
  static void findSpanMult(double u, int p, const QVGeKnotVector& U, int& span, int& mult, double tol);
  // The first (last, both) p + 1 knots equal, neighbour by neighbour, within
  // tol. A degree of 0 or less is always clamped.
  static bool isKnotsClamped(const QVGeKnotVector& U, int p, double tol);
  static bool isKnotsLeftClamped(const QVGeKnotVector& U, int p, double tol);
  static bool isKnotsRightClamped(const QVGeKnotVector& U, int p, double tol);

  // Knot refinement: each X[k] inside the domain is inserted mults[k] times,
  // as far as its multiplicity may grow (p inside, p + 1 at an end). False,
  // nothing changed, for X and mults of different sizes or a definition whose
  // counts do not fit.
  static bool insertMultipleKnotsCurve3d(int p, QVGeDoubleArray& U, QVGePoint3dArray& P, QVGeDoubleArray& W,
                                         const QVGeDoubleArray& X, const QVGeIntArray& mults, double tol);
  // The piece between u1 and u2 as a curve of its own with clamped ends.
  // False, nothing changed, for an empty, inverted or NaN range, one outside
  // the domain by more than the knot tolerance, or a definition whose counts
  // do not fit.
  static bool cutNurbCurve3d(int p, QVGeKnotVector& U, QVGePoint3dArray& P, QVGeDoubleArray& W, double u1,
                             double u2, bool unused = false);
  // The same curve with clamped ends.
  static bool clampCurve3d(int p, QVGeKnotVector& U, QVGePoint3dArray& P, QVGeDoubleArray& W);

  // Repairs definitions read from files: end knots more multiple than p + 1
  // lose their surplus (whose basis functions vanish on the domain), then
  // fixOrderMultKnots runs. A Bezier curve whose knots lie within the
  // tolerance of each other only gets a smaller knot tolerance.
  static void fixOverMultipleKnots(int p, QVGeKnotVector& U, QVGePoint3dArray& P, QVGeDoubleArray& W,
                                   bool unused, QVGe::GeKnotParameterization knotParam);
  // Lowers interior knot multiplicities above p, one knot and the control
  // point P[i-1] at a time, but only while that point and P[i] (and their
  // weights) coincide, so that the curve stays the same: within the knot
  // tolerance (kChordParam), its square root (kSqrtChordParam), else the point
  // tolerance of gTol, and never below that point tolerance. Definitions whose
  // counts do not fit are left as they are.
  static void fixOrderMultKnots(int p, QVGeKnotVector& U, QVGePoint3dArray& P, QVGeDoubleArray& W, bool unused,
                                QVGe::GeKnotParameterization knotParam);
};
