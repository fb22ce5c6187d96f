// QVDbGraphStack: graph nodes taken last in, first out.
#pragma once

#include <QV/Base/Array.h>

class QVDbGraphNode;

class QVDbGraphStack {
 public:
  // The numbers are not used.
  explicit QVDbGraphStack(int unusedLength = 0, int unusedGrowth = 8);

  void push(QVDbGraphNode* node) { m_nodes.push_back(node); }
  // The top node, taken off; null when empty.
  QVDbGraphNode* pop();
  // The top node, left on; null when empty.
  QVDbGraphNode* top() const { return m_nodes.isEmpty() ? nullptr : m_nodes[m_nodes.length() - 1]; }
  bool isEmpty() const { return m_nodes.isEmpty(); }

 private:
  QVArray<QVDbGraphNode*> m_nodes;
};
