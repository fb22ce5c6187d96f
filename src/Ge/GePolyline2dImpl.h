// QVGePolyline2dImpl: a planar curve given by its vertex list.
#pragma once

#include "GeSplineEnt2dImpl.h"

class QVGePolyline2dImpl : public QVGeSplineEnt2dImpl {
 public:
  QVGePolyline2dImpl() = default;
  QVGePolyline2dImpl(const QVGePolyline2dImpl&) = default;
  // Vertices and knots as given; the interval stays unbounded.
  QVGePolyline2dImpl(const QVGeKnotVector& knots, const QVGePoint2dArray& points);
  // Unfinished: each logs and throws.
  explicit QVGePolyline2dImpl(const QVGePoint2dArray& points);
  QVGePolyline2dImpl(const QVGeCurve2dImpl& curve, double approxEps);
  QVGePolyline2dImpl& operator=(const QVGePolyline2dImpl&) = default;

  QVGe::EntityId type() const override;
  QVGeEntity2dImpl* copy() const override;
  // The first and the last vertex coincide; an empty list counts as closed.
  bool isClosed(const QVGeTol& tol) const override;

  int numControlPoints() const override;
  // runtime_error "Error_InvalidIndex" outside the vertex list.
  QVGePoint2d controlPointAt(int index) const override;
  QVGeSplineEnt2dImpl& setControlPointAt(int index, const QVGePoint2d& point) override;
  // 0 without vertices, else the bounds of getInterval.
  double startParam() const override;
  double endParam() const override;
  // The first and the last vertex; runtime_error "Error_InvalidIndex" without.
  QVGePoint2d startPoint() const override;
  QVGePoint2d endPoint() const override;

  QVGePoint2dArray& vertices() { return m_vertices; }
  const QVGePoint2dArray& getVertices() const { return m_vertices; }

 protected:
  QVGePoint2dArray m_vertices;
};
