#include <QV/Wrapper/OdDbAbstractViewTableRecord.h>

#include <QV/Db/DbAbstractViewTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbAbstractViewTableRecord, QVDbAbstractViewTableRecord)

namespace {

QVDbAbstractViewTableRecord* engineOf(const OdDbAbstractViewTableRecord* record) {
  return facade::engineAs<QVDbAbstractViewTableRecord>(record->engineObject());
}

}  // namespace

QVGeVector3d OdDbAbstractViewTableRecord::viewDirection() const { return engineOf(this)->viewDirection(); }
QVGePoint3d OdDbAbstractViewTableRecord::target() const { return engineOf(this)->target(); }
double OdDbAbstractViewTableRecord::viewTwist() const { return engineOf(this)->viewTwist(); }
