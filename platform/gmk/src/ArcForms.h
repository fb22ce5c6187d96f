// Arcs given by conjugate half-diameters, as affine maps make them.
#pragma once

#include <gmk/GkArc.h>

#include <algorithm>
#include <cmath>

namespace gmk::detail {

// The arc centre + u·cos(t) + v·sin(t), t in [t1, t2], as a GkArc on its
// principal axes (its parameter shifted to match); null when it is flat.
GkArc* arcFromConjugate(const GkCartPoint& centre, const GkVector& u, const GkVector& v, double t1, double t2);

// The angle by which a parameter grows from direction `from` to direction
// `to` running in `sense`; in (0, 2π], a full turn when they agree.
double sweepBetween(double from, double to, int sense);

// Plane and space arcs alike: centre + a·cos(t)·x + b·sin(t)·y of a placement.
template <class Placement>
auto arcPoint(const Placement& p, double a, double b, double t) {
  return p.PointFrom(a * std::cos(t), b * std::sin(t));
}

template <class Placement>
auto arcDerivative(const Placement& p, double a, double b, double t, int order) {
  if (order == 1)
    return p.GetAxisX() * (-a * std::sin(t)) + p.GetAxisY() * (b * std::cos(t));
  return p.GetAxisX() * (-a * std::cos(t)) + p.GetAxisY() * (-b * std::sin(t));
}

// All of it lies within `eps` of its start: tiny, or too short a sweep.
inline bool arcDegenerate(double a, double b, double span, bool full, double eps) {
  const double r = std::max(a, b);
  if (r <= eps)
    return true;
  return !full && r * std::min(span, 2.0) <= eps;
}

// The next parameter of a circle of radius r whose chord keeps the sag.
inline double circleStep(double r, double t, double tMax, double sag) {
  if (!(sag > 0))
    sag = Math::visualSag;
  double turn = sag >= r ? Math::PI / 2 : 2 * std::acos(1 - sag / r);
  turn = std::min({turn, Math::PI / 2, 4 * Math::deviateSag.Get()});
  return std::min(tMax, t + std::max(turn, 1e-9));
}

// The parameter of a circle's point nearest to `p` within [t1, t2].
template <class Arc, class Point>
double circleProjection(const Arc& arc, const Point& p, double t1, double t2, bool full) {
  const auto d = p - arc.GetCenter();
  const auto& placement = arc.GetPlacement();
  const double local = std::atan2(d.Dot(placement.GetAxisY()), d.Dot(placement.GetAxisX()));
  double t = t1 + sweepBetween(t1, local, 1);
  if (t >= t2 - 1e-12 && full)
    t = t1;
  if (t <= t2)
    return t;
  // Beyond the arc: the nearer end.
  return (arc.PointOn(t1) - p).Length() <= (arc.PointOn(t2) - p).Length() ? t1 : t2;
}

}  // namespace gmk::detail
