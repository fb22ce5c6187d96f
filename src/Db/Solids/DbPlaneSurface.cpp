/*
 * Registers the plane surface class under its class name and forwards DWG and DXF filing to the
 * implementation object that holds the data. The default constructor pairs a surface with a fresh
 * QVDbPlaneSurfaceImpl, and implOf fetches it back for the four filing methods. rxInit has to run
 * before desc() can give a class, which isA, queryX and rxUninit build on.
 */
#include <QV/Db/DbPlaneSurface.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Solids/DbPlaneSurfaceImpl.h"
#include "Solids/SolidClasses.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbPlaneSurface";
constexpr wchar_t kDxfName[] = L"PLANESURFACE";
constexpr int kProxyFlags = 4095;

QVDbPlaneSurfaceImpl* implOf(const QVDbPlaneSurface* surface) {
  return solidImplOf<QVDbPlaneSurfaceImpl>(surface);
}

}  // namespace

QVDbPlaneSurface::QVDbPlaneSurface() : QVDbSurface(new QVDbPlaneSurfaceImpl) {}

QVDbPlaneSurface::QVDbPlaneSurface(QVDbObjectImpl* impl) : QVDbSurface(impl) {}

QVDbPlaneSurface::~QVDbPlaneSurface() = default;

QVRxObject* QVDbPlaneSurface::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a registered class the query ends here, so the base surface is not asked either.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbPlaneSurface*>(this);
  // An extension attached to this class wins over whatever the base would answer for the same
  // protocol.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSurface::queryX(protocol);
}

QVRxClass* QVDbPlaneSurface::isA() const { return desc(); }

QVDB::ErrorStatus QVDbPlaneSurface::dwgInFields(QVDbDwgFiler* filer) { return implOf(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbPlaneSurface::dwgOutFields(QVDbDwgFiler* filer) const {
  return implOf(this)->dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbPlaneSurface::dxfInFields(QVDbDxfFiler* filer) { return implOf(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbPlaneSurface::dxfOutFields(QVDbDxfFiler* filer) const {
  return implOf(this)->dxfOutFields(filer);
}

QVDB::ErrorStatus QVDbPlaneSurface::createFromRegion(QVDbRegion*) { surfaceMethodNotImplemented("createFromRegion"); }

bool QVDbPlaneSurface::isDependent() const { surfaceMethodNotImplemented("isDependent"); }

QVRxClass* QVDbPlaneSurface::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbPlaneSurface::pseudoConstructor() { return new QVDbPlaneSurface; }

void QVDbPlaneSurface::rxInit() {
  // The parent's desc() is read here, so QVDbSurface must be registered first.
  newQVRxClass(kClassName, QVDbSurface::desc(), &QVDbPlaneSurface::pseudoConstructor, kSurfaceClassVersion, 0,
               kProxyFlags, kDxfName, kSurfaceAppName, 0);
}

void QVDbPlaneSurface::rxInit(void (*)()) { rxInit(); }

void QVDbPlaneSurface::rxUninit() { deleteQVRxClass(desc()); }
