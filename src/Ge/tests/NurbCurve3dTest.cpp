/*
 * Checks the space NURBS curve in its two representations: a definition of knots, control points
 * and weights, and fit data from which a definition is interpolated once one is asked for. Curves
 * are mostly built from a RefCurve, which also serves as the reference for evaluation, and read
 * back with definitionOf. An accepted definition or an edited knot or control point drops the fit
 * data, a moved fit point clears the definition, and refused input must leave both alone.
 * Transforms, closing and sampling are checked too, also on empty and damaged curves.
 */
#include <QV/Ge/GeLightNurbCurve.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeNurbCurve3d.h>

#include "support/GeTestUtil.h"
#include "support/NurbsFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using getest::curveOf;
using getest::definitionOf;
using getest::doubleArray;
using getest::knotVector;
using getest::pointArray;
using getest::RefCurve;
using getest::tracesReference;
using getest::valuesOf;

const double kNan = std::numeric_limits<double>::quiet_NaN();

// The plain curve of these tests: no weights, so it is not rational, and end points four units
// apart, so it is not closed.
RefCurve bezierCubic() {
  RefCurve c;
  c.degree = 3;
  c.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  c.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(3, 2, 1), QVGePoint3d(4, 0, 0)};
  return c;
}

// Six control points at degree 3 need 6 + 3 + 1 = 10 knots. The single knots 0.3 and 0.6 split the
// curve into three spans, and the unequal weights make a lost or misplaced weight show in the
// shape.
RefCurve rationalCubic() {
  RefCurve c;
  c.degree = 3;
  c.knots = {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1};
  c.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(2, 3, 1),
              QVGePoint3d(3, 1, 2), QVGePoint3d(4, 0, 1), QVGePoint3d(5, 1, 0)};
  c.weights = {1, 0.5, 2, 1, 1.5, 1};
  return c;
}

// Three distinct points interpolate to five control points and nine knots. With chord lengths the
// fit points sit at 0, sqrt(2) and sqrt(2) + sqrt(5), about 3.65.
QVGePoint3dArray fitLine() { return pointArray({QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(3, 0, 0)}); }

TEST(NurbCurve3d, AnEmptyCurve) {
  const QVGeNurbCurve3d c;
  EXPECT_EQ(c.type(), QVGe::kNurbCurve3d);
  EXPECT_TRUE(c.isKindOf(QVGe::kSplineEnt3d));
  EXPECT_TRUE(c.isKindOf(QVGe::kCurve3d));
  EXPECT_FALSE(c.isKindOf(QVGe::kPolyline3d));
  EXPECT_EQ(c.numKnots(), 0);
  EXPECT_EQ(c.numControlPoints(), 0);
  EXPECT_EQ(c.degree(), 0);
  EXPECT_FALSE(c.hasFitData());
  EXPECT_FALSE(c.isRational());
  EXPECT_FALSE(c.isClosed());
  EXPECT_FALSE(c.isClosedInGeneral());
  EXPECT_EQ(c.getExtentsSize(), -2e20);
  EXPECT_EQ(c.startParam(), 0.0);
  QVGeVector3d out[1];
  // With no definition evaluate reports false instead of throwing, and sampling adds nothing, so a
  // caller can tell an empty curve without catching exceptions.
  EXPECT_FALSE(c.evaluate(0.5, 0, out));
  QVGePoint3dArray points;
  c.appendSamplePoints(0, 1, 0.1, points);
  EXPECT_TRUE(points.isEmpty());
}

TEST(NurbCurve3d, ABezierDefinition) {
  const RefCurve ref = bezierCubic();
  const QVGeNurbCurve3d c = curveOf(ref);
  EXPECT_EQ(c.startParam(), 0.0);
  EXPECT_EQ(c.endParam(), 1.0);
  EXPECT_EQ(c.order(), 4);
  EXPECT_EQ(c.degree(), 3);
  EXPECT_TRUE(getest::near3(c.startPoint(), ref.points[0], 0.0));
  EXPECT_TRUE(getest::near3(c.endPoint(), ref.points[3], 0.0));
  QVGeInterval range;
  c.getInterval(range);
  EXPECT_TRUE(range.isBounded());
  EXPECT_EQ(range.upperBound(), 1.0);
  EXPECT_TRUE(tracesReference(c, ref, 0, 1));
  // Room for the point and two derivatives: evaluate needs one element more than the highest
  // derivative asked for, and d[k] holds derivative k.
  QVGeVector3d d[3];
  ASSERT_TRUE(c.evaluate(0.25, 2, d));
  EXPECT_TRUE(getest::near3(d[1], ref.eval(0.25, 1), 1e-9));
  EXPECT_TRUE(getest::near3(d[2], ref.eval(0.25, 2), 1e-9));
  // Here the point is the return value and the array holds derivatives only, so derivs[0] is the
  // first derivative, unlike d[0] above.
  QVGeVector3dArray derivs;
  c.evalPoint(0.75, 2, derivs);
  ASSERT_EQ(derivs.size(), 2u);
  EXPECT_TRUE(getest::near3(derivs[0], ref.eval(0.75, 1), 1e-9));
}

