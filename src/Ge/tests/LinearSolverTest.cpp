/*
 * Checks dense and tridiagonal matrices, plain vectors and the linear solvers built on them. Small
 * systems are worked by hand; larger ones are random but diagonally dominant, and their solutions
 * are judged by multiplying back with the dense matrix and comparing with the right side. Right
 * sides and solutions of the direct solvers are arrays of 3D points, so three systems with the
 * same matrix are solved at once. Dense elements are addressed as at(column, row), the reverse of
 * the usual order, and this must be kept in mind in each index below.
 */
#include <QV/Ge/GeLinearEqSysSolver.h>
#include <QV/Ge/GeMatrix.h>
#include <QV/Ge/GeTriDiagonalMatrix.h>
#include <QV/Ge/GeVector.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Takes the rows as they would be written on paper and swaps the indices for at(column, row). The
// input must be square, since the number of rows also serves as the length of each row.
QVGeMatrix matrixOf(const std::vector<std::vector<double>>& rows) {
  QVGeMatrix m(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows.size(); ++c)
      m.at(static_cast<int>(c), static_cast<int>(r)) = rows[r][c];
  return m;
}

// A random matrix made well conditioned by a dominant diagonal.
QVGeMatrix randomDominant(int n, std::mt19937& rng) {
  std::uniform_real_distribution<double> any(-1.0, 1.0);
  QVGeMatrix m(n);
  for (int r = 0; r < n; ++r) {
    // The sum also includes the random diagonal element that is about to be replaced, so the new
    // diagonal exceeds the sum of the other elements in its row by at least 1. Such a matrix is
    // invertible.
    double sum = 0.0;
    for (int c = 0; c < n; ++c) {
      m.at(c, r) = any(rng);
      sum += std::fabs(m.at(c, r));
    }
    m.at(r, r) = (any(rng) < 0 ? -1.0 : 1.0) * (sum + 1.0);
  }
  return m;
}

// C++ leaves open in which order the three coordinates of a point are drawn, so a test must not
// depend on particular values even with a fixed seed.
QVGePoint3dArray randomPoints(int n, std::mt19937& rng) {
  std::uniform_real_distribution<double> any(-10.0, 10.0);
  QVGePoint3dArray points;
  for (int i = 0; i < n; ++i)
    points.push_back(QVGePoint3d(any(rng), any(rng), any(rng)));
  return points;
}

// A x, row by row.
QVGePoint3dArray times(const QVGeMatrix& a, const QVGePoint3dArray& x) {
  // The result has to be sized beforehand, because mult refuses arrays that don't match. EXPECT is
  // used since ASSERT can't be placed in a function that returns a value.
  QVGePoint3dArray out(static_cast<unsigned>(a.dim()), QVGePoint3d());
  EXPECT_TRUE(a.mult(x, out));
  return out;
}

// Measures the residual a * x - d rather than the error of x, so no known solution is needed.
void expectSolves(const QVGeMatrix& a, const QVGePoint3dArray& x, const QVGePoint3dArray& d, double eps) {
  const QVGePoint3dArray ax = times(a, x);
  for (unsigned i = 0; i < d.size(); ++i)
    EXPECT_TRUE(getest::near3(ax[i], d[i], eps)) << "row " << i;
}

TEST(GeMatrix, ConstructionAccessAndIdentity) {
  QVGeMatrix m(3);
  EXPECT_EQ(m.dim(), 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(m.at(c, r), 0.0);
  m.at(2, 0) = 5.0;  // column 2 of row 0
  QVGePoint3dArray in(3, QVGePoint3d());
  in[2] = QVGePoint3d(1, 2, 3);
  QVGePoint3dArray out(3, QVGePoint3d());
  ASSERT_TRUE(m.mult(in, out));
  // Row 0 is (0, 0, 5), so its result is 5 * (1, 2, 3). Had the indices been taken as row and
  // column, the value would have landed in row 2.
  EXPECT_TRUE(getest::near3(out[0], QVGePoint3d(5, 10, 15)));
  EXPECT_TRUE(getest::near3(out[1], QVGePoint3d(0, 0, 0)));

  // The 5 left at column 2 of row 0 must be cleared as well, not just the diagonal set.
  m.MakeI();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(m.at(c, r), r == c ? 1.0 : 0.0);
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>([&] { m.at(3, 0); }, "Out of range"));
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>([&] { m.at(0, -1); }, "Out of range"));
  // A negative dimension is treated as 0.
  EXPECT_EQ(QVGeMatrix(-2).dim(), 0);
}

