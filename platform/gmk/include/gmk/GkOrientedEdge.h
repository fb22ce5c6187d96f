// An edge as a face runs along it: the curve edge and whether the face
// follows the edge's curve (true) or runs against it.
#pragma once

#include <gmk/GkPoint3D.h>

class GkCurveEdge;

class GkOrientedEdge {
 public:
  GkOrientedEdge(const GkCurveEdge* edge, bool orientation) : m_edge(edge), m_orientation(orientation) {}
  const GkCurveEdge* GetCurveEdge() const { return m_edge; }
  bool GetOrientation() const { return m_orientation; }
  // Begin and end as the face runs, with the tangents that way.
  GkCartPoint3D GetBegPoint() const;
  GkCartPoint3D GetEndPoint() const;
  GkVector3D GetBegTangent() const;
  GkVector3D GetEndTangent() const;

 private:
  const GkCurveEdge* m_edge;
  bool m_orientation;
};
