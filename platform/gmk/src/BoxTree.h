// A tree of boxes over the spans of many curves, for the questions that
// would otherwise ask every curve about every other: which pairs of curves
// come near each other, and whether any curve comes nearer a point than a
// distance. A curve enters with the boxes of its spans, so a long one that
// runs aslant does not stand for all the space of its own box. Cells of
// points, for which points coincide within a tolerance.
#pragma once

#include <gmk/GkCurve3D.h>
#include <gmk/GkRect.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gmk::build {

class BoxTree {
 public:
  struct Entry {
    GkCube box;
    std::size_t item;
  };

  explicit BoxTree(std::vector<Entry> entries);

  // The pairs of different items that have boxes overlapping, each once
  // (first < second), in increasing order.
  std::vector<std::pair<std::size_t, std::size_t>> ItemPairs() const;

  // Calls visit(item) for each entry whose box comes within r of p (an item
  // may come more than once) until visit answers true; true when it did.
  template <class Visit>
  bool AnyNear(const GkCartPoint3D& p, double r, Visit&& visit) const {
    if (m_nodes.empty())
      return false;
    // The tree is balanced: a path from the root is far shorter than this.
    std::array<std::size_t, 256> stack;
    std::size_t depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
      const Node& node = m_nodes[stack[--depth]];
      if (Distance(node.box, p) > r)
        continue;
      if (node.left == kLeaf) {
        for (std::size_t i = node.begin; i < node.end; ++i)
          if (Distance(m_entries[i].box, p) <= r && visit(m_entries[i].item))
            return true;
        continue;
      }
      stack[depth++] = node.left;
      stack[depth++] = node.right;
    }
    return false;
  }

  static double Distance(const GkCube& box, const GkCartPoint3D& p) {
    const double dx = std::max({box.min.x - p.x, 0.0, p.x - box.max.x});
    const double dy = std::max({box.min.y - p.y, 0.0, p.y - box.max.y});
    const double dz = std::max({box.min.z - p.z, 0.0, p.z - box.max.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }

 private:
  static constexpr std::size_t kLeaf = std::size_t(-1);
  struct Node {
    GkCube box;
    std::size_t left = kLeaf, right = kLeaf;
    std::size_t begin = 0, end = 0;
  };
  std::size_t build(std::size_t begin, std::size_t end);
  void pairs(std::size_t a, std::size_t b, std::vector<std::pair<std::size_t, std::size_t>>& out) const;
  void pairsWithin(std::size_t a, std::vector<std::pair<std::size_t, std::size_t>>& out) const;

  std::vector<Entry> m_entries;
  std::vector<Node> m_nodes;
};

// Points filed in cells twice a tolerance wide: a point within the
// tolerance of another lies in its cell or in the neighbour on the side of
// the cell's middle the other is, so eight cells are looked in.
class PointCells {
 public:
  explicit PointCells(double eps) : m_eps(eps), m_size(eps > 0 ? 2 * eps : 1e-300) {}

  // Calls visit(item) for each point filed within the tolerance of p until
  // visit answers true; true when it did.
  template <class Visit>
  bool Near(const GkCartPoint3D& p, Visit&& visit) const {
    const Cell c = cellOf(p);
    for (std::int64_t dx : {std::int64_t(0), c.sx})
      for (std::int64_t dy : {std::int64_t(0), c.sy})
        for (std::int64_t dz : {std::int64_t(0), c.sz}) {
          const auto at = m_cells.find(key(c.x + dx, c.y + dy, c.z + dz));
          if (at != m_cells.end())
            for (const auto& [q, item] : at->second)
              if (p.IsEqual(q, m_eps) && visit(item))
                return true;
        }
    return false;
  }
  void Add(const GkCartPoint3D& p, std::size_t item) {
    const Cell c = cellOf(p);
    m_cells[key(c.x, c.y, c.z)].emplace_back(p, item);
  }

 private:
  struct Cell {
    std::int64_t x, y, z, sx, sy, sz;
  };
  Cell cellOf(const GkCartPoint3D& p) const {
    const double fx = std::floor(p.x / m_size), fy = std::floor(p.y / m_size), fz = std::floor(p.z / m_size);
    return {std::int64_t(fx), std::int64_t(fy), std::int64_t(fz), p.x / m_size - fx < 0.5 ? -1 : 1,
            p.y / m_size - fy < 0.5 ? -1 : 1, p.z / m_size - fz < 0.5 ? -1 : 1};
  }
  static std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z) {
    return std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^
           std::uint64_t(z) * 0x165667B19E3779F9ull;
  }
  double m_eps, m_size;
  std::unordered_map<std::uint64_t, std::vector<std::pair<GkCartPoint3D, std::size_t>>> m_cells;
};

// The boxes of the curve's spans, grown by `pad`, each span about `size`
// long or less (at most 256 spans), for the item given.
void SpanBoxes(const GkCurve3D& curve, double size, double pad, std::size_t item, std::vector<BoxTree::Entry>& out);

// A length that most of the curves' spans keep within: twice the median of
// their boxes' extents, at least their mean (so that the spans of all the
// curves are at most about twice as many as the curves) and `least`.
double TypicalSize(const std::vector<const GkCurve3D*>& curves, double least);

}  // namespace gmk::build
