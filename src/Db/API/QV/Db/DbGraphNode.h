// QVDbGraphNode: a node of a directed graph (QVDbGraph). It keeps the nodes
// it refers to and those that refer to it, a data pointer of the caller's
// and flag bits. A node belongs to the graph it was added to, which does not
// own it; it must leave no graph and no other node's lists behind when it
// is destroyed (the destructor does not detach it).
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>

#include <memory>

class QVDbGraph;
class QVDbGraphNodeArray;
class QVDbGraphNodeImpl;

class QVDbGraphNode : public QVRxObject {
 public:
  enum Flags : unsigned char {
    kNone = 0x00,
    // Waiting on a leaf-removal stack, or expanded by getOutgoing.
    kQueued = 0x04,
    // Appended to a list by getOutgoing.
    kCollected = 0x08,
    // The graph's root node refers to this node; only the graph sets and
    // clears it.
    kRootReference = 0x10,
  };

  explicit QVDbGraphNode(void* data = nullptr);
  ~QVDbGraphNode() override;
  QVDbGraphNode(const QVDbGraphNode&) = delete;
  QVDbGraphNode& operator=(const QVDbGraphNode&) = delete;

  void* data() const;
  void setData(void* data);
  // The graph the node was added to, or null.
  QVDbGraph* owner() const;

  int numOut() const;
  int numIn() const;
  // The i-th node referred to, or referring; a bad index throws out_of_range
  // "Out of range".
  QVDbGraphNode* out(int index) const;
  QVDbGraphNode* in(int index) const;

  // The same lists as left by a cycle analysis.
  int numCycleOut() const;
  int numCycleIn() const;
  QVDbGraphNode* cycleOut(int index) const;
  QVDbGraphNode* cycleIn(int index) const;
  // The first node referred to; null when there is none.
  QVDbGraphNode* nextCycleNode() const;
  // Whether any edge is left.
  bool isCycleNode() const;

  // An edge from this node to `to` through the owner: eOwnerNotSet without
  // one; the graph is then dirty.
  QVDB::ErrorStatus addRefTo(QVDbGraphNode* to);
  // Removes the edge to `to`: eInvalidOwnerObject unless both nodes belong
  // to one graph.
  QVDB::ErrorStatus removeRefTo(QVDbGraphNode* to);
  // Removes every edge of the node: eInvalidOwnerObject without an owner.
  QVDB::ErrorStatus disconnectAll();

  // Add and remove flag bits; eInvalidInput for kRootReference.
  QVDB::ErrorStatus markAs(unsigned char flags);
  QVDB::ErrorStatus clear(unsigned char flags);
  // Whether the node carries every bit of `flags`.
  bool isMarkedAs(unsigned char flags) const;
  // Marks this node and, depth first, every node it leads to that does not
  // carry all of `flags` yet; each node marked is appended to `list` when
  // one is given. eInvalidInput for kRootReference and for flags of 48 on.
  QVDB::ErrorStatus markTree(unsigned char flags, QVDbGraphNodeArray* list = nullptr);

  // Room for that many entries in the two lists; negative numbers and ones
  // not above the room there is change nothing.
  void setEdgeGrowthRate(int outgoing, int incoming);

 private:
  friend class QVDbGraphNodeImpl;
  std::unique_ptr<QVDbGraphNodeImpl> m_pImpl;
};
