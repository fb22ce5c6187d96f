/*
 * Wraps the engine's QVIdViewCircle for facade callers and converts its viewport id to the
 * facade's OdDbObjectId.
 */
#include <QV/Wrapper/OdIdViewCircle.h>

#include <QV/Db/IdViewCircle.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdViewCircle, QVIdViewCircle)

OdDbObjectId OdIdViewCircle::vportId() const {
  return WrapHelper::ToOd(facade::engineAs<QVIdViewCircle>(engineObject())->vportId());
}
