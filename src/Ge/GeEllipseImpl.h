// EllipImpl: the geometry shared by circular and elliptical arcs in 2D and 3D:
// centre, two unit axes, two radii and a parameter range. The point at angle
// t is centre + a cos(t + offset) * major axis + b sin(t + offset) * minor
// axis. A circle keeps its one radius in the minor radius; the major radius is
// reached only through getMjrRadius/setMjrRadius, which each arc class answers.
#pragma once

#include "GeCurve2dImpl.h"
#include "GeCurve3dImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeInterval.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

class QVGeCircArc3d;
class QVGeLinearEnt3d;

namespace QVGeEllipseDetail {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// The relative bound under which a point test must not demand more than the
// radius can resolve.
constexpr double kRadiusResolution = 8.881784197001252e-16;  // 2^-50
constexpr int kMaxSamplingSteps = 1500;

// The range rule of every arc: an end below the start is raised by whole
// turns to at most one turn above it, onto it for a whole number of turns.
inline void raiseEndAngle(double startAng, double& endAng) {
  if (startAng > endAng) {
    double whole = 0.0;
    const double fraction = std::modf((startAng - endAng) / kTwoPi, &whole);
    endAng += (fraction == 0.0 ? whole : whole + 1.0) * kTwoPi;
  }
}

// x brought into [0, 2pi] by whole turns, without stepping: angles from
// drawing data may be far from the first turn.
inline double intoFirstTurn(double x) {
  if (x >= 0.0 && x <= kTwoPi)
    return x;
  const double reduced = x - std::floor(x / kTwoPi) * kTwoPi;
  return reduced < 0.0 ? 0.0 : (reduced > kTwoPi ? kTwoPi : reduced);
}

// The curve base of an arc of the dimension, with the first operations the
// arc adds declared on it. The spatial curve base has point tests of its own,
// which stay in view beside the arc's, and two more operations the arc
// answers (Arc is the arc's own implementation class); the planar base has
// neither.
template <class CurveImpl, int Dim, class Point, class Arc>
class ArcCurveBase : public CurveImpl {
 public:
  using CurveImpl::paramOf;
  virtual double paramOf(const Point& point, const QVGeTol& tol) const = 0;
  virtual bool isOn(const Point& point, const QVGeTol& tol) const = 0;
  virtual bool isOn(const Point& point, double& param, const QVGeTol& tol) const = 0;
};

template <class CurveImpl, class Point, class Arc>
class ArcCurveBase<CurveImpl, 3, Point, Arc> : public CurveImpl {
 public:
  using CurveImpl::paramOf;
  virtual double paramOf(const Point& point, const QVGeTol& tol) const = 0;
  using CurveImpl::isOn;
  virtual bool isOn(const Point& point, const QVGeTol& tol) const = 0;
  virtual bool isOn(const Point& point, double& param, const QVGeTol& tol) const = 0;

  using CurveImpl::getInterval;
  void getInterval(QVGeInterval& range, Point& start, Point& end) const override {
    const Arc& arc = static_cast<const Arc&>(*this);
    arc.getInterval(range);
    if (range.isBoundedBelow())
      start = arc.evalPoint(arc.startParam());
    if (range.isBoundedAbove())
      end = arc.evalPoint(arc.endParam());
  }

  // The plane through an origin and two axes is unfinished, so this fails
  // for every arc.
  bool isPlanar(QVGePlane& plane, const QVGeTol&) const override {
    const Arc& arc = static_cast<const Arc&>(*this);
    plane.set(arc.center(), arc.majorAxis(), arc.minorAxis());
    return true;
  }
};

}  // namespace QVGeEllipseDetail

template <class CurveImpl, int Dim, class Point, class Vector, class PointArray, class EntityImpl, class PublicClass,
          class Matrix, class Extents, class Curve, class OtherDimImpl, class OwnImpl, class OtherCurveImpl,
          class CircArc, class EllipArc, class CircArcImpl, class EllipArcImpl, class PointOnCurve, class LinearEnt,
          class BoundBlock>
class EllipImpl : public QVGeEllipseDetail::ArcCurveBase<CurveImpl, Dim, Point, OwnImpl> {
  static_assert(Dim == 2 || Dim == 3, "arcs are planar or spatial");
  static_assert(std::is_base_of<EntityImpl, CurveImpl>::value, "the curve base derives from the entity root");

 public:
  // What inverseTangent answers for a direction the tangent never takes.
  static constexpr int kNoTangentDirection = 153;

