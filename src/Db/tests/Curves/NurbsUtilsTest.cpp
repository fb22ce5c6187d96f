// Knot repair of NURBS data read from files: surplus end knots move into the
// neighbouring span, interior repetitions beyond the degree step apart, and
// data that does not fit its counts is left alone; 2D and 3D control points
// behave alike.
#include "Curves/DbNurbsUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One set of spline data and the knots expected after the repair. The counts fit when there are
// controlPoints + degree + 1 knots, for example 6 + 3 + 1 = 10, and either no weights or one for
// each control point.
struct KnotCase {
  const char* what;
  unsigned degree;
  int controlPoints;
  int weights;
  std::vector<double> knots;
  double tolerance;
  std::vector<double> expected;
};

// A cubic may start with four equal knots; a fifth 0 before 1 moves to the middle, 0.5. With five
// 0s and five 2s both surplus knots land on 1. A third interior 1 at degree 2 steps up by ten
// tolerances, 1e-8. Five control points would need nine knots, so those ten stay untouched. Degree
// 0 is left alone although 9 + 0 + 1 = 10 fits, and so are ten equal knots, which have no
// neighbouring span.
const KnotCase kCases[] = {
    {"clamped cubic", 3, 6, 0, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, 1e-9, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}},
    {"one surplus start knot", 3, 6, 0, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2}, 1e-9, {0, 0, 0, 0, 0.5, 1, 2, 2, 2, 2}},
    {"surplus at both ends share their middle", 3, 6, 0, {0, 0, 0, 0, 0, 2, 2, 2, 2, 2}, 1e-9,
     {0, 0, 0, 0, 1, 1, 2, 2, 2, 2}},
    {"interior knot beyond the degree", 2, 6, 0, {0, 0, 0, 1, 1, 1, 2, 2, 2}, 1e-9,
     {0, 0, 0, 1, 1, 1 + 1e-8, 2, 2, 2}},
    {"end run not beyond the degree", 1, 4, 0, {0, 0, 1, 1, 1, 2}, 1e-9, {0, 0, 1, 1, 1, 2}},
    {"coarse tolerance", 2, 4, 0, {0, 0, 0, 0, 1, 1, 1}, 0.001, {0, 0, 0, 0.5, 1, 1, 1}},
    {"weights for every control point", 3, 6, 6, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2}, 1e-9,
     {0, 0, 0, 0, 0.5, 1, 2, 2, 2, 2}},
    {"knots not fitting the control points", 3, 5, 0, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2}, 1e-9,
     {0, 0, 0, 0, 0, 1, 2, 2, 2, 2}},
    {"weights not fitting the control points", 3, 6, 3, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2}, 1e-9,
     {0, 0, 0, 0, 0, 1, 2, 2, 2, 2}},
    {"degree 0", 0, 9, 0, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2}, 1e-9, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2}},
    {"degree beyond any count", 0x80000000u, 6, 0, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2}, 1e-9,
     {0, 0, 0, 0, 0, 1, 2, 2, 2, 2}},
    {"all knots equal", 3, 6, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1e-9, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"no knots", 3, 0, 0, {}, 1e-9, {}},
    // Knots 0.6 tolerances apart chain the run after the start back into
    // it, so that its count reaches past the last knot; the middle is then
    // taken against the last knot.
    {"multiplicity reaching back into the start run", 1, 3, 0, {0, 0, 0.6e-3, 1.2e-3, 1.2e-3}, 1e-3,
     {0, 0, 0.9e-3, 1.2e-3, 1.2e-3}},
};

// The tolerance travels inside the knot vector, the only way fixSplineData() gets it, since it has
// no parameter for one.
QVGeKnotVector knotsOf(const KnotCase& c) {
  QVGeDoubleArray values;
  for (double k : c.knots)
    values.push_back(k);
  return QVGeKnotVector(values, c.tolerance);
}

std::vector<double> valuesOf(const QVGeKnotVector& knots) {
  std::vector<double> values;
  for (int i = 0; i < knots.length(); ++i)
    values.push_back(knots[i]);
  return values;
}

// The sizes must match before the loop indexes both lists. The small margin allows for rounding in
// computed knots such as 1 + 1e-8.
void expectKnots(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-15) << "knot " << i;
}

class KnotRepair : public ::testing::TestWithParam<KnotCase> {};

TEST_P(KnotRepair, RepairsTheKnotsAlikeFor3dAnd2dControlPoints) {
  const KnotCase& c = GetParam();
  QVGeDoubleArray weights;
  for (int i = 0; i < c.weights; ++i)
    weights.push_back(1.0);

  QVGePoint3dArray points3d;
  for (int i = 0; i < c.controlPoints; ++i)
    points3d.push_back(QVGePoint3d(i, 0, 0));
  QVGeKnotVector knots3d = knotsOf(c);
  // The status is eOk for data that was left alone too, so only the knots tell whether a repair
  // took place.
  EXPECT_EQ(DbNurbsUtils::fixSplineData(c.degree, points3d, knots3d, weights), QVDB::eOk);
  expectKnots(valuesOf(knots3d), c.expected);
  EXPECT_EQ(knots3d.tolerance(), c.tolerance);

  QVGePoint2dArray points2d;
  for (int i = 0; i < c.controlPoints; ++i)
    points2d.push_back(QVGePoint2d(i, 0));
  // The repair changes the knots in place, so the 2D run needs a new vector built from the case.
  QVGeKnotVector knots2d = knotsOf(c);
  EXPECT_EQ(DbNurbsUtils::fixSplineData(c.degree, points2d, knots2d, weights), QVDB::eOk);
  // Compared exactly, with no margin: both kinds of control points must lead to the same
  // arithmetic.
  EXPECT_EQ(valuesOf(knots2d), valuesOf(knots3d));
}

INSTANTIATE_TEST_SUITE_P(Knots, KnotRepair, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KnotCase>& info) {
                           std::string name = info.param.what;
                           // gtest accepts only letters, digits and underscores in a test name, so
                           // "degree 0" becomes "degree_0". Descriptions must stay distinct after
                           // this replacement, as names may not repeat.
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           return name;
                         });

}  // namespace
