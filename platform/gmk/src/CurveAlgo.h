// The numeric work plane and space curves share: length, stepping by a sag,
// projection of a point and the bounding samples, written once over the
// curve's point and derivative functions.
#pragma once

#include <gmk/GkPoint3D.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace gmk::detail {

inline double crossLength(const GkVector& a, const GkVector& b) { return std::fabs(a.Cross(b)); }
inline double crossLength(const GkVector3D& a, const GkVector3D& b) { return a.Cross(b).Length(); }

// Samples per piece where a curve has no better measure of its own.
constexpr int kSamplesPerPiece = 16;
// Guards every stepping loop against a curve that will not advance.
constexpr int kMaxSteps = 1 << 20;

// Five-point Gauss–Legendre on [a, b] of |C'(t)|.
template <class Curve>
double gaussLength(const Curve& c, double a, double b) {
  static const double x[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640,
                              -0.9061798459386640};
  static const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                              0.2369268850561891, 0.2369268850561891};
  const double m = (a + b) / 2, h = (b - a) / 2;
  double sum = 0;
  for (int i = 0; i < 5; ++i)
    sum += w[i] * c.FirstDer(m + h * x[i]).Length();
  return sum * h;
}

// The length between two parameters, split at the curve's breaks and refined
// until two estimates agree.
template <class Curve>
double lengthBetween(const Curve& c, double a, double b) {
  if (!(b > a))
    return 0;
  std::vector<double> cuts{a};
  for (double t = c.NextBreak(a); t < b; t = c.NextBreak(t)) {
    if (!(t > cuts.back()))
      break;
    cuts.push_back(t);
  }
  cuts.push_back(b);
  double total = 0;
  for (std::size_t i = 1; i < cuts.size(); ++i) {
    const double p = cuts[i - 1], q = cuts[i];
    double coarse = gaussLength(c, p, q);
    for (int pieces = 2; pieces <= 256; pieces *= 2) {
      double fine = 0;
      for (int k = 0; k < pieces; ++k)
        fine += gaussLength(c, p + (q - p) * k / pieces, p + (q - p) * (k + 1) / pieces);
      const bool agreed = std::fabs(fine - coarse) <= 1e-12 * (1 + fine);
      coarse = fine;
      if (agreed)
        break;
    }
    total += coarse;
  }
  return total;
}

// The parameter after `t` at which the chord stays within `sag` of the
// curve, by the curvature at `t`, never beyond the next break.
template <class Curve>
double stepBySag(const Curve& c, double t, double sag) {
  const double tMax = c.GetTMax();
  const double next = std::min(tMax, c.NextBreak(t));
  if (!(next > t))
    return tMax;
  if (!(sag > 0))
    sag = Math::visualSag;
  const auto d1 = c.FirstDer(t);
  const auto d2 = c.SecondDer(t);
  const double speed = d1.Length();
  double end = next;
  if (speed < 1e-30) {
    end = std::min(next, t + (next - t) / kSamplesPerPiece);
  } else {
    const double curvature = crossLength(d1, d2) / (speed * speed * speed);
    if (curvature >= 1e-12) {
      const double radius = 1 / curvature;
      // The chord of a circle of this radius whose arc lies `sag` off it, and
      // never more than the turn the angular deviation allows.
      const double half = sag >= radius ? radius : std::sqrt(sag * (2 * radius - sag));
      const double chord = std::min(2 * half, radius * Math::deviateSag.Get() * 4);
      end = std::min(next, t + std::max(chord / speed, (next - t) * 1e-9));
    }
  }
  // The curvature at t is a guess for the whole step: halve it while the
  // curve's middle lies further from the chord than the sag.
  const auto a = c.PointOn(t);
  for (int i = 0; i < 40; ++i) {
    const auto chord = c.PointOn(end) - a;
    const double l = chord.Length();
    const auto off = c.PointOn((t + end) / 2) - a;
    const double along = l > 0 ? off.Dot(chord) / l : 0;
    const double away = std::sqrt(std::max(0.0, off.LengthSquared() - along * along));
    if (away <= sag)
      break;
    end = t + (end - t) / 2;
  }
  return end;
}

// The parameters from the start to the end in steps of `sag`.
template <class Curve>
std::vector<double> stepParameters(const Curve& c, double sag) {
  std::vector<double> ts{c.GetTMin()};
  const double tMax = c.GetTMax();
  double t = ts.front();
  for (int i = 0; i < kMaxSteps && t < tMax; ++i) {
    const double n = c.Step(t, sag);
    if (!(n > t))
      break;
    t = std::min(n, tMax);
    ts.push_back(t);
  }
  if (ts.back() < tMax)
    ts.push_back(tMax);
  return ts;
}

// Where f is least over [lo, hi] by golden sections, which keep the least of
// three points inside (a least one within, when f has several), with the
// value there.
template <class F>
std::pair<double, double> goldenLeast(const F& f, double lo, double hi, int steps) {
  const double g = 0.6180339887498949;
  double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo), f1 = f(x1), f2 = f(x2);
  for (int k = 0; k < steps && hi - lo > 1e-15 * (1 + std::fabs(lo)); ++k) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = f(x2);
    }
  }
  return f1 <= f2 ? std::make_pair(x1, f1) : std::make_pair(x2, f2);
}