  // The full unit circle, counter-clockwise, in the XY plane.
  EllipImpl()
      : m_center(),
        m_majorAxis(unitAxis(0)),
        m_minorAxis(unitAxis(1)),
        m_minorRadius(1.0),
        m_startParam(0.0),
        m_endParam(QVGeEllipseDetail::kTwoPi),
        m_angleOffset(0.0) {}
  EllipImpl(const EllipImpl&) = default;
  EllipImpl& operator=(const EllipImpl&) = default;

  const Point& center() const { return m_center; }
  void setCenter(const Point& center) { m_center = center; }
  const Vector& majorAxis() const { return m_majorAxis; }
  const Vector& minorAxis() const { return m_minorAxis; }
  double minorRadius() const { return m_minorRadius; }
  double startParam() const { return m_startParam; }
  double endParam() const { return m_endParam; }
  double angleOffset() const { return m_angleOffset; }
  double startAng() const { return m_angleOffset + m_startParam; }
  double endAng() const { return m_angleOffset + m_endParam; }

  // --- the template's virtual operations
  // The angle parameter of the point, moved by whole turns next to the range.
  double paramOf(const Point& point, const QVGeTol& tol) const override {
    if (isCenterPoint(point, tol))
      return 0.0;
    const Vector d = point - m_center;
    const double u = d.dotProduct(m_minorAxis) / m_minorRadius;
    const double v = d.dotProduct(m_majorAxis) / getMjrRadius();
    const double theta = (u == 0.0 && v == 0.0) ? 0.0 : std::atan2(u, v);
    double h = theta - m_angleOffset;
    const double s = m_startParam;
    const double e = m_endParam;
    using QVGeEllipseDetail::kTwoPi;
    if (s > h) {
      h = s - std::fmod(s - h, kTwoPi);
      if (s > h)
        h += kTwoPi;
    }
    if (h > e) {
      h = e + std::fmod(h - e, kTwoPi);
      if (h > e)
        h -= kTwoPi;
    }
    if (h < s && s - h > std::fabs(e - h - kTwoPi))
      h += kTwoPi;
    return h;
  }

  bool isOn(const Point& point, const QVGeTol& tol) const override {
    double param = 0.0;
    return isOn(point, param, tol);
  }

  bool isOn(const Point& point, double& param, const QVGeTol& tol) const override {
    QVGeInterval range;
    getInterval(range);
    param = paramOf(point, tol);
    const double t = range.tolerance();
    if (param >= range.lowerBound() - t && param <= range.upperBound() + t) {
      QVGeTol fine = tol;
      const double resolution = m_minorRadius * QVGeEllipseDetail::kRadiusResolution;
      if (fine.equalPoint() < resolution)
        fine.setEqualPoint(resolution);
      return this->evalPoint(param).isEqualTo(point, fine);
    }
    // Beyond the range only the end points themselves count.
    if (distance(point, this->evalPoint(m_startParam)) < tol.equalPoint())
      return true;
    return distance(point, this->evalPoint(m_endParam)) < tol.equalPoint();
  }

  // Both made unit; radii, range and offset stay.
  virtual void setAxes(const Vector& majorAxis, const Vector& minorAxis) {
    m_majorAxis = majorAxis;
    m_minorAxis = minorAxis;
    m_majorAxis.normalizeGetLength(1e-12);
    m_minorAxis.normalizeGetLength(1e-12);
  }

  virtual double getMjrRadius() const = 0;
  virtual void setMjrRadius(double radius) = 0;

  // --- curve-base operations
  using CurveImpl::appendSamplePoints;
  using CurveImpl::paramOf;

  void transformBy(const Matrix& m) override { transformBy(m, false); }

  // In 3D with the end points too.
  using QVGeEllipseDetail::ArcCurveBase<CurveImpl, Dim, Point, OwnImpl>::getInterval;
  void getInterval(QVGeInterval& range) const override {
    range.setLower(m_startParam);
    range.setUpper(m_endParam);
  }

  bool isClosed(const QVGeTol& tol) const override {
    return m_endParam - m_startParam >= QVGeEllipseDetail::kTwoPi - tol.equalPoint();
  }

  bool isPeriodic(double& period) const override {
    period = QVGeEllipseDetail::kTwoPi;
    return this->isClosed(QVGeContext::gTol);
  }

  bool hasStartPoint(Point& point) const override {
    point = this->evalPoint(m_startParam);
    return true;
  }

  bool hasEndPoint(Point& point) const override {
    point = this->evalPoint(m_endParam);
    return true;
  }

