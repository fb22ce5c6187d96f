/*
 * Turns plane curves, point lists and point functions into space curves, and cuts space curves
 * down to the parameters where a condition holds. SpaceCurve lifts a plane curve onto a placement,
 * and Pieces relies on it to break nested contours into elementary curves. TrimTo is where most
 * helpers meet: Bounded narrows the range, SampleCount sets the density, Where finds the spans
 * that pass OnRegion, and Part copies each span out. No state is kept between calls, and new
 * curves are handed out through owning pointers.
 */
#include "Construct.h"

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace gmk::build {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// The placement's origin takes no part here, so directions go through this function and positions
// through at().
GkVector3D along(const GkPlacement3D& p, const GkVector& v) { return p.GetAxisX() * v.x + p.GetAxisY() * v.y; }

GkCartPoint3D at(const GkPlacement3D& p, const GkCartPoint& q) { return p.PointFrom(q.x, q.y); }

}  // namespace

// The kinds are tried in turn by dynamic type. A contour calls this again for each segment, so one
// segment without a space form makes the whole contour null.
CurvePtr SpaceCurve(const GkCurve& curve, const GkPlacement3D& placement) {
  if (const auto* s = dynamic_cast<const GkLineSegment*>(&curve))
    return std::make_unique<GkLineSegment3D>(at(placement, s->GetP1()), at(placement, s->GetP2()));
  if (const auto* l = dynamic_cast<const GkLine*>(&curve))
    return std::make_unique<GkLine3D>(at(placement, l->GetOrigin()), along(placement, l->GetDirection().Vector()));
  if (const auto* a = dynamic_cast<const GkArc*>(&curve)) {
    const GkPlacement& p = a->GetPlacement();
    const GkPlacement3D frame(at(placement, p.GetOrigin()), along(placement, p.GetAxisX()),
                              along(placement, p.GetAxisY()));
    GkArc3D circle(frame, a->GetRadius1(), a->GetRadius2(), kTwoPi);
    // A full turn, to within 1e-12, takes the whole circle, because its two trim parameters would
    // name the same point.
    if (a->GetTMax() - a->GetTMin() >= kTwoPi - 1e-12)
      return std::make_unique<GkArc3D>(circle);
    return std::make_unique<GkArc3D>(circle, a->GetTMin(), a->GetTMax(), 1, GkDimAccuracy::threeDimAcc);
  }
  if (const auto* n = dynamic_cast<const GkNurbs*>(&curve)) {
    SArray<GkCartPoint3D> points;
    for (const GkCartPoint& q : n->GetPoints())
      points.Add(at(placement, q));
    SArray<double> weights, knots;
    n->GetWeightVector().GetWeights(weights);
    n->GetKnots(knots);
    auto space = std::make_unique<GkNurbs3D>();
    // Mapping the poles and copying weights and knots is exact: a rational curve follows its poles
    // under an affine map, and a placement is one.
    if (!space->Init(n->GetOrder(), false, points, weights, knots))
      return nullptr;
    return space;
  }
  if (const auto* poly = dynamic_cast<const GkPolyline*>(&curve)) {
    SArray<GkCartPoint3D> points;
    for (const GkCartPoint& q : poly->GetPoints())
      points.Add(at(placement, q));
    return std::make_unique<GkPolyline3D>(points, poly->IsClosed());
  }
  if (const auto* contour = dynamic_cast<const GkContour*>(&curve)) {
    auto space = std::make_unique<GkContour3D>();
    for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i) {
      CurvePtr segment = SpaceCurve(*contour->GetSegment(i), placement);
      if (!segment)
        return nullptr;
      space->AddSegment(segment.release());
    }
    // The flag comes from the lifted end points, not from the plane contour's own flag.
    space->CheckClosed(Math::LengthEps);
    return space;
  }
  return nullptr;
}

// Works by recursion, so contours inside contours come out flat and in order. An empty contour
// adds nothing, and null segments are skipped.
void Pieces(const GkCurve3D& curve, std::vector<CurvePtr>& out) {
  if (const auto* contour = dynamic_cast<const GkContour3D*>(&curve)) {
    for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i)
      if (const GkCurve3D* segment = contour->GetSegment(i))
        Pieces(*segment, out);
    return;
  }
  if (const auto* plane = dynamic_cast<const GkPlaneCurve*>(&curve))
    if (CurvePtr space = SpaceCurve(plane->GetPlaneCurve(), plane->GetPlacement())) {
      // The space form may itself be a contour, so it goes round again instead of straight into
      // the list.
      Pieces(*space, out);
      return;
    }
  out.emplace_back(curve.Duplicate());
}

