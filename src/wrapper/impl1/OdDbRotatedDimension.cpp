#include <QV/Wrapper/OdDbRotatedDimension.h>

#include <QV/Db/DbRotatedDimension.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbRotatedDimension, QVDbRotatedDimension)

namespace {

QVDbRotatedDimension* engineOf(const OdDbRotatedDimension* dimension) {
  return facade::engineAs<QVDbRotatedDimension>(dimension->engineObject());
}

}  // namespace

int OdDbRotatedDimension::setXLine1Point(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setXLine1Point(point); });
}
int OdDbRotatedDimension::setXLine2Point(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setXLine2Point(point); });
}
int OdDbRotatedDimension::setDimLinePoint(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setDimLinePoint(point); });
}
int OdDbRotatedDimension::setRotation(double angle) {
  return facade::engineCall([&] { return engineOf(this)->setRotation(angle); });
}
QVGePoint3d OdDbRotatedDimension::xLine1Point() const { return engineOf(this)->xLine1Point(); }
QVGePoint3d OdDbRotatedDimension::xLine2Point() const { return engineOf(this)->xLine2Point(); }
QVGePoint3d OdDbRotatedDimension::dimLinePoint() const { return engineOf(this)->dimLinePoint(); }
double OdDbRotatedDimension::rotation() const { return engineOf(this)->rotation(); }
double OdDbRotatedDimension::oblique() const { return engineOf(this)->oblique(); }
