/*
 * Keeps the nodes in sequence by their links alone and in heap order by pseudo-random priorities,
 * which makes the expected depth logarithmic. Insertion hangs a node in an empty place and rotates
 * it up; erasing rotates it down until it has at most one child. Rotations and flag changes both
 * keep the flagged counts true, and the flagged searches use those counts to skip whole subtrees.
 * Nodes belong to the caller and are only linked and unlinked here.
 */
#include "GeClipEdgeTree.h"

using Node = QVGeClipEdgeTree::Node;

// Each of the three steps can be undone, so a nonzero seed stays nonzero; zero is the one state
// that would repeat forever.
std::uint32_t QVGeClipEdgeTree::nextPriority() {
  // xorshift: a fixed sequence keeps runs reproducible.
  m_seed ^= m_seed << 13;
  m_seed ^= m_seed >> 17;
  m_seed ^= m_seed << 5;
  return m_seed;
}

Node* QVGeClipEdgeTree::first() const {
  Node* n = m_root;
  while (n && n->left)
    n = n->left;
  return n;
}

Node* QVGeClipEdgeTree::last() const {
  Node* n = m_root;
  while (n && n->right)
    n = n->right;
  return n;
}

Node* QVGeClipEdgeTree::next(const Node* n) {
  if (n->right) {
    Node* m = n->right;
    while (m->left)
      m = m->left;
    return m;
  }
  // Without a right subtree the successor is the first ancestor reached from its left side;
  // climbing past the root gives null for the last node.
  while (n->parent && n->parent->right == n)
    n = n->parent;
  return n->parent;
}

Node* QVGeClipEdgeTree::prev(const Node* n) {
  if (n->left) {
    Node* m = n->left;
    while (m->right)
      m = m->right;
    return m;
  }
  while (n->parent && n->parent->left == n)
    n = n->parent;
  return n->parent;
}

// A null parent means old was the root. n may be null, when a node without children is erased. The
// links of old itself are left as they are.
void QVGeClipEdgeTree::replaceChild(Node* parent, Node* old, Node* n) {
  if (!parent)
    m_root = n;
  else if (parent->left == old)
    parent->left = n;
  else
    parent->right = n;
  if (n)
    n->parent = parent;
}

// Moves n above its parent, keeping the in-order sequence.
void QVGeClipEdgeTree::rotateUp(Node* n) {
  Node* p = n->parent;
  Node* g = p->parent;
  if (p->left == n) {
    p->left = n->right;
    if (n->right)
      n->right->parent = p;
    n->right = p;
  } else {
    p->right = n->left;
    if (n->left)
      n->left->parent = p;
    n->left = p;
  }
  p->parent = n;
  replaceChild(g, p, n);
  // p is now a child of n, so its count must be right before n adds it up.
  recount(p);
  recount(n);
}

void QVGeClipEdgeTree::insertAfter(Node* after, Node* n) {
  n->left = n->right = n->parent = nullptr;
  n->flag = false;
  n->flagged = 0;
  n->priority = nextPriority();
  n->inTree = true;
  if (!m_root) {
    m_root = n;
    return;
  }
  // Each branch picks the empty place that follows directly in sequence, so existing nodes keep
  // their order.
  if (!after) {
    Node* f = first();
    f->left = n;
    n->parent = f;
  } else if (!after->right) {
    after->right = n;
    n->parent = after;
  } else {
    Node* m = after->right;
    while (m->left)
      m = m->left;
    m->left = n;
    n->parent = m;
  }
  // The new node carries no flag, so only the rotated nodes need a recount, not the ancestors
  // above them.
  while (n->parent && n->parent->priority < n->priority)
    rotateUp(n);
}

