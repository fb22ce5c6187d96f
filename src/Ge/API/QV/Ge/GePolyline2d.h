// QVGePolyline2d: a handle on a planar vertex-list curve. The segment chain is
// the library's public 2D polyline; this class hands a vertex list to the
// curves that are built from one.
#pragma once

#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeSplineEnt2d.h>

class QVGeKnotVector;
class QVGePolyline2dImpl;

class QVGePolyline2d : public QVGeSplineEnt2d {
 public:
  // No vertices.
  QVGePolyline2d();
  QVGePolyline2d(const QVGePolyline2d& other);
  QVGePolyline2d(const QVGeKnotVector& knots, const QVGePoint2dArray& points);

  // The vertices in order.
  const QVGePoint2dArray& getVertices() const;

  QVGePolyline2dImpl* GetPImpl();
  const QVGePolyline2dImpl* GetPImpl() const;
};