TEST(GeMatrix, SumNeedsTheSameDimension) {
  QVGeMatrix a = matrixOf({{1, 2}, {3, 4}});
  a += matrixOf({{10, 20}, {30, 40}});
  // Column 1 of row 0: 2 + 20. The next line reads column 0 of row 1: 3 + 30.
  EXPECT_EQ(a.at(1, 0), 22.0);
  EXPECT_EQ(a.at(0, 1), 33.0);
  // Adding a matrix of another dimension changes nothing and raises no error; 4 + 40 is still
  // there afterwards.
  a += QVGeMatrix(3);
  EXPECT_EQ(a.at(1, 1), 44.0);
}

TEST(GeMatrix, MultNeedsArraysOfTheDimension) {
  const QVGeMatrix m = matrixOf({{1, 0}, {0, 1}});
  QVGePoint3dArray in(2, QVGePoint3d(1, 1, 1));
  // Too long is as wrong as too short: both arrays must have exactly the matrix's dimension, and
  // on refusal the output stays as it was.
  QVGePoint3dArray out(3, QVGePoint3d(7, 7, 7));
  EXPECT_FALSE(m.mult(in, out));
  EXPECT_TRUE(getest::near3(out[0], QVGePoint3d(7, 7, 7)));
  QVGePoint3dArray shortIn(1, QVGePoint3d());
  QVGePoint3dArray out2(2, QVGePoint3d());
  EXPECT_FALSE(m.mult(shortIn, out2));
  // The same array on both sides.
  const QVGeMatrix swap = matrixOf({{0, 1}, {1, 0}});
  QVGePoint3dArray both;
  both.push_back(QVGePoint3d(1, 0, 0));
  both.push_back(QVGePoint3d(2, 0, 0));
  // Input and output are the same array here. Writing row 0 straight into it would make row 1 read
  // the new 2 instead of the old 1, and both results would be 2.
  ASSERT_TRUE(swap.mult(both, both));
  EXPECT_EQ(both[0].x, 2.0);
  EXPECT_EQ(both[1].x, 1.0);
}

TEST(GeMatrix, InverseOfSmallMatrices) {
  // The leading element is 0, so the inversion has to exchange rows. The expected inverse has the
  // rows (0, 1/3) and (1/2, 0).
  QVGeMatrix a = matrixOf({{0, 2}, {3, 0}});
  ASSERT_TRUE(a.inverse());
  EXPECT_NEAR(a.at(0, 0), 0.0, 1e-15);
  EXPECT_NEAR(a.at(1, 0), 1.0 / 3.0, 1e-15);
  EXPECT_NEAR(a.at(0, 1), 0.5, 1e-15);
  EXPECT_NEAR(a.at(1, 1), 0.0, 1e-15);

  for (int n : {1, 2, 5}) {
    QVGeMatrix i(n);
    i.MakeI();
    // Compared exactly, without a tolerance: inverting an identity must bring in no rounding at
    // all.
    ASSERT_TRUE(i.inverse());
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c)
        EXPECT_EQ(i.at(c, r), r == c ? 1.0 : 0.0);
  }
  // An empty matrix counts as invertible.
  QVGeMatrix none(0);
  EXPECT_TRUE(none.inverse());
}

TEST(GeMatrix, InverseOfRandomMatrices) {
  std::mt19937 rng(12345);
  for (int n : {1, 3, 7, 16, 40}) {
    const QVGeMatrix a = randomDominant(n, rng);
    // inverse() works in place, so it is applied to a copy and a stays available for the check.
    QVGeMatrix inv(a);
    ASSERT_TRUE(inv.inverse()) << n;
    // inv * a = I, checked column by column through mult.
    for (int col = 0; col < n; ++col) {
      // Column col of a travels in the x coordinates; y and z stay 0 and unused. Multiplied by the
      // inverse it must give the unit vector with its 1 in row col.
      QVGePoint3dArray e(static_cast<unsigned>(n), QVGePoint3d());
      for (int r = 0; r < n; ++r)
        e[static_cast<unsigned>(r)].x = a.at(col, r);
      const QVGePoint3dArray back = times(inv, e);
      for (int r = 0; r < n; ++r)
        EXPECT_NEAR(back[static_cast<unsigned>(r)].x, r == col ? 1.0 : 0.0, 1e-12) << n;
    }
  }
}

