/*
 * Turns a polygon of model points into the frame and clip boundary of an engine wipeout.
 * setBoundary finds the polygon's plane, lays a square over its extents there, and then expresses
 * the points in the pixel space of that square.
 */
#include <QV/Wrapper/OdDbWipeout.h>

#include <QV/Db/DbWipeout.h>
#include <QV/Ge/GeCalculatePlane.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2dArray.h>

#include "WrapperDefinition.h"

#include <algorithm>

OD_DEFINE_STRICT(OdDbWipeout, QVDbWipeout)

namespace {

QVDbWipeout* engineOf(const OdDbWipeout* wipeout) { return facade::engineAs<QVDbWipeout>(wipeout->engineObject()); }

}  // namespace

void OdDbWipeout::setBoundary(const QVGePoint3dArray& points) {
  QVDbWipeout* engine = engineOf(this);
  QVGeVector3d normal;
  // Both checks come before the engine object is changed; points[0] below needs a non-empty array.
  if (points.isEmpty() || geCalculateNormal(points, &normal) != QVGe::kOk)
    facade::fail(eNotImplementedYet, QVWrapperMessages::kNotImplYetCapital);
  const QVGeVector3d xAxis = normal.perpVector();
  const QVGeVector3d yAxis = normal.crossProduct(xAxis);
  QVGeMatrix3d plane;
  // The first point is the plane's origin, so it maps to (0, 0) up to rounding.
  plane.setCoordSystem(points[0], xAxis, yAxis, normal);
  const QVGeMatrix3d toPlane = facade::engineCall([&] { return plane.inverse(); });

  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
  for (unsigned i = 0; i < points.size(); ++i) {
    QVGePoint3d p = points[i];
    p.transformBy(toPlane);
    if (i == 0) {
      minX = maxX = p.x;
      minY = maxY = p.y;
      continue;
    }
    if (p.x < minX)
      minX = p.x;
    else if (p.x > maxX)
      maxX = p.x;
    if (p.y < minY)
      minY = p.y;
    else if (p.y > maxY)
      maxY = p.y;
  }
  QVGePoint3d origin(minX, minY, 0.0);
  origin.transformBy(plane);
  // The larger extent serves both axes: a 4 by 2 polygon gets a square of side 4 from its lower
  // left corner.
  const double side = std::max(maxY - minY, maxX - minX);
  facade::engineCall([&] { return engine->setOrientation(origin, xAxis * side, yAxis * side); });

  // Read only after setOrientation, because the clip points must be in pixels of the new frame.
  QVGeMatrix3d pixelToModel;
  facade::mustSucceed(facade::engineCall([&] { return engine->getPixelToModelTransform(pixelToModel); }));
  const QVGeMatrix3d modelToPixel = facade::engineCall([&] { return pixelToModel.inverse(); });
  QVGePoint2dArray clip;
  for (const QVGePoint3d& point : points) {
    QVGePoint3d p = point;
    p.transformBy(modelToPixel);
    clip.push_back(QVGePoint2d(p.x, p.y));
  }
  facade::engineCall([&] { return engine->setClipBoundary(QVDbRasterImage::kPoly, clip); });
}
