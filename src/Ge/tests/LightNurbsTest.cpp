/*
 * Tests the evaluation side of the light NURBS code: span search, basis function rows, binomial
 * coefficients and QVGeLightNurbCurve::evaluate. The utilities are checked against hand-set
 * numbers and a separate Cox-de Boor recursion. Curves start as a RefCurve, pass through lightOf
 * into the library's class, and are compared with the direct sum of the reference. In the output
 * of evaluate, entry 0 is the point and entry k the k-th derivative.
 */
#include <QV/Ge/GeLightNurbCurve.h>
#include <QV/Ge/GeLightNurbsUtils.h>

#include "support/GeTestUtil.h"
#include "support/NurbsReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using getest::RefCurve;

QVGeKnotVector knotsOf(const std::vector<double>& v, double tol = 1e-9) {
  QVGeKnotVector k(tol);
  k.set(static_cast<int>(v.size()), v.data(), tol);
  return k;
}

QVGePoint3dArray pointsOf(const std::vector<QVGePoint3d>& v) {
  QVGePoint3dArray a;
  for (const QVGePoint3d& p : v)
    a.push_back(p);
  return a;
}

QVGeDoubleArray doublesOf(const std::vector<double>& v) {
  QVGeDoubleArray a;
  for (double d : v)
    a.push_back(d);
  return a;
}

// The degree is not handed over; it follows from the counts as knots - points - 1. The arrays are
// temporaries that are gone when the statement ends, yet the returned curve is evaluated later, so
// borrowFrom has to keep their data alive.
QVGeLightNurbCurve lightOf(const RefCurve& c) {
  QVGeLightNurbCurve light;
  light.borrowFrom(knotsOf(c.knots), pointsOf(c.points), doublesOf(c.weights));
  return light;
}

