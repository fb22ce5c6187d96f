/*
 * Gives lofted surfaces their public class, a thin shell over a QVDbLoftedSurfaceImpl that holds
 * the data. DWG and DXF filing is forwarded to that data object through implOf. The runtime class
 * is registered by rxInit and removed by rxUninit; in between, desc finds it by name, and isA and
 * queryX are built on desc. The loft queries and setters do not reach the data object: each body
 * is a single QV_NOT_IMPLEMENTED carrying the method's name.
 */
#include <QV/Db/DbLoftedSurface.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbLoftOptions.h>

#include "Solids/DbLoftedSurfaceImpl.h"
#include "Solids/SolidClasses.h"

namespace {

// rxInit registers the class under this name and desc looks it up by the same one, so the two must
// go on sharing the constant.
constexpr wchar_t kClassName[] = L"AcDbLoftedSurface";
constexpr wchar_t kDxfName[] = L"LOFTEDSURFACE";
constexpr int kProxyFlags = 4093;

// Takes a const surface but returns a mutable data object, which lets the const and non-const
// filing methods share it. Constness is therefore kept by the callers: the out methods call const
// members of the data object.
QVDbLoftedSurfaceImpl* implOf(const QVDbLoftedSurface* surface) { return solidImplOf<QVDbLoftedSurfaceImpl>(surface); }

}  // namespace

QVDbLoftedSurface::QVDbLoftedSurface() : QVDbSurface(new QVDbLoftedSurfaceImpl) {}

// For a caller that brings its own data object. The filing methods still go through implOf, so the
// object handed in has to be a QVDbLoftedSurfaceImpl or derive from it.
QVDbLoftedSurface::QVDbLoftedSurface(QVDbObjectImpl* impl) : QVDbSurface(impl) {}

QVDbLoftedSurface::~QVDbLoftedSurface() = default;

// Answers from the nearest source first: the object itself for its exact class, then an extension
// attached to this class, then whatever the parent class finds. An extension registered here thus
// wins over one registered on QVDbSurface for the same protocol.
QVRxObject* QVDbLoftedSurface::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a descriptor there is nothing to compare with or to ask for extensions, and the parent
  // is not consulted either.
  if (own == nullptr)
    return nullptr;
  // The query is const but its result type is not, hence the cast; the caller gets this very
  // object, not a copy.
  if (protocol == own)
    return const_cast<QVDbLoftedSurface*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSurface::queryX(protocol);
}

QVRxClass* QVDbLoftedSurface::isA() const { return desc(); }

