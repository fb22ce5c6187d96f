/*
 * Checks the routines of QVGeLightNurbsUtils that find, insert, cut, clamp and remove knots,
 * mostly by proving that the edited definition still draws the same curve. A test builds a
 * RefCurve, copies it into library arrays with Def::of, lets a routine edit those arrays in place,
 * and reads them back with Def::ref or knots(). The untouched RefCurve then serves as the truth
 * for sameCurve, which samples both through the reference evaluation. Refusals are checked the
 * other way round, by finding the arrays as they were. Random tests use fixed generator seeds, so
 * a failing round number can be traced again.
 */
#include <QV/Ge/GeLightNurbCurve.h>
#include <QV/Ge/GeLightNurbsUtils.h>

#include "support/GeTestUtil.h"
#include "support/NurbsReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using getest::RefCurve;
using Utils = QVGeLightNurbsUtils;

// A definition in the library's arrays, read back into plain vectors for the
// independent evaluation.
struct Def {
  int p = 3;
  QVGeKnotVector U{1e-9};
  QVGePoint3dArray P;
  // Stays empty for a non-rational curve; otherwise it holds one weight for each point in P.
  QVGeDoubleArray W;

  // The copy leaves the RefCurve alone, so it can still be compared after the edit. The tolerance
  // goes into the knot vector, where the routines that take U as a knot vector can read or change
  // it.
  static Def of(const RefCurve& c, double tol = 1e-9) {
    Def d;
    d.p = c.degree;
    d.U.set(static_cast<int>(c.knots.size()), c.knots.data(), tol);
    for (const QVGePoint3d& q : c.points)
      d.P.push_back(q);
    for (double w : c.weights)
      d.W.push_back(w);
    return d;
  }
  // Reads the arrays as the last edit left them, whatever their new lengths. The degree comes from
  // p, which the routines cannot change because they receive the degree as a plain number.
  RefCurve ref() const {
    RefCurve c;
    c.degree = p;
    c.knots.assign(U.data(), U.data() + U.length());
    c.points.assign(P.begin(), P.end());
    c.weights.assign(W.begin(), W.end());
    return c;
  }
  std::vector<double> knots() const { return std::vector<double>(U.data(), U.data() + U.length()); }
};

QVGeDoubleArray doublesOf(const std::vector<double>& v) {
  QVGeDoubleArray a;
  for (double d : v)
    a.push_back(d);
  return a;
}

QVGeIntArray intsOf(const std::vector<int>& v) {
  QVGeIntArray a;
  for (int d : v)
    a.push_back(d);
  return a;
}

// Builds a clamped curve over [lo, hi]; points must be at least degree + 1. With points - degree -
// 1 interior knots the total is points + degree + 1: a cubic with 6 points gets 2 interior knots
// and 8 end knots, 10 in all.
RefCurve randomCurve(std::mt19937& rng, int degree, int points, bool rational, double lo = 0.0, double hi = 1.0) {
  std::uniform_real_distribution<double> any(-5.0, 5.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_real_distribution<double> weight(0.5, 2.0);
  RefCurve c;
  c.degree = degree;
  std::vector<double> interior;
  // Interior knots stay between 5% and 95% of the range, so none falls on an end and raises its
  // multiplicity. Over [-2, 3] they lie between -1.75 and 2.75. With exactly degree + 1 points the
  // loop does nothing and the curve is a single Bezier piece.
  for (int i = 0; i < points - degree - 1; ++i)
    interior.push_back(lo + (0.05 + 0.9 * unit(rng)) * (hi - lo));
  // The draws come in random order, but a knot vector must not decrease.
  std::sort(interior.begin(), interior.end());
  c.knots.assign(degree + 1, lo);
  c.knots.insert(c.knots.end(), interior.begin(), interior.end());
  c.knots.insert(c.knots.end(), degree + 1, hi);
  for (int i = 0; i < points; ++i) {
    // Positive weights between 0.5 and 2 keep the denominator of a rational curve away from zero.
    c.points.push_back(QVGePoint3d(any(rng), any(rng), any(rng)));
    if (rational)
      c.weights.push_back(weight(rng));
  }
  return c;
}

// Both definitions give the same points over [from, to].
::testing::AssertionResult sameCurve(const RefCurve& a, const RefCurve& b, double from, double to,
                                     double eps = 1e-9) {
  // Takes 65 samples, both ends included, and reports the first parameter where the distance
  // exceeds eps. Callers must keep the interval inside the domain that both definitions share.
  for (int s = 0; s <= 64; ++s) {
    const double u = from + (to - from) * s / 64.0;
    const QVGePoint3d pa = a.at(u);
    const QVGePoint3d pb = b.at(u);
    if (pa.distanceTo(pb) > eps)
      return ::testing::AssertionFailure() << "at " << u << " the curves are " << pa.distanceTo(pb) << " apart";
  }
  return ::testing::AssertionSuccess();
}

// The smallest cubic with an interior knot: 5 points and 5 + 3 + 1 = 9 knots. Dropping a single
// point is therefore enough to make a definition that no longer fits.
RefCurve clampedCubic() {
  RefCurve c;
  c.degree = 3;
  c.knots = {0, 0, 0, 0, 0.4, 1, 1, 1, 1};
  c.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(2, 2, 1), QVGePoint3d(3, 0, 1),
              QVGePoint3d(4, 1, 0)};
  return c;
}

