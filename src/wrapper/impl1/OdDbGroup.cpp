#include <QV/Wrapper/OdDbGroup.h>

#include <QV/Db/DbGroup.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbGroup, QVDbGroup)
