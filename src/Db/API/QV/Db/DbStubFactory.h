// QVDbStubFactory: makes and frees the stubs behind object ids. Whoever holds
// a factory frees the stubs it made through the same factory, and before the
// factory goes: their memory goes with it. Every new
// database and its handle tree get theirs through g_StubFactoryFn.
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

 private:
  // Stubs are made side by side in blocks, which go with the factory; a
  // freed stub's place is taken by the next one made.
  struct Block;
  Block* m_pBlocks = nullptr;
  unsigned m_nUsedInBlock = 0;
  void* m_pFreeList = nullptr;
};

// A new factory; the caller owns it.
QVDbStubFactory* qvdbCreateStubFactory();

// The function that makes the factory of every new database; initially
// qvdbCreateStubFactory. Nothing in the engine assigns it.
extern QVDbStubFactory* (*g_StubFactoryFn)();
