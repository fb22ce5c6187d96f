/*
 * Pins down how QVGeKnotVector stores knots, carries its tolerance, counts multiplicities and
 * inserts values. Vectors are built with set through knotsOf and copied out with valuesOf, so they
 * can be compared exactly as plain numbers. Much of the weight lies on edge input: negative
 * lengths, indices outside the vector, NaN, empty vectors and knots that differ by less than the
 * tolerance.
 */
#include <QV/Ge/GeKnotVector.h>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

QVGeKnotVector knotsOf(std::initializer_list<double> values, double tol = 1e-9) {
  QVGeKnotVector k(tol);
  std::vector<double> v(values);
  k.set(static_cast<int>(v.size()), v.data(), tol);
  return k;
}

// Copies length() values, so reserved but unused storage never shows up in a comparison.
std::vector<double> valuesOf(const QVGeKnotVector& k) { return std::vector<double>(k.data(), k.data() + k.length()); }

template <class A>
std::vector<typename A::value_type> elements(const A& a) {
  return std::vector<typename A::value_type>(a.begin(), a.end());
}

TEST(KnotVector, ConstructionCopiesAndKeepsTheTolerance) {
  const QVGeKnotVector empty;
  EXPECT_EQ(empty.length(), 0);
  EXPECT_EQ(empty.tolerance(), 1e-9);
  // An empty vector answers 0 for both ends instead of reading a knot that is not there.
  EXPECT_EQ(empty.startParam(), 0.0);
  EXPECT_EQ(empty.endParam(), 0.0);

  QVGeDoubleArray source;
  // The source has room for ten values but holds four; the capacity of 4 checked below shows that
  // the spare room is not taken over.
  source.reserve(10);
  for (double v : {0.0, 0.0, 1.0, 1.0})
    source.push_back(v);
  const QVGeKnotVector k(source, 1e-6);
  EXPECT_EQ(k.tolerance(), 1e-6);
  EXPECT_EQ(k.values().capacity(), 4u);
  EXPECT_EQ(valuesOf(k), (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(k.startParam(), 0.0);
  EXPECT_EQ(k.endParam(), 1.0);
  EXPECT_EQ(k.size(), 4);
  EXPECT_EQ(k.logicalLength(), 4);
  EXPECT_EQ(k.getPtr(), k.data());

  QVGeKnotVector copy(k);
  // Writing to the copy must not reach k, whose first knot is still 0 afterwards.
  copy[0] = -1.0;
  EXPECT_EQ(k[0], 0.0);
  EXPECT_EQ(copy.tolerance(), 1e-6);

  QVGeKnotVector changed(1e-9);
  EXPECT_EQ(&changed.setTolerance(0.5), &changed);
  EXPECT_EQ(changed.tolerance(), 0.5);
}

TEST(KnotVector, SetReplacesEverything) {
  QVGeKnotVector k = knotsOf({5, 6, 7});
  const double more[] = {1, 2};
  k.set(2, more, 1e-3);
  EXPECT_EQ(valuesOf(k), (std::vector<double>{1, 2}));
  EXPECT_EQ(k.tolerance(), 1e-3);
  // A negative count gives an empty vector, even though the pointer is valid.
  k.set(-4, more, 1e-9);
  EXPECT_EQ(k.length(), 0);
}

TEST(KnotVector, LogicalAndPhysicalLength) {
  QVGeKnotVector k = knotsOf({3, 4});
  // New places are filled with 0, which here leaves 3, 4, 0, 0, 0. The vector is then no longer in
  // order until the caller writes the missing knots.
  k.setLogicalLength(5);
  EXPECT_EQ(valuesOf(k), (std::vector<double>{3, 4, 0, 0, 0}));
  k.setLogicalLength(1);
  EXPECT_EQ(valuesOf(k), (std::vector<double>{3}));
  k.setLogicalLength(-1);
  EXPECT_EQ(k.length(), 0);

  QVGeKnotVector p = knotsOf({1, 2, 3});
  // Changes the reserved room and not the number of knots. A smaller request, such as the 4 below,
  // does not shrink it.
  p.setPhysicalLength(10);
  EXPECT_EQ(p.values().capacity(), 10u);
  EXPECT_EQ(valuesOf(p), (std::vector<double>{1, 2, 3}));
  p.setPhysicalLength(4);
  EXPECT_EQ(p.values().capacity(), 10u);
  EXPECT_EQ(p.length(), 3);
}

TEST(KnotVector, MultiplicityComparesWithTheKnotItself) {
  const QVGeKnotVector k = knotsOf({0, 0, 0, 1, 2, 2, 2});
  // The run is counted in both directions from the index, so each member of a run gives the same
  // number. Indices outside the vector give 0.
  const int expected[] = {3, 3, 3, 1, 3, 3, 3};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(k.multiplicityAt(i), expected[i]) << i;
  EXPECT_EQ(k.multiplicityAt(7), 0);
  EXPECT_EQ(k.multiplicityAt(-1), 0);

  // Each neighbour is compared with knot i, not with the next neighbour.
  const QVGeKnotVector creeping = knotsOf({0, 6e-10, 1.2e-9, 1.8e-9});
  // Knot 0 reaches 6e-10 but not 1.2e-9, which makes 2. Knot 1 has a neighbour 6e-10 away on
  // either side, which makes 3. So members of one chain can report different multiplicities.
  EXPECT_EQ(creeping.multiplicityAt(0), 2);
  EXPECT_EQ(creeping.multiplicityAt(1), 3);
  EXPECT_EQ(creeping.multiplicityAt(3), 2);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const QVGeKnotVector withNan = knotsOf({0, nan, nan, 1});
  // NaN equals nothing, not even the NaN beside it, so the knot counts just itself.
  EXPECT_EQ(withNan.multiplicityAt(1), 1);
}

TEST(KnotVector, DistinctKnotsAndTheirMultiplicities) {
  struct Case {
    std::vector<double> knots;
    std::vector<double> values;
    std::vector<int> mults;
  };
  // In the second case the knots are compared with the first one of their group: 1e-9 is still
  // within the tolerance of 0, the limit included, while 1.5e-9 starts a new group although it is
  // only 5e-10 from its neighbour.
  const Case cases[] = {
      {{0, 0, 0, 1, 2, 2, 2}, {0, 1, 2}, {3, 1, 3}},
      {{0, 5e-10, 1e-9, 1.5e-9}, {0, 1.5e-9}, {3, 1}},
      {{4}, {4}, {1}},
      {{0, 1, 2, 3}, {0, 1, 2, 3}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    QVGeKnotVector k(1e-9);
    k.set(static_cast<int>(c.knots.size()), c.knots.data(), 1e-9);
    QVGeDoubleArray values;
    // The leftover 99 must vanish: the outputs are replaced, not appended to.
    values.push_back(99.0);
    QVGeIntArray mults;
    mults.push_back(99);
    k.getDistinctKnots(values, &mults);
    EXPECT_EQ(elements(values), c.values);
    EXPECT_EQ(elements(mults), c.mults);
    QVGeDoubleArray alone;
    // The multiplicities are optional.
    k.getDistinctKnots(alone);
    EXPECT_EQ(elements(alone), c.values);
  }
}

TEST(KnotVector, DistinctKnotsOfAnEmptyVectorLeaveTheOutputs) {
  QVGeDoubleArray values;
  values.push_back(7.0);
  QVGeIntArray mults;
  mults.push_back(3);
  // Without knots the outputs keep their old content, unlike above, so a caller cannot take them
  // as cleared.
  QVGeKnotVector().getDistinctKnots(values, &mults);
  EXPECT_EQ(elements(values), (std::vector<double>{7.0}));
  EXPECT_EQ(elements(mults), (std::vector<int>{3}));
}

TEST(KnotVector, InsertAt) {
  QVGeKnotVector k = knotsOf({0, 0, 1, 1});
  EXPECT_EQ(&k.insertAt(2, 0.5, 2), &k);
  EXPECT_EQ(valuesOf(k), (std::vector<double>{0, 0, 0.5, 0.5, 1, 1}));

  QVGeKnotVector tail = knotsOf({0, 0, 1, 1});
  // An index past the end, or a negative one as in the next call, appends. Index 0 inserts in
  // front, and 8, equal to the length at that point, appends too. A count of zero leaves the nine
  // knots alone.
  tail.insertAt(9, 3, 1);
  EXPECT_EQ(valuesOf(tail), (std::vector<double>{0, 0, 1, 1, 3}));
  tail.insertAt(-1, 4, 2);
  EXPECT_EQ(valuesOf(tail), (std::vector<double>{0, 0, 1, 1, 3, 4, 4}));
  tail.insertAt(0, -1, 1);
  EXPECT_EQ(valuesOf(tail), (std::vector<double>{-1, 0, 0, 1, 1, 3, 4, 4}));
  tail.insertAt(8, 5, 1);
  EXPECT_EQ(tail.endParam(), 5.0);
  tail.insertAt(3, 9, 0);
  EXPECT_EQ(tail.length(), 9);

  QVGeKnotVector empty;
  empty.insertAt(0, 2.0, 3);
  EXPECT_EQ(valuesOf(empty), (std::vector<double>{2, 2, 2}));
}

}  // namespace
