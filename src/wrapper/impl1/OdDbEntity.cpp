#include <QV/Wrapper/OdDbEntity.h>

#include <QV/Db/DbEntity.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbEntity, QVDbEntity)
