/*
 * Makes stubs with new and releases them with delete, so freeStub fits only heap-allocated stubs.
 */
#include <QV/Db/DbStubFactory.h>

#include "StubEx.h"

QVDbStubFactory::~QVDbStubFactory() = default;

QVDbStub* QVDbStubFactory::createStub(QVDbDatabase* database, const QVDbHandle& handle) {
  return new QVDbStubImpl(database, handle);
}

void QVDbStubFactory::freeStub(QVDbStub* stub) { delete stub; }
