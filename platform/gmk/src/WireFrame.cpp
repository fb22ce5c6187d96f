#include <gmk/GkWireFrame.h>

void GkWireFrame::AddEdge(const GkCurve3D& curve, bool sameSense, const GkName* name) {
  Edge edge;
  edge.curve.reset(curve.Duplicate());
  edge.sameSense = sameSense;
  if (name)
    edge.name = *name;
  m_edges.push_back(std::move(edge));
}
