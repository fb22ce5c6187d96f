// Building NURBS curves from plain vectors and reading them back, for the
// tests of the curve classes.
#pragma once

#include "support/NurbsReference.h"

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GePoint3dArray.h>

#include <gtest/gtest.h>

#include <vector>

namespace getest {

// Converts between the plain vectors of RefCurve and the library's NURBS types, so that a library
// curve can be checked against independent arithmetic. curveOf builds the library curve through
// the small array helpers, and definitionOf goes the other way through getDefinitionData.
// tracesReference then evaluates a curve and its reference at the same parameters and compares the
// points.
inline QVGeKnotVector knotVector(const std::vector<double>& v, double tol = 1e-9) {
  QVGeKnotVector k(tol);
  k.set(static_cast<int>(v.size()), v.data(), tol);
  return k;
}

inline QVGePoint3dArray pointArray(const std::vector<QVGePoint3d>& v) {
  QVGePoint3dArray a;
  for (const QVGePoint3d& p : v)
    a.push_back(p);
  return a;
}

inline QVGeDoubleArray doubleArray(const std::vector<double>& v) {
  QVGeDoubleArray a;
  for (double d : v)
    a.push_back(d);
  return a;
}

// Copies length() values, so the result does not depend on the knot vector's lifetime.
inline std::vector<double> valuesOf(const QVGeKnotVector& k) {
  return std::vector<double>(k.data(), k.data() + k.length());
}

// Empty weights are passed on as an empty array, which in RefCurve means non-rational.
inline QVGeNurbCurve3d curveOf(const RefCurve& c, bool periodic = false) {
  return QVGeNurbCurve3d(c.degree, knotVector(c.knots), pointArray(c.points), doubleArray(c.weights), periodic);
}

// The definition the curve holds, as plain vectors.
inline RefCurve definitionOf(const QVGeNurbCurve3d& curve) {
  // RefCurve has no field for rational or periodic, so both are read only to satisfy the call and
  // then dropped.
  int degree = 0;
  bool rational = false;
  bool periodic = false;
  QVGeKnotVector knots(1e-9);
  QVGePoint3dArray points;
  QVGeDoubleArray weights;
  curve.getDefinitionData(degree, rational, periodic, knots, points, weights);
  RefCurve c;
  c.degree = degree;
  c.knots = valuesOf(knots);
  c.points.assign(points.begin(), points.end());
  c.weights.assign(weights.begin(), weights.end());
  return c;
}

// The curve's points over [from, to] are those of the reference.
inline ::testing::AssertionResult tracesReference(const QVGeNurbCurve3d& curve, const RefCurve& ref, double from,
                                                  double to, double eps = 1e-9) {
  // Takes 51 samples, both ends included: over [0, 2], s = 25 gives u = 1.
  for (int s = 0; s <= 50; ++s) {
    const double u = from + (to - from) * s / 50.0;
    const QVGePoint3d got = curve.evalPoint(u);
    const QVGePoint3d want = ref.at(u);
    // The first sample further off than eps ends the check; a distance of exactly eps still
    // passes.
    if (got.distanceTo(want) > eps)
      return ::testing::AssertionFailure() << "at " << u << " the curve is " << got.distanceTo(want) << " off";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace getest