  // Steps of equal angle whose chord leaves the arc of the larger radius by
  // at most approxEps (0 gives pi/16), at most 1500 steps.
  void appendSamplePoints(double from, double to, double approxEps, PointArray& points,
                          QVGeDoubleArray* params) const override {
    using namespace QVGeEllipseDetail;
    const double radius = std::max(getMjrRadius(), m_minorRadius);
    const double span = to - from;
    int n = 32;
    double step = span / 32.0;
    if (!(radius >= -1e-10 && radius <= 1e-10)) {
      double e = approxEps;
      if (e < 0.0 || e > 2.0 * radius)
        e = radius / 2.0;
      const double m = e / radius;
      double alpha = 0.0;
      if (m <= 0.0) {
        alpha = kPi / 16.0;
      } else if (m < 5e-6) {
        alpha = kTwoPi / 1000.0;
      } else if (1.0 - m <= -1.0) {
        alpha = kPi / 2.0;
      } else {
        alpha = 2.0 * std::acos(1.0 - m);
        if (alpha > kPi / 4.0)
          alpha = kPi / 4.0;
      }
      if (alpha > 1e-10) {
        const double q = std::fabs(span) / alpha + 1.0;
        // A range that is not a number or not finite still gets a bounded count.
        if (std::isnan(q))
          n = 1;
        else if (q >= kMaxSamplingSteps + 1)
          n = kMaxSamplingSteps;
        else
          n = static_cast<int>(q);
        step = span / n;
      }
    }
    appendArcPoints(from, step, n, points, params);
  }

  void evaluate(double param, int derivCount, Vector* out) const override {
    if (!out)
      return;
    const double theta = param + m_angleOffset;
    const double a = getMjrRadius();
    const double b = m_minorRadius;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (int k = 0; k <= derivCount; ++k) {
      if (k >= 4) {
        out[k] = out[k - 4];
        continue;
      }
      switch (k) {
        case 0:
          out[k] = m_majorAxis * (a * c) + m_minorAxis * (b * s);
          break;
        case 1:
          out[k] = m_majorAxis * (-a * s) + m_minorAxis * (b * c);
          break;
        case 2:
          out[k] = m_majorAxis * (-a * c) - m_minorAxis * (b * s);
          break;
        default:
          out[k] = m_majorAxis * (a * s) - m_minorAxis * (b * c);
          break;
      }
    }
    out[0] += m_center.asVector();
  }

  // The area between the arc and its chord; false for a sweep beyond a turn.
  bool area(const Curve& curve, double from, double to, double& value, const QVGeTol&) const override {
    QV_ASSERT(CurveImpl::getImpl(&curve) == this);
    const double sweep = to - from;
    if (!(sweep >= -QVGeEllipseDetail::kTwoPi && sweep <= QVGeEllipseDetail::kTwoPi))
      return false;
    value = getMjrRadius() * ((sweep - std::sin(sweep)) / 2.0) * m_minorRadius;
    return true;
  }

  // --- non-virtual members
  // With keepSigns false a negative radius turns its axis round and becomes
  // positive; with keepSigns true it stays and mirrors the curve.
  void set(const Point& center, const Vector& majorAxis, const Vector& minorAxis, double majorRadius,
           double minorRadius, double startAng, double endAng, bool keepSigns) {
    m_center = center;
    m_majorAxis = majorAxis;
    m_minorAxis = minorAxis;
    if (!keepSigns) {
      if (majorRadius < 0.0) {
        m_majorAxis = -m_majorAxis;
        majorRadius = -majorRadius;
      }
      if (minorRadius < 0.0) {
        m_minorAxis = -m_minorAxis;
        minorRadius = -minorRadius;
      }
    }
    m_majorAxis.normalizeGetLength(1e-12);
    m_minorAxis.normalizeGetLength(1e-12);
    m_minorRadius = minorRadius;
    setMjrRadius(majorRadius);
    m_angleOffset = 0.0;
    QVGeEllipseDetail::raiseEndAngle(startAng, endAng);
    m_startParam = startAng;
    m_endParam = endAng;
  }

