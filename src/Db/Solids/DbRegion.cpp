/*
 * Registers the region class under a numeric DWG type and offers the region's public calls. Of the
 * geometry calls, ACIS output and the setting of a body go through implOf to the QVDbRegionImpl
 * that the default constructor made; the others end in QV_NOT_IMPLEMENTED. desc() looks the class
 * up by the number rxInit registered it under, so class queries depend on rxInit having run.
 */
#include <QV/Db/DbRegion.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Solids/DbRegionImpl.h"
#include "Solids/SolidClasses.h"

namespace {

// The key of the class in rxInit, desc and rxUninit alike; the plane and revolved surfaces use
// their class names for this.
constexpr unsigned short kDwgType = 37;
constexpr wchar_t kDxfName[] = L"REGION";

QVDbRegionImpl* implOf(const QVDbRegion* region) { return solidImplOf<QVDbRegionImpl>(region); }

}  // namespace

QVDbRegion::QVDbRegion() : QVDbEntity(new QVDbRegionImpl) {}

// The implementation is taken as given, and implOf expects it to be a QVDbRegionImpl.
QVDbRegion::QVDbRegion(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbRegion::~QVDbRegion() = default;

QVRxObject* QVDbRegion::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  // The const_cast is needed because the query is const yet hands out a mutable object.
  if (protocol == own)
    return const_cast<QVDbRegion*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbRegion::isA() const { return desc(); }

// No return statement follows the macro, here or in the methods like it, so they rely on it not
// coming back: running off the end of a non-void function is undefined.
bool QVDbRegion::usesGraphicsCache() { QV_NOT_IMPLEMENTED("usesGraphicsCache"); }

bool QVDbRegion::isNull() const { QV_NOT_IMPLEMENTED("isNull"); }

unsigned QVDbRegion::numChanges() const { QV_NOT_IMPLEMENTED("numChanges"); }

QVDB::ErrorStatus QVDbRegion::unlockASMBody() { QV_NOT_IMPLEMENTED("unlockASMBody"); }

QVDB::ErrorStatus QVDbRegion::commitWritableASMBody() { QV_NOT_IMPLEMENTED("commitWritableASMBody"); }

void* QVDbRegion::ASMBodyCopy(bool) const { QV_NOT_IMPLEMENTED("ASMBodyCopy"); }

void* QVDbRegion::getLockedWritableASMBody() { QV_NOT_IMPLEMENTED("getLockedWritableASMBody"); }

const void* QVDbRegion::getLockedASMBody() { QV_NOT_IMPLEMENTED("getLockedASMBody"); }

QVDB::ErrorStatus QVDbRegion::getPerimeter(double&) const { QV_NOT_IMPLEMENTED("getPerimeter"); }

QVDB::ErrorStatus QVDbRegion::getArea(double&) const { QV_NOT_IMPLEMENTED("getArea"); }

QVDB::ErrorStatus QVDbRegion::getAreaProp(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, double&,
                                          double&, QVGePoint2d&, double*, double&, double*, QVGeVector2d*, double*,
                                          QVGePoint2d&, QVGePoint2d&) const {
  QV_NOT_IMPLEMENTED("getAreaProp");
}

QVDB::ErrorStatus QVDbRegion::getPlane(QVGePlane&) const { QV_NOT_IMPLEMENTED("getPlane"); }

QVDB::ErrorStatus QVDbRegion::setASMBody(const void* body) {
  // Surfaces rebuild the regions they own from the bodies they read: a
  // region that could not take one would end the surface's load.
  implOf(this)->setASMBody(body);
  // The status is eOk for whatever body was passed, so it does not tell a caller whether the body
  // was taken.
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRegion::getNormal(QVGeVector3d&) const { QV_NOT_IMPLEMENTED("getNormal"); }

QVDB::ErrorStatus QVDbRegion::booleanOper(BoolOperType, QVDbRegion*) { QV_NOT_IMPLEMENTED("booleanOper"); }

QVDB::ErrorStatus QVDbRegion::createFromCurves(const QVArray<QVRxObject*>&, QVArray<QVRxObject*>&) {
  QV_NOT_IMPLEMENTED("createFromCurves");
}

QVDB::ErrorStatus QVDbRegion::createFromCurves(const QVArray<QVDbEntity*>&, QVArray<QVDbRegion*>&) {
  QV_NOT_IMPLEMENTED("createFromCurves");
}

QVDB::ErrorStatus QVDbRegion::acisOut(IQVDbRWFileBuf* buffer, QVAcisTypeVer version) const {
  return implOf(this)->acisOut(buffer, version);
}

QVRxClass* QVDbRegion::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbRegion::pseudoConstructor() { return new QVDbRegion; }

void QVDbRegion::rxInit() {
  // One operand has to be a QVDB::String, since two wide literals cannot be added; the name comes
  // out as AcDbRegion.
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbRegion::pseudoConstructor, QVDB::String(L"AcDb") + L"Region", kDxfName,
            kSolidClassVersion, QVDB::kMRelease0, 0, kSolidClassFlags);
}

void QVDbRegion::rxUninit() { uninitEntry(kDwgType); }
