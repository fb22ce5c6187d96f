// A wire frame: edges, each a curve with its sense and an optional name.
#pragma once

#include <gmk/GkCreatePartsParams.h>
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
  // Adds the boxes of the edges.
  void GetGabarit(GkCube& cube) const {
    for (const Edge& edge : m_edges)
      edge.curve->GetGabarit(cube);
  }
  // A new, uncounted copy of the edges.
  GkWireFrame* Duplicate() const;
  void Transform(const GkMatrix3D& matrix);
  // The number of connected chains: edges meet where their ends coincide
  // within Math::LengthEps.
  std::size_t GetPartsCount() const;
  // The stand-in keeps its edges as they are and remembers the parameters.
  bool NormalizeWire(const GkCreatePartsParams& params);
  const GkCreatePartsParams* LastNormalize() const { return m_normalized ? &m_normalize : nullptr; }

 private:
  std::vector<Edge> m_edges;
  GkCreatePartsParams m_normalize;
  bool m_normalized = false;
};
