#include <QV/Wrapper/OdDbPoint.h>

#include <QV/Db/DbPoint.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbPoint, QVDbPoint)
