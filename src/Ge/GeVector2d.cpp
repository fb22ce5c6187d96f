/*
 * Measures, normalizes, rotates and compares plane vectors, with angles in radians. The parallel
 * and codirectional tests compare unit copies, the perpendicular test a dot product, against the
 * equalVector tolerance. The plain parallel and codirectional forms get their unit copies from
 * normal(), which raises the not-implemented error on a vector too short to normalize; the
 * condition forms report such a vector through the ErrorCondition and return false.
 */
#include <QV/Ge/GeVector2d.h>

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeMatrix2d.h>

#include <cmath>
#include <type_traits>

static_assert(sizeof(QVGeVector2d) == 2 * sizeof(double) && std::is_standard_layout<QVGeVector2d>::value,
              "a vector is its two coordinates");

const QVGeVector2d QVGeVector2d::kXAxis(1.0, 0.0);
const QVGeVector2d QVGeVector2d::kYAxis(0.0, 1.0);
// The identity of addition, so the zero vector.
const QVGeVector2d QVGeVector2d::kIdentity(0.0, 0.0);

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Returns the length v had before the division, or 0 with v untouched when it is too short to
// divide by.
double unitForAngle(QVGeVector2d& v) {
  const double length = v.length();
  if (length > 1e-300) {
    v /= length;
    return length;
  }
  return 0.0;
}

// Zero for the direction tests: squared length within the squared tolerance.
bool isZero(const QVGeVector2d& v, double e) { return v.lengthSqrd() <= e * e; }

// The condition forms never throw: they divide by the length themselves.
QVGe::ErrorCondition zeroCondition(const QVGeVector2d& a, const QVGeVector2d& b, double e) {
  if (isZero(a, e))
    return QVGe::k0This;
  if (isZero(b, e))
    return QVGe::k0Arg1;
  return QVGe::kOk;
}

}  // namespace

double QVGeVector2d::length() const {
  const double sum = lengthSqrd();
  // A sum that overflowed to infinity, or is NaN, fails this test too and takes the slow path.
  if (sum <= 1e300)
    return std::sqrt(sum);
  return QVGeSlowVector2Length(*this);
}

bool QVGeVector2d::isZeroLength(const QVGeTol& tol) const { return isZero(*this, tol.equalVector()); }

bool QVGeVector2d::isUnitLength(const QVGeTol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }

