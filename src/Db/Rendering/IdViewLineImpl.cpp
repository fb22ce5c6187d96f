#include "Rendering/IdViewLineImpl.h"

#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

QVIdViewLineImpl::QVIdViewLineImpl() = default;

QVIdViewLineImpl::~QVIdViewLineImpl() = default;

void QVIdViewLineImpl::subViewportDraw(QVGiViewportDraw* draw) {
  if (!isShownIn(draw->viewportObjectId()))
    return;
  const QVGePoint3d points[2] = {startPoint(), endPoint()};
  draw->geometry().polyline(2, points, &normal(), -1);
}
