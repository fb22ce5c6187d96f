/*
 * Gives a 2D solid entity its class registration and access to its corners. The corners live in
 * the QVDbSolidImpl created by the constructor, and point access goes through implOf to the corner
 * storage it inherits from QVDbTraceImpl. rxInit registers the class under kDwgType, the key by
 * which desc(), isA() and queryX() find it again and rxUninit removes it.
 */
#include <QV/Db/DbSolid.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbCurveImpl.h"
#include "Hatch/DbSolidImpl.h"

namespace {

constexpr unsigned short kDwgType = 31;
constexpr wchar_t kDxfName[] = L"SOLID";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDbSolidImpl* implOf(const QVDbSolid* solid) { return curveImplOf<QVDbSolidImpl>(solid); }

}  // namespace

QVDbSolid::QVDbSolid() : QVDbEntity(new QVDbSolidImpl) {}

QVDbSolid::~QVDbSolid() = default;

// The class itself answers first, then an extension registered for the protocol, then the base
// class. With a null descriptor the answer is null and the base is not asked.
QVRxObject* QVDbSolid::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSolid*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbSolid::isA() const { return desc(); }

QVDB::ErrorStatus QVDbSolid::getPointAt(unsigned short index, QVGePoint3d& point) const {
  point = implOf(this)->point(index);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSolid::setPointAt(unsigned short index, const QVGePoint3d& point) {
  // The check comes before the write because point(index) gives direct access to the stored
  // corner; a rejected index leaves the solid unchanged.
  if (index >= QVDbTraceImpl::kCornerCount)
    return QVDB::eInvalidIndex;
  implOf(this)->point(index) = point;
  return QVDB::eOk;
}

double QVDbSolid::elevation() const { QV_NOT_IMPLEMENTED("elevation"); }

QVDB::ErrorStatus QVDbSolid::setElevation(double) { QV_NOT_IMPLEMENTED("setElevation"); }

QVGeVector3d QVDbSolid::normal() const { QV_NOT_IMPLEMENTED("normal"); }

QVDB::ErrorStatus QVDbSolid::setNormal(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setNormal"); }

double QVDbSolid::thickness() const { QV_NOT_IMPLEMENTED("thickness"); }

QVDB::ErrorStatus QVDbSolid::setThickness(double) { QV_NOT_IMPLEMENTED("setThickness"); }

QVRxClass* QVDbSolid::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbSolid::pseudoConstructor() { return new QVDbSolid; }

void QVDbSolid::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbSolid::pseudoConstructor, QVDB::String(L"AcDb") + L"Solid", kDxfName,
            kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbSolid::rxUninit() { uninitEntry(kDwgType); }
