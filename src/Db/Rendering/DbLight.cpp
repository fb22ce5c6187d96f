/*
 * Connects the light entity to its implementation object and to the runtime class registry. DWG
 * reading and writing and DXF output are forwarded to QVDbLightImpl, while DXF input and the
 * light's property methods end in QV_NOT_IMPLEMENTED. rxInit registers the class under a name that
 * desc later looks up, so queryX and isA depend on that registration.
 */
#include <QV/Db/DbLight.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Rendering/DbLightImpl.h"

namespace {

// Both the registration and the lookup in desc use this name, so they must keep sharing it.
constexpr wchar_t kClassName[] = L"AcDbLight";
constexpr wchar_t kDxfName[] = L"LIGHT";
constexpr wchar_t kAppName[] = L"SCENEOE";
constexpr int kMaintenanceVersion = 1;
// Erase allowed, no proxy warning.
constexpr int kProxyFlags = 1025;

}  // namespace

// The implementation created here is handed to the entity base; the forwarding methods get it back
// through getImpl(this).
QVDbLight::QVDbLight() : QVDbEntity(new QVDbLightImpl) {}

QVDbLight::~QVDbLight() = default;

QVRxObject* QVDbLight::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a registered class the query ends here, and the base class is not asked either.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbLight*>(this);
  // An extension registered on the light's own class wins over whatever the base class would
  // answer for the same protocol.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbLight::isA() const { return desc(); }

QVDB::ErrorStatus QVDbLight::dwgInFields(QVDbDwgFiler* filer) { return QVDbLightImpl::getImpl(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbLight::dwgOutFields(QVDbDwgFiler* filer) const {
  return QVDbLightImpl::getImpl(this)->dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbLight::dxfOutFields(QVDbDxfFiler* filer) const {
  return QVDbLightImpl::getImpl(this)->dxfOutFields(filer);
}

// SIGNATURE is a single macro argument even for methods with two parameters, because commas inside
// the parameter list's parentheses do not split it. A comma outside parentheses, as in a template
// return type, would.
#define QV_NI(SIGNATURE, NAME) \
  SIGNATURE { QV_NOT_IMPLEMENTED(NAME); }

// Return type, qualified name and const belong to the first argument; the string is the name
// passed to QV_NOT_IMPLEMENTED.
QV_NI(QVDB::ErrorStatus QVDbLight::dxfInFields(QVDbDxfFiler*), "dxfInFields")
QV_NI(double QVDbLight::falloffAngle() const, "falloffAngle")
QV_NI(bool QVDbLight::hasTarget() const, "hasTarget")
QV_NI(double QVDbLight::hotspotAngle() const, "hotspotAngle")
QV_NI(double QVDbLight::illuminanceDistance() const, "illuminanceDistance")
QV_NI(double QVDbLight::intensity() const, "intensity")
QV_NI(bool QVDbLight::isOn() const, "isOn")
QV_NI(bool QVDbLight::isPlottable() const, "isPlottable")
QV_NI(double QVDbLight::lampColorTemp() const, "lampColorTemp")
QV_NI(QVGeVector3d QVDbLight::lightDirection() const, "lightDirection")
QV_NI(double QVDbLight::physicalIntensity() const, "physicalIntensity")
QV_NI(QVGePoint3d QVDbLight::position() const, "position")
QV_NI(QVDB::ErrorStatus QVDbLight::setHasTarget(bool), "setHasTarget")
QV_NI(QVDB::ErrorStatus QVDbLight::setHotspotAndFalloff(double, double), "setHotspotAndFalloff")
QV_NI(QVDB::ErrorStatus QVDbLight::setIlluminanceDistance(double), "setIlluminanceDistance")
QV_NI(QVDB::ErrorStatus QVDbLight::setIntensity(double), "setIntensity")
QV_NI(QVDB::ErrorStatus QVDbLight::setIsPlottable(bool), "setIsPlottable")
QV_NI(QVDB::ErrorStatus QVDbLight::setLampColorTemp(double), "setLampColorTemp")
QV_NI(QVDB::ErrorStatus QVDbLight::setLightDirection(const QVGeVector3d&), "setLightDirection")
QV_NI(QVDB::ErrorStatus QVDbLight::setOn(bool), "setOn")
QV_NI(QVDB::ErrorStatus QVDbLight::setPhysicalIntensity(double), "setPhysicalIntensity")
QV_NI(QVDB::ErrorStatus QVDbLight::setPosition(const QVGePoint3d&), "setPosition")
QV_NI(QVDB::ErrorStatus QVDbLight::setTargetLocation(const QVGePoint3d&), "setTargetLocation")
QV_NI(QVDB::ErrorStatus QVDbLight::setWebFile(const wchar_t*), "setWebFile")
QV_NI(QVDB::ErrorStatus QVDbLight::setWebRotation(QVGeVector3d), "setWebRotation")

#undef QV_NI

QVRxClass* QVDbLight::desc() { return dwgClassMapDesc(kClassName); }

// Passed to newQVRxClass as the factory, so an object made through the class descriptor gets its
// own implementation from the default constructor.
QVRxObject* QVDbLight::pseudoConstructor() { return new QVDbLight; }

void QVDbLight::rxInit() {
  // The parent is whatever QVDbEntity::desc() returns at this moment, so the base class has to be
  // registered before this one.
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbLight::pseudoConstructor, QVDB::kDHL_1021, kMaintenanceVersion,
               kProxyFlags, kDxfName, kAppName, 0);
}

// The function argument is ignored; registration is the same as without it.
void QVDbLight::rxInit(void (*)()) { rxInit(); }

// rxInit keeps no pointer to the new class, so the descriptor is found again by name.
void QVDbLight::rxUninit() { deleteQVRxClass(desc()); }
