/*
 * Builds, combines and inspects 4x4 matrices that act on column vectors: the upper left 3x3 block
 * is the linear part, column 3 the translation, and the bottom row is 0 0 0 1 for an affine map.
 * The setTo methods overwrite all sixteen entries and return the matrix, and their static
 * counterparts run them on a fresh local. Products go through setToProduct, while column and
 * setColumn give the view of a matrix as three axes and an origin. det and inverse read the top
 * three rows alone, so their results hold for affine matrices.
 */
#include <QV/Ge/GeMatrix3d.h>

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeMessages.h>
#include <QV/Ge/GePlane.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

const QVGeMatrix3d QVGeMatrix3d::kIdentity;

namespace {

QVGeVector3d column(const QVGeMatrix3d& m, unsigned j) {
  return QVGeVector3d(m.entry[0][j], m.entry[1][j], m.entry[2][j]);
}

// Writes rows 0 to 2 and leaves the bottom row alone, so a caller that did not start from the
// identity has to set that row itself.
void setColumn(QVGeMatrix3d& m, unsigned j, double x, double y, double z) {
  m.entry[0][j] = x;
  m.entry[1][j] = y;
  m.entry[2][j] = z;
}

// Column 3 = center - R * center, for a linear block R already in place.
void fixAbout(QVGeMatrix3d& m, const QVGePoint3d& center) {
  // Column 3 is still zero from setToIdentity when this runs, so the product is the turned center
  // alone.
  const QVGeVector3d moved = m * center.asVector();
  setColumn(m, 3, center.x - moved.x, center.y - moved.y, center.z - moved.z);
}

}  // namespace

QVGeMatrix3d::QVGeMatrix3d() { setToIdentity(); }

QVGeMatrix3d& QVGeMatrix3d::setToIdentity() {
  for (unsigned i = 0; i < 4; ++i)
    for (unsigned j = 0; j < 4; ++j)
      entry[i][j] = i == j ? 1.0 : 0.0;
  return *this;
}

// Each entry is row i of a times column j of b. The sum goes to a local array first because a or b
// may be this matrix, as in operator*= and preMultBy; writing in place would feed changed entries
// into later sums.
QVGeMatrix3d& QVGeMatrix3d::setToProduct(const QVGeMatrix3d& a, const QVGeMatrix3d& b) {
  double r[4][4];
  for (unsigned i = 0; i < 4; ++i)
    for (unsigned j = 0; j < 4; ++j)
      r[i][j] = a.entry[i][0] * b.entry[0][j] + a.entry[i][1] * b.entry[1][j] + a.entry[i][2] * b.entry[2][j] +
                a.entry[i][3] * b.entry[3][j];
  std::copy(&r[0][0], &r[0][0] + 16, &entry[0][0]);
  return *this;
}

QVGeMatrix3d QVGeMatrix3d::operator*(const QVGeMatrix3d& b) const {
  QVGeMatrix3d r;
  return r.setToProduct(*this, b);
}

// The new factor goes on the right, so it acts on a point first. A translation by (1, 0, 0) times
// a scaling by 2 takes x = 1 to 2 and then 3; preMultBy with the same scaling gives 2 and then 4.
QVGeMatrix3d& QVGeMatrix3d::operator*=(const QVGeMatrix3d& b) { return setToProduct(*this, b); }

QVGeMatrix3d& QVGeMatrix3d::preMultBy(const QVGeMatrix3d& a) { return setToProduct(a, *this); }

QVGeMatrix3d& QVGeMatrix3d::setToTranslation(const QVGeVector3d& v) {
  setToIdentity();
  return setTranslation(v);
}

QVGeMatrix3d QVGeMatrix3d::translation(const QVGeVector3d& v) {
  QVGeMatrix3d m;
  return m.setToTranslation(v);
}

// Replaces the translation and keeps the linear block, unlike setToTranslation, which resets
// everything else to the identity.
QVGeMatrix3d& QVGeMatrix3d::setTranslation(const QVGeVector3d& v) {
  setColumn(*this, 3, v.x, v.y, v.z);
  return *this;
}

QVGeVector3d QVGeMatrix3d::getTranslation() const { return column(*this, 3); }

