#include <QV/Db/HandleTree.h>

#include <QV/Base/DbStub.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbStubFactory.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

QVHandleTree::QVHandleTree() : QVHandleTree(new QVDbStubFactory()) {}

QVHandleTree::QVHandleTree(QVDbStubFactory* factory) : m_nextHandle(1), m_stubFactory(factory) {}

QVHandleTree::~QVHandleTree() {
  QVStubBTree::freeNode(m_root, m_stubFactory);
  for (QVDbStub* stub : m_retired)
    m_stubFactory->freeStub(stub);
  delete m_stubFactory;
}

QVDbStub* QVHandleTree::addObject(QVDbDatabase* database, const QVDbHandle& handle) {
  const unsigned long long key = handle;
  const bool beyondLargest = m_count == 0 || m_largest < key;
  if (beyondLargest && m_count != 0 && m_rightLeaf == nullptr)
    m_rightLeaf = QVStubBTree::lastLeaf(m_root);
  QVDbStub* stub = m_stubFactory->createStub(database, handle);
  if (beyondLargest && m_rightLeaf != nullptr && m_rightLeaf->size < QVStubBTree::NodeSize) {
    // What the insertion would do, without its descent.
    QVStubBTree::insertNotFull(m_rightLeaf, m_rightLeaf->size, stub, nullptr);
  } else {
    bool inserted = false;
    try {
      inserted = QVStubBTree::insert(stub, m_root);
    } catch (...) {
      m_stubFactory->freeStub(stub);
      throw;
    }
    if (!inserted) {
      m_stubFactory->freeStub(stub);
      throw std::logic_error(QVDB::DbMessages::kHandleAlreadyExists);
    }
    m_rightLeaf = nullptr;
  }
  ++m_count;
  if (beyondLargest)
    m_largest = key;
  // The largest handle has no successor; the next handle then stays where it
  // was rather than wrap around to 0.
  if (!(handle < m_nextHandle) && handle != UINT64_MAX)
    m_nextHandle = handle + 1;
  return stub;
}

bool QVHandleTree::retireLast(const QVDbHandle& handle) {
  const QVDbStub* last = QVStubBTree::last(m_root);
  if (last == nullptr || last->getHandle() != handle)
    return false;
  // Room first: running out of memory leaves the stub in the tree.
  m_retired.push_back(nullptr);
  m_retired.back() = QVStubBTree::removeLast(m_root);
  --m_count;
  // Taking out may have freed nodes.
  m_lastLeaf = nullptr;
  m_rightLeaf = nullptr;
  CachedLookUp& cached = m_cache[cacheSlot(static_cast<unsigned long long>(handle))];
  if (cached.key == static_cast<unsigned long long>(handle))
    cached = CachedLookUp{0, nullptr};
  const QVDbStub* left = QVStubBTree::last(m_root);
  m_largest = left != nullptr ? static_cast<unsigned long long>(left->getHandle()) : 0;
  m_nextHandle = left != nullptr ? QVDbHandle(static_cast<std::uint64_t>(left->getHandle()) + 1) : QVDbHandle(1);
  return true;
}

QVDbStub* QVHandleTree::getObjectId(const QVDbHandle& handle) const {
  const unsigned long long key = handle;
  // Neither question touches the cache, which a handle read for the first
  // time would only miss.
  if (m_count == 0 || m_largest < key)
    return nullptr;
  QVDbStub* stub = nullptr;
  if (m_lastLeaf != nullptr && QVStubBTree::findInLeaf(key, m_lastLeaf, stub))
    return stub;
  CachedLookUp& cached = m_cache[cacheSlot(key)];
  if (cached.stub != nullptr && cached.key == key)
    return cached.stub;
  const QVStubBTree::Node* leaf = nullptr;
  QVDbStub** slot = QVStubBTree::findItem(key, m_root, leaf);
  if (leaf != nullptr)
    m_lastLeaf = leaf;
  if (slot == nullptr)
    return nullptr;
  cached.key = key;
  cached.stub = *slot;
  return *slot;
}

void QVSwapHandles(QVHandleTree* tree, const QVDbHandle& a, const QVDbHandle& b) {
  QVDbStub** slotA = QVStubBTree::findItem(a, tree->m_root);
  QVDbStub** slotB = QVStubBTree::findItem(b, tree->m_root);
  if (slotA == nullptr || slotB == nullptr || slotA == slotB)
    return;
  std::swap(*slotA, *slotB);
  for (QVHandleTree::CachedLookUp& cached : tree->m_cache)
    cached = QVHandleTree::CachedLookUp{0, nullptr};
  // Stubs offer their handle read-only to everybody else; the tree that owns
  // them is the one place that renumbers them, in step with their slots.
  std::swap(const_cast<QVDbHandle&>((*slotA)->getHandle()), const_cast<QVDbHandle&>((*slotB)->getHandle()));
}
