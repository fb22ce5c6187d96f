/*
 * Implements the 2D and 3D transformation matrices, 3x3 and 4x4, for row vectors: a point is
 * multiplied from the left and the translation sits in the last row. Moves, rotations, scalings
 * and mirrorings are appended, so they act after what the matrix already does, and a * b applies a
 * first. Each change marks the cached flags as unknown, ResetFlag computes them again, and only
 * the identity sets them to 0 directly.
 */
#include "MatrixCore.h"

#include <gmk/GkMatrix.h>
#include <gmk/GkMatrix3D.h>

#include <cmath>

using namespace gmk::detail;
using GkMatrixFlags::kFlagsUnknown;

// --------------------------------------------------------------- GkMatrix

GkMatrix::GkMatrix() : m_flags(0) { setIdentity<3>(m_values); }

void GkMatrix::Set(int row, int column, double value) {
  m_values[row][column] = value;
  m_flags = kFlagsUnknown;
}

void GkMatrix::SetIdentity() {
  setIdentity<3>(m_values);
  m_flags = 0;
}

// Turning before moving keeps origin as the image of (0,0): with origin (5,0) and a quarter turn,
// (1,0) goes to (0,1) and then to (5,1).
void GkMatrix::Init(const GkCartPoint& origin, double angle) {
  SetIdentity();
  Rotate(angle);
  Move(origin.x, origin.y);
}

// The product is taken in reverse, so b acts first and a second.
void GkMatrix::Init(const GkMatrix& a, const GkMatrix& b) { *this = b * a; }

// Same as multiplying by a translation matrix. The last column is 0, 0, 1 in an affine matrix, so
// only the last row changes there; the other rows matter for perspective.
void GkMatrix::Move(double dx, double dy) {
  m_values[2][0] += dx * m_values[2][2];
  m_values[2][1] += dy * m_values[2][2];
  m_values[0][0] += dx * m_values[0][2];
  m_values[0][1] += dy * m_values[0][2];
  m_values[1][0] += dx * m_values[1][2];
  m_values[1][1] += dy * m_values[1][2];
  m_flags = kFlagsUnknown;
}

void GkMatrix::Rotate(double angle) {
  GkMatrix r;
  const double c = std::cos(angle), s = std::sin(angle);
  r.m_values[0][0] = c;
  r.m_values[0][1] = s;
  r.m_values[1][0] = -s;
  r.m_values[1][1] = c;
  *this = *this * r;
}

// The centre is brought to the origin, turned about and put back: a quarter turn about (1,0) takes
// (2,0) to (1,1).
void GkMatrix::Rotate(const GkCartPoint& centre, double angle) {
  Move(-centre.x, -centre.y);
  Rotate(angle);
  Move(centre.x, centre.y);
}

// Scales the whole column, translation included, so the scaling is about the origin: a matrix that
// moves by 3 in x moves by 6 after ScaleX(2).
void GkMatrix::ScaleX(double factor) {
  for (int r = 0; r < 3; ++r)
    m_values[r][0] *= factor;
  m_flags = kFlagsUnknown;
}

void GkMatrix::ScaleY(double factor) {
  for (int r = 0; r < 3; ++r)
    m_values[r][1] *= factor;
  m_flags = kFlagsUnknown;
}

void GkMatrix::Scale(double factor) {
  ScaleX(factor);
  ScaleY(factor);
}

// The line runs through point along direction; a zero direction leaves the matrix as it was. For
// direction (1,0) the reflection matrix keeps x and negates y.
void GkMatrix::Mirror(const GkCartPoint& point, const GkVector& direction) {
  GkVector d = direction;
  if (!d.Normalize())
    return;
  // Reflection across the line: 2·d·dᵀ − I.
  GkMatrix m;
  m.m_values[0][0] = 2 * d.x * d.x - 1;
  m.m_values[0][1] = 2 * d.x * d.y;
  m.m_values[1][0] = 2 * d.x * d.y;
  m.m_values[1][1] = 2 * d.y * d.y - 1;
  Move(-point.x, -point.y);
  *this = *this * m;
  Move(point.x, point.y);
}

