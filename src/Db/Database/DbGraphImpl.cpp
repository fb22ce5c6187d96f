#include "Database/DbGraphImpl.h"

#include <QV/Db/DbGraphStack.h>
#include <QV/Db/DbMessages.h>

#include "Database/DbGraphNodeImpl.h"

#include <stdexcept>

namespace {

QVDbGraphNodeImpl* implOf(const QVDbGraphNode* node) { return QVDbGraphNodeImpl::getImpl(node); }

}  // namespace

QVDbGraphNode* QVDbGraphImpl::node(int index) const {
  if (index < 0 || static_cast<unsigned>(index) >= m_nodes.length())
    throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
  return m_nodes[static_cast<unsigned>(index)];
}

bool QVDbGraphImpl::owns(const QVDbGraphNode* node) const { return implOf(node)->owner() == m_pOwner; }

QVDB::ErrorStatus QVDbGraphImpl::addNode(QVDbGraphNode* node) {
  if (node == nullptr)
    return QVDB::eNullObjectPointer;
  implOf(node)->setOwner(m_pOwner);
  m_nodes.push_back(node);
  ++m_nodesOutsideCycles;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbGraphImpl::addEdge(QVDbGraphNode* from, QVDbGraphNode* to) {
  if (from == nullptr || to == nullptr)
    return QVDB::eNullObjectPointer;
  if (!owns(from) || !owns(to))
    return QVDB::eInvalidOwnerObject;
  QVDbGraphNodeImpl* source = implOf(from);
  QVDbGraphNodeImpl* target = implOf(to);
  if (source->outgoing().find(to) != nullptr)
    return QVDB::eOk;
  source->outgoing().push_back(to);
  if (from == rootNode())
    target->set(QVDbGraphNode::kRootReference);
  if (target->incoming().find(from) != nullptr)
    return QVDB::eOk;
  target->incoming().push_back(from);
  m_dirty = true;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbGraphImpl::delNode(QVDbGraphNode* node) {
  if (node == nullptr)
    return QVDB::eNullObjectPointer;
  if (!m_nodes.remove(node))
    return QVDB::eInvalidOwnerObject;
  implOf(node)->disconnectAll();
  // A node that had edges left the graph dirty; one without counted as
  // outside the cycles, unless no analysis counted it.
  if (!m_dirty && m_nodesOutsideCycles > 0)
    --m_nodesOutsideCycles;
  return QVDB::eOk;
}

void QVDbGraphImpl::queueLeaf(QVDbGraphStack& stack, QVDbGraphNode* node) {
  QVDbGraphNodeImpl* impl = implOf(node);
  if (impl->has(QVDbGraphNode::kQueued) || !impl->isLeaf())
    return;
  stack.push(node);
  impl->set(QVDbGraphNode::kQueued);
}

void QVDbGraphImpl::removeLeaves(QVDbGraphStack& stack) {
  while (QVDbGraphNode* node = stack.pop()) {
    ++m_nodesOutsideCycles;
    QVDbGraphNodeImpl* impl = implOf(node);
    impl->reset(QVDbGraphNode::kQueued);
    // Empties one of the node's lists from the back, taking the node out of
    // the other side of each edge.
    const auto drop = [&](QVDbGraphNodeArray& side, QVDbGraphNodeArray& (QVDbGraphNodeImpl::*mirror)()) {
      while (!side.isEmpty()) {
        QVDbGraphNode* other = side[side.length() - 1];
        (implOf(other)->*mirror)().remove(node);
        queueLeaf(stack, other);
        side.removeLast();
      }
    };
    drop(impl->incoming(), &QVDbGraphNodeImpl::outgoing);
    drop(impl->outgoing(), &QVDbGraphNodeImpl::incoming);
  }
}

bool QVDbGraphImpl::findCycles(QVDbGraphNode* start) {
  if (m_dirty) {
    m_nodesOutsideCycles = 0;
    if (start != nullptr && !owns(start))
      return false;
    QVDbGraphStack stack;
    if (start != nullptr)
      queueLeaf(stack, start);
    removeLeaves(stack);
    m_dirty = false;
  }
  return m_nodesOutsideCycles < m_nodes.length();
}

QVDB::ErrorStatus QVDbGraphImpl::breakCycleEdge(QVDbGraphNode* from, QVDbGraphNode* to) {
  if (from == nullptr || to == nullptr)
    return QVDB::eNullObjectPointer;
  if (!owns(from) || !owns(to))
    return QVDB::eInvalidOwnerObject;
  // Without an edge to break the nodes were taken off already, or never
  // met: counting them again would report cycles gone that are not.
  if (!QVDbGraphNodeImpl::unlink(from, to) || m_dirty)
    return QVDB::eOk;
  QVDbGraphStack stack;
  queueLeaf(stack, from);
  queueLeaf(stack, to);
  removeLeaves(stack);
  return QVDB::eOk;
}

void QVDbGraphImpl::getOutgoing(QVDbGraphNodeArray& list) {
  const unsigned expanded = list.length();
  for (unsigned i = 0; i < expanded; ++i) {
    QVDbGraphNode* node = list[i];
    if (node == nullptr)
      continue;
    QVDbGraphNodeImpl* impl = implOf(node);
    impl->set(QVDbGraphNode::kQueued);
    for (unsigned j = 0; j < impl->outgoing().length(); ++j) {
      QVDbGraphNode* next = impl->outgoing()[j];
      QVDbGraphNodeImpl* nextImpl = implOf(next);
      if (nextImpl->has(QVDbGraphNode::kQueued | QVDbGraphNode::kCollected))
        continue;
      nextImpl->set(QVDbGraphNode::kCollected);
      list.push_back(next);
    }
  }
}

void QVDbGraphImpl::clearAll() {
  for (QVDbGraphNode* node : m_nodes)
    if (!implOf(node)->has(QVDbGraphNode::kRootReference))
      implOf(node)->resetAll();
}
