#include "Objects/WireCache.h"

#include <QV/Base/Hooks.h>

QVWire::Transform& QVWire::Transform::operator=(const QVGeMatrix3d&) { QV_NOT_IMPLEMENTED("Transform::operator="); }

QVWire::Transform::operator QVGeMatrix3d() const { QV_NOT_IMPLEMENTED("Transform::operator QVGeMatrix3d"); }

bool QVWire::Transform::operator!=(const Transform&) const { QV_NOT_IMPLEMENTED("Transform::operator!="); }

bool QVWire::operator!=(const QVWire&) const { QV_NOT_IMPLEMENTED("QVWire::operator!="); }

void QVWire::circle(const QVGePoint3d&, double, const QVGeVector3d&) { QV_NOT_IMPLEMENTED("QVWire::circle"); }

void QVWire::circle(const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("QVWire::circle");
}

void QVWire::circularArc(const QVGePoint3d&, double, const QVGeVector3d&, const QVGeVector3d&, double) {
  QV_NOT_IMPLEMENTED("QVWire::circularArc");
}

void QVWire::circularArc(const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("QVWire::circularArc");
}

void QVWire::polyline(unsigned, const QVGePoint3d*) { QV_NOT_IMPLEMENTED("QVWire::polyline"); }

void QVWire::nurbs() { QV_NOT_IMPLEMENTED("QVWire::nurbs"); }

QVWire::Transform addTransform(const QVGeMatrix3d&) { QV_NOT_IMPLEMENTED("addTransform"); }

// ------------------------------------------------------- QVTransformStore

void QVTransformStore::transformBy(const QVGeMatrix3d& matrix) { m_transform.preMultBy(matrix); }

void QVTransformStore::clearTransform() { m_transform.setToIdentity(); }

QVGeMatrix3d QVTransformStore::getTransform() const { QV_NOT_IMPLEMENTED("QVTransformStore::getTransform"); }

void QVTransformStore::setTransform(const QVGeMatrix3d&) { QV_NOT_IMPLEMENTED("QVTransformStore::setTransform"); }

bool QVTransformStore::isTransformIdentity() const { QV_NOT_IMPLEMENTED("QVTransformStore::isTransformIdentity"); }

// ------------------------------------------------------- QVWiresCache

void QVWiresCache::clearCache(long isolines) {
  m_isolines = isolines;
  m_wires.clear();
  clearTransform();
  m_flag = false;
}

void QVWiresCache::invalidateCache() { clearCache(-1); }

void QVWiresCache::setColor(const QVCmEntityColor&) { QV_NOT_IMPLEMENTED("QVWiresCache::setColor"); }

bool QVWiresCache::isUninit() const { QV_NOT_IMPLEMENTED("QVWiresCache::isUninit"); }
