/*
 * Checks how a cubic is interpolated through fit points: which knots each parameterization gives,
 * what the end conditions are, how far points may move under a tolerance, and when no curve comes
 * out. The interpolation runs on the first query of the definition and runs again after the fit
 * data changes, so the tests alternate between edits and queries. Custom knots are the exception
 * to the clearing: they outlive the definition and serve the next fit if their count matches.
 */
#include <QV/Ge/GeNurbCurve3d.h>

#include "support/GeTestUtil.h"
#include "support/NurbsFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using getest::definitionOf;
using getest::pointArray;
using getest::RefCurve;
using getest::valuesOf;

// A tangent counts as given when its vector is not zero, so leaving out start or end means a free
// end. A given tangent of length zero cannot be expressed here.
QVGeNurbCurve3d fitCurve(const std::vector<QVGePoint3d>& fit, QVGe::GeKnotParameterization param = QVGe::kChordParam,
                         const QVGeTol& tol = QVGeContext::gTol, const QVGeVector3d& start = QVGeVector3d(),
                         const QVGeVector3d& end = QVGeVector3d()) {
  return QVGeNurbCurve3d(pointArray(fit), start, end, !start.isZeroLength(), !end.isZeroLength(), param, tol);
}

// Draws from the caller's generator, so repeated calls give new points while a fixed seed keeps
// the whole test repeatable.
std::vector<QVGePoint3d> randomFit(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> any(-10.0, 10.0);
  std::vector<QVGePoint3d> fit;
  for (int i = 0; i < n; ++i)
    fit.push_back(QVGePoint3d(any(rng), any(rng), any(rng)));
  return fit;
}

TEST(NurbFit, TwoPointsGiveAStraightCubic) {
  const QVGeNurbCurve3d c = fitCurve({QVGePoint3d(0, 0, 0), QVGePoint3d(3, 0, 0)});
  // The chord length 3 is the whole parameter range. With both ends free of curvature the control
  // points divide the segment evenly, at x = 0, 1, 2 and 3.
  EXPECT_EQ(valuesOf(c.knots()), (std::vector<double>{0, 0, 0, 0, 3, 3, 3, 3}));
  const RefCurve d = definitionOf(c);
  ASSERT_EQ(d.points.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(getest::near3(d.points[i], QVGePoint3d(i, 0, 0), 1e-12)) << i;
  EXPECT_EQ(c.degree(), 3);
  EXPECT_FALSE(c.isRational());
  EXPECT_TRUE(c.hasFitData());
}

TEST(NurbFit, AStartTangentFixesTheSecondControlPoint) {
  const QVGeNurbCurve3d c =
      fitCurve({QVGePoint3d(0, 0, 0), QVGePoint3d(3, 0, 0)}, QVGe::kChordParam, QVGeContext::gTol, QVGeVector3d(0, 1, 0));
  const RefCurve d = definitionOf(c);
  // The second control point is the start plus the tangent times a third of the first span: (0, 1,
  // 0) * 3 / 3.
  EXPECT_TRUE(getest::near3(d.points[1], QVGePoint3d(0, 1, 0), 1e-12));
  // The derivative at the start is the tangent.
  QVGeVector3d out[2];
  ASSERT_TRUE(c.evaluate(0.0, 1, out));
  EXPECT_TRUE(getest::near3(out[1], QVGeVector3d(0, 1, 0), 1e-12));
}

TEST(NurbFit, ParameterizationsGiveTheirKnots) {
  // The chords are 4, 9 and 1 long, with square roots 2, 3 and 1. Summed up they give 4, 13, 14
  // and 2, 5, 6, all whole numbers, so the knots can be compared exactly.
  const std::vector<QVGePoint3d> fit = {QVGePoint3d(0, 0, 0), QVGePoint3d(4, 0, 0), QVGePoint3d(4, 9, 0),
                                        QVGePoint3d(4, 9, 1)};
  struct Case {
    QVGe::GeKnotParameterization param;
    std::vector<double> knots;
  };
  const Case cases[] = {
      {QVGe::kUniformParam, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}},
      {QVGe::kChordParam, {0, 0, 0, 0, 4, 13, 14, 14, 14, 14}},
      {QVGe::kSqrtChordParam, {0, 0, 0, 0, 2, 5, 6, 6, 6, 6}},
  };
  for (const Case& k : cases) {
    const QVGeNurbCurve3d c = fitCurve(fit, k.param);
    EXPECT_EQ(valuesOf(c.knots()), k.knots);
    EXPECT_EQ(c.numControlPoints(), 6);
  }
}

