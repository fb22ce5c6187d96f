#include <QV/Wrapper/OdDbLinetypeTableRecord.h>

#include <QV/Db/DbLinetypeTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLinetypeTableRecord, QVDbLinetypeTableRecord)

namespace {

QVDbLinetypeTableRecord* engineOf(const OdDbLinetypeTableRecord* record) {
  return facade::engineAs<QVDbLinetypeTableRecord>(record->engineObject());
}

}  // namespace

void OdDbLinetypeTableRecord::setNumDashes(int count) {
  facade::engineCall([&] { return engineOf(this)->setNumDashes(count); });
}
void OdDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
  facade::engineCall([&] { return engineOf(this)->setDashLengthAt(index, length); });
}
void OdDbLinetypeTableRecord::setPatternLength(double length) {
  facade::engineCall([&] { return engineOf(this)->setPatternLength(length); });
}
int OdDbLinetypeTableRecord::numDashes() const { return engineOf(this)->numDashes(); }
double OdDbLinetypeTableRecord::dashLengthAt(int index) const {
  return facade::engineCall([&] { return engineOf(this)->dashLengthAt(index); });
}
