/*
 * Wraps the engine's QVIdViewSpline for facade callers and passes its viewport id on as an
 * OdDbObjectId.
 */
#include <QV/Wrapper/OdIdViewSpline.h>

#include <QV/Db/IdViewSpline.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdViewSpline, QVIdViewSpline)

OdDbObjectId OdIdViewSpline::vportId() const {
  return WrapHelper::ToOd(facade::engineAs<QVIdViewSpline>(engineObject())->vportId());
}