// One parameterized run: how many random fit points, how they are parameterized and which ends get
// a tangent. The name becomes part of the test name.
struct InterpolationCase {
  const char* name;
  int points;
  QVGe::GeKnotParameterization param;
  bool startTangent;
  bool endTangent;
};

class NurbFitInterpolation : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(NurbFitInterpolation, ReproducesTheFitPoints) {
  const InterpolationCase& ic = GetParam();
  // The seed depends on the count alone, so the three cases with seven points fit the same data
  // under different settings.
  std::mt19937 rng(17 + ic.points);
  for (int round = 0; round < 5; ++round) {
    const std::vector<QVGePoint3d> fit = randomFit(rng, ic.points);
    const QVGeVector3d start = ic.startTangent ? QVGeVector3d(1, 2, -1) : QVGeVector3d();
    const QVGeVector3d end = ic.endTangent ? QVGeVector3d(0, -3, 2) : QVGeVector3d();
    const QVGeNurbCurve3d c = fitCurve(fit, ic.param, QVGeContext::gTol, start, end);
    // The n fit points and the two end conditions make n + 2 unknown control points, and a cubic
    // adds 4 more for the knots. Forty points give 42 and 46.
    ASSERT_EQ(c.numControlPoints(), ic.points + 2);
    ASSERT_EQ(c.numKnots(), ic.points + 6);
    const RefCurve d = definitionOf(c);
    // Knot 3 + k is the parameter of fit point k; the ends are exact.
    for (int k = 0; k < ic.points; ++k) {
      // Evaluated on the stored definition through the reference, so an error in the curve's own
      // evaluation cannot hide a wrong fit.
      const QVGePoint3d got = d.at(d.knots[3 + k]);
      EXPECT_TRUE(getest::near3(got, fit[k], 1e-9)) << k;
    }
    EXPECT_TRUE(getest::near3(c.startPoint(), fit.front(), 0.0));
    EXPECT_TRUE(getest::near3(c.endPoint(), fit.back(), 0.0));
    // The first and last fit parameters, knots 3 and n + 2. For seven points the end is knot 9.
    const double a = d.knots[3];
    const double b = d.knots[ic.points + 2];
    // Given tangents are the end derivatives; otherwise the ends are free
    // of curvature.
    if (ic.startTangent)
      EXPECT_TRUE(getest::near3(d.eval(a, 1), start, 1e-9));
    else
      EXPECT_TRUE(getest::near3(d.eval(a, 2), QVGeVector3d(), 1e-7));
    if (ic.endTangent)
      EXPECT_TRUE(getest::near3(d.eval(b, 1), end, 1e-9));
    else
      EXPECT_TRUE(getest::near3(d.eval(b, 2), QVGeVector3d(), 1e-7));
    // The fit data stays beside the computed definition.
    EXPECT_EQ(c.numFitPoints(), ic.points);
  }
}

// Two points are the smallest fit, with no interior point, and forty exercise a long system. The
// names have to be unique and alphanumeric, since the test framework builds the test names from
// them.
INSTANTIATE_TEST_SUITE_P(
    Fits, NurbFitInterpolation,
    ::testing::Values(InterpolationCase{"TwoChord", 2, QVGe::kChordParam, false, false},
                      InterpolationCase{"ThreeChord", 3, QVGe::kChordParam, false, false},
                      InterpolationCase{"SevenChord", 7, QVGe::kChordParam, false, false},
                      InterpolationCase{"SevenSqrtChord", 7, QVGe::kSqrtChordParam, true, false},
                      InterpolationCase{"SevenUniform", 7, QVGe::kUniformParam, false, true},
                      InterpolationCase{"FortyChordTangents", 40, QVGe::kChordParam, true, true},
                      InterpolationCase{"TwoTangents", 2, QVGe::kUniformParam, true, true}),
    [](const ::testing::TestParamInfo<InterpolationCase>& info) { return std::string(info.param.name); });

