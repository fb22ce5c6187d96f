/*
 * Public face of the 3D NURBS curve: constructors create a QVGeNurbCurve3dImpl and attach it with
 * connectTo, and nearly everything else forwards to it through nurbs(). A curve can be defined by
 * degree, knots and control points, by fit points, or by both, and the impl keeps these two
 * descriptions. The logic that sits here is small: carrying the tangent flags into the fit
 * constructor, guarding evaluate against an empty curve, and closing a curve that has no fit data
 * in makeClosedFit.
 */
#include <QV/Ge/GeNurbCurve3d.h>

#include "GeNurbCurve3dImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeMessages.h>
#include <QV/Logger/Log.h>

QVGeNurbCurve3d::QVGeNurbCurve3d() { connectTo(new QVGeNurbCurve3dImpl()); }

// Starts from a default base and attaches an impl of its own, so later edits to one curve do not
// reach the other.
QVGeNurbCurve3d::QVGeNurbCurve3d(const QVGeNurbCurve3d& other) : QVGeSplineEnt3d() {
  connectTo(new QVGeNurbCurve3dImpl(other.nurbs()));
}

// Builds the curve from fit points in two passes, because setFitData takes no flags for which end
// tangents are defined.
QVGeNurbCurve3d::QVGeNurbCurve3d(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                                 const QVGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 QVGe::GeKnotParameterization knotParam, const QVGeTol& fitTol) {
  auto* impl = new QVGeNurbCurve3dImpl();
  // Attached before it is filled, so that if filling throws, the entity already holds the impl and
  // not just a local pointer.
  connectTo(impl);
  impl->setFitData(fitPoints, startTangent, endTangent, knotParam, fitTol);
  // The tangents are read back instead of reusing the arguments, so the second pass changes the
  // flags and keeps the vectors that setFitData stored.
  QVGeVector3d start, end;
  impl->getFitTangents(start, end);
  impl->setFitTangents(start, end, startTangentDefined, endTangentDefined);
}

// Passes an empty weight array, which stands for a non-rational curve; the next constructor takes
// real weights.
QVGeNurbCurve3d::QVGeNurbCurve3d(int degree, const QVGeKnotVector& knots, const QVGePoint3dArray& controlPoints,
                                 bool isPeriodic) {
  auto* impl = new QVGeNurbCurve3dImpl();
  connectTo(impl);
  impl->set(degree, knots, controlPoints, QVGeDoubleArray(), isPeriodic);
}

QVGeNurbCurve3d::QVGeNurbCurve3d(int degree, const QVGeKnotVector& knots, const QVGePoint3dArray& controlPoints,
                                 const QVGeDoubleArray& weights, bool isPeriodic) {
  auto* impl = new QVGeNurbCurve3dImpl();
  connectTo(impl);
  impl->set(degree, knots, controlPoints, weights, isPeriodic);
}

// Overwrites the attached impl in place, so pointers to it survive the assignment.
// QVGeNurbCurve2dImpl::operator= depends on this for its inner curve.
QVGeNurbCurve3d& QVGeNurbCurve3d::operator=(const QVGeNurbCurve3d& other) {
  if (this != &other)
    nurbs() = other.nurbs();
  return *this;
}

// Single entry to the impl. getImpl gives null if the attached object is not a 3D NURBS impl, and
// custom_fatal is called before the reference is formed.
QVGeNurbCurve3dImpl& QVGeNurbCurve3d::nurbs() {
  QVGeNurbCurve3dImpl* impl = QVGeNurbCurve3dImpl::getImpl(this);
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "QVGeNurbCurve3d");
  return *impl;
}

// Shares the check above; constness is restored in the return type.
const QVGeNurbCurve3dImpl& QVGeNurbCurve3d::nurbs() const {
  return const_cast<QVGeNurbCurve3d*>(this)->nurbs();
}

// Sets the definition alone. Mind the order of arguments: knots come before control points here
// and after them in the longer overload.
bool QVGeNurbCurve3d::setData(int degree, const QVGeKnotVector& knots, const QVGePoint3dArray& controlPoints,
                              const QVGeDoubleArray& weights, bool isPeriodic) {
  return nurbs().set(degree, knots, controlPoints, weights, isPeriodic);
}

