/*
 * Forwards the filing of a swept surface to its QVDbSweptSurfaceImpl and ties the class into the
 * runtime class system. The default constructor makes the implementation object and hands it to
 * QVDbSurface; implOf fetches it again for the filing calls. isA, queryX and rxUninit go through
 * desc(), which looks the class up by name and so depends on rxInit having run.
 */
#include <QV/Db/DbSweptSurface.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbSweepOptions.h>

#include "Solids/DbSweptSurfaceImpl.h"
#include "Solids/SolidClasses.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbSweptSurface";
constexpr wchar_t kDxfName[] = L"SWEPTSURFACE";
constexpr int kProxyFlags = 4093;

QVDbSweptSurfaceImpl* implOf(const QVDbSweptSurface* surface) { return solidImplOf<QVDbSweptSurfaceImpl>(surface); }

}  // namespace

QVDbSweptSurface::QVDbSweptSurface() : QVDbSurface(new QVDbSweptSurfaceImpl) {}

// For a caller that brings its own implementation object; the filing methods expect it to be a
// QVDbSweptSurfaceImpl.
QVDbSweptSurface::QVDbSweptSurface(QVDbObjectImpl* impl) : QVDbSurface(impl) {}

QVDbSweptSurface::~QVDbSweptSurface() = default;

QVRxObject* QVDbSweptSurface::queryX(const QVRxClass* protocol) const {
  // The order decides the answer: the class itself, then an extension registered on it, then the
  // base class. An extension on this class therefore wins over one that QVDbSurface would find.
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSweptSurface*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSurface::queryX(protocol);
}

QVRxClass* QVDbSweptSurface::isA() const { return desc(); }

QVDB::ErrorStatus QVDbSweptSurface::dwgInFields(QVDbDwgFiler* filer) { return implOf(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbSweptSurface::dwgOutFields(QVDbDwgFiler* filer) const {
  return implOf(this)->dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbSweptSurface::dxfInFields(QVDbDxfFiler* filer) { return implOf(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbSweptSurface::dxfOutFields(QVDbDxfFiler* filer) const {
  return implOf(this)->dxfOutFields(filer);
}

QVDB::ErrorStatus QVDbSweptSurface::createSweptSurface(QVDbEntity*, QVDbEntity*, QVDbSweepOptions&) {
  surfaceMethodNotImplemented("createSweptSurface");
}

bool QVDbSweptSurface::isDependent() const { surfaceMethodNotImplemented("isDependent"); }

QVRxObject* QVDbSweptSurface::sweepProfile() const { surfaceMethodNotImplemented("sweepProfile"); }

QVRxObject* QVDbSweptSurface::pathProfile() const { surfaceMethodNotImplemented("pathProfile"); }

QVDbEntity* QVDbSweptSurface::getPathEntity() const { surfaceMethodNotImplemented("getPathEntity"); }

QVDB::ErrorStatus QVDbSweptSurface::getPathLength(double&) const { surfaceMethodNotImplemented("getPathLength"); }

QVDbEntity* QVDbSweptSurface::getSweepEntity() const { surfaceMethodNotImplemented("getSweepEntity"); }

void QVDbSweptSurface::getSweepOptions(QVDbSweepOptions&) const { surfaceMethodNotImplemented("getSweepOptions"); }

QVDB::ErrorStatus QVDbSweptSurface::setSweepOptions(const QVDbSweepOptions&) {
  surfaceMethodNotImplemented("setSweepOptions");
}

QVRxClass* QVDbSweptSurface::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbSweptSurface::pseudoConstructor() { return new QVDbSweptSurface; }

void QVDbSweptSurface::rxInit() {
  // The parent descriptor is fetched at the moment of the call, so QVDbSurface has to be
  // registered first. kClassName must stay the name that desc() looks up.
  newQVRxClass(kClassName, QVDbSurface::desc(), &QVDbSweptSurface::pseudoConstructor, kSurfaceClassVersion, 0,
               kProxyFlags, kDxfName, kSurfaceAppName, 0);
}

void QVDbSweptSurface::rxInit(void (*)()) { rxInit(); }

void QVDbSweptSurface::rxUninit() { deleteQVRxClass(desc()); }
