/*
 * Reads a 3D polyline's closure and type from the engine and walks its vertices through a pooled
 * iterator.
 */
#include <QV/Wrapper/OdDb3dPolyline.h>

#include <QV/Db/DbObjectIterator.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbObjectIteratorImpl.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDb3dPolyline, QVDb3dPolyline)

namespace {

QVDb3dPolyline* engineOf(const OdDb3dPolyline* pline) {
  return facade::engineAs<QVDb3dPolyline>(pline->engineObject());
}

}  // namespace

bool OdDb3dPolyline::isClosed() const { return engineOf(this)->isClosed(); }

QVDB::Poly3dType OdDb3dPolyline::polyType() const { return engineOf(this)->polyType(); }

OdDbObjectIteratorPtr OdDb3dPolyline::vertexIterator() const {
  QVDbObjectIterator* iterator = facade::engineCall([&] { return engineOf(this)->vertexIterator(); });
  // Storing comes first: the pool then owns the engine iterator even if making its wrapper throws.
  Memory::store(static_cast<QVRxObject*>(iterator));
  return Memory::alloc<OdDbObjectIteratorImpl>(static_cast<QVRxObject*>(iterator));
}
