/*
 * Implements the public surface entity as a thin layer over QVDbSurfaceImpl: drawing, filing, ACIS
 * output and reading the isoline densities are passed through implOf to the implementation object
 * that the constructor hands to QVDbEntity. The run-time class is created by rxInit and removed by
 * rxUninit. desc looks it up by name on each call, so isA and queryX depend on rxInit having run.
 */
#include <QV/Db/DbSurface.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Solids/DbSurfaceImpl.h"
#include "Solids/SolidClasses.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbSurface";
constexpr wchar_t kDxfName[] = L"SURFACE";
constexpr int kProxyFlags = 4095;

QVDbSurfaceImpl* implOf(const QVDbSurface* surface) { return solidImplOf<QVDbSurfaceImpl>(surface); }

}  // namespace

QVDbSurface::QVDbSurface() : QVDbEntity(new QVDbSurfaceImpl) {}

// The methods here reach impl through implOf as a QVDbSurfaceImpl, so the object passed in must be
// one or derive from it.
QVDbSurface::QVDbSurface(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbSurface::~QVDbSurface() = default;

// Asks three places in order: the surface class itself, an extension attached to that class, then
// the base entity. An extension found on the surface class therefore wins over the base's answer.
// While the class is not registered the result is null and the base is not asked.
QVRxObject* QVDbSurface::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSurface*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbSurface::isA() const { return desc(); }

bool QVDbSurface::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

QVDB::ErrorStatus QVDbSurface::dwgInFields(QVDbDwgFiler* filer) { return implOf(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbSurface::dwgOutFields(QVDbDwgFiler* filer) const { return implOf(this)->dwgOutFields(filer); }

QVDB::ErrorStatus QVDbSurface::dxfInFields(QVDbDxfFiler* filer) { return implOf(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbSurface::dxfOutFields(QVDbDxfFiler* filer) const { return implOf(this)->dxfOutFields(filer); }

QVDB::ErrorStatus QVDbSurface::getArea(double&) const { QV_NOT_IMPLEMENTED("getArea"); }

void* QVDbSurface::getLockedASMBody() { QV_NOT_IMPLEMENTED("getLockedASMBody"); }

void* QVDbSurface::getLockedWritableASMBody() { QV_NOT_IMPLEMENTED("getLockedWritableASMBody"); }

QVDB::ErrorStatus QVDbSurface::getSubentColor(const QVDbSubentId&, QVCmColor&) const {
  QV_NOT_IMPLEMENTED("getSubentColor");
}

QVDB::ErrorStatus QVDbSurface::getSubentMaterial(const QVDbSubentId&, QVDbObjectId&) const {
  QV_NOT_IMPLEMENTED("getSubentMaterial");
}

QVDB::ErrorStatus QVDbSurface::getSubentMaterialMapper(const QVDbSubentId&, QVGiMapper&) const {
  QV_NOT_IMPLEMENTED("getSubentMaterialMapper");
}

QVDB::ErrorStatus QVDbSurface::imprintEntity(const QVDbEntity*) { QV_NOT_IMPLEMENTED("imprintEntity"); }

// Reports eOk whatever the implementation does with body, as nothing is taken back from that call.
QVDB::ErrorStatus QVDbSurface::setASMBody(const void* body) {
  implOf(this)->setASMBody(body);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSurface::setSubentColor(const QVDbSubentId&, const QVCmColor&) {
  QV_NOT_IMPLEMENTED("setSubentColor");
}

QVDB::ErrorStatus QVDbSurface::setSubentMaterial(const QVDbSubentId&, const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setSubentMaterial");
}

QVDB::ErrorStatus QVDbSurface::setSubentMaterialMapper(const QVDbSubentId&, const QVGiMapper&) {
  QV_NOT_IMPLEMENTED("setSubentMaterialMapper");
}

QVDB::ErrorStatus QVDbSurface::setUIsolineDensity(unsigned short) { QV_NOT_IMPLEMENTED("setUIsolineDensity"); }

QVDB::ErrorStatus QVDbSurface::setVIsolineDensity(unsigned short) { QV_NOT_IMPLEMENTED("setVIsolineDensity"); }

QVDB::ErrorStatus QVDbSurface::sliceByPlane(const QVGePlane&, QVDbSurface*&, QVDbSurface*&) {
  QV_NOT_IMPLEMENTED("sliceByPlane");
}

unsigned short QVDbSurface::uIsolineDensity() const { return implOf(this)->uIsolineDensity(); }

unsigned short QVDbSurface::vIsolineDensity() const { return implOf(this)->vIsolineDensity(); }

QVDB::ErrorStatus QVDbSurface::createFrom(const QVDbEntity*, QVDbSurface*&) { QV_NOT_IMPLEMENTED("createFrom"); }

QVDB::ErrorStatus QVDbSurface::getPerimeter(double&) const { QV_NOT_IMPLEMENTED("getPerimeter"); }

QVDB::ErrorStatus QVDbSurface::acisOut(IQVDbRWFileBuf* buffer, QVAcisTypeVer version) const {
  return implOf(this)->acisOut(buffer, version);
}

QVRxClass* QVDbSurface::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbSurface::pseudoConstructor() { return new QVDbSurface; }

// The parent's descriptor is fetched at this moment, so QVDbEntity has to be registered before
// this runs. pseudoConstructor is handed over so that a surface can be created from the class
// descriptor alone.
void QVDbSurface::rxInit() {
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbSurface::pseudoConstructor, kSurfaceClassVersion, 0, kProxyFlags,
               kDxfName, kSurfaceAppName, 0);
}

// The function argument is ignored; both forms register the same class, so a start-up sequence
// needs just one of them.
void QVDbSurface::rxInit(void (*)()) { rxInit(); }

void QVDbSurface::rxUninit() { deleteQVRxClass(desc()); }
