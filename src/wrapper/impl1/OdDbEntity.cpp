#include <QV/Wrapper/OdDbEntity.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Wrapper/CastObjectInternal.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbEntity, QVDbEntity)

namespace {

QVDbEntity* engineOf(const OdDbEntity* entity) { return facade::engineAs<QVDbEntity>(entity->engineObject()); }

// Each engine piece under its most derived wrapper, after what `pieces`
// holds; null pieces are passed over.
void appendWrapped(const QVArray<QVRxObject*>& engine, unsigned first, OdArray<OdSmartPtr<OdRxObject>>& pieces) {
  for (unsigned i = first; i < engine.size(); ++i)
    if (engine[i] != nullptr)
      pieces.push_back(OdSmartPtr<OdRxObject>(castObjectInternal(engine[i])));
}

}  // namespace

int OdDbEntity::getPlane(QVGePlane& plane, OdDb::Planarity& planarity) const {
  return facade::engineCall([&] { return engineOf(this)->getPlane(plane, planarity); });
}

OdResult OdDbEntity::getTransformedCopy(const QVGeMatrix3d& transform, OdSmartPtr<OdDbEntity>& copy) const {
  QVDbEntity* made = nullptr;
  const QVDB::ErrorStatus status = facade::engineCall([&] { return engineOf(this)->getTransformedCopy(transform, made); });
  // The copy is wrapped as its own class, as exploded pieces are.
  if (made != nullptr) {
    auto* wrapped = dynamic_cast<OdDbEntity*>(castObjectInternal(made));
    copy = wrapped ? wrapped : Memory::alloc<OdDbEntity>(static_cast<QVRxObject*>(made));
  }
  return WrapHelper::ToOd(status);
}

OdResult OdDbEntity::explode(OdArray<OdSmartPtr<OdRxObject>>& pieces) const {
  QVArray<QVRxObject*> engine;
  const QVDB::ErrorStatus status = facade::engineCall([&] { return engineOf(this)->explode(engine); });
  appendWrapped(engine, 0, pieces);
  return WrapHelper::ToOd(status);
}

int OdDbEntity::getGeomExtents(QVGeExtents3d& extents) const {
  return facade::engineCall([&] { return engineOf(this)->getGeomExtents(extents); });
}

int OdDbEntity::explodeGeometry(OdArray<OdSmartPtr<OdRxObject>>& pieces) const {
  QVArray<QVRxObject*> engine;
  for (const OdSmartPtr<OdRxObject>& piece : pieces)
    engine.push_back(piece.isNull() ? nullptr : piece->engineObject());
  const unsigned held = engine.size();
  const QVDB::ErrorStatus status = facade::engineCall([&] { return engineOf(this)->explodeGeometry(engine); });
  appendWrapped(engine, held, pieces);
  return status;
}

OdResult OdDbEntity::setTransparency(const QVCmTransparency& transparency, bool doSubents) {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->setTransparency(transparency, doSubents); }));
}

int OdDbEntity::setLayer(OdDbObjectId layer, bool doSubents, bool allowHiddenLayer) {
  return facade::engineCall([&] {
    return engineOf(this)->setLayer(static_cast<QVDbObjectId>(layer), doSubents, allowHiddenLayer);
  });
}

int OdDbEntity::setColor(const QVCmColor& color, bool doSubents) {
  return facade::engineCall([&] { return engineOf(this)->setColor(color, doSubents); });
}

int OdDbEntity::setLineWeight(OdDb::LineWeight weight, bool doSubents) {
  return facade::engineCall([&] { return engineOf(this)->setLineWeight(weight, doSubents); });
}

int OdDbEntity::setLinetype(OdDbObjectId linetype, bool doSubents) {
  return facade::engineCall([&] { return engineOf(this)->setLinetype(static_cast<QVDbObjectId>(linetype), doSubents); });
}

OdString OdDbEntity::layer() const {
  QVDB::String name;
  facade::engineCall([&] { return engineOf(this)->layer(name); });
  return OdString(name);
}

OdString OdDbEntity::linetype() const {
  QVDB::String name;
  facade::engineCall([&] { return engineOf(this)->linetype(name); });
  return OdString(name);
}

OdDbObjectId OdDbEntity::layerId() const { return WrapHelper::ToOd(engineOf(this)->layerId()); }
OdDbObjectId OdDbEntity::linetypeId() const { return WrapHelper::ToOd(engineOf(this)->linetypeId()); }
OdDbObjectId OdDbEntity::blockId() const { return WrapHelper::ToOd(engineOf(this)->blockId()); }
QVCmColor OdDbEntity::color() const { return engineOf(this)->color(); }
OdDb::LineWeight OdDbEntity::lineWeight() const { return engineOf(this)->lineWeight(); }
double OdDbEntity::linetypeScale() const { return engineOf(this)->linetypeScale(); }
OdDb::Visibility OdDbEntity::visibility() const { return engineOf(this)->visibility(); }

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* db, bool) {
  QVDbDatabase* engineDb = db == nullptr ? nullptr : dynamic_cast<QVDbDatabase*>(db->engineObject());
  facade::engineCall([&] { return engineOf(this)->setDatabaseDefaults(engineDb); });
}

void OdDbEntity::setPropertiesFrom(const OdDbEntity* other, bool doSubents) {
  const QVDbEntity* source = other == nullptr ? nullptr : engineOf(other);
  facade::engineCall([&] { return engineOf(this)->setPropertiesFrom(source, doSubents); });
}

void OdDbEntity::recordGraphicsModified(bool modified) {
  facade::engineCall([&] { engineOf(this)->recordGraphicsModified(modified); });
}
