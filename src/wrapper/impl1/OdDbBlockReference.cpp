#include <QV/Wrapper/OdDbBlockReference.h>

#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbObjectIteratorImpl.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbBlockReference, QVDbBlockReference)

namespace {

QVDbBlockReference* engineOf(const OdDbBlockReference* reference) {
  return facade::engineAs<QVDbBlockReference>(reference->engineObject());
}

}  // namespace

int OdDbBlockReference::getPlane(QVGePlane& plane, OdDb::Planarity& planarity) const {
  QVDB::Planarity engine = planarity;
  const QVDB::ErrorStatus status = facade::engineCall([&] { return engineOf(this)->getPlane(plane, engine); });
  planarity = engine;
  return status;
}

int OdDbBlockReference::setBlockTableRecord(OdDbObjectId block) {
  return facade::engineCall([&] { return engineOf(this)->setBlockTableRecord(WrapHelper::ToQV(block)); });
}
int OdDbBlockReference::setPosition(const QVGePoint3d& position) {
  return facade::engineCall([&] { return engineOf(this)->setPosition(position); });
}
int OdDbBlockReference::setRotation(double rotation) {
  return facade::engineCall([&] { return engineOf(this)->setRotation(rotation); });
}
int OdDbBlockReference::setScaleFactors(const QVGeScale3d& scale) {
  return facade::engineCall([&] { return engineOf(this)->setScaleFactors(scale); });
}
QVGePoint3d OdDbBlockReference::position() const { return engineOf(this)->position(); }

OdDbObjectId OdDbBlockReference::blockTableRecord() const {
  return WrapHelper::ToOd(engineOf(this)->blockTableRecord());
}
double OdDbBlockReference::rotation() const { return engineOf(this)->rotation(); }
QVGeScale3d OdDbBlockReference::scaleFactors() const { return engineOf(this)->scaleFactors(); }
QVGeVector3d OdDbBlockReference::normal() const { return engineOf(this)->normal(); }
QVGeMatrix3d OdDbBlockReference::blockTransform() const { return engineOf(this)->blockTransform(); }

OdSmartPtr<OdDbObjectIterator> OdDbBlockReference::attributeIterator() const {
  QVDbObjectIterator* iterator = facade::engineCall([&] { return engineOf(this)->attributeIterator(); });
  Memory::store(iterator);
  return OdSmartPtr<OdDbObjectIterator>(Memory::alloc<OdDbObjectIteratorImpl>(static_cast<QVRxObject*>(iterator)));
}

// An attribute that does not open is no failure of the caller's: callers
// test for null.
OdSmartPtr<OdDbAttribute> OdDbBlockReference::openAttribute(OdDbObjectId id, OdDb::OpenMode mode, bool openErased) {
  const QVDB::OpenMode engineMode = WrapHelper::ToQV(mode);
  QVDbAttribute* attribute = nullptr;
  const QVDB::ErrorStatus status = facade::engineCall(
      [&] { return engineOf(this)->openAttribute(attribute, WrapHelper::ToQV(id), engineMode, openErased); });
  if (status != QVDB::eOk || attribute == nullptr)
    return nullptr;
  return Memory::alloc<OdDbAttribute>(attribute);
}

OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* attribute) {
  auto* engine = attribute == nullptr ? nullptr : dynamic_cast<QVDbAttribute*>(attribute->engineObject());
  if (engine == nullptr)
    return OdDbObjectId();
  const QVDB::ErrorStatus status = facade::engineCall([&] { return engineOf(this)->appendAttribute(engine); });
  if (status != QVDB::eOk)
    return OdDbObjectId();
  return WrapHelper::ToOd(engine->objectId());
}
