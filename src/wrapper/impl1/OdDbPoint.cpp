#include <QV/Wrapper/OdDbPoint.h>

#include <QV/Db/DbPoint.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbPoint, QVDbPoint)

namespace {

QVDbPoint* engineOf(const OdDbPoint* point) { return facade::engineAs<QVDbPoint>(point->engineObject()); }

}  // namespace

QVGePoint3d OdDbPoint::position() const { return engineOf(this)->position(); }
int OdDbPoint::setPosition(const QVGePoint3d& position) {
  return facade::engineCall([&] { return engineOf(this)->setPosition(position); });
}
double OdDbPoint::thickness() const { return engineOf(this)->thickness(); }
