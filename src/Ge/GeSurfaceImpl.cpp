/*
 * Supplies the default behaviour of surfaces: the full forms of getEnvelope, isOn and project
 * report that they are not implemented. The shorter overloads forward to the full virtual ones, so
 * a derived class that overrides those serves both.
 */
#include "GeSurfaceImpl.h"

#include "GeErrors.h"

#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GeUvBox.h>

QVGe::EntityId QVGeSurfaceImpl::type() const { return QVGe::kSurface; }

void QVGeSurfaceImpl::getEnvelope(QVGeInterval&, QVGeInterval&) const { qvGeThisNotImplemented(); }

bool QVGeSurfaceImpl::isOn(const QVGeSurface& surface, const QVGePoint3d& point, const QVGeTol& tol) const {
  QVGePoint2d uv;
  return isOn(surface, point, uv, tol);
}

bool QVGeSurfaceImpl::isOn(const QVGeSurface&, const QVGePoint3d&, QVGePoint2d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("isOn");
}

bool QVGeSurfaceImpl::project(const QVGeSurface&, const QVGePoint3d&, QVGePoint3d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("project");
}

void QVGeSurfaceImpl::getEnvelope(QVGeUvBox& box) const { getEnvelope(box.u, box.v); }
