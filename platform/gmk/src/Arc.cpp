/*
 * Represents a circular or elliptical arc by a placement, two semi-axes and a parameter range that
 * grows from start to end. Direction lies in the handedness of the placement, so a clockwise arc
 * also has m_t1 below m_t2. The factories and initialisers reduce their input to these fields,
 * with spanOf and sweepBetween bringing angle differences into one turn. Evaluation, trimming,
 * offsetting, bounds and NURBS conversion then work from the same fields, with separate branches
 * for circles where a simpler form exists.
 */
#include "ArcForms.h"
#include "CurveAlgo.h"
#include "NurbsCore.h"
#include "Persist.h"

#include <gmk/GkArc.h>
#include <gmk/GkPolyCurve.h>

#include <algorithm>
#include <cmath>

using namespace gmk::detail;

namespace {

const KernelClass<GkArc> kArcClass;

// A span this close to a turn is a turn.
constexpr double kTurnEps = 1e-12;

// Equal parameters give a whole turn, not an empty arc. From 0 to -π/2 the remainder is negative,
// so the span becomes 3π/2.
double spanOf(double t1, double t2) {
  double span = std::fmod(t2 - t1, Math::PI2);
  if (span < 0)
    span += Math::PI2;
  return span <= kTurnEps ? Math::PI2 : span;
}

}  // namespace

// From 0 to π/2 the sweep is π/2 with a positive sense and 3π/2 otherwise.
double gmk::detail::sweepBetween(double from, double to, int sense) {
  return spanOf(0, sense > 0 ? to - from : from - to);
}

GkArc* gmk::detail::arcFromConjugate(const GkCartPoint& centre, const GkVector& u, const GkVector& v, double t1,
                                     double t2) {
  // Turning the conjugate pair by t0 makes it perpendicular, the longer semi-axis first. For u =
  // (1, 0), v = (0, 2), t0 is π/2, giving a = (0, 2) and b = (-1, 0).
  const double t0 = 0.5 * std::atan2(2 * u.Dot(v), u.LengthSquared() - v.LengthSquared());
  const GkVector a = u * std::cos(t0) + v * std::sin(t0);
  const GkVector b = v * std::cos(t0) - u * std::sin(t0);
  const double la = a.Length(), lb = b.Length();
  // Written as negated comparisons so that NaN lengths are refused as well.
  if (!(la > Math::lengthEpsilon) || !(lb > Math::lengthEpsilon))
    return nullptr;
  const GkPlacement placement(centre, a, b);
  // The point u cos t + v sin t equals a cos(t - t0) + b sin(t - t0), so both ends shift by t0 to
  // stay where they were. The caller owns the arc.
  return new GkArc(placement, la, lb, t1 - t0, t2 - t0);
}

GkArc::GkArc(const GkCartPoint& centre, double radius) : m_placement(centre, GkVector(1, 0)), m_a(radius), m_b(radius) {}

GkArc::GkArc(double a, double b, const GkPlacement& placement) : m_placement(placement), m_a(a), m_b(b) {}

GkArc::GkArc(const GkPlacement& placement, double a, double b, double t1, double t2)
    : m_placement(placement), m_a(a), m_b(b), m_t1(t1), m_t2(t1 + spanOf(t1, t2)) {}

GkArc* GkArc::Create(const GkCartPoint& p1, const GkCartPoint& p2, const GkCartPoint& p3) {
  const GkVector b = p2 - p1, c = p3 - p1;
  const double d = 2 * b.Cross(c);
  const double scale = std::max(b.LengthSquared(), c.LengthSquared());
  // The limit scales with the squared distances, so near-collinear points are refused alike at any
  // drawing size.
  if (!(std::fabs(d) > 1e-14 * scale) || scale == 0)
    return nullptr;
  // Circumcentre relative to p1. For (1, 0), (0, 1), (-1, 0), d is 4 and the offset (-1, 0), which
  // puts the centre at the origin.
  const GkVector offset((c.y * b.LengthSquared() - b.y * c.LengthSquared()) / d,
                        (b.x * c.LengthSquared() - c.x * b.LengthSquared()) / d);
  const GkCartPoint centre = p1 + offset;
  const int sense = d > 0 ? 1 : -1;
  const GkVector start = p1 - centre;
  auto* arc = new GkArc();
  arc->m_placement = GkPlacement(centre, start, sense < 0);
  arc->m_a = arc->m_b = start.Length();
  arc->m_t1 = 0;
  arc->m_t2 = sweepBetween(start.DirectionAngle(), (p3 - centre).DirectionAngle(), sense);
  return arc;
}