TEST(NurbCurve3d, ARationalDefinition) {
  const RefCurve ref = rationalCubic();
  const QVGeNurbCurve3d c = curveOf(ref);
  EXPECT_TRUE(c.isRational());
  EXPECT_EQ(c.numWeights(), 6);
  EXPECT_EQ(c.weightAt(2), 2.0);
  EXPECT_TRUE(tracesReference(c, ref, 0, 1));
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>([&] { c.weightAt(6); }, "Out of range"));
  // Without weights even index 0 is out of range; no implied weight of 1 is handed out.
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>([&] { curveOf(bezierCubic()).weightAt(0); },
                                                       "Out of range"));
}

TEST(NurbCurve3d, OneKnotPerControlPointClampsTheEnds) {
  const QVGeNurbCurve3d c(3, knotVector({0, 1, 2, 3}), pointArray(bezierCubic().points));
  // As many knots as control points is a short form. The first and last values are repeated degree
  // + 1 times and n - degree - 1 inner values remain: 4 - 3 - 1 = 0 here, so 1 and 2 vanish.
  EXPECT_EQ(valuesOf(c.knots()), (std::vector<double>{0, 0, 0, 0, 3, 3, 3, 3}));
  const QVGeNurbCurve3d longer(2, knotVector({0, 1, 2, 3, 4}),
                               pointArray({QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(2, 0, 0),
                                           QVGePoint3d(3, 1, 0), QVGePoint3d(4, 0, 0)}));
  // Five points at degree 2 leave room for 5 - 2 - 1 = 2 inner knots. They are 2 and 3; the value
  // 1 is dropped.
  EXPECT_EQ(valuesOf(longer.knots()), (std::vector<double>{0, 0, 0, 2, 3, 4, 4, 4}));
}

TEST(NurbCurve3d, AnOpenDefinitionIsClampedWithoutChangingTheCurve) {
  RefCurve open;
  open.degree = 3;
  // Ten knots for six points is the full count, but the ends are not repeated, so the domain is
  // only [knot 3, knot 6] = [3, 6].
  open.knots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  open.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(2, 3, 1),
                 QVGePoint3d(3, 1, 2), QVGePoint3d(4, 0, 1), QVGePoint3d(5, 1, 0)};
  open.weights = {1, 0.5, 2, 1, 1.5, 1};
  const QVGeNurbCurve3d c = curveOf(open);
  EXPECT_EQ(c.startParam(), 3.0);
  EXPECT_EQ(c.endParam(), 6.0);
  const RefCurve stored = definitionOf(c);
  // Knots outside the domain are replaced by copies of its ends, while 4 and 5 stay. The outer
  // control points have to change with them, which is why the shape is compared and not the
  // points.
  EXPECT_EQ(stored.knots, (std::vector<double>{3, 3, 3, 3, 4, 5, 6, 6, 6, 6}));
  // Compare just inside the domain: the reference continues past it.
  EXPECT_TRUE(tracesReference(c, open, 3, 6 - 1e-12));
  // Clamping puts the first control point on the curve, at the place the open definition had at
  // parameter 3.
  EXPECT_TRUE(getest::near3(c.startPoint(), open.at(3), 1e-12));
}

TEST(NurbCurve3d, RepairOnStoreKeepsTheShape) {
  // Five leading zeros (a dead first point) and an interior knot of
  // multiplicity 4 whose neighbouring points differ: the dead point goes,
  // the jump stays.
  RefCurve file;
  file.degree = 3;
  // The count is right for nine points, 9 + 3 + 1 = 13. Dropping one leading zero together with
  // the first point leaves 12 knots and 8 points, which match again.
  file.knots = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2};
  file.points = {QVGePoint3d(9, 9, 9), QVGePoint3d(0, 0, 0), QVGePoint3d(0, 1, 0), QVGePoint3d(1, 1, 0),
                 QVGePoint3d(1, 0, 0),  QVGePoint3d(1, 0.5, 0), QVGePoint3d(2, 2, 0), QVGePoint3d(3, 2, 0),
                 QVGePoint3d(3, 0, 0)};
  const QVGeNurbCurve3d c = curveOf(file);
  const RefCurve stored = definitionOf(c);
  EXPECT_EQ(stored.knots, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(stored.points.size(), 8u);
  EXPECT_TRUE(tracesReference(c, file, 0, 2));
  // At the jump itself the curve takes the value of the span that starts there, (1, 0.5, 0).
  EXPECT_TRUE(getest::near3(c.evalPoint(1.0), QVGePoint3d(1, 0.5, 0), 1e-12));
  // Just before the jump the left piece still ends at (1, 0, 0). Its end speed is 3 * 1 = 3, so a
  // step of 1e-7 moves the point by about 3e-7, well within 1e-5.
  EXPECT_TRUE(getest::near3(c.evalPoint(1.0 - 1e-7), QVGePoint3d(1, 0, 0), 1e-5));
}

