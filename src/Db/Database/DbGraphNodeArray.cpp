#include <QV/Db/DbGraphNodeArray.h>

QVDbGraphNode** QVDbGraphNodeArray::find(QVDbGraphNode* node) {
  for (QVDbGraphNode*& entry : *this)
    if (entry == node)
      return &entry;
  return nullptr;
}

bool QVDbGraphNodeArray::find(const QVDbGraphNode* node, unsigned& position, unsigned from) const {
  for (unsigned i = from; i < length(); ++i) {
    if ((*this)[i] == node) {
      position = i;
      return true;
    }
  }
  return false;
}

bool QVDbGraphNodeArray::remove(QVDbGraphNode* node) {
  QVDbGraphNode** place = find(node);
  if (place == nullptr)
    return false;
  erase(place);
  return true;
}

void QVDbGraphNodeArray::removeLast() {
  if (!isEmpty())
    pop_back();
}
