// QVDbStubFactory: makes and frees the stubs behind object ids. Whoever holds
// a factory frees the stubs it made through the same factory.
#pragma once

class QVDbDatabase;
class QVDbHandle;
class QVDbStub;

class QVDbStubFactory {
 public:
  QVDbStubFactory() = default;
  QVDbStubFactory(const QVDbStubFactory&) = delete;
  QVDbStubFactory& operator=(const QVDbStubFactory&) = delete;
  virtual ~QVDbStubFactory();

  // A new empty stub for the handle in the database: no object, no owner,
  // no delayed loader, flags 0.
  virtual QVDbStub* createStub(QVDbDatabase* database, const QVDbHandle& handle);
  // Null is ignored.
  virtual void freeStub(QVDbStub* stub);
};
