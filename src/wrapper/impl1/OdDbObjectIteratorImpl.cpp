#include <QV/Wrapper/OdDbObjectIteratorImpl.h>

#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Wrapper/CastObjectInternal.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

namespace {

[[noreturn]] void noCaller() { facade::fail(eNullObject, QVWrapperMessages::kCannotFindCaller); }

}  // namespace

OdDbObjectIteratorImpl::OdDbObjectIteratorImpl(QVRxObject* iterator) : OdDbObjectIterator(iterator) {}

OdDbObjectIteratorImpl::OdDbObjectIteratorImpl(QVDbBlockTableRecordIterator* iterator)
    : OdDbObjectIterator(nullptr), m_blockIterator(iterator) {}

OdDbObjectIteratorImpl::~OdDbObjectIteratorImpl() = default;

void OdDbObjectIteratorImpl::start(bool atBeginning, bool skipErased) {
  if (auto* objects = dynamic_cast<QVDbObjectIterator*>(m_object))
    return facade::engineCall([&] { objects->start(atBeginning, skipErased); });
  if (m_blockIterator != nullptr)
    return facade::engineCall([&] { m_blockIterator->start(atBeginning, skipErased); });
  noCaller();
}

bool OdDbObjectIteratorImpl::done() const {
  if (auto* objects = dynamic_cast<QVDbObjectIterator*>(m_object))
    return objects->done();
  if (m_blockIterator != nullptr)
    return m_blockIterator->done();
  noCaller();
}

void OdDbObjectIteratorImpl::step(bool forward, bool skipErased) {
  if (auto* objects = dynamic_cast<QVDbObjectIterator*>(m_object))
    return facade::engineCall([&] { objects->step(forward, skipErased); });
  if (m_blockIterator != nullptr)
    return facade::engineCall([&] { m_blockIterator->step(forward, skipErased); });
  noCaller();
}

OdDbObjectId OdDbObjectIteratorImpl::objectId() const {
  if (auto* objects = dynamic_cast<QVDbObjectIterator*>(m_object))
    return WrapHelper::ToOd(objects->objectId());
  if (m_blockIterator != nullptr) {
    QVDbObjectId id;
    m_blockIterator->getEntityId(id);
    return WrapHelper::ToOd(id);
  }
  noCaller();
}

OdSmartPtr<OdDbEntity> OdDbObjectIteratorImpl::entity(OdDb::OpenMode mode, bool openErased) {
  QVDbEntity* engine = nullptr;
  if (auto* objects = dynamic_cast<QVDbObjectIterator*>(m_object)) {
    const QVDB::OpenMode engineMode = WrapHelper::ToQV(mode);
    engine = facade::engineCall([&] { return objects->entity(engineMode, openErased); });
  } else if (m_blockIterator != nullptr) {
    const QVDB::OpenMode engineMode = WrapHelper::ToQV(mode);
    facade::engineCall([&] { return m_blockIterator->getEntity(engine, engineMode, false); });
  } else {
    noCaller();
  }
  if (engine == nullptr)
    return nullptr;
  return dynamic_cast<OdDbEntity*>(castObjectInternal(engine));
}