  // The images of the two scaled semi-axes are conjugate semi-diameters of
  // the image, so every parameter maps to the image of its old point; they
  // stay unorthogonalised under a non-similarity.
  void transformBy(const Matrix& m, bool keepSigns) {
    m_center.transformBy(m);
    const double a = getMjrRadius();
    m_majorAxis *= a == 0.0 ? 1.0 : std::fabs(a);
    m_majorAxis.transformBy(m);
    m_minorAxis *= m_minorRadius == 0.0 ? 1.0 : std::fabs(m_minorRadius);
    m_minorAxis.transformBy(m);
    if (getMjrRadius() != 0.0) {
      const double length = m_majorAxis.normalizeGetLength(1e-300);
      setMjrRadius(keepSigns && !(getMjrRadius() > 0.0) ? -length : length);
    }
    if (m_minorRadius != 0.0) {
      const double length = m_minorAxis.normalizeGetLength(1e-300);
      m_minorRadius = m_minorRadius > 0.0 ? length : (keepSigns ? -length : length);
    }
  }

  void setAngles(double startAng, double endAng) {
    QVGeEllipseDetail::raiseEndAngle(startAng, endAng);
    m_startParam = startAng - m_angleOffset;
    m_endParam = endAng - m_angleOffset;
  }

  void convertTo3d(OtherCurveImpl&) const { QV_NOT_IMPLEMENTED("convertTo3d"); }

  // The intersections of 3D circular arcs are unfinished.
  static bool intersectWith(const QVGeCircArc3d&, const QVGeLinearEnt3d&, int&, QVGePoint3d&, QVGePoint3d&,
                            const QVGeTol&) {
    QV_NOT_IMPLEMENTED("intersectWith");
  }
  static bool intersectWith(const QVGeCircArc3d&, const QVGeCircArc3d&, int&, QVGePoint3d&, QVGePoint3d&,
                            const QVGeTol&) {
    QV_NOT_IMPLEMENTED("intersectWith");
  }

  // v turned a right angle about the normal: v x normal, or normal x v with negate.
  static QVGeVector3d getRotated90Vec(const QVGeVector3d& v, const QVGeVector3d& normal, bool negate) {
    const QVGeVector3d turned = v.crossProduct(normal);
    return negate ? -turned : turned;
  }

  // Replaces conjugate semi-diameters (the axes after a non-uniform transform)
  // by the principal semi-axes, the major one first, without moving a point of
  // the curve: the start point, sweep and sense stay. kNoPlaneFound, with
  // nothing changed, when the axes span no plane.
  void orthogonalizeAxes(const QVGeTol& tol, QVGe::ErrorCondition& condition) {
    const double a = getMjrRadius();
    const double b = m_minorRadius;
    const double eps = tol.equalPoint();
    const QVGeVector3d U = m_majorAxis * a;
    const QVGeVector3d V = m_minorAxis * b;
    QVGeVector3d N = U.crossProduct(V);
    const QVGePoint3d start = this->evalPoint(m_startParam);
    const double uu = U.lengthSqrd();
    const double vv = V.lengthSqrd();
    const double n = N.normalizeGetLength(0.0);
    if (!(n > uu * eps * eps * vv && uu > eps * eps && vv > eps * eps)) {
      condition = QVGe::kNoPlaneFound;
      return;
    }
    const double d = U.dotProduct(V);
    const bool skewed = std::fabs(d) > a * eps * b;
    if (!skewed && a >= b - 1e-10) {
      condition = QVGe::kOk;
      return;
    }
    QVGeVector3d U2 = U;
    QVGeVector3d V2 = V;
    if (skewed) {
      if (std::fabs(a - b) > eps) {
        // The rotation by the angle whose double has the tangent T.
        const double T = 2.0 * d / (uu - vv);
        const double F = 0.5 / std::sqrt(T * T + 1.0);
        const double c = std::sqrt(0.5 + F);
        double s = std::sqrt(0.5 - F);
        if (T < 0.0)
          s = -s;
        U2 = U * c + V * s;
        V2 = V * c - U * s;
      } else {
        U2 = (U + V) / std::sqrt(2.0);
        V2 = (V - U) / std::sqrt(2.0);
      }
      QV_ASSERT(std::fabs(U2.dotProduct(V2)) <= a * eps * b);
    }
    if (V2.lengthSqrd() > U2.lengthSqrd())
      std::swap(U2, V2);
    const QVGeVector3d N2 = U2.crossProduct(V2);
    const double uu2 = U2.lengthSqrd();
    const double vv2 = V2.lengthSqrd();
    if (!(N2.lengthSqrd() > uu2 * eps * eps * vv2 && uu2 > eps * eps && vv2 > eps * eps)) {
      condition = QVGe::kNoPlaneFound;
      return;
    }
    const double major = U2.normalizeGetLength(eps);
    const double minor = V2.normalizeGetLength(eps);
    QV_ASSERT(major >= minor - eps);
    setMjrRadius(major);
    m_minorRadius = minor;
    m_majorAxis = U2;
    m_minorAxis = getRotated90Vec(m_majorAxis, N, true);
    // Keep the start point: shift the offset onto it, within the first turn.
    const double p = paramOf(start, tol);
    double offset = p - m_startParam + m_angleOffset;
    const double at = m_startParam + offset;
    if (!(at >= 0.0 && at < QVGeEllipseDetail::kTwoPi))
      offset -= std::floor(at / QVGeEllipseDetail::kTwoPi) * QVGeEllipseDetail::kTwoPi;
    m_angleOffset = offset;
    condition = QVGe::kOk;
  }

