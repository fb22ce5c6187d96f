// Rational B-splines of N coordinates, held as weighted (homogeneous) control
// points: evaluation with two derivatives, knot insertion, splitting,
// reversal, reparameterisation, clamping, unclamping and joining.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace gmk::detail {

template <int N>
class NurbsCore {
 public:
  // A point with its weight as the last coordinate, the others multiplied by it.
  using Homogeneous = std::array<double, N + 1>;
  using Point = std::array<double, N>;

  int order = 0;
  std::vector<double> knots;
  std::vector<Homogeneous> control;

  NurbsCore() = default;
  // False when the data do not make a curve: fewer points than the order,
  // knots that are not n + order non-decreasing values with a range, weights
  // that are not positive.
  bool Init(int k, const std::vector<Point>& points, const std::vector<double>& weights,
            const std::vector<double>& knotValues);
  // Uniform knots clamped at both ends.
  static std::vector<double> ClampedKnots(std::size_t count, int k);

  std::size_t Count() const { return control.size(); }
  int Degree() const { return order - 1; }
  double TMin() const { return knots[std::size_t(order - 1)]; }
  double TMax() const { return knots[control.size()]; }
  Point ControlPoint(std::size_t i) const;
  double Weight(std::size_t i) const { return control[i][N]; }

  // The point and its first and second derivatives at t.
  void Evaluate(double t, Point& p, Point& d1, Point& d2) const;
  double NextBreak(double t) const;

  void InsertKnot(double u);
  // Multiplicity of the knot value u.
  int Multiplicity(double u) const;
  // The part on [a, b] as a curve clamped at both ends.
  NurbsCore Split(double a, double b) const;
  void Reverse();
  // Knots mapped linearly onto [a, b].
  void Reparameterise(double a, double b);
  bool IsClamped() const;
  // End knots of multiplicity `order`, the curve unchanged on its range.
  void Clamp();
  // End knots spaced like the inner ones, the curve unchanged on its range.
  void Unclamp();
  bool IsFinite() const;
  // Unclamp or Clamp, then the range onto [0, 1] when `normalise`; false,
  // and the curve as it was, when that would not keep it finite.
  bool ChangeClamping(bool unclamp, bool normalise);
  // The degree raised by one, the curve unchanged.
  void ElevateDegree();
  // `next` appended after this curve's end (both clamped, one order), its
  // range shifted to follow; its start takes this one's end point.
  void Append(NurbsCore next);

  // The span of t (the knot index at or below it) and the basis functions
  // of that span with their first two derivatives.
  std::size_t Span(double t) const;
  void BasisDerivatives(std::size_t span, double t, double ders[3][16]) const;
};

template <int N>
bool NurbsCore<N>::Init(int k, const std::vector<Point>& points, const std::vector<double>& weights,
                        const std::vector<double>& knotValues) {
  const std::size_t n = points.size();
  // Orders beyond 16 are not curves any drawing holds.
  if (k < 2 || k > 15 || n < std::size_t(k) || knotValues.size() != n + std::size_t(k))
    return false;
  if (!weights.empty() && weights.size() != n)
    return false;
  for (std::size_t i = 1; i < knotValues.size(); ++i)
    if (!(knotValues[i] >= knotValues[i - 1]) || !std::isfinite(knotValues[i]))
      return false;
  if (!(knotValues[n] > knotValues[std::size_t(k - 1)]))
    return false;
  std::vector<Homogeneous> cps(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double w = weights.empty() ? 1.0 : weights[i];
    if (!(w > 0) || !std::isfinite(w))
      return false;
    for (int c = 0; c < N; ++c)
      cps[i][std::size_t(c)] = points[i][std::size_t(c)] * w;
    cps[i][N] = w;
  }
  order = k;
  knots = knotValues;
  control = std::move(cps);
  return true;
}

template <int N>
std::vector<double> NurbsCore<N>::ClampedKnots(std::size_t count, int k) {
  std::vector<double> u;
  const std::size_t inner = count - std::size_t(k);
  for (int i = 0; i < k; ++i)
    u.push_back(0);
  for (std::size_t i = 1; i <= inner; ++i)
    u.push_back(double(i) / double(inner + 1));
  for (int i = 0; i < k; ++i)
    u.push_back(1);
  return u;
}