TEST(NurbCurve3d, RefusedDefinitionsChangeNothing) {
  // Points and weights are given as counts, because the refusals depend on how many there are and
  // not on their values; the loop makes up the data.
  struct Case {
    const char* what;
    int degree;
    std::vector<double> knots;
    int points;
    int weights;
    bool periodic;
  };
  // Four points at degree 3 go with 8 knots, or with 4 in the short form. Five knots, n + 1, are
  // accepted for a periodic curve only. Each row breaks one such rule, or the rule that knots are
  // finite and do not decrease.
  const Case cases[] = {
      {"too few knots", 3, {0, 0, 0, 1, 1, 1, 1}, 4, 0, false},
      {"too many knots", 3, {0, 0, 0, 0, 0.5, 0.6, 1, 1, 1, 1}, 4, 0, false},
      {"weights of another count", 3, {0, 0, 0, 0, 1, 1, 1, 1}, 4, 3, false},
      {"decreasing knots", 3, {0, 0, 0, 0, 1, 1, 0.5, 1}, 4, 0, false},
      {"a NaN knot", 3, {0, 0, 0, 0, kNan, 1, 1, 1, 1}, 5, 0, false},
      {"an infinite knot", 3, {0, 0, 0, 0, 1, 1, 1, std::numeric_limits<double>::infinity()}, 4, 0, false},
      {"a negative degree", -1, {0, 0, 0, 0}, 4, 0, false},
      {"n + 1 knots, not periodic", 3, {0, 1, 2, 3, 4}, 4, 0, false},
      {"n knots, fewer points than the order", 3, {0, 1, 2}, 3, 0, false},
      {"periodic, fewer points than the degree", 3, {0, 1, 2}, 2, 0, true},
  };
  for (const Case& k : cases) {
    // A curve with both representations, whose fit data must survive too.
    QVGeNurbCurve3d c(fitLine(), QVGeVector3d(1, 0, 0), QVGeVector3d(), true, false);
    // This query also forces the interpolation, so the curve holds a definition beside its fit
    // data before the refused call.
    ASSERT_EQ(c.numControlPoints(), 5);
    const RefCurve before = definitionOf(c);
    QVGePoint3dArray points;
    for (int i = 0; i < k.points; ++i)
      points.push_back(QVGePoint3d(i, i * i, 0));
    // A count of 0 gives an empty array, which stands for a curve without weights.
    QVGeDoubleArray weights(static_cast<unsigned>(k.weights), 1.0);
    EXPECT_FALSE(c.setData(k.degree, knotVector(k.knots), points, weights, k.periodic)) << k.what;
    EXPECT_TRUE(c.hasFitData()) << k.what;
    EXPECT_EQ(c.numFitPoints(), 3) << k.what;
    QVGeVector3d start, end;
    // Each flag starts opposite to what the constructor was given, a start tangent but no end
    // tangent, so values left unwritten fail the check.
    bool startDefined = false, endDefined = true;
    c.getFitTangents(start, end, startDefined, endDefined);
    EXPECT_TRUE(startDefined && !endDefined) << k.what;
    const RefCurve after = definitionOf(c);
    // Compared exactly: a knot vector repaired or clamped before the refusal would show up here.
    EXPECT_EQ(after.knots, before.knots) << k.what;
    EXPECT_EQ(after.points.size(), before.points.size()) << k.what;
    EXPECT_EQ(c.degree(), 3) << k.what;
  }
}

TEST(NurbCurve3d, AnAcceptedDefinitionDropsTheFitData) {
  QVGeNurbCurve3d c(fitLine(), QVGeVector3d(), QVGeVector3d(), false, false);
  // The curve has not been asked for its interpolated definition yet; the given one replaces the
  // fit data all the same.
  EXPECT_TRUE(c.setData(3, knotVector(bezierCubic().knots), pointArray(bezierCubic().points), QVGeDoubleArray()));
  EXPECT_FALSE(c.hasFitData());
  EXPECT_EQ(c.numControlPoints(), 4);
  // No control points at all empties the definition.
  EXPECT_TRUE(c.setData(2, knotVector({0, 1}), QVGePoint3dArray(), QVGeDoubleArray()));
  EXPECT_EQ(c.numKnots(), 0);
  // The degree passed in is stored although there are no points, so an emptied curve need not have
  // degree 0.
  EXPECT_EQ(c.degree(), 2);
}

