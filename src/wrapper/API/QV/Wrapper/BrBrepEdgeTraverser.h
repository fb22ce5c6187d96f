// BrBrepEdgeTraverser: a boundary-representation edge walk. Not implemented:
// its constructor throws.
#pragma once

class BrBrepEdgeTraverser {
 public:
  BrBrepEdgeTraverser();
};
