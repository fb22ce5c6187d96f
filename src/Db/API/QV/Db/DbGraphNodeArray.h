// QVDbGraphNodeArray: a list of graph nodes with the searches and removals
// that the graph's edge lists need.
#pragma once

#include <QV/Base/Array.h>

class QVDbGraphNode;

class QVDbGraphNodeArray : public QVArray<QVDbGraphNode*> {
 public:
  // The place of the first entry equal to `node`, or null.
  QVDbGraphNode** find(QVDbGraphNode* node);
  // Looks for `node` from the entry at `from` on: true with `position` set
  // to its index, false when `from` is at or past the end or it is not there.
  bool find(const QVDbGraphNode* node, unsigned& position, unsigned from) const;
  // Removes the first entry equal to `node`, keeping the others' order;
  // whether one was removed.
  bool remove(QVDbGraphNode* node);
  // Removes the last entry; nothing on an empty list.
  void removeLast();
};
