/*
 * Planar affine maps as 3x3 matrices acting on column vectors: the left two columns hold the
 * images of the axes, the third the translation. Most setTo functions start from the identity and
 * fill in only the entries that differ, and the static makers wrap them around a fresh matrix.
 * Determinant and inverse take the bottom row to be 0, 0, 1 and do not read it.
 */
#include <QV/Ge/GeMatrix2d.h>

#include <QV/Base/Hooks.h>

#include <algorithm>
#include <cmath>

const QVGeMatrix2d QVGeMatrix2d::kIdentity;

QVGeMatrix2d::QVGeMatrix2d() { setToIdentity(); }

QVGeMatrix2d& QVGeMatrix2d::setToIdentity() {
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j)
      entry[i][j] = i == j ? 1.0 : 0.0;
  return *this;
}

QVGeMatrix2d& QVGeMatrix2d::setToProduct(const QVGeMatrix2d& a, const QVGeMatrix2d& b) {
  // The product is built aside because a or b may be this very matrix, as in the multiplying
  // members below.
  double r[3][3];
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j)
      r[i][j] = a.entry[i][0] * b.entry[0][j] + a.entry[i][1] * b.entry[1][j] + a.entry[i][2] * b.entry[2][j];
  std::copy(&r[0][0], &r[0][0] + 9, &entry[0][0]);
  return *this;
}

QVGeMatrix2d QVGeMatrix2d::operator*(const QVGeMatrix2d& b) const {
  QVGeMatrix2d r;
  return r.setToProduct(*this, b);
}

QVGeMatrix2d& QVGeMatrix2d::operator*=(const QVGeMatrix2d& b) { return setToProduct(*this, b); }

// this * b applies b first and then the old map; preMultBy applies the old map first.
QVGeMatrix2d& QVGeMatrix2d::postMultBy(const QVGeMatrix2d& b) { return setToProduct(*this, b); }

QVGeMatrix2d& QVGeMatrix2d::preMultBy(const QVGeMatrix2d& a) { return setToProduct(a, *this); }

QVGeMatrix2d& QVGeMatrix2d::setToTranslation(const QVGeVector2d& v) {
  setToIdentity();
  return setTranslation(v);
}

QVGeMatrix2d QVGeMatrix2d::translation(const QVGeVector2d& v) {
  QVGeMatrix2d m;
  return m.setToTranslation(v);
}

QVGeMatrix2d& QVGeMatrix2d::setTranslation(const QVGeVector2d& v) {
  // Only the third column changes, so a rotation or scale already present survives;
  // setToTranslation resets the rest beforehand.
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

QVGeVector2d QVGeMatrix2d::translation() const { return QVGeVector2d(entry[0][2], entry[1][2]); }

QVGeMatrix2d& QVGeMatrix2d::setToRotation(double angle, const QVGePoint2d& center) {
  const double c = std::cos(angle), s = std::sin(angle);
  setToIdentity();
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[1][0] = s;
  entry[1][1] = c;
  // The translation is center minus the rotated center, which keeps the center fixed. A quarter
  // turn about (1, 0) gets the translation (1, -1) and takes (2, 0) to (1, 1). The angle is in
  // radians and positive from x towards y.
  entry[0][2] = center.x - c * center.x + s * center.y;
  entry[1][2] = center.y - s * center.x - c * center.y;
  return *this;
}

QVGeMatrix2d QVGeMatrix2d::rotation(double angle, const QVGePoint2d& center) {
  QVGeMatrix2d m;
  return m.setToRotation(angle, center);
}

QVGeMatrix2d& QVGeMatrix2d::setToScaling(double scale, const QVGePoint2d& center) {
  setToIdentity();
  entry[0][0] = entry[1][1] = scale;
  // Chosen so that center maps to itself: scale 2 about (3, 1) has the translation (-3, -1), and
  // (6, 2) moved by it is (3, 1) again.
  entry[0][2] = center.x - scale * center.x;
  entry[1][2] = center.y - scale * center.y;
  return *this;
}

QVGeMatrix2d QVGeMatrix2d::scaling(double scale, const QVGePoint2d& center) {
  QVGeMatrix2d m;
  return m.setToScaling(scale, center);
}

QVGeMatrix2d& QVGeMatrix2d::setToMirroring(const QVGePoint2d& point) {
  setToIdentity();
  // Sends p to 2 * point - p, so the origin mirrored in (1, 2) lands on (2, 4). In the plane this
  // equals a half turn, and the determinant stays 1.
  entry[0][0] = entry[1][1] = -1.0;
  entry[0][2] = 2.0 * point.x;
  entry[1][2] = 2.0 * point.y;
  return *this;
}

QVGeMatrix2d QVGeMatrix2d::mirroring(const QVGePoint2d& point) {
  QVGeMatrix2d m;
  return m.setToMirroring(point);
}

QVGeMatrix2d& QVGeMatrix2d::setToMirroring(const QVGeLine2d&) { QV_NOT_IMPLEMENTED("mirroring"); }

QVGeMatrix2d QVGeMatrix2d::mirroring(const QVGeLine2d&) { QV_NOT_IMPLEMENTED("mirroring"); }

QVGeMatrix2d& QVGeMatrix2d::setCoordSystem(const QVGePoint2d& origin, const QVGeVector2d& e0,
                                           const QVGeVector2d& e1) {
  // The axes become columns as given, neither made unit nor checked for right angles. The map
  // takes (0, 0) to origin and (1, 0) to origin + e0.
  entry[0][0] = e0.x;
  entry[1][0] = e0.y;
  entry[0][1] = e1.x;
  entry[1][1] = e1.y;
  entry[0][2] = origin.x;
  entry[1][2] = origin.y;
  // All nine entries are written, so the previous contents do not matter.
  entry[2][0] = entry[2][1] = 0.0;
  entry[2][2] = 1.0;
  return *this;
}

void QVGeMatrix2d::getCoordSystem(QVGePoint2d& origin, QVGeVector2d& e0, QVGeVector2d& e1) const {
  origin.set(entry[0][2], entry[1][2]);
  e0.set(entry[0][0], entry[1][0]);
  e1.set(entry[0][1], entry[1][1]);
}

QVGeMatrix2d& QVGeMatrix2d::setToAlignCoordSys(const QVGePoint2d& fromOrigin, const QVGeVector2d& fromE0,
                                               const QVGeVector2d& fromE1, const QVGePoint2d& toOrigin,
                                               const QVGeVector2d& toE0, const QVGeVector2d& toE1) {
  QVGeMatrix2d from, to;
  from.setCoordSystem(fromOrigin, fromE0, fromE1);
  to.setCoordSystem(toOrigin, toE0, toE1);
  // Read from right to left: the inverse turns a point into coordinates of the first system, and
  // to places those coordinates in the second. The first pair of axes must therefore not be
  // parallel, or inverse() has no result.
  return setToProduct(to, from.inverse());
}

QVGeMatrix2d QVGeMatrix2d::alignCoordSys(const QVGePoint2d& fromOrigin, const QVGeVector2d& fromE0,
                                         const QVGeVector2d& fromE1, const QVGePoint2d& toOrigin,
                                         const QVGeVector2d& toE0, const QVGeVector2d& toE1) {
  QVGeMatrix2d m;
  return m.setToAlignCoordSys(fromOrigin, fromE0, fromE1, toOrigin, toE0, toE1);
}

double QVGeMatrix2d::det() const { return entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0]; }