// The four filing methods add nothing of their own, so the record layout is changed in
// QVDbLoftedSurfaceImpl, where reader and writer must stay in step.
QVDB::ErrorStatus QVDbLoftedSurface::dwgInFields(QVDbDwgFiler* filer) { return implOf(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbLoftedSurface::dwgOutFields(QVDbDwgFiler* filer) const {
  return implOf(this)->dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbLoftedSurface::dxfInFields(QVDbDxfFiler* filer) { return implOf(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbLoftedSurface::dxfOutFields(QVDbDxfFiler* filer) const {
  return implOf(this)->dxfOutFields(filer);
}

bool QVDbLoftedSurface::isDependent() const { QV_NOT_IMPLEMENTED("isDependent"); }

QVDB::ErrorStatus QVDbLoftedSurface::ErrorStatuscreateLoftedSurface(QVArray<QVDbEntity*>&, QVArray<QVDbEntity*>&, QVDbEntity*, QVDbLoftOptions&) {
  QV_NOT_IMPLEMENTED("ErrorStatuscreateLoftedSurface");
}

int QVDbLoftedSurface::numCrossSections() const { QV_NOT_IMPLEMENTED("numCrossSections"); }

int QVDbLoftedSurface::numGuideCurves() const { QV_NOT_IMPLEMENTED("numGuideCurves"); }

int QVDbLoftedSurface::startContinuity(bool) const { QV_NOT_IMPLEMENTED("startContinuity"); }

int QVDbLoftedSurface::endContinuity(bool) const { QV_NOT_IMPLEMENTED("endContinuity"); }

double QVDbLoftedSurface::startMagnitude(bool) const { QV_NOT_IMPLEMENTED("startMagnitude"); }

double QVDbLoftedSurface::endMagnitude(bool) const { QV_NOT_IMPLEMENTED("endMagnitude"); }

QVDbLoftProfile* QVDbLoftedSurface::guide(int) const { QV_NOT_IMPLEMENTED("guide"); }

QVDbLoftProfile* QVDbLoftedSurface::crossSection(int) const { QV_NOT_IMPLEMENTED("crossSection"); }

QVDbLoftProfile* QVDbLoftedSurface::path() const { QV_NOT_IMPLEMENTED("path"); }

QVDbEntity* QVDbLoftedSurface::getCrossSection(int) const { QV_NOT_IMPLEMENTED("getCrossSection"); }

QVDbEntity* QVDbLoftedSurface::getGuideCurve(int) const { QV_NOT_IMPLEMENTED("getGuideCurve"); }

QVDbEntity* QVDbLoftedSurface::getPathEntity() const { QV_NOT_IMPLEMENTED("getPathEntity"); }

void QVDbLoftedSurface::getLoftOptions(QVDbLoftOptions&) const { QV_NOT_IMPLEMENTED("getLoftOptions"); }

QVDB::ErrorStatus QVDbLoftedSurface::getCrossSections(QVArray<QVDbLoftProfile*>&) const {
  QV_NOT_IMPLEMENTED("getCrossSections");
}

QVDB::ErrorStatus QVDbLoftedSurface::getGuides(QVArray<QVDbLoftProfile*>&) const { QV_NOT_IMPLEMENTED("getGuides"); }

QVDB::ErrorStatus QVDbLoftedSurface::setStartContinuity(int, bool) { QV_NOT_IMPLEMENTED("setStartContinuity"); }

QVDB::ErrorStatus QVDbLoftedSurface::setEndContinuity(int, bool) { QV_NOT_IMPLEMENTED("setEndContinuity"); }

QVDB::ErrorStatus QVDbLoftedSurface::setStartMagnitude(double, bool) { QV_NOT_IMPLEMENTED("setStartMagnitude"); }

QVDB::ErrorStatus QVDbLoftedSurface::setEndMagnitude(double, bool) { QV_NOT_IMPLEMENTED("setEndMagnitude"); }

QVDB::ErrorStatus QVDbLoftedSurface::setLoftOptions(const QVDbLoftOptions&) { QV_NOT_IMPLEMENTED("setLoftOptions"); }

int QVDbLoftedSurface::loftSurfaceType() const { QV_NOT_IMPLEMENTED("loftSurfaceType"); }

// Looked up on each call and not cached here, so no pointer kept in this class can outlive
// rxUninit.
QVRxClass* QVDbLoftedSurface::desc() { return dwgClassMapDesc(kClassName); }

// The factory stored in the runtime class: it lets an object be made from the class description
// alone, and the caller receives a new one each time.
QVRxObject* QVDbLoftedSurface::pseudoConstructor() { return new QVDbLoftedSurface; }

// The parent's descriptor is fetched while the arguments are evaluated, so QVDbSurface has to be
// registered before this class.
void QVDbLoftedSurface::rxInit() {
  newQVRxClass(kClassName, QVDbSurface::desc(), &QVDbLoftedSurface::pseudoConstructor, kSurfaceClassVersion, 0,
               kProxyFlags, kDxfName, kSurfaceAppName, 0);
}

// The callback is ignored; this overload registers exactly as the plain one does.
void QVDbLoftedSurface::rxInit(void (*)()) { rxInit(); }

// After this desc has no registration of this class to find, so isA and queryX should no longer be
// relied on for surfaces still alive.
void QVDbLoftedSurface::rxUninit() { deleteQVRxClass(desc()); }