TEST(KnotEditing, FindSpanMult) {
  const QVGeKnotVector U = Def::of(clampedCubic()).U;
  struct Case {
    double u;
    int span;
    int mult;
  };
  // The zeros are knots 0 to 3, 0.4 is knot 4 and the ones are knots 5 to 8. So 0.2 lies in span 3
  // and 0.7 in span 4, while the end 1.0 stays in the last span that has a length, 4, with
  // multiplicity 4. The value 0.4 - 1e-10 counts as the knot because the tolerance is 1e-9. NaN
  // and values before the start give the first span with multiplicity 0.
  const Case cases[] = {{0.0, 3, 4}, {0.2, 3, 0},  {0.4, 4, 1},          {0.4 - 1e-10, 4, 1},
                        {1.0, 4, 4}, {0.7, 4, 0},  {std::nan(""), 3, 0}, {-5.0, 3, 0}};
  for (const Case& c : cases) {
    // Neither output can be -7, so a case in which the routine leaves one unwritten fails.
    int span = -7, mult = -7;
    Utils::findSpanMult(c.u, 3, U, span, mult, 1e-9);
    EXPECT_EQ(span, c.span) << c.u;
    EXPECT_EQ(mult, c.mult) << c.u;
  }
  int span = 0, mult = 0;
  QVGeKnotVector tiny(1e-9);
  // A single span of degree 1 already takes four knots; two are answered with an exception instead
  // of a span.
  const double two[] = {0, 1};
  tiny.set(2, two, 1e-9);
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>([&] { Utils::findSpanMult(0.5, 1, tiny, span, mult, 0); },
                                                       "Out of range"));
}

TEST(KnotEditing, ClampedTests) {
  auto knots = [](const std::vector<double>& v) {
    QVGeKnotVector k(1e-9);
    k.set(static_cast<int>(v.size()), v.data(), 1e-9);
    return k;
  };
  EXPECT_TRUE(Utils::isKnotsClamped(knots({0, 0, 0, 0, 1, 1, 1, 1}), 3, 1e-9));
  // Four equal knots at the front suffice for the left test of a cubic, whatever follows. The
  // right test fails on 1, 2, 3, 4, and the combined test needs both ends.
  EXPECT_TRUE(Utils::isKnotsLeftClamped(knots({0, 0, 0, 0, 1, 2, 3, 4}), 3, 1e-9));
  EXPECT_FALSE(Utils::isKnotsRightClamped(knots({0, 0, 0, 0, 1, 2, 3, 4}), 3, 1e-9));
  EXPECT_FALSE(Utils::isKnotsClamped(knots({0, 0, 0, 0, 1, 2, 3, 4}), 3, 1e-9));
  // For degree 2 the last three knots decide; the unclamped start -1, 0 does not matter to the
  // right test.
  EXPECT_TRUE(Utils::isKnotsRightClamped(knots({-1, 0, 1, 1, 1}), 2, 1e-9));
  // The first three knots differ by at most 2e-10, which is equal within the tolerance of 1e-9.
  EXPECT_TRUE(Utils::isKnotsClamped(knots({0, 1e-10, 2e-10, 1, 1, 1}), 2, 1e-9));
  // Degree 0 asks for one knot at each end, so distinct knots still count as clamped.
  EXPECT_TRUE(Utils::isKnotsClamped(knots({0, 1, 2}), 0, 1e-9));
  // Two knots cannot hold the four equal ones a cubic needs; the answer is false, not an
  // exception.
  EXPECT_FALSE(Utils::isKnotsClamped(knots({0, 0}), 3, 1e-9));
}

