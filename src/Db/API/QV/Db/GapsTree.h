// The gaps of one R2004-layout file, ordered by size. The nodes sit in a
// balanced ordered container, so that neither a long run of gaps in size
// order nor the destruction of a large tree costs more than its size; gaps
// of equal size keep their insertion order.
#pragma once

#include <QV/Db/GapsTreeNode.h>
#include <QV/Db/PagesMapItem.h>
#include <QV/XmlIO/IXmlDump.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class GapsTree : public IXmlDump {
 public:
  GapsTree();
  ~GapsTree() override;
  // Not implemented.
  GapsTree(const GapsTree& other);
  GapsTree& operator=(const GapsTree& other);

  // Files a new node for the gap and returns it; the tree owns it.
  GapsTreeNode* insertNode(std::uint32_t gapSize, PagesMapList::iterator item);
  // A node that is not filed; the caller owns it. The links are not kept:
  // the tree orders its nodes itself.
  GapsTreeNode* createNode(std::uint32_t gapSize, PagesMapList::iterator item, GapsTreeNode* left,
                           GapsTreeNode* right, GapsTreeNode* parent);

  // A "GapsTree" element with "NodesCount" and, when there are nodes, a
  // "Root" holding the middle node, its smaller half under "LeftNode" and
  // its larger half under "RighttNode", and so on down.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  std::int32_t nodeCount() const { return m_nodeCount; }
  GapsTreeNode* lastInserted() const { return m_lastInserted; }
  // The nodes by size, equal sizes in insertion order.
  std::vector<const GapsTreeNode*> nodesInOrder() const;

  // Not implemented.
  GapsTreeNode* findNodeIfGapSizeEqual(std::uint32_t gapSize);
  GapsTreeNode* findNodeIfGapSizeGreaterOrEqual(std::uint32_t gapSize);
  void deleteNode(GapsTreeNode* node);
  GapsTreeNode* getRoot();
  std::int32_t getNodesQty();
  std::uint64_t getTotalSizeOfGaps();
  void freeNode(GapsTreeNode* node);
  void deleteTree(GapsTreeNode* node);
  void clear();

 private:
  std::multimap<std::uint32_t, std::unique_ptr<GapsTreeNode>> m_nodes;
  GapsTreeNode* m_lastInserted = nullptr;
  std::int32_t m_nodeCount = 0;
};
