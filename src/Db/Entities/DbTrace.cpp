#include <QV/Db/DbTrace.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbCurveImpl.h"
#include "Entities/DbTraceImpl.h"

namespace {

constexpr unsigned short kDwgType = 32;
constexpr wchar_t kDxfName[] = L"TRACE";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDbTraceImpl* implOf(const QVDbTrace* trace) { return curveImplOf<QVDbTraceImpl>(trace); }

}  // namespace

QVDbTrace::QVDbTrace() : QVDbEntity(new QVDbTraceImpl) {}

QVDbTrace::QVDbTrace(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbTrace::~QVDbTrace() = default;

QVRxObject* QVDbTrace::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbTrace*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbTrace::isA() const { return desc(); }

bool QVDbTrace::isPlanar() const { QV_NOT_IMPLEMENTED("isPlanar"); }

QVDB::ErrorStatus QVDbTrace::getPointAt(unsigned short index, QVGePoint3d& point) const {
  point = implOf(this)->point(index);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTrace::setPointAt(unsigned short, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setPointAt"); }

double QVDbTrace::thickness() const { QV_NOT_IMPLEMENTED("thickness"); }

QVDB::ErrorStatus QVDbTrace::setThickness(double) { QV_NOT_IMPLEMENTED("setThickness"); }

QVGeVector3d QVDbTrace::normal() const { QV_NOT_IMPLEMENTED("normal"); }

QVDB::ErrorStatus QVDbTrace::setNormal(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setNormal"); }

double QVDbTrace::elevation() const { QV_NOT_IMPLEMENTED("elevation"); }

QVDB::ErrorStatus QVDbTrace::setElevation(double) { QV_NOT_IMPLEMENTED("setElevation"); }

QVRxClass* QVDbTrace::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbTrace::pseudoConstructor() { return new QVDbTrace; }

void QVDbTrace::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbTrace::pseudoConstructor, QVDB::String(L"AcDb") + L"Trace", kDxfName,
            kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbTrace::rxUninit() { uninitEntry(kDwgType); }
