/*
 * Implements the value types of plane and space geometry: vectors, points, directions, boxes and a
 * few global math settings. Normalize is the base for the directions and the axis rotation: it
 * refuses vectors shorter than kNullLength, and its callers then fall back to a fixed axis or
 * leave their value as it was. The Transform methods of vectors and points hand themselves to the
 * matrix, which changes them in place.
 */
#include <gmk/GkAxis3D.h>
#include <gmk/GkMatrix.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkPoint.h>
#include <gmk/GkPoint3D.h>
#include <gmk/GkRect.h>
#include <gmk/Math.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Shorter vectors have no direction.
constexpr double kNullLength = 1e-30;

}  // namespace

// --------------------------------------------------------------- Math

uint32_t Math::DefaultMathVersion() { return 0x10000000; }

namespace {

// A local static is set up at the first call, so code that runs during static initialisation
// elsewhere can use the flag too.
std::atomic<bool>& multithreaded() {
  static std::atomic<bool> on{false};
  return on;
}

}  // namespace

bool Math::Multithreaded() { return multithreaded().load(); }

void Math::SetMultithreaded(bool on) { multithreaded().store(on); }

bool IsVersion16bit(uint32_t mathVersion) { return mathVersion < Math::kMathVersion32; }

bool IsVersion64bit(uint32_t mathVersion) { return mathVersion >= Math::kMathVersion64; }

// Brings an angle into one turn: -PI2 / 4 gives 3 * PI2 / 4. Angles within AngleEps of 0 or of a
// full turn give exactly 0, so rounding noise does not turn a zero angle into nearly a full one.
// Infinity and NaN come back unchanged.
double gmk::NormalizeAngle(double t) {
  if (std::fabs(t) < Math::AngleEps || std::fabs(t - Math::PI2) < Math::AngleEps)
    return 0;
  if (!std::isfinite(t))
    return t;
  t = std::fmod(t, Math::PI2);
  if (t < 0)
    t += Math::PI2;
  return t;
}

// --------------------------------------------------------------- plane

bool GkVector::Normalize() {
  const double l = Length();
  // Written as a negated comparison so that a NaN length fails as well. The components are
  // untouched on failure.
  if (!(l >= kNullLength))
    return false;
  x /= l;
  y /= l;
  return true;
}

double GkVector::DirectionAngle() const {
  if (std::fabs(x) < kNullLength && std::fabs(y) < kNullLength)
    return 0;
  double a = std::atan2(y, x);
  if (a < 0)
    a += Math::PI2;
  // Adding a full turn to a tiny negative angle can round to the full turn itself; it is returned
  // as 0 to keep the result below PI2.
  return a >= Math::PI2 ? 0 : a;
}

void GkVector::Rotate(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  *this = GkVector(x * c - y * s, x * s + y * c);
}

void GkVector::Transform(const GkMatrix& matrix) { matrix.Transform(*this); }

void GkCartPoint::Transform(const GkMatrix& matrix) { matrix.Transform(*this); }

void GkCartPoint::MoveAlongLine(const GkCartPoint& towards, double distance) {
  // When both points coincide there is no direction, and the point stays where it is.
  GkVector d = towards - *this;
  if (d.Normalize())
    *this += d * distance;
}

// Keeps m_v at unit length: a vector too short to normalize becomes the x axis.
GkDirection::GkDirection(const GkVector& v) : m_v(v) {
  if (!m_v.Normalize())
    m_v = GkVector(1, 0);
}

GkDirection::GkDirection(double angle) : m_v(std::cos(angle), std::sin(angle)) {}

void GkDirection::Rotate(double angle) { m_v.Rotate(angle); }

void GkDirection::Transform(const GkMatrix& matrix) {
  // Works on a copy, so a matrix that collapses the direction to nothing leaves the old one in
  // place.
  GkVector v = m_v;
  matrix.Transform(v);
  if (v.Normalize())
    m_v = v;
}

// --------------------------------------------------------------- space

bool GkVector3D::Normalize() {
  const double l = Length();
  if (!(l >= kNullLength))
    return false;
  x /= l;
  y /= l;
  z /= l;
  return true;
}

void GkVector3D::Transform(const GkMatrix3D& matrix) { matrix.Transform(*this); }

void GkVector3D::Rotate(const GkAxis3D& axis, double angle) {
  GkVector3D k = axis.GetDirection();
  if (!k.Normalize())
    return;
  // Rodrigues' formula, which needs the unit axis k made above. Turning (1, 0, 0) by a quarter
  // turn about z has c = 0 and s = 1, so the cross product (0, 1, 0) is the result.
  const double c = std::cos(angle), s = std::sin(angle);
  *this = *this * c + k.Cross(*this) * s + k * (k.Dot(*this) * (1 - c));
}

bool GkVector3D::Orthogonal(const GkVector3D& v, double angleTolerance) const {
  const double l = Length() * v.Length();
  if (!(l >= kNullLength))
    return false;
  // The quotient is the cosine of the angle between the vectors, which equals the sine of the
  // deviation from a right angle.
  return std::fabs(Dot(v)) / l <= std::sin(angleTolerance);
}

bool GkVector3D::Colinear(const GkVector3D& v, double angleTolerance) const {
  const double l = Length() * v.Length();
  if (!(l >= kNullLength))
    return false;
  // The quotient is the sine of the angle, so opposite vectors count as colinear too.
  return Cross(v).Length() / l <= std::sin(angleTolerance);
}

void GkCartPoint3D::Transform(const GkMatrix3D& matrix) { matrix.Transform(*this); }

GkDirection3D::GkDirection3D(const GkVector3D& v) : m_v(v) {
  if (!m_v.Normalize())
    m_v = GkVector3D(1, 0, 0);
}

void GkDirection3D::Transform(const GkMatrix3D& matrix) {
  GkVector3D v = m_v;
  matrix.Transform(v);
  if (v.Normalize())
    m_v = v;
}

// --------------------------------------------------------------- boxes

void GkRect::Include(const GkCartPoint& p) {
  left = std::min(left, p.x);
  right = std::max(right, p.x);
  bottom = std::min(bottom, p.y);
  top = std::max(top, p.y);
}

void GkRect::Include(const GkRect& r) {
  // An empty box has no corners that mean anything; including them would distort this one.
  if (r.IsEmpty())
    return;
  Include(GkCartPoint(r.left, r.bottom));
  Include(GkCartPoint(r.right, r.top));
}

bool GkRect::Contains(const GkCartPoint& p) const {
  return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
}

TaeTwoRectPos GkRect::Intersect(const GkRect& b) const {
  // The comparisons are strict, so boxes that only touch along an edge do intersect.
  if (IsEmpty() || b.IsEmpty() || b.left > right || b.right < left || b.bottom > top || b.top < bottom)
    return rp_NoIntersect;
  // This test comes first, so two equal boxes give rp_SecondInside.
  if (b.left >= left && b.right <= right && b.bottom >= bottom && b.top <= top)
    return rp_SecondInside;
  if (left >= b.left && right <= b.right && bottom >= b.bottom && top <= b.top)
    return rp_FirstInside;
  return rp_Intersect;
}

void GkCube::Include(const GkCartPoint3D& p) {
  min = GkCartPoint3D(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
  max = GkCartPoint3D(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
}

void GkCube::Include(const GkCube& c) {
  if (c.IsEmpty())
    return;
  Include(c.min);
  Include(c.max);
}
