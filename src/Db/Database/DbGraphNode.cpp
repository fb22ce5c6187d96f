#include <QV/Db/DbGraphNode.h>

#include "Database/DbGraphNodeImpl.h"

QVDbGraphNode::QVDbGraphNode(void* data) : m_pImpl(std::make_unique<QVDbGraphNodeImpl>(this, data)) {}

QVDbGraphNode::~QVDbGraphNode() = default;

void* QVDbGraphNode::data() const { return m_pImpl->data(); }

void QVDbGraphNode::setData(void* data) { m_pImpl->setData(data); }

QVDbGraph* QVDbGraphNode::owner() const { return m_pImpl->owner(); }

int QVDbGraphNode::numOut() const { return m_pImpl->numOut(); }

int QVDbGraphNode::numIn() const { return m_pImpl->numIn(); }

QVDbGraphNode* QVDbGraphNode::out(int index) const { return m_pImpl->out(index); }

QVDbGraphNode* QVDbGraphNode::in(int index) const { return m_pImpl->in(index); }

int QVDbGraphNode::numCycleOut() const { return m_pImpl->numOut(); }

int QVDbGraphNode::numCycleIn() const { return m_pImpl->numIn(); }

QVDbGraphNode* QVDbGraphNode::cycleOut(int index) const { return m_pImpl->out(index); }

QVDbGraphNode* QVDbGraphNode::cycleIn(int index) const { return m_pImpl->in(index); }

QVDbGraphNode* QVDbGraphNode::nextCycleNode() const { return m_pImpl->numOut() > 0 ? m_pImpl->out(0) : nullptr; }

bool QVDbGraphNode::isCycleNode() const { return m_pImpl->hasEdge(); }

QVDB::ErrorStatus QVDbGraphNode::addRefTo(QVDbGraphNode* to) { return m_pImpl->addRefTo(to); }

QVDB::ErrorStatus QVDbGraphNode::removeRefTo(QVDbGraphNode* to) { return m_pImpl->removeRefTo(to); }

QVDB::ErrorStatus QVDbGraphNode::disconnectAll() { return m_pImpl->disconnectAll(); }

QVDB::ErrorStatus QVDbGraphNode::markAs(unsigned char flags) { return m_pImpl->markAs(flags); }

QVDB::ErrorStatus QVDbGraphNode::clear(unsigned char flags) { return m_pImpl->clear(flags); }

bool QVDbGraphNode::isMarkedAs(unsigned char flags) const { return m_pImpl->isMarkedAs(flags); }

QVDB::ErrorStatus QVDbGraphNode::markTree(unsigned char flags, QVDbGraphNodeArray* list) {
  return m_pImpl->markTree(flags, list);
}

void QVDbGraphNode::setEdgeGrowthRate(int outgoing, int incoming) { m_pImpl->setEdgeGrowthRate(outgoing, incoming); }
