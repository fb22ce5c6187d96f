/*
 * Gives read access to an engine viewport's view, size and layer state. Each query goes to the
 * engine object at the time of the call, so nothing read here is kept between calls. Object ids
 * are converted on the way in and out, and the geometry types are returned as the engine gives
 * them.
 */
#include <QV/Wrapper/OdDbViewport.h>

#include <QV/Db/DbViewport.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbViewport, QVDbViewport)

namespace {

QVDbViewport* engineOf(const OdDbViewport* viewport) {
  return facade::engineAs<QVDbViewport>(viewport->engineObject());
}

}  // namespace

QVGeVector3d OdDbViewport::viewDirection() const { return engineOf(this)->viewDirection(); }
QVGePoint3d OdDbViewport::centerPoint() const { return engineOf(this)->centerPoint(); }
QVGePoint2d OdDbViewport::viewCenter() const { return engineOf(this)->viewCenter(); }
QVGePoint3d OdDbViewport::viewTarget() const { return engineOf(this)->viewTarget(); }
double OdDbViewport::viewHeight() const { return engineOf(this)->viewHeight(); }
double OdDbViewport::customScale() const { return engineOf(this)->customScale(); }
double OdDbViewport::twistAngle() const { return engineOf(this)->twistAngle(); }
double OdDbViewport::height() const { return engineOf(this)->height(); }
double OdDbViewport::width() const { return engineOf(this)->width(); }
bool OdDbViewport::isOn() const { return engineOf(this)->isOn(); }
// The layer id must become an engine id before the query; this is the one query here that runs
// inside engineCall.
bool OdDbViewport::isLayerFrozenInViewport(const OdDbObjectId& layer) const {
  return facade::engineCall([&] { return engineOf(this)->isLayerFrozenInViewport(WrapHelper::ToQV(layer)); });
}
OdDbObjectId OdDbViewport::nonRectClipEntityId() const {
  return WrapHelper::ToOd(engineOf(this)->nonRectClipEntityId());
}
