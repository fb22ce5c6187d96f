// The state of a graph: its nodes in order of addition (the first is the
// root), whether the cycle analysis is out of date, and how many nodes the
// analysis showed to lie outside every cycle.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbGraph.h>
#include <QV/Db/DbGraphNodeArray.h>

#include <cstdint>

class QVDbGraphStack;

class QVDbGraphImpl {
 public:
  explicit QVDbGraphImpl(QVDbGraph* owner) : m_pOwner(owner) {}

  static QVDbGraphImpl* getImpl(const QVDbGraph* graph) { return graph->m_pImpl.get(); }

  QVDbGraphNode* node(int index) const;
  QVDbGraphNode* rootNode() const { return m_nodes.isEmpty() ? nullptr : m_nodes[0]; }
  int numNodes() const { return static_cast<int>(m_nodes.length()); }
  bool isEmpty() const { return m_nodes.isEmpty(); }

  QVDB::ErrorStatus addNode(QVDbGraphNode* node);
  QVDB::ErrorStatus addEdge(QVDbGraphNode* from, QVDbGraphNode* to);
  QVDB::ErrorStatus delNode(QVDbGraphNode* node);
  QVDB::ErrorStatus breakCycleEdge(QVDbGraphNode* from, QVDbGraphNode* to);
  bool findCycles(QVDbGraphNode* start);
  void getOutgoing(QVDbGraphNodeArray& list);
  void clearAll();

  void setDirty() { m_dirty = true; }
  bool isDirty() const { return m_dirty; }
  std::uint32_t nodesOutsideCycles() const { return m_nodesOutsideCycles; }

 private:
  bool owns(const QVDbGraphNode* node) const;
  // Pushes `node` when it is a leaf that no stack holds yet.
  static void queueLeaf(QVDbGraphStack& stack, QVDbGraphNode* node);
  // Takes the nodes of the stack, and every node that becomes a leaf on the
  // way, out of all edges; each counts as outside every cycle.
  void removeLeaves(QVDbGraphStack& stack);

  QVDbGraph* m_pOwner;
  QVDbGraphNodeArray m_nodes;
  bool m_dirty = false;
  std::uint32_t m_nodesOutsideCycles = 0;
};
