/*
 * Reads a 2D polyline vertex, its position, type, bulge and widths, from the engine object at each
 * call.
 */
#include <QV/Wrapper/OdDb2dVertex.h>

#include <QV/Db/Db2dVertex.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDb2dVertex, QVDb2dVertex)

namespace {

// The checked cast throws eWrongClass for a vertex wrapper whose engine object is missing or of
// another class.
QVDb2dVertex* engineOf(const OdDb2dVertex* vertex) { return facade::engineAs<QVDb2dVertex>(vertex->engineObject()); }

}  // namespace

QVGePoint3d OdDb2dVertex::position() const { return engineOf(this)->position(); }
QVDB::Vertex2dType OdDb2dVertex::vertexType() const { return engineOf(this)->vertexType(); }
double OdDb2dVertex::bulge() const { return engineOf(this)->bulge(); }
double OdDb2dVertex::startWidth() const { return engineOf(this)->startWidth(); }
double OdDb2dVertex::endWidth() const { return engineOf(this)->endWidth(); }
