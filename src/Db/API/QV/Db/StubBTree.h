// QVStubBTree: the B-tree of stub pointers, keyed by the stubs' handles, under
// a database's handle tree. Operations only: the caller holds the root.
// Entries are added anywhere and taken out only at the largest handle; every
// leaf lies at the same depth and every node but the root holds NodeMedian to
// NodeSize stubs.
#pragma once

#include <cstdint>

class QVDbHandle;
class QVDbStub;
class QVDbStubFactory;

class QVStubBTree {
 public:
  static constexpr int NodeSize = 22;
  static constexpr int NodeMedian = NodeSize / 2;

  struct Node {
    // Stubs 0 to size-1 in strictly ascending handle order; child i holds the
    // handles between stub i-1 and stub i. Slots beyond them are stale.
    int size;
    // The handles of the stubs, beside them: a look-up compares these
    // without visiting each stub.
    unsigned long long keys[NodeSize];
    QVDbStub* stubs[NodeSize];
    Node* children[NodeSize + 1];
  };

  // Results of insertLocal.
  enum InsertResult { kPresent = 0, kSplit = 1, kInserted = 2 };

  // The slot holding the stub with that handle, or null.
  static QVDbStub** findItem(const QVDbHandle& handle, Node* node);
  // The same, also giving the leaf where the search ended; null when the
  // stub sits in an inner node.
  static QVDbStub** findItem(std::uint64_t key, Node* node, const Node*& leaf);
  // Between a leaf's first handle and its last, only the leaf itself can
  // hold a handle. False for a key outside that span; true otherwise, with
  // `stub` the leaf's stub of that key or null.
  static bool findInLeaf(std::uint64_t key, const Node* leaf, QVDbStub*& stub);
  // The leaf of the largest handles, or null for an empty tree.
  static Node* lastLeaf(Node* root);
  // Inserts `stub` below `node`. On kSplit, `stub` holds the median that moves
  // up and `newRight` the new sibling; nothing changes on kPresent.
  static int insertLocal(Node*& newRight, QVDbStub*& stub, Node* node);
  // Puts a stub and its right child at a position of a node that is not full.
  static void insertNotFull(Node* node, int position, QVDbStub* stub, Node* right);
  // Inserts into a full node by splitting it; `stub` and `right` come back as
  // the median and the new sibling.
  static void split(Node* node, int position, QVDbStub*& stub, Node*& right);
  // False, with the tree unchanged, when the handle is already present.
  static bool insert(QVDbStub* stub, Node*& root);
  // Takes the stub with the largest handle out and returns it, null when the
  // tree is empty. The stub itself is not freed.
  static QVDbStub* removeLast(Node*& root);
  // The stub with the largest handle, or null.
  static QVDbStub* last(const Node* root);
  // Frees every node and, through the factory, every stub.
  static void freeNode(Node* root, QVDbStubFactory* factory);
};
