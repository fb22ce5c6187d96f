/*
 * Walks an edge's curve in either direction without changing it: the orientation flag swaps the
 * ends and turns the derivatives round. It also finds a face's normal beside an edge.
 */
#include <gmk/GkCurveEdge.h>
#include <gmk/GkOrientedEdge.h>

GkCartPoint3D GkOrientedEdge::GetBegPoint() const {
  return m_orientation ? m_edge->GetCurve().StartPoint() : m_edge->GetCurve().EndPoint();
}

GkCartPoint3D GkOrientedEdge::GetEndPoint() const {
  return m_orientation ? m_edge->GetCurve().EndPoint() : m_edge->GetCurve().StartPoint();
}

GkVector3D GkOrientedEdge::GetBegTangent() const {
  const GkCurve3D& curve = m_edge->GetCurve();
  // Run backwards, the edge begins at the curve's last parameter, and the negated derivative
  // points into it; its length is not normalised.
  return m_orientation ? curve.FirstDer(curve.GetTMin()) : -curve.FirstDer(curve.GetTMax());
}

GkVector3D GkOrientedEdge::GetEndTangent() const {
  const GkCurve3D& curve = m_edge->GetCurve();
  return m_orientation ? curve.FirstDer(curve.GetTMax()) : -curve.FirstDer(curve.GetTMin());
}

bool GkCurveEdge::FaceNormal(double t, bool orientation, GkVector3D& normal) const {
  const GkFace* face = orientation ? m_plus : m_minus;
  if (!face || !face->GetSurface())
    return false;
  double u = 0, v = 0;
  if (!face->GetSurface()->PointProjection(m_curve->PointOn(t), u, v, true))
    return false;
  normal = face->GetSurface()->Normal(u, v);
  if (!face->IsSameSense())
    normal = -normal;
  return true;
}

const GkOrientedEdge* GkFace::GetOrientedEdge(const GkCurveEdge& edge) const {
  // Edges match by address, and the first match wins if the face holds the edge twice.
  for (const GkOrientedEdge& oriented : m_edges)
    if (oriented.GetCurveEdge() == &edge)
      return &oriented;
  return nullptr;
}