// Right-handed turn by angle in radians about the line through center along axis. A quarter turn
// about Z with center (1, 0, 0) gives column 3 = (1, -1, 0), so (2, 0, 0) goes to (0, 2, 0) and on
// to (1, 1, 0).
QVGeMatrix3d& QVGeMatrix3d::setToRotation(double angle, const QVGeVector3d& axis, const QVGePoint3d& center) {
  setToIdentity();
  // Angles this small or this large leave the identity, and axis and center are then not looked
  // at.
  if (std::fabs(angle) < 2.220446049250313e-16 || std::fabs(angle) > 1e10)
    return *this;
  const double c = std::cos(angle), s = std::sin(angle);
  auto& m = entry;
  // The three main axes get their own branches so that the entries off the turning plane stay
  // exactly 0 and 1. An axis such as (0, 0, 2) or (0, 0, -1) does not match and takes the general
  // branch.
  if (axis.isEqualTo(QVGeVector3d::kXAxis, QVGeContext::gTol)) {
    m[1][1] = m[2][2] = c;
    m[2][1] = s;
    m[1][2] = -s;
  } else if (axis.isEqualTo(QVGeVector3d::kYAxis, QVGeContext::gTol)) {
    m[0][0] = m[2][2] = c;
    m[0][2] = s;
    m[2][0] = -s;
  } else if (axis.isEqualTo(QVGeVector3d::kZAxis, QVGeContext::gTol)) {
    m[0][0] = m[1][1] = c;
    m[1][0] = s;
    m[0][1] = -s;
  } else {
    // The general formula (Rodrigues) holds for a unit vector only, hence the normalisation first.
    const QVGeVector3d k = axis.normal(QVGeContext::gTol);
    const double x = k.x, y = k.y, z = k.z, t = 1.0 - c;
    m[0][0] = t * x * x + c;
    m[0][1] = t * x * y - s * z;
    m[0][2] = t * x * z + s * y;
    m[1][0] = t * x * y + s * z;
    m[1][1] = t * y * y + c;
    m[1][2] = t * y * z - s * x;
    m[2][0] = t * x * z - s * y;
    m[2][1] = t * y * z + s * x;
    m[2][2] = t * z * z + c;
  }
  fixAbout(*this, center);
  return *this;
}

QVGeMatrix3d QVGeMatrix3d::rotation(double angle, const QVGeVector3d& axis, const QVGePoint3d& center) {
  QVGeMatrix3d m;
  return m.setToRotation(angle, axis, center);
}

QVGeMatrix3d& QVGeMatrix3d::setToScaling(double scale, const QVGePoint3d& center) {
  return setToScaling(QVGeScale3d(scale, scale, scale), center);
}

QVGeMatrix3d QVGeMatrix3d::scaling(double scale, const QVGePoint3d& center) {
  QVGeMatrix3d m;
  return m.setToScaling(scale, center);
}

// The translation keeps center fixed: with a factor of 2 about x = 3 it is 3 - 6 = -3, so 3 stays
// at 3 and 4 goes to 5. A factor of 0 flattens that direction, and inverse() then throws.
QVGeMatrix3d& QVGeMatrix3d::setToScaling(const QVGeScale3d& scale, const QVGePoint3d& center) {
  setToIdentity();
  entry[0][0] = scale.sx;
  entry[1][1] = scale.sy;
  entry[2][2] = scale.sz;
  setColumn(*this, 3, center.x - scale.sx * center.x, center.y - scale.sy * center.y,
            center.z - scale.sz * center.z);
  return *this;
}

QVGeMatrix3d QVGeMatrix3d::scaling(const QVGeScale3d& scale, const QVGePoint3d& center) {
  QVGeMatrix3d m;
  return m.setToScaling(scale, center);
}

// Sends p to 2 * point - p, so x = 5 mirrored at 2 lands on -1. The determinant is -1, which means
// handedness flips.
QVGeMatrix3d& QVGeMatrix3d::setToMirroring(const QVGePoint3d& point) {
  setToIdentity();
  entry[0][0] = entry[1][1] = entry[2][2] = -1.0;
  setColumn(*this, 3, 2.0 * point.x, 2.0 * point.y, 2.0 * point.z);
  return *this;
}

QVGeMatrix3d QVGeMatrix3d::mirroring(const QVGePoint3d& point) {
  QVGeMatrix3d m;
  return m.setToMirroring(point);
}

