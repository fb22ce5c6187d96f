/*
 * Checks how a NURBS curve is closed, by makeClosed, which works on the definition, and by
 * makeClosedFit, which solves a periodic curve through the fit points. Each test builds a curve
 * from a RefCurve or from fit points, closes it, and reads it back with definitionOf. The copy is
 * then evaluated by the reference code, so the curve's own evaluation is not the only witness.
 * Curves that are already closed, empty, or impossible to close are covered as well, and the last
 * kind has to stay as it was.
 */
#include <QV/Ge/GeNurbCurve3d.h>

#include "support/GeTestUtil.h"
#include "support/NurbsFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using getest::curveOf;
using getest::definitionOf;
using getest::knotVector;
using getest::pointArray;
using getest::RefCurve;
using getest::valuesOf;

// Clamped cubic with domain 0 to 2 and one inner knot at 1; five points and degree 3 need 5 + 3 +
// 1 = 9 knots. The ends (0, 0, 0) and (4, 0, 0) lie 4 apart.
RefCurve openCubic() {
  RefCurve c;
  c.degree = 3;
  c.knots = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  c.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(-1, 2, 0), QVGePoint3d(2, 4, 0), QVGePoint3d(5, 2, 0),
              QVGePoint3d(4, 0, 0)};
  return c;
}

// Compares with zero tolerance, so even a recomputed value that differs by rounding is reported.
// The size check is an ASSERT because the loop indexes both arrays; it leaves only this helper,
// not the calling test.
void expectSameDefinition(const QVGeNurbCurve3d& a, const RefCurve& b) {
  const RefCurve d = definitionOf(a);
  EXPECT_EQ(d.degree, b.degree);
  EXPECT_EQ(d.knots, b.knots);
  ASSERT_EQ(d.points.size(), b.points.size());
  for (size_t i = 0; i < d.points.size(); ++i)
    EXPECT_TRUE(getest::near3(d.points[i], b.points[i], 0.0)) << i;
  EXPECT_EQ(d.weights, b.weights);
}

TEST(NurbClose, AClosedCurveOnlyBecomesPeriodic) {
  RefCurve loop = openCubic();
  // Making the last point equal to the first closes the curve by position. makeClosed then has
  // only the periodic mark to set, and the period is the domain length 2 - 0.
  loop.points.back() = loop.points.front();
  QVGeNurbCurve3d c = curveOf(loop);
  double period = 0;
  EXPECT_FALSE(c.isPeriodic(period));
  c.makeClosed();
  EXPECT_TRUE(c.isPeriodic(period));
  EXPECT_EQ(period, 2.0);
  expectSameDefinition(c, loop);
}

TEST(NurbClose, FitPointsCloseWithMatchingTangents) {
  QVGeNurbCurve3d c(pointArray({QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0)}), QVGeVector3d(),
                    QVGeVector3d(), false, false);
  c.makeClosed();
  // The fit data is dropped: afterwards the curve is held by its control points and knots alone.
  EXPECT_FALSE(c.hasFitData());
  double period = 0;
  EXPECT_TRUE(c.isPeriodic(period));
  EXPECT_TRUE(c.isClosed());
  // Four points through (0,0,0), (1,0,0), (1,1,0) and back, leaving and
  // returning along F1 - F2 = (0, -1, 0).
  const RefCurve d = definitionOf(c);
  // Four interpolated points plus one extra control point for each end tangent.
  ASSERT_EQ(d.points.size(), 6u);
  const QVGePoint3d expected[] = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0),
                                  QVGePoint3d(0, 0, 0)};
  for (int k = 0; k < 4; ++k)
    EXPECT_TRUE(getest::near3(d.at(d.knots[3 + k]), expected[k], 1e-9)) << k;
  // With degree 3 the domain starts at knot 3, and the four fit points sit at knots 3 to 6.
  const double a = d.knots[3];
  const double b = d.knots[6];
  EXPECT_TRUE(getest::near3(d.eval(a, 1), QVGeVector3d(0, -1, 0), 1e-9));
  EXPECT_TRUE(getest::near3(d.eval(b, 1), QVGeVector3d(0, -1, 0), 1e-9));
}

TEST(NurbClose, AGivenStartTangentIsKept) {
  // Only the start tangent is flagged as given; the end has none of its own and has to take over
  // (2, 0, 0), length included.
  QVGeNurbCurve3d c(pointArray({QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0)}),
                    QVGeVector3d(2, 0, 0), QVGeVector3d(), true, false);
  c.makeClosed();
  const RefCurve d = definitionOf(c);
  EXPECT_TRUE(getest::near3(d.eval(d.knots[3], 1), QVGeVector3d(2, 0, 0), 1e-9));
  EXPECT_TRUE(getest::near3(d.eval(d.knots[6], 1), QVGeVector3d(2, 0, 0), 1e-9));
}

