/*
 * Represents an arc of a circle or ellipse in space as a placement, two radii along its axes and
 * an increasing parameter range from m_t1 to m_t2. Direction of travel lives in the placement:
 * reversing an arc turns its y axis round and negates the range, so evaluation needs no separate
 * sense. The factories derive placement and radii first and then set the sweep, which is why they
 * write m_t2 after construction. Points, derivatives and steps come from the shared helpers of
 * ArcForms.h.
 */
#include "ArcForms.h"
#include "CurveAlgo.h"
#include "Persist.h"

#include <gmk/GkCurves3D.h>

#include <algorithm>
#include <cmath>

using namespace gmk::detail;

namespace {

const KernelClass<GkArc3D> kArc3DClass;

// Slack in radians for parameters: below it a constructor angle counts as zero, and by it a range
// may miss a full turn or a trim may overrun the arc.
constexpr double kTurnEps = 1e-12;

// The placement of an arc about `normal` whose x axis points at `start`,
// running counter-clockwise about the normal for sense > 0.
GkPlacement3D arcPlacement(const GkCartPoint3D& centre, const GkVector3D& toStart, const GkVector3D& normal,
                           int sense) {
  // The normal must be unit length for y to come out as long as toStart. With normal +z and
  // toStart (2,0,0), y is (0,2,0) for sense 1 and (0,-2,0) otherwise; a sense of 0 counts as
  // clockwise.
  GkVector3D n = normal;
  n.Normalize();
  GkVector3D y = n.Cross(toStart);
  return GkPlacement3D(centre, toStart, sense > 0 ? y : -y);
}

// The plane normal of three points turned to the positive z side (then +y, +x).
bool upwardNormal(const GkVector3D& a, const GkVector3D& b, GkVector3D& n) {
  n = a.Cross(b);
  if (!n.Normalize())
    return false;
  const double eps = 1e-12;
  // The tolerance keeps rounding noise in z from choosing the side of a vertical plane. For a =
  // (1,0,0) and b = (0,-1,0) the cross product (0,0,-1) is turned to (0,0,1).
  if (n.z < -eps || (std::fabs(n.z) <= eps && (n.y < -eps || (std::fabs(n.y) <= eps && n.x < 0))))
    n = -n;
  return true;
}

// The circle through three points, its centre and its normal (turned so
// that p1, p2, p3 run counter-clockwise about it).
bool circleThrough(const GkCartPoint3D& p1, const GkCartPoint3D& p2, const GkCartPoint3D& p3, GkCartPoint3D& centre,
                   GkVector3D& normal) {
  const GkVector3D a = p2 - p1, b = p3 - p1;
  const GkVector3D n = a.Cross(b);
  const double nn = n.LengthSquared();
  // The bound scales with the fourth power of the distances, as nn does, so collinearity is judged
  // alike at any size. Coincident points give nn = 0 and fail, and the negated test also rejects
  // NaN.
  if (!(nn > 1e-28 * std::max(a.LengthSquared(), b.LengthSquared()) * std::max(a.LengthSquared(), b.LengthSquared())))
    return false;
  // Circumcentre relative to p1. For (0,0,0), (2,0,0), (0,2,0): n = (0,0,4), nn = 16, and the sum
  // (32,32,0) over 32 gives the centre (1,1,0).
  const GkVector3D offset = (n.Cross(a) * b.LengthSquared() + b.Cross(n) * a.LengthSquared()) / (2 * nn);
  centre = p1 + offset;
  normal = n / std::sqrt(nn);
  return true;
}

// The normal must be unit length; the two directions need not be, as atan2 cancels their lengths.
// A signed angle of -π/2 becomes 3π/2 for sense 1, and equal directions give a full turn.
double angleAbout(const GkVector3D& from, const GkVector3D& to, const GkVector3D& normal, int sense) {
  const double a = std::atan2(normal.Dot(from.Cross(to)), from.Dot(to));
  return sweepBetween(0, a, sense);
}

}  // namespace

// The sign of the angle is dropped and its size capped at a full turn; a zero angle means the
// whole ellipse.
GkArc3D::GkArc3D(const GkPlacement3D& placement, double a, double b, double angle)
    : m_placement(placement), m_a(a), m_b(b), m_t1(0), m_t2(std::fabs(angle) > kTurnEps ? std::fabs(angle) : Math::PI2) {
  if (m_t2 > Math::PI2)
    m_t2 = Math::PI2;
}

GkArc3D::GkArc3D(const GkArc3D& circle, double t1, double t2, int sense, GkDimAccuracy accuracy) : GkArc3D(circle) {
  Init(t1, t2, sense, accuracy);
}