TEST(KnotEditing, InsertionFillsUpToTheAllowedMultiplicity) {
  RefCurve c;
  c.degree = 3;
  c.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  c.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 3, 0), QVGePoint3d(3, 3, 2), QVGePoint3d(4, 0, 0)};
  struct Case {
    std::vector<double> X;
    std::vector<int> mults;
    std::vector<double> knots;
  };
  // A multiplicity is a request to add copies, capped at the degree for interior knots: five
  // copies of 0.5 become three. The ends already have four and take no more, parameters outside
  // [0, 1] are passed over, and counts of zero or less add nothing. X may be unsorted and may
  // repeat: 0.25 is asked for 2 + 2 times and ends with three. All of these still return true.
  const Case cases[] = {
      {{0.5}, {5}, {0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1}},
      {{0.0}, {2}, {0, 0, 0, 0, 1, 1, 1, 1}},
      {{1.0}, {1}, {0, 0, 0, 0, 1, 1, 1, 1}},
      {{1.5, -0.5}, {1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}},
      {{0.75, 0.25, 0.25}, {1, 2, 2}, {0, 0, 0, 0, 0.25, 0.25, 0.25, 0.75, 1, 1, 1, 1}},
      {{0.3}, {0}, {0, 0, 0, 0, 1, 1, 1, 1}},
      {{0.3}, {-2}, {0, 0, 0, 0, 1, 1, 1, 1}},
  };
  for (const Case& k : cases) {
    Def d = Def::of(c);
    // The insertion works on a bare array of knots, so the cast reaches the array inside d.U and
    // the result shows up there directly. The tolerance is not part of that array and is passed
    // separately.
    ASSERT_TRUE(Utils::insertMultipleKnotsCurve3d(3, const_cast<QVGeDoubleArray&>(d.U.values()), d.P, d.W,
                                                  doublesOf(k.X), intsOf(k.mults), 1e-9));
    EXPECT_EQ(d.knots(), k.knots);
    // Each inserted knot must bring one new control point, or knots = points + degree + 1 breaks.
    EXPECT_EQ(d.P.size() + 4, d.knots().size());
    EXPECT_TRUE(d.W.isEmpty());
    EXPECT_TRUE(sameCurve(c, d.ref(), 0, 1));
  }
  // One parameter with two multiplicities is refused, and the knots stay as they were.
  Def d = Def::of(c);
  EXPECT_FALSE(Utils::insertMultipleKnotsCurve3d(3, const_cast<QVGeDoubleArray&>(d.U.values()), d.P, d.W,
                                                 doublesOf({0.5}), intsOf({1, 1}), 1e-9));
  EXPECT_EQ(d.knots(), c.knots);
}

