/*
 * Reads a 3D polyline vertex's position and type from its engine object, after a class check that
 * throws eWrongClass on a mismatch.
 */
#include <QV/Wrapper/OdDb3dPolylineVertex.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDb3dPolylineVertex, QVDb3dPolylineVertex)

namespace {

QVDb3dPolylineVertex* engineOf(const OdDb3dPolylineVertex* vertex) {
  return facade::engineAs<QVDb3dPolylineVertex>(vertex->engineObject());
}

}  // namespace

QVGePoint3d OdDb3dPolylineVertex::position() const { return engineOf(this)->position(); }
QVDB::Vertex3dType OdDb3dPolylineVertex::vertexType() const { return engineOf(this)->vertexType(); }
