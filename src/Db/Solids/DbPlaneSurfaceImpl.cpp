/*
 * Gives the typed way from a plane surface to its data, null when the implementation is of another
 * type.
 */
#include "Solids/DbPlaneSurfaceImpl.h"

#include <QV/Db/DbPlaneSurface.h>

QVDbPlaneSurfaceImpl::QVDbPlaneSurfaceImpl() = default;

QVDbPlaneSurfaceImpl::~QVDbPlaneSurfaceImpl() = default;

QVDbPlaneSurfaceImpl* QVDbPlaneSurfaceImpl::getImpl(const QVDbPlaneSurface* surface) {
  return dynamic_cast<QVDbPlaneSurfaceImpl*>(QVDbObjectImpl::getImpl(surface));
}