  // Appends the parameters (up to two, within the range) where the tangent is
  // parallel to direction: the one pointing along it first. Returns 0, or
  // kNoTangentDirection with nothing appended when the direction is normal to
  // the arc's plane.
  int inverseTangent(const QVGeVector3d& direction, QVGeDoubleArray& params) const {
    using namespace QVGeEllipseDetail;
    QV_ASSERT(m_endParam - m_startParam >= 0.0);
    const double a = getMjrRadius();
    const double b = m_minorRadius;
    const double s = intoFirstTurn(m_startParam);
    // In this frame the tangent at angle t has the direction (cos t, sin t, 0).
    QVGeMatrix3d frame;
    frame.setCoordSystem(QVGePoint3d::kOrigin, m_minorAxis * b, m_majorAxis * (-a),
                         -m_majorAxis.crossProduct(m_minorAxis));
    frame.invert();
    QVGeVector3d v = frame * direction;
    v *= std::max(b, a);
    v.z = 0.0;
    if (v.isZeroLength(QVGeContext::gTol))
      return kNoTangentDirection;
    const double sweep = m_endParam - m_startParam;
    const double e = QVGeVector3d::kXAxis.angleTo(v, QVGeVector3d::kZAxis) - m_angleOffset;
    const double d = intoFirstTurn(e - s - std::floor(e / kTwoPi) * kTwoPi);
    if (d >= 0.0 && d <= sweep)
      params.push_back(e);
    double e2 = e + kPi;
    e2 -= std::floor(e2 / kTwoPi) * kTwoPi;
    const double d2 = intoFirstTurn(e2 - s);
    if (d2 >= 0.0 && d2 <= sweep)
      params.push_back(e2);
    return 0;
  }

 protected:
  // Appends n + 1 points from `from` in steps of `step`, advancing cosine and
  // sine by one rotation per point instead of trigonometric calls.
  void appendArcPoints(double from, double step, int n, PointArray& points, QVGeDoubleArray* params) const {
    const unsigned first = points.size();
    const unsigned count = static_cast<unsigned>(n) + 1;
    points.resize(first + count);
    unsigned firstParam = 0;
    if (params) {
      firstParam = params->size();
      params->resize(firstParam + count);
    }
    const double theta = m_angleOffset + from;
    double c = std::cos(theta);
    double s = std::sin(theta);
    const double cs = std::cos(step);
    const double ss = std::sin(step);
    double param = from;
    for (unsigned i = 0; i < count; ++i) {
      points[first + i] = m_center + m_majorAxis * (getMjrRadius() * c) + m_minorAxis * (m_minorRadius * s);
      if (params)
        (*params)[firstParam + i] = param;
      const double nc = c * cs - s * ss;
      s = s * cs + c * ss;
      c = nc;
      param += step;
    }
  }

  Point m_center;
  Vector m_majorAxis;
  Vector m_minorAxis;
  double m_minorRadius;
  double m_startParam;
  double m_endParam;
  double m_angleOffset;

 private:
  static Vector unitAxis(int i) {
    Vector v;
    v[static_cast<unsigned>(i)] = 1.0;
    return v;
  }

  static double distance(const Point& a, const Point& b) { return (a - b).length(); }

  // 2D: the centre itself; 3D: any point on the arc's axis.
  bool isCenterPoint(const Point& point, const QVGeTol& tol) const {
    if constexpr (Dim == 2) {
      return point.isEqualTo(m_center, tol);
    } else {
      const QVGeVector3d N = m_majorAxis.crossProduct(m_minorAxis);
      const QVGePoint3d foot = m_center + N * (point - m_center).dotProduct(N);
      return foot.asVector().isEqualTo(point.asVector(), tol);
    }
  }
};
