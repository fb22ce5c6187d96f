/*
 * Keeps a wire frame as a list of edges, where an edge has its own copy of a curve, a sense and a
 * name. Duplicate goes through AddEdge, so a copied frame shares no curves with its source.
 */
#include <gmk/GkWireFrame.h>

#include <gmk/GkIntersect.h>
#include <gmk/Math.h>

#include <numeric>

void GkWireFrame::AddEdge(const GkCurve3D& curve, bool sameSense, const GkName* name) {
  Edge edge;
  edge.curve.reset(curve.Duplicate());
  edge.sameSense = sameSense;
  if (name)
    edge.name = *name;
  m_edges.push_back(std::move(edge));
}

GkWireFrame* GkWireFrame::Duplicate() const {
  auto* copy = new GkWireFrame;
  for (const Edge& edge : m_edges)
    copy->AddEdge(*edge.curve, edge.sameSense, &edge.name);
  return copy;
}

void GkWireFrame::Transform(const GkMatrix3D& matrix) {
  for (Edge& edge : m_edges)
    edge.curve->Transform(matrix);
}

std::size_t GkWireFrame::GetPartsCount() const {
  // A disjoint-set forest over edge indices, where an index that is its own parent stands for a
  // part. The lookup shortens the paths it walks.
  std::vector<std::size_t> part(m_edges.size());
  std::iota(part.begin(), part.end(), std::size_t(0));
  const auto root = [&part](std::size_t i) {
    while (part[i] != i)
      i = part[i] = part[part[i]];
    return i;
  };
  // Edges whose ends meet are one part.
  std::vector<GkCartPoint3D> ends;
  for (const Edge& edge : m_edges) {
    ends.push_back(edge.curve->StartPoint());
    ends.push_back(edge.curve->EndPoint());
  }
  // Edge i put its ends at 2i and 2i + 1, so halving an end's index gives its edge: ends 1 and 2
  // meeting joins edges 0 and 1.
  for (const auto& [a, b] : CoincidentPoints(ends, Math::LengthEps))
    part[root(a / 2)] = root(b / 2);
  std::size_t parts = 0;
  // Counts the edges left as roots; a frame without edges has 0 parts.
  for (std::size_t i = 0; i < m_edges.size(); ++i)
    parts += root(i) == i;
  return parts;
}

bool GkWireFrame::NormalizeWire(const GkCreatePartsParams& params) {
  m_normalize = params;
  m_normalized = true;
  return true;
}
