// What plane and space contours share: a chain of segments whose parameter
// runs by 1 a segment.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace gmk::detail {

// The segment of parameter t (the chain not empty) and its own parameter there.
template <class Segments>
std::size_t chainLocate(const Segments& segments, double t, double& local) {
  const std::size_t n = segments.Count();
  t = std::clamp(t, 0.0, double(n));
  const std::size_t i = std::min(n - 1, std::size_t(std::floor(t)));
  const auto* s = segments[i];
  local = s->GetTMin() + (t - double(i)) * (s->GetTMax() - s->GetTMin());
  return i;
}

template <class Point, class Segments>
Point chainPoint(const Segments& segments, double t) {
  if (segments.IsEmpty())
    return Point();
  double local;
  return segments[chainLocate(segments, t, local)]->PointOn(local);
}

// The derivative of order 1 or 2, scaled to the chain's parameter.
template <class Vector, class Segments>
Vector chainDerivative(const Segments& segments, double t, int order) {
  if (segments.IsEmpty())
    return Vector();
  double local;
  const auto* s = segments[chainLocate(segments, t, local)];
  const double f = s->GetTMax() - s->GetTMin();
  return order == 1 ? s->FirstDer(local) * f : s->SecondDer(local) * (f * f);
}

template <class Segments, class Point>
bool chainDegenerate(const Segments& segments, const Point& start, double eps) {
  for (const auto* s : segments)
    if (!s->IsDegenerate(eps) || !s->StartPoint().IsEqual(start, eps))
      return false;
  return true;
}

template <class Segments>
bool chainLength(const Segments& segments, double& length) {
  length = 0;
  for (const auto* s : segments) {
    double l = 0;
    if (!s->GetLength(l))
      return false;
    length += l;
  }
  return true;
}

template <class Segments>
double chainStep(const Segments& segments, double t, double sag) {
  if (segments.IsEmpty())
    return 0;
  double local;
  const std::size_t i = chainLocate(segments, t, local);
  const auto* s = segments[i];
  const double range = s->GetTMax() - s->GetTMin();
  if (!(range > 0))
    return double(i + 1);
  return std::min(double(i + 1), double(i) + (s->Step(local, sag) - s->GetTMin()) / range);
}

}  // namespace gmk::detail
