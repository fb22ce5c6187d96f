/*
 * Walks a B-tree of stubs in handle order without recursion. m_node and m_index name the current
 * stub. m_stack keeps each ancestor with the index of the stub due after the child being walked.
 */
#include <QV/Db/HandleTreeIterator.h>

#include <QV/Db/HandleTree.h>

QVHandleTreeIterator::QVHandleTreeIterator(const QVHandleTree* tree) : m_node(tree->root()) { descendLeft(); }

void QVHandleTreeIterator::descendLeft() {
  while (m_node != nullptr && m_node->children[m_index] != nullptr) {
    m_stack.emplace_back(m_node, m_index);
    m_node = m_node->children[m_index];
    m_index = 0;
  }
}

bool QVHandleTreeIterator::done() const {
  return m_node == nullptr || (m_index >= m_node->size && m_stack.empty());
}

QVDbStub* QVHandleTreeIterator::getCurrentObjectId() const {
  if (m_node == nullptr || m_index >= m_node->size)
    return nullptr;
  return m_node->stubs[m_index];
}

void QVHandleTreeIterator::step() {
  if (m_node == nullptr || m_index >= m_node->size)
    return;
  ++m_index;
  // In an inner node the stubs that follow lie in the child to the right, so its leftmost leaf
  // comes next.
  if (m_node->children[m_index] != nullptr) {
    descendLeft();
    return;
  }
  if (m_index < m_node->size)
    return;
  while (!m_stack.empty()) {
    const auto [node, index] = m_stack.back();
    m_stack.pop_back();
    // An ancestor left through its last child has an index equal to its size and no stub to give,
    // so the climb goes on.
    if (index < node->size) {
      m_node = node;
      m_index = index;
      return;
    }
  }
  // Past the last stub of the last node: the walk is over.
}

std::vector<QVDbStub*> stubsInHandleOrder(const QVHandleTree* tree) {
  std::vector<QVDbStub*> stubs;
  stubs.reserve(static_cast<std::size_t>(tree->count()));
  for (QVHandleTreeIterator it(tree); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      stubs.push_back(stub);
  return stubs;
}