QVGeMatrix3d& QVGeMatrix3d::setToMirroring(const QVGePlane&) { QV_NOT_IMPLEMENTED("mirroring"); }

QVGeMatrix3d QVGeMatrix3d::mirroring(const QVGePlane&) { QV_NOT_IMPLEMENTED("mirroring"); }

// Slides each point along dir until it meets the plane n.p + d = 0, that is p - dir * (n.p + d) /
// k. For the plane z = 2 (d = -2) and dir (1, 0, 1), the point (0, 0, 5) goes to (-3, 0, 2). The
// length and sign of dir cancel out through k. The throw comes before the first write, so the
// matrix is then unchanged.
QVGeMatrix3d& QVGeMatrix3d::setToProjection(const QVGePlane& plane, const QVGeVector3d& dir) {
  double n[3], d;
  plane.getCoefficients(n[0], n[1], n[2], d);
  const double v[3] = {dir.x, dir.y, dir.z};
  const double k = n[0] * v[0] + n[1] * v[1] + n[2] * v[2];
  // Along a direction in the plane no line meets it.
  if (k == 0.0)
    throw std::runtime_error(QVGeMessages::kInvalidInput);
  for (unsigned i = 0; i < 3; ++i) {
    for (unsigned j = 0; j < 3; ++j)
      entry[i][j] = (i == j ? 1.0 : 0.0) - v[i] * n[j] / k;
    entry[i][3] = -v[i] * d / k;
  }
  // There is no setToIdentity here, so the bottom row must be written out or old values would
  // survive.
  entry[3][0] = entry[3][1] = entry[3][2] = 0.0;
  entry[3][3] = 1.0;
  return *this;
}

QVGeMatrix3d QVGeMatrix3d::projection(const QVGePlane& plane, const QVGeVector3d& dir) {
  QVGeMatrix3d m;
  return m.setToProjection(plane, dir);
}

// Stores the axes as they come, neither normalised nor made perpendicular, so their lengths act as
// scale factors. getCoordSystem reads the same columns back.
QVGeMatrix3d& QVGeMatrix3d::setCoordSystem(const QVGePoint3d& origin, const QVGeVector3d& xAxis,
                                           const QVGeVector3d& yAxis, const QVGeVector3d& zAxis) {
  setColumn(*this, 0, xAxis.x, xAxis.y, xAxis.z);
  setColumn(*this, 1, yAxis.x, yAxis.y, yAxis.z);
  setColumn(*this, 2, zAxis.x, zAxis.y, zAxis.z);
  setColumn(*this, 3, origin.x, origin.y, origin.z);
  entry[3][0] = entry[3][1] = entry[3][2] = 0.0;
  entry[3][3] = 1.0;
  return *this;
}

void QVGeMatrix3d::getCoordSystem(QVGePoint3d& origin, QVGeVector3d& xAxis, QVGeVector3d& yAxis,
                                  QVGeVector3d& zAxis) const {
  origin = getCsOrigin();
  xAxis = column(*this, 0);
  yAxis = column(*this, 1);
  zAxis = column(*this, 2);
}

QVGePoint3d QVGeMatrix3d::getCsOrigin() const { return column(*this, 3).asPoint(); }

QVGeVector3d QVGeMatrix3d::getCsXAxis() const { return column(*this, 0); }

QVGeVector3d QVGeMatrix3d::getCsYAxis() const { return column(*this, 1); }

QVGeVector3d QVGeMatrix3d::getCsZAxis() const { return column(*this, 2); }

// Builds a right-handed orthonormal frame whose Z axis is the unit normal, with no translation.
// The normal (0, 0, 1) gives the identity; (1, 0, 0) gives X = (0, 1, 0) and Y = (0, 0, 1).
QVGeMatrix3d& QVGeMatrix3d::setToPlaneToWorld(const QVGeVector3d& normal) {
  const QVGeVector3d n = normal.normal(QVGeContext::gTol);
  constexpr double kNearZ = 1.0 / 64.0;
  // A normal close to Z, up or down, is crossed with Y instead, since its cross product with Z
  // would be almost zero and give no steady X axis. Changing the bound changes the frame of
  // normals near it, and so the meaning of coordinates already kept in such a plane.
  const QVGeVector3d& reference =
      std::fabs(n.x) < kNearZ && std::fabs(n.y) < kNearZ ? QVGeVector3d::kYAxis : QVGeVector3d::kZAxis;
  const QVGeVector3d xAxis = reference.crossProduct(n).normal(QVGeContext::gTol);
  const QVGeVector3d yAxis = n.crossProduct(xAxis);
  return setCoordSystem(QVGePoint3d::kOrigin, xAxis, yAxis, n);
}

