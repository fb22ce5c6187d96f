#include <QV/Wrapper/OdDbHatch.h>

#include <QV/Db/DbHatch.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbHatch, QVDbHatch)
