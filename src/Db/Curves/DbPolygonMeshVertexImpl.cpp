/*
 * Starts a vertex with the mesh flag set and gives its type a setter that throws.
 */
#include "Curves/DbPolygonMeshVertexImpl.h"

#include <QV/Db/DbMessages.h>

#include <stdexcept>

#include "Curves/DbCurveImpl.h"

QVDbPolygonMeshVertexImpl::QVDbPolygonMeshVertexImpl() { setVertexFlags(kMeshVertex); }

QVDbPolygonMeshVertexImpl::~QVDbPolygonMeshVertexImpl() = default;

QVDbPolygonMeshVertexImpl* QVDbPolygonMeshVertexImpl::getImpl(const QVDbPolygonMeshVertex* vertex) {
  return curveImplOf<QVDbPolygonMeshVertexImpl>(vertex);
}

void QVDbPolygonMeshVertexImpl::setVertexType(QVDbPolygonMeshVertex* vertex, QVDB::Vertex3dType type) {
  // The qualified call reaches the base class's setter, which the static function of the same name
  // hides; its status becomes the exception.
  if (getImpl(vertex)->QVDb3dPolylineVertexImpl::setVertexType(type) != QVDB::eOk)
    throw std::logic_error(QVDB::DbMessages::kMeshVertexTypeInvalid);
}