QVGeMatrix3d QVGeMatrix3d::planeToWorld(const QVGeVector3d& normal) {
  QVGeMatrix3d m;
  return m.setToPlaneToWorld(normal);
}

QVGeMatrix3d& QVGeMatrix3d::setToWorldToPlane(const QVGeVector3d& normal) {
  // The transpose is the inverse here because the frame is orthonormal and has no translation.
  return *this = planeToWorld(normal).transpose();
}

QVGeMatrix3d QVGeMatrix3d::worldToPlane(const QVGeVector3d& normal) {
  QVGeMatrix3d m;
  return m.setToWorldToPlane(normal);
}

QVGeMatrix3d& QVGeMatrix3d::setToPlaneToWorld(const QVGePlane&) { QV_NOT_IMPLEMENTED("setToPlaneToWorld"); }

QVGeMatrix3d QVGeMatrix3d::planeToWorld(const QVGePlane&) { QV_NOT_IMPLEMENTED("setToPlaneToWorld"); }

QVGeMatrix3d& QVGeMatrix3d::setToWorldToPlane(const QVGePlane&) { QV_NOT_IMPLEMENTED("setToPlaneToWorld"); }

QVGeMatrix3d QVGeMatrix3d::worldToPlane(const QVGePlane&) { QV_NOT_IMPLEMENTED("setToPlaneToWorld"); }

// Expresses this transform as a 2D one between the plane frames of the old and the new normal,
// updating normal and elevation on the way. With a translation by (3, 4, 5), normal Z and
// elevation 2, the result moves by (3, 4) and elevation becomes 7.
QVGeMatrix2d QVGeMatrix3d::convertToLocal(QVGeVector3d& normal, double& elevation) const {
  // Kept because normal is overwritten next, while the source frame needs the old one.
  const QVGeVector3d oldNormal = normal;
  normal.transformBy(*this);
  normal.normalize(QVGeContext::gTol);
  const QVGeMatrix3d r = worldToPlane(normal) * *this * planeToWorld(oldNormal);
  // The old plane's local origin at its elevation: its image gives both the new elevation and the
  // 2D translation.
  const QVGePoint3d moved = r * QVGePoint3d(0.0, 0.0, elevation);
  elevation = moved.z;
  QVGeMatrix2d local;
  local.entry[0][0] = r.entry[0][0];
  local.entry[0][1] = r.entry[0][1];
  local.entry[1][0] = r.entry[1][0];
  local.entry[1][1] = r.entry[1][1];
  local.entry[0][2] = moved.x;
  local.entry[1][2] = moved.y;
  return local;
}