TEST(NurbCurve3d, APeriodicDefinitionIsUnwrapped) {
  // Uniform periodic cubic over a hexagon: n + 1 knots for n points.
  std::vector<QVGePoint3d> hexagon;
  // Each step turns by 60 degrees, so the six points go once around the unit circle and the first
  // is not repeated at the end.
  for (int i = 0; i < 6; ++i)
    hexagon.push_back(QVGePoint3d(std::cos(i * 1.0471975511965976), std::sin(i * 1.0471975511965976), 0));
  const QVGeNurbCurve3d c(3, knotVector({0, 1, 2, 3, 4, 5, 6}), pointArray(hexagon), true);
  // The six points are extended by degree = 3 wrapped ones to 9, which takes 9 + 3 + 1 = 13 knots.
  // The period is the span of the given knots, 6 - 0.
  EXPECT_EQ(c.numControlPoints(), 9);
  EXPECT_EQ(c.numKnots(), 13);
  double period = 0;
  EXPECT_TRUE(c.isPeriodic(period));
  EXPECT_EQ(period, 6.0);
  EXPECT_TRUE(c.isClosed());
  // The reference: the same points wrapped by hand on the knots -3 .. 9.
  RefCurve ref;
  ref.degree = 3;
  // Thirteen unit knots from -3 to 9 make the domain [knot 3, knot 9] = [0, 6], the same as that
  // of the curve.
  for (int i = -3; i <= 9; ++i)
    ref.knots.push_back(i);
  for (int i = 3; i < 9; ++i)
    ref.points.push_back(hexagon[i % 6]);
  ref.points.insert(ref.points.begin() + 3, hexagon.begin(), hexagon.end());
  ref.points.resize(9);
  // The last three corners come first, so the span that starts at 0 uses corners 3, 4, 5 and 0.
  // Another rotation of the list would give the same closed shape at shifted parameters and fail
  // the trace.
  ref.points = {hexagon[3], hexagon[4], hexagon[5], hexagon[0], hexagon[1],
                hexagon[2], hexagon[3], hexagon[4], hexagon[5]};
  EXPECT_TRUE(tracesReference(c, ref, 0, 6));
  // A closed curve wraps parameters outside its domain.
  EXPECT_TRUE(getest::near3(c.evalPoint(7.5), c.evalPoint(1.5), 1e-12));
  EXPECT_TRUE(getest::near3(c.evalPoint(-0.5), c.evalPoint(5.5), 1e-12));
}

TEST(NurbCurve3d, ParametersOfAnOpenCurveStayInBounds) {
  const QVGeNurbCurve3d c = curveOf(bezierCubic());
  // An open curve does not wrap or extrapolate: parameters outside [0, 1] give exactly the end
  // points.
  EXPECT_TRUE(getest::near3(c.evalPoint(-5), c.startPoint(), 0.0));
  EXPECT_TRUE(getest::near3(c.evalPoint(7), c.endPoint(), 0.0));
  // NaN compares false with both bounds, so it has to come out as NaN and not as one of the ends.
  EXPECT_TRUE(std::isnan(c.evalPoint(kNan).x));
}

TEST(NurbCurve3d, IndexErrors) {
  QVGeNurbCurve3d c = curveOf(bezierCubic());
  auto invalid = [](const std::function<void()>& call) {
    return getest::throwsWithText<std::runtime_error>(call, "Error_InvalidIndex");
  };
  EXPECT_TRUE(invalid([&] { c.controlPointAt(4); }));
  EXPECT_TRUE(invalid([&] { c.controlPointAt(-1); }));
  EXPECT_TRUE(invalid([&] { c.knotAt(8); }));
  // The setters check the index as the getters do, at both ends of the range.
  EXPECT_TRUE(invalid([&] { c.setControlPointAt(4, QVGePoint3d()); }));
  EXPECT_TRUE(invalid([&] { c.setKnotAt(-1, 0.0); }));
  EXPECT_EQ(c.knotAt(7), 1.0);
  EXPECT_TRUE(getest::near3(c.controlPointAt(1), QVGePoint3d(1, 2, 0), 0.0));
  EXPECT_TRUE(getest::failsSilently([&] { c.continuityAtKnot(4, QVGeContext::gTol); }));
  EXPECT_TRUE(getest::failsNotImplemented([&] { c.elevateDegree(1); }, "elevateDegree"));
}

