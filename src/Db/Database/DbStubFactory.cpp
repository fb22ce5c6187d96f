#include <QV/Db/DbStubFactory.h>

#include "Database/StubEx.h"

QVDbStubFactory::~QVDbStubFactory() = default;

QVDbStub* QVDbStubFactory::createStub(QVDbDatabase* database, const QVDbHandle& handle) {
  return new QVDbStubImpl(database, handle);
}

void QVDbStubFactory::freeStub(QVDbStub* stub) { delete stub; }

QVDbStubFactory* qvdbCreateStubFactory() { return new QVDbStubFactory; }

QVDbStubFactory* (*g_StubFactoryFn)() = &qvdbCreateStubFactory;
