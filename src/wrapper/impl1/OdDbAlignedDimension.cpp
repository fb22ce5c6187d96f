/*
 * Forwards an aligned dimension's two extension line points, dimension line point and oblique
 * angle to its engine object. Setters return the engine's result as an int and turn its exceptions
 * into OdError.
 */
#include <QV/Wrapper/OdDbAlignedDimension.h>

#include <QV/Db/DbAlignedDimension.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbAlignedDimension, QVDbAlignedDimension)

namespace {

// Another dimension class behind the wrapper, or none, throws eWrongClass before the engine is
// touched.
QVDbAlignedDimension* engineOf(const OdDbAlignedDimension* dimension) {
  return facade::engineAs<QVDbAlignedDimension>(dimension->engineObject());
}

}  // namespace

int OdDbAlignedDimension::setXLine1Point(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setXLine1Point(point); });
}
int OdDbAlignedDimension::setXLine2Point(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setXLine2Point(point); });
}
int OdDbAlignedDimension::setDimLinePoint(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setDimLinePoint(point); });
}
// The angle goes to the engine as given, with no conversion or range check here, and oblique()
// returns what the engine holds.
int OdDbAlignedDimension::setOblique(double angle) {
  return facade::engineCall([&] { return engineOf(this)->setOblique(angle); });
}
QVGePoint3d OdDbAlignedDimension::xLine1Point() const { return engineOf(this)->xLine1Point(); }
QVGePoint3d OdDbAlignedDimension::xLine2Point() const { return engineOf(this)->xLine2Point(); }
QVGePoint3d OdDbAlignedDimension::dimLinePoint() const { return engineOf(this)->dimLinePoint(); }
double OdDbAlignedDimension::oblique() const { return engineOf(this)->oblique(); }
