/*
 * Gives the xline entity its public class: it registers the type, answers type queries and passes
 * the base point and direction on to the QVDbXlineImpl behind it. The class is filed under a DWG
 * type number, and desc(), rxInit and rxUninit must all use that same number to reach one entry.
 * Calls for end points, offset curves and the second point end in QV_NOT_IMPLEMENTED.
 */
#include <QV/Db/DbXline.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Ge/GeContext.h>

#include "Entities/DbXlineImpl.h"

namespace {

constexpr unsigned short kDwgType = 41;
constexpr wchar_t kDxfName[] = L"XLINE";

QVDbXlineImpl* implOf(const QVDbXline* line) { return curveImplOf<QVDbXlineImpl>(line); }

}  // namespace

QVDbXline::QVDbXline() : QVDbCurve(new QVDbXlineImpl) {}

QVDbXline::QVDbXline(QVDbObjectImpl* impl) : QVDbCurve(impl) {}

QVDbXline::~QVDbXline() = default;

QVRxObject* QVDbXline::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Before registration, or after rxUninit, there is no entry to compare with, so the query gives
  // null without asking the curve base.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbXline*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDbXline::isA() const { return desc(); }

QVDB::ErrorStatus QVDbXline::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }

QVDB::ErrorStatus QVDbXline::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }

QVDB::ErrorStatus QVDbXline::getOffsetCurvesGivenPlaneNormal(const QVGeVector3d&, double,
                                                             QVArray<QVRxObject*>&) const {
  QV_NOT_IMPLEMENTED("getOffsetCurvesGivenPlaneNormal");
}

QVGePoint3d QVDbXline::basePoint() const { return implOf(this)->basePoint(); }

QVGeVector3d QVDbXline::unitDir() const { return implOf(this)->unitDir(); }

void QVDbXline::setBasePoint(const QVGePoint3d& point) { implOf(this)->setBasePoint(point); }

void QVDbXline::setUnitDir(const QVGeVector3d& direction) {
  // Callers may pass a direction of any length: (3, 0, 4) is stored as (0.6, 0, 0.8). The
  // implementation's setter receives the vector already scaled.
  implOf(this)->setUnitDir(direction.normal(QVGeContext::gTol));
}

QVGePoint3d QVDbXline::secondPoint() const { QV_NOT_IMPLEMENTED("secondPoint"); }

void QVDbXline::setSecondPoint(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setSecondPoint"); }

QVRxClass* QVDbXline::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbXline::pseudoConstructor() { return new QVDbXline; }

void QVDbXline::rxInit() {
  // The curve class must be registered before this, since its descriptor is read here as the
  // parent.
  initEntry(kDwgType, QVDbCurve::desc(), &QVDbXline::pseudoConstructor, QVDB::String(L"AcDb") + L"Xline", kDxfName,
            kCurveClassVersion, QVDB::kMRelease0, 0, kCurveClassFlags);
}

void QVDbXline::rxUninit() { uninitEntry(kDwgType); }