// Samples the condition at even steps and refines each change between neighbours. With 64 samples
// over [0, 1] the steps are 1/64 wide, and a span or gap lying wholly between two samples goes
// unseen. An empty or NaN range gives no spans.
Spans Where(const std::function<bool(double)>& holds, double t0, double t1, int samples) {
  Spans spans;
  if (!(t1 > t0) || samples < 1)
    return spans;
  // The first argument must be a parameter where the condition holds and the second one where it
  // fails. Returning the first keeps the span's ends on the side that holds.
  const auto edge = [&](double in, double out) {
    // 48 halvings shrink the step by 2^48, about 2.8e14, which is close to the resolution of a
    // double.
    for (int k = 0; k < 48; ++k) {
      const double m = (in + out) / 2;
      (holds(m) ? in : out) = m;
    }
    return in;
  };
  double previousT = t0;
  bool previous = holds(t0);
  double start = t0;
  for (int i = 1; i <= samples; ++i) {
    const double t = t0 + (t1 - t0) * i / samples;
    const bool now = holds(t);
    // Entering a span, the current sample is the one that holds; leaving it, the previous one is.
    // Hence the swapped arguments in the two calls.
    if (now && !previous)
      start = edge(t, previousT);
    if (!now && previous) {
      const double end = edge(previousT, t);
      if (end > start)
        spans.emplace_back(start, end);
    }
    previous = now;
    previousT = t;
  }
  // A span still open at the last sample has no failing neighbour to refine against, so it ends at
  // t1 itself.
  if (previous && t1 > start)
    spans.emplace_back(start, t1);
  return spans;
}

// The caller must expect null, since Trimmed can refuse a range. The tolerance grows with the
// parameters: for 0 to 10 it is 1.1e-11.
CurvePtr Part(const GkCurve3D& curve, double a, double b) {
  const double t0 = curve.GetTMin(), t1 = curve.GetTMax();
  const double eps = 1e-12 * (std::fabs(t0) + std::fabs(t1) + 1);
  if (a <= t0 + eps && b >= t1 - eps)
    return CurvePtr(curve.Duplicate());
  // The default Trimmed returns null for limits even slightly outside the range, so rounding
  // overshoot is clamped off first.
  return CurvePtr(curve.Trimmed(std::max(a, t0), std::min(b, t1)));
}

CurvePtr FitPoints(const std::vector<GkCartPoint3D>& in, bool closed) {
  std::vector<GkCartPoint3D> points;
  // Repeated neighbours are dropped because a zero chord would give two points the same
  // chord-length parameter.
  for (const GkCartPoint3D& p : in)
    if (points.empty() || p.DistanceTo(points.back()) > 1e-12)
      points.push_back(p);
  // The repeated closing point is taken off here and an exact copy of the first is added below, so
  // the ends meet exactly instead of to 1e-9.
  if (closed && points.size() > 2 && points.front().DistanceTo(points.back()) <= 1e-9)
    points.pop_back();
  if (points.size() < 2)
    return nullptr;
  if (points.size() == 2 && !closed)
    return std::make_unique<GkLineSegment3D>(points[0], points[1]);
  SArray<GkCartPoint3D> array;
  for (const GkCartPoint3D& p : points)
    array.Add(p);
  if (closed)
    array.Add(points.front());
  SArray<double> parameters;
  // The closing point is already in the array, so the parameters are computed as for an open run.
  DefineThroughPointsParams(array, spt_ChordLength, false, parameters);
  CurvePtr made(GkNurbs3D::CreateThrough(4, false, array, parameters));
  return made;
}