void QVGeClipEdgeTree::erase(Node* n) {
  // Must come first: the counts of the ancestors are reached through the parent links cut below.
  setFlag(n, false);
  // The child with the higher priority goes up, as it becomes the parent of the other: with
  // children of 7 and 4, the 7 rises above both n and the 4.
  while (n->left && n->right)
    rotateUp(n->left->priority > n->right->priority ? n->left : n->right);
  Node* child = n->left ? n->left : n->right;
  replaceChild(n->parent, n, child);
  // Counts above do not change: n carries no flag.
  n->left = n->right = n->parent = nullptr;
  n->inTree = false;
}

void QVGeClipEdgeTree::setFlag(Node* n, bool flag) {
  if (n->flag == flag)
    return;
  n->flag = flag;
  const int d = flag ? 1 : -1;
  for (Node* m = n; m; m = m->parent)
    m->flagged += d;
}

Node* QVGeClipEdgeTree::firstFlagged(Node* n) {
  while (n) {
    if (count(n->left) > 0)
      n = n->left;
    else if (n->flag)
      return n;
    else
      n = n->right;
  }
  return nullptr;
}

Node* QVGeClipEdgeTree::lastFlagged(Node* n) {
  while (n) {
    if (count(n->right) > 0)
      n = n->right;
    else if (n->flag)
      return n;
    else
      n = n->left;
  }
  return nullptr;
}

Node* QVGeClipEdgeTree::nextFlagged(const Node* n) const {
  if (!n)
    return count(m_root) > 0 ? firstFlagged(m_root) : nullptr;
  if (count(n->right) > 0)
    return firstFlagged(n->right);
  // Only a parent reached from its left child comes after n, and it precedes its own right
  // subtree, hence this order of tests.
  for (; n->parent; n = n->parent) {
    Node* p = n->parent;
    if (p->left == n) {
      if (p->flag)
        return p;
      if (count(p->right) > 0)
        return firstFlagged(p->right);
    }
  }
  return nullptr;
}

Node* QVGeClipEdgeTree::prevFlagged(const Node* n) const {
  if (!n)
    return count(m_root) > 0 ? lastFlagged(m_root) : nullptr;
  if (count(n->left) > 0)
    return lastFlagged(n->left);
  for (; n->parent; n = n->parent) {
    Node* p = n->parent;
    if (p->right == n) {
      if (p->flag)
        return p;
      if (count(p->left) > 0)
        return lastFlagged(p->left);
    }
  }
  return nullptr;
}

void QVGeClipEdgeTree::reorder(Node* const* olds, Node* const* nodes, int count) {
  struct Place {
    Node* left;
    Node* right;
    Node* parent;
    std::uint32_t priority;
    int flagged;
    bool flag;
  };
  Place places[kMaxReorder];
  auto moved = [&](Node* n) {
    for (int i = 0; i < count; ++i)
      if (n == olds[i])
        return nodes[i];
    return n;
  };
  // All places are saved before any node is written, because the same nodes appear in both arrays.
  for (int i = 0; i < count; ++i) {
    const Node* o = olds[i];
    places[i] = {moved(o->left), moved(o->right), moved(o->parent), o->priority, o->flagged, o->flag};
  }
  for (int i = 0; i < count; ++i) {
    const Node* o = olds[i];
    // Neighbours outside the set point at the node now in this place.
    if (o->left && moved(o->left) == o->left)
      o->left->parent = nodes[i];
    if (o->right && moved(o->right) == o->right)
      o->right->parent = nodes[i];
    // Relies on the set being an unbroken run of the sequence: an outside parent then has at most
    // one child in the set, so its left link still names o.
    if (!o->parent)
      m_root = nodes[i];
    else if (moved(o->parent) == o->parent)
      (o->parent->left == o ? o->parent->left : o->parent->right) = nodes[i];
  }
  for (int i = 0; i < count; ++i) {
    Node* n = nodes[i];
    n->left = places[i].left;
    n->right = places[i].right;
    n->parent = places[i].parent;
    n->priority = places[i].priority;
    n->flagged = places[i].flagged;
    n->flag = places[i].flag;
  }
}
