/*
 * Wraps QVIdComplexEntity and answers vportId by converting the engine's id to the wrapper's type.
 */
#include <QV/Wrapper/OdIdComplexEntity.h>

#include <QV/Db/IdComplexEntity.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdComplexEntity, QVIdComplexEntity)

OdDbObjectId OdIdComplexEntity::vportId() const {
  return WrapHelper::ToOd(facade::engineAs<QVIdComplexEntity>(engineObject())->vportId());
}
