#include "Rendering/IdViewCircleImpl.h"

#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

QVIdViewCircleImpl::QVIdViewCircleImpl() = default;

QVIdViewCircleImpl::~QVIdViewCircleImpl() = default;

void QVIdViewCircleImpl::subViewportDraw(QVGiViewportDraw* draw) {
  if (isShownIn(draw->viewportObjectId()))
    draw->geometry().circle(center(), radius(), normal());
}
