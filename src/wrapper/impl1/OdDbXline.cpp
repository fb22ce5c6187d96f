/*
 * Wraps an engine xline's base point and direction: getters read the engine directly, and setters
 * go through engineCall and return nothing.
 */
#include <QV/Wrapper/OdDbXline.h>

#include <QV/Db/DbXline.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbXline, QVDbXline)

namespace {

QVDbXline* engineOf(const OdDbXline* xline) { return facade::engineAs<QVDbXline>(xline->engineObject()); }

}  // namespace

QVGePoint3d OdDbXline::basePoint() const { return engineOf(this)->basePoint(); }
QVGeVector3d OdDbXline::unitDir() const { return engineOf(this)->unitDir(); }
void OdDbXline::setBasePoint(const QVGePoint3d& point) {
  facade::engineCall([&] { engineOf(this)->setBasePoint(point); });
}
// The vector is handed on as given; no normalising happens on this side.
void OdDbXline::setUnitDir(const QVGeVector3d& direction) {
  facade::engineCall([&] { engineOf(this)->setUnitDir(direction); });
}