TEST(GeMatrix, InverseOfAMatrixThatNeedsPivoting) {
  // A zero diagonal and a tiny leading element: only pivoting keeps it exact.
  QVGeMatrix a = matrixOf({{1e-20, 1, 0}, {1, 0, 2}, {0, 3, 1}});
  const QVGeMatrix original(a);
  ASSERT_TRUE(a.inverse());
  std::mt19937 rng(7);
  // The solution is chosen first and the right side computed from it, so multiplying by the
  // inverse has to lead back to x.
  const QVGePoint3dArray x = randomPoints(3, rng);
  const QVGePoint3dArray d = times(original, x);
  const QVGePoint3dArray solved = times(a, d);
  for (unsigned i = 0; i < 3; ++i)
    EXPECT_TRUE(getest::near3(solved[i], x[i], 1e-12));
}

TEST(GeMatrix, SingularMatricesFailToInvert) {
  QVGeMatrix a = matrixOf({{1, 2}, {2, 4}});
  EXPECT_FALSE(a.inverse());
  // A failed inversion destroys the content: 1e300 must appear somewhere here, and in every
  // element for the zero matrix below. Keep a copy if the matrix is needed after a failure.
  bool filled = false;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      filled = filled || a.at(c, r) == 1e300;
  EXPECT_TRUE(filled);

  QVGeMatrix zero(3);
  EXPECT_FALSE(zero.inverse());
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(zero.at(c, r), 1e300);

  // Rank 2 of 3, and a matrix whose only entries lie below 1e-99.
  EXPECT_FALSE(matrixOf({{1, 2, 3}, {2, 4, 6}, {1, 1, 1}}).inverse());
  EXPECT_FALSE(matrixOf({{1e-100, 0}, {0, 1e-100}}).inverse());
  // NaN makes every ordering comparison false, so a pivot check that only asks whether the value
  // is too small would let it through. The inversion must report failure all the same.
  const double nan = std::nan("");
  EXPECT_FALSE(matrixOf({{nan, nan}, {nan, nan}}).inverse());
}

TEST(GeVector, ElementWiseOperations) {
  QVGeVector v(3);
  EXPECT_EQ(v.size(), 3u);
  v[0] = 1;
  v[1] = 2;
  v[2] = 3;
  QVGeVector w(v);
  // w becomes (2, 4, 6), so v goes to (3, 6, 9), back to (1, 2, 3), and the division by 4 leaves
  // 0.25 in front.
  w *= 2.0;
  v += w;
  EXPECT_EQ(v[2], 9.0);
  v -= w;
  EXPECT_EQ(v[1], 2.0);
  v /= 4.0;
  EXPECT_EQ(v[0], 0.25);

  // A shorter right operand throws and leaves v[0] unchanged. A longer one is accepted: its
  // surplus elements are ignored and v keeps its size.
  QVGeVector shorter(2);
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>([&] { v += shorter; }, "Out of range"));
  EXPECT_TRUE(getest::throwsWithText<std::out_of_range>([&] { v -= shorter; }, "Out of range"));
  EXPECT_EQ(v[0], 0.25);
  QVGeVector longer(5);
  longer[0] = 1.0;
  v += longer;
  EXPECT_EQ(v[0], 1.25);
  EXPECT_EQ(v.size(), 3u);
}

TEST(GeVector, TimesAMatrix) {
  QVGeVector v(2);
  v[0] = 1;
  v[1] = 2;
  // Despite the operator's form, the vector acts as a column to the right of the matrix: 1*1 + 2*2
  // = 5 and 3*1 + 4*2 = 11. As a row on the left it would give 7 and 10.
  v *= matrixOf({{1, 2}, {3, 4}});
  EXPECT_EQ(v[0], 5.0);
  EXPECT_EQ(v[1], 11.0);
  // A matrix of another dimension leaves the vector unchanged.
  v *= QVGeMatrix(3);
  EXPECT_EQ(v[0], 5.0);
  EXPECT_EQ(v[1], 11.0);
}