template <int N>
typename NurbsCore<N>::Point NurbsCore<N>::ControlPoint(std::size_t i) const {
  Point p;
  for (int c = 0; c < N; ++c)
    p[std::size_t(c)] = control[i][std::size_t(c)] / control[i][N];
  return p;
}

template <int N>
std::size_t NurbsCore<N>::Span(double t) const {
  const std::size_t n = control.size();
  const std::size_t p = std::size_t(order - 1);
  if (t >= knots[n])
    return n - 1;
  if (t <= knots[p])
    return p;
  // The last span whose knot is at or below t.
  const auto at = std::upper_bound(knots.begin() + std::ptrdiff_t(p), knots.begin() + std::ptrdiff_t(n + 1), t);
  return std::size_t(at - knots.begin()) - 1;
}

// Basis functions of the span and their first two derivatives.
template <int N>
void NurbsCore<N>::BasisDerivatives(std::size_t span, double t, double ders[3][16]) const {
  const int p = order - 1;
  double ndu[16][16];
  double left[16], right[16];
  ndu[0][0] = 1;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - knots[span + 1 - std::size_t(j)];
    right[j] = knots[span + std::size_t(j)] - t;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      const double temp = ndu[j][r] != 0 ? ndu[r][j - 1] / ndu[j][r] : 0;
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= p; ++j)
    ders[0][j] = ndu[j][p];
  double a[2][16];
  const int nd = std::min(2, p);
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1;
    for (int k = 1; k <= nd; ++k) {
      double d = 0;
      const int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = ndu[pk + 1][rk] != 0 ? a[s1][0] / ndu[pk + 1][rk] : 0;
        d = a[s2][0] * ndu[rk][pk];
      }
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = r - 1 <= pk ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = ndu[pk + 1][rk + j] != 0 ? (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j] : 0;
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = ndu[pk + 1][r] != 0 ? -a[s1][k - 1] / ndu[pk + 1][r] : 0;
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  for (int k = nd + 1; k <= 2; ++k)
    for (int r = 0; r <= p; ++r)
      ders[k][r] = 0;
  double f = p;
  for (int k = 1; k <= nd; ++k) {
    for (int r = 0; r <= p; ++r)
      ders[k][r] *= f;
    f *= p - k;
  }
}

template <int N>
void NurbsCore<N>::Evaluate(double t, Point& point, Point& d1, Point& d2) const {
  const int p = order - 1;
  t = std::clamp(t, TMin(), TMax());
  const std::size_t span = Span(t);
  double ders[3][16];
  BasisDerivatives(span, t, ders);
  double h[3][N + 1] = {};
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j <= p; ++j) {
      const Homogeneous& cp = control[span - std::size_t(p) + std::size_t(j)];
      for (int c = 0; c <= N; ++c)
        h[k][c] += ders[k][j] * cp[std::size_t(c)];
    }
  const double w = h[0][N], w1 = h[1][N], w2 = h[2][N];
  for (int c = 0; c < N; ++c) {
    const double c0 = h[0][c] / w;
    const double c1 = (h[1][c] - w1 * c0) / w;
    const double c2 = (h[2][c] - 2 * w1 * c1 - w2 * c0) / w;
    point[std::size_t(c)] = c0;
    d1[std::size_t(c)] = c1;
    d2[std::size_t(c)] = c2;
  }
}

template <int N>
double NurbsCore<N>::NextBreak(double t) const {
  const double tMax = TMax();
  for (std::size_t i = std::size_t(order - 1); i <= control.size(); ++i)
    if (knots[i] > t)
      return std::min(knots[i], tMax);
  return tMax;
}

template <int N>
int NurbsCore<N>::Multiplicity(double u) const {
  return int(std::count(knots.begin(), knots.end(), u));
}