TEST(KnotEditing, InsertionKeepsRandomCurves) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> count(1, 4);
  for (int round = 0; round < 60; ++round) {
    const int degree = 1 + round % 5;
    const bool rational = round % 2 == 1;
    // Gives round % 6 interior knots, so the rounds include Bezier curves as well as curves with
    // up to five interior knots.
    const RefCurve c = randomCurve(rng, degree, degree + 1 + round % 6, rational);
    std::vector<double> X;
    std::vector<int> mults;
    // The index degree + 1 + k % 2 is an interior knot, or the end value 1 when there are too few
    // of them. From k = 2 on the same knots are asked for again, so several requests add up at one
    // place.
    for (int k = 0; k < 1 + round % 4; ++k) {
      // Now and then an existing knot or an end.
      const double x = round % 7 == 0 ? c.knots[degree + 1 + k % 2] : unit(rng);
      X.push_back(x);
      mults.push_back(count(rng));
    }
    Def d = Def::of(c);
    ASSERT_TRUE(Utils::insertMultipleKnotsCurve3d(degree, const_cast<QVGeDoubleArray&>(d.U.values()), d.P, d.W,
                                                  doublesOf(X), intsOf(mults), 1e-9));
    EXPECT_EQ(d.P.size() + degree + 1, d.knots().size());
    EXPECT_EQ(d.W.size(), rational ? d.P.size() : 0u);
    const std::vector<double> knots = d.knots();
    EXPECT_TRUE(std::is_sorted(knots.begin(), knots.end()));
    // The first and last degree + 1 knots may reach multiplicity degree + 1; everything between
    // must stop at the degree, since one more copy would let the curve come apart there.
    for (int i = 0; i < d.U.length(); ++i)
      EXPECT_LE(d.U.multiplicityAt(i), i <= degree || i >= d.U.length() - degree - 1 ? degree + 1 : degree);
    EXPECT_TRUE(sameCurve(c, d.ref(), 0, 1)) << "round " << round;
  }
}

TEST(KnotEditing, InsertionAtTheEndsClampsAnOpenCurve) {
  RefCurve c;
  c.degree = 3;
  // With nine knots and degree 3 the domain runs from knot 3 to knot 5, that is over [3, 5]; the
  // knots outside only shape the basis functions.
  c.knots = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  c.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(2, 2, 1), QVGePoint3d(3, 0, 1),
              QVGePoint3d(4, 1, 0)};
  c.weights = {1, 2, 0.5, 1, 1.5};
  Def d = Def::of(c);
  // Three more copies join the one already at 3 and at 5, giving four. The ends of the domain may
  // thus reach degree + 1, unlike an interior knot, and the knots outside the domain stay in
  // place.
  ASSERT_TRUE(Utils::insertMultipleKnotsCurve3d(3, const_cast<QVGeDoubleArray&>(d.U.values()), d.P, d.W,
                                                doublesOf({3, 5}), intsOf({3, 3}), 1e-9));
  EXPECT_EQ(d.knots(), (std::vector<double>{0, 1, 2, 3, 3, 3, 3, 4, 5, 5, 5, 5, 6, 7, 8}));
  EXPECT_TRUE(sameCurve(c, d.ref(), 3, 5));
}

TEST(KnotEditing, InsertionRejectsDefinitionsThatDoNotFit) {
  // Nine knots of a cubic need five points, so four are refused. Below, a single weight for five
  // points is refused as well: weights must be absent or match the points.
  Def d = Def::of(clampedCubic());
  d.P.pop_back();
  EXPECT_FALSE(Utils::insertMultipleKnotsCurve3d(3, const_cast<QVGeDoubleArray&>(d.U.values()), d.P, d.W,
                                                 doublesOf({0.5}), intsOf({1}), 1e-9));
  Def w = Def::of(clampedCubic());
  w.W.push_back(1.0);
  EXPECT_FALSE(Utils::insertMultipleKnotsCurve3d(3, const_cast<QVGeDoubleArray&>(w.U.values()), w.P, w.W,
                                                 doublesOf({0.5}), intsOf({1}), 1e-9));
  EXPECT_EQ(w.knots().size(), 9u);
}