CurvePtr Fit(const std::function<GkCartPoint3D(double)>& f, double t0, double t1, double tolerance, int start) {
  if (!(t1 > t0))
    return nullptr;
  // Points at the parameters, the ends exactly (a span's end is the last
  // parameter known to hold); then every step whose middle the curve misses
  // is halved, so the points crowd where the image turns fast (as up to a
  // sphere's rim, where it runs at right angles to its parameter).
  constexpr std::size_t kMostPoints = 8192;
  const int n = std::max(start, 2);
  std::vector<double> ts;
  std::vector<GkCartPoint3D> points;
  for (int i = 0; i <= n; ++i) {
    ts.push_back(i == n ? t1 : t0 + (t1 - t0) * i / n);
    points.push_back(f(ts.back()));
  }
  // A straight image is a segment.
  {
    const GkCartPoint3D a = points.front(), b = points.back();
    GkVector3D chord = b - a;
    bool straight = chord.Length() > 0 && chord.Normalize();
    // Removing the part of d along the unit chord leaves the offset from the line, which is what
    // the tolerance limits.
    for (std::size_t i = 1; straight && i < points.size(); ++i) {
      const GkVector3D d = points[i] - a;
      straight = (d - chord * d.Dot(chord)).Length() <= tolerance;
    }
    // The middles are tested too, since a wavy f could cross the chord at each sample.
    for (std::size_t i = 0; straight && i + 1 < ts.size(); ++i) {
      const GkVector3D d = f((ts[i] + ts[i + 1]) / 2) - a;
      straight = (d - chord * d.Dot(chord)).Length() <= tolerance;
    }
    // The segment has its own parameter from 0 to 1, so in this case results no longer match f at
    // equal parameters.
    if (straight)
      return std::make_unique<GkLineSegment3D>(a, b);
  }
  // Steps this short are not halved again; otherwise a jump in f would be chased without end.
  const double least = 1e-12 * (t1 - t0);
  for (;;) {
    SArray<GkCartPoint3D> through;
    SArray<double> parameters;
    for (std::size_t i = 0; i < ts.size(); ++i) {
      through.Add(points[i]);
      parameters.Add(ts[i]);
    }
    CurvePtr curve(GkNurbs3D::CreateThrough(4, false, through, parameters));
    if (!curve)
      return nullptr;
    std::vector<double> nextTs{ts.front()};
    std::vector<GkCartPoint3D> nextPoints{points.front()};
    bool halved = false;
    for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
      const double middle = (ts[i] + ts[i + 1]) / 2;
      const GkCartPoint3D at = f(middle);
      if (curve->PointOn(middle).DistanceTo(at) > tolerance && ts[i + 1] - ts[i] > least) {
        // The middle goes in before the right end, which keeps the parameters rising: 0, 1, 2 with
        // a miss in the second step becomes 0, 1, 1.5, 2.
        nextTs.push_back(middle);
        nextPoints.push_back(at);
        halved = true;
      }
      nextTs.push_back(ts[i + 1]);
      nextPoints.push_back(points[i + 1]);
    }
    // The curve also goes back when the next round would pass 8192 points, so the tolerance is a
    // goal and not a guarantee.
    if (!halved || nextTs.size() > kMostPoints)
      return curve;
    ts = std::move(nextTs);
    points = std::move(nextPoints);
  }
}

void Bounded(const GkCurve3D& curve, const GkCube& box, double& t0, double& t1) {
  t0 = curve.GetTMin();
  t1 = curve.GetTMax();
  // A range shorter than half of maxLength counts as finite and is left alone.
  if (t1 - t0 < Math::maxLength / 2 || box.IsEmpty())
    return;
  double a = 1e300, b = -1e300;
  // Along a straight line the projection is linear, so its extremes over a box lie at the corners.
  for (int i = 0; i < 8; ++i) {
    const double t = curve.PointProjection(box.GetVertex(i));
    a = std::min(a, t);
    b = std::max(b, t);
  }
  // The margin keeps crossings at the very edge of the box inside the range. A span of 10 is
  // widened by 0.010001 at each end.
  const double pad = (b - a) * 1e-3 + 1e-6;
  t0 = std::max(t0, a - pad);
  t1 = std::min(t1, b + pad);
}

// Gives 64 steps for each stretch between breaks: 5 stretches make 320, while 40 would make 2560
// and are held to 2048. A break that does not move forward ends the count.
int SampleCount(const GkCurve3D& curve, double t0, double t1) {
  int breaks = 0;
  for (double t = t0; t < t1 && breaks < 4096; ++breaks) {
    const double next = curve.NextBreak(t);
    if (!(next > t))
      break;
    t = next;
  }
  return std::clamp(64 * std::max(breaks, 1), 64, 2048);
}

GkVector3D UnitTangent(const GkCurve3D& c, double t) {
  GkVector3D d = c.FirstDer(t);
  if (!d.Normalize()) {
    // Where the derivative vanishes, a chord over a millionth of the range to either side stands
    // in. At an end of the curve the clamping makes it one-sided.
    const double h = (c.GetTMax() - c.GetTMin()) * 1e-6;
    d = c.PointOn(std::min(t + h, c.GetTMax())) - c.PointOn(std::max(t - h, c.GetTMin()));
    d.Normalize();
  }
  return d;
}

