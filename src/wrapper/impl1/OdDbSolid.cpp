#include <QV/Wrapper/OdDbSolid.h>

#include <QV/Db/DbSolid.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSolid, QVDbSolid)

int OdDbSolid::getPointAt(int index, QVGePoint3d& point) const {
  auto* engine = facade::engineAs<QVDbSolid>(engineObject());
  return facade::engineCall([&] { return engine->getPointAt(static_cast<unsigned short>(index & 0xFFFF), point); });
}