GkMatrix GkMatrix::operator*(const GkMatrix& next) const {
  GkMatrix out;
  multiply<3>(m_values, next.m_values, out.m_values);
  out.m_flags = kFlagsUnknown;
  return out;
}

// Works in a local array, so inverse may be this same matrix, and it keeps its old values when the
// inversion fails.
bool GkMatrix::Div(GkMatrix& inverse, double accuracy) const {
  double out[3][3];
  if (!invert<3>(m_values, out, accuracy))
    return false;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      inverse.m_values[r][c] = out[r][c];
  inverse.m_flags = kFlagsUnknown;
  return true;
}

// All three sums use the old p, so it is assigned last. At w = 0 the division is skipped and x and
// y are kept as they are.
void GkMatrix::Transform(GkCartPoint& p) const {
  const double x = p.x * m_values[0][0] + p.y * m_values[1][0] + m_values[2][0];
  const double y = p.x * m_values[0][1] + p.y * m_values[1][1] + m_values[2][1];
  const double w = p.x * m_values[0][2] + p.y * m_values[1][2] + m_values[2][2];
  p = w == 1.0 || w == 0.0 ? GkCartPoint(x, y) : GkCartPoint(x / w, y / w);
}

// A vector has no position, so the translation row and the division by w are left out.
void GkMatrix::Transform(GkVector& v) const {
  v = GkVector(v.x * m_values[0][0] + v.y * m_values[1][0], v.x * m_values[0][1] + v.y * m_values[1][1]);
}

void GkMatrix::Transform(GkDirection& d) const { d.Transform(*this); }

// Reads a row, the image of an axis, while ScaleX and ScaleY work on columns. After a quarter turn
// ScaleX(2) therefore shows up in GetScaleY.
double GkMatrix::GetScaleX() const { return rowLength<3>(m_values, 0); }
double GkMatrix::GetScaleY() const { return rowLength<3>(m_values, 1); }
bool GkMatrix::IsIdentity() const { return isIdentity<3>(m_values); }

uint8_t GkMatrix::ResetFlag() { return m_flags = computeFlags<3>(m_values); }

// Compares the values exactly, without a tolerance, and leaves the flags out, so a matrix with
// unknown flags can equal one with known flags.
bool GkMatrix::operator==(const GkMatrix& other) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (m_values[r][c] != other.m_values[r][c])
        return false;
  return true;
}

// --------------------------------------------------------------- GkMatrix3D

GkMatrix3D::GkMatrix3D() : m_flags(0) { setIdentity<4>(m_values); }

void GkMatrix3D::Set(int row, int column, double value) {
  m_values[row][column] = value;
  m_flags = kFlagsUnknown;
}

// Fills the first three rows only; the entry in the translation row keeps its value.
void GkMatrix3D::SetColumn(int column, double x, double y, double z) {
  m_values[0][column] = x;
  m_values[1][column] = y;
  m_values[2][column] = z;
  m_flags = kFlagsUnknown;
}

// The last column is left alone. Row 3 sets the translation.
void GkMatrix3D::SetRow(int row, double x, double y, double z) {
  m_values[row][0] = x;
  m_values[row][1] = y;
  m_values[row][2] = z;
  m_flags = kFlagsUnknown;
}

void GkMatrix3D::SetIdentity() {
  setIdentity<4>(m_values);
  m_flags = 0;
}

void GkMatrix3D::Init(const GkMatrix3D& a, const GkMatrix3D& b) { *this = b * a; }

// The corner entry is left out because scaling it too would cancel the factor in the division by
// w.
void GkMatrix3D::Scale(double factor) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (r != 3 || c != 3)
        m_values[r][c] *= factor;
  m_flags = kFlagsUnknown;
}

void GkMatrix3D::Scale(double sx, double sy, double sz) {
  ScaleX(sx);
  ScaleY(sy);
  ScaleZ(sz);
}

void GkMatrix3D::ScaleX(double factor) {
  for (int r = 0; r < 4; ++r)
    m_values[r][0] *= factor;
  m_flags = kFlagsUnknown;
}

void GkMatrix3D::ScaleY(double factor) {
  for (int r = 0; r < 4; ++r)
    m_values[r][1] *= factor;
  m_flags = kFlagsUnknown;
}

