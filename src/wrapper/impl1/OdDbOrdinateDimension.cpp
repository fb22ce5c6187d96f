#include <QV/Wrapper/OdDbOrdinateDimension.h>

#include <QV/Db/DbOrdinateDimension.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbOrdinateDimension, QVDbOrdinateDimension)