// All three lists are indexed by row, with a below, b on and c above the diagonal. The first
// element of sub and the last of super lie outside the matrix; they are placeholders that are not
// read.
QVGeTriDiagonalMatrix triOf(const std::vector<double>& sub, const std::vector<double>& diag,
                            const std::vector<double>& super) {
  const int n = static_cast<int>(diag.size());
  QVGeTriDiagonalMatrix t(n);
  for (int i = 0; i < n; ++i) {
    t.b(i) = diag[i];
    if (i > 0)
      t.a(i) = sub[i];
    if (i + 1 < n)
      t.c(i) = super[i];
  }
  return t;
}

TEST(TriDiagonalMatrix, StorageLayoutAndCopies) {
  QVGeTriDiagonalMatrix t = triOf({0, 1, 2}, {3, 4, 5}, {6, 7, 0});
  ASSERT_EQ(t.rows(), 3);
  // The coefficients are packed row by row without gaps: b0 c0, a1 b1 c1, a2 b2. That makes 3n - 2
  // values, 7 for three rows.
  const double expected[] = {3, 6, 1, 4, 7, 2, 5};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(t.coefficients()[i], expected[i]);
  QVGeTriDiagonalMatrix copy(t);
  // Changing the copy must not reach the original, so the coefficients can't be shared.
  copy.b(0) = 99;
  EXPECT_EQ(t.b(0), 3.0);
  EXPECT_NE(copy.coefficients(), t.coefficients());
  QVGeTriDiagonalMatrix assigned;
  assigned = t;
  EXPECT_EQ(assigned.coefficients()[6], 5.0);
  EXPECT_EQ(QVGeTriDiagonalMatrix(-3).rows(), 0);
}

TEST(LinearEqSysSolver, ThomasOnTheSmallExample) {
  QVGeTriDiagonalMatrix t = triOf({0, 1, 1}, {4, 4, 4}, {1, 1, 0});
  QVGePoint3dArray d;
  // These are the row sums 4 + 1, 1 + 4 + 1 and 1 + 4, so the solution is 1 in each row.
  for (double v : {5.0, 6.0, 5.0})
    d.push_back(QVGePoint3d(v, 0, 0));
  QVGePoint3dArray x(3, QVGePoint3d());
  ASSERT_TRUE(QVGeLinearEqSysSolver::solveThomas(t, d, x));
  for (unsigned i = 0; i < 3; ++i)
    EXPECT_TRUE(getest::near3(x[i], QVGePoint3d(1, 0, 0), 1e-15));

  // A first pivot this small is treated as zero, and the solver gives up before writing to the
  // result.
  t.b(0) = 1e-17;
  QVGePoint3dArray untouched(3, QVGePoint3d(8, 8, 8));
  EXPECT_FALSE(QVGeLinearEqSysSolver::solveThomas(t, d, untouched));
  EXPECT_TRUE(getest::near3(untouched[0], QVGePoint3d(8, 8, 8)));
}

TEST(LinearEqSysSolver, ThomasFailsOnAVanishingPivot) {
  // The second pivot is 1 - 1 = 0 after elimination.
  QVGeTriDiagonalMatrix t = triOf({0, 1, 1}, {1, 1, 4}, {1, 1, 0});
  // The matrix itself is invertible, with determinant -1. The failure comes from eliminating
  // without row exchanges, so false does not prove that a system has no solution.
  QVGePoint3dArray d(3, QVGePoint3d(1, 1, 1));
  QVGePoint3dArray x(3, QVGePoint3d());
  EXPECT_FALSE(QVGeLinearEqSysSolver::solveThomas(t, d, x));
}

TEST(LinearEqSysSolver, ThomasOnRandomSystems) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> any(-1.0, 1.0);
  for (int n : {1, 2, 3, 10, 200}) {
    QVGeTriDiagonalMatrix t(n);
    // Holds the same system as t in dense form, both to compute the residual and to feed the dense
    // overload.
    QVGeMatrix dense(n);
    for (int i = 0; i < n; ++i) {
      const double a = i > 0 ? any(rng) : 0.0;
      const double c = i + 1 < n ? any(rng) : 0.0;
      // At least 2.5, while the two neighbours add up to at most 2 in magnitude. This dominance
      // keeps the pivots away from zero, which elimination without row exchanges needs.
      const double b = 2.5 + std::fabs(any(rng));
      t.b(i) = b;
      dense.at(i, i) = b;
      if (i > 0) {
        t.a(i) = a;
        dense.at(i - 1, i) = a;
      }
      if (i + 1 < n) {
        t.c(i) = c;
        dense.at(i + 1, i) = c;
      }
    }
    const QVGePoint3dArray d = randomPoints(n, rng);
    QVGePoint3dArray x(static_cast<unsigned>(n), QVGePoint3d());
    // The call must not write to d: it is a const object behind the cast, and it serves as the
    // reference right side for both checks below.
    ASSERT_TRUE(QVGeLinearEqSysSolver::solveThomas(t, const_cast<QVGePoint3dArray&>(d), x)) << n;
    expectSolves(dense, x, d, 1e-12);

    QVGePoint3dArray y(static_cast<unsigned>(n), QVGePoint3d());
    QVGeLinearEqSysSolver::solveThomas(dense, d, y);
    expectSolves(dense, y, d, 1e-12);
  }
}

