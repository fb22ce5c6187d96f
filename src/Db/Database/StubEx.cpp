#include "Database/StubEx.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObjLoader.h>
#include <QV/Db/DbObject.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"

QVDbStubImpl::QVDbStubImpl(QVDbDatabase* database, const QVDbHandle& handle)
    : m_handle(handle), m_pDatabase(database) {}

QVDbStubImpl::~QVDbStubImpl() {
  if (m_pLoader != nullptr)
    m_pLoader->release();
}

QVDbDatabase* QVDbStubImpl::database() const { return m_pDatabase; }

const QVDbHandle& QVDbStubImpl::getHandle() const { return m_handle; }

QVDbHandle QVDbStubImpl::handle() const { return m_handle; }

QVRxObject* QVDbStubImpl::getObject() {
  if ((m_flags & kLeftOnDisk) == 0)
    return m_pObject;
  if (m_pLoader == nullptr)
    custom_fatal(QVDB::DbMessages::kStubSource, QVDB::DbMessages::kStubGetObjectLine, "getObject");
  // The loader clears kLeftOnDisk before it reads, so a nested open of this
  // id returns the object instead of loading it twice.
  m_pLoader->Load();
  QVDbObjLoader* done = m_pLoader;
  m_pLoader = nullptr;
  done->release();
  return m_pObject;
}

void QVDbStubImpl::setObject(QVRxObject* object) { m_pObject = object; }

QVDbStub* QVDbStubImpl::Owner() { return m_pOwner; }

const QVDbStub* QVDbStubImpl::Owner() const { return m_pOwner; }

void QVDbStubImpl::SetOwner(QVDbStub* owner) { m_pOwner = owner; }

QVDbStub* QVDbStubImpl::OwnerId() const { return m_pOwner; }

bool QVDbStubImpl::IsNull() const { return m_pObject == nullptr && m_pLoader == nullptr; }

bool QVDbStubImpl::Flags(unsigned mask) const { return (m_flags & mask) != 0; }

unsigned QVDbStubImpl::SetFlags(unsigned value, unsigned mask) {
  const unsigned old = m_flags;
  m_flags = (value & mask) | (m_flags & ~mask);
  return old;
}

void QVDbStubImpl::bindObject(QVDbObject* object) {
  setObject(object);
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  if (impl == nullptr)
    return;
  *impl->objectIdPtr() = this;
  impl->setDatabase(m_pDatabase);
  if (m_pDatabase != nullptr)
    QVDbDatabaseImpl::getImpl(m_pDatabase)->takeOwnership(object);
}

void QVDbStubImpl::erasePermanently() {
  SetFlags(kErasedPermanently, kErasedPermanently);
  detachObject();
}

void QVDbStubImpl::setLoader(QVDbObjLoader* loader) {
  if (loader == m_pLoader)
    return;
  QVDbObjLoader* old = m_pLoader;
  m_pLoader = loader;
  if (old != nullptr)
    old->release();
}

void QVDbStubImpl::detachObject() {
  if (m_pObject == nullptr || (m_flags & kLeftOnDisk) != 0)
    return;
  auto* object = dynamic_cast<QVDbObject*>(m_pObject);
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  if (impl == nullptr || impl->objectId() != this)
    return;
  *impl->objectIdPtr() = QVDbObjectId();
  impl->setExtensionDictionaryId(QVDbObjectId());
  impl->setDatabase(nullptr);
}
