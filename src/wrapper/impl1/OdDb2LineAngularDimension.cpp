/*
 * Forwards the defining points of a two-line angular dimension to its engine object. Both setters
 * and getters first go through engineOf, which checks the engine class. Setters run inside
 * engineCall, so what the engine throws reaches the caller as an OdError.
 */
#include <QV/Wrapper/OdDb2LineAngularDimension.h>

#include <QV/Db/Db2LineAngularDimension.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDb2LineAngularDimension, QVDb2LineAngularDimension)

namespace {

// A missing engine object fails the cast just as one of another class does, and both throw
// eWrongClass.
QVDb2LineAngularDimension* engineOf(const OdDb2LineAngularDimension* dimension) {
  return facade::engineAs<QVDb2LineAngularDimension>(dimension->engineObject());
}

}  // namespace

// The engine's own result comes back as an int, so a refusal that the engine reports without
// throwing is seen only by a caller who checks it.
int OdDb2LineAngularDimension::setXLine1Start(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setXLine1Start(point); });
}
int OdDb2LineAngularDimension::setXLine1End(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setXLine1End(point); });
}
int OdDb2LineAngularDimension::setXLine2Start(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setXLine2Start(point); });
}
int OdDb2LineAngularDimension::setXLine2End(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setXLine2End(point); });
}
int OdDb2LineAngularDimension::setArcPoint(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setArcPoint(point); });
}
// The wrapper keeps no copy of the points; each getter asks the engine anew.
QVGePoint3d OdDb2LineAngularDimension::xLine1Start() const { return engineOf(this)->xLine1Start(); }
QVGePoint3d OdDb2LineAngularDimension::xLine1End() const { return engineOf(this)->xLine1End(); }
QVGePoint3d OdDb2LineAngularDimension::xLine2Start() const { return engineOf(this)->xLine2Start(); }
QVGePoint3d OdDb2LineAngularDimension::xLine2End() const { return engineOf(this)->xLine2End(); }
QVGePoint3d OdDb2LineAngularDimension::arcPoint() const { return engineOf(this)->arcPoint(); }
