#include <QV/Wrapper/OdDbDimension.h>

#include <QV/Db/DbDimension.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbDimension, QVDbDimension)