QVGeMatrix2d QVGeMatrix2d::inverse() const {
  const double d = det();
  // Written as a negated pair of comparisons so that a NaN determinant is caught as well as one
  // near zero.
  if (!(d > 1e-100 || d < -1e-100))
    QV_NOT_IMPLEMENTED("inverse");
  const auto& m = entry;
  // Starts as the identity, which supplies the bottom row.
  QVGeMatrix2d r;
  r.entry[0][0] = m[1][1] / d;
  r.entry[0][1] = -m[0][1] / d;
  // The translation is the inverted linear part applied to the negated old one. Scale 2 with
  // translation (4, 6) gives d = 4 and the entries -8 / 4 = -2 and -12 / 4 = -3.
  r.entry[0][2] = (m[0][1] * m[1][2] - m[1][1] * m[0][2]) / d;
  r.entry[1][0] = -m[1][0] / d;
  r.entry[1][1] = m[0][0] / d;
  r.entry[1][2] = (m[1][0] * m[0][2] - m[0][0] * m[1][2]) / d;
  return r;
}

QVGeMatrix2d& QVGeMatrix2d::invert() { return *this = inverse(); }

QVGeMatrix2d QVGeMatrix2d::transpose() const {
  QVGeMatrix2d r;
  // The whole 3x3 is transposed, so a translation moves to the bottom row, where det() and
  // inverse() do not look.
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j)
      r.entry[i][j] = entry[j][i];
  return r;
}

QVGeMatrix2d& QVGeMatrix2d::transposeIt() { QV_NOT_IMPLEMENTED("transposeIt"); }

namespace {

QVGeVector2d column(const QVGeMatrix2d& m, unsigned j) { return QVGeVector2d(m.entry[0][j], m.entry[1][j]); }

}  // namespace

// The longer of the two axis images, so 3 for axes stretched by 2 and 3. It is never negative and
// does not show a mirroring.
double QVGeMatrix2d::scale() const { return std::max(column(*this, 0).length(), column(*this, 1).length()); }

bool QVGeMatrix2d::isEqualTo(const QVGeMatrix2d& other, const QVGeTol& tol) const {
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j)
      if (std::fabs(entry[i][j] - other.entry[i][j]) > tol.equalVector())
        return false;
  return true;
}

// The determinant is a ratio of areas: a uniform scale of 0.001 gives 0.000001 to compare with the
// point tolerance.
bool QVGeMatrix2d::isSingular(const QVGeTol& tol) const { return std::fabs(det()) <= tol.equalPoint(); }

bool QVGeMatrix2d::isScaledOrtho(const QVGeTol& tol) const {
  // The axes may be stretched by different amounts; only the right angle between them counts.
  return column(*this, 0).isPerpendicularTo(column(*this, 1), tol);
}

bool QVGeMatrix2d::isUniScaledOrtho(const QVGeTol& tol) const {
  const QVGeVector2d e0 = column(*this, 0), e1 = column(*this, 1);
  // Zero columns are ruled out first, as they have no direction to compare. Mirrored maps pass,
  // since handedness is not examined.
  if (e0.isZeroLength(tol) || e1.isZeroLength(tol) || !e0.isPerpendicularTo(e1, tol))
    return false;
  return std::fabs(e0.length() - e1.length()) <= tol.equalVector();
}

bool QVGeMatrix2d::isConformal(double& scale, double&, bool&, QVGeVector2d&) const {
  const QVGeVector2d e0 = column(*this, 0), e1 = column(*this, 1);
  const QVGeTol& tol = QVGeContext::gTol;
  if (e0.isZeroLength(tol) || e1.isZeroLength(tol) || !e0.isPerpendicularTo(e1, tol))
    return false;
  const double l0 = e0.length(), l1 = e1.length();
  // Set before the lengths are compared, so scale can change even when the result is false.
  scale = std::max(l0, l1);
  // The lengths must agree within a fixed 1e-10, whatever the global tolerance used above.
  return std::fabs(l0 - l1) <= 1e-10;
}