TEST(NurbCurve3d, EditingAPointOrAKnotDropsTheFitData) {
  QVGeNurbCurve3d c(fitLine(), QVGeVector3d(), QVGeVector3d(), false, false);
  // Nothing has asked for a definition yet, so the edit itself needs the interpolated control
  // points. Afterwards the fit points no longer describe the curve and have to go.
  c.setControlPointAt(1, QVGePoint3d(5, 5, 5));
  EXPECT_FALSE(c.hasFitData());
  EXPECT_TRUE(getest::near3(c.controlPointAt(1), QVGePoint3d(5, 5, 5), 0.0));

  // Three fit points: nine knots, five control points, the domain [knot 3, knot 5].
  QVGeNurbCurve3d k(fitLine(), QVGeVector3d(), QVGeVector3d(), false, false);
  ASSERT_EQ(k.numKnots(), 9);
  const double last = k.knotAt(8);
  // Knot 8 lies outside the domain, which ends at knot 5, so raising it changes the knot but not
  // endParam.
  k.setKnotAt(8, last + 1.0);
  EXPECT_FALSE(k.hasFitData());
  EXPECT_EQ(k.endParam(), last);
  EXPECT_EQ(k.knotAt(8), last + 1.0);
  // The value 2.0 fits between knot 3 at 0 and knot 5 at about 3.65; before the edit knot 4 was
  // sqrt(2).
  k.setKnotAt(4, 2.0);
  EXPECT_EQ(k.knotAt(4), 2.0);
  EXPECT_EQ(k.startParam(), 0.0);
}

TEST(NurbCurve3d, RefusedKnotEditsChangeNothing) {
  // Checked before anything changes: the fit data survives a bad index or
  // a value out of order.
  QVGeNurbCurve3d c(fitLine(), QVGeVector3d(), QVGeVector3d(), false, false);
  const std::vector<double> knots = valuesOf(c.knots());
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { c.setKnotAt(10, 0.0); }, "Error_InvalidIndex"));
  EXPECT_TRUE(c.hasFitData());
  // A knot has to stay between its neighbours: one value goes above knot 5, the next below knot 3,
  // which is 0. NaN has no order, so it is refused as well.
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { c.setKnotAt(4, knots[5] + 1.0); }, "eInvalidInput"));
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { c.setKnotAt(4, -1.0); }, "eInvalidInput"));
  EXPECT_TRUE(getest::throwsWithText<std::runtime_error>([&] { c.setKnotAt(4, kNan); }, "eInvalidInput"));
  EXPECT_TRUE(c.hasFitData());
  EXPECT_EQ(valuesOf(c.knots()), knots);
}

TEST(NurbCurve3d, CopiesAreDeep) {
  QVGeNurbCurve3d a = curveOf(rationalCubic());
  QVGeNurbCurve3d b(a);
  // Editing the copy shows the two share no control points; the assignment below then has to carry
  // the edited point and the weights.
  b.setControlPointAt(0, QVGePoint3d(7, 7, 7));
  EXPECT_TRUE(getest::near3(a.controlPointAt(0), QVGePoint3d(0, 0, 0), 0.0));
  QVGeNurbCurve3d c;
  c = b;
  EXPECT_TRUE(getest::near3(c.controlPointAt(0), QVGePoint3d(7, 7, 7), 0.0));
  EXPECT_EQ(c.numWeights(), 6);
  EXPECT_TRUE(getest::failsSilently([&] { delete a.copy(); }));
}

TEST(NurbCurve3d, DefinitionData) {
  // The outputs start with values an empty curve cannot give, so the checks see whether the call
  // resets and clears them.
  int degree = 7;
  bool rational = true;
  bool periodic = true;
  QVGeKnotVector knots(1e-3);
  const double one[] = {1.0};
  knots.set(1, one, 1e-3);
  QVGePoint3dArray points(2, QVGePoint3d());
  QVGeDoubleArray weights(3, 1.0);
  QVGeNurbCurve3d().getDefinitionData(degree, rational, periodic, knots, points, weights);
  EXPECT_EQ(degree, 0);
  EXPECT_FALSE(rational);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(knots.length(), 0);
  EXPECT_TRUE(points.isEmpty());
  EXPECT_TRUE(weights.isEmpty());

  curveOf(rationalCubic()).getDefinitionData(degree, rational, periodic, knots, points, weights);
  EXPECT_EQ(degree, 3);
  EXPECT_TRUE(rational);
  EXPECT_EQ(knots.length(), 10);
  // The tolerance the knot vector came with, 1e-3, is replaced along with its knots.
  EXPECT_EQ(knots.tolerance(), 1e-9);
  EXPECT_EQ(points.size(), 6u);
  EXPECT_EQ(weights.size(), 6u);
}