TEST(LinearEqSysSolver, ThomasRejectsShortArrays) {
  QVGeTriDiagonalMatrix t = triOf({0, 1, 1}, {4, 4, 4}, {1, 1, 0});
  QVGePoint3dArray d(2, QVGePoint3d(1, 1, 1));
  QVGePoint3dArray x(3, QVGePoint3d());
  EXPECT_FALSE(QVGeLinearEqSysSolver::solveThomas(t, d, x));
  QVGePoint3dArray d3(3, QVGePoint3d(1, 1, 1));
  QVGePoint3dArray x2(2, QVGePoint3d(5, 5, 5));
  EXPECT_FALSE(QVGeLinearEqSysSolver::solveThomas(t, d3, x2));
  // With no rows there is nothing to solve, so the call succeeds whatever the sizes of the arrays.
  QVGeTriDiagonalMatrix empty;
  EXPECT_TRUE(QVGeLinearEqSysSolver::solveThomas(empty, d, x));

  // The dense overload is judged by its output: with arrays that don't fit the dimension 2, y must
  // keep its old value.
  QVGePoint3dArray y(1, QVGePoint3d(5, 5, 5));
  QVGeLinearEqSysSolver::solveThomas(matrixOf({{4, 1}, {1, 4}}), d3, y);
  EXPECT_TRUE(getest::near3(y[0], QVGePoint3d(5, 5, 5)));
}

TEST(LinearEqSysSolver, CornerSimplifySolvesDecoupledCorners) {
  // Row 0 holds nothing but its diagonal, so x0 = 4 / 2 = 2 at once. Moving it to the right side
  // turns row 1 into 3 * x1 = 7 - 1 * 2 = 5.
  QVGeMatrix a = matrixOf({{2, 0}, {1, 3}});
  QVGePoint3d dStore[] = {QVGePoint3d(4, 0, 0), QVGePoint3d(7, 0, 0)};
  QVGePoint3d xStore[2];
  QVGePoint3d* d = dStore;
  QVGePoint3d* x = xStore;
  ASSERT_TRUE(QVGeLinearEqSysSolver::cornerSimplify(a, d, x));
  EXPECT_EQ(xStore[0].x, 2.0);
  EXPECT_EQ(a.dim(), 1);
  EXPECT_EQ(a.at(0, 0), 3.0);
  // Matrix, right side and solution shrink together: both pointers move past the solved row, so
  // they fit the remaining 1 by 1 system.
  EXPECT_EQ(d, dStore + 1);
  EXPECT_EQ(x, xStore + 1);
  EXPECT_EQ(d->x, 5.0);

  // The bottom-right corner: the pointers stay.
  QVGeMatrix b = matrixOf({{2, 1}, {0, 4}});
  // Now the last row stands alone: y1 = 8 / 4 = 2, which leaves 4 - 1 * 2 = 2 on the right side of
  // row 0.
  QVGePoint3d e[] = {QVGePoint3d(4, 0, 0), QVGePoint3d(8, 0, 0)};
  QVGePoint3d y[2];
  QVGePoint3d* ep = e;
  QVGePoint3d* yp = y;
  ASSERT_TRUE(QVGeLinearEqSysSolver::cornerSimplify(b, ep, yp));
  EXPECT_EQ(y[1].x, 2.0);
  EXPECT_EQ(e[0].x, 2.0);
  EXPECT_EQ(ep, e);
  EXPECT_EQ(b.dim(), 1);

  // No corner row stands alone here, so nothing can be split off. A zero corner is refused because
  // it would have to be divided by, and an empty matrix has no corner.
  QVGeMatrix coupled = matrixOf({{2, 1}, {1, 2}});
  EXPECT_FALSE(QVGeLinearEqSysSolver::cornerSimplify(coupled, ep, yp));
  QVGeMatrix zeroCorner = matrixOf({{0}});
  EXPECT_FALSE(QVGeLinearEqSysSolver::cornerSimplify(zeroCorner, ep, yp));
  QVGeMatrix empty;
  EXPECT_FALSE(QVGeLinearEqSysSolver::cornerSimplify(empty, ep, yp));
}

