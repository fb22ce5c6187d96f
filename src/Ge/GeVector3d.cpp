/*
 * Measures, normalizes, rotates, projects and compares space vectors, with angles in radians. The
 * parallel, codirectional and perpendicular tests share one helper that takes both lengths, picks
 * the error condition and makes the unit copies. Their plain forms call the condition forms and
 * drop the condition, so the two give the same answer. Normalizing a vector that is too short
 * leaves it as it is, unlike the plain form for plane vectors.
 */
#include <QV/Ge/GeVector3d.h>

#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector2d.h>

#include <cmath>
#include <type_traits>

static_assert(sizeof(QVGeVector3d) == 3 * sizeof(double) && std::is_standard_layout<QVGeVector3d>::value,
              "a vector is its three coordinates");
// asPoint() reinterprets a vector as a point and relies on this.
static_assert(sizeof(QVGePoint3d) == sizeof(QVGeVector3d), "points and vectors share one layout");

const QVGeVector3d QVGeVector3d::kXAxis(1.0, 0.0, 0.0);
const QVGeVector3d QVGeVector3d::kYAxis(0.0, 1.0, 0.0);
const QVGeVector3d QVGeVector3d::kZAxis(0.0, 0.0, 1.0);
const QVGeVector3d QVGeVector3d::kIdentity(0.0, 0.0, 0.0);

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The direction tests: both lengths decide which vector, if any, counts as
// zero; otherwise the unit copies are compared.
struct Directions {
  // When both vectors are zero the first one wins and condition is k0This, so a caller that needs
  // to know about the second must look at lb itself.
  Directions(const QVGeVector3d& a, const QVGeVector3d& b, double e) : la(a.length()), lb(b.length()) {
    if (la <= e)
      condition = QVGe::k0This;
    else if (lb <= e)
      condition = QVGe::k0Arg1;
    else {
      condition = QVGe::kOk;
      ua = a / la;
      ub = b / lb;
    }
  }
  double la;
  double lb;
  QVGe::ErrorCondition condition;
  // The unit copies are assigned only when condition is kOk.
  QVGeVector3d ua;
  QVGeVector3d ub;
};

// Compares coordinate by coordinate, a box rather than a sphere: with e = 0.1, a difference of
// (0.1, 0.1, 0.1) passes although its length is about 0.173.
bool sameWithin(const QVGeVector3d& a, const QVGeVector3d& b, double e) {
  return std::fabs(a.x - b.x) <= e && std::fabs(a.y - b.y) <= e && std::fabs(a.z - b.z) <= e;
}

// The vector made unit for the angle operations: fixed limit, no tolerance.
double unitForAngle(QVGeVector3d& v) {
  const double length = v.length();
  if (length > 1e-300) {
    v /= length;
    return length;
  }
  return 0.0;
}

}  // namespace

double QVGeVector3d::length() const {
  const double sum = lengthSqrd();
  // A sum that overflowed to infinity fails this test and goes to the slow path.
  if (sum <= 1e300)
    return std::sqrt(sum);
  return QVGeSlowVector3Length(*this);
}

bool QVGeVector3d::isZeroLength(const QVGeTol& tol) const {
  const double e = tol.equalVector();
  return lengthSqrd() <= e * e;
}

bool QVGeVector3d::isEqualTo(const QVGeVector3d& v, const QVGeTol& tol) const {
  return sameWithin(*this, v, tol.equalVector());
}

QVGeVector3d& QVGeVector3d::normalize(const QVGeTol& tol) {
  const double length = this->length();
  if (length > tol.equalVector())
    *this /= length;
  return *this;
}

QVGeVector3d& QVGeVector3d::normalize(const QVGeTol& tol, QVGe::ErrorCondition& condition) {
  const double length = this->length();
  if (length > tol.equalVector()) {
    *this /= length;
    condition = QVGe::kOk;
  } else {
    condition = QVGe::k0This;
  }
  return *this;
}

// For a vector within the tolerance the result is a plain copy, not a unit vector.
QVGeVector3d QVGeVector3d::normal(const QVGeTol& tol) const {
  QVGeVector3d copy(*this);
  return copy.normalize(tol);
}

// Returns the old length, or 0 with the vector unchanged when the length does not exceed limit.
double QVGeVector3d::normalizeGetLength(double limit) {
  const double length = this->length();
  if (limit < length) {
    *this /= length;
    return length;
  }
  return 0.0;
}

double QVGeVector3d::angleTo(const QVGeVector3d& v) const {
  QVGeVector3d a(*this), b(v);
  const double la = unitForAngle(a);
  const double lb = unitForAngle(b);
  if (la <= 1e-10 || lb <= 1e-10)
    return 0.0;
  // The length of the cross product is never negative, so the angle lies between 0 and pi.
  const double s = a.crossProduct(b).length();
  const double c = a.dotProduct(b);
  if (s == 0.0 && c == 0.0)
    return 0.0;
  return std::atan2(s, c);
}

