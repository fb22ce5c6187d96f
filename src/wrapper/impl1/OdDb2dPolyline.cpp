/*
 * Gives access to a 2D polyline's shape data and its vertices through the engine object. Simple
 * properties are read directly, while vertexIterator hands out a wrapper around an engine
 * iterator, both kept by the pool.
 */
#include <QV/Wrapper/OdDb2dPolyline.h>

#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbObjectIteratorImpl.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDb2dPolyline, QVDb2dPolyline)

namespace {

// Throws eWrongClass when the wrapper has no engine object or one of another class.
QVDb2dPolyline* engineOf(const OdDb2dPolyline* pline) {
  return facade::engineAs<QVDb2dPolyline>(pline->engineObject());
}

}  // namespace

int OdDb2dPolyline::getPlane(QVGePlane& plane, OdDb::Planarity& planarity) const {
  // Both arguments are outputs, filled by the engine; the return value is the engine's result as
  // an int.
  return facade::engineCall([&] { return engineOf(this)->getPlane(plane, planarity); });
}

OdDb::Poly2dType OdDb2dPolyline::polyType() const { return engineOf(this)->polyType(); }
double OdDb2dPolyline::thickness() const { return engineOf(this)->thickness(); }
double OdDb2dPolyline::elevation() const { return engineOf(this)->elevation(); }
QVGeVector3d OdDb2dPolyline::normal() const { return engineOf(this)->normal(); }
bool OdDb2dPolyline::isClosed() const { return engineOf(this)->isClosed(); }
bool OdDb2dPolyline::isPlanar() const { return engineOf(this)->isPlanar(); }
double OdDb2dPolyline::defaultStartWidth() const { return engineOf(this)->defaultStartWidth(); }
double OdDb2dPolyline::defaultEndWidth() const { return engineOf(this)->defaultEndWidth(); }

OdDbObjectIteratorPtr OdDb2dPolyline::vertexIterator() const {
  QVDbObjectIterator* iterator = facade::engineCall([&] { return engineOf(this)->vertexIterator(); });
  // The engine iterator goes into the pool before its wrapper is made, so it is already owned if
  // that allocation throws. Being newer, the wrapper is also released first.
  Memory::store(static_cast<QVRxObject*>(iterator));
  return Memory::alloc<OdDbObjectIteratorImpl>(static_cast<QVRxObject*>(iterator));
}
