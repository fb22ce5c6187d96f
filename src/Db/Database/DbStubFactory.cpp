#include <QV/Db/DbStubFactory.h>

#include "Database/StubEx.h"

#include <new>

namespace {

// A large drawing makes tens of thousands of stubs; a block takes a few
// hundred of them at a time.
constexpr unsigned kStubsPerBlock = 256;

union Slot {
  Slot* next;
  alignas(QVDbStubImpl) unsigned char bytes[sizeof(QVDbStubImpl)];
};

}  // namespace

struct QVDbStubFactory::Block {
  Block* previous;
  Slot slots[kStubsPerBlock];
};

QVDbStubFactory::~QVDbStubFactory() {
  while (m_pBlocks != nullptr) {
    Block* previous = m_pBlocks->previous;
    delete m_pBlocks;
    m_pBlocks = previous;
  }
}

QVDbStub* QVDbStubFactory::createStub(QVDbDatabase* database, const QVDbHandle& handle) {
  void* place = nullptr;
  if (m_pFreeList != nullptr) {
    place = m_pFreeList;
    m_pFreeList = static_cast<Slot*>(m_pFreeList)->next;
  } else {
    if (m_pBlocks == nullptr || m_nUsedInBlock == kStubsPerBlock) {
      auto* block = new Block;
      block->previous = m_pBlocks;
      m_pBlocks = block;
      m_nUsedInBlock = 0;
    }
    place = &m_pBlocks->slots[m_nUsedInBlock++];
  }
  return ::new (place) QVDbStubImpl(database, handle);
}

void QVDbStubFactory::freeStub(QVDbStub* stub) {
  if (stub == nullptr)
    return;
  auto* made = static_cast<QVDbStubImpl*>(stub);
  made->~QVDbStubImpl();
  auto* slot = reinterpret_cast<Slot*>(made);
  slot->next = static_cast<Slot*>(m_pFreeList);
  m_pFreeList = slot;
}

QVDbStubFactory* qvdbCreateStubFactory() { return new QVDbStubFactory; }

QVDbStubFactory* (*g_StubFactoryFn)() = &qvdbCreateStubFactory;
