#include <QV/Wrapper/OdDbCurve.h>

#include <QV/Db/DbCurve.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbCurve, QVDbCurve)

namespace {

QVDbCurve* engineOf(const OdDbCurve* curve) { return facade::engineAs<QVDbCurve>(curve->engineObject()); }

}  // namespace

OdResult OdDbCurve::getStartPoint(QVGePoint3d& point) const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getStartPoint(point); }));
}

OdResult OdDbCurve::getEndPoint(QVGePoint3d& point) const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getEndPoint(point); }));
}

bool OdDbCurve::isClosed() const { return engineOf(this)->isClosed(); }
