/*
 * Wraps the engine's QVIdViewEllipse for facade callers and hands out its viewport id in the
 * facade's type.
 */
#include <QV/Wrapper/OdIdViewEllipse.h>

#include <QV/Db/IdViewEllipse.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdViewEllipse, QVIdViewEllipse)

OdDbObjectId OdIdViewEllipse::vportId() const {
  return WrapHelper::ToOd(facade::engineAs<QVIdViewEllipse>(engineObject())->vportId());
}