TEST(NurbFit, ARelaxedFitStaysWithinTheTolerance) {
  std::mt19937 rng(5);
  // The generator runs on, so each tolerance gets other fit points.
  for (double eps : {0.05, 0.5, 2.0}) {
    const std::vector<QVGePoint3d> fit = randomFit(rng, 8);
    const QVGeNurbCurve3d c = fitCurve(fit, QVGe::kChordParam, QVGeTol(eps, eps));
    const RefCurve d = definitionOf(c);
    ASSERT_EQ(d.points.size(), 10u);
    // The largest move has to be above zero, or a fit that ignores the tolerance and interpolates
    // exactly would pass as well.
    double moved = 0.0;
    for (int k = 0; k < 8; ++k) {
      // The relaxed curve passes through moved points at its own knots.
      const double dist = d.at(d.knots[3 + k]).distanceTo(fit[k]);
      EXPECT_LE(dist, eps + 1e-9) << eps << " " << k;
      moved = std::max(moved, dist);
    }
    EXPECT_GT(moved, 0.0);
    EXPECT_TRUE(getest::near3(c.startPoint(), fit.front(), 0.0));
    EXPECT_TRUE(getest::near3(c.endPoint(), fit.back(), 0.0));
    // The moved points serve the definition only; the fit data still counts the eight given ones.
    EXPECT_EQ(c.numFitPoints(), 8);
  }
}

TEST(NurbFit, CollinearFitPointsRelaxOntoTheirLine) {
  // The single arc between the ends of a straight fit is the segment itself:
  // the moved points, and so the relaxed curve, stay on the line.
  const std::vector<QVGePoint3d> fit = {QVGePoint3d(0, 0, 0), QVGePoint3d(0.5, 1, 0), QVGePoint3d(2, 4, 0),
                                        QVGePoint3d(2.2, 4.4, 0), QVGePoint3d(3, 6, 0)};
  const QVGeNurbCurve3d c = fitCurve(fit, QVGe::kChordParam, QVGeTol(0.3, 0.3));
  const RefCurve d = definitionOf(c);
  // All fit points satisfy y = 2x. If the control points do too, the entire curve does, since its
  // points are weighted means of them.
  for (const QVGePoint3d& p : d.points)
    EXPECT_NEAR(2 * p.x - p.y, 0.0, 1e-9);
  for (int k = 0; k < 5; ++k)
    EXPECT_LE(d.at(d.knots[3 + k]).distanceTo(fit[k]), 0.3 + 1e-12);
}

TEST(NurbFit, ClosedFitPointsMoveLessThanTheirSpread) {
  // First and last point equal: the allowed move is at most 0.9 of the
  // farthest fit point's distance from the first.
  const std::vector<QVGePoint3d> fit = {QVGePoint3d(0, 0, 0), QVGePoint3d(0.1, 0, 0), QVGePoint3d(0.1, 0.1, 0),
                                        QVGePoint3d(0, 0.1, 0), QVGePoint3d(0, 0, 0)};
  const QVGeNurbCurve3d c = fitCurve(fit, QVGe::kChordParam, QVGeTol(10.0, 10.0));
  const RefCurve d = definitionOf(c);
  // The farthest fit point is (0.1, 0.1), at sqrt(0.02) = 0.1414, so the limit is about 0.127. It
  // replaces the requested tolerance of 10, which would let the points move far beyond the small
  // square.
  const double limit = 0.9 * std::sqrt(0.02);
  for (int k = 0; k < 5; ++k)
    EXPECT_LE(d.at(d.knots[3 + k]).distanceTo(fit[k]), limit + 1e-12) << k;
}

