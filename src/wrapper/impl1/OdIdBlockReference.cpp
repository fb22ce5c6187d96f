/*
 * Wraps QVIdBlockReference and answers vportId by converting the engine's id to the wrapper's
 * type.
 */
#include <QV/Wrapper/OdIdBlockReference.h>

#include <QV/Db/IdBlockReference.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdBlockReference, QVIdBlockReference)

OdDbObjectId OdIdBlockReference::vportId() const {
  return WrapHelper::ToOd(facade::engineAs<QVIdBlockReference>(engineObject())->vportId());
}
