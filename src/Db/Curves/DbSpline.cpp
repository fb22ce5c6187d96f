/*
 * Forwards the spline's calls to a QVDbSplineImpl, which does the work on both descriptions of the
 * curve: the NURBS data and the fit data. The wrapper stores nothing and hands arguments and
 * status through, except that one getFitData() overload translates a status and type() converts an
 * enumeration. The class is known under DWG type 36 and the DXF name SPLINE; rxInit() makes that
 * entry, and desc(), isA() and queryX() depend on it.
 */
#include <QV/Db/DbSpline.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Curves/DbSplineImpl.h"

namespace {

constexpr unsigned short kDwgType = 36;
constexpr wchar_t kDxfName[] = L"SPLINE";

// The one way from the wrapper to its data. It takes a const spline and returns a mutable
// implementation, so const and changing methods alike can use it; keeping the const promise is up
// to each method.
QVDbSplineImpl* implOf(const QVDbSpline* spline) { return curveImplOf<QVDbSplineImpl>(spline); }

}  // namespace

// Each new spline gets an implementation of its own. The other constructor takes one that already
// exists, and implOf() expects that to be a QVDbSplineImpl.
QVDbSpline::QVDbSpline() : QVDbCurve(new QVDbSplineImpl) {}

QVDbSpline::QVDbSpline(QVDbObjectImpl* impl) : QVDbCurve(impl) {}

QVDbSpline::~QVDbSpline() = default;

// Asks the own class, then the extensions registered on it, and then the curve base, so an
// extension on the spline wins over one that the base would find. A spline without a descriptor
// answers null at once. The const_cast is needed because the interface returns a mutable object
// from a const method.
QVRxObject* QVDbSpline::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSpline*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDbSpline::isA() const { return desc(); }

QVDB::ErrorStatus QVDbSpline::getStartPoint(QVGePoint3d& point) const { return implOf(this)->getStartPoint(point); }

QVDB::ErrorStatus QVDbSpline::getEndPoint(QVGePoint3d& point) const { return implOf(this)->getEndPoint(point); }

bool QVDbSpline::isRational() const { return implOf(this)->isRational(); }

bool QVDbSpline::hasFitData() const { return implOf(this)->hasFitData(); }

// The cast converts by number, so the values the implementation returns have to agree with those
// of SplineType.
QVDbSpline::SplineType QVDbSpline::type() const { return static_cast<SplineType>(implOf(this)->type()); }

QVDB::ErrorStatus QVDbSpline::setType(SplineType type) { return implOf(this)->setType(type); }

int QVDbSpline::numFitPoints() const { return implOf(this)->numFitPoints(); }

// This overload returns the knots as a plain array and their tolerance as a separate value; the
// next one fills a QVGeKnotVector and has no argument for the knot tolerance. The type of `knots`
// selects between them.
QVDB::ErrorStatus QVDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                           QVGePoint3dArray& controlPoints, QVGeDoubleArray& knots,
                                           QVGeDoubleArray& weights, double& controlPointTolerance,
                                           double& knotTolerance) const {
  return implOf(this)->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights,
                                    controlPointTolerance, knotTolerance);
}

QVDB::ErrorStatus QVDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                           QVGePoint3dArray& controlPoints, QVGeKnotVector& knots,
                                           QVGeDoubleArray& weights, double& controlPointTolerance) const {
  return implOf(this)->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights,
                                    controlPointTolerance);
}

// Takes its arguments in the same order as the first getNurbsData(), so data fetched there can be
// passed back unchanged. `rational` is given apart from the weights, and checking that they fit
// together is left to the implementation, like the status.
QVDB::ErrorStatus QVDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                           const QVGePoint3dArray& controlPoints, const QVGeDoubleArray& knots,
                                           const QVGeDoubleArray& weights, double controlPointTolerance,
                                           double knotTolerance) {
  return implOf(this)->setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights,
                                    controlPointTolerance, knotTolerance);
}

// The form with the knot parameterization and the tolerance as a QVGeTol; its status is passed on
// untouched.
QVDB::ErrorStatus QVDbSpline::getFitData(QVGePoint3dArray& fitPoints, bool& tangentsExist,
                                         QVGeVector3d& startTangent, QVGeVector3d& endTangent,
                                         QVGe::GeKnotParameterization& knotParam, int& degree,
                                         QVGeTol& fitTolerance) const {
  return implOf(this)->getFitData(fitPoints, tangentsExist, startTangent, endTangent, knotParam, degree,
                                  fitTolerance);
}

QVDB::ErrorStatus QVDbSpline::getFitData(QVGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                         bool& tangentsExist, QVGeVector3d& startTangent,
                                         QVGeVector3d& endTangent) const {
  const QVDB::ErrorStatus status =
      implOf(this)->getFitData(fitPoints, degree, fitTolerance, tangentsExist, startTangent, endTangent);
  // Only in this overload does eGeneralModelingFailure become eNotApplicable; eOk and every other
  // status pass through. A caller that switches to the overload above must therefore test for a
  // different status.
  return status == QVDB::eGeneralModelingFailure ? QVDB::eNotApplicable : status;
}

