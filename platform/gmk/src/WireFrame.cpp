#include <gmk/GkWireFrame.h>

void GkWireFrame::AddEdge(const GkCurve3D& curve, bool sameSense, const GkName* name) {
  Edge edge;
  edge.curve.reset(curve.Duplicate());
  edge.sameSense = sameSense;
  if (name)
    edge.name = *name;
  m_edges.push_back(std::move(edge));
}

#include <gmk/Math.h>

#include <numeric>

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
  std::vector<std::size_t> part(m_edges.size());
  std::iota(part.begin(), part.end(), std::size_t(0));
  const auto root = [&part](std::size_t i) {
    while (part[i] != i)
      i = part[i] = part[part[i]];
    return i;
  };
  const auto touch = [](const GkCurve3D& a, const GkCurve3D& b) {
    const GkCartPoint3D ends[2] = {a.StartPoint(), a.EndPoint()};
    const GkCartPoint3D others[2] = {b.StartPoint(), b.EndPoint()};
    for (const auto& p : ends)
      for (const auto& q : others)
        if (p.IsEqual(q, Math::LengthEps))
          return true;
    return false;
  };
  for (std::size_t i = 0; i < m_edges.size(); ++i)
    for (std::size_t j = i + 1; j < m_edges.size(); ++j)
      if (touch(*m_edges[i].curve, *m_edges[j].curve))
        part[root(i)] = root(j);
  std::size_t parts = 0;
  for (std::size_t i = 0; i < m_edges.size(); ++i)
    parts += root(i) == i;
  return parts;
}

bool GkWireFrame::NormalizeWire(const GkCreatePartsParams& params) {
  m_normalize = params;
  m_normalized = true;
  return true;
}