bool GkArc::Init(double angle, const GkCartPoint& start, const GkCartPoint& end) {
  const GkVector chord = end - start;
  const double length = chord.Length();
  const double half = std::fabs(angle);
  // At 0 the tangent below would vanish, and near π the arc would close on itself. A refusal
  // leaves the arc unchanged.
  if (!(length > Math::lengthEpsilon) || !(half > Math::angleEpsilon) || !(half < Math::PI - Math::angleEpsilon))
    return false;
  // The tangent turned clockwise from the chord runs counter-clockwise.
  const int sense = angle < 0 ? 1 : -1;
  const GkVector n = chord.Perpendicular() / length;
  const GkCartPoint middle = start + chord * 0.5;
  // The angle between tangent and chord is half the sweep. A chord of 2 with half = π/4 puts the
  // centre 1 from its middle; past π/2 the tangent is negative and the centre changes side, giving
  // more than half a turn.
  const GkCartPoint centre = middle + n * (sense * 0.5 * length / std::tan(half));
  const GkVector toStart = start - centre;
  m_placement = GkPlacement(centre, toStart, sense < 0);
  m_a = m_b = toStart.Length();
  m_t1 = 0;
  m_t2 = 2 * half;
  return true;
}

bool GkArc::Init(const GkCartPoint& centre, double radius, const GkCartPoint& start, const GkCartPoint& end,
                 bool clockwise) {
  const GkVector from = start - centre, to = end - centre;
  if (!(radius > 0) || from.Length() < 1e-30)
    return false;
  const int sense = clockwise ? -1 : 1;
  // Only the direction of start counts: the radius is the one given, so the arc begins at start
  // only if that point lies at this distance.
  m_placement = GkPlacement(centre, from, clockwise);
  m_a = m_b = radius;
  m_t1 = 0;
  m_t2 = to.Length() < 1e-30 ? Math::PI2 : sweepBetween(from.DirectionAngle(), to.DirectionAngle(), sense);
  return true;
}

bool GkArc::InitByPositionAngles(int sense, GkDimAccuracy) {
  if ((sense > 0 ? 1 : -1) == GetSense())
    return true;
  if (IsFull()) {
    Inverse();
    return true;
  }
  if (IsCircle()) {
    const double half = 0.5 * (m_t2 - m_t1);
    // Keeps the ends and the size of the sweep but mirrors the arc across its chord, moving the
    // centre. A quarter from (1, 0) to (0, 1) about the origin gets its centre at (1, 1).
    return Init(sense > 0 ? -half : half, StartPoint(), EndPoint());
  }
  // The other way round the same ellipse, from the same start to the same end.
  const GkPlacement flipped(m_placement.GetOrigin(), m_placement.GetAxisX(), -m_placement.GetAxisY());
  // With the y axis reversed, parameter -t names the old point t. The range 0 to π/2 becomes 0 to
  // 3π/2.
  const double t1 = -m_t1, t2 = -m_t2 + Math::PI2;
  m_placement = flipped;
  m_t1 = t1;
  m_t2 = t2;
  return true;
}

bool GkArc::IsCircle(double eps) const { return std::fabs(m_a - m_b) <= eps; }

bool GkArc::IsFull() const { return m_t2 - m_t1 >= Math::PI2 - kTurnEps; }

double GkArc::GetSweep() const { return (m_t2 - m_t1) * GetSense(); }

// The direction of the point seen from the centre, which on an ellipse generally differs from the
// parameter m_t1.
double GkArc::GetStartAngle() const { return (StartPoint() - GetCenter()).DirectionAngle(); }

double GkArc::GetEndAngle() const { return (EndPoint() - GetCenter()).DirectionAngle(); }

GkCartPoint GkArc::PointOn(double t) const { return arcPoint(m_placement, m_a, m_b, t); }

GkVector GkArc::FirstDer(double t) const { return arcDerivative(m_placement, m_a, m_b, t, 1); }

GkVector GkArc::SecondDer(double t) const { return arcDerivative(m_placement, m_a, m_b, t, 2); }

bool GkArc::IsDegenerate(double eps) const { return arcDegenerate(m_a, m_b, m_t2 - m_t1, IsFull(), eps); }

bool GkArc::GetLength(double& length) const {
  length = IsCircle(0) ? m_a * (m_t2 - m_t1) : LengthBetween(m_t1, m_t2);
  return true;
}

double GkArc::Step(double t, double sag) const {
  return IsCircle() ? circleStep(m_a, t, m_t2, sag) : stepBySag(*this, t, sag);
}

void GkArc::Inverse() {
  // Reversing y and negating the parameters keeps the points and swaps the ends: 0 to π/2 becomes
  // -π/2 to 0.
  m_placement = GkPlacement(m_placement.GetOrigin(), m_placement.GetAxisX(), -m_placement.GetAxisY());
  const double t1 = -m_t2;
  m_t2 = -m_t1;
  m_t1 = t1;
}

