#include <QV/Wrapper/OdDbRasterVariables.h>

#include <QV/Db/DbRasterVariables.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbRasterVariables, QVDbRasterVariables)
