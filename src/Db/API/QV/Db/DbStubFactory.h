// QVDbStubFactory: makes and frees the stubs of a database. The database and
// its handle tree each get one through g_StubFactoryFn.
#pragma once

#include <QV/Base/DbHandle.h>

class QVDbDatabase;
class QVDbStub;

class QVDbStubFactory {
 public:
  virtual ~QVDbStubFactory() = default;
  // A new stub with the handle and database, no object, owner or loader and
  // no flags.
  virtual QVDbStub* createStub(QVDbDatabase* database, const QVDbHandle& handle);
  // Null is ignored.
  virtual void freeStub(QVDbStub* stub);
};

// Makes a new factory; the caller owns it.
QVDbStubFactory* qvdbCreateStubFactory();

// The function that makes the factory of every new database; initially
// qvdbCreateStubFactory.
extern QVDbStubFactory* (*g_StubFactoryFn)();
