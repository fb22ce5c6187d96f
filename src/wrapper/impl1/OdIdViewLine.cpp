/*
 * Wraps the engine's QVIdViewLine for facade callers and translates its viewport id into an
 * OdDbObjectId.
 */
#include <QV/Wrapper/OdIdViewLine.h>

#include <QV/Db/IdViewLine.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdViewLine, QVIdViewLine)

OdDbObjectId OdIdViewLine::vportId() const {
  return WrapHelper::ToOd(facade::engineAs<QVIdViewLine>(engineObject())->vportId());
}
