#include "Curves/DbCurveImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Ge/GePoint3d.h>

#include <memory>
#include <stdexcept>

QVDbCurveImpl::QVDbCurveImpl() = default;

QVDbCurveImpl::~QVDbCurveImpl() = default;

QVDbCurveImpl* QVDbCurveImpl::getImpl(const QVDbCurve* curve) {
  return dynamic_cast<QVDbCurveImpl*>(QVDbObjectImpl::getImpl(curve));
}

QVDB::ErrorStatus QVDbCurveImpl::subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const {
  copy = nullptr;
  const QVDbObject* self = publicObject();
  const QVRxClass* cls = self != nullptr ? self->isA() : nullptr;
  if (cls == nullptr)
    return QVDB::eNullObjectPointer;
  // Objects do not clone themselves yet: a new object of the class takes
  // over the data instead.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* entity = dynamic_cast<QVDbEntity*>(made.get());
  QVDbEntityImpl* impl = entity != nullptr ? QVDbEntityImpl::getImpl(entity) : nullptr;
  if (impl == nullptr)
    return QVDB::eNullObjectPointer;
  impl->deepCopy(this);
  const QVDB::ErrorStatus status = impl->transformBy(transform);
  if (status != QVDB::eOk)
    return status;
  made.release();
  copy = entity;
  return QVDB::eOk;
}

bool QVDbCurveImpl::isClosed() const {
  QVGePoint3d start;
  QVGePoint3d end;
  getStartPoint(start);
  getEndPoint(end);
  return start.isEqualTo(end, QVGeContext::gTol);
}

bool QVDbCurveImpl::isPeriodic() const { return false; }

QVDB::ErrorStatus QVDbCurveImpl::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }

QVDB::ErrorStatus QVDbCurveImpl::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }

QVGeVector3d readDxfNormal(QVDbDxfFiler* filer) {
  QVGeVector3d normal(0.0, 0.0, 0.0);
  filer->ReadVector3d(normal);
  return checkNormal(normal);
}

void throwWrongCurveImpl() { throw std::logic_error(QVDB::DbMessages::kObjectNotInitialized); }
