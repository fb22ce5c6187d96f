/*
 * Wraps the engine trace and reads one point by index, passing on only the low 16 bits: -1 arrives
 * as 65535.
 */
#include <QV/Wrapper/OdDbTrace.h>

#include <QV/Db/DbTrace.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbTrace, QVDbTrace)

int OdDbTrace::getPointAt(int index, QVGePoint3d& point) const {
  auto* engine = facade::engineAs<QVDbTrace>(engineObject());
  return facade::engineCall([&] { return engine->getPointAt(static_cast<unsigned short>(index & 0xFFFF), point); });
}