TEST(NurbCurve3d, FitDataStorage) {
  QVGeNurbCurve3d c;
  // The repeated first point is dropped, so three points remain and index 2 is (2, 0, 0). This
  // form takes no flags: the non-zero start tangent counts as defined and the zero end tangent
  // does not.
  c.setFitData(pointArray({QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(2, 0, 0)}),
               QVGeVector3d(0, 1, 0), QVGeVector3d());
  EXPECT_EQ(c.numFitPoints(), 3);
  QVGeVector3d start, end;
  bool startDefined = false, endDefined = true;
  EXPECT_TRUE(c.getFitTangents(start, end, startDefined, endDefined));
  EXPECT_TRUE(startDefined);
  EXPECT_FALSE(endDefined);
  QVGePoint3d p;
  EXPECT_TRUE(c.getFitPointAt(2, p));
  EXPECT_EQ(p.x, 2.0);
  EXPECT_FALSE(c.getFitPointAt(3, p));
  EXPECT_FALSE(c.getFitPointAt(-1, p));

  // A fit point that moves clears the definition; one within gTol changes nothing.
  EXPECT_EQ(c.numControlPoints(), 5);
  EXPECT_TRUE(c.setFitPointAt(1, QVGePoint3d(1, 5e-11, 0)));
  // The ignored move still returns true, so the return value tells only that the index was valid.
  EXPECT_EQ(definitionOf(c).points.size(), 5u);
  EXPECT_TRUE(c.setFitPointAt(1, QVGePoint3d(1, 1, 0)));
  EXPECT_FALSE(c.setFitPointAt(3, QVGePoint3d()));
  // Evaluation interpolates again after the move; knot 4 is the parameter of fit point 1.
  EXPECT_TRUE(getest::near3(c.evalPoint(c.knotAt(4)), QVGePoint3d(1, 1, 0), 1e-9));

  QVGeTol tol;
  EXPECT_TRUE(c.getFitTolerance(tol));
  EXPECT_TRUE(c.setFitTangents(QVGeVector3d(), QVGeVector3d(1, 0, 0), false, true));
  EXPECT_TRUE(c.getFitTangents(start, end));
  EXPECT_EQ(end.x, 1.0);
  // Without fit points there is nothing to attach tangents to, and the call reports false.
  EXPECT_FALSE(QVGeNurbCurve3d().setFitTangents(QVGeVector3d(), QVGeVector3d(), true, true));

  // The degree form keeps the tangents.
  c.setFitData(5, fitLine(), QVGeTol(0.25, 0.25));
  EXPECT_TRUE(c.getFitTangents(start, end, startDefined, endDefined));
  EXPECT_TRUE(endDefined);
  EXPECT_TRUE(c.getFitTolerance(tol));
  EXPECT_EQ(tol.equalPoint(), 0.25);
}

TEST(NurbCurve3d, FitDataQueriesWithoutFitData) {
  const QVGeNurbCurve3d c = curveOf(bezierCubic());
  QVGePoint3dArray points(1, QVGePoint3d(5, 5, 5));
  QVGeTol tol(0.5);
  bool tangents = false;
  QVGeVector3d start(1, 1, 1), end(1, 1, 1);
  QVGe::GeKnotParameterization param = QVGe::kUniformParam;
  // The form with a parameterization returns false and leaves its outputs as they are.
  EXPECT_FALSE(c.getFitData(points, tol, tangents, start, end, param));
  EXPECT_EQ(points.size(), 1u);
  EXPECT_EQ(param, QVGe::kUniformParam);
  // The form without it also returns false but overwrites its outputs: the points are cleared,
  // tangents becomes true and the tolerance goes back to 1e-10. A caller must not count on earlier
  // values surviving.
  EXPECT_FALSE(c.getFitData(points, tol, tangents, start, end));
  EXPECT_TRUE(tangents);
  EXPECT_TRUE(points.isEmpty());
  EXPECT_EQ(tol.equalPoint(), 1e-10);
  EXPECT_FALSE(c.getFitTolerance(tol));

  // The parameterization of a curve without fit points stays.
  QVGeNurbCurve3d d;
  d.setFitKnotParameterization(QVGe::kUniformParam);
  d.setFitData(fitLine(), QVGeVector3d(), QVGeVector3d());
  EXPECT_TRUE(d.getFitData(points, tol, tangents, start, end, param));
  // The uniform setting made before there were fit points has no effect; the fit points set
  // afterwards get chord lengths.
  EXPECT_EQ(param, QVGe::kChordParam);
  EXPECT_FALSE(tangents);
}

TEST(NurbCurve3d, PurgingTheFitDataKeepsTheCurve) {
  QVGeNurbCurve3d c(fitLine(), QVGeVector3d(), QVGeVector3d(), false, false, QVGe::kUniformParam);
  // The definition was never asked for, so it has to be computed before the fit points go, or the
  // curve would be left empty.
  c.purgeFitData();
  EXPECT_FALSE(c.hasFitData());
  EXPECT_EQ(c.numControlPoints(), 5);
  // Uniform parameters number the fit points 0, 1, 2, so parameter 1.0 is the middle one.
  EXPECT_TRUE(getest::near3(c.evalPoint(1.0), QVGePoint3d(1, 1, 0), 1e-12));
  QVGeTol tol;
  EXPECT_FALSE(c.getFitTolerance(tol));
}