TEST(KnotEditing, CuttingKeepsThePieceAndClampsIt) {
  const RefCurve c = clampedCubic();
  Def d = Def::of(c);
  ASSERT_TRUE(Utils::cutNurbCurve3d(3, d.U, d.P, d.W, 0.25, 0.75));
  // Both cut parameters get degree + 1 copies, and the interior knot 0.4 survives because it lies
  // inside the piece. Nine knots again mean five points.
  EXPECT_EQ(d.knots(), (std::vector<double>{0.25, 0.25, 0.25, 0.25, 0.4, 0.75, 0.75, 0.75, 0.75}));
  EXPECT_EQ(d.U.tolerance(), 1e-9);
  ASSERT_EQ(d.P.size(), 5u);
  // A clamped curve starts and ends on its outer control points, so these must be the points of
  // the uncut curve at 0.25 and 0.75.
  EXPECT_TRUE(getest::near3(d.P[0], c.at(0.25), 1e-12));
  EXPECT_TRUE(getest::near3(d.P[4], c.at(0.75), 1e-12));
  EXPECT_TRUE(d.W.isEmpty());
  EXPECT_TRUE(sameCurve(c, d.ref(), 0.25, 0.75));
}

TEST(KnotEditing, CuttingRandomCurves) {
  std::mt19937 rng(77);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 40; ++round) {
    const int degree = 1 + round % 4;
    // At least degree + 2 points means at least one interior knot, so knots[degree + 1] below is a
    // place inside the domain and not its end.
    const RefCurve c = randomCurve(rng, degree, degree + 2 + round % 5, round % 3 == 0, -2.0, 3.0);
    double u1 = -2.0 + 5.0 * unit(rng);
    double u2 = -2.0 + 5.0 * unit(rng);
    // Some rounds start exactly at the domain start and others use an existing knot as a cut
    // parameter, where fewer copies have to be inserted.
    if (round % 5 == 0)
      u1 = -2.0;
    if (round % 5 == 1)
      u2 = c.knots[degree + 1];
    if (u1 > u2)
      std::swap(u1, u2);
    // Pieces no longer than the tolerance are refused, so very short intervals are left out here
    // and tested separately.
    if (u2 - u1 < 1e-6)
      continue;
    Def d = Def::of(c);
    ASSERT_TRUE(Utils::cutNurbCurve3d(degree, d.U, d.P, d.W, u1, u2)) << round;
    EXPECT_EQ(d.P.size() + degree + 1, d.knots().size());
    // Zero tolerance demands identical end knots, and the two lines after it demand exactly the
    // requested values, not neighbours within the tolerance.
    EXPECT_TRUE(Utils::isKnotsClamped(d.U, degree, 0.0));
    EXPECT_EQ(d.U.startParam(), u1);
    EXPECT_EQ(d.U.endParam(), u2);
    EXPECT_TRUE(sameCurve(c, d.ref(), u1, u2)) << "round " << round;
  }
}

TEST(KnotEditing, CuttingFailuresChangeNothing) {
  const RefCurve c = clampedCubic();
  struct Case {
    double u1;
    double u2;
    bool result;
  };
  const double nan = std::nan("");
  // The interval must be ordered, longer than the tolerance, free of NaN and inside [0, 1]. The
  // last two cases succeed without changing anything: they ask for the whole of an already clamped
  // curve, and -1e-10 is within 1e-9 of the start, so the first knots stay 0.
  const Case cases[] = {
      {0.5, 0.5, false}, {0.5, 0.5 + 1e-10, false}, {-0.1, 0.5, false}, {0.5, 1.1, false}, {0.8, 0.2, false},
      {nan, 0.5, false}, {0.2, nan, false},          {0.0, 1.0, true},    {-1e-10, 1.0, true},
  };
  for (const Case& k : cases) {
    Def d = Def::of(c);
    EXPECT_EQ(Utils::cutNurbCurve3d(3, d.U, d.P, d.W, k.u1, k.u2), k.result) << k.u1 << " " << k.u2;
    EXPECT_EQ(d.knots(), c.knots);
    EXPECT_EQ(d.P.size(), c.points.size());
  }
  Def bad = Def::of(c);
  // Four points for nine knots: cutting and clamping both refuse.
  bad.P.pop_back();
  EXPECT_FALSE(Utils::cutNurbCurve3d(3, bad.U, bad.P, bad.W, 0.2, 0.6));
  EXPECT_FALSE(Utils::clampCurve3d(3, bad.U, bad.P, bad.W));
}

