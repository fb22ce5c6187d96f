/*
 * Public face of the two-line angular dimension: it holds no data itself and forwards its points
 * to the QVDb2LineAngularDimensionImpl created with it. The class is known at run time by its DWG
 * type number, under which rxInit enters it and through which desc, isA and queryX find it.
 */
#include <QV/Db/Db2LineAngularDimension.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/Db2LineAngularDimensionImpl.h"

namespace {

constexpr unsigned short kDwgType = 24;
// This name says only that the entity is a dimension; the subclass marker written by the
// implementation tells the kind.
constexpr wchar_t kDxfName[] = L"DIMENSION";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDb2LineAngularDimensionImpl* implOf(const QVDb2LineAngularDimension* dimension) { return QVDb2LineAngularDimensionImpl::getImpl(dimension); }

}  // namespace

QVDb2LineAngularDimension::QVDb2LineAngularDimension() : QVDbDimension(new QVDb2LineAngularDimensionImpl) {}

// implOf casts without a check, so `impl` must be a QVDb2LineAngularDimensionImpl or derived from
// it.
QVDb2LineAngularDimension::QVDb2LineAngularDimension(QVDbObjectImpl* impl) : QVDbDimension(impl) {}

QVDb2LineAngularDimension::~QVDb2LineAngularDimension() = default;

// Asks for the class itself first, then for an extension registered on it, and last for the base.
// Without a class descriptor the answer is null.
QVRxObject* QVDb2LineAngularDimension::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDb2LineAngularDimension*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbDimension::queryX(protocol);
}

QVRxClass* QVDb2LineAngularDimension::isA() const { return desc(); }

QVGePoint3d QVDb2LineAngularDimension::arcPoint() const { return implOf(this)->arcPoint(); }

QVDB::ErrorStatus QVDb2LineAngularDimension::setArcPoint(const QVGePoint3d& point) { return implOf(this)->setArcPoint(point); }

QVGePoint3d QVDb2LineAngularDimension::xLine1Start() const { return implOf(this)->xLine1Point(); }

QVDB::ErrorStatus QVDb2LineAngularDimension::setXLine1Start(const QVGePoint3d& point) { return implOf(this)->setXLine1Point(point); }

QVGePoint3d QVDb2LineAngularDimension::xLine1End() const { return implOf(this)->xLine2Point(); }

QVDB::ErrorStatus QVDb2LineAngularDimension::setXLine1End(const QVGePoint3d& point) { return implOf(this)->setXLine2Point(point); }

QVGePoint3d QVDb2LineAngularDimension::xLine2Start() const { return implOf(this)->centerPoint(); }

QVDB::ErrorStatus QVDb2LineAngularDimension::setXLine2Start(const QVGePoint3d& point) { return implOf(this)->setCenterPoint(point); }

QVGePoint3d QVDb2LineAngularDimension::xLine2End() const { return implOf(this)->defPoint(); }

QVDB::ErrorStatus QVDb2LineAngularDimension::setXLine2End(const QVGePoint3d& point) {
  implOf(this)->setDefPoint(point);
  return QVDB::eOk;
}

bool QVDb2LineAngularDimension::extArcOn() const { return QVDbDimensionImpl::extArcOn(this); }

QVDB::ErrorStatus QVDb2LineAngularDimension::setExtArcOn(bool on) { return QVDbDimensionImpl::setExtArcOn(this, on); }

QVRxClass* QVDb2LineAngularDimension::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDb2LineAngularDimension::pseudoConstructor() { return new QVDb2LineAngularDimension; }

// The parent's descriptor is fetched during this call, so QVDbDimension has to be registered
// first.
void QVDb2LineAngularDimension::rxInit() {
  initEntry(kDwgType, QVDbDimension::desc(), &QVDb2LineAngularDimension::pseudoConstructor,
            QVDB::String(L"AcDb") + L"2LineAngularDimension", kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDb2LineAngularDimension::rxUninit() { uninitEntry(kDwgType); }
