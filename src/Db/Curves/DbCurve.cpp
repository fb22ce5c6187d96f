/*
 * Gives the curve classes their common base: run-time registration and lookup, the protocol query
 * and the closedness test. The curve data lives in the implementation object that the constructors
 * hand to QVDbEntity; isClosed is the call here that reaches into it. rxInit registers the class
 * under its name and desc finds it again by that name, so registration has to come before anything
 * that starts from desc, queryX and isA included. The geometric queries carry no calculation at
 * this level; a curve class defines its own where it has an answer, as QVDbEllipse does for its
 * parameters.
 */
#include <QV/Db/DbCurve.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Curves/DbCurveImpl.h"

#include <stdexcept>

namespace {

// Shared by rxInit and desc: the class is found only under the very name it was registered with.
constexpr wchar_t kClassName[] = L"AcDbCurve";

}  // namespace

QVDbCurve::QVDbCurve() : QVDbEntity(new QVDbCurveImpl) {}

// For derived classes, which pass in an implementation of their own kind; curveImplOf later throws
// if the object carries another kind.
QVDbCurve::QVDbCurve(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbCurve::~QVDbCurve() = default;

// Answers in a fixed order: the object itself for its own class, then an extension held by that
// class, then whatever the base class finds. Without a descriptor the answer is null at once and
// the base is not asked.
QVRxObject* QVDbCurve::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbCurve*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbCurve::isA() const { return desc(); }

QVDB::ErrorStatus QVDbCurve::extend(double) { QV_NOT_IMPLEMENTED("extend"); }

QVDB::ErrorStatus QVDbCurve::extend(bool, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("extend"); }

QVDB::ErrorStatus QVDbCurve::getArea(double&) const { QV_NOT_IMPLEMENTED("getArea"); }

QVDB::ErrorStatus QVDbCurve::getDistAtParam(double, double&) const { QV_NOT_IMPLEMENTED("getDistAtParam"); }

QVDB::ErrorStatus QVDbCurve::getDistAtPoint(const QVGePoint3d&, double&) const {
  QV_NOT_IMPLEMENTED("getDistAtPoint");
}

QVDB::ErrorStatus QVDbCurve::getEndParam(double&) const { QV_NOT_IMPLEMENTED("getEndParam"); }

QVDB::ErrorStatus QVDbCurve::getFirstDeriv(double, QVGeVector3d&) const { QV_NOT_IMPLEMENTED("getFirstDeriv"); }

QVDB::ErrorStatus QVDbCurve::getFirstDeriv(const QVGePoint3d&, QVGeVector3d&) const {
  QV_NOT_IMPLEMENTED("getFirstDeriv");
}

QVDB::ErrorStatus QVDbCurve::getOrthoProjectedCurve(const QVGePlane&, QVDbCurve*&) const {
  QV_NOT_IMPLEMENTED("getOrthoProjectedCurve");
}

QVDB::ErrorStatus QVDbCurve::getParamAtDist(double, double&) const { QV_NOT_IMPLEMENTED("getParamAtDist"); }

QVDB::ErrorStatus QVDbCurve::getParamAtPoint(const QVGePoint3d&, double&) const {
  QV_NOT_IMPLEMENTED("getParamAtPoint");
}

QVDB::ErrorStatus QVDbCurve::getPointAtDist(double, QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getPointAtDist"); }

QVDB::ErrorStatus QVDbCurve::getPointAtParam(double, QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getPointAtParam"); }

QVDB::ErrorStatus QVDbCurve::getProjectedCurve(const QVGePlane&, const QVGeVector3d&, QVDbCurve*&) const {
  QV_NOT_IMPLEMENTED("getProjectedCurve");
}

QVDB::ErrorStatus QVDbCurve::getOffsetCurves(double, QVArray<QVRxObject*>&) const {
  QV_NOT_IMPLEMENTED("getOffsetCurves");
}

QVDB::ErrorStatus QVDbCurve::getOffsetCurvesGivenPlaneNormal(const QVGeVector3d&, double,
                                                             QVArray<QVRxObject*>&) const {
  QV_NOT_IMPLEMENTED("getOffsetCurvesGivenPlaneNormal");
}

QVDB::ErrorStatus QVDbCurve::getSecondDeriv(double, QVGeVector3d&) const { QV_NOT_IMPLEMENTED("getSecondDeriv"); }

QVDB::ErrorStatus QVDbCurve::getSecondDeriv(const QVGePoint3d&, QVGeVector3d&) const {
  QV_NOT_IMPLEMENTED("getSecondDeriv");
}

QVDB::ErrorStatus QVDbCurve::getStartParam(double&) const { QV_NOT_IMPLEMENTED("getStartParam"); }

// The test is virtual on the implementation, so a kind that can tell from its own data, as the
// ellipse does, need not compare end points.
bool QVDbCurve::isClosed() const { return curveImplOf<QVDbCurveImpl>(this)->isClosed(); }

bool QVDbCurve::isPeriodic() const { return false; }

QVDB::ErrorStatus QVDbCurve::reverseCurve() { QV_NOT_IMPLEMENTED("reverseCurve"); }

QVDB::ErrorStatus QVDbCurve::getClosestPointTo(const QVGePoint3d&, QVGePoint3d&, bool) const {
  QV_NOT_IMPLEMENTED("getClosestPointTo");
}

QVDB::ErrorStatus QVDbCurve::getClosestPointTo(const QVGePoint3d&, const QVGeVector3d&, QVGePoint3d&, bool) const {
  QV_NOT_IMPLEMENTED("getClosestPointTo");
}

QVDB::ErrorStatus QVDbCurve::getSpline(QVDbSpline*&) const { QV_NOT_IMPLEMENTED("getSpline"); }

QVDB::ErrorStatus QVDbCurve::getSplitCurves(const QVGeDoubleArray&, QVArray<QVRxObject*>&) const {
  QV_NOT_IMPLEMENTED("getSplitCurves");
}

QVDB::ErrorStatus QVDbCurve::getSplitCurves(const QVGePoint3dArray&, QVArray<QVRxObject*>&) const {
  QV_NOT_IMPLEMENTED("getSplitCurves");
}

QVDB::ErrorStatus QVDbCurve::setFromQVGeCurve(const QVGeCurve3d&, QVGeVector3d*, const QVGeTol&) {
  QV_NOT_IMPLEMENTED("setFromQVGeCurve");
}

QVDB::ErrorStatus QVDbCurve::createFromQVGeCurve(const QVGeCurve3d&, QVDbCurve*&, QVGeVector3d*, const QVGeTol&) {
  QV_NOT_IMPLEMENTED("createFromQVGeCurve");
}

QVRxClass* QVDbCurve::desc() { return dwgClassMapDesc(kClassName); }

// The class is registered as a base for others only: asking it for a new object throws instead of
// giving a curve without geometry.
QVRxObject* QVDbCurve::pseudoConstructor() { throw std::runtime_error(QVDB::DbMessages::kCurvePseudoConstructor); }

// The parent descriptor is looked up at this moment, so QVDbEntity has to be registered before the
// curve, and the curve before classes such as QVDbEllipse that name it as parent.
void QVDbCurve::rxInit() {
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbCurve::pseudoConstructor, 19, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbCurve::rxUninit() { deleteQVRxClass(desc()); }
