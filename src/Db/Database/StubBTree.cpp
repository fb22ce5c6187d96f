/*
 * Keeps stubs ordered by handle in a B-tree whose nodes hold a copy of each stub's handle beside
 * its pointer, so searches compare keys without touching the stubs. Insertion descends to a leaf
 * and passes a split's middle stub back up; removal takes only the highest handle and refills
 * nodes along the right edge on the way out. The caller holds the root, which insertion and
 * removal may replace. A null first child marks a leaf, and the slots beyond a node's size carry
 * no meaning.
 */
#include <QV/Db/StubBTree.h>

#include <QV/Base/DbHandle.h>
#include <QV/Base/DbStub.h>
#include <QV/Db/DbStubFactory.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::uint64_t keyOf(const QVDbStub* stub) { return stub->getHandle(); }

// The number of stubs whose handle is below `key`. Scanning from the high end
// makes appending ever larger handles, the usual order of a file, cheap.
int positionOf(std::uint64_t key, const QVStubBTree::Node* node) {
  // With keys 10, 20, 30, a key of 25 steps from 3 to 2 and stops, as 20 is below it. An equal key
  // is not counted, so the result is the index of a match or of the child to descend into.
  int position = node->size;
  while (position > 0 && !(node->keys[position - 1] < key))
    --position;
  return position;
}

// The same count by halving, for look-ups, which land anywhere in a node.
int searchPosition(std::uint64_t key, const QVStubBTree::Node* node) {
  int low = 0;
  int high = node->size;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (node->keys[middle] < key)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

// Key and stub are written together, since every search trusts the key to be the stub's handle.
void setSlot(QVStubBTree::Node* node, int position, QVDbStub* stub) {
  node->stubs[position] = stub;
  node->keys[position] = keyOf(stub);
}

// The last child of `node` lost a stub: below the median it takes one from
// its left sibling through the parent, or, when that one has none to spare,
// joins it together with the stub that parts them.
void refillLastChild(QVStubBTree::Node* node) {
  constexpr int kMedian = QVStubBTree::NodeMedian;
  const int last = node->size;
  QVStubBTree::Node* child = node->children[last];
  // Expects an inner node, and a child at most one stub short.
  if (child->size >= kMedian)
    return;
  QVStubBTree::Node* left = node->children[last - 1];
  if (left->size > kMedian) {
    // Copied from the back because source and target overlap.
    std::copy_backward(child->keys, child->keys + child->size, child->keys + child->size + 1);
    std::copy_backward(child->stubs, child->stubs + child->size, child->stubs + child->size + 1);
    std::copy_backward(child->children, child->children + child->size + 1, child->children + child->size + 2);
    setSlot(child, 0, node->stubs[last - 1]);
    // The child moves across with the stub: its subtree lies between the stub leaving the left
    // sibling and the one coming down from the parent.
    child->children[0] = left->children[left->size];
    ++child->size;
    setSlot(node, last - 1, left->stubs[left->size - 1]);
    left->children[left->size] = nullptr;
    --left->size;
    return;
  }
  // This fits in one node: the left sibling has at most the median, the child one fewer, and the
  // parting stub makes up the difference. The parent loses a stub and may itself fall short, which
  // its own parent mends, or the root's removal when there is none.
  setSlot(left, left->size, node->stubs[last - 1]);
  std::copy(child->keys, child->keys + child->size, left->keys + left->size + 1);
  std::copy(child->stubs, child->stubs + child->size, left->stubs + left->size + 1);
  std::copy(child->children, child->children + child->size + 1, left->children + left->size + 1);
  left->size += 1 + child->size;
  delete child;
  node->children[last] = nullptr;
  --node->size;
}

// Needs a node with at least one stub. Refilling runs as the recursion returns, so each level is
// mended after the one below it.
QVDbStub* removeLastBelow(QVStubBTree::Node* node) {
  if (node->children[0] == nullptr)
    return node->stubs[--node->size];
  QVDbStub* stub = removeLastBelow(node->children[node->size]);
  refillLastChild(node);
  return stub;
}

}  // namespace

QVDbStub** QVStubBTree::findItem(const QVDbHandle& handle, Node* node) {
  const std::uint64_t key = handle;
  while (node != nullptr) {
    const int position = searchPosition(key, node);
    if (position < node->size && node->keys[position] == key)
      return &node->stubs[position];
    node = node->children[position];
  }
  return nullptr;
}

// `leaf` is the leaf the search ended in, found or not, and stays null when the match sits in an
// inner node or the tree is empty.
QVDbStub** QVStubBTree::findItem(std::uint64_t key, Node* node, const Node*& leaf) {
  leaf = nullptr;
  while (node != nullptr) {
    const int position = searchPosition(key, node);
    if (node->children[0] == nullptr)
      leaf = node;
    if (position < node->size && node->keys[position] == key)
      return &node->stubs[position];
    node = node->children[position];
  }
  return nullptr;
}

// False means this leaf cannot tell, not that the key is absent. Between its first and last keys
// no other node can hold a key, so there a miss is final and gives true with a null stub.
bool QVStubBTree::findInLeaf(std::uint64_t key, const Node* leaf, QVDbStub*& stub) {
  const int size = leaf->size;
  if (size == 0 || key < leaf->keys[0] || leaf->keys[size - 1] < key)
    return false;
  const int position = searchPosition(key, leaf);
  stub = leaf->keys[position] == key ? leaf->stubs[position] : nullptr;
  return true;
}

