// What the plane and the space matrix share: N × N doubles applied to row
// vectors, with the move in the last row.
#pragma once

#include <gmk/GkMatrix.h>

#include <cmath>
#include <cstdint>
#include <utility>

namespace gmk::detail {

// Entries closer than this to the identity's count as the identity's.
constexpr double kMatrixEps = 1e-12;

template <int N>
using Square = double[N][N];

template <int N>
void setIdentity(Square<N>& m) {
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      m[r][c] = r == c ? 1.0 : 0.0;
}

// out = a · b: a acts first.
template <int N>
void multiply(const Square<N>& a, const Square<N>& b, Square<N>& out) {
  // Summed into a local array, so out may be the same array as a or b.
  double result[N][N];
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      double sum = 0;
      for (int k = 0; k < N; ++k)
        sum += a[r][k] * b[k][c];
      result[r][c] = sum;
    }
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      out[r][c] = result[r][c];
}

// Gauss–Jordan with partial pivoting; false when a pivot is within `accuracy` of 0.
template <int N>
bool invert(const Square<N>& m, Square<N>& out, double accuracy) {
  // The left half starts as m and the right half as the identity; the row steps that turn the left
  // into the identity turn the right into the inverse.
  double a[N][2 * N];
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < 2 * N; ++c)
      a[r][c] = c < N ? m[r][c] : (c - N == r ? 1.0 : 0.0);
  for (int col = 0; col < N; ++col) {
    int pivot = col;
    for (int r = col + 1; r < N; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
        pivot = r;
    // Negated so that a NaN pivot fails too. out is written after the last column, so a failure
    // leaves it as it was.
    if (!(std::fabs(a[pivot][col]) > accuracy))
      return false;
    if (pivot != col)
      for (int c = 0; c < 2 * N; ++c)
        std::swap(a[pivot][c], a[col][c]);
    // The loop overwrites a[col][col], so the divisor is kept aside; f below is kept for the same
    // reason.
    const double p = a[col][col];
    for (int c = 0; c < 2 * N; ++c)
      a[col][c] /= p;
    for (int r = 0; r < N; ++r)
      if (r != col && a[r][col] != 0) {
        const double f = a[r][col];
        for (int c = 0; c < 2 * N; ++c)
          a[r][c] -= f * a[col][c];
      }
  }
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      out[r][c] = a[r][N + c];
  return true;
}

template <int N>
bool isIdentity(const Square<N>& m) {
  // Exact, without kMatrixEps: a diagonal entry of 1 + 1e-13 gives false here, though computeFlags
  // raises nothing for it.
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      if (m[r][c] != (r == c ? 1.0 : 0.0))
        return false;
  return true;
}

template <int N>
double rowLength(const Square<N>& m, int row) {
  double sum = 0;
  for (int c = 0; c < N - 1; ++c)
    sum += m[row][c] * m[row][c];
  return std::sqrt(sum);
}

// Determinant of the block without the last row and column; below 0 it means a mirrored image. The
// second branch spells out a 3 × 3 block, so it serves N == 4.
template <int N>
double linearDeterminant(const Square<N>& m) {
  if constexpr (N == 3) {
    return m[0][0] * m[1][1] - m[0][1] * m[1][0];
  } else {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  }
}

// The images of the axes at right angles and of one length.
template <int N>
bool isSimilarity(const Square<N>& m) {
  const double s = rowLength<N>(m, 0);
  for (int i = 0; i < N - 1; ++i) {
    // The slack grows with the scale, and with its square for the dot products below. Rows (2, 0)
    // and (0, 2) pass; (2, 0) and (0, 3) differ in length by 1 and fail.
    if (std::fabs(rowLength<N>(m, i) - s) > kMatrixEps * (1 + s))
      return false;
    for (int j = i + 1; j < N - 1; ++j) {
      double dot = 0;
      for (int c = 0; c < N - 1; ++c)
        dot += m[i][c] * m[j][c];
      if (std::fabs(dot) > kMatrixEps * (1 + s * s))
        return false;
    }
  }
  return true;
}

// For N == 3, a diagonal of 2, 2, 1 gives kScale alone, and 2, 3, 1 gives kScale and kAnisotropic.
template <int N>
uint8_t computeFlags(const Square<N>& m) {
  using namespace GkMatrixFlags;
  uint8_t flags = 0;
  for (int c = 0; c < N - 1; ++c)
    if (std::fabs(m[N - 1][c]) > kMatrixEps)
      flags |= kMove;
  for (int r = 0; r < N - 1; ++r)
    if (std::fabs(m[r][N - 1]) > kMatrixEps)
      flags |= kProjective;
  // A corner entry other than 1 counts as projective even when the rest of its column is 0.
  if (std::fabs(m[N - 1][N - 1] - 1) > kMatrixEps)
    flags |= kProjective;
  for (int r = 0; r < N - 1; ++r) {
    for (int c = 0; c < N - 1; ++c)
      if (r != c && std::fabs(m[r][c]) > kMatrixEps)
        flags |= kRotate;
    if (std::fabs(rowLength<N>(m, r) - 1) > kMatrixEps)
      flags |= kScale;
  }
  if (linearDeterminant<N>(m) < 0)
    flags |= kMirror;
  if (!isSimilarity<N>(m))
    flags |= kAnisotropic;
  return flags;
}

}  // namespace gmk::detail
