#include <QV/Ge/GeSimpleSegment.h>

#include <QV/Base/Hooks.h>
#include <QV/Ge/GePoint2d.h>

#include <cmath>
#include <limits>
#include <utility>

QVGeSimpleSegment::QVGeSimpleSegment() : x1(0.0), y1(0.0), x2(0.0), y2(0.0), slope(0.0) {}

QVGeSimpleSegment::QVGeSimpleSegment(double xx1, double yy1, double xx2, double yy2) {
  set(xx1, yy1, xx2, yy2);
}

void QVGeSimpleSegment::set(double xx1, double yy1, double xx2, double yy2) {
  custom_assert(xx1 <= xx2, __FILE__, __LINE__, "set", "_x1 <= _x2");
  x1 = xx1;
  y1 = yy1;
  x2 = xx2;
  y2 = yy2;
  slope = x1 == x2 ? std::numeric_limits<double>::infinity() : (y2 - y1) / (x2 - x1);
}

void QVGeSimpleSegment::setCorrect(double xx1, double yy1, double xx2, double yy2) {
  if (xx1 > xx2) {
    std::swap(xx1, xx2);
    std::swap(yy1, yy2);
  }
  set(xx1, yy1, xx2, yy2);
}

double QVGeSimpleSegment::getOrdinate(double x) const {
  if (x > x2)
    return y2;
  if (x < x1)
    return y1;
  return y1 + (x - x1) * slope;
}

bool QVGeSimpleSegment::isColinear(const QVGeSimpleSegment& other, const QVGeTol& tol) const {
  if (std::fabs(slope - other.slope) > tol.equalVector())
    return false;
  const double intercept = y1 - slope * x1;
  const double otherIntercept = other.y1 - other.slope * other.x1;
  return std::fabs(intercept - otherIntercept) <= tol.equalVector();
}

bool QVGeSimpleSegment::between(double a, double b, double c, const QVGeTol& tol) const {
  const double t = tol.equalPoint();
  if ((a < b - t && b < c - t) || (c < b - t && b < a - t))
    return true;
  return std::fabs(a - c) <= t && std::fabs(a - b) <= t;
}

bool QVGeSimpleSegment::intersects(const QVGeSimpleSegment& other, QVGePoint2d& point, const QVGeTol& tol) const {
  const double d1x = x2 - x1, d1y = y2 - y1;
  const double d2x = other.x2 - other.x1, d2y = other.y2 - other.y1;
  const double g = d2x * d1y - d2y * d1x;
  if (g == 0.0)
    return false;
  const double sine2 = g * g / (d2x * d2x + d2y * d2y) / (d1x * d1x + d1y * d1y);
  if (sine2 <= tol.equalVector() * tol.equalVector())
    return false;
  const double u = (d2x * (other.y1 - y1) - d2y * (other.x1 - x1)) / g;
  point.set(x1 + u * d1x, y1 + u * d1y);
  return between(x1, point.x, x2, tol) && between(y1, point.y, y2, tol) &&
         between(other.x1, point.x, other.x2, tol) && between(other.y1, point.y, other.y2, tol);
}
