#include <QV/Wrapper/OdDbPolyline.h>

#include <QV/Db/DbPolyline.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbPolyline, QVDbPolyline)
