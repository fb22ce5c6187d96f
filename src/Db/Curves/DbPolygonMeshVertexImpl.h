// QVDbPolygonMeshVertexImpl: a 3D polyline vertex that starts as a mesh
// vertex (flag 64); position, flags and filing are the 3D polyline
// vertex's.
#pragma once

#include <QV/Db/DbPolygonMeshVertex.h>

#include "Curves/Db3dPolylineVertexImpl.h"

class QVDbPolygonMeshVertexImpl : public QVDb3dPolylineVertexImpl {
 public:
  static constexpr std::uint8_t kMeshVertex = 64;

  QVDbPolygonMeshVertexImpl();
  ~QVDbPolygonMeshVertexImpl() override;

  static QVDbPolygonMeshVertexImpl* getImpl(const QVDbPolygonMeshVertex* vertex);
  // Replaces bits 8 and 16 after the type; logic_error "Invalid Input" for
  // a value outside the types, nothing changed.
  static void setVertexType(QVDbPolygonMeshVertex* vertex, QVDB::Vertex3dType type);
};
