#include <QV/Db/GapsTree.h>

#include <QV/Base/Hooks.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

// The middle node of [first, last) into `filer`, and each half beside it;
// the depth stays at the logarithm of the node count.
void dumpRange(IQVXmlDBFiler& filer, const std::vector<const GapsTreeNode*>& nodes, size_t first, size_t last) {
  const size_t middle = first + (last - first) / 2;
  const_cast<GapsTreeNode*>(nodes[middle])->WriteXmlDump(filer);
  if (first < middle)
    if (IQVXmlDBFiler* left = filer.AddChildFiler(L"LeftNode"))
      dumpRange(*left, nodes, first, middle);
  if (middle + 1 < last)
    if (IQVXmlDBFiler* right = filer.AddChildFiler(L"RighttNode"))
      dumpRange(*right, nodes, middle + 1, last);
}

}  // namespace

GapsTree::GapsTree() = default;

GapsTree::~GapsTree() = default;

GapsTree::GapsTree(const GapsTree&) : IXmlDump() { QV_NOT_IMPLEMENTED("GapsTree::GapsTree"); }

GapsTree& GapsTree::operator=(const GapsTree&) { QV_NOT_IMPLEMENTED("GapsTree::operator="); }

GapsTreeNode* GapsTree::insertNode(std::uint32_t gapSize, PagesMapList::iterator item) {
  auto node = std::make_unique<GapsTreeNode>(gapSize, item);
  GapsTreeNode* raw = node.get();
  // A multimap files an equal key after those already there.
  m_nodes.emplace(gapSize, std::move(node));
  m_lastInserted = raw;
  ++m_nodeCount;
  return raw;
}

GapsTreeNode* GapsTree::createNode(std::uint32_t gapSize, PagesMapList::iterator item, GapsTreeNode*, GapsTreeNode*,
                                   GapsTreeNode*) {
  return new GapsTreeNode(gapSize, item);
}

std::vector<const GapsTreeNode*> GapsTree::nodesInOrder() const {
  std::vector<const GapsTreeNode*> nodes;
  nodes.reserve(m_nodes.size());
  for (const auto& entry : m_nodes)
    nodes.push_back(entry.second.get());
  return nodes;
}

void GapsTree::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* tree = filer.AddChildFiler(L"GapsTree");
  if (tree == nullptr)
    return;
  tree->WriteInt32(m_nodeCount, L"NodesCount", -1, false);
  if (m_nodes.empty())
    return;
  if (IQVXmlDBFiler* root = tree->AddChildFiler(L"Root")) {
    const std::vector<const GapsTreeNode*> nodes = nodesInOrder();
    dumpRange(*root, nodes, 0, nodes.size());
  }
}

GapsTreeNode* GapsTree::findNodeIfGapSizeEqual(std::uint32_t) { QV_NOT_IMPLEMENTED("GapsTree::findNodeIfGapSizeEqual"); }

GapsTreeNode* GapsTree::findNodeIfGapSizeGreaterOrEqual(std::uint32_t) {
  QV_NOT_IMPLEMENTED("GapsTree::findNodeIfGapSizeGreaterOrEqual");
}

void GapsTree::deleteNode(GapsTreeNode*) { QV_NOT_IMPLEMENTED("GapsTree::deleteNode"); }

GapsTreeNode* GapsTree::getRoot() { QV_NOT_IMPLEMENTED("GapsTree::getRoot"); }

std::int32_t GapsTree::getNodesQty() { QV_NOT_IMPLEMENTED("GapsTree::getNodesQty"); }

std::uint64_t GapsTree::getTotalSizeOfGaps() { QV_NOT_IMPLEMENTED("GapsTree::getTotalSizeOfGaps"); }

void GapsTree::freeNode(GapsTreeNode*) { QV_NOT_IMPLEMENTED("GapsTree::freeNode"); }

void GapsTree::deleteTree(GapsTreeNode*) { QV_NOT_IMPLEMENTED("GapsTree::deleteTree"); }

void GapsTree::clear() { QV_NOT_IMPLEMENTED("GapsTree::clear"); }
