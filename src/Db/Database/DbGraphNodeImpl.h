// The state of a graph node: its two edge lists, the caller's data, flags
// and owner, and the node operations over them.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbGraphNode.h>
#include <QV/Db/DbGraphNodeArray.h>

class QVDbGraph;

class QVDbGraphNodeImpl {
 public:
  QVDbGraphNodeImpl(QVDbGraphNode* node, void* data) : m_pNode(node), m_pData(data) {}

  static QVDbGraphNodeImpl* getImpl(const QVDbGraphNode* node) { return node->m_pImpl.get(); }

  void* data() const { return m_pData; }
  void setData(void* data) { m_pData = data; }
  QVDbGraph* owner() const { return m_pOwner; }
  void setOwner(QVDbGraph* owner) { m_pOwner = owner; }

  QVDbGraphNodeArray& outgoing() { return m_outgoing; }
  QVDbGraphNodeArray& incoming() { return m_incoming; }
  int numOut() const { return static_cast<int>(m_outgoing.length()); }
  int numIn() const { return static_cast<int>(m_incoming.length()); }
  QVDbGraphNode* out(int index) const { return entry(m_outgoing, index); }
  QVDbGraphNode* in(int index) const { return entry(m_incoming, index); }
  bool hasEdge() const { return !m_outgoing.isEmpty() || !m_incoming.isEmpty(); }
  // No incoming or no outgoing edge: nothing can lead through the node.
  bool isLeaf() const { return m_outgoing.isEmpty() || m_incoming.isEmpty(); }

  // The flags as they are, without the checks of markAs and clear; for the
  // graph's own bits.
  unsigned char flags() const { return m_flags; }
  bool has(unsigned char bits) const { return (m_flags & bits) != 0; }
  void set(unsigned char bits) { m_flags = static_cast<unsigned char>(m_flags | bits); }
  void reset(unsigned char bits) { m_flags = static_cast<unsigned char>(m_flags & ~bits); }
  void resetAll() { m_flags = 0; }

  QVDB::ErrorStatus addRefTo(QVDbGraphNode* to);
  QVDB::ErrorStatus removeRefTo(QVDbGraphNode* to);
  QVDB::ErrorStatus disconnectAll();
  QVDB::ErrorStatus markAs(unsigned char flags);
  QVDB::ErrorStatus clear(unsigned char flags);
  bool isMarkedAs(unsigned char flags) const { return (m_flags & flags) == flags; }
  QVDB::ErrorStatus markTree(unsigned char flags, QVDbGraphNodeArray* list);
  void setEdgeGrowthRate(int outgoing, int incoming);

  // The edge from `from` to `to` taken out of both lists (a side without
  // it is left alone); whether either list held it.
  static bool unlink(QVDbGraphNode* from, QVDbGraphNode* to);

 private:
  static QVDbGraphNode* entry(const QVDbGraphNodeArray& list, int index);

  QVDbGraphNode* m_pNode;
  QVDbGraphNodeArray m_outgoing;
  QVDbGraphNodeArray m_incoming;
  void* m_pData;
  unsigned char m_flags = 0;
  QVDbGraph* m_pOwner = nullptr;
};