TEST(NurbClose, AQuadraticDefinitionCannotBeClosed) {
  RefCurve quad;
  quad.degree = 2;
  quad.knots = {0, 0, 0, 1, 1, 1};
  quad.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(2, 0, 0)};
  QVGeNurbCurve3d c = curveOf(quad);
  // Closing needs at least degree 3, and raising the degree of this curve ends in the
  // elevateDegree failure. That has to happen before anything is changed.
  EXPECT_TRUE(getest::failsNotImplemented([&] { c.makeClosed(); }, "elevateDegree"));
  expectSameDefinition(c, quad);
  // The definition store closes periodic definitions: one it cannot close
  // is refused as a whole.
  QVGeNurbCurve3d d;
  EXPECT_TRUE(getest::failsNotImplemented(
      [&] { d.setData(2, knotVector(quad.knots), pointArray(quad.points), QVGeDoubleArray(), true); },
      "elevateDegree"));
  // Nothing of the refused definition may remain, not even its knots.
  EXPECT_EQ(d.numKnots(), 0);
}

TEST(NurbClose, ACubicDefinitionGetsAClosingSpan) {
  const RefCurve open = openCubic();
  QVGeNurbCurve3d c = curveOf(open);
  c.makeClosed();
  double period = 0;
  EXPECT_TRUE(c.isPeriodic(period));
  EXPECT_TRUE(c.isClosed());
  const RefCurve d = definitionOf(c);
  // The closing span adds three control points to the five, and three knots to the nine.
  ASSERT_EQ(d.points.size(), 8u);
  // The gap between the ends also serves as the parameter length of the new span: 4 here, so the
  // knots run to 2 + 4 = 6.
  const double delta = open.points.front().distanceTo(open.points.back());
  EXPECT_EQ(d.knots, (std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2 + delta, 2 + delta, 2 + delta, 2 + delta}));
  // The old curve is kept on its domain; the closing span leaves and enters
  // along the old end directions.
  for (int s = 0; s <= 20; ++s)
    EXPECT_TRUE(getest::near3(c.evalPoint(s / 10.0), open.at(s / 10.0), 1e-9)) << s;
  const QVGeVector3d endDir = open.eval(2.0, 1);
  const QVGeVector3d startDir = open.eval(0.0, 1);
  // The tiny step past 2 makes sure that the closing span is evaluated and not the old last span,
  // which ends at the same knot. Only directions are compared, since the lengths of the
  // derivatives may differ.
  EXPECT_TRUE(d.eval(2.0 + 1e-12, 1).isCodirectionalTo(endDir, QVGeTol(1e-6)));
  EXPECT_TRUE(d.eval(2.0 + delta, 1).isCodirectionalTo(startDir, QVGeTol(1e-6)));
  // Zero tolerance: the last control point has to be the start point itself, not a computed
  // neighbour.
  EXPECT_TRUE(getest::near3(c.endPoint(), open.points.front(), 0.0));
}

TEST(NurbClose, ClosingARationalDefinitionTakesTheLastWeight) {
  RefCurve open = openCubic();
  open.weights = {2, 1, 1, 1, 3};
  QVGeNurbCurve3d c = curveOf(open);
  c.makeClosed();
  const RefCurve d = definitionOf(c);
  // The last weight, 3, is used for the three added points and also replaces the 2 at the start,
  // so both ends carry the same weight.
  EXPECT_EQ(d.weights, (std::vector<double>{3, 1, 1, 1, 3, 3, 3, 3}));
  EXPECT_TRUE(c.isClosed());
}

TEST(NurbClose, ClosingWithParallelEndDirections) {
  // A U shape: both ends leave in parallel directions; the closing span
  // still ends where the curve started.
  RefCurve u;
  u.degree = 3;
  u.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  // The curve leaves along (0, -2, 0) and arrives along (0, 2, 0), on the lines x = 0 and x = 3,
  // which never meet.
  u.points = {QVGePoint3d(0, 2, 0), QVGePoint3d(0, 0, 0), QVGePoint3d(3, 0, 0), QVGePoint3d(3, 2, 0)};
  QVGeNurbCurve3d c = curveOf(u);
  c.makeClosed();
  EXPECT_TRUE(c.isClosed());
  EXPECT_TRUE(getest::near3(c.endPoint(), QVGePoint3d(0, 2, 0), 0.0));
}

