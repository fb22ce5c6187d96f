#include <QV/Wrapper/OdDbRadialDimension.h>

#include <QV/Db/DbRadialDimension.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbRadialDimension, QVDbRadialDimension)

namespace {

QVDbRadialDimension* engineOf(const OdDbRadialDimension* dimension) {
  return facade::engineAs<QVDbRadialDimension>(dimension->engineObject());
}

}  // namespace

int OdDbRadialDimension::setCenter(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setCenter(point); });
}
int OdDbRadialDimension::setChordPoint(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setChordPoint(point); });
}
QVGePoint3d OdDbRadialDimension::center() const { return engineOf(this)->center(); }
QVGePoint3d OdDbRadialDimension::chordPoint() const { return engineOf(this)->chordPoint(); }
bool OdDbRadialDimension::extArcOn() const { return engineOf(this)->extArcOn(); }
double OdDbRadialDimension::extArcStartAngle() const { return engineOf(this)->extArcStartAngle(); }
double OdDbRadialDimension::extArcEndAngle() const { return engineOf(this)->extArcEndAngle(); }