bool QVGeVector2d::isEqualTo(const QVGeVector2d& v, const QVGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

QVGeVector2d& QVGeVector2d::normalize(const QVGeTol& tol) {
  const double length = this->length();
  // Written as a negated "greater than" so that a NaN length is refused as well.
  if (!(length > tol.equalVector()))
    QV_NOT_IMPLEMENTED("normalize");
  return *this /= length;
}

QVGeVector2d& QVGeVector2d::normalize(const QVGeTol& tol, QVGe::ErrorCondition& condition) {
  const double length = this->length();
  if (length > tol.equalVector()) {
    *this /= length;
    condition = QVGe::kOk;
  } else {
    condition = QVGe::k0This;
  }
  return *this;
}

QVGeVector2d QVGeVector2d::normal(const QVGeTol& tol) const {
  QVGeVector2d copy(*this);
  return copy.normalize(tol);
}

// Returns the old length, or 0 with the vector unchanged when the length does not exceed limit.
double QVGeVector2d::normalizeGetLength(double limit) {
  const double length = this->length();
  if (limit < length) {
    *this /= length;
    return length;
  }
  return 0.0;
}

double QVGeVector2d::angle() const {
  if (x == 0.0 && y == 0.0)
    return 0.0;
  const double a = std::atan2(y, x);
  // atan2 gives values from -pi to pi; the negative half is moved up by a full turn. For (0, -1)
  // it gives -pi/2, returned as 3 pi/2, about 4.712.
  return a < 0.0 ? a + kTwoPi : a;
}

double QVGeVector2d::angleTo(const QVGeVector2d& v) const {
  QVGeVector2d a(*this), b(v);
  const double la = unitForAngle(a);
  const double lb = unitForAngle(b);
  if (la <= 1e-10 || lb <= 1e-10)
    return 0.0;
  // Dropping the sign of the cross product makes the angle unsigned, from 0 to pi: from (1, 0)
  // both (0, 1) and (0, -1) are at pi/2.
  const double s = std::fabs(a.crossProduct(b));
  const double c = a.dotProduct(b);
  if (s == 0.0 && c == 0.0)
    return 0.0;
  return std::atan2(s, c);
}

double QVGeVector2d::angleToCCW(const QVGeVector2d&) const { QV_NOT_IMPLEMENTED("angleToCCW"); }

QVGeVector2d& QVGeVector2d::rotateBy(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Both arguments are computed from the old x and y before set runs.
  return set(x * c - y * s, x * s + y * c);
}

QVGeVector2d& QVGeVector2d::mirror(const QVGeVector2d& direction) {
  QVGeVector2d d(direction);
  d.normalize(QVGeContext::gZeroTol);
  // Twice the projection on the unit direction minus the vector reflects it across the line along
  // direction: (1, 2) across (1, 0) gives (2, 0) - (1, 2) = (1, -2).
  return *this = d * (2.0 * dotProduct(d)) - *this;
}

bool QVGeVector2d::isParallelTo(const QVGeVector2d& v, const QVGeTol& tol) const {
  const double e = tol.equalVector();
  // Two zero vectors count as parallel here, while the condition form returns false for them. With
  // just one zero vector, normal() below raises the error.
  if (isZero(*this, e) && isZero(v, e))
    return true;
  const QVGeVector2d a = normal(tol), b = v.normal(tol);
  return (a - b).length() <= e || (a + b).length() <= e;
}

bool QVGeVector2d::isParallelTo(const QVGeVector2d& v, const QVGeTol& tol, QVGe::ErrorCondition& condition) const {
  const double e = tol.equalVector();
  condition = zeroCondition(*this, v, e);
  if (condition != QVGe::kOk)
    return false;
  const QVGeVector2d a = *this / length(), b = v / v.length();
  return (a - b).length() <= e || (a + b).length() <= e;
}

bool QVGeVector2d::isCodirectionalTo(const QVGeVector2d& v, const QVGeTol& tol) const {
  const QVGeVector2d a = normal(tol), b = v.normal(tol);
  return (a - b).length() <= tol.equalVector();
}

bool QVGeVector2d::isCodirectionalTo(const QVGeVector2d& v, const QVGeTol& tol,
                                     QVGe::ErrorCondition& condition) const {
  const double e = tol.equalVector();
  condition = zeroCondition(*this, v, e);
  if (condition != QVGe::kOk)
    return false;
  const QVGeVector2d a = *this / length(), b = v / v.length();
  return (a - b).length() <= e;
}

// The dot product is taken of the vectors as they are, so the tolerance acts on a value that grows
// with both lengths, and a zero vector is perpendicular to everything finite.
bool QVGeVector2d::isPerpendicularTo(const QVGeVector2d& v, const QVGeTol& tol) const {
  return std::fabs(dotProduct(v)) <= tol.equalVector();
}

bool QVGeVector2d::isPerpendicularTo(const QVGeVector2d& v, const QVGeTol& tol,
                                     QVGe::ErrorCondition& condition) const {
  const double e = tol.equalVector();
  condition = zeroCondition(*this, v, e);
  if (condition != QVGe::kOk)
    return false;
  return std::fabs(dotProduct(v)) <= e;
}

QVGeVector2d& QVGeVector2d::transformBy(const QVGeMatrix2d& m) { return *this = m * *this; }

QVGeVector2d::operator QVGeMatrix2d() const { return QVGeMatrix2d::translation(*this); }

// Only the upper left 2x2 part is used: a translation in the matrix does not change a vector.
QVGeVector2d operator*(const QVGeMatrix2d& m, const QVGeVector2d& v) {
  return QVGeVector2d(m.entry[0][0] * v.x + m.entry[0][1] * v.y, m.entry[1][0] * v.x + m.entry[1][1] * v.y);
}
