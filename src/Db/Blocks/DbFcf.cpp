/*
 * Puts a public face on the tolerance entity: the constructor creates a QVDbFcfImpl and hands it
 * to QVDbEntity, and the implemented readers fetch it back through getImpl. Text size, text style
 * and scale are not held by the entity itself but resolved from the impl's dimension style on
 * every call. The runtime class is looked up under kDwgType, so desc() depends on rxInit having
 * entered it there, and isA and queryX depend on desc().
 */
#include <QV/Db/DbFcf.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Blocks/DbFcfImpl.h"
#include "Dimensions/DimensionInfo.h"


namespace {

constexpr unsigned short kDwgType = 46;
constexpr wchar_t kDxfName[] = L"TOLERANCE";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

}  // namespace

QVDbFcf::QVDbFcf() : QVDbEntity(new QVDbFcfImpl) {}

QVDbFcf::~QVDbFcf() = default;

QVRxObject* QVDbFcf::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a registered class there is nothing to compare with, and the getX call below would go
  // through a null pointer.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbFcf*>(this);
  // An extension registered on this class wins over whatever the base class would answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbFcf::isA() const { return desc(); }

QVDB::ErrorStatus QVDbFcf::explodeGeometry(QVArray<QVRxObject*>& pieces) const {
  // Runs the drawing code with a list to collect into, which may fill the layout cache; the pieces
  // are newly allocated objects that this code does not free.
  return QVDbFcfImpl::getImpl(this)->explodeGeometry(pieces);
}

QVDbObjectId QVDbFcf::dimensionStyle() const { QV_NOT_IMPLEMENTED("dimensionStyle"); }

QVDB::ErrorStatus QVDbFcf::setDimensionStyle(QVDbObjectId) { QV_NOT_IMPLEMENTED("setDimensionStyle"); }

QVGeVector3d QVDbFcf::direction() const { return QVDbFcfImpl::getImpl(this)->direction(); }

void QVDbFcf::getBoundingPline(QVGePoint3dArray&) const { QV_NOT_IMPLEMENTED("getBoundingPline"); }

void QVDbFcf::getBoundingPoints(QVGePoint3dArray&) const { QV_NOT_IMPLEMENTED("getBoundingPoints"); }

QVGePoint3d QVDbFcf::location() const { return QVDbFcfImpl::getImpl(this)->location(); }

void QVDbFcf::setLocation(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setLocation"); }

QVGeVector3d QVDbFcf::normal() const { return QVDbFcfImpl::getImpl(this)->normal(); }

void QVDbFcf::setDimVars() { QV_NOT_IMPLEMENTED("setDimVars"); }

void QVDbFcf::setOrientation(const QVGeVector3d&, const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setOrientation"); }

void QVDbFcf::setText(const QVDB::String&) { QV_NOT_IMPLEMENTED("setText"); }

QVDB::String QVDbFcf::text(int) const { return QVDbFcfImpl::getImpl(this)->text(); }

double QVDbFcf::dimscale() const { return qvdbGetDimscale(QVDbFcfImpl::getImpl(this)->dimensionStyle(), this); }

QVDbObjectId QVDbFcf::dimtxsty() const { return qvdbGetDimtxsty(QVDbFcfImpl::getImpl(this)->dimensionStyle(), this); }

double QVDbFcf::dimtxt() const { return qvdbGetDimtxt(QVDbFcfImpl::getImpl(this)->dimensionStyle(), this); }

double QVDbFcf::dimgap() const { QV_NOT_IMPLEMENTED("dimgap"); }

void QVDbFcf::setDimgap(double) { QV_NOT_IMPLEMENTED("setDimgap"); }

void QVDbFcf::setDimscale(double) { QV_NOT_IMPLEMENTED("setDimscale"); }

void QVDbFcf::setDimtxsty(QVDbObjectId) { QV_NOT_IMPLEMENTED("setDimtxsty"); }

void QVDbFcf::setDimtxt(double) { QV_NOT_IMPLEMENTED("setDimtxt"); }

void QVDbFcf::setDimstyleData(QVDbObjectId) { QV_NOT_IMPLEMENTED("setDimstyleData"); }

QVRxClass* QVDbFcf::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbFcf::pseudoConstructor() { return new QVDbFcf; }

void QVDbFcf::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbFcf::pseudoConstructor, QVDB::String(L"AcDb") + L"Fcf", kDxfName,
            kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbFcf::rxUninit() { uninitEntry(kDwgType); }
