/*
 * Compares the B-spline basis routines of QVGeNurbsUtils with a reference recursion and with
 * values worked out by hand. The parameterized suite takes its knot vectors from one table and
 * checks single basis functions as well as the table filled by dersBasisFunctions. The plain tests
 * pin the edge rules: domain ends, very short spans, bad indices, span search and orders above the
 * degree. Arrays handed out by the routines under test go back through delete2DArrayD, which also
 * nulls the caller's pointer.
 */
#include <QV/Ge/GeNurbsUtils.h>

#include "support/NurbsReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

QVGeKnotVector knotsOf(const std::vector<double>& v, double tol = 1e-9) {
  QVGeKnotVector k(tol);
  k.set(static_cast<int>(v.size()), v.data(), tol);
  return k;
}

using getest::coxDeBoor;
using getest::coxDeBoorDer;

// A vector of m knots carries m - degree - 1 basis functions: ClampedQuadratic has 7 knots and
// degree 2, so 4 functions. The name becomes part of the test name, so it must be unique and free
// of spaces.
struct KnotCase {
  const char* name;
  std::vector<double> knots;
  int degree;
};

// Clamped vectors repeat each end knot degree + 1 times, so their domain is the whole range.
// UnclampedCubic has the domain 3 to 5 only, which brings in parameters that the table routine
// must reject.
const KnotCase kKnotCases[] = {
    {"BezierQuadratic", {0, 0, 0, 1, 1, 1}, 2},
    {"ClampedQuadratic", {0, 0, 0, 1, 2, 2, 2}, 2},
    {"ClampedCubic", {0, 0, 0, 0, 1, 2.5, 3, 4, 4, 4, 4}, 3},
    {"CubicDoubleKnot", {0, 0, 0, 0, 1, 1, 2, 3, 3, 3, 3}, 3},
    {"CubicTripleKnot", {-1, -1, -1, -1, 0.5, 0.5, 0.5, 2, 2, 2, 2}, 3},
    {"UnclampedCubic", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 3},
    {"ClampedQuintic", {0, 0, 0, 0, 0, 0, 0.2, 0.7, 1, 1, 1, 1, 1, 1}, 5},
    {"Linear", {0, 0, 1, 3, 3}, 1},
};

// Parameters over the whole knot range: every knot, and points inside every span.
std::vector<double> probes(const std::vector<double>& U) {
  std::vector<double> out;
  for (size_t j = 0; j + 1 < U.size(); ++j) {
    out.push_back(U[j]);
    // An empty span has no inside, so it adds only its knot. {0, 0, 1, 3, 3} gives 0, 0, 0.13,
    // 0.5, 0.91, 1, 1.26, 2, 2.82, 3, 3.
    if (U[j] < U[j + 1])
      for (double f : {0.13, 0.5, 0.91})
        out.push_back(U[j] + f * (U[j + 1] - U[j]));
  }
  out.push_back(U.back());
  return out;
}

class BasisAgainstRecursion : public ::testing::TestWithParam<KnotCase> {};

TEST_P(BasisAgainstRecursion, ValuesAndDerivativesOfEveryDegree) {
  const KnotCase& c = GetParam();
  const QVGeKnotVector knots = knotsOf(c.knots);
  const int count = static_cast<int>(c.knots.size());
  for (int p = 0; p <= c.degree; ++p) {
    // Function i of degree p reaches up to knot i + p + 1, which must exist: with 6 knots and p =
    // 2, i ends at 2.
    for (int i = 0; i + p + 1 < count; ++i) {
      // On an empty span the degree-0 function is the knot vector's own
      // convention; from degree 1 on such spans contribute nothing.
      if (p == 0 && c.knots[i] == c.knots[i + 1])
        continue;
      for (double u : probes(c.knots)) {
        const std::string where = "i=" + std::to_string(i) + " p=" + std::to_string(p) + " u=" + std::to_string(u);
        EXPECT_NEAR(QVGeNurbsUtils::deBoor(knots, i, p, u), coxDeBoor(c.knots, i, p, u), 1e-12) << where;
        // Derivatives are one-sided at knots: compare inside the spans.
        bool atKnot = false;
        // Exact comparison is enough, because probes() copies the knots unchanged.
        for (double k : c.knots)
          atKnot = atKnot || k == u;
        if (atKnot)
          continue;
        EXPECT_NEAR(QVGeNurbsUtils::deBoorDer(knots, i, p, u), coxDeBoorDer(c.knots, i, p, u, 1), 1e-10) << where;
        EXPECT_NEAR(QVGeNurbsUtils::deBoor2Der(knots, i, p, u), coxDeBoorDer(c.knots, i, p, u, 2), 1e-9) << where;
      }
    }
  }
}

