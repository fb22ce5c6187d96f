#include <QV/Wrapper/OdDbLeader.h>

#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLeader.h>
#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLeader, QVDbLeader)

namespace {

QVDbLeader* engineOf(const OdDbLeader* leader) { return facade::engineAs<QVDbLeader>(leader->engineObject()); }

}  // namespace

int OdDbLeader::numVertices() const { return engineOf(this)->numVertices(); }
QVGePoint3d OdDbLeader::vertexAt(int index) const {
  return facade::engineCall([&] { return engineOf(this)->vertexAt(index); });
}
bool OdDbLeader::isHookLineOnXDir() const { return engineOf(this)->isHookLineOnXDir(); }
OdDbObjectId OdDbLeader::annotationObjId() const { return WrapHelper::ToOd(engineOf(this)->annotationObjId()); }
bool OdDbLeader::hasArrowHead() const { return engineOf(this)->hasArrowHead(); }
OdDbObjectId OdDbLeader::dimldrblk() const { return WrapHelper::ToOd(engineOf(this)->dimldrblk()); }
double OdDbLeader::dimasz() const { return engineOf(this)->dimasz(); }
bool OdDbLeader::isArrowHeadEnabled() const { return engineOf(this)->isArrowHeadEnabled(); }

void OdDbLeader::getDimstyleData(OdDbDimStyleTableRecord* record) const {
  QVDbDimStyleTableRecord* engineRecord = facade::dimstyleRecordOf(record);
  facade::engineCall([&] { return engineOf(this)->getDimstyleData(engineRecord); });
}
