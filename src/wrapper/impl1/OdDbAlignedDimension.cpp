#include <QV/Wrapper/OdDbAlignedDimension.h>

#include <QV/Db/DbAlignedDimension.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbAlignedDimension, QVDbAlignedDimension)