void GkMatrix3D::ScaleZ(double factor) {
  for (int r = 0; r < 4; ++r)
    m_values[r][2] *= factor;
  m_flags = kFlagsUnknown;
}

// An axis outside 0 to 2 leaves the matrix unchanged.
void GkMatrix3D::Rotate(int axis, double angle) {
  static const GkVector3D kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (axis >= 0 && axis < 3)
    Rotate(kAxes[axis], angle);
}

// Turns about an axis through the origin; a zero axis changes nothing. For (0,0,1) the first two
// rows become (c, s, 0) and (-s, c, 0), as in the 2D Rotate, so a quarter turn takes x to y.
void GkMatrix3D::Rotate(const GkVector3D& axis, double angle) {
  GkVector3D u = axis;
  if (!u.Normalize())
    return;
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  // Rodrigues' rotation, rows as the images of the axes.
  GkMatrix3D r;
  r.m_values[0][0] = t * u.x * u.x + c;
  r.m_values[0][1] = t * u.x * u.y + s * u.z;
  r.m_values[0][2] = t * u.x * u.z - s * u.y;
  r.m_values[1][0] = t * u.x * u.y - s * u.z;
  r.m_values[1][1] = t * u.y * u.y + c;
  r.m_values[1][2] = t * u.y * u.z + s * u.x;
  r.m_values[2][0] = t * u.x * u.z + s * u.y;
  r.m_values[2][1] = t * u.y * u.z - s * u.x;
  r.m_values[2][2] = t * u.z * u.z + c;
  *this = *this * r;
}

// Weighting by the last column makes this a true product with a translation; in an affine matrix
// only row 3 changes.
void GkMatrix3D::Move(double dx, double dy, double dz) {
  const double d[3] = {dx, dy, dz};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      m_values[r][c] += d[c] * m_values[r][3];
  m_flags = kFlagsUnknown;
}

GkMatrix3D GkMatrix3D::operator*(const GkMatrix3D& next) const {
  GkMatrix3D out;
  multiply<4>(m_values, next.m_values, out.m_values);
  out.m_flags = kFlagsUnknown;
  return out;
}

// As in 2D, a failed inversion leaves inverse untouched and the matrix may be inverted into
// itself.
bool GkMatrix3D::Div(GkMatrix3D& inverse, double accuracy) const {
  double out[4][4];
  if (!invert<4>(m_values, out, accuracy))
    return false;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      inverse.m_values[r][c] = out[r][c];
  inverse.m_flags = kFlagsUnknown;
  return true;
}

// The results are gathered in out first, because each column needs the original x, y and z.
void GkMatrix3D::Transform(GkCartPoint3D& p) const {
  double out[4];
  for (int c = 0; c < 4; ++c)
    out[c] = p.x * m_values[0][c] + p.y * m_values[1][c] + p.z * m_values[2][c] + m_values[3][c];
  const double w = out[3];
  p = w == 1.0 || w == 0.0 ? GkCartPoint3D(out[0], out[1], out[2])
                           : GkCartPoint3D(out[0] / w, out[1] / w, out[2] / w);
}

void GkMatrix3D::Transform(GkVector3D& v) const {
  double out[3];
  for (int c = 0; c < 3; ++c)
    out[c] = v.x * m_values[0][c] + v.y * m_values[1][c] + v.z * m_values[2][c];
  v = GkVector3D(out[0], out[1], out[2]);
}

void GkMatrix3D::Transform(GkDirection3D& d) const { d.Transform(*this); }

double GkMatrix3D::GetScaleX() const { return rowLength<4>(m_values, 0); }
double GkMatrix3D::GetScaleY() const { return rowLength<4>(m_values, 1); }
double GkMatrix3D::GetScaleZ() const { return rowLength<4>(m_values, 2); }
bool GkMatrix3D::IsIsotropic() const { return isSimilarity<4>(m_values); }
bool GkMatrix3D::IsIdentity() const { return isIdentity<4>(m_values); }

uint8_t GkMatrix3D::ResetFlag() { return m_flags = computeFlags<4>(m_values); }

bool GkMatrix3D::operator==(const GkMatrix3D& other) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m_values[r][c] != other.m_values[r][c])
        return false;
  return true;
}
