#include "Rendering/IdViewEllipseImpl.h"

#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

namespace {

constexpr double kApproximation = 0.003;

}  // namespace

QVIdViewEllipseImpl::QVIdViewEllipseImpl() = default;

QVIdViewEllipseImpl::~QVIdViewEllipseImpl() = default;

void QVIdViewEllipseImpl::subViewportDraw(QVGiViewportDraw* draw) {
  if (!isShownIn(draw->viewportObjectId()))
    return;
  const QVGeVector3d major = majorAxis();
  const QVGeVector3d minor = minorAxis();
  QVGeMatrix3d frame;
  frame.setCoordSystem(center(), major, minor, major.crossProduct(minor));
  // The arc's own parameters, so that the samples end where the ellipse
  // does.
  const QVGeEllipArc2d arc(QVGePoint2d(0.0, 0.0), QVGeVector2d(1.0, 0.0), QVGeVector2d(0.0, 1.0), majorRadius(),
                           minorRadius(), startAng(), endAng());
  QVGePoint2dArray samples;
  arc.appendSamplePoints(startAng(), endAng(), kApproximation, samples);
  QVGePoint3dArray points;
  points.reserve(samples.size());
  for (const QVGePoint2d& sample : samples)
    points.push_back(QVGePoint3d(sample.x, sample.y, 0.0));
  QVGiGeometry& geometry = draw->geometry();
  geometry.pushModelTransform(frame);
  geometry.polyline(points.size(), points.data(), nullptr, -1);
  geometry.popModelTransform();
}
