// QVHandleTree: every stub of one database, ordered by handle, with the next
// free handle. The tree makes its stubs through its own factory and frees
// them all when it is destroyed, also those it retired; none is freed
// earlier.
#pragma once

#include <QV/Base/DbHandle.h>
#include <QV/Db/StubBTree.h>

#include <vector>

class QVDbDatabase;
class QVDbStub;
class QVDbStubFactory;

class QVHandleTree {
 public:
  QVHandleTree();
  // Takes over `factory`, which makes and frees the tree's stubs.
  explicit QVHandleTree(QVDbStubFactory* factory);
  QVHandleTree(const QVHandleTree&) = delete;
  QVHandleTree& operator=(const QVHandleTree&) = delete;
  virtual ~QVHandleTree();

  // A new empty stub for the handle. A handle already present throws
  // logic_error "Handle already exists." and leaves the tree as it was.
  virtual QVDbStub* addObject(QVDbDatabase* database, const QVDbHandle& handle);

  // The stub with exactly that handle, or null.
  QVDbStub* getObjectId(const QVDbHandle& handle) const;

  // Gives back the largest handle when it is `handle`: its stub leaves the
  // tree, so that the handle is free to be added again and the next handle
  // falls back to one more than the largest left. The stub stays valid, with
  // its handle, until the tree goes. False, changing nothing, otherwise.
  bool retireLast(const QVDbHandle& handle);

  // One more than the largest handle in the tree other than the largest
  // possible one, at least 1.
  const QVDbHandle& nextHandle() const { return m_nextHandle; }
  int count() const { return m_count; }
  QVStubBTree::Node* root() const { return m_root; }

 private:
  friend void QVSwapHandles(QVHandleTree* tree, const QVDbHandle& a, const QVDbHandle& b);

  // Recent look-ups by handle: a drawing's records refer to the same few
  // owners, layers and styles again and again. Only the swap of handles
  // and the retirement of the last one change what a handle finds.
  struct CachedLookUp {
    unsigned long long key;
    QVDbStub* stub;
  };
  static constexpr unsigned kCacheSize = 1024;
  static unsigned cacheSlot(unsigned long long key) {
    return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> 54);
  }
  mutable CachedLookUp m_cache[kCacheSize] = {};

  // The leaf the last look-up ended in: records name their neighbours in
  // handle order, so the next handle mostly lies in that same leaf. Only a
  // retirement frees nodes; a split leaves the leaf in place with fewer
  // handles.
  mutable const QVStubBTree::Node* m_lastLeaf = nullptr;
  // The leaf of the largest handles, where a file's handles, given in
  // ascending order, are appended; null when a split may have moved it.
  QVStubBTree::Node* m_rightLeaf = nullptr;
  // The largest handle of a tree that is not empty.
  unsigned long long m_largest = 0;

  QVDbHandle m_nextHandle;
  QVStubBTree::Node* m_root = nullptr;
  int m_count = 0;
  QVDbStubFactory* m_stubFactory;
  std::vector<QVDbStub*> m_retired;
};

// The stubs of handles a and b exchange their places and their handles, so
// that a finds what b found before and the other way round. Nothing changes
// when either handle is absent.
void QVSwapHandles(QVHandleTree* tree, const QVDbHandle& a, const QVDbHandle& b);
