#include <QV/Wrapper/OdDbCurve.h>

#include <QV/Db/DbCurve.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbCurve, QVDbCurve)