// Returns false and leaves result alone when the determinant is below tol. The bottom row of
// result is not written, so pass a matrix that already ends in 0 0 0 1, as the overloads below do.
// A scaling by 2 with translation x = 4 has determinant 8 and inverts to factor 0.5 and
// translation -2.
bool QVGeMatrix3d::inverse(QVGeMatrix3d& result, double tol) const {
  const double d = det();
  if (std::fabs(d) < tol)
    return false;
  const auto& m = entry;
  // The adjugate of the linear block over the determinant.
  double inv[3][3];
  inv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / d;
  inv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / d;
  inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
  inv[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / d;
  inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d;
  inv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / d;
  inv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / d;
  inv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / d;
  inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d;
  double t[3];
  for (unsigned i = 0; i < 3; ++i)
    t[i] = -(inv[i][0] * m[0][3] + inv[i][1] * m[1][3] + inv[i][2] * m[2][3]);
  // Everything is read before result is written: result may be this matrix.
  for (unsigned i = 0; i < 3; ++i) {
    for (unsigned j = 0; j < 3; ++j)
      result.entry[i][j] = inv[i][j];
    result.entry[i][3] = t[i];
  }
  return true;
}

// The tiny bound lets very small scales through, such as 1e-5 with its determinant of 1e-15.
QVGeMatrix3d QVGeMatrix3d::inverse() const {
  QVGeMatrix3d r;
  if (!inverse(r, 1e-300))
    throw std::runtime_error(QVGeMessages::kDegenerateGeometry);
  return r;
}

// The tolerance is compared with the determinant, which grows with the cube of a uniform scale: a
// factor of 0.001 counts as 1e-9.
QVGeMatrix3d QVGeMatrix3d::inverse(const QVGeTol& tol) const {
  QVGeMatrix3d r;
  if (!inverse(r, tol.equalPoint()))
    throw std::runtime_error(QVGeMessages::kInvalidInput);
  return r;
}

// If inverse() throws, the assignment does not happen and the matrix keeps its value.
QVGeMatrix3d& QVGeMatrix3d::invert() { return *this = inverse(); }

double QVGeMatrix3d::det() const {
  const auto& m = entry;
  return m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
         m[0][2] * m[1][1] * m[2][0] - m[0][0] * m[1][2] * m[2][1] - m[0][1] * m[1][0] * m[2][2];
}

// Transposes all of the 4x4, so a translation ends up in the bottom row.
QVGeMatrix3d QVGeMatrix3d::transpose() const {
  QVGeMatrix3d r;
  for (unsigned i = 0; i < 4; ++i)
    for (unsigned j = 0; j < 4; ++j)
      r.entry[i][j] = entry[j][i];
  return r;
}

QVGeMatrix3d& QVGeMatrix3d::transposeIt() {
  // j starts past the diagonal so that each pair is swapped once; a full loop would swap
  // everything back.
  for (unsigned i = 0; i < 4; ++i)
    for (unsigned j = i + 1; j < 4; ++j)
      std::swap(entry[i][j], entry[j][i]);
  return *this;
}

// Length of the longest axis column. It carries no sign, so mirroring at a point reports 1.
double QVGeMatrix3d::scale() const {
  return std::sqrt(
      std::max({column(*this, 0).lengthSqrd(), column(*this, 1).lengthSqrd(), column(*this, 2).lengthSqrd()}));
}

bool QVGeMatrix3d::isEqualTo(const QVGeMatrix3d& other, const QVGeTol& tol) const {
  for (unsigned i = 0; i < 4; ++i)
    for (unsigned j = 0; j < 4; ++j)
      if (std::fabs(entry[i][j] - other.entry[i][j]) > tol.equalVector())
        return false;
  return true;
}

bool QVGeMatrix3d::isSingular(const QVGeTol& tol) const {
  const QVGeVector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
  // Zero columns are dealt with first, since they have no direction for the parallel tests to
  // compare.
  if (x.isZeroLength(tol) || y.isZeroLength(tol) || z.isZeroLength(tol))
    return true;
  if (x.isParallelTo(y, tol) || y.isParallelTo(z, tol) || z.isParallelTo(x, tol))
    return true;
  // Three coplanar axes, no two of them parallel: the same bound as inverse(tol).
  return std::fabs(det()) < tol.equalPoint();
}

// Checks angles only: a scaling by (2, 3, 4) passes here and fails isUniScaledOrtho.
bool QVGeMatrix3d::isScaledOrtho(const QVGeTol& tol) const {
  const QVGeVector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
  return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool QVGeMatrix3d::isUniScaledOrtho(const QVGeTol& tol) const {
  const double e = tol.equalVector();
  const double lx = column(*this, 0).length(), ly = column(*this, 1).length(), lz = column(*this, 2).length();
  // All three pairs are compared because closeness within a tolerance does not carry over from two
  // pairs to the third.
  if (std::fabs(lx - ly) > e || std::fabs(ly - lz) > e || std::fabs(lz - lx) > e)
    return false;
  return isScaledOrtho(tol);
}

bool QVGeMatrix3d::isPerspective(const QVGeTol& tol) const {
  const double e = tol.equalVector();
  return std::fabs(entry[3][0]) > e || std::fabs(entry[3][1]) > e || std::fabs(entry[3][2]) > e;
}

// Clears rounding noise in place, in the translation and bottom row as well as the linear block.
QVGeMatrix3d& QVGeMatrix3d::validateZero(const QVGeTol& tol) {
  for (auto& row : entry)
    for (double& value : row)
      if (std::fabs(value) <= tol.equalPoint())
        value = 0.0;
  return *this;
}
