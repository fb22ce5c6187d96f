/*
 * Public face of the 2D circular arc: it holds no geometry itself and forwards to a
 * QVGeCircArc2dImpl attached in each constructor. Every call reaches that object through arcImpl,
 * which checks its actual type first. The setters return the arc itself so that calls can be
 * chained, and the queries read the implementation afresh, so no value is cached here that could
 * go stale.
 */
#include <QV/Ge/GeCircArc2d.h>

#include "GeCircArc2dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

// Finds the implementation behind an arc and checks that it is a circular one. The dereference
// after the check relies on custom_fatal not returning.
QVGeCircArc2dImpl& arcImpl(QVGeCircArc2d* arc) {
  auto* impl = dynamic_cast<QVGeCircArc2dImpl*>(QVGeCurve2dImpl::getImpl(arc));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeCircArc2d");
  return *impl;
}

// Casts const away just to reuse the lookup above; the result is const again, so const methods
// still cannot change the arc.
const QVGeCircArc2dImpl& arcImpl(const QVGeCircArc2d* arc) { return arcImpl(const_cast<QVGeCircArc2d*>(arc)); }

}  // namespace

QVGeCircArc2d::QVGeCircArc2d() { connectTo(new QVGeCircArc2dImpl()); }

// Clones the implementation, so a later change to one arc does not reach the other. The base is
// default-constructed, and connectTo then attaches the clone.
QVGeCircArc2d::QVGeCircArc2d(const QVGeCircArc2d& other) : QVGeCurve2d() {
  connectTo(new QVGeCircArc2dImpl(arcImpl(&other)));
}

QVGeCircArc2d::QVGeCircArc2d(const QVGePoint2d& center, double radius) {
  // The implementation must be attached before set is called, because set looks it up through
  // arcImpl. The constructors below keep the same order.
  connectTo(new QVGeCircArc2dImpl());
  set(center, radius);
}

QVGeCircArc2d::QVGeCircArc2d(const QVGePoint2d& center, double radius, double startAng, double endAng,
                             const QVGeVector2d& refVec, bool isClockWise) {
  connectTo(new QVGeCircArc2dImpl());
  set(center, radius, startAng, endAng, refVec, isClockWise);
}

QVGeCircArc2d::QVGeCircArc2d(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3) {
  connectTo(new QVGeCircArc2dImpl());
  set(p1, p2, p3);
}

// If the two points coincide or the bulge is negligible, set changes nothing and the arc keeps the
// state of a default implementation.
QVGeCircArc2d::QVGeCircArc2d(const QVGePoint2d& start, const QVGePoint2d& end, double value, bool valueIsHeight) {
  connectTo(new QVGeCircArc2dImpl());
  set(start, end, value, valueIsHeight);
}

QVGeCircArc2d& QVGeCircArc2d::set(const QVGePoint2d& center, double radius) {
  arcImpl(this).set(center, radius);
  return *this;
}

QVGeCircArc2d& QVGeCircArc2d::set(const QVGePoint2d& center, double radius, double startAng, double endAng,
                                  const QVGeVector2d& refVec, bool isClockWise) {
  arcImpl(this).set(center, radius, startAng, endAng, refVec, isClockWise);
  return *this;
}

// Reports no condition: for collinear points the implementation falls back to a half circle, or to
// a default arc when the three points coincide.
QVGeCircArc2d& QVGeCircArc2d::set(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3) {
  arcImpl(this).set(p1, p2, p3);
  return *this;
}

// Collinear points are reported through condition and the arc stays as it was, unlike the form
// above.
QVGeCircArc2d& QVGeCircArc2d::set(const QVGePoint2d& p1, const QVGePoint2d& p2, const QVGePoint2d& p3,
                                  QVGe::ErrorCondition& condition) {
  arcImpl(this).set(p1, p2, p3, condition);
  return *this;
}

QVGeCircArc2d& QVGeCircArc2d::set(const QVGePoint2d& start, const QVGePoint2d& end, double value,
                                  bool valueIsHeight) {
  arcImpl(this).set(start, end, value, valueIsHeight);
  return *this;
}

QVGeCircArc2d& QVGeCircArc2d::set(const QVGeCurve2d& curve1, const QVGeCurve2d& curve2, const QVGeCurve2d& curve3,
                                  double& param1, double& param2, double& param3, bool& success) {
  arcImpl(this).set(curve1, curve2, curve3, param1, param2, param3, success);
  return *this;
}

QVGePoint2d QVGeCircArc2d::center() const { return arcImpl(this).center(); }

double QVGeCircArc2d::radius() const { return arcImpl(this).radius(); }

// The implementation's major axis, the direction from the centre at parameter zero; a negative
// radius given to set or setRadius will have reversed it.
QVGeVector2d QVGeCircArc2d::refVec() const { return arcImpl(this).majorAxis(); }

double QVGeCircArc2d::startAng() const { return arcImpl(this).startAng(); }

double QVGeCircArc2d::endAng() const { return arcImpl(this).endAng(); }

bool QVGeCircArc2d::isClockWise() const { return arcImpl(this).isClockWise(); }

// Evaluated from the parameter range, so the point follows any change of centre, radius, angles or
// reference vector.
QVGePoint2d QVGeCircArc2d::startPoint() const {
  const QVGeCircArc2dImpl& impl = arcImpl(this);
  return impl.evalPoint(impl.startParam());
}

QVGePoint2d QVGeCircArc2d::endPoint() const {
  const QVGeCircArc2dImpl& impl = arcImpl(this);
  return impl.evalPoint(impl.endParam());
}

double QVGeCircArc2d::startAngFromXAxis() const { return arcImpl(this).startAngFromXAxis(); }

double QVGeCircArc2d::endAngFromXAxis() const { return arcImpl(this).endAngFromXAxis(); }

QVGeCircArc2d& QVGeCircArc2d::setCenter(const QVGePoint2d& center) {
  arcImpl(this).setCenter(center);
  return *this;
}

// A negative value is stored as its magnitude with the axes reversed, so radius() does not return
// the sign.
QVGeCircArc2d& QVGeCircArc2d::setRadius(double radius) {
  arcImpl(this).setRadius(radius);
  return *this;
}

QVGeCircArc2d& QVGeCircArc2d::setAngles(double startAng, double endAng) {
  arcImpl(this).setAngles(startAng, endAng);
  return *this;
}

QVGeCircArc2d& QVGeCircArc2d::setRefVec(const QVGeVector2d& refVec) {
  arcImpl(this).setRefVec(refVec);
  return *this;
}

// The return value is true when count is above zero. p1 and p2 are written only as far as count
// reaches, so read count first.
bool QVGeCircArc2d::intersectWith(const QVGeLinearEnt2d& line, int& count, QVGePoint2d& p1, QVGePoint2d& p2,
                                  const QVGeTol& tol) const {
  return arcImpl(this).intersectWith(line, count, p1, p2, tol);
}

bool QVGeCircArc2d::intersectWith(const QVGeCircArc2d& other, int& count, QVGePoint2d& p1, QVGePoint2d& p2,
                                  const QVGeTol& tol) const {
  return arcImpl(this).intersectWith(other, count, p1, p2, tol);
}