TEST(NurbFit, CustomKnotsAreUsedWhenTheyFit) {
  const std::vector<QVGePoint3d> fit = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(2, 0, 0),
                                        QVGePoint3d(3, 1, 0)};
  QVGeNurbCurve3d c = fitCurve(fit, QVGe::kUniformParam);
  // Uniform knots 0, 1, 2, 3 differ from the chord lengths here, sqrt(2) each, so a silent return
  // to chords would be seen.
  const std::vector<double> uniform = valuesOf(c.knots());
  c.setFitKnotParameterization(QVGe::kCustomParam);
  // The knots survive the clearing of the definition and drive the next fit.
  EXPECT_EQ(valuesOf(c.knots()), uniform);
  QVGePoint3dArray points;
  QVGeTol tol;
  bool tangents = false;
  QVGeVector3d start, end;
  QVGe::GeKnotParameterization param = QVGe::kChordParam;
  c.getFitData(points, tol, tangents, start, end, param);
  EXPECT_EQ(param, QVGe::kCustomParam);
  // The move clears the definition and lengthens two chords; the custom knots must stay as they
  // are.
  c.setFitPointAt(1, QVGePoint3d(1, 2, 0));
  EXPECT_EQ(valuesOf(c.knots()), uniform);
  EXPECT_TRUE(getest::near3(c.evalPoint(1.0), QVGePoint3d(1, 2, 0), 1e-9));
}

TEST(NurbFit, CustomKnotsOfAnotherCountFallBackToChordsForGood) {
  const std::vector<QVGePoint3d> fit = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(2, 0, 0),
                                        QVGePoint3d(3, 1, 0)};
  QVGeNurbCurve3d c = fitCurve(fit, QVGe::kUniformParam);
  c.setFitKnotParameterization(QVGe::kCustomParam);
  // Five fit points for the knots of four.
  QVGePoint3dArray more = pointArray(fit);
  more.push_back(QVGePoint3d(4, 0, 0));
  c.setFitData(more, QVGeVector3d(), QVGeVector3d());
  // Five fit points need 5 + 6 = 11 knots, and the kept vector has 10, so it is not used.
  EXPECT_EQ(c.numKnots(), 11);
  QVGePoint3dArray points;
  QVGeTol tol;
  bool tangents = false;
  QVGeVector3d start, end;
  // Starts as the custom value: the fallback is written into the fit data itself and lasts beyond
  // this one fit.
  QVGe::GeKnotParameterization param = QVGe::kCustomParam;
  c.getFitData(points, tol, tangents, start, end, param);
  EXPECT_EQ(param, QVGe::kChordParam);
  // Four chords of sqrt(2) each, about 5.657 in all.
  EXPECT_NEAR(c.endParam(), 3 * std::sqrt(2.0) + std::sqrt(2.0), 1e-12);
}

TEST(NurbFit, DuplicateFitPointsTakeTheirCustomKnots) {
  const std::vector<QVGePoint3d> fit = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(2, 0, 0),
                                        QVGePoint3d(3, 1, 0), QVGePoint3d(4, 0, 0)};
  QVGeNurbCurve3d c = fitCurve(fit, QVGe::kUniformParam);
  c.setFitKnotParameterization(QVGe::kCustomParam);
  ASSERT_EQ(c.numKnots(), 11);
  // Five points given, one a repeat: it is dropped with one knot, so the
  // custom knots still fit the four points kept.
  c.setFitData(pointArray({fit[0], fit[1], fit[1], fit[2], fit[3]}), QVGeVector3d(), QVGeVector3d());
  EXPECT_EQ(c.numFitPoints(), 4);
  // The kept knots were 0, 1, 2, 3, 4 inside the repeated ends. The repeat is given point 2, so
  // knot 3 + 2 = 5 with the value 2 goes with it, and fit[2] keeps its parameter 3.
  EXPECT_EQ(valuesOf(c.knots()), (std::vector<double>{0, 0, 0, 0, 1, 3, 4, 4, 4, 4}));
  QVGePoint3dArray points;
  QVGeTol tol;
  bool tangents = false;
  QVGeVector3d start, end;
  QVGe::GeKnotParameterization param = QVGe::kChordParam;
  c.getFitData(points, tol, tangents, start, end, param);
  EXPECT_EQ(param, QVGe::kCustomParam);
  EXPECT_TRUE(getest::near3(c.evalPoint(3.0), fit[2], 1e-9));
}

