#include <QV/Wrapper/OdDbBlockTableRecord.h>

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbEntity.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbObjectIteratorImpl.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

#include <memory>

OD_DEFINE_STRICT(OdDbBlockTableRecord, QVDbBlockTableRecord)

namespace {

QVDbBlockTableRecord* engineOf(const OdDbBlockTableRecord* record) {
  return facade::engineAs<QVDbBlockTableRecord>(record->engineObject());
}

}  // namespace

// What lays a block out needs its real size: an empty answer that claims
// success would leave the caller's box as it came.
int OdDbBlockTableRecord::getGeomExtents(QVGeExtents3d& extents) const {
  QVDbBlockTableRecord* record = engineOf(this);
  return facade::engineCall([&] {
    QVDbBlockTableRecordIterator* raw = nullptr;
    if (record->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr) {
      delete raw;
      return QVDB::eNullExtents;
    }
    std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
    QVGeExtents3d all;
    bool any = false;
    for (; !it->done(); it->step(true, true)) {
      QVDbEntity* entity = nullptr;
      QVGeExtents3d own;
      if (it->getEntity(entity, QVDB::kForRead, false) != QVDB::eOk || entity == nullptr ||
          entity->getGeomExtents(own) != QVDB::eOk)
        continue;
      if (any)
        all.addExt(own);
      else
        all = own;
      any = true;
    }
    if (!any)
      return QVDB::eNullExtents;
    extents = all;
    return QVDB::eOk;
  });
}

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity) {
  auto* engine = entity == nullptr ? nullptr : dynamic_cast<QVDbEntity*>(entity->engineObject());
  if (engine == nullptr)
    return OdDbObjectId();
  const QVDB::ErrorStatus status = facade::engineCall([&] { return engineOf(this)->appendAcDbEntity(engine); });
  if (status != QVDB::eOk)
    return OdDbObjectId();
  return WrapHelper::ToOd(engine->objectId());
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased, bool) const {
  QVDbBlockTableRecordIterator* raw = nullptr;
  facade::engineCall([&] { return engineOf(this)->newIterator(raw, atBeginning, skipErased); });
  std::unique_ptr<QVDbBlockTableRecordIterator> owned(raw);
  OdDbObjectIteratorImpl* wrapper = Memory::alloc<OdDbObjectIteratorImpl>(owned.get());
  owned.release();
  return wrapper;
}

bool OdDbBlockTableRecord::hasAttributeDefinitions() const { return engineOf(this)->hasAttributeDefinitions(); }
bool OdDbBlockTableRecord::isFromExternalReference() const { return engineOf(this)->isFromExternalReference(); }
OdDb::XrefStatus OdDbBlockTableRecord::xrefStatus() const { return engineOf(this)->xrefStatus(); }
QVGePoint3d OdDbBlockTableRecord::origin() const { return engineOf(this)->origin(); }
bool OdDbBlockTableRecord::isLayout() const { return engineOf(this)->isLayout(); }
