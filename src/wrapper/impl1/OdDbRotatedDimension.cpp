#include <QV/Wrapper/OdDbRotatedDimension.h>

#include <QV/Db/DbRotatedDimension.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbRotatedDimension, QVDbRotatedDimension)