QVStubBTree::Node* QVStubBTree::lastLeaf(Node* root) {
  if (root == nullptr)
    return nullptr;
  while (root->children[root->size] != nullptr)
    root = root->children[root->size];
  return root;
}

// On a split, `stub` and `newRight` come back as the stub to place one level up and the node to
// its right. A handle already present at any level changes nothing.
int QVStubBTree::insertLocal(Node*& newRight, QVDbStub*& stub, Node* node) {
  const std::uint64_t key = keyOf(stub);
  int position = positionOf(key, node);
  if (position < node->size && node->keys[position] == key)
    return kPresent;
  if (Node* child = node->children[position]) {
    const int result = insertLocal(newRight, stub, child);
    if (result != kSplit)
      return result;
    position = positionOf(keyOf(stub), node);
  }
  if (node->size == NodeSize) {
    split(node, position, stub, newRight);
    return kSplit;
  }
  insertNotFull(node, position, stub, newRight);
  return kInserted;
}

void QVStubBTree::insertNotFull(Node* node, int position, QVDbStub* stub, Node* right) {
  std::copy_backward(node->keys + position, node->keys + node->size, node->keys + node->size + 1);
  std::copy_backward(node->stubs + position, node->stubs + node->size, node->stubs + node->size + 1);
  // The child at `position` stays, holding the lower keys; the new right node goes just after it.
  std::copy_backward(node->children + position + 1, node->children + node->size + 1,
                     node->children + node->size + 2);
  node->keys[position] = keyOf(stub);
  node->stubs[position] = stub;
  node->children[position + 1] = right;
  ++node->size;
}

void QVStubBTree::split(Node* node, int position, QVDbStub*& stub, Node*& right) {
  // Allocated first, so that running out of memory leaves the node whole.
  Node* sibling = new Node();

  // Room for one stub and one child more than a node holds. Were the median 2 and the size 4,
  // adding 4 to 1, 2, 3, 5 would leave 1, 2 here, send 3 up and put 4, 5 in the sibling.
  QVDbStub* stubs[NodeSize + 1];
  Node* children[NodeSize + 2];
  std::copy(node->stubs, node->stubs + position, stubs);
  stubs[position] = stub;
  std::copy(node->stubs + position, node->stubs + NodeSize, stubs + position + 1);
  std::copy(node->children, node->children + position + 1, children);
  children[position + 1] = right;
  std::copy(node->children + position + 1, node->children + NodeSize + 1, children + position + 2);

  std::copy(stubs, stubs + NodeMedian, node->stubs);
  std::copy(children, children + NodeMedian + 1, node->children);
  node->size = NodeMedian;
  std::copy(stubs + NodeMedian + 1, stubs + NodeSize + 1, sibling->stubs);
  std::copy(children + NodeMedian + 1, children + NodeSize + 2, sibling->children);
  sibling->size = NodeMedian;
  // The scratch arrays carry no keys, so both halves take theirs from the stubs.
  for (int i = 0; i < NodeMedian; ++i) {
    node->keys[i] = keyOf(node->stubs[i]);
    sibling->keys[i] = keyOf(sibling->stubs[i]);
  }

  stub = stubs[NodeMedian];
  right = sibling;
}

bool QVStubBTree::insert(QVDbStub* stub, Node*& root) {
  if (root == nullptr) {
    root = new Node();
    root->size = 1;
    root->keys[0] = keyOf(stub);
    root->stubs[0] = stub;
    return true;
  }
  // Null for a leaf, whose new child slot must stay empty.
  Node* right = nullptr;
  const int result = insertLocal(right, stub, root);
  if (result == kPresent)
    return false;
  if (result == kSplit) {
    // The tree gains height only at the root, which keeps all leaves at one depth.
    Node* grown = new Node();
    grown->size = 1;
    grown->keys[0] = keyOf(stub);
    grown->stubs[0] = stub;
    grown->children[0] = root;
    grown->children[1] = right;
    root = grown;
  }
  return true;
}

QVDbStub* QVStubBTree::removeLast(Node*& root) {
  if (root == nullptr)
    return nullptr;
  QVDbStub* stub = removeLastBelow(root);
  // A root left without stubs gives its place to its only child.
  if (root->size == 0) {
    // Null when the root was a leaf, which leaves the tree empty.
    Node* only = root->children[0];
    delete root;
    root = only;
  }
  return stub;
}

QVDbStub* QVStubBTree::last(const Node* root) {
  if (root == nullptr)
    return nullptr;
  while (root->children[root->size] != nullptr)
    root = root->children[root->size];
  return root->stubs[root->size - 1];
}

// Hands every stub to the factory and deletes every node. The root comes by value, so the caller's
// pointer must not be used afterwards.
void QVStubBTree::freeNode(Node* root, QVDbStubFactory* factory) {
  // With a stack of its own: the depth of a large tree never reaches the
  // call stack.
  std::vector<Node*> pending;
  if (root != nullptr)
    pending.push_back(root);
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    if (node->children[0] != nullptr)
      pending.push_back(node->children[0]);
    for (int i = 0; i < node->size; ++i) {
      if (node->children[i + 1] != nullptr)
        pending.push_back(node->children[i + 1]);
      factory->freeStub(node->stubs[i]);
    }
    delete node;
  }
}
