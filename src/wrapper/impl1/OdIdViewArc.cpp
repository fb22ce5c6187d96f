/*
 * Wraps the engine's QVIdViewArc for facade callers and returns its viewport id as an
 * OdDbObjectId.
 */
#include <QV/Wrapper/OdIdViewArc.h>

#include <QV/Db/IdViewArc.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdViewArc, QVIdViewArc)

OdDbObjectId OdIdViewArc::vportId() const {
  return WrapHelper::ToOd(facade::engineAs<QVIdViewArc>(engineObject())->vportId());
}
