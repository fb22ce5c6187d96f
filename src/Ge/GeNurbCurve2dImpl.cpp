/*
 * Implements the planar curve by forwarding to the impl of m_curve, a 3D NURBS curve held by
 * value. Calls reach it through inner(); points cross over by lifted and flat, while knots,
 * weights and parameters pass unchanged. The other constructors, apart from the copy constructor,
 * delegate to the default one, so resetAs2d has run before any data goes in.
 */
#include "GeNurbCurve2dImpl.h"

#include "GeNurbCurve3dImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GePolyline2d.h>

namespace {

QVGePoint3d lifted(const QVGePoint2d& p) { return QVGePoint3d(p.x, p.y, 0.0); }

// Keeps order and count; an empty array stays empty.
QVGePoint3dArray lifted(const QVGePoint2dArray& points) {
  QVGePoint3dArray out;
  out.reserve(points.size());
  for (const QVGePoint2d& p : points)
    out.push_back(lifted(p));
  return out;
}

// Drops z without looking at it, which loses nothing as long as the inner curve stays in the plane
// z = 0.
QVGePoint2d flat(const QVGePoint3d& p) { return QVGePoint2d(p.x, p.y); }

}  // namespace

QVGeNurbCurve2dImpl::QVGeNurbCurve2dImpl() { inner().resetAs2d(); }

// Zero vectors stand in for the end tangents, and gTol is the fit tolerance. The periodic flag
// needs a step of its own because setFitData has no argument for it.
QVGeNurbCurve2dImpl::QVGeNurbCurve2dImpl(int, const QVGePolyline2d& polyline, bool isPeriodic)
    : QVGeNurbCurve2dImpl() {
  inner().setFitData(lifted(polyline.getVertices()), QVGeVector3d(), QVGeVector3d(), QVGeContext::gTol);
  inner().setPeriodicFlag(isPeriodic);
}

// The empty weight array makes the curve non-rational, as isRational goes by whether weights are
// stored.
QVGeNurbCurve2dImpl::QVGeNurbCurve2dImpl(int degree, const QVGeKnotVector& knots,
                                         const QVGePoint2dArray& controlPoints, bool isPeriodic)
    : QVGeNurbCurve2dImpl() {
  set(degree, knots, controlPoints, QVGeDoubleArray(), isPeriodic);
}

// Copying m_curve builds a separate inner impl, so nothing is shared with the source.
QVGeNurbCurve2dImpl::QVGeNurbCurve2dImpl(const QVGeNurbCurve2dImpl& other)
    : QVGeSplineEnt2dImpl(other), m_curve(other.m_curve) {}

QVGeNurbCurve2dImpl& QVGeNurbCurve2dImpl::operator=(const QVGeNurbCurve2dImpl& other) {
  QVGeSplineEnt2dImpl::operator=(other);
  // The inner impl is assigned in place, so a pointer from getImpl3d stays valid and sees the new
  // data.
  m_curve = other.m_curve;
  return *this;
}

QVGeNurbCurve2dImpl::~QVGeNurbCurve2dImpl() = default;

// Every access to the inner curve passes this check: a missing or foreign impl goes to
// custom_fatal instead of being used.
QVGeNurbCurve3dImpl& QVGeNurbCurve2dImpl::inner() {
  QVGeNurbCurve3dImpl* impl = QVGeNurbCurve3dImpl::getImpl(&m_curve);
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeNurbCurve2dImpl");
  return *impl;
}

const QVGeNurbCurve3dImpl& QVGeNurbCurve2dImpl::inner() const {
  return const_cast<QVGeNurbCurve2dImpl*>(this)->inner();
}

// Hands out the live inner impl, not a copy: edits made through it change this curve, and points
// set that way should keep z = 0 or flat will hide the difference.
QVGeNurbCurve3dImpl* QVGeNurbCurve2dImpl::getImpl3d() { return &inner(); }

const QVGeNurbCurve3dImpl* QVGeNurbCurve2dImpl::getImpl3d() const { return &inner(); }

// Null when the curve's impl is of another kind; QVGeNurbCurve2d::nurbs() relies on that.
QVGeNurbCurve2dImpl* QVGeNurbCurve2dImpl::getImpl(QVGeNurbCurve2d* curve) {
  return dynamic_cast<QVGeNurbCurve2dImpl*>(QVGeCurve2dImpl::getImpl(curve));
}

const QVGeNurbCurve2dImpl* QVGeNurbCurve2dImpl::getImpl(const QVGeNurbCurve2d* curve) {
  return dynamic_cast<const QVGeNurbCurve2dImpl*>(QVGeCurve2dImpl::getImpl(curve));
}

QVGe::EntityId QVGeNurbCurve2dImpl::type() const { return QVGe::kNurbCurve2d; }

bool QVGeNurbCurve2dImpl::set(int degree, const QVGeKnotVector& knots, const QVGePoint2dArray& controlPoints,
                              const QVGeDoubleArray& weights, bool isPeriodic) {
  return inner().set(degree, knots, lifted(controlPoints), weights, isPeriodic);
}

