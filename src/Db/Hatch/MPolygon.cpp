/*
 * Ties the polygon entity to the runtime class system: it registers the class, finds the
 * descriptor again by name, answers protocol queries and creates instances. rxInit has to run
 * before the rest is useful, because desc() looks the descriptor up by class name on each call,
 * and isA, queryX and rxUninit go through desc(). The polygon's data lives in a QVDbMPolygonImpl,
 * which the default constructor creates and hands to the entity base.
 */
#include <QV/Db/DbMPolygon.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Hatch/MPolygonImpl.h"

namespace {

// Both the name rxInit registers and the key desc() looks up, so registration and lookup must keep
// using the same string.
constexpr wchar_t kClassName[] = L"AcDbMPolygon";
constexpr wchar_t kDxfName[] = L"MPOLYGON";
constexpr int kMaintenance = 12;
constexpr int kProxyFlags = 0x0BFF;
constexpr wchar_t kAppName[] =
    L"AcMPolygonObj15|Version(1.0.0.0) Product Desc:     Object enabler for the AcDbMPolygon entity|Company:"
    L"          Tarven DWG modules";

}  // namespace

QVDbMPolygon::QVDbMPolygon() : QVDbEntity(new QVDbMPolygonImpl) {}

// Takes an implementation made by the caller; no QVDbMPolygonImpl is created on this path.
QVDbMPolygon::QVDbMPolygon(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbMPolygon::~QVDbMPolygon() = default;

// Tries the exact class first, then an extension attached to this class's descriptor, and the base
// class last, so an extension registered here wins over an answer from QVDbEntity.
QVRxObject* QVDbMPolygon::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a registered descriptor there is nothing to compare or to ask for extensions, so the
  // query ends with null and the base is not asked.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbMPolygon*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbMPolygon::isA() const { return desc(); }

QVDB::ErrorStatus QVDbMPolygon::getArea(double&) const { QV_NOT_IMPLEMENTED("getArea"); }
QVDB::ErrorStatus QVDbMPolygon::getChildLoops(int, QVGeIntArray&) const { QV_NOT_IMPLEMENTED("getChildLoops"); }
int QVDbMPolygon::getClosestLoopTo(const QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getClosestLoopTo"); }
int QVDbMPolygon::getLoopAtGsMarker(int) const { QV_NOT_IMPLEMENTED("getLoopAtGsMarker"); }
QVDB::ErrorStatus QVDbMPolygon::getMPolygonLoopAt(int, QVGePoint2dArray&, QVGeDoubleArray&) const {
  QV_NOT_IMPLEMENTED("getMPolygonLoopAt");
}
QVGeVector2d QVDbMPolygon::getOffsetVector() const { QV_NOT_IMPLEMENTED("getOffsetVector"); }
int QVDbMPolygon::getParentLoop(int) const { QV_NOT_IMPLEMENTED("getParentLoop"); }
QVDB::ErrorStatus QVDbMPolygon::getPerimeter(double&) const { QV_NOT_IMPLEMENTED("getPerimeter"); }
bool QVDbMPolygon::isBalanced() const { QV_NOT_IMPLEMENTED("isBalanced"); }
QVGeVector3d QVDbMPolygon::normal() const { QV_NOT_IMPLEMENTED("normal"); }
double QVDbMPolygon::patternAngle() const { QV_NOT_IMPLEMENTED("patternAngle"); }
bool QVDbMPolygon::patternDouble() const { QV_NOT_IMPLEMENTED("patternDouble"); }
QVDB::String QVDbMPolygon::patternName() const { QV_NOT_IMPLEMENTED("patternName"); }
double QVDbMPolygon::patternScale() const { QV_NOT_IMPLEMENTED("patternScale"); }
double QVDbMPolygon::patternSpace() const { QV_NOT_IMPLEMENTED("patternSpace"); }
QVDB::ErrorStatus QVDbMPolygon::setElevation(double) { QV_NOT_IMPLEMENTED("setElevation"); }
QVDB::ErrorStatus QVDbMPolygon::setNormal(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setNormal"); }
QVDB::ErrorStatus QVDbMPolygon::setPatternAngle(double) { QV_NOT_IMPLEMENTED("setPatternAngle"); }
QVDB::ErrorStatus QVDbMPolygon::setPatternDouble(bool) { QV_NOT_IMPLEMENTED("setPatternDouble"); }
QVDB::ErrorStatus QVDbMPolygon::setPatternScale(double) { QV_NOT_IMPLEMENTED("setPatternScale"); }
QVDB::ErrorStatus QVDbMPolygon::setPatternSpace(double) { QV_NOT_IMPLEMENTED("setPatternSpace"); }
QVDB::ErrorStatus QVDbMPolygon::setGradientAngle(double) { QV_NOT_IMPLEMENTED("setGradientAngle"); }
QVDB::ErrorStatus QVDbMPolygon::setGradientOneColorMode(bool) { QV_NOT_IMPLEMENTED("setGradientOneColorMode"); }
QVDB::ErrorStatus QVDbMPolygon::setGradientShift(float) { QV_NOT_IMPLEMENTED("setGradientShift"); }

QVRxClass* QVDbMPolygon::desc() { return dwgClassMapDesc(kClassName); }

// The factory rxInit stores in the class descriptor; each call gives a new polygon with a default
// implementation.
QVRxObject* QVDbMPolygon::pseudoConstructor() { return new QVDbMPolygon; }

void QVDbMPolygon::rxInit() {
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbMPolygon::pseudoConstructor, QVDB::kDHL_1015, kMaintenance,
               kProxyFlags, kDxfName, kAppName, 0);
}

// The function pointer is ignored, so both overloads register the class in the same way.
void QVDbMPolygon::rxInit(void (*)()) { rxInit(); }

// Finds the descriptor by name, so it has to run while the class is still registered.
void QVDbMPolygon::rxUninit() { deleteQVRxClass(desc()); }
