#include "Rendering/IdViewArcImpl.h"

#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

namespace {

constexpr double kFullTurn = 6.283185307179586;

}  // namespace

QVIdViewArcImpl::QVIdViewArcImpl() = default;

QVIdViewArcImpl::~QVIdViewArcImpl() = default;

void QVIdViewArcImpl::subViewportDraw(QVGiViewportDraw* draw) {
  if (!isShownIn(draw->viewportObjectId()))
    return;
  const double r = radius();
  QVGeVector3d start(0.0, 0.0, 0.0);
  // A radius that is no number divides as any other.
  if (r != 0.0 || r != r) {
    QVGePoint3d point;
    getStartPoint(point);
    start = (point - center()) / r;
  }
  double sweep = endAngle() - startAngle();
  if (sweep < 0.0)
    sweep += kFullTurn;
  else if (sweep > kFullTurn)
    sweep = kFullTurn;
  draw->geometry().circularArc(center(), r, normal(), start, sweep, kQVGiArcSimple);
}
