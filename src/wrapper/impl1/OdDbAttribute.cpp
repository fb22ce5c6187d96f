#include <QV/Wrapper/OdDbAttribute.h>

#include <QV/Db/DbAttribute.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbAttribute, QVDbAttribute)
