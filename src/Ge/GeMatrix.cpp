/*
 * A square matrix of run-time size stored in an inherited array of dim * dim numbers, with
 * in-place inversion and multiplication of point arrays. The public at takes the column first and
 * checks its indices, while the element accessor used inside takes the row first.
 */
#include <QV/Ge/GeMatrix.h>

#include <QV/Ge/GeMessages.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr double kSmallestPivot = 1e-99;
// What the rows and columns left without a pivot hold after a failure.
constexpr double kFailed = 1e300;

}  // namespace

// A negative dimension gives an empty matrix.
QVGeMatrix::QVGeMatrix(int dim) : m_dim(dim > 0 ? dim : 0) {
  resize(static_cast<unsigned>(m_dim) * static_cast<unsigned>(m_dim), 0.0);
}

QVGeMatrix::~QVGeMatrix() = default;

double QVGeMatrix::at(int c, int r) const {
  if (c < 0 || r < 0 || c >= m_dim || r >= m_dim)
    throw std::out_of_range(QVGeMessages::kOutOfRange);
  return element(r, c);
}

double& QVGeMatrix::at(int c, int r) {
  if (c < 0 || r < 0 || c >= m_dim || r >= m_dim)
    throw std::out_of_range(QVGeMessages::kOutOfRange);
  return element(r, c);
}

QVGeMatrix& QVGeMatrix::MakeI() {
  for (int r = 0; r < m_dim; ++r)
    for (int c = 0; c < m_dim; ++c)
      element(r, c) = r == c ? 1.0 : 0.0;
  return *this;
}

QVGeMatrix& QVGeMatrix::operator+=(const QVGeMatrix& other) {
  // A matrix of another size is ignored without a report.
  if (other.m_dim == m_dim) {
    for (unsigned i = 0; i < size(); ++i)
      (*this)[i] += other[i];
  }
  return *this;
}

bool QVGeMatrix::inverse() {
  const int n = m_dim;
  if (n == 0)
    return true;
  // An index is used once its row and column hold a pivot; row swaps keep
  // every pivot on the diagonal, column swaps are undone at the end.
  std::vector<char> used(static_cast<size_t>(n), 0);
  std::vector<int> pivotRow(static_cast<size_t>(n)), pivotCol(static_cast<size_t>(n));
  for (int step = 0; step < n; ++step) {
    // Starts below any magnitude, so even a remainder of zeros selects a cell and is then judged
    // by the threshold.
    double best = -1.0;
    int row = -1;
    int col = -1;
    for (int c = n - 1; c >= 0; --c) {
      if (used[c])
        continue;
      for (int r = n - 1; r >= 0; --r) {
        if (used[r])
          continue;
        const double v = std::fabs(element(r, c));
        if (v > best) {
          best = v;
          row = r;
          col = c;
        }
      }
    }
    // The largest remaining element is practically zero, so the matrix is singular. Earlier steps
    // have already overwritten the contents; a caller who needs them must keep a copy.
    if (best < kSmallestPivot) {
      for (int k = 0; k < n; ++k) {
        if (used[k])
          continue;
        for (int j = 0; j < n; ++j) {
          element(k, j) = kFailed;
          element(j, k) = kFailed;
        }
      }
      return false;
    }
    used[col] = 1;
    // Brings the pivot onto the diagonal at the index of its column.
    if (row != col) {
      for (int j = 0; j < n; ++j)
        std::swap(element(row, j), element(col, j));
    }
    pivotRow[step] = row;
    pivotCol[step] = col;
    const double scale = 1.0 / element(col, col);
    // The inverse grows in the same storage: the pivot's cell is set to 1 before the row is scaled
    // and so ends as 1 / pivot. A single element 4 becomes 0.25.
    element(col, col) = 1.0;
    for (int j = 0; j < n; ++j)
      element(col, j) *= scale;
    for (int r = 0; r < n; ++r) {
      if (r == col)
        continue;
      const double factor = element(r, col);
      // Cleared before the subtraction for the same reason; the cell then receives its part of the
      // inverse.
      element(r, col) = 0.0;
      for (int j = 0; j < n; ++j)
        element(r, j) -= element(col, j) * factor;
    }
  }
  // A row swap before inversion amounts to a column swap in the result, undone in reverse order.
  // For rows (0, 1) and (2, 0) the pivot 2 swaps the rows, elimination gives (0.5, 0) and (0, 1),
  // and swapping the columns back yields (0, 0.5) and (1, 0).
  for (int step = n - 1; step >= 0; --step) {
    if (pivotRow[step] != pivotCol[step]) {
      for (int r = 0; r < n; ++r)
        std::swap(element(r, pivotRow[step]), element(r, pivotCol[step]));
    }
  }
  return true;
}

bool QVGeMatrix::mult(const QVGePoint3dArray& in, QVGePoint3dArray& out) const {
  const unsigned n = static_cast<unsigned>(m_dim);
  // out must already have the right size; it is not resized.
  if (in.size() != n || out.size() != n)
    return false;
  // Collected apart from out, so in and out may be the same array.
  std::vector<QVGePoint3d> result(n);
  for (unsigned r = 0; r < n; ++r) {
    QVGePoint3d sum(0.0, 0.0, 0.0);
    for (unsigned c = 0; c < n; ++c) {
      const double e = element(static_cast<int>(r), static_cast<int>(c));
      sum.x += e * in[c].x;
      sum.y += e * in[c].y;
      sum.z += e * in[c].z;
    }
    result[r] = sum;
  }
  for (unsigned r = 0; r < n; ++r)
    out[r] = result[r];
  return true;
}
