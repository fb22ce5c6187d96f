/*
 * Forwards the public block reference interface to its implementation object, which holds the
 * placement, the block record id and the attributes. A few operations add work of their own:
 * setBlockTransform() checks the matrix, subSetAttributes() combines the base class flags with
 * those of the implementation, and dxfOut() decides whether the reference can be written and adds
 * the attribute sequence after the entity. The class is registered under its DWG type number,
 * which is also the key used to find its descriptor and to remove it.
 */
#include <QV/Db/DbBlockReference.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Ge/GeContext.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockReferenceImpl.h"

namespace {

constexpr unsigned short kDwgType = 7;
constexpr wchar_t kDxfName[] = L"INSERT";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDbBlockReferenceImpl* implOf(const QVDbBlockReference* reference) {
  return QVDbBlockReferenceImpl::getImpl(reference);
}

}  // namespace

QVDbBlockReference::QVDbBlockReference() : QVDbEntity(new QVDbBlockReferenceImpl) {}

QVDbBlockReference::QVDbBlockReference(const QVGePoint3d&, QVDbObjectId) : QVDbEntity(new QVDbBlockReferenceImpl) {
  QV_NOT_IMPLEMENTED("QVDbBlockReference");
}

QVDbBlockReference::QVDbBlockReference(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbBlockReference::~QVDbBlockReference() = default;

QVRxObject* QVDbBlockReference::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a descriptor the class is not registered, and there is nothing to compare with or to
  // ask for extensions.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbBlockReference*>(this);
  // An extension attached to this class is preferred to anything the base class would answer, so
  // the base is asked last.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbBlockReference::isA() const { return desc(); }

// ============================================================ placement

QVGePoint3d QVDbBlockReference::position() const { return implOf(this)->position(); }

QVDB::ErrorStatus QVDbBlockReference::setPosition(const QVGePoint3d& position) {
  return implOf(this)->setPosition(position);
}

double QVDbBlockReference::rotation() const { return implOf(this)->rotation(); }

QVDB::ErrorStatus QVDbBlockReference::setRotation(double rotation) { return implOf(this)->setRotation(rotation); }

QVGeScale3d QVDbBlockReference::scaleFactors() const { return implOf(this)->scaleFactors(); }

QVDB::ErrorStatus QVDbBlockReference::setScaleFactors(const QVGeScale3d& scale) {
  return implOf(this)->setScaleFactors(scale);
}

QVGeVector3d QVDbBlockReference::normal() const { return implOf(this)->normal(); }

QVDB::ErrorStatus QVDbBlockReference::setNormal(const QVGeVector3d& normal) { return implOf(this)->setNormal(normal); }

QVDbObjectId QVDbBlockReference::blockTableRecord() const { return implOf(this)->blockRecordId(); }

QVDB::ErrorStatus QVDbBlockReference::setBlockTableRecord(QVDbObjectId blockId) {
  return implOf(this)->setBlockRecordId(blockId);
}

QVGeMatrix3d QVDbBlockReference::blockTransform() const { return implOf(this)->blockTransform(); }

QVDB::ErrorStatus QVDbBlockReference::setBlockTransform(const QVGeMatrix3d& transform) {
  // Position, rotation, scale factors and normal can express only a matrix with perpendicular
  // axes. A sheared matrix is refused before the implementation is touched, so the reference keeps
  // its placement.
  if (!transform.isScaledOrtho(QVGeContext::gTol))
    return QVDB::eInvalidInput;
  return implOf(this)->setBlockTransform(transform);
}

// ============================================================ attributes

QVDB::ErrorStatus QVDbBlockReference::appendAttribute(QVDbAttribute* attribute) {
  return implOf(this)->appendAttribute(attribute);
}

QVDbObjectIterator* QVDbBlockReference::attributeIterator() const { return implOf(this)->newIterator(true, true); }

QVDB::ErrorStatus QVDbBlockReference::openAttribute(QVDbAttribute*& attribute, QVDbObjectId id, QVDB::OpenMode mode,
                                                    bool openErased) {
  return implOf(this)->openAttribute(attribute, id, mode, openErased);
}

// ============================================================ drawing, plane, DXF

unsigned QVDbBlockReference::subSetAttributes(QVGiDrawableTraits* traits) {
  // The base class runs first, because its flags are the input that the implementation builds on.
  return implOf(this)->compoundFlags(QVDbEntity::subSetAttributes(traits));
}

bool QVDbBlockReference::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

QVDB::ErrorStatus QVDbBlockReference::getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const {
  return implOf(this)->getPlane(plane, planarity);
}

QVDB::ErrorStatus QVDbBlockReference::dxfOut(QVDbDxfFiler* filer) {
  QVDbBlockReferenceImpl* impl = implOf(this);
  // The block is required only when writing to a file; other filers go on to the normal output
  // even without one.
  if (filer->filerType() == QVDB::kFileFiler && impl->getBlock() == nullptr) {
    // A file without this reference still reads; one with a nameless
    // INSERT does not. The save says what it left out.
    Log::Get("core")->warn(QVDB::DbMessages::kInsertWithoutBlockLog,
                           static_cast<unsigned long long>(static_cast<std::uint64_t>(objectId().handle())));
    // The controller is optional. When there is one, it is told of the loss as well as the log.
    if (QVDbFilerController* controller = filer->controller())
      controller->reportLoss(QVDB::eMissingBlockName, this);
    // Success is returned so that one reference without a block does not make the save fail;
    // nothing has been written for it at this point.
    return QVDB::eOk;
  }
  // The entity must come before its attributes and the closing sequence end, since in DXF these
  // follow the INSERT they belong to.
  const QVDB::ErrorStatus status = QVDbEntity::dxfOut(filer);
  // Filers that do not write a file get the entity alone, and a failed entity is not followed by
  // its sequence.
  if (status != QVDB::eOk || filer->filerType() != QVDB::kFileFiler)
    return status;
  // The qualified name selects the container's own dxfOut() on the implementation object, whatever
  // overrides exist.
  return impl->QVDbEntitySeqEndContainer::dxfOut(filer);
}

// ============================================================ not implemented

QVDB::ErrorStatus QVDbBlockReference::subGetClassID(void*) const { QV_NOT_IMPLEMENTED("subGetClassID"); }
QVDB::ErrorStatus QVDbBlockReference::explodeToOwnerSpace() const { QV_NOT_IMPLEMENTED("explodeToOwnerSpace"); }
bool QVDbBlockReference::treatAsQVDbBlockRefForExplode() const {
  QV_NOT_IMPLEMENTED("treatAsQVDbBlockRefForExplode");
}
QVGeMatrix3d QVDbBlockReference::nonAnnotationBlockTransform() const {
  QV_NOT_IMPLEMENTED("nonAnnotationBlockTransform");
}
QVGeScale3d QVDbBlockReference::nonAnnotationScaleFactors() const { QV_NOT_IMPLEMENTED("nonAnnotationScaleFactors"); }
QVDB::ErrorStatus QVDbBlockReference::appendAttribute(QVDbObjectId&, QVDbAttribute*) {
  QV_NOT_IMPLEMENTED("appendAttribute");
}

// ============================================================ registration

QVRxClass* QVDbBlockReference::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbBlockReference::pseudoConstructor() { return new QVDbBlockReference; }

void QVDbBlockReference::rxInit() {
  // The parent descriptor is fetched at this moment, so the entity class must already be
  // registered. The type number given here has to stay the same as in desc() and rxUninit().
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbBlockReference::pseudoConstructor,
            QVDB::String(L"AcDb") + L"BlockReference", kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbBlockReference::rxUninit() { uninitEntry(kDwgType); }
