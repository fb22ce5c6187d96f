// QVDbGraph: a directed graph over QVDbGraphNode objects, with a cycle
// analysis by leaf removal. The graph does not own its nodes; its first node
// is the root. The analysis is destructive: the edges of every node it shows
// to lie outside all cycles are removed, so the edges left are the cycle
// edges; a caller that needs the whole graph again builds it anew.
#pragma once

#include <QV/Base/ErrorStatus.h>

#include <memory>

class QVDbGraphImpl;
class QVDbGraphNode;
class QVDbGraphNodeArray;

class QVDbGraph {
 public:
  QVDbGraph();
  virtual ~QVDbGraph();
  QVDbGraph(const QVDbGraph&) = delete;
  QVDbGraph& operator=(const QVDbGraph&) = delete;

  // Analyses the graph when it is dirty, taking off leaves from `start` on
  // (no start removes nothing); whether nodes remain that are not known to
  // lie outside every cycle. A start of another graph: false, and the graph
  // stays dirty.
  virtual bool findCycles(QVDbGraphNode* start = nullptr);

  // The i-th node; a bad index throws out_of_range "Out of range".
  QVDbGraphNode* node(int index) const;
  // The first node, null without any.
  QVDbGraphNode* rootNode() const;
  int numNodes() const;
  bool isEmpty() const;

  // Appends `node` and makes this graph its owner: eNullObjectPointer for
  // null.
  QVDB::ErrorStatus addNode(QVDbGraphNode* node);
  // An edge from `from` to `to`, once: eNullObjectPointer, or
  // eInvalidOwnerObject for a node of another graph.
  QVDB::ErrorStatus addEdge(QVDbGraphNode* from, QVDbGraphNode* to);
  // Takes the node out of the graph and removes its edges; the node keeps
  // its owner and is not destroyed. eInvalidOwnerObject when it is not here.
  QVDB::ErrorStatus delNode(QVDbGraphNode* node);
  // Removes the edge; on an analysed graph the nodes it frees are taken off
  // at once, so the graph stays analysed.
  QVDB::ErrorStatus breakCycleEdge(QVDbGraphNode* from, QVDbGraphNode* to);

  // Appends to `list`, once each, the nodes that the nodes it holds refer
  // to and that are neither expanded nor collected yet; a second call goes
  // one level further.
  void getOutgoing(QVDbGraphNodeArray& list);
  // Resets every flag of every node that the root does not refer to; the
  // argument is not used.
  void clearAll(unsigned char flags);
  // The graph keeps no separate cycle list: eNullObjectPointer.
  QVDB::ErrorStatus clearAllCycles();

  void setDirty();
  bool isDirty() const;

  // Not implemented.
  void reset();
  void setNodeGrowthRate(int rate);

 private:
  friend class QVDbGraphImpl;
  std::unique_ptr<QVDbGraphImpl> m_pImpl;
};
