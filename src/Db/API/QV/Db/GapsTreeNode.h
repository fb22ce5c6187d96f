// One gap of a file's gaps tree: its size (the key) and its entry in the
// page map.
#pragma once

#include <QV/Db/PagesMapItem.h>
#include <QV/XmlIO/IXmlDump.h>

#include <cstdint>

class GapsTreeNode : public IXmlDump {
 public:
  GapsTreeNode(std::uint32_t gapSize, PagesMapList::iterator item) : m_gapSize(gapSize), m_item(item) {}
  ~GapsTreeNode() override;
  GapsTreeNode(const GapsTreeNode&) = delete;
  GapsTreeNode& operator=(const GapsTreeNode&) = delete;

  // A "GapsTreeNode" element with "Key" and "PageId". The tree places the
  // nodes around it.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  std::uint32_t gapSize() const { return m_gapSize; }
  PagesMapList::iterator item() const { return m_item; }

  // Not implemented.
  GapsTreeNode* getLeftmostNodeOfSubtree();
  GapsTreeNode* getRightmostNodeOfSubtree();
  std::uint64_t getTotalSizeOfSubtreeGaps();
  PagesMapList::iterator getNodeValue();
  GapsTreeNode* getLeft();
  GapsTreeNode* getRight();
  GapsTreeNode* getParent();

 private:
  std::uint32_t m_gapSize;
  PagesMapList::iterator m_item;
};