TEST(KnotEditing, ClampingAnOpenRationalCurve) {
  RefCurve c;
  c.degree = 2;
  c.knots = {0, 1, 2, 3, 4, 5, 6};
  c.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(2, 2, 1), QVGePoint3d(3, 0, 1)};
  c.weights = {1, 2, 0.5, 1};
  Def d = Def::of(c);
  ASSERT_TRUE(Utils::clampCurve3d(2, d.U, d.P, d.W));
  // The domain of this quadratic is [2, 4], from knot 2 to knot 4. Clamping drops 0, 1, 5 and 6
  // and fills each end up to three copies, so there are again seven knots and four points, now
  // with new positions and weights.
  EXPECT_EQ(d.knots(), (std::vector<double>{2, 2, 2, 3, 4, 4, 4}));
  EXPECT_EQ(d.W.size(), 4u);
  EXPECT_TRUE(sameCurve(c, d.ref(), 2, 4));
  // Already clamped: nothing to do.
  const std::vector<double> before = d.knots();
  ASSERT_TRUE(Utils::clampCurve3d(2, d.U, d.P, d.W));
  EXPECT_EQ(d.knots(), before);
}

TEST(KnotEditing, OverMultipleEndKnotsAreRemoved) {
  const RefCurve c = [] {
    RefCurve r;
    r.degree = 3;
    r.knots = {0, 0, 0, 0, 1, 2, 2, 2, 2};
    r.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(2, 2, 1), QVGePoint3d(3, 0, 1),
                QVGePoint3d(4, 1, 0)};
    return r;
  }();
  Def same = Def::of(c);
  // Four equal knots at each end are right for a cubic, so nothing may be taken away.
  Utils::fixOverMultipleKnots(3, same.U, same.P, same.W, false, QVGe::kChordParam);
  EXPECT_EQ(same.knots(), c.knots);
  EXPECT_EQ(same.P.size(), 5u);

  // One more zero and a first point that carries no weight on the domain.
  RefCurve front = c;
  // With five zeros the first basis function has only zeros under it and vanishes everywhere. The
  // repair must drop the first knot together with the first point (9, 9, 9); dropping another
  // point would change the curve.
  front.knots.insert(front.knots.begin(), 0.0);
  front.points.insert(front.points.begin(), QVGePoint3d(9, 9, 9));
  Def f = Def::of(front);
  Utils::fixOverMultipleKnots(3, f.U, f.P, f.W, false, QVGe::kChordParam);
  EXPECT_EQ(f.knots(), c.knots);
  ASSERT_EQ(f.P.size(), 5u);
  EXPECT_TRUE(getest::near3(f.P[0], QVGePoint3d(0, 0, 0)));

  // A run of the start value that does not begin at the first knot, and
  // surplus knots after the end value.
  RefCurve both;
  both.degree = 2;
  // Eight points and eleven knots of degree 2. Knots 2 to 8 are the ones to keep, and with them
  // points 2 to 5, so two points go at each end.
  both.knots = {-1, 0, 0, 0, 0, 1, 2, 2, 2, 2, 3};
  both.points = {QVGePoint3d(5, 5, 5), QVGePoint3d(6, 6, 6), QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0),
                 QVGePoint3d(2, 0, 0), QVGePoint3d(3, 1, 0), QVGePoint3d(7, 7, 7), QVGePoint3d(8, 8, 8)};
  both.weights = {1, 1, 1, 2, 1, 1, 1, 1};
  Def b = Def::of(both);
  Utils::fixOverMultipleKnots(2, b.U, b.P, b.W, false, QVGe::kChordParam);
  EXPECT_EQ(b.knots(), (std::vector<double>{0, 0, 0, 1, 2, 2, 2}));
  EXPECT_EQ(b.P.size(), 4u);
  // Weights must be cut with the same indices as the points; the weight 2 of the point (1, 1, 0)
  // would otherwise move to a neighbour and bend the curve.
  EXPECT_EQ(b.W.size(), 4u);
  // The original's knots go on past the domain, where the reference would
  // take the next span: compare up to just below the end.
  EXPECT_TRUE(sameCurve(both, b.ref(), 0, 2 - 1e-12));
  EXPECT_TRUE(getest::near3(b.ref().at(2), QVGePoint3d(3, 1, 0), 1e-12));
}

