/*
 * Connects the public revolved surface class to its implementation object and to the class
 * registry. DWG and DXF filing go through implOf to QVDbRevolvedSurfaceImpl, which holds the axis,
 * the angles and the profile. The public getters and setters for those values do not reach it:
 * they end in surfaceMethodNotImplemented. Registration is keyed by class name, and rxInit has to
 * run before desc() is of use to isA and queryX.
 */
#include <QV/Db/DbRevolvedSurface.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbRevolveOptions.h>

#include "Solids/DbRevolvedSurfaceImpl.h"
#include "Solids/SolidClasses.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbRevolvedSurface";
constexpr wchar_t kDxfName[] = L"REVOLVEDSURFACE";
// One bit fewer than the plane surface's flags: 4095 - 2 = 4093, so the bit of value 2 is clear.
constexpr int kProxyFlags = 4093;

QVDbRevolvedSurfaceImpl* implOf(const QVDbRevolvedSurface* surface) {
  return solidImplOf<QVDbRevolvedSurfaceImpl>(surface);
}

}  // namespace

QVDbRevolvedSurface::QVDbRevolvedSurface() : QVDbSurface(new QVDbRevolvedSurfaceImpl) {}

// For an implementation made elsewhere; the filing methods expect it to be a
// QVDbRevolvedSurfaceImpl.
QVDbRevolvedSurface::QVDbRevolvedSurface(QVDbObjectImpl* impl) : QVDbSurface(impl) {}

QVDbRevolvedSurface::~QVDbRevolvedSurface() = default;

QVRxObject* QVDbRevolvedSurface::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // An unregistered class answers no protocol, not even those of the base.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRevolvedSurface*>(this);
  // Asked after the exact match and before the base, so an extension on this class takes
  // precedence over one the base would find.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSurface::queryX(protocol);
}

QVRxClass* QVDbRevolvedSurface::isA() const { return desc(); }

QVDB::ErrorStatus QVDbRevolvedSurface::dwgInFields(QVDbDwgFiler* filer) { return implOf(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbRevolvedSurface::dwgOutFields(QVDbDwgFiler* filer) const {
  return implOf(this)->dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbRevolvedSurface::dxfInFields(QVDbDxfFiler* filer) { return implOf(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbRevolvedSurface::dxfOutFields(QVDbDxfFiler* filer) const {
  return implOf(this)->dxfOutFields(filer);
}

QVDB::ErrorStatus QVDbRevolvedSurface::createRevolvedSurface(QVDbEntity*, const QVGePoint3d&, const QVGeVector3d&, double, double, QVDbRevolveOptions&) {
  // The parameters are unnamed and no return follows, so this and its neighbours rely on the call
  // not coming back.
  surfaceMethodNotImplemented("createRevolvedSurface");
}

bool QVDbRevolvedSurface::isDependent() const { surfaceMethodNotImplemented("isDependent"); }

QVGePoint3d QVDbRevolvedSurface::getAxisPnt() const { surfaceMethodNotImplemented("getAxisPnt"); }

QVGeVector3d QVDbRevolvedSurface::getAxisVec() const { surfaceMethodNotImplemented("getAxisVec"); }

double QVDbRevolvedSurface::getRevolveAngle() const { surfaceMethodNotImplemented("getRevolveAngle"); }

QVDbEntity* QVDbRevolvedSurface::getRevolveEntity() const { surfaceMethodNotImplemented("getRevolveEntity"); }

void QVDbRevolvedSurface::getRevolveOptions(QVDbRevolveOptions&) const {
  surfaceMethodNotImplemented("getRevolveOptions");
}

double QVDbRevolvedSurface::getStartAngle() const { surfaceMethodNotImplemented("getStartAngle"); }

QVDB::ErrorStatus QVDbRevolvedSurface::setAxisPnt(const QVGePoint3d&) { surfaceMethodNotImplemented("setAxisPnt"); }

QVDB::ErrorStatus QVDbRevolvedSurface::setAxisVec(const QVGeVector3d&) { surfaceMethodNotImplemented("setAxisVec"); }

QVDB::ErrorStatus QVDbRevolvedSurface::setRevolve(const QVGePoint3d&, const QVGeVector3d&, double, const QVDbRevolveOptions&) {
  surfaceMethodNotImplemented("setRevolve");
}

QVDB::ErrorStatus QVDbRevolvedSurface::setRevolveAngle(double) { surfaceMethodNotImplemented("setRevolveAngle"); }

QVDB::ErrorStatus QVDbRevolvedSurface::setRevolveOptions(const QVDbRevolveOptions&) {
  surfaceMethodNotImplemented("setRevolveOptions");
}

// Looked up anew on each call, so the result follows registration and removal; callers such as
// queryX test it for null.
QVRxClass* QVDbRevolvedSurface::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbRevolvedSurface::pseudoConstructor() { return new QVDbRevolvedSurface; }

void QVDbRevolvedSurface::rxInit() {
  // QVDbSurface has to be registered before this, because its desc() becomes the parent. The name
  // passed here is the one desc() searches for, so the two must stay the same.
  newQVRxClass(kClassName, QVDbSurface::desc(), &QVDbRevolvedSurface::pseudoConstructor, kSurfaceClassVersion, 0,
               kProxyFlags, kDxfName, kSurfaceAppName, 0);
}

// The function passed in is ignored; the registration is the same as without it.
void QVDbRevolvedSurface::rxInit(void (*)()) { rxInit(); }

void QVDbRevolvedSurface::rxUninit() { deleteQVRxClass(desc()); }
