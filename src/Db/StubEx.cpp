#include "StubEx.h"

#include <QV/Base/Hooks.h>

QVDbStubImpl::QVDbStubImpl(QVDbDatabase* database, const QVDbHandle& handle)
    : m_handle(handle), m_database(database) {}

// No loader can be attached yet (setLoader is not implemented), so there is
// none to delete.
QVDbStubImpl::~QVDbStubImpl() = default;

QVDbDatabase* QVDbStubImpl::database() const { return m_database; }
const QVDbHandle& QVDbStubImpl::getHandle() const { return m_handle; }
QVDbHandle QVDbStubImpl::handle() const { return m_handle; }

QVRxObject* QVDbStubImpl::getObject() {
  if (m_flags & kLeftOnDisk) {
    if (m_loader == nullptr)
      custom_fatal("src/Db/StubEx", 71, "getObject");
    QV_NOT_IMPLEMENTED("getObject");
  }
  return m_object;
}

void QVDbStubImpl::setObject(QVRxObject* object) { m_object = object; }
QVDbStub* QVDbStubImpl::Owner() { return m_owner; }
const QVDbStub* QVDbStubImpl::Owner() const { return m_owner; }
void QVDbStubImpl::SetOwner(QVDbStub* owner) { m_owner = owner; }
QVDbStub* QVDbStubImpl::OwnerId() const { return m_owner; }
bool QVDbStubImpl::IsNull() const { return m_object == nullptr && m_loader == nullptr; }
bool QVDbStubImpl::Flags(unsigned mask) const { return (m_flags & mask) != 0; }

unsigned QVDbStubImpl::SetFlags(unsigned value, unsigned mask) {
  const unsigned old = m_flags;
  m_flags = (value & mask) | (m_flags & ~mask);
  return old;
}

void QVDbStubImpl::bindObject(QVDbObject*) { QV_NOT_IMPLEMENTED("bindObject"); }

void QVDbStubImpl::erasePermanently() {
  SetFlags(kErasedPermanently, kErasedPermanently);
  detachObject();
}

void QVDbStubImpl::setLoader(QVDbObjLoader*) { QV_NOT_IMPLEMENTED("setLoader"); }

void QVDbStubImpl::detachObject() {
  if (m_object == nullptr || (m_flags & kLeftOnDisk))
    return;
  QV_NOT_IMPLEMENTED("detachObject");
}