GkArc3D* GkArc3D::Create(const GkCartPoint3D& centre, const GkVector3D& normal, const GkVector3D& xAxis, double r1,
                         double r2, double angle) {
  GkVector3D n = normal;
  if (!n.Normalize())
    return nullptr;
  // Only the part of xAxis square to the normal is kept, so the given axis may lean; one parallel
  // to the normal leaves nothing and yields null.
  GkVector3D x = xAxis - n * xAxis.Dot(n);
  if (!x.Normalize())
    return nullptr;
  return new GkArc3D(GkPlacement3D(centre, x, n.Cross(x)), r1, r2, angle);
}

GkArc3D* GkArc3D::Create(const GkCartPoint3D& p1, const GkCartPoint3D& p2, const GkCartPoint3D& p3, int kind) {
  if (kind == abp_Through)
    return Create(p1, p2, p3, kind, true);
  if (kind != abp_ByCentre)
    return nullptr;
  // Here p2 is the centre, p1 the start that fixes the radius, and p3 only gives the direction of
  // the end.
  const GkVector3D from = p1 - p2, to = p3 - p2;
  const double r = from.Length();
  if (!(r > Math::lengthEpsilon))
    return nullptr;
  GkVector3D n;
  // With p1, p2 and p3 in line no plane is defined, so the horizontal one is taken; the check
  // below then refuses a start direction that does not lie in it.
  if (!upwardNormal(from, to, n))
    n = GkVector3D(0, 0, 1);
  if (!n.Orthogonal(from, Math::angleRegion))
    return nullptr;
  auto* arc = new GkArc3D(arcPlacement(p2, from, n, 1), r, r, Math::PI2);
  // The sweep runs counter-clockwise about the upward normal, so it can exceed half a turn: from
  // (1,0,0) to (0,-1,0) it is 3π/2. A p3 at the centre gives the full circle.
  arc->m_t2 = to.Length() > Math::lengthEpsilon ? angleAbout(from, to, n, 1) : Math::PI2;
  return arc;
}

GkArc3D* GkArc3D::Create(const GkCartPoint3D& p1, const GkCartPoint3D& p2, const GkCartPoint3D& p3, int kind,
                         bool full) {
  // The two overloads call each other for opposite kinds, so the recursion ends after one hop. A
  // full circle is offered only through three points.
  if (kind != abp_Through)
    return full ? nullptr : Create(p1, p2, p3, kind);
  GkCartPoint3D centre;
  GkVector3D normal;
  if (!circleThrough(p1, p2, p3, centre, normal))
    return nullptr;
  const GkVector3D toStart = p1 - centre;
  auto* arc = new GkArc3D(arcPlacement(centre, toStart, normal, 1), toStart.Length(), toStart.Length(), Math::PI2);
  // Since the normal makes p1, p2, p3 run counter-clockwise, the sweep from p1 to p3 passes
  // through p2.
  if (!full)
    arc->m_t2 = angleAbout(toStart, p3 - centre, normal, 1);
  return arc;
}

bool GkArc3D::Init(double t1, double t2, int sense, GkDimAccuracy) {
  if (sense > 0) {
    // The end is lifted above the start: t1 = 3π/2 and t2 = π/2 give the range 3π/2 to 5π/2.
    m_t2 = t1 + sweepBetween(t1, t2, 1);
    m_t1 = t1;
    return true;
  }
  // Clockwise about the normal: the same points with the y axis turned round.
  m_placement = GkPlacement3D(m_placement.GetOrigin(), m_placement.GetAxisX(), -m_placement.GetAxisY());
  // With y turned round, the point formerly at t lies at -t. Running clockwise from π/2 to 0
  // becomes the range -π/2 to 0.
  m_t1 = -t1;
  m_t2 = -t1 + sweepBetween(-t1, -t2, 1);
  return true;
}

// The angle is half the sweep, and a negative one runs counter-clockwise about the normal. The arc
// is left unchanged when false is returned.
bool GkArc3D::Init(double angle, const GkCartPoint3D& start, const GkCartPoint3D& end, const GkVector3D& normal) {
  GkVector3D n = normal;
  if (!n.Normalize())
    return false;
  GkVector3D chord = end - start;
  // An offset of the end along the normal is dropped, so the arc then ends at the projection of
  // `end` onto the plane through `start`.
  chord -= n * chord.Dot(n);
  const double length = chord.Length();
  const double half = std::fabs(angle);
  if (!(length > Math::lengthEpsilon) || !(half > Math::angleEpsilon) || !(half < Math::PI - Math::angleEpsilon))
    return false;
  const int sense = angle < 0 ? 1 : -1;
  const GkVector3D left = n.Cross(chord) / length;
  // For start (0,0,0), end (2,0,0), normal +z and angle -π/4, the centre is (1,1,0), the radius √2
  // and the sweep π/2. Past π/2 the tangent turns negative and moves the centre across the chord,
  // giving more than half a turn.
  const GkCartPoint3D centre = start + chord * 0.5 + left * (sense * 0.5 * length / std::tan(half));
  const GkVector3D toStart = start - centre;
  m_placement = arcPlacement(centre, toStart, n, sense);
  m_a = m_b = toStart.Length();
  m_t1 = 0;
  m_t2 = 2 * half;
  return true;
}