TEST(NurbClose, AnEmptyCurveStaysEmpty) {
  QVGeNurbCurve3d c;
  c.makeClosed();
  EXPECT_EQ(c.numKnots(), 0);
  // With nothing to close the answer is still true, so a true result does not promise that the
  // curve has any knots.
  EXPECT_TRUE(c.makeClosedFit());
  EXPECT_EQ(c.numKnots(), 0);
}

TEST(NurbClose, ClosedFitOfOpenFitPoints) {
  const std::vector<QVGePoint3d> fit = {QVGePoint3d(0, 0, 0), QVGePoint3d(2, 0, 0), QVGePoint3d(3, 2, 1),
                                        QVGePoint3d(1, 3, 0), QVGePoint3d(-1, 1, 0)};
  // Tangents and tolerances are set on purpose to values that the closed fit has to discard.
  QVGeNurbCurve3d c(pointArray(fit), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), true, true, QVGe::kChordParam,
                    QVGeTol(0.5, 0.5));
  ASSERT_TRUE(c.makeClosedFit());
  EXPECT_TRUE(c.hasFitData());
  // The start point is appended as a sixth fit point, because the five given ones do not end where
  // they began.
  EXPECT_EQ(c.numFitPoints(), 6);
  // Nonzero start values here and below, so that the zeros read back must have been written by the
  // getters.
  QVGeTol tol(1.0);
  c.getFitTolerance(tol);
  EXPECT_EQ(tol.equalPoint(), 0.0);
  EXPECT_EQ(tol.equalVector(), 0.0);
  QVGeVector3d start(1, 1, 1), end(1, 1, 1);
  bool startDefined = true, endDefined = true;
  // The return value says that no tangents are defined, and both vectors are set to zero all the
  // same.
  EXPECT_FALSE(c.getFitTangents(start, end, startDefined, endDefined));
  EXPECT_TRUE(start.isZeroLength());
  EXPECT_TRUE(end.isZeroLength());
  double period = 0;
  EXPECT_TRUE(c.isPeriodic(period));
  EXPECT_TRUE(c.isClosed());
  // Through every fit point, and smooth across the closing point.
  const RefCurve d = definitionOf(c);
  // Knot 3 + k is still the parameter of fit point k after the clamping.
  for (size_t k = 0; k < fit.size(); ++k)
    EXPECT_TRUE(getest::near3(d.at(d.knots[3 + k]), fit[k], 1e-9)) << k;
  EXPECT_TRUE(getest::near3(d.at(d.knots[3 + fit.size()]), fit[0], 1e-9));
  const double a = c.startParam();
  const double b = c.endParam();
  // Equal first and second derivatives at both ends make the seam as smooth as the inner knots of
  // a cubic. The second derivative gets a wider tolerance.
  EXPECT_TRUE(getest::near3(d.eval(a, 1), d.eval(b, 1), 1e-9));
  EXPECT_TRUE(getest::near3(d.eval(a, 2), d.eval(b, 2), 1e-7));
}

TEST(NurbClose, ClosedFitOfClosedFitDataWithEqualTangentsChangesNothing) {
  const std::vector<QVGePoint3d> fit = {QVGePoint3d(0, 0, 0), QVGePoint3d(2, 0, 0), QVGePoint3d(1, 2, 0),
                                        QVGePoint3d(0, 0, 0)};
  // First and last fit point coincide and the tangents agree, so the curve already meets itself
  // smoothly. The call succeeds without solving again, and tangents and point count stay.
  QVGeNurbCurve3d c(pointArray(fit), QVGeVector3d(1, -1, 0), QVGeVector3d(1, -1, 0), true, true);
  const RefCurve before = definitionOf(c);
  ASSERT_TRUE(c.makeClosedFit());
  expectSameDefinition(c, before);
  QVGeVector3d start, end;
  EXPECT_TRUE(c.getFitTangents(start, end));
  EXPECT_EQ(start.x, 1.0);
  EXPECT_EQ(c.numFitPoints(), 4);
}