// Boehm's insertion.
template <int N>
void NurbsCore<N>::InsertKnot(double u) {
  const int p = order - 1;
  const std::size_t k = Span(u);
  std::vector<Homogeneous> q(control.size() + 1);
  for (std::size_t i = 0; i + std::size_t(p) <= k; ++i)
    q[i] = control[i];
  for (std::size_t i = k + 1; i <= control.size(); ++i)
    q[i] = control[i - 1];
  for (std::size_t i = k + 1 - std::size_t(p); i <= k; ++i) {
    const double den = knots[i + std::size_t(p)] - knots[i];
    const double alpha = den != 0 ? (u - knots[i]) / den : 0;
    for (int c = 0; c <= N; ++c)
      q[i][std::size_t(c)] = alpha * control[i][std::size_t(c)] + (1 - alpha) * control[i - 1][std::size_t(c)];
  }
  knots.insert(knots.begin() + std::ptrdiff_t(k + 1), u);
  control = std::move(q);
}

template <int N>
bool NurbsCore<N>::IsClamped() const {
  const std::size_t k = std::size_t(order);
  for (std::size_t i = 1; i < k; ++i)
    if (knots[i] != knots[0] || knots[knots.size() - 1 - i] != knots.back())
      return false;
  return true;
}

template <int N>
void NurbsCore<N>::Clamp() {
  const int p = order - 1;
  for (int side = 0; side < 2; ++side) {
    const double a = TMin();
    while (Multiplicity(a) < p)
      InsertKnot(a);
    // The last knot equal to a; the control points before its run do not
    // reach the range.
    std::size_t r = std::size_t(order - 1);
    while (r + 1 < knots.size() && knots[r + 1] == a)
      ++r;
    const std::size_t first = r - std::size_t(p);
    control.erase(control.begin(), control.begin() + std::ptrdiff_t(first));
    knots.erase(knots.begin(), knots.begin() + std::ptrdiff_t(first));
    knots[0] = a;
    Reverse();
  }
}

// The inverse of clamping, end by end, as in the standard unclamping scheme.
template <int N>
void NurbsCore<N>::Unclamp() {
  const int p = order - 1;
  if (p < 1)
    return;
  Clamp();
  const int n = int(control.size()) - 1;
  const int m = n + p + 1;
  std::vector<double>& u = knots;
  auto blend = [](Homogeneous& target, const Homogeneous& a, double fa, const Homogeneous& b, double fb) {
    for (int c = 0; c <= N; ++c)
      target[std::size_t(c)] = a[std::size_t(c)] * fa + b[std::size_t(c)] * fb;
  };
  for (int i = 0; i <= p - 2; ++i) {
    u[std::size_t(p - i - 1)] = u[std::size_t(p - i)] - (u[std::size_t(n - i + 1)] - u[std::size_t(n - i)]);
    int k = p - 1;
    for (int j = i; j >= 0; --j, --k) {
      const double alpha = (u[std::size_t(p)] - u[std::size_t(k)]) / (u[std::size_t(p + j + 1)] - u[std::size_t(k)]);
      blend(control[std::size_t(j)], control[std::size_t(j)], 1 / (1 - alpha), control[std::size_t(j + 1)],
            -alpha / (1 - alpha));
    }
  }
  u[0] = u[1] - (u[std::size_t(n - p + 2)] - u[std::size_t(n - p + 1)]);
  for (int i = 0; i <= p - 2; ++i) {
    u[std::size_t(n + i + 2)] = u[std::size_t(n + i + 1)] + (u[std::size_t(p + i + 1)] - u[std::size_t(p + i)]);
    for (int j = i; j >= 0; --j) {
      const double alpha =
          (u[std::size_t(n + 1)] - u[std::size_t(n - j)]) / (u[std::size_t(n - j + i + 2)] - u[std::size_t(n - j)]);
      blend(control[std::size_t(n - j)], control[std::size_t(n - j)], 1 / alpha, control[std::size_t(n - j - 1)],
            -(1 - alpha) / alpha);
    }
  }
  u[std::size_t(m)] = u[std::size_t(m - 1)] + (u[std::size_t(2 * p + 1)] - u[std::size_t(2 * p)]);
}

