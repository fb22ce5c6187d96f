#include "Objects/DbNonDBROObjectIteratorImpl.h"

QVDbNonDBROObjectIteratorImpl* QVDbNonDBROObjectIteratorImpl::createObject(const QVArray<QVDbObjectId>* ids) {
  return new QVDbNonDBROObjectIteratorImpl(checked(ids));
}

QVDbEntity* QVDbNonDBROObjectIteratorImpl::entity(QVDB::OpenMode, bool) {
  if (done())
    return nullptr;
  return reinterpret_cast<QVDbEntity*>(static_cast<QVDbStub*>((*m_pIds)[m_position]));
}

void QVDbNonDBROObjectIteratorImpl::skipDeleted(bool) {}