TEST_P(BasisAgainstRecursion, DerivativeTableMatchesTheRecursion) {
  const KnotCase& c = GetParam();
  const QVGeKnotVector knots = knotsOf(c.knots);
  const int p = c.degree;
  // The functions of degree p sum to 1 only between these two knots; UnclampedCubic gives knots[3]
  // = 3 and knots[5] = 5.
  const double a = c.knots[p];
  const double b = c.knots[c.knots.size() - p - 1];
  for (double u : probes(c.knots)) {
    double** ders = nullptr;
    const int s = QVGeNurbsUtils::dersBasisFunctions(knots, p, u, p, ders);
    // Outside the domain nothing may be allocated, so this path has nothing to release.
    if (u < a || u > b) {
      EXPECT_EQ(s, -1);
      EXPECT_EQ(ders, nullptr);
      continue;
    }
    ASSERT_EQ(s, QVGeNurbsUtils::lookForSpan(u, knots, p));
    ASSERT_NE(ders, nullptr);
    double sum = 0.0;
    // Column j holds function s - p + j, since only p + 1 functions are nonzero on a span. For
    // ClampedQuadratic at u = 1.5, s is 3 and the columns are functions 1 to 3.
    for (int j = 0; j <= p; ++j) {
      sum += ders[0][j];
      EXPECT_NEAR(ders[0][j], coxDeBoor(c.knots, s - p + j, p, u), 1e-12) << u;
      // The table differentiates the polynomial of span s: at a knot the
      // right-hand derivative, as the recursion gives, except at the end of
      // an unclamped domain, where span s lies to the left.
      if (u == b && b != c.knots.back())
        continue;
      // Each order divides by knot differences once more, so the bound grows tenfold per order:
      // 1e-7 for the first, 1e-3 for the fifth.
      for (int k = 1; k <= p; ++k)
        EXPECT_NEAR(ders[k][j], coxDeBoorDer(c.knots, s - p + j, p, u, k), 1e-8 * std::pow(10.0, k)) << u << " k=" << k;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    QVGeNurbsUtils::delete2DArrayD(ders);
    EXPECT_EQ(ders, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Knots, BasisAgainstRecursion, ::testing::ValuesIn(kKnotCases),
                         [](const ::testing::TestParamInfo<KnotCase>& info) { return std::string(info.param.name); });

TEST(NurbsBasis, EndOfTheLastSpanBelongsToIt) {
  const QVGeKnotVector k = knotsOf({0, 0, 0, 1, 1, 1});
  // With purely half-open spans each function would be zero at u = 1. The last span includes its
  // end, so function 2, which is u squared, reaches 1.
  EXPECT_EQ(QVGeNurbsUtils::deBoor(k, 2, 2, 1.0), 1.0);
  EXPECT_EQ(QVGeNurbsUtils::deBoor(k, 0, 2, 1.0), 0.0);
  EXPECT_EQ(QVGeNurbsUtils::deBoor(k, 0, 2, 0.0), 1.0);
  // The derivative of the first cubic basis function at the start.
  const QVGeKnotVector cubic = knotsOf({0, 0, 0, 0, 1, 1, 1, 1});
  // The function is (1 - u)^3, with derivatives -3(1 - u)^2 and 6(1 - u), hence -3 and 6 at u = 0.
  EXPECT_NEAR(QVGeNurbsUtils::deBoorDer(cubic, 0, 3, 0.0), -3.0, 1e-12);
  EXPECT_NEAR(QVGeNurbsUtils::deBoor2Der(cubic, 0, 3, 0.0), 6.0, 1e-12);
  EXPECT_EQ(QVGeNurbsUtils::deBoor2Der(cubic, 2, 1, 0.5), 0.0);
}

TEST(NurbsBasis, ShortSpansCountAsEmpty) {
  // A span of 1e-12 lies below the bound 1e-11: its terms vanish.
  const QVGeKnotVector k = knotsOf({0, 0, 1e-12, 1, 1});
  // Plain division would give (1e-12 - 5e-13) / 1e-12 = 0.5 here.
  EXPECT_EQ(QVGeNurbsUtils::deBoor(k, 0, 1, 5e-13), 0.0);
  EXPECT_NEAR(QVGeNurbsUtils::deBoor(k, 1, 1, 0.5), 0.5, 1e-9);
}

TEST(NurbsBasis, IndicesOutsideTheKnotsGiveZero) {
  const QVGeKnotVector k = knotsOf({0, 0, 0, 1, 1, 1});
  EXPECT_EQ(QVGeNurbsUtils::deBoor(k, 3, 2, 0.5), 0.0);
  EXPECT_EQ(QVGeNurbsUtils::deBoor(k, -1, 2, 0.5), 0.0);
  EXPECT_EQ(QVGeNurbsUtils::deBoor(k, 0, -1, 0.5), 0.0);
  // i + p + 1 still fits in an int, so the range test itself has to stop this degree before any
  // recursion starts.
  EXPECT_EQ(QVGeNurbsUtils::deBoorDer(k, 0, 1 << 30, 0.5), 0.0);
  EXPECT_EQ(QVGeNurbsUtils::deBoor2Der(QVGeKnotVector(), 0, 0, 0.5), 0.0);
}

TEST(NurbsBasis, SpanSearch) {
  struct Case {
    std::vector<double> knots;
    int degree;
    double u;
    // The index s with knots[s] <= u < knots[s + 1], the last nonempty span at the domain end, or
    // -1 for a rejected u. With the double knot 1 at indices 4 and 5, u = 1 gives 5.
    int span;
  };
  // NaN fails every ordered comparison, so a test written as u < a || u > b would let it pass.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {{0, 0, 0, 1, 1, 1}, 2, 1.0, 2},
      {{0, 0, 0, 1, 1, 1}, 2, 1.00000000001, 2},
      {{0, 0, 0, 1, 1, 1}, 2, 1.1, -1},
      {{0, 0, 0, 1, 1, 1}, 2, -1e-11, 2},
      {{0, 0, 0, 1, 1, 1}, 2, -1e-9, -1},
      {{0, 0, 0, 1, 2, 2, 2}, 2, 1.0, 3},
      {{0, 0, 0, 1, 2, 2, 2}, 2, 0.999, 2},
      {{0, 0, 0, 0, 1, 1, 2, 3, 3, 3, 3}, 3, 1.0, 5},
      {{0, 0, 0, 0, 1, 2.5, 3, 4, 4, 4, 4}, 3, 3.5, 6},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 3, 3.0, 3},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 3, 2.5, -1},
      {{0, 0, 0, 1, 1, 1}, 2, nan, -1},
      {{0, 0, 0, 1, 1, 1}, 2, inf, -1},
      {{0, 0, 0, 1, 1, 1}, 2, -inf, -1},
      // No domain for the degree, and no degree.
      {{0, 0, 1, 1}, 2, 0.5, -1},
      {{0, 1}, -1, 0.5, -1},
      {{}, 0, 0.0, -1},
      // Knots out of order still end the search.
      {{0, 0, 0, 5, 1, 3, 2, 4, 4, 4}, 2, 2.5, 4},
  };
  for (const Case& c : cases) {
    const QVGeKnotVector k = knotsOf(c.knots);
    EXPECT_EQ(QVGeNurbsUtils::lookForSpan(c.u, k, c.degree), c.span) << c.u;
    double** ders = nullptr;
    EXPECT_EQ(QVGeNurbsUtils::dersBasisFunctions(k, c.degree, c.u, 1, ders), c.span);
    if (c.span < 0) {
      EXPECT_EQ(ders, nullptr);
    }
    QVGeNurbsUtils::delete2DArrayD(ders);
  }
}

