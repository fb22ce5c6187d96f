/*
 * Presents a planar elliptical arc to callers while its whole state sits in a separate
 * implementation object. Every constructor connects such an object first, and the ones that take
 * geometry then call set on it. Setters and getters fetch the object anew through GetPImpl and
 * pass it through held, which checks it before use. An ellipse given without angles is treated as
 * an arc from 0 to kTwoPi.
 */
#include <QV/Ge/GeEllipArc2d.h>

#include "GeEllipArc2dImpl.h"

#include <QV/Base/Hooks.h>

namespace {

// Turns the pointer from GetPImpl into a reference. The dereference relies on custom_fatal not
// returning when the pointer is null.
QVGeEllipArc2dImpl& held(QVGeEllipArc2dImpl* impl) {
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeEllipArc2d");
  return *impl;
}

const QVGeEllipArc2dImpl& held(const QVGeEllipArc2dImpl* impl) {
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeEllipArc2d");
  return *impl;
}

}  // namespace

QVGeEllipArc2d::QVGeEllipArc2d() { connectTo(new QVGeEllipArc2dImpl()); }

// Connects the given object itself and makes no copy of it here.
QVGeEllipArc2d::QVGeEllipArc2d(QVGeEllipArc2dImpl* impl) { connectTo(impl); }

QVGeEllipArc2d::QVGeEllipArc2d(const QVGeEllipArc2d& other) : QVGeCurve2d() {
  // The base is default constructed, so the arc needs an implementation of its own. Copying the
  // other's gives both arcs separate state, and a later set on one leaves the other unchanged.
  connectTo(new QVGeEllipArc2dImpl(held(other.GetPImpl())));
}

QVGeEllipArc2d::QVGeEllipArc2d(const QVGePoint2d& center, const QVGeVector2d& majorAxis,
                               const QVGeVector2d& minorAxis, double majorRadius, double minorRadius) {
  // Must come before set, which works on the connected object and ends in custom_fatal without
  // one.
  connectTo(new QVGeEllipArc2dImpl());
  set(center, majorAxis, minorAxis, majorRadius, minorRadius);
}

QVGeEllipArc2d::QVGeEllipArc2d(const QVGePoint2d& center, const QVGeVector2d& majorAxis,
                               const QVGeVector2d& minorAxis, double majorRadius, double minorRadius,
                               double startAng, double endAng) {
  connectTo(new QVGeEllipArc2dImpl());
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

QVGeEllipArc2d& QVGeEllipArc2d::set(const QVGePoint2d& center, const QVGeVector2d& majorAxis,
                                    const QVGeVector2d& minorAxis, double majorRadius, double minorRadius) {
  // Passes the full range explicitly, so a whole ellipse takes the same route through the
  // implementation as an arc with angles.
  held(GetPImpl()).set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, QVGeEllipseDetail::kTwoPi);
  return *this;
}

QVGeEllipArc2d& QVGeEllipArc2d::set(const QVGePoint2d& center, const QVGeVector2d& majorAxis,
                                    const QVGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                    double startAng, double endAng) {
  held(GetPImpl()).set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
  return *this;
}

QVGePoint2d QVGeEllipArc2d::center() const { return held(GetPImpl()).center(); }

QVGeVector2d QVGeEllipArc2d::majorAxis() const { return held(GetPImpl()).majorAxis(); }

QVGeVector2d QVGeEllipArc2d::minorAxis() const { return held(GetPImpl()).minorAxis(); }

double QVGeEllipArc2d::majorRadius() const { return held(GetPImpl()).getMjrRadius(); }

double QVGeEllipArc2d::minorRadius() const { return held(GetPImpl()).minorRadius(); }

double QVGeEllipArc2d::startAng() const { return held(GetPImpl()).startAng(); }

double QVGeEllipArc2d::endAng() const { return held(GetPImpl()).endAng(); }

bool QVGeEllipArc2d::isClockWise() const { return held(GetPImpl()).isClockWise(); }

QVGeEllipArc2dImpl* QVGeEllipArc2d::GetPImpl() {
  // Gives null when the connected object is a curve of another class, which held then reports.
  return dynamic_cast<QVGeEllipArc2dImpl*>(QVGeCurve2dImpl::getImpl(this));
}

const QVGeEllipArc2dImpl* QVGeEllipArc2d::GetPImpl() const {
  return dynamic_cast<const QVGeEllipArc2dImpl*>(QVGeCurve2dImpl::getImpl(this));
}
