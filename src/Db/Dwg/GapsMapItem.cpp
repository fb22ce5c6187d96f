#include <QV/Db/GapsMapItem.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/GapsTreeNode.h>

GapsMapItem::~GapsMapItem() = default;

void GapsMapItem::WriteToStream(QVDbRWStream* stream) {
  PagesMapItem::WriteToStream(stream);
  if (m_node != nullptr)
    m_node->getParent();
  QV_NOT_IMPLEMENTED("GapsMapItem::WriteToStream");
}
