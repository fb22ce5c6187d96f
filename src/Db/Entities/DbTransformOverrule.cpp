#include <QV/Db/DbTransformOverrule.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbEntity.h>

#include "Entity/EntityImpl.h"

QVDbTransformOverrule::~QVDbTransformOverrule() = default;

// Each step of the chain starts after the overrule that hands the call on,
// so no overrule is asked twice within one call.
QVDB::ErrorStatus QVDbTransformOverrule::transformBy(QVDbEntity* entity, const QVGeMatrix3d& transform) {
  QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(entity);
  if (impl == nullptr)
    return QVDB::eNullObjectPointer;
  if (QVRxOverruleIterator* iterator = QVRxOverruleInternals::getOverrulesIterator(entity, kTransformOverrule)) {
    if (auto* next = nextOverruleAfter<QVDbTransformOverrule>(*iterator, this, entity))
      return next->transformBy(entity, transform);
  }
  return impl->subTransformBy(transform);
}

QVDB::ErrorStatus QVDbTransformOverrule::getTransformedCopy(const QVDbEntity* entity, const QVGeMatrix3d& transform,
                                                            QVDbEntity*& copy) {
  copy = nullptr;
  if (entity == nullptr)
    return QVDB::eNullObjectPointer;
  if (QVRxOverruleIterator* iterator = QVRxOverruleInternals::getOverrulesIterator(entity, kTransformOverrule)) {
    if (auto* next = nextOverruleAfter<QVDbTransformOverrule>(*iterator, this, entity))
      return next->getTransformedCopy(entity, transform, copy);
  }
  return entity->subGetTransformedCopy(transform, copy);
}

bool QVDbTransformOverrule::cloneMeForDragging(QVDbEntity*) { QV_NOT_IMPLEMENTED("cloneMeForDragging"); }

QVDB::ErrorStatus QVDbTransformOverrule::explode(const QVDbEntity*, QVArray<QVRxObject*>&) {
  QV_NOT_IMPLEMENTED("explode");
}

bool QVDbTransformOverrule::hideMeForDragging(const QVDbEntity*) { QV_NOT_IMPLEMENTED("hideMeForDragging"); }