// Has no argument for the knot parameterization; a caller that cares about it needs the other
// overload. The two differ in argument order as well: here degree and tolerance stand before the
// tangents, there at the end.
QVDB::ErrorStatus QVDbSpline::setFitData(const QVGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                         const QVGeVector3d& startTangent, const QVGeVector3d& endTangent) {
  return implOf(this)->setFitData(fitPoints, degree, fitTolerance, startTangent, endTangent);
}

QVDB::ErrorStatus QVDbSpline::setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                                         const QVGeVector3d& endTangent, QVGe::GeKnotParameterization knotParam,
                                         int degree, double fitTolerance) {
  return implOf(this)->setFitData(fitPoints, startTangent, endTangent, knotParam, degree, fitTolerance);
}

// The index is passed on unchecked here, so a bad one is answered by the implementation's status,
// as with setFitPointAt().
QVDB::ErrorStatus QVDbSpline::setControlPointAt(int index, const QVGePoint3d& point) {
  return implOf(this)->setControlPointAt(index, point);
}

QVDB::ErrorStatus QVDbSpline::setFitPointAt(int index, const QVGePoint3d& point) {
  return implOf(this)->setFitPointAt(index, point);
}

bool QVDbSpline::isNull() const { QV_NOT_IMPLEMENTED("isNull"); }
int QVDbSpline::degree() const { QV_NOT_IMPLEMENTED("degree"); }
int QVDbSpline::numControlPoints() const { QV_NOT_IMPLEMENTED("numControlPoints"); }
double QVDbSpline::fitTolerance() const { QV_NOT_IMPLEMENTED("fitTolerance"); }
double QVDbSpline::weightAt(int) const { QV_NOT_IMPLEMENTED("weightAt"); }
QVDB::ErrorStatus QVDbSpline::getControlPointAt(int, QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getControlPointAt"); }
QVDB::ErrorStatus QVDbSpline::getFitPointAt(int, QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getFitPointAt"); }
QVDB::ErrorStatus QVDbSpline::getFitTangents(QVGeVector3d&, QVGeVector3d&) const {
  QV_NOT_IMPLEMENTED("getFitTangents");
}
QVDB::ErrorStatus QVDbSpline::setFitTol(double) { QV_NOT_IMPLEMENTED("setFitTol"); }
QVDB::ErrorStatus QVDbSpline::setFitTangents(const QVGeVector3d&, const QVGeVector3d&) {
  QV_NOT_IMPLEMENTED("setFitTangents");
}
QVDB::ErrorStatus QVDbSpline::setWeightAt(int, double) { QV_NOT_IMPLEMENTED("setWeightAt"); }
QVDB::ErrorStatus QVDbSpline::insertFitPointAt(int, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("insertFitPointAt"); }
QVDB::ErrorStatus QVDbSpline::removeFitPointAt(int) { QV_NOT_IMPLEMENTED("removeFitPointAt"); }
QVDB::ErrorStatus QVDbSpline::purgeFitData() { QV_NOT_IMPLEMENTED("purgeFitData"); }
QVDB::ErrorStatus QVDbSpline::updateFitData() { QV_NOT_IMPLEMENTED("updateFitData"); }
QVDB::ErrorStatus QVDbSpline::insertKnot(double) { QV_NOT_IMPLEMENTED("insertKnot"); }
QVDB::ErrorStatus QVDbSpline::insertControlPointAt(double, const QVGePoint3d&, double) {
  QV_NOT_IMPLEMENTED("insertControlPointAt");
}
QVDB::ErrorStatus QVDbSpline::removeControlPointAt(int) { QV_NOT_IMPLEMENTED("removeControlPointAt"); }
QVDB::ErrorStatus QVDbSpline::rebuild(int, int) { QV_NOT_IMPLEMENTED("rebuild"); }
QVDB::ErrorStatus QVDbSpline::elevateDegree(int) { QV_NOT_IMPLEMENTED("elevateDegree"); }

// Looked up on each call rather than kept, so the answer follows rxInit() and rxUninit().
QVRxClass* QVDbSpline::desc() { return dwgClassMapDesc(kDwgType); }

// The class map gets this function from rxInit() as the way to create a spline without knowing its
// type; the caller owns the new object.
QVRxObject* QVDbSpline::pseudoConstructor() { return new QVDbSpline; }

void QVDbSpline::rxInit() {
  // The first piece has to be a QVDB::String, since two plain literals cannot be joined with +.
  // The result is AcDbSpline. The curve class must be registered before, because its descriptor is
  // fetched here as the parent.
  initEntry(kDwgType, QVDbCurve::desc(), &QVDbSpline::pseudoConstructor, QVDB::String(L"AcDb") + L"Spline", kDxfName,
            kCurveClassVersion, QVDB::kMRelease0, 0, kCurveClassFlags);
}

void QVDbSpline::rxUninit() { uninitEntry(kDwgType); }
