#include <QV/Wrapper/OdDbFace.h>

#include <QV/Db/DbFace.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbFace, QVDbFace)

namespace {

QVDbFace* engineOf(const OdDbFace* face) { return facade::engineAs<QVDbFace>(face->engineObject()); }

}  // namespace

int OdDbFace::getVertexAt(unsigned short index, QVGePoint3d& point) const {
  return facade::engineCall([&] { return engineOf(this)->getVertexAt(index, point); });
}

bool OdDbFace::isEdgeVisibleAt(unsigned short index) const {
  bool visible = false;
  facade::engineCall([&] { return engineOf(this)->isEdgeVisibleAt(index, visible); });
  return visible;
}
