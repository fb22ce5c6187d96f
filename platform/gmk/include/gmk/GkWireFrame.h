// A wire frame: edges, each a curve with its sense and an optional name.
#pragma once

#include <gmk/GkCurve3D.h>
#include <gmk/GkItem.h>
#include <gmk/GkNames.h>

#include <memory>
#include <vector>

class GkWireFrame : public GkRefItem {
 public:
  struct Edge {
    std::unique_ptr<GkCurve3D> curve;
    bool sameSense = true;
    GkName name;
  };
  std::size_t EdgeCount() const { return m_edges.size(); }
  const Edge& GetEdge(std::size_t i) const { return m_edges[i]; }
  // Adds a copy of the curve.
  void AddEdge(const GkCurve3D& curve, bool sameSense, const GkName* name);
  void SetEdgeName(std::size_t i, const GkName& name) {
    if (i < m_edges.size())
      m_edges[i].name = name;
  }

 private:
  std::vector<Edge> m_edges;
};
