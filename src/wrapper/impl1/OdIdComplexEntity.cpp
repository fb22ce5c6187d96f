#include <QV/Wrapper/OdIdComplexEntity.h>

#include <QV/Db/IdComplexEntity.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdComplexEntity, QVIdComplexEntity)
