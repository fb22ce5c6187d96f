/*
 * Builds and moves local frames in the plane and in space, keeping their axes orthonormal. The
 * constructors normalise what they are given and replace missing or parallel axes, and the matrix
 * and point conversions rely on that by using plain dot products instead of a general inverse.
 * Matrices act on row vectors: the axes fill the first rows and the origin the last.
 */
#include <gmk/GkCurve3D.h>
#include <gmk/GkPlacement.h>

#include <cmath>

namespace {

// The arbitrary-axis rule's bound: a z axis this close to the world z axis
// takes its x axis from the world y axis.
constexpr double kArbitraryAxisBound = 1.0 / 64;

}  // namespace

// --------------------------------------------------------------- plane

GkPlacement::GkPlacement(const GkCartPoint& origin, const GkVector& xAxis, bool leftHanded)
    : m_origin(origin), m_x(GkDirection(xAxis).Vector()) {
  m_y = leftHanded ? -m_x.Perpendicular() : m_x.Perpendicular();
}

GkPlacement::GkPlacement(const GkCartPoint& origin, double angle)
    : GkPlacement(origin, GkDirection(angle).Vector()) {}

GkPlacement::GkPlacement(const GkCartPoint& origin, const GkVector& xAxis, const GkVector& yAxis)
    : m_origin(origin), m_x(GkDirection(xAxis).Vector()) {
  // Takes out the part of yAxis along x, so x (1, 0) with y (1, 1) gives y (0, 1). If nothing is
  // left, the perpendicular of x stands in.
  GkVector y = yAxis - m_x * yAxis.Dot(m_x);
  m_y = y.Normalize() ? y : m_x.Perpendicular();
}

void GkPlacement::GetMatrixFrom(GkMatrix& matrix) const {
  matrix.SetIdentity();
  matrix.Set(0, 0, m_x.x);
  matrix.Set(0, 1, m_x.y);
  matrix.Set(1, 0, m_y.x);
  matrix.Set(1, 1, m_y.y);
  matrix.Set(2, 0, m_origin.x);
  matrix.Set(2, 1, m_origin.y);
}

void GkPlacement::GetMatrixInto(GkMatrix& matrix) const {
  // The axes are orthonormal: the inverse is the transposed turn after the move back.
  matrix.SetIdentity();
  // The origin's move back has to be expressed in the frame's own axes. With unturned axes and
  // origin (5, 0) the last row starts with -5, 0, and the point (7, 1) becomes (2, 1).
  const GkVector o = GkCartPoint() - m_origin;
  matrix.Set(0, 0, m_x.x);
  matrix.Set(1, 0, m_x.y);
  matrix.Set(0, 1, m_y.x);
  matrix.Set(1, 1, m_y.y);
  matrix.Set(2, 0, o.Dot(m_x));
  matrix.Set(2, 1, o.Dot(m_y));
}

void GkPlacement::Transform(const GkMatrix& matrix) {
  const bool left = IsLeftHanded();
  matrix.Transform(m_origin);
  GkVector x = m_x, y = m_y;
  matrix.Transform(x);
  matrix.Transform(y);
  const bool mirrored = x.Cross(y) < 0;
  *this = GkPlacement(m_origin, x, left != mirrored);
}

// --------------------------------------------------------------- space

GkPlacement3D::GkPlacement3D(const GkCartPoint3D& origin, const GkVector3D& zAxis, bool leftHanded)
    : m_origin(origin), m_z(GkDirection3D(zAxis.LengthSquared() > 0 ? zAxis : GkVector3D(0, 0, 1)).Vector()) {
  // Crossing with world z would give almost nothing for a z axis close to it, so world y is used
  // there. A z of (0, 0, 1) gets x (1, 0, 0), while a z of (1, 0, 0) gets x (0, 1, 0). A zero
  // zAxis has already been replaced by world z.
  const GkVector3D worldY(0, 1, 0), worldZ(0, 0, 1);
  m_x = std::fabs(m_z.x) < kArbitraryAxisBound && std::fabs(m_z.y) < kArbitraryAxisBound
            ? worldY.Cross(m_z)
            : worldZ.Cross(m_z);
  m_x.Normalize();
  m_y = leftHanded ? m_x.Cross(m_z) : m_z.Cross(m_x);
}