// A closed fit of thousands of points, as a drawing's contour holds them,
// is solved in the time of a read: through every point, periodic, smooth
// across the closing point, in well under a second (its dense form takes
// minutes).
TEST(NurbClose, AClosedFitOfManyPointsTakesNoLongerThanItsPoints) {
  const int count = 3000;
  std::vector<QVGePoint3d> fit;
  for (int k = 0; k < count; ++k) {
    // The x offset cycles through 0, 1 and 2 while neighbouring points on the circle are only
    // about 0.2 apart, so the spacing is uneven. The last point differs from the first, so a
    // closing point gets added.
    const double turn = 2.0 * M_PI * k / count;
    fit.push_back(QVGePoint3d(100.0 * std::cos(turn) + (k % 3), 100.0 * std::sin(turn), 0.0));
  }
  QVGeNurbCurve3d c(pointArray(fit), QVGeVector3d(), QVGeVector3d(), false, false);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(c.makeClosedFit());
  const RefCurve d = definitionOf(c);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A wide limit: it allows for slow machines and still catches a solver whose cost grows with the
  // cube of the point count.
  EXPECT_LT(seconds, 5.0);
  EXPECT_EQ(c.numFitPoints(), count + 1);
  double period = 0;
  // The loop below visits 0, 25 and so on up to 2975, then steps by 24 to the last index 2999.
  // There the step would be 0; max turns it into 1, so the loop ends.
  EXPECT_TRUE(c.isPeriodic(period));
  // Every 25th point and the last, by the reference evaluation.
  for (int k = 0; k < count; k += k + 25 < count ? 25 : std::max(1, count - 1 - k))
    ASSERT_TRUE(getest::near3(d.at(d.knots[static_cast<size_t>(3 + k)]), fit[static_cast<size_t>(k)], 1e-9)) << k;
  EXPECT_TRUE(getest::near3(d.eval(c.startParam(), 1), d.eval(c.endParam(), 1), 1e-6));
}

TEST(NurbClose, AClosingSystemWithoutSolutionLeavesTheCurve) {
  // Custom knots with a knot of multiplicity 4 put a zero row into the
  // closing system: the curve must stay as it was.
  const std::vector<QVGePoint3d> fit = {QVGePoint3d(0, 0, 0), QVGePoint3d(2, 0, 0), QVGePoint3d(3, 2, 0),
                                        QVGePoint3d(1, 3, 0), QVGePoint3d(-1, 1, 0), QVGePoint3d(0, 0, 0)};
  const std::vector<QVGePoint3d> control = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(2, 1, 0),
                                            QVGePoint3d(3, 2, 0), QVGePoint3d(2, 3, 0), QVGePoint3d(1, 3, 0),
                                            QVGePoint3d(0, 2, 0), QVGePoint3d(0, 0, 0)};
  QVGeNurbCurve3d c;
  // The knot 1 appears four times, one more than the degree. Eight control points and degree 3
  // need these 12 knots, and they match six fit points plus two.
  ASSERT_TRUE(c.setData(3, pointArray(control), knotVector({0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}), QVGeDoubleArray(),
                        pointArray(fit), QVGeVector3d(), QVGeVector3d(), false, false, false, QVGeTol(0.25, 0.25)));
  // The parameterization has to be custom before setFitData is called, so that the new fit keeps
  // these knots; the two count checks make sure the setup still holds.
  c.setFitKnotParameterization(QVGe::kCustomParam);
  ASSERT_EQ(c.numKnots(), 12);
  c.setFitData(pointArray(fit), QVGeVector3d(), QVGeVector3d(), QVGeTol(0.25, 0.25));
  ASSERT_EQ(c.numKnots(), 12);
  const std::vector<double> knots = valuesOf(c.knots());
  // A false result has to leave knots, fit points, tolerance and the periodic mark as they were,
  // so a caller can go on using the open curve.
  EXPECT_FALSE(c.makeClosedFit());
  EXPECT_EQ(valuesOf(c.knots()), knots);
  EXPECT_EQ(c.numFitPoints(), 6);
  QVGeTol tol;
  c.getFitTolerance(tol);
  EXPECT_EQ(tol.equalPoint(), 0.25);
  double period = 0;
  EXPECT_FALSE(c.isPeriodic(period));
}

TEST(NurbClose, ClosedFitOfABareDefinitionStoresItPeriodically) {
  const RefCurve open = openCubic();
  QVGeNurbCurve3d c = curveOf(open);
  ASSERT_TRUE(c.makeClosedFit());
  double period = 0;
  EXPECT_TRUE(c.isPeriodic(period));
  EXPECT_TRUE(c.isClosed());
  // Uniform knots 0 .. 5 unwrapped around the five points.
  EXPECT_EQ(c.numControlPoints(), 8);
  EXPECT_EQ(period, 5.0);
  // Already closed: nothing more happens.
  const RefCurve before = definitionOf(c);
  // A second call has to find the curve closed and return true without wrapping the points again.
  ASSERT_TRUE(c.makeClosedFit());
  expectSameDefinition(c, before);
}

}  // namespace
