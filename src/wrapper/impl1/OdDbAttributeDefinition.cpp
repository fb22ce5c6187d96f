#include <QV/Wrapper/OdDbAttributeDefinition.h>

#include <QV/Db/DbAttributeDefinition.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbAttributeDefinition, QVDbAttributeDefinition)
