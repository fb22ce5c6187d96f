#include <QV/Wrapper/OdDbDiametricDimension.h>

#include <QV/Db/DbDiametricDimension.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbDiametricDimension, QVDbDiametricDimension)

namespace {

QVDbDiametricDimension* engineOf(const OdDbDiametricDimension* dimension) {
  return facade::engineAs<QVDbDiametricDimension>(dimension->engineObject());
}

}  // namespace

int OdDbDiametricDimension::setChordPoint(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setChordPoint(point); });
}
int OdDbDiametricDimension::setFarChordPoint(const QVGePoint3d& point) {
  return facade::engineCall([&] { return engineOf(this)->setFarChordPoint(point); });
}
QVGePoint3d OdDbDiametricDimension::chordPoint() const { return engineOf(this)->chordPoint(); }
QVGePoint3d OdDbDiametricDimension::farChordPoint() const { return engineOf(this)->farChordPoint(); }