TEST(KnotEditing, ABezierOnTinyKnotsOnlyGetsASmallerTolerance) {
  RefCurve c;
  c.degree = 3;
  // All eight knots lie within 1e-9 of each other, so under the old tolerance both ends would look
  // like one run of eight. The tolerance drops to 5e-13, half the length of the domain, which
  // tells them apart again while knots and points stay.
  c.knots = {0, 0, 0, 0, 1e-12, 1e-12, 1e-12, 1e-12};
  c.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(2, 2, 1), QVGePoint3d(3, 0, 1)};
  Def d = Def::of(c);
  Utils::fixOverMultipleKnots(3, d.U, d.P, d.W, false, QVGe::kChordParam);
  EXPECT_EQ(d.U.tolerance(), 5e-13);
  EXPECT_EQ(d.knots(), c.knots);
  EXPECT_EQ(d.P.size(), 4u);

  Def wide = Def::of(clampedCubic());
  wide.P.pop_back();
  wide.U.setLogicalLength(8);  // 0,0,0,0,0.4,1,1,1: not a Bezier knot vector of a clamped curve
  Utils::fixOverMultipleKnots(3, wide.U, wide.P, wide.W, false, QVGe::kChordParam);
  EXPECT_EQ(wide.U.tolerance(), 1e-9);
}

// The interior knot 1 of multiplicity 4 in a cubic: the curve may jump there.
RefCurve jointAtOne(const QVGePoint3d& leftEnd, const QVGePoint3d& rightStart) {
  RefCurve c;
  c.degree = 3;
  // Twelve knots and eight points. The left piece ends in point 3 and the right piece starts in
  // point 4, so the curve is continuous at 1 when these two coincide.
  c.knots = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2};
  c.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(0, 1, 0), QVGePoint3d(1, 1, 0), leftEnd,
              rightStart,           QVGePoint3d(2, 2, 0), QVGePoint3d(3, 2, 0), QVGePoint3d(3, 0, 0)};
  return c;
}

TEST(KnotEditing, SurplusInteriorKnotGoesWhereThePointsCoincide) {
  const RefCurve c = jointAtOne(QVGePoint3d(1, 0, 0), QVGePoint3d(1, 0, 0));
  Def d = Def::of(c);
  Utils::fixOrderMultKnots(3, d.U, d.P, d.W, false, QVGe::kChordParam);
  // One of the four ones goes, together with one of the two equal points; multiplicity 3 is enough
  // for a cubic to pass through the point that remains.
  EXPECT_EQ(d.knots(), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}));
  ASSERT_EQ(d.P.size(), 7u);
  EXPECT_TRUE(getest::near3(d.P[3], QVGePoint3d(1, 0, 0)));
  EXPECT_TRUE(sameCurve(c, d.ref(), 0, 2));
}

TEST(KnotEditing, SurplusInteriorKnotStaysWhereThePointsDiffer) {
  // Taking the knot out here would move the left piece's end point: the
  // curve read from a file must keep its jump.
  const RefCurve c = jointAtOne(QVGePoint3d(1, 0, 0), QVGePoint3d(1, 0.5, 0));
  // A gap of 0.5 is far above the tolerance of each parameterization, so none of them may close
  // it.
  for (QVGe::GeKnotParameterization param : {QVGe::kChordParam, QVGe::kSqrtChordParam, QVGe::kUniformParam}) {
    Def d = Def::of(c);
    Utils::fixOrderMultKnots(3, d.U, d.P, d.W, false, param);
    EXPECT_EQ(d.knots(), c.knots);
    EXPECT_EQ(d.P.size(), 8u);
    EXPECT_TRUE(sameCurve(c, d.ref(), 0, 2));
  }
  // Within the tolerance of the parameterization: the square root of the
  // knot tolerance takes 1e-5 apart as the same point, the knot tolerance not.
  const RefCurve near = jointAtOne(QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1e-5, 0));
  Def chord = Def::of(near);
  Utils::fixOrderMultKnots(3, chord.U, chord.P, chord.W, false, QVGe::kChordParam);
  EXPECT_EQ(chord.P.size(), 8u);
  Def sqrtChord = Def::of(near);
  Utils::fixOrderMultKnots(3, sqrtChord.U, sqrtChord.P, sqrtChord.W, false, QVGe::kSqrtChordParam);
  EXPECT_EQ(sqrtChord.P.size(), 7u);
  // Merging may shift a piece by up to the gap of 1e-5, hence the wider limit.
  EXPECT_TRUE(sameCurve(near, sqrtChord.ref(), 0, 2, 2e-5));
}