GkPlacement3D::GkPlacement3D(const GkCartPoint3D& origin, const GkVector3D& xAxis, const GkVector3D& yAxis)
    : m_origin(origin), m_x(GkDirection3D(xAxis).Vector()) {
  GkVector3D y = yAxis - m_x * yAxis.Dot(m_x);
  if (!y.Normalize()) {
    // yAxis was zero or parallel to x, so any perpendicular will do: a frame whose z is our x
    // supplies one. For x (0, 0, 1) its x axis is (1, 0, 0), which makes y (0, -1, 0).
    const GkPlacement3D other(origin, m_x);
    y = other.m_x.Cross(m_x);
    y.Normalize();
  }
  m_y = y;
  m_z = m_x.Cross(m_y);
}

GkPlacement3D::GkPlacement3D(const GkCartPoint3D& origin, const GkVector3D& zAxis, const GkVector3D& xAxis,
                             bool leftHanded)
    : GkPlacement3D(origin, zAxis, leftHanded) {
  // The delegated constructor has already set a valid frame, so an xAxis that is zero or parallel
  // to z simply leaves those axes in place.
  GkVector3D x = xAxis - m_z * xAxis.Dot(m_z);
  if (x.Normalize()) {
    m_x = x;
    m_y = leftHanded ? m_x.Cross(m_z) : m_z.Cross(m_x);
  }
}

bool GkPlacement3D::Init(const GkCurve3D& curve, double t, bool) {
  // The z axis follows the tangent. A vanishing derivative gives no direction, so the placement is
  // left as it was; the unnamed flag has no effect.
  const GkVector3D tangent = curve.FirstDer(t);
  if (tangent.Length() < 1e-30)
    return false;
  *this = GkPlacement3D(curve.PointOn(t), tangent);
  return true;
}

void GkPlacement3D::GetMatrixFrom(GkMatrix3D& matrix) const {
  matrix.SetIdentity();
  matrix.SetRow(0, m_x.x, m_x.y, m_x.z);
  matrix.SetRow(1, m_y.x, m_y.y, m_y.z);
  matrix.SetRow(2, m_z.x, m_z.y, m_z.z);
  matrix.SetRow(3, m_origin.x, m_origin.y, m_origin.z);
}

void GkPlacement3D::GetMatrixInto(GkMatrix3D& matrix) const {
  matrix.SetIdentity();
  const GkVector3D o = GkCartPoint3D() - m_origin;
  matrix.SetColumn(0, m_x.x, m_x.y, m_x.z);
  matrix.SetColumn(1, m_y.x, m_y.y, m_y.z);
  matrix.SetColumn(2, m_z.x, m_z.y, m_z.z);
  matrix.SetRow(3, o.Dot(m_x), o.Dot(m_y), o.Dot(m_z));
}

GkCartPoint3D GkPlacement3D::PointInto(const GkCartPoint3D& p) const {
  // Same result as the matrix of GetMatrixInto, without building it.
  const GkVector3D d = p - m_origin;
  return {d.Dot(m_x), d.Dot(m_y), d.Dot(m_z)};
}

void GkPlacement3D::Transform(const GkMatrix3D& matrix) {
  matrix.Transform(m_origin);
  GkVector3D x = m_x, y = m_y, z = m_z;
  matrix.Transform(x);
  matrix.Transform(y);
  matrix.Transform(z);
  // Rebuilding from x and y removes any scale or shear but always yields a right-handed frame, so
  // the moved z decides the sign below. Mirroring the world axes in z leaves x and y alone and
  // turns z to (0, 0, -1).
  const GkPlacement3D turned(m_origin, x, y);
  m_x = turned.m_x;
  m_y = turned.m_y;
  m_z = z.Dot(turned.m_z) < 0 ? -turned.m_z : turned.m_z;
}

void GkPlacement3D::Rotate(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Both new axes are computed from the old pair before either is stored. A quarter turn makes x
  // the old y, and y the old x reversed; z and the origin stay.
  const GkVector3D x = m_x * c + m_y * s;
  const GkVector3D y = m_y * c - m_x * s;
  m_x = x;
  m_y = y;
}

bool GkPlacement3D::Colinear(const GkPlacement3D& other, double angleEps) const {
  // Only the z axes are compared, not origins or x axes. Opposite axes count as colinear too,
  // since their cross product is also zero.
  GkVector3D a = m_z;
  GkVector3D b = other.m_z;
  if (!a.Normalize() || !b.Normalize())
    return false;
  // The sine of the angle between the axes: the length of their cross product.
  return a.Cross(b).Length() <= std::sin(angleEps);
}
