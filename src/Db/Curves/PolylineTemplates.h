// The segment walk of the old-style polylines: drawn vertex k (spline
// control vertices are never drawn) has the parameter k, and a closed
// polyline wraps from its last vertex to its first. The caller owns the
// iterator and keeps it positioned.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Ge/GePoint3d.h>

namespace PolylineTemplates {

// The kind of vertex the walk passes over.
constexpr int kControlVertexKind = 1;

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

}  // namespace PolylineTemplates
