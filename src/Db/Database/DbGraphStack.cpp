#include <QV/Db/DbGraphStack.h>

QVDbGraphStack::QVDbGraphStack(int, int) {}

QVDbGraphNode* QVDbGraphStack::pop() {
  if (m_nodes.isEmpty())
    return nullptr;
  QVDbGraphNode* node = m_nodes[m_nodes.length() - 1];
  m_nodes.pop_back();
  return node;
}