TEST(LinearEqSysSolver, DenseThomasWithDecoupledEnds) {
  // The fit systems: identity rows at both ends, a tridiagonal middle.
  const QVGeMatrix a = matrixOf({{1, 0, 0, 0, 0},
                                 {-1, 1, 0, 0, 0},
                                 {0, 0.25, 0.5, 0.25, 0},
                                 {0, 0, 0, 1, -1},
                                 {0, 0, 0, 0, 1}});
  std::mt19937 rng(3);
  const QVGePoint3dArray d = randomPoints(5, rng);
  QVGePoint3dArray x(5, QVGePoint3d());
  // The ends can be worked inwards by hand: x0 = d0 and x1 = d1 + x0 from the top, x4 = d4 and x3
  // = d3 + x4 from the bottom, after which row 2 gives x2.
  QVGeLinearEqSysSolver::solveThomas(a, d, x);
  expectSolves(a, x, d, 1e-12);
}

TEST(LinearEqSysSolver, SequentialRelaxation) {
  std::mt19937 rng(5);
  // A factor of 1 is the plain Gauss-Seidel sweep; 0.8 damps each step. With a diagonally dominant
  // matrix both converge.
  for (double omega : {1.0, 0.8}) {
    const QVGeMatrix a = randomDominant(6, rng);
    QVGeVector want(6);
    std::uniform_real_distribution<double> any(-3.0, 3.0);
    for (unsigned i = 0; i < 6; ++i)
      want[i] = any(rng);
    // b is built as a * want, so the solution to be recovered is known.
    QVGeVector b(want);
    b *= a;
    // Starts out empty; the solver has to size it to the dimension.
    QVGeVector x;
    QVGeLinearEqSysSolver::solveSequentalRelaxation(a, b, omega, 1e-13, x);
    ASSERT_EQ(x.size(), 6u);
    for (unsigned i = 0; i < 6; ++i)
      EXPECT_NEAR(x[i], want[i], 1e-11) << omega;
  }

  // eps 0: runs until two sweeps agree exactly or 501 sweeps are done.
  const QVGeMatrix diag = matrixOf({{2, 0}, {0, 4}});
  // With a diagonal matrix the first sweep is already exact, 2 / 2 and 8 / 4, so the next one
  // agrees and the loop can end even with eps 0.
  QVGeVector b(2);
  b[0] = 2;
  b[1] = 8;
  QVGeVector x;
  QVGeLinearEqSysSolver::solveSequentalRelaxation(diag, b, 1.0, 0.0, x);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_EQ(x[1], 2.0);

  // In place, and a divergent system that just stops.
  QVGeLinearEqSysSolver::solveSequentalRelaxation(diag, b, 1.0, 1e-12, b);
  EXPECT_EQ(b[1], 2.0);
  // Each sweep multiplies the error by 9, because x1 = 1 - 3 * x0 and x0 = 1 - 3 * x1. The values
  // are useless, so only the return and the size are checked.
  const QVGeMatrix divergent = matrixOf({{1, 3}, {3, 1}});
  QVGeVector c(2);
  c[0] = 1;
  c[1] = 1;
  QVGeVector y;
  QVGeLinearEqSysSolver::solveSequentalRelaxation(divergent, c, 1.0, 1e-12, y);
  EXPECT_EQ(y.size(), 2u);

  // A right side of size 3 does not fit the 2 by 2 matrix, so the output keeps both its size and
  // its value.
  QVGeVector untouched(1);
  untouched[0] = 7;
  QVGeLinearEqSysSolver::solveSequentalRelaxation(diag, QVGeVector(3), 1.0, 0.0, untouched);
  EXPECT_EQ(untouched[0], 7.0);
}

}  // namespace
