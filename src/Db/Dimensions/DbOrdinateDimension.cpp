/*
 * Public face of the ordinate dimension: it keeps no data of its own and passes its geometry and
 * axis calls to the QVDbOrdinateDimensionImpl that the default constructor creates. The axis
 * choice is a single flag there, and the X and Y calls are two views of it. The class is
 * registered, looked up and removed under one DWG type number, so rxInit has to run before desc
 * can supply a descriptor.
 */
#include <QV/Db/DbOrdinateDimension.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/DbOrdinateDimensionImpl.h"

namespace {

// The key shared by rxInit, desc and rxUninit; they must use the same number to reach the same
// class entry.
constexpr unsigned short kDwgType = 20;
constexpr wchar_t kDxfName[] = L"DIMENSION";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

// Gives a mutable implementation even for a const dimension, which lets the const getters and the
// setters share it.
QVDbOrdinateDimensionImpl* implOf(const QVDbOrdinateDimension* dimension) { return QVDbOrdinateDimensionImpl::getImpl(dimension); }

}  // namespace

QVDbOrdinateDimension::QVDbOrdinateDimension() : QVDbDimension(new QVDbOrdinateDimensionImpl) {}

// The object passed in has to be a QVDbOrdinateDimensionImpl or derived from it, because implOf
// later casts to that type without a check.
QVDbOrdinateDimension::QVDbOrdinateDimension(QVDbObjectImpl* impl) : QVDbDimension(impl) {}

QVDbOrdinateDimension::~QVDbOrdinateDimension() = default;

// Asks this class, then its extensions, then the base. Without a registered descriptor it returns
// null at once.
QVRxObject* QVDbOrdinateDimension::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbOrdinateDimension*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbDimension::queryX(protocol);
}

QVRxClass* QVDbOrdinateDimension::isA() const { return desc(); }

QVDB::ErrorStatus QVDbOrdinateDimension::subGetClassID(void*) const { QV_NOT_IMPLEMENTED("subGetClassID"); }

bool QVDbOrdinateDimension::isUsingXAxis() const { return implOf(this)->xOrdinate(); }

bool QVDbOrdinateDimension::isUsingYAxis() const { return !implOf(this)->xOrdinate(); }

QVDB::ErrorStatus QVDbOrdinateDimension::useXAxis() { return setUsingXAxis(true); }

QVDB::ErrorStatus QVDbOrdinateDimension::useYAxis() { return setUsingXAxis(false); }

QVDB::ErrorStatus QVDbOrdinateDimension::setUsingXAxis(bool on) {
  implOf(this)->setXOrdinate(on);
  return QVDB::eOk;
}

// Turning one axis off turns the other on: setUsingYAxis(false) selects X, and there is no state
// with neither axis.
QVDB::ErrorStatus QVDbOrdinateDimension::setUsingYAxis(bool on) { return setUsingXAxis(!on); }

QVGePoint3d QVDbOrdinateDimension::origin() const { return implOf(this)->origin(); }

QVDB::ErrorStatus QVDbOrdinateDimension::setOrigin(const QVGePoint3d& point) { return implOf(this)->setOrigin(point); }

QVGePoint3d QVDbOrdinateDimension::leaderEndPoint() const { return implOf(this)->leaderEndPoint(); }

QVDB::ErrorStatus QVDbOrdinateDimension::setLeaderEndPoint(const QVGePoint3d& point) { return implOf(this)->setLeaderEndPoint(point); }

QVGePoint3d QVDbOrdinateDimension::definingPoint() const { return implOf(this)->definingPoint(); }

QVDB::ErrorStatus QVDbOrdinateDimension::setDefiningPoint(const QVGePoint3d& point) { return implOf(this)->setDefiningPoint(point); }


QVRxClass* QVDbOrdinateDimension::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbOrdinateDimension::pseudoConstructor() { return new QVDbOrdinateDimension; }

void QVDbOrdinateDimension::rxInit() {
  // The joined name is AcDbOrdinateDimension, the same text the implementation uses as its DXF
  // subclass marker. The DXF name DIMENSION is shared with the radial dimension and so does not
  // identify the kind by itself.
  initEntry(kDwgType, QVDbDimension::desc(), &QVDbOrdinateDimension::pseudoConstructor,
            QVDB::String(L"AcDb") + L"OrdinateDimension", kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbOrdinateDimension::rxUninit() { uninitEntry(kDwgType); }