void GkArc::Transform(const GkMatrix& matrix) {
  GkCartPoint centre = m_placement.GetOrigin();
  // The images of the semi-axes may no longer be perpendicular, so the principal axes have to be
  // found again and the parameters may shift.
  GkVector u = m_placement.GetAxisX() * m_a, v = m_placement.GetAxisY() * m_b;
  centre.Transform(matrix);
  matrix.Transform(u);
  matrix.Transform(v);
  if (GkArc* image = arcFromConjugate(centre, u, v, m_t1, m_t2)) {
    *this = *image;
    delete image;
  } else {
    // A collapsed image keeps its moved centre and parameter range, with both semi-axes zero.
    m_placement.SetOrigin(centre);
    m_a = m_b = 0;
  }
}

GkCurve* GkArc::Trimmed(double t1, double t2) const {
  if (!(t1 < t2) || t1 < m_t1 - kTurnEps || t2 > m_t2 + kTurnEps)
    return nullptr;
  return new GkArc(m_placement, m_a, m_b, t1, t2);
}

GkCurve* GkArc::Offset(double distance) const {
  if (!IsCircle())
    return nullptr;
  // Left of a counter-clockwise circle is its inside.
  const double r = m_a - GetSense() * distance;
  if (!(r > Math::LengthEps))
    return nullptr;
  return new GkArc(m_placement, r, r, m_t1, m_t2);
}

double GkArc::PointProjection(const GkCartPoint& p) const {
  return IsCircle() ? circleProjection(*this, p, m_t1, m_t2, IsFull()) : nearestParameter(*this, p);
}

void GkArc::GetGabarit(GkRect& rect) const {
  rect.SetEmpty();
  rect.Include(StartPoint());
  rect.Include(EndPoint());
  // The extremes in x and y, where the derivative's component vanishes.
  const GkVector x = m_placement.GetAxisX() * m_a, y = m_placement.GetAxisY() * m_b;
  for (int axis = 0; axis < 2; ++axis) {
    const double cx = axis == 0 ? x.x : x.y, cy = axis == 0 ? y.x : y.y;
    const double t0 = std::atan2(cy, cx);
    // Extremes along one axis lie half a turn apart; those outside the arc's range are skipped.
    for (int k = -2; k <= 4; ++k) {
      const double t = t0 + k * Math::PI;
      if (t >= m_t1 && t <= m_t2)
        rect.Include(PointOn(t));
    }
  }
}

GkNurbs* GkArc::NurbsCurve(const GkNurbsParameters* parameters) const {
  // Rational quadratic pieces of at most a quarter turn each.
  const double span = m_t2 - m_t1;
  // The small allowance keeps rounding from adding a piece to an exact multiple of a quarter turn.
  // A half turn gives 2 pieces, 5 control points and 8 knots.
  const int pieces = std::max(1, int(std::ceil(span / (Math::PI / 2) - 1e-9)));
  const double step = span / pieces;
  const double w = std::cos(step / 2);
  NurbsCore<2> core;
  core.order = 3;
  core.knots.assign(3, m_t1);
  for (int i = 0; i < pieces; ++i) {
    const double t = m_t1 + i * step;
    const GkCartPoint p0 = PointOn(t);
    // Where the end tangents of the piece cross; the weight w then makes the quadratic follow the
    // arc exactly.
    const GkCartPoint mid = m_placement.PointFrom(m_a * std::cos(t + step / 2) / w, m_b * std::sin(t + step / 2) / w);
    if (i == 0)
      core.control.push_back({p0.x, p0.y, 1});
    core.control.push_back({mid.x * w, mid.y * w, w});
    const GkCartPoint p1 = PointOn(t + step);
    core.control.push_back({p1.x, p1.y, 1});
    // The last knot takes m_t2 itself, so accumulated rounding cannot alter the end of the domain.
    const double k = i + 1 == pieces ? m_t2 : t + step;
    core.knots.push_back(k);
    core.knots.push_back(k);
  }
  core.knots.push_back(m_t2);
  auto* nurbs = new GkNurbs();
  nurbs->SetCore(core);
  if (parameters)
    nurbs->RaiseDegree(parameters->degree);
  return nurbs;
}

void GkArc::Read(reader& in, void* object) {
  auto* a = static_cast<GkArc*>(object);
  // The fields must be read in the order Write puts them out.
  a->m_placement = readPlacement(in);
  a->m_a = in.readDouble();
  a->m_b = in.readDouble();
  const double t1 = in.readDouble();
  const double t2 = in.readDouble();
  a->m_t1 = t1;
  a->m_t2 = t1 + spanOf(t1, t2);
}

void GkArc::Write(writer& out, const void* object) {
  const auto* a = static_cast<const GkArc*>(object);
  writePlacement(out, a->m_placement);
  out.writeDouble(a->m_a);
  out.writeDouble(a->m_b);
  out.writeDouble(a->m_t1);
  out.writeDouble(a->m_t2);
}
