#include <QV/Db/GapsTreeNode.h>

#include <QV/Base/Hooks.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

GapsTreeNode::~GapsTreeNode() = default;

void GapsTreeNode::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* node = filer.AddChildFiler(L"GapsTreeNode");
  if (node == nullptr)
    return;
  std::int32_t id = (*m_item)->getPageId();
  node->WriteUInt32(m_gapSize, L"Key", -1, false);
  node->WriteInt32(id, L"PageId", -1, false);
}

GapsTreeNode* GapsTreeNode::getLeftmostNodeOfSubtree() { QV_NOT_IMPLEMENTED("GapsTreeNode::getLeftmostNodeOfSubtree"); }

GapsTreeNode* GapsTreeNode::getRightmostNodeOfSubtree() {
  QV_NOT_IMPLEMENTED("GapsTreeNode::getRightmostNodeOfSubtree");
}

std::uint64_t GapsTreeNode::getTotalSizeOfSubtreeGaps() {
  QV_NOT_IMPLEMENTED("GapsTreeNode::getTotalSizeOfSubtreeGaps");
}

PagesMapList::iterator GapsTreeNode::getNodeValue() { QV_NOT_IMPLEMENTED("GapsTreeNode::getNodeValue"); }

GapsTreeNode* GapsTreeNode::getLeft() { QV_NOT_IMPLEMENTED("GapsTreeNode::getLeft"); }

GapsTreeNode* GapsTreeNode::getRight() { QV_NOT_IMPLEMENTED("GapsTreeNode::getRight"); }

GapsTreeNode* GapsTreeNode::getParent() { QV_NOT_IMPLEMENTED("GapsTreeNode::getParent"); }
