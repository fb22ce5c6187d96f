/*
 * Reads and edits an arc through its engine object. Two reporting styles meet here: the curve
 * queries return a translated OdResult and fill an output argument, while the setters return the
 * engine's result as a plain int. Exceptions from either group leave as OdError.
 */
#include <QV/Wrapper/OdDbArc.h>

#include <QV/Db/DbArc.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbArc, QVDbArc)

namespace {

// Throws eWrongClass when the engine object is missing or not an arc.
QVDbArc* engineOf(const OdDbArc* arc) { return facade::engineAs<QVDbArc>(arc->engineObject()); }

}  // namespace

OdResult OdDbArc::getEndParam(double& param) const {
  // `param` is written by the engine, so read it only after checking the result.
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getEndParam(param); }));
}

OdResult OdDbArc::getDistAtParam(double param, double& dist) const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getDistAtParam(param, dist); }));
}

bool OdDbArc::isPlanar() const { return engineOf(this)->isPlanar(); }
QVGePoint3d OdDbArc::center() const { return engineOf(this)->center(); }
QVGeVector3d OdDbArc::normal() const { return engineOf(this)->normal(); }
double OdDbArc::radius() const { return engineOf(this)->radius(); }
double OdDbArc::thickness() const { return engineOf(this)->thickness(); }

QVGeMatrix3d OdDbArc::getEcs() const {
  QVGeMatrix3d ecs;
  facade::engineCall([&] { return engineOf(this)->getEcs(ecs); });
  return ecs;
}

int OdDbArc::setCenter(const QVGePoint3d& center) {
  return facade::engineCall([&] { return engineOf(this)->setCenter(center); });
}
int OdDbArc::setRadius(double radius) {
  return facade::engineCall([&] { return engineOf(this)->setRadius(radius); });
}
// Start and end angle are set by separate calls; neither adjusts the other here.
int OdDbArc::setStartAngle(double angle) {
  return facade::engineCall([&] { return engineOf(this)->setStartAngle(angle); });
}
int OdDbArc::setEndAngle(double angle) {
  return facade::engineCall([&] { return engineOf(this)->setEndAngle(angle); });
}
