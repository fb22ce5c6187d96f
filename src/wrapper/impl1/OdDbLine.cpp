#include <QV/Wrapper/OdDbLine.h>

#include <QV/Db/DbLine.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbLine, QVDbLine)

namespace {

QVDbLine* engineOf(const OdDbLine* line) { return facade::engineAs<QVDbLine>(line->engineObject()); }

}  // namespace

double OdDbLine::thickness() const { return engineOf(this)->thickness(); }
bool OdDbLine::isPlanar() const { return engineOf(this)->isPlanar(); }
QVGePoint3d OdDbLine::startPoint() const { return engineOf(this)->startPoint(); }
QVGePoint3d OdDbLine::endPoint() const { return engineOf(this)->endPoint(); }
QVGeVector3d OdDbLine::normal() const { return engineOf(this)->normal(); }
int OdDbLine::setStartPoint(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setStartPoint(point); });
}
int OdDbLine::setEndPoint(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setEndPoint(point); });
}