// A clamped curve of the degree over [0, 1] with random interior knots,
// points and (when rational) weights in [0.5, 2].
RefCurve randomCurve(std::mt19937& rng, int degree, int points, bool rational) {
  std::uniform_real_distribution<double> any(-5.0, 5.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_real_distribution<double> weight(0.5, 2.0);
  RefCurve c;
  c.degree = degree;
  std::vector<double> interior;
  // Needs at least degree + 1 points. The points - degree - 1 interior knots stay in [0.05, 0.95],
  // clear of the clamped ends.
  for (int i = 0; i < points - degree - 1; ++i)
    interior.push_back(0.05 + 0.9 * unit(rng));
  // Random draws are unordered, and a knot vector must not decrease.
  std::sort(interior.begin(), interior.end());
  c.knots.assign(degree + 1, 0.0);
  c.knots.insert(c.knots.end(), interior.begin(), interior.end());
  c.knots.insert(c.knots.end(), degree + 1, 1.0);
  for (int i = 0; i < points; ++i) {
    c.points.push_back(QVGePoint3d(any(rng), any(rng), any(rng)));
    if (rational)
      c.weights.push_back(weight(rng));
  }
  return c;
}

TEST(LightNurbsUtils, FindSpanCountsInteriorKnotsWithinTheTolerance) {
  const QVGeKnotVector k = knotsOf({0, 0, 0, 0, 1, 2.5, 3, 4, 4, 4, 4});
  struct Case {
    double u;
    double tol;
    int span;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The span is the degree plus the number of interior knots not above u. For 1.7 only the knot 1
  // counts, so 3 + 1 = 4. At 4.0 and 99.0 all three count, which gives 6, the last span with a
  // length. The value 1 - 1e-10 passes the knot 1 only with the tolerance 1e-9. NaN passes none
  // and gives 3.
  const Case cases[] = {
      {1.7, 0.0, 4}, {4.0, 0.0, 6},   {1 - 1e-10, 1e-9, 4}, {1 - 1e-10, 0.0, 3}, {-3.0, 0.0, 3},
      {0.0, 0.0, 3}, {1.0, 0.0, 4},   {2.5, 1e-9, 5},       {99.0, 0.0, 6},      {nan, 1e-9, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QVGeLightNurbsUtils::findSpan(c.u, 3, k, c.tol, false), c.span) << c.u;
  // No interior knots, or too few knots for the degree.
  EXPECT_EQ(QVGeLightNurbsUtils::findSpan(0.5, 3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), 0.0, false), 3);
  // Too few knots give the degree back, without an exception; a caller cannot tell from the result
  // that the knots do not fit.
  EXPECT_EQ(QVGeLightNurbsUtils::findSpan(0.5, 3, knotsOf({0, 1}), 0.0, false), 3);
}

TEST(LightNurbsUtils, TheCanonicalSpanSearchNeedsTheUnfinishedPeriodMove) {
  // The last argument, true, asks for the parameter to be moved into the period first, and that
  // step throws. The log is emptied beforehand so that lines from earlier tests cannot disturb the
  // check that nothing is written.
  qvtest::clearLoggedLines();
  EXPECT_TRUE(getest::throwsWithText<std::logic_error>(
      [] { QVGeLightNurbsUtils::findSpan(0.5, 1, knotsOf({0, 0, 1, 1}), 0.0, true); },
      "The method or operation '\"QVGePeriodUtils::getCanonical\"' is not implemented."));
  EXPECT_TRUE(qvtest::loggedLines().empty());
}

TEST(LightNurbsUtils, BinarySearchLastLe) {
  // Returns the last index whose value is not above the argument. For 2.0 that is the second of
  // the equal values, index 2, and 4.9 gives the same. When no value qualifies, as for 0.5, an
  // empty array or NaN, the answer is -1.
  const QVGeDoubleArray v = doublesOf({1, 2, 2, 5});
  EXPECT_EQ(QVGeLightNurbsUtils::binarySearchLastLe(v, 0.5), -1);
  EXPECT_EQ(QVGeLightNurbsUtils::binarySearchLastLe(v, 1.0), 0);
  EXPECT_EQ(QVGeLightNurbsUtils::binarySearchLastLe(v, 2.0), 2);
  EXPECT_EQ(QVGeLightNurbsUtils::binarySearchLastLe(v, 4.9), 2);
  EXPECT_EQ(QVGeLightNurbsUtils::binarySearchLastLe(v, 7.0), 3);
  EXPECT_EQ(QVGeLightNurbsUtils::binarySearchLastLe(QVGeDoubleArray(), 7.0), -1);
  EXPECT_EQ(QVGeLightNurbsUtils::binarySearchLastLe(v, std::nan("")), -1);
}

TEST(LightNurbsUtils, BasisRowsOfTheCubicExample) {
  const std::vector<double> U = {0, 0, 0, 0, 1, 2.5, 3, 4, 4, 4, 4};
  const QVGeKnotVector k = knotsOf(U);
  double store[4 * 4];
  // Row d holds the d-th derivatives, column j the basis function 1 + j: in span 4 a cubic has
  // four functions that are not zero, starting at 4 - 3 = 1.
  const QVGeMatrixView<double> out(store, 4, 4);
  QVGeLightNurbsUtils::calcBasisFuncsDeBoor(1.7, 3, 3, 4, k, out);
  // The first value can be checked by hand: 0.8^3 / (2.5 * 2.5 * 1.5) = 0.512 / 9.375 = 0.054613,
  // where 0.8 is the distance from 1.7 to the knot 2.5.
  const double row0[] = {0.054613, 0.404653, 0.502622, 0.038111};
  const double row1[] = {-0.2048, -0.4612, 0.502667, 0.163333};
  double sum0 = 0, sum1 = 0, sum2 = 0, sum3 = 0;
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(out(0, j), row0[j], 5e-7);
    EXPECT_NEAR(out(1, j), row1[j], 5e-7);
    for (int d = 0; d < 4; ++d)
      EXPECT_NEAR(out(d, j), getest::coxDeBoorDer(U, 1 + j, 3, 1.7, d), 1e-12) << d;
    sum0 += out(0, j);
    sum1 += out(1, j);
    sum2 += out(2, j);
    sum3 += out(3, j);
  }
  // The functions add up to 1 everywhere in the span, so each derivative row must add up to 0. The
  // limits widen with the order because the derivatives, and with them the rounding errors, grow.
  EXPECT_NEAR(sum0, 1.0, 1e-15);
  EXPECT_NEAR(sum1, 0.0, 1e-14);
  EXPECT_NEAR(sum2, 0.0, 1e-13);
  EXPECT_NEAR(sum3, 0.0, 1e-13);
}

TEST(LightNurbsUtils, BasisRowsAboveTheDegreeAreZero) {
  const QVGeKnotVector k = knotsOf({0, 0, 0, 1, 1, 1});
  // The buffer starts uninitialized, so rows 3 and 4 are zero only if the routine writes them. A
  // polynomial of degree 2 has no derivatives beyond the second.
  double store[5 * 3];
  QVGeLightNurbsUtils::calcBasisFuncsDeBoor(0.25, 2, 4, 2, k, QVGeMatrixView<double>(store, 5, 3));
  for (int r = 3; r < 5; ++r)
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(store[r * 3 + j], 0.0);
  EXPECT_NEAR(store[2 * 3 + 0], 2.0, 1e-14);  // (1-u)^2 twice differentiated
}

TEST(LightNurbsUtils, BasisRejectsSpansAndMatricesThatDoNotFit) {
  const QVGeKnotVector k = knotsOf({0, 0, 0, 1, 1, 1});
  double store[9];
  const QVGeMatrixView<double> ok(store, 3, 3);
  auto call = [&](int span, int n, QVGeMatrixView<double> m) {
    return getest::throwsWithText<std::out_of_range>(
        [&] { QVGeLightNurbsUtils::calcBasisFuncsDeBoor(0.5, 2, n, span, k, m); }, "Out of range");
  };
  // A span must have enough knots on both sides. Six knots of degree 2 end at index 5, while span
  // 4 would reach for index 6; span 0 has too few knots before it.
  EXPECT_TRUE(call(4, 1, ok));
  EXPECT_TRUE(call(0, 1, ok));
  // Three derivatives need four rows and the matrix has three. The next call fails on the columns:
  // degree 2 has three functions and the view has two columns.
  EXPECT_TRUE(call(2, 3, ok));
  EXPECT_TRUE(call(2, 1, QVGeMatrixView<double>(store, 3, 2)));
}

// The coefficients are small whole numbers, which a double holds exactly, so they are compared
// without a tolerance. A lower index above the upper one, or a negative upper index, gives 0.
TEST(LightNurbsUtils, BinomialCoefficients) {
  EXPECT_EQ(QVGeLightNurbsUtils::getBinomialCoefficient(6, 3), 20.0);
  EXPECT_EQ(QVGeLightNurbsUtils::getBinomialCoefficient(10, 3), 120.0);
  EXPECT_EQ(QVGeLightNurbsUtils::getBinomialCoefficient(9, 0), 1.0);
  EXPECT_EQ(QVGeLightNurbsUtils::getBinomialCoefficient(7, 7), 1.0);
  EXPECT_EQ(QVGeLightNurbsUtils::getBinomialCoefficient(20, 10), 184756.0);
  EXPECT_EQ(QVGeLightNurbsUtils::getBinomialCoefficient(3, 5), 0.0);
  EXPECT_EQ(QVGeLightNurbsUtils::getBinomialCoefficient(8, 9), 0.0);
  EXPECT_EQ(QVGeLightNurbsUtils::getBinomialCoefficient(-1, 0), 0.0);
}

TEST(LightNurbsUtils, SurfaceBlendIsNotImplemented) {
  qvtest::clearLoggedLines();
  QVGeVector3d v;
  double w = 0;
  EXPECT_TRUE(getest::throwsWithText<std::logic_error>(
      [&] {
        QVGeLightNurbsUtils::blendControlPointsSurface(0, 0, 0, 0, QVGePoint3dArray(), QVGeDoubleArray(),
                                                       QVGeArrayView<double>(), QVGeArrayView<double>(), v, w);
      },
      "The method or operation '\"QVGeLightNurbsUtils::blendControlPointsSurface\"' is not implemented."));
  EXPECT_TRUE(qvtest::loggedLines().empty());
}

// One curve shape for the parameterized test. The points must number at least degree + 1, and the
// name becomes part of the test name, so it must be unique and free of blanks.
struct EvalCase {
  const char* name;
  int degree;
  int points;
  bool rational;
};

class LightEvaluation : public ::testing::TestWithParam<EvalCase> {};

TEST_P(LightEvaluation, PointAndDerivativesMatchTheDirectSum) {
  // Each shape starts from the same seed, so its five random curves do not depend on which other
  // tests run.
  std::mt19937 rng(42);
  const EvalCase& ec = GetParam();
  for (int round = 0; round < 5; ++round) {
    const RefCurve ref = randomCurve(rng, ec.degree, ec.points, ec.rational);
    const QVGeLightNurbCurve light = lightOf(ref);
    // The degree is derived from the array lengths; if it were wrong, the comparisons below would
    // mean nothing, so the test stops here.
    ASSERT_EQ(light.degree(), ec.degree);
    for (int s = 0; s <= 40; ++s) {
      const double u = s / 40.0;
      QVGeVector3d out[3];
      light.evaluate(u, QVGeArrayView<QVGeVector3d>(out, 3), 0.0);
      EXPECT_TRUE(getest::near3(out[0], ref.eval(u, 0), 1e-9)) << u;
      // Derivatives can jump at a knot, and the two evaluations might take different sides. They
      // are therefore skipped at knots, the start 0 included, but not at the end 1, where just the
      // last span applies.
      bool atKnot = false;
      for (double k : ref.knots)
        atKnot = atKnot || (k == u && u != 1.0);
      if (atKnot || ec.degree < 1)
        continue;
      EXPECT_TRUE(getest::near3(out[1], ref.eval(u, 1), 1e-7)) << u;
      // Second derivatives are compared from degree 2 on. The limits go from 1e-9 for points to
      // 1e-7 and 1e-5, as rounding grows with each derivative.
      if (ec.degree >= 2) {
        EXPECT_TRUE(getest::near3(out[2], ref.eval(u, 2), 1e-5)) << u;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Curves, LightEvaluation,
                         ::testing::Values(EvalCase{"Linear", 1, 4, false}, EvalCase{"Quadratic", 2, 5, false},
                                           EvalCase{"Cubic", 3, 9, false}, EvalCase{"RationalCubic", 3, 7, true},
                                           EvalCase{"RationalQuadratic", 2, 3, true},
                                           EvalCase{"Quintic", 5, 12, false}, EvalCase{"RationalSeptic", 7, 10, true}),
                         [](const ::testing::TestParamInfo<EvalCase>& info) { return std::string(info.param.name); });

TEST(LightNurbCurve, UnitWeightsGiveTheNonRationalCurve) {
  std::mt19937 rng(8);
  RefCurve plain = randomCurve(rng, 3, 6, false);
  RefCurve unit = plain;
  // With all weights at 1 the denominator is 1 and its derivatives are 0, so the quotient rule
  // must give back the plain curve, here up to the third derivative.
  unit.weights.assign(plain.points.size(), 1.0);
  const QVGeLightNurbCurve a = lightOf(plain);
  const QVGeLightNurbCurve b = lightOf(unit);
  for (double u : {0.0, 0.3, 0.77, 1.0}) {
    QVGeVector3d pa[4], pb[4];
    a.evaluate(u, QVGeArrayView<QVGeVector3d>(pa, 4), 1e-9);
    b.evaluate(u, QVGeArrayView<QVGeVector3d>(pb, 4), 1e-9);
    for (int k = 0; k < 4; ++k)
      EXPECT_TRUE(getest::near3(pa[k], pb[k], 1e-9)) << u << " " << k;
  }
}

TEST(LightNurbCurve, QuarterCircleAsARationalQuadratic) {
  RefCurve c;
  c.degree = 2;
  c.knots = {0, 0, 0, 1, 1, 1};
  c.points = {QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(0, 1, 0)};
  // The middle weight is the cosine of 45 degrees, half the angle of the arc. That makes the curve
  // an exact circle of radius 1, whose tangent is at right angles to the radius at each point.
  c.weights = {1, std::sqrt(0.5), 1};
  const QVGeLightNurbCurve light = lightOf(c);
  // The step 0.125 is exact in binary, so the loop does reach 1.0 and takes nine samples.
  for (double u = 0; u <= 1.0; u += 0.125) {
    QVGeVector3d out[2];
    light.evaluate(u, QVGeArrayView<QVGeVector3d>(out, 2), 1e-9);
    EXPECT_NEAR(out[0].length(), 1.0, 1e-14) << u;
    EXPECT_NEAR(out[0].dotProduct(out[1]), 0.0, 1e-12) << u;
  }
}

TEST(LightNurbCurve, ManyDerivativesUseTheHeapBuffer) {
  std::mt19937 rng(1);
  const RefCurve ref = randomCurve(rng, 3, 5, true);
  const QVGeLightNurbCurve light = lightOf(ref);
  // Six entries ask for the derivatives up to order 5, more than the degree 3. A rational curve
  // has such derivatives, since it is a quotient of polynomials.
  QVGeVector3d out[6];
  light.evaluate(0.4, QVGeArrayView<QVGeVector3d>(out, 6), 1e-9);
  EXPECT_TRUE(getest::near3(out[0], ref.eval(0.4), 1e-12));
  EXPECT_TRUE(getest::near3(out[2], ref.eval(0.4, 2), 1e-7));
  QVGeVector3d none[1];
  // An empty output asks for nothing and must return without an exception.
  light.evaluate(0.4, QVGeArrayView<QVGeVector3d>(none, 0), 1e-9);
}

TEST(LightNurbCurve, DefinitionsThatDoNotFitThrow) {
  // borrowFrom accepts any arrays; the lengths are judged when the curve is evaluated. In the
  // first case 2 knots and 3 points give the degree 2 - 3 - 1 = -2.
  QVGeLightNurbCurve c;
  QVGeVector3d out[1];
  // No knots for the points: a negative degree.
  c.borrowFrom(knotsOf({0, 1}), pointsOf({QVGePoint3d(), QVGePoint3d(), QVGePoint3d()}), QVGeDoubleArray());
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>(
      [&] { c.evaluate(0.5, QVGeArrayView<QVGeVector3d>(out, 1), 1e-9); }, "Out of range"));
  // Weights that do not match the points.
  c.borrowFrom(knotsOf({0, 0, 1, 1}), pointsOf({QVGePoint3d(), QVGePoint3d(1, 0, 0)}), doublesOf({1}));
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>(
      [&] { c.evaluate(0.5, QVGeArrayView<QVGeVector3d>(out, 1), 1e-9); }, "Out of range"));
  // Fewer points than the order.
  c.borrowFrom(knotsOf({0, 0, 0, 1, 1}), pointsOf({QVGePoint3d(), QVGePoint3d(1, 0, 0)}), QVGeDoubleArray());
  // Five knots and two points give the degree 5 - 2 - 1 = 2, which needs three points.
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>(
      [&] { c.evaluate(0.5, QVGeArrayView<QVGeVector3d>(out, 1), 1e-9); }, "Out of range"));
}

TEST(LightNurbCurve, BorrowingAndClearing) {
  std::mt19937 rng(2);
  const RefCurve ref = randomCurve(rng, 2, 4, true);
  QVGeLightNurbCurve c = lightOf(ref);
  // Four points of degree 2 take 4 + 2 + 1 = 7 knots.
  EXPECT_EQ(c.knots().length(), 7);
  EXPECT_EQ(c.controlPoints().size(), 4u);
  EXPECT_EQ(c.weights().size(), 4u);
  QVGeLightNurbCurve other;
  // Borrowing from a curve without a definition leaves the four points in place instead of
  // emptying the target.
  c.borrowFrom(other);
  EXPECT_EQ(c.controlPoints().size(), 4u);
  // Replaces the whole definition: the degree becomes 4 - 2 - 1 = 1, the tolerance comes with the
  // new knots, and the old weights disappear, so the curve is no longer rational.
  c.initBorrowFrom(knotsOf({0, 0, 1, 1}, 1e-6), pointsOf({QVGePoint3d(), QVGePoint3d(1, 0, 0)}),
                   QVGeDoubleArray());
  EXPECT_EQ(c.degree(), 1);
  EXPECT_EQ(c.knots().tolerance(), 1e-6);
  EXPECT_TRUE(c.weights().isEmpty());
  c.clear();
  EXPECT_EQ(c.knots().length(), 0);
  EXPECT_TRUE(c.controlPoints().isEmpty());
}

}  // namespace
