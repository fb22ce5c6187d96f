// Making NURBS cores: from control points with or without knots, through
// points at parameters, and their record form in streams.
#pragma once

#include "NurbsCore.h"

#include <gmk/Tape.h>

#include <cmath>
#include <vector>

namespace gmk::detail {


// Without knots an open curve gets uniform knots clamped at both ends and a
// closed one wraps its first points around (periodic, uniform); an order
// above the number of points comes down to it.
template <int N>
bool makeNurbs(NurbsCore<N>& core, int order, std::vector<std::array<double, N>> points, std::vector<double> weights,
               const std::vector<double>& knots, bool closed) {
  if (!knots.empty())
    return core.Init(order, points, weights, knots);
  const std::size_t n = points.size();
  if (n < 2 || order < 2)
    return false;
  if (!weights.empty() && weights.size() != n)
    return false;
  if (closed && n > 2) {
    const int p = std::min(order - 1, int(n) - 1);
    for (int i = 0; i < p; ++i) {
      points.push_back(points[std::size_t(i)]);
      if (!weights.empty())
        weights.push_back(weights[std::size_t(i)]);
    }
    std::vector<double> uniform;
    for (std::size_t i = 0; i < points.size() + std::size_t(p + 1); ++i)
      uniform.push_back(double(i));
    return core.Init(p + 1, points, weights, uniform);
  }
  const int k = std::min(order, int(n));
  return core.Init(k, points, weights, NurbsCore<N>::ClampedKnots(n, k));
}

// Solves A·x = b for a matrix whose rows are nonzero only at columns
// [first[i], first[i] + width): elimination without pivoting, as
// collocation matrices of B-splines allow.
template <int N>
bool solveBanded(std::vector<std::vector<double>>& rows, const std::vector<std::size_t>& first,
                 std::vector<std::array<double, N>>& rhs) {
  const std::size_t n = rows.size();
  const std::size_t width = rows.empty() ? 0 : rows[0].size();
  auto at = [&](std::size_t r, std::size_t c) -> double* {
    return c >= first[r] && c < first[r] + width ? &rows[r][c - first[r]] : nullptr;
  };
  for (std::size_t k = 0; k < n; ++k) {
    double* pivot = at(k, k);
    if (!pivot || !(std::fabs(*pivot) > 1e-14))
      return false;
    for (std::size_t r = k + 1; r < n && first[r] <= k; ++r) {
      double* e = at(r, k);
      if (!e || *e == 0)
        continue;
      const double f = *e / *pivot;
      for (std::size_t c = k; c < first[k] + width; ++c) {
        double* target = at(r, c);
        const double* source = at(k, c);
        if (source) {
          if (!target)
            return false;
          *target -= f * *source;
        }
      }
      for (int d = 0; d < N; ++d)
        rhs[r][std::size_t(d)] -= f * rhs[k][std::size_t(d)];
    }
  }
  for (std::size_t k = n; k-- > 0;) {
    for (std::size_t c = k + 1; c < first[k] + width && c < n; ++c)
      if (const double* e = at(k, c))
        for (int d = 0; d < N; ++d)
          rhs[k][std::size_t(d)] -= *e * rhs[c][std::size_t(d)];
    const double pivot = *at(k, k);
    for (int d = 0; d < N; ++d)
      rhs[k][std::size_t(d)] /= pivot;
  }
  return true;
}

// The curve through the points at the parameters (strictly growing, one a
// point); knots by averaging the parameters unless given. A closed curve
// gets its first point again at the end.
template <int N>
bool interpolate(NurbsCore<N>& core, int order, std::vector<std::array<double, N>> points, std::vector<double> params,
                 const std::vector<double>& knots, bool closed) {
  if (closed && !points.empty() && params.size() == points.size() + 1)
    points.push_back(points.front());
  const std::size_t m = points.size();
  if (m < 2 || params.size() != m || order < 2)
    return false;
  for (std::size_t i = 1; i < m; ++i)
    if (!(params[i] > params[i - 1]) || !std::isfinite(params[i]))
      return false;
  const int k = std::min(order, int(m));
  const int p = k - 1;
  std::vector<double> u = knots;
  if (u.size() != m + std::size_t(k)) {
    u.assign(std::size_t(k), params.front());
    for (std::size_t j = 1; j + std::size_t(p) < m; ++j) {
      double sum = 0;
      for (std::size_t i = j; i < j + std::size_t(p); ++i)
        sum += params[i];
      u.push_back(sum / p);
    }
    u.insert(u.end(), std::size_t(k), params.back());
  }
  std::vector<double> ones;
  NurbsCore<N> shape;
  if (!shape.Init(k, points, ones, u))
    return false;
  std::vector<std::vector<double>> rows(m, std::vector<double>(std::size_t(k), 0.0));
  std::vector<std::size_t> first(m);
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t span = shape.Span(params[i]);
    double ders[3][16];
    shape.BasisDerivatives(span, params[i], ders);
    first[i] = span - std::size_t(p);
    for (int j = 0; j <= p; ++j)
      rows[i][std::size_t(j)] = ders[0][j];
  }
  std::vector<std::array<double, N>> solved = points;
  if (!solveBanded<N>(rows, first, solved))
    return false;
  return core.Init(k, solved, ones, u) && core.IsFinite();
}

template <int N>
void writeCore(writer& out, const NurbsCore<N>& core) {
  out.writeInt32(core.order);
  out.writeCount(core.knots.size());
  for (double k : core.knots)
    out.writeDouble(k);
  out.writeCount(core.control.size());
  for (const auto& cp : core.control)
    for (double v : cp)
      out.writeDouble(v);
}

// False for a record that makes no curve.
template <int N>
bool readCore(reader& in, NurbsCore<N>& core) {
  const int order = in.readInt32();
  std::vector<double> knots(std::size_t(in.readCount(8)));
  for (double& k : knots)
    k = in.readDouble();
  std::vector<std::array<double, N>> points(std::size_t(in.readCount(8 * (N + 1))));
  std::vector<double> weights(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::array<double, N + 1> h;
    for (double& v : h)
      v = in.readDouble();
    weights[i] = h[N];
    for (int c = 0; c < N; ++c)
      points[i][std::size_t(c)] = h[N] != 0 ? h[std::size_t(c)] / h[N] : 0;
  }
  return in.good() && core.Init(order, points, weights, knots);
}

}  // namespace gmk::detail
