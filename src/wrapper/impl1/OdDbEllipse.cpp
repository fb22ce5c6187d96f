#include <QV/Wrapper/OdDbEllipse.h>

#include <QV/Db/DbEllipse.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbEllipse, QVDbEllipse)

namespace {

QVDbEllipse* engineOf(const OdDbEllipse* ellipse) { return facade::engineAs<QVDbEllipse>(ellipse->engineObject()); }

}  // namespace

bool OdDbEllipse::isClosed() const { return engineOf(this)->isClosed(); }

OdResult OdDbEllipse::getStartParam(double& param) const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getStartParam(param); }));
}

OdResult OdDbEllipse::getEndParam(double& param) const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getEndParam(param); }));
}

bool OdDbEllipse::isPlanar() const { return engineOf(this)->isPlanar(); }
QVGePoint3d OdDbEllipse::center() const { return engineOf(this)->center(); }
QVGeVector3d OdDbEllipse::normal() const { return engineOf(this)->normal(); }
QVGeVector3d OdDbEllipse::majorAxis() const { return engineOf(this)->majorAxis(); }
QVGeVector3d OdDbEllipse::minorAxis() const { return engineOf(this)->minorAxis(); }
double OdDbEllipse::radiusRatio() const { return engineOf(this)->radiusRatio(); }

int OdDbEllipse::set(const QVGePoint3d& center, const QVGeVector3d& unitNormal, const QVGeVector3d& majorAxis,
                     double radiusRatio, double startAngle, double endAngle) {
  return facade::engineCall(
      [&] { return engineOf(this)->set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle); });
}

OdResult OdDbEllipse::setStartParam(double param) {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->setStartParam(param); }));
}

OdResult OdDbEllipse::setEndParam(double param) {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->setEndParam(param); }));
}
