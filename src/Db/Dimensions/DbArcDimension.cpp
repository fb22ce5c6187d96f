/*
 * Public face of the arc length dimension. Most accessors read or write fields of
 * QVDbArcDimensionImpl directly, the arc point goes through methods of the impl, and the arc
 * symbol is kept as a dimension variable. Unlike the aligned and three-point angular classes, this
 * one is registered and found by class name and not by a DWG type number. rxInit must therefore
 * run before desc(), isA() or queryX() can find the class, and rxUninit deletes what desc() finds.
 */
#include <QV/Db/DbArcDimension.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/DbArcDimensionImpl.h"

namespace {

// Serves both registration and lookup; if the two used different names, desc() would not find the
// class.
constexpr wchar_t kClassName[] = L"AcDbArcDimension";
constexpr wchar_t kDxfName[] = L"ARC_DIMENSION";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kClassVersion = 25;
constexpr int kProxyFlags = 1025;

QVDbArcDimensionImpl* implOf(const QVDbArcDimension* dimension) { return QVDbArcDimensionImpl::getImpl(dimension); }

}  // namespace

QVDbArcDimension::QVDbArcDimension() : QVDbDimension(new QVDbArcDimensionImpl) {}

QVDbArcDimension::QVDbArcDimension(QVDbObjectImpl* impl) : QVDbDimension(impl) {}

QVDbArcDimension::~QVDbArcDimension() = default;

QVRxObject* QVDbArcDimension::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a registered class the query gives null at once, even for protocols the base might
  // answer.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbArcDimension*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbDimension::queryX(protocol);
}

QVRxClass* QVDbArcDimension::isA() const { return desc(); }

QVDB::ErrorStatus QVDbArcDimension::subGetClassID(void*) const { QV_NOT_IMPLEMENTED("subGetClassID"); }

// Goes through a method of the impl and not a plain field, so keep this getter paired with
// setArcPoint.
QVGePoint3d QVDbArcDimension::arcPoint() const { return implOf(this)->arcPoint(); }

QVDB::ErrorStatus QVDbArcDimension::setArcPoint(const QVGePoint3d& point) { return implOf(this)->setArcPoint(point); }

QVGePoint3d QVDbArcDimension::xLine1Point() const { return implOf(this)->m_xLine1Point; }

// Plain store: neither the measurement nor the other points are adjusted, and the call reports
// success for whatever point it is given. The other setters that write impl fields work the same
// way.
QVDB::ErrorStatus QVDbArcDimension::setXLine1Point(const QVGePoint3d& point) {
  implOf(this)->m_xLine1Point = point;
  return QVDB::eOk;
}

QVGePoint3d QVDbArcDimension::xLine2Point() const { return implOf(this)->m_xLine2Point; }

QVDB::ErrorStatus QVDbArcDimension::setXLine2Point(const QVGePoint3d& point) {
  implOf(this)->m_xLine2Point = point;
  return QVDB::eOk;
}

QVGePoint3d QVDbArcDimension::centerPoint() const { return implOf(this)->m_centerPoint; }

QVDB::ErrorStatus QVDbArcDimension::setCenterPoint(const QVGePoint3d& point) {
  implOf(this)->m_centerPoint = point;
  return QVDB::eOk;
}

double QVDbArcDimension::arcStartParam() const { return implOf(this)->m_arcStartParam; }

// The value is not checked against the end parameter, so a caller may set the two in either order.
QVDB::ErrorStatus QVDbArcDimension::setArcStartParam(const double& value) {
  implOf(this)->m_arcStartParam = value;
  return QVDB::eOk;
}

double QVDbArcDimension::arcEndParam() const { return implOf(this)->m_arcEndParam; }

QVDB::ErrorStatus QVDbArcDimension::setArcEndParam(const double& value) {
  implOf(this)->m_arcEndParam = value;
  return QVDB::eOk;
}

bool QVDbArcDimension::isPartial() const { return implOf(this)->m_isPartial; }

// Changes only the flag; the start and end parameters keep their values.
QVDB::ErrorStatus QVDbArcDimension::setIsPartial(const bool& value) {
  implOf(this)->m_isPartial = value;
  return QVDB::eOk;
}

bool QVDbArcDimension::hasLeader() const { return implOf(this)->m_hasLeader; }

// Switching the leader off does not clear its two points, so they are still there when it is
// switched on again.
QVDB::ErrorStatus QVDbArcDimension::setHasLeader(const bool& value) {
  implOf(this)->m_hasLeader = value;
  return QVDB::eOk;
}

QVGePoint3d QVDbArcDimension::leader1Point() const { return implOf(this)->m_leader1Point; }

QVDB::ErrorStatus QVDbArcDimension::setLeader1Point(const QVGePoint3d& point) {
  implOf(this)->m_leader1Point = point;
  return QVDB::eOk;
}

QVGePoint3d QVDbArcDimension::leader2Point() const { return implOf(this)->m_leader2Point; }

QVDB::ErrorStatus QVDbArcDimension::setLeader2Point(const QVGePoint3d& point) {
  implOf(this)->m_leader2Point = point;
  return QVDB::eOk;
}

int QVDbArcDimension::arcSymbolType() const { return static_cast<int>(dimarcsym()); }

QVDB::ErrorStatus QVDbArcDimension::setArcSymbolType(int type) {
  // Accepts 0, 1 and 2. A value such as -1 or 3 is refused before anything is written, so the old
  // symbol stays, and the check also means the cast to short loses nothing.
  if (type < 0 || type > 2)
    return QVDB::eInvalidInput;
  setDimarcsym(static_cast<short>(type));
  return QVDB::eOk;
}

QVRxClass* QVDbArcDimension::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbArcDimension::pseudoConstructor() { return new QVDbArcDimension; }

void QVDbArcDimension::rxInit() {
  // The parent descriptor is looked up during this call, so QVDbDimension has to be registered
  // first.
  newQVRxClass(kClassName, QVDbDimension::desc(), &QVDbArcDimension::pseudoConstructor, kClassVersion, 0, kProxyFlags,
               kDxfName, kAppName, 0);
}

void QVDbArcDimension::rxInit(void (*)()) { rxInit(); }

// Needs the class to be still registered, because desc() finds it by name.
void QVDbArcDimension::rxUninit() { deleteQVRxClass(desc()); }
