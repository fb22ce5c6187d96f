#include <QV/Wrapper/OdDbCircle.h>

#include <QV/Db/DbCircle.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbCircle, QVDbCircle)

namespace {

QVDbCircle* engineOf(const OdDbCircle* circle) { return facade::engineAs<QVDbCircle>(circle->engineObject()); }

}  // namespace

bool OdDbCircle::isPlanar() const { return engineOf(this)->isPlanar(); }
QVGePoint3d OdDbCircle::center() const { return engineOf(this)->center(); }
QVGeVector3d OdDbCircle::normal() const { return engineOf(this)->normal(); }
double OdDbCircle::radius() const { return engineOf(this)->radius(); }
double OdDbCircle::thickness() const { return engineOf(this)->thickness(); }
int OdDbCircle::setCenter(const QVGePoint3d& center) {
  return facade::engineCall([&] { return engineOf(this)->setCenter(center); });
}
int OdDbCircle::setRadius(double radius) {
  return facade::engineCall([&] { return engineOf(this)->setRadius(radius); });
}