TEST(NurbCurve3d, BuildFitDataIsNotImplemented) {
  QVGeNurbCurve3d c = curveOf(bezierCubic());
  // Lines logged by earlier tests would spoil the count of exactly one below.
  qvtest::clearLoggedLines();
  EXPECT_FALSE(c.buildFitData(QVGe::kChordParam));
  const auto lines = qvtest::loggedLines("ge");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[ge] [error] QVGeNurbCurve3d::buildFitData(GeKnotParameterization knotParam) is not implemented!");
  EXPECT_FALSE(c.hasFitData());
}

TEST(NurbCurve3d, ClosedAndClosedInGeneral) {
  RefCurve loop;
  loop.degree = 2;
  loop.knots = {0, 0, 0, 1, 2, 2, 2};
  // The ends lie 5e-11 apart: equal under the default tolerance, different under 1e-11.
  loop.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(-1, 1, 0), QVGePoint3d(5e-11, 0, 0)};
  const QVGeNurbCurve3d c = curveOf(loop);
  EXPECT_TRUE(c.isClosed());
  EXPECT_FALSE(c.isClosed(QVGeTol(1e-11, 1e-11)));
  EXPECT_TRUE(c.isClosedInGeneral());
  EXPECT_FALSE(curveOf(bezierCubic()).isClosed());
}

TEST(NurbCurve3d, RotationKeepsTheFitDataAndTheTangentLengths) {
  // Tangents of length 3 and 2, not 1, so a transform that normalizes them is noticed.
  QVGeNurbCurve3d c(fitLine(), QVGeVector3d(3, 0, 0), QVGeVector3d(0, 2, 0), true, true);
  const RefCurve before = definitionOf(c);
  // The centre is not the origin, so the matrix also translates. Points must follow that part,
  // tangents must not.
  const QVGeMatrix3d rotation = QVGeMatrix3d::rotation(0.7, QVGeVector3d(0, 0, 1), QVGePoint3d(1, 2, 0));
  c.transformBy(rotation);
  ASSERT_TRUE(c.hasFitData());
  QVGeVector3d start, end;
  c.getFitTangents(start, end);
  EXPECT_NEAR(start.length(), 3.0, 1e-12);
  EXPECT_NEAR(end.length(), 2.0, 1e-12);
  EXPECT_TRUE(getest::near3(start, QVGeVector3d(3, 0, 0).transformBy(rotation), 1e-12));
  QVGePoint3d p;
  c.getFitPointAt(2, p);
  EXPECT_TRUE(getest::near3(p, QVGePoint3d(3, 0, 0).transformBy(rotation), 1e-12));
  const RefCurve after = definitionOf(c);
  // A rotation keeps all chord lengths, so the control points can be rotated directly and the
  // knots stay equal.
  for (size_t i = 0; i < after.points.size(); ++i)
    EXPECT_TRUE(getest::near3(after.points[i], QVGePoint3d(before.points[i]).transformBy(rotation), 1e-12));
  EXPECT_EQ(after.knots, before.knots);
}

TEST(NurbCurve3d, NonUniformScalingDropsTheFitData) {
  QVGeNurbCurve3d c(fitLine(), QVGeVector3d(), QVGeVector3d(), false, false);
  const RefCurve before = definitionOf(c);
  // Stretching x alone changes the chords unevenly, so a new fit through the scaled points would
  // get other knots and another curve. The scaled control points give the exact result, and the
  // fit data goes.
  c.transformBy(QVGeMatrix3d::scaling(QVGeScale3d(2, 1, 1)));
  EXPECT_FALSE(c.hasFitData());
  const RefCurve after = definitionOf(c);
  ASSERT_EQ(after.points.size(), before.points.size());
  for (size_t i = 0; i < after.points.size(); ++i)
    EXPECT_TRUE(getest::near3(after.points[i], QVGePoint3d(2 * before.points[i].x, before.points[i].y, 0), 1e-12));
}

TEST(NurbCurve3d, SamplingFollowsTheCurve) {
  const RefCurve ref = rationalCubic();
  const QVGeNurbCurve3d c = curveOf(ref);
  QVGePoint3dArray points;
  QVGeDoubleArray params;
  c.appendSamplePoints(0, 1, 1e-3, points, &params);
  ASSERT_GE(points.size(), 8u);
  ASSERT_EQ(points.size(), params.size());
  // Both ends of the range are sampled exactly, and the parameters in between strictly increase.
  EXPECT_EQ(params[0], 0.0);
  EXPECT_EQ(params.last(), 1.0);
  for (unsigned i = 0; i < points.size(); ++i) {
    EXPECT_TRUE(getest::near3(points[i], ref.at(params[i]), 1e-9));
    if (i > 0) {
      EXPECT_LT(params[i - 1], params[i]);
      // The chord stays near the curve between two samples.
      const QVGePoint3d mid = ref.at((params[i - 1] + params[i]) / 2);
      const QVGePoint3d chordMid((points[i - 1].x + points[i].x) / 2, (points[i - 1].y + points[i].y) / 2,
                                 (points[i - 1].z + points[i].z) / 2);
      EXPECT_LE(mid.distanceTo(chordMid), 1e-3);
    }
  }
}