template <int N>
NurbsCore<N> NurbsCore<N>::Split(double a, double b) const {
  NurbsCore part = *this;
  const int p = order - 1;
  a = std::clamp(a, TMin(), TMax());
  b = std::clamp(b, TMin(), TMax());
  while (part.Multiplicity(a) < p)
    part.InsertKnot(a);
  while (part.Multiplicity(b) < p)
    part.InsertKnot(b);
  // Clamping at the new ends drops what lies outside them.
  std::size_t lo = std::size_t(p), hi = part.control.size();
  while (lo < hi && part.knots[lo] < a)
    ++lo;
  while (hi > lo && part.knots[hi] > b)
    --hi;
  NurbsCore out;
  out.order = order;
  out.knots.assign(part.knots.begin() + std::ptrdiff_t(lo - std::size_t(p)),
                   part.knots.begin() + std::ptrdiff_t(hi + std::size_t(order)));
  out.control.assign(part.control.begin() + std::ptrdiff_t(lo - std::size_t(p)),
                     part.control.begin() + std::ptrdiff_t(hi));
  out.Clamp();
  return out;
}

template <int N>
void NurbsCore<N>::Reverse() {
  // About the middle of the range, which therefore stays.
  const double sum = TMin() + TMax();
  std::reverse(knots.begin(), knots.end());
  for (double& k : knots)
    k = sum - k;
  std::reverse(control.begin(), control.end());
}

template <int N>
void NurbsCore<N>::Reparameterise(double a, double b) {
  const double t0 = TMin(), t1 = TMax();
  const double f = (b - a) / (t1 - t0);
  for (double& k : knots)
    k = a + (k - t0) * f;
}

template <int N>
bool NurbsCore<N>::IsFinite() const {
  for (double k : knots)
    if (!std::isfinite(k))
      return false;
  for (const Homogeneous& cp : control)
    for (double v : cp)
      if (!std::isfinite(v))
        return false;
  return true;
}

template <int N>
bool NurbsCore<N>::ChangeClamping(bool unclamp, bool normalise) {
  NurbsCore changed = *this;
  if (unclamp)
    changed.Unclamp();
  else
    changed.Clamp();
  if (normalise)
    changed.Reparameterise(0, 1);
  if (!changed.IsFinite())
    return false;
  *this = std::move(changed);
  return true;
}

// Each Bézier piece raised by one degree, the pieces joined again.
template <int N>
void NurbsCore<N>::ElevateDegree() {
  Clamp();
  const int p = order - 1;
  std::vector<double> breaks{TMin()};
  for (std::size_t i = std::size_t(order); i < control.size(); ++i)
    if (knots[i] > breaks.back())
      breaks.push_back(knots[i]);
  breaks.push_back(TMax());
  NurbsCore out;
  for (std::size_t s = 1; s < breaks.size(); ++s) {
    NurbsCore piece = Split(breaks[s - 1], breaks[s]);
    std::vector<Homogeneous> q(std::size_t(p + 2));
    for (int i = 0; i <= p + 1; ++i) {
      const double f = double(i) / double(p + 1);
      for (int c = 0; c <= N; ++c)
        q[std::size_t(i)][std::size_t(c)] =
            (i > 0 ? f * piece.control[std::size_t(i - 1)][std::size_t(c)] : 0) +
            (i <= p ? (1 - f) * piece.control[std::size_t(i)][std::size_t(c)] : 0);
    }
    piece.order = order + 1;
    piece.control = q;
    piece.knots.assign(std::size_t(order + 1), breaks[s - 1]);
    piece.knots.insert(piece.knots.end(), std::size_t(order + 1), breaks[s]);
    if (s == 1)
      out = piece;
    else
      out.Append(piece);
  }
  *this = out;
}

template <int N>
void NurbsCore<N>::Append(NurbsCore next) {
  next.Clamp();
  const double shift = TMax() - next.TMin();
  for (double& k : next.knots)
    k += shift;
  // A weighted curve is the same curve with all its weights scaled: match the joint's.
  const double scale = control.back()[N] / next.control.front()[N];
  for (Homogeneous& cp : next.control)
    for (double& v : cp)
      v *= scale;
  knots.resize(knots.size() - 1);
  knots.insert(knots.end(), next.knots.begin() + order, next.knots.end());
  // The joint keeps `order - 1` knots: the curves meet there and no more.
  control.insert(control.end(), next.control.begin() + 1, next.control.end());
}

}  // namespace gmk::detail