// Takes the control point definition and the fit data in one call, with a flag for each end
// tangent.
bool QVGeNurbCurve3d::setData(int degree, const QVGePoint3dArray& controlPoints, const QVGeKnotVector& knots,
                              const QVGeDoubleArray& weights, const QVGePoint3dArray& fitPoints,
                              const QVGeVector3d& startTangent, const QVGeVector3d& endTangent,
                              bool startTangentDefined, bool endTangentDefined, bool isPeriodic,
                              const QVGeTol& fitTol) {
  return nurbs().setData(degree, controlPoints, knots, weights, fitPoints, startTangent, endTangent,
                         startTangentDefined, endTangentDefined, isPeriodic, fitTol);
}

void QVGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, QVGeKnotVector& knots,
                                        QVGePoint3dArray& controlPoints, QVGeDoubleArray& weights) const {
  nurbs().getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
}

// This form leaves the knot parameterization out; the next overload lets the caller choose it.
QVGeNurbCurve3d& QVGeNurbCurve3d::setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                                             const QVGeVector3d& endTangent, const QVGeTol& fitTol) {
  nurbs().setFitData(fitPoints, startTangent, endTangent, fitTol);
  return *this;
}

QVGeNurbCurve3d& QVGeNurbCurve3d::setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                                             const QVGeVector3d& endTangent, QVGe::GeKnotParameterization knotParam,
                                             const QVGeTol& fitTol) {
  nurbs().setFitData(fitPoints, startTangent, endTangent, knotParam, fitTol);
  return *this;
}

// Takes a degree in place of end tangents.
QVGeNurbCurve3d& QVGeNurbCurve3d::setFitData(int degree, const QVGePoint3dArray& fitPoints, const QVGeTol& fitTol) {
  nurbs().setFitData(degree, fitPoints, fitTol);
  return *this;
}

bool QVGeNurbCurve3d::setFitTangents(const QVGeVector3d& startTangent, const QVGeVector3d& endTangent,
                                     bool startDefined, bool endDefined) {
  return nurbs().setFitTangents(startTangent, endTangent, startDefined, endDefined);
}

// Calls that return bool pass on whether the impl accepted the change, while those that return the
// curve are meant for chaining and report nothing.
bool QVGeNurbCurve3d::setFitPointAt(int index, const QVGePoint3d& point) { return nurbs().setFitPointAt(index, point); }

bool QVGeNurbCurve3d::getFitPointAt(int index, QVGePoint3d& point) const {
  return nurbs().getFitPointAt(index, point);
}

QVGeNurbCurve3d& QVGeNurbCurve3d::setFitKnotParameterization(QVGe::GeKnotParameterization knotParam) {
  nurbs().setFitKnotParameterization(knotParam);
  return *this;
}

bool QVGeNurbCurve3d::getFitData(QVGePoint3dArray& fitPoints, QVGeTol& fitTol, bool& tangentsExist,
                                 QVGeVector3d& startTangent, QVGeVector3d& endTangent,
                                 QVGe::GeKnotParameterization& knotParam) const {
  return nurbs().getFitData(fitPoints, fitTol, tangentsExist, startTangent, endTangent, knotParam);
}

bool QVGeNurbCurve3d::getFitData(QVGePoint3dArray& fitPoints, QVGeTol& fitTol, bool& tangentsExist,
                                 QVGeVector3d& startTangent, QVGeVector3d& endTangent) const {
  return nurbs().getFitData(fitPoints, fitTol, tangentsExist, startTangent, endTangent);
}

bool QVGeNurbCurve3d::getFitTolerance(QVGeTol& fitTol) const { return nurbs().getFitTolerance(fitTol); }

bool QVGeNurbCurve3d::getFitTangents(QVGeVector3d& startTangent, QVGeVector3d& endTangent) const {
  return nurbs().getFitTangents(startTangent, endTangent);
}

bool QVGeNurbCurve3d::getFitTangents(QVGeVector3d& startTangent, QVGeVector3d& endTangent, bool& startDefined,
                                     bool& endDefined) const {
  return nurbs().getFitTangents(startTangent, endTangent, startDefined, endDefined);
}

int QVGeNurbCurve3d::numFitPoints() const { return nurbs().numFitPoints(); }

bool QVGeNurbCurve3d::hasFitData() const { return nurbs().hasFitData(); }

