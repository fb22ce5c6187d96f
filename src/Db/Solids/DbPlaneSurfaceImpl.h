// QVDbPlaneSurfaceImpl: the data of a plane surface, which are the surface
// base's: it files exactly as the base does, with no subclass of its own.
#pragma once

#include "Solids/DbSurfaceImpl.h"

class QVDbPlaneSurface;

class QVDbPlaneSurfaceImpl : public QVDbSurfaceImpl {
 public:
  QVDbPlaneSurfaceImpl();
  ~QVDbPlaneSurfaceImpl() override;

  static QVDbPlaneSurfaceImpl* getImpl(const QVDbPlaneSurface* surface);
};
