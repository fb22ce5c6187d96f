/*
 * Forwards a surface projection to the implementation object that getImpl finds for this entity;
 * when that is not a QVGeSurfaceImpl, custom_fatal is called first.
 */
#include <QV/Ge/GeSurface.h>

#include "GeSurfaceImpl.h"

#include <QV/Base/Hooks.h>

QVGeSurface::QVGeSurface() = default;

QVGeSurface::QVGeSurface(const QVGeSurface&) : QVGeEntity3d() {}

bool QVGeSurface::project(const QVGePoint3d& point, QVGePoint3d& projected, const QVGeTol& tol) const {
  const auto* impl = dynamic_cast<const QVGeSurfaceImpl*>(QVGeEntity3dImpl::getImpl(this));
  if (!impl)
    custom_fatal(__FILE__, __LINE__, "project");
  return impl->project(*this, point, projected, tol);
}