// Once no fit data is left, makeClosedFit works from the control points instead.
QVGeNurbCurve3d& QVGeNurbCurve3d::purgeFitData() {
  nurbs().purgeFitData();
  return *this;
}

bool QVGeNurbCurve3d::buildFitData(QVGe::GeKnotParameterization) {
  Log::Get("ge")->error("%s", QVGeMessages::kBuildFitDataNotImplemented);
  return false;
}

int QVGeNurbCurve3d::order() const { return nurbs().order(); }

int QVGeNurbCurve3d::numWeights() const { return nurbs().numWeights(); }

double QVGeNurbCurve3d::weightAt(int index) const { return nurbs().weightAt(index); }

double QVGeNurbCurve3d::startParam() const { return nurbs().startParam(); }

double QVGeNurbCurve3d::endParam() const { return nurbs().endParam(); }

QVGeNurbCurve3d& QVGeNurbCurve3d::setControlPointAt(int index, const QVGePoint3d& point) {
  nurbs().setControlPointAt(index, point);
  return *this;
}

QVGeNurbCurve3d& QVGeNurbCurve3d::setKnotAt(int index, double value) {
  nurbs().setKnotAt(index, value);
  return *this;
}

bool QVGeNurbCurve3d::isClosedInGeneral(const QVGeTol& tol) const { return nurbs().isClosedInGeneral(tol); }

bool QVGeNurbCurve3d::isPeriodic(double& period) const { return nurbs().isPeriodic(period); }

int QVGeNurbCurve3d::continuityAtKnot(int index, const QVGeTol& tol) const {
  return nurbs().continuityAtKnot(index, tol);
}

double QVGeNurbCurve3d::getExtentsSize() const { return nurbs().getExtentsSize(); }

// A curve without knots or control points has nothing to evaluate: the answer is false and derivs
// is not written.
bool QVGeNurbCurve3d::evaluate(double param, int numDerivs, QVGeVector3d* derivs) const {
  const QVGeNurbCurve3dImpl& impl = nurbs();
  if (impl.numKnots() == 0 || impl.numControlPoints() == 0)
    return false;
  impl.evaluate(param, numDerivs, derivs);
  return true;
}

QVGeNurbCurve3d& QVGeNurbCurve3d::makeClosed() {
  nurbs().makeClosed();
  return *this;
}

// Closes the curve by one of three routes: a curve with fit data is closed by the impl, an empty
// or already closed one counts as done and is left as it is, and any other is redefined as
// periodic on its own control points.
bool QVGeNurbCurve3d::makeClosedFit() {
  QVGeNurbCurve3dImpl& impl = nurbs();
  // Fit data has to be tested first, since the route below would rebuild the curve from control
  // points alone.
  if (impl.hasFitData())
    return impl.makeClosedFit();
  if (impl.numKnots() == 0 || impl.isClosed(QVGeContext::gTol))
    return true;
  int degree = 0;
  bool rational = false;
  bool periodic = false;
  // The fetched knots, like the rational and periodic flags, are only there to receive output;
  // degree, points and weights are what the new definition reuses.
  QVGeKnotVector knots(1e-9);
  QVGePoint3dArray points;
  QVGeDoubleArray weights;
  impl.getDefinitionData(degree, rational, periodic, knots, points, weights);
  // Uniform knots, one per control point and one more: the store unwraps
  // them as a periodic definition.
  QVGeKnotVector uniform(1e-9);
  // Four control points give five knots, 0 to 4, which is one unit span per point. The old knot
  // spacing is not carried over, so parameters taken before the call no longer name the same
  // places on the curve.
  uniform.setLogicalLength(static_cast<int>(points.size()) + 1);
  for (int i = 0; i < uniform.length(); ++i)
    uniform[i] = i;
  // Passing the weights along keeps a rational curve rational. The result is false if the impl
  // refuses the periodic definition.
  return impl.set(degree, uniform, points, weights, true);
}

QVGeNurbCurve3d& QVGeNurbCurve3d::elevateDegree(int plusDegree) {
  nurbs().elevateDegree(plusDegree);
  return *this;
}

// Returned by value, so a caller can keep it across later edits and hand it to setState.
QVGeNurbCurve3d::State QVGeNurbCurve3d::state() const { return nurbs().state(); }

void QVGeNurbCurve3d::setState(const State& state) { nurbs().setState(state); }
