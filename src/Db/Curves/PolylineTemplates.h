// The segment walk of the old-style polylines: drawn vertex k (spline
// control vertices are never drawn) has the parameter k, and a closed
// polyline wraps from its last vertex to its first. The caller owns the
// iterator and keeps it positioned.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint3d.h>

namespace PolylineTemplates {

// The kind of vertex the walk passes over.
constexpr int kControlVertexKind = 1;
// The fit types of the polyline records and of SPLINETYPE.
constexpr short kQuadraticFit = 5;
constexpr short kCubicFit = 6;

template <class Vertex>
Vertex* vertexAt(QVDbObjectIterator* it) {
  return dynamic_cast<Vertex*>(it->entity(QVDB::kForRead));
}

template <class Vertex>
void skipControlVertices(QVDbObjectIterator* it) {
  while (!it->done()) {
    const Vertex* vertex = vertexAt<Vertex>(it);
    if (vertex != nullptr && static_cast<int>(vertex->vertexType()) != kControlVertexKind)
      return;
    it->step();
  }
}

// The start of drawn segment n: eInvalidInput when the polyline has fewer
// drawn vertices (the closed one wraps once, so n may equal their count).
template <class Vertex, class Polyline>
QVDB::ErrorStatus getStartSegmentPoint(const Polyline& polyline, QVGePoint3d& point, QVDbObjectIterator* it,
                                       int n) {
  skipControlVertices<Vertex>(it);
  int advanced = 0;
  while (advanced < n && !it->done()) {
    it->step();
    skipControlVertices<Vertex>(it);
    ++advanced;
  }
  if (it->done()) {
    if (advanced != n || !polyline.isClosed())
      return QVDB::eInvalidInput;
    it->start();
  }
  skipControlVertices<Vertex>(it);
  if (it->done())
    return QVDB::eInvalidInput;
  point = vertexAt<Vertex>(it)->position();
  return QVDB::eOk;
}

// The end of the segment that starts at the iterator's vertex.
template <class Vertex, class Polyline>
QVDB::ErrorStatus getEndSegmentPoint(const Polyline& polyline, QVGePoint3d& point, QVDbObjectIterator* it) {
  it->step();
  skipControlVertices<Vertex>(it);
  if (it->done()) {
    if (!polyline.isClosed())
      return QVDB::eInvalidInput;
    it->start();
  }
  skipControlVertices<Vertex>(it);
  if (it->done())
    return QVDB::eInvalidInput;
  point = vertexAt<Vertex>(it)->position();
  return QVDB::eOk;
}

// The knots of the B-spline that a spline fit samples over the control
// frame: clamped and uniform for an open polyline (a cubic through three
// points takes its middle point twice), uniform over the frame wrapped by
// `degree` points for a closed one. Answers the sample count for `perSpan`
// samples a span.
template <class PointArray>
int splineFitFrame(PointArray& control, int degree, bool closed, int perSpan, QVGeDoubleArray& knots) {
  int n = static_cast<int>(control.size());
  if (closed) {
    for (int i = 0; i < degree; ++i) {
      const auto wrapped = control[static_cast<unsigned>(i)];
      control.push_back(wrapped);
    }
    const int count = n + 2 * degree + 1;
    for (int i = 0; i < count; ++i)
      knots.push_back(static_cast<double>(i) / count);
    return perSpan * n;
  }
  for (int i = 0; i <= degree; ++i)
    knots.push_back(0.0);
  const int spans = n - degree;
  if (spans >= 2) {
    for (int i = 1; i < spans; ++i)
      knots.push_back(static_cast<double>(i) / spans);
  } else if (spans <= 0) {
    const auto middle = control[1];
    control.insert(control.begin() + 1, middle);
    ++n;
  }
  for (int i = 0; i <= degree; ++i)
    knots.push_back(1.0);
  return perSpan * (n - degree) + 1;
}

// The spline fit of the drawing's SPLINETYPE with SPLINESEGS segments a
// span: eNoDatabase outside a database, eInvalidInput for a SPLINETYPE that
// names no spline.
template <class Polyline, class Type>
QVDB::ErrorStatus splineFitByHeader(Polyline& polyline, Type quadratic, Type cubic) {
  const QVDbDatabase* db = polyline.database();
  if (db == nullptr)
    return QVDB::eNoDatabase;
  const short splineType = db->splinetype();
  if (splineType != kQuadraticFit && splineType != kCubicFit)
    return QVDB::eInvalidInput;
  return polyline.splineFit(splineType == kQuadraticFit ? quadratic : cubic, db->splinesegs());
}

}  // namespace PolylineTemplates
