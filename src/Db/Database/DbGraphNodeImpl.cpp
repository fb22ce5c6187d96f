#include "Database/DbGraphNodeImpl.h"

#include <QV/Db/DbGraph.h>
#include <QV/Db/DbMessages.h>

#include <stdexcept>
#include <vector>

namespace {

// Flag values from this one on are not node marks.
constexpr unsigned kFirstInvalidTreeFlags = 48;

}  // namespace

QVDbGraphNode* QVDbGraphNodeImpl::entry(const QVDbGraphNodeArray& list, int index) {
  if (index < 0 || static_cast<unsigned>(index) >= list.length())
    throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
  return list[static_cast<unsigned>(index)];
}

bool QVDbGraphNodeImpl::unlink(QVDbGraphNode* from, QVDbGraphNode* to) {
  const bool out = getImpl(from)->m_outgoing.remove(to);
  const bool in = getImpl(to)->m_incoming.remove(from);
  return out || in;
}

QVDB::ErrorStatus QVDbGraphNodeImpl::addRefTo(QVDbGraphNode* to) {
  if (m_pOwner == nullptr)
    return QVDB::eOwnerNotSet;
  m_pOwner->addEdge(m_pNode, to);
  m_pOwner->setDirty();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbGraphNodeImpl::removeRefTo(QVDbGraphNode* to) {
  if (to == nullptr)
    return QVDB::eNullObjectPointer;
  if (m_pOwner == nullptr || m_pOwner != getImpl(to)->m_pOwner)
    return QVDB::eInvalidOwnerObject;
  unlink(m_pNode, to);
  QVDbGraphNodeImpl* target = getImpl(to);
  if (!m_pOwner->isDirty() && hasEdge() && target->hasEdge())
    m_pOwner->setDirty();
  if (m_pOwner->rootNode() == m_pNode)
    target->reset(QVDbGraphNode::kRootReference);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbGraphNodeImpl::disconnectAll() {
  if (m_pOwner == nullptr)
    return QVDB::eInvalidOwnerObject;
  if (hasEdge() && !m_pOwner->isDirty())
    m_pOwner->setDirty();
  while (!m_incoming.isEmpty()) {
    getImpl(m_incoming[m_incoming.length() - 1])->m_outgoing.remove(m_pNode);
    m_incoming.removeLast();
  }
  while (!m_outgoing.isEmpty()) {
    getImpl(m_outgoing[m_outgoing.length() - 1])->m_incoming.remove(m_pNode);
    m_outgoing.removeLast();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbGraphNodeImpl::markAs(unsigned char flags) {
  if ((flags & QVDbGraphNode::kRootReference) != 0)
    return QVDB::eInvalidInput;
  set(flags);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbGraphNodeImpl::clear(unsigned char flags) {
  if ((flags & QVDbGraphNode::kRootReference) != 0)
    return QVDB::eInvalidInput;
  reset(flags);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbGraphNodeImpl::markTree(unsigned char flags, QVDbGraphNodeArray* list) {
  if (flags >= kFirstInvalidTreeFlags || (flags & QVDbGraphNode::kRootReference) != 0)
    return QVDB::eInvalidInput;
  // Depth first in edge order, as a recursion would go, but on a stack of
  // our own: a long chain of references must not exhaust the thread's.
  // A node is looked at when it is taken off, so one marked meanwhile
  // through another path is not marked again.
  std::vector<QVDbGraphNode*> pending{m_pNode};
  while (!pending.empty()) {
    QVDbGraphNodeImpl* node = getImpl(pending.back());
    pending.pop_back();
    if (node->isMarkedAs(flags))
      continue;
    node->set(flags);
    if (list != nullptr)
      list->push_back(node->m_pNode);
    for (unsigned i = node->m_outgoing.length(); i > 0; --i)
      if (QVDbGraphNode* next = node->m_outgoing[i - 1])
        pending.push_back(next);
  }
  return QVDB::eOk;
}

void QVDbGraphNodeImpl::setEdgeGrowthRate(int outgoing, int incoming) {
  if (outgoing > 0)
    m_outgoing.reserve(static_cast<unsigned>(outgoing));
  if (incoming > 0)
    m_incoming.reserve(static_cast<unsigned>(incoming));
}
