// The page-map entry of a gap: free space left in a file, with the four tree
// values that follow a gap's id and size in the page map.
#pragma once

#include <QV/Db/PagesMapItem.h>

class GapsTreeNode;

class GapsMapItem : public PagesMapItem {
 public:
  // A tree value that was never set.
  static constexpr std::int32_t kUnset = 0x7FFFFFFF;

  GapsMapItem(std::int32_t id, std::uint32_t size, std::uint64_t offset) : PagesMapItem(id, size, offset) {}
  ~GapsMapItem() override;

  // The id and the size, then the tree values, which need the node's
  // parent: not implemented.
  void WriteToStream(QVDbRWStream* stream) override;

  std::int32_t m_parent = kUnset;
  std::int32_t m_left = kUnset;
  std::int32_t m_right = kUnset;
  std::int32_t m_reservedZero = kUnset;
  // The gap's node in the gaps tree; not owned.
  GapsTreeNode* m_node = nullptr;
};