TEST(NurbCurve3d, SamplingFarFromTheOriginMatchesSamplingNearIt) {
  const RefCurve ref = rationalCubic();
  RefCurve far = ref;
  // Equal sample counts show that the subdivision does not depend on position. Near 3e5
  // neighbouring doubles are about 6e-11 apart, so the 1e-9 below leaves room for rounding.
  const QVGeVector3d shift(3e5, -2e5, 1e5);
  for (QVGePoint3d& p : far.points)
    p += shift;
  QVGePoint3dArray nearPoints, farPoints;
  curveOf(ref).appendSamplePoints(0, 1, 1e-3, nearPoints);
  curveOf(far).appendSamplePoints(0, 1, 1e-3, farPoints);
  ASSERT_EQ(nearPoints.size(), farPoints.size());
  for (unsigned i = 0; i < nearPoints.size(); ++i)
    EXPECT_TRUE(getest::near3(farPoints[i] - shift, nearPoints[i], 1e-9));
}

TEST(NurbCurve3d, SamplingADegenerateCurveGivesTwoPoints) {
  // With all points in one place the chord error is zero, so even a tolerance of 0.0 must end, and
  // it ends with just the two end samples.
  RefCurve dot = bezierCubic();
  for (QVGePoint3d& p : dot.points)
    p = QVGePoint3d(1, 2, 3);
  QVGePoint3dArray points;
  QVGeDoubleArray params;
  curveOf(dot).appendSamplePoints(0, 1, 0.0, points, &params);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(getest::near3(points[1], QVGePoint3d(1, 2, 3), 0.0));
  EXPECT_EQ(params[1], 1.0);
  // An empty domain samples nothing.
  RefCurve flat = bezierCubic();
  // A domain 1e-11 wide counts as empty, though the knots themselves are accepted and stored.
  flat.knots = {0, 0, 0, 0, 1e-11, 1e-11, 1e-11, 1e-11};
  QVGePoint3dArray none;
  curveOf(flat).appendSamplePoints(0, 1e-11, 0.0, none);
  EXPECT_TRUE(none.isEmpty());
}

TEST(NurbCurve3d, DamagedDefinitionsDoNotCrash) {
  // Zero and negative weights, NaN points: evaluation and sampling end.
  RefCurve bad = rationalCubic();
  bad.weights = {0, 0, 0, 0, 0, 0};
  const QVGeNurbCurve3d zero = curveOf(bad);
  // The weights sum to zero, so the value has no meaning; the call only has to return.
  zero.evalPoint(0.5);
  QVGePoint3dArray points;
  zero.appendSamplePoints(0, 1, 1e-2, points);
  EXPECT_GE(points.size(), 2u);
  bad.weights = {1, -1, 1, -1, 1, 1};
  bad.points[2] = QVGePoint3d(kNan, 0, 0);
  const QVGeNurbCurve3d nan = curveOf(bad);
  // Parameter 0.5 lies in the span from 0.3 to 0.6, which uses control points 1 to 4 and so meets
  // the NaN in point 2.
  EXPECT_TRUE(std::isnan(nan.evalPoint(0.5).x));
  QVGePoint3dArray more;
  nan.appendSamplePoints(0, 1, 1e-2, more);
  // Fewer points than the order: stored, but no span to evaluate.
  const QVGeNurbCurve3d tooFew(3, knotVector({0, 0, 0, 1, 1, 1}), pointArray({QVGePoint3d(), QVGePoint3d(1, 0, 0)}));
  // The count 2 + 3 + 1 = 6 is right, so the definition is stored, but order 4 needs four points
  // for a span. Evaluation throws here, while a curve with no definition does not.
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>([&] { tooFew.evalPoint(0.5); }, "Out of range"));
}

TEST(LightNurbCurve, BorrowingFromCurveHandlesTakesNothing) {
  QVGeLightNurbCurve light;
  light.borrowFrom(knotVector({0, 0, 1, 1}), pointArray({QVGePoint3d(), QVGePoint3d(1, 0, 0)}), QVGeDoubleArray());
  light.borrowFrom(curveOf(bezierCubic()));
  light.borrowFrom(QVGeNurbCurve2d());
  // Degree 4 - 2 - 1 = 1 and two points come from the arrays. Had the Bezier been taken, they
  // would be 3 and 4.
  EXPECT_EQ(light.degree(), 1);
  EXPECT_EQ(light.controlPoints().size(), 2u);
}

}  // namespace