TEST(NurbFit, NoInterpolationWithoutTwoPointsOrAParameterization) {
  QVGeNurbCurve3d one = fitCurve({QVGePoint3d(1, 1, 1)});
  EXPECT_EQ(one.numControlPoints(), 0);
  EXPECT_EQ(one.numKnots(), 0);
  // A single point counts as fit data although no definition can come of it, so hasFitData does
  // not promise a curve that can be evaluated.
  EXPECT_TRUE(one.hasFitData());
  QVGeNurbCurve3d none = fitCurve({QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(2, 1, 0)},
                                  QVGe::kUndefinedParam);
  EXPECT_EQ(none.numControlPoints(), 0);
  EXPECT_FALSE(none.isClosed());
  // Without a definition evalPoint gives a default point and does not throw.
  EXPECT_TRUE(getest::near3(none.evalPoint(0.5), QVGePoint3d(), 0.0));
}

TEST(NurbFit, FitPointsWithoutValuesGiveNoDefinition) {
  const double nan = std::nan("");
  QVGeNurbCurve3d c = fitCurve({QVGePoint3d(0, 0, 0), QVGePoint3d(nan, 1, 0), QVGePoint3d(2, 0, 0)});
  EXPECT_EQ(c.numControlPoints(), 0);
  EXPECT_EQ(c.numKnots(), 0);
  // The points stay as given, NaN included; just the definition is missing, and sampling adds
  // nothing.
  EXPECT_EQ(c.numFitPoints(), 3);
  QVGePoint3dArray points;
  c.appendSamplePoints(0, 1, 0.1, points);
  EXPECT_TRUE(points.isEmpty());
}

TEST(NurbFit, CustomKnotsWithoutASolutionGiveNothingToEvaluate) {
  // Custom knots with a triple knot put three fit points on one parameter:
  // the system has a zero pivot, no definition comes of it, and the knots
  // stay for the next try.
  const std::vector<QVGePoint3d> control = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(2, 1, 0),
                                            QVGePoint3d(3, 0, 0), QVGePoint3d(4, 1, 0), QVGePoint3d(5, 1, 0),
                                            QVGePoint3d(6, 0, 0)};
  // Five fit points take 5 + 6 = 11 knots, the count of the vector below, so the fallback to
  // chords does not apply. Knots 3 to 7 are their parameters: 0, 1, 1, 1, 2.
  const std::vector<QVGePoint3d> fit = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(3, 0, 0),
                                        QVGePoint3d(5, 1, 0), QVGePoint3d(6, 0, 0)};
  QVGeNurbCurve3d c;
  // This form stores the definition and the fit points together without interpolating, which is
  // the way to get such knots into a curve with fit data.
  ASSERT_TRUE(c.setData(3, pointArray(control), getest::knotVector({0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}),
                        QVGeDoubleArray(), pointArray(fit), QVGeVector3d(), QVGeVector3d(), false, false, false,
                        QVGeContext::gTol));
  c.setFitKnotParameterization(QVGe::kCustomParam);
  // Moving a point clears the stored control points, so the next query has to solve with the
  // custom knots and gets no result.
  ASSERT_TRUE(c.setFitPointAt(1, QVGePoint3d(1, 2, 0)));
  EXPECT_EQ(c.numControlPoints(), 0);
  // The knots remain without control points, so a knot count above zero does not mean there is a
  // curve.
  EXPECT_EQ(c.numKnots(), 11);
  EXPECT_FALSE(c.isClosed());
  QVGeVector3d out[1];
  EXPECT_FALSE(c.evaluate(0.5, 0, out));
  EXPECT_TRUE(getest::near3(c.evalPoint(0.5), QVGePoint3d(), 0.0));
  QVGePoint3dArray points;
  c.appendSamplePoints(0, 2, 0.1, points);
  EXPECT_TRUE(points.isEmpty());
}

TEST(NurbFit, ParameterizationsWithoutARuleCountAsChords) {
  const std::vector<QVGePoint3d> fit = {QVGePoint3d(0, 0, 0), QVGePoint3d(3, 4, 0), QVGePoint3d(3, 4, 2)};
  const QVGeNurbCurve3d odd = fitCurve(fit, static_cast<QVGe::GeKnotParameterization>(7));
  // The chords 5 and 2 add up to the knots 5 and 7, so the cast value is handled as kChordParam
  // and not refused.
  EXPECT_EQ(valuesOf(odd.knots()), (std::vector<double>{0, 0, 0, 0, 5, 7, 7, 7, 7}));
}

}  // namespace
