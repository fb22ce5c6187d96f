/*
 * Public face of the planar NURBS curve: each constructor makes a QVGeNurbCurve2dImpl and attaches
 * it with connectTo, and the other methods forward to it through nurbs(). The curve data lives in
 * the impl, not here.
 */
#include <QV/Ge/GeNurbCurve2d.h>

#include "GeNurbCurve2dImpl.h"

#include <QV/Base/Hooks.h>

QVGeNurbCurve2d::QVGeNurbCurve2d() { connectTo(new QVGeNurbCurve2dImpl()); }

// The base is default-constructed and a new impl is copied from the other's, so the two curves can
// be edited apart.
QVGeNurbCurve2d::QVGeNurbCurve2d(const QVGeNurbCurve2d& other) : QVGeSplineEnt2d() {
  connectTo(new QVGeNurbCurve2dImpl(other.nurbs()));
}

QVGeNurbCurve2d::QVGeNurbCurve2d(int degree, const QVGeKnotVector& knots, const QVGePoint2dArray& controlPoints,
                                 bool isPeriodic) {
  connectTo(new QVGeNurbCurve2dImpl(degree, knots, controlPoints, isPeriodic));
}

QVGeNurbCurve2d::QVGeNurbCurve2d(int degree, const QVGePolyline2d& polyline, bool isPeriodic) {
  connectTo(new QVGeNurbCurve2dImpl(degree, polyline, isPeriodic));
}

// Copies into the impl already attached instead of replacing it.
QVGeNurbCurve2d& QVGeNurbCurve2d::operator=(const QVGeNurbCurve2d& other) {
  if (this != &other)
    nurbs() = other.nurbs();
  return *this;
}

// getImpl casts dynamically and yields null when the attached impl is of another kind; that case
// goes to custom_fatal.
QVGeNurbCurve2dImpl& QVGeNurbCurve2d::nurbs() {
  QVGeNurbCurve2dImpl* impl = QVGeNurbCurve2dImpl::getImpl(this);
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeNurbCurve2d");
  return *impl;
}

// Casting const away lets both overloads share one check; the result is const again.
const QVGeNurbCurve2dImpl& QVGeNurbCurve2d::nurbs() const { return const_cast<QVGeNurbCurve2d*>(this)->nurbs(); }

// The returned bool tells whether the definition was accepted, which the constructors do not
// report.
bool QVGeNurbCurve2d::setData(int degree, const QVGeKnotVector& knots, const QVGePoint2dArray& controlPoints,
                              const QVGeDoubleArray& weights, bool isPeriodic, const QVGePoint2dArray& fitPoints,
                              const QVGeVector2d& startTangent, const QVGeVector2d& endTangent) {
  return nurbs().setData(degree, knots, controlPoints, weights, isPeriodic, fitPoints, startTangent, endTangent);
}

double QVGeNurbCurve2d::weightAt(int index) const { return nurbs().weightAt(index); }

int QVGeNurbCurve2d::numWeights() const { return nurbs().numWeights(); }

int QVGeNurbCurve2d::numFitPoints() const { return nurbs().numFitPoints(); }

bool QVGeNurbCurve2d::getFitPointAt(int index, QVGePoint2d& point) const {
  return nurbs().getFitPointAt(index, point);
}

bool QVGeNurbCurve2d::getFitTangents(QVGeVector2d& startTangent, QVGeVector2d& endTangent) const {
  return nurbs().getFitTangents(startTangent, endTangent);
}

void QVGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic, QVGeKnotVector& knots,
                                        QVGePoint2dArray& controlPoints, QVGeDoubleArray& weights) const {
  nurbs().getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
}
