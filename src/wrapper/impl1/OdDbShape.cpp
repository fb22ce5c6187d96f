#include <QV/Wrapper/OdDbShape.h>

#include <QV/Db/DbShape.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbShape, QVDbShape)
