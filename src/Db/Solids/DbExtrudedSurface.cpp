/*
 * Public face of the extruded surface: the four DWG and DXF filing methods go straight to the
 * implementation object, which holds the data. Unlike an entity with a fixed numeric type, this
 * class is registered by name, and the same name serves rxInit to create the descriptor and desc
 * to find it. Type queries that this class cannot answer pass on to the surface base.
 */
#include <QV/Db/DbExtrudedSurface.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbSweepOptions.h>

#include "Solids/DbExtrudedSurfaceImpl.h"
#include "Solids/SolidClasses.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbExtrudedSurface";
constexpr wchar_t kDxfName[] = L"EXTRUDEDSURFACE";
constexpr int kProxyFlags = 4093;

// The constness of the surface is dropped, so the reading and the writing methods can use the same
// accessor.
QVDbExtrudedSurfaceImpl* implOf(const QVDbExtrudedSurface* surface) {
  return solidImplOf<QVDbExtrudedSurfaceImpl>(surface);
}

}  // namespace

QVDbExtrudedSurface::QVDbExtrudedSurface() : QVDbSurface(new QVDbExtrudedSurfaceImpl) {}

// For derived classes or callers that bring their own implementation object; implOf expects it to
// be a QVDbExtrudedSurfaceImpl.
QVDbExtrudedSurface::QVDbExtrudedSurface(QVDbObjectImpl* impl) : QVDbSurface(impl) {}

QVDbExtrudedSurface::~QVDbExtrudedSurface() = default;

QVRxObject* QVDbExtrudedSurface::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Null here means the class is not registered, and the query stops without trying the surface
  // base.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbExtrudedSurface*>(this);
  // Extensions attached to this class are tried before those that the surface base would find, so
  // a specific one overrides a general one.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSurface::queryX(protocol);
}

QVRxClass* QVDbExtrudedSurface::isA() const { return desc(); }

QVDB::ErrorStatus QVDbExtrudedSurface::dwgInFields(QVDbDwgFiler* filer) { return implOf(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbExtrudedSurface::dwgOutFields(QVDbDwgFiler* filer) const {
  return implOf(this)->dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbExtrudedSurface::dxfInFields(QVDbDxfFiler* filer) { return implOf(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbExtrudedSurface::dxfOutFields(QVDbDxfFiler* filer) const {
  return implOf(this)->dxfOutFields(filer);
}

bool QVDbExtrudedSurface::isDependent() const { QV_NOT_IMPLEMENTED("isDependent"); }

QVDB::ErrorStatus QVDbExtrudedSurface::createExtrudedSurface(QVDbEntity*, const QVGeVector3d&, QVDbSweepOptions&) {
  QV_NOT_IMPLEMENTED("createExtrudedSurface");
}

QVRxObject* QVDbExtrudedSurface::sweepProfile() const { QV_NOT_IMPLEMENTED("sweepProfile"); }

QVDbEntity* QVDbExtrudedSurface::getSweepEntity() const { QV_NOT_IMPLEMENTED("getSweepEntity"); }

QVGeVector3d QVDbExtrudedSurface::getSweepVec() const { QV_NOT_IMPLEMENTED("getSweepVec"); }

double QVDbExtrudedSurface::getHeight() const { QV_NOT_IMPLEMENTED("getHeight"); }

void QVDbExtrudedSurface::getSweepOptions(QVDbSweepOptions&) const { QV_NOT_IMPLEMENTED("getSweepOptions"); }

QVDB::ErrorStatus QVDbExtrudedSurface::setSweepVec(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setSweepVec"); }

QVDB::ErrorStatus QVDbExtrudedSurface::setHeight(double) { QV_NOT_IMPLEMENTED("setHeight"); }

QVDB::ErrorStatus QVDbExtrudedSurface::setSweepOptions(const QVDbSweepOptions&) {
  QV_NOT_IMPLEMENTED("setSweepOptions");
}

QVDB::ErrorStatus QVDbExtrudedSurface::setExtrude(const QVGeVector3d&, const QVDbSweepOptions&) {
  QV_NOT_IMPLEMENTED("setExtrude");
}

// Looks the class up on each call instead of caching a pointer, so the answer follows registration
// and removal.
QVRxClass* QVDbExtrudedSurface::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbExtrudedSurface::pseudoConstructor() { return new QVDbExtrudedSurface; }

void QVDbExtrudedSurface::rxInit() {
  // The parent descriptor is fetched while registering, so the surface class has to be registered
  // before this one.
  newQVRxClass(kClassName, QVDbSurface::desc(), &QVDbExtrudedSurface::pseudoConstructor, kSurfaceClassVersion, 0,
               kProxyFlags, kDxfName, kSurfaceAppName, 0);
}

// The function pointer plays no part; both overloads make the same registration.
void QVDbExtrudedSurface::rxInit(void (*)()) { rxInit(); }

void QVDbExtrudedSurface::rxUninit() { deleteQVRxClass(desc()); }