// The parameter of the curve's point nearest to `p`: the best of a sampling,
// narrowed between the samples beside it (the distance may have a maximum
// at the best sample itself, as at an ellipse's vertex seen from beyond its
// centre of curvature), then refined by Newton's method on the distance.
template <class Curve, class Point>
double nearestParameter(const Curve& c, const Point& p) {
  const double a = c.GetTMin(), b = c.GetTMax();
  std::vector<double> ts{a};
  for (double t = c.NextBreak(a); t < b; t = c.NextBreak(t)) {
    if (!(t > ts.back()))
      break;
    ts.push_back(t);
  }
  ts.push_back(b);
  std::vector<double> samples{a};
  for (std::size_t i = 1; i < ts.size(); ++i)
    for (int k = 1; k <= kSamplesPerPiece; ++k)
      samples.push_back(ts[i - 1] + (ts[i] - ts[i - 1]) * k / kSamplesPerPiece);
  const auto distance = [&](double t) { return (c.PointOn(t) - p).Length(); };
  std::size_t at = 0;
  double bestDistance = distance(a);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const double d = distance(samples[i]);
    if (d < bestDistance) {
      bestDistance = d;
      at = i;
    }
  }
  double best = samples[at];
  const auto [narrowed, least] =
      goldenLeast(distance, samples[at > 0 ? at - 1 : 0], samples[std::min(at + 1, samples.size() - 1)], 40);
  if (least < bestDistance) {
    best = narrowed;
    bestDistance = least;
  }
  double t = best;
  for (int i = 0; i < 32; ++i) {
    const auto d1 = c.FirstDer(t);
    const auto d2 = c.SecondDer(t);
    const auto r = c.PointOn(t) - p;
    const double f = r.Dot(d1);
    const double df = d1.Dot(d1) + r.Dot(d2);
    if (!(df > 1e-300))
      break;
    const double n = std::clamp(t - f / df, a, b);
    if (std::fabs(n - t) <= 1e-15 * (1 + std::fabs(t))) {
      t = n;
      break;
    }
    t = n;
  }
  return distance(t) <= bestDistance ? t : best;
}

// A second derivative by central differences, for curves without their own.
template <class Curve>
auto numericSecondDer(const Curve& c, double t) {
  const double a = c.GetTMin(), b = c.GetTMax();
  const double h = std::max(1e-7, 1e-7 * (b - a));
  const double lo = std::max(a, t - h), hi = std::min(b, t + h);
  if (!(hi > lo))
    return c.FirstDer(t) * 0.0;
  return (c.FirstDer(hi) - c.FirstDer(lo)) / (hi - lo);
}

// Where a part of a basis of range [a, b] starts and how far it runs, from
// t1 towards t2 in `sense`: around a closed basis it may pass the seam (t1
// = t2 is the whole turn); an open one clamps t1 and t2 unless `extend`.
inline void trimRange(double a, double b, bool closed, double t1, double t2, int sense, bool extend, double& start,
                      double& span) {
  const double period = b - a;
  if (closed && period > 0) {
    start = a + std::fmod(std::fmod(t1 - a, period) + period, period);
    const double end = a + std::fmod(std::fmod(t2 - a, period) + period, period);
    span = sense > 0 ? end - start : start - end;
    if (span < 0)
      span += period;
    if (span <= 1e-12 * (1 + period))
      span = period;
    return;
  }
  if (!extend) {
    t1 = std::clamp(t1, a, b);
    t2 = std::clamp(t2, a, b);
  }
  start = t1;
  span = std::max(0.0, sense > 0 ? t2 - t1 : t1 - t2);
}

// The basis's parameter at parameter t of such a part.
inline double trimmedParameter(double a, double b, bool closed, double start, double span, int sense, double t) {
  double u = start + sense * std::clamp(t, 0.0, span);
  if (closed && b > a) {
    const double period = b - a;
    u = a + std::fmod(std::fmod(u - a, period) + period, period);
    // The end of a part that ends on the seam is the basis's end, not its start.
    if (u == a && t > 0 && sense > 0)
      u = b;
  }
  return u;
}

// The first break of the basis after parameter t of such a part.
template <class Basis>
double trimmedNextBreak(const Basis& basis, double start, double span, int sense, double t) {
  const double a = basis.GetTMin(), b = basis.GetTMax();
  const double period = basis.IsClosed() ? b - a : 0;
  double best = span;
  int guard = 0;
  for (double u = basis.NextBreak(a); u < b && guard < kMaxSteps; u = basis.NextBreak(u), ++guard)
    for (int k = -1; k <= 1; ++k) {
      const double v = sense > 0 ? u + k * period - start : start - u - k * period;
      if (v > t + 1e-12 && v < best)
        best = v;
    }
  return best;
}

// Parameters in [0, 1] for points a curve is to pass through: equal steps,
// chord lengths or their square roots (centripetal); a closed row gets one
// more for the way back to its first point.
template <class Points, class Parameters>
void paramsThrough(const Points& points, int type, bool closed, Parameters& parameters) {
  parameters.Clear();
  const std::size_t n = points.Count() + (closed && points.Count() > 1 ? 1 : 0);
  if (n == 0)
    return;
  double sum = 0;
  parameters.Add(0);
  for (std::size_t i = 1; i < n; ++i) {
    const double d = (points[i % points.Count()] - points[i - 1]).Length();
    sum += type == 1 ? 1.0 : type == 3 ? std::sqrt(d) : d;
    parameters.Add(sum);
  }
  for (std::size_t i = 0; i < n; ++i)
    parameters[i] = sum > 0 ? parameters[i] / sum : n > 1 ? double(i) / double(n - 1) : 0;
}

}  // namespace gmk::detail