TEST(NurbsBasis, DerivativesAboveTheDegreeAreZero) {
  const QVGeKnotVector k = knotsOf({0, 0, 0, 1, 2, 2, 2});
  double** ders = nullptr;
  // Order 4 asks for rows 0 to 4 whatever the degree, and a null row pointer follows them.
  const int s = QVGeNurbsUtils::dersBasisFunctions(k, 2, 1.5, 4, ders);
  ASSERT_EQ(s, 3);
  EXPECT_EQ(ders[5], nullptr);
  for (int row = 3; row <= 4; ++row)
    for (int j = 0; j <= 2; ++j)
      EXPECT_EQ(ders[row][j], 0.0);
  // The functions sum to the constant 1, so a row of derivatives sums to 0.
  double secondSum = ders[2][0] + ders[2][1] + ders[2][2];
  EXPECT_NEAR(secondSum, 0.0, 1e-12);
  QVGeNurbsUtils::delete2DArrayD(ders);
}

TEST(NurbsBasis, TwoDimensionalArrays) {
  double** a = QVGeNurbsUtils::new2DArrayD(3, 4);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a[3], nullptr);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(a[r], a[0] + 4 * r);
    for (int c = 0; c < 4; ++c)
      a[r][c] = r * 10 + c;
  }
  // The rows share one block: element 7 of row 0 is a[1][3] = 1 * 10 + 3.
  EXPECT_EQ(a[0][7], 13.0);
  QVGeNurbsUtils::delete2DArrayD(a);
  EXPECT_EQ(a, nullptr);
  QVGeNurbsUtils::delete2DArrayD(a);

  double** none = QVGeNurbsUtils::new2DArrayD(0, 5);
  EXPECT_EQ(none[0], nullptr);
  QVGeNurbsUtils::delete2DArrayD(none);
}

}  // namespace