double QVGeVector3d::angleTo(const QVGeVector3d& v, const QVGeVector3d& reference) const {
  const double angle = angleTo(v);
  // The side on which reference lies picks the turn. From X to -Y the cross product is (0, 0, -1):
  // with reference Z the dot product is -1 and pi/2 becomes 3 pi/2. A dot product near zero, as
  // for a reference in the plane of both vectors, keeps the unsigned angle.
  if (crossProduct(v).dotProduct(reference) < -1e-10)
    return kTwoPi - angle;
  return angle;
}

bool QVGeVector3d::isParallelTo(const QVGeVector3d& v, const QVGeTol& tol) const {
  QVGe::ErrorCondition condition;
  return isParallelTo(v, tol, condition);
}

bool QVGeVector3d::isParallelTo(const QVGeVector3d& v, const QVGeTol& tol, QVGe::ErrorCondition& condition) const {
  const double e = tol.equalVector();
  const Directions d(*this, v, e);
  condition = d.condition;
  // Two zero vectors are parallel, one zero vector is parallel to nothing else; condition still
  // reports k0This when both are zero.
  if (d.condition == QVGe::k0This)
    return d.lb <= e;
  if (d.condition == QVGe::k0Arg1)
    return false;
  // Opposite directions count as parallel, hence the second comparison with ub negated.
  return sameWithin(d.ua, d.ub, e) || sameWithin(d.ua, -d.ub, e);
}

bool QVGeVector3d::isCodirectionalTo(const QVGeVector3d& v, const QVGeTol& tol) const {
  QVGe::ErrorCondition condition;
  return isCodirectionalTo(v, tol, condition);
}

bool QVGeVector3d::isCodirectionalTo(const QVGeVector3d& v, const QVGeTol& tol,
                                     QVGe::ErrorCondition& condition) const {
  const double e = tol.equalVector();
  const Directions d(*this, v, e);
  condition = d.condition;
  if (d.condition == QVGe::k0This)
    return d.lb <= e;
  if (d.condition == QVGe::k0Arg1)
    return false;
  return sameWithin(d.ua, d.ub, e);
}

bool QVGeVector3d::isPerpendicularTo(const QVGeVector3d& v, const QVGeTol& tol) const {
  QVGe::ErrorCondition condition;
  return isPerpendicularTo(v, tol, condition);
}

bool QVGeVector3d::isPerpendicularTo(const QVGeVector3d& v, const QVGeTol& tol,
                                     QVGe::ErrorCondition& condition) const {
  const double e = tol.equalVector();
  const Directions d(*this, v, e);
  condition = d.condition;
  // A zero vector is perpendicular to everything, though condition names it.
  if (d.condition != QVGe::kOk)
    return true;
  return std::fabs(d.ua.dotProduct(d.ub)) <= e;
}

QVGeVector3d QVGeVector3d::perpVector() const {
  QVGeVector3d axis;
  QVGeContext::gOrthoVector(*this, axis);
  return axis;
}

// Removes the part along the normal, which must have unit length for the subtraction to be exact:
// (1, 2, 3) with normal (0, 0, 2) uses n = (0, 0, 1) and gives (1, 2, 0). A zero normal returns
// the vector unchanged.
QVGeVector3d QVGeVector3d::orthoProject(const QVGeVector3d& planeNormal) const {
  QVGeVector3d n(planeNormal);
  const double length = n.length();
  if (length > QVGeContext::gTol.equalVector())
    n /= length;
  return *this - n * dotProduct(n);
}

// Rodrigues' rotation formula about the unit axis, counterclockwise when seen from the axis tip in
// a right-handed system. An angle of practically zero, or one above 1e10 in size, leaves the
// vector as it is.
QVGeVector3d& QVGeVector3d::rotateBy(double angle, const QVGeVector3d& axis) {
  if (std::fabs(angle) < 2.220446049250313e-16 || std::fabs(angle) > 1e10)
    return *this;
  QVGeVector3d k(axis);
  const double length = k.length();
  if (length > QVGeContext::gTol.equalVector())
    k /= length;
  const double c = std::cos(angle), s = std::sin(angle);
  *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
  return *this;
}

QVGeVector3d& QVGeVector3d::transformBy(const QVGeMatrix3d& m) { return *this = m * *this; }

// The product is a separate value before it is assigned, so v may be this vector.
QVGeVector3d& QVGeVector3d::setToProduct(const QVGeMatrix3d& m, const QVGeVector3d& v) { return *this = m * v; }

QVGeVector2d QVGeVector3d::convert2d() const { return QVGeVector2d(x, y); }

// The point is a view of this vector's own storage: it is valid only while the vector lives, and
// writing through the non-const form changes the vector.
const QVGePoint3d& QVGeVector3d::asPoint() const { return reinterpret_cast<const QVGePoint3d&>(*this); }

QVGePoint3d& QVGeVector3d::asPoint() { return reinterpret_cast<QVGePoint3d&>(*this); }

// Only the upper left 3x3 part is used, so a translation has no effect on a vector.
QVGeVector3d operator*(const QVGeMatrix3d& m, const QVGeVector3d& v) {
  const auto& e = m.entry;
  return QVGeVector3d(e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
                      e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z);
}
