// The active edges of the clipper's sweep in their order along the sweep
// line: a balanced search tree (a treap) whose nodes live in the edges
// themselves, so that it never allocates. Nodes go in next to a known
// neighbour, which needs no comparison. Each node may carry a flag; every
// subtree knows how many flagged nodes it holds, so that the nearest flagged
// node before or after any node is found in logarithmic time.
#pragma once

#include <cstdint>

namespace QVGeClip {

struct TreeNode {
  TreeNode* left = nullptr;
  TreeNode* right = nullptr;
  TreeNode* parent = nullptr;
  std::uint32_t priority = 0;
  int flagged = 0;  // flagged nodes in the subtree
  bool flag = false;
  bool inTree = false;
};

}  // namespace QVGeClip

class QVGeClipEdgeTree {
 public:
  using Node = QVGeClip::TreeNode;

  bool empty() const { return m_root == nullptr; }
  Node* first() const;
  Node* last() const;
  static Node* next(const Node* n);
  static Node* prev(const Node* n);

  // Puts n right after `after`, or first when `after` is null.
  void insertAfter(Node* after, Node* n);
  void erase(Node* n);
  // Puts nodes[i] where olds[i] was, for a few nodes that are the same set in
  // another order (edges that cross at one point). Flags stay with the
  // places: nodes[i] takes the flag olds[i] had.
  void reorder(Node* const* olds, Node* const* nodes, int count);
  static constexpr int kMaxReorder = 8;
  void setFlag(Node* n, bool flag);

  // The nearest flagged node strictly after n (the first flagged node when n
  // is null), or strictly before n (the last one when n is null).
  Node* nextFlagged(const Node* n) const;
  Node* prevFlagged(const Node* n) const;

  // The first node for which leftOfKey(node) is false, leftOfKey being false
  // from some node on.
  template <class LeftOfKey>
  Node* lowerBound(LeftOfKey leftOfKey) const {
    Node* found = nullptr;
    for (Node* n = m_root; n;) {
      if (leftOfKey(n)) {
        n = n->right;
      } else {
        found = n;
        n = n->left;
      }
    }
    return found;
  }

 private:
  static int count(const Node* n) { return n ? n->flagged : 0; }
  static void recount(Node* n) { n->flagged = (n->flag ? 1 : 0) + count(n->left) + count(n->right); }
  static Node* firstFlagged(Node* n);
  static Node* lastFlagged(Node* n);
  void rotateUp(Node* n);
  void replaceChild(Node* parent, Node* old, Node* n);
  std::uint32_t nextPriority();

  Node* m_root = nullptr;
  std::uint32_t m_seed = 0x9e3779b9u;
};
