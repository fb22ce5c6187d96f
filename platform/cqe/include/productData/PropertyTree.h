// Properties as a tree: each node a named value with the nodes below it.
#pragma once

#include <cqe/CqeExport.h>
#include <productData/PropValue.h>

#include <string>
#include <vector>

struct CQE_API PropertyTreeNode {
  std::wstring name;
  PropValue value;
  std::vector<PropertyTreeNode> children;

  bool operator==(const PropertyTreeNode& other) const {
    return name == other.name && value == other.value && children == other.children;
  }
};

struct CQE_API PropertyTree {
  PropertyTreeNode base;

  const PropertyTreeNode& GetBaseTree() const { return base; }
};