double DistanceTo(const GkCurve3D& c, const GkCartPoint3D& p) {
  if (const auto* s = dynamic_cast<const GkLineSegment3D*>(&c)) {
    const GkVector3D d = s->GetP2() - s->GetP1();
    const double l = d.LengthSquared();
    // A segment of zero length is measured from its first point, which also avoids the division by
    // zero.
    const double t = l > 0 ? std::clamp((p - s->GetP1()).Dot(d) / l, 0.0, 1.0) : 0;
    return (s->GetP1() + d * t).DistanceTo(p);
  }
  if (const auto* line = dynamic_cast<const GkLine3D*>(&c)) {
    const GkVector3D d = line->GetDirection().Vector();
    return (line->GetOrigin() + d * (p - line->GetOrigin()).Dot(d)).DistanceTo(p);
  }
  return c.DistanceToPoint(p);
}

bool OnRegion(const geom::Surface& s, const geom::Region& r, const GkCartPoint3D& p, double eps, double edge) {
  double u = 0, v = 0;
  if (!s.Foot(p, u, v))
    return false;
  if (s.Point(u, v).DistanceTo(p) > eps)
    return false;
  // The allowance arrives as a length and is divided by the radii on the round kinds. With radius
  // 5 and second 0, an edge of 1e-9 becomes 2e-10. The floor of 1e-9 prevents a division by zero.
  const double scale = s.kind == geom::Surface::Plane || s.kind == geom::Surface::Spline
                           ? 1
                           : 1 / std::max(std::fabs(s.radius) + std::fabs(s.second), 1e-9);
  return r.Inside(s, u, v, edge * scale);
}

void TrimTo(const GkCurve3D& curve, const std::vector<std::pair<const geom::Surface*, const geom::Region*>>& regions,
            std::vector<CurvePtr>& out) {
  GkCube box;
  bool whole = true;
  for (const auto& [s, r] : regions)
    if (!r->whole && !r->box.IsEmpty()) {
      if (whole) {
        box = r->box;
      } else {
        // The common part of the boxes.
        box.min = GkCartPoint3D(std::max(box.min.x, r->box.min.x), std::max(box.min.y, r->box.min.y),
                                std::max(box.min.z, r->box.min.z));
        box.max = GkCartPoint3D(std::min(box.max.x, r->box.max.x), std::min(box.max.y, r->box.max.y),
                                std::min(box.max.z, r->box.max.z));
        // Boxes with nothing in common shrink to a single point. Bounded takes an empty box to
        // mean no limit, so an inverted one must not reach it.
        if (box.min.x > box.max.x || box.min.y > box.max.y || box.min.z > box.max.z) {
          box.min = r->box.min;
          box.max = r->box.min;
        }
      }
      whole = false;
    }
  double t0 = 0, t1 = 0;
  Bounded(curve, whole ? GkCube() : box, t0, t1);
  double size = 0;
  if (!box.IsEmpty())
    size = box.min.DistanceTo(box.max);
  const double eps = std::max(1e-7, 1e-9 * size);
  // A point has to lie on every bounded region. For a box diagonal of 100 the distance allowed is
  // 1.01e-4 and the edge allowance 1.01e-8.
  const auto holds = [&](double t) {
    const GkCartPoint3D p = curve.PointOn(t);
    for (const auto& [s, r] : regions)
      if (!r->whole && !OnRegion(*s, *r, p, std::max(eps, 1e-6 * (1 + size)), 1e-10 * (1 + size)))
        return false;
    return true;
  };
  // With no bounded region the condition is true everywhere, so sampling an endless curve would
  // gain nothing. A finite one passes through Where and comes out as its whole copy.
  if (whole && t1 - t0 >= Math::maxLength / 2) {
    out.emplace_back(curve.Duplicate());
    return;
  }
  // Spans no longer than rounding noise, and parts that collapse to a point, are dropped.
  for (const auto& [a, b] : Where(holds, t0, t1, SampleCount(curve, t0, t1)))
    if (b - a > 1e-12 * (std::fabs(a) + std::fabs(b) + 1))
      if (CurvePtr part = Part(curve, a, b))
        if (!part->IsDegenerate(Math::LengthEps))
          out.push_back(std::move(part));
}

}  // namespace gmk::build