TEST(KnotEditing, SurplusKnotOfARationalCurveNeedsEqualWeights) {
  RefCurve c = jointAtOne(QVGePoint3d(1, 0, 0), QVGePoint3d(1, 0, 0));
  // Points 3 and 4 share a position but have the weights 2 and 1. Merging them would give one
  // piece a wrong end weight and change its shape, so all eight points stay.
  c.weights = {1, 1, 1, 2, 1, 1, 1, 1};
  Def d = Def::of(c);
  Utils::fixOrderMultKnots(3, d.U, d.P, d.W, false, QVGe::kChordParam);
  EXPECT_EQ(d.P.size(), 8u);
  EXPECT_TRUE(sameCurve(c, d.ref(), 0, 2));
  // With both weights at 2 the points agree fully, and one point leaves together with its weight.
  c.weights[4] = 2;
  Def e = Def::of(c);
  Utils::fixOrderMultKnots(3, e.U, e.P, e.W, false, QVGe::kChordParam);
  EXPECT_EQ(e.P.size(), 7u);
  EXPECT_EQ(e.W.size(), 7u);
  EXPECT_TRUE(sameCurve(c, e.ref(), 0, 2));
}

TEST(KnotEditing, KnotRunsLongerThanTheOrder) {
  // Multiplicity 5 in a cubic: one control point (P[4]) has no span at all.
  RefCurve c;
  c.degree = 3;
  c.knots = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2};
  c.points = {QVGePoint3d(0, 0, 0), QVGePoint3d(0, 1, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(1, 0, 0),
              QVGePoint3d(1, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(2, 2, 0), QVGePoint3d(3, 2, 0),
              QVGePoint3d(3, 0, 0)};
  Def d = Def::of(c);
  Utils::fixOrderMultKnots(3, d.U, d.P, d.W, false, QVGe::kChordParam);
  // Points 3, 4 and 5 are equal, so two of the five ones can go at once, and with them two of the
  // nine points.
  EXPECT_EQ(d.knots(), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}));
  EXPECT_TRUE(sameCurve(c, d.ref(), 0, 2));

  // A dead point that differs from its neighbours keeps the whole run.
  c.points[4] = QVGePoint3d(7, 7, 7);
  Def kept = Def::of(c);
  Utils::fixOrderMultKnots(3, kept.U, kept.P, kept.W, false, QVGe::kChordParam);
  EXPECT_EQ(kept.knots(), c.knots);
  EXPECT_TRUE(sameCurve(c, kept.ref(), 0, 2));
}

TEST(KnotEditing, RepairLeavesDefinitionsThatDoNotFit) {
  Def d = Def::of(clampedCubic());
  d.P.pop_back();
  const std::vector<double> before = d.knots();
  // Nine knots with four points do not fit a cubic. These calls are not checked for a result, so
  // the unchanged arrays are the sign that the definition was left alone.
  Utils::fixOverMultipleKnots(3, d.U, d.P, d.W, false, QVGe::kChordParam);
  Utils::fixOrderMultKnots(3, d.U, d.P, d.W, false, QVGe::kChordParam);
  EXPECT_EQ(d.knots(), before);
  EXPECT_EQ(d.P.size(), 4u);
}

}  // namespace