bool GkArc3D::IsCircle(double eps) const { return std::fabs(m_a - m_b) <= eps; }

bool GkArc3D::IsFull() const { return m_t2 - m_t1 >= Math::PI2 - kTurnEps; }

GkCartPoint3D GkArc3D::PointOn(double t) const { return arcPoint(m_placement, m_a, m_b, t); }

GkVector3D GkArc3D::FirstDer(double t) const { return arcDerivative(m_placement, m_a, m_b, t, 1); }

GkVector3D GkArc3D::SecondDer(double t) const { return arcDerivative(m_placement, m_a, m_b, t, 2); }

bool GkArc3D::IsDegenerate(double eps) const { return arcDegenerate(m_a, m_b, m_t2 - m_t1, IsFull(), eps); }

bool GkArc3D::GetLength(double& length) const {
  // The closed form needs exactly equal radii; even a slight ellipse is measured by LengthBetween.
  length = IsCircle(0) ? m_a * (m_t2 - m_t1) : LengthBetween(m_t1, m_t2);
  return true;
}

double GkArc3D::Step(double t, double sag) const {
  return IsCircle() ? circleStep(m_a, t, m_t2, sag) : stepBySag(*this, t, sag);
}

void GkArc3D::Inverse() {
  m_placement = GkPlacement3D(m_placement.GetOrigin(), m_placement.GetAxisX(), -m_placement.GetAxisY());
  // The range is negated and its ends swapped to stay increasing: 0 to π/2 becomes -π/2 to 0. The
  // new start is saved first because m_t2 is overwritten before m_t1.
  const double t1 = -m_t2;
  m_t2 = -m_t1;
  m_t1 = t1;
}

void GkArc3D::Transform(const GkMatrix3D& matrix) {
  GkCartPoint3D centre = m_placement.GetOrigin();
  GkVector3D u = m_placement.GetAxisX() * m_a, v = m_placement.GetAxisY() * m_b;
  centre.Transform(matrix);
  matrix.Transform(u);
  matrix.Transform(v);
  // Conjugate half-diameters of the image, brought to its axes.
  const double t0 = 0.5 * std::atan2(2 * u.Dot(v), u.LengthSquared() - v.LengthSquared());
  const GkVector3D a = u * std::cos(t0) + v * std::sin(t0);
  const GkVector3D b = v * std::cos(t0) - u * std::sin(t0);
  m_placement = GkPlacement3D(centre, a, b);
  m_a = a.Length();
  m_b = b.Length();
  m_t1 -= t0;
  m_t2 -= t0;
}

GkCurve3D* GkArc3D::Trimmed(double t1, double t2) const {
  if (!(t1 < t2))
    return nullptr;
  // A whole turn may be cut anywhere; an arc only within its range.
  if (!IsFull() && (t1 < m_t1 - kTurnEps || t2 > m_t2 + kTurnEps))
    return nullptr;
  auto* part = new GkArc3D(*this);
  part->m_t1 = t1;
  // A full circle cut from π to 4π is held to one turn, π to 3π.
  part->m_t2 = std::min(t2, t1 + Math::PI2);
  return part;
}

double GkArc3D::PointProjection(const GkCartPoint3D& p) const {
  return IsCircle() ? circleProjection(*this, p, m_t1, m_t2, IsFull()) : nearestParameter(*this, p);
}

GkCurve* GkArc3D::Flat(const GkMatrix3D& matrix) const {
  GkCartPoint3D centre = m_placement.GetOrigin();
  GkVector3D u = m_placement.GetAxisX() * m_a, v = m_placement.GetAxisY() * m_b;
  centre.Transform(matrix);
  matrix.Transform(u);
  matrix.Transform(v);
  // Dropping z can leave u and v oblique and unequal, so the principal axes are found anew; an arc
  // seen edge-on gives null.
  return arcFromConjugate(centre.XY(), u.XY(), v.XY(), m_t1, m_t2);
}

void GkArc3D::Read(reader& in, void* object) {
  auto* a = static_cast<GkArc3D*>(object);
  a->m_placement = readPlacement3D(in);
  a->m_a = in.readDouble();
  a->m_b = in.readDouble();
  const double t1 = in.readDouble();
  const double t2 = in.readDouble();
  a->m_t1 = t1;
  // The order of reading must match Write. The end is rebuilt from the sweep, so equal stored ends
  // come back as a full turn.
  a->m_t2 = t1 + sweepBetween(t1, t2, 1);
}

void GkArc3D::Write(writer& out, const void* object) {
  const auto* a = static_cast<const GkArc3D*>(object);
  writePlacement(out, a->m_placement);
  out.writeDouble(a->m_a);
  out.writeDouble(a->m_b);
  out.writeDouble(a->m_t1);
  out.writeDouble(a->m_t2);
}
