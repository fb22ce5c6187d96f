/*
 * Reads a view record's direction, target and twist from the engine, and sets the direction.
 */
#include <QV/Wrapper/OdDbAbstractViewTableRecord.h>

#include <QV/Db/DbAbstractViewTableRecord.h>

#include "FacadeBoundary.h"
#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbAbstractViewTableRecord, QVDbAbstractViewTableRecord)

namespace {

QVDbAbstractViewTableRecord* engineOf(const OdDbAbstractViewTableRecord* record) {
  return facade::engineAs<QVDbAbstractViewTableRecord>(record->engineObject());
}

}  // namespace

QVGeVector3d OdDbAbstractViewTableRecord::viewDirection() const { return engineOf(this)->viewDirection(); }
void OdDbAbstractViewTableRecord::setViewDirection(const QVGeVector3d& direction) {
  // The method returns nothing, so a refusal has to become an exception. engineCall translates
  // only what is thrown; a returned status needs the test that follows, which keeps its code in
  // the OdError.
  const QVDB::ErrorStatus status = facade::engineCall([&] { return engineOf(this)->setViewDirection(direction); });
  if (status != QVDB::eOk)
    throw OdError(static_cast<OdResult>(status));
}
QVGePoint3d OdDbAbstractViewTableRecord::target() const { return engineOf(this)->target(); }
double OdDbAbstractViewTableRecord::viewTwist() const { return engineOf(this)->viewTwist(); }
