// QVHandleTreeIterator: walks the stubs of a handle tree in ascending handle
// order. Valid while the tree lives and gains no stubs (a split moves stubs
// between nodes).
#pragma once

#include <QV/Db/StubBTree.h>

#include <utility>
#include <vector>

class QVDbStub;
class QVHandleTree;

class QVHandleTreeIterator {
 public:
  // Positioned on the smallest handle.
  explicit QVHandleTreeIterator(const QVHandleTree* tree);

  bool done() const;
  // Null when the position is past the node's last stub; only while not done.
  QVDbStub* getCurrentObjectId() const;
  // To the next larger handle; nothing once past the node's last stub.
  void step();

 private:
  void descendLeft();

  QVStubBTree::Node* m_node;
  int m_index = 0;
  // Ancestors still to be resumed: a node and the index of its next stub.
  std::vector<std::pair<QVStubBTree::Node*, int>> m_stack;
};

// Every stub of the tree in ascending handle order, taken at once: for a
// walk that opens objects, which may add stubs the iterator does not
// survive.
std::vector<QVDbStub*> stubsInHandleOrder(const QVHandleTree* tree);