bool QVGeNurbCurve2dImpl::setData(int degree, const QVGeKnotVector& knots, const QVGePoint2dArray& controlPoints,
                                  const QVGeDoubleArray& weights, bool isPeriodic,
                                  const QVGePoint2dArray& fitPoints, const QVGeVector2d& startTangent,
                                  const QVGeVector2d& endTangent) {
  // The definition goes first, so that a refusal returns before the fit data is touched.
  if (!set(degree, knots, controlPoints, weights, isPeriodic))
    return false;
  inner().setRawFitData(lifted(fitPoints), QVGeVector3d(startTangent.x, startTangent.y, 0.0),
                        QVGeVector3d(endTangent.x, endTangent.y, 0.0));
  return true;
}

void QVGeNurbCurve2dImpl::getInterval(QVGeInterval& range) const { inner().getInterval(range); }

bool QVGeNurbCurve2dImpl::isPeriodic(double& period) const { return inner().isPeriodic(period); }

// Adds to points and keeps what is already there. The samples are collected in 3D first, since the
// inner curve cannot write to a 2D array; params needs no conversion and goes straight through.
void QVGeNurbCurve2dImpl::appendSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                                             QVGeDoubleArray* params) const {
  QVGePoint3dArray sampled;
  inner().appendSamplePoints(from, to, approxEps, sampled, params);
  // With 3 points present and 5 sampled, room for 8 is needed; reserving once avoids repeated
  // growth in the loop.
  const unsigned needed = points.size() + sampled.size();
  if (points.capacity() < needed)
    points.reserve(needed);
  for (const QVGePoint3d& p : sampled)
    points.push_back(flat(p));
}

QVGePoint2d QVGeNurbCurve2dImpl::evalPoint(double param) const { return flat(inner().evalPoint(param)); }

int QVGeNurbCurve2dImpl::degree() const { return inner().degree(); }

// Goes by the presence of weights, not their values: a curve that stores weights all equal to 1
// still counts as rational.
bool QVGeNurbCurve2dImpl::isRational() const { return !inner().weights().isEmpty(); }

int QVGeNurbCurve2dImpl::numKnots() const { return inner().numKnots(); }

int QVGeNurbCurve2dImpl::numControlPoints() const { return inner().numControlPoints(); }

double QVGeNurbCurve2dImpl::knotAt(int index) const { return inner().knotAt(index); }

QVGePoint2d QVGeNurbCurve2dImpl::controlPointAt(int index) const { return flat(inner().controlPointAt(index)); }

int QVGeNurbCurve2dImpl::order() const { return inner().order(); }

const QVGeKnotVector& QVGeNurbCurve2dImpl::knots() const { return inner().knots(); }

int QVGeNurbCurve2dImpl::continuityAtKnot(int index, const QVGeTol& tol) const {
  return inner().continuityAtKnot(index, tol);
}

double QVGeNurbCurve2dImpl::startParam() const { return inner().startParam(); }

double QVGeNurbCurve2dImpl::endParam() const { return inner().endParam(); }

QVGePoint2d QVGeNurbCurve2dImpl::startPoint() const { return flat(inner().startPoint()); }

QVGePoint2d QVGeNurbCurve2dImpl::endPoint() const { return flat(inner().endPoint()); }

bool QVGeNurbCurve2dImpl::hasFitData() const { return inner().hasFitData(); }

// Returns this planar curve for chaining, not the inner one.
QVGeSplineEnt2dImpl& QVGeNurbCurve2dImpl::setKnotAt(int index, double value) {
  inner().setKnotAt(index, value);
  return *this;
}

QVGeSplineEnt2dImpl& QVGeNurbCurve2dImpl::setControlPointAt(int index, const QVGePoint2d& point) {
  inner().setControlPointAt(index, lifted(point));
  return *this;
}

double QVGeNurbCurve2dImpl::weightAt(int index) const { return inner().weightAt(index); }

int QVGeNurbCurve2dImpl::numWeights() const { return inner().numWeights(); }

int QVGeNurbCurve2dImpl::numFitPoints() const { return inner().numFitPoints(); }

// On false, point keeps its old value.
bool QVGeNurbCurve2dImpl::getFitPointAt(int index, QVGePoint2d& point) const {
  QVGePoint3d p;
  if (!inner().getFitPointAt(index, p))
    return false;
  point = flat(p);
  return true;
}

// Unlike getFitPointAt, this writes both outputs whatever the result, so check the returned bool
// before using them.
bool QVGeNurbCurve2dImpl::getFitTangents(QVGeVector2d& startTangent, QVGeVector2d& endTangent) const {
  QVGeVector3d start, end;
  const bool defined = inner().getFitTangents(start, end);
  startTangent.set(start.x, start.y);
  endTangent.set(end.x, end.y);
  return defined;
}

void QVGeNurbCurve2dImpl::getDefinitionData(int& degree, bool& rational, bool& periodic, QVGeKnotVector& knots,
                                            QVGePoint2dArray& controlPoints, QVGeDoubleArray& weights) const {
  QVGePoint3dArray points;
  inner().getDefinitionData(degree, rational, periodic, knots, points, weights);
  // The caller's array is replaced, not added to, in contrast to appendSamplePoints.
  controlPoints.clear();
  controlPoints.reserve(points.size());
  for (const QVGePoint3d& p : points)
    controlPoints.push_back(flat(p));
}
