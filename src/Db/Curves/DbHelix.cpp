/*
 * Registers the helix as a runtime class on top of QVDbSpline and ties each public object to a
 * QVDbHelixImpl. Unlike the face classes, which are found by a type number, the helix is
 * registered and looked up by its class name. rxInit therefore has to run before desc, isA or
 * queryX can give a useful answer, and rxUninit ends that period.
 */
#include <QV/Db/DbHelix.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbHelixImpl.h"

namespace {

// Registration and lookup both use this constant; if they differed, desc would not find the class
// that rxInit made.
constexpr wchar_t kClassName[] = L"AcDbHelix";
constexpr wchar_t kDxfName[] = L"HELIX";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kClassVersion = 27;
constexpr int kProxyFlags = 0xFFF;

}  // namespace

// The helix implementation extends the spline's, so a single object serves both levels. The spline
// base class must be given it here, or it would work on curve data without the helix fields.
QVDbHelix::QVDbHelix() : QVDbSpline(new QVDbHelixImpl) {}

// For an implementation that exists already; it goes up the constructor chain and no second one is
// created.
QVDbHelix::QVDbHelix(QVDbObjectImpl* impl) : QVDbSpline(impl) {}

QVDbHelix::~QVDbHelix() = default;

// The search goes from the special to the general: the helix, its extensions, then whatever
// QVDbSpline and its bases answer. An unregistered class ends it at once with null, without asking
// the spline.
QVRxObject* QVDbHelix::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbHelix*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSpline::queryX(protocol);
}

QVRxClass* QVDbHelix::isA() const { return desc(); }

QVDB::ErrorStatus QVDbHelix::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }
QVDB::ErrorStatus QVDbHelix::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }
QVDB::ErrorStatus QVDbHelix::reverseCurve() { QV_NOT_IMPLEMENTED("reverseCurve"); }
bool QVDbHelix::twist() const { QV_NOT_IMPLEMENTED("twist"); }
QVGePoint3d QVDbHelix::axisPoint() const { QV_NOT_IMPLEMENTED("axisPoint"); }
QVGePoint3d QVDbHelix::startPoint() const { QV_NOT_IMPLEMENTED("startPoint"); }
QVGeVector3d QVDbHelix::axisVector() const { QV_NOT_IMPLEMENTED("axisVector"); }
double QVDbHelix::height() const { QV_NOT_IMPLEMENTED("height"); }
double QVDbHelix::baseRadius() const { QV_NOT_IMPLEMENTED("baseRadius"); }
double QVDbHelix::topRadius() const { QV_NOT_IMPLEMENTED("topRadius"); }
double QVDbHelix::turns() const { QV_NOT_IMPLEMENTED("turns"); }
double QVDbHelix::turnHeight() const { QV_NOT_IMPLEMENTED("turnHeight"); }
double QVDbHelix::turnSlope() const { QV_NOT_IMPLEMENTED("turnSlope"); }
double QVDbHelix::totalLength() const { QV_NOT_IMPLEMENTED("totalLength"); }
QVDbHelix::ConstrainType QVDbHelix::constrain() const { QV_NOT_IMPLEMENTED("constrain"); }
QVDB::ErrorStatus QVDbHelix::setAxisPoint(const QVGePoint3d&, bool) { QV_NOT_IMPLEMENTED("setAxisPoint"); }
QVDB::ErrorStatus QVDbHelix::setStartPoint(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setStartPoint"); }
QVDB::ErrorStatus QVDbHelix::setAxisVector(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setAxisVector"); }
QVDB::ErrorStatus QVDbHelix::setHeight(double) { QV_NOT_IMPLEMENTED("setHeight"); }
QVDB::ErrorStatus QVDbHelix::setBaseRadius(double) { QV_NOT_IMPLEMENTED("setBaseRadius"); }
QVDB::ErrorStatus QVDbHelix::setTopRadius(double) { QV_NOT_IMPLEMENTED("setTopRadius"); }
QVDB::ErrorStatus QVDbHelix::setTurns(double) { QV_NOT_IMPLEMENTED("setTurns"); }
QVDB::ErrorStatus QVDbHelix::setTurnHeight(double) { QV_NOT_IMPLEMENTED("setTurnHeight"); }
QVDB::ErrorStatus QVDbHelix::setTwist(bool) { QV_NOT_IMPLEMENTED("setTwist"); }
QVDB::ErrorStatus QVDbHelix::setConstrain(ConstrainType) { QV_NOT_IMPLEMENTED("setConstrain"); }
QVDB::ErrorStatus QVDbHelix::createHelix() { QV_NOT_IMPLEMENTED("createHelix"); }

QVRxClass* QVDbHelix::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbHelix::pseudoConstructor() { return new QVDbHelix; }

// The spline's descriptor is taken as the parent at this moment, so QVDbSpline must be registered
// earlier.
void QVDbHelix::rxInit() {
  newQVRxClass(kClassName, QVDbSpline::desc(), &QVDbHelix::pseudoConstructor, kClassVersion, 1, kProxyFlags,
               kDxfName, kAppName, 0);
}

void QVDbHelix::rxInit(void (*)()) { rxInit(); }

// The descriptor is looked up at the time of the call, so this belongs after a successful rxInit
// and before the parent class is removed.
void QVDbHelix::rxUninit() { deleteQVRxClass(desc()); }
