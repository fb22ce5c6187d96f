#include <QV/Db/DbGraph.h>

#include <QV/Base/Hooks.h>

#include "Database/DbGraphImpl.h"

QVDbGraph::QVDbGraph() : m_pImpl(std::make_unique<QVDbGraphImpl>(this)) {}

QVDbGraph::~QVDbGraph() = default;

bool QVDbGraph::findCycles(QVDbGraphNode* start) { return m_pImpl->findCycles(start); }

QVDbGraphNode* QVDbGraph::node(int index) const { return m_pImpl->node(index); }

QVDbGraphNode* QVDbGraph::rootNode() const { return m_pImpl->rootNode(); }

int QVDbGraph::numNodes() const { return m_pImpl->numNodes(); }

bool QVDbGraph::isEmpty() const { return m_pImpl->isEmpty(); }

QVDB::ErrorStatus QVDbGraph::addNode(QVDbGraphNode* node) { return m_pImpl->addNode(node); }

QVDB::ErrorStatus QVDbGraph::addEdge(QVDbGraphNode* from, QVDbGraphNode* to) { return m_pImpl->addEdge(from, to); }

QVDB::ErrorStatus QVDbGraph::delNode(QVDbGraphNode* node) { return m_pImpl->delNode(node); }

QVDB::ErrorStatus QVDbGraph::breakCycleEdge(QVDbGraphNode* from, QVDbGraphNode* to) {
  return m_pImpl->breakCycleEdge(from, to);
}

void QVDbGraph::getOutgoing(QVDbGraphNodeArray& list) { m_pImpl->getOutgoing(list); }

void QVDbGraph::clearAll(unsigned char) { m_pImpl->clearAll(); }

QVDB::ErrorStatus QVDbGraph::clearAllCycles() { return QVDB::eNullObjectPointer; }

void QVDbGraph::setDirty() { m_pImpl->setDirty(); }

bool QVDbGraph::isDirty() const { return m_pImpl->isDirty(); }

void QVDbGraph::reset() { QV_NOT_IMPLEMENTED("reset"); }

void QVDbGraph::setNodeGrowthRate(int) { QV_NOT_IMPLEMENTED("setNodeGrowthRate"); }
