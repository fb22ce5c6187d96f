/*
 * Forwards the centre, extension line and arc points of a three-point angular dimension to its
 * engine object. The setters run under engineCall and return the engine's result; the getters read
 * the current value back.
 */
#include <QV/Wrapper/OdDb3PointAngularDimension.h>

#include <QV/Db/Db3PointAngularDimension.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDb3PointAngularDimension, QVDb3PointAngularDimension)

namespace {

// Throws eWrongClass if the engine object is absent or is another kind of dimension.
QVDb3PointAngularDimension* engineOf(const OdDb3PointAngularDimension* dimension) {
  return facade::engineAs<QVDb3PointAngularDimension>(dimension->engineObject());
}

}  // namespace

// The class check runs inside engineCall, which lets an OdError through unchanged, so a wrong
// class still arrives as eWrongClass.
int OdDb3PointAngularDimension::setCenterPoint(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setCenterPoint(point); });
}
int OdDb3PointAngularDimension::setXLine1Point(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setXLine1Point(point); });
}
int OdDb3PointAngularDimension::setXLine2Point(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setXLine2Point(point); });
}
int OdDb3PointAngularDimension::setArcPoint(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setArcPoint(point); });
}
QVGePoint3d OdDb3PointAngularDimension::centerPoint() const { return engineOf(this)->centerPoint(); }
QVGePoint3d OdDb3PointAngularDimension::xLine1Point() const { return engineOf(this)->xLine1Point(); }
QVGePoint3d OdDb3PointAngularDimension::xLine2Point() const { return engineOf(this)->xLine2Point(); }
QVGePoint3d OdDb3PointAngularDimension::arcPoint() const { return engineOf(this)->arcPoint(); }
